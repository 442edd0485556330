#include "workspace/VrItem.h"

#include <algorithm>

CVrItemData::~CVrItemData()
{
    if (m_bOwnsObject)
        delete m_pObject;
}

void CVrItemData::Release()
{
    if (--m_nRefCount <= 0)
        delete this;
}

CVrItem::~CVrItem()
{
    if (m_pParent) {
        auto& siblings = m_pParent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    std::vector<CVrItem*> children;
    children.swap(m_children);
    for (CVrItem* child : children) {
        child->m_pParent = nullptr;
        delete child;
    }
    if (m_pData)
        m_pData->Release();
}

void CVrItem::SetFields(const CString& label, int kind, BOOL bold, DWORD value, CVrItemData* data)
{
    m_strLabel = label;
    m_nKind = kind;
    m_bBold = bold;
    m_dwValue = value;
    m_pData = data;
}

void CVrItem::AddChild(CVrItem* child)
{
    child->m_pParent = this;
    m_children.push_back(child);
}

HTREEITEM CVrItem::InsertInTree(CTreeCtrl* tree, HTREEITEM parent, HTREEITEM insertAfter)
{
    // PENDING: CExplorerView: texts and images of workspace kinds given on demand.
    const UINT state = HasContent() ? TVIS_BOLD : 0;
    m_hTreeItem = tree->InsertItem(TVIF_TEXT | TVIF_STATE | TVIF_PARAM, m_strLabel, 0, 0, state, TVIS_BOLD,
                                   reinterpret_cast<LPARAM>(this), parent, insertAfter);
    for (CVrItem* child : m_children)
        child->InsertInTree(tree, m_hTreeItem, TVI_LAST);
    return m_hTreeItem;
}

BOOL CVrItem::HasContent() const
{
    switch (m_nKind) {
    case 0:
    case 1:
    case 7:
    case 100: return TRUE;
    default:
        // PENDING: CDossier: object texts and attached files that make kinds 3-6 and 8-10 bold.
        return FALSE;
    }
}
