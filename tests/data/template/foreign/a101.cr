VERSION 66
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
36;Basis
101;Runde
1;Zeitalter
PARTEI 1234
"de";locale
"Menschen";Typ
60;Rekrutierungskosten
"Die Tester";Parteiname
"geheim";Passwort
ALLIANZ 1500
"Die Freunde";Parteiname
GRUPPE 1
"Wache";name
GRUPPE 2
"Spaeher";name
PARTEI 2000
"Die Fremden";Parteiname
PARTEI 3000
"Die Schatten";Parteiname
REGION 1 2
"Ebene";Terrain
"Nordland";Name
12;Lohn
BURG 10
"Burg";Typ
"Feste";Name
"Eine alte Burg.";Beschr
20;Groesse
100;Besitzer
1;Belagerer
EFFECTS
"Ein Zauber schuetzt die Mauern."
BURG 11
"Taverne";Typ
"Krug";Name
10;Groesse
BURG 12
"Karawanserei";Typ
"Rast";Name
10;Groesse
SCHIFF 20
"Langboot";Typ
"Seeadler";Name
50;Groesse
102;Kapitaen
10;Schaden
SCHIFF 21
"Boot";Typ
"Nussschale";Name
3;Groesse
SCHIFF 22
"Langboot";Typ
"Flotte";Name
3;Anzahl
150;Groesse
1500;MaxLadung
300;Ladung
SCHIFF 23
"Floss";Typ
"Treibgut";Name
2;Groesse
EINHEIT 100
"Erster";Name
1234;Partei
3;Anzahl
"Menschen";Typ
10;Burg
COMMANDS
"ARBEITE"
GEGENSTAENDE
50;Silber
EINHEIT 201
"Gast";Name
2000;Partei
1;Anzahl
"Elfen";Typ
10;Burg
"Eine Elfe im gruenen Mantel sitzt still am Feuer der Halle.";Beschr
GEGENSTAENDE
300;Silber
EINHEIT 104
"Kundschafter";Name
1234;Partei
2;Anzahl
"Menschen";Typ
12;Burg
2;Gruppe
COMMANDS
"LERNE Wahrnehmung"
EINHEIT 205
"Haendlerin";Name
2000;Partei
1;Anzahl
"Menschen";Typ
12;Burg
"Ein reisender Haendler mit Wagen voller Tuch, Wein und Glas.";Beschr
EINHEIT 101
"Waechter";Name
1234;Partei
4;Anzahl
"Menschen";Typ
1;Gruppe
COMMANDS
"BEWACHE"
EINHEIT 103
"Ueberlaeufer";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Verraeter
GEGENSTAENDE
20;Silber
EINHEIT 200
"Haendler";Name
1500;Partei
1;Anzahl
"Zwerge";Typ
"Ein reisender Haendler mit Wagen voller Tuch, Wein und Glas.";Beschr
TALENTE
90 2;Handeln
GEGENSTAENDE
6000;Silber
2;Schwert
EINHEIT 202
"Schatten";Name
1;Anzahl
"Katzen";Typ
1;Parteitarnung
EINHEIT 204
"Geist";Name
4000;Partei
0;Anzahl
"Geister";Typ
TALENTE
30 1;Tarnung
EINHEIT 102
"Kapitaen";Name
1234;Partei
2;Anzahl
"Menschen";Typ
20;Schiff
COMMANDS
"NACH o"
GEGENSTAENDE
10;Silber
EINHEIT 203
"Knochen";Name
0;Partei
5;Anzahl
"Skelette";Typ
22;Schiff
EINHEIT 105
"Verirrter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
99;Schiff
REGION 3 2
"Wald";Terrain
"Ostmark";Name
11;Lohn
EINHEIT 106
"Holzer";Name
1234;Partei
2;Anzahl
"Menschen";Typ
COMMANDS
"MACHE Holz"
