VERSION 66
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
36;Basis
101;Runde
1;Zeitalter
PARTEI 2000
"de";locale
"Elfen";Typ
130;Rekrutierungskosten
"Die Fremden";Parteiname
"anders";Passwort
REGION 1 2
"Ebene";Terrain
"Nordland";Name
12;Lohn
EINHEIT 201
"Gast";Name
2000;Partei
1;Anzahl
"Elfen";Typ
EINHEIT 300
"Schleicher";Name
3000;Partei
1;Anzahl
"Halblinge";Typ
GEGENSTAENDE
40;Silber
