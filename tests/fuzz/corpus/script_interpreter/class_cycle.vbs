Class Pair
    Public Other, Items(2)
    Public Function Self() : Set Self = Me : End Function
    Public Default Function Item(i) : Item = Items(i) : End Function
    Private Sub Class_Terminate : Print "gone" : End Sub
End Class
For i = 1 To 3
    Set p = New Pair : Set q = New Pair
    Set p.Other = q : Set q.Other = p.Self()
    p.Items(1) = i : Print p(1)
Next
ExecuteGlobal "Class Late : Public V : End Class"
Set l = New Late : l.V = 4 : Print l.V
