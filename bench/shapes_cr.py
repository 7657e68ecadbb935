#!/usr/bin/env python3
"""Reports of a shape whose cost must grow in proportion to its size.

shapes_cr.py schemen COUNT OUT.cr
    One report: a region whose block lists COUNT ghosts (SCHEMEN) of the
    regions around it, then the COUNT regions themselves, each of which
    replaces its ghost in the map.
shapes_cr.py many COUNT OUT_DIR
    COUNT reports in OUT_DIR (many-00000.cr, ...), each of one faction of its
    own with one unit in one region of its own, to be merged in one run.
shapes_cr.py real 1 OUT.cr
    One report shaped like those players run with allies about: 422 regions
    holding 3,699 units of 28 factions, 393 of them the player's and most of
    the rest foreign units of a few short lines each, 2,251 item lists,
    496 messages, 188 buildings, 76 ships, no ghosts (SCHEMEN); about
    675 KB. Its numbers are drawn from a fixed seed, so every run writes the
    same bytes; bench/grow_cr.py grows it as it grows 1000-demo.cr.
"""
import os
import random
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


# The counts of the real report that the shape follows.
REAL_REGIONS = 422
REAL_FACTIONS = 28
REAL_OWN_UNITS = 393
REAL_UNITS = 3699
REAL_ITEM_LISTS = 2251
REAL_MESSAGES = 496
REAL_BUILDINGS = 188
REAL_SHIPS = 76
PLAYER = 625488
RACES = ("Menschen", "Elfen", "Zwerge", "Orks", "Halblinge", "Insekten", "Trolle", "Katzen", "Meermenschen")
ITEMS = ("Schwert", "Speer", "Kettenhemd", "Bogen", "Holz", "Eisen", "Steine", "Pferd", "Wagen", "Plattenpanzer")
TALENTS = ("Hiebwaffen", "Ausdauer", "Wahrnehmung", "Taktik", "Holzfaellen", "Bergbau", "Reiten", "Steinbau")
TERRAINS = ("Ebene", "Wald", "Berge", "Hochland", "Wueste", "Sumpf", "Ozean", "Gletscher")
NAMES = ("Wache der Nordmark", "Spaeher vom Hang", "Haendler aus Tarn", "Krieger des Ostens", "Bauern am Fluss",
         "Schuetzen der Feste", "Reiter im Wind", "Boten des Rates", "Holzfaeller am See")


def real_head(rng, factions):
    out = [b'\xef\xbb\xbfVERSION 69\n"UTF-8";charset\n"de";locale\n1;noskillpoints\n1700000000;date\n'
           b'"Eressea";Spiel\n"Standard";Konfiguration\n"Hex";Koordinaten\n2500;max_units\n36;Basis\n'
           b'1200;Runde\n2;Zeitalter\n"eressea-server@example.com";mailto\n"ERESSEA 2 BEFEHLE";mailcmd\n']
    out.append(b'PARTEI %d\n"de";locale\n900;age\n599;Optionen\n"Menschen";Typ\n75;Rekrutierungskosten\n'
               b'%d;Anzahl Personen\n"gwyrrd";Magiegebiet\n"Die Wanderer";Parteiname\n"player@example.com";email\n'
               % (PLAYER, REAL_OWN_UNITS * 4))
    for n in range(REAL_MESSAGES):
        out.append(b'MESSAGE %d\n%d;type\n"%s";section\n"%s (%s) in Region (%d,%d): %s.";rendered\n%d;unit\n'
                   b'%d %d 0;region\n'
                   % (300000000 + n, rng.choice((107552268, 482747206, 771334452, 1593151304)),
                      rng.choice((b"economy", b"production", b"movement", b"events")),
                      rng.choice(NAMES).encode(), b"abcd", rng.randrange(-20, 20), rng.randrange(-20, 20),
                      rng.choice((b"verdient 20 Silber", b"produziert 5 Holz", b"reist nach Norden",
                                  b"bezahlt den Unterhalt von Burg (b1) und hat noch etwas Silber uebrig")), rng.randrange(1, 2 ** 30),
                      rng.randrange(-20, 20), rng.randrange(-20, 20)))
    for faction in factions[1:]:
        out.append(b'PARTEI %d\n"Partei %d";Parteiname\n"p%d@example.com";email\n"de";locale\n'
                   % (faction, faction, faction))
    return out


def real_unit(rng, number, faction, items, building):
    own = faction == PLAYER
    out = [b'EINHEIT %d\n"%s %d";Name\n' % (number, rng.choice(NAMES).encode(), number % 1000)]
    if not own and rng.random() < 0.1:
        out.append(b'"Eine Schar in grauen Maenteln.";Beschr\n')
    out.append(b'%d;Partei\n%d;Anzahl\n"%s";Typ\n' % (faction, rng.randrange(1, 40), rng.choice(RACES).encode()))
    if building:
        out.append(b'%d;Burg\n' % building)
    if own:
        out.append(b'%d;Kampfstatus\n%d;weight\nCOMMANDS\n"ARBEITE"\n"// bleibt hier"\nTALENTE\n'
                   % (rng.randrange(0, 5), rng.randrange(1000, 90000)))
        for talent in rng.sample(TALENTS, 3):
            out.append(b'%d %d;%s\n' % (rng.randrange(30, 3000), rng.randrange(1, 12), talent.encode()))
    if items:
        out.append(b'GEGENSTAENDE\n')
        for item in rng.sample(ITEMS, 3 if own else rng.choice((2, 3))):
            out.append(b'%d;%s\n' % (rng.randrange(1, 300), item.encode()))
    return out


def write_real(path):
    rng = random.Random(76)
    factions = [PLAYER] + [100000 + 7919 * n for n in range(1, REAL_FACTIONS)]
    out = real_head(rng, factions)
    side = 21
    units = [(PLAYER if n < REAL_OWN_UNITS else rng.choice(factions[1:]), n < REAL_ITEM_LISTS)
             for n in range(REAL_UNITS)]
    rng.shuffle(units)
    spread = [units[r::REAL_REGIONS] for r in range(REAL_REGIONS)]
    number = 1000
    for r in range(REAL_REGIONS):
        x, y = r % side, r // side
        terrain = rng.choice(TERRAINS)
        out.append(b'REGION %d %d\n%d;id\n"Region %d";Name\n"%s";Terrain\n' % (x, y, 1000000 + r, r, terrain.encode()))
        if terrain != "Ozean":
            out.append(b'%d;Bauern\n%d;Pferde\n%d;Silber\n%d;Unterh\n%d;Rekruten\n%d;Lohn\n%d;Baeume\n'
                       % tuple(rng.randrange(10, 5000) for _ in range(7)))
            out.append(b'RESOURCE %d\n"Bauern";type\n%d;number\nRESOURCE %d\n"Silber";type\n%d;number\n'
                       % (2000000 + r, rng.randrange(10, 5000), 2500000 + r, rng.randrange(10, 50000)))
            if r % 3 == 0:
                out.append(b'PREISE\n%d;Balsam\n%d;Gewuerz\n%d;Seide\n' % tuple(rng.randrange(5, 40) for _ in range(3)))
        if r % 3 == 1:
            out.append(b'DURCHREISE\n"Reiter im Wind (%s)"\n"Boten des Rates (%s)"\n' % (b"r%03d" % r, b"b%03d" % r))
        buildings = []
        for b in range(REAL_BUILDINGS * (r + 1) // REAL_REGIONS - REAL_BUILDINGS * r // REAL_REGIONS):
            buildings.append(3000000 + 10 * r + b)
            out.append(b'BURG %d\n"Burg";Typ\n"Feste %d";Name\n%d;Groesse\n'
                       % (buildings[-1], buildings[-1] % 1000, rng.randrange(2, 250)))
        for s in range(REAL_SHIPS * (r + 1) // REAL_REGIONS - REAL_SHIPS * r // REAL_REGIONS):
            out.append(b'SCHIFF %d\n"Kogge %d";Name\n"Kogge";Typ\n100;Groesse\n%d;Partei\n500000;capacity\n'
                       b'%d;cargo\n' % (4000000 + 10 * r + s, r, rng.choice(factions), rng.randrange(0, 500000)))
        for faction, items in spread[r]:
            number += rng.randrange(1, 500)
            building = rng.choice(buildings) if buildings and rng.random() < 0.3 else 0
            out.extend(real_unit(rng, number, faction, items, building))
    with open(path, "wb") as f:
        f.write(b"".join(out))


def main():
    kinds = {"schemen": write_schemen, "many": write_many}
    if len(sys.argv) != 4 or sys.argv[1] not in list(kinds) + ["real"]:
        sys.exit(__doc__)
    if sys.argv[1] == "real":
        write_real(sys.argv[3])
    else:
        kinds[sys.argv[1]](int(sys.argv[2]), sys.argv[3])


if __name__ == "__main__":
    main()
