#pragma once
// The records of the dictionary tree and the two indexes its view keeps
// beside the tree control, so that it never walks the tree to find a kind,
// an object or a model:
// - CItemDico: the record of an object, model or sub-model entry;
// - CTableCategoriesDico: one entry per object kind (and per activity-name
//   prefix), each with the map of the names listed under its category node;
// - CListeModelesDico: the model files that have entries in the tree, each
//   with the names of its sub-models that the tree shows. Records point into
//   it, so that a path or a sub-model name is stored once.
// Windowless: a tree node is only a handle here.

#include "platform/core/Collections.h"
#include "platform/core/FixedAlloc.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/TextIndex.h"
#include "platform/ui/CommCtrl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CArchive;

// Entry kinds of the dictionary's tree items.
enum : int {
    kDicoRoot = 105,
    kDicoCategory = 106,
    kDicoObject = 107,
    kDicoModel = 110,
    kDicoSubModel = 111,
};

// One model file of the registry, with the sub-model names the tree shows.
class CModeleDico {
public:
    explicit CModeleDico(const CString& path);
    ~CModeleDico();
    CModeleDico(const CModeleDico&) = delete;
    CModeleDico& operator=(const CModeleDico&) = delete;

    const CString& GetPath() const { return m_strPath; }
    void SetPath(const CString& path) { m_strPath = path; }
    // The position of `name` in the list (exact comparison), appended when absent.
    POSITION AddSubModel(const CString& name);
    POSITION FindSubModel(const CString& name) const { return m_subModels.Find(name); }
    // The first name equal to `oldName` (exact) becomes `newName`.
    BOOL RenameSubModel(const CString& oldName, const CString& newName);
    CString GetSubModel(POSITION position) const { return position ? m_subModels.GetAt(position) : CString(); }
    const CStringList& GetSubModels() const { return m_subModels; }

    // What an archived record carries in place of the entry and of a name's
    // position: a key of this run (never an address) and the name's place.
    DWORD GetKey() const { return m_dwKey; }
    DWORD IndexOf(POSITION position) const;
    POSITION PositionOf(DWORD index) const;
    // The live entry of a key; null for 0, a key another run wrote, or one
    // whose entry is gone.
    static CModeleDico* FromKey(DWORD key);

private:
    CString m_strPath;
    CStringList m_subModels{10};
    DWORD m_dwKey = 0;
};

// The model-path registry. Paths are compared ignoring case.
class CListeModelesDico {
public:
    CListeModelesDico() = default;
    ~CListeModelesDico() = default;
    CListeModelesDico(const CListeModelesDico&) = delete;
    CListeModelesDico& operator=(const CListeModelesDico&) = delete;

    CModeleDico* Find(const CString& path) const;
    CModeleDico* FindOrAdd(const CString& path);
    // Deletes the entry: no record may point into it any more.
    void Remove(const CString& path);
    void RemoveAll()
    {
        m_index.clear();
        m_entries.clear();
    }
    // Every entry of `oldPath` (any spelling of case) takes `newPath`.
    void RenamePath(const CString& oldPath, const CString& newPath);
    BOOL RenameSubModel(const CString& path, const CString& oldName, const CString& newName);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Whether `entry` is one of this registry's.
    BOOL Holds(const CModeleDico* entry) const;

private:
    static std::string KeyOf(const CString& path);
    // The key's first entry in order, again after entries of it changed.
    void Reindex(const std::string& key);

    std::vector<std::unique_ptr<CModeleDico>> m_entries;
    // Each path's first entry, by the path in lower case: the dictionary
    // asks for a model's entry once per object it lists.
    std::unordered_map<std::string, CModeleDico*> m_index;
};

// The record of an object entry (107), a model entry (110) or a sub-model
// entry (111).
class CItemDico : public CObject {
    DECLARE_SERIAL(CItemDico)
    VR_DECLARE_FIXED_ALLOC(CItemDico) // a dictionary holds hundreds of thousands
public:
    CItemDico() = default;
    CItemDico(SHORT typeCode, const CString& name, int entryKind)
        : m_nTypeCode(typeCode), m_strName(name), m_nEntryKind(entryKind)
    {
    }

    // Type code, name, entry kind, model and sub-model positions; the two
    // marks are not archived. The positions go as keys of this run (see
    // CModeleDico): read in another program, or once the registry forgot the
    // entry, the record names no model and no sub-model.
    void Serialize(CArchive& ar) override;

    // The path of the registry entry, or the sub-model name (empty texts without).
    CString GetModelPath() const { return m_pModel ? m_pModel->GetPath() : CString(); }
    CString GetSubModelName() const { return m_pModel ? m_pModel->GetSubModel(m_subModel) : CString(); }

    SHORT m_nTypeCode = 0;
    CString m_strName;
    int m_nEntryKind = -1;
    CModeleDico* m_pModel = nullptr;  // not owned: the registry's
    POSITION m_subModel = nullptr;    // in m_pModel's names
    BOOL m_bSubscribed = FALSE;
    BOOL m_bReference = FALSE;
    // An object entry's model entries that a fill left to be made when the
    // entry is first opened or read (CTreeCtrl::DeferChildren); not archived.
    struct DeferredModel {
        CModeleDico* model; // the registry's
        BOOL subscribed;
        BOOL reference;
    };
    void DeferModel(const DeferredModel& model);
    size_t GetDeferredCount() const { return m_bDeferred ? 1 + m_moreDeferred.size() : 0; }
    // Every model entry left, in the order they came; none is left after.
    std::vector<DeferredModel> TakeDeferredModels();

private:
    // Most objects are of one model: the first model waits in the record,
    // where a list would be one allocation more for each of a fill's entries.
    DeferredModel m_firstDeferred{};
    BOOL m_bDeferred = FALSE;
    std::vector<DeferredModel> m_moreDeferred;
};

// A category record. No dictionary operation makes one: the class is there
// to be created and archived by name.
class CCategorieItemDico : public CObject {
    DECLARE_SERIAL(CCategorieItemDico)
public:
    CCategorieItemDico() = default;

    // Kind code (16 bits), label, a 32-bit value, a 16-bit value.
    void Serialize(CArchive& ar) override;

    SHORT m_nTypeCode = 0;
    CString m_strLabel;
    LONG m_lValue = -1;
    SHORT m_nValue = 0;
};

// One entry of the category table.
class CIndexCategorieDico {
public:
    CIndexCategorieDico(SHORT typeCode, const CString& label);
    CIndexCategorieDico(const CIndexCategorieDico&) = delete;
    CIndexCategorieDico& operator=(const CIndexCategorieDico&) = delete;

    SHORT m_nTypeCode = 0;
    CString m_strLabel;
    HTREEITEM m_hItem = nullptr;
    // Name, its case folded, to the object entry's node, or to a pending
    // entry's number (PendingValue).
    CTextIndex m_names{TRUE};

    // The object entries a fill filed by name but has not made yet, in the
    // order they came: a workspace files a hundred thousand under
    // categories few are opened. The table makes them (its entry maker)
    // before any name of the category is looked up or changed, and the
    // dictionary when the category's children are first read. Emptied, the
    // lists keep their room for the next fill.
    struct PendingEntry {
        CString name;
        void** place; // in m_names
        WORD typeCode;
        CItemDico::DeferredModel model; // the first model listing it
    };
    std::vector<PendingEntry> m_pending;
    // The further models listing pending entries, in the order they came,
    // each with its entry's number in m_pending.
    std::vector<std::pair<std::size_t, CItemDico::DeferredModel>> m_pendingModels;
    // What a pending entry's place holds: its number, marked; kNotPending
    // for a node (or none).
    static constexpr std::size_t kNotPending = ~std::size_t{0};
    static void* PendingValue(std::size_t number) { return reinterpret_cast<void*>((number << 1) | 1); }
    static std::size_t PendingNumber(void* value)
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(value);
        return (bits & 1) ? bits >> 1 : kNotPending;
    }
    // No node, no names, nothing pending.
    void Clear();
};

// The category table. Names and labels are compared ignoring case.
class CTableCategoriesDico {
public:
    CTableCategoriesDico() = default;
    CTableCategoriesDico(const CTableCategoriesDico&) = delete;
    CTableCategoriesDico& operator=(const CTableCategoriesDico&) = delete;

    CIndexCategorieDico* Append(SHORT typeCode, const CString& label);
    // Makes the pending entries of a category (CIndexCategorieDico::m_pending);
    // the name operations below call it first.
    void SetEntryMaker(std::function<void(CIndexCategorieDico&)> maker) { m_maker = std::move(maker); }
    void MakePending(CIndexCategorieDico& index) const
    {
        if (!index.m_pending.empty() && m_maker)
            m_maker(index);
    }
    void RemoveAll() { m_entries.clear(); }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CIndexCategorieDico* GetAt(int index) const { return m_entries[static_cast<size_t>(index)].get(); }

    CIndexCategorieDico* FindByCode(SHORT typeCode) const;
    CIndexCategorieDico* FindByLabel(const CString& label) const;
    CIndexCategorieDico* FindByNode(HTREEITEM node) const;
    HTREEITEM GetNodeOfCode(SHORT typeCode) const;
    HTREEITEM GetNodeOfLabel(const CString& label) const;
    // The number shown beside a category's label.
    int GetNameCount(const CString& label) const;
    int GetNameCount(HTREEITEM node) const;
    // The first matching entry takes the node, its names emptied.
    void AttachNode(SHORT typeCode, HTREEITEM node);
    void AttachNode(const CString& label, HTREEITEM node);
    void SetLabel(SHORT typeCode, const CString& label);
    // Every entry: no node, no names.
    void DetachAll();
    void RegisterName(HTREEITEM category, const CString& name, HTREEITEM entry);
    HTREEITEM LookupName(HTREEITEM category, const CString& name) const;
    // The place of the name's entry in the category's index, made empty when
    // the index holds none; null without the category. One search where a
    // look-up and a registration make two; the place holds while the index
    // changes.
    void** NameSlot(HTREEITEM category, const CString& name);
    // The same for a fill, the category's pending entries left pending.
    void** PendingSlot(CIndexCategorieDico& index, const CString& name) { return &index.m_names.Place(name); }
    BOOL RemoveName(HTREEITEM category, const CString& name);
    BOOL HasLabel(const CString& label) const { return FindByLabel(label) != nullptr; }

private:
    // The entry of the node, its pending entries made.
    CIndexCategorieDico* MadeByNode(HTREEITEM node) const;

    std::vector<std::unique_ptr<CIndexCategorieDico>> m_entries;
    std::function<void(CIndexCategorieDico&)> m_maker;
};

// While set, the display form of an activity's name is its part after the
// first "." (the activity listed under its prefix category). Set by the
// dictionary around the calls that format such an entry.
BOOL IsDicoPrefixPass();
// Returns the previous setting.
BOOL SetDicoPrefixPass(BOOL prefixPass);
