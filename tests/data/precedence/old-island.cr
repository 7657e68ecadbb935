VERSION 68
"Eressea";Spiel
36;Basis
662;Runde
PARTEI 1234567
"gray";Magiegebiet
1;Anzahl Personen
REGION 11 -6
"Wald";Terrain
"ALTINSEL";Insel
EINHEIT 1000000
1234567;Partei
1;Anzahl
