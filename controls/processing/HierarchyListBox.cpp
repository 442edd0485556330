/*
 * Keeps a tree in a flat list box, where each line's item data is a heap record holding its level,
 * parent and sibling links. A click on an icon opens or closes one node through ExpandNode and
 * CollapseNode, while ExpandAll rebuilds the whole box from a work list. Both ways of opening ask
 * CollectDetailUnits for the children. A record belongs to the box once its line is inserted; when
 * an insertion fails, the inserting method deletes it.
 */
#include "controls/processing/HierarchyListBox.h"

#include "platform/draw/ResourcePictures.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/Project.h"

BEGIN_MESSAGE_MAP(CHierarchyListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CHierarchyListBox::CHierarchyListBox()
{
    m_open.LoadBitmap("OPENSUBITEM");
    m_close.LoadBitmap("CLOSESUBITEM");
    m_cycle.LoadBitmap("CYCLEITEM");
    m_activity.LoadBitmap("ITEMACTIVITE");
}

CHierarchyListBox::~CHierarchyListBox()
{
    if (GetSafeHwnd())
        DeleteTreeLines(*this);
}

CDetailUnits CHierarchyListBox::CollectDetailUnits(WORD typeCode, const CString& name)
{
    CStringArray names, paths;
    CWordArray types, codes;
    // The project fills four parallel arrays; one index describes the same unit in all of them.
    GetWorkspaceProject().CollectDetailUnits(typeCode, name, names, types, paths, codes);
    CDetailUnits units;
    for (int i = 0; i < names.GetSize(); ++i) {
        units.names.push_back(names[i]);
        units.typeCodes.push_back(types[i]);
        units.modelPaths.push_back(paths[i]);
        units.subModelCodes.push_back(codes[i]);
    }
    return units;
}

int CHierarchyListBox::AddFirstLevel(CHierarchyLine* record)
{
    record->level = 1;
    const int index = AddString(reinterpret_cast<LPCTSTR>(record));
    // On a negative result the record is already deleted, so the caller must not touch it again.
    if (index < 0) {
        delete record;
        return index;
    }
    LinkLine(record, index);
    return index;
}

void CHierarchyListBox::LinkLine(CHierarchyLine*, int line) { LinkNewLine(*this, line, false); }

void CHierarchyListBox::UnlinkLine(CHierarchyLine* record)
{
    if (record)
        ::UnlinkLine(*record);
}

void CHierarchyListBox::Repaint()
{
    SendMessage(WM_SETREDRAW, 1, 0);
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
}

// The cycle mark is not consulted here, so a line that ExpandAll marked can still be opened by
// hand, one level at a time.
void CHierarchyListBox::ExpandNode(CHierarchyLine* record, int insertLine)
{
    if (!record)
        return;
    SendMessage(WM_SETREDRAW, 0, 0);
    record->expanded = TRUE;
    const CDetailUnits units = CollectDetailUnits(record->typeCode, record->name);
    for (size_t i = 0; i < units.names.size(); ++i) {
        CHierarchyLine* child = NewChildLine(units, i, record);
        const int at = InsertString(insertLine, reinterpret_cast<LPCTSTR>(child));
        if (at < 0) {
            delete child;
            continue;
        }
        LinkLine(child, at);
        insertLine = at + 1;
    }
    Repaint();
}

void CHierarchyListBox::CollapseNode(CHierarchyLine* record, int firstBelow)
{
    if (!record)
        return;
    SendMessage(WM_SETREDRAW, 0, 0);
    const int level = record->level;
    // The node sits just above firstBelow. For a node of level 2, the lines of level 3 and deeper
    // are the ones to remove.
    CollapseLines(*this, firstBelow - 1, [level](const CTreeLineRecord& line) { return line.level >= level + 1; });
    record->expanded = FALSE;
    Repaint();
}

// ExpandAll passes FALSE because it has already turned redraw off and repaints by itself at the
// end.
void CHierarchyListBox::CollapseAll(BOOL redraw)
{
    if (redraw)
        SendMessage(WM_SETREDRAW, 0, 0);
    bool collapsed = false;
    // The count is read again on each pass, since collapsing a node shortens the list.
    for (int i = 0; i < GetCount(); ++i) {
        CHierarchyLine* line = LineAt(i);
        if (!line || line->level != 1)
            continue;
        const CHierarchyLine* below = i + 1 < GetCount() ? LineAt(i + 1) : nullptr;
        // This has to be noted before the lines go; it spares a repaint when nothing was open.
        if (line->expanded || (below && below->level > 1))
            collapsed = true;
        CollapseLines(*this, i, [](const CTreeLineRecord& l) { return l.level >= 2; });
    }
    if (!redraw)
        return;
    SendMessage(WM_SETREDRAW, 1, 0);
    if (collapsed) {
        InvalidateRect(nullptr, TRUE);
        UpdateWindow();
    }
}

CString CHierarchyListBox::KeyOf(const CHierarchyLine& line)
{
    CString name = line.name;
    name.MakeUpper();
    CString key;
    // Type 66 with "Vente.Saisie" gives "00066VENTE.SAISIE". Five digits hold the largest WORD, so
    // code and name cannot run together, and upper case makes names differing only in case the
    // same node.
    key.Format("%05u%s", static_cast<unsigned>(line.typeCode), name.GetString());
    return key;
}

CHierarchyLine* CHierarchyListBox::NewChildLine(const CDetailUnits& units, size_t i, CHierarchyLine* parent)
{
    // The lists must be as long as the names: at() throws on a shorter one.
    auto* child = new CHierarchyLine(units.names[i], units.typeCodes.at(i), units.modelPaths.at(i),
                                     units.subModelCodes.at(i));
    child->level = parent->level + 1;
    child->parent = parent;
    return child;
}

void CHierarchyListBox::ExpandSubtree(CHierarchyLine* record)
{
    record->expanded = TRUE;
    const CDetailUnits units = CollectDetailUnits(record->typeCode, record->name);
    for (size_t i = 0; i < units.names.size(); ++i) {
        CHierarchyLine* child = NewChildLine(units, i, record);
        // Listed before its own children are collected, so the work list is in display order,
        // parent first.
        m_workList.push_back(child);
        if (child->modelPath.IsEmpty())
            continue; // a leaf
        const CString key = KeyOf(*child);
        // Keys stay until the first-level tree is done, so a repeat in another branch counts too:
        // if A shows B and C, and C shows B, the second B is marked and not opened. As each key is
        // opened once, the recursion ends.
        if (m_keys.count(key)) {
            child->cycle = TRUE;
            continue;
        }
        m_keys[key] = child;
        ExpandSubtree(child);
    }
}

void CHierarchyListBox::ExpandAll()
{
    SendMessage(WM_SETREDRAW, 0, 0);
    // Leaves only the first-level lines, so the loop below does not take old children for roots.
    CollapseAll(FALSE);
    m_workList.clear();
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CHierarchyLine* line = LineAt(i);
        if (!line)
            continue;
        m_workList.push_back(line);
        // Each first-level tree starts afresh; a node met in one tree may be opened again in the
        // next.
        m_keys.clear();
        m_keys[KeyOf(*line)] = line;
        if (!line->modelPath.IsEmpty())
            ExpandSubtree(line);
    }
    m_keys.clear();
    // The records outlive the lines: they are appended again in tree order.
    ResetContent();
    for (CHierarchyLine* record : m_workList) {
        // The old sibling links describe the list before the reset. LinkLine sets them anew, while
        // the parent set by NewChildLine stays.
        record->previous = record->next = nullptr;
        // The tree order holds only if the box is unsorted, so that AddString appends.
        const int at = AddString(reinterpret_cast<LPCTSTR>(record));
        if (at < 0) {
            delete record;
            continue;
        }
        LinkLine(record, at);
    }
    // The lines own the records from here; the list would only dangle.
    m_workList.clear();
    Repaint();
}

void CHierarchyListBox::OnLButtonDown(UINT, CPoint point)
{
    m_bPressedOnIcon = m_toggle.Press(*this, point, [](int, const CTreeLineRecord&) { return true; });
    if (!m_bPressedOnIcon)
        Default();
}

void CHierarchyListBox::OnLButtonUp(UINT, CPoint point)
{
    const int line = m_toggle.Release(*this, point);
    // The children start on the line after the node, which is the position both methods expect.
    if (CHierarchyLine* node = line >= 0 ? LineAt(line) : nullptr) {
        if (node->expanded)
            CollapseNode(node, line + 1);
        else
            ExpandNode(node, line + 1);
    }
    Default();
}

void CHierarchyListBox::OnLButtonDblClk(UINT, CPoint)
{
    if (!m_bPressedOnIcon)
        Default();
}

CString CHierarchyListBox::LabelOf(const CHierarchyLine& line)
{
    // Domains are tested first, so a domain name containing a point is not split.
    if (line.typeCode == kDomain)
        return line.name + " (" + AfxLoadString(20057) + ")";
    const int point = line.name.Find('.');
    // "Vente.Saisie" has its point at 5 and becomes "Saisie (Vente)".
    if (point >= 0)
        return line.name.Mid(point + 1) + " (" + line.name.Left(point) + ")";
    return line.name;
}

void CHierarchyListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CHierarchyLine*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawTreeLines(dc, rect, *line);
        CBitmap* bitmap = &m_activity;
        // The cycle test comes first because a marked line also has a model path and would
        // otherwise get the open or close picture. Lines without a path keep the activity picture.
        if (line->level > 1 && line->cycle)
            bitmap = &m_cycle;
        else if (!line->modelPath.IsEmpty())
            bitmap = line->expanded ? &m_close : &m_open;
        DrawNodeBitmap(dc, rect, line->level, *bitmap);
        DrawColumnText(dc, rect, TreeTextX(rect.left, line->level), rect.right, LabelOf(*line));
    });
}
