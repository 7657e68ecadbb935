VERSION 28
"Eressea";Spiel
51;Runde
1;Zeitalter
PARTEI 77
"Zwerge";Typ
"Die Schuerfer";Parteiname
"geheim";Passwort
REGION 0 0
"Berge";Terrain
"Zwergenheim";Name
11;Lohn
1999;Bauern
3000;Silber
150;Unterh
49;Rekruten
12;Pferde
6;Baeume
3;Eisen
5;Laen
"Ab";herb
PREISE
15;Balsam
-20;Gewürz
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
11;Lohn
400;Bauern
800;Silber
40;Unterh
10;Rekruten
3;Pferde
1;Mallorn
30;Baeume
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
