#!/usr/bin/env python3
"""Grows a real CR into a large one that stays a valid report.

grow_cr.py IN.cr COPIES OUT.cr

The head (everything before the first REGION) and the tail (the top-level
blocks after the regions, such as TRANSLATION and MESSAGETYPE) are written
once; the regions with everything inside them are written COPIES times. The
first copy is the input as it stands; every further copy stands beside the
last one on the map, one empty column apart, so that no region, island or
neighbourhood of one copy touches another, and gets fresh numbers for its
units, buildings, ships, messages and regions, with every reference inside
the copy (owners, captains, a unit's building and ship, the units of a
message) following its numbers. The report owner's "Anzahl Personen" grows
with its units. The bytes of every other line, the line ends and a byte-order
mark stay as they are.
"""
import itertools
import os
import re
import sys

# Top-level blocks that never stand inside a region: the first of them
# after the regions begins the tail.
TAIL_BLOCKS = {b"TRANSLATION", b"MESSAGETYPE", b"MESSAGETYPES", b"ISLAND", b"TRANK", b"TRAENKE", b"SPRUCH",
               b"ADRESSE", b"COORDTRANS", b"PARTEI", b"BATTLE", b"ALLIANCE"}
# Blocks whose key is a number of that kind, and the tags whose value is one.
KEYED = {b"EINHEIT": "unit", b"BURG": "thing", b"SCHIFF": "thing", b"MESSAGE": "message"}
NUMBER_TAGS = {b"unit": "unit", b"mage": "unit", b"target": "unit", b"student": "unit", b"teacher": "unit",
               b"Kapitaen": "unit", b"Besitzer": "unit", b"temp": "unit",
               b"Burg": "thing", b"building": "thing", b"Schiff": "thing", b"ship": "thing"}
# Blocks keyed by coordinates, and the tags whose value is a place.
PLACE_BLOCKS = {b"REGION", b"SCHEMEN"}
PLACE_TAGS = {b"region", b"from", b"to", b"start", b"end"}
MAX_ID = 2**31 - 1

BLOCK = re.compile(rb"^(\xef\xbb\xbf)?([A-Z][A-Z_]*)((?: -?\d+)*)([ \t]*)(\r?\n?)$")
TAG = re.compile(rb"^(-?\d+(?: -?\d+)*);([^;\r\n]+?)(\r?\n?)$")


class GrowError(Exception):
    pass


def split(lines):
    """The head, the region lines and the tail of a report."""
    first = next((i for i, line in enumerate(lines) if block_of(line) == b"REGION"), None)
    if first is None:
        raise GrowError("der CR enthaelt keine REGION")
    end = next((i for i in range(first, len(lines)) if block_of(lines[i]) in TAIL_BLOCKS), len(lines))
    if any(block_of(line) == b"REGION" for line in lines[end:]):
        raise GrowError("REGION nach dem Block in Zeile %d" % (end + 1))
    return lines[:first], lines[first:end], lines[end:]


def block_of(line):
    match = BLOCK.match(line)
    return match.group(2) if match else None


def numbers(text):
    return [int(n) for n in text.split()]


def width(region_lines):
    """Columns one copy takes, with the empty column beside it."""
    xs = []
    for line in region_lines:
        block = BLOCK.match(line)
        if block and block.group(2) in PLACE_BLOCKS and block.group(3):
            xs.append(numbers(block.group(3))[0])
        tag = TAG.match(line)
        if tag and tag.group(2) in PLACE_TAGS and len(numbers(tag.group(1))) >= 2:
            xs.append(numbers(tag.group(1))[0])
    return max(xs) - min(xs) + 2


def used_numbers(lines):
    """The numbers of each kind that the whole report uses."""
    used = {"unit": set(), "thing": set(), "message": set(), "region": set()}
    current = None
    for line in lines:
        block = BLOCK.match(line)
        if block:
            current = block.group(2)
            kind = KEYED.get(current)
            if kind and block.group(3):
                used[kind].add(numbers(block.group(3))[0])
            continue
        tag = TAG.match(line)
        if not tag:
            continue
        kind = "region" if current == b"REGION" and tag.group(2) == b"id" else NUMBER_TAGS.get(tag.group(2))
        if kind and " " not in tag.group(1).decode():
            used[kind].add(int(tag.group(1)))
    return used


def unused(taken):
    """Numbers above the largest taken one first, so that they look like the
    report's own, then the gaps below it."""
    top = max(taken, default=0)
    return (n for n in itertools.chain(range(top + 1, MAX_ID + 1), range(1, top)) if n not in taken)


class Numbering:
    """Fresh numbers of each kind, none of them used by the report."""

    def __init__(self, used):
        self.used = used
        self.free = {kind: unused(taken) for kind, taken in used.items()}
        self.copy = {}

    def next_copy(self):
        self.copy = {kind: {} for kind in self.used}

    def renumber(self, kind, number):
        mapping = self.copy[kind]
        if number not in mapping:
            fresh = next(self.free[kind], None)
            if fresh is None:
                raise GrowError("zu viele Kopien: die Nummern reichen nicht")
            mapping[number] = fresh
        return mapping[number]


def plan(region_lines):
    """The region lines as pieces: a line that no copy changes stays as it
    is, a line with a place or a number becomes a function of the copy."""
    pieces = []
    current = None
    for line in region_lines:
        piece = line
        block = BLOCK.match(line) if line[:1] != b'"' else None
        if block:
            bom, name, keys, blanks, end = block.groups()
            current = name
            head, tail = (bom or b"") + name + b" ", blanks + end
            if keys and name in PLACE_BLOCKS:
                piece = place(head, numbers(keys), tail)
            elif keys and name in KEYED:
                piece = number(head, KEYED[name], numbers(keys), tail)
        else:
            tag = TAG.match(line) if line[:1] != b'"' else None
            if tag:
                value, name, end = tag.groups()
                values = numbers(value)
                kind = "region" if current == b"REGION" and name == b"id" else NUMBER_TAGS.get(name)
                if kind and len(values) == 1:
                    piece = number(b"", kind, values, b";" + name + end)
                elif name in PLACE_TAGS and len(values) > 1:
                    piece = place(b"", values, b";" + name + end)
        pieces.append(piece)
    return pieces


def joined(values):
    return b" ".join(b"%d" % v for v in values)


def place(head, values, tail):
    x, rest = values[0], values[1:]
    return lambda shift, numbering: head + joined([x + shift] + rest) + tail


def number(head, kind, values, tail):
    first, rest = values[0], values[1:]
    return lambda shift, numbering: head + joined([numbering.renumber(kind, first)] + rest) + tail


def copy_of(pieces, shift, numbering):
    """The region lines moved by shift columns, with fresh numbers."""
    return [piece if isinstance(piece, bytes) else piece(shift, numbering) for piece in pieces]


def owner_persons_grown(head, copies):
    """The head with the report owner's persons times the copies."""
    out = list(head)
    parties = [i for i, line in enumerate(head) if block_of(line) == b"PARTEI"]
    if not parties:
        return out
    for i in range(parties[0] + 1, len(head)):
        if block_of(head[i]):
            break
        tag = TAG.match(head[i])
        if tag and tag.group(2) == b"Anzahl Personen" and b" " not in tag.group(1):
            out[i] = b"%d;Anzahl Personen%s" % (int(tag.group(1)) * copies, tag.group(3))
            break
    return out


def grow(data, copies):
    """The pieces of the grown report of data, copies times its regions."""
    lines = data.splitlines(keepends=True)
    head, regions, tail = split(lines)
    numbering = Numbering(used_numbers(lines))
    columns = width(regions)
    pieces = plan(regions)
    # A report that ends without a line end gets one between its copies.
    last = regions[-1]
    between = [] if last.endswith((b"\n", b"\r")) else [b"\r\n" if regions[0].endswith(b"\r\n") else b"\n"]
    grown = owner_persons_grown(head, copies) + regions
    for k in range(1, copies):
        numbering.next_copy()
        grown += between + copy_of(pieces, k * columns, numbering)
    return grown + tail


def main():
    if len(sys.argv) != 4 or not sys.argv[2].isdigit() or int(sys.argv[2]) < 1:
        sys.exit("Aufruf: grow_cr.py IN.cr KOPIEN OUT.cr")
    source, copies, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    try:
        with open(source, "rb") as f:
            grown = grow(f.read(), copies)
    except (OSError, GrowError) as e:
        sys.exit("FEHLER: %s: %s" % (source, e))
    # Written beside the target and renamed, so that a target is whole or absent.
    partial = target + ".part"
    with open(partial, "wb") as f:
        f.writelines(grown)
    os.replace(partial, target)


if __name__ == "__main__":
    main()
