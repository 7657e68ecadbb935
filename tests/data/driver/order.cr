VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Mitte";Name
EINHEIT 100
"Erster";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
EINHEIT 101
"Zweiter";Name
1234;Partei
2;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Reiten"
