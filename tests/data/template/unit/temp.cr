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
"Werber";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
COMMANDS
"// Plan: zwei neue Einheiten"
"GIB TEMP 1 50 Silber"
"MACHE TEMP 1"
"// Notiz fuer die neue Einheit"
"// #after 2 { LERNE Hiebwaffen }"
"REKRUTIERE 1"
"ENDE"
"// wieder der Werber"
"mach temp 2"
"  // eingerueckt"
"ende"
"LERNE Reiten"
