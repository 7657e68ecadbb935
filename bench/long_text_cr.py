#!/usr/bin/env python3
"""A real CR with a long text as a foreign unit's name and an own unit's description.

long_text_cr.py IN.cr BYTES OUT.cr

The name of the foreign unit 133109 and the description of the own unit
1556865 become a text of BYTES bytes ("Fremder " repeated); every other line
stays as it is. It runs in a process of its own so that the benchmark that
calls it stays small: a child the benchmark starts counts the benchmark's
own peak memory as its beginning.
"""
import sys

UNITS = ((b"EINHEIT 133109", b";Name"), (b"EINHEIT 1556865", b";Beschr"))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, size, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    text = (b"Fremder " * (size // 8 + 1))[:size]
    with open(source, "rb") as f:
        lines = f.read().split(b"\n")
    for unit, tag in UNITS:
        at = lines.index(unit)
        named = next((i for i in range(at + 1, at + 8) if lines[i].endswith(tag)), None)
        line = b'"' + text + b'"' + tag
        if named is None:
            lines.insert(at + 2, line)
        else:
            lines[named] = line
    with open(target, "wb") as out:
        out.write(b"\n".join(lines))


if __name__ == "__main__":
    main()
