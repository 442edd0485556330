#pragma once
// What the files of the rich edit control share: the formats' own properties,
// the conversions between the control's formats and Qt's, the RTF reader, and
// the widget that stands for the control. Not for callers outside platform/ui.

#include "platform/ui/ControlDefs.h"
#include "platform/ui/RichEditCtrl.h"

#include <QTextCharFormat>
#include <QTextEdit>

#include <map>
#include <string>
#include <vector>

class QMimeData;

namespace richedit {

// Character and paragraph properties Qt does not have, kept on the formats.
enum : int {
    kProtected = QTextFormat::UserProperty + 1,
    kLink,
    kCharSet,
    kPitch,
    kOffset,
    kHeight,
    kAutoColor,
    kParaStart = QTextFormat::UserProperty + 20,
    kParaRight,
    kParaOffset,
    kParaTabs,
    kParaNumbering,
    kParaAlignment,
};

constexpr LONG kDefaultLimit = 32767;
constexpr LONG kDefaultTabTwips = 720;

inline COLORREF ToColorRef(const QColor& c) { return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue())); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Line breaks: CR LF in the program's texts, one paragraph separator inside the widget.
QString ToWidgetText(const CString& text);
CString FromWidgetText(QString text);

inline int TwipsToPixels(LONG twips, int dpi) { return static_cast<int>((static_cast<long long>(twips) * dpi + 720) / 1440); }

// Character formats
void ApplyCharFormat(QTextCharFormat& f, const CHARFORMAT& cf);
CHARFORMAT ReadCharFormat(const QTextCharFormat& f, const QFont& base);
// The mask bits on which two formats agree.
DWORD Agreeing(const CHARFORMAT& a, const CHARFORMAT& b);

// Paragraph formats
void ApplyParaFormat(QTextBlockFormat& f, const PARAFORMAT& pf, int dpi);
PARAFORMAT ReadParaFormat(const QTextBlockFormat& f);
bool SameParaFormat(const PARAFORMAT& a, const PARAFORMAT& b);

// RTF

struct RtfChar {
    bool bold = false, italic = false, underline = false, strike = false, protect = false;
    int color = -1; // index into the colour table; -1 automatic
    int font = -1;  // index into the font table; -1 the default face
    int halfPoints = 0; // 0: the default size
    bool operator==(const RtfChar&) const = default;
};

struct RtfPara {
    PARAFORMAT pf;
};

struct RtfRun {
    std::string text; // Windows-1252; '\n' ends a paragraph
    RtfChar format;
    PARAFORMAT para;  // the paragraph's format, for the run that ends it with '\n'
};

struct RtfDocument {
    std::vector<RtfRun> runs;
    std::vector<int> colors; // COLORREF, or -1 for the automatic entry
    std::map<int, std::string> fonts;
    PARAFORMAT lastPara;
};

PARAFORMAT PlainPara();

// Reads the RTF that rich edit writes and the program's editors build: groups,
// the font and colour tables, character formatting (\b \i \ul \strike \protect
// \cf \f \fs \plain), paragraphs (\par \pard \ql \qr \qc \li \ri \fi \tx),
// \tab, \line, escapes (\\ \{ \} \'hh \~ \u) and the usual quotes and dashes.
// Other destinations are skipped.
RtfDocument ParseRtf(const std::string& in);

// Appends `text` (Windows-1252) to `out` as RTF: backslashes, braces and tabs
// escaped, bytes above 127 as \'hh.
void AppendEscaped(std::string& out, const std::string& text);

// Keys: a key the widget is receiving reaches the window as WM_KEYDOWN / WM_CHAR
// first; when the window's handler asks for the default, the widget types it
// itself. Only keys the program sends (SendMessage, PostMessage) are typed by
// DefWindowProc. The watcher tells which object a key event is on its way to.
extern QObject* g_keyTarget;
void EnsureKeyWatcher();

// The widget that stands for the control.
class RichEditWidget : public QTextEdit {
public:
    explicit RichEditWidget(QWidget* parent);

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<RichEditWidget*>(this)); }
    DWORD Style() const { return ctl::StyleOf(Handle()); }
    CWnd* Wnd() const { return CWnd::FromHandle(Handle()); }
    int Dpi() const { return logicalDpiX() > 0 ? logicalDpiX() : 96; }
    void SetMargins(int left, int top, int right, int bottom) { setViewportMargins(left, top, right, bottom); }

    // --- Positions: the program counts CR LF, the document one separator. -------------
    LONG Length() const;
    LONG ToRich(int q) const;
    int ToQtPos(LONG r) const;
    CHARRANGE Selection() const;
    void Select(LONG start, LONG end);
    CString Text(int qStart, int qEnd) const;
    CString AllText() const { return Text(0, document()->characterCount() - 1); }

    // --- Notifications -----------------------------------------------------------------
    void Flush();
    bool RangeProtected(LONG richStart, LONG richEnd) const;

    // EN_PROTECTED before a change of protected text; true when the change may go on.
    bool MayChange(LONG richStart, LONG richEnd, UINT message, WPARAM wParam, LPARAM lParam);

    // --- Changes -----------------------------------------------------------------------
    // Inserts `text` in place of the selection, cut to the text limit; the characters inserted.
    LONG InsertAtSelection(const CString& text);
    void SetAllText(const CString& text);
    void RebuildDefault();

    // Gives the characters from `start` to `end` (document positions) the parts of `cf` its mask names.
    void Format(int start, int end, const CHARFORMAT& cf);
    CHARFORMAT FormatOf(int start, int end) const;

    // --- Streams -----------------------------------------------------------------------
    LONG InsertRtf(const std::string& rtf, bool selectionOnly);
    std::string WriteRtf(int start, int end) const;

    // --- Clipboard ------------------------------------------------------------------------
    void CutSelection(UINT message);
    void PasteText();

    DWORD eventMask = ENM_NONE;
    LONG limit = kDefaultLimit;
    CHARFORMAT defaultCf;
    QTextCharFormat defaultQt;
    COLORREF background = 0xFFFFFFFF;
    DWORD options = 0;
    CHARRANGE lastSel;
    int formatting = 0;
    bool pendingChange = false;
    bool flushing = false;
    bool selectionHidden = false;

    bool event(QEvent* e) override;

protected:
    bool viewportEvent(QEvent* e) override;

    // A class that maps kRichEditPaintOver draws over the painted text, in client coordinates.
    void PaintOver();
    bool InDialog() const;
    UINT DialogCode() const;
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
};

inline RichEditWidget* EditOf(const CWnd* wnd) { return wnd ? dynamic_cast<RichEditWidget*>(wnd->GetWidget()) : nullptr; }

// Range formatting (printing), RichEditPrint.cpp: lays the text out on the
// target device; draws it there when `render`.
LONG FormatRangeOn(RichEditWidget& edit, FORMATRANGE& range, bool render);

} // namespace richedit
