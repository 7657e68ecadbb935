VERSION 28
"Eressea";Spiel
50;Runde
1;Zeitalter
PARTEI 77
"Zwerge";Typ
"Die Schuerfer";Parteiname
"geheim";Passwort
REGION 0 0
"Berge";Terrain
"Zwergenheim";Name
1900;Bauern
3100;Silber
160;Unterh
47;Rekruten
12;Pferde
8;Baeume
5;Eisen
PREISE
16;Balsam
-19;Gewürz
30;Juwel
9;Myrrhe
EINHEIT 10
"Hauer";Name
77;Partei
1;Anzahl
"Zwerge";Typ
REGION 1 0
"Ebene";Terrain
"Flachland";Name
1;Mallorn
25;Baeume
EINHEIT 11
"Pflanzer";Name
77;Partei
1;Anzahl
"Zwerge";Typ
REGION -1 -1
"Ozean";Terrain
REGION 0 -1
"Wald";Terrain
"Forst";Name
REGION -1 0
"Hochland";Terrain
"Hang";Name
REGION -1 1
"Sumpf";Terrain
"Bruch";Name
REGION 0 1
"Gletscher";Terrain
"Eis";Name
