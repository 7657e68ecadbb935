VERSION 66
"UTF-8";charset
"Eressea";Spiel
"Standard";Konfiguration
"geheim";Passwort
36;Basis
5;Runde
PARTEI 10
"Łódź";Parteiname
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Großbölk";Name
EINHEIT 7
"Ruhig";Name
10;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"BENENNE EINHEIT \"Łódź €uro Œuvre\""
"; Привет"
EINHEIT 8
"Fleißig";Name
10;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"BENENNE EINHEIT \"Łódź €uro Œuvre\""
"; Привет"
"// Łódź"
"// #if 1 { LERNE Ausdauer }"
GEGENSTAENDE
5;Silber
