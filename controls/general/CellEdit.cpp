#include "controls/general/CellEdit.h"

#include "controls/general/EditableListCtrl.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <string>

BEGIN_MESSAGE_MAP(CCellEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_CREATE()
    ON_WM_KEYUP()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CCellEdit::CCellEdit(int row, int column, const CString& initialText)
    : m_nRow(row), m_nColumn(column), m_strInitialText(initialText)
{
}

int CCellEdit::OnCreate(CREATESTRUCT* cs)
{
    if (CEdit::OnCreate(cs) == -1)
        return -1;
    m_bCreated = TRUE;
    if (m_pList)
        SetFont(m_pList->GetFont());
    SetWindowText(m_strInitialText);
    SetFocus();
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    return 0;
}

void CCellEdit::PostNcDestroy()
{
    if (m_bCreated)
        delete this;
}

BOOL CCellEdit::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These keys are the editor's, not the dialog's default or cancel button
    // nor its focus moves: they go straight to the editor.
    if (message == WM_KEYDOWN) {
        switch (wParam) {
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            SendMessage(WM_KEYDOWN, wParam, lParam);
            SendMessage(WM_CHAR, wParam, lParam);
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            SendMessage(WM_KEYDOWN, wParam, lParam);
            return TRUE;
        default: break;
        }
        // Delete and Control keys go on to the editor as they are.
        if (wParam == VK_DELETE || GetKeyState(VK_CONTROL) < 0)
            return FALSE;
    }
    return CEdit::PreTranslateMessage(message, wParam, lParam);
}

void CCellEdit::MoveTo(int row, int column)
{
    if (m_pList)
        m_pList->EditSubItem(row, column);
}

void CCellEdit::OnChar(UINT ch, UINT, UINT)
{
    if (!Navigates()) {
        Default();
        return;
    }
    if (ch == VK_TAB) {
        int column = m_nColumn;
        const int row = GetKeyState(VK_SHIFT) < 0 ? m_pList->PrevEditableCell(m_nRow, column)
                                                    : m_pList->NextEditableCell(m_nRow, column);
        if (row >= 0)
            MoveTo(row, column);
        return;
    }
    if (ch == VK_RETURN) {
        int column = -1;
        const int row = m_nRow + 1 < m_pList->GetItemCount() ? m_pList->NextEditableCell(m_nRow + 1, column) : -1;
        if (row >= 0)
            MoveTo(row, column);
        return;
    }
    if (ch == VK_ESCAPE) {
        m_bCancelled = TRUE;
        // The editor ends on losing the focus: nothing of it may be used after this.
        m_pList->SetFocus();
        return;
    }
    Default();
    if (ch < 0x20)
        return;
    // The character goes in once this returns: measure the text it will make.
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const CString text = GetWindowText();
    const CString typed = text.Left(start) + CString::FromAnsi(std::string(1, static_cast<char>(ch))) + text.Mid(end);
    CClientDC dc(m_pList);
    CFont* old = dc.SelectObject(m_pList->GetFont());
    const int needed = dc.GetTextExtent(typed).cx + 5;
    dc.SelectObject(old);

    CRect rect;
    GetWindowRect(&rect);
    m_pList->ScreenToClient(&rect);
    if (rect.Width() >= needed)
        return;
    CRect client;
    m_pList->GetClientRect(&client);
    rect.right = std::min(rect.left + needed, static_cast<int>(client.right));
    MoveWindow(rect);
}

void CCellEdit::OnKeyDown(UINT ch, UINT, UINT)
{
    if (!Navigates()) {
        Default();
        return;
    }
    const int last = m_pList->GetItemCount() - 1;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (control && ch == VK_END) {
        MoveTo(last, m_nColumn);
    } else if (control && ch == VK_HOME) {
        MoveTo(0, m_nColumn);
    } else if (ch == VK_UP) {
        if (m_nRow > 0)
            MoveTo(m_nRow - 1, m_nColumn);
    } else if (ch == VK_DOWN) {
        if (m_nRow < last)
            MoveTo(m_nRow + 1, m_nColumn);
    } else if (ch == VK_PRIOR || ch == VK_NEXT) {
        // The page keys act when released; the list under the editor must not page meanwhile.
    } else {
        Default();
    }
}

void CCellEdit::OnKeyUp(UINT ch, UINT, UINT)
{
    if (!Navigates() || (ch != VK_PRIOR && ch != VK_NEXT)) {
        Default();
        return;
    }
    const int page = m_pList->GetCountPerPage();
    if (ch == VK_PRIOR)
        MoveTo(std::max(0, m_nRow - page), m_nColumn);
    else
        MoveTo(std::min(m_pList->GetItemCount() - 1, m_nRow + page), m_nColumn);
}

void CCellEdit::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    EndEdit();
    DestroyWindow();
}

void CCellEdit::EndEdit()
{
    const CString text = GetWindowText();
    if (!m_pList || text == m_strInitialText)
        return;
    NMLVDISPINFO info;
    std::string buffer = text.Bytes();
    info.item.mask = LVIF_TEXT;
    info.item.iItem = m_nRow;
    info.item.iSubItem = m_nColumn;
    info.item.pszText = m_bCancelled ? nullptr : buffer.data();
    info.item.cchTextMax = m_bCancelled ? 0 : text.GetLength();
    // The list's own handler stores the text first; a parent that answers
    // non-zero refuses it and gets the old text back.
    if (ctl::SendNotify(m_pList, &info.hdr, LVN_ENDLABELEDIT) != 0)
        m_pList->SetItemText(m_nRow, m_nColumn, m_strInitialText);
}
