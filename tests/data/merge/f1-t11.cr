VERSION 64
"ISO-8859-1";charset
"Eressea";Spiel
10;Basis
11;Runde
PARTEI 1
"Eins";Parteiname
"geheim";Passwort
100;Punkte
REGION 0 0
"Nordstrand";Name
"Ebene";Terrain
REGION 1 0
"Tann";Name
"Wald";Terrain
EINHEIT 11
"Wache";Name
1;Partei
1;Anzahl
