#!/usr/bin/env python3
"""Writes the bundled configuration files from eressea.in: .pravlinrc, and the
game files .eressearc, .drachensgrabrc and .e3rc.

The configuration format has no include, so every file carries the same
chapters; only their head comment and the settings of chapter Options differ.
Drachensgrab and E3 run on Eressea's server software: their game data is
assumed to be Eressea's. The source is UTF-8 for editing; the files are
ISO-8859-1 with LF line ends, as pravlin reads them. Every content line is
checked against the field syntax of the format, so a typo fails here and not in
a player's run.

    python3 config/generate.py          write all files
    python3 config/generate.py --check  exit 1 when a file is missing or stale
"""
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE / "eressea.in"

ERESSEA_ASSUMED = [
    "Gegenstände, Rassen, Burgen, Gebäude, Terrains und Schiffe sind die von",
    "Eressea: das Spiel läuft auf derselben Server-Software, eigene Spieldaten",
    "veröffentlicht es nicht.",
]

# Per file: the head comment, and lines for chapter Options (each after the
# comment that says what the game's reports show of it).
FILES = {
    ".pravlinrc": ([
        "Hauptdatei von pravlin: ~/.pravlinrc oder .pravlinrc im Verzeichnis von",
        "--cfgpath. Sie gilt für Reports, die ihr Spiel nicht nennen. Ein Report mit",
        "\"Eressea\";Spiel liest stattdessen .eressearc im selben Verzeichnis.",
        "Eigene Kapitel gehören in .pravlin-user-rc daneben.",
    ], []),
    ".eressearc": ([
        "Spieldatei für Eressea: ~/.eressearc oder .eressearc im Verzeichnis von",
        "--cfgpath. pravlin liest sie, sobald ein Report \"Eressea\";Spiel nennt.",
        "Eigene Kapitel gehören in .eressea-user-rc daneben.",
    ], []),
    ".drachensgrabrc": ([
        "Spieldatei für Drachensgrab: ~/.drachensgrabrc oder .drachensgrabrc im",
        "Verzeichnis von --cfgpath. pravlin liest sie, sobald ein Report",
        "\"Drachensgrab\";Spiel nennt. Eigene Kapitel gehören in",
        ".drachensgrab-user-rc daneben.",
    ] + ERESSEA_ASSUMED, [
        "; Die Reports nennen 36;Basis und schreiben Parteien, Gebäude und Schiffe",
        "; zur Basis 36 (meer), wie Eressea:",
        "PBase=36",
        "BBase=36",
    ]),
    ".e3rc": ([
        "Spieldatei für E3: ~/.e3rc oder .e3rc im Verzeichnis von --cfgpath.",
        "pravlin liest sie, sobald ein Report \"E3\";Spiel nennt. Eigene Kapitel",
        "gehören in .e3-user-rc daneben.",
    ] + ERESSEA_ASSUMED, [
        "; Die Reports nennen 36;Basis wie die von Eressea; angenommen, dass auch",
        "; Parteien, Gebäude und Schiffe zur Basis 36 stehen, wie dort:",
        "PBase=36",
        "BBase=36",
    ]),
}
GENERATED = "Erzeugt von config/generate.py aus config/eressea.in; dort ändern."

# Umlauts and sharp s are the same bytes in ISO-8859-1 and ISO-8859-15 (the
# internal text of pravlin); other non-ASCII letters are not.
NON_ASCII = set("äöüÄÖÜß")
NUMBER = re.compile(r"[-+]?(\d*\.\d+|\d+)")


def fields(line):
    """Splits a content line as the configuration reader does; raises on a fault."""
    if re.match(r"[A-Za-z][^\"=]*=", line):
        return [line]
    result, rest = [], line
    while True:
        rest = rest.lstrip(" \t")
        token = re.match(r'"[^"]*"|[-+0-9][-+0-9.]*', rest)
        if not token:
            raise ValueError("field expected at: " + rest)
        if not token.group().startswith('"') and not NUMBER.fullmatch(token.group()):
            raise ValueError("bad number " + token.group())
        result.append(token.group())
        rest = rest[token.end():].lstrip(" \t")
        if not rest:
            return result
        if not rest.startswith(","):
            raise ValueError("comma expected at: " + rest)
        rest = rest[1:]
        if not rest.strip(" \t"):
            return result


def check(lines):
    """Fails on any line that the configuration reader would not read as meant."""
    chapter, races_width = None, None
    for number, line in enumerate(lines, 1):
        where = f"{SOURCE.name}:{number}: "
        odd = set(c for c in line if ord(c) > 127) - NON_ASCII
        if odd:
            raise SystemExit(where + "character not allowed: " + "".join(sorted(odd)))
        line = line.strip(" \t")
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            chapter = line
            continue
        # The reader trims bytes from 0x80 on at both ends of a line.
        if ord(line[0]) > 127 or ord(line[-1]) > 127:
            raise SystemExit(where + "line must start and end with an ASCII character")
        try:
            count = len(fields(line))
        except ValueError as fault:
            raise SystemExit(where + str(fault))
        if chapter == "[Races]":
            races_width = races_width or count
            if count != races_width:
                raise SystemExit(where + f"{count} fields, the race line has {races_width}")


def render(name, body):
    heads, options = FILES[name]
    head = ["; " + text for text in heads + [GENERATED]]
    cut = body.index("[Options]") + 1
    body = body[:cut] + options + body[cut:]
    return "\n".join(head + [""] + body).encode("iso-8859-1") + b"\n"


def main():
    body = SOURCE.read_text(encoding="utf-8").splitlines()
    check(body)
    for _, options in FILES.values():
        check(options)
    stale = []
    for name in FILES:
        target, content = HERE / name, render(name, body)
        if "--check" in sys.argv[1:]:
            if not target.exists() or target.read_bytes() != content:
                stale.append(name)
        else:
            target.write_bytes(content)
    if stale:
        raise SystemExit("out of date: " + ", ".join(stale) + " (run config/generate.py)")


if __name__ == "__main__":
    main()
