// Find and replace of CSyntaxEditCtrl: one search step that wraps once to
// where the run began, the Find and Replace dialogs, and F3.

#include "editor/code/FindReplace.h"
#include "editor/code/SyntaxEditCtrl.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SystemMetrics.h"

namespace {

DWORD SearchFlags(const CEditFindState& state)
{
    // Always forward: the direction option is kept for the dialog only.
    return FR_DOWN | (state.wholeWord ? FR_WHOLEWORD : 0) | (state.matchCase ? FR_MATCHCASE : 0);
}

// The first match of `what` in [from, to); -1 when none.
long Search(const CSyntaxEditCtrl& editor, const CString& what, DWORD flags, long from, long to, CHARRANGE& match)
{
    if (what.IsEmpty() || from >= to)
        return -1;
    FINDTEXTEX find;
    find.chrg = CHARRANGE{static_cast<LONG>(from), static_cast<LONG>(to)};
    find.lpstrText = what;
    const long found = editor.FindText(flags, &find);
    if (found >= 0)
        match = find.chrgText;
    return found;
}

// The dialog's values become the shared state before every action.
CEditReplaceDlg* ReplaceDialogOf(LPARAM lParam) { return reinterpret_cast<CEditReplaceDlg*>(lParam); }

} // namespace

BOOL CSyntaxEditCtrl::FindNextOccurrence(CEditFindState& state)
{
    CWaitCursor wait;
    long start = 0, end = 0;
    GetSel(start, end);
    if (m_bNewSearch) {
        m_nSearchOrigin = start;
        m_bNewSearch = FALSE;
    }
    const long length = GetTextLength();
    const DWORD flags = SearchFlags(state);
    CHARRANGE match{};
    // One character on from a selection, so that the current match is passed over; after the
    // wrap the run ends where it began, measured from the end as replacements change the length.
    const long from = start == end ? start : start + 1;
    const long to = m_nSearchOrigin < 0 ? length + m_nSearchOrigin : length;
    if (Search(*this, state.findText, flags, from, to, match) >= 0) {
        SetSel(match.cpMin, match.cpMax);
        return TRUE;
    }
    if (m_nSearchOrigin <= 0)
        return FALSE;
    const long origin = m_nSearchOrigin;
    m_nSearchOrigin -= length;
    if (Search(*this, state.findText, flags, 0, origin, match) >= 0) {
        SetSel(match.cpMin, match.cpMax);
        return TRUE;
    }
    return FALSE;
}

void CSyntaxEditCtrl::OnFindNotFound(LPCTSTR text)
{
    m_bNewSearch = TRUE;
    Beep(text);
}

void CSyntaxEditCtrl::ShowFindDialog()
{
    CEditFindState& state = EditFindState();
    CEditFindDlg dialog(this);
    dialog.m_strFind = state.findText;
    dialog.m_bMatchCase = state.matchCase;
    dialog.m_bWholeWord = state.wholeWord;
    dialog.m_bRegularExpression = state.regularExpression;
    dialog.m_nDirection = state.down ? 1 : 0;
    const INT_PTR result = dialog.DoModal();
    if (result != IDC_EDITFIND_NEXT && result != IDC_EDITFIND_MARK_ALL)
        return;
    state.findText = dialog.m_strFind;
    state.matchCase = dialog.m_bMatchCase;
    state.wholeWord = dialog.m_bWholeWord;
    state.regularExpression = dialog.m_bRegularExpression;
    state.down = dialog.m_nDirection == 1;
    if (result == IDC_EDITFIND_NEXT) {
        if (!FindNextOccurrence(state))
            OnFindNotFound(state.findText);
        return;
    }
    CWaitCursor wait;
    const DWORD flags = SearchFlags(state);
    CHARRANGE match{};
    for (long from = 0; Search(*this, state.findText, flags, from, GetTextLength(), match) >= 0; from = match.cpMax)
        AddBookmark(LineFromChar(match.cpMin));
}

void CSyntaxEditCtrl::ShowReplaceDialog()
{
    CEditFindState& state = EditFindState();
    CEditReplaceDlg dialog(this);
    dialog.m_strFind = state.findText;
    dialog.m_strReplace = state.replaceText;
    dialog.m_bMatchCase = state.matchCase;
    dialog.m_bWholeWord = state.wholeWord;
    dialog.m_bRegularExpression = state.regularExpression;
    long start = 0, end = 0;
    GetSel(start, end);
    dialog.m_bSelectionAvailable = start != end;
    dialog.m_nReplaceIn = LineFromChar(start) != LineFromChar(end) ? 1 : 0;
    // The selection stays in sight while the dialog has the focus (this control never hides
    // an unfocused selection by itself, so there is nothing to switch back afterwards).
    HideSelection(FALSE, TRUE);
    dialog.DoModal();
}

LRESULT CSyntaxEditCtrl::OnFindReplaceMessage(WPARAM buttonId, LPARAM replaceDialog)
{
    CEditReplaceDlg* dialog = ReplaceDialogOf(replaceDialog);
    if (!dialog || (buttonId != IDC_EDITFIND_NEXT && buttonId != IDC_EDITFIND_REPLACE &&
                    buttonId != IDC_EDITFIND_REPLACE_ALL))
        return 0;
    CEditFindState& state = EditFindState();
    dialog->StoreInto(state);
    const DWORD flags = SearchFlags(state);

    if (buttonId == IDC_EDITFIND_REPLACE_ALL) {
        CWaitCursor wait;
        HideSelection(TRUE, FALSE);
        long selStart = 0, selEnd = 0;
        GetSel(selStart, selEnd);
        const BOOL inSelection = dialog->m_nReplaceIn == 1;
        long from = inSelection ? selStart : 0;
        long to = inSelection ? selEnd : GetTextLength();
        const long shift = state.replaceText.GetLength() - state.findText.GetLength();
        int replaced = 0;
        CHARRANGE match{};
        // The search goes on behind each replacement, so a replacement that holds the text
        // it replaces ("a" by "aa") is never searched again.
        while (Search(*this, state.findText, flags, from, to, match) >= 0) {
            SetSel(match.cpMin, match.cpMax);
            ReplaceSel(state.replaceText, TRUE);
            from = match.cpMax + shift;
            to += shift;
            ++replaced;
        }
        m_bNewSearch = TRUE;
        if (replaced == 0)
            OnFindNotFound(state.findText);
        if (inSelection)
            SetSel(selStart, to);
        else
            SetSel(selStart, selEnd);
        HideSelection(FALSE, FALSE);
        return replaced > 0;
    }

    if (buttonId == IDC_EDITFIND_REPLACE) {
        const CString selected = GetSelText();
        const BOOL same = selected.GetLength() == state.findText.GetLength() &&
                          (state.matchCase ? selected == state.findText : selected.CompareNoCase(state.findText) == 0);
        if (same && !state.findText.IsEmpty())
            ReplaceSel(state.replaceText, TRUE);
    }

    const BOOL found = FindNextOccurrence(state);
    if (!found) {
        OnFindNotFound(state.findText);
        return FALSE;
    }
    // A match hidden under the dialog: the dialog moves up or down out of its way.
    long start = 0, end = 0;
    GetSel(start, end);
    CPoint point = PosFromChar(static_cast<UINT>(start));
    ClientToScreen(&point);
    CRect place;
    dialog->GetWindowRect(&place);
    if (place.PtInRect(point)) {
        const int height = place.Height();
        if (height < point.y)
            dialog->SetWindowPos(nullptr, place.left, point.y - 20 - height, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        else if (point.y + height < GetSystemMetrics(SM_CYSCREEN))
            dialog->SetWindowPos(nullptr, place.left, point.y + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL CSyntaxEditCtrl::FindNext()
{
    CEditFindState& state = EditFindState();
    if (FindNextOccurrence(state))
        return TRUE;
    // F3 starts over from the selection instead of beeping.
    m_bNewSearch = TRUE;
    return FindNextOccurrence(state);
}

void CSyntaxEditCtrl::OnUpdateEditRepeat(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetTextLength() > 0 && !EditFindState().findText.IsEmpty());
}
