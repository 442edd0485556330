#pragma once
// The code editor as the SQL and description texts of the dialogs use it:
// the shared "ScriptEditor" settings when they are stored, else colouring on
// with their own colours for operators (entry 5) and object names (8, 9) in
// "Ms Sans Serif"; never breakpoints or bookmarks, no margin, the context
// menu and accelerators 25826, colouring by the dialog's formatter.

#include "editor/code/CodeEditCtrl.h"

inline constexpr UINT kSqlEditorContextMenu = 25826;

// Subclasses the rich edit control `id` of `parent` as `editor` and sets it
// up; FALSE (the control left as it was) when there is no such control.
BOOL AttachSqlEditor(CCodeEditCtrl& editor, CWnd& parent, UINT id, CHHFormater* formatter);

// The colours of the colour entries as these editors show them, for the SQL
// texts shown elsewhere; FALSE when the stored settings turn colouring off.
BOOL GetSqlEditorColors(SyntaxColorEntry (&colors)[kSyntaxColorCount]);
