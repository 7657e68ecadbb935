VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 5
"Menschen";Typ
"Kartenleser";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Mitte";Name
EINHEIT 71
"Zeichner";Name
5;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
REGION 1 0
"Wald";Terrain
REGION 0 -1
"Ozean";Terrain
REGION -1 1
"Berge";Terrain
REGION 3 -1
"Gletscher";Terrain
