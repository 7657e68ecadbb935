VERSION 66
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"de";locale
"Menschen";Typ
60;Rekrutierungskosten
"Die Tester";Parteiname
"geheim";Passwort
150;Punkte
100;Punktedurchschnitt
REGION 1 2
"Ebene";Terrain
"Nordland";Name
"Ein flaches Land.";Beschr
12;Lohn
500;Bauern
EINHEIT 100
"Erster";Name
1234;Partei
3;Anzahl
"Menschen";Typ
1;Kampfstatus
1;bewacht
COMMANDS
"LERNE Hiebwaffen"
"; Notiz"
"// #if 1 { ARBEITEN }"
TALENTE
270 3;Hiebwaffen
GEGENSTAENDE
50;Silber
2;Schwert
EINHEIT 101
"Zweiter";Name
1234;Partei
2;Anzahl
"Menschen";Typ
2;Kampfstatus
COMMANDS
"MACHE TEMP 1 ; ein recht langer Befehl mit vielen Worten darin"
