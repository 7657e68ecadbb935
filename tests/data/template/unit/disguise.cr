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
EINHEIT 100
"Eigen";Name
1234;Partei
1;Kampfstatus
EINHEIT 101
"Fremd";Name
999;Partei
REGION 1 0
"Ebene";Terrain
EINHEIT 102
"Verkleidet";Name
1234;Partei
1;Kampfstatus
999;Anderepartei
