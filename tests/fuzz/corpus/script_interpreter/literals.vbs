On Error Resume Next
Const c = 1
Sub Bump(a) : a = a + 1 : End Sub
Bump c : Print c & &hffff& & &h00ff00& & &hffff & &o7&
Err.Raise &h8007000E&, "src", "desc", "help", 3 : Print Err.Number & Err.HelpFile & Err.HelpContext
Err.Raise -1 : Err.Raise 0 : Print Join(Array("a", Null)) & Chr(Null) & Round(True) & CByte(True)
Print CBool("#TRUE#") & vbTrue & vbUseDefault & vbMsgBoxRtlReading & (Timer >= 0)
