VERSION 69
"UTF-8";charset
"Eressea";Spiel
36;Basis
334;Runde
PARTEI 146
"Menschen";Typ
"Eigene";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Mitte";Name
EINHEIT 100
"Erster";Name
146;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #if 1 { LERNE Reiten }"
EINHEIT 133109
"system('touch MARKER')";Name
56641;Partei
1;Anzahl
"Menschen";Typ
EINHEIT 133110
"$(system('touch MARKER'))";Name
56641;Partei
1;Anzahl
"Menschen";Typ
