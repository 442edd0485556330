Sub Fill(o)
    With o
        .Value = "abc"
        .Fill y
        If Len(.Value) > 2 Then Exit Sub
    End With
End Sub
On Error Resume Next
With Obj
    .Value = 5
    With Host
        .Print .Value & Obj.Value
        Call .Print(.5)
    End With
    For i = 1 To 3
        With Obj
            .Value = .Value + i
            If .Value > 8 Then Exit For
        End With
    Next
    Print .Value
End With
Fill Obj
With Nothing
    .Value = 1
    Print Err.Number
End With
With 5 : End With
