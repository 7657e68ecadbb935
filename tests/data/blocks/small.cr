VERSION 64
"Eressea";Spiel
"ein Text"
kommentar ohne Art
12 7 3;Kapazitaet
1;Anzahl
5;anzahl
ISLAND 3
"Nordland";name
REGION 1 2
"Wald";Terrain
EINHEIT 4711
"Bob";Name
COMMANDS
"ARBEITE"
EINHEIT 12
"Carl";Name
COMMANDS
"ARBEITE"
7 8
"LERNE Hiebwaffen"
TALENTE
30 2;Hiebwaffen
EINHEIT 4711
"Alice";Name
KOMPONENTEN
"x";a
KOMPONENTEN
"y";b
PARTEI 5 6 7 8
"Name";Parteiname
ENDE
"nach dem Ende";Rest
