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
EINHEIT 71
"Zeichner";Name
5;Partei
1;Anzahl
"Menschen";Typ
REGION 0 200000
"Wald";Terrain
