// The widget that stands for a rich edit control: the text as the control
// counts it, its formats, streams, clipboard and keys, and its notifications.
#include "platform/ui/RichEditInternal.h"

#include "platform/draw/DC.h"
#include "platform/ui/QtBridge.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace richedit {

// ---------------------------------------------------------------------------
// Keys

QObject* g_keyTarget = nullptr;

namespace {

// Application-wide event filter that only takes notes: it returns false, so every event goes on to
// its receiver. A key press or release records the receiver in `g_keyTarget`; the events that can
// start other program code clear it, so that keys sent from there are not taken for a key on its
// way from the user.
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

} // namespace

// Can be called repeatedly: the filter is installed once, and not before the application object
// exists. The application owns the watcher, and the QPointer turns null when it is deleted, so a
// later application object would get a new one.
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

RichEditWidget::RichEditWidget(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setUndoRedoEnabled(true);
    document()->setDocumentMargin(1);
    // The default is read from the widget's font first, and RebuildDefault then carries it to the
    // document. Effects are reduced to the automatic colour, so a bold widget font does not make
    // the default bold.
    defaultCf = ReadCharFormat(QTextCharFormat(), font());
    defaultCf.dwEffects = CFE_AUTOCOLOR;
    RebuildDefault();
    setTabStopDistance(TwipsToPixels(kDefaultTabTwips, Dpi()));
    QObject::connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        // Changes made while `formatting` is above zero are the widget's own; the methods that
        // raise it set `pendingChange` themselves where the program is to be told.
        if (!formatting && (removed != 0 || added != 0))
            pendingChange = true;
    });
    // Taken at the start so that the first Flush does not report the initial caret as a change of
    // selection.
    lastSel = Selection();
    // The text scrolled vertically (by the bar, the wheel or the caret).
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
        if ((eventMask & ENM_SCROLL) && Wnd())
            ctl::SendCommandNotify(Handle(), EN_VSCROLL);
    });
}

// The document counts one separator per block, the last one included, and the program counts two
// characters per break but none at the end. For "ab" and "cd": 6 - 1 + 2 - 1 = 6, the length of
// "ab\r\ncd".
LONG RichEditWidget::Length() const
{
    const QTextDocument* doc = document();
    return static_cast<LONG>(doc->characterCount() - 1 + doc->blockCount() - 1);
}

// Each earlier line break adds one character, so the block number is the whole difference: in
// "ab\r\ncd" the `c` is at 3 in the document and at 3 + 1 = 4 here. An invalid block has number
// -1, which counts as 0.
LONG RichEditWidget::ToRich(int q) const
{
    const QTextBlock block = document()->findBlock(q);
    return static_cast<LONG>(q + std::max(0, block.blockNumber()));
}

// The inverse of ToRich. A binary search finds the last block whose start, plus its number, is not
// beyond `r`; out-of-range positions are clamped first.
int RichEditWidget::ToQtPos(LONG r) const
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
    // A position between CR and LF has no counterpart in the document and goes to the end of the
    // line before the break: in "ab\r\ncd", 3 becomes 2.
    const int offset = std::min<int>(static_cast<int>(r - (block.position() + lo)), block.length() - 1);
    return block.position() + offset;
}

CHARRANGE RichEditWidget::Selection() const
{
    const QTextCursor c = textCursor();
    return CHARRANGE{ToRich(c.selectionStart()), ToRich(c.selectionEnd())};
}

// The pair 0, -1 selects everything, and any other negative start drops the selection and leaves
// the caret at its end. Otherwise a negative or too large end means the end of the text. The
// anchor is set at `start` and the caret at `end`.
void RichEditWidget::Select(LONG start, LONG end)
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

// Takes document positions. The selected text comes with paragraph separators, which
// FromWidgetText turns into the program's line breaks.
CString RichEditWidget::Text(int qStart, int qEnd) const
{
    QTextCursor c(document());
    c.setPosition(qStart);
    c.setPosition(qEnd, QTextCursor::KeepAnchor);
    return FromWidgetText(c.selectedText());
}

// Sends the notifications that have gathered since the last call: selection first, then update and
// change. Handlers may alter the text or selection again, so it loops until nothing is new, at
// most 8 rounds; a handler that always changes something thus cannot hold it forever, and the rest
// waits for the next call. A call from inside a handler returns at once and leaves the work to the
// outer loop.
void RichEditWidget::Flush()
{
    if (flushing || !Wnd())
        return;
    flushing = true;
    // A handler may destroy the control, so members are touched after a notification only while
    // this pointer is set.
    const QPointer<RichEditWidget> alive(this);
    for (int round = 0; round < 8 && alive; ++round) {
        bool did = false;
        const CHARRANGE sel = Selection();
        if (sel.cpMin != lastSel.cpMin || sel.cpMax != lastSel.cpMax) {
            // Recorded before the notification is sent and even when the program has not asked for
            // it, so a selection is not reported twice or late once the mask is switched on.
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
            // Cleared before sending, so that a change made by a handler sets it again and gets
            // its own round.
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

// For a range, one protected character or line break is enough. For a bare caret the character
// before it decides, as typing there would continue its format; in an empty document the default
// format decides.
bool RichEditWidget::RangeProtected(LONG richStart, LONG richEnd) const
{
    const int start = ToQtPos(richStart), end = ToQtPos(richEnd);
    if (start == end) {
        if (document()->isEmpty())
            return defaultQt.boolProperty(kProtected);
        QTextCursor c(document());
        // A cursor reports the format of the character before it, so at the start of the text
        // position 1 is used to look at the first character.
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

// Asks the program only when it wants EN_PROTECTED and the range holds protected text; in other
// cases the change may go on unasked. The notification carries the message that would make the
// change, and a nonzero answer refuses it.
bool RichEditWidget::MayChange(LONG richStart, LONG richEnd, UINT message, WPARAM wParam, LPARAM lParam)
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

LONG RichEditWidget::InsertAtSelection(const CString& text)
{
    const CHARRANGE sel = Selection();
    // The selection is about to go, so its characters count as free: with a limit of 10, a length
    // of 8 and 3 selected there is room for 5.
    const LONG room = std::max<LONG>(0, limit - (Length() - (sel.cpMax - sel.cpMin)));
    CString cut = text;
    if (cut.GetLength() > room) {
        cut = cut.Left(room);
        // The cut may fall between CR and LF; the lone CR is dropped rather than inserted as half
        // a line break.
        if (cut.GetLength() > 0 && cut[cut.GetLength() - 1] == '\r')
            cut = cut.Left(cut.GetLength() - 1);
    }
    QTextCursor c = textCursor();
    c.insertText(ToWidgetText(cut));
    setTextCursor(c);
    return cut.GetLength();
}

// Starts the control afresh: the text takes the default format, the caret goes to the start, and
// undo history and modified flag are reset. The steps run under `formatting`, and one change is
// recorded at the end in place of one for each step.
void RichEditWidget::SetAllText(const CString& text)
{
    ++formatting;
    document()->clear();
    QTextCursor c(document());
    // The block's own character format is what an empty line types with, so it is set even when no
    // text follows.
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

// Derives `defaultQt` and the document's font from `defaultCf`, so it has to run after each change
// of `defaultCf`. The format is written into the document only while that is empty; character
// formats already set on text are left alone.
void RichEditWidget::RebuildDefault()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    f.setFontStrikeOut(false);
    CHARFORMAT all = defaultCf;
    // With the full mask every part of the default is applied, whatever mask the caller left in
    // `defaultCf`.
    all.dwMask = CFM_ALL;
    ApplyCharFormat(f, all);
    defaultQt = f;
    QFont font = document()->defaultFont();
    // The face name may fill its array without a terminator, so its length is bounded.
    const std::string face(defaultCf.szFaceName, strnlen(defaultCf.szFaceName, LF_FACESIZE));
    if (!face.empty())
        font.setFamily(QString::fromUtf8(AnsiToUtf8(face)));
    // There are 20 twips to a point: a height of 200 gives 10 points.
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

// Works fragment by fragment, because each keeps the parts of its own format that the mask leaves
// out. The edit block makes the whole range a single undo step, and `formatting` keeps the change
// from being noted for the program.
void RichEditWidget::Format(int start, int end, const CHARFORMAT& cf)
{
    ++formatting;
    QTextCursor c(document());
    c.beginEditBlock();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        // The pieces are collected first and applied afterwards: setting a format can split or
        // join fragments, which would upset the iteration over them.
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

// Values come from the first fragment in the range, and the mask loses each bit on which a later
// fragment differs: bold text followed by normal text returns without the bold bit in the mask. A
// range without text, such as a lone line break, reports the default format.
CHARFORMAT RichEditWidget::FormatOf(int start, int end) const
{
    if (start >= end) {
        QTextCursor c(document());
        c.setPosition(start);
        // At the caret the format meant for the next typed character counts, which may differ from
        // that of the text around it.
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

// Replaces the whole text, or only the selection, with the parsed RTF. Returns the number of
// characters inserted, with two for each line break. The text limit is not applied here.
LONG RichEditWidget::InsertRtf(const std::string& rtf, bool selectionOnly)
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
        // Edit blocks nest per document, so this second begin is matched by the second end further
        // down, which also runs only for a whole document.
        c.beginEditBlock();
    } else {
        c.removeSelectedText();
    }
    // Measured after the old text or selection is gone, so the difference at the end is the
    // inserted text alone.
    const LONG before = Length();
    const int dpi = Dpi();
    // Builds on the default format, so a run without colour, font or size keeps the default's.
    auto charFormat = [&](const RtfChar& r) {
        QTextCharFormat f = defaultQt;
        f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(r.italic);
        f.setFontUnderline(r.underline);
        f.setFontStrikeOut(r.strike);
        f.setProperty(kProtected, r.protect);
        // The first branch needs an index inside the table and a real colour there. Index 0 with
        // an entry of -1, or an index beyond the table, gives the automatic colour; -1 leaves the
        // default alone.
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
        // Size is kept twice, in points for Qt and in twips for the program: 24 half-points become
        // 12 points and 240 twips.
        if (r.halfPoints > 0) {
            f.setFontPointSize(r.halfPoints / 2.0);
            f.setProperty(kHeight, r.halfPoints * 10);
        }
        return f;
    };
    auto setPara = [&](const PARAFORMAT& pf) {
        QTextBlockFormat bf = c.blockFormat();
        PARAFORMAT all = pf;
        // All these parts are named in the mask, so the paragraph takes the RTF's values even
        // where they are zero, not those it had before.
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
            // The paragraph's format is set before the new block is inserted, while the cursor
            // still stands in the paragraph that ends here. For "a\nb", `a` is inserted, its
            // paragraph formatted, the block added, and `b` goes into the new one.
            setPara(run.para);
            c.insertBlock(QTextBlockFormat(), f);
            from = nl + 1;
        }
    }
    // The text after the last break gets its paragraph format here. When an inserted selection
    // ends with a break, its last paragraph has already been formatted in the loop, and the block
    // after it is left as it is.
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

// Writes the text from `start` to `end` (document positions) as a complete RTF document. The body
// is built first, since walking the text is what finds the faces and colours, and the tables that
// must precede it are put in front afterwards.
std::string RichEditWidget::WriteRtf(int start, int end) const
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
    // Returns 0 for the automatic colour and counts real ones from 1, because the table written
    // below opens with an empty entry.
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
    // The default face is entered first so that it has index 0, the one that \deff0 names.
    faceIndex(base.family());
    std::string body;
    CHARFORMAT prev;
    int prevColor = -1, prevFace = -1;
    bool firstRun = true;
    PARAFORMAT prevPara = PlainPara();
    bool firstPara = true;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end; block = block.next()) {
        const PARAFORMAT pf = ReadParaFormat(block.blockFormat());
        // \pard resets the paragraph, so after it only values that differ from the plain ones are
        // written, and a paragraph like the one before needs nothing.
        if (firstPara || !SameParaFormat(pf, prevPara)) {
            body += "\\pard";
            if (pf.wAlignment == PFA_RIGHT) body += "\\qr";
            else if (pf.wAlignment == PFA_CENTER) body += "\\qc";
            // RTF gives the indent of the later lines and the first line relative to it, the
            // control the first line and the offset of the others. A start of 360 with an offset
            // of 360 becomes \li720\fi-360.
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
                // The first run has nothing to compare with, so only effects that are set are
                // written; later runs write an effect only when it changes, on or off.
                if (firstRun ? (cf.dwEffects & bit) != 0 : ((cf.dwEffects ^ prev.dwEffects) & bit) != 0)
                    words += (cf.dwEffects & bit) ? on : off;
            };
            if (firstRun || color != prevColor)
                words += "\\cf" + std::to_string(color);
            if (firstRun || face != prevFace)
                words += "\\f" + std::to_string(face);
            // Twips to half-points: a height of 240 is written as \fs24.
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
        // A break is written only when it lies inside the range; the mark that closes the last
        // paragraph is added once at the end. InsertRtf takes that one off again when it reads a
        // whole document.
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

// Deletes the selection after asking about protected text; the clipboard is filled only for
// WM_CUT, and only once the program has agreed. An empty selection or a read-only control leaves
// everything as it was.
void RichEditWidget::CutSelection(UINT message)
{
    const CHARRANGE sel = Selection();
    if (sel.cpMin == sel.cpMax || isReadOnly() || !MayChange(sel.cpMin, sel.cpMax, message, 0, 0))
        return;
    if (message == WM_CUT)
        QApplication::clipboard()->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, "\r\n"));
    textCursor().removeSelectedText();
}

// The program is asked about the selection the paste would replace. InsertAtSelection then reads
// the selection afresh, as the handler may have moved it, and cuts the text to the limit.
void RichEditWidget::PasteText()
{
    const CHARRANGE sel = Selection();
    const QString clip = QApplication::clipboard()->text();
    if (isReadOnly() || clip.isEmpty() || !MayChange(sel.cpMin, sel.cpMax, WM_PASTE, 0, 0))
        return;
    InsertAtSelection(CString::FromUtf8(clip.toUtf8().toStdString()));
}

// Runs the base handling first, so that whatever the event changed is reported right after it. The
// key target is cleared before Flush, because the handlers called there may send keys of their
// own.
bool RichEditWidget::event(QEvent* e)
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

// Mouse and paint events arrive at the viewport and not at event(), so selections made with the
// mouse are reported from here. The program's drawing comes after the base class has painted, to
// lie on top of the text.
bool RichEditWidget::viewportEvent(QEvent* e)
{
    const QPointer<RichEditWidget> alive(this);
    const bool result = QTextEdit::viewportEvent(e);
    if (alive && e->type() == QEvent::Paint)
        PaintOver();
    if (alive)
        Flush();
    return result;
}

void RichEditWidget::PaintOver()
{
    CWnd* wnd = Wnd();
    if (!wnd || !wnd->FindMessageEntry(kRichEditPaintOver, 0, 0))
        return;
    QPainter painter(viewport());
    // The painter starts at the viewport's corner, while client coordinates start at that of the
    // contents. With the contents at (1, 1) and the viewport at (5, 1), everything moves by (-4,
    // 0).
    painter.translate(contentsRect().topLeft() - viewport()->geometry().topLeft());
    CDC dc;
    dc.AttachPainter(&painter, RECT{0, 0, contentsRect().width(), contentsRect().height()});
    wnd->SendMessage(kRichEditPaintOver, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    // The DC lets go of the painter before the two are destroyed.
    dc.DetachPainter();
}

bool RichEditWidget::InDialog() const { return qobject_cast<const QDialog*>(window()) != nullptr; }

UINT RichEditWidget::DialogCode() const
{
    CWnd* wnd = Wnd();
    return wnd ? static_cast<UINT>(wnd->SendMessage(WM_GETDLGCODE)) : 0;
}

// Decides before the base class acts whether a key may change the text. Keys that belong to the
// dialog are ignored, cut and paste take their own paths, and keys that change nothing pass
// straight on. For the rest it works out the affected range, checks the limit, asks about
// protected text, and only then lets QTextEdit type.
void RichEditWidget::keyPressEvent(QKeyEvent* e)
{
    const DWORD style = Style();
    const int key = e->key();
    const bool multiLine = (style & ES_MULTILINE) != 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Outside a dialog nobody else needs the key, so the control counts as wanting all keys.
        // Ignoring the event lets it travel on to the parent, where a dialog can press its default
        // button.
        const UINT code = InDialog() ? DialogCode() : DLGC_WANTALLKEYS;
        if (!multiLine || !(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE) || (style & ES_WANTRETURN))) {
            e->ignore();
            return;
        }
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const UINT code = InDialog() ? DialogCode() : DLGC_WANTALLKEYS;
        // Shift+Tab moves the focus backwards whatever the window answers; Tab is typed only when
        // the window wants it.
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
        // Without a selection the key takes the neighbouring character, or the word with Ctrl. A
        // copy of the cursor is moved to find that range, so the visible selection stays as it is
        // if the program refuses.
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
            // Nothing lies on that side of the caret, as with Backspace at the start of the text,
            // so there is no change to ask about.
            if (range.cpMin == range.cpMax) {
                QTextEdit::keyPressEvent(e);
                return;
            }
        }
    } else if (!typed.isEmpty() && (typed[0].isPrint() || typed[0] == QChar('\r') || typed[0] == QChar('\t'))) {
        message = WM_CHAR;
        const std::string ansi = Utf8ToAnsi(typed.toUtf8().toStdString());
        wParam = ansi.empty() ? 0 : static_cast<BYTE>(ansi[0]);
        // The selection is replaced, so it does not count, and Enter adds two characters: with a
        // limit of 100 and 99 present, a letter still fits and Enter, giving 101, does not.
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

// Applies the same checks as PasteText to text that QTextEdit hands over itself; a drop is
// therefore announced to the program as WM_PASTE too.
void RichEditWidget::insertFromMimeData(const QMimeData* source)
{
    // Drops and pastes bring plain text only.
    if (!source || !source->hasText() || isReadOnly())
        return;
    const CHARRANGE sel = Selection();
    if (!MayChange(sel.cpMin, sel.cpMax, WM_PASTE, 0, 0))
        return;
    InsertAtSelection(CString::FromUtf8(source->text().toUtf8().toStdString()));
}

bool RichEditWidget::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

} // namespace richedit
