VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
99;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"Die Tester";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Altland";Name
"travel";visibility
BURG 12
"Burg";Typ
"Turm";Name
5;Groesse
SCHIFF 22
"Boot";Typ
"Wrack";Name
REGION 5 0
"Ebene";Terrain
"Fernland";Name
BURG 13
"Burg";Typ
"Ruine";Name
5;Groesse
