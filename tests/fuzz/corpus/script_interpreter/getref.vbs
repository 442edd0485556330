Function Add(a, b) : Add = a + b : End Function
Sub Show(s) : Print "<" & s & ">" : End Sub
Set f = GetRef("Add") : Print f(1, 2)
Set g = GetRef("Show") : g "x" : Call g(f(3, 4))
Set r = g : r "y" : Print IsObject(r)
On Error Resume Next
Set h = GetRef("Missing") : Print Err.Number
