/*
 * Filters typed characters by a kind and limits the text's length, both unpacked from one format
 * word. OnWndMsg offers a message to the owner first, and FilterChar judges only the WM_CHAR
 * messages the owner leaves. The limit is stored at once but reaches the control only when it has
 * a window.
 */
#include "forms/views/FilterEdit.h"

#include "forms/kit/HyperCtrl.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"

#include <cstring>

CFilterEdit::CFilterEdit(CHyperCtrl* owner, WORD format) : m_pOwner(owner)
{
    SetFormat(format);
}

void CFilterEdit::SetFormat(WORD format)
{
    m_nKind = static_cast<WORD>(format & 0x0F);
    // 0x145 gives kind 5 (letters) and length 0x14, that is 20.
    m_nMaxLength = static_cast<WORD>((format >> 4) & 0xFF);
    // From the constructor there is no window yet, so CreateEx applies the limit. On a live window
    // 0 is passed on too, which lifts an earlier limit.
    if (GetSafeHwnd())
        LimitText(m_nMaxLength);
}

BOOL CFilterEdit::IsCharAllowed(WORD kind, UINT ch)
{
    // Both bounds matter below: strchr would find 0 as the set's terminator, and 0x131 would
    // narrow to '1'.
    if (ch == 0 || ch > 0xFF)
        return FALSE;
    const char c = static_cast<char>(ch);
    const BOOL letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    const auto among = [c](const char* set) { return std::strchr(set, c) != nullptr; };
    switch (kind) {
    case kSignedDigits: return among("-0123456789");
    case kDigits: return among("0123456789");
    case kSignedDecimal: return among("-.0123456789");
    case kDecimal: return among(".0123456789");
    case kLetters: return letter;
    case kPathChars: return letter || among(":\\~$.0123456789");
    case kPrintable: return ch >= 32;
    case kBinary: return among("01");
    default: return FALSE;
    }
}

BOOL CFilterEdit::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                           CWnd* parent, UINT id)
{
    if (!CEdit::CreateEx(exStyle, className, windowName, style, rect, parent, id))
        return FALSE;
    if (m_nMaxLength != 0)
        LimitText(m_nMaxLength);
    return TRUE;
}

BOOL CFilterEdit::FilterChar(UINT ch)
{
    constexpr UINT kBackspace = 8;
    constexpr UINT kEnter = 13;
    constexpr UINT kTab = 9;
    if (ch == kBackspace || ch == kEnter || IsCharAllowed(m_nKind, ch))
        return FALSE;
    // No kind admits character 9, so a Tab always gets here.
    if (ch == kTab) {
        // Ctrl+Tab is dropped; a plain Tab moves along the fields.
        if (GetKeyState(VK_CONTROL) >= 0)
            if (CWnd* parent = GetParent())
                parent->SendMessage(kMsgMoveFocus, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return TRUE;
    }
    MessageBeep(static_cast<UINT>(-1));
    return TRUE;
}

BOOL CFilterEdit::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (m_pOwner && !m_pOwner->IsClosing() && m_pOwner->ControlWindowProc(message, wParam, lParam))
        return TRUE;
    // Returning TRUE keeps the refused character from CEdit, so it is never inserted.
    if (message == WM_CHAR && FilterChar(static_cast<UINT>(wParam))) {
        if (result)
            *result = 0;
        return TRUE;
    }
    return CEdit::OnWndMsg(message, wParam, lParam, result);
}
