VERSION 66
"UTF-8";charset
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
100;Runde
1;Zeitalter
PARTEI 1234
"Menschen";Typ
"gray";Magiegebiet
REGION 0 0
"Ebene";Terrain
"Mitte";Name
EINHEIT 100
"Grüßt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"BOTSCHAFT REGION \"Gruß an Tha’Láyi – bis bald\""
"// #after 5 { LERNE Taktik } ; „Tipp“ von Łukasz"
"// Łukasz’ Notiz"
EINHEIT 101
"Wiederholt";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #default"
"BOTSCHAFT EINHEIT 2s \"Łukasz – der „Händler“ aus dem Süden – lässt grüßen und fragt nach dem Weg über den „Paß“ – danke!\""
EINHEIT 102
"Ruft";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #call Mehr 5 ; „Zähler“ für Łukasz"
EINHEIT 103
"Vergisst";Name
1234;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"//   #after 3   { LERNE Taktik ; „offen“ – Łukasz"
