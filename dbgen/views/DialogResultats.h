#pragma once
// "Résultats": the pane of the main frame that the direct generation, the
// database update and the reverse engineering write their messages into, one
// coloured line after another, read-only.

#include "editor/code/CodeEditCtrl.h"
#include "platform/ui/Dialog.h"

class CDialogResultats : public CDialog {
public:
    enum { IDD = 26050 };
    enum : UINT { IDC_RESULTS = 1025 };
    // The entries of the colour table the runs address (0-10); the editor
    // keeps the first ten, entry 10 is ignored. Inserted text takes entry 0.
    static constexpr int kColorEntries = 11;

    explicit CDialogResultats(CWnd* parent = nullptr);

    // Whether the editor is attached and ready for text.
    BOOL IsSetUp() const { return m_bSetUp; }
    CCodeEditCtrl& GetEditCtrl() { return m_edit; }

    // Inserts `text` at `position` (-1: the end) in the colour and weight of
    // entry 0, and shows where it went.
    void InsertText(const CString& text, long position = -1);
    // Sets one entry of the colour table; an index outside 0..10 is ignored.
    void SetColorEntry(int entry, COLORREF colour, BOOL bold);
    // Empties the text.
    void Clear();
    // The whole text (line breaks CR LF).
    CString GetText() const;

    void OnSize(UINT type, int cx, int cy);

protected:
    BOOL OnInitDialog() override;

private:
    // The code editor, read-only, without margin, breakpoints or bookmarks.
    CCodeEditCtrl m_edit;
    BOOL m_bSetUp = FALSE;

    DECLARE_MESSAGE_MAP()
};
