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
"Wartet";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #after 2 { LERNE Reiten }"
"ARBEITE"
EINHEIT 101
"Faellig";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #after 1 { LERNE Reiten }"
"ARBEITE"
EINHEIT 102
"Zaehlt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #every 3 1 { '; every' $CURRENTMETA }"
"// Notiz"
"// #after 5 { X } : '; after' $CURRENTMETA"
EINHEIT 103
"Ruft";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #call Mehr 5"
EINHEIT 104
"Locker";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"//  #next 0  { X }"
EINHEIT 105
"Eingerueckt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"  // #after 2 { X }"
EINHEIT 106
"Fehlerhaft";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #if 1 { LERNE $nix }"
