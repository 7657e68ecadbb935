VERSION 64
"UTF-8";charset
"Eressea";Spiel
"Hex";Koordinaten
10;Basis
101;Runde
2;Zeitalter
PARTEI 46655
"Zwerge";Typ
"Zwei";Parteiname
REGION 1 0
"Tann";Name
"Wald";Terrain
"Dichter Wald.";Beschr
100;Bauern
400;Baeume
8;Eisen
EINHEIT 46656
"Bergmann";Name
46655;Partei
3;Anzahl
"Zwerge";Typ
TALENTE
540 4;Bergbau
GEGENSTAENDE
10;Eisen
