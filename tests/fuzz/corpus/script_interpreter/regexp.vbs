Set re = New RegExp
re.Pattern = "(\w+)@(\w+)\.com"
re.IgnoreCase = True : re.Global = True
Set ms = re.Execute("ann@site.com, BOB@HOST.COM")
Print ms.Count & ms(0).FirstIndex & ms(1).Length
For Each m In ms
  Print m.Value & m.SubMatches(0) & m.SubMatches.Count
Next
Print re.Replace("x@y.com", "$2 at $1 [$&] $$ $` $'")
Print re.Test("none")
re.Multiline = True : re.Pattern = "^\d+$"
Print re.Execute("12" & vbCrLf & "34").Count
On Error Resume Next
re.Pattern = "(a+)+$"
Print re.Test(String(40, "a") & "!") & Err.Number
re.Pattern = "[z-a"
Print re.Test("a") & Err.Number
