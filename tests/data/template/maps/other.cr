VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 6
"Menschen";Typ
"Nachbarn";Parteiname
"gray";Magiegebiet
REGION 1 1
"Sumpf";Terrain
REGION 4 -3
"Hochland";Terrain
REGION -2 2
"Vulkan";Terrain
