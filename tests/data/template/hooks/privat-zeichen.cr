VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"geheim";Passwort
REGION 0 0
"Ebene";Terrain
"Mitte";Name
EINHEIT 101
"Zitat";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"#after 3 { ARBEITE } ; Er sagt \"Hallo\" \\o/";privat
COMMANDS
"LERNE Taktik"
EINHEIT 102
"Vertippt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"#after 1 { LERNE unit.Nmae }";privat
COMMANDS
"LERNE Taktik"
EINHEIT 103
"Lang";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"; Ein langer Text ohne Blanks: x\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"";privat
COMMANDS
"LERNE Taktik"
EINHEIT 104
"Meta";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"// #after 2 { LERNE Reiten }";privat
COMMANDS
"LERNE Taktik"

