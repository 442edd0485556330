Set re = New RegExp
re.Pattern = "(a)|(b)"
re.Global = True
For Each m In re.Execute("abab")
  For Each s In m.SubMatches
    Print TypeName(s) & s
  Next
  If m.FirstIndex > 1 Then Exit For
Next
On Error Resume Next
For Each x In re
Next
Print Err.Number
For Each x In Obj
Next
Set o = New Nowhere
Print Err.Number
For Each x In Nothing
Next
Print Err.Number & Eval("New RegExp Is Nothing")
