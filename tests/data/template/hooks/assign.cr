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
"Leer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
EINHEIT 101
"Lerner";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
EINHEIT 102
"Liste";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
EINHEIT 103
"Zaehler";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #after 1 { LERNE Taktik } extra"
"// #every 3 1 { LERNE Ausdauer } extra"
"//  #after 3  {  LERNE Taktik }   #else { ARBEITE }  ; Notiz"
