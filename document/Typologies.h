#pragma once
// Typologies: user-extensible lists of values for one characteristic of
// processing-model objects (sub-types of actors, supports of messages, work
// stations of activities), each value optionally shown with an icon of the
// icon library. They belong to the workspace and live in the user's
// settings, one section per typology.

#include "platform/core/Collections.h"


class CTypologieItem : public CObject {
    DECLARE_DYNAMIC(CTypologieItem)
public:
    CTypologieItem() = default;
    CTypologieItem(const CString& name, const CString& iconFile) : m_strName(name), m_strIconFile(iconFile) {}

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetIconFile() const { return m_strIconFile; }
    void SetIconFile(const CString& iconFile) { m_strIconFile = iconFile; }

private:
    CString m_strName;
    CString m_strIconFile; // empty, or "ICO%05d.ICO" of the icon library
};

class CTypologie : public CObject {
    DECLARE_DYNAMIC(CTypologie)
public:
    // The six typologies, in the order the main frame makes them.
    enum : UINT {
        kInternalActors = 10005,
        kExternalActors = 10018,
        kMessageSupports = 10008,
        kConceptualActivities = 10012,
        kOrganisationalActivities = 10010,
        kLogicalActivities = 10011,
    };

    // `typologyId`: base-library text naming the settings section and the title.
    explicit CTypologie(UINT typologyId);
    ~CTypologie() override; // deletes the entries and the no-value entry
    CTypologie(const CTypologie&) = delete;
    CTypologie& operator=(const CTypologie&) = delete;

    // 1 when the settings held entries to read: their entries then replace
    // these. A stored count of 0 empties the typology and gives 0 (the
    // defaults follow at start-up); no count leaves it as it is.
    BOOL Load();
    // The count, then "TYP%05d" = "name,icon" per entry; numbers beyond the
    // count that were stored before are written empty.
    void Save() const;
    // Appends the default entries of the typology's id (none for some).
    void CreateDefaults();

    // Exact, byte-wise; the first, or null.
    CTypologieItem* FindItem(const CString& name) const;
    // The typology owns the entry from then on.
    void AddToObList(CTypologieItem* item) { m_entries.AddTail(item); }
    // Removes the entry and deletes it.
    void DeleteItem(CTypologieItem* item);

    // A name can be stored only without a comma: the stored form splits
    // "name,icon" at the first one. The editor refuses other names.
    static BOOL IsValidName(const CString& name) { return name.Find(',') < 0; }

    UINT GetId() const { return m_nId; }
    CString GetSectionName() const;
    const CObList& GetEntries() const { return m_entries; }
    CTypologieItem* GetNoValueItem() const { return m_pNoValue; }

private:
    void DeleteEntries();

    CObList m_entries{10}; // CTypologieItem, owned
    UINT m_nId;
    CTypologieItem* m_pNoValue; // owned, never in the entries
};
