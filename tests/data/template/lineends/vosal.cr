VERSION 69
"UTF-8";charset
"de";locale
1;noskillpoints
1693565514;date
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
2500;max_units
36;Basis
334;Runde
2;Zeitalter
"28.4.0-06a187397";Build
"eressea-server@kn-bremen.de";mailto
"ERESSEA 2 BEFEHLE";mailcmd
PARTEI 146
"de";locale
1;age
599;Optionen
"Menschen";Typ
75;Rekrutierungskosten
1994;Anzahl Personen
"gray";Magiegebiet
0;Anzahl Immigranten
32;Max. Immigranten
29;max_heroes
"Partei 6tap";Parteiname
"player3@example.com";email
OPTIONEN
1;AUSWERTUNG
1;COMPUTER
PARTEI 56641
"Partei 17pd";Parteiname
"player5@example.com";email
"de";locale
REGION -2011 0
889912896;id
"Vosal";Name
"Ebene";Terrain
5004;Bauern
44;Pferde
64949;Silber
3247;Unterh
125;Rekruten
11;Lohn
EINHEIT 133109
"Evil\\";Name
56641;Partei
998;Anzahl
"Menschen";Typ
EINHEIT 1556865
"Einheit xda9";Name
146;Partei
997;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Taktik"
EINHEIT 742238
"Einheit fwpq";Name
146;Partei
997;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Wahrnehmung"
EINHEITSBOTSCHAFTEN
"Gruss von Evil \\"
