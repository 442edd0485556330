d = #1/31/2026 14:05:30#
Print CStr(d) & " " & CStr(#2026-01-31#) & " " & CStr(#Jan 31, 2026#)
Print #31 January 2026# + 1 = #2/1/2026#
Print #2:05 PM# < #14:06#
Const Start = #1/1/2000#
Print DateDiff("d", Start, d)
