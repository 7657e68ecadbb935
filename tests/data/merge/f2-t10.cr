VERSION 64
"ISO-8859-1";charset
"Eressea";Spiel
10;Basis
10;Runde
PARTEI 2
"Zwei";Parteiname
"geheim";Passwort
100;Punkte
REGION 0 0
"Nordstrand";Name
"Ebene";Terrain
EINHEIT 21
"Fremder";Name
2;Partei
1;Anzahl
EINHEIT 11
"Wache";Name
1;Partei
1;Anzahl
REGION 1 0
"Tann";Name
"Wald";Terrain
