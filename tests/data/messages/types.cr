VERSION 64
"Eressea";Spiel
36;Basis
612;Runde
MESSAGE 1
77;type
5;amount
REGION 0 0
"Ebene";Terrain
MESSAGETYPES
"Erster Typ: {amount}";77
