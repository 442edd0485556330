@vernum 2
@code VR_WORKSPACE
@nom "Ventes \"Nord\" \\ Sud"
@i 1 @t 102 @g 1 @n "Commandes"
@d "Première ligne"
@d "Deuxième ligne"
@d "Troisième ligne"
@i 2 @t 103 @f "M1.mcd" @n "Modèle des commandes" @o 0
@i 3 @t 102 @g 2 @n "Écrans"
@d ""
@i 4 @t 104 @f "M1.mcd" @n "Saisie"
@i 3 @t 104 @f "M1.mcd" @n "Général"
@i 2 @t 104 @f "Autre.mcd" @n "Vue d'un autre modèle"
@i 2 @t 103 @f "Disparu.mcd" @n "Modèle disparu" @o 1
@i 1 @t 103 @f "modeles/M2.mcd" @n "Stocks" @o 1
@i 2 @t 104 @f "modeles/M2.mcd" @n "Vue A"
@i 1 @t 109 @f "ecran.maq" @n "Maquette de saisie"
@i 1 @t 118 @f "notes.txt" @fc "%DIR%/notes.txt" @n "Notes de réunion"
