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
"Feld";Name
10;Lohn
EINHEIT 100
"Bauer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
COMMANDS
"// Notiz fuer spaeter"
"; Kommentar"
"LERNE Reiten"
"   "
""
EINHEIT 101
"Skripter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
COMMANDS
"// #if 1 { ARBEITE }"
"LERNE Hiebwaffen"
