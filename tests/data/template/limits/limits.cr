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
"Die Tester";Parteiname
120;Punkte
100;Punktedurchschnitt
REGION 0 0
"Ebene";Terrain
"Testland";Name
EINHEIT 100
"Vosal";Name
1234;Partei
3;Anzahl
"Menschen";Typ
