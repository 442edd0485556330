@vernum 2
@code VR_WORKSPACE
@nom "Démonstration"
@i 1 @t 103 @f "ventes.mcd" @n "Ventes - conceptuel" @o 0
@i 1 @t 103 @f "ventes.mlr" @n "Ventes - logique" @o 0
@i 1 @t 103 @f "ventes.mga" @n "Ventes - traitements" @o 0
