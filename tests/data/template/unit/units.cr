VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
ALLIANZ 5
"Freunde";Parteiname
GRUPPE 7
"Wache";name
REGION 0 0
"Ebene";Terrain
"Hafenland";Name
"Nordinsel";Insel
15;Lohn
BURG 20
"Schmiede";Typ
"Esse";Name
12;Groesse
SCHIFF 30
"Boot";Typ
"Kahn";Name
104;Kapitaen
3;Kueste
SCHIFF 31
"Boot";Typ
"Floss";Name
106;Kapitaen
8;Kueste
EINHEIT 100
"Schmied";Name
1234;Partei
2;Anzahl
"Menschen";Typ
20;Burg
0;Kampfstatus
1;bewacht
40;Silber
COMMANDS
"MACHE Schwert"
EFFECTS
"Ein Zauber wirkt."
EINHEIT 101
"Gehilfe";Name
1234;Partei
3;Anzahl
"Menschen";Typ
20;Burg
2;Kampfstatus
7;Gruppe
1;hero
EINHEIT 102
"Wanderer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
"Skelette";wahrerTyp
99;Burg
4;Kampfstatus
1;Parteitarnung
EINHEIT 103
"Geist";Name
1234;Partei
1;Anzahl
"Untote";Typ
"Menschen";wahrerTyp
5;Kampfstatus
"verwundet";hp
1;Hunger
1;unaided
5;Anderepartei
EINHEIT 104
"Kapitaen";Name
1234;Partei
1;Anzahl
"Menschen";Typ
30;Schiff
1;Kampfstatus
EINHEIT 105
"Matrose";Name
1234;Partei
1;Anzahl
"Menschen";Typ
30;Schiff
3;Kampfstatus
EINHEIT 106
"Flosser";Name
1234;Partei
1;Anzahl
"Menschen";Typ
31;Schiff
6;Kampfstatus
EINHEIT 107
"Treibgut";Name
1234;Partei
1;Anzahl
"Menschen";Typ
77;Schiff
-1;Kampfstatus
REGION 1 0
"Ozean";Terrain
SCHIFF 32
"Boot";Typ
"Welle";Name
108;Kapitaen
1;Kueste
EINHEIT 108
"Seemann";Name
1234;Partei
1;Anzahl
"Menschen";Typ
32;Schiff
1;Kampfstatus
5;Silber
