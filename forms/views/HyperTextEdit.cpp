#include "forms/views/HyperTextEdit.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/CommandIds.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <cstdlib>
#include <string>

BEGIN_MESSAGE_MAP(CHyperTextEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The characters that open the editor on the object's own text rather
// than replacing it.
bool KeepsText(UINT ch) { return ch == 0 || ch == 9 || ch == 13 || ch == 27 || ch == '-' || ch == '.'; }

// Below this the text would be less than about 9 pixels high on screen.
constexpr int kReadableHeight = 900;

// Where, in the control's client coordinates, the control lays out its text
// so that its first line falls where the object drew it: `drawn` (the drawn
// text's rectangle) inside `placed` (the control's), both in the view's
// client coordinates, kept at least one line (`lineHeight` pixels) high.
CRect TextPlaceIn(const CRect& placed, const CRect& drawn, DWORD align, int lineHeight)
{
    const int width = placed.Width(), height = placed.Height();
    CRect place(0, 0, width, height);
    if (drawn.IsRectEmpty() || width <= 1)
        return place;
    const auto inset = [width](int by) { return std::clamp(by, 0, width - 1); };
    place.top = std::clamp(static_cast<int>(drawn.top - placed.top), 0, std::max(0, height - lineHeight));
    if (align & ES_RIGHT) {
        place.right -= inset(placed.right - drawn.right);
    } else if (align & ES_CENTER) {
        // The same middle as the drawn text's.
        const int shift = (drawn.left + drawn.right) - (placed.left + placed.right);
        if (shift > 0)
            place.left += inset(shift);
        else
            place.right -= inset(-shift);
    } else {
        place.left += inset(drawn.left - placed.left);
    }
    return place;
}

} // namespace

CHyperTextEdit::CHyperTextEdit() = default;

CHyperTextEdit::~CHyperTextEdit()
{
    if (GetSafeHwnd()) {
        m_bEditing = FALSE;
        DestroyWindow();
    }
}

BOOL CHyperTextEdit::BeginEdit(POINT point, CHyperOb* object, UINT ch)
{
    if (IsEditing())
        EndEdit(TRUE, 0);
    if (IsEditing() || !object || ch == 9)
        return FALSE;
    CString text;
    if (!object->GetText(text))
        return FALSE;
    if (ch == 0 && !object->m_rcText.PtInRect(CPoint(point)))
        return FALSE;
    CHyperRunView* view = RunViewOf(object);
    if (!view)
        return FALSE;
    LOGFONT lf;
    if (!object->GetLogFont(&lf, TRUE))
        return FALSE;
    // A height of 0 (the device's default) measures as the kit's default font.
    if (lf.lfHeight == 0)
        lf = CHyperOb::KitDefaultLogFont();
    const int zoom = view->GetZoom();
    if (lf.lfHeight == 0 || zoom < kReadableHeight / std::abs(static_cast<int>(lf.lfHeight)))
        return FALSE;

    m_pObject = object;
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * zoom / 100);
    m_pFont = std::make_unique<CFont>();
    m_pFont->CreateFontIndirect(&lf);
    TEXTMETRIC tm{};
    {
        CClientDC dc(view);
        CFont* old = dc.SelectObject(m_pFont.get());
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
    }
    const int lineHeight = zoom > 0 ? static_cast<int>(tm.tmHeight) * 100 / zoom : 0;
    const DWORD align = static_cast<DWORD>(object->GetShapeStyle() & (ES_CENTER | ES_RIGHT));
    const DWORD style = align | WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL;
    CRect r = object->m_rcText2.IsRectEmpty() ? object->m_rcText : object->m_rcText2;
    if (r.bottom < r.top + lineHeight + 2)
        r.bottom = r.top + lineHeight + 2;
    view->DocToClientRect(&r);
    if (!Create(style, r, view, m_nControlId)) {
        m_pObject = nullptr;
        m_pFont.reset();
        return FALSE;
    }
    SetFont(m_pFont.get(), TRUE);
    // The text being edited stays where it was drawn: the editor covers the
    // whole text area, its text starts on the drawn text.
    CRect drawn = object->m_rcText;
    view->DocToClientRect(&drawn);
    const CRect place = TextPlaceIn(r, drawn, align, static_cast<int>(tm.tmHeight));
    SetRect(&place);
    m_bEditing = TRUE;

    int caret = 0;
    if (!KeepsText(ch)) {
        text = CString::FromAnsi(std::string(1, static_cast<char>(ch)));
        caret = 1;
    }
    SetWindowText(text);
    SetFocus();
    SetSel(caret, caret);
    SendMessage(EM_SCROLLCARET);
    return TRUE;
}

BOOL CHyperTextEdit::EndEdit(BOOL commit, UINT command)
{
    if (!IsEditing())
        return FALSE;
    if (command >= ID_EDIT_CLEAR && command <= ID_EDIT_REDO) {
        switch (command) {
        case ID_EDIT_CLEAR: SendMessage(WM_CLEAR); break;
        case ID_EDIT_COPY: SendMessage(WM_COPY); break;
        case ID_EDIT_CUT: SendMessage(WM_CUT); break;
        case ID_EDIT_PASTE: SendMessage(WM_PASTE); break;
        case ID_EDIT_UNDO: SendMessage(EM_UNDO); break;
        default: break; // the others of the range have no meaning here
        }
        return TRUE;
    }
    const CString text = GetWindowText();
    // Cleared first: the focus loss that the window's end causes finds no edit.
    m_bEditing = FALSE;
    DestroyWindow();
    m_pFont.reset();
    CHyperOb* object = m_pObject;
    m_pObject = nullptr;
    if (!commit || command == kDesignerEscapeCommand)
        return TRUE;

    CHyperTracker* geometry = object->GetGeometry();
    auto* view = dynamic_cast<CHyperRunView*>(geometry ? geometry->GetSite() : object->GetSite());
    if (!view)
        return TRUE;
    // One step even when nothing changed: the user ended an edit.
    view->PushUndo(new CHyperUndoState(view, kIdsTextEditAction), FALSE);
    CString current;
    object->GetText(current);
    if (!view->IsSelectionSuppressed() && text.Bytes() != current.Bytes() &&
        !view->CheckObjectText(object, text.GetString()))
        return TRUE;
    object->SetText(text.GetString());
    object->OnUpdate(TRUE, FALSE);
    view->UpdateGroups();
    return TRUE;
}

BOOL CHyperTextEdit::IsEditControl(UINT id) const { return IsEditing() && id == m_nControlId; }

BOOL CHyperTextEdit::HitTestText(POINT point) const
{
    return IsEditing() && m_pObject->m_rcText2.PtInRect(CPoint(point));
}

BOOL CHyperTextEdit::HandleEndKey(UINT key)
{
    if (key == VK_ESCAPE) {
        EndEdit(FALSE, 0);
        return TRUE;
    }
    if (key != VK_RETURN)
        return FALSE;
    const bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0;
    if (modified && m_pObject && m_pObject->HasCaption())
        return FALSE; // a line break
    EndEdit(TRUE, 0);
    return TRUE;
}

BOOL CHyperTextEdit::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The keys that end the edit are the editor's, not the frame's
    // accelerators (Escape) nor a default button's (Enter).
    if (IsEditing() && message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
        if (HandleEndKey(static_cast<UINT>(wParam)))
            return TRUE;
        // A line break: the control types it.
        ReplaceSel("\r\n", TRUE);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(message, wParam, lParam);
}

void CHyperTextEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    (void)repeat, (void)flags;
    if (IsEditing() && HandleEndKey(key))
        return;
    Default();
}

void CHyperTextEdit::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    // Clicking elsewhere commits.
    EndEdit(TRUE, 0);
}
