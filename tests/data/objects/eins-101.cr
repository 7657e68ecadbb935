VERSION 64
"UTF-8";charset
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
101;Runde
2;Zeitalter
PARTEI 1
"Menschen";Typ
"Eins";Parteiname
250;Punkte
OPTIONEN
1;AUSWERTUNG
0;ZUGVORLAGE
ALLIANZ 46655
"Zwei";Parteiname
18;Status
GRUPPE 7
"Wache";name
MESSAGE 301
1234;type
"Hauptmann (abc) verdient 5 Silber.";rendered
13368;unit
MESSAGE 302
1234;type
"In Mitte (0,0) regnet es.";rendered
"0 0 0";region
REGION 0 0
"Mitte";Name
"Ebene";Terrain
"Ein flaches Land.";Beschr
800;Bauern
3000;Silber
12;Lohn
20;Rekruten
5;Pferde
50;Baeume
"Nordland";Insel
PREISE
-40;Balsam
25;Gewuerz
RESOURCE 1
"Bauern";type
800;number
RESOURCE 2
"Eisen";type
12;number
3;skill
GRENZE 2
"Strasse";typ
2;richtung
100;prozent
DURCHREISE
"Seefahrer (s1)"
REGIONSBOTSCHAFTEN
"Hallo Welt"
"Zweite Zeile"
EFFECTS
"Nebel liegt"
BURG 1296
"Burg";Typ
"Feste";Name
300;Groesse
13368;Besitzer
1;Partei
EFFECTS
"Mauern halten"
SCHIFF 1297
"Boot";Typ
"Nussschale";Name
3;Kueste
13368;Kapitaen
1;Partei
20;Ladung
50;MaxLadung
EINHEIT 13368
"Hauptmann";Name
1;Partei
2;Anzahl
"Menschen";Typ
1296;Burg
7;Gruppe
"20/20";hp
COMMANDS
"LERNE Hiebwaffen"
"// Merker"
TALENTE
300 3;Hiebwaffen
90 1;Reiten
SPRUECHE
"Feuerball"
KAMPFZAUBER 5
"Feuerball";name
2;level
GEGENSTAENDE
50;Silber
2;Pferd
EFFECTS
"Segen"
EINHEIT 46656
"Fremder";Name
46655;Partei
1;Anzahl
"Zwerge";Typ
REGION 1 0
"Tann";Name
"Wald";Terrain
MESSAGETYPE 1234
"$unit verdient $amount Silber";text
"economy";section
