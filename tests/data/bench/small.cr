VERSION 69
"UTF-8";charset
"Eressea";Spiel
36;Basis
1000;Runde
PARTEI 1000
"Menschen";Typ
5;Anzahl Personen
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
TRANSLATION
"Hiebwaffen";Hiebwaffen
