VERSION 66
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
MESSAGE 1
1001;type
"Reiter erhielt einen Treffer.";rendered
101;unit
MESSAGE 2
1002;type
"Fussvolk (2s) verdient 20 Silber.";rendered
100;unit
20;amount
REGION 0 0
"Ebene";Terrain
"Weideland";Name
12;Lohn
REGIONSBOTSCHAFTEN
"Ein Bote kam vorbei."
DURCHREISE
"Eilbote (9z)"
MESSAGE 3
-1;type
"In Weideland fand ein Kampf statt.";rendered
MESSAGE 4
1001;type
"Die Angreifer siegten.";rendered
MESSAGE 5
1003;type
"Die Bauern feiern.";rendered
EINHEIT 100
"Fussvolk";Name
"Ein kleiner Trupp aus dem Dorf, der die Felder bewachte, ja.";Beschr
1234;Partei
10;Anzahl
"Menschen";Typ
1;Kampfstatus
EINHEITSBOTSCHAFTEN
"Die Bauern von Weideland bitten euch um Schutz vor den Raeubern, die seit vielen Wochen die Felder am Fluss pluendern und das Vieh stehlen."
EINHEIT 101
"Reiter";Name
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
TALENTE
30 1;Reiten
GEGENSTAENDE
100;Silber
2;Pferd
1;Schwert
EINHEIT 102
"Treiber";Name
"Knechte vom Hof am Fluss, die Pferde treiben und dabei singen, Tag und Nacht.";Beschr
1234;Partei
2;Anzahl
"Menschen";Typ
1;Kampfstatus
GEGENSTAENDE
5;Pferd
1;Schartiges Schwert
EINHEIT 103
"Knecht";Name
"Knechte vom Hof am Fluss, die Pferde treiben und dabei singen, Tag und Nacht.";Beschr
1234;Partei
1;Anzahl
"Menschen";Typ
1;Kampfstatus
GEGENSTAENDE
2;Pferd
MESSAGETYPE 1001
"\"$unit($unit) kaempft.\"";text
"battle";section
