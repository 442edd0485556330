/*
 * Puts the Windows EDIT control on top of two Qt widgets: QLineEdit for one line and
 * QPlainTextEdit for ES_MULTILINE. The CEdit methods mostly send EM_ messages to DefWindowProc,
 * which works on whichever widget CreateWidget made. Typing and pasting go through FilterInput,
 * which applies the limit and the case and digit styles; text set by the program does not.
 * Positions in messages count a line break as two characters while the widget counts one, so the
 * multi-line code converts between the two. A quiet counter in the shared EditState holds back
 * change notifications while the program itself edits.
 */
#include "platform/ui/Edit.h"

#include "platform/ui/CommCtrl.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

IMPLEMENT_DYNCREATE(CEdit, CWnd)

namespace {

constexpr UINT kDefaultLimit = 32767;
// The longest text a colouring is asked for, in characters.
constexpr int kMaxColouredText = 4 * 1024 * 1024;

QString ToQt(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }
CString FromQt(const QString& text) { return CString::FromUtf8(text.toUtf8().toStdString()); }

// Line breaks are CR LF in the window text and LF inside the widget.
CString ToCrLf(const CString& text)
{
    CString result;
    const std::string& bytes = text.Bytes();
    // A line feed gets a carriage return only when none stands before it, so text that already has
    // CR LF passes unchanged: "a\nb\r\nc" becomes "a\r\nb\r\nc".
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            result += '\r';
        result += bytes[i];
    }
    return result;
}

CString ToLf(const CString& text)
{
    CString result = text;
    result.Replace("\r\n", "\n");
    return result;
}

HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

// What both edit widgets keep, so that it survives a change of the object
// that speaks for the window.
struct EditState {
    virtual ~EditState() = default;
    // ReadText gives this back while the widget still shows `shown`, so that the program reads its
    // own text with its own line breaks until the user changes something.
    CString raw;   // the text as the program last set it
    QString shown; // and as the widget then showed it
    UINT limit = kDefaultLimit;
    int quiet = 0; // the program is changing the text without notifications
    bool creating = true; // the first text is the one the window is created with
    bool coloured = false; // the parent's colours are applied
};

// The parent may choose the edit's colours (WM_CTLCOLOREDIT): asked when
// the edit is created and before every paint.
bool ApplyParentColours(QWidget* widget, EditState& state)
{
    return ctl::ApplyParentColours(widget, WM_CTLCOLOREDIT, QPalette::Base, QPalette::Text, state.coloured);
}

// Applies the edit's typing rules to `text` about to replace `selected`
// characters of a text `length` characters long. A paste is cut to the room
// left; typing that does not fit, or a non-digit in an ES_NUMBER edit, is refused.
bool FilterInput(QWidget* widget, const EditState& state, QString& text, qint64 length, qint64 selected,
                 bool multiLine, bool paste)
{
    // Changes `text` in place, so a caller must insert the filtered text and not what it passed
    // in. The digit rule is applied to typing alone, the case rules to pastes as well. Only ASCII
    // letters change case.
    const DWORD style = ctl::StyleOf(HandleOf(widget));
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if ((style & ES_UPPERCASE) && u >= 'a' && u <= 'z')
            c = QChar(u - 'a' + 'A');
        else if ((style & ES_LOWERCASE) && u >= 'A' && u <= 'Z')
            c = QChar(u - 'A' + 'a');
        else if (!paste && (style & ES_NUMBER) && (u < '0' || u > '9'))
            return false;
    }
    // Room is counted as if the selection were gone already: limit 10, length 8 and 3 selected
    // leave 10 - (8 - 3) = 5. It is signed and 64 bits wide because the program may have set a
    // text over the limit, which makes it negative, and the limit may be 0xFFFFFFFF.
    qint64 room = static_cast<qint64>(state.limit) - (length - selected);
    const auto cost = [multiLine](QChar c) { return multiLine && c == QChar('\n') ? 2 : 1; };
    qint64 need = 0;
    for (QChar c : text)
        need += cost(c);
    if (need <= room)
        return true;
    if (!paste || room <= 0)
        return false;
    // With room 5, a paste of "abcdefg" keeps "abcde". In a multi-line edit a line break that
    // meets a room of 1 is dropped whole, since its cost of 2 would take the room below zero.
    int keep = 0;
    for (; keep < text.size() && room - cost(text[keep]) >= 0; ++keep)
        room -= cost(text[keep]);
    text.truncate(keep);
    return !text.isEmpty();
}

// Printable characters typed without a command modifier.
bool IsTyping(const QKeyEvent* e)
{
    const QString text = e->text();
    if (text.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Backspace, Delete and Enter may arrive with control characters as their text. The range test
    // leaves them to the caller's other handling, as the test above does for keys without text
    // such as the arrows.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
}

bool InDialog(const QWidget* widget) { return qobject_cast<const QDialog*>(widget->window()) != nullptr; }

// A popup such as the context menu takes the keyboard for a moment; the parent hears nothing of
// that, neither when it opens nor when it closes.
void NotifyFocus(QWidget* widget, QFocusEvent* e, UINT code)
{
    if (e->reason() != Qt::PopupFocusReason)
        ctl::Notify(HandleOf(widget), code);
}

class LineEdit : public QLineEdit, public EditState {
public:
    using QLineEdit::QLineEdit;

    void PasteFiltered()
    {
        QString text = QGuiApplication::clipboard()->text();
        // One line only: the paste stops at the first line break.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == QChar('\r') || text[i] == QChar('\n')) {
                text.truncate(i);
                break;
            }
        // Tested after the cut: a paste that starts with a line break has become empty and ends
        // here without a beep.
        if (isReadOnly() || text.isEmpty())
            return;
        if (FilterInput(this, *this, text, this->text().size(), selectedText().size(), false, true))
            insert(text);
        else
            QApplication::beep();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Paste)) {
            PasteFiltered();
            return;
        }
        if (isReadOnly() || !IsTyping(e))
            return QLineEdit::keyPressEvent(e);
        QString text = e->text();
        if (!FilterInput(this, *this, text, this->text().size(), selectedText().size(), false, false)) {
            QApplication::beep();
            return;
        }
        if (text == e->text())
            return QLineEdit::keyPressEvent(e);
        // The case rules changed the letter, for example "a" to "A" under ES_UPPERCASE, so the
        // widget gets a copy of the key event with the new text.
        QKeyEvent typed(e->type(), e->key(), e->modifiers(), text, e->isAutoRepeat(), static_cast<quint16>(e->count()));
        QLineEdit::keyPressEvent(&typed);
    }
    void paintEvent(QPaintEvent* e) override
    {
        ApplyParentColours(this, *this);
        QLineEdit::paintEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        NotifyFocus(this, e, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        NotifyFocus(this, e, EN_KILLFOCUS);
    }
};

// Shows a multi-line edit's text in the program's colouring, which reads
// the whole text: it runs once for each state of the text, each block then
// takes its part. A block's state is the style of its line break, so that a
// change that opens or closes a comment goes on to colour the lines after.
class TextColouring : public QSyntaxHighlighter {
public:
    TextColouring(QTextDocument* document, EditColouring colouring)
        : QSyntaxHighlighter(document), m_colouring(std::move(colouring))
    {
    }

protected:
    void highlightBlock(const QString&) override
    {
        // The revision moves with each change of the document, so the first block coloured after a
        // change computes the styles and the following blocks reuse them.
        if (m_revision != document()->revision())
            Compute();
        const QTextBlock block = currentBlock();
        const int start = block.position();
        // Block length includes the line break, so `end` is the index of the break itself: in
        // "ab\ncd" the first block runs from 0 to 2. The cap keeps it within the styles, which are
        // empty for a text too long to colour.
        const int end = std::min(start + block.length() - 1, static_cast<int>(m_styles.size()));
        for (int run = start; run < end;) {
            int next = run + 1;
            while (next < end && Same(m_styles[static_cast<size_t>(next)], m_styles[static_cast<size_t>(run)]))
                ++next;
            setFormat(run - start, next - run, Format(m_styles[static_cast<size_t>(run)]));
            run = next;
        }
        const EditCharStyle lineBreak = end >= 0 && end < static_cast<int>(m_styles.size())
                                            ? m_styles[static_cast<size_t>(end)]
                                            : EditCharStyle{};
        // 24 bits of colour and one for bold: a bold 0x0000FF becomes 0x10000FF. The value cannot
        // be negative, so it is not mistaken for the -1 Qt gives a block without a state.
        setCurrentBlockState(static_cast<int>((lineBreak.colour & 0xFFFFFFu) | (lineBreak.bold ? 0x1000000u : 0u)));
    }

private:
    static bool Same(const EditCharStyle& a, const EditCharStyle& b) { return a.colour == b.colour && a.bold == b.bold; }
    static QTextCharFormat Format(const EditCharStyle& style)
    {
        QTextCharFormat format;
        format.setForeground(QColor(GetRValue(style.colour), GetGValue(style.colour), GetBValue(style.colour)));
        format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
        return format;
    }
    // The styles of the widget's characters, from those of the window text.
    void Compute()
    {
        // Noted before the size test, so that a text too long to colour is not looked at again for
        // each block.
        m_revision = document()->revision();
        m_styles.clear();
        // Each change colours the whole text again: a huge one stays plain.
        if (document()->characterCount() > kMaxColouredText)
            return;
        const QString text = document()->toPlainText();
        const int count = static_cast<int>(text.size());
        // Where each of the widget's characters is in the window text: a
        // line break is two characters there, a pair of surrogates one.
        std::vector<int> at(static_cast<size_t>(count) + 1, 0);
        // For "a", a line break, a surrogate pair and "b", the five widget characters map to 0, 1,
        // 3, 3 and 4, and the length is 5. Both halves of a pair share one place, and a break uses
        // the place of its CR.
        int length = 0;
        for (int i = 0; i < count; ++i) {
            at[static_cast<size_t>(i)] = length;
            if (text[i].isHighSurrogate() && i + 1 < count && text[i + 1].isLowSurrogate())
                at[static_cast<size_t>(++i)] = length;
            length += text[i] == QChar('\n') ? 2 : 1;
        }
        CString window = ToCrLf(FromQt(text));
        if (window.GetLength() != length) {
            // A character the conversion did not give as one: each on its own.
            window.Empty();
            for (int i = 0; i < count; ++i) {
                const int size = text[i].isHighSurrogate() && i + 1 < count ? 2 : 1;
                if (text[i] == QChar('\n')) {
                    window += "\r\n";
                } else {
                    const CString one = FromQt(text.mid(i, size));
                    window += one.GetLength() == 1 ? one : CString("?");
                }
                i += size - 1;
            }
        }
        std::vector<EditCharStyle> styles;
        m_colouring(window, styles);
        // The colouring may leave fewer or more entries than there are characters; missing ones
        // take the default style.
        styles.resize(static_cast<size_t>(window.GetLength()));
        m_styles.assign(static_cast<size_t>(count), EditCharStyle{});
        for (int i = 0; i < count; ++i)
            if (at[static_cast<size_t>(i)] < static_cast<int>(styles.size()))
                m_styles[static_cast<size_t>(i)] = styles[static_cast<size_t>(at[static_cast<size_t>(i)])];
    }

    EditColouring m_colouring;
    std::vector<EditCharStyle> m_styles; // one for each of the widget's characters
    int m_revision = -1;
};

class TextEdit : public QPlainTextEdit, public EditState {
public:
    using QPlainTextEdit::QPlainTextEdit;

    TextColouring* colouring = nullptr; // a child of the document
    QString colouredText; // with a colouring, the text at the last change heard

    // Positions of the window text, where a line break counts two.
    int ToWin(int qtPos) const { return qtPos + document()->findBlock(qtPos).blockNumber(); }
    // Goes back from a window position. In "ab\ncd", window position 4 lies past the first block's
    // reach of 0 + 2 + 1, and the second block starts at 3 + 1 = 4, so the result is widget
    // position 3. Position 3, between CR and LF, gives 2, the end of the first line. A position
    // past the text gives its end.
    int ToQt(int winPos) const
    {
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            const int start = b.position() + b.blockNumber();
            const int length = b.length() - 1;
            if (winPos <= start + length + 1)
                return b.position() + std::clamp(winPos - start, 0, length);
        }
        return document()->characterCount() - 1;
    }
    // characterCount includes a separator after the last block, hence the first - 1; each break
    // then adds one more. "ab\ncd" gives 6 - 1 + 2 - 1 = 6, the length of "ab\r\ncd".
    int WinLength() const { return document()->characterCount() - 1 + document()->blockCount() - 1; }
    int SelectedWinLength() const
    {
        const QTextCursor c = textCursor();
        return ToWin(c.selectionEnd()) - ToWin(c.selectionStart());
    }

    // The text is laid out in `r` (client coordinates) and nowhere else:
    // no margin of the document's own around it.
    void SetFormattingRect(const RECT& r)
    {
        document()->setDocumentMargin(0);
        // The rectangle becomes four viewport margins: in a client of 200 by 100, (4, 2, 190, 98)
        // gives 4, 2, 10 and 2. An edge outside the client gives a margin of zero instead of a
        // negative one.
        const QRect client = contentsRect();
        setViewportMargins(std::max(0, static_cast<int>(r.left)), std::max(0, static_cast<int>(r.top)),
                           std::max(0, client.width() - static_cast<int>(r.right)),
                           std::max(0, client.height() - static_cast<int>(r.bottom)));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const DWORD style = ctl::StyleOf(HandleOf(this));
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        // In a dialog, Enter without ES_WANTRETURN and Tab belong to the dialog.
        if (InDialog(this) && ((enter && !(style & ES_WANTRETURN) && !ctrl) ||
                               ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !ctrl))) {
            // An ignored key event goes on to the parent widgets, so the dialog can act on it with
            // its default button or its tab order. With Ctrl held these keys stay with the edit.
            e->ignore();
            return;
        }
        if (isReadOnly())
            return QPlainTextEdit::keyPressEvent(e);
        // The key event's own text for Enter is a carriage return, so a line feed stands in for it
        // and is charged as two characters.
        QString text = enter ? QStringLiteral("\n") : e->text();
        if (!enter && !IsTyping(e))
            return QPlainTextEdit::keyPressEvent(e);
        if (!FilterInput(this, *this, text, WinLength(), SelectedWinLength(), true, false)) {
            QApplication::beep();
            return;
        }
        if (enter || text == e->text())
            return QPlainTextEdit::keyPressEvent(e);
        QKeyEvent typed(e->type(), e->key(), e->modifiers(), text, e->isAutoRepeat(), static_cast<quint16>(e->count()));
        QPlainTextEdit::keyPressEvent(&typed);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        // Pastes arrive here from the keyboard and from WM_PASTE. Breaks become LF first, because
        // FilterInput charges two characters for an LF and a CR left in front would be charged on
        // top.
        QString text = source->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (text.isEmpty())
            return;
        if (FilterInput(this, *this, text, WinLength(), SelectedWinLength(), true, true))
            insertPlainText(text);
        else
            QApplication::beep();
    }
    void paintEvent(QPaintEvent* e) override
    {
        // The field was filled before this paint: in the old colour when they changed.
        if (ApplyParentColours(this, *this))
            QPainter(viewport()).fillRect(e->rect(), palette().color(QPalette::Base));
        QPlainTextEdit::paintEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusInEvent(e);
        NotifyFocus(this, e, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        NotifyFocus(this, e, EN_KILLFOCUS);
    }
};

CString LineText(const QString& line) { return FromQt(line); }

// Registers the factory while static objects are initialised, under the name that Create passes to
// CreateEx. The variable is there to give the call a place to run; its value is not read.
[[maybe_unused]] const bool registered =
    (RegisterWindowClass("EDIT", [] { return static_cast<CWnd*>(new CEdit); }), true);

} // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, "EDIT", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CEdit::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    const bool framed = (cs.style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE);
    const Qt::Alignment align = (cs.style & ES_RIGHT)    ? Qt::AlignRight
                                : (cs.style & ES_CENTER) ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
    if (cs.style & ES_MULTILINE) {
        auto* edit = new TextEdit(parent);
        // Either style makes lines run past the edge instead of wrapping. The scroll bars follow
        // their own style bits and do not come and go with the length of the text.
        const bool scrolls = (cs.style & (DWORD{ES_AUTOHSCROLL} | WS_HSCROLL)) != 0;
        edit->setLineWrapMode(scrolls ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((cs.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((cs.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(cs.style & ES_READONLY);
        QTextOption option(align);
        // The option holds the wrapping too: a line of an edit that scrolls
        // stays one line; an edit that wraps breaks a word wider than itself
        // at its edge, as the system's edit control does.
        option.setWrapMode(scrolls ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit->document()->setDefaultTextOption(option);
        if (!framed)
            edit->setFrameStyle(QFrame::NoFrame);
        return edit;
    }
    auto* edit = new LineEdit(parent);
    // The limit is ours: Qt's would also cut the text the program sets.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setEchoMode((cs.style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    edit->setAlignment(align | Qt::AlignVCenter);
    edit->setReadOnly(cs.style & ES_READONLY);
    edit->setFrame(framed);
    return edit;
}

void CEdit::ConnectWidget()
{
    // The connections keep the handle and the widget, not this object, since another object may
    // come to speak for the window while the widget lives on.
    const HWND hWnd = m_hWnd;
    auto changed = [hWnd](EditState* state) {
        if (state->quiet)
            return;
        ctl::Notify(hWnd, EN_UPDATE);
        ctl::Notify(hWnd, EN_CHANGE);
    };
    if (auto* line = dynamic_cast<LineEdit*>(m_pWidget)) {
        QObject::connect(line, &QLineEdit::textChanged, line, [line, changed] { changed(line); });
        ApplyParentColours(line, *line);
    } else if (auto* text = dynamic_cast<TextEdit*>(m_pWidget)) {
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [text, changed] {
            // A colouring's pass over the text changes how it looks, not the text.
            if (text->colouring) {
                QString now = text->toPlainText();
                if (now == text->colouredText)
                    return;
                // Refreshed even while `quiet` is set, because changed() makes that test later;
                // the next colouring pass then compares with the present text.
                text->colouredText = std::move(now);
            }
            changed(text);
        });
        ApplyParentColours(text, *text);
    }
}

void CEdit::ApplyText(const CString& text)
{
    if (auto* line = dynamic_cast<LineEdit*>(m_pWidget)) {
        ++line->quiet;
        line->setText(ToQt(text));
        --line->quiet;
        // Stored before the notifications below, so that a parent reading the text from its
        // handler gets the new one as it was given.
        line->raw = text;
        line->shown = line->text();
        // A single-line edit reports a new text (not its first); a multi-line one does not.
        if (!std::exchange(line->creating, false)) {
            NotifyParent(EN_UPDATE);
            NotifyParent(EN_CHANGE);
        }
    } else if (auto* edit = dynamic_cast<TextEdit*>(m_pWidget)) {
        ++edit->quiet;
        edit->setPlainText(ToQt(ToLf(text)));
        --edit->quiet;
        edit->raw = text;
        edit->shown = edit->toPlainText();
    } else {
        CWnd::ApplyText(text);
    }
}

// While the widget shows what ApplyText left, the program's own text comes back with whatever line
// breaks it had. After an edit the widget's text is converted instead, with CR LF for the breaks
// of a multi-line edit.
CString CEdit::ReadText() const
{
    if (const auto* line = dynamic_cast<const LineEdit*>(m_pWidget))
        return line->text() == line->shown ? line->raw : FromQt(line->text());
    if (const auto* edit = dynamic_cast<const TextEdit*>(m_pWidget)) {
        const QString text = edit->toPlainText();
        return text == edit->shown ? edit->raw : ToCrLf(FromQt(text));
    }
    return CWnd::ReadText();
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* line = dynamic_cast<LineEdit*>(m_pWidget);
    auto* edit = dynamic_cast<TextEdit*>(m_pWidget);
    // At most one of the two casts succeeds. Without a widget, or with one of another class, both
    // are null and the base class takes the message.
    EditState* state = line ? static_cast<EditState*>(line) : static_cast<EditState*>(edit);
    if (!state)
        return CWnd::DefWindowProc(message, wParam, lParam);
    const int length = line ? static_cast<int>(line->text().size()) : edit->WinLength();
    switch (message) {
    // Without a selection both ends are the cursor position. The full values go out through the
    // two pointers; the packed result has 16 bits for each, so it is -1 once an end passes 0xFFFF.
    case EM_GETSEL: {
        int start, end;
        if (line) {
            start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            end = line->hasSelectedText() ? line->selectionEnd() : start;
        } else {
            const QTextCursor c = edit->textCursor();
            start = edit->ToWin(c.selectionStart());
            end = edit->ToWin(c.selectionEnd());
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        if (start > 0xFFFF || end > 0xFFFF)
            return -1;
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SETSEL: {
        // A start of -1 removes the selection and leaves the cursor in place. A negative end means
        // the end of the text, so 0 and -1 select everything.
        const int from = ctl::IndexOf(wParam);
        int to = static_cast<int>(lParam);
        if (from == -1) {
            if (line)
                line->deselect();
            else {
                QTextCursor c = edit->textCursor();
                c.clearSelection();
                edit->setTextCursor(c);
            }
            return 0;
        }
        if (to < 0)
            to = length;
        const int start = std::clamp(from, 0, length);
        to = std::clamp(to, 0, length);
        if (line) {
            if (start == to)
                line->setCursorPosition(to);
            else
                line->setSelection(start, to - start);
        } else {
            QTextCursor c(edit->document());
            c.setPosition(edit->ToQt(start));
            c.setPosition(edit->ToQt(to), QTextCursor::KeepAnchor);
            edit->setTextCursor(c);
        }
        return 0;
    }
    case EM_REPLACESEL: {
        // A null text counts as empty, which just deletes the selection. FilterInput is not asked
        // here, so the limit does not apply.
        const CString text = CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : "");
        // Qt reports the removal of the selection and the insertion apart; the original reports once.
        ++state->quiet;
        if (line)
            line->insert(ToQt(text));
        else
            edit->textCursor().insertText(ToQt(ToLf(text)));
        --state->quiet;
        NotifyParent(EN_UPDATE);
        NotifyParent(EN_CHANGE);
        return 0;
    }
    case EM_LIMITTEXT:
        // Zero asks for the largest limit, which differs between the two kinds. A text already
        // longer is kept; FilterInput then finds no room.
        state->limit = wParam ? static_cast<UINT>(wParam) : (edit ? 0xFFFFFFFFu : 0x7FFFFFFEu);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state->limit);
    case EM_SETTABSTOPS: {
        // One stop for all tabs (the first given), in dialog units: a quarter of
        // the font's average character width. None: 32 units.
        if (!edit || wParam > 1)
            return FALSE;
        // 16 units with an average width of 8 pixels give 16 * 8 / 4 = 32 pixels; the default 32
        // units give 64, the width of eight average characters.
        const int units = wParam == 0 || !lParam ? 32 : *reinterpret_cast<const int*>(lParam);
        edit->setTabStopDistance(static_cast<qreal>(units) * edit->fontMetrics().averageCharWidth() / 4.0);
        return TRUE;
    }
    case EM_SETREADONLY:
        if (line)
            line->setReadOnly(wParam != 0);
        else
            edit->setReadOnly(wParam != 0);
        m_dwStyle = wParam ? (m_dwStyle | ES_READONLY) : (m_dwStyle & ~ES_READONLY);
        return TRUE;
    case EM_GETMODIFY:
        return line ? line->isModified() : edit->document()->isModified();
    case EM_SETMODIFY:
        if (line)
            line->setModified(wParam != 0);
        else
            edit->document()->setModified(wParam != 0);
        return 0;
    case EM_SETPASSWORDCHAR:
        if (line) {
            line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            m_dwStyle = wParam ? (m_dwStyle | ES_PASSWORD) : (m_dwStyle & ~ES_PASSWORD);
        }
        return 0;
    case EM_CANUNDO:
        return line ? line->isUndoAvailable() : edit->document()->isUndoAvailable();
    case EM_UNDO:
        if (line)
            line->undo();
        else
            edit->undo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        if (line) {
            // Setting the same text again is the only way to forget the line edit's history.
            const int cursor = line->cursorPosition();
            // setText moves the cursor to the end and clears the modified flag, so both are saved
            // and put back afterwards.
            const bool modified = line->isModified();
            ++line->quiet;
            line->setText(line->text());
            --line->quiet;
            line->setCursorPosition(cursor);
            line->setModified(modified);
        } else {
            edit->document()->clearUndoRedoStacks();
        }
        return 0;
    case WM_CUT:
        if (line)
            line->cut();
        else
            edit->cut();
        return 0;
    case WM_COPY:
        if (line)
            line->copy();
        else
            edit->copy();
        return 0;
    case WM_PASTE:
        if (line)
            line->PasteFiltered();
        else
            edit->paste();
        return 0;
    case WM_CLEAR:
        if (line) {
            // Without a selection del() would delete the character after the cursor.
            if (line->hasSelectedText())
                line->del();
        } else {
            edit->textCursor().removeSelectedText();
        }
        return 0;
    case EM_SCROLLCARET:
        if (edit)
            edit->ensureCursorVisible();
        return TRUE;
    case EM_SETRECT:
        if (edit && lParam)
            edit->SetFormattingRect(*reinterpret_cast<const RECT*>(lParam));
        return 0;
    case EM_GETLINECOUNT:
        // Lines are the document's blocks, here and in the line messages below, so a paragraph
        // that wraps over several rows counts as one.
        return line ? 1 : edit->document()->blockCount();
    case EM_LINEINDEX: {
        if (line)
            return static_cast<std::intptr_t>(wParam) <= 0 ? 0 : -1;
        int number = ctl::IndexOf(wParam);
        if (number < 0)
            number = edit->textCursor().blockNumber();
        const QTextBlock block = edit->document()->findBlockByNumber(number);
        return block.isValid() ? block.position() + number : -1;
    }
    case EM_LINEFROMCHAR: {
        if (line)
            return 0;
        const int index = ctl::IndexOf(wParam);
        const int qtPos = index < 0 ? edit->textCursor().selectionStart() : edit->ToQt(index);
        return edit->document()->findBlock(qtPos).blockNumber();
    }
    case EM_LINELENGTH: {
        if (line)
            return length;
        // The parameter is a character position, not a line number: 4 in "ab\ncd" falls in the
        // second line and gives 2. The block's length counts its separator, which is taken off.
        const int index = ctl::IndexOf(wParam);
        const int qtPos = index < 0 ? edit->textCursor().position() : edit->ToQt(index);
        return edit->document()->findBlock(qtPos).length() - 1;
    }
    case EM_GETLINE: {
        if (!lParam)
            return 0;
        CString text;
        if (line) {
            text = ReadText();
        } else {
            const QTextBlock block = edit->document()->findBlockByNumber(static_cast<int>(wParam));
            if (!block.isValid())
                return 0;
            text = LineText(block.text());
        }
        // The buffer's first word holds its size; the line is copied without a terminating zero.
        WORD size;
        // The size must be read before the copy, which overwrites the same bytes. memcpy is used
        // because a character buffer need not be aligned for a WORD.
        std::memcpy(&size, reinterpret_cast<const void*>(lParam), sizeof size);
        const int n = std::min(text.GetLength(), static_cast<int>(size));
        std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(), static_cast<size_t>(n));
        return n;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

using ctl::IndexParam;
using ctl::Query;

UINT CEdit::GetLimitText() const { return static_cast<UINT>(Query(this, EM_GETLIMITTEXT)); }

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    SendMessage(EM_SETSEL, IndexParam(start), end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    // The cast to SHORT keeps the sign, so 0xFFFF in a half becomes -1: 0xFFFF0000 gives 0 and -1,
    // the whole text. Positions above 32767 need the form with two ints.
    SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), noScroll);
}

void CEdit::GetSel(int& start, int& end) const
{
    DWORD s = 0, e = 0;
    Query(this, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(Query(this, EM_GETSEL)); }

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    const CString bytes(text);
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(bytes.GetString()));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) { return Query(this, EM_SETREADONLY, static_cast<WPARAM>(readOnly)); }
BOOL CEdit::GetModify() const { return Query(this, EM_GETMODIFY); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
BOOL CEdit::CanUndo() const { return Query(this, EM_CANUNDO); }
BOOL CEdit::Undo() { return Query(this, EM_UNDO); }
int CEdit::GetLineCount() const { return Query(this, EM_GETLINECOUNT); }
int CEdit::LineFromChar(int charIndex) const { return Query(this, EM_LINEFROMCHAR, IndexParam(charIndex)); }
int CEdit::LineIndex(int line) const { return Query(this, EM_LINEINDEX, IndexParam(line)); }
int CEdit::LineLength(int charIndex) const { return Query(this, EM_LINELENGTH, IndexParam(charIndex)); }

void CEdit::SetRect(const RECT* rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }

int CEdit::GetLine(int line, LPTSTR buffer, int maxLength) const
{
    // The buffer's first two bytes carry its size to EM_GETLINE, so a smaller buffer cannot be
    // used. The result is the number of characters copied, and the caller must end the text
    // itself.
    if (maxLength < static_cast<int>(sizeof(WORD)))
        return 0;
    const WORD size = static_cast<WORD>(std::min(maxLength, 0xFFFF));
    std::memcpy(buffer, &size, sizeof size);
    return Query(this, EM_GETLINE, IndexParam(line), reinterpret_cast<LPARAM>(buffer));
}

void CEdit::SetColouring(EditColouring colouring)
{
    auto* edit = dynamic_cast<TextEdit*>(m_pWidget);
    if (!edit)
        return;
    // The old colouring's formats go with it.
    delete std::exchange(edit->colouring, nullptr);
    edit->colouredText.clear();
    if (colouring) {
        // Stored before the highlighter exists, so that its first pass finds the same text and is
        // not reported as a change.
        edit->colouredText = edit->toPlainText();
        edit->colouring = new TextColouring(edit->document(), std::move(colouring));
    }
}
