VERSION 64
"Eressea";Spiel
36;Basis
612;Runde
PARTEI 1234
"Menschen";Typ
"Bobs";Parteiname
PARTEI 77
"Andere";Parteiname
REGION 3 4
"Ebene";Terrain
"Ebenheim";Name
EINHEIT 1
"Bob";Name
1234;Partei
1;Anzahl
BURG 46
"Turm";Typ
"Feste";Name
SCHIFF 47
"Boot";Typ
"Kahn";Name
REGION 3 4 2
"Ebene";Terrain
"Tiefe";Name
