VERSION 69
"Eressea";Spiel
36;Basis
334;Runde
PARTEI 56641
"Ally";Parteiname
1;Anzahl Personen
"gray";Magiegebiet
REGION 100 100
"Ebene";Terrain
"Zweimal";Name
REGION 100 100
"Ebene";Terrain
"Zweimal";Name
EINHEIT 133110
"Verbuendeter";Name
56641;Partei
1;Anzahl
"Menschen";Typ
