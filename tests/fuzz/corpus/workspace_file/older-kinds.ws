@vernum 2
@code VR_WORKSPACE
@nom "W"
@i 1 @t 101 @n "Note"
@i 2 @t 102 @g 2 @n "G" /* c */
@d "x" -- y
@i 1 @t 104 @f "a""b.mcd" @n "S"
