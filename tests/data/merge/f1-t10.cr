VERSION 64
"ISO-8859-1";charset
"Eressea";Spiel
10;Basis
10;Runde
PARTEI 1
"Eins";Parteiname
"geheim";Passwort
100;Punkte
REGION 0 0
"Nordstrand";Name
"Ebene";Terrain
"Nordland";Insel
EINHEIT 11
"Wache";Name
1;Partei
1;Anzahl
EINHEIT 21
"Fremder";Name
2;Partei
1;Anzahl
TALENTE
30 1;Hiebwaffen
REGION 1 0
"Tann";Name
"Wald";Terrain
REGION 2 0
"Hoch";Name
"Berge";Terrain
REGION 0 1
"Ozean";Terrain
REGION 0 2
"Jenseits";Name
"Ebene";Terrain
REGION 3 -1
"Kap";Name
"Ebene";Terrain
"Suedland";Insel
REGION 0 0 1
"Oben";Name
"Ebene";Terrain
