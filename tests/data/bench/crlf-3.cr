VERSION 64
"Eressea";Spiel
PARTEI 44
REGION 1 1
"Ebene";Terrain
EINHEIT 3
44;Partei
1;Anzahl
REGION 3 1
"Ebene";Terrain
EINHEIT 4
44;Partei
1;Anzahl
REGION 5 1
"Ebene";Terrain
EINHEIT 5
44;Partei
1;Anzahl