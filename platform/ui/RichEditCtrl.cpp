/*
 * Answers the Windows rich edit messages with a Qt text widget, RichEditWidget. CreateWidget sets
 * the widget up from the window styles; after that DefWindowProc does the work, one case per
 * message, and the public methods at the end mostly just pack their arguments into a message and
 * send it. Text, selection, limit, event mask and default format are kept in the widget, so before
 * it exists the calls fall back to CWnd. Message positions are not Qt document positions: ToQtPos
 * and ToRich convert between the two, and a case must not mix them.
 */
#include "platform/ui/RichEditCtrl.h"

#include "platform/draw/DC.h"
#include "platform/ui/RichEditInternal.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CRichEditCtrl, CWnd)

namespace {

// Text limit set when EM_LIMITTEXT or EM_EXLIMITTEXT asks for zero or less.
constexpr LONG kLimitWhenZero = 64000;
// Bytes offered to a stream callback per call, in both directions.
constexpr int kChunk = 4096;

// The comma expression runs both registrations while the program's statics are initialized and
// then yields true; the variable exists to make that happen. Both class names create the same C++
// class, so a dialog template may use either.
[[maybe_unused]] const bool registered = (RegisterWindowClass("RichEdit20A", [] { return static_cast<CWnd*>(new CRichEditCtrl); }),
                                          RegisterWindowClass("RICHEDIT", [] { return static_cast<CWnd*>(new CRichEditCtrl); }), true);

} // namespace

// ---------------------------------------------------------------------------
// CRichEditCtrl

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window is made through the registered class name. WS_CHILD is added whatever the caller
    // passes.
    return CWnd::CreateEx(0, "RichEdit20A", "", style | WS_CHILD, rect, parent, id);
}

// Builds the Qt widget from the creation styles. Styles that can change later, such as read-only,
// have their own message in DefWindowProc.
QWidget* CRichEditCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    using namespace richedit;
    EnsureKeyWatcher();
    auto* edit = new RichEditWidget(parent);
    edit->setReadOnly((cs.style & ES_READONLY) != 0);
    // Lines wrap in a multi-line control that has no horizontal scrolling. ES_MULTILINE alone
    // wraps at the widget's width; with WS_HSCROLL or ES_AUTOHSCROLL added, or without
    // ES_MULTILINE, long lines run on.
    const bool wrap = !(cs.style & (static_cast<DWORD>(ES_AUTOHSCROLL) | static_cast<DWORD>(WS_HSCROLL))) && (cs.style & ES_MULTILINE);
    edit->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy((cs.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy((cs.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Either border style keeps the frame; it goes when both are absent.
    if (!(cs.style & WS_BORDER) && !(cs.dwExStyle & WS_EX_CLIENTEDGE))
        edit->setFrameStyle(QFrame::NoFrame);
    // Rich edit has no menu of its own: a right click is the window's (WM_RBUTTONDOWN).
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    ctl::ForwardMouse(edit->viewport(), edit);
    // The alignment is put on the single empty paragraph of the new document, and paragraphs split
    // off from it while typing inherit it. ES_CENTER wins when both bits are set.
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

// Replaces the whole text. Without a widget the base class takes it. Flush is called by hand
// because this path does not run through DefWindowProc, whose guard would otherwise do it.
void CRichEditCtrl::ApplyText(const CString& text)
{
    using namespace richedit;
    RichEditWidget* edit = EditOf(this);
    if (!edit)
        return CWnd::ApplyText(text);
    edit->SetAllText(text);
    edit->Flush();
}

CString CRichEditCtrl::ReadText() const
{
    using namespace richedit;
    const RichEditWidget* edit = EditOf(this);
    return edit ? edit->AllText() : CWnd::ReadText();
}

// Handles the rich edit messages and the window messages that need the widget; what the switch
// does not know goes to CWnd. Cases return directly and leave the final Flush to the guard below.
// WM_SETFONT calls this method again for the default format.
LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    using namespace richedit;
    ctl::NoteDefault(message);
    RichEditWidget* edit = EditOf(this);
    if (!edit)
        return CWnd::DefWindowProc(message, wParam, lParam);
    // Becomes null by itself if the widget is destroyed while a message is handled, for example by
    // a stream callback. The raw pointer would dangle then.
    const QPointer<RichEditWidget> alive(edit);
    // Flushes the widget on whichever return is taken, after the case has finished its changes. It
    // holds a reference to the guarded pointer, so a widget destroyed meanwhile is skipped.
    struct FlushAfter {
        const QPointer<RichEditWidget>& w;
        ~FlushAfter()
        {
            if (w)
                w->Flush();
        }
    } flushAfter{alive};
    // A line is a paragraph (a Qt text block) throughout these messages: one that wraps over three
    // rows on screen still counts as one line.
    auto lineOf = [edit](LONG rich) { return edit->document()->findBlock(edit->ToQtPos(rich)).blockNumber(); };
    switch (message) {
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        // A multi-line control with ES_WANTRETURN also asks for the message itself, so that Enter
        // can make a new line instead of pressing the dialog's default button.
        if ((GetStyle() & ES_MULTILINE) && (GetStyle() & ES_WANTRETURN))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
    case WM_CHAR: {
        // The message stems from a key the widget is already processing; passing it on again would
        // type it twice. Messages sent by the program go on below and become a Qt key event.
        if (g_keyTarget == edit)
            return 0; // the widget types its own key
        int key = 0;
        QString text;
        if (message == WM_CHAR) {
            const char c = static_cast<char>(wParam);
            // The character is one byte of the ANSI code page and has to be converted for Qt; a
            // carriage return is passed as it is, along with the Return key.
            text = c == '\r' ? QStringLiteral("\r") : QString::fromUtf8(AnsiToUtf8(std::string(1, c)));
            key = c == '\r' ? Qt::Key_Return : c == '\t' ? Qt::Key_Tab : c == '\b' ? Qt::Key_Backspace : 0;
            // Backspace acts through its key code; its control character must not get into the
            // text.
            if (c == '\b')
                text.clear();
        } else {
            // Windows virtual-key codes for moving and deleting. Other keys are dropped here,
            // since the characters they produce come as WM_CHAR.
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
        // The event can live on the stack because it is delivered directly and not queued. It
        // carries no modifiers, so an arrow key sent this way moves the caret without selecting.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // The cast to QObject is needed because event() is public there but protected in the text
        // widget classes. The call is virtual and still reaches the widget.
        static_cast<QObject*>(edit)->event(&press);
        return 0;
    }
    case EM_GETSEL: {
        const CHARRANGE sel = edit->Selection();
        if (auto* start = reinterpret_cast<DWORD*>(wParam))
            *start = static_cast<DWORD>(sel.cpMin);
        if (auto* end = reinterpret_cast<DWORD*>(lParam))
            *end = static_cast<DWORD>(sel.cpMax);
        // Both ends are packed into 16 bits each: a selection from 3 to 10 returns 0x000A0003. If
        // an end is above 65535 the result is -1, while the two pointers, where given, still
        // receive the full values.
        return (sel.cpMin > 0xFFFF || sel.cpMax > 0xFFFF) ? -1 : static_cast<LRESULT>(MAKELONG(static_cast<WORD>(sel.cpMin), static_cast<WORD>(sel.cpMax)));
    }
    case EM_SETSEL:
        // The detour through INT_PTR keeps a negative start such as -1 negative.
        edit->Select(static_cast<LONG>(static_cast<INT_PTR>(wParam)), static_cast<LONG>(lParam));
        return 0;
    case EM_EXGETSEL:
        if (auto* range = reinterpret_cast<CHARRANGE*>(lParam))
            *range = edit->Selection();
        return 0;
    case EM_EXSETSEL:
        if (auto* range = reinterpret_cast<const CHARRANGE*>(lParam))
            edit->Select(range->cpMin, range->cpMax);
        // The selection is read back from the widget rather than echoed, so the result is the end
        // that was really reached.
        return edit->Selection().cpMax;
    case EM_REPLACESEL: {
        const CString text = ctl::TextFromBuffer(reinterpret_cast<LPCTSTR>(lParam));
        const CHARRANGE sel = edit->Selection();
        // MayChange can refuse the replacement; the text and selection are then left as they are.
        if (!edit->MayChange(sel.cpMin, sel.cpMax, message, wParam, lParam))
            return 0;
        edit->InsertAtSelection(text);
        return 0;
    }
    case EM_GETSELTEXT: {
        const QTextCursor c = edit->textCursor();
        // These are Qt document positions straight from the cursor, which is what Text() takes;
        // Selection() would give rich edit positions.
        const CString text = edit->Text(c.selectionStart(), c.selectionEnd());
        // The caller's buffer must hold the selected text and a terminating zero. A null buffer
        // just gets the length as the result.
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
        // A negative end means the end of the text.
        const LONG end = range->chrg.cpMax < 0 ? edit->Length() : range->chrg.cpMax;
        // Positions inside a line break still count its characters.
        const CString all = edit->AllText();
        // The start is held within the text and the end between the start and the text's end. In a
        // text of 10 characters, 4 to -1 gives the last 6, 4 to 50 gives the same, and 8 to 3
        // gives an empty string.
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
        // A negative line number means the line of the caret. A line past the last one gives -1.
        if (line < 0)
            line = edit->textCursor().blockNumber();
        const QTextBlock block = edit->document()->findBlockByNumber(line);
        return block.isValid() ? edit->ToRich(block.position()) : -1;
    }
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
        // The two messages differ in where the position travels: wParam for the older one, lParam
        // for the extended one. A negative position means the caret's line.
        const LONG pos = message == EM_LINEFROMCHAR ? static_cast<LONG>(static_cast<INT_PTR>(wParam)) : static_cast<LONG>(lParam);
        if (pos < 0)
            return edit->textCursor().blockNumber();
        return lineOf(pos);
    }
    case EM_LINELENGTH: {
        const LONG pos = static_cast<LONG>(static_cast<INT_PTR>(wParam));
        const QTextBlock block = pos < 0 ? edit->textCursor().block() : edit->document()->findBlock(edit->ToQtPos(pos));
        // A block's length includes its paragraph separator, which is not part of the line: "abc"
        // has length 4 and gives 3, an empty line gives 0.
        return block.isValid() ? block.length() - 1 : 0;
    }
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        const QTextBlock block = edit->document()->findBlockByNumber(static_cast<int>(wParam));
        if (!buffer || !block.isValid())
            return 0;
        // The caller puts the buffer's size into its first two bytes. It must be read before the
        // text overwrites it, and memcpy is used because a char buffer need not be aligned for a
        // WORD.
        WORD room = 0;
        std::memcpy(&room, buffer, sizeof room);
        const CString text = edit->Text(block.position(), block.position() + block.length() - 1);
        // The copy stops at that size and adds no terminating zero; the caller goes by the result.
        // With room for 5, "Hello world" gives "Hello" and 5.
        const int n = std::min<int>(text.GetLength(), room);
        std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        // A point just inside the top left corner picks the paragraph shown there. If its first
        // rows are scrolled out, it is still the one reported.
        return edit->cursorForPosition(QPoint(2, 2)).blockNumber();
    case EM_LINESCROLL: {
        const int lines = static_cast<int>(lParam);
        const int chars = static_cast<int>(static_cast<INT_PTR>(wParam));
        // The scroll bars count pixels, so lines and characters are converted with the font's
        // metrics: 3 lines at a spacing of 16 move 48 pixels. Negative counts scroll back, and
        // setValue stops at the ends.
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
        // cursorRect is relative to the viewport, but callers expect coordinates of the area
        // inside the frame, so the viewport's offset in that area is added. With an offset of (4,
        // 2) a caret at (10, 20) is reported at (14, 22).
        const QPoint p = edit->cursorRect(c).topLeft() + edit->viewport()->geometry().topLeft() - edit->contentsRect().topLeft();
        if (auto* point = reinterpret_cast<POINT*>(wParam))
            *point = POINT{p.x(), p.y()};
        return MAKELONG(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
    }
    case EM_CHARFROMPOS: {
        auto* point = reinterpret_cast<const POINT*>(lParam);
        if (!point)
            return 0;
        // The reverse of EM_POSFROMCHAR: the same offset is taken off before the widget is asked.
        // Both must change together, or a position would no longer survive the round trip.
        const QPoint p = QPoint(point->x, point->y) - (edit->viewport()->geometry().topLeft() - edit->contentsRect().topLeft());
        return edit->ToRich(edit->cursorForPosition(p).position());
    }
    case EM_GETRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
            // Right and bottom are computed from the size because a RECT ends one past its last
            // pixel, whereas QRect::right() is the last pixel itself.
            const QRect r = edit->viewport()->geometry().translated(-edit->contentsRect().topLeft());
            *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        }
        return 0;
    case EM_SETRECT:
        // The rectangle is turned into four margins. In an area 200 wide, a right edge of 190
        // leaves a right margin of 10; a rectangle reaching past the area gives 0 instead of a
        // negative margin.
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
        // The window style follows the widget, so that GetStyle tells the truth: the first
        // argument removes ES_READONLY, the second adds it.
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
        // Qt's undo() returns nothing, so whether there is a step to undo has to be found out
        // beforehand. Redo works the same way.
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
        // The limit works as a switch: zero turns undo off, which in Qt also drops the steps
        // recorded so far, and another value turns it on.
        edit->setUndoRedoEnabled(wParam != 0);
        return static_cast<LRESULT>(wParam);
    case EM_STOPGROUPTYPING:
        return 0;
    case EM_SETEVENTMASK: {
        // The old mask is returned so that a caller can silence notifications for a while and
        // restore them. lastSel is brought up to date along with the new mask.
        const DWORD previous = edit->eventMask;
        edit->eventMask = static_cast<DWORD>(lParam);
        edit->lastSel = edit->Selection();
        return static_cast<LRESULT>(previous);
    }
    case EM_GETEVENTMASK:
        return static_cast<LRESULT>(edit->eventMask);
    // Applies a character format to one of several targets: the default format (SCF_DEFAULT), the
    // whole text (SCF_ALL), or the selection, which SCF_WORD widens to the word at the caret when
    // nothing is selected. In each of them dwMask decides which attributes change.
    case EM_SETCHARFORMAT: {
        auto* cf = reinterpret_cast<const CHARFORMAT*>(lParam);
        if (!cf)
            return FALSE;
        const UINT scope = static_cast<UINT>(wParam);
        if (scope == SCF_DEFAULT) {
            // Starts from the current default, so attributes missing from the mask keep their
            // value.
            CHARFORMAT merged = edit->defaultCf;
            QTextCharFormat f;
            ApplyCharFormat(f, *cf);
            const CHARFORMAT given = ReadCharFormat(f, edit->document()->defaultFont());
            // Copies one effect if its mask bit is set. With CFM_BOLD in the mask and no effects,
            // bold is switched off and italic stays as it was.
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
            // Colour is the odd pair: its effect bit means automatic colour, so giving a colour
            // without CFE_AUTOCOLOR also ends the automatic one.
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
        // characterCount includes the final paragraph separator; one less is the last cursor
        // position, which is 0 in an empty document.
        int start = 0, end = edit->document()->characterCount() - 1;
        if (!(scope & SCF_ALL)) {
            QTextCursor c = edit->textCursor();
            // The word is selected on a copy of the cursor, so the user's own selection does not
            // move.
            if (!c.hasSelection() && (scope & SCF_WORD))
                c.select(QTextCursor::WordUnderCursor);
            start = c.selectionStart();
            end = c.selectionEnd();
        }
        // A change of nothing but the protection is not put to MayChange. Otherwise protected text
        // could refuse the very call that lifts its protection.
        if ((cf->dwMask & ~CFM_PROTECTED) && start < end &&
            !edit->MayChange(edit->ToRich(start), edit->ToRich(end), message, wParam, lParam))
            return FALSE;
        if (start < end)
            edit->Format(start, end, *cf);
        // With no range to format, or with the whole text, the format also has to reach the text
        // typed next.
        if ((scope & SCF_ALL) || start == end) {
            // The format of what is typed next.
            QTextCharFormat typing = edit->currentCharFormat();
            ApplyCharFormat(typing, *cf);
            // A counter, not a flag, so that formatting calls can nest. It must come down again on
            // each path, so no return may be added in between.
            ++edit->formatting;
            edit->setCurrentCharFormat(typing);
            // An empty document has no characters to carry the format, so it is also stored in the
            // paragraph, from which the first typed text takes it.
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
            // The default format has a value for each attribute, so all mask bits are set. For a
            // selection the mask comes from FormatOf.
            result.dwMask = CFM_ALL;
        } else {
            const QTextCursor c = edit->textCursor();
            result = edit->FormatOf(c.selectionStart(), c.selectionEnd());
        }
        // The caller's structure is overwritten as a whole, so its own size field is carried over
        // first.
        result.cbSize = cf->cbSize ? cf->cbSize : sizeof(CHARFORMAT);
        *cf = result;
        return static_cast<LRESULT>(result.dwMask);
    }
    // Formats each paragraph the selection touches, even partly; with just a caret, that is the
    // paragraph it stands in.
    case EM_SETPARAFORMAT: {
        auto* pf = reinterpret_cast<const PARAFORMAT*>(lParam);
        if (!pf)
            return FALSE;
        const QTextCursor sel = edit->textCursor();
        ++edit->formatting;
        // A separate cursor does the work, leaving the user's selection alone. The edit block
        // joins all paragraphs into a single undo step.
        QTextCursor c(edit->document());
        c.beginEditBlock();
        const QTextBlock last = edit->document()->findBlock(sel.selectionEnd());
        for (QTextBlock block = edit->document()->findBlock(sel.selectionStart()); block.isValid(); block = block.next()) {
            c.setPosition(block.position());
            QTextBlockFormat bf = block.blockFormat();
            ApplyParaFormat(bf, *pf, edit->Dpi());
            c.setBlockFormat(bf);
            // The test comes after formatting, so the last paragraph is included.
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
        // 0xFFFFFFFF marks the system colour; no RGB COLORREF has that value, since its top byte
        // is zero. In that state the colour returned is the one in the palette, so that the caller
        // gets a real colour.
        const COLORREF previous = edit->background == 0xFFFFFFFF ? ToColorRef(edit->palette().color(QPalette::Base)) : edit->background;
        QPalette palette = edit->palette();
        // A nonzero wParam asks for the system colour, and the colour in lParam is then ignored.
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
        // The selection itself remains; it is painted in the ordinary text and background colours
        // and so cannot be seen. Showing it again takes the highlight colours from the style's
        // standard palette.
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
        // Combines the given flags with the current ones. ECOOP_AND keeps the bits present in
        // both, so a bit is cleared by passing its complement.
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
        // The widget is asked as well, because EM_SETREADONLY changes it without touching the
        // option bits.
        return static_cast<LRESULT>(edit->options | (edit->isReadOnly() ? static_cast<DWORD>(ECO_READONLY) : 0u));
    case EM_SETTARGETDEVICE: {
        const LONG width = static_cast<LONG>(lParam);
        // Two widths are special: 1 turns wrapping off and 0 wraps at the window. Other values are
        // twips, 1440 to the inch, so 1440 wraps at 96 pixels on a 96 dpi display.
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
        // One selected position is plain text; two or more add SEL_MULTICHAR.
        return n == 0 ? SEL_EMPTY : (n == 1 ? SEL_TEXT : (SEL_TEXT | SEL_MULTICHAR));
    }
    case EM_FINDTEXT:
    case EM_FINDTEXTEX: {
        auto* find = reinterpret_cast<FINDTEXTEX*>(lParam);
        if (!find || !find->lpstrText)
            return -1;
        // The search runs over the bytes of the whole text, line breaks included, so an index
        // found is already a rich edit position and needs no conversion.
        const CString all = edit->AllText();
        const std::string& text = all.Bytes();
        const std::string wanted = ctl::TextFromBuffer(find->lpstrText).Bytes();
        if (wanted.empty())
            return -1;
        const DWORD flags = static_cast<DWORD>(wParam);
        const LONG length = static_cast<LONG>(text.size());
        LONG from = std::clamp<LONG>(find->chrg.cpMin, 0, length);
        LONG to = find->chrg.cpMax < 0 ? length : std::clamp<LONG>(find->chrg.cpMax, 0, length);
        // The search runs down with FR_DOWN, with an open end (-1), or when the range itself runs
        // forward. A range from 50 to 10 without the flag is searched backward.
        const bool down = (flags & FR_DOWN) || find->chrg.cpMax < 0 || to >= from;
        // Bytes from 0xC0 up count as letters, so an accented one such as 0xE9 in Windows-1252
        // does not end a word. The unsigned cast is required: isalnum is undefined for negative
        // values.
        auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0xC0; };
        // Tests one position. Without FR_MATCHCASE the case of ASCII letters is ignored, while
        // accented letters must match exactly. FR_WHOLEWORD further requires that no word
        // character stands directly before or after; the text's ends count as boundaries.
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
            // The match has to end within the range, not merely begin there.
            for (LONG at = from; at + static_cast<LONG>(wanted.size()) <= to; ++at)
                if (matchAt(at)) {
                    found = at;
                    break;
                }
        } else {
            // Going up, the first candidate ends exactly at the start position. For 3 characters
            // from 10 to 0, the positions tried are 7 down to 0.
            for (LONG at = from - static_cast<LONG>(wanted.size()); at >= to; --at)
                if (matchAt(at)) {
                    found = at;
                    break;
                }
        }
        // chrgText exists in the extended structure alone. For EM_FINDTEXT the caller passed the
        // shorter FINDTEXT, and writing the field would go past its end.
        if (message == EM_FINDTEXTEX && found >= 0)
            find->chrgText = CHARRANGE{found, found + static_cast<LONG>(wanted.size())};
        return found;
    }
    case EM_CANPASTE:
        return !QApplication::clipboard()->text().isEmpty();
    case EM_FORMATRANGE:
        // Nothing is kept between calls, so a null range (release the cache) has nothing to free.
        return lParam ? FormatRangeOn(*edit, *reinterpret_cast<FORMATRANGE*>(lParam), wParam != 0) : 0;
    // Collects everything the callback delivers before the document is touched, so an error half
    // way leaves the text as it was. The callback ends the stream by delivering nothing.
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
            // The count comes from the callback and is held to the buffer's size.
            data.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min<LONG>(got, kChunk)));
        }
        if (stream->dwError)
            return 0;
        const bool selection = (wParam & SFF_SELECTION) != 0;
        size_t first = data.find_first_not_of(" \t\r\n");
        // RTF is recognized by its content: unless SF_TEXT is asked for, data whose first
        // non-blank character is an opening brace is read as RTF. Anything else goes in as plain
        // text, even when the caller asked for RTF.
        const bool rtf = (wParam & 0x3) != SF_TEXT && first != std::string::npos && data[first] == '{';
        // The callback is the program's code and may have destroyed the window. This test has to
        // come before the first use of the widget after the loop.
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
        // The text is fully written out before the first callback, so the loop below no longer
        // needs the widget, whatever the callbacks do to it.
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
            // A callback may take less than offered; the rest is offered again next time. If it
            // takes everything, 10000 bytes go out as 4096, 4096 and 1808. The result counts the
            // bytes taken.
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
        // Weights below FW_BOLD (700), such as semibold 600, become normal.
        if (lf.lfWeight >= static_cast<LONG>(FW_BOLD)) cf.dwEffects |= CFE_BOLD;
        if (lf.lfItalic) cf.dwEffects |= CFE_ITALIC;
        if (lf.lfUnderline) cf.dwEffects |= CFE_UNDERLINE;
        if (lf.lfStrikeOut) cf.dwEffects |= CFE_STRIKEOUT;
        if (lf.lfHeight != 0) {
            cf.dwMask |= CFM_SIZE;
            // Converts the font height from pixels at 96 dpi to twips, ignoring its sign: -16
            // gives 240 twips, which is 12 points. A height of zero leaves the size out of the
            // mask, so the present size stays.
            cf.yHeight = static_cast<LONG>((static_cast<long long>(std::abs(lf.lfHeight)) * 1440 + 48) / 96);
        }
        cf.bCharSet = lf.lfCharSet;
        cf.bPitchAndFamily = lf.lfPitchAndFamily;
        std::memcpy(cf.szFaceName, lf.lfFaceName, LF_FACESIZE);
        cf.szFaceName[LF_FACESIZE - 1] = 0;
        // The qualified name calls this class's handler directly, past any override and without a
        // message being sent. The default is set before the existing text is formatted.
        CRichEditCtrl::DefWindowProc(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
        // A font is how the text looks, not a change of it: the modified flag stays.
        const bool modified = edit->document()->isModified();
        const int end = edit->document()->characterCount() - 1;
        if (end > 0)
            edit->Format(0, end, cf);
        edit->document()->setModified(modified);
        // The caret keeps a format of its own, so it is updated too; otherwise the next typed text
        // could still have the old font.
        QTextCharFormat typing = edit->currentCharFormat();
        ApplyCharFormat(typing, cf);
        ++edit->formatting;
        edit->setCurrentCharFormat(typing);
        --edit->formatting;
        // The low word of lParam asks for an immediate repaint.
        if (LOWORD(static_cast<DWORD>(lParam)))
            edit->viewport()->update();
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

namespace {
// Lets the const getters send messages, as SendMessage is not const. The methods below go through
// it rather than reading the widget, so they behave as if the program had sent the message itself.
LRESULT Send(const CRichEditCtrl* e, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CRichEditCtrl*>(e)->SendMessage(message, wParam, lParam);
}
// The message is handled before Send returns, so the address of a local variable may be passed.
template <class T>
LPARAM P(T* p) { return reinterpret_cast<LPARAM>(p); }
} // namespace

// WM_GETTEXTLENGTH has no case in DefWindowProc above; CWnd answers it.
long CRichEditCtrl::GetTextLength() const { return static_cast<long>(Send(this, WM_GETTEXTLENGTH)); }
int CRichEditCtrl::GetLineCount() const { return static_cast<int>(Send(this, EM_GETLINECOUNT)); }

int CRichEditCtrl::GetLine(int line, LPTSTR buffer, int maxLength) const
{
    // The buffer's size travels in its first two bytes, so it must hold at least a WORD. Sizes
    // above 65535 are cut to what a WORD can say. The line comes back without a terminating zero,
    // its length as the result.
    if (!buffer || maxLength < static_cast<int>(sizeof(WORD)))
        return 0;
    const auto room = static_cast<WORD>(std::min(maxLength, 0xFFFF));
    std::memcpy(buffer, &room, sizeof room);
    return static_cast<int>(Send(this, EM_GETLINE, static_cast<WPARAM>(line), P(buffer)));
}

// Widening through INT_PTR keeps -1, the caret's line, negative when the handler reads it back.
int CRichEditCtrl::LineIndex(int line) const { return static_cast<int>(Send(this, EM_LINEINDEX, static_cast<WPARAM>(static_cast<INT_PTR>(line)))); }
int CRichEditCtrl::LineFromChar(long charIndex) const { return static_cast<int>(Send(this, EM_EXLINEFROMCHAR, 0, charIndex)); }
int CRichEditCtrl::LineLength(int charIndex) const { return static_cast<int>(Send(this, EM_LINELENGTH, static_cast<WPARAM>(static_cast<INT_PTR>(charIndex)))); }
// The message has the arguments the other way round: characters in wParam, lines in lParam.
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
    // One more than the selection's length, for the terminating zero EM_GETSELTEXT writes.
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
    // A reversed range would give a negative size; it is raised to zero, which leaves room for the
    // terminating zero of the empty result.
    range.lpstrText = text.GetBuffer(std::max(0, last - first) + 1);
    const auto n = static_cast<long>(Send(this, EM_GETTEXTRANGE, 0, P(&range)));
    text.ReleaseBuffer(static_cast<int>(n));
    return n;
}

void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    // The local string keeps the bytes alive until the message has been handled.
    const CString bytes = ctl::TextArg(text);
    Send(this, EM_REPLACESEL, static_cast<WPARAM>(canUndo), P(bytes.GetString()));
}

WORD CRichEditCtrl::GetSelectionType() const { return static_cast<WORD>(Send(this, EM_SELECTIONTYPE)); }
void CRichEditCtrl::HideSelection(BOOL hide, BOOL permanent) { Send(this, EM_HIDESELECTION, static_cast<WPARAM>(hide), permanent); }
// Uses the extended message, so a match also fills find->chrgText; -1 means not found.
long CRichEditCtrl::FindText(DWORD flags, FINDTEXTEX* find) const { return static_cast<long>(Send(this, EM_FINDTEXTEX, flags, P(find))); }

CPoint CRichEditCtrl::GetCharPos(long charIndex) const
{
    POINT p;
    // The point is received through the pointer, as the packed result would cut each coordinate to
    // 16 bits.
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
// Formats the selection if there is one, otherwise the word at the caret.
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
// The extended message is used; zero or less sets the limit to kLimitWhenZero.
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
// A null range is allowed and returns 0.
long CRichEditCtrl::FormatRange(FORMATRANGE* formatRange, BOOL display) { return static_cast<long>(Send(this, EM_FORMATRANGE, static_cast<WPARAM>(display), P(formatRange))); }
