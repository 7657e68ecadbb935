VERSION 66
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"de";locale
"Menschen";Typ
60;Rekrutierungskosten
"Die Tester";Parteiname
"geheim";Passwort
REGION 1 2
"Ebene";Terrain
"Nordland";Name
12;Lohn
EINHEIT 100
"Erster";Name
1234;Partei
3;Anzahl
"Menschen";Typ
EINHEIT 200
"Haendler";Name
1500;Partei
1;Anzahl
"Zwerge";Typ
EINHEIT 300
"Schleicher";Name
2000;Partei
1;Anzahl
"Halblinge";Typ
REGION 2 2
"Ebene";Terrain
"Suedland";Name
EINHEIT 201
"Gast";Name
2000;Partei
1;Anzahl
"Elfen";Typ
