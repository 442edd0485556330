#include "platform/ui/RichEditCtrl.h"

#include "platform/draw/DC.h"
#include "platform/ui/QtBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CRichEditCtrl, CWnd)

namespace {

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
constexpr LONG kLimitWhenZero = 64000;
constexpr LONG kDefaultTabTwips = 720;
constexpr int kChunk = 4096;

COLORREF ToColorRef(const QColor& c) { return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue())); }
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Line breaks: CR LF in the program's texts, one paragraph separator inside the widget.
QString ToWidgetText(const CString& text)
{
    std::string bytes;
    const std::string& in = text.Bytes();
    bytes.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            bytes += '\n';
            if (i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
        } else {
            bytes += in[i];
        }
    }
    return QString::fromUtf8(AnsiToUtf8(bytes));
}

CString FromWidgetText(QString text)
{
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    std::string ansi = Utf8ToAnsi(text.toUtf8().toStdString());
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 16);
    for (char c : ansi) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return CString::FromAnsi(out);
}

int TwipsToPixels(LONG twips, int dpi) { return static_cast<int>((static_cast<long long>(twips) * dpi + 720) / 1440); }

// ---------------------------------------------------------------------------
// Character formats

void ApplyCharFormat(QTextCharFormat& f, const CHARFORMAT& cf)
{
    if (cf.dwMask & CFM_BOLD)
        f.setFontWeight((cf.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC)
        f.setFontItalic((cf.dwEffects & CFE_ITALIC) != 0);
    if (cf.dwMask & CFM_UNDERLINE)
        f.setFontUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
    if (cf.dwMask & CFM_STRIKEOUT)
        f.setFontStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
    if (cf.dwMask & CFM_PROTECTED)
        f.setProperty(kProtected, (cf.dwEffects & CFE_PROTECTED) != 0);
    if (cf.dwMask & CFM_LINK)
        f.setProperty(kLink, (cf.dwEffects & CFE_LINK) != 0);
    if (cf.dwMask & CFM_COLOR) {
        if (cf.dwEffects & CFE_AUTOCOLOR) {
            f.clearForeground();
            f.setProperty(kAutoColor, true);
        } else {
            f.setForeground(ToQColor(cf.crTextColor));
            f.clearProperty(kAutoColor);
        }
    }
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) {
        f.setFontPointSize(cf.yHeight / 20.0);
        f.setProperty(kHeight, static_cast<int>(cf.yHeight));
    }
    if (cf.dwMask & CFM_OFFSET)
        f.setProperty(kOffset, static_cast<int>(cf.yOffset));
    if (cf.dwMask & CFM_CHARSET)
        f.setProperty(kCharSet, static_cast<int>(cf.bCharSet));
    if (cf.dwMask & CFM_FACE) {
        const std::string face(cf.szFaceName, strnlen(cf.szFaceName, LF_FACESIZE));
        f.setFontFamilies(QStringList{QString::fromUtf8(AnsiToUtf8(face))});
        f.setProperty(kPitch, static_cast<int>(cf.bPitchAndFamily));
    }
}

CHARFORMAT ReadCharFormat(const QTextCharFormat& f, const QFont& base)
{
    CHARFORMAT cf;
    cf.dwMask = CFM_ALL;
    if (f.fontWeight() >= QFont::DemiBold) cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic()) cf.dwEffects |= CFE_ITALIC;
    if (f.fontUnderline()) cf.dwEffects |= CFE_UNDERLINE;
    if (f.fontStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
    if (f.boolProperty(kProtected)) cf.dwEffects |= CFE_PROTECTED;
    if (f.boolProperty(kLink)) cf.dwEffects |= CFE_LINK;
    if (f.foreground().style() == Qt::NoBrush) {
        cf.dwEffects |= CFE_AUTOCOLOR;
        cf.crTextColor = 0;
    } else {
        cf.crTextColor = ToColorRef(f.foreground().color());
    }
    if (f.hasProperty(kHeight))
        cf.yHeight = f.intProperty(kHeight);
    else if (f.fontPointSize() > 0)
        cf.yHeight = static_cast<LONG>(f.fontPointSize() * 20 + 0.5);
    else
        cf.yHeight = static_cast<LONG>((base.pointSizeF() > 0 ? base.pointSizeF() : 10) * 20 + 0.5);
    cf.yOffset = f.intProperty(kOffset);
    cf.bCharSet = static_cast<BYTE>(f.hasProperty(kCharSet) ? f.intProperty(kCharSet) : static_cast<int>(DEFAULT_CHARSET));
    cf.bPitchAndFamily = static_cast<BYTE>(f.intProperty(kPitch));
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? base.family() : families.first();
    const std::string face = Utf8ToAnsi(family.toUtf8().toStdString());
    std::strncpy(cf.szFaceName, face.c_str(), LF_FACESIZE - 1);
    return cf;
}

// The mask bits on which two formats agree.
DWORD Agreeing(const CHARFORMAT& a, const CHARFORMAT& b)
{
    DWORD mask = CFM_ALL;
    const DWORD effects = a.dwEffects ^ b.dwEffects;
    for (DWORD bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_PROTECTED, CFM_LINK})
        if (effects & bit)
            mask &= ~bit;
    if ((effects & CFE_AUTOCOLOR) || a.crTextColor != b.crTextColor) mask &= ~CFM_COLOR;
    if (a.yHeight != b.yHeight) mask &= ~CFM_SIZE;
    if (a.yOffset != b.yOffset) mask &= ~CFM_OFFSET;
    if (a.bCharSet != b.bCharSet) mask &= ~CFM_CHARSET;
    if (std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) != 0) mask &= ~CFM_FACE;
    return mask;
}

// ---------------------------------------------------------------------------
// Paragraph formats

void ApplyParaFormat(QTextBlockFormat& f, const PARAFORMAT& pf, int dpi)
{
    LONG start = f.hasProperty(kParaStart) ? f.intProperty(kParaStart) : 0;
    LONG right = f.intProperty(kParaRight);
    LONG offset = f.intProperty(kParaOffset);
    if (pf.dwMask & PFM_STARTINDENT)
        start = pf.dxStartIndent;
    if (pf.dwMask & PFM_OFFSETINDENT)
        start += pf.dxStartIndent;
    if (pf.dwMask & PFM_RIGHTINDENT)
        right = pf.dxRightIndent;
    if (pf.dwMask & PFM_OFFSET)
        offset = pf.dxOffset;
    f.setProperty(kParaStart, static_cast<int>(start));
    f.setProperty(kParaRight, static_cast<int>(right));
    f.setProperty(kParaOffset, static_cast<int>(offset));
    f.setLeftMargin(TwipsToPixels(start + offset, dpi));
    f.setTextIndent(-TwipsToPixels(offset, dpi));
    f.setRightMargin(TwipsToPixels(right, dpi));
    if (pf.dwMask & PFM_ALIGNMENT) {
        f.setProperty(kParaAlignment, static_cast<int>(pf.wAlignment));
        f.setAlignment(pf.wAlignment == PFA_RIGHT ? Qt::AlignRight : pf.wAlignment == PFA_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    if (pf.dwMask & PFM_NUMBERING)
        f.setProperty(kParaNumbering, static_cast<int>(pf.wNumbering)); // kept for EM_GETPARAFORMAT; no bullet is drawn
    if (pf.dwMask & PFM_TABSTOPS) {
        QList<QVariant> twips;
        QList<QTextOption::Tab> tabs;
        const int count = std::clamp<int>(pf.cTabCount, 0, MAX_TAB_STOPS);
        for (int i = 0; i < count; ++i) {
            const LONG t = pf.rgxTabs[i] & 0x00FFFFFF;
            twips.append(static_cast<int>(pf.rgxTabs[i]));
            tabs.append(QTextOption::Tab(TwipsToPixels(t, dpi), QTextOption::LeftTab));
        }
        f.setProperty(kParaTabs, twips);
        f.setTabPositions(tabs);
    }
}

PARAFORMAT ReadParaFormat(const QTextBlockFormat& f)
{
    PARAFORMAT pf;
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
    pf.dxStartIndent = f.intProperty(kParaStart);
    pf.dxRightIndent = f.intProperty(kParaRight);
    pf.dxOffset = f.intProperty(kParaOffset);
    pf.wAlignment = static_cast<WORD>(f.hasProperty(kParaAlignment) ? f.intProperty(kParaAlignment) : PFA_LEFT);
    pf.wNumbering = static_cast<WORD>(f.intProperty(kParaNumbering));
    const QList<QVariant> tabs = f.property(kParaTabs).toList();
    pf.cTabCount = static_cast<SHORT>(std::min<qsizetype>(tabs.size(), MAX_TAB_STOPS));
    for (int i = 0; i < pf.cTabCount; ++i)
        pf.rgxTabs[i] = tabs[i].toInt();
    return pf;
}

bool SameParaFormat(const PARAFORMAT& a, const PARAFORMAT& b)
{
    if (a.dxStartIndent != b.dxStartIndent || a.dxRightIndent != b.dxRightIndent || a.dxOffset != b.dxOffset ||
        a.wAlignment != b.wAlignment || a.wNumbering != b.wNumbering || a.cTabCount != b.cTabCount)
        return false;
    return std::equal(a.rgxTabs, a.rgxTabs + a.cTabCount, b.rgxTabs);
}

// ---------------------------------------------------------------------------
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

PARAFORMAT PlainPara()
{
    PARAFORMAT pf;
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
    pf.wAlignment = PFA_LEFT;
    return pf;
}

// Reads the RTF that rich edit writes and the program's editors build: groups,
// the font and colour tables, character formatting (\b \i \ul \strike \protect
// \cf \f \fs \plain), paragraphs (\par \pard \ql \qr \qc \li \ri \fi \tx),
// \tab, \line, escapes (\\ \{ \} \'hh \~ \u) and the usual quotes and dashes.
// Other destinations are skipped.
RtfDocument ParseRtf(const std::string& in)
{
    RtfDocument doc;
    enum class Dest { Text, Skip, FontTable, ColorTable };
    struct State {
        RtfChar chr;
        Dest dest = Dest::Text;
        int uc = 1;
    };
    std::vector<State> stack{State{}};
    PARAFORMAT para = PlainPara();
    int red = 0, green = 0, blue = 0;
    bool colorSet = false;
    int fontIndex = 0;
    std::string fontName;
    int skip = 0; // characters still to skip after \u
    bool starNext = false;

    auto put = [&](char c) {
        State& s = stack.back();
        if (skip > 0) {
            --skip;
            return;
        }
        if (s.dest == Dest::FontTable) {
            if (c == ';') {
                doc.fonts[fontIndex] = fontName;
                fontName.clear();
            } else {
                fontName += c;
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (c == ';') {
                doc.colors.push_back(colorSet ? static_cast<int>(RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue))) : -1);
                red = green = blue = 0;
                colorSet = false;
            }
            return;
        }
        if (s.dest != Dest::Text)
            return;
        const RtfChar& f = s.chr;
        if (doc.runs.empty() || (!doc.runs.back().text.empty() &&
                                 (doc.runs.back().text.back() == '\n' || !(doc.runs.back().format == f)))) {
            doc.runs.push_back(RtfRun{{}, f, {}});
        } else if (doc.runs.back().text.empty()) {
            doc.runs.back().format = f;
        }
        doc.runs.back().text += c;
        if (c == '\n')
            doc.runs.back().para = para;
    };

    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        const char c = in[i];
        if (c == '{') {
            stack.push_back(stack.back());
            ++i;
            continue;
        }
        if (c == '}') {
            const Dest closing = stack.back().dest;
            if (closing == Dest::FontTable && !fontName.empty()) {
                doc.fonts[fontIndex] = fontName;
                fontName.clear();
            }
            if (stack.size() > 1)
                stack.pop_back();
            else
                break;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            put(c);
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n)
            break;
        const char s = in[i];
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            ++i;
            switch (s) {
            case '\\': case '{': case '}': put(s); break;
            case '~': put('\xA0'); break;
            case '_': put('-'); break;
            case '-': break;
            case '*': starNext = true; break;
            case '\r': case '\n': put('\n'); break;
            case '\'': {
                if (i + 2 <= n) {
                    const std::string hex = in.substr(i, 2);
                    char* end = nullptr;
                    const long v = std::strtol(hex.c_str(), &end, 16);
                    if (end == hex.c_str() + 2)
                        put(static_cast<char>(v));
                    i += 2;
                }
                break;
            }
            default: break;
            }
            continue;
        }
        std::string word;
        while (i < n && std::isalpha(static_cast<unsigned char>(in[i])))
            word += in[i++];
        bool hasParam = false;
        long param = 0;
        if (i < n && (in[i] == '-' || std::isdigit(static_cast<unsigned char>(in[i])))) {
            const size_t start = i;
            if (in[i] == '-')
                ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(in[i])))
                ++i;
            param = std::strtol(in.substr(start, i - start).c_str(), nullptr, 10);
            hasParam = true;
        }
        if (i < n && in[i] == ' ')
            ++i;
        State& st = stack.back();
        const bool on = !hasParam || param != 0;
        if (starNext) {
            starNext = false;
            st.dest = Dest::Skip;
            continue;
        }
        if (word == "fonttbl") st.dest = Dest::FontTable;
        else if (word == "colortbl") st.dest = Dest::ColorTable;
        else if (word == "stylesheet" || word == "info" || word == "pict" || word == "object" || word == "header" ||
                 word == "footer" || word == "listtable" || word == "listoverridetable" || word == "generator" ||
                 word == "themedata" || word == "colorschememapping" || word == "latentstyles" || word == "datastore" ||
                 word == "xmlnstbl" || word == "rsidtbl" || word == "filetbl" || word == "revtbl" || word == "fldinst")
            st.dest = Dest::Skip;
        else if (st.dest == Dest::ColorTable) {
            if (word == "red") { red = static_cast<int>(param); colorSet = true; }
            else if (word == "green") { green = static_cast<int>(param); colorSet = true; }
            else if (word == "blue") { blue = static_cast<int>(param); colorSet = true; }
        } else if (st.dest == Dest::FontTable) {
            if (word == "f") {
                fontIndex = static_cast<int>(param);
                fontName.clear();
            }
        } else if (word == "par" || word == "line") put('\n');
        else if (word == "tab") put('\t');
        else if (word == "b") st.chr.bold = on;
        else if (word == "i") st.chr.italic = on;
        else if (word == "ul") st.chr.underline = on;
        else if (word == "ulnone") st.chr.underline = false;
        else if (word == "strike") st.chr.strike = on;
        else if (word == "protect") st.chr.protect = on;
        else if (word == "cf") st.chr.color = static_cast<int>(param);
        else if (word == "f") st.chr.font = static_cast<int>(param);
        else if (word == "fs") st.chr.halfPoints = static_cast<int>(param);
        else if (word == "plain") st.chr = RtfChar{};
        else if (word == "pard") para = PlainPara();
        else if (word == "ql") para.wAlignment = PFA_LEFT;
        else if (word == "qr") para.wAlignment = PFA_RIGHT;
        else if (word == "qc") para.wAlignment = PFA_CENTER;
        else if (word == "qj") para.wAlignment = PFA_LEFT;
        else if (word == "fi") para.dxOffset = -param;
        else if (word == "li") para.dxStartIndent = param;
        else if (word == "ri") para.dxRightIndent = param;
        else if (word == "tx") {
            if (para.cTabCount < MAX_TAB_STOPS)
                para.rgxTabs[para.cTabCount++] = param;
        } else if (word == "uc") st.uc = static_cast<int>(param);
        else if (word == "u") {
            const auto code = static_cast<char16_t>(static_cast<SHORT>(param));
            const std::string ansi = Utf8ToAnsi(QString(QChar(code)).toUtf8().toStdString());
            for (char a : ansi)
                put(a);
            skip = st.uc;
        } else if (word == "emdash") put('\x97');
        else if (word == "endash") put('\x96');
        else if (word == "lquote") put('\x91');
        else if (word == "rquote") put('\x92');
        else if (word == "ldblquote") put('\x93');
        else if (word == "rdblquote") put('\x94');
        else if (word == "bullet") put('\x95');
        // Other control words (\rtf1, \ansi, \deff, \viewkind...) change nothing shown.
    }
    // The "fi" offset: rich edit's offset is the indent of the lines after the first.
    doc.lastPara = para;
    for (RtfRun& run : doc.runs)
        if (!run.text.empty() && run.text.back() == '\n' && run.para.dxOffset != 0) {
            // \fi is the first line relative to \li; PARAFORMAT's offset is the other lines relative to the first.
            run.para.dxStartIndent += -run.para.dxOffset;
        }
    if (doc.lastPara.dxOffset != 0)
        doc.lastPara.dxStartIndent += -doc.lastPara.dxOffset;
    return doc;
}

void AppendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (b >= 0x80) {
            static const char* const hex = "0123456789abcdef";
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += c;
        }
    }
}

// ---------------------------------------------------------------------------
// Keys: a key the widget is receiving reaches the window as WM_KEYDOWN / WM_CHAR
// first; when the window's handler asks for the default, the widget types it
// itself. Only keys the program sends (SendMessage, PostMessage) are typed by
// DefWindowProc. The watcher tells which object a key event is on its way to.

QObject* g_keyTarget = nullptr;

class KeyWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: g_keyTarget = watched; break;
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: g_keyTarget = nullptr; break;
        default:
            if (e->type() == PostedMessageEvent::kType)
                g_keyTarget = nullptr;
            break;
        }
        return false;
    }
};

void EnsureKeyWatcher()
{
    static QPointer<KeyWatcher> watcher;
    if (!watcher && qApp) {
        watcher = new KeyWatcher(qApp);
        qApp->installEventFilter(watcher);
    }
}

// ---------------------------------------------------------------------------
// The widget

class RichEditWidget : public QTextEdit {
public:
    explicit RichEditWidget(QWidget* parent) : QTextEdit(parent)
    {
        setAcceptRichText(false);
        setUndoRedoEnabled(true);
        document()->setDocumentMargin(1);
        defaultCf = ReadCharFormat(QTextCharFormat(), font());
        defaultCf.dwEffects = CFE_AUTOCOLOR;
        RebuildDefault();
        setTabStopDistance(TwipsToPixels(kDefaultTabTwips, Dpi()));
        QObject::connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (!formatting && (removed != 0 || added != 0))
                pendingChange = true;
        });
        lastSel = Selection();
        // The text scrolled vertically (by the bar, the wheel or the caret).
        QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
            if ((eventMask & ENM_SCROLL) && Wnd())
                ctl::SendCommandNotify(Handle(), EN_VSCROLL);
        });
    }

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<RichEditWidget*>(this)); }
    DWORD Style() const { return ctl::StyleOf(Handle()); }
    CWnd* Wnd() const { return CWnd::FromHandle(Handle()); }
    int Dpi() const { return logicalDpiX() > 0 ? logicalDpiX() : 96; }
    void SetMargins(int left, int top, int right, int bottom) { setViewportMargins(left, top, right, bottom); }

    // --- Positions: the program counts CR LF, the document one separator. -------------
    LONG Length() const
    {
        const QTextDocument* doc = document();
        return static_cast<LONG>(doc->characterCount() - 1 + doc->blockCount() - 1);
    }
    LONG ToRich(int q) const
    {
        const QTextBlock block = document()->findBlock(q);
        return static_cast<LONG>(q + std::max(0, block.blockNumber()));
    }
    int ToQtPos(LONG r) const
    {
        const QTextDocument* doc = document();
        r = std::clamp<LONG>(r, 0, Length());
        int lo = 0, hi = doc->blockCount() - 1;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (doc->findBlockByNumber(mid).position() + mid <= r)
                lo = mid;
            else
                hi = mid - 1;
        }
        const QTextBlock block = doc->findBlockByNumber(lo);
        const int offset = std::min<int>(static_cast<int>(r - (block.position() + lo)), block.length() - 1);
        return block.position() + offset;
    }

    CHARRANGE Selection() const
    {
        const QTextCursor c = textCursor();
        return CHARRANGE{ToRich(c.selectionStart()), ToRich(c.selectionEnd())};
    }

    void Select(LONG start, LONG end)
    {
        const LONG length = Length();
        QTextCursor c = textCursor();
        if (start == 0 && end == -1) {
            c.setPosition(0);
            c.setPosition(ToQtPos(length), QTextCursor::KeepAnchor);
        } else if (start < 0) {
            c.setPosition(c.selectionEnd());
        } else {
            if (end < 0 || end > length)
                end = length;
            c.setPosition(ToQtPos(start));
            c.setPosition(ToQtPos(end), QTextCursor::KeepAnchor);
        }
        setTextCursor(c);
    }

    CString Text(int qStart, int qEnd) const
    {
        QTextCursor c(document());
        c.setPosition(qStart);
        c.setPosition(qEnd, QTextCursor::KeepAnchor);
        return FromWidgetText(c.selectedText());
    }
    CString AllText() const { return Text(0, document()->characterCount() - 1); }

    // --- Notifications -----------------------------------------------------------------
    void Flush()
    {
        if (flushing || !Wnd())
            return;
        flushing = true;
        const QPointer<RichEditWidget> alive(this);
        for (int round = 0; round < 8 && alive; ++round) {
            bool did = false;
            const CHARRANGE sel = Selection();
            if (sel.cpMin != lastSel.cpMin || sel.cpMax != lastSel.cpMax) {
                lastSel = sel;
                did = true;
                if (eventMask & ENM_SELCHANGE) {
                    SELCHANGE nm;
                    nm.chrg = sel;
                    nm.seltyp = sel.cpMin == sel.cpMax ? SEL_EMPTY : SEL_TEXT;
                    ctl::SendNotify(Handle(), &nm.nmhdr, EN_SELCHANGE);
                }
            }
            if (alive && pendingChange) {
                pendingChange = false;
                did = true;
                if (eventMask & ENM_UPDATE)
                    ctl::SendCommandNotify(Handle(), EN_UPDATE);
                if (alive && (eventMask & ENM_CHANGE))
                    ctl::SendCommandNotify(Handle(), EN_CHANGE);
            }
            if (!did)
                break;
        }
        if (alive)
            flushing = false;
    }

    bool RangeProtected(LONG richStart, LONG richEnd) const
    {
        const int start = ToQtPos(richStart), end = ToQtPos(richEnd);
        if (start == end) {
            if (document()->isEmpty())
                return defaultQt.boolProperty(kProtected);
            QTextCursor c(document());
            c.setPosition(start > 0 ? start : std::min(1, document()->characterCount() - 1));
            return c.charFormat().boolProperty(kProtected);
        }
        for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
            QTextCharFormat last = block.charFormat();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                last = fragment.charFormat();
                if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                    continue;
                if (fragment.charFormat().boolProperty(kProtected))
                    return true;
            }
            // The line break at the block's end carries the format of the text before it.
            const int separator = block.position() + block.length() - 1;
            if (separator >= start && separator < end && block.next().isValid() && last.boolProperty(kProtected))
                return true;
        }
        return false;
    }

    // EN_PROTECTED before a change of protected text; true when the change may go on.
    bool MayChange(LONG richStart, LONG richEnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (!(eventMask & ENM_PROTECTED) || !Wnd() || !RangeProtected(richStart, richEnd))
            return true;
        ENPROTECTED nm;
        nm.msg = message;
        nm.wParam = wParam;
        nm.lParam = lParam;
        nm.chrg = CHARRANGE{richStart, richEnd};
        return ctl::SendNotify(Handle(), &nm.nmhdr, EN_PROTECTED) == 0;
    }

    // --- Changes -----------------------------------------------------------------------
    // Inserts `text` in place of the selection, cut to the text limit; the characters inserted.
    LONG InsertAtSelection(const CString& text)
    {
        const CHARRANGE sel = Selection();
        const LONG room = std::max<LONG>(0, limit - (Length() - (sel.cpMax - sel.cpMin)));
        CString cut = text;
        if (cut.GetLength() > room) {
            cut = cut.Left(room);
            if (cut.GetLength() > 0 && cut[cut.GetLength() - 1] == '\r')
                cut = cut.Left(cut.GetLength() - 1);
        }
        QTextCursor c = textCursor();
        c.insertText(ToWidgetText(cut));
        setTextCursor(c);
        return cut.GetLength();
    }

    void SetAllText(const CString& text)
    {
        ++formatting;
        document()->clear();
        QTextCursor c(document());
        c.setBlockCharFormat(defaultQt);
        c.insertText(ToWidgetText(text.GetLength() > limit ? text.Left(limit) : text), defaultQt);
        c.setPosition(0);
        setTextCursor(c);
        setCurrentCharFormat(defaultQt);
        --formatting;
        document()->clearUndoRedoStacks();
        document()->setModified(false);
        pendingChange = true;
    }

    void RebuildDefault()
    {
        QTextCharFormat f;
        f.setFontWeight(QFont::Normal);
        f.setFontItalic(false);
        f.setFontUnderline(false);
        f.setFontStrikeOut(false);
        CHARFORMAT all = defaultCf;
        all.dwMask = CFM_ALL;
        ApplyCharFormat(f, all);
        defaultQt = f;
        QFont font = document()->defaultFont();
        const std::string face(defaultCf.szFaceName, strnlen(defaultCf.szFaceName, LF_FACESIZE));
        if (!face.empty())
            font.setFamily(QString::fromUtf8(AnsiToUtf8(face)));
        if (defaultCf.yHeight > 0)
            font.setPointSizeF(defaultCf.yHeight / 20.0);
        document()->setDefaultFont(font);
        if (document()->isEmpty()) {
            ++formatting;
            QTextCursor c(document());
            c.setBlockCharFormat(defaultQt);
            setCurrentCharFormat(defaultQt);
            --formatting;
        }
    }

    // Gives the characters from `start` to `end` (document positions) the parts of `cf` its mask names.
    void Format(int start, int end, const CHARFORMAT& cf)
    {
        ++formatting;
        QTextCursor c(document());
        c.beginEditBlock();
        for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
            std::vector<std::pair<std::pair<int, int>, QTextCharFormat>> pieces;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int a = std::max(start, fragment.position());
                const int b = std::min(end, fragment.position() + fragment.length());
                if (a >= b)
                    continue;
                QTextCharFormat f = fragment.charFormat();
                ApplyCharFormat(f, cf);
                pieces.push_back({{a, b}, f});
            }
            for (const auto& [range, f] : pieces) {
                c.setPosition(range.first);
                c.setPosition(range.second, QTextCursor::KeepAnchor);
                c.setCharFormat(f);
            }
            // The line break at the block's end is a character of the range
            // too: an empty line types with its format (and is as high).
            const int separator = block.position() + block.length() - 1;
            if (separator >= start && separator < end && block.next().isValid()) {
                QTextCharFormat mark = block.charFormat();
                ApplyCharFormat(mark, cf);
                c.setPosition(block.position());
                c.setBlockCharFormat(mark);
            }
        }
        c.endEditBlock();
        --formatting;
    }

    CHARFORMAT FormatOf(int start, int end) const
    {
        if (start >= end) {
            QTextCursor c(document());
            c.setPosition(start);
            return ReadCharFormat(document()->isEmpty() ? defaultQt : (start == textCursor().position() ? currentCharFormat() : c.charFormat()),
                                  document()->defaultFont());
        }
        bool first = true;
        CHARFORMAT result;
        for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end; block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                    continue;
                const CHARFORMAT cf = ReadCharFormat(fragment.charFormat(), document()->defaultFont());
                if (first) {
                    result = cf;
                    first = false;
                } else {
                    result.dwMask &= Agreeing(result, cf);
                }
            }
        if (first)
            return ReadCharFormat(defaultQt, document()->defaultFont());
        return result;
    }

    // --- Streams -----------------------------------------------------------------------
    LONG InsertRtf(const std::string& rtf, bool selectionOnly)
    {
        RtfDocument doc = ParseRtf(rtf);
        if (!selectionOnly && !doc.runs.empty() && !doc.runs.back().text.empty() && doc.runs.back().text.back() == '\n') {
            // The last paragraph mark of a whole document is the control's own final one.
            doc.lastPara = doc.runs.back().para;
            doc.runs.back().text.pop_back();
        }
        ++formatting;
        QTextCursor c = textCursor();
        c.beginEditBlock();
        if (!selectionOnly) {
            document()->clear();
            c = QTextCursor(document());
            c.beginEditBlock();
        } else {
            c.removeSelectedText();
        }
        const LONG before = Length();
        const int dpi = Dpi();
        auto charFormat = [&](const RtfChar& r) {
            QTextCharFormat f = defaultQt;
            f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.italic);
            f.setFontUnderline(r.underline);
            f.setFontStrikeOut(r.strike);
            f.setProperty(kProtected, r.protect);
            if (r.color >= 0 && r.color < static_cast<int>(doc.colors.size()) && doc.colors[static_cast<size_t>(r.color)] >= 0) {
                f.setForeground(ToQColor(static_cast<COLORREF>(doc.colors[static_cast<size_t>(r.color)])));
                f.clearProperty(kAutoColor);
            } else if (r.color >= 0) {
                f.clearForeground();
                f.setProperty(kAutoColor, true);
            }
            if (r.font >= 0) {
                const auto it = doc.fonts.find(r.font);
                if (it != doc.fonts.end() && !it->second.empty()) {
                    std::string face = it->second;
                    while (!face.empty() && face.front() == ' ')
                        face.erase(0, 1);
                    f.setFontFamilies(QStringList{QString::fromUtf8(AnsiToUtf8(face))});
                }
            }
            if (r.halfPoints > 0) {
                f.setFontPointSize(r.halfPoints / 2.0);
                f.setProperty(kHeight, r.halfPoints * 10);
            }
            return f;
        };
        auto setPara = [&](const PARAFORMAT& pf) {
            QTextBlockFormat bf = c.blockFormat();
            PARAFORMAT all = pf;
            all.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
            ApplyParaFormat(bf, all, dpi);
            c.setBlockFormat(bf);
        };
        for (const RtfRun& run : doc.runs) {
            const QTextCharFormat f = charFormat(run.format);
            size_t from = 0;
            while (from <= run.text.size()) {
                const size_t nl = run.text.find('\n', from);
                const std::string piece = run.text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
                if (!piece.empty())
                    c.insertText(QString::fromUtf8(AnsiToUtf8(piece)), f);
                if (nl == std::string::npos)
                    break;
                setPara(run.para);
                c.insertBlock(QTextBlockFormat(), f);
                from = nl + 1;
            }
        }
        if (!selectionOnly || doc.runs.empty() || doc.runs.back().text.empty() || doc.runs.back().text.back() != '\n')
            setPara(doc.lastPara);
        c.endEditBlock();
        if (!selectionOnly)
            c.endEditBlock();
        setTextCursor(selectionOnly ? c : QTextCursor(document()));
        --formatting;
        if (!selectionOnly) {
            document()->clearUndoRedoStacks();
            document()->setModified(false);
        }
        pendingChange = true;
        return Length() - (selectionOnly ? before : 0);
    }

    std::string WriteRtf(int start, int end) const
    {
        std::vector<QString> faces;
        std::vector<COLORREF> colors;
        auto faceIndex = [&](const QString& face) {
            for (size_t i = 0; i < faces.size(); ++i)
                if (faces[i] == face)
                    return static_cast<int>(i);
            faces.push_back(face);
            return static_cast<int>(faces.size()) - 1;
        };
        auto colorIndex = [&](const QTextCharFormat& f) {
            if (f.foreground().style() == Qt::NoBrush)
                return 0;
            const COLORREF c = ToColorRef(f.foreground().color());
            for (size_t i = 0; i < colors.size(); ++i)
                if (colors[i] == c)
                    return static_cast<int>(i) + 1;
            colors.push_back(c);
            return static_cast<int>(colors.size());
        };
        const QFont base = document()->defaultFont();
        faceIndex(base.family());
        std::string body;
        CHARFORMAT prev;
        int prevColor = -1, prevFace = -1;
        bool firstRun = true;
        PARAFORMAT prevPara = PlainPara();
        bool firstPara = true;
        for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end; block = block.next()) {
            const PARAFORMAT pf = ReadParaFormat(block.blockFormat());
            if (firstPara || !SameParaFormat(pf, prevPara)) {
                body += "\\pard";
                if (pf.wAlignment == PFA_RIGHT) body += "\\qr";
                else if (pf.wAlignment == PFA_CENTER) body += "\\qc";
                if (pf.dxStartIndent + pf.dxOffset != 0) body += "\\li" + std::to_string(pf.dxStartIndent + pf.dxOffset);
                if (pf.dxOffset != 0) body += "\\fi" + std::to_string(-pf.dxOffset);
                if (pf.dxRightIndent != 0) body += "\\ri" + std::to_string(pf.dxRightIndent);
                for (int t = 0; t < pf.cTabCount; ++t)
                    body += "\\tx" + std::to_string(pf.rgxTabs[t] & 0x00FFFFFF);
                body += ' ';
                prevPara = pf;
                firstPara = false;
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int a = std::max(start, fragment.position());
                const int b = std::min(end, fragment.position() + fragment.length());
                if (a >= b)
                    continue;
                const QTextCharFormat f = fragment.charFormat();
                const CHARFORMAT cf = ReadCharFormat(f, base);
                const int color = colorIndex(f);
                const QStringList families = f.fontFamilies().toStringList();
                const int face = faceIndex(families.isEmpty() ? base.family() : families.first());
                std::string words;
                auto flag = [&](DWORD bit, const char* on, const char* off) {
                    if (firstRun ? (cf.dwEffects & bit) != 0 : ((cf.dwEffects ^ prev.dwEffects) & bit) != 0)
                        words += (cf.dwEffects & bit) ? on : off;
                };
                if (firstRun || color != prevColor)
                    words += "\\cf" + std::to_string(color);
                if (firstRun || face != prevFace)
                    words += "\\f" + std::to_string(face);
                if (firstRun || cf.yHeight != prev.yHeight)
                    words += "\\fs" + std::to_string(cf.yHeight / 10);
                flag(CFE_BOLD, "\\b", "\\b0");
                flag(CFE_ITALIC, "\\i", "\\i0");
                flag(CFE_UNDERLINE, "\\ul", "\\ulnone");
                flag(CFE_STRIKEOUT, "\\strike", "\\strike0");
                flag(CFE_PROTECTED, "\\protect", "\\protect0");
                if (!words.empty())
                    body += words + ' ';
                QTextCursor c(document());
                c.setPosition(a);
                c.setPosition(b, QTextCursor::KeepAnchor);
                AppendEscaped(body, Utf8ToAnsi(c.selectedText().toUtf8().toStdString()));
                prev = cf;
                prevColor = color;
                prevFace = face;
                firstRun = false;
            }
            if (block.position() + block.length() - 1 < end)
                body += "\\par\r\n";
        }
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (size_t i = 0; i < faces.size(); ++i)
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + Utf8ToAnsi(faces[i].toUtf8().toStdString()) + ";}";
        out += "}\r\n{\\colortbl ;";
        for (COLORREF c : colors)
            out += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) + "\\blue" +
                   std::to_string(GetBValue(c)) + ";";
        out += "}\r\n\\uc1";
        out += body;
        out += "\\par\r\n}\r\n";
        return out;
    }

    // --- Clipboard ------------------------------------------------------------------------
    void CutSelection(UINT message)
    {
        const CHARRANGE sel = Selection();
        if (sel.cpMin == sel.cpMax || isReadOnly() || !MayChange(sel.cpMin, sel.cpMax, message, 0, 0))
            return;
        if (message == WM_CUT)
            QApplication::clipboard()->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, "\r\n"));
        textCursor().removeSelectedText();
    }

    void PasteText()
    {
        const CHARRANGE sel = Selection();
        const QString clip = QApplication::clipboard()->text();
        if (isReadOnly() || clip.isEmpty() || !MayChange(sel.cpMin, sel.cpMax, WM_PASTE, 0, 0))
            return;
        InsertAtSelection(CString::FromUtf8(clip.toUtf8().toStdString()));
    }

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

    bool event(QEvent* e) override
    {
        const QPointer<RichEditWidget> alive(this);
        const bool result = QTextEdit::event(e);
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            if (g_keyTarget == this)
                g_keyTarget = nullptr;
        if (alive)
            Flush();
        return result;
    }

protected:
    bool viewportEvent(QEvent* e) override
    {
        const QPointer<RichEditWidget> alive(this);
        const bool result = QTextEdit::viewportEvent(e);
        if (alive && e->type() == QEvent::Paint)
            PaintOver();
        if (alive)
            Flush();
        return result;
    }

    // A class that maps kRichEditPaintOver draws over the painted text, in client coordinates.
    void PaintOver()
    {
        CWnd* wnd = Wnd();
        if (!wnd || !wnd->FindMessageEntry(kRichEditPaintOver, 0, 0))
            return;
        QPainter painter(viewport());
        painter.translate(contentsRect().topLeft() - viewport()->geometry().topLeft());
        CDC dc;
        dc.AttachPainter(&painter, RECT{0, 0, contentsRect().width(), contentsRect().height()});
        wnd->SendMessage(kRichEditPaintOver, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        dc.DetachPainter();
    }

    bool InDialog() const { return qobject_cast<const QDialog*>(window()) != nullptr; }
    UINT DialogCode() const
    {
        CWnd* wnd = Wnd();
        return wnd ? static_cast<UINT>(wnd->SendMessage(WM_GETDLGCODE)) : 0;
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        const DWORD style = Style();
        const int key = e->key();
        const bool multiLine = (style & ES_MULTILINE) != 0;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const UINT code = InDialog() ? DialogCode() : DLGC_WANTALLKEYS;
            if (!multiLine || !(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE) || (style & ES_WANTRETURN))) {
                e->ignore();
                return;
            }
        }
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const UINT code = InDialog() ? DialogCode() : DLGC_WANTALLKEYS;
            if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) || key == Qt::Key_Backtab) {
                e->ignore();
                return;
            }
        }
        if (e->matches(QKeySequence::Cut)) {
            CutSelection(WM_CUT);
            return;
        }
        if (e->matches(QKeySequence::Paste)) {
            PasteText();
            return;
        }
        if (isReadOnly() || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) || e->matches(QKeySequence::Copy) ||
            e->matches(QKeySequence::SelectAll)) {
            QTextEdit::keyPressEvent(e);
            return;
        }
        const CHARRANGE sel = Selection();
        CHARRANGE range = sel;
        UINT message = 0;
        WPARAM wParam = 0;
        QString typed = e->text();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            typed = QStringLiteral("\r");
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            message = WM_KEYDOWN;
            wParam = key == Qt::Key_Backspace ? 0x08 : 0x2E;
            if (sel.cpMin == sel.cpMax) {
                QTextCursor c = textCursor();
                const bool word = (e->modifiers() & Qt::ControlModifier) != 0;
                if (key == Qt::Key_Backspace)
                    c.movePosition(word ? QTextCursor::PreviousWord : QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                else
                    c.movePosition(word ? QTextCursor::NextWord : QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                range = CHARRANGE{ToRich(c.selectionStart()), ToRich(c.selectionEnd())};
                // A line break goes whole: both of its characters.
                if (range.cpMax - range.cpMin == 1 && c.selectionStart() != c.selectionEnd() &&
                    document()->findBlock(c.selectionStart()) != document()->findBlock(c.selectionEnd()))
                    range.cpMax = range.cpMin + 2;
                if (range.cpMin == range.cpMax) {
                    QTextEdit::keyPressEvent(e);
                    return;
                }
            }
        } else if (!typed.isEmpty() && (typed[0].isPrint() || typed[0] == QChar('\r') || typed[0] == QChar('\t'))) {
            message = WM_CHAR;
            const std::string ansi = Utf8ToAnsi(typed.toUtf8().toStdString());
            wParam = ansi.empty() ? 0 : static_cast<BYTE>(ansi[0]);
            const LONG after = Length() - (sel.cpMax - sel.cpMin) + (typed[0] == QChar('\r') ? 2 : static_cast<LONG>(ansi.size()));
            if (after > limit) {
                QApplication::beep();
                return;
            }
        } else {
            QTextEdit::keyPressEvent(e);
            return;
        }
        if (!MayChange(range.cpMin, range.cpMax, message, wParam, 0))
            return;
        QTextEdit::keyPressEvent(e);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        // Drops and pastes bring plain text only.
        if (!source || !source->hasText() || isReadOnly())
            return;
        const CHARRANGE sel = Selection();
        if (!MayChange(sel.cpMin, sel.cpMax, WM_PASTE, 0, 0))
            return;
        InsertAtSelection(CString::FromUtf8(source->text().toUtf8().toStdString()));
    }
    bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
};

RichEditWidget* EditOf(const CWnd* wnd) { return wnd ? dynamic_cast<RichEditWidget*>(wnd->GetWidget()) : nullptr; }

// ---------------------------------------------------------------------------
// Range formatting (printing): lays the text out on the target device in
// left-aligned lines wrapped at spaces, with the default tab stops.

struct LaidChar {
    char ch = 0;    // '\n' for a paragraph break (two positions)
    int format = 0; // index into the range's formats
    LONG pos = 0;   // rich position
};

struct RangeFont {
    CHARFORMAT cf;
    std::unique_ptr<CFont> font;
    TEXTMETRIC tm;
    std::array<int, 256> widths{};
};

LONG MulDivTwips(LONG value, int dpi) { return static_cast<LONG>((static_cast<long long>(value) * dpi + 720) / 1440); }

LONG FormatRangeOn(RichEditWidget& edit, FORMATRANGE& range, bool render)
{
    CDC* out = CDC::FromHandle(range.hdc);
    CDC* target = range.hdcTarget ? CDC::FromHandle(range.hdcTarget) : out;
    if (!out || !target)
        return 0;
    const LONG length = edit.Length();
    const LONG first = std::clamp<LONG>(range.chrg.cpMin, 0, length);
    const LONG last = range.chrg.cpMax < 0 ? length : std::clamp<LONG>(range.chrg.cpMax, first, length);
    const int dpiX = std::max(1, target->GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, target->GetDeviceCaps(LOGPIXELSY));
    const CRect area(MulDivTwips(range.rc.left, dpiX), MulDivTwips(range.rc.top, dpiY), MulDivTwips(range.rc.right, dpiX),
                     MulDivTwips(range.rc.bottom, dpiY));

    // The characters of the range with their formats.
    std::vector<RangeFont> fonts;
    std::vector<LaidChar> chars;
    const QTextDocument* doc = edit.document();
    const int qFirst = edit.ToQtPos(first), qLast = edit.ToQtPos(last);
    auto formatIndex = [&](const QTextCharFormat& f) {
        const CHARFORMAT cf = ReadCharFormat(f, doc->defaultFont());
        for (size_t i = 0; i < fonts.size(); ++i) {
            const CHARFORMAT& o = fonts[i].cf;
            if (o.dwEffects == cf.dwEffects && o.yHeight == cf.yHeight && o.crTextColor == cf.crTextColor &&
                o.bCharSet == cf.bCharSet && o.bPitchAndFamily == cf.bPitchAndFamily &&
                std::strncmp(o.szFaceName, cf.szFaceName, LF_FACESIZE) == 0)
                return static_cast<int>(i);
        }
        RangeFont rf;
        rf.cf = cf;
        fonts.push_back(std::move(rf));
        return static_cast<int>(fonts.size() - 1);
    };
    for (QTextBlock block = doc->findBlock(qFirst); block.isValid() && block.position() <= qLast; block = block.next()) {
        int lastFormat = formatIndex(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), qFirst);
            const int to = std::min(fragment.position() + fragment.length(), qLast);
            lastFormat = formatIndex(fragment.charFormat());
            if (from >= to)
                continue;
            const std::string bytes = Utf8ToAnsi(fragment.text().mid(from - fragment.position(), to - from).toUtf8().toStdString());
            for (size_t k = 0; k < bytes.size() && k < static_cast<size_t>(to - from); ++k)
                chars.push_back(LaidChar{bytes[k], lastFormat, edit.ToRich(from + static_cast<int>(k))});
        }
        const int separator = block.position() + block.length() - 1;
        if (block.next().isValid() && separator >= qFirst && separator < qLast)
            chars.push_back(LaidChar{'\n', lastFormat, edit.ToRich(separator)});
    }
    if (fonts.empty())
        formatIndex(QTextCharFormat());

    const int saved = out->SaveDC();
    const int savedTarget = target != out ? target->SaveDC() : 0;
    for (RangeFont& rf : fonts) {
        LOGFONT lf;
        lf.lfHeight = -MulDivTwips(rf.cf.yHeight > 0 ? rf.cf.yHeight : 200, dpiY);
        lf.lfWeight = (rf.cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (rf.cf.dwEffects & CFE_ITALIC) ? 1 : 0;
        lf.lfUnderline = (rf.cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
        lf.lfStrikeOut = (rf.cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
        lf.lfCharSet = rf.cf.bCharSet;
        lf.lfPitchAndFamily = rf.cf.bPitchAndFamily;
        std::memcpy(lf.lfFaceName, rf.cf.szFaceName, sizeof lf.lfFaceName);
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        rf.font = std::make_unique<CFont>();
        rf.font->CreateFontIndirect(&lf);
        target->SelectObject(rf.font.get());
        target->GetTextMetrics(&rf.tm);
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            rf.widths[static_cast<size_t>(c)] = target->GetTextExtent(&ch, 1).cx;
        }
    }
    const int tabStop = std::max(1, static_cast<int>(MulDivTwips(kDefaultTabTwips, dpiX)));
    auto advance = [&](const LaidChar& c, int x) {
        if (c.ch == '\t')
            return (x / tabStop + 1) * tabStop - x;
        if (c.ch == '\n')
            return 0;
        return fonts[static_cast<size_t>(c.format)].widths[static_cast<unsigned char>(c.ch)];
    };

    // Lines: [start, end) of `chars`, broken after the last space that fits,
    // or before the character that does not fit when a word fills the line.
    const int width = std::max(1, area.Width());
    LONG result = last;
    int y = area.top;
    size_t at = 0;
    if (render) {
        out->SetBkMode(TRANSPARENT);
    }
    while (at < chars.size() || (at == 0 && chars.empty())) {
        size_t end = at;
        int x = 0;
        size_t breakAfter = 0; // one past the last space, 0 for none
        while (end < chars.size()) {
            const LaidChar& c = chars[end];
            if (c.ch == '\n') {
                ++end;
                break;
            }
            const int w = advance(c, x);
            if (x + w > width && c.ch != ' ' && end > at) {
                if (breakAfter > at)
                    end = breakAfter;
                break;
            }
            x += w;
            ++end;
            if (c.ch == ' ' || c.ch == '\t')
                breakAfter = end;
        }
        int ascent = 0, descent = 0;
        for (size_t k = at; k < end; ++k) {
            const TEXTMETRIC& tm = fonts[static_cast<size_t>(chars[k].format)].tm;
            ascent = std::max<int>(ascent, tm.tmAscent);
            descent = std::max<int>(descent, tm.tmDescent);
        }
        if (end == at) {
            const TEXTMETRIC& tm = fonts.front().tm;
            ascent = tm.tmAscent;
            descent = tm.tmDescent;
        }
        if (y + ascent + descent > area.bottom) {
            result = at < chars.size() ? chars[at].pos : last;
            break;
        }
        if (render) {
            // Runs of one format, drawn on a common baseline.
            int px = 0;
            size_t k = at;
            while (k < end) {
                const int format = chars[k].format;
                std::string run;
                const int runX = px;
                while (k < end && chars[k].format == format && chars[k].ch != '\t' && chars[k].ch != '\n') {
                    run += chars[k].ch;
                    px += advance(chars[k], px);
                    ++k;
                }
                if (!run.empty()) {
                    const RangeFont& rf = fonts[static_cast<size_t>(format)];
                    out->SelectObject(rf.font.get());
                    out->SetTextColor((rf.cf.dwEffects & CFE_AUTOCOLOR) ? RGB(0, 0, 0) : rf.cf.crTextColor);
                    out->TextOut(area.left + runX, y + ascent - rf.tm.tmAscent, run.c_str(), static_cast<int>(run.size()));
                }
                while (k < end && (chars[k].ch == '\t' || chars[k].ch == '\n')) {
                    px += advance(chars[k], px);
                    ++k;
                }
            }
        }
        y += ascent + descent;
        if (chars.empty())
            break;
        at = end;
    }
    if (target != out)
        target->RestoreDC(savedTarget);
    out->RestoreDC(saved);
    return result;
}

[[maybe_unused]] const bool registered = (RegisterWindowClass("RichEdit20A", [] { return static_cast<CWnd*>(new CRichEditCtrl); }),
                                          RegisterWindowClass("RICHEDIT", [] { return static_cast<CWnd*>(new CRichEditCtrl); }), true);

} // namespace

CString ctl::RtfToPlainText(const std::string& rtf)
{
    const RtfDocument doc = ParseRtf(rtf);
    std::string text;
    for (const RtfRun& run : doc.runs)
        for (char c : run.text) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return CString::FromAnsi(text);
}

// ---------------------------------------------------------------------------
// CRichEditCtrl

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "RichEdit20A", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CRichEditCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    EnsureKeyWatcher();
    auto* edit = new RichEditWidget(parent);
    edit->setReadOnly((cs.style & ES_READONLY) != 0);
    const bool wrap = !(cs.style & (static_cast<DWORD>(ES_AUTOHSCROLL) | static_cast<DWORD>(WS_HSCROLL))) && (cs.style & ES_MULTILINE);
    edit->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy((cs.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy((cs.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!(cs.style & WS_BORDER) && !(cs.dwExStyle & WS_EX_CLIENTEDGE))
        edit->setFrameStyle(QFrame::NoFrame);
    // Rich edit has no menu of its own: a right click is the window's (WM_RBUTTONDOWN).
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    ctl::ForwardMouse(edit->viewport(), edit);
    if (cs.style & (ES_CENTER | ES_RIGHT)) {
        PARAFORMAT pf;
        pf.dwMask = PFM_ALIGNMENT;
        pf.wAlignment = (cs.style & ES_CENTER) ? PFA_CENTER : PFA_RIGHT;
        QTextCursor c(edit->document());
        QTextBlockFormat bf = c.blockFormat();
        ApplyParaFormat(bf, pf, edit->Dpi());
        c.setBlockFormat(bf);
    }
    return edit;
}

void CRichEditCtrl::ApplyText(const CString& text)
{
    RichEditWidget* edit = EditOf(this);
    if (!edit)
        return CWnd::ApplyText(text);
    edit->SetAllText(text);
    edit->Flush();
}

CString CRichEditCtrl::ReadText() const
{
    const RichEditWidget* edit = EditOf(this);
    return edit ? edit->AllText() : CWnd::ReadText();
}

LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ctl::NoteDefault(message);
    RichEditWidget* edit = EditOf(this);
    if (!edit)
        return CWnd::DefWindowProc(message, wParam, lParam);
    const QPointer<RichEditWidget> alive(edit);
    struct FlushAfter {
        const QPointer<RichEditWidget>& w;
        ~FlushAfter()
        {
            if (w)
                w->Flush();
        }
    } flushAfter{alive};
    auto lineOf = [edit](LONG rich) { return edit->document()->findBlock(edit->ToQtPos(rich)).blockNumber(); };
    switch (message) {
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        if ((GetStyle() & ES_MULTILINE) && (GetStyle() & ES_WANTRETURN))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
    case WM_CHAR: {
        if (g_keyTarget == edit)
            return 0; // the widget types its own key
        int key = 0;
        QString text;
        if (message == WM_CHAR) {
            const char c = static_cast<char>(wParam);
            text = c == '\r' ? QStringLiteral("\r") : QString::fromUtf8(AnsiToUtf8(std::string(1, c)));
            key = c == '\r' ? Qt::Key_Return : c == '\t' ? Qt::Key_Tab : c == '\b' ? Qt::Key_Backspace : 0;
            if (c == '\b')
                text.clear();
        } else {
            switch (wParam) {
            case 0x25: key = Qt::Key_Left; break;
            case 0x26: key = Qt::Key_Up; break;
            case 0x27: key = Qt::Key_Right; break;
            case 0x28: key = Qt::Key_Down; break;
            case 0x24: key = Qt::Key_Home; break;
            case 0x23: key = Qt::Key_End; break;
            case 0x21: key = Qt::Key_PageUp; break;
            case 0x22: key = Qt::Key_PageDown; break;
            case 0x2E: key = Qt::Key_Delete; break;
            case 0x08: key = Qt::Key_Backspace; break;
            default: return 0;
            }
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        static_cast<QObject*>(edit)->event(&press);
        return 0;
    }
    case EM_GETSEL: {
        const CHARRANGE sel = edit->Selection();
        if (auto* start = reinterpret_cast<DWORD*>(wParam))
            *start = static_cast<DWORD>(sel.cpMin);
        if (auto* end = reinterpret_cast<DWORD*>(lParam))
            *end = static_cast<DWORD>(sel.cpMax);
        return (sel.cpMin > 0xFFFF || sel.cpMax > 0xFFFF) ? -1 : static_cast<LRESULT>(MAKELONG(static_cast<WORD>(sel.cpMin), static_cast<WORD>(sel.cpMax)));
    }
    case EM_SETSEL:
        edit->Select(static_cast<LONG>(static_cast<INT_PTR>(wParam)), static_cast<LONG>(lParam));
        return 0;
    case EM_EXGETSEL:
        if (auto* range = reinterpret_cast<CHARRANGE*>(lParam))
            *range = edit->Selection();
        return 0;
    case EM_EXSETSEL:
        if (auto* range = reinterpret_cast<const CHARRANGE*>(lParam))
            edit->Select(range->cpMin, range->cpMax);
        return edit->Selection().cpMax;
    case EM_REPLACESEL: {
        const CString text = ctl::TextFromBuffer(reinterpret_cast<LPCTSTR>(lParam));
        const CHARRANGE sel = edit->Selection();
        if (!edit->MayChange(sel.cpMin, sel.cpMax, message, wParam, lParam))
            return 0;
        edit->InsertAtSelection(text);
        return 0;
    }
    case EM_GETSELTEXT: {
        const QTextCursor c = edit->textCursor();
        const CString text = edit->Text(c.selectionStart(), c.selectionEnd());
        if (auto* buffer = reinterpret_cast<char*>(lParam)) {
            std::memcpy(buffer, text.GetString(), static_cast<size_t>(text.GetLength()));
            buffer[text.GetLength()] = '\0';
        }
        return text.GetLength();
    }
    case EM_GETTEXTRANGE: {
        auto* range = reinterpret_cast<TEXTRANGE*>(lParam);
        if (!range || !range->lpstrText)
            return 0;
        const LONG end = range->chrg.cpMax < 0 ? edit->Length() : range->chrg.cpMax;
        // Positions inside a line break still count its characters.
        const CString all = edit->AllText();
        const LONG first = std::clamp<LONG>(range->chrg.cpMin, 0, all.GetLength());
        const LONG last = std::clamp<LONG>(end, first, all.GetLength());
        const CString text = all.Mid(first, last - first);
        std::memcpy(range->lpstrText, text.GetString(), static_cast<size_t>(text.GetLength()));
        range->lpstrText[text.GetLength()] = '\0';
        return text.GetLength();
    }
    case EM_GETLINECOUNT:
        return edit->document()->blockCount();
    case EM_LINEINDEX: {
        int line = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (line < 0)
            line = edit->textCursor().blockNumber();
        const QTextBlock block = edit->document()->findBlockByNumber(line);
        return block.isValid() ? edit->ToRich(block.position()) : -1;
    }
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
        const LONG pos = message == EM_LINEFROMCHAR ? static_cast<LONG>(static_cast<INT_PTR>(wParam)) : static_cast<LONG>(lParam);
        if (pos < 0)
            return edit->textCursor().blockNumber();
        return lineOf(pos);
    }
    case EM_LINELENGTH: {
        const LONG pos = static_cast<LONG>(static_cast<INT_PTR>(wParam));
        const QTextBlock block = pos < 0 ? edit->textCursor().block() : edit->document()->findBlock(edit->ToQtPos(pos));
        return block.isValid() ? block.length() - 1 : 0;
    }
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        const QTextBlock block = edit->document()->findBlockByNumber(static_cast<int>(wParam));
        if (!buffer || !block.isValid())
            return 0;
        WORD room = 0;
        std::memcpy(&room, buffer, sizeof room);
        const CString text = edit->Text(block.position(), block.position() + block.length() - 1);
        const int n = std::min<int>(text.GetLength(), room);
        std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        return edit->cursorForPosition(QPoint(2, 2)).blockNumber();
    case EM_LINESCROLL: {
        const int lines = static_cast<int>(lParam);
        const int chars = static_cast<int>(static_cast<INT_PTR>(wParam));
        edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->value() + lines * edit->fontMetrics().lineSpacing());
        edit->horizontalScrollBar()->setValue(edit->horizontalScrollBar()->value() + chars * edit->fontMetrics().averageCharWidth());
        return TRUE;
    }
    case EM_SCROLLCARET:
        edit->ensureCursorVisible();
        return 0;
    case EM_POSFROMCHAR: {
        QTextCursor c(edit->document());
        c.setPosition(edit->ToQtPos(static_cast<LONG>(lParam)));
        const QPoint p = edit->cursorRect(c).topLeft() + edit->viewport()->geometry().topLeft() - edit->contentsRect().topLeft();
        if (auto* point = reinterpret_cast<POINT*>(wParam))
            *point = POINT{p.x(), p.y()};
        return MAKELONG(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
    }
    case EM_CHARFROMPOS: {
        auto* point = reinterpret_cast<const POINT*>(lParam);
        if (!point)
            return 0;
        const QPoint p = QPoint(point->x, point->y) - (edit->viewport()->geometry().topLeft() - edit->contentsRect().topLeft());
        return edit->ToRich(edit->cursorForPosition(p).position());
    }
    case EM_GETRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
            const QRect r = edit->viewport()->geometry().translated(-edit->contentsRect().topLeft());
            *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        }
        return 0;
    case EM_SETRECT:
        if (auto* rect = reinterpret_cast<const RECT*>(lParam))
            edit->SetMargins(rect->left, rect->top, std::max(0, edit->contentsRect().width() - rect->right),
                                     std::max(0, edit->contentsRect().height() - rect->bottom));
        return 0;
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
        const LONG n = message == EM_LIMITTEXT ? static_cast<LONG>(wParam) : static_cast<LONG>(lParam);
        edit->limit = n > 0 ? n : kLimitWhenZero;
        return 0;
    }
    case EM_GETLIMITTEXT:
        return edit->limit;
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        ModifyStyle(wParam ? 0u : static_cast<DWORD>(ES_READONLY), wParam ? static_cast<DWORD>(ES_READONLY) : 0u);
        return TRUE;
    case EM_GETMODIFY:
        return edit->document()->isModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        edit->document()->setModified(wParam != 0);
        return 0;
    case EM_CANUNDO:
        return edit->document()->isUndoAvailable();
    case EM_CANREDO:
        return edit->document()->isRedoAvailable();
    case EM_UNDO:
        if (!edit->document()->isUndoAvailable())
            return FALSE;
        edit->undo();
        return TRUE;
    case EM_REDO:
        if (!edit->document()->isRedoAvailable())
            return FALSE;
        edit->redo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        edit->document()->clearUndoRedoStacks();
        return 0;
    case EM_SETUNDOLIMIT:
        edit->setUndoRedoEnabled(wParam != 0);
        return static_cast<LRESULT>(wParam);
    case EM_STOPGROUPTYPING:
        return 0;
    case EM_SETEVENTMASK: {
        const DWORD previous = edit->eventMask;
        edit->eventMask = static_cast<DWORD>(lParam);
        edit->lastSel = edit->Selection();
        return static_cast<LRESULT>(previous);
    }
    case EM_GETEVENTMASK:
        return static_cast<LRESULT>(edit->eventMask);
    case EM_SETCHARFORMAT: {
        auto* cf = reinterpret_cast<const CHARFORMAT*>(lParam);
        if (!cf)
            return FALSE;
        const UINT scope = static_cast<UINT>(wParam);
        if (scope == SCF_DEFAULT) {
            CHARFORMAT merged = edit->defaultCf;
            QTextCharFormat f;
            ApplyCharFormat(f, *cf);
            const CHARFORMAT given = ReadCharFormat(f, edit->document()->defaultFont());
            auto take = [&](DWORD bit, DWORD effect) {
                if (cf->dwMask & bit)
                    merged.dwEffects = (merged.dwEffects & ~effect) | (cf->dwEffects & effect);
            };
            take(CFM_BOLD, CFE_BOLD);
            take(CFM_ITALIC, CFE_ITALIC);
            take(CFM_UNDERLINE, CFE_UNDERLINE);
            take(CFM_STRIKEOUT, CFE_STRIKEOUT);
            take(CFM_PROTECTED, CFE_PROTECTED);
            take(CFM_LINK, CFE_LINK);
            take(CFM_COLOR, CFE_AUTOCOLOR);
            if (cf->dwMask & CFM_COLOR) merged.crTextColor = cf->crTextColor;
            if ((cf->dwMask & CFM_SIZE) && cf->yHeight > 0) merged.yHeight = cf->yHeight;
            if (cf->dwMask & CFM_OFFSET) merged.yOffset = cf->yOffset;
            if (cf->dwMask & CFM_CHARSET) merged.bCharSet = cf->bCharSet;
            if (cf->dwMask & CFM_FACE) {
                std::memcpy(merged.szFaceName, cf->szFaceName, LF_FACESIZE);
                merged.bPitchAndFamily = cf->bPitchAndFamily;
            }
            (void)given;
            edit->defaultCf = merged;
            edit->RebuildDefault();
            return TRUE;
        }
        int start = 0, end = edit->document()->characterCount() - 1;
        if (!(scope & SCF_ALL)) {
            QTextCursor c = edit->textCursor();
            if (!c.hasSelection() && (scope & SCF_WORD))
                c.select(QTextCursor::WordUnderCursor);
            start = c.selectionStart();
            end = c.selectionEnd();
        }
        if ((cf->dwMask & ~CFM_PROTECTED) && start < end &&
            !edit->MayChange(edit->ToRich(start), edit->ToRich(end), message, wParam, lParam))
            return FALSE;
        if (start < end)
            edit->Format(start, end, *cf);
        if ((scope & SCF_ALL) || start == end) {
            // The format of what is typed next.
            QTextCharFormat typing = edit->currentCharFormat();
            ApplyCharFormat(typing, *cf);
            ++edit->formatting;
            edit->setCurrentCharFormat(typing);
            if (edit->document()->isEmpty())
                QTextCursor(edit->document()).setBlockCharFormat(typing);
            --edit->formatting;
        }
        return TRUE;
    }
    case EM_GETCHARFORMAT: {
        auto* cf = reinterpret_cast<CHARFORMAT*>(lParam);
        if (!cf)
            return 0;
        CHARFORMAT result;
        if (wParam == SCF_DEFAULT) {
            result = edit->defaultCf;
            result.dwMask = CFM_ALL;
        } else {
            const QTextCursor c = edit->textCursor();
            result = edit->FormatOf(c.selectionStart(), c.selectionEnd());
        }
        result.cbSize = cf->cbSize ? cf->cbSize : sizeof(CHARFORMAT);
        *cf = result;
        return static_cast<LRESULT>(result.dwMask);
    }
    case EM_SETPARAFORMAT: {
        auto* pf = reinterpret_cast<const PARAFORMAT*>(lParam);
        if (!pf)
            return FALSE;
        const QTextCursor sel = edit->textCursor();
        ++edit->formatting;
        QTextCursor c(edit->document());
        c.beginEditBlock();
        const QTextBlock last = edit->document()->findBlock(sel.selectionEnd());
        for (QTextBlock block = edit->document()->findBlock(sel.selectionStart()); block.isValid(); block = block.next()) {
            c.setPosition(block.position());
            QTextBlockFormat bf = block.blockFormat();
            ApplyParaFormat(bf, *pf, edit->Dpi());
            c.setBlockFormat(bf);
            if (block == last)
                break;
        }
        c.endEditBlock();
        --edit->formatting;
        return TRUE;
    }
    case EM_GETPARAFORMAT: {
        auto* pf = reinterpret_cast<PARAFORMAT*>(lParam);
        if (!pf)
            return 0;
        const QTextCursor sel = edit->textCursor();
        const QTextBlock first = edit->document()->findBlock(sel.selectionStart());
        PARAFORMAT result = ReadParaFormat(first.blockFormat());
        const QTextBlock last = edit->document()->findBlock(sel.selectionEnd());
        for (QTextBlock block = first.next(); block.isValid() && block.position() <= last.position(); block = block.next())
            if (!SameParaFormat(ReadParaFormat(block.blockFormat()), result)) {
                result.dwMask &= ~(PFM_TABSTOPS);
                break;
            }
        result.cbSize = pf->cbSize ? pf->cbSize : sizeof(PARAFORMAT);
        *pf = result;
        return static_cast<LRESULT>(result.dwMask);
    }
    case EM_SETBKGNDCOLOR: {
        const COLORREF previous = edit->background == 0xFFFFFFFF ? ToColorRef(edit->palette().color(QPalette::Base)) : edit->background;
        QPalette palette = edit->palette();
        if (wParam) {
            edit->background = 0xFFFFFFFF;
            palette.setColor(QPalette::Base, edit->style()->standardPalette().color(QPalette::Base));
        } else {
            edit->background = static_cast<COLORREF>(lParam);
            palette.setColor(QPalette::Base, ToQColor(edit->background));
        }
        edit->setPalette(palette);
        return static_cast<LRESULT>(previous);
    }
    case EM_HIDESELECTION: {
        const bool hide = wParam != 0;
        if (hide != edit->selectionHidden) {
            edit->selectionHidden = hide;
            QPalette palette = edit->palette();
            const QPalette standard = edit->style()->standardPalette();
            palette.setColor(QPalette::Highlight, hide ? palette.color(QPalette::Base) : standard.color(QPalette::Highlight));
            palette.setColor(QPalette::HighlightedText, hide ? palette.color(QPalette::Text) : standard.color(QPalette::HighlightedText));
            edit->setPalette(palette);
        }
        return 0;
    }
    case EM_SETOPTIONS: {
        const DWORD flags = static_cast<DWORD>(lParam);
        switch (wParam) {
        case ECOOP_SET: edit->options = flags; break;
        case ECOOP_OR: edit->options |= flags; break;
        case ECOOP_AND: edit->options &= flags; break;
        case ECOOP_XOR: edit->options ^= flags; break;
        default: break;
        }
        edit->setReadOnly((edit->options & ECO_READONLY) != 0);
        return static_cast<LRESULT>(edit->options);
    }
    case EM_GETOPTIONS:
        return static_cast<LRESULT>(edit->options | (edit->isReadOnly() ? static_cast<DWORD>(ECO_READONLY) : 0u));
    case EM_SETTARGETDEVICE: {
        const LONG width = static_cast<LONG>(lParam);
        if (width == 1) {
            edit->setLineWrapMode(QTextEdit::NoWrap);
        } else if (width == 0) {
            edit->setLineWrapMode(QTextEdit::WidgetWidth);
        } else {
            edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
            edit->setLineWrapColumnOrWidth(TwipsToPixels(width, edit->Dpi()));
        }
        return TRUE;
    }
    case EM_SELECTIONTYPE: {
        const CHARRANGE sel = edit->Selection();
        const LONG n = sel.cpMax - sel.cpMin;
        return n == 0 ? SEL_EMPTY : (n == 1 ? SEL_TEXT : (SEL_TEXT | SEL_MULTICHAR));
    }
    case EM_FINDTEXT:
    case EM_FINDTEXTEX: {
        auto* find = reinterpret_cast<FINDTEXTEX*>(lParam);
        if (!find || !find->lpstrText)
            return -1;
        const CString all = edit->AllText();
        const std::string& text = all.Bytes();
        const std::string wanted = ctl::TextFromBuffer(find->lpstrText).Bytes();
        if (wanted.empty())
            return -1;
        const DWORD flags = static_cast<DWORD>(wParam);
        const LONG length = static_cast<LONG>(text.size());
        LONG from = std::clamp<LONG>(find->chrg.cpMin, 0, length);
        LONG to = find->chrg.cpMax < 0 ? length : std::clamp<LONG>(find->chrg.cpMax, 0, length);
        const bool down = (flags & FR_DOWN) || find->chrg.cpMax < 0 || to >= from;
        auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0xC0; };
        auto matchAt = [&](LONG at) {
            if (at < 0 || at + static_cast<LONG>(wanted.size()) > length)
                return false;
            for (size_t k = 0; k < wanted.size(); ++k) {
                const char a = text[static_cast<size_t>(at) + k], b = wanted[k];
                if ((flags & FR_MATCHCASE) ? a != b : AsciiToLower(a) != AsciiToLower(b))
                    return false;
            }
            if (flags & FR_WHOLEWORD) {
                if (at > 0 && isWord(text[static_cast<size_t>(at) - 1]))
                    return false;
                const size_t after = static_cast<size_t>(at) + wanted.size();
                if (after < text.size() && isWord(text[after]))
                    return false;
            }
            return true;
        };
        LONG found = -1;
        if (down) {
            for (LONG at = from; at + static_cast<LONG>(wanted.size()) <= to; ++at)
                if (matchAt(at)) {
                    found = at;
                    break;
                }
        } else {
            for (LONG at = from - static_cast<LONG>(wanted.size()); at >= to; --at)
                if (matchAt(at)) {
                    found = at;
                    break;
                }
        }
        if (message == EM_FINDTEXTEX && found >= 0)
            find->chrgText = CHARRANGE{found, found + static_cast<LONG>(wanted.size())};
        return found;
    }
    case EM_CANPASTE:
        return !QApplication::clipboard()->text().isEmpty();
    case EM_FORMATRANGE:
        // Nothing is kept between calls, so a null range (release the cache) has nothing to free.
        return lParam ? FormatRangeOn(*edit, *reinterpret_cast<FORMATRANGE*>(lParam), wParam != 0) : 0;
    case EM_STREAMIN: {
        auto* stream = reinterpret_cast<EDITSTREAM*>(lParam);
        if (!stream || !stream->pfnCallback)
            return 0;
        std::string data;
        std::vector<BYTE> buffer(kChunk);
        stream->dwError = 0;
        for (;;) {
            LONG got = 0;
            const DWORD error = stream->pfnCallback(stream->dwCookie, buffer.data(), kChunk, &got);
            if (error) {
                stream->dwError = error;
                break;
            }
            if (got <= 0)
                break;
            data.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min<LONG>(got, kChunk)));
        }
        if (stream->dwError)
            return 0;
        const bool selection = (wParam & SFF_SELECTION) != 0;
        size_t first = data.find_first_not_of(" \t\r\n");
        const bool rtf = (wParam & 0x3) != SF_TEXT && first != std::string::npos && data[first] == '{';
        if (!alive)
            return 0;
        if (rtf)
            return edit->InsertRtf(data, selection);
        const CString text = CString::FromAnsi(data);
        if (selection)
            return edit->InsertAtSelection(text);
        edit->SetAllText(text);
        return edit->Length();
    }
    case EM_STREAMOUT: {
        auto* stream = reinterpret_cast<EDITSTREAM*>(lParam);
        if (!stream || !stream->pfnCallback)
            return 0;
        const QTextCursor c = edit->textCursor();
        const bool selection = (wParam & SFF_SELECTION) != 0;
        const int start = selection ? c.selectionStart() : 0;
        const int end = selection ? c.selectionEnd() : edit->document()->characterCount() - 1;
        std::string data = (wParam & 0x3) == SF_TEXT ? edit->Text(start, end).Bytes() : edit->WriteRtf(start, end);
        stream->dwError = 0;
        size_t done = 0;
        while (done < data.size()) {
            const LONG chunk = static_cast<LONG>(std::min<size_t>(kChunk, data.size() - done));
            LONG taken = 0;
            const DWORD error = stream->pfnCallback(stream->dwCookie, reinterpret_cast<LPBYTE>(data.data() + done), chunk, &taken);
            if (error) {
                stream->dwError = error;
                break;
            }
            if (taken <= 0)
                break;
            done += static_cast<size_t>(std::min(taken, chunk));
        }
        return static_cast<LRESULT>(done);
    }
    case WM_CUT:
    case WM_CLEAR:
        edit->CutSelection(message);
        return 0;
    case WM_COPY:
        edit->copy();
        return 0;
    case WM_PASTE:
        edit->PasteText();
        return 0;
    case WM_SETFONT: {
        // The font becomes the default character format and that of the whole text.
        m_pFont = reinterpret_cast<CFont*>(wParam);
        if (!m_pFont || !m_pFont->GetSafeHandle())
            return 0;
        const LOGFONT& lf = m_pFont->LogFont();
        CHARFORMAT cf;
        cf.dwMask = CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
        if (lf.lfWeight >= static_cast<LONG>(FW_BOLD)) cf.dwEffects |= CFE_BOLD;
        if (lf.lfItalic) cf.dwEffects |= CFE_ITALIC;
        if (lf.lfUnderline) cf.dwEffects |= CFE_UNDERLINE;
        if (lf.lfStrikeOut) cf.dwEffects |= CFE_STRIKEOUT;
        if (lf.lfHeight != 0) {
            cf.dwMask |= CFM_SIZE;
            cf.yHeight = static_cast<LONG>((static_cast<long long>(std::abs(lf.lfHeight)) * 1440 + 48) / 96);
        }
        cf.bCharSet = lf.lfCharSet;
        cf.bPitchAndFamily = lf.lfPitchAndFamily;
        std::memcpy(cf.szFaceName, lf.lfFaceName, LF_FACESIZE);
        cf.szFaceName[LF_FACESIZE - 1] = 0;
        CRichEditCtrl::DefWindowProc(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
        // A font is how the text looks, not a change of it: the modified flag stays.
        const bool modified = edit->document()->isModified();
        const int end = edit->document()->characterCount() - 1;
        if (end > 0)
            edit->Format(0, end, cf);
        edit->document()->setModified(modified);
        QTextCharFormat typing = edit->currentCharFormat();
        ApplyCharFormat(typing, cf);
        ++edit->formatting;
        edit->setCurrentCharFormat(typing);
        --edit->formatting;
        if (LOWORD(static_cast<DWORD>(lParam)))
            edit->viewport()->update();
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

namespace {
LRESULT Send(const CRichEditCtrl* e, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CRichEditCtrl*>(e)->SendMessage(message, wParam, lParam);
}
template <class T>
LPARAM P(T* p) { return reinterpret_cast<LPARAM>(p); }
} // namespace

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(Send(this, WM_GETTEXTLENGTH)); }
int CRichEditCtrl::GetLineCount() const { return static_cast<int>(Send(this, EM_GETLINECOUNT)); }

int CRichEditCtrl::GetLine(int line, LPTSTR buffer, int maxLength) const
{
    if (!buffer || maxLength < static_cast<int>(sizeof(WORD)))
        return 0;
    const auto room = static_cast<WORD>(std::min(maxLength, 0xFFFF));
    std::memcpy(buffer, &room, sizeof room);
    return static_cast<int>(Send(this, EM_GETLINE, static_cast<WPARAM>(line), P(buffer)));
}

int CRichEditCtrl::LineIndex(int line) const { return static_cast<int>(Send(this, EM_LINEINDEX, static_cast<WPARAM>(static_cast<INT_PTR>(line)))); }
int CRichEditCtrl::LineFromChar(long charIndex) const { return static_cast<int>(Send(this, EM_EXLINEFROMCHAR, 0, charIndex)); }
int CRichEditCtrl::LineLength(int charIndex) const { return static_cast<int>(Send(this, EM_LINELENGTH, static_cast<WPARAM>(static_cast<INT_PTR>(charIndex)))); }
void CRichEditCtrl::LineScroll(int lines, int chars) { Send(this, EM_LINESCROLL, static_cast<WPARAM>(static_cast<INT_PTR>(chars)), lines); }
int CRichEditCtrl::GetFirstVisibleLine() const { return static_cast<int>(Send(this, EM_GETFIRSTVISIBLELINE)); }
void CRichEditCtrl::GetSel(CHARRANGE& range) const { Send(this, EM_EXGETSEL, 0, P(&range)); }

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    CHARRANGE range;
    GetSel(range);
    start = range.cpMin;
    end = range.cpMax;
}

void CRichEditCtrl::SetSel(CHARRANGE& range) { Send(this, EM_EXSETSEL, 0, P(&range)); }

void CRichEditCtrl::SetSel(long start, long end)
{
    CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(end)};
    SetSel(range);
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE range;
    GetSel(range);
    CString text;
    char* buffer = text.GetBuffer(range.cpMax - range.cpMin + 1);
    const auto n = static_cast<int>(Send(this, EM_GETSELTEXT, 0, P(buffer)));
    text.ReleaseBuffer(n);
    return text;
}

long CRichEditCtrl::GetTextRange(int first, int last, CString& text) const
{
    if (last < 0)
        last = static_cast<int>(GetTextLength());
    TEXTRANGE range;
    range.chrg = CHARRANGE{first, last};
    range.lpstrText = text.GetBuffer(std::max(0, last - first) + 1);
    const auto n = static_cast<long>(Send(this, EM_GETTEXTRANGE, 0, P(&range)));
    text.ReleaseBuffer(static_cast<int>(n));
    return n;
}

void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    const CString bytes = ctl::TextArg(text);
    Send(this, EM_REPLACESEL, static_cast<WPARAM>(canUndo), P(bytes.GetString()));
}

WORD CRichEditCtrl::GetSelectionType() const { return static_cast<WORD>(Send(this, EM_SELECTIONTYPE)); }
void CRichEditCtrl::HideSelection(BOOL hide, BOOL permanent) { Send(this, EM_HIDESELECTION, static_cast<WPARAM>(hide), permanent); }
long CRichEditCtrl::FindText(DWORD flags, FINDTEXTEX* find) const { return static_cast<long>(Send(this, EM_FINDTEXTEX, flags, P(find))); }

CPoint CRichEditCtrl::GetCharPos(long charIndex) const
{
    POINT p;
    Send(this, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), charIndex);
    return CPoint(p);
}

int CRichEditCtrl::CharFromPos(CPoint point) const
{
    POINT p = point;
    return static_cast<int>(Send(this, EM_CHARFROMPOS, 0, P(&p)));
}

CPoint CRichEditCtrl::PosFromChar(UINT charIndex) const { return GetCharPos(static_cast<long>(charIndex)); }

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& format) const { return static_cast<DWORD>(Send(this, EM_GETCHARFORMAT, SCF_DEFAULT, P(&format))); }
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& format) { return static_cast<BOOL>(Send(this, EM_SETCHARFORMAT, SCF_DEFAULT, P(&format))); }
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const { return static_cast<DWORD>(Send(this, EM_GETCHARFORMAT, SCF_SELECTION, P(&format))); }
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& format) { return static_cast<BOOL>(Send(this, EM_SETCHARFORMAT, SCF_SELECTION, P(&format))); }
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& format) { return static_cast<BOOL>(Send(this, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, P(&format))); }
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& format) const { return static_cast<DWORD>(Send(this, EM_GETPARAFORMAT, 0, P(&format))); }
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& format) { return static_cast<BOOL>(Send(this, EM_SETPARAFORMAT, 0, P(&format))); }
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL sysColor, COLORREF color) { return static_cast<COLORREF>(Send(this, EM_SETBKGNDCOLOR, static_cast<WPARAM>(sysColor), color)); }
long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) { return static_cast<long>(Send(this, EM_STREAMIN, static_cast<WPARAM>(format), P(&stream))); }
long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) { return static_cast<long>(Send(this, EM_STREAMOUT, static_cast<WPARAM>(format), P(&stream))); }
DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(Send(this, EM_GETEVENTMASK)); }
DWORD CRichEditCtrl::SetEventMask(DWORD mask) { return static_cast<DWORD>(Send(this, EM_SETEVENTMASK, 0, mask)); }
BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(Send(this, EM_GETMODIFY)); }
void CRichEditCtrl::SetModify(BOOL modified) { Send(this, EM_SETMODIFY, static_cast<WPARAM>(modified)); }
BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(Send(this, EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }
void CRichEditCtrl::LimitText(long limit) { Send(this, EM_EXLIMITTEXT, 0, limit); }
long CRichEditCtrl::GetLimitText() const { return static_cast<long>(Send(this, EM_GETLIMITTEXT)); }
UINT CRichEditCtrl::GetOptions() const { return static_cast<UINT>(Send(this, EM_GETOPTIONS)); }
void CRichEditCtrl::SetOptions(WORD operation, DWORD flags) { Send(this, EM_SETOPTIONS, operation, flags); }
BOOL CRichEditCtrl::SetTargetDevice(HDC dc, long lineWidth) { return static_cast<BOOL>(Send(this, EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(dc), lineWidth)); }
BOOL CRichEditCtrl::CanUndo() const { return static_cast<BOOL>(Send(this, EM_CANUNDO)); }
BOOL CRichEditCtrl::CanRedo() const { return static_cast<BOOL>(Send(this, EM_CANREDO)); }
BOOL CRichEditCtrl::Undo() { return static_cast<BOOL>(Send(this, EM_UNDO)); }
BOOL CRichEditCtrl::Redo() { return static_cast<BOOL>(Send(this, EM_REDO)); }
void CRichEditCtrl::EmptyUndoBuffer() { Send(this, EM_EMPTYUNDOBUFFER); }
UINT CRichEditCtrl::SetUndoLimit(UINT limit) { return static_cast<UINT>(Send(this, EM_SETUNDOLIMIT, limit)); }
void CRichEditCtrl::StopGroupTyping() { Send(this, EM_STOPGROUPTYPING); }
BOOL CRichEditCtrl::CanPaste(UINT format) const { return static_cast<BOOL>(Send(this, EM_CANPASTE, format)); }
void CRichEditCtrl::Clear() { Send(this, WM_CLEAR); }
void CRichEditCtrl::Copy() { Send(this, WM_COPY); }
void CRichEditCtrl::Cut() { Send(this, WM_CUT); }
void CRichEditCtrl::Paste() { Send(this, WM_PASTE); }
void CRichEditCtrl::GetRect(RECT* rect) const { Send(this, EM_GETRECT, 0, P(rect)); }
void CRichEditCtrl::SetRect(const RECT* rect) { Send(this, EM_SETRECT, 0, P(rect)); }
long CRichEditCtrl::FormatRange(FORMATRANGE* formatRange, BOOL display) { return static_cast<long>(Send(this, EM_FORMATRANGE, static_cast<WPARAM>(display), P(formatRange))); }
