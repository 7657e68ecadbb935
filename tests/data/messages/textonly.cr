VERSION 57
"Eressea";Spiel
36;Basis
300;Runde
PARTEI 1234
"Menschen";Typ
"Bobs";Parteiname
MELDUNGEN
"Bob (1) verdient 10 Silber."
EREIGNISSE
"In Ebenheim (3,4) regnet es."
REGION 3 4
"Ebene";Terrain
"Ebenheim";Name
