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
"Ozean";Terrain
SCHIFF 30
"Boot";Typ
5;Groesse
"Kahn";Name
5;Schaden
4750;capacity
1290;cargo
101;Kapitaen
SCHIFF 31
"Boot";Typ
5;Groesse
"Floss";Name
2750;capacity
2700;cargo
102;Kapitaen
EINHEIT 101
"Kapitaen";Name
1234;Partei
1;Anzahl
"Menschen";Typ
30;Schiff
EINHEIT 102
"Flosser";Name
1234;Partei
1;Anzahl
"Menschen";Typ
31;Schiff
