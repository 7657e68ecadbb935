VERSION 69
"UTF-8";charset
"Eressea";Spiel
36;Basis
1000;Runde
PARTEI 1000
"Menschen";Typ
10;Anzahl Personen
"Wir";Parteiname
"Gwyrrd";Magiegebiet
MESSAGE 500
"Kunde";rendered
7;unit
REGION 0 0
100;id
"Ebene";Terrain
"Ort";Name
BURG 20
"Burg";Typ
7;Besitzer
SCHIFF 30
"Boot";Typ
8;Kapitaen
EINHEIT 7
"Anna";Name
1000;Partei
3;Anzahl
"Menschen";Typ
20;Burg
COMMANDS
"ARBEITE"
TALENTE
30 2;Hiebwaffen
EINHEIT 8
"Bert";Name
1000;Partei
2;Anzahl
"Menschen";Typ
30;Schiff
9;temp
MESSAGE 501
"Bert reist";rendered
8;unit
0 0 0;from
2 0 0;to
REGION 2 -1
101;id
"Ozean";Terrain
REGION 0 0 1
102;id
"Nebel";Terrain
SCHEMEN 3 0
"Fern";Name
REGION 5 0
103;id
"Ebene";Terrain
"Ort";Name
BURG 31
"Burg";Typ
10;Besitzer
SCHIFF 32
"Boot";Typ
11;Kapitaen
EINHEIT 10
"Anna";Name
1000;Partei
3;Anzahl
"Menschen";Typ
31;Burg
COMMANDS
"ARBEITE"
TALENTE
30 2;Hiebwaffen
EINHEIT 11
"Bert";Name
1000;Partei
2;Anzahl
"Menschen";Typ
32;Schiff
12;temp
MESSAGE 502
"Bert reist";rendered
11;unit
5 0 0;from
7 0 0;to
REGION 7 -1
104;id
"Ozean";Terrain
REGION 5 0 1
105;id
"Nebel";Terrain
SCHEMEN 8 0
"Fern";Name
TRANSLATION
"Hiebwaffen";Hiebwaffen
