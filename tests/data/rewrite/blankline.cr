VERSION 66
"ISO-8859-1";charset
"Eressea";Spiel
"Standard";Konfiguration
36;Basis
5;Runde
PARTEI 10
"P";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Heimat";Name
EINHEIT 8
"Fleissig";Name
10;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #if 1 { LERNE Ausdauer }"
"ARBEITE"

"; zweite Zeile"
GEGENSTAENDE
5;Silber
