Option Explicit
Dim a(3), i, s
For i = 0 To 3
  a(i) = i * 2 & "x"
Next
For Each s In a
  Print s
Next
ReDim Preserve b(5)
