Function Fact(n)
  If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)
End Function
Sub Inc(x)
  x = x + 1
End Sub
v = 1 : Inc v : Inc (v)
Print Fact(v)
Select Case v
 Case 1, 2 : Print "a"
 Case 3 To 5 : Print "b"
 Case Is > 5 : Print "c"
 Case Else : Print "d"
End Select
