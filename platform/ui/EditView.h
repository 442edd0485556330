#pragma once
// CEditView: a view that is a multi-line edit control filling it. The view
// holds the text (in its edit control), the tab stops in dialog units and
// the page starts of its last pagination, and offers the standard edit
// commands (undo, cut, copy, paste, clear, select all) with find, find
// next and replace. Printing lays the text out line by line, breaking lines
// that do not fit the page's width.
//
// The control can be re-created with another style (wrapping on or off)
// while keeping its id, text, font, tab stops and place.
//
// A right button pressed on the text that the control does not take reaches
// the view as WM_RBUTTONDOWN; a view whose map handles it shows no menu of
// the control's own there.

#include "platform/core/Collections.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/Edit.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class CEditView : public CView {
    DECLARE_DYNCREATE(CEditView)
public:
    // The control's style without wrapping: scroll bars both ways.
    static constexpr DWORD dwStyleDefault =
        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL;
    // The most characters the control takes when nobody set a limit.
    static constexpr UINT kStandardMaxText = 1024 * 1024 - 1;
    // The edit control's id inside the view.
    static constexpr UINT kEditId = 0xE900;

    CEditView();
    ~CEditView() override;

    CEdit& GetEditCtrl() const { return *m_pEdit; }
    // The text's length in characters (a line break counts two).
    UINT GetBufferLength() const;
    CString GetText() const;
    // The text as it is: Windows-1252 bytes, never read again as UTF-8.
    void SetText(const CString& text);

    // Tab stops in dialog units (a quarter of the font's average character width).
    void SetTabStops(int dialogUnits);
    int GetTabStops() const { return m_nTabStops; }

    // --- Find and replace ------------------------------------------------------
    // The dialogs of ID_EDIT_FIND and ID_EDIT_REPLACE (modal) and their controls.
    enum : UINT {
        kFindDialogId = 1540, kReplaceDialogId = 1541,
        kFindWhatId = 0x480, kReplaceWithId = 0x481, kMatchCaseId = 0x411,
        kReplaceId = 0x400, kReplaceAllId = 0x401,
    };
    // Selects the next `what` after the selection (the one before it with
    // `next` FALSE), going round the text's end once. FALSE, with a beep and
    // the selection unchanged, when the text does not hold it.
    BOOL FindText(const CString& what, BOOL next = TRUE, BOOL matchCase = TRUE);
    // The selection, when it is `what`, becomes `with` (an undoable step); then the next one is selected.
    BOOL ReplaceText(const CString& what, const CString& with, BOOL matchCase = TRUE);
    // Every `what` becomes `with`, as one undoable step; how many did.
    int ReplaceAll(const CString& what, const CString& with, BOOL matchCase = TRUE);
    // What the find commands look for, shared by the views of the program.
    static const CString& GetFindText();

    // Re-creates the control with `style` (dwStyleDefault without
    // WS_HSCROLL | ES_AUTOHSCROLL wraps lines), keeping its id, text, font,
    // tab stops and place; the new control takes kStandardMaxText. FALSE, and
    // nothing changed, when it cannot be made.
    BOOL RecreateEditCtrl(DWORD style);
    // The text shown in the styles `colouring` gives (CEdit::SetColouring),
    // also once the control is re-created; an empty function: plain text.
    void SetColouring(EditColouring colouring);
    BOOL IsWrapping() const { return !(m_pEdit->GetStyle() & (DWORD(WS_HSCROLL) | DWORD(ES_AUTOHSCROLL))); }

    // Prints the characters from `start` (up to `stop`) inside `rect` on
    // `dc`, one line of the text after the other, a line that is too wide
    // going on on the next. Answers the index of the first character that
    // did not fit (`stop` when everything did).
    UINT PrintInsideRect(CDC* dc, RECT& rect, UINT start, UINT stop);
    // Lays the text out in pages of `area` until `lastPage` pages (or all of
    // the text) are known; the page starts are kept.
    void PaginateTo(CDC* dc, const CRect& area, UINT lastPage);
    const std::vector<UINT>& GetPageStarts() const { return m_aPageStart; }
    // For a preview: every page of `area` laid out, the preview opening at
    // the page of the selection's start, whose number is answered.
    UINT PaginateForPreview(CDC* dc, CPrintInfo* info, const CRect& area);

    // Pages with a title line above the text (`header`) and below it
    // (`footer`), each set off from the text by a rule: the text's area on
    // `page` in the DC's font, and this view's page printed inside it with
    // the titles' texts.
    static CRect TextAreaBetweenTitles(CDC* dc, const CRect& page, BOOL header, BOOL footer);
    void PrintBetweenTitles(CDC* dc, CPrintInfo* info, BOOL header, const CString& headerText, BOOL footer,
                            const CString& footerText);

    void OnDraw(CDC*) override {}
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    void OnEditChange();
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnUpdateNeedSel(CCmdUI* cmdUI);
    void OnUpdateNeedText(CCmdUI* cmdUI);
    void OnUpdateEditUndo(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnUpdateNeedFind(CCmdUI* cmdUI);

protected:
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;

    // The control's first style; dwStyleDefault unless a view changes it before creation.
    DWORD m_dwEditStyle = dwStyleDefault;
    std::vector<UINT> m_aPageStart;

    DECLARE_MESSAGE_MAP()

private:
    // The line height of `dc`'s font.
    static int LineHeight(CDC* dc);

    std::unique_ptr<CEdit> m_pEdit;
    int m_nTabStops = 32; // dialog units
    EditColouring m_colouring;
};
