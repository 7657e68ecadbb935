VERSION 68
"Eressea";Spiel
36;Basis
1174;Runde
PARTEI 490010
"geheim";Passwort
"Nebeltrolle";Parteiname
"Trolle";Typ
1;Anzahl Personen
REGION 11 -6
"Wald";Terrain
1433;Bauern
35;Rekruten
13;Lohn
EINHEIT 1
490010;Partei
1;Anzahl
REGION 12 -6
"Ebene";Terrain
