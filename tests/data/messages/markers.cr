VERSION 64
"Eressea";Spiel
36;Basis
300;Runde
PARTEI 1234
"Menschen";Typ
"Bobs";Parteiname
MESSAGE 11
7;type
"Erste Meldung.";rendered
BATTLE 3 4
MESSAGE 12
8;type
"Kampfmeldung.";rendered
REGION 3 4
"Ebene";Terrain
"Ebenheim";Name
MESSAGE 13
9;type
"Meldung der Region.";rendered
