#include "scripting/editor/SqlEditorSetup.h"

BOOL AttachSqlEditor(CCodeEditCtrl& editor, CWnd& parent, UINT id, CHHFormater* formatter)
{
    if (!editor.SubclassDlgItem(id, &parent))
        return FALSE;
    editor.Initialize(FALSE);
    if (!editor.LoadSettings()) {
        editor.SetSyntaxColoring(TRUE);
        // Operators grey, the two kinds of object names teal and red; their weight as by default.
        editor.SetColorEntry(5, RGB(175, 175, 175), editor.GetColorEntry(5).bold);
        editor.SetColorEntry(8, RGB(0, 150, 150), editor.GetColorEntry(8).bold);
        editor.SetColorEntry(9, RGB(255, 0, 0), editor.GetColorEntry(9).bold);
        editor.SetFont("Ms Sans Serif", -13);
    }
    editor.EnableBreakpoints(FALSE);
    editor.EnableBookmarks(FALSE);
    editor.ShowMargin(FALSE);
    editor.SetContextMenu(kSqlEditorContextMenu);
    editor.SetFormater(formatter);
    return TRUE;
}
