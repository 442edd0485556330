#pragma once
// The code editor library (editor/code), used by every SQL and script text
// of the program: the syntax-colouring edit controls on the rich edit
// control, CSyntaxEditCtrl < CScriptEditCtrl < CCodeEditCtrl, with their own
// undo (EditUndo.h), find and replace (FindReplace.h), block commands and
// printing (SyntaxEditBlock.cpp, SyntaxEditPrint.cpp), member lists
// (MemberList.h), the editor options (EditorOptionsDlg.h) and the SQL
// colours the built-in text editor takes too (SqlEditorSetup.h).
//
// CCodeEditCtrl: the code editor of the SQL and description dialogs and of
// the results window; the script edit control as it stands.

#include "editor/code/ScriptEditCtrl.h"

class CCodeEditCtrl : public CScriptEditCtrl {
    DECLARE_DYNCREATE(CCodeEditCtrl)
public:
    CCodeEditCtrl() = default;
};
