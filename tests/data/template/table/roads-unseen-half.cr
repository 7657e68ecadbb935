VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
101;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Kreuzung";Name
GRENZE 1
"Straﬂe";Typ
1;Richtung
100;Prozent
GRENZE 2
"Straﬂe";Typ
2;Richtung
40;Prozent
GRENZE 3
"Straﬂe";Typ
5;Richtung
100;Prozent
EINHEIT 100
"Wegebauer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
REGION 0 1
"Ebene";Terrain
"neighbour";visibility
REGION 1 0
"Ebene";Terrain
REGION 5 5
"Ebene";Terrain
"Rand";Name
"neighbour";visibility
GRENZE 1
"Straﬂe";Typ
1;Richtung
100;Prozent
EINHEIT 101
"Sp‰her";Name
1234;Partei
1;Anzahl
"Menschen";Typ
REGION 5 6
"Ebene";Terrain
"neighbour";visibility
