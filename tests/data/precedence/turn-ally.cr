VERSION 68
"Eressea";Spiel
36;Basis
1174;Runde
PARTEI 1234567
"gray";Magiegebiet
1;Anzahl Personen
REGION 11 -6
"Wald";Terrain
1175;Runde
0;Rekruten
EINHEIT 1000000
1234567;Partei
1;Anzahl
