On Error Resume Next
Function Pair() : Pair = Array(Array(1, 2), Split("a,b,c", ",")) : End Function
x = Pair()(1)(2) & Array(4, 5)(1)
y = ((Pair))(0)(1) + (x = "c5")
Dim m(1) : m(0) = Pair() : Print m(0)(1)(0) & y
Print .5 + .25 : Print Obj.rem & Obj.end & Obj.if & Obj.Value
Print Split("a b")(5)
