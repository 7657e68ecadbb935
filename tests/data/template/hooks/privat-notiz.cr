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
"Notiz";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"Nur eine Notiz";privat
COMMANDS
"LERNE Taktik"
EINHEIT 101
"Wartet";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"#after 3 { ARBEITE }";privat
COMMANDS
"LERNE Taktik"
EINHEIT 102
"Faellig";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"#after 1 { ARBEITE }";privat
COMMANDS
"LERNE Taktik"
"// Wache"
EINHEIT 103
"Kommentar";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"// LERNE Taktik";privat
COMMANDS
"LERNE Wahrnehmung"
