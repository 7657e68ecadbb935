VERSION 66
"Eressea";Spiel
36;Basis
500;Runde
PARTEI 10
"Menschen";Typ
"gray";Magiegebiet
"Hadid";Parteiname
MESSAGE 1
1235024123;type
30;unit
7;target
"Eisen";resource
14;amount
MESSAGE 2
1682429624;type
10;from
20;to
2510;amount
MESSAGE 3
5281483;type
7;unit
30;target
"Holz";resource
5;amount
MESSAGE 4
1235024123;type
7;unit
30;target
"Holz";resource
5;amount
PARTEI 20
"Tiefenzwerge";Parteiname
REGION 0 0
"Ebene";Terrain
EINHEIT 7
10;Partei
1;Anzahl
"Menschen";Typ
EINHEIT 30
20;Partei
1;Anzahl
"Zwerge";Typ
