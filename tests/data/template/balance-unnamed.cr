VERSION 66
500;Runde
PARTEI 10
"Menschen";Typ
"gray";Magiegebiet
MESSAGE 1
1682429624;type
10;from
-2;to
7;amount
REGION 0 0
"Ebene";Terrain
EINHEIT 7
10;Partei
1;Anzahl
"Menschen";Typ
