VERSION 66
"UTF-8";charset
"Eressea";Spiel
36;Basis
612;Runde
PARTEI 1234
"Menschen";Typ
"Bobs";Parteiname
75;Rekrutierungskosten
"gwyrrd";Magiegebiet
OPTIONEN
1;COMPUTER
MESSAGE 5
1;type
"Bob (1) in Ebenheim (3,4).";rendered
1;unit
"system('touch x')";region
REGION 3 4
"Ebene";Terrain
"Ebenheim";Name
EINHEIT 1
"Bob";Name
1234;Partei
1;Anzahl
MESSAGETYPE 1
"\"$unit($unit) in $region($region).\"";text
"events";section
