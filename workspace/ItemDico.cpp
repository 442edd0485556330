// The dictionary's records as a dragged entry carries them, inside a tree item
// (workspace/VrItem.cpp; encodings of platform/core/Archive.cpp):
//   CItemDico           SHORT type code, CString name, LONG entry kind, DWORD model
//                       key and DWORD sub-model index of the writing program (found
//                       again only in this run)
//   CCategorieItemDico  SHORT type code, CString label, LONG value, SHORT value
#include "workspace/ItemDico.h"

#include "platform/core/Archive.h"

#include <algorithm>
#include <random>
#include <unordered_map>

IMPLEMENT_SERIAL(CItemDico, CObject, 0)
VR_IMPLEMENT_FIXED_ALLOC(CItemDico)
IMPLEMENT_SERIAL(CCategorieItemDico, CObject, 0)

namespace {

// The registry entries alive in this run, by their key. A key is random, so
// that one read from another program's drag names no entry here.
class CModelKeys {
public:
    // Draws again until the key is neither 0, which stands for no model, nor in use. The table
    // does not own the entry: whoever adds it must call Remove before it dies, or Find would hand
    // out a dead pointer.
    DWORD Add(CModeleDico* entry)
    {
        DWORD key = 0;
        do
            key = static_cast<DWORD>(m_random());
        while (key == 0 || m_entries.count(key));
        m_entries.emplace(key, entry);
        return key;
    }
    void Remove(DWORD key) { m_entries.erase(key); }
    CModeleDico* Find(DWORD key) const
    {
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<DWORD, CModeleDico*> m_entries;
    std::mt19937 m_random{std::random_device{}()};
};

// Never destroyed: a registry that outlives the statics (one of a static
// owner) still leaves the table at its end.
CModelKeys& ModelKeys()
{
    static auto* keys = new CModelKeys;
    return *keys;
}

BOOL g_bPrefixPass = FALSE;

} // namespace

BOOL IsDicoPrefixPass() { return g_bPrefixPass; }

// Returns the previous state so that a caller can put it back when its pass ends.
BOOL SetDicoPrefixPass(BOOL prefixPass)
{
    const BOOL old = g_bPrefixPass;
    g_bPrefixPass = prefixPass;
    return old;
}

// ---------------------------------------------------------------------------
// CModeleDico, CListeModelesDico

CModeleDico::CModeleDico(const CString& path) : m_strPath(path), m_dwKey(ModelKeys().Add(this)) {}

// From here on the key finds nothing, so an item read later with it gets no model instead of a
// dead pointer.
CModeleDico::~CModeleDico() { ModelKeys().Remove(m_dwKey); }

// Key 0 is what CItemDico::Serialize writes for an item without a model.
CModeleDico* CModeleDico::FromKey(DWORD key) { return key ? ModelKeys().Find(key) : nullptr; }

POSITION CModeleDico::AddSubModel(const CString& name)
{
    // A name already present gives its existing position, so adding it twice does not lengthen the
    // list.
    if (POSITION found = m_subModels.Find(name))
        return found;
    return m_subModels.AddTail(name);
}

BOOL CModeleDico::RenameSubModel(const CString& oldName, const CString& newName)
{
    POSITION found = m_subModels.Find(oldName);
    if (!found)
        return FALSE;
    // The text is replaced in place, so the name keeps its position and its index, and an item
    // that refers to it by position follows the rename.
    m_subModels.SetAt(found, newName);
    return TRUE;
}

// Counts from 1, so that 0 can say that the position is null or not in this list: the second of
// three names gives 2. PositionOf is the inverse.
DWORD CModeleDico::IndexOf(POSITION position) const
{
    DWORD index = 1;
    for (POSITION pos = m_subModels.GetHeadPosition(); pos; ++index) {
        if (pos == position)
            return index;
        m_subModels.GetNext(pos);
    }
    return 0;
}

POSITION CModeleDico::PositionOf(DWORD index) const
{
    // The index may come from an archive, so one outside 1 to the count gives null. Index 2 asks
    // FindIndex for 1.
    if (index == 0 || index > static_cast<DWORD>(m_subModels.GetCount()))
        return nullptr;
    return m_subModels.FindIndex(static_cast<INT_PTR>(index - 1));
}

// Lower case makes paths that differ only in case share one key. All access to m_index must go
// through this form.
std::string CListeModelesDico::KeyOf(const CString& path)
{
    CString key = path;
    key.MakeLower();
    return key.Bytes();
}

// Points the key at the first entry in list order whose path folds to it, or drops the key when
// none is left. Needed after a removal or a rename, since a rename can leave several entries with
// the same path while the index holds one.
void CListeModelesDico::Reindex(const std::string& key)
{
    const auto first = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const auto& entry) { return KeyOf(entry->GetPath()) == key; });
    if (first != m_entries.end())
        m_index[key] = first->get();
    else
        m_index.erase(key);
}

CModeleDico* CListeModelesDico::Find(const CString& path) const
{
    const auto found = m_index.find(KeyOf(path));
    return found != m_index.end() ? found->second : nullptr;
}

CModeleDico* CListeModelesDico::FindOrAdd(const CString& path)
{
    if (CModeleDico* found = Find(path))
        return found;
    // Entries are held through unique_ptr, so the pointer returned here and the one in m_index
    // stay valid when m_entries grows.
    m_entries.push_back(std::make_unique<CModeleDico>(path));
    m_index[KeyOf(path)] = m_entries.back().get();
    return m_entries.back().get();
}

void CListeModelesDico::Remove(const CString& path)
{
    // When the path is unknown doomed is null, which equals no entry, and the search below ends
    // without a find.
    const CModeleDico* doomed = Find(path);
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) { return entry.get() == doomed; });
    if (found == m_entries.end())
        return;
    // This destroys the entry while m_index still points at it, so Reindex must follow before any
    // other lookup. path is read again there, so it must not be a string that the removed entry
    // owns.
    m_entries.erase(found);
    Reindex(KeyOf(path));
}

void CListeModelesDico::RenamePath(const CString& oldPath, const CString& newPath)
{
    BOOL renamed = FALSE;
    // Goes through the list rather than the index, because several entries may carry the old path
    // and all of them are renamed.
    for (const auto& entry : m_entries)
        if (entry->GetPath().CompareNoCase(oldPath) == 0) {
            entry->SetPath(newPath);
            renamed = TRUE;
        }
    if (!renamed)
        return;
    // Both keys change: the old one loses its entry, and the new one may already belong to another
    // entry, in which case the first in the list is found. When only the case differs the two keys
    // are equal and the second call changes nothing.
    Reindex(KeyOf(oldPath));
    Reindex(KeyOf(newPath));
}

BOOL CListeModelesDico::RenameSubModel(const CString& path, const CString& oldName, const CString& newName)
{
    CModeleDico* entry = Find(path);
    return entry && entry->RenameSubModel(oldName, newName);
}

BOOL CListeModelesDico::Holds(const CModeleDico* entry) const
{
    // The pointer is only compared, never followed, so the question may also be asked about an
    // entry that is already gone.
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& own) { return own.get() == entry; });
}

// ---------------------------------------------------------------------------
// CItemDico, CCategorieItemDico

void CItemDico::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The pointer and the list position mean nothing outside this object's memory, so a key
        // and an index are written in their place. Without a model both are 0.
        const DWORD model = m_pModel ? m_pModel->GetKey() : 0;
        const DWORD subModel = m_pModel ? m_pModel->IndexOf(m_subModel) : 0;
        ar << m_nTypeCode << m_strName << static_cast<LONG>(m_nEntryKind) << model << subModel;
        return;
    }
    // The kind passes through a LONG in both directions, so the archive holds the same width. The
    // read order must match the write order above.
    LONG kind = 0;
    DWORD model = 0, subModel = 0;
    ar >> m_nTypeCode >> m_strName >> kind >> model >> subModel;
    m_nEntryKind = kind;
    m_pModel = CModeleDico::FromKey(model);
    // An unknown key gives no model and then no sub-model either. A known model with an index past
    // its list keeps the model alone.
    m_subModel = m_pModel ? m_pModel->PositionOf(subModel) : nullptr;
    // These two are not in the archive, so loading into a used object must reset them.
    m_bSubscribed = FALSE;
    m_bReference = FALSE;
}

void CItemDico::DeferModel(const DeferredModel& model)
{
    // The first model has a place in the item itself, so a single one leaves m_moreDeferred empty.
    // m_bDeferred says whether that place is filled; m_moreDeferred is used only after it.
    if (!m_bDeferred) {
        m_firstDeferred = model;
        m_bDeferred = TRUE;
    } else {
        m_moreDeferred.push_back(model);
    }
}

std::vector<CItemDico::DeferredModel> CItemDico::TakeDeferredModels()
{
    std::vector<DeferredModel> taken;
    if (!m_bDeferred)
        return taken;
    taken.reserve(1 + m_moreDeferred.size());
    // The order of the DeferModel calls is kept. The item is emptied, so a second call returns
    // nothing until another model is deferred.
    taken.push_back(m_firstDeferred);
    taken.insert(taken.end(), m_moreDeferred.begin(), m_moreDeferred.end());
    m_bDeferred = FALSE;
    m_moreDeferred = {};
    return taken;
}

void CCategorieItemDico::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nTypeCode << m_strLabel << m_lValue << m_nValue;
        return;
    }
    ar >> m_nTypeCode >> m_strLabel >> m_lValue >> m_nValue;
}

// ---------------------------------------------------------------------------
// The category table

CIndexCategorieDico::CIndexCategorieDico(SHORT typeCode, const CString& label)
    : m_nTypeCode(typeCode), m_strLabel(label)
{
}

// Forgets the node and all that hangs on it. Type code and label stay, so the category can be
// attached to a new node.
void CIndexCategorieDico::Clear()
{
    m_hItem = nullptr;
    m_names.RemoveAll();
    m_pending.clear();
    m_pendingModels.clear();
}

// Runs MakePending before handing out the index, so the name methods below, which come through
// here, work on the names after that step.
CIndexCategorieDico* CTableCategoriesDico::MadeByNode(HTREEITEM node) const
{
    CIndexCategorieDico* index = FindByNode(node);
    if (index)
        MakePending(*index);
    return index;
}

// Does not look for duplicates; of two entries with one code or label, the searches below return
// the earlier.
CIndexCategorieDico* CTableCategoriesDico::Append(SHORT typeCode, const CString& label)
{
    m_entries.push_back(std::make_unique<CIndexCategorieDico>(typeCode, label));
    return m_entries.back().get();
}

CIndexCategorieDico* CTableCategoriesDico::FindByCode(SHORT typeCode) const
{
    for (const auto& entry : m_entries)
        if (entry->m_nTypeCode == typeCode)
            return entry.get();
    return nullptr;
}

CIndexCategorieDico* CTableCategoriesDico::FindByLabel(const CString& label) const
{
    for (const auto& entry : m_entries)
        if (entry->m_strLabel.CompareNoCase(label) == 0)
            return entry.get();
    return nullptr;
}

CIndexCategorieDico* CTableCategoriesDico::FindByNode(HTREEITEM node) const
{
    // Detached categories have a null node, so without this test a null argument would find the
    // first of them.
    if (!node)
        return nullptr;
    for (const auto& entry : m_entries)
        if (entry->m_hItem == node)
            return entry.get();
    return nullptr;
}

HTREEITEM CTableCategoriesDico::GetNodeOfCode(SHORT typeCode) const
{
    const CIndexCategorieDico* entry = FindByCode(typeCode);
    return entry ? entry->m_hItem : nullptr;
}

HTREEITEM CTableCategoriesDico::GetNodeOfLabel(const CString& label) const
{
    const CIndexCategorieDico* entry = FindByLabel(label);
    return entry ? entry->m_hItem : nullptr;
}

int CTableCategoriesDico::GetNameCount(const CString& label) const
{
    const CIndexCategorieDico* entry = FindByLabel(label);
    return entry ? static_cast<int>(entry->m_names.GetCount()) : 0;
}

// Counts what m_names holds at this moment: unlike MadeByNode, FindByNode does not run
// MakePending.
int CTableCategoriesDico::GetNameCount(HTREEITEM node) const
{
    const CIndexCategorieDico* entry = FindByNode(node);
    return entry ? static_cast<int>(entry->m_names.GetCount()) : 0;
}

void CTableCategoriesDico::AttachNode(SHORT typeCode, HTREEITEM node)
{
    if (CIndexCategorieDico* entry = FindByCode(typeCode)) {
        // Names registered under the former node go first. Clear also nulls m_hItem, so the new
        // node must be set after it.
        entry->Clear();
        entry->m_hItem = node;
    }
}

void CTableCategoriesDico::AttachNode(const CString& label, HTREEITEM node)
{
    if (CIndexCategorieDico* entry = FindByLabel(label)) {
        entry->Clear();
        entry->m_hItem = node;
    }
}

// Finds the category by its code, since the label is what changes; node and names stay.
void CTableCategoriesDico::SetLabel(SHORT typeCode, const CString& label)
{
    if (CIndexCategorieDico* entry = FindByCode(typeCode))
        entry->m_strLabel = label;
}

void CTableCategoriesDico::DetachAll()
{
    for (const auto& entry : m_entries)
        entry->Clear();
}

void CTableCategoriesDico::RegisterName(HTREEITEM category, const CString& name, HTREEITEM entry)
{
    if (CIndexCategorieDico* index = MadeByNode(category))
        index->m_names.SetAt(name, entry);
}

// Null means an unknown category or an unknown name alike. Although const, the lookup may run
// MakePending through MadeByNode.
HTREEITEM CTableCategoriesDico::LookupName(HTREEITEM category, const CString& name) const
{
    const CIndexCategorieDico* index = MadeByNode(category);
    void* entry = nullptr;
    if (!index || !index->m_names.Lookup(name, entry))
        return nullptr;
    return static_cast<HTREEITEM>(entry);
}

// Gives the address of the map's own value for the name, so that a caller can read and set it with
// one search. Null when the node belongs to no category.
void** CTableCategoriesDico::NameSlot(HTREEITEM category, const CString& name)
{
    CIndexCategorieDico* index = MadeByNode(category);
    return index ? &index->m_names.Place(name) : nullptr;
}

// FALSE when the category or the name is unknown.
BOOL CTableCategoriesDico::RemoveName(HTREEITEM category, const CString& name)
{
    CIndexCategorieDico* index = MadeByNode(category);
    return index && index->m_names.RemoveKey(name);
}
