/*
 * Keeps each typology as an owned list of name and icon entries and moves it to and from its own
 * settings section. Load reads the count first, then the numbered values, and its FALSE result
 * tells the caller that no stored entries were read. Save writes the same layout back, so the two
 * must agree on the value names, the numbering from 1 and the comma. The section name and the
 * default names come from base-library texts, fetched by id.
 */
#include "document/Typologies.h"

#include "foundation/RegistryKey.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTypologieItem, CObject)
IMPLEMENT_DYNAMIC(CTypologie, CObject)

namespace {

enum : int {
    kTextCountName = 10004, // base library
};

struct DefaultEntry {
    UINT typology;
    int nameId; // base library
    const char* iconFile;
};

const DefaultEntry kDefaults[] = {
    {CTypologie::kExternalActors, 10033, ""},
    {CTypologie::kExternalActors, 10034, ""},
    {CTypologie::kExternalActors, 10035, ""},
    {CTypologie::kExternalActors, 10036, ""},
    {CTypologie::kExternalActors, 10037, ""},
    {CTypologie::kExternalActors, 10038, ""},
    {CTypologie::kMessageSupports, 10039, "ICO00133.ICO"},
    {CTypologie::kMessageSupports, 10040, "ICO00072.ICO"},
    {CTypologie::kMessageSupports, 10041, "ICO00262.ICO"},
    {CTypologie::kMessageSupports, 10042, "ICO00198.ICO"},
    {CTypologie::kMessageSupports, 10043, "ICO00003.ICO"},
    {CTypologie::kOrganisationalActivities, 10044, "ICO00203.ICO"},
    {CTypologie::kOrganisationalActivities, 10045, "ICO00172.ICO"},
    {CTypologie::kOrganisationalActivities, 10046, "ICO00049.ICO"},
    {CTypologie::kOrganisationalActivities, 10047, "ICO00078.ICO"},
    {CTypologie::kLogicalActivities, 10048, "ICO00238.ICO"},
};


// Number 7 gives "TYP00007".
CString EntryValueName(int number)
{
    CString name;
    name.Format("TYP%05d", number);
    return name;
}

} // namespace

CTypologie::CTypologie(UINT typologyId) : m_nId(typologyId), m_pNoValue(new CTypologieItem) {}

CTypologie::~CTypologie()
{
    DeleteEntries();
    delete m_pNoValue;
}

void CTypologie::DeleteEntries()
{
    // GetNext moves pos on before the entry is deleted; RemoveAll then drops the list's dangling
    // pointers.
    for (POSITION pos = m_entries.GetHeadPosition(); pos;)
        delete m_entries.GetNext(pos);
    m_entries.RemoveAll();
}

CString CTypologie::GetSectionName() const { return GetDLLText(static_cast<int>(m_nId)); }

BOOL CTypologie::Load()
{
    const CString section = GetSectionName();
    // The default of -1 tells a missing count from a stored 0, which empties the list.
    const int count = GetRegInt(section, GetDLLText(kTextCountName), -1);
    if (count == -1)
        return FALSE;
    if (count == 0) {
        DeleteEntries();
        return FALSE;
    }
    if (count < -1)
        return TRUE;
    DeleteEntries();
    // Reading ends at the first empty value: with a count of 5 and TYP00003 empty, two values are
    // read.
    for (int number = 1; number <= count; ++number) {
        const CString value = GetRegString(section, EntryValueName(number), "");
        if (value.IsEmpty())
            break;
        // Save never writes a value without its comma; one written by hand
        // is taken as a name without icon.
        const int comma = value.Find(',');
        const CString name = comma < 0 ? value : value.Left(comma);
        // "Paper,ICO00133.ICO" splits at index 5 into the name "Paper" and the icon file after it.
        const CString icon = comma < 0 ? CString() : value.Mid(comma + 1);
        // Names stay unique within a load: the first one wins, and a later duplicate is dropped
        // with its icon.
        if (!FindItem(name))
            AddToObList(new CTypologieItem(name, icon));
    }
    return TRUE;
}

void CTypologie::Save() const
{
    const CString section = GetSectionName();
    const CString countName = GetDLLText(kTextCountName);
    // The stored count is believed only as far as the section holds values:
    // a damaged one would have numbers written empty without end.
    const int old = std::min(GetRegInt(section, countName, 0), CountRegValues(section));
    const int count = m_entries.GetCount();
    WriteRegInt(section, countName, count);
    int number = 0;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        const auto* item = static_cast<const CTypologieItem*>(m_entries.GetNext(pos));
        CString value;
        value.Format("%s,%s", static_cast<LPCTSTR>(item->GetName()), static_cast<LPCTSTR>(item->GetIconFile()));
        WriteRegString(section, EntryValueName(++number), value);
    }
    // Blanks the leftovers of a longer list: going from 5 entries to 3 empties TYP00004 and
    // TYP00005.
    for (number = count + 1; number <= old; ++number)
        WriteRegString(section, EntryValueName(number), "");
}

void CTypologie::CreateDefaults()
{
    // Appends without looking for duplicates, so a second call would double the entries.
    for (const DefaultEntry& entry : kDefaults)
        if (entry.typology == m_nId)
            AddToObList(new CTypologieItem(GetDLLText(entry.nameId), entry.iconFile));
}

CTypologieItem* CTypologie::FindItem(const CString& name) const
{
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* item = static_cast<CTypologieItem*>(m_entries.GetNext(pos));
        if (item->GetName() == name)
            return item;
    }
    return nullptr;
}

void CTypologie::DeleteItem(CTypologieItem* item)
{
    // A pointer not in the list, such as the no-value entry, is left alone and not deleted.
    if (POSITION pos = m_entries.Find(item)) {
        m_entries.RemoveAt(pos);
        delete item;
    }
}
