#pragma once
// An edit control that filters the characters typed into it by a kind
// (digits, signed digits, decimals, letters, path characters, any printable
// character, binary digits) and limits its length. Backspace and Enter
// always pass; a Tab it refuses asks the parent to move the focus (message
// 0x8101, wParam 1 with Shift held, else 0) unless Ctrl is held, when it is
// dropped; any other refused character beeps. The owning form object sees
// every window message first (CHyperCtrl::ControlWindowProc).

#include "platform/core/Types.h"
#include "platform/ui/Edit.h"

class CHyperCtrl;

class CFilterEdit : public CEdit {
public:
    // The kinds of the format word's low four bits.
    enum Kind : WORD {
        kNone = 0,
        kSignedDigits = 1,  // "-0123456789"
        kDigits = 2,        // "0123456789"
        kSignedDecimal = 3, // "-.0123456789"
        kDecimal = 4,       // ".0123456789"
        kLetters = 5,       // ASCII letters only
        kPathChars = 6,     // ASCII letters and ":\~$.0123456789"
        kPrintable = 7,     // every character from 32 up
        kBinary = 8,        // "01"
    };

    // `owner` may be null. The format word packs the kind in bits 0-3 and
    // the maximum length in bits 4-11 (0: no limit).
    CFilterEdit(CHyperCtrl* owner, WORD format);

    // Stores kind and length; with a window, limits its text.
    void SetFormat(WORD format);
    WORD GetFormat() const { return static_cast<WORD>((m_nKind & 0x0F) | ((m_nMaxLength & 0xFF) << 4)); }
    WORD GetKind() const { return m_nKind; }
    WORD GetMaxLength() const { return m_nMaxLength; }
    CHyperCtrl* GetOwnerObject() const { return m_pOwner; }
    void SetOwnerObject(CHyperCtrl* owner) { m_pOwner = owner; }

    // Whether a filter of `kind` lets the character `ch` be typed
    // (Backspace and Enter are not asked).
    static BOOL IsCharAllowed(WORD kind, UINT ch);

    // A non-zero limit is applied again once the window exists.
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id) override;

protected:
    // The owner's hook first; then the filter on WM_CHAR.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // TRUE when the typed character was refused (and dealt with).
    BOOL FilterChar(UINT ch);

    WORD m_nKind = 0;
    WORD m_nMaxLength = 0;
    CHyperCtrl* m_pOwner = nullptr; // not owned
};
