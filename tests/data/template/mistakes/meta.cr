VERSION 66
"UTF-8";charset
"de";locale
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
36;Basis
612;Runde
2;Zeitalter
PARTEI 61578
"de";locale
"Elfen";Typ
75;Rekrutierungskosten
48;Anzahl Personen
"gwyrrd";Magiegebiet
"Die Waldlaeufer";Parteiname
"spieler@example.com";email
4210;Punkte
3870;Punktedurchschnitt
2;heroes
6;max_heroes
OPTIONEN
1;AUSWERTUNG
1;COMPUTER
1;ZUGVORLAGE
ALLIANZ 1406
"Haus Eichenschild";Parteiname
PARTEI 92031
"Zwerge vom Grauen Berg";Parteiname
MESSAGE 501
"economy";section
"Lanwen (1a2b) verdient in Eldarion (3,-2) 220 Silber durch Unterhaltung.";rendered
MESSAGE 502
"events";section
"In Eldarion (3,-2) wurde ein Drache gesichtet.";rendered
REGION 3 -2
"Eldarion";Name
"Wald";Terrain
"Silberwald";Insel
1840;Bauern
12;Pferde
36800;Silber
1840;Unterh
46;Rekruten
12;Lohn
PREISE
7;Balsam
-4;Gewuerz
15;Juwel
BURG 4001
"Burg";Typ
"Eichenfeste";Name
250;Groesse
2130;Besitzer
61578;Partei
EINHEIT 2130
"Lanwen";Name
61578;Partei
12;Anzahl
"Elfen";Typ
4001;Burg
2;Kampfstatus
3410;Silber
COMMANDS
"//#after 2 { LERNE Taktik }"
"UNTERHALTE"
"// Wache am Tor"
TALENTE
1890 7;Unterhaltung
390 3;Bogenschiessen
GEGENSTAENDE
3410;Silber
12;Bogen
EINHEIT 2131
"Fenweth";Name
61578;Partei
30;Anzahl
"Elfen";Typ
4001;Burg
1;Kampfstatus
COMMANDS
"//#afer 3 { LERNE Taktik }"
"LERNE Bogenschiessen"
TALENTE
30 1;Bogenschiessen
EINHEIT 7740
"Gromm Eisenbart";Name
92031;Partei
4;Anzahl
"Zwerge";Typ
"Durchreisende Haendler";Beschr
REGION 4 -2
"Tiefenmoor";Name
"Sumpf";Terrain
"Silberwald";Insel
620;Bauern
9300;Silber
620;Unterh
15;Rekruten
11;Lohn
SCHIFF 8812
"Windfaenger";Name
"Langboot";Typ
50;Groesse
3301;Kapitaen
61578;Partei
EINHEIT 3301
"Maira";Name
61578;Partei
6;Anzahl
"Elfen";Typ
8812;Schiff
COMMANDS
"//#TODO"
"NACH o o"
TALENTE
390 3;Segeln
EINHEIT 9015
"Wacht des Moores";Name
1406;Partei
20;Anzahl
"Menschen";Typ
REGION 4 -3
"Grauspitz";Name
"Berge";Terrain
110;Bauern
1650;Silber
REGION 2 -1
"Ozean";Terrain
