VERSION 69
"UTF-8";charset
"de";locale
1;noskillpoints
1693565514;date
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
2500;max_units
36;Basis
334;Runde
2;Zeitalter
"28.4.0-06a187397";Build
"eressea-server@kn-bremen.de";mailto
"ERESSEA 2 BEFEHLE";mailcmd
PARTEI 146
"de";locale
1;age
599;Optionen
"Menschen";Typ
75;Rekrutierungskosten
2019;Anzahl Personen
"gray";Magiegebiet
0;Anzahl Immigranten
32;Max. Immigranten
29;max_heroes
"Partei 6tap";Parteiname
"geheim";Passwort
"player3@example.com";email
OPTIONEN
1;AUSWERTUNG
1;COMPUTER
1;ZUGVORLAGE
1;STATISTIK
0;DEBUG
1;ZIPPED
0;ZEITUNG
1;ADRESSEN
0;BZIP2
0;PUNKTE
0;SHOWSKCHANGE
MESSAGE 417008016
107552268;type
"economy";section
"Einheit 8uz4 (8uz4) bezahlt den Unterhalt von Leuchtturm (3s4x).";rendered
413392;unit
176433;building
MESSAGE 414364096
2026874001;type
"movement";section
"Die Karavelle (b0ae) segelt von Susot (-2011,2) nach Susot (-2011,2).";rendered
513590;ship
-2011 2 0;from
-2011 2 0;to
MESSAGE 417640736
829394366;type
"events";section
"Einheit u4fh (u4fh) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
1405421;unit
-2011 2 0;region
MESSAGE 417671280
829394366;type
"events";section
"Einheit cfe2 (cfe2) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
579818;unit
-2011 2 0;region
MESSAGE 417617936
829394366;type
"events";section
"Einheit 5a5n (5a5n) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
246443;unit
-2011 2 0;region
MESSAGE 417672096
829394366;type
"events";section
"Einheit ehp6 (ehp6) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
676122;unit
-2011 2 0;region
MESSAGE 417548768
829394366;type
"events";section
"Einheit 13ii (13ii) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
51210;unit
-2011 2 0;region
MESSAGE 417530656
829394366;type
"events";section
"Einheit d19j (d19j) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
608167;unit
-2011 2 0;region
MESSAGE 417651360
829394366;type
"events";section
"Einheit fa66 (fa66) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
713022;unit
-2011 2 0;region
MESSAGE 417212016
829394366;type
"events";section
"Einheit rtqa (rtqa) in Susot (-2011,2) wird durch unzureichende Nahrung geschwächt.";rendered
1298242;unit
-2011 2 0;region
BATTLE -2011 0
MESSAGE 416979280
26679501;type
"battle";section
"Der Kampf wurde ausgelöst von Partei 6tap (42).";rendered
"Partei 6tap (42)";factions
MESSAGE 416337728
1801908756;type
"battle";section
"Heer 0: Partei 6tap (42)";rendered
0;index
"Partei 6tap (42)";name
146;faction
MESSAGE 417406320
1803906635;type
"battle";section
"Kämpft gegen: Heer 1 (17pd)";rendered
"Kämpft gegen: Heer 1 (17pd)";string
MESSAGE 417288352
1803906635;type
"battle";section
"Attacke gegen: Heer 1(17pd)";rendered
"Attacke gegen: Heer 1(17pd)";string
MESSAGE 417292720
1684814935;type
"battle";section
"... in der 1. Kampflinie:";rendered
1;row
MESSAGE 417684592
2144337409;type
"battle";section
"  * Einheit xda9 (xda9), 1000 Menschen, aggressiv, bewacht die Region, Talente: Hiebwaffen 20, Ausdauer 10, hat: 100000 Silber, 1000 Plattenpanzer, 1000 Schilde, 1000 Schwerter.";rendered
"  * Einheit xda9 (xda9), 1000 Menschen, aggressiv, bewacht die Region, Talente: Hiebwaffen 20, Ausdauer 10, hat: 100000 Silber, 1000 Plattenpanzer, 1000 Schilde, 1000 Schwerter.";string
1556865;unit
MESSAGE 417418416
1684814935;type
"battle";section
"... in der 2. Kampflinie:";rendered
2;row
MESSAGE 417479120
2144337409;type
"battle";section
"  * Einheit z2b9 (z2b9), 1 Mensch, hinten, Talente: Magie Gwyrrd 10. Aura 1000/105, Zauber: Mauern der Ewigkeit, Hagel, Kampfzauber: keiner, Hagel(8), keiner.";rendered
"  * Einheit z2b9 (z2b9), 1 Mensch, hinten, Talente: Magie Gwyrrd 10. Aura 1000/105, Zauber: Mauern der Ewigkeit, Hagel, Kampfzauber: keiner, Hagel(8), keiner.";string
1635957;unit
MESSAGE 415904064
2144337409;type
"battle";section
"  * Einheit fwpq (fwpq), 1000 Menschen, hinten, Talente: Bogenschießen 20, Ausdauer 10, hat: 1000 Bögen, 100000 Silber, 1000 Schilde.";rendered
"  * Einheit fwpq (fwpq), 1000 Menschen, hinten, Talente: Bogenschießen 20, Ausdauer 10, hat: 1000 Bögen, 100000 Silber, 1000 Schilde.";string
742238;unit
MESSAGE 417700848
1801908756;type
"battle";section
"Heer 1: Partei 17pd (17pd)";rendered
1;index
"Partei 17pd (17pd)";name
56641;faction
MESSAGE 417389296
1803906635;type
"battle";section
"Kämpft gegen: Heer 0 (42)";rendered
"Kämpft gegen: Heer 0 (42)";string
MESSAGE 417572320
1684814935;type
"battle";section
"... in der 1. Kampflinie:";rendered
1;row
MESSAGE 417065776
2144337409;type
"battle";section
"  - Einheit 2uph (2uph), 1000 Menschen, aggressiv, hat: 1000 Plattenpanzer, 1000 Schilde, 1000 Schwerter.";rendered
"  - Einheit 2uph (2uph), 1000 Menschen, aggressiv, hat: 1000 Plattenpanzer, 1000 Schilde, 1000 Schwerter.";string
133109;unit
MESSAGE 417300912
1684814935;type
"battle";section
"... in der 2. Kampflinie:";rendered
2;row
MESSAGE 415903856
2144337409;type
"battle";section
"  - Einheit d3o0 (d3o0), 1000 Menschen, hinten, hat: 1000 Armbrüste, 1000 Schilde.";rendered
"  - Einheit d3o0 (d3o0), 1000 Menschen, hinten, hat: 1000 Armbrüste, 1000 Schilde.";string
611280;unit
MESSAGE 417290928
564544796;type
"battle";section
"Einheiten vor der 1. Runde:";rendered
1;turn
MESSAGE 417017424
1803906635;type
"battle";section
"Heer  0(42): 1000+1001, Heer  1(17pd): 1000+1000";rendered
"Heer  0(42): 1000+1001, Heer  1(17pd): 1000+1000";string
MESSAGE 417653936
450463848;type
"battle";section
"Einheit z2b9 (z2b9) zaubert Hagel: 0 Krieger wurden getötet.";rendered
1635957;mage
"Hagel";spell
0;dead
MESSAGE 415906272
564544796;type
"battle";section
"Einheiten vor der 2. Runde:";rendered
2;turn
MESSAGE 417568096
1803906635;type
"battle";section
"Heer  0(42): 1000+1000, Heer  1(17pd): 1000+1000";rendered
"Heer  0(42): 1000+1000, Heer  1(17pd): 1000+1000";string
MESSAGE 417325168
564544796;type
"battle";section
"Einheiten vor der 3. Runde:";rendered
3;turn
MESSAGE 415905104
1803906635;type
"battle";section
"Heer  0(42): 1000+999, Heer  1(17pd): 1000+1000";rendered
"Heer  0(42): 1000+999, Heer  1(17pd): 1000+1000";string
MESSAGE 415905872
564544796;type
"battle";section
"Einheiten vor der 4. Runde:";rendered
4;turn
MESSAGE 417672784
1803906635;type
"battle";section
"Heer  0(42): 1000+999, Heer  1(17pd): 1000+1000";rendered
"Heer  0(42): 1000+999, Heer  1(17pd): 1000+1000";string
MESSAGE 416251696
564544796;type
"battle";section
"Einheiten vor der 5. Runde:";rendered
5;turn
MESSAGE 416377728
1803906635;type
"battle";section
"Heer  0(42): 998+996, Heer  1(17pd): 999+1000";rendered
"Heer  0(42): 998+996, Heer  1(17pd): 999+1000";string
MESSAGE 416373216
564544796;type
"battle";section
"Einheiten vor der 6. Runde:";rendered
6;turn
MESSAGE 416184544
1803906635;type
"battle";section
"Heer  0(42): 997+995, Heer  1(17pd): 998+1000";rendered
"Heer  0(42): 997+995, Heer  1(17pd): 998+1000";string
MESSAGE 416315536
1436762363;type
"battle";section
"Einheit z2b9 (z2b9) erzielte 116 Treffer und tötete 0 Gegner.";rendered
1635957;unit
116;hits
0;kills
MESSAGE 416264608
1436762363;type
"battle";section
"Einheit fwpq (fwpq) erzielte 2917 Treffer und tötete 0 Gegner.";rendered
742238;unit
2917;hits
0;kills
MESSAGE 416183744
1436762363;type
"battle";section
"Einheit xda9 (xda9) erzielte 1338 Treffer und tötete 2 Gegner.";rendered
1556865;unit
1338;hits
2;kills
MESSAGE 414353376
804883071;type
"battle";section
"Einheit z2b9 (z2b9) verlor 1 Personen.";rendered
1635957;unit
1;fallen
0;alive
0;run
MESSAGE 414340864
804883071;type
"battle";section
"Einheit fwpq (fwpq) verlor 3 Personen, 997 überlebten.";rendered
742238;unit
3;fallen
997;alive
0;run
MESSAGE 416235600
804883071;type
"battle";section
"Einheit xda9 (xda9) verlor 3 Personen, 997 überlebten.";rendered
1556865;unit
3;fallen
997;alive
0;run
MESSAGE 416183280
804883071;type
"battle";section
"Einheit 2uph (2uph) verlor 2 Personen, 998 überlebten.";rendered
133109;unit
2;fallen
998;alive
0;run
MESSAGE 416210976
1109807897;type
"battle";section
"Heer 0(42): 7 Tote, 0 Geflohene, 1994 Überlebende.";rendered
0;index
"42";abbrev
7;dead
0;fled
1994;survived
MESSAGE 416211328
1109807897;type
"battle";section
"Heer 1(17pd): 2 Tote, 0 Geflohene, 1998 Überlebende.";rendered
1;index
"17pd";abbrev
2;dead
0;fled
1998;survived
PARTEI 56641
"Partei 17pd";Parteiname
"player5@example.com";email
"de";locale
REGION -2011 0
889912896;id
"Vosal";Name
"Ebene";Terrain
"Nordinsel";Insel
"Flachwurz";herb
5004;Bauern
44;Pferde
64949;Silber
3247;Unterh
125;Rekruten
11;Lohn
RESOURCE 347593380
"Bauern";type
5004;number
RESOURCE 210060480
"Silber";type
64949;number
RESOURCE 200695649
"Pferde";type
44;number
PREISE
12;Balsam
20;Gewürz
-7;Juwel
10;Myrrhe
3;Öl
30;Seide
12;Weihrauch
BURG 979180
"Leuchtturm";Typ
"Leuchtturm";Name
10;Groesse
BURG 1256726
"Bergwerk";Typ
"Bergwerk";Name
10;Groesse
BURG 797904
"Steinbruch";Typ
"Steinbruch";Name
10;Groesse
BURG 385129
"Sägewerk";Typ
"Sägewerk";Name
10;Groesse
BURG 536986
"Schmiede";Typ
"Schmiede";Name
10;Groesse
BURG 535462
"Pferdezucht";Typ
"Pferdezucht";Name
10;Groesse
BURG 311133
"Hafen";Typ
"Hafen";Name
10;Groesse
BURG 989382
"Karawanserei";Typ
"Karawanserei";Name
25;Groesse
BURG 1105804
"Akademie";Typ
"Akademie";Name
25;Groesse
BURG 176434
"Magierturm";Typ
"Magierturm";Name
50;Groesse
BURG 1011788
"Damm";Typ
"Damm";Name
50;Groesse
BURG 1364079
"Tunnel";Typ
"Tunnel";Name
100;Groesse
BURG 1496338
"Taverne";Typ
"Taverne";Name
10;Groesse
BURG 955640
"Monument";Typ
"Monument";Name
10;Groesse
BURG 1328968
"Steinkreis";Typ
"Steinkreis";Name
100;Groesse
EINHEIT 133109
"Einheit 2uph";Name
56641;Partei
998;Anzahl
"Menschen";Typ
GEGENSTAENDE
999;Plattenpanzer
999;Schild
998;Schwert
EINHEIT 1556865
"Einheit xda9";Name
146;Partei
997;Anzahl
"Menschen";Typ
1;bewacht
0;Kampfstatus
1686929;weight
"erschöpft";hp
COMMANDS
"LERNE Taktik"
"; Notiz"
"// Kommentar"
TALENTE
6281100 20;Hiebwaffen
1645050 10;Ausdauer
GEGENSTAENDE
90029;Silber
1000;Plattenpanzer
1000;Schild
999;Schwert
EINHEIT 742238
"Einheit fwpq";Name
146;Partei
997;Anzahl
"Menschen";Typ
2;Kampfstatus
1286929;weight
"erschöpft";hp
COMMANDS
TALENTE
6281100 20;Bogenschießen
1645050 10;Ausdauer
GEGENSTAENDE
1000;Bogen
90029;Silber
999;Schild
EINHEIT 611280
"Einheit d3o0";Name
56641;Partei
1000;Anzahl
"Menschen";Typ
GEGENSTAENDE
1000;Armbrust
1000;Schild
REGION -2010 0
1758876736;id
"Sanwopavor";Name
"Sumpf";Terrain
1122;Bauern
0;Pferde
17900;Silber
895;Unterh
28;Rekruten
11;Lohn
RESOURCE 347593380
"Bauern";type
1122;number
RESOURCE 210060480
"Silber";type
17900;number
PREISE
8;Balsam
25;Gewürz
28;Juwel
25;Myrrhe
-3;Öl
12;Seide
16;Weihrauch
MESSAGE 417262368
2110306401;type
"events";section
"Eine Botschaft von Einheit 8uz4 (8uz4): 'Hey, Welt'";rendered
413392;unit
"Hey, Welt";message
BURG 176433
"Leuchtturm";Typ
"Leuchtturm";Name
10;Groesse
413392;Besitzer
146;Partei
EINHEIT 413392
"Einheit 8uz4";Name
146;Partei
1;Anzahl
"Menschen";Typ
176433;Burg
0;Kampfstatus
1890;weight
COMMANDS
TALENTE
1650 10;Wahrnehmung
GEGENSTAENDE
890;Silber
REGION -2011 1
580554208;id
"Ruvaskon";Name
"Berge";Terrain
"lighthouse";visibility
574;Bauern
RESOURCE 347593380
"Bauern";type
574;number
REGION -2012 1
159292901;id
"Garvufyd";Name
"Hochland";Terrain
"lighthouse";visibility
2323;Bauern
RESOURCE 347593380
"Bauern";type
2323;number
REGION -2012 0
718757703;id
"Batsosbur";Name
"Wüste";Terrain
"lighthouse";visibility
226;Bauern
RESOURCE 347593380
"Bauern";type
226;number
REGION -2011 -1
1969236227;id
"Povos";Name
"Gletscher";Terrain
"lighthouse";visibility
100;Bauern
RESOURCE 347593380
"Bauern";type
100;number
REGION -2010 -1
316495505;id
"Gygarod";Name
"Vulkan";Terrain
"lighthouse";visibility
177;Bauern
18;Baeume
4;Schoesslinge
RESOURCE 347593380
"Bauern";type
177;number
RESOURCE 6035652
"Bäume";type
18;number
RESOURCE 1352714618
"Schößlinge";type
4;number
REGION -2009 0
385138274;id
"Ozean";Terrain
"lighthouse";visibility
REGION -2010 1
1601752705;id
"Ozean";Terrain
"lighthouse";visibility
REGION -2008 0
694297240;id
"Feuerwand";Terrain
"lighthouse";visibility
REGION -2007 0
162890060;id
"Gusvokabud";Name
"Wand";Terrain
"neighbour";visibility
REGION -2011 2
159704196;id
"Susot";Name
"Wald";Terrain
5083;Bauern
122;Pferde
69800;Silber
3490;Unterh
127;Rekruten
11;Lohn
600;Baeume
60;Schoesslinge
RESOURCE 347593380
"Bauern";type
5083;number
RESOURCE 6035652
"Bäume";type
600;number
RESOURCE 1352714618
"Schößlinge";type
60;number
RESOURCE 210060480
"Silber";type
69800;number
RESOURCE 200695649
"Pferde";type
122;number
PREISE
20;Balsam
5;Gewürz
-7;Juwel
25;Myrrhe
6;Öl
24;Seide
20;Weihrauch
SCHIFF 548842
"Boot";Name
"Boot";Typ
1;Anzahl
5;Groesse
1405421;Kapitaen
146;Partei
5000;capacity
3000;cargo
2;speed
SCHIFF 1088880
"Langboot";Name
"Langboot";Typ
1;Anzahl
50;Groesse
579818;Kapitaen
146;Partei
50000;capacity
3000;cargo
3;speed
SCHIFF 1013629
"Drachenschiff";Name
"Drachenschiff";Typ
1;Anzahl
100;Groesse
246443;Kapitaen
146;Partei
100000;capacity
3000;cargo
7;speed
SCHIFF 1365078
"Karavelle";Name
"Karavelle";Typ
1;Anzahl
250;Groesse
676122;Kapitaen
146;Partei
300000;capacity
3000;cargo
5;speed
SCHIFF 1332456
"Trireme";Name
"Trireme";Typ
1;Anzahl
200;Groesse
51210;Kapitaen
146;Partei
200000;capacity
3000;cargo
7;speed
SCHIFF 172012
"Galeone";Name
"Galeone";Typ
1;Anzahl
2000;Groesse
608167;Kapitaen
146;Partei
2000000;capacity
3000;cargo
5;speed
SCHIFF 513590
"Karavelle";Name
"Karavelle";Typ
1;Anzahl
250;Groesse
1298242;Kapitaen
146;Partei
300000;capacity
3000;cargo
5;speed
1;Kueste
SCHIFF 352849
"Karavelle";Name
"Karavelle";Typ
1;Anzahl
250;Groesse
1;Schaden
713022;Kapitaen
146;Partei
299640;capacity
3000;cargo
5;speed
EINHEIT 1405421
"Einheit u4fh";Name
146;Partei
3;Anzahl
"Menschen";Typ
548842;Schiff
0;Kampfstatus
3000;weight
"verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
EINHEIT 579818
"Einheit cfe2";Name
146;Partei
3;Anzahl
"Menschen";Typ
1088880;Schiff
0;Kampfstatus
3000;weight
"schwer verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
EINHEIT 246443
"Einheit 5a5n";Name
146;Partei
3;Anzahl
"Menschen";Typ
1013629;Schiff
0;Kampfstatus
3000;weight
"verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
EINHEIT 676122
"Einheit ehp6";Name
146;Partei
3;Anzahl
"Menschen";Typ
1365078;Schiff
0;Kampfstatus
3000;weight
"verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
EINHEIT 51210
"Einheit 13ii";Name
146;Partei
3;Anzahl
"Menschen";Typ
1332456;Schiff
0;Kampfstatus
3000;weight
"schwer verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
EINHEIT 608167
"Einheit d19j";Name
146;Partei
3;Anzahl
"Menschen";Typ
172012;Schiff
0;Kampfstatus
3000;weight
"verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
EINHEIT 1298242
"Einheit rtqa";Name
146;Partei
3;Anzahl
"Menschen";Typ
513590;Schiff
0;Kampfstatus
3000;weight
"schwer verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
EINHEIT 713022
"Einheit fa66";Name
146;Partei
3;Anzahl
"Menschen";Typ
352849;Schiff
0;Kampfstatus
3000;weight
"verwundet";hp
1;hunger
COMMANDS
TALENTE
114750 50;Segeln
REGION -2013 0
1476172623;id
"Ozean";Terrain
"neighbour";visibility
REGION -2013 1
903266434;id
"Ozean";Terrain
"neighbour";visibility
REGION -2013 2
198871871;id
"Ozean";Terrain
"neighbour";visibility
REGION -2013 3
1630461357;id
"Ozean";Terrain
"neighbour";visibility
REGION -2012 -1
1132208834;id
"Ozean";Terrain
"neighbour";visibility
REGION -2012 2
665941722;id
"Ozean";Terrain
"lighthouse";visibility
REGION -2012 3
661947569;id
"Ozean";Terrain
"neighbour";visibility
REGION -2011 -2
550328667;id
"Ozean";Terrain
"neighbour";visibility
REGION -2011 3
2080041580;id
"Ozean";Terrain
"travel";visibility
DURCHSCHIFFUNG
"Karavelle (b0ae)"
REGION -2010 -2
1469279136;id
"Ozean";Terrain
"lighthouse";visibility
REGION -2010 2
1211809502;id
"Ozean";Terrain
"travel";visibility
DURCHSCHIFFUNG
"Karavelle (b0ae)"
REGION -2010 3
853321833;id
"Ozean";Terrain
"neighbour";visibility
REGION -2009 -2
1519201686;id
"Ozean";Terrain
"lighthouse";visibility
REGION -2009 -1
1420501750;id
"Ozean";Terrain
"lighthouse";visibility
REGION -2009 1
1894631067;id
"Ozean";Terrain
"lighthouse";visibility
REGION -2009 2
852913341;id
"Ozean";Terrain
"neighbour";visibility
