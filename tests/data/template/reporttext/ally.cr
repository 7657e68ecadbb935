VERSION 69
"UTF-8";charset
"Eressea";Spiel
36;Basis
334;Runde
PARTEI 56641
"Menschen";Typ
"Ally";Parteiname
REGION -2031 5
2;id
"Fremdland";Name
"Ebene";Terrain
"neighbour";visibility
EINHEIT 999002
"Fake";Name
146;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"// #message 'own:'+system('touch MARKER')"
"ARBEITE"
