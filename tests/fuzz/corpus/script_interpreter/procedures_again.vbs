Option Explicit
Sub P : Print 1 : End Sub
If False Then
  Function G(n) : G = n * 2 : End Function
End If
Sub P : Print G(2) : End Sub
ReDim error(2), step(1)
error(0) = 1 : step(0) = error(0) : P
Dim explicit : explicit = step(0) : Print explicit
