VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
99;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
150;Punkte
100;Punktedurchschnitt
REGION 0 0
"Ebene";Terrain
"Riesenland";Name
10;Lohn
EINHEIT 100
"Heer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
-2147483647;Aura
-2147483647;Auramax
TALENTE
-2147483647 1;Magie
EINHEIT 200
"Fremde";Name
77;Partei
-2147483647;Anzahl
"Elfen";Typ
GEGENSTAENDE
-2147483647;Holz
