VERSION 68
"Eressea";Spiel
36;Basis
1175;Runde
PARTEI 1234567
"Fremde";Parteiname
REGION 11 -6
"Wald";Terrain
"Karte";Name
0;Rekruten
0;Bauern
REGION 12 -6
"Ebene";Terrain
