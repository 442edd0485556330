/*
 * Draws and maintains owner-drawn list boxes whose lines point to objects, above all trees shown
 * as flat lists. AddTreeLine puts a record in the box and LinkNewLine ties it to its parent and
 * siblings; DrawTreeLines reads those links, and CollapseLines and DeleteTreeLines remove lines
 * together with their records. The links and the box must therefore change together. CTreeToggle
 * turns a mouse press and release into an expand or collapse call, and the comparisons at the end
 * define sort orders.
 */
#include "controls/general/OwnerDrawListBoxes.h"

#include "document/TypeRegistryHost.h"
#include "workspace/Project.h"
#include "platform/vrdll/StringTable.h"

// The system colours are read once, here; a later change of them needs a new object.
CListBoxColours::CListBoxColours()
    : windowBrush(GetSysColor(COLOR_WINDOW))
    , highlightBrush(GetSysColor(COLOR_HIGHLIGHT))
    , textColour(GetSysColor(COLOR_WINDOWTEXT))
    , selectedTextColour(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

BOOL DrawOwnerDrawnLine(const DRAWITEMSTRUCT& item, const CListBoxColours& colours, COLORREF lineColour,
    const std::function<void(CDC& dc, const CRect& rect)>& drawTexts)
{
    // In an empty box the item id is -1, which arrives as a large unsigned number; hence the cast.
    if (static_cast<int>(item.itemID) < 0 || !item.itemData)
        return FALSE;
    CDC* dc = CDC::FromHandle(item.hDC);
    const CRect rect(item.rcItem);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool entire = (item.itemAction & ODA_DRAWENTIRE) != 0;
    const bool select = (item.itemAction & ODA_SELECT) != 0;
    // A full draw clears the line and then lays the highlight over it if selected. A selection
    // change alone fills once with the matching brush. With neither action, as for a focus change,
    // the background stays and the texts are drawn over it.
    if (entire)
        dc->FillRect(&rect, const_cast<CBrush*>(&colours.windowBrush));
    if (selected && (entire || select))
        dc->FillRect(&rect, const_cast<CBrush*>(&colours.highlightBrush));
    else if (!selected && select)
        dc->FillRect(&rect, const_cast<CBrush*>(&colours.windowBrush));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(selected ? colours.selectedTextColour : lineColour);
    drawTexts(*dc, rect);
    // The device context belongs to the caller, so colour and mode are put back.
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    return TRUE;
}

void DrawColumnText(CDC& dc, const CRect& item, int left, int right, const CString& text)
{
    const CRect column(left, item.top, right, item.bottom);
    dc.ExtTextOut(column.left, column.top, ETO_CLIPPED, &column, text);
}

void DrawListMark(CDC& dc, const CRect& item, int x, bool filled)
{
    // Taking the current text colour makes the mark follow the selection when it is drawn from
    // DrawOwnerDrawnLine's callback.
    const COLORREF colour = dc.GetTextColor();
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = filled ? dc.SelectObject(&brush) : dc.SelectStockObject(NULL_BRUSH);
    // For a line from 0 to 16 the mark's box runs from 7 to 12.
    const int top = item.top + (item.bottom - item.top) / 2 - 1;
    dc.Ellipse(x, top, x + 5, top + 5);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void SharedResumeRedraw(CListBox& box)
{
    box.SendMessage(WM_SETREDRAW, 1, 0);
    // Switching redraw on does not by itself show what changed while it was off.
    box.InvalidateRect(nullptr, TRUE);
}

int GetFirstSelected(const CListBox& box)
{
    const int count = box.GetCount();
    for (int i = 0; i < count; ++i)
        if (box.GetSel(i) > 0)
            return i;
    return -1;
}

void* GetFirstSelectedObject(const CListBox& box)
{
    // In a single-selection box GetSelCount returns LB_ERR, which is negative, so the result is
    // null there too.
    if (box.GetSelCount() <= 0)
        return nullptr;
    const int first = GetFirstSelected(box);
    return first < 0 ? nullptr : box.GetItemDataPtr(first);
}

int GetFirstSelectedIndex(const CListBox& box)
{
    return box.GetSelCount() <= 0 ? -1 : GetFirstSelected(box);
}

// Deselects selected lines that lie below another selected line. With levels 1, 2, 3, 1 and the
// first and third lines selected, the third is deselected, and the last line's level 1 ends the
// subtree. The result is the number of lines in the box, not of those deselected.
int DropSelectedComponents(CListBox& box, const std::function<int(int line)>& levelOf)
{
    const int count = box.GetCount();
    bool below = false;
    int anchor = 0;
    for (int i = 0; i < count; ++i) {
        const int level = levelOf(i);
        if (box.GetSel(i) > 0) {
            if (below && level > anchor) {
                box.SetSel(i, FALSE);
            } else {
                below = true;
                anchor = level;
            }
        } else if (below && level <= anchor) {
            below = false;
            anchor = 0;
        }
    }
    return count;
}

void DrawTreeLines(CDC& dc, const CRect& item, const CTreeLineRecord& line)
{
    // Element 0 is for the line itself, the following ones for its ancestors from the nearest
    // upwards, stopping before level 1.
    std::vector<bool> hasNext{line.next != nullptr};
    for (const CTreeLineRecord* ancestor = line.parent; ancestor && ancestor->level > 1; ancestor = ancestor->parent)
        hasNext.push_back(ancestor->next != nullptr);
    DrawTreeLines(dc, item, line.level, hasNext);
}

void DrawTreeLines(CDC& dc, const CRect& item, int level, const std::vector<bool>& hasNext)
{
    if (level <= 1 || hasNext.empty())
        return;
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    int g = item.left + level * kTreeIndent - 13;
    const int mid = item.top + (item.bottom - item.top) / 2;
    dc.MoveTo(g - 9, mid);
    dc.LineTo(g, mid);
    dc.MoveTo(g - 9, item.top);
    // With a following sibling the upright runs on into the next line; for the last one it stops
    // at the middle and forms a corner.
    dc.LineTo(g - 9, hasNext[0] ? item.bottom : mid);
    // Ancestors of level 1 would draw left of the box.
    for (size_t i = 1; i < hasNext.size() && level - static_cast<int>(i) > 1; ++i) {
        g -= kTreeIndent;
        // An ancestor with a later sibling needs its upright carried through this line. At level 3
        // with {false, true}, the line gets its own corner and one full upright a step to the
        // left.
        if (hasNext[i]) {
            dc.MoveTo(g - 9, item.top);
            dc.LineTo(g - 9, item.bottom);
        }
    }
    dc.SelectObject(oldPen);
}

void DrawListBitmap(CDC& dc, int x, int y, CBitmap& bitmap)
{
    BITMAP info{};
    // A bitmap that was not loaded draws nothing.
    if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&info))
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    dc.BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context, since it can be selected into only one at a time.
    memory.SelectObject(old);
}

void DrawNodeBitmap(CDC& dc, const CRect& item, int level, CBitmap& bitmap)
{
    DrawListBitmap(dc, TreeBitmapX(item.left, level), item.top + 2, bitmap);
}

// The line must already be in the box at `index`. If the line after it has the same level, the new
// one goes in front of that sibling. Otherwise the search goes upwards past deeper lines: the
// first of equal level is the previous sibling, the first of lower level the parent. In levels 1,
// 2, 3, then a new 2, the 3 is skipped and the earlier 2 becomes the previous sibling. Without
// `setParent` the record keeps the parent it came with.
void LinkNewLine(CListBox& box, int index, bool setParent)
{
    CTreeLineRecord* line = TreeRecordAt(box, index);
    if (!line)
        return;
    const int count = box.GetCount();
    if (index + 1 < count) {
        CTreeLineRecord* after = TreeRecordAt(box, index + 1);
        if (after && after->level == line->level) {
            CTreeLineRecord* before = after->previous;
            line->next = after;
            line->previous = before;
            after->previous = line;
            if (before)
                before->next = line;
            if (setParent)
                line->parent = after->parent;
            return;
        }
    }
    for (int i = index - 1; i >= 0; --i) {
        CTreeLineRecord* above = TreeRecordAt(box, i);
        if (!above)
            continue;
        if (above->level < line->level) {
            if (setParent)
                line->parent = above;
            return;
        }
        if (above->level == line->level) {
            CTreeLineRecord* after = above->next;
            line->previous = above;
            line->next = after;
            above->next = line;
            if (after)
                after->previous = line;
            if (setParent)
                line->parent = above->parent;
            return;
        }
    }
}

// Takes over the record: if the box refuses it, it is deleted here and the caller must not use it
// again. Linking waits for the returned index, since a sorted box chooses the place itself.
int AddTreeLine(CListBox& box, CTreeLineRecord* line)
{
    const int index = box.AddString(reinterpret_cast<LPCTSTR>(line));
    if (index < 0) {
        delete line;
        return index;
    }
    LinkNewLine(box, index);
    return index;
}

void UnlinkLine(CTreeLineRecord& line)
{
    if (line.previous)
        line.previous->next = line.next;
    if (line.next)
        line.next->previous = line.previous;
    line.previous = line.next = nullptr;
}

void CollapseLines(CListBox& box, int index, const std::function<bool(const CTreeLineRecord&)>& below)
{
    CTreeLineRecord* node = TreeRecordAt(box, index);
    // Each deletion moves the next line up to index + 1, so the index stays fixed until a line
    // that is not below the node, or the end.
    while (index + 1 < box.GetCount()) {
        CTreeLineRecord* line = TreeRecordAt(box, index + 1);
        if (!line || !below(*line))
            break;
        // Unlinked first, so that no sibling keeps a pointer to the deleted record, and out of the
        // box before it is freed.
        UnlinkLine(*line);
        box.DeleteString(index + 1);
        delete line;
    }
    if (node)
        node->expanded = FALSE;
}

// Below a node of level 2, lines of levels 3, 4 and 3 go and the next 2 ends the run. Without a
// record the level is 0, so lines of any level above 0 go.
void CollapseLines(CListBox& box, int index)
{
    const CTreeLineRecord* node = TreeRecordAt(box, index);
    const int level = node ? node->level : 0;
    CollapseLines(box, index, [level](const CTreeLineRecord& line) { return line.level > level; });
}

void DeleteTreeLines(CListBox& box)
{
    for (int i = 0; i < box.GetCount(); ++i) {
        delete TreeRecordAt(box, i);
        // Cleared so that nothing handled during the reset finds a deleted record. Links need no
        // care, as all records go.
        box.SetItemDataPtr(i, nullptr);
    }
    box.ResetContent();
}

int CTreeToggle::LineAt(const CListBox& box, CPoint point)
{
    const int count = box.GetCount();
    if (count <= 0 || point.y < 0)
        return -1;
    const int top = box.GetTopIndex();
    const int height = box.GetItemHeight(top);
    if (height <= 0)
        return -1;
    const int line = top + point.y / height;
    return line < count ? line : -1;
}

bool CTreeToggle::Press(const CListBox& box, CPoint point, const std::function<bool(int, const CTreeLineRecord&)>& canToggle)
{
    m_pressed = false;
    const int line = LineAt(box, point);
    const CTreeLineRecord* record = line >= 0 ? TreeRecordAt(box, line) : nullptr;
    // canToggle is asked last, and only about a line that has a record and was hit in its expander
    // zone.
    if (record && InExpanderZone(point.x, record->level) && canToggle(line, *record))
        m_pressed = true;
    return m_pressed;
}

int CTreeToggle::Release(const CListBox& box, CPoint point)
{
    if (!m_pressed)
        return -1;
    // Cleared whatever follows, so one press serves one release. The line returned is the one
    // under the release point.
    m_pressed = false;
    const int line = LineAt(box, point);
    const CTreeLineRecord* record = line >= 0 ? TreeRecordAt(box, line) : nullptr;
    return record && InExpanderZone(point.x, record->level) ? line : -1;
}

void CTreeToggle::ReleaseAndToggle(const CListBox& box, CPoint point, const std::function<void(int)>& expand,
    const std::function<void(int)>& collapse)
{
    const int line = Release(box, point);
    if (const CTreeLineRecord* node = line >= 0 ? TreeRecordAt(box, line) : nullptr)
        (node->expanded ? collapse : expand)(line);
}

namespace {
int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// The part of a qualified item name after its first point; all of it without one.
CString AfterFirstPoint(const CString& name)
{
    const int point = name.Find('.');
    return point < 0 ? name : name.Mid(point + 1);
}
} // namespace

CString ModelDisplayName(const CString& path)
{
    // The project's name for a model file it knows, else the file's name.
    const CString shown = GetWorkspaceProject().GetModelDisplayName(path, FALSE);
    // Getting the path itself back counts as no name known. Without a "/" ReverseFind gives -1,
    // and Mid(0) keeps the whole text.
    return shown != path ? shown : path.Mid(path.ReverseFind('/') + 1);
}

CString FormatProjectObjectName(WORD typeCode, const CString& name)
{
    return GetWorkspaceProject().FormatObjectName(typeCode, name);
}

CString ObjectKindText(WORD typeCode)
{
    const CTypeRegistryHost* host = GetTypeRegistryHost();
    return host ? AfxLoadString(host->GetObjetTypeNameId(typeCode)) : CString();
}

void SharedListBoxDeleteItems(CListBox& box)
{
    const int count = box.GetCount();
    for (int i = 0; i < count; ++i) {
        // The item data of each line must be null or a CObject that the box alone owns.
        delete static_cast<CObject*>(box.GetItemDataPtr(i));
        box.SetItemDataPtr(i, nullptr);
    }
    box.ResetContent();
}

int CompareNamedTreeLines(const CNamedTreeKey& a, const CNamedTreeKey& b,
    const std::function<int(const CString&, const CString&)>& comparePaths)
{
    if (const int byName = Sign(a.name.Compare(b.name)))
        return byName;
    if (a.itemName.IsEmpty() != b.itemName.IsEmpty())
        return a.itemName.IsEmpty() ? -1 : 1;
    // Only the part after the point counts: "A.Text" and "B.Text" are equal here and are told
    // apart by their paths.
    if (const int byItem = Sign(AfterFirstPoint(a.itemName).Compare(AfterFirstPoint(b.itemName))))
        return byItem;
    if (a.path.IsEmpty() != b.path.IsEmpty())
        return a.path.IsEmpty() ? -1 : 1;
    if (a.path.IsEmpty())
        return 0;
    // Reached only with two paths that are not empty, so the callback need not handle empty ones.
    return Sign(comparePaths(a.path, b.path));
}

CFilterTreeKeys MakeFilterTreeKeys(int level, const CString& text, const CString& orderKey, bool alphabetical)
{
    if (level <= 1)
        return {level, text, text};
    const int point = text.Find('.');
    // At level 2, "Pump.Speed" with order key "007" gives "Pump.007" and "Pump". The last key
    // equals the text of the parent "Pump", which keeps the two together; in alphabetical order
    // both keys are "Pump.Speed007" instead.
    if (point >= 0 && !alphabetical)
        return {level, text.Left(point + 1) + orderKey, text.Left(point)};
    return {level, text + orderKey, text + orderKey};
}

int CompareFilterTreeLines(const CFilterTreeKeys& a, const CFilterTreeKeys& b)
{
    const int bySecond = a.second.Compare(b.second);
    // A parent and its children share the second key: the parent goes first,
    // whichever of the two is being placed.
    if (a.level != b.level)
        return bySecond < 0 || (bySecond == 0 && a.level < b.level) ? -1 : 1;
    // Within one level the second key groups the lines, and the first orders them inside the
    // group.
    if (bySecond != 0)
        return bySecond < 0 ? -1 : 1;
    return Sign(a.first.Compare(b.first));
}

// Key 0 sorts behind all other keys: 2, 0, 1 become 1, 2, 0. Equal keys, two zeros included, are
// ordered by number.
int CompareCriteria(int numberA, int keyA, int numberB, int keyB)
{
    if (keyA == keyB)
        return Sign(numberA - numberB);
    if (keyA == 0)
        return 1;
    if (keyB == 0)
        return -1;
    return keyA < keyB ? -1 : 1;
}
