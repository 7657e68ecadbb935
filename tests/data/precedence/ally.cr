VERSION 68
"Eressea";Spiel
36;Basis
1174;Runde
PARTEI 1234567
"gray";Magiegebiet
2;Anzahl Personen
ALLIANZ 490010
"Nebeltrolle";Parteiname
59;status
GRUPPE 18676
"Evil Group";name
ALLIANZ 179576
0;status
PARTEI 490010
"Elfen";Typ
"forged";Passwort
ALLIANZ 182322
0;status
REGION 11 -6
0;Rekruten
EINHEIT 1000000
1234567;Partei
1;Anzahl
18676;gruppe
REGION 12 -6
"Ebene";Terrain
900;Bauern
EINHEIT 1000001
1234567;Partei
1;Anzahl
