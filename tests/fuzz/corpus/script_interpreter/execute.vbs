x = 1
Sub Local(a)
  Dim b : b = 2
  Execute "b = a * b : c = b + x"
  Print Eval("c = 21") & " " & c
  ExecuteGlobal "g = c : Function Twice(n) : Twice = 2 * n : End Function"
End Sub
Local 10
Print Twice(g)
On Error Resume Next
Execute "Execute s"
s = "Execute s" : Execute s
Print Err.Number
