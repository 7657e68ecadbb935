VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
99;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Lehrgrund";Name
10;Lohn
EINHEIT 100
"Lehrling";Name
1234;Partei
2;Anzahl
"Menschen";Typ
1;Kampfstatus
TALENTE
60 1;Taktik
120 2;Hiebwaffen
EINHEIT 101
"Magier";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
2;Tarnung
15;Aura
18;Auramax
TALENTE
270 3;Magie
30 1;Tarnung
EINHEIT 102
"Leer";Name
1234;Partei
0;Anzahl
"Menschen";Typ
1;Kampfstatus
TALENTE
60 1;Hiebwaffen
