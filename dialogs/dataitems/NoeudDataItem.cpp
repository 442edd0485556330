#include "dialogs/dataitems/NoeudDataItem.h"

#include "foundation/DataItem.h"

CNoeudDataItem::CNoeudDataItem()
    : m_pDataItem(nullptr), m_bSelected(0), m_pChildren(new CObArray), m_pParent(nullptr)
{
}

CNoeudDataItem::~CNoeudDataItem()
{
    while (m_pChildren->GetSize() > 0) {
        delete static_cast<CNoeudDataItem*>(m_pChildren->GetAt(0));
        m_pChildren->RemoveAt(0);
    }
    delete m_pChildren;
}

CNoeudDataItem* CNoeudDataItem::GetChild(int index) const
{
    return static_cast<CNoeudDataItem*>(m_pChildren->GetAt(index));
}

CNoeudDataItem* CNoeudDataItem::AddChild(CDataItem* item, BOOL selected)
{
    auto* node = new CNoeudDataItem;
    node->m_pDataItem = item;
    node->m_bSelected = selected ? 1 : 0;
    node->m_pParent = this;
    m_pChildren->SetAtGrow(m_pChildren->GetSize(), node);
    return node;
}

int CNoeudDataItem::IndexOf(const CNoeudDataItem* child) const
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (GetChild(i) == child)
            return i;
    return -1;
}

namespace {

// Swaps the children at i and j and, under a composed item, its components.
void SwapChildren(CNoeudDataItem* node, int i, int j)
{
    CNoeudDataItem* a = node->GetChild(i);
    CNoeudDataItem* b = node->GetChild(j);
    node->m_pChildren->SetAt(i, b);
    node->m_pChildren->SetAt(j, a);
    if (node->m_pDataItem && a && b)
        node->m_pDataItem->SwapComponents(a->m_pDataItem, b->m_pDataItem);
}

} // namespace

BOOL CNoeudDataItem::MoveSelectedUp()
{
    BOOL moved = FALSE;
    // From the second to the last, so that a run of selected lines moves as a whole.
    for (int i = 1; i < GetChildCount(); ++i) {
        CNoeudDataItem* node = GetChild(i);
        CNoeudDataItem* above = GetChild(i - 1);
        if (node && above && node->m_bSelected && !above->m_bSelected) {
            SwapChildren(this, i, i - 1);
            moved = TRUE;
        }
    }
    for (int i = 0; i < GetChildCount(); ++i)
        if (CNoeudDataItem* child = GetChild(i))
            moved = child->MoveSelectedUp() || moved;
    return moved;
}

BOOL CNoeudDataItem::MoveSelectedDown()
{
    BOOL moved = FALSE;
    for (int i = GetChildCount() - 2; i >= 0; --i) {
        CNoeudDataItem* node = GetChild(i);
        CNoeudDataItem* below = GetChild(i + 1);
        if (node && below && node->m_bSelected && !below->m_bSelected) {
            SwapChildren(this, i, i + 1);
            moved = TRUE;
        }
    }
    for (int i = 0; i < GetChildCount(); ++i)
        if (CNoeudDataItem* child = GetChild(i))
            moved = child->MoveSelectedDown() || moved;
    return moved;
}

BOOL CNoeudDataItem::MoveSelectedIntoGroupAbove()
{
    // An item four levels deep takes no further level, nor does anything below it.
    if (m_pDataItem && m_pDataItem->GetDepth() >= 4)
        return FALSE;
    if (m_bSelected)
        return MoveIntoPrecedingSibling();
    BOOL moved = FALSE;
    for (int i = 0; i < GetChildCount();) {
        CNoeudDataItem* child = GetChild(i);
        const BOOL childMoved = child && child->MoveSelectedIntoGroupAbove();
        moved = childMoved || moved;
        // A child that went into its sibling leaves its place to the next one.
        if (!(childMoved && child->m_pParent != this))
            ++i;
    }
    return moved;
}

BOOL CNoeudDataItem::MoveIntoPrecedingSibling()
{
    CNoeudDataItem* parent = m_pParent;
    const int index = parent ? parent->IndexOf(this) : -1;
    CNoeudDataItem* sibling = index > 0 ? parent->GetChild(index - 1) : nullptr;
    if (!sibling || !sibling->m_pDataItem || !m_pDataItem)
        return FALSE; // a first child stays where it is
    parent->m_pChildren->RemoveAt(index);
    sibling->m_pChildren->SetAtGrow(sibling->m_pChildren->GetSize(), this);
    m_pParent = sibling;
    m_pDataItem->SetParent(nullptr, TRUE);
    sibling->m_pDataItem->InsertComponent(-1, m_pDataItem);
    m_pDataItem->SetParent(sibling->m_pDataItem, TRUE);
    m_pDataItem->UpdateComponentLevels();
    return TRUE;
}

BOOL CNoeudDataItem::MoveSelectedOutOfGroup()
{
    if (m_bSelected)
        return MoveAfterParent();
    BOOL moved = FALSE;
    // From the last child: each one that rises lands right after this node,
    // ahead of those that rose before it, so their order is kept.
    for (int i = GetChildCount() - 1; i >= 0; --i)
        if (CNoeudDataItem* child = GetChild(i))
            moved = child->MoveSelectedOutOfGroup() || moved;
    return moved;
}

BOOL CNoeudDataItem::MoveAfterParent()
{
    CNoeudDataItem* parent = m_pParent;
    CNoeudDataItem* grandParent = parent ? parent->m_pParent : nullptr;
    if (!grandParent || !m_pDataItem)
        return FALSE; // a top-level item stays where it is
    parent->m_pChildren->RemoveAt(parent->IndexOf(this));
    m_pDataItem->SetParent(nullptr, TRUE);
    if (parent->m_pDataItem)
        parent->m_pDataItem->ComputeLength();
    const int at = grandParent->IndexOf(parent) + 1;
    grandParent->m_pChildren->InsertAt(at, this);
    m_pParent = grandParent;
    if (grandParent->m_pDataItem) {
        grandParent->m_pDataItem->InsertComponent(at, m_pDataItem);
        m_pDataItem->SetParent(grandParent->m_pDataItem, TRUE);
    }
    m_pDataItem->UpdateComponentLevels();
    // One level only: nothing below rises with it a second time.
    ClearSelection();
    (grandParent->m_pDataItem ? grandParent->m_pDataItem : m_pDataItem)->ComputeLength();
    return TRUE;
}

void CNoeudDataItem::ClearSelection()
{
    m_bSelected = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        if (CNoeudDataItem* child = GetChild(i))
            child->ClearSelection();
}

void CNoeudDataItem::CollectItems(CArray<CDataItem*, CDataItem*>& items) const
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (const CNoeudDataItem* child = GetChild(i)) {
            items.Add(child->m_pDataItem);
            child->CollectItems(items);
        }
}

void CNoeudDataItem::CollectSelection(CArray<LONG, LONG>& selected) const
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (const CNoeudDataItem* child = GetChild(i)) {
            selected.Add(child->m_bSelected);
            child->CollectSelection(selected);
        }
}
