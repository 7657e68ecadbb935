VERSION 66
"UTF-8";charset
"Eressea";Spiel
36;Basis
334;Runde
3;Zeitalter
PARTEI 1234
"Menschen";Typ
"Spieler";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Heimat";Name
EINHEIT 1004
"Händler";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Holzfällen"
