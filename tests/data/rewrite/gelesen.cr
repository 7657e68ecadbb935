VERSION 66
"ISO-8859-1";charset
"Eressea";Spiel
"Standard";Konfiguration
36;Basis
5;Runde
"geheim";Passwort
PARTEI 10
"Gelesen";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Heimat";Name
EINHEIT 7
"Erster";Name
10;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
