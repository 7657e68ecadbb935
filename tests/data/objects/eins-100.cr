VERSION 64
"UTF-8";charset
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
2;Zeitalter
PARTEI 1
"Menschen";Typ
"Eins";Parteiname
REGION 0 0
"Mitte";Name
"Ebene";Terrain
EINHEIT 13368
"Hauptmann";Name
1;Partei
1;Anzahl
"Menschen";Typ
REGION 5 3
"Fernland";Name
"Berge";Terrain
