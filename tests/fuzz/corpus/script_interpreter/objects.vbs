On Error Resume Next
x = 1 / 0
Print Err.Number & Err.Description
Err.Raise 1000, "src", "desc"
Err.Clear
Dim o : Set o = Obj
o.Value = "abc"
Obj = 5
Host.Fill y
Value = Mid("hello", 2, 3) & Len(Value)
Do While k < 10 : k = k + 1 : Loop
While k > 0 : k = k - 1 : Wend
Print Eval("k + 1") & TypeName(&HFFFF) & CInt(2.5)
s = "a" & _
  "b" ' comment
If s = "ab" Then Print "ok" Else Print "no"
