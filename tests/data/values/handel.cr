VERSION 64
"ISO-8859-1";charset
"Eressea";Spiel
10;Basis
226;Runde
PARTEI 1
"Die Eigenen";Parteiname
100;Punkte
MESSAGE 1
581;type
10;unit
20;target
"Holz";resource
50;amount
MESSAGE 2
5281483;type
20;unit
10;target
"Eisen";resource
4;amount
MESSAGE 3
9386;type
7;from
1;to
30;amount
MESSAGE 4
1682429624;type
1;from
7;to
8;amount
REGION 0 0
"Ebene";Terrain
"Heim";Name
EINHEIT 10
"Hans";Name
1;Partei
1;Anzahl
"Menschen";Typ
EINHEIT 20
"Fremder";Name
7;Partei
1;Anzahl
"Elfen";Typ
