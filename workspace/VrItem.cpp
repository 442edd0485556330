// A dragged or copied tree item, as read here (encodings of platform/core/Archive.cpp):
//   CVrItem      DWORD tree handle (the writer's; ignored), CString label,
//                LONG kind, LONG data kind, object: its data (or none)
//   CVrItemData  LONG use count (the writer's), LONG archived; archived: the
//                object itself, else DWORD the key of an object of this run
//   CVrGroupe    CString name, CString description, LONG group kind
#include "workspace/VrItem.h"

#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "platform/core/Archive.h"
#include "platform/ui/ListCtrl.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

IMPLEMENT_SERIAL(CVrItemData, CObject, 0)
VR_IMPLEMENT_FIXED_ALLOC(CVrItemData)
IMPLEMENT_SERIAL(CVrGroupe, CObject, 0)
IMPLEMENT_SERIAL(CVrItem, CObject, 0)
VR_IMPLEMENT_FIXED_ALLOC(CVrItem)

namespace {

// The objects whose numbers this program wrote into item archives (a drag
// carries an item whose object is not archived). The number is a random key,
// never the address: a number read from another program's drag, or one this
// program has forgotten, finds nothing here and the item has no object.
class CTransferTable {
public:
    DWORD Register(CObject* object)
    {
        if (!object)
            return 0;
        for (const Entry& e : m_entries)
            if (e.key && e.object == object)
                return e.key;
        DWORD key = 0;
        do
            key = static_cast<DWORD>(m_random());
        while (key == 0 || Find(key));
        m_entries[m_next] = {key, object};
        m_next = (m_next + 1) % m_entries.size();
        return key;
    }
    CObject* Find(DWORD key) const
    {
        for (const Entry& e : m_entries)
            if (key && e.key == key)
                return e.object;
        return nullptr;
    }

private:
    struct Entry {
        DWORD key = 0;
        CObject* object = nullptr;
    };
    // Only the last drags need to be found again.
    std::array<Entry, 64> m_entries{};
    size_t m_next = 0;
    std::mt19937 m_random{std::random_device{}()};
};

CTransferTable& Transfers()
{
    static CTransferTable table;
    return table;
}

// Workspace kinds whose last item deletes the object it wraps.
bool OwnsWrappedObject(int kind)
{
    switch (kind) {
    case 102:
    case 107:
    case 110:
    case 111:
    case 114:
    case 118: return true;
    default: return false;
    }
}

// Items whose data travels as a whole object in an archive.
bool ArchivesWholeObject(int kind) { return kind == 107 || kind == 110 || kind == 111; }

} // namespace

// ---------------------------------------------------------------------------
// CVrItemData

CVrItemData::~CVrItemData()
{
    if (m_bRead && m_bArchiveObject)
        delete m_pObject;
}

void CVrItemData::Release()
{
    if (--m_nRefCount <= 0)
        delete this;
}

void CVrItemData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nRefCount) << static_cast<LONG>(m_bArchiveObject);
        if (m_bArchiveObject)
            ar.WriteObject(m_pObject);
        else
            ar << Transfers().Register(m_pObject);
        return;
    }
    LONG count = 0, archived = 0;
    ar >> count >> archived;
    m_bRead = TRUE;
    m_nRefCount = count;
    m_bArchiveObject = archived != 0;
    if (m_bArchiveObject) {
        m_pObject = ar.ReadOwnedObject(RUNTIME_CLASS(CObject));
    } else {
        DWORD key = 0;
        ar >> key;
        m_pObject = Transfers().Find(key);
    }
}

// ---------------------------------------------------------------------------
// CVrGroupe

CVrGroupe::CVrGroupe() : m_strName(AfxLoadString(502)) {}

CVrGroupe::~CVrGroupe() = default;

void CVrGroupe::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_strDescription << static_cast<LONG>(m_nGroupKind);
        return;
    }
    LONG kind = 0;
    ar >> m_strName >> m_strDescription >> kind;
    m_nGroupKind = kind;
}

// ---------------------------------------------------------------------------
// CVrItem

CVrItem::CVrItem(const CString& label, int kind, DWORD option, int dataKind, CObject* data)
{
    SetDocumentationItem(label, kind, option, dataKind, data);
    if (kind == 8)
        AddEditionEntries();
}

void CVrItem::AddEditionEntries()
{
    const auto* edition = m_pData && m_pData->IsKindOf(RUNTIME_CLASS(CEdition)) ? static_cast<CEdition*>(m_pData)
                                                                                 : nullptr;
    if (!edition)
        return;
    CString prefix;
    const CObList& levels = edition->GetLevels();
    for (POSITION pos = levels.GetHeadPosition(); pos;) {
        auto* level = static_cast<CNiveauEdition*>(levels.GetNext(pos));
        // An entry without a prefix of its own repeats the one before it.
        if (level->m_nTitleId != 0)
            prefix = GetDLLText(level->m_nTitleId);
        auto* entry = new CVrItem;
        entry->SetDocumentationItem(prefix + GetDLLText(level->m_nLabelId), 10, 0, kVrDataEntry, level);
        // Down by the entry's depth, each time to the last child; a depth
        // deeper than the entries before it stops at the deepest there is.
        CVrItem* parent = this;
        for (int depth = level->m_nDepth; depth > 0 && !parent->m_children.empty(); --depth)
            parent = parent->m_children.back();
        parent->AddChild(entry);
    }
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
    ReleaseData();
}

void CVrItem::ReleaseData()
{
    CObject* data = m_pData;
    m_pData = nullptr;
    if (!data)
        return;
    if (m_bOwnsData) {
        m_bOwnsData = FALSE;
        delete data;
        return;
    }
    if (m_nDataKind != kVrDataWorkspace || !data->IsKindOf(RUNTIME_CLASS(CVrItemData)))
        return;
    auto* shared = static_cast<CVrItemData*>(data);
    // A category's data is the dictionary's; one read from a drag is the item's own.
    if (m_nKind == 106 && !shared->m_bRead)
        return;
    // An object that came whole with data read from a drag belongs to that data.
    if (shared->m_nRefCount == 1 && (OwnsWrappedObject(m_nKind) || (shared->m_bRead && shared->m_bArchiveObject))) {
        delete shared->m_pObject;
        shared->m_pObject = nullptr;
    }
    shared->Release();
}

void CVrItem::Set(const CString& label, int kind, CVrItemData* data, DWORD option)
{
    m_strLabel = label;
    m_nKind = kind;
    m_dwOption = option;
    m_nDataKind = kVrDataWorkspace;
    m_pData = data;
}

void CVrItem::SetDocumentationItem(const CString& label, int kind, DWORD option, int dataKind, CObject* data)
{
    m_strLabel = label;
    m_nKind = kind;
    m_dwOption = option;
    m_nDataKind = dataKind;
    m_pData = data;
}

void CVrItem::AddChild(CVrItem* child)
{
    child->m_pParent = this;
    m_children.push_back(child);
}

CVrItemData* CVrItem::GetVrItemData() const
{
    if (m_nDataKind != kVrDataWorkspace || !m_pData || !m_pData->IsKindOf(RUNTIME_CLASS(CVrItemData)))
        return nullptr;
    return static_cast<CVrItemData*>(m_pData);
}

CObject* CVrItem::GetDataObject() const
{
    const CVrItemData* data = GetVrItemData();
    return data ? data->m_pObject : nullptr;
}

void CVrItem::SetDataObject(CObject* object)
{
    if (CVrItemData* data = GetVrItemData())
        data->m_pObject = object;
}

HTREEITEM CVrItem::InsertInTree(CTreeCtrl* tree, HTREEITEM parent, HTREEITEM insertAfter)
{
    // Workspace kinds keep no text or image in the tree: the tree's owner
    // gives both on demand, so that a change of its display needs a repaint only.
    const UINT state = HasContent() ? TVIS_BOLD : 0;
    const bool onDemand = m_nKind >= 100;
    const int image = onDemand ? I_IMAGECALLBACK : GetImage();
    CString label = m_strLabel;
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
    insert.item.pszText = onDemand ? LPSTR_TEXTCALLBACK : label.GetBuffer(0);
    insert.item.iImage = insert.item.iSelectedImage = image;
    insert.item.state = state;
    insert.item.stateMask = 0xFFFF;
    insert.item.lParam = reinterpret_cast<LPARAM>(this);
    m_hTreeItem = tree->InsertItem(&insert);
    for (CVrItem* child : m_children)
        child->InsertInTree(tree, m_hTreeItem, TVI_LAST);
    return m_hTreeItem;
}

int CVrItem::InsertInList(CListCtrl* list, int position)
{
    const int image = m_nKind >= 100 ? m_nKind - 100 : GetImage();
    const int index = list->InsertItem(LVIF_IMAGE | LVIF_TEXT | LVIF_PARAM, position, m_strLabel, 0, 0, image,
                                       reinterpret_cast<LPARAM>(this));
    if (index >= 0 && m_nKind != 2 && m_nKind != 8) {
        POINT at{};
        if (list->GetItemPosition(index, &at)) {
            at.x += 16;
            list->SetItemPosition(index, at);
        }
    }
    return index;
}

BOOL CVrItem::HasContent() const
{
    if (m_nKind >= 100)
        return m_nKind == 100;
    const auto* dossier = m_pData && m_pData->IsKindOf(RUNTIME_CLASS(CDossier)) ? static_cast<CDossier*>(m_pData)
                                                                                : nullptr;
    switch (m_nKind) {
    case 0:
    case 1:
    case 7: return TRUE;
    case 3: return dossier && !dossier->m_strCoverFile.IsEmpty();
    case 4: return dossier && !dossier->m_strHeaderFooterFile.IsEmpty();
    case 5: return dossier && !dossier->m_strTableOfContentsFile.IsEmpty();
    case 6: return dossier && !dossier->m_strIndexFile.IsEmpty();
    case 8:
        return m_pData && m_pData->IsKindOf(RUNTIME_CLASS(CEdition)) && static_cast<CEdition*>(m_pData)->HasTemplate();
    case 10: {
        if (!m_pData || !m_pData->IsKindOf(RUNTIME_CLASS(CNiveauEdition)))
            return FALSE;
        const auto* level = static_cast<CNiveauEdition*>(m_pData);
        return level->m_bIncluded && level->IsTemplateReady();
    }
    default:
        // Kind 9 has no page text in the dossier that it could show.
        return FALSE;
    }
}

int CVrItem::GetPropertyPage() const
{
    static constexpr int kPages[] = {0, 0, 1, 3, 4, 5, 6, 2, 7, 0, 8, 0, 0};
    return m_nKind >= 0 && m_nKind < static_cast<int>(std::size(kPages)) ? kPages[m_nKind] : 0;
}

int CVrItem::GetImage() const
{
    static constexpr int kImages[] = {6, 4, 2, 15, 8, 14, 14, 12, 0, 15, 15, 11, 12};
    return m_nKind >= 0 && m_nKind < static_cast<int>(std::size(kImages)) ? kImages[m_nKind] : 0;
}

int CVrItem::FindEditionIndex(CWordArray& editions, const CDossier* dossier) const
{
    const auto* edition = m_pData && m_pData->IsKindOf(RUNTIME_CLASS(CEdition)) ? static_cast<CEdition*>(m_pData)
                                                                                : nullptr;
    if (!dossier && edition)
        dossier = edition->GetDossier();
    int found = -1;
    for (int i = 0; i < editions.GetSize();) {
        const CEdition* listed = dossier ? dossier->FindEdition(static_cast<SHORT>(editions[i])) : nullptr;
        if (!listed || !listed->HasTemplate()) {
            editions.RemoveAt(i); // the next one moves into its place
            continue;
        }
        if (found < 0 && edition && editions[i] == static_cast<WORD>(edition->GetCode()))
            found = i;
        ++i;
    }
    return found;
}

void CVrItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(m_hTreeItem)) << m_strLabel
           << static_cast<LONG>(m_nKind) << static_cast<LONG>(m_nDataKind);
        if (CVrItemData* data = GetVrItemData(); data && ArchivesWholeObject(m_nKind))
            data->m_bArchiveObject = TRUE;
        ar.WriteObject(m_pData);
        return;
    }
    ReleaseData();
    DWORD handle = 0;
    LONG kind = 0, dataKind = 0;
    ar >> handle >> m_strLabel >> kind >> dataKind;
    // The handle was the writer's: the item is in no tree until inserted.
    m_hTreeItem = nullptr;
    m_nKind = kind;
    m_nDataKind = dataKind;
    m_pData = ar.ReadOwnedObject(RUNTIME_CLASS(CObject));
    if (CVrItemData* data = GetVrItemData())
        data->m_nRefCount = 1; // its only holder: the count written was the writer's
    else
        m_bOwnsData = m_pData != nullptr;
}
