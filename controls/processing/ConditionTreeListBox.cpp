/*
 * Builds the condition tree lazily: a click on a node's icon goes through Toggle to Expand or
 * Collapse, and child lines exist only while their parent is open. Expand makes the children from
 * the two public maps, which the dialog has to fill beforehand, and AddLine sets their level and
 * availability. The new lines are not given a position; CompareItem ranks them by the strings they
 * carry.
 */
#include "controls/processing/ConditionTreeListBox.h"

BEGIN_MESSAGE_MAP(CConditionTreeListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CConditionTreeListBox::CConditionTreeListBox()
{
    m_open.LoadBitmap("OPENSUBITEM");
    m_close.LoadBitmap("CLOSESUBITEM");
    m_document.LoadBitmap("ITEMDOCUMENT");
}

CConditionTreeListBox::~CConditionTreeListBox()
{
    // The records are reached through the window's item data, so they can be walked only while the
    // window exists.
    if (GetSafeHwnd())
        DeleteTreeLines(*this);
}

int CConditionTreeListBox::AddLine(CConditionTreeLine* line)
{
    // The deepest filled string decides the level: a path gives 3, an item name without a path 2,
    // a name alone 1. The strings must therefore be set before this call.
    line->level = !line->path.IsEmpty() ? 3 : !line->itemName.IsEmpty() ? 2 : 1;
    line->available = m_isAvailable ? m_isAvailable(*line) : FALSE;
    return AddTreeLine(*this, line);
}

int CConditionTreeListBox::AddNameLine(const CString& name)
{
    auto* line = new CConditionTreeLine;
    line->name = name;
    return AddLine(line);
}

void CConditionTreeListBox::Expand(int index)
{
    auto* node = static_cast<CConditionTreeLine*>(TreeRecordAt(*this, index));
    if (!node || node->level > 2)
        return;
    // The new lines land below their parent: keep the node, not its index.
    if (node->level == 1) {
        // A lookup with find leaves the map as it is, where operator[] would add an empty entry
        // for an unknown name.
        const auto items = m_itemsByName.find(node->name);
        if (items != m_itemsByName.end())
            for (const CString& item : items->second) {
                auto* line = new CConditionTreeLine;
                // The child repeats its parent's strings, because the comparison needs them to
                // rank it under that parent.
                line->name = node->name;
                line->itemName = item;
                AddLine(line);
            }
    } else {
        const auto paths = m_pathsByItem.find(node->itemName);
        if (paths != m_pathsByItem.end())
            for (const CString& path : paths->second) {
                auto* line = new CConditionTreeLine;
                line->name = node->name;
                line->itemName = node->itemName;
                line->path = path;
                AddLine(line);
            }
    }
    // Set even when the maps held no children, so the next toggle takes the collapse branch.
    node->expanded = TRUE;
}

void CConditionTreeListBox::Collapse(int index)
{
    const CTreeLineRecord* node = TreeRecordAt(*this, index);
    if (!node || node->level > 2)
        return;
    // A name loses its items and their files; an item loses only files, so the items beside it
    // stay.
    if (node->level == 1)
        CollapseLines(*this, index, [](const CTreeLineRecord& line) { return line.level > 1; });
    else
        CollapseLines(*this, index, [](const CTreeLineRecord& line) { return line.level == 3; });
}

void CConditionTreeListBox::Toggle(int index)
{
    const CTreeLineRecord* node = TreeRecordAt(*this, index);
    if (!node)
        return;
    // Painting is held back while lines come and go, and resumed once at the end.
    SendMessage(WM_SETREDRAW, 0, 0);
    if (node->expanded)
        Collapse(index);
    else
        Expand(index);
    SharedResumeRedraw(*this);
}

void CConditionTreeListBox::OnLButtonDown(UINT, CPoint point)
{
    // Model lines, the ones with a path, have nothing to open, so a press on them keeps the list
    // box's own handling.
    const auto canToggle = [](int, const CTreeLineRecord& line) {
        return static_cast<const CConditionTreeLine&>(line).path.IsEmpty();
    };
    if (!m_toggle.Press(*this, point, canToggle))
        Default();
}

void CConditionTreeListBox::OnLButtonUp(UINT, CPoint point)
{
    // A negative result means that no toggle was completed; the default handling runs in both
    // cases.
    const int line = m_toggle.Release(*this, point);
    if (line >= 0)
        Toggle(line);
    Default();
}

void CConditionTreeListBox::OnLButtonDblClk(UINT, CPoint)
{
    if (!m_toggle.IsPressed())
        Default();
}

void CConditionTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CConditionTreeLine*>(drawItem->itemData);
    COLORREF colour = m_colours.textColour;
    if (line && line->level > 1)
        colour = line->available ? kListBlue : kListLightGrey;
    DrawOwnerDrawnLine(*drawItem, m_colours, colour, [&](CDC& dc, const CRect& rect) {
        DrawTreeLines(dc, rect, *line);
        CBitmap& bitmap = line->level == 3 ? m_document : line->expanded ? m_close : m_open;
        DrawNodeBitmap(dc, rect, line->level, bitmap);
        CString text = line->name;
        if (line->level == 3) {
            text = ModelDisplayName(line->path);
        } else if (line->level == 2) {
            // "Client.Nom" has its point at 6, so the text from 7 on, "Nom", is shown; a name
            // without a point is shown whole.
            const int point = line->itemName.Find('.');
            text = point < 0 ? line->itemName : line->itemName.Mid(point + 1);
        }
        DrawColumnText(dc, rect, TreeTextX(rect.left, line->level), rect.right, text);
    });
}

int CConditionTreeListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CConditionTreeLine*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CConditionTreeLine*>(compareItem->itemData2);
    if (!a || !b)
        return 0;
    // Paths are compared by the display name that DrawItem writes, so files appear in the order
    // the user reads.
    return CompareNamedTreeLines({a->name, a->itemName, a->path}, {b->name, b->itemName, b->path},
        [](const CString& x, const CString& y) { return ModelDisplayName(x).Compare(ModelDisplayName(y)); });
}
