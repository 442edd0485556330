#pragma once
// CRichEditCtrl: the "RichEdit20A" window class (and "RICHEDIT" of the first
// version) — a multi-line text with character formats (colour, bold, italic,
// underline, strike-out, protected, face, size) and paragraph formats
// (alignment, indents, tab stops). As in the first version, positions count a
// line break as two characters (CR LF) and texts come and go with CR LF.
// Text streams in and out as plain text (SF_TEXT) or as RTF (SF_RTF: the
// groups, colour and font tables, character formatting, paragraphs, tabs and
// escapes that rich edit writes and the program's editors build).
// Notifications, as the event mask (EM_SETEVENTMASK) asks: EN_CHANGE,
// EN_UPDATE and EN_VSCROLL (after a vertical scroll) with WM_COMMAND;
// EN_SELCHANGE and EN_PROTECTED (before a change
// of protected text, which a non-zero answer refuses) with WM_NOTIFY.
// WM_SETFONT makes the font the default format and that of the whole text.
// Printing lays a range out on a device (EM_FORMATRANGE) in left-aligned
// lines wrapped at spaces; paragraph numbering is kept but no bullet is drawn.

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"

// WM_COMMAND notification: the text scrolled vertically (event mask ENM_SCROLL).
inline constexpr UINT EN_VSCROLL = 0x0602;

// A range of text laid out on a device (EM_FORMATRANGE): drawn on `hdc`,
// measured on `hdcTarget` (`hdc` when null); rectangles in twips.
struct FORMATRANGE {
    HDC hdc = nullptr;
    HDC hdcTarget = nullptr;
    RECT rc;     // where the text goes
    RECT rcPage; // the whole page
    CHARRANGE chrg; // cpMax -1: to the end
};

// Sent to a rich edit control right after its text is painted, when its
// class maps it: wParam is a DC on the client area (HDC), so that the class
// may draw over the text. Nothing to answer.
inline constexpr UINT kRichEditPaintOver = 0x7F01;

class CRichEditCtrl : public CWnd {
    DECLARE_DYNCREATE(CRichEditCtrl)
public:
    CRichEditCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // --- Text and selection --------------------------------------------------
    long GetTextLength() const;
    int GetLineCount() const;
    int GetLine(int line, LPTSTR buffer, int maxLength) const;
    int LineIndex(int line = -1) const;
    int LineFromChar(long charIndex) const;
    int LineLength(int charIndex = -1) const;
    void LineScroll(int lines, int chars = 0);
    int GetFirstVisibleLine() const;
    void GetSel(CHARRANGE& range) const;
    void GetSel(long& start, long& end) const;
    void SetSel(CHARRANGE& range);
    void SetSel(long start, long end);
    CString GetSelText() const;
    long GetTextRange(int first, int last, CString& text) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    WORD GetSelectionType() const;
    void HideSelection(BOOL hide, BOOL permanent);
    long FindText(DWORD flags, FINDTEXTEX* find) const;
    CPoint GetCharPos(long charIndex) const;
    int CharFromPos(CPoint point) const;
    CPoint PosFromChar(UINT charIndex) const;

    // --- Formats -------------------------------------------------------------
    DWORD GetDefaultCharFormat(CHARFORMAT& format) const;
    BOOL SetDefaultCharFormat(CHARFORMAT& format);
    DWORD GetSelectionCharFormat(CHARFORMAT& format) const;
    BOOL SetSelectionCharFormat(CHARFORMAT& format);
    BOOL SetWordCharFormat(CHARFORMAT& format);
    DWORD GetParaFormat(PARAFORMAT& format) const;
    BOOL SetParaFormat(PARAFORMAT& format);
    COLORREF SetBackgroundColor(BOOL sysColor, COLORREF color);

    // --- Streams -------------------------------------------------------------
    // SF_TEXT or SF_RTF, with SFF_SELECTION to replace or give the selection only.
    long StreamIn(int format, EDITSTREAM& stream);
    long StreamOut(int format, EDITSTREAM& stream);

    // --- State, undo, clipboard ---------------------------------------------------
    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD mask);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void LimitText(long limit = 0);
    long GetLimitText() const;
    UINT GetOptions() const;
    void SetOptions(WORD operation, DWORD flags);
    BOOL SetTargetDevice(HDC dc, long lineWidth);
    BOOL CanUndo() const;
    BOOL CanRedo() const;
    BOOL Undo();
    BOOL Redo();
    void EmptyUndoBuffer();
    UINT SetUndoLimit(UINT limit);
    void StopGroupTyping();
    BOOL CanPaste(UINT format = 0) const;
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    void GetRect(RECT* rect) const;
    void SetRect(const RECT* rect);
    // Lays out (and with `display` draws) the range's text within its
    // rectangle; answers the position of the first character that did not fit.
    long FormatRange(FORMATRANGE* formatRange, BOOL display = TRUE);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyText(const CString& text) override;
    CString ReadText() const override;
};

namespace ctl {
// The RTF reader and writer of the rich edit control, for code that handles
// RTF without a window: the plain text of an RTF document (line breaks CR LF).
CString RtfToPlainText(const std::string& rtf);
} // namespace ctl
