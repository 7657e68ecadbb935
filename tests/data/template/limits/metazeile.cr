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
120;Punkte
100;Punktedurchschnitt
REGION 0 0
"Ebene";Terrain
"Testland";Name
500;Bauern
EINHEIT 100
"Erster";Name
1234;Partei
3;Anzahl
"Menschen";Typ
COMMANDS
"// #ifunit 2s { GIB 2s 7 Silber }"
EINHEIT 101
"Zweiter";Name
1234;Partei
2;Anzahl
"Menschen";Typ
