VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 121
"Menschen";Typ
"P";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
EINHEIT 71
"E71";Name
121;Partei
1;Anzahl
"Menschen";Typ
