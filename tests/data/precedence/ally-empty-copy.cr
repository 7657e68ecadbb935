VERSION 68
"Eressea";Spiel
36;Basis
1174;Runde
PARTEI 1234567
1;Anzahl Personen
"gray";Magiegebiet
REGION 11 -6
0;Rekruten
EINHEIT 1000000
1234567;Partei
1;Anzahl
REGION 12 -6
"Ebene";Terrain
900;Bauern
EINHEIT 1000001
1234567;Partei
1;Anzahl
