VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
"geheim";Passwort
REGION 0 0
"Ebene";Terrain
"Mitte";Name
"Ein flaches Land.";Beschr
EINHEIT 100
"Erster";Name
1234;Partei
2;Anzahl
"Menschen";Typ
"Ein Bauer.";Beschr
COMMANDS
"ARBEITE"
TALENTE
60 1;Reiten
GEGENSTAENDE
30;Silber
3;Holz
EINHEIT 101
"Zweiter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Reiten"
