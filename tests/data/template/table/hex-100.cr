VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
60;Rekrutierungskosten
"Die Tester";Parteiname
"geheim";Passwort
REGION 0 0
"Wald";Terrain
"Tiefwald";Name
11;Lohn
1100;Bauern
5200;Silber
260;Unterh
27;Rekruten
40;Pferde
20;Baeume
12;Schoesslinge
RESOURCE 1
"Bauern";type
1100;number
RESOURCE 2
"Eisen";type
130;number
3;skill
RESOURCE 3
"Steine";type
25;number
PREISE
11;Balsam
20;Gewürz
-8;Juwel
12;Myrrhe
EINHEIT 100
"Förster";Name
1234;Partei
2;Anzahl
"Menschen";Typ
REGION 1 0
"Hochland";Terrain
"Hochmoor";Name
"Blasenmorchel";herb
REGION -1 1
"Ozean";Terrain
REGION 0 1
"Berge";Terrain
"Gipfel";Name
REGION -1 0
"Ebene";Terrain
"Weite";Name
REGION 0 -1
"Sumpf";Terrain
"Moor";Name
