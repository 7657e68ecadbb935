VERSION 66
"UTF-8";charset
"de";locale
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
36;Basis
612;Runde
2;Zeitalter
PARTEI 61578
"de";locale
"Elfen";Typ
75;Rekrutierungskosten
42;Anzahl Personen
"gwyrrd";Magiegebiet
"Die Waldlaeufer";Parteiname
"spieler@example.com";email
GRUPPE 4
"Wache";name
OPTIONEN
1;AUSWERTUNG
1;COMPUTER
1;ZUGVORLAGE
REGION 3 -2
"Eldarion";Name
"Wald";Terrain
1840;Bauern
36800;Silber
12;Lohn
PREISE
7;Balsam
MESSAGE 701
"Lanwen verdient 220 Silber durch Unterhaltung.";rendered
RESOURCE 1
"Bauern";type
1840;number
SCHIFF 501
"Boot";Typ
"Flinke";Name
EINHEIT 2130
"Lanwen";Name
61578;Partei
12;Anzahl
"Elfen";Typ
501;Schiff
4;Gruppe
COMMANDS
"UNTERHALTE"
"// Wache am Tor"
EFFECTS
"Ein Schutzzauber"
TALENTE
1890 7;Unterhaltung
GEGENSTAENDE
3410;Silber
EINHEIT 2131
"Fenweth";Name
61578;Partei
30;Anzahl
"Elfen";Typ
COMMANDS
"LERNE Bogenschiessen"
