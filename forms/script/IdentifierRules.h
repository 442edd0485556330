#pragma once
// Names users give (forms, form objects, variables, mock-up items) made into
// identifiers of letters, digits and underscores for script text and
// exported projects: the plain rules drop foreign characters; the folding
// rules, used wherever a name is typed or loaded, turn accented letters
// into plain ones. Both rewrite the text in place (an edit field shows the
// rewritten argument) and hand back a copy.

#include "platform/core/String.h"

// The plain rules: a blank or an angle bracket becomes one underscore, any
// other foreign character goes.
CString* MakeBasicIdentifier(CString* out, CString& text);
// The folding rules: each foreign character is folded (FoldAccent).
CString* MakeScriptIdentifier(CString* out, CString& text);
// An accented letter (code page 1252) as its plain letter; any other foreign
// character as the underscore.
char FoldAccent(char c);
// `name`, followed by the separator and `number` when it is not 0, joined to
// `prefix` by JoinMemberName.
CString* BuildMemberName(CString* out, const char* prefix, const char* name, long number, char separator);
// `prefix`, then the separator and `name` by the plain rules when that is
// not empty.
CString* JoinMemberName(CString* out, const char* prefix, const char* name, char separator);
// The script type name of an automation value type (3 Long, 5 Double, 8
// String, 11 Boolean, 12 Variant; else empty), with " As " before it when
// the language declares types (VBScript does not).
CString* ScriptTypeName(CString* out, int type, BOOL typedDeclarations = FALSE);
