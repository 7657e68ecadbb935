VERSION 69
"Eressea";Spiel
10;Basis
334;Runde
3;Zeitalter
PARTEI 56641
"Ally";Parteiname
"gray";Magiegebiet
REGION 5 5
"Kräuterland";Terrain
"Au";Name
EINHEIT 99
"Bär";Name
56641;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Holzfällen"
