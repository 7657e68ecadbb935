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
0;Richtung
100;Prozent
GRENZE 2
"Straﬂe";Typ
1;Richtung
100;Prozent
GRENZE 3
"Straﬂe";Typ
2;Richtung
60;Prozent
GRENZE 4
"Mauer";Typ
4;Richtung
50;Prozent
GRENZE 5
"Straﬂe";Typ
5;Richtung
100;Prozent
GRENZE 6
"Straﬂe";Typ
3;Richtung
100;Prozent
EINHEIT 100
"Wegebauer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
REGION -1 1
"Ebene";Terrain
GRENZE 1
"Straﬂe";Typ
3;Richtung
46;Prozent
REGION 0 1
"Ebene";Terrain
GRENZE 1
"Straﬂe";Typ
4;Richtung
100;Prozent
REGION 1 0
"Ebene";Terrain
GRENZE 1
"Straﬂe";Typ
5;Richtung
30;Prozent
REGION 0 -1
"Ebene";Terrain
GRENZE 1
"Mauer";Typ
1;Richtung
20;Prozent
REGION 1 -1
"Ebene";Terrain
GRENZE 1
"Straﬂe";Typ
0;Richtung
10;Prozent
