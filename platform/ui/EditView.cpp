#include "platform/ui/EditView.h"

#include "platform/draw/TextMeasurer.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Printing.h"

#include <algorithm>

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

} // namespace

CEditView::CEditView() : m_pEdit(std::make_unique<CEdit>()) {}

CEditView::~CEditView() = default;

int CEditView::OnCreate(CREATESTRUCT* cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    if (!m_pEdit->Create(m_dwEditStyle | WS_VISIBLE, CRect(0, 0, cs->cx, cs->cy), this, kEditId))
        return -1;
    m_pEdit->SetLimitText(kStandardMaxText);
    m_pEdit->SetTabStops(m_nTabStops);
    return 0;
}

void CEditView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->MoveWindow(0, 0, cx, cy);
}

void CEditView::OnSetFocus(CWnd*)
{
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->SetFocus();
}

void CEditView::OnEditChange()
{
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
        m_pEdit->EmptyUndoBuffer();
    }
}

void CEditView::SetTabStops(int dialogUnits)
{
    m_nTabStops = dialogUnits;
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->SetTabStops(dialogUnits);
}

BOOL CEditView::RecreateEditCtrl(DWORD style)
{
    if (!m_pEdit->GetSafeHwnd())
        return FALSE;
    CRect place;
    m_pEdit->GetWindowRect(&place);
    ScreenToClient(&place);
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
    fresh->SetModify(modified);
    fresh->SetSel(start, end);
    m_dwEditStyle = style;
    std::swap(m_pEdit, fresh);
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    fresh->DestroyWindow();
    if (hadFocus)
        m_pEdit->SetFocus();
    return TRUE;
}

// --- Commands ----------------------------------------------------------------------------------------

void CEditView::OnEditUndo() { m_pEdit->Undo(); }
void CEditView::OnEditCut() { m_pEdit->Cut(); }
void CEditView::OnEditCopy() { m_pEdit->Copy(); }
void CEditView::OnEditPaste() { m_pEdit->Paste(); }
void CEditView::OnEditClear() { m_pEdit->Clear(); }
void CEditView::OnEditSelectAll() { m_pEdit->SetSel(0, -1); }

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
    return std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
}

BOOL CEditView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CEditView::OnBeginPrinting(CDC*, CPrintInfo*) { m_aPageStart.assign(1, 0); }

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
        while (fit > pos + 1 &&
               dc->GetTextExtent(text.Mid(static_cast<int>(pos), static_cast<int>(fit - pos))).cx > width) {
            // Back to a blank when there is one, else one character less.
            UINT blank = fit - 1;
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

void CEditView::PaginateTo(CDC* dc, const CRect& area, UINT lastPage)
{
    if (m_aPageStart.empty())
        m_aPageStart.assign(1, 0);
    const UINT length = GetBufferLength();
    while (m_aPageStart.size() < lastPage) {
        const UINT start = m_aPageStart.back();
        CRect rect = area;
        const UINT next = PrintInsideRect(dc, rect, start, length);
        if (next >= length || next == start)
            break;
        m_aPageStart.push_back(next);
    }
}

void CEditView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CView::OnPrepareDC(dc, info);
    if (!info)
        return;
    // Pages become known as they are printed: a page goes on while it starts inside the text.
    const UINT page = info->m_nCurPage;
    info->m_bContinuePrinting =
        page >= 1 && page <= m_aPageStart.size() && (page == 1 || m_aPageStart[page - 1] < GetBufferLength());
}

void CEditView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const UINT page = info->m_nCurPage;
    if (page == 0 || page > m_aPageStart.size())
        return;
    const UINT start = m_aPageStart[page - 1];
    CRect rect = info->m_rectDraw;
    const UINT next = PrintInsideRect(dc, rect, start, GetBufferLength());
    if (page == m_aPageStart.size() && next < GetBufferLength() && next != start)
        m_aPageStart.push_back(next);
}
