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
"Schleife";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Taktik"
"// #if 1 { $x=0 } : #while $x<3 { ARBEITE : $x=$x+1 }"
EINHEIT 101
"Endlos";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Taktik"
"// #while 1 { #if 0 { } }"
EINHEIT 102
"Danach";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Taktik"
"// #while 1 { ARBEITE } : MACHE Holz"
