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
"Hafenland";Name
BURG 20
"Schmiede";Typ
"Esse";Name
12;Groesse
BURG 21
"Schmiede";Typ
"Kate";Name
5;Groesse
103;Besitzer
SCHIFF 30
"Boot";Typ
"Kahn";Name
101;Kapitaen
SCHIFF 31
"Boot";Typ
"Floss";Name
103;Kapitaen
EINHEIT 100
"Meister";Name
1234;Partei
2;Anzahl
"Menschen";Typ
20;Burg
EINHEIT 101
"Kapitaen";Name
1234;Partei
1;Anzahl
"Untote";Typ
30;Schiff
EINHEIT 102
"Passagier";Name
1234;Partei
1;Anzahl
"Menschen";Typ
30;Schiff
EINHEIT 103
"Faehrmann";Name
1234;Partei
1;Anzahl
"Untote";Typ
21;Burg
31;Schiff
EINHEIT 104
"Treibgut";Name
1234;Partei
1;Anzahl
"Menschen";Typ
77;Schiff
EINHEIT 105
"Wanderer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
