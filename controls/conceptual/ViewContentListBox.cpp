/*
 * Shows the entries of a view as an expandable tree in an owner-drawn list box. Each line is a
 * heap record tied to an entry and to its parent line; clicking a group's node inserts the records
 * of its entries right below it or collapses them again. Drawing and the bubble share one text
 * function, so both show the same words. A record belongs to the list once it is inserted.
 */
#include "controls/conceptual/ViewContentListBox.h"

#include "objects/conceptual/Groupe.h"

BEGIN_MESSAGE_MAP(CViewContentListBox, CBubbleListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {
} // namespace

CViewContentListBox::CViewContentListBox()
{
    m_open.LoadBitmap("OPENSUBITEM");
    m_close.LoadBitmap("CLOSESUBITEM");
    m_void.LoadBitmap("VOIDITEM");
    m_information.LoadBitmap("VOIDITEMINFO");
    m_property.LoadBitmap("VOIDITEMPROP");
    m_attribute.LoadBitmap("VOIDITEMATTR");
}

CViewContentListBox::~CViewContentListBox()
{
    if (GetSafeHwnd())
        DeleteTreeLines(*this);
}

const CGroupe* CViewContentListBox::GroupOf(const CViewContentLine& line)
{
    if (line.typeCode != CGroupe::kTypeCode || !line.entry)
        return nullptr;
    return dynamic_cast<const CGroupe*>(line.entry->GetObject());
}

int CViewContentListBox::InsertEntryLine(CItemRepeat* entry, int at, CViewContentLine* parent)
{
    auto* line = new CViewContentLine;
    line->entry = entry;
    line->parent = parent;
    line->level = parent ? parent->level + 1 : 1;
    if (const CMessageObject* object = entry ? entry->GetObject() : nullptr) {
        line->typeCode = object->GetTypeCode();
        // The name is copied here, so a later rename shows up only when the line is built again;
        // GetLineText reads the computed flag and the repetition afresh.
        line->text = FormatProjectObjectName(line->typeCode, object->GetName());
    }
    const int index = InsertString(at, reinterpret_cast<LPCTSTR>(line));
    // The list refused the record, so no line owns it and it is freed here; the caller gets the
    // negative index.
    if (index < 0) {
        delete line;
        return index;
    }
    // The parent is known here; the scan would find the same one.
    LinkNewLine(*this, index, false);
    return index;
}

int CViewContentListBox::Expand(int index, int at, BOOL recursive)
{
    auto* node = static_cast<CViewContentLine*>(TreeRecordAt(*this, index));
    if (!node)
        return at - 1;
    node->expanded = TRUE;
    const CGroupe* group = GroupOf(*node);
    int last = at - 1;
    if (!group)
        return last;
    const CItemRepeatArray& entries = group->GetEntryArray();
    for (int i = 0; i < entries.GetCount(); ++i) {
        last = InsertEntryLine(entries.GetAt(i), last + 1, node);
        if (last < 0)
            return at - 1;
        auto* line = static_cast<CViewContentLine*>(TreeRecordAt(*this, last));
        const CGroupe* sub = GroupOf(*line);
        if (recursive && sub && sub->GetEntryArray().GetCount() > 0)
            last = Expand(last, last + 1, TRUE);
    }
    return last;
}

void CViewContentListBox::Collapse(int index)
{
    CollapseLines(*this, index);
}

void CViewContentListBox::OnLButtonDown(UINT flags, CPoint point)
{
    const auto canToggle = [](int, const CTreeLineRecord& line) {
        return static_cast<const CViewContentLine&>(line).typeCode == CGroupe::kTypeCode;
    };
    if (!m_toggle.Press(*this, point, canToggle))
        CBubbleListBox::OnLButtonDown(flags, point);
}

void CViewContentListBox::OnLButtonUp(UINT, CPoint point)
{
    // Opening by click goes one level deep and starts right below the line, so that the entries
    // follow their group.
    m_toggle.ReleaseAndToggle(
        *this, point, [this](int line) { Expand(line, line + 1, FALSE); }, [this](int line) { Collapse(line); });
    // The list box itself must also get the button-up, whether or not a node was toggled.
    Default();
}

CString CViewContentListBox::GetLineText(const CViewContentLine& line)
{
    CString text = line.text;
    const CMessageObject* object = line.entry ? line.entry->GetObject() : nullptr;
    if (!object)
        return text;
    if (const auto* item = dynamic_cast<const CDataItem*>(object); item && item->IsComputed())
        text += " (C)";
    const CString repeat = line.entry->GetRepeatText();
    // Repetition 1,n adds " [1,n]"; 0,1 and texts of two characters or fewer add nothing.
    if (repeat.GetLength() > 2 && repeat != "0,1")
        text += " [" + repeat + "]";
    return text;
}

void CViewContentListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CViewContentLine*>(drawItem->itemData);
    const bool group = line && line->typeCode == CGroupe::kTypeCode;
    DrawOwnerDrawnLine(*drawItem, m_colours, group ? kListBlue : m_colours.textColour,
        [&](CDC& dc, const CRect& rect) {
            DrawTreeLines(dc, rect, *line);
            const CGroupe* entries = GroupOf(*line);
            // A lost object is a leaf: its type code stayed 0.
            CBitmap* bitmap = &m_attribute;
            // A group with entries shows m_close while expanded and m_open otherwise; one without
            // entries has nothing to open and shows m_void.
            if (group)
                bitmap = entries && entries->GetEntryArray().GetCount() > 0 ? (line->expanded ? &m_close : &m_open)
                                                                             : &m_void;
            else if (line->typeCode == 12)
                bitmap = &m_information;
            else if (line->typeCode == 4)
                bitmap = &m_property;
            DrawNodeBitmap(dc, rect, line->level, *bitmap);
            DrawColumnText(dc, rect, TreeTextX(rect.left, line->level), rect.right, GetLineText(*line));
        });
}

void CViewContentListBox::GetTipText(CString& text, int index)
{
    const auto* line = static_cast<const CViewContentLine*>(TreeRecordAt(*this, index));
    text = line ? GetLineText(*line) : CString();
}
