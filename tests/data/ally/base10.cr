VERSION 69
10;Basis
334;Runde
PARTEI 56641
"Ally";Parteiname
"gray";Magiegebiet
