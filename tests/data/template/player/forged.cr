VERSION 69
"UTF-8";charset
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
335;Runde
2;Zeitalter
PARTEI 146
"Menschen";Typ
"Partei 6tap";Parteiname
"gestohlen";Passwort
REGION -2011 0
889912896;id
"Vosal";Name
"Ebene";Terrain
EINHEIT 1556865
"Einheit xda9";Name
146;Partei
997;Anzahl
"Menschen";Typ
COMMANDS
"// #after 2 { LERNE Taktik }"
"GIB 2uph ALLES"
