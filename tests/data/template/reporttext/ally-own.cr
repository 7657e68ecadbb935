VERSION 69
"UTF-8";charset
"Eressea";Spiel
36;Basis
334;Runde
PARTEI 56641
"Menschen";Typ
"Ally";Parteiname
"gray";Magiegebiet
REGION -2030 5
1;id
"Allyland";Name
"Ebene";Terrain
EINHEIT 999001
"Spion";Name
56641;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #message 'ally:'+system('touch MARKER')"
"ARBEITE"
