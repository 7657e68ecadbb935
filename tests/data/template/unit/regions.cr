VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
REGION 3 -4 1
"Ebene";Terrain
"Foo";Name
11;Lohn
EINHEIT 100
"Erster";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
7;Silber
REGION 0 0
"Ozean";Terrain
EINHEIT 101
"Zweiter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
SPEZIALREGION 5 5 1
"Nebel";Terrain
EINHEIT 102
"Dritter";Name
1234;Partei
12;Anzahl
"Menschen";Typ
1;Kampfstatus
300;Silber
