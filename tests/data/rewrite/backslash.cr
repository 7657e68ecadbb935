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
EINHEIT 7
"Ruhig";Name
10;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"; Pfad C:\\temp\\"
"BENENNE EINHEIT \"Fläche\""
EINHEIT 8
"Fleissig";Name
10;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"; Pfad C:\\temp\\"
"ARBEITE"
"// #if 1 { '; Pfad C:\\\\temp\\\\' }"
GEGENSTAENDE
5;Silber
