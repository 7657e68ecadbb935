VERSION 66
"Eressea";Spiel
100;Runde
REGION 2147483647 2 0
"Ebene";Terrain
"Rand";Insel
REGION -2147483648 2 0
"Ebene";Terrain
