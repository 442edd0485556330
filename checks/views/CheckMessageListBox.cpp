/*
 * Shows a run's messages as owner-drawn lines whose item data is the record itself. A record with
 * code 0 is a heading or closing line, another code means a message, and navigation, counting and
 * drawing rest on that test. AddMessage compares each message with m_pLastHeading to see whether a
 * block starts, so the run must be sorted by the current mode before it is filled in. Lines hold
 * plain pointers, so a record must outlive its line.
 */
#include "checks/views/CheckMessageListBox.h"

#include "checks/views/CheckLists.h"
#include "foundation/MessageObject.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ResultatControle.h"

namespace {

constexpr int kMessageX = 25;
constexpr int kHeadingX = 5;

} // namespace

BEGIN_MESSAGE_MAP(CCheckMessageListBox, CListBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCheckMessageListBox::~CCheckMessageListBox() { FreeHeadings(); }

void CCheckMessageListBox::OnDestroy()
{
    FreeHeadings();
    CListBox::OnDestroy();
}

CControleMessage* CCheckMessageListBox::RecordAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<CControleMessage*>(GetItemDataPtr(index));
}

bool CCheckMessageListBox::IsHeadingLine(int index) const
{
    const CControleMessage* record = RecordAt(index);
    return record && record->GetCode() == 0;
}

bool CCheckMessageListBox::IsMessageLine(int index) const
{
    const CControleMessage* record = RecordAt(index);
    return record && record->GetCode() != 0;
}

// Without a run the box behaves as grouped by criterion, and so does any mode other than 0.
BOOL CCheckMessageListBox::ByCriterion() const { return !m_pResult || m_pResult->GetSortMode() != 0; }

// Code 0 marks the record as no message. With neither object nor message id it is the closing
// line.
CControleMessage* CCheckMessageListBox::NewHeading(CMessageObject* object, short messageId)
{
    m_headings.push_back(std::make_unique<CControleMessage>(object, 0, messageId, 0, CString()));
    return m_headings.back().get();
}

void CCheckMessageListBox::AppendLine(CControleMessage* record)
{
    // The string stays empty because GetLineText works out the text when the line is drawn.
    const int line = AddString("");
    if (line >= 0)
        SetItemDataPtr(line, record);
}

void CCheckMessageListBox::DeleteLine(int index)
{
    CControleMessage* record = RecordAt(index);
    // AddMessage reads m_pLastHeading, so it must not keep pointing at a record about to be freed.
    if (record == m_pLastHeading)
        m_pLastHeading = nullptr;
    DeleteString(static_cast<UINT>(index));
    // A message matches nothing in m_headings and stays with the run; a heading is freed here,
    // once its line is gone.
    std::erase_if(m_headings, [record](const auto& heading) { return heading.get() == record; });
}

void CCheckMessageListBox::AddMessage(CControleMessage* message)
{
    if (!message)
        return;
    // By criterion, message ids 12, 12, 15 give two headings; the order 12, 15, 12 would give
    // three.
    const bool newBlock = ByCriterion()
        ? !m_pLastHeading || m_pLastHeading->GetMessageId() != message->GetMessageId()
        : !m_pLastHeading || m_pLastHeading->GetObject() != message->GetObject();
    if (newBlock) {
        m_pLastHeading = ByCriterion() ? NewHeading(nullptr, message->GetMessageId())
                                       : NewHeading(message->GetObject(), 0);
        AppendLine(m_pLastHeading);
    }
    AppendLine(message);
}

void CCheckMessageListBox::AddClosingLine(const CString& text)
{
    // An empty text leaves the former summary in place.
    if (!text.IsEmpty())
        m_strSummary = text;
    m_pLastHeading = nullptr;
    AppendLine(NewHeading(nullptr, 0));
}

CControleMessage* CCheckMessageListBox::GetSelectedRecord() const { return RecordAt(GetCurSel()); }

// A box alone shows nothing more; the check-results view's own box shows the line's object.
void CCheckMessageListBox::ShowSelectedInView() {}

int CCheckMessageListBox::FindMessageLine(int from, int step) const
{
    for (int line = from; line >= 0 && line < GetCount(); line += step)
        if (IsMessageLine(line))
            return line;
    return -1;
}

void CCheckMessageListBox::GoFirst()
{
    // When there is no message FindMessageLine gives -1, which clears the selection.
    SetCurSel(FindMessageLine(0, 1));
    ShowSelectedInView();
}

void CCheckMessageListBox::GoLast()
{
    SetCurSel(FindMessageLine(GetCount() - 1, -1));
    ShowSelectedInView();
}

void CCheckMessageListBox::StepToMessage(int step)
{
    const int selected = GetCurSel();
    if (selected < 0)
        return;
    // With no message that way the selection stays.
    if (const int line = FindMessageLine(selected + step, step); line >= 0)
        SetCurSel(line);
    ShowSelectedInView();
}

void CCheckMessageListBox::GoNext() { StepToMessage(1); }

void CCheckMessageListBox::GoPrevious() { StepToMessage(-1); }

void CCheckMessageListBox::GoNextBlock()
{
    const int selected = GetCurSel();
    if (selected < 0)
        return;
    const int count = GetCount();
    for (int line = selected; line < count; ++line)
        if (IsHeadingLine(line)) {
            // The closing line has nothing after it.
            if (line + 1 < count)
                SetCurSel(line + 1);
            break;
        }
    ShowSelectedInView();
}

void CCheckMessageListBox::GoPreviousBlock()
{
    const int selected = GetCurSel();
    if (selected < 0)
        return;
    int headings = 0;
    for (int line = selected; line >= 0; --line)
        if (IsHeadingLine(line) && ++headings == 2) {
            SetCurSel(line + 1);
            break;
        }
    ShowSelectedInView();
}

BOOL CCheckMessageListBox::CanGoNext() const
{
    const int selected = GetCurSel();
    return selected >= 0 && selected < GetCount() - 2;
}

BOOL CCheckMessageListBox::CanGoPrevious() const { return GetCurSel() >= 2; }

int CCheckMessageListBox::CountHeadings(int first, int last) const
{
    int headings = 0;
    for (int line = first; line <= last; ++line)
        if (IsHeadingLine(line))
            ++headings;
    return headings;
}

BOOL CCheckMessageListBox::CanGoNextBlock() const
{
    const int count = GetCount();
    const int selected = GetCurSel();
    // The closing line counts as a heading, so from a message two headings below mean one more
    // block and then the end.
    return count > 3 && CountHeadings(selected < 0 ? 0 : selected, count - 1) >= 2;
}

BOOL CCheckMessageListBox::CanGoPreviousBlock() const
{
    const int selected = GetCurSel();
    return GetCount() > 3 && selected >= 0 && CountHeadings(0, selected) >= 2;
}

void CCheckMessageListBox::Rebuild(short mode)
{
    CWaitCursor wait;
    // A selected heading is not looked for again: its record goes with the old lines.
    const int selected = GetCurSel();
    // The pointer is kept just to be compared with the new lines; it is not read through after the
    // sort.
    const CControleMessage* kept = IsMessageLine(selected) ? RecordAt(selected) : nullptr;
    // This must precede the filling, which appends, and it takes away the old lines before the run
    // is sorted again.
    FreeHeadings();
    if (m_pResult) {
        m_pResult->Sort(mode);
        FillCheckMessageList(*m_pResult, this);
    }
    const int count = GetCount();
    for (int line = 0; kept && line < count; ++line)
        if (RecordAt(line) == kept) {
            SetCurSel(line);
            break;
        }
    ShowSelectedInView();
}

void CCheckMessageListBox::RemoveObjectMessages(CMessageObject* object)
{
    if (!m_pResult || !m_pResult->HasMessagesFor(object))
        return;
    CWaitCursor wait;
    SetRedraw(FALSE);
    // After a deletion the next line has moved to the same index, so the index advances past kept
    // lines alone.
    for (int line = 0; line < GetCount();) {
        const CControleMessage* record = RecordAt(line);
        if (!IsMessageLine(line) || record->GetObject() != object) {
            ++line;
            continue;
        }
        DeleteLine(line);
        // A heading left without a message goes too.
        if (line > 0 && IsHeadingLine(line - 1) && (line >= GetCount() || IsHeadingLine(line))) {
            DeleteLine(line - 1);
            --line;
        }
    }
    // The run lets go of its messages after their lines are gone, because the loop above still
    // reads them.
    m_pResult->RemoveObjectMessages(object);
    const int last = GetCount() - 1;
    // The old closing line is replaced by one written after the removal, so the summary is asked
    // for anew.
    if (IsHeadingLine(last))
        DeleteLine(last);
    AddCheckSummaryLine(*m_pResult, this);
    SharedResumeRedraw(*this);
    UpdateWindow();
}

// The destructor calls this too, when the window may no longer exist; hence the handle test. Lines
// are emptied before their records are freed, so that no drawing can reach a freed record.
void CCheckMessageListBox::FreeHeadings()
{
    // The box's own list, not the lines: the run's messages may be gone already.
    if (GetSafeHwnd())
        ResetContent();
    m_pLastHeading = nullptr;
    m_headings.clear();
}

COLORREF CCheckMessageListBox::LevelColour(short level)
{
    // Levels other than 1 and 2 are blue, 0 included.
    return level == 1 ? kListRed : level == 2 ? kListGreen : kListBlue;
}

CString CCheckMessageListBox::GetLineText(const CControleMessage& record) const
{
    CString text;
    if (record.GetCode() != 0) {
        if (!ByCriterion())
            text = GetDLLText(record.GetMessageId());
        else if (record.GetObject())
            text = record.GetObject()->GetDisplayName(CString(), TRUE);
        // The record's own text follows in brackets: a name "Order" with the text "x" gives "Order
        // (x)".
        if (!record.GetText().IsEmpty())
            text += " (" + record.GetText() + ")";
    } else if (record.GetObject()) {
        text = record.GetObject()->GetDisplayName(CString(), TRUE);
    } else if (record.GetMessageId() != 0) {
        text = GetDLLText(record.GetMessageId());
    } else {
        text = m_strSummary;
    }
    return text;
}

void CCheckMessageListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* record = reinterpret_cast<const CControleMessage*>(drawItem->itemData);
    if (!record)
        return;
    const bool message = record->GetCode() != 0;
    const CString text = GetLineText(*record);
    DrawOwnerDrawnLine(*drawItem, m_colours, message ? LevelColour(record->GetLevel()) : m_colours.textColour,
        [&](CDC& dc, const CRect& rect) {
            DrawColumnText(dc, rect, rect.left + (message ? kMessageX : kHeadingX), rect.right, text);
        });
}
