VERSION 68
"Eressea";Spiel
36;Basis
1174;Runde
PARTEI 490010
"Trolle";Typ
"Nebeltrolle";Parteiname
"gray";Magiegebiet
1;Anzahl Personen
ALLIANZ 182322
"Freunde";Parteiname
59;status
GRUPPE 18676
"Kein Geld";name
ALLIANZ 179576
58;status
REGION 11 -6
"Wald";Terrain
"Forst";Name
"Silberwald";Insel
1433;Bauern
35;Rekruten
13;Lohn
EINHEIT 1
"Troll";Name
490010;Partei
1;Anzahl
"Trolle";Typ
18676;gruppe
COMMANDS
"// #if unit.gruppe.allianz[3uk8]>0 { 'GIB 3uk8 100 Silber' } else { 'BEWACHE' }"
"// #if partei[ai3e].allianz[3woi]>0 { 'GIB 3woi 1 Silber' } else { 'ARBEITE' }"
"// #if region.Rekruten>0 { 'REKRUTIERE 1' } else { 'UNTERHALTE' }"
"// #if report[0].UNIT[1].Silber>5000 { 'GIB 3woi 5000 Silber' } else { 'UNTERHALTE' }"
GEGENSTAENDE
7268;Silber
REGION 12 -6
"Ebene";Terrain
"Silberwald";Insel
