#include "editor/code/SqlEditorSetup.h"

namespace {

// Without stored settings: operators grey, the two kinds of object names teal and red.
struct SqlColor {
    int entry;
    COLORREF color;
};
constexpr SqlColor kSqlColors[] = {{5, RGB(175, 175, 175)}, {8, RGB(0, 150, 150)}, {9, RGB(255, 0, 0)}};

} // namespace

BOOL AttachSqlEditor(CCodeEditCtrl& editor, CWnd& parent, UINT id, CHHFormater* formatter)
{
    if (!editor.SubclassDlgItem(id, &parent))
        return FALSE;
    editor.Initialize(FALSE);
    if (!editor.LoadSettings()) {
        editor.SetSyntaxColoring(TRUE);
        // Their weight as by default.
        for (const SqlColor& sql : kSqlColors)
            editor.SetColorEntry(sql.entry, sql.color, editor.GetColorEntry(sql.entry).bold);
        editor.SetFont("Ms Sans Serif", -13);
    }
    editor.EnableBreakpoints(FALSE);
    editor.EnableBookmarks(FALSE);
    editor.ShowMargin(FALSE);
    editor.SetContextMenu(kSqlEditorContextMenu);
    editor.SetFormater(formatter);
    return TRUE;
}

BOOL GetSqlEditorColors(SyntaxColorEntry (&colors)[kSyntaxColorCount])
{
    for (int i = 0; i < kSyntaxColorCount; ++i)
        colors[i] = CSyntaxEditCtrl::DefaultColorEntry(i);
    BOOL coloring = TRUE;
    if (!CSyntaxEditCtrl::LoadStoredColors(nullptr, coloring, colors))
        for (const SqlColor& sql : kSqlColors)
            colors[sql.entry].color = sql.color;
    return coloring;
}
