Class Node
    Public Value, NextNode
    Private m_tag
    Public Default Property Get Tag
        Tag = m_tag & Value
    End Property
    Public Property Let Tag(t)
        If t = "" Then Exit Property
        m_tag = t
    End Property
    Public Property Set Link(n)
        Set NextNode = n
    End Property
    Public Function Sum()
        Sum = Value
        If IsObject(NextNode) Then Sum = Sum + NextNode.Sum()
    End Function
    Private Sub Class_Initialize : Value = 1 : End Sub
    Private Sub Class_Terminate : Print "end " & Value : End Sub
End Class
Set a = New Node : a.Tag = "n" : a.Value = 2
Set b = New Node : Set b.Link = a
Print b.Sum() & " " & CStr(b) & " " & TypeName(b) & " " & (b.NextNode Is a)
x = a : Print x
Set a = Nothing : Set b = Nothing
On Error Resume Next
Set c = New Missing : Print Err.Number
Print b.Value : Print Err.Number
