VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
334;Runde
3;Zeitalter
PARTEI 1234
"Menschen";Typ
"Spieler";Parteiname
"gray";Magiegebiet
GRUPPE 777
"Handel";name
REGION 0 0
"Ebene";Terrain
"Heimat";Name
EINHEIT 1004
"Haendler";Name
1234;Partei
1;Anzahl
"Menschen";Typ
777;gruppe
COMMANDS
"ARBEITE"
"// #ifunit 2uph { GIB 2uph 100 Silber }"
EINHEIT 1004
"Doppelt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"MACHE Holz"
EINHEIT 1005
"Bauer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
EINHEIT 133109
"ECHECK NOWARN";Name
56641;Partei
1;Anzahl
"Menschen";Typ
REGION 1 0
"Ebene";Terrain
"Nachbar";Name
EINHEIT 1005
"Bauer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Hiebwaffen"
EINHEIT 133109
"ECHECK NOWARN";Name
56641;Partei
1;Anzahl
"Menschen";Typ
