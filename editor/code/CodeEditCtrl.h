#pragma once
// CCodeEditCtrl: the code editor of the SQL and description dialogs and of
// the results window; the script edit control as it stands.

#include "editor/code/ScriptEditCtrl.h"

class CCodeEditCtrl : public CScriptEditCtrl {
    DECLARE_DYNCREATE(CCodeEditCtrl)
public:
    CCodeEditCtrl() = default;
};
