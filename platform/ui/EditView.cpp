/*
 * Makes a view out of a child edit control that fills it, with edit commands, find and replace,
 * and paged printing. The control holds the text, and the view reads it back whenever a search, a
 * length or a page needs it. Find and replace go through one search state shared by all views,
 * which the dialog fills before it calls the view. For printing, a list of page start positions
 * must first be reset to page one; it then grows as pages are laid out, either all at once for
 * preview or page by page while printing.
 */
#include "platform/ui/EditView.h"

#include "platform/draw/TextMeasurer.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Module.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Printing.h"

#include <QWidget>

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CEditView, CView)

BEGIN_MESSAGE_MAP(CEditView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_EN_CHANGE(CEditView::kEditId, OnEditChange)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateNeedText)
    ON_COMMAND(ID_EDIT_FIND, OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
    ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeat)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateNeedFind)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// The text as it is: SetWindowText would read a text whose Windows-1252
// bytes happen to make UTF-8 (as "Ã©" does) as UTF-8.
void SetEditText(CEdit& edit, const CString& text)
{
    edit.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

// The same for the selection, as an undoable step.
void ReplaceEditSel(CEdit& edit, const CString& text)
{
    edit.SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetString()));
}

// What the find commands look for: one search for every view, as the user
// goes on with F3 in another window.
struct FindState {
    // Stays as last used until a dialog button stores new values, so repeating a search needs no
    // dialog.
    CString what;
    CString with;
    BOOL matchCase = FALSE;
};
FindState& Search()
{
    // Built on the first call and kept until the program ends; callers get a reference, so what
    // one of them writes the next one reads.
    static FindState state;
    return state;
}

// The dialogs' templates are the platform's, whatever module is current
// (the text editor program's resources are its own).
const DialogTemplate* FindDialogTemplate(UINT id)
{
    // A named local, so that the platform's module stays current until the lookup below has
    // returned.
    CModuleScope platform(kProgramModule);
    return AfxFindDialogTemplate(id);
}

// The find dialog ends with IDOK once it found the text (the user goes on
// with F3); the replace dialog stays until it is closed, each button acting
// on the view.
class CFindReplaceDlg : public CDialog {
public:
    CFindReplaceDlg(CEditView& view, BOOL replace) : m_view(view), m_bReplace(replace)
    {
        InitModalIndirect(FindDialogTemplate(replace ? CEditView::kReplaceDialogId : CEditView::kFindDialogId),
                          &view);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Read only here: the fields are filled from the shared search, but nothing is stored
        // until a button calls Take, so closing the dialog leaves the last search as it was.
        const FindState& search = Search();
        // A selection within one line is what the user looks for next.
        int start = 0, end = 0;
        m_view.GetEditCtrl().GetSel(start, end);
        CString what = search.what;
        if (start < end) {
            const CString selected = m_view.GetText().Mid(start, end - start);
            if (selected.Find('\r') < 0 && selected.Find('\n') < 0)
                what = selected;
        }
        SetDlgItemText(CEditView::kFindWhatId, what);
        if (m_bReplace)
            SetDlgItemText(CEditView::kReplaceWithId, search.with);
        CheckDlgButton(CEditView::kMatchCaseId, search.matchCase ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }

    // "Suivant"
    void OnOK() override
    {
        Take();
        // The result decides whether the dialog closes: after a failed search the find dialog
        // stays open so the user can correct the text, and the replace dialog stays open either
        // way.
        if (m_view.FindText(Search().what, TRUE, Search().matchCase) && !m_bReplace)
            EndDialog(IDOK);
    }
    void OnReplace()
    {
        Take();
        m_view.ReplaceText(Search().what, Search().with, Search().matchCase);
    }
    void OnReplaceAll()
    {
        Take();
        m_view.ReplaceAll(Search().what, Search().with, Search().matchCase);
    }

private:
    // Every button calls this first, because the view's methods are then given the values of the
    // shared state and not those of the fields.
    void Take()
    {
        FindState& search = Search();
        search.what = GetDlgItemText(CEditView::kFindWhatId);
        // The find dialog leaves the replacement alone, so one typed earlier is still there when
        // the replace dialog opens again.
        if (m_bReplace)
            search.with = GetDlgItemText(CEditView::kReplaceWithId);
        search.matchCase = IsDlgButtonChecked(CEditView::kMatchCaseId) == BST_CHECKED;
    }

    // A reference, not owned: the view must outlive the dialog, which holds here as the view's own
    // command handlers run it modally as a local.
    CEditView& m_view;
    BOOL m_bReplace;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFindReplaceDlg, CDialog)
    ON_BN_CLICKED(CEditView::kReplaceId, OnReplace)
    ON_BN_CLICKED(CEditView::kReplaceAllId, OnReplaceAll)
END_MESSAGE_MAP()

// Where `what` starts in `text` from `from` on (backwards from `from` with
// `forward` FALSE), -1 when nowhere.
int FindIn(const std::string& text, const std::string& what, size_t from, bool forward)
{
    // An empty text would match at every position, and a loop that steps on by its length would
    // never end.
    if (what.empty() || what.size() > text.size())
        return -1;
    if (forward) {
        const size_t at = text.find(what, from);
        return at == std::string::npos ? -1 : static_cast<int>(at);
    }
    // A backward match must end at or before `from`. With `from` 10 and three characters sought,
    // the last start allowed is 7. The test also keeps the unsigned subtraction below from
    // wrapping round when `from` is smaller than the length.
    if (from < what.size())
        return -1;
    const size_t at = text.rfind(what, from - what.size());
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The text as the control's positions count it: a line break is two
// characters, though a text set with bare line feeds is kept as it came.
CString PositionText(const CString& text)
{
    if (text.Find('\n') < 0)
        return text;
    std::string counted;
    const std::string& bytes = text.Bytes();
    counted.reserve(bytes.size() + bytes.size() / 16);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only a line feed without a carriage return before it gets one, so existing CR LF pairs
        // are not doubled. "a\nb" becomes "a\r\nb", and the b moves from position 2 to 3, where
        // the control counts it.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            counted += '\r';
        counted += bytes[i];
    }
    return CString::FromAnsi(counted);
}

// Both the text and the sought string must pass through here with the same `matchCase`. Callers
// use positions found in the folded copy on the unfolded text, so folding must keep one byte for
// each character.
std::string Folded(const CString& text, BOOL matchCase)
{
    if (matchCase)
        return text.Bytes();
    CString lower = text;
    lower.MakeLower();
    return lower.Bytes();
}

// The view stands for its control: a view that takes the right button
// itself (its map handles WM_RBUTTONDOWN, which reaches it as the control
// lets the press go) leaves the control no menu of its own.
void KeepControlMenu(const CEditView& view, CEdit& edit)
{
    // The policy belongs to the widget, so this has to be called again for each control the view
    // creates. With PreventContextMenu, Qt delivers the right button to the widget as ordinary
    // mouse presses.
    if (QWidget* widget = edit.GetWidget())
        widget->setContextMenuPolicy(view.FindMessageEntry(WM_RBUTTONDOWN, 0, 0) ? Qt::PreventContextMenu
                                                                                 : Qt::DefaultContextMenu);
}

} // namespace

// The control object exists from here on, but its window only from OnCreate. That is why many
// methods test GetSafeHwnd and not the pointer.
CEditView::CEditView() : m_pEdit(std::make_unique<CEdit>()) {}

CEditView::~CEditView() = default;

int CEditView::OnCreate(CREATESTRUCT* cs)
{
    // Returning -1, here or when the control can't be made, makes the creation of the view's
    // window fail.
    if (CView::OnCreate(cs) == -1)
        return -1;
    if (!m_pEdit->Create(m_dwEditStyle | WS_VISIBLE, CRect(0, 0, cs->cx, cs->cy), this, kEditId))
        return -1;
    m_pEdit->SetLimitText(kStandardMaxText);
    m_pEdit->SetTabStops(m_nTabStops);
    KeepControlMenu(*this, *m_pEdit);
    return 0;
}

void CEditView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size message may come before the control has its window; OnCreate then gives it the size
    // from the creation data.
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->MoveWindow(0, 0, cx, cy);
}

// The view takes no typing itself, so it passes the focus on to the control.
void CEditView::OnSetFocus(CWnd*)
{
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->SetFocus();
}

void CEditView::OnEditChange()
{
    // A view may have no document; the change then has nothing to mark.
    if (CDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

UINT CEditView::GetBufferLength() const
{
    return m_pEdit->GetSafeHwnd() ? static_cast<UINT>(m_pEdit->GetWindowTextLength()) : 0;
}

CString CEditView::GetText() const { return m_pEdit->GetSafeHwnd() ? m_pEdit->GetWindowText() : CString(); }

void CEditView::SetText(const CString& text)
{
    if (m_pEdit->GetSafeHwnd()) {
        SetEditText(*m_pEdit, text);
        // Without this the user could undo back into the text that was there before the new one
        // was set.
        m_pEdit->EmptyUndoBuffer();
    }
}

void CEditView::SetTabStops(int dialogUnits)
{
    // Kept even when there is no window yet: OnCreate and RecreateEditCtrl apply the stored value
    // to the control they make.
    m_nTabStops = dialogUnits;
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->SetTabStops(dialogUnits);
}

// Swaps the control for a new one with another style, carrying over place, font, text, tab stops,
// modified state, selection, colouring and focus. The undo history is not carried over. The new
// control is complete before it replaces the old, so if its creation fails the view keeps its old
// control and style and the result is FALSE.
BOOL CEditView::RecreateEditCtrl(DWORD style)
{
    if (!m_pEdit->GetSafeHwnd())
        return FALSE;
    CRect place;
    m_pEdit->GetWindowRect(&place);
    // GetWindowRect gives screen coordinates, while a child window is placed in those of its
    // parent.
    ScreenToClient(&place);
    // Asked before anything is replaced, as destroying the old control would lose the answer.
    const BOOL hadFocus = CWnd::GetFocus() == m_pEdit.get();
    const CString text = m_pEdit->GetWindowText();
    const BOOL modified = m_pEdit->GetModify();
    int start = 0, end = 0;
    m_pEdit->GetSel(start, end);
    CFont* font = m_pEdit->GetFont();

    auto fresh = std::make_unique<CEdit>();
    if (!fresh->Create((style & ~WS_VISIBLE) | WS_VISIBLE, place, this, kEditId))
        return FALSE;
    if (font)
        fresh->SetFont(font, FALSE);
    fresh->SetLimitText(kStandardMaxText);
    SetEditText(*fresh, text);
    fresh->SetTabStops(m_nTabStops);
    // Has to follow the text, because setting the text of an edit control clears its modified
    // flag.
    fresh->SetModify(modified);
    fresh->SetSel(start, end);
    fresh->SetColouring(m_colouring);
    KeepControlMenu(*this, *fresh);
    m_dwEditStyle = style;
    // From here `fresh` holds the old control. The swap comes before the layout and the
    // destruction, so anything these call back into the view already finds the new control in
    // m_pEdit.
    std::swap(m_pEdit, fresh);
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    fresh->DestroyWindow();
    if (hadFocus)
        m_pEdit->SetFocus();
    return TRUE;
}

void CEditView::SetColouring(EditColouring colouring)
{
    // The view keeps its own copy so that RecreateEditCtrl can hand the colouring to the next
    // control.
    m_colouring = std::move(colouring);
    m_pEdit->SetColouring(m_colouring);
}

// --- Commands ----------------------------------------------------------------------------------------

void CEditView::OnEditUndo() { m_pEdit->Undo(); }
void CEditView::OnEditCut() { m_pEdit->Cut(); }
void CEditView::OnEditCopy() { m_pEdit->Copy(); }
void CEditView::OnEditPaste() { m_pEdit->Paste(); }
void CEditView::OnEditClear() { m_pEdit->Clear(); }
void CEditView::OnEditSelectAll() { m_pEdit->SetSel(0, -1); }

// --- Find and replace --------------------------------------------------------------------------------

const CString& CEditView::GetFindText() { return Search().what; }

BOOL CEditView::FindText(const CString& what, BOOL next, BOOL matchCase)
{
    if (what.IsEmpty())
        return FALSE;
    // Converted to the control's way of counting, since the positions found go straight into
    // SetSel.
    const std::string text = Folded(PositionText(GetText()), matchCase);
    const std::string sought = Folded(what, matchCase);
    int start = 0, end = 0;
    m_pEdit->GetSel(start, end);
    int at = -1;
    if (next) {
        // Starts at the end of the selection, so repeating the search steps past the match just
        // selected. If "abc" at 0 to 3 is the only match, nothing follows 3, the second search
        // starts at 0, and the same match is selected again with TRUE as the result.
        at = FindIn(text, sought, static_cast<size_t>(end), true);
        if (at < 0) // round the end, once
            at = FindIn(text, sought, 0, true);
    } else {
        // Going backwards, the match must end at or before the start of the selection; failing
        // that, the search starts again from the end of the text.
        at = FindIn(text, sought, static_cast<size_t>(start), false);
        if (at < 0)
            at = FindIn(text, sought, text.size(), false);
    }
    if (at < 0) {
        MessageBeep(MB_OK);
        return FALSE;
    }
    m_pEdit->SetSel(at, at + what.GetLength());
    // SetSel alone need not bring the match into sight.
    m_pEdit->SendMessage(EM_SCROLLCARET);
    return TRUE;
}

// Replaces the selection only if it is the sought text, then moves to the next match. A first call
// with something else selected therefore only finds, and the next one replaces. The result tells
// whether another match was found, not whether anything was replaced.
BOOL CEditView::ReplaceText(const CString& what, const CString& with, BOOL matchCase)
{
    if (what.IsEmpty())
        return FALSE;
    int start = 0, end = 0;
    m_pEdit->GetSel(start, end);
    const CString selected = PositionText(GetText()).Mid(start, end - start);
    if (Folded(selected, matchCase) == Folded(what, matchCase))
        ReplaceEditSel(*m_pEdit, with);
    return FindText(what, TRUE, matchCase);
}

int CEditView::ReplaceAll(const CString& what, const CString& with, BOOL matchCase)
{
    if (what.IsEmpty())
        return 0;
    // Taken as it is, without PositionText: the positions found here only index this same string
    // and never reach the control.
    const CString text = GetText();
    const std::string& bytes = text.Bytes();
    const std::string folded = Folded(text, matchCase);
    const std::string sought = Folded(what, matchCase);
    std::string result;
    int count = 0;
    size_t from = 0;
    // Searches the folded copy but copies from the original bytes, so text between matches keeps
    // its case. For "aXbX" with X replaced by YY: a match at 1 gives "aYY" and `from` 2, one at 3
    // gives "aYYbYY" and `from` 4. Replacements are not searched again, so one that contains the
    // sought text does no harm.
    for (int at; (at = FindIn(folded, sought, from, true)) >= 0; from = static_cast<size_t>(at) + sought.size()) {
        result.append(bytes, from, static_cast<size_t>(at) - from);
        result += with.Bytes();
        ++count;
    }
    if (count == 0) {
        MessageBeep(MB_OK);
        return 0;
    }
    // The rest after the last match; empty when the text ends with a match.
    result.append(bytes, from, std::string::npos);
    // One step of the control's undo, and the document knows of the change.
    m_pEdit->SetSel(0, -1, TRUE);
    ReplaceEditSel(*m_pEdit, CString::FromAnsi(result));
    m_pEdit->SetSel(0, 0);
    return count;
}

void CEditView::OnEditFind()
{
    CFindReplaceDlg dialog(*this, FALSE);
    dialog.DoModal();
}

void CEditView::OnEditReplace()
{
    CFindReplaceDlg dialog(*this, TRUE);
    dialog.DoModal();
}

void CEditView::OnEditRepeat()
{
    if (Search().what.IsEmpty())
        OnEditFind();
    else
        FindText(Search().what, TRUE, Search().matchCase);
}

void CEditView::OnUpdateNeedFind(CCmdUI* cmdUI) { cmdUI->Enable(GetBufferLength() != 0 && !Search().what.IsEmpty()); }

void CEditView::OnUpdateNeedSel(CCmdUI* cmdUI)
{
    int start = 0, end = 0;
    m_pEdit->GetSel(start, end);
    cmdUI->Enable(start != end);
}

void CEditView::OnUpdateNeedText(CCmdUI* cmdUI) { cmdUI->Enable(GetBufferLength() != 0); }
void CEditView::OnUpdateEditUndo(CCmdUI* cmdUI) { cmdUI->Enable(m_pEdit->CanUndo()); }
void CEditView::OnUpdateEditPaste(CCmdUI* cmdUI) { cmdUI->Enable(IsClipboardFormatAvailable(CF_TEXT)); }

// --- Printing ----------------------------------------------------------------------------------------

int CEditView::LineHeight(CDC* dc)
{
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // At least 1, so the printing loop moves down with each line and comes to an end.
    return std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
}

BOOL CEditView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

// Page 1 starts at character 0. Resetting the list also drops the page starts of an earlier run,
// which may not fit the present text or paper.
void CEditView::OnBeginPrinting(CDC*, CPrintInfo*) { m_aPageStart.assign(1, 0); }

// Draws the text from `start` to `stop` as whole, wrapped lines until the rectangle is full.
// Returns the position of the first character not drawn, where the next page begins, and sets
// `rect.bottom` to the lower edge of the last line. If not even one line fits, it returns `start`,
// which callers must check to avoid looping for ever.
UINT CEditView::PrintInsideRect(CDC* dc, RECT& rect, UINT start, UINT stop)
{
    const CString text = GetText();
    const std::string& bytes = text.Bytes();
    stop = std::min<UINT>(stop, static_cast<UINT>(bytes.size()));
    const int height = LineHeight(dc);
    const int width = std::max<int>(1, rect.right - rect.left);
    int y = rect.top;
    UINT pos = start;
    while (pos < stop && y + height <= rect.bottom) {
        // One line of the text: up to its break.
        UINT lineEnd = pos;
        while (lineEnd < stop && bytes[lineEnd] != '\r' && bytes[lineEnd] != '\n')
            ++lineEnd;
        // The part of it that fits the width; at least one character.
        UINT fit = lineEnd;
        // An empty line skips this loop, draws nothing and still takes one line height. A single
        // character is accepted even when too wide, so each pass moves on.
        while (fit > pos + 1 &&
               dc->GetTextExtent(text.Mid(static_cast<int>(pos), static_cast<int>(fit - pos))).cx > width) {
            // Back to a blank when there is one, else one character less.
            UINT blank = fit - 1;
            // With room for four characters, "ab cd" goes back to the blank at 2: "ab" is drawn,
            // the blank skipped, and "cd" starts the next line. "abcdef" has no blank, so it
            // shrinks one character at a time to "abcd".
            while (blank > pos && bytes[blank] != ' ')
                --blank;
            fit = blank > pos ? blank : fit - 1;
        }
        CString piece = text.Mid(static_cast<int>(pos), static_cast<int>(fit - pos));
        piece.Replace("\t", "    ");
        dc->TextOut(rect.left, y, piece);
        y += height;
        pos = fit;
        if (pos < stop && bytes[pos] == ' ' && fit != lineEnd)
            ++pos; // the blank that broke the line
        // Tested after the blank is skipped: if that blank was the last character of the line, its
        // break is passed here too and no extra empty line follows.
        if (pos == lineEnd) {
            // Past the line break (CR LF, or a lone CR or LF).
            if (pos < stop && bytes[pos] == '\r')
                ++pos;
            if (pos < stop && bytes[pos] == '\n')
                ++pos;
        }
    }
    rect.bottom = y;
    return pos;
}

// Lays out pages until `lastPage` starts are known or the text ends, continuing from the last
// known start. It goes through PrintInsideRect, the routine that prints, so both break pages alike
// given the same area and font.
void CEditView::PaginateTo(CDC* dc, const CRect& area, UINT lastPage)
{
    if (m_aPageStart.empty())
        m_aPageStart.assign(1, 0);
    const UINT length = GetBufferLength();
    while (m_aPageStart.size() < lastPage) {
        const UINT start = m_aPageStart.back();
        // A fresh copy for each page, because PrintInsideRect changes the bottom edge.
        CRect rect = area;
        const UINT next = PrintInsideRect(dc, rect, start, length);
        // A start is added only when text remains for that page. With pages starting at 0, 1800
        // and 3600 and a text of 4000, the third layout returns 4000 and the list stays at three.
        if (next >= length || next == start)
            break;
        m_aPageStart.push_back(next);
    }
}

void CEditView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CView::OnPrepareDC(dc, info);
    // There is no print information when the view is being drawn on the screen.
    if (!info)
        return;
    // Pages become known as they are printed: a page goes on while it starts inside the text.
    const UINT page = info->m_nCurPage;
    // Page 1 goes on even for an empty text. A later page needs an entry in the list, which
    // OnPrint adds while printing the page before it, so printing ends after the page that added
    // none.
    info->m_bContinuePrinting =
        page >= 1 && page <= m_aPageStart.size() && (page == 1 || m_aPageStart[page - 1] < GetBufferLength());
}

UINT CEditView::PaginateForPreview(CDC* dc, CPrintInfo* info, const CRect& area)
{
    PaginateTo(dc, area, 0xFFFF);
    info->SetMaxPage(static_cast<UINT>(m_aPageStart.size()));
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    UINT page = 1;
    // The last page starting at or before the selection wins. With starts 0, 1800 and 3600, a
    // selection at 2000 gives page 2.
    for (size_t i = 0; i < m_aPageStart.size(); ++i)
        if (m_aPageStart[i] <= static_cast<UINT>(start))
            page = static_cast<UINT>(i + 1);
    info->m_nCurPage = page;
    return page;
}

// Leaves room for each title plus a gap on either side of its rule. A text height of 20 gives a
// gap of 5, so the area begins 30 below the top, with the rule at 25. PrintBetweenTitles works out
// the same height and gap for its drawing, so the two must change together.
CRect CEditView::TextAreaBetweenTitles(CDC* dc, const CRect& page, BOOL header, BOOL footer)
{
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int h = tm.tmHeight;
    const int gap = h / 4;
    CRect area = page;
    if (header)
        area.top += h + 2 * gap;
    if (footer)
        area.bottom -= h + 2 * gap;
    return area;
}

void CEditView::PrintBetweenTitles(CDC* dc, CPrintInfo* info, BOOL header, const CString& headerText, BOOL footer,
                                   const CString& footerText)
{
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int h = tm.tmHeight;
    const int gap = h / 4;
    const CRect page = info->m_rectDraw;
    if (header) {
        dc->TextOut(page.left, page.top, headerText);
        dc->MoveTo(page.left, page.top + h + gap);
        dc->LineTo(page.right, page.top + h + gap);
    }
    if (footer) {
        dc->TextOut(page.left, page.bottom - h, footerText);
        dc->MoveTo(page.left, page.bottom - h - gap);
        dc->LineTo(page.right, page.bottom - h - gap);
    }
    info->m_rectDraw = TextAreaBetweenTitles(dc, page, header, footer);
    // Named with its class so that a derived OnPrint may call this method without being called
    // back endlessly.
    CEditView::OnPrint(dc, info);
    // Puts the full page back; otherwise the titles of the next page would be placed inside the
    // reduced area.
    info->m_rectDraw = page;
}

void CEditView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const UINT page = info->m_nCurPage;
    // Pages count from 1, and only a page whose start is already known can be printed.
    if (page == 0 || page > m_aPageStart.size())
        return;
    const UINT start = m_aPageStart[page - 1];
    CRect rect = info->m_rectDraw;
    const UINT next = PrintInsideRect(dc, rect, start, GetBufferLength());
    // Only the last known page may add the next start, so printing an earlier page again adds no
    // duplicate. Nothing is added at the end of the text or when no line fitted.
    if (page == m_aPageStart.size() && next < GetBufferLength() && next != start)
        m_aPageStart.push_back(next);
}
