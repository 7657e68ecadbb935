VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
101;Runde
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
1199;Bauern
5000;Silber
250;Unterh
29;Rekruten
40;Pferde
0;Baeume
15;Schoesslinge
"Flachwurz";herb
1;Verorkt
RESOURCE 1
"Bauern";type
1199;number
RESOURCE 2
"Eisen";type
120;number
3;skill
RESOURCE 4
"Laen";type
4;number
7;skill
PREISE
12;Balsam
20;Gewürz
-7;Juwel
10;Myrrhe
3;Öl
GRENZE 1
"Straße";Typ
0;Richtung
100;Prozent
GRENZE 2
"Straße";Typ
7;Richtung
40;Prozent
EINHEIT 100
"Förster";Name
1234;Partei
2;Anzahl
"Menschen";Typ
REGION 1 0
"Hochland";Terrain
"Hochmoor";Name
12;Lohn
300;Bauern
2000;Silber
100;Unterh
7;Rekruten
5;Pferde
0;Steine
RESOURCE 5
"Bäume";type
50;number
RESOURCE 6
"Schößlinge";type
10;number
RESOURCE 7
"Silber";type
2000;number
RESOURCE 8
"Steine";type
30;number
1;skill
PREISE
14;Balsam
9;Gewürz
22;Juwel
GRENZE 3
"Mauer";Typ
5;Richtung
60;Prozent
EINHEIT 101
"Hirte";Name
1234;Partei
1;Anzahl
"Menschen";Typ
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
SPEZIALREGION 5 5 1
"Nebel";Terrain
EINHEIT 102
"Geist";Name
1234;Partei
1;Anzahl
"Menschen";Typ
