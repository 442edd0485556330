/*
 * Keeps a tree of nodes and the flat lines of a list box in step. The nodes hold the structure,
 * the sibling links and the expanded flags, while the box stores a node pointer per line.
 * FindItemIndex joins the two by computing a line from the tree and checking it against the box.
 * Because the lines hold bare pointers, a shown node's line has to leave the box before the node
 * is deleted. The mouse handlers share m_bPressedInIcon, which the left press sets and the later
 * messages read.
 */
#include "controls/general/CheckTreeListBox.h"

#include "platform/draw/ResourcePictures.h"

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------------------
// CCheckTreeListItem

CCheckTreeListItem::CCheckTreeListItem(CCheckTreeListBox* owner, CCheckTreeListItem* parent)
    : m_pOwner(owner)
    , m_pParent(parent)
    , m_nLevel(parent ? parent->m_nLevel + 1 : 0)
    , m_crText(GetSysColor(COLOR_WINDOWTEXT))
{
}

// Deletes the whole subtree, since each child does the same for its own children. It neither
// unlinks the node from its parent nor touches the box, so RemoveChild and the removal of the
// lines come first.
CCheckTreeListItem::~CCheckTreeListItem()
{
    for (CCheckTreeListItem* child : m_children)
        delete child;
}

// Rebuilds the links of all children from their order in the vector, which is the order that
// counts. SwapChildren needs this because two exchanged neighbours change up to four nodes' links.
void CCheckTreeListItem::Relink()
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->m_pPrevious = i > 0 ? m_children[i - 1] : nullptr;
        m_children[i]->m_pNext = i + 1 < m_children.size() ? m_children[i + 1] : nullptr;
    }
}

// Sorting reads the child's label, so the label must be set before the call. With "Alpha" and
// "gamma" present, "Beta" stops at "gamma" and goes in at index 1. The child's level is not
// recomputed here; it stays as set at construction.
void CCheckTreeListItem::InsertChild(CCheckTreeListItem* child)
{
    auto at = m_children.end();
    if (m_bSortChildren)
        at = std::find_if(m_children.begin(), m_children.end(),
            [&](const CCheckTreeListItem* other) { return child->m_strText.CompareNoCase(other->m_strText) <= 0; });
    // The insertion can move the vector's storage, so the old iterator is replaced by the returned
    // one before the neighbours are read through it.
    at = m_children.insert(at, child);
    child->m_pParent = this;
    child->m_pPrevious = at == m_children.begin() ? nullptr : *(at - 1);
    child->m_pNext = at + 1 == m_children.end() ? nullptr : *(at + 1);
    if (child->m_pPrevious)
        child->m_pPrevious->m_pNext = child;
    if (child->m_pNext)
        child->m_pNext->m_pPrevious = child;
}

// A node that is not among the children is ignored. The removed child keeps its m_pParent, but its
// sibling links are cleared so that they cannot lead back into the list; from here on the caller
// has to delete it or insert it again.
void CCheckTreeListItem::RemoveChild(CCheckTreeListItem* child)
{
    const auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at == m_children.end())
        return;
    m_children.erase(at);
    if (child->m_pPrevious)
        child->m_pPrevious->m_pNext = child->m_pNext;
    if (child->m_pNext)
        child->m_pNext->m_pPrevious = child->m_pPrevious;
    child->m_pPrevious = child->m_pNext = nullptr;
}

// Changes the tree only; the caller has to move the lines. Indexes out of range, such as the -1 of
// IndexOfChild, leave the order alone.
void CCheckTreeListItem::SwapChildren(int first, int second)
{
    const int count = GetChildCount();
    if (first < 0 || second < 0 || first >= count || second >= count)
        return;
    std::swap(m_children[static_cast<size_t>(first)], m_children[static_cast<size_t>(second)]);
    Relink();
}

CCheckTreeListItem* CCheckTreeListItem::GetNextChild(int& position) const
{
    CCheckTreeListItem* child = GetChild(position);
    // With three children, a position of 0 steps to 1, then 2, then -1. A position out of range
    // gives a null child and -1, so a loop on the position ends.
    position = child && position + 1 < GetChildCount() ? position + 1 : -1;
    return child;
}

CCheckTreeListItem* CCheckTreeListItem::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

int CCheckTreeListItem::IndexOfChild(const CCheckTreeListItem* child) const
{
    const auto at = std::find(m_children.begin(), m_children.end(), child);
    return at == m_children.end() ? -1 : static_cast<int>(at - m_children.begin());
}

// Without an owner or a window there is nothing to redraw, and a node under a collapsed ancestor
// has no line, so nodes can be changed freely before the box exists.
void CCheckTreeListItem::Repaint()
{
    if (!m_pOwner || !m_pOwner->GetSafeHwnd())
        return;
    const int line = m_pOwner->FindItemIndex(this);
    if (line >= 0) {
        CRect rect;
        if (m_pOwner->GetItemRect(line, &rect) != LB_ERR)
            m_pOwner->InvalidateRect(&rect, TRUE);
    }
}

void CCheckTreeListItem::SetEnabled(BOOL enabled)
{
    m_bEnabled = enabled;
    Repaint();
}

// The line stays where it is even if the parent sorts; CCheckTreeListBox::Reposition moves it to
// the place of the new label.
void CCheckTreeListItem::SetText(const CString& text)
{
    m_strText = text;
    Repaint();
}

// No repaint is needed: DrawItem does not use this text, which appears only through GetTipText.
void CCheckTreeListItem::SetSecondText(const CString& text) { m_strSecondText = text; }

// ---------------------------------------------------------------------------
// CCheckTreeListBox

BEGIN_MESSAGE_MAP(CCheckTreeListBox, CBubbleListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCheckTreeListBox::CCheckTreeListBox(CWnd* notify)
    : m_pNotify(notify)
    , m_root(this, nullptr)
{
    m_open.LoadBitmap("OPENSUBITEM");
    m_close.LoadBitmap("CLOSESUBITEM");
    m_void.LoadBitmap("VOIDITEM");
    // The order matches the values of m_nCheck, which BitmapFor uses as the index into both
    // arrays.
    const char* checks[3] = {"NOTCHECKED", "CHECKED", "CHECKUNDEF"};
    for (int i = 0; i < 3; ++i) {
        m_checks[i].LoadBitmap(checks[i]);
        m_checksDisabled[i].LoadBitmap(CString(checks[i]) + "DIS");
    }
    // The root has no line that could be clicked open. If it were not expanded, IsShown would fail
    // for every node below it and nothing would be listed.
    m_root.m_bExpanded = TRUE;
}

CCheckTreeListBox::~CCheckTreeListBox()
{
    // The lines point at the nodes: empty the box before they go.
    if (GetSafeHwnd())
        ResetContent();
}

void CCheckTreeListBox::OnDestroy()
{
    // Done while the window still exists, so that the lines go before the nodes they point at; the
    // base class cleans up afterwards.
    RemoveAll();
    CBubbleListBox::OnDestroy();
}

void CCheckTreeListBox::RemoveAll()
{
    if (GetSafeHwnd())
        ResetContent();
    // Each node is unlinked before it is deleted, so the root never holds a dangling child. The
    // root itself stays, and the box can be filled again.
    while (CCheckTreeListItem* node = m_root.GetChild(0)) {
        m_root.RemoveChild(node);
        delete node;
    }
}

// ---------------------------------------------------------------------------
// Lines of the nodes

BOOL CCheckTreeListBox::IsShown(const CCheckTreeListItem* node) const
{
    // The node's own expanded flag does not matter, only those of its ancestors. For the root the
    // loop does not run, so it counts as shown, which lets Add and Reposition treat it like any
    // other parent.
    for (const CCheckTreeListItem* p = node->m_pParent; p; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return node->m_pOwner == this;
}

// Counts the lines below the node, not its own. An expanded node with two children, one of them
// expanded with three leaves, gives (1 + 0) + (1 + 3) = 5.
int CCheckTreeListBox::ShownLines(const CCheckTreeListItem* node)
{
    if (!node->m_bExpanded)
        return 0;
    int lines = 0;
    for (int i = 0; i < node->GetChildCount(); ++i)
        lines += 1 + ShownLines(node->GetChild(i));
    return lines;
}

int CCheckTreeListBox::LineFor(const CCheckTreeListItem* node) const
{
    const CCheckTreeListItem* parent = node->m_pParent;
    if (!parent)
        return -1;
    // Starts on the line after the parent and skips each earlier sibling with its shown subtree.
    // If the first top-level node is expanded with two leaves, the second gets 0 + 1 + 2 = 3. The
    // result means something only if the node's ancestors are all expanded.
    int line = LineFor(parent) + 1;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        const CCheckTreeListItem* child = parent->GetChild(i);
        if (child == node)
            break;
        line += 1 + ShownLines(child);
    }
    return line;
}

int CCheckTreeListBox::FindItemIndex(const CCheckTreeListItem* node) const
{
    if (!node || !node->m_pParent || !GetSafeHwnd() || !IsShown(node))
        return -1;
    const int line = LineFor(node);
    // During a change the tree can be ahead of the box, so the computed line counts only if it
    // really holds this node.
    return GetItem(line) == node ? line : -1;
}

CCheckTreeListItem* CCheckTreeListBox::GetItem(int line) const
{
    // CListBox::GetCount is named in full because this class has a GetCount of its own with a
    // level. Out-of-range lines give null, and callers rely on that to detect the end of the list
    // or a point with no line.
    if (!GetSafeHwnd() || line < 0 || line >= CListBox::GetCount())
        return nullptr;
    return static_cast<CCheckTreeListItem*>(GetItemDataPtr(line));
}

void CCheckTreeListBox::SelectLine(int line)
{
    // A single-selection box has no per-line selection: there the line
    // becomes the current selection.
    if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
        SetSel(line, TRUE);
    else
        SetCurSel(line);
}

int CCheckTreeListBox::VisibleLines() const
{
    CRect client;
    GetClientRect(&client);
    const int height = GetItemHeight(0);
    // The test prevents a division by zero and also covers the negative error result of
    // GetItemHeight.
    return height > 0 ? client.Height() / height : 0;
}

// ---------------------------------------------------------------------------
// Filling

CCheckTreeListItem* CCheckTreeListBox::NewNode(CCheckTreeListItem*& parent, const CString& label, CObject* data,
    BOOL childTips, const CString& secondText)
{
    // The parent is passed by reference so that the caller's null becomes the root too, and the
    // following Add can use it directly. The node knows its parent now, but is not among its
    // children until Add.
    if (!parent)
        parent = &m_root;
    auto* node = new CCheckTreeListItem(this, parent);
    node->m_strText = label;
    node->m_pData = data;
    node->m_bChildTips = childTips;
    node->m_strSecondText = secondText;
    return node;
}

CCheckTreeListItem* CCheckTreeListBox::Add(CCheckTreeListItem* parent, CCheckTreeListItem* node)
{
    parent->InsertChild(node);
    // If the parent is collapsed or hidden, the node enters only the tree, and ShowChildren makes
    // its line when the parent is opened.
    if (GetSafeHwnd() && parent->m_bExpanded && IsShown(parent)) {
        // The node is already in the tree, so LineFor gives its final place. A place past the last
        // line becomes -1, with which InsertString appends.
        int line = LineFor(node);
        if (line >= CListBox::GetCount())
            line = -1;
        InsertString(line, reinterpret_cast<LPCTSTR>(node));
    }
    return node;
}

CCheckTreeListItem* CCheckTreeListBox::AddItem(CCheckTreeListItem* parent, const CString& label, CObject* data,
    BOOL expanded, BOOL sortChildren, BOOL showChildIcons, BOOL select, BOOL toggleOnDblClk, BOOL childTips,
    const CString& secondText)
{
    CCheckTreeListItem* node = NewNode(parent, label, data, childTips, secondText);
    // The node has no children yet, so the flag inserts nothing now; it makes Add show later
    // children at once, provided the node itself is shown.
    node->m_bExpanded = expanded;
    node->m_bSortChildren = sortChildren;
    node->m_bShowChildIcons = showChildIcons;
    node->m_bToggleOnDblClk = toggleOnDblClk;
    Add(parent, node);
    if (select) {
        // FindItemIndex gives -1 for a node under a collapsed parent, and then the selection is
        // left as it is.
        const int line = FindItemIndex(node);
        if (line >= 0)
            SelectLine(line);
    }
    return node;
}

CCheckTreeListItem* CCheckTreeListBox::AddCheckItem(CCheckTreeListItem* parent, const CString& label, int check,
    BOOL threeState, int tag, BOOL enabled, BOOL childTips, const CString& secondText, CObject* data)
{
    CCheckTreeListItem* node = NewNode(parent, label, data, childTips, secondText);
    node->m_nCheck = check;
    node->m_bThreeState = threeState;
    node->m_nTag = tag;
    node->m_bEnabled = enabled;
    node->m_bHasCheckBox = TRUE;
    node->m_bSortChildren = FALSE;
    node->m_bShowChildIcons = FALSE;
    node->m_bToggleOnDblClk = FALSE;
    return Add(parent, node);
}

void CCheckTreeListBox::DeleteItem(int line)
{
    if (CCheckTreeListItem* node = GetItem(line))
        DeleteNode(node);
}

void CCheckTreeListBox::DeleteNode(CCheckTreeListItem* node)
{
    // The root is a member of the box and must not be deleted; callers may pass null.
    if (!node || node == &m_root || !node->m_pParent)
        return;
    const int line = FindItemIndex(node);
    if (line >= 0) {
        // Collapsing first removes the lines of all shown descendants, which the delete below
        // destroys together with the node. A hidden node has no lines to remove.
        Collapse(line);
        DeleteString(static_cast<UINT>(line));
    }
    node->m_pParent->RemoveChild(node);
    delete node;
}

void CCheckTreeListBox::EndUpdate()
{
    SharedResumeRedraw(*this);
    UpdateWindow();
}

// ---------------------------------------------------------------------------
// Expanding and collapsing

int CCheckTreeListBox::ShowChildren(CCheckTreeListItem* node, int line, bool all)
{
    int added = 0;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        CCheckTreeListItem* child = node->GetChild(i);
        const int at = line + 1 + added;
        InsertString(at < CListBox::GetCount() ? at : -1, reinterpret_cast<LPCTSTR>(child));
        ++added;
        // Leaves keep their flag clear, so a child added to one later stays hidden until the leaf
        // is expanded.
        if (all && child->HasChildren())
            child->m_bExpanded = TRUE;
        if (child->m_bExpanded)
            added += ShowChildren(child, at, all);
    }
    return added;
}

void CCheckTreeListBox::Expand(int line)
{
    CCheckTreeListItem* node = GetItem(line);
    if (!node || node->m_bExpanded)
        return;
    const int top = GetTopIndex();
    const int added = ShowChildren(node, line, false);
    node->m_bExpanded = TRUE;
    // Scroll just enough to show the last new line while the node stays in
    // sight; when that is not possible, the node goes to the top.
    const int visible = VisibleLines();
    const int over = added + line - top - visible + 1;
    if (over > 0) {
        if (over < visible + 1 && over < line - top)
            SetTopIndex(top + over);
        else
            SetTopIndex(line);
    }
}

void CCheckTreeListBox::Collapse(int line)
{
    CCheckTreeListItem* node = GetItem(line);
    if (!node || !node->m_bExpanded)
        return;
    const int top = GetTopIndex();
    // Descendants are exactly the following lines with a deeper level, so the first line at the
    // same or a higher place in the tree ends the loop. The index stays line + 1 because each
    // deletion moves the rest up.
    while (CCheckTreeListItem* below = GetItem(line + 1)) {
        if (below->m_nLevel <= node->m_nLevel)
            break;
        // Descendants lose their expanded state too, so opening the node again shows just its
        // direct children.
        below->m_bExpanded = FALSE;
        DeleteString(static_cast<UINT>(line + 1));
    }
    node->m_bExpanded = FALSE;
    SetTopIndex(CListBox::GetCount() > VisibleLines() ? top : 0);
}

void CCheckTreeListBox::ExpandAll(CCheckTreeListItem* node)
{
    // An already expanded node is left alone, even if some of its descendants are collapsed,
    // because ShowChildren would insert its children a second time.
    if (!node || node->m_bExpanded || !node->HasChildren())
        return;
    const int line = FindItemIndex(node);
    if (line < 0)
        return;
    ShowChildren(node, line, true);
    node->m_bExpanded = TRUE;
    SetTopIndex(line);
}

// ---------------------------------------------------------------------------
// Moving

BOOL CCheckTreeListBox::MoveItem(int line, BOOL up)
{
    CCheckTreeListItem* node = GetItem(line);
    if (!node)
        return FALSE;
    CCheckTreeListItem* parent = node->m_pParent;
    CCheckTreeListItem* sibling = up ? node->m_pPrevious : node->m_pNext;
    if (parent->m_bSortChildren || !sibling)
        return FALSE;
    // Noted first because the selection goes with the deleted line; it is set again on the new
    // one.
    const BOOL selected = GetSel(line) > 0;
    // Reduces the node to a single line, so that moving it takes one deletion and one insertion.
    // The sibling keeps its expanded subtree.
    Collapse(line);
    const int target = up ? FindItemIndex(sibling) : FindItemIndex(sibling) + ShownLines(sibling);
    parent->SwapChildren(parent->IndexOfChild(node), parent->IndexOfChild(sibling));
    DeleteString(static_cast<UINT>(line));
    const int at = InsertString(target < CListBox::GetCount() ? target : -1, reinterpret_cast<LPCTSTR>(node));
    if (selected && at >= 0)
        SelectLine(at);
    return TRUE;
}

BOOL CCheckTreeListBox::Reposition(int line)
{
    CCheckTreeListItem* node = GetItem(line);
    if (!node)
        return FALSE;
    const BOOL selected = GetSel(line) > 0;
    // The lines are removed while the tree still matches them; only then is the node taken out and
    // sorted in again by its current label.
    Collapse(line);
    DeleteString(static_cast<UINT>(line));
    CCheckTreeListItem* parent = node->m_pParent;
    parent->RemoveChild(node);
    parent->InsertChild(node);
    if (!parent->m_bExpanded || !IsShown(parent))
        return FALSE;
    const int newLine = LineFor(node);
    const int at = InsertString(newLine < CListBox::GetCount() ? newLine : -1, reinterpret_cast<LPCTSTR>(node));
    if (selected && at >= 0)
        SelectLine(at);
    return at >= 0;
}

// ---------------------------------------------------------------------------
// Queries

int CCheckTreeListBox::FindLineByData(const CObject* data) const
{
    const int count = CListBox::GetCount();
    for (int i = 0; i < count; ++i)
        if (const CCheckTreeListItem* node = GetItem(i); node && node->m_pData == data)
            return i;
    return -1;
}

int CCheckTreeListBox::FindLineByText(const CString& text) const
{
    const int count = CListBox::GetCount();
    for (int i = 0; i < count; ++i)
        if (const CCheckTreeListItem* node = GetItem(i); node && node->m_strText == text)
            return i;
    return -1;
}

namespace {
CCheckTreeListItem* FindBelow(const CCheckTreeListItem& node, const CObject* data, int level)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        CCheckTreeListItem* child = node.GetChild(i);
        // A match on another level does not end the search; its descendants and later siblings are
        // still tried. A parent is tested before its children.
        if (child->m_pData == data && (level == -1 || child->m_nLevel == level))
            return child;
        if (CCheckTreeListItem* found = FindBelow(*child, data, level))
            return found;
    }
    return nullptr;
}
} // namespace

CCheckTreeListItem* CCheckTreeListBox::FindNode(const CObject* data, int level) const
{
    return FindBelow(m_root, data, level);
}

int CCheckTreeListBox::GetFirstSelected() const { return ::GetFirstSelected(*this); }

CCheckTreeListItem* CCheckTreeListBox::GetSelectedItem() const { return GetItem(GetFirstSelected()); }

int CCheckTreeListBox::GetSelectedObjects(CObList& objects, int level) const
{
    objects.RemoveAll();
    const int count = CListBox::GetCount();
    for (int i = 0; i < count; ++i) {
        // GetSel gives a negative value on error, so only results above zero count as selected.
        const CCheckTreeListItem* node = GetSel(i) > 0 ? GetItem(i) : nullptr;
        if (node && node->m_pData && (level == -1 || node->m_nLevel == level))
            objects.AddTail(node->m_pData);
    }
    return static_cast<int>(objects.GetCount());
}

int CCheckTreeListBox::GetSelectedCount(int level) const
{
    CObList objects;
    return GetSelectedObjects(objects, level);
}

int CCheckTreeListBox::GetCount(int level) const
{
    const int lines = GetSafeHwnd() ? CListBox::GetCount() : 0;
    if (level == -1)
        return lines;
    int count = 0;
    // Top-level nodes are on level 1, since the root takes level 0. A node without data is left
    // out here, although it counts for -1.
    for (int i = 0; i < lines; ++i)
        if (const CCheckTreeListItem* node = GetItem(i); node && node->m_pData && node->m_nLevel == level)
            ++count;
    return count;
}

void CCheckTreeListBox::GetTipText(CString& text, int index)
{
    const CCheckTreeListItem* node = GetItem(index);
    // The switch belongs to the parent, so all children of one node show tips or none do;
    // top-level nodes follow the root's flag.
    text = node && node->m_pParent && node->m_pParent->m_bChildTips ? node->m_strSecondText : CString();
}

// ---------------------------------------------------------------------------
// Mouse

void CCheckTreeListBox::NotifyToggled()
{
    // The message has the form of a selection change, so the receiver's usual handler runs, and it
    // does so before this call returns. The window is tested on each call because it may be
    // created after the box or be gone already.
    if (m_pNotify && m_pNotify->GetSafeHwnd())
        m_pNotify->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), LBN_SELCHANGE),
            reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckTreeListBox::Toggle(int line, CCheckTreeListItem& node)
{
    // Expanding and collapsing work line by line; with redrawing off the steps in between are not
    // painted.
    SetRedraw(FALSE);
    if (node.m_bExpanded)
        Collapse(line);
    else
        Expand(line);
    SetRedraw(TRUE);
}

void CCheckTreeListBox::OnLButtonDown(UINT flags, CPoint point)
{
    const int line = CTreeToggle::LineAt(*this, point);
    const CCheckTreeListItem* node = GetItem(line);
    // A press on the bitmap is kept from the base class. A disabled node fails this test, so a
    // press on it is handled as an ordinary click.
    if (node && node->m_bEnabled && InExpanderZone(point.x, node->m_nLevel)) {
        m_bPressedInIcon = TRUE;
        // A check box selects its line; an expander leaves the selection.
        if (node->m_bHasCheckBox)
            Default();
        return;
    }
    m_bPressedInIcon = FALSE;
    CBubbleListBox::OnLButtonDown(flags, point);
}

void CCheckTreeListBox::OnLButtonUp(UINT, CPoint point)
{
    const int line = CTreeToggle::LineAt(*this, point);
    CCheckTreeListItem* node = GetItem(line);
    if (!node)
        return;
    // The release acts on the line under it, which need not be the pressed
    // one; a disabled node ignores it as it ignores presses.
    if (m_bPressedInIcon && node->m_bEnabled && InExpanderZone(point.x, node->m_nLevel)) {
        if (node->m_bHasCheckBox) {
            // Three states run 0, 1, 2, 0 and two states run 0, 1, 0.
            node->m_nCheck = (node->m_nCheck + 1) % (node->m_bThreeState ? 3 : 2);
            CRect rect;
            if (GetItemRect(line, &rect) != LB_ERR)
                InvalidateRect(&rect, TRUE);
        } else if (node->HasChildren()) {
            Toggle(line, *node);
            NotifyToggled();
        }
    }
    Default();
}

void CCheckTreeListBox::OnRButtonUp(UINT, CPoint point)
{
    const int line = CTreeToggle::LineAt(*this, point);
    CCheckTreeListItem* node = GetItem(line);
    if (m_bPressedInIcon && node && InExpanderZone(point.x, node->m_nLevel) && !node->m_bHasCheckBox &&
        node->HasChildren()) {
        SetRedraw(FALSE);
        if (node->m_bExpanded)
            Collapse(line);
        else
            ExpandAll(node);
        // Unlike Toggle, the branch above opens every descendant when the node was closed.
        SetRedraw(TRUE);
    }
    Default();
}

void CCheckTreeListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The first click of the pair was on a bitmap and did its work.
    if (m_bPressedInIcon)
        return;
    const int line = GetFirstSelected();
    CCheckTreeListItem* node = GetItem(line);
    if (!node)
        return;
    if (!node->m_bToggleOnDblClk)
        CBubbleListBox::OnLButtonDblClk(flags, point);
    else if (node->HasChildren())
        Toggle(line, *node);
}

// ---------------------------------------------------------------------------
// Drawing

CBitmap& CCheckTreeListBox::BitmapFor(const CCheckTreeListItem& node)
{
    if (node.m_bHasCheckBox) {
        // Other code writes m_nCheck directly, so it is limited to the three bitmaps that exist; a
        // value of 5 draws as 2.
        const int state = std::clamp(node.m_nCheck, 0, 2);
        return node.m_bEnabled ? m_checks[state] : m_checksDisabled[state];
    }
    if (!node.HasChildren())
        return m_void;
    // The bitmap shows what a click will do: the closing one on an expanded node, the opening one
    // on a collapsed node.
    return node.m_bExpanded ? m_close : m_open;
}

void CCheckTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* node = reinterpret_cast<const CCheckTreeListItem*>(drawItem->itemData);
    // An owner-drawn list box without lines can still ask for drawing, with item number -1, and
    // then there is no node.
    if (static_cast<int>(drawItem->itemID) < 0 || !node)
        return;
    const CRect line(drawItem->rcItem);
    const int level = node->m_nLevel;
    const CCheckTreeListItem* parent = node->m_pParent;
    const bool parentIcons = parent && parent->m_bShowChildIcons;
    // The highlight covers the label only.
    DRAWITEMSTRUCT label = *drawItem;
    const int textX = TreeTextX(line.left, level);
    const int width = CDC::FromHandle(drawItem->hDC)->GetTextExtent(node->m_strText).cx;
    label.rcItem = CRect(textX, line.top, textX + width + 1, line.bottom);
    // Grey for a disabled node wins over the dimmed colour, and both win over the node's own text
    // colour.
    const COLORREF colour = !node->m_bEnabled ? GetSysColor(COLOR_GRAYTEXT)
                            : node->m_bDimmed ? kListLightGrey
                                              : node->m_crText;
    DrawOwnerDrawnLine(label, m_colours, colour, [&](CDC& dc, const CRect& text) {
        // A check box is drawn even if the parent hides the icons of its children.
        if (parentIcons || node->m_bHasCheckBox) {
            if (!node->m_strBitmap.IsEmpty()) {
                CBitmap named;
                // Loaded again for each drawing, and released with the local object at the end of
                // the block.
                named.LoadBitmap(node->m_strBitmap);
                DrawNodeBitmap(dc, line, level, named);
            } else {
                DrawNodeBitmap(dc, line, level, BitmapFor(*node));
            }
        }
        dc.ExtTextOut(text.left, text.top, ETO_CLIPPED, &text, node->m_strText);
        if (level >= 2 && parentIcons) {
            // Entry 0 is the node itself, followed by its ancestors from the nearest up to level
            // 1; each tells whether a later sibling follows. A node on level 3 gives three
            // entries, and the root is left out.
            std::vector<bool> hasNext{node->m_pNext != nullptr};
            for (const CCheckTreeListItem* a = parent; a && a->m_nLevel >= 1; a = a->m_pParent)
                hasNext.push_back(a->m_pNext != nullptr);
            DrawTreeLines(dc, line, level, hasNext);
        }
    });
}
