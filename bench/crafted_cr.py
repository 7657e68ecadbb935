#!/usr/bin/env python3
"""Reports whose names or coordinates all share one hash value of a public hash.

crafted_cr.py KIND COUNT crafted|random OUT.cr

A report of a few lines (one faction, one region with one of its units) and
COUNT keys of one KIND:
  tags     COUNT tags on the unit, each a name of 16 bytes
  blocks   COUNT top-level blocks before the region, each named by 16 bytes
  regions  COUNT land regions after the unit
"crafted" keys all have one value under a hash that anyone can compute: the
names under the standard library's string hash (libstdc++'s MurmurHash64A
with its fixed seed), the coordinates under the multiply-and-shift hash that
pravlin's island step once used. "random" keys are drawn from the same
alphabet or range, as a report of that size would hold them. The report has
no charset line, so its names are Latin-1 bytes as they stand.
"""
import random
import sys

MASK = 2**64 - 1
MUL = 0xc6a4a7935bd1e995
MUL_INVERSE = pow(MUL, -1, 2**64)
STRING_SEED = 0xc70f6907
NAME_BYTES = 16
# Bytes a name may hold: visible ASCII but the separators ; " \ and the
# Latin-1 letters and signs above the no-break space.
ALPHABET = bytes(b for b in list(range(0x21, 0x7f)) + list(range(0xa1, 0x100)) if b not in b';"\\')
ALLOWED = frozenset(ALPHABET)

HEAD = b"""VERSION 69
"Eressea";Spiel
36;Basis
334;Runde
PARTEI 146
"Angreifer";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Mitte";Name
EINHEIT 133109
"Wache";Name
146;Partei
1;Anzahl
"Menschen";Typ
"""


def shift_mix(v):
    return v ^ (v >> 47)


def mixed_word(word):
    """What one 8-byte word adds to the string hash; a bijection."""
    return shift_mix(word * MUL & MASK) * MUL & MASK


def unmixed_word(value):
    """The word whose mixed_word is value."""
    return shift_mix(value * MUL_INVERSE & MASK) * MUL_INVERSE & MASK


def colliding_names(count, first, rng):
    """count names of 16 bytes that begin with first (bytes) and share one
    string hash: after the first word the hash state is (h ^ mixed(a)) * MUL,
    so for any first word a the second word b that leads to one chosen state
    follows, and the hash keeps that state's value. Words whose b holds a byte
    outside the alphabet are passed over."""
    start = STRING_SEED ^ (NAME_BYTES * MUL & MASK)
    target = rng.getrandbits(64)
    names = set()
    while len(names) < count:
        a = first + bytes(rng.choice(ALPHABET) for _ in range(8 - len(first)))
        state = (start ^ mixed_word(int.from_bytes(a, "little"))) * MUL & MASK
        b = unmixed_word(target ^ state).to_bytes(8, "little")
        if ALLOWED.issuperset(b):
            names.add(a + b)
    return sorted(names)


def random_names(count, first, rng):
    names = set()
    while len(names) < count:
        names.add(first + bytes(rng.choice(ALPHABET) for _ in range(NAME_BYTES - len(first))))
    return sorted(names)


def string_hash(name):
    """libstdc++'s std::hash of a string of whole words, to check the names."""
    h = STRING_SEED ^ (len(name) * MUL & MASK)
    for i in range(0, len(name), 8):
        h = (h ^ mixed_word(int.from_bytes(name[i:i + 8], "little"))) * MUL & MASK
    return shift_mix(shift_mix(h) * MUL & MASK)


def xorshift29_inverse(v):
    x = v
    for _ in range(3):
        x = v ^ (x >> 29)
    return x


GOLDEN = 0x9E3779B97F4A7C15
GOLDEN_INVERSE = pow(GOLDEN, -1, 2**64)


def signed(n):
    return n - 2**32 if n >= 2**31 else n


def colliding_regions(count, rng):
    """Coordinates of one key hash under ((x << 32 | y) * GOLDEN, xor its
    shift by 29, xor z): any upper half and lower half of the hash give x and
    y by undoing the shift and the product, and z makes up the lower half."""
    target = rng.getrandbits(64)
    keys = set()
    while len(keys) < count:
        low = rng.getrandbits(32)
        xy = xorshift29_inverse((target >> 32) << 32 | low) * GOLDEN_INVERSE & MASK
        keys.add((signed(xy >> 32), signed(xy & 0xffffffff), signed(low ^ (target & 0xffffffff))))
    return sorted(keys)


def random_regions(count, rng):
    keys = set()
    while len(keys) < count:
        keys.add(tuple(signed(rng.getrandbits(32)) for _ in range(3)))
    return sorted(keys)


def write(kind, count, crafted, path):
    rng = random.Random(58 if crafted else 85)
    head, tail = HEAD.split(b"REGION", 1)
    body = []
    if kind == "tags":
        names = (colliding_names if crafted else random_names)(count, b"", rng)
        body = [head, b"REGION", tail] + [b"1;" + name + b"\n" for name in names]
    elif kind == "blocks":
        names = (colliding_names if crafted else random_names)(count, b"X", rng)
        body = [head] + [name + b"\n" for name in names] + [b"REGION", tail]
    elif kind == "regions":
        keys = (colliding_regions if crafted else random_regions)(count, rng)
        body = [HEAD] + [b'REGION %d %d %d\n"Ebene";Terrain\n' % key for key in keys]
    else:
        sys.exit("crafted_cr.py: unknown kind %s" % kind)
    with open(path, "wb") as out:
        out.writelines(body)


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in ("crafted", "random"):
        sys.exit(__doc__)
    write(sys.argv[1], int(sys.argv[2]), sys.argv[3] == "crafted", sys.argv[4])


if __name__ == "__main__":
    main()
