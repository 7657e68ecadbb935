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
EINHEIT 100
"Prueft";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #assert 0"
"ARBEITE"
EINHEIT 101
"Abgelaufen";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #after 1 { }"
"ARBEITE"
EINHEIT 102
"Fertig";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #next 0 { LERNE Reiten }"
"ARBEITE"
EINHEIT 103
"Vertippt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #after 2 LERNE"
"ARBEITE"
EINHEIT 104
"Notiert";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #after 3 { LERNE Taktik } ; Notiz"
"ARBEITE"
EINHEIT 105
"Lernt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #if '' Reiten : LERNE Reiten"
"; alt"
"ARBEITE"
