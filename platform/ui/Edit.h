#pragma once
// CEdit: the "EDIT" window class — single-line and multi-line text fields.
// Positions, lengths and the text limit count Windows-1252 characters, and a
// line break of a multi-line edit counts two (CR LF), as the original does.

#include "platform/ui/ControlDefs.h"

#include <functional>
#include <vector>

// The colour and weight of one character of a coloured multi-line edit.
struct EditCharStyle {
    COLORREF colour = 0;
    BOOL bold = FALSE;
};
// Gives the style of each character of `text`, the edit's whole text with
// its line breaks as CR LF (one style per character, the two of a break
// included).
using EditColouring = std::function<void(const CString& text, std::vector<EditCharStyle>& styles)>;

class CEdit : public CWnd {
    DECLARE_DYNCREATE(CEdit)
public:
    CEdit() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Most characters the user may type; 0 for the largest limit.
    void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
    void SetLimitText(UINT maxChars) { SendMessage(EM_LIMITTEXT, maxChars); }
    UINT GetLimitText() const;
    // Selects from `start` to `end` (end -1: to the end; start -1: no selection); the caret goes to `end`.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    void SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }

    // One tab stop for every tab, in dialog units (a quarter of the average character width).
    BOOL SetTabStops(int dialogUnits) { return SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&dialogUnits)) != 0; }

    int GetLineCount() const;
    // The line holding character `charIndex` (-1: the caret's line).
    int LineFromChar(int charIndex = -1) const;
    // The first character of `line` (-1: the caret's line); -1 past the last line.
    int LineIndex(int line = -1) const;
    int LineLength(int charIndex = -1) const;
    // Copies line `line` into `buffer` (no terminating zero); the number of characters copied.
    int GetLine(int line, LPTSTR buffer, int maxLength) const;
    // A multi-line edit lays its text out in `rect` (client coordinates)
    // from then on, with no margin around it; a single-line edit ignores it.
    void SetRect(const RECT* rect);

    // A multi-line edit shows its text in the styles `colouring` gives, now
    // and after every change (a text of more than 4 Mi characters stays
    // plain); an empty function shows it plain again. The text itself (and
    // what it copies) stays plain.
    void SetColouring(EditColouring colouring);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void ConnectWidget() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyText(const CString& text) override;
    CString ReadText() const override;
};
