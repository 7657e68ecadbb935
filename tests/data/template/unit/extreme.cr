VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Mitte";Name
2147483647;Bauern
2147483647;Silber
2147483647;Lohn
-2147483648;Pferde
2147483647;Baeume
EINHEIT 100
"Oben";Name
1234;Partei
2147483647;Anzahl
"Menschen";Typ
2147483647;Silber
TALENTE
1 2147483647;Reiten
GEGENSTAENDE
2147483647;Pferd
2147483647;Wagen
REGION 1 0
"Wald";Terrain
"Rand";Name
-2147483648;Bauern
-2147483648;Silber
-2147483648;Lohn
2147483647;Pferde
-2147483648;Baeume
EINHEIT 101
"Unten";Name
1234;Partei
-2147483648;Anzahl
"Menschen";Typ
-2147483648;Silber
TALENTE
1 2147483647;Reiten
GEGENSTAENDE
-2147483648;Pferd
-2147483648;Wagen
EINHEIT 102
"Mit";Name
1234;Partei
2147483647;Anzahl
"Menschen";Typ
EINHEIT 103
"Zwei";Name
1234;Partei
2;Anzahl
"Menschen";Typ
