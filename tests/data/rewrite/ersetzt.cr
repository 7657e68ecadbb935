VERSION 66
"ISO-8859-1";charset
"Eressea";Spiel
"Anderes";Konfiguration
36;Basis
6;Runde
PARTEI 10
"Ersetzt";Parteiname
"gray";Magiegebiet
REGION 0 0
"Wald";Terrain
"Fremde";Name
EINHEIT 7
"Zweiter";Name
10;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"LERNE Hiebwaffen"
