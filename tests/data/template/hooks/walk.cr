VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"Die Tester";Parteiname
"gray";Magiegebiet
REGION 4 0
"Ebene";Terrain
"Ostland";Name
11;Lohn
BURG 10
"Burg";Typ
"Feste";Name
20;Groesse
SCHIFF 20
"Boot";Typ
"Kahn";Name
EINHEIT 100
"Erster";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
"; Notiz"
EINHEIT 300
"Fremder";Name
99;Partei
1;Anzahl
"Menschen";Typ
EINHEIT 101
"Zweiter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #if 1 { LERNE Reiten }"
REGION 1 0
"Ebene";Terrain
"Westland";Name
12;Lohn
EINHEIT 102
"Dritter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
REGION 2 0
"Ebene";Terrain
"Fremdland";Name
SCHIFF 21
"Boot";Typ
"Nachen";Name
EINHEIT 301
"Anderer";Name
99;Partei
1;Anzahl
"Menschen";Typ
REGION 3 0
"Ebene";Terrain
"Verratland";Name
EINHEIT 103
"Vierter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Verraeter
COMMANDS
"ARBEITE"
