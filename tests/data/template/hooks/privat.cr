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
"Mitte";Name
EINHEIT 100
"Erster";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"#after 3 { LERNE Reiten } : #every 4 1 { '; Erinnerung: Pferde zuechten, Wagen bauen und Silber fuer den Handel in der Hauptstadt sammeln' } : #next 0 { ARBEITE }";privat
COMMANDS
"// #after 2 { X }"
"ARBEITE"
EINHEIT 101
"Zweiter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #after 2 { X }"
