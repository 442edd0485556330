// Block commands of CSyntaxEditCtrl (indent, outdent, comment, uncomment
// every line the selection touches, as one undo step) and its context menu.

#include "editor/code/EditUndo.h"
#include "editor/code/SyntaxEditCtrl.h"
#include "platform/ui/Menu.h"

#include <algorithm>

namespace {

// Lines are read up to this many characters.
constexpr int kBlockLineLimit = 2047;

int LeadingBlanks(const CString& line)
{
    int at = 0;
    while (at < line.GetLength() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return at;
}

} // namespace

void CSyntaxEditCtrl::IndentSelection() { ChangeSelectedLines(FALSE, TRUE); }
void CSyntaxEditCtrl::OutdentSelection() { ChangeSelectedLines(FALSE, FALSE); }
void CSyntaxEditCtrl::CommentSelection() { ChangeSelectedLines(TRUE, TRUE); }
void CSyntaxEditCtrl::UncommentSelection() { ChangeSelectedLines(TRUE, FALSE); }

void CSyntaxEditCtrl::ChangeSelectedLines(BOOL comment, BOOL add)
{
    long selStart = 0, selEnd = 0;
    GetSel(selStart, selEnd);
    if (selStart == selEnd)
        return;
    CEditUndoManager& undo = GetUndoManager();
    undo.BeginGroup();
    const int first = LineFromChar(selStart);
    int last = LineFromChar(selEnd);
    // A selection that ends where a line begins does not touch that line.
    if (last > first && LineIndex(last) == selEnd)
        --last;

    HideSelection(TRUE, FALSE);
    LockRedraw();
    m_bColoringSuspended = TRUE;
    const CString insert = comment ? GetLineComment() : CString("\t");
    BOOL changed = FALSE;
    for (int line = first; line <= last; ++line) {
        const long lineStart = LineIndex(line);
        if (lineStart < 0)
            break;
        CString text;
        {
            char buffer[kBlockLineLimit + 1] = {};
            const int got = GetLine(line, buffer, kBlockLineLimit);
            text = CString(buffer, std::max(0, std::min(got, kBlockLineLimit)));
            for (const char breakChar : {'\r', '\n'})
                if (const int lineEnd = text.Find(breakChar); lineEnd >= 0)
                    text = text.Left(lineEnd);
        }
        long from = lineStart, to = lineStart;
        CString replacement;
        const int blanks = LeadingBlanks(text);
        if (comment) {
            const BOOL commented = !insert.IsEmpty() && text.Mid(blanks, insert.GetLength()) == insert;
            if (add) {
                if (commented)
                    continue;
                replacement = insert;
            } else {
                if (!commented)
                    continue;
                from = to = lineStart + blanks;
                to += insert.GetLength();
            }
        } else if (add) {
            replacement = insert;
        } else {
            if (text.IsEmpty())
                continue;
            int removed = 0;
            if (text[0] == '\t') {
                removed = 1;
            } else {
                while (removed < text.GetLength() && removed < m_nTabSize && text[removed] == ' ')
                    ++removed;
                // Fewer spaces than a tab stop, then a tab: the tab goes too.
                if (removed > 0 && removed < m_nTabSize && removed < text.GetLength() && text[removed] == '\t')
                    ++removed;
            }
            if (removed == 0)
                continue;
            to = lineStart + removed;
        }
        SetSel(from, to);
        ReplaceSel(replacement, TRUE);
        changed = TRUE;
    }

    HideSelection(FALSE, FALSE);
    const long blockStart = LineIndex(first);
    const long lastStart = LineIndex(last);
    const long blockEnd = lastStart + LineLength(lastStart);
    m_bColoringSuspended = FALSE;
    if (comment && changed)
        Recolor(blockStart, blockEnd, FALSE);
    SetSel(blockStart, blockEnd);
    UnlockRedraw();
    undo.EndGroup();
}

void CSyntaxEditCtrl::ShowContextMenu(CPoint clientPoint)
{
    CMenu menu;
    if (!m_nContextMenu || !menu.LoadMenu(m_nContextMenu))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        PrepareContextMenu(popup);
        CPoint screen = clientPoint;
        ClientToScreen(&screen);
        // The control owns the menu, so the chosen command comes back to it.
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    menu.DestroyMenu();
}
