VERSION 69
334;Runde
PARTEI 56641
"Ally";Parteiname
"gray";Magiegebiet
GRUPPE 5
"Handel";name
