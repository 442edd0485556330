@vernum 2
@code VR_WORKSPACE
@nom "Démonstration"
@i 1 @t 103 @f "gestion.mcd" @n "Gestion commerciale" @o 0
@i 2 @t 104 @f "gestion.mcd" @n "GESTION"
@i 1 @t 103 @f "ventes.mlr" @n "Ventes" @o 0
@i 2 @t 104 @f "ventes.mlr" @n "VENTES"
@i 1 @t 103 @f "traitements.mga" @n "Traitements" @o 0
@i 2 @t 104 @f "traitements.mga" @n "Principal"
