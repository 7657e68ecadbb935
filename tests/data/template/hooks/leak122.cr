VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 122
"Menschen";Typ
"P";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
EINHEIT 72
"E72";Name
122;Partei
1;Anzahl
"Menschen";Typ
REGION 1 0
"Ebene";Terrain
"travel";visibility
EINHEIT 73
"E73";Name
122;Partei
1;Anzahl
"Menschen";Typ
