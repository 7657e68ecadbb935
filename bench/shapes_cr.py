#!/usr/bin/env python3
"""Reports of a shape whose cost must grow in proportion to its size.

shapes_cr.py schemen COUNT OUT.cr
    One report: a region whose block lists COUNT ghosts (SCHEMEN) of the
    regions around it, then the COUNT regions themselves, each of which
    replaces its ghost in the map.
shapes_cr.py many COUNT OUT_DIR
    COUNT reports in OUT_DIR (many-00000.cr, ...), each of one faction of its
    own with one unit in one region of its own, to be merged in one run.
"""
import os
import sys

HEAD = b"""VERSION 69
"Eressea";Spiel
36;Basis
334;Runde
PARTEI %d
"Partei %d";Parteiname
"gray";Magiegebiet
"""

UNIT = b"""EINHEIT %d
"Wache %d";Name
%d;Partei
1;Anzahl
"Menschen";Typ
"""


def side(count):
    """Rows and columns of a square of at least count regions."""
    n = 1
    while n * n < count:
        n += 1
    return n


def write_schemen(count, path):
    n = side(count)
    keys = [(1 + i % n, 1 + i // n) for i in range(count)]
    with open(path, "wb") as out:
        out.write(HEAD % (146, 146))
        out.write(b'REGION 0 0\n"Ebene";Terrain\n"Mitte";Name\n')
        out.write(UNIT % (1, 1, 146))
        for x, y in keys:
            out.write(b'SCHEMEN %d %d\n"Schemen";Name\n' % (x, y))
        for x, y in keys:
            out.write(b'REGION %d %d\n"Ebene";Terrain\n"Feld";Name\n' % (x, y))


def write_many(count, folder):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        faction = 1000 + i
        with open(os.path.join(folder, "many-%05d.cr" % i), "wb") as out:
            out.write(HEAD % (faction, faction))
            out.write(b'REGION %d 0\n"Ebene";Terrain\n"Feld";Name\n' % (3 * i))
            out.write(UNIT % (faction, faction, faction))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("schemen", "many"):
        sys.exit(__doc__)
    (write_schemen if sys.argv[1] == "schemen" else write_many)(int(sys.argv[2]), sys.argv[3])


if __name__ == "__main__":
    main()
