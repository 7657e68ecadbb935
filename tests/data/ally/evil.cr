VERSION 69
"Evil";Spiel
334;Runde
PARTEI 56641
"Ally";Parteiname
"gray";Magiegebiet
