/*
 * Runs a script editor on top of a syntax-colouring edit control, adding a margin of line marks, a
 * range outside which edits are refused, and the keyboard handling of a member list and a tip. The
 * margin stores no marks: it asks the editor for them while painting and hands clicks back to it,
 * and the editor invalidates it when marks or scrolling change. Each mark holds a character
 * position besides its line, so that text changes can move it. A key may reach the text only after
 * its handler has run, so OnChar and OnKeyDown leave flags which the next selection change uses
 * up. Initialize creates the margin and the list windows, so it has to come before their use.
 */
#include "editor/code/ScriptEditCtrl.h"

#include "editor/code/CodeEditCtrl.h"

#include "platform/core/CommandIds.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CEditMarginWnd, CWnd)
IMPLEMENT_DYNCREATE(CScriptEditCtrl, CSyntaxEditCtrl)
IMPLEMENT_DYNCREATE(CCodeEditCtrl, CScriptEditCtrl)

namespace {

constexpr UINT kVkBack = 0x08;
constexpr int kMarkImageHeight = 13;
constexpr int kMarkImageWidth = 17;
// Handed to the image list as the mask colour: bitmap pixels of this colour are not drawn. Its red
// and blue bytes are equal, so the byte order of COLORREF makes no difference.
constexpr COLORREF kMagenta = 0xFF00FF;
// The characters that end a word being completed.
constexpr const char* kWordEnders = "\r\t ().,;+-*/<>=!?'";

// Accepts ASCII letters, digits and the underscore, whatever the locale. A byte above 127 ends a
// word, both when GetContextAt steps back and when GetCompletionWord reads forward.
bool IsWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

} // namespace

// ---------------------------------------------------------------------------
// The margin

BEGIN_MESSAGE_MAP(CEditMarginWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
END_MESSAGE_MAP()

CEditMarginWnd::CEditMarginWnd() = default;

CEditMarginWnd::~CEditMarginWnd()
{
    // The window goes while this object is still a whole CEditMarginWnd, so messages sent during
    // its destruction still find their handlers.
    if (GetSafeHwnd())
        DestroyWindow();
}

// The margin becomes a sibling of the editor, not its child, laid over the editor's left edge. It
// is created hidden, and the editor keeps its place until ShowMargin or WM_SHOWWINDOW calls
// PlaceBesideMargin.
BOOL CEditMarginWnd::CreateMargin(CScriptEditCtrl* editor)
{
    CWnd* parent = editor ? editor->GetParent() : nullptr;
    if (!parent)
        return FALSE;
    CRect rect;
    editor->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    rect.right = rect.left + kMarginWidth;
    m_pEditor = editor;
    if (!CreateEx(WS_EX_STATICEDGE, "", "", WS_CHILD, rect, parent, 0))
        return FALSE;
    m_images = std::make_unique<CImageList>();
    if (!m_images->Create(kMarginBitmap, kMarkImageWidth, 0, kMagenta))
        return FALSE;
    // With no background colour the marks can be drawn over one another without one blotting out
    // the next.
    m_images->SetBkColor(CLR_NONE);
    return TRUE;
}

// Where a line of the editor starts vertically, in the margin's client points.
static int LineTop(CScriptEditCtrl& editor, CWnd& margin, int line)
{
    // LineIndex answers -1 for a line that does not exist; the clamp then measures character 0
    // instead of passing a huge unsigned index.
    CPoint point = editor.PosFromChar(static_cast<UINT>(std::max(0, editor.LineIndex(line))));
    point.x = 0;
    editor.ClientToScreen(&point);
    margin.ScreenToClient(&point);
    return point.y;
}

// Walks down from the first visible line while the next line starts at or above y. With tops at 0,
// 16 and 32, y = 20 passes 16 and stops before 32, giving the second visible line. A point below
// the text gives the last line, and -1 comes back only when there is no editor.
int CEditMarginWnd::LineFromY(int y) const
{
    if (!m_pEditor)
        return -1;
    auto& self = const_cast<CEditMarginWnd&>(*this);
    const int first = m_pEditor->GetFirstVisibleLine();
    const int count = m_pEditor->GetLineCount();
    int line = first;
    while (line + 1 < count && LineTop(*m_pEditor, self, line + 1) <= y)
        ++line;
    return line;
}

void CEditMarginWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // This test comes after the CPaintDC and the fill: without the paint DC the area would stay
    // invalid and WM_PAINT would keep coming.
    if (!m_pEditor || !m_images)
        return;
    const int first = m_pEditor->GetFirstVisibleLine();
    const int count = m_pEditor->GetLineCount();
    // The spacing is measured from the first two visible lines where there are two; the editor's
    // own line height serves only when the first visible line is the last one.
    int height = m_pEditor->GetLineHeight();
    if (first + 1 < count)
        height = std::max(1, LineTop(*m_pEditor, *this, first + 1) - LineTop(*m_pEditor, *this, first));
    for (int line = first; line < count; ++line) {
        const int top = LineTop(*m_pEditor, *this, line);
        if (top >= client.bottom)
            break;
        const int bits = m_pEditor->GetLineMarks(line);
        if (!bits)
            continue;
        // Centres the image in the line: a height of 19 gives (19 - 13) / 2 = 3 pixels of space
        // above it. In a line lower than 13 pixels the offset is zero or negative, and the image
        // can reach into the line above.
        const CPoint at(0, top + (height - kMarkImageHeight) / 2);
        if (bits & kMarkBookmark)
            m_images->Draw(&dc, 0, at, ILD_TRANSPARENT);
        if (bits & kMarkBreakpoint)
            m_images->Draw(&dc, 1, at, ILD_TRANSPARENT);
        // Drawn last, so the current-line image lies over a breakpoint or bookmark on the same
        // line.
        if (bits & kMarkCurrent)
            m_images->Draw(&dc, 2, at, ILD_TRANSPARENT);
    }
}

void CEditMarginWnd::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    // LineFromY cannot give -1 here because the editor is set. That matters, as SetLineMarks takes
    // -1 to mean the caret's line.
    if (m_pEditor)
        m_pEditor->ToggleBreakpoint(LineFromY(point.y));
}

void CEditMarginWnd::OnRButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (m_pEditor)
        m_pEditor->ToggleBookmark(LineFromY(point.y));
}

LRESULT CEditMarginWnd::OnShowWindowMessage(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    const LRESULT result = Default();
    // Moves the editor also when the margin is shown or hidden by something other than ShowMargin.
    // When ShowMargin is the cause, its own later call finds the editor in place and does nothing.
    if (m_pEditor)
        m_pEditor->PlaceBesideMargin(wParam != 0);
    return result;
}

// ---------------------------------------------------------------------------
// The script edit control

BEGIN_MESSAGE_MAP(CScriptEditCtrl, CSyntaxEditCtrl)
    ON_CONTROL_REFLECT(EN_VSCROLL, OnVScrollNotify)
    ON_WM_SIZE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_PASTE, OnPasteMessage)
    ON_MESSAGE(WM_CUT, OnCutMessage)
    ON_NOTIFY_REFLECT(EN_SELCHANGE, OnScriptSelChange)
    ON_COMMAND(kCmdToggleBreakpoint, OnToggleBreakpointCommand)
    ON_COMMAND(kCmdClearBreakpoints, OnClearBreakpointsCommand)
    ON_COMMAND(kCmdToggleBookmark, OnToggleBookmarkCommand)
    ON_COMMAND(kCmdPreviousBookmark, OnPreviousBookmarkCommand)
    ON_COMMAND(kCmdNextBookmark, OnNextBookmarkCommand)
    ON_COMMAND(kCmdClearBookmarks, OnClearBookmarksCommand)
    ON_UPDATE_COMMAND_UI(kCmdToggleBreakpoint, OnUpdateBreakpointCommand)
    ON_UPDATE_COMMAND_UI(kCmdClearBreakpoints, OnUpdateBreakpointCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdToggleBookmark, kCmdClearBookmarks, OnUpdateBookmarkCommand)
    ON_COMMAND(kCmdMemberInfo, OnQuickInfoCommand)
    ON_COMMAND(kCmdListObjects, OnObjectsListCommand)
    ON_COMMAND(kCmdListMembers, OnMembersListCommand)
    ON_COMMAND(kCmdFunctionsList, OnFunctionsListCommand)
    ON_LBN_SELCHANGE(kMemberListId, OnMemberListSelChange)
    ON_LBN_DBLCLK(kMemberListId, OnMemberListDblClk)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
    ON_MESSAGE(WM_COMPAREITEM, OnCompareItemMessage)
    ON_MESSAGE(WM_DELETEITEM, OnDeleteItemMessage)
END_MESSAGE_MAP()

CScriptEditCtrl::CScriptEditCtrl()
{
    SetContextMenu(kScriptEditContextMenu);
}

CScriptEditCtrl::~CScriptEditCtrl()
{
    DestroyMemberListWindows();
}

BOOL CScriptEditCtrl::Initialize(BOOL loadSettings)
{
    if (!CSyntaxEditCtrl::Initialize(loadSettings))
        return FALSE;
    // A repeated call keeps the existing margin, along with its shown or hidden state.
    if (!m_margin.GetSafeHwnd()) {
        if (!m_margin.CreateMargin(this))
            return FALSE;
        ShowMargin(TRUE);
    }
    // The margin follows the text as it scrolls.
    SetEventMask(GetEventMask() | ENM_SCROLL);
    return CreateMemberListWindows();
}

// --- Margin ------------------------------------------------------------------------

void CScriptEditCtrl::ShowMargin(BOOL show)
{
    if (!m_margin.GetSafeHwnd())
        return;
    m_margin.ShowWindow(show ? SW_SHOW : SW_HIDE);
    PlaceBesideMargin(show);
}

BOOL CScriptEditCtrl::IsMarginVisible() const
{
    // IsWindowVisible looks at the parent windows too, so a margin switched on inside a hidden
    // parent counts as not visible.
    return m_margin.GetSafeHwnd() && m_margin.IsWindowVisible();
}

// Moves only the editor's left edge; the right edge stays, so the editor narrows or widens. With a
// margin from 0 to 20 the editor starts at 21 while the margin is shown and at 0 while it is
// hidden. All rectangles are in the parent's client points, which MoveWindow expects for a child.
void CScriptEditCtrl::PlaceBesideMargin(BOOL marginShown)
{
    CWnd* parent = GetParent();
    if (!parent || !m_margin.GetSafeHwnd())
        return;
    CRect editor, margin;
    GetWindowRect(&editor);
    parent->ScreenToClient(&editor);
    m_margin.GetWindowRect(&margin);
    parent->ScreenToClient(&margin);
    const int left = marginShown ? margin.right + 1 : margin.left;
    if (left == editor.left)
        return;
    editor.left = left;
    MoveWindow(editor);
}

void CScriptEditCtrl::InvalidateMargin()
{
    if (m_margin.GetSafeHwnd())
        m_margin.Invalidate(TRUE);
}

void CScriptEditCtrl::OnVScrollNotify()
{
    const int first = GetFirstVisibleLine();
    if (first != m_nMarginFirstLine) {
        m_nMarginFirstLine = first;
        InvalidateMargin();
        // Paints the margin at once so that it keeps step with the scrolled text. During a pending
        // or internal change, or with colouring suspended, the repaint waits for the normal
        // WM_PAINT.
        if (!m_bChangePending && !m_bInternalChange && !m_bColoringSuspended && m_margin.GetSafeHwnd())
            m_margin.UpdateWindow();
    }
}

void CScriptEditCtrl::OnSize(UINT type, int cx, int cy)
{
    (void)type;
    (void)cx;
    Default();
    CWnd* parent = GetParent();
    if (!parent || !m_margin.GetSafeHwnd())
        return;
    CRect margin;
    m_margin.GetWindowRect(&margin);
    parent->ScreenToClient(&margin);
    // Only the height follows the editor; the margin keeps its left edge, top and width.
    m_margin.MoveWindow(margin.left, margin.top, margin.Width(), cy + 2);
}

// --- Marks -------------------------------------------------------------------------

int CScriptEditCtrl::GetLineMarks(int line)
{
    // SetLineMarks and ClearLineMarks drop a record once its last bit is gone, so a line without
    // marks normally has no record and gives 0.
    for (int i = 0; i < static_cast<int>(m_lineMarks.GetSize()); ++i)
        if (m_lineMarks[i].line == line)
            return m_lineMarks[i].bits;
    return 0;
}

// Changes the given bits of one line and returns the line count, even if nothing changed. Line -1
// stands for the line where the selection starts; any other line outside the text is ignored. Bits
// not named are kept: toggling the breakpoint of a line that also has a bookmark leaves the
// bookmark.
int CScriptEditCtrl::SetLineMarks(int line, int bits, int operation)
{
    if (line == -1) {
        CHARRANGE sel;
        GetSel(sel);
        line = LineFromChar(sel.cpMin);
    }
    const int count = GetLineCount();
    if (line < 0 || line >= count)
        return count;
    int found = -1;
    for (int i = 0; i < static_cast<int>(m_lineMarks.GetSize()); ++i)
        if (m_lineMarks[i].line == line) {
            found = i;
            break;
        }
    if (found >= 0) {
        LineMark& mark = m_lineMarks[found];
        if (operation == kMarksClear)
            mark.bits &= ~bits;
        else if (operation == kMarksSet)
            mark.bits |= bits;
        else
            mark.bits ^= bits;
        if (mark.bits == 0)
            m_lineMarks.RemoveAt(found);
    } else if ((operation == kMarksSet || operation == kMarksToggle) && bits != 0) {
        LineMark mark;
        mark.line = line;
        // The position of the line's first character is what OnTextChanged later shifts to find
        // the line again.
        mark.position = LineIndex(line);
        mark.bits = bits;
        m_lineMarks.Add(mark);
    }
    InvalidateMargin();
    return count;
}

void CScriptEditCtrl::ClearLineMarks(int bits)
{
    // Runs backwards because RemoveAt moves the later records down; a forward loop would skip the
    // one after each removal.
    for (int i = static_cast<int>(m_lineMarks.GetSize()) - 1; i >= 0; --i) {
        m_lineMarks[i].bits &= ~bits;
        if (m_lineMarks[i].bits == 0)
            m_lineMarks.RemoveAt(i);
    }
    InvalidateMargin();
}

// Switches off only the user-level calls ToggleBreakpoint and ClearBreakpoints. Breakpoints
// already set stay and are still painted, and SetLineMarks itself does not look at the flag.
void CScriptEditCtrl::EnableBreakpoints(BOOL enable)
{
    if (enable)
        m_disabledMarks &= static_cast<BYTE>(~kDisableBreakpoints);
    else
        m_disabledMarks |= kDisableBreakpoints;
}

void CScriptEditCtrl::EnableBookmarks(BOOL enable)
{
    if (enable)
        m_disabledMarks &= static_cast<BYTE>(~kDisableBookmarks);
    else
        m_disabledMarks |= kDisableBookmarks;
}

void CScriptEditCtrl::ToggleBreakpoint(int line)
{
    if (AreBreakpointsEnabled())
        SetLineMarks(line, kMarkBreakpoint, kMarksToggle);
}

void CScriptEditCtrl::ClearBreakpoints()
{
    if (AreBreakpointsEnabled())
        ClearLineMarks(kMarkBreakpoint);
}

void CScriptEditCtrl::ToggleBookmark(int line)
{
    if (AreBookmarksEnabled())
        SetLineMarks(line, kMarkBookmark, kMarksToggle);
}

void CScriptEditCtrl::SetBookmark(int line, BOOL set)
{
    if (AreBookmarksEnabled())
        SetLineMarks(line, kMarkBookmark, set ? kMarksSet : kMarksClear);
}

void CScriptEditCtrl::ClearBookmarks()
{
    if (AreBookmarksEnabled())
        ClearLineMarks(kMarkBookmark);
}

void CScriptEditCtrl::AddBookmark(int line)
{
    SetBookmark(line, TRUE);
}

void CScriptEditCtrl::GoToBookmark(BOOL next)
{
    CHARRANGE sel;
    GetSel(sel);
    const int caret = LineFromChar(sel.cpMin);
    const int count = GetLineCount();
    auto marked = [this](int line) { return (GetLineMarks(line) & kMarkBookmark) != 0; };
    int found = -1;
    if (next) {
        for (int line = caret + 1; line < count && found < 0; ++line)
            if (marked(line))
                found = line;
        for (int line = 0; line < caret && found < 0; ++line)
            if (marked(line))
                found = line;
    } else {
        for (int line = caret - 1; line >= 0 && found < 0; --line)
            if (marked(line))
                found = line;
        for (int line = count - 1; line > caret && found < 0; --line)
            if (marked(line))
                found = line;
    }
    if (found >= 0)
        GoToLine(found, 0);
}

// Lines and positions are taken over unchecked, so they must fit the text in the control. The
// argument must not be the control's own array, which is emptied first.
void CScriptEditCtrl::SetMarksFrom(const CLineMarkArray& marks)
{
    m_lineMarks.RemoveAll();
    for (int i = 0; i < static_cast<int>(marks.GetSize()); ++i)
        m_lineMarks.Add(marks[i]);
    InvalidateMargin();
}

void CScriptEditCtrl::CopyMarksTo(CLineMarkArray& marks) const
{
    marks.RemoveAll();
    for (int i = 0; i < static_cast<int>(m_lineMarks.GetSize()); ++i)
        marks.Add(m_lineMarks[i]);
}

// Shifts the marks after the text from start to end was inserted or removed. Removing 10 to 20
// drops a mark at 15 and moves one at 20 to 10; inserting 10 to 13 moves a mark at 10 to 13, so it
// stays with its text. Bulk changes and empty ranges touch no mark and do not reach the base
// class.
void CScriptEditCtrl::OnTextChanged(BOOL removed, long start, long end)
{
    if (m_bBulk || start == end)
        return;
    const long delta = end - start;
    for (int i = static_cast<int>(m_lineMarks.GetSize()) - 1; i >= 0; --i) {
        LineMark& mark = m_lineMarks[i];
        const long p = mark.position;
        if (removed) {
            if (start < p - 1 && p < end)
                m_lineMarks.RemoveAt(i);
            else if (p > start)
                mark.position = static_cast<int>(p - delta);
        } else if (p >= start) {
            mark.position = static_cast<int>(p + delta);
        }
    }
    BOOL moved = FALSE;
    for (int i = 0; i < static_cast<int>(m_lineMarks.GetSize()); ++i) {
        // The shifted positions belong to the changed text, so the control must already hold that
        // text when this is called.
        const int line = LineFromChar(m_lineMarks[i].position);
        if (line != m_lineMarks[i].line) {
            m_lineMarks[i].line = line;
            moved = TRUE;
        }
    }
    if (moved) {
        // Lines joined: their marks become one record, the first one's.
        for (int i = 0; i < static_cast<int>(m_lineMarks.GetSize()); ++i)
            for (int j = static_cast<int>(m_lineMarks.GetSize()) - 1; j > i; --j)
                if (m_lineMarks[j].line == m_lineMarks[i].line) {
                    // A bookmark on one line and a breakpoint on the next end up in one record
                    // when the lines are joined. GetLineMarks depends on this, since it reads only
                    // the first record it finds for a line.
                    m_lineMarks[i].bits |= m_lineMarks[j].bits;
                    m_lineMarks.RemoveAt(j);
                }
    }
    // A mark is dropped only by a removal of three characters or more, so delta > 1 covers that
    // case too. Typing a single character that moves no mark to another line causes no repaint.
    if (delta > 1 || moved)
        InvalidateMargin();
    CSyntaxEditCtrl::OnTextChanged(removed, start, end);
}

// --- Editable range ------------------------------------------------------------------

void CScriptEditCtrl::SetEditableRange(int start, int endMargin)
{
    m_nEditableStart = start;
    // Counted back from the end of the text, so the editable end moves along by itself as text is
    // typed or deleted.
    m_nEditableEndMargin = endMargin;
}

void CScriptEditCtrl::GetEditableRangeValues(int& start, int& endMargin) const
{
    start = m_nEditableStart;
    endMargin = m_nEditableEndMargin;
}

CHARRANGE CScriptEditCtrl::GetEditableRange()
{
    // A text of 100 characters with start 20 and end margin 15 gives 20 to 85. With both values 0
    // there is no limit, which callers recognise by cpMin being -1.
    if (m_nEditableStart > 0 || m_nEditableEndMargin > 0)
        return CHARRANGE{m_nEditableStart, static_cast<LONG>(GetTextLength() - m_nEditableEndMargin)};
    return CHARRANGE{-1, 0};
}

// Returns TRUE to refuse the change. A general rule is worked out first, then Enter, cut, Delete
// and Backspace get exceptions. For a range of 20 to 85 the general rule refuses whatever starts
// before 20 or ends after 83.
BOOL CScriptEditCtrl::IsChangeRefused(ENPROTECTED* info)
{
    const CHARRANGE range = GetEditableRange();
    const long s = range.cpMin, e = range.cpMax;
    if (s == -1)
        return FALSE;
    // Nothing editable (a protected procedure of the script view, say).
    if (e <= 0)
        return TRUE;
    const long cpMin = info->chrg.cpMin, cpMax = info->chrg.cpMax;
    // The line break before the protected end belongs to the protected part.
    const BOOL basic = cpMin < s || cpMax > e - 2;
    const BOOL empty = cpMin == cpMax;
    // Enter with nothing selected is let through at two places the general rule refuses: at the
    // range's end and two characters before its start, 85 and 18 in the example.
    if (info->msg == WM_CHAR && info->wParam == '\r' && empty && (cpMin == e || cpMin == s - 2))
        return FALSE;
    const BOOL deleteKey = info->msg == WM_KEYDOWN && info->wParam == 0x2E;
    const BOOL backspace = info->msg == WM_KEYDOWN && info->wParam == 0x08;
    // Cut and Delete may reach up to the end itself: cutting 50 to 85 passes although 85 lies
    // beyond 83. A start within the last two characters is accepted only at the beginning of a
    // line, and the range must hold more than two characters.
    if ((info->msg == WM_CUT || deleteKey) && cpMax <= e && cpMin >= s &&
        (cpMin < e - 2 || cpMin == LineIndex(LineFromChar(cpMin))) && e - s > 2)
        return FALSE;
    // In an empty line, or right behind a line's first character, Backspace is refused only if the
    // general rule refuses it and the range holds fewer than three characters.
    if (backspace && cpMax <= e && cpMin >= s - 1) {
        const long lineStart = LineIndex(LineFromChar(cpMax));
        const BOOL emptyLine = LineLength(static_cast<int>(cpMax)) == 0;
        if (cpMax == lineStart + 1 || emptyLine)
            return basic && e - s < 3;
    }
    return basic;
}

// Trims a selection that sticks out of the editable range, so that its inner part can still be
// edited instead of the whole change being refused. For a range of 20 to 85, a selection of 10 to
// 40 becomes 20 to 40, and 50 to 100 becomes 50 to 83. A bare caret or a selection wholly outside
// stays as it is and is left to IsChangeRefused.
void CScriptEditCtrl::ClipSelectionToEditable(int unused)
{
    (void)unused;
    const CHARRANGE range = GetEditableRange();
    if (range.cpMin == -1)
        return;
    CHARRANGE sel;
    GetSel(sel);
    const long lo = range.cpMin, hi = range.cpMax - 2;
    if (sel.cpMin == sel.cpMax || sel.cpMax < lo || sel.cpMin > hi || hi < lo)
        return;
    const CHARRANGE clipped{std::max<LONG>(sel.cpMin, lo), std::min<LONG>(sel.cpMax, hi)};
    if (clipped.cpMin != sel.cpMin || clipped.cpMax != sel.cpMax)
        SetSel(clipped.cpMin, clipped.cpMax);
}

// --- Word context and the completion keys ------------------------------------------------

BOOL CScriptEditCtrl::ParseWordAt(const CString& lineText, int position, WordContext& context)
{
    return m_pFormater ? m_pFormater->ParseWordAt(lineText, position, context) : FALSE;
}

// Finds the word context at a position, or at the selection's start for -1. lineStart is filled in
// even when the result is FALSE.
BOOL CScriptEditCtrl::GetContextAt(WordContext& context, BOOL insertFullStop, long position, long& lineStart)
{
    const BOOL atCaret = position == -1;
    if (atCaret) {
        CHARRANGE sel;
        GetSel(sel);
        position = sel.cpMin;
    }
    const int line = LineFromChar(position);
    lineStart = LineIndex(line);
    CString text = LineText(line);
    int column = static_cast<int>(std::clamp<long>(position - lineStart, 0, text.GetLength()));
    if (insertFullStop) {
        // The typed full stop is not in the control yet, so it is put into a copy of the line:
        // "Me" with the caret at column 2 is parsed as "Me." at column 3.
        text.Insert(column, '.');
        ++column;
    }
    // A given position may lie behind a word, so it steps back to that word's end: in "foo( "
    // column 5 becomes 3. At the caret the column is left alone, as an empty word after a full
    // stop is meaningful there.
    if (!atCaret)
        while (column > 0 && !IsWordChar(text[column - 1]))
            --column;
    return ParseWordAt(text, column, context);
}

// Reads the word from the control each time, from the completion's start to the first character
// that is not a word character. Text behind the caret therefore counts as well.
CString CScriptEditCtrl::GetCompletionWord()
{
    if (m_nCompletionStart < 0)
        return CString();
    const int line = LineFromChar(m_nCompletionStart);
    const long lineStart = LineIndex(line);
    const CString text = LineText(line);
    const int from = static_cast<int>(m_nCompletionStart - lineStart);
    int to = from;
    while (to < text.GetLength() && IsWordChar(text[to]))
        ++to;
    return text.Mid(from, to - from);
}

// The result tells OnChar whether to swallow the full stop. With a context it is FALSE, so the
// full stop is typed and the list's start, computed with it in place, comes out right. The kind
// matters only when no context is found.
BOOL CScriptEditCtrl::OpenMemberListAtCaret(BOOL insertFullStop, int kind)
{
    CloseMemberList();
    WordContext context;
    long lineStart = 0;
    if (GetContextAt(context, insertFullStop, -1, lineStart)) {
        FillMemberList(context, 0);
        ShowMemberList(lineStart + std::max(0, context.wordStart), context.word);
        return FALSE;
    }
    CHARRANGE sel;
    GetSel(sel);
    FillMemberList(WordContext(), kind);
    return ShowMemberList(sel.cpMin, nullptr);
}

void CScriptEditCtrl::OnChar(UINT ch, UINT repeat, UINT flags)
{
    ClipSelectionToEditable();
    BOOL swallow = FALSE;
    // The test for 0 is needed because strchr would find the string's terminator. Any of these
    // characters accepts the current item; Enter does nothing more, while the others go on to be
    // typed.
    if (IsMemberListOpen() && ch != 0 && std::strchr(kWordEnders, static_cast<int>(ch))) {
        InsertMemberItem();
        swallow = ch == '\r';
    }
    const BOOL tip = ch == ' ' || ch == '(';
    if (!swallow) {
        CHARRANGE sel;
        GetSel(sel);
        if (ch == '.' && sel.cpMin != m_nCompletionStart) {
            swallow = OpenMemberListAtCaret(TRUE, 0);
        } else if (ch == 27) {
            // Escape is swallowed only if there is a list to close; otherwise the base class gets
            // it.
            swallow = IsMemberListOpen();
            if (swallow)
                CloseMemberList();
        } else if (tip) {
            ShowQuickInfo(TRUE);
        }
    }
    const long lengthBefore = GetTextLength();
    if (!swallow)
        CSyntaxEditCtrl::OnChar(ch, repeat, flags);
    // A key from the keyboard reaches the text after this handler, one the
    // program sends already has.
    const BOOL typedNow = GetTextLength() != lengthBefore;
    // Each character starts these flags afresh. After a space or opening bracket already in the
    // text, the next selection change hides the tip. If the character is still to come, its own
    // selection change only arms the hiding, and the one after it hides the tip.
    m_bHideTip = FALSE;
    m_bHideTipArming = FALSE;
    if (tip && !swallow) {
        if (typedNow)
            m_bHideTip = TRUE;
        else
            m_bHideTipArming = TRUE;
    }
    const auto u = static_cast<unsigned char>(ch);
    if (IsMemberListOpen() && (ch == '.' || IsWordChar(static_cast<char>(u)) || ch == 8)) {
        if (typedNow || swallow)
            FollowCompletionWord();
        else
            m_bFollowPending = TRUE;
    }
}

void CScriptEditCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    if (ch == VK_DELETE || ch == kVkBack)
        ClipSelectionToEditable();
    // These keys move through the list while it is open, so the base class must not see them or
    // the caret would move too.
    if (IsMemberListOpen() && m_pMemberList && (ch == VK_PRIOR || ch == VK_NEXT || ch == VK_UP || ch == VK_DOWN)) {
        m_pMemberList->SendMessage(WM_KEYDOWN, ch, 0);
        return;
    }
    const long lengthBefore = GetTextLength();
    CSyntaxEditCtrl::OnKeyDown(ch, repeat, flags);
    if (ch == VK_DELETE && IsMemberListOpen()) {
        if (GetTextLength() != lengthBefore)
            FollowCompletionWord();
        else
            m_bFollowPending = TRUE;
    }
}

void CScriptEditCtrl::OnScriptSelChange(NMHDR* header, LRESULT* result)
{
    CSyntaxEditCtrl::OnSelChange(header, result);
    // Selection changes made by the control itself leave the pending flags untouched for the
    // user's next one.
    if (m_bInternalChange)
        return;
    if (m_bFollowPending) {
        // Reset even when the list has closed meanwhile, so that a list opened later does not
        // inherit the request.
        m_bFollowPending = FALSE;
        if (IsMemberListOpen())
            FollowCompletionWord();
    }
    if (!m_bReparse && IsMemberListOpen()) {
        CHARRANGE sel;
        GetSel(sel);
        // The list stays while the selection lies within the word. With the start at 12 and the
        // word "Cou" the end is 15, so a caret at 11 or 16 closes it.
        const long wordEnd = m_nCompletionStart + GetCompletionWord().GetLength();
        if (sel.cpMin < m_nCompletionStart || sel.cpMax > wordEnd)
            CloseMemberList();
    }
    if (m_bHideTipArming) {
        m_bHideTipArming = FALSE;
        m_bHideTip = TRUE;
    } else if (m_bHideTip) {
        m_bHideTip = FALSE;
        HideQuickInfo();
    }
}

void CScriptEditCtrl::OnKillFocus(CWnd* newWnd)
{
    CSyntaxEditCtrl::OnKillFocus(newWnd);
    // Focus passing to the list box or its host does not count as leaving, otherwise using the
    // list would close it.
    if (newWnd != this && newWnd != m_pMemberList && newWnd != m_pListHost && IsMemberListOpen())
        CloseMemberList();
}

void CScriptEditCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    // Default may begin dragging the selected text, so the selection is trimmed to the editable
    // part first.
    ClipSelectionToEditable();
    Default();
}

LRESULT CScriptEditCtrl::OnPasteMessage(WPARAM wParam, LPARAM lParam)
{
    ClipSelectionToEditable();
    return CSyntaxEditCtrl::OnPasteMessage(wParam, lParam);
}

LRESULT CScriptEditCtrl::OnCutMessage(WPARAM, LPARAM)
{
    // Trimming has to come before Default, which cuts whatever is selected at that moment.
    ClipSelectionToEditable();
    return Default();
}

// --- Mark commands -------------------------------------------------------------------------

void CScriptEditCtrl::OnToggleBreakpointCommand()
{
    // SetLineMarks turns -1 into the line where the selection starts.
    ToggleBreakpoint(-1);
}

void CScriptEditCtrl::OnClearBreakpointsCommand()
{
    ClearBreakpoints();
}

void CScriptEditCtrl::OnToggleBookmarkCommand()
{
    ToggleBookmark(-1);
}

void CScriptEditCtrl::OnPreviousBookmarkCommand()
{
    GoToBookmark(FALSE);
}

void CScriptEditCtrl::OnNextBookmarkCommand()
{
    GoToBookmark(TRUE);
}

void CScriptEditCtrl::OnClearBookmarksCommand()
{
    ClearBookmarks();
}

void CScriptEditCtrl::OnUpdateBreakpointCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(AreBreakpointsEnabled());
}

// Serves every command id from kCmdToggleBookmark to kCmdClearBookmarks, so the ids of the
// bookmark commands have to stay within that range.
void CScriptEditCtrl::OnUpdateBookmarkCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(AreBookmarksEnabled());
}

COLORREF CScriptEditCtrl::GetGroupColor(int index) const
{
    // An index outside 0 to 2 gives 0, which is black.
    return index >= 0 && index < 3 ? m_groupColors[index] : 0;
}
