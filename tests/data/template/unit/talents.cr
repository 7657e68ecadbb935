VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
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
180 2;Hiebwaffen
60 1;Reiten
EINHEIT 101
"Magier";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
2;Tarnung
10;Aura
20;Auramax
SPRUECHE
"Feuerball"
"Blitz"
KAMPFZAUBER 0
"Feuerball";name
2;level
TALENTE
300 3;Magie
30 1;Tarnung
EINHEIT 102
"Leer";Name
1234;Partei
0;Anzahl
"Menschen";Typ
1;Kampfstatus
TALENTE
90 1;Hiebwaffen
EINHEIT 103
"Verlust";Name
1234;Partei
-2;Anzahl
"Menschen";Typ
1;Kampfstatus
TALENTE
50 1;Hiebwaffen
30 1;Tarnung
