VERSION 68
"Eressea";Spiel
36;Basis
1174;Runde
PARTEI 1234567
"gray";Magiegebiet
1;Anzahl Personen
REGION 11 -6
"Wald";Terrain
EINHEIT 1
1234567;Partei
1;Anzahl
