// DBMS driver definitions: sections, capabilities, code items, option records
// and the ".VRD" driver file of every version.
//
// A ".VRD" file (encodings of platform/core/Archive.cpp; flag: WORD 0 or 1,
// n: a SHORT as a WORD; v: the version, 1 when the marker is missing):
//   CString "-VR-", WORD v (41 now), CString name       (version 1: CString name)
//   CString label; CTime created, modified; CString annotation, notes,
//     associated file, forbidden characters; WORD replacement character;
//     CString script extension, string delimiter
//   7 flags: comments, database create, drop, open, close; table drop, change
//   n max table name, n attribute name length, n default value position,
//     n value check position, CString attribute separator
//   flag primary keys, flag foreign keys, n primary key position, flag other
//     indexes, n max index name, database name, key name, n index position
//     (0 or 1), n spare
//   flag primary key indexes, foreign key indexes, index drop; CString values
//     separator; flag rules; n comment wrap, n max rule name; flag unique
//     primary, foreign key and index names; CString constraint and index
//     attribute separators; flag sort order on each attribute; CString
//     attribute line end; flag insert, update, delete triggers, trigger drop;
//     CString trigger script extension
//   v >= 2: flag declarative constraints      v >= 3: n type, CString continuation
//   v >= 9: flag view create, drop, n max view name
//   v >= 10: flag procedure create, drop, n max procedure name
//   v >= 11: CString parameter separator
//   v >= 13: flag tablespace create, storage create, CString option separator
//   v >= 22: flag user type create, drop, n max user type name, CString values
//     separator of user types
//   v >= 26: flag not for generation, force default value   v >= 27: flag no
//     quotes in alphanumeric checks   v >= 31: flag accepts DAO
//   v >= 35: BYTE escape   v >= 37: DWORD alternate keys, alternate key indexes
//   v >= 38: DWORD counter user types as sequences   v >= 41: DWORD indexes
//     before constraints
//   lists (count, then objects): sections 0 to 8 (CBlocDriverSGBD); code
//     items (CCodeItem) of insert, delete, update; sections 9 (v >= 8),
//     10 (v >= 9), 11 (v >= 10), 12 (v >= 13)
//   v 14 to 29: a list of COptionStorage;  v >= 30: 4 arrays of COptionsBase
//   sections 13 (v >= 22), 14 (v >= 29; before, derived from section 4)

#include "document/DriverSGBD.h"

#include "records/OptionsBase.h"
#include "document/BlocDriverSGBD.h"
#include "document/WorkspaceLibrary.h"
#include "foundation/CodeItem.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The 1 is the class schema given to the archive. The layout of the driver's fields depends on the
// version word that Serialize writes and reads itself, so a new field raises kCurrentVersion, not
// this number.
IMPLEMENT_SERIAL(CDriverSGBD, CObject, 1)

namespace {

// Serialize compares the first string of a file with this marker. When it differs, the file is of
// version 1 and that string is already the driver's name.
const char kVersionMarker[] = "-VR-";

// Flags are words 0 or 1 in the file, 32 bits in memory.
void WriteFlag(CArchive& ar, DWORD flag)
{
    // The flag is compared with 0 rather than cast: a DWORD such as 65536 is set, yet its low 16
    // bits are 0 and a plain cast would store it as off.
    ar << static_cast<WORD>(flag != 0 ? 1 : 0);
}

void ReadFlag(CArchive& ar, DWORD& flag)
{
    // Goes through a WORD because the field has 32 bits: reading straight into it would take four
    // bytes instead of two and shift everything after it.
    WORD value = 0;
    ar >> value;
    flag = value != 0 ? 1 : 0;
}

CBlocDriverSGBD* SectionAt(const CObList& list, POSITION pos)
{
    // The cast is unchecked, so the section lists must hold nothing but CBlocDriverSGBD objects.
    return static_cast<CBlocDriverSGBD*>(list.GetAt(pos));
}

POSITION FindSectionPosition(const CObList& list, WORD id)
{
    // The step to the next position is in the loop header, so pos still designates the matching
    // section when it is returned. With a duplicate id the first section wins. Ids are unique
    // within a list at most: 162 is used in lists 3 and 11, and 175 in lists 6 and 13, so an id
    // means nothing without its list.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        if (SectionAt(list, pos)->GetSectionId() == id)
            return pos;
    }
    return nullptr;
}

// Upgrade insertions. A neighbour missing from a hand-edited or damaged file
// puts the new section at the end of the list, so that it is never lost.
void AppendNew(CObList& list, WORD id, WORD label, BOOL enabled = TRUE)
{
    // The list becomes the owner of the new section; DeleteSections frees it later.
    auto* section = new CBlocDriverSGBD(id, label);
    section->SetEnabled(enabled);
    list.AddTail(section);
}

void InsertNewAfter(CObList& list, WORD after, WORD id, WORD label, BOOL enabled = TRUE)
{
    // Several sections inserted after the same neighbour end up in the reverse of the order of the
    // calls, since each one lands directly behind the neighbour. Upgrade lists its ids with this
    // in mind.
    const POSITION pos = FindSectionPosition(list, after);
    if (pos == nullptr) {
        AppendNew(list, id, label, enabled);
        return;
    }
    auto* section = new CBlocDriverSGBD(id, label);
    section->SetEnabled(enabled);
    list.InsertAfter(pos, section);
}

void InsertNewBefore(CObList& list, WORD before, WORD id, WORD label, BOOL enabled = TRUE)
{
    // Here successive insertions before the same neighbour keep the order of the calls: 173 then
    // 174 before 32 gives 173, 174, 32.
    const POSITION pos = FindSectionPosition(list, before);
    if (pos == nullptr) {
        AppendNew(list, id, label, enabled);
        return;
    }
    auto* section = new CBlocDriverSGBD(id, label);
    section->SetEnabled(enabled);
    list.InsertBefore(pos, section);
}

void AppendRange(CObList& list, WORD firstId, WORD lastId, WORD firstLabel, BOOL enabled)
{
    // Ids and labels advance together: ids 99 to 106 with first label 12383 give 106 the label
    // 12390. Where the labels have gaps, AppendAll is used with explicit pairs.
    for (WORD id = firstId; id <= lastId; ++id)
        AppendNew(list, id, static_cast<WORD>(firstLabel + (id - firstId)), enabled);
}

struct LabelledId {
    WORD id;
    WORD label;
};

void AppendAll(CObList& list, std::initializer_list<LabelledId> sections, BOOL enabled)
{
    for (const LabelledId& s : sections)
        AppendNew(list, s.id, s.label, enabled);
}

void WriteObjectList(CArchive& ar, const CObList& list)
{
    // ReadObjects expects exactly this layout, a count and then the objects. Lists and arrays are
    // written alike, so one reader serves both.
    ar.WriteCount(static_cast<DWORD>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        ar.WriteObject(list.GetNext(pos));
}

void WriteObjectArray(CArchive& ar, const CObArray& array)
{
    ar.WriteCount(static_cast<DWORD>(array.GetSize()));
    for (int i = 0; i < array.GetSize(); ++i)
        ar.WriteObject(array.GetAt(i));
}

// Reads a count and that many objects of `cls`, handing each to `take`; a
// null reference is skipped.
template <class Take>
void ReadObjects(CArchive& ar, const CRuntimeClass* cls, Take take)
{
    // The count comes from the file, so it passes through CheckCount before it drives the loop.
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i) {
        // Each object read is handed over to `take`, which must store it in a container that owns
        // it.
        if (CObject* object = ar.ReadOwnedObject(cls))
            take(object);
    }
}

} // namespace

CDriverSGBD::CDriverSGBD()
{
    // The clock is read once and copied, so a new driver has equal creation and modification
    // times.
    m_created = CTime::GetCurrentTime();
    m_modified = m_created;
}

CDriverSGBD::~CDriverSGBD()
{
    // The driver owns its sections, code items and option records. Anything taken out without
    // being deleted, as RemoveCodeItem does, belongs to the caller from then on.
    DeleteSections();
    DeleteCodeItems();
    DeleteOptions();
}

void CDriverSGBD::DeleteSections()
{
    // GetNext moves the position on before the object is deleted, and RemoveAll then drops the
    // dangling pointers. The lists must be left empty and usable, because Serialize calls this
    // before it fills them again.
    for (CObList& list : m_sections) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            delete list.GetNext(pos);
        list.RemoveAll();
    }
}

void CDriverSGBD::DeleteCodeItems()
{
    for (CObList& list : m_codeItems) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            delete list.GetNext(pos);
        list.RemoveAll();
    }
}

void CDriverSGBD::DeleteOptions()
{
    for (CObArray& array : m_options) {
        for (int i = 0; i < array.GetSize(); ++i)
            delete array.GetAt(i);
        array.RemoveAll();
    }
}

// --- identity ------------------------------------------------------------------------------------

void CDriverSGBD::SetFileName(const CString& fileName)
{
    m_strFileName = fileName;
    // The name is kept in capitals whatever the caller passes, and GetFilePath uses it in that
    // form. The modification time is not touched, unlike in the setters for the annotation, notes
    // and associated file.
    m_strFileName.MakeUpper();
}

void CDriverSGBD::SetAnnotation(const CString& text)
{
    m_strAnnotation = text;
    // The time changes at each call, even when the new text equals the old one.
    m_modified = CTime::GetCurrentTime();
}

void CDriverSGBD::SetNotes(const CString& text)
{
    m_strNotes = text;
    m_modified = CTime::GetCurrentTime();
}

void CDriverSGBD::SetAssociatedFile(const CString& path)
{
    m_strAssociatedFile = path;
    m_modified = CTime::GetCurrentTime();
}

// --- sections ------------------------------------------------------------------------------------

CBlocDriverSGBD* CDriverSGBD::FindSection(int list, WORD sectionId) const
{
    // A wrong list number and a missing section both give null, so callers need a single test.
    if (list < 0 || list >= kSectionListCount)
        return nullptr;
    const POSITION pos = FindSectionPosition(m_sections[list], sectionId);
    return pos != nullptr ? SectionAt(m_sections[list], pos) : nullptr;
}

CString CDriverSGBD::GetSectionText(int list, WORD sectionId) const
{
    const CBlocDriverSGBD* section = FindSection(list, sectionId);
    // A missing section reads as an empty text, and the enabled flag is not looked at. A caller
    // that must tell these cases apart needs FindSection.
    return section != nullptr ? section->GetText() : CString();
}

BOOL CDriverSGBD::WritesUtf8Scripts() const
{
    // The encoding is itself the text of a section in list 0, so a driver without that section
    // does not write UTF-8.
    const CBlocDriverSGBD* section = FindSection(0, kScriptEncodingSection);
    if (section == nullptr)
        return FALSE;
    // Asked at each write of a script: the text is read where it stands.
    const std::string_view encoding = TrimmedBytes(section->GetText().Bytes());
    constexpr std::string_view kUtf8 = "utf-8";
    // The lengths are compared first because std::equal reads as many characters of kUtf8 as the
    // text has, and a longer text would run past its end. Only the text is lowered, so kUtf8 must
    // stay in lower case. "UTF-8" matches; "utf8" does not, having four characters instead of
    // five.
    return encoding.size() == kUtf8.size() &&
                   std::equal(encoding.begin(), encoding.end(), kUtf8.begin(),
                              [](char a, char b) { return AsciiToLower(a) == b; })
               ? TRUE
               : FALSE;
}

CString CDriverSGBD::ScriptBytes(const CString& text, BOOL ansi) const
{
    // UTF-8 takes precedence over `ansi`, which matters only for the other drivers. The result is
    // a string of bytes ready to be written, so it must not be converted a second time.
    if (WritesUtf8Scripts()) {
        const std::string utf8 = text.ToUtf8();
        // The length is passed explicitly, so the bytes are taken over whole without relying on a
        // terminator.
        return CString(utf8.data(), static_cast<int>(utf8.size()));
    }
    // With `ansi` unset, the text is converted to the OEM code page.
    return ansi ? text : AnsiToOem(text);
}

void CDriverSGBD::AddSection(int list, CBlocDriverSGBD* section)
{
    // Once added, the section belongs to the driver. One refused here is neither stored nor
    // deleted and stays with the caller, in contrast to AddOption, which deletes what it cannot
    // store.
    if (list < 0 || list >= kSectionListCount || section == nullptr)
        return;
    m_sections[list].AddTail(section);
}

void CDriverSGBD::RemoveSection(int list, CBlocDriverSGBD* section)
{
    if (list < 0 || list >= kSectionListCount || section == nullptr)
        return;
    // The section is deleted only when it is found in this very list; a pointer from another list
    // is left alone. After a successful call the caller's pointer is no longer valid.
    const POSITION pos = m_sections[list].Find(section);
    if (pos == nullptr)
        return;
    m_sections[list].RemoveAt(pos);
    delete section;
}

const CObList* CDriverSGBD::GetSectionList(int list) const
{
    return list >= 0 && list < kSectionListCount ? &m_sections[list] : nullptr;
}

BOOL TakeOffTypeBrackets(CString& text)
{
    const int length = text.GetLength();
    // Both brackets must be present and distinct, hence the minimum of two characters: "<" alone
    // is refused and "<>" becomes empty. "<VARCHAR>" becomes "VARCHAR" with TRUE; "VARCHAR" or
    // "<VARCHAR" stays unchanged with FALSE.
    if (length < 2 || text[0] != '<' || text[length - 1] != '>')
        return FALSE;
    text = text.Mid(1, length - 2);
    return TRUE;
}

BOOL CDriverSGBD::GetTypeText(WORD typeId, CString& text) const
{
    // The result says whether the text had brackets, not whether the type exists. `text` is set in
    // either case, and an unknown type gives an empty text and FALSE.
    text = GetSectionText(4, typeId);
    return TakeOffTypeBrackets(text);
}

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Text made of blanks alone must leave here: substr with a start of npos would throw. Beyond
    // this point at least one other character exists, so find_last_not_of finds it too.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string AsciiUpper(std::string text)
{
    // Only a to z change. Accented letters keep their bytes, and the result does not depend on the
    // locale.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

std::vector<CString> CDriverSGBD::GetReservedWords() const
{
    const CBlocDriverSGBD* section = FindSection(0, 38);
    const std::string_view text(section ? section->GetText().GetString() : "");
    std::vector<CString> words;
    std::string current;
    // The loop runs one step past the end and treats that step as a ';', so the last word is
    // stored without a separate flush. "SELECT; FROM\r\nWHERE" gives SELECT, FROM and WHERE: the
    // empty piece between CR and LF is dropped. Blanks inside a piece do not separate, so "ORDER
    // BY" stays one entry. Case and duplicates are kept as written.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ';';
        if (c == ';' || c == '\r' || c == '\n') {
            if (const std::string word = Trimmed(current); !word.empty())
                words.push_back(CString::FromAnsi(word));
            current.clear();
        } else {
            current += c;
        }
    }
    return words;
}

BOOL CDriverSGBD::IsReservedWord(const CString& word) const
{
    // SQL keywords are reserved whatever their case: "select" is as reserved as "SELECT".
    const std::string wanted = AsciiUpper(Trimmed(std::string(word.GetString())));
    // An empty or blank name is answered before the word set is consulted.
    if (wanted.empty())
        return FALSE;
    const CBlocDriverSGBD* section = FindSection(0, 38);
    const std::string_view text(section ? section->GetText().GetString() : "");
    // The set of words is rebuilt only when the section's text differs from the one it was made
    // from. Comparing the text at each call means that an edit of section 38, by whatever route,
    // is noticed without anyone having to invalidate the set.
    if (text != m_reservedText) {
        m_reservedWords.clear();
        // The words are stored in capitals, as `wanted` is, so the lookup can be exact. Entries
        // that differ only in case merge here.
        for (const CString& reserved : GetReservedWords())
            m_reservedWords.insert(AsciiUpper(reserved.Bytes()));
        m_reservedText.assign(text);
    }
    return m_reservedWords.count(wanted) != 0 ? TRUE : FALSE;
}

// --- capabilities --------------------------------------------------------------------------------

DWORD* CDriverSGBD::CapabilityField(DriverCapability capability)
{
    // The one place that ties a capability to its field, shared by GetCapability and
    // SetCapability. A new capability needs a case here and, when it governs sections, another in
    // SetCapability; without the first it reads as FALSE and setting it does nothing.
    switch (capability) {
    case DriverCapability::Comments: return &m_bComments;
    case DriverCapability::DatabaseCreation: return &m_bDatabaseCreation;
    case DriverCapability::DatabaseDrop: return &m_bDatabaseDrop;
    case DriverCapability::DatabaseOpening: return &m_bDatabaseOpening;
    case DriverCapability::DatabaseClosing: return &m_bDatabaseClosing;
    case DriverCapability::TableDrop: return &m_bTableDrop;
    case DriverCapability::TableModification: return &m_bTableModification;
    case DriverCapability::PrimaryKeys: return &m_bPrimaryKeys;
    case DriverCapability::AlternateKeys: return &m_bAlternateKeys;
    case DriverCapability::ForeignKeys: return &m_bForeignKeys;
    case DriverCapability::DeclarativeConstraints: return &m_bDeclarativeConstraints;
    case DriverCapability::OtherIndexes: return &m_bOtherIndexes;
    case DriverCapability::PrimaryKeyIndexes: return &m_bPrimaryKeyIndexes;
    case DriverCapability::ForeignKeyIndexes: return &m_bForeignKeyIndexes;
    case DriverCapability::AlternateKeyIndexes: return &m_bAlternateKeyIndexes;
    case DriverCapability::IndexDrop: return &m_bIndexDrop;
    case DriverCapability::Rules: return &m_bRules;
    case DriverCapability::InsertTriggers: return &m_bInsertTriggers;
    case DriverCapability::DeleteTriggers: return &m_bDeleteTriggers;
    case DriverCapability::UpdateTriggers: return &m_bUpdateTriggers;
    case DriverCapability::TriggerDrop: return &m_bTriggerDrop;
    case DriverCapability::ViewCreation: return &m_bViewCreation;
    case DriverCapability::ViewDrop: return &m_bViewDrop;
    case DriverCapability::ProcedureCreation: return &m_bProcedureCreation;
    case DriverCapability::ProcedureDrop: return &m_bProcedureDrop;
    case DriverCapability::TablespaceCreation: return &m_bTablespaceCreation;
    case DriverCapability::StorageCreation: return &m_bStorageCreation;
    case DriverCapability::TablespaceDrop: return &m_bTablespaceDrop;
    case DriverCapability::StorageDrop: return &m_bStorageDrop;
    case DriverCapability::UserTypeCreation: return &m_bUserTypeCreation;
    case DriverCapability::UserTypeDrop: return &m_bUserTypeDrop;
    case DriverCapability::CounterUserTypesAsSequences: return &m_bCounterUserTypesAsSequences;
    }
    return nullptr;
}

BOOL CDriverSGBD::GetCapability(DriverCapability capability) const
{
    // CapabilityField has no const form because SetCapability writes through its pointer. Here the
    // field is only read.
    const DWORD* field = const_cast<CDriverSGBD*>(this)->CapabilityField(capability);
    return field != nullptr && *field != 0;
}

void CDriverSGBD::SetSectionsEnabled(int list, std::initializer_list<WORD> ids, BOOL enabled)
{
    for (WORD id : ids) {
        // A section the list lacks is passed over silently, so a driver with an incomplete list
        // can still have its capabilities changed.
        if (CBlocDriverSGBD* section = FindSection(list, id))
            section->SetEnabled(enabled);
    }
}

void CDriverSGBD::SetCapability(DriverCapability capability, BOOL value)
{
    DWORD* field = CapabilityField(capability);
    if (field == nullptr)
        return;
    // Reduced to 0 or 1, and stored before the group values below are computed: they must already
    // include the change being made.
    const BOOL on = value ? TRUE : FALSE;
    *field = on;
    // Sections common to a whole group stay enabled while one member of the group is on. With
    // database creation and drop both on, turning drop off disables section 5 but leaves section 3
    // enabled; turning creation off as well disables sections 4 and 3.
    const BOOL anyDatabase = m_bDatabaseCreation || m_bDatabaseDrop || m_bDatabaseOpening || m_bDatabaseClosing;
    const BOOL anyIndex = m_bOtherIndexes || m_bPrimaryKeyIndexes || m_bForeignKeyIndexes;
    const BOOL anyTrigger = m_bInsertTriggers || m_bDeleteTriggers || m_bUpdateTriggers;
    const BOOL anyStorage = m_bTablespaceCreation || m_bStorageCreation;
    switch (capability) {
    case DriverCapability::Comments:
        SetSectionsEnabled(2, {13}, on);
        SetSectionsEnabled(3, {30}, on);
        break;
    case DriverCapability::DatabaseCreation:
        SetSectionsEnabled(1, {4}, on);
        SetSectionsEnabled(1, {3}, anyDatabase);
        break;
    case DriverCapability::DatabaseDrop:
        SetSectionsEnabled(1, {5}, on);
        SetSectionsEnabled(1, {3}, anyDatabase);
        break;
    case DriverCapability::DatabaseOpening:
        SetSectionsEnabled(1, {6}, on);
        SetSectionsEnabled(1, {3}, anyDatabase);
        break;
    case DriverCapability::DatabaseClosing:
        SetSectionsEnabled(1, {7}, on);
        SetSectionsEnabled(1, {3}, anyDatabase);
        break;
    case DriverCapability::TableDrop: SetSectionsEnabled(2, {9}, on); break;
    case DriverCapability::TableModification: SetSectionsEnabled(2, {11}, on); break;
    case DriverCapability::PrimaryKeys: SetSectionsEnabled(5, {22, 41}, on); break;
    case DriverCapability::AlternateKeys: SetSectionsEnabled(5, {173, 174}, on); break;
    case DriverCapability::ForeignKeys: SetSectionsEnabled(5, {32, 23, 42, kInsideForeignKeySection}, on); break;
    case DriverCapability::DeclarativeConstraints: SetSectionsEnabled(5, {99, 100, 103, 104, 105}, on); break;
    case DriverCapability::OtherIndexes:
        SetSectionsEnabled(6, {25}, on);
        SetSectionsEnabled(6, {31, 28, 29, 40, 98}, anyIndex);
        break;
    case DriverCapability::PrimaryKeyIndexes:
        SetSectionsEnabled(6, {37, 27}, on);
        SetSectionsEnabled(6, {31, 28, 29, 98}, anyIndex);
        break;
    case DriverCapability::ForeignKeyIndexes:
        SetSectionsEnabled(6, {36}, on);
        SetSectionsEnabled(6, {31, 28, 29, 98}, anyIndex);
        break;
    case DriverCapability::AlternateKeyIndexes:
        SetSectionsEnabled(6, {175, 27}, on);
        SetSectionsEnabled(6, {31, 28, 29, 98}, anyIndex);
        break;
    case DriverCapability::IndexDrop: SetSectionsEnabled(6, {26}, on); break;
    case DriverCapability::Rules: SetSectionsEnabled(7, {45, 46, 48, 47, 49}, on); break;
    case DriverCapability::InsertTriggers:
        // Each kind of trigger has two sections of its own that follow its flag, while the seven
        // below are common to the three kinds and follow anyTrigger.
        SetSectionsEnabled(8, {89, 86}, on);
        SetSectionsEnabled(8, {83, 84, 92, 93, 94, 95, 96}, anyTrigger);
        break;
    case DriverCapability::DeleteTriggers:
        SetSectionsEnabled(8, {91, 88}, on);
        SetSectionsEnabled(8, {83, 84, 92, 93, 94, 95, 96}, anyTrigger);
        break;
    case DriverCapability::UpdateTriggers:
        SetSectionsEnabled(8, {90, 87}, on);
        SetSectionsEnabled(8, {83, 84, 92, 93, 94, 95, 96}, anyTrigger);
        break;
    case DriverCapability::TriggerDrop: SetSectionsEnabled(8, {85}, on); break;
    case DriverCapability::ViewCreation:
        SetSectionsEnabled(10, {147, 148, 149, 150, 187, 189}, on);
        // Drop cannot outlive creation: turning creation off turns drop off and disables section
        // 151 through the nested call. Turning creation on leaves drop as it was. The nested call
        // goes no deeper, as the ViewDrop case calls nothing back.
        if (!on)
            SetCapability(DriverCapability::ViewDrop, FALSE);
        break;
    case DriverCapability::ViewDrop: SetSectionsEnabled(10, {151}, on); break;
    case DriverCapability::ProcedureCreation:
        SetSectionsEnabled(11, {152, 153, 154, 156, 157, 158, 160, 161, 162, 163, 164}, on);
        // Same rule as for views: without procedure creation, procedure drop goes off too, along
        // with sections 155 and 159.
        if (!on)
            SetCapability(DriverCapability::ProcedureDrop, FALSE);
        break;
    case DriverCapability::ProcedureDrop: SetSectionsEnabled(11, {155, 159}, on); break;
    case DriverCapability::TablespaceCreation:
        SetSectionsEnabled(12, {166, 168, 171, 192}, on);
        // Section 167 serves tablespaces and storage alike, so it is disabled only when both
        // creations are off.
        SetSectionsEnabled(12, {167}, anyStorage);
        break;
    case DriverCapability::StorageCreation:
        SetSectionsEnabled(12, {165, 190, 191}, on);
        SetSectionsEnabled(12, {167}, anyStorage);
        break;
    case DriverCapability::TablespaceDrop: SetSectionsEnabled(12, {169}, on); break;
    case DriverCapability::StorageDrop: SetSectionsEnabled(12, {170}, on); break;
    case DriverCapability::UserTypeCreation:
        SetSectionsEnabled(13, {175, 176, 185, 178, 179, 180, 181, 182, 183, 184, 186, 188}, on);
        break;
    case DriverCapability::UserTypeDrop: SetSectionsEnabled(13, {177}, on); break;
    case DriverCapability::CounterUserTypesAsSequences: SetSectionsEnabled(13, {200, 201}, on); break;
    }
}

// --- trigger code items --------------------------------------------------------------------------

CObList& CDriverSGBD::GetCodeItemList(int kind)
{
    // Kinds other than 0 and 1 all give the third list, so the reference returned is valid for
    // every value of `kind`.
    return kind == 0 ? m_codeItems[0] : kind == 1 ? m_codeItems[1] : m_codeItems[2];
}

CCodeItem* CDriverSGBD::FindCodeItem(const CString& name) const
{
    // The three kinds are searched in index order and the first item with the name is returned.
    // The comparison is exact, case included, whereas FindOption ignores case.
    for (const CObList& list : m_codeItems) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            auto* item = static_cast<CCodeItem*>(list.GetNext(pos));
            if (item->GetName() == name)
                return item;
        }
    }
    return nullptr;
}

void CDriverSGBD::RemoveCodeItem(CCodeItem* item)
{
    for (CObList& list : m_codeItems) {
        // The item is taken out but not deleted, unlike in RemoveSection: the caller owns it
        // afterwards. An item found in none of the lists changes nothing.
        if (const POSITION pos = list.Find(item)) {
            list.RemoveAt(pos);
            return;
        }
    }
}

BOOL CDriverSGBD::MoveCodeItemUp(int kind, CCodeItem* item)
{
    CObList& list = GetCodeItemList(kind);
    const POSITION pos = list.Find(item);
    if (pos == nullptr)
        return FALSE;
    // GetPrev changes the position it is given, so it works on a copy and pos keeps designating
    // the item. A null result means that the item is already first.
    POSITION previous = pos;
    list.GetPrev(previous);
    if (previous == nullptr)
        return FALSE;
    // The two nodes stay in place and exchange their contents. With A, B, C and B moved up, B's
    // node receives A and the first node receives B, giving B, A, C. No temporary is needed, as
    // `item` still holds the pointer overwritten first. A position kept from before the move
    // designates the other item.
    list.SetAt(pos, list.GetAt(previous));
    list.SetAt(previous, item);
    return TRUE;
}

BOOL CDriverSGBD::MoveCodeItemDown(int kind, CCodeItem* item)
{
    CObList& list = GetCodeItemList(kind);
    const POSITION pos = list.Find(item);
    if (pos == nullptr)
        return FALSE;
    // The mirror image of MoveCodeItemUp: the copy steps forward, and an item already last gives
    // FALSE without any change.
    POSITION next = pos;
    list.GetNext(next);
    if (next == nullptr)
        return FALSE;
    list.SetAt(pos, list.GetAt(next));
    list.SetAt(next, item);
    return TRUE;
}

// --- storage option records ----------------------------------------------------------------------

CObArray* CDriverSGBD::GetOptionArray(int kind)
{
    // Kinds count from 1 and the arrays from 0: kind 1 is m_options[0], kind 4 is m_options[3].
    return kind >= 1 && kind <= 4 ? &m_options[kind - 1] : nullptr;
}

void CDriverSGBD::AddOption(int kind, COptionsBase* record)
{
    // The driver takes the record over in every case, so the caller must not use it after a call
    // with a kind outside 1 to 4.
    if (CObArray* array = GetOptionArray(kind); array != nullptr && record != nullptr)
        array->Add(record);
    else
        delete record; // handed over, but no array takes it
}

COptionsBase* CDriverSGBD::FindOption(int kind, const CString& name) const
{
    // Repeats the range test of GetOptionArray, which is not const and cannot be called from here.
    if (kind < 1 || kind > 4)
        return nullptr;
    const CObArray& array = m_options[kind - 1];
    for (int i = 0; i < array.GetSize(); ++i) {
        auto* record = static_cast<COptionsBase*>(array.GetAt(i));
        if (CompareTextNoCase(record->GetName(), name) == 0)
            return record;
    }
    return nullptr;
}

// --- file ----------------------------------------------------------------------------------------

CString CDriverSGBD::GetFilePath() const
{
    CString directory;
    if (m_strFileName.IsEmpty() || !GetConfiguredDirectory(kDirDrivers, directory))
        return CString();
    // No separator is put between the two parts, so the configured directory has to end with one.
    return directory + m_strFileName;
}

BOOL CDriverSGBD::Load()
{
    const CString path = GetFilePath();
    if (path.IsEmpty())
        return FALSE;
    const int result = ReadLibraryFile(path, *this, FALSE, TRUE);
    // Among the results other than success, a missing file is the one reported here. Any result
    // but kLibraryRead gives FALSE.
    if (result == kLibraryMissing)
        ReportFileError(path, CFileException(CFileException::fileNotFound, -1, path));
    return result == kLibraryRead;
}

int CDriverSGBD::Save(BOOL stampModification)
{
    const CString path = GetFilePath();
    if (path.IsEmpty())
        return 0;
    // The stamp comes before the write so that the file contains the new time.
    if (stampModification)
        m_modified = CTime::GetCurrentTime();
    if (!WriteLibraryFile(path, *this))
        return 0;
    // The mark is cleared only after a successful write. A failed one returns earlier, so a driver
    // with unsaved changes keeps its mark.
    m_bModified = 0;
    return 1;
}

void CDriverSGBD::ReadSectionList(CArchive& ar, int list)
{
    // The sections are appended to what the list holds, which is why Serialize empties the lists
    // first.
    ReadObjects(ar, RUNTIME_CLASS(CBlocDriverSGBD), [&](CObject* object) { m_sections[list].AddTail(object); });
}

void CDriverSGBD::ReadCodeItemList(CArchive& ar, CObList& items)
{
    ReadObjects(ar, RUNTIME_CLASS(CCodeItem), [&](CObject* object) { items.AddTail(object); });
}

void CDriverSGBD::ReadOptionArray(CArchive& ar, CObArray& records)
{
    ReadObjects(ar, RUNTIME_CLASS(COptionsBase), [&](CObject* object) { records.Add(object); });
}

void CDriverSGBD::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The current version is written whatever version the driver was read from, so saving an
        // old driver converts its file. Both branches must list the fields in the same order,
        // since nothing in the file identifies a field.
        ar << CString(kVersionMarker) << kCurrentVersion;
        ar << m_strName << m_strLabel << m_created << m_modified << m_strAnnotation << m_strNotes
           << m_strAssociatedFile << m_strForbiddenChars;
        // Sign-extended, as a character code of the original's signed char.
        ar << static_cast<WORD>(static_cast<SHORT>(static_cast<signed char>(m_cReplacement)));
        ar << m_strScriptExtension << m_strStringDelimiter;
        // The order of the flags is part of the format and must match that of the reading loop.
        for (DWORD flag : {m_bComments, m_bDatabaseCreation, m_bDatabaseDrop, m_bDatabaseOpening, m_bDatabaseClosing,
                           m_bTableDrop, m_bTableModification})
            WriteFlag(ar, flag);
        ar << m_nMaxTableName << m_nAttributeNameLength << m_nDefaultValuePosition << m_nValueCheckPosition
           << m_strAttributeSeparator;
        WriteFlag(ar, m_bPrimaryKeys);
        WriteFlag(ar, m_bForeignKeys);
        ar << m_nPrimaryKeyPosition;
        WriteFlag(ar, m_bOtherIndexes);
        ar << m_nMaxIndexName << m_nMaxDatabaseName << m_nMaxKeyName << m_nIndexPosition << m_nSpareWord;
        WriteFlag(ar, m_bPrimaryKeyIndexes);
        WriteFlag(ar, m_bForeignKeyIndexes);
        WriteFlag(ar, m_bIndexDrop);
        ar << m_strValuesSeparator;
        WriteFlag(ar, m_bRules);
        ar << m_nCommentWrapLength << m_nMaxRuleName;
        WriteFlag(ar, m_bUniquePrimaryKeyName);
        WriteFlag(ar, m_bUniqueForeignKeyName);
        WriteFlag(ar, m_bUniqueIndexName);
        ar << m_strConstraintAttributeSeparator << m_strIndexAttributeSeparator;
        WriteFlag(ar, m_bSortOrderEachAttribute);
        ar << m_strAttributeLineEnd;
        for (DWORD flag : {m_bInsertTriggers, m_bUpdateTriggers, m_bDeleteTriggers, m_bTriggerDrop})
            WriteFlag(ar, flag);
        ar << m_strTriggerScriptExtension;
        WriteFlag(ar, m_bDeclarativeConstraints);
        ar << m_nType << m_strContinuation;
        WriteFlag(ar, m_bViewCreation);
        WriteFlag(ar, m_bViewDrop);
        ar << m_nMaxViewName;
        WriteFlag(ar, m_bProcedureCreation);
        WriteFlag(ar, m_bProcedureDrop);
        ar << m_nMaxProcedureName << m_strParameterSeparator;
        WriteFlag(ar, m_bTablespaceCreation);
        WriteFlag(ar, m_bStorageCreation);
        ar << m_strOptionSeparator;
        WriteFlag(ar, m_bUserTypeCreation);
        WriteFlag(ar, m_bUserTypeDrop);
        ar << m_nMaxUserTypeName << m_strUserTypeValuesSeparator;
        WriteFlag(ar, m_bNotForGeneration);
        WriteFlag(ar, m_bForceDefaultValue);
        WriteFlag(ar, m_bNoQuotesInAlphaChecks);
        WriteFlag(ar, m_bAcceptsDAO);
        ar << m_cEscape;
        // These four go out as full DWORDs, not through WriteFlag. Reading them as flags would
        // take half the bytes and misplace all that follows.
        ar << m_bAlternateKeys << m_bAlternateKeyIndexes << m_bCounterUserTypesAsSequences
           << m_bIndexesBeforeConstraints;
        for (int list = 0; list <= 8; ++list)
            WriteObjectList(ar, m_sections[list]);
        // List 2 is written before list 1, and the reading branch does the same. Putting them in
        // index order on one side alone would exchange the two kinds of trigger code.
        WriteObjectList(ar, m_codeItems[0]);
        WriteObjectList(ar, m_codeItems[2]);
        WriteObjectList(ar, m_codeItems[1]);
        for (int list = 9; list <= 12; ++list)
            WriteObjectList(ar, m_sections[list]);
        for (const CObArray& array : m_options)
            WriteObjectArray(ar, array);
        WriteObjectList(ar, m_sections[13]);
        WriteObjectList(ar, m_sections[14]);
        return;
    }

    // The read functions append, so what the driver held before goes first; otherwise a second
    // read would double the sections and code items.
    DeleteSections();
    DeleteCodeItems();
    std::vector<std::unique_ptr<COptionStorage>> legacyOptions;
    CString first;
    ar >> first;
    WORD version = 1;
    // "-VR-", 41, "MYBASE" gives version 41 and the name MYBASE. A file that begins with "MYBASE"
    // has neither marker nor version word, so version stays 1 and the string just read is the
    // name.
    if (first == kVersionMarker)
        ar >> version >> m_strName;
    else
        m_strName = first;
    m_wVersion = version;
    const CTime now = CTime::GetCurrentTime();
    ar >> m_strLabel >> m_created >> m_modified;
    // A stored time is a signed 32-bit count of seconds.
    if (static_cast<LONG>(static_cast<DWORD>(m_created.GetTime())) < 0)
        m_created = now;
    if (static_cast<LONG>(static_cast<DWORD>(m_modified.GetTime())) < 0)
        m_modified = now;
    ar >> m_strAnnotation >> m_strNotes >> m_strAssociatedFile >> m_strForbiddenChars;
    WORD replacement = 0;
    ar >> replacement;
    // Undoes the sign extension made on writing: the character 0xE9 is stored as 0xFFE9, and its
    // low byte gives 0xE9 back.
    m_cReplacement = static_cast<BYTE>(replacement & 0xFF);
    ar >> m_strScriptExtension >> m_strStringDelimiter;
    for (DWORD* flag : {&m_bComments, &m_bDatabaseCreation, &m_bDatabaseDrop, &m_bDatabaseOpening,
                        &m_bDatabaseClosing, &m_bTableDrop, &m_bTableModification})
        ReadFlag(ar, *flag);
    ar >> m_nMaxTableName >> m_nAttributeNameLength >> m_nDefaultValuePosition >> m_nValueCheckPosition >>
        m_strAttributeSeparator;
    ReadFlag(ar, m_bPrimaryKeys);
    ReadFlag(ar, m_bForeignKeys);
    ar >> m_nPrimaryKeyPosition;
    ReadFlag(ar, m_bOtherIndexes);
    ar >> m_nMaxIndexName >> m_nMaxDatabaseName >> m_nMaxKeyName >> m_nIndexPosition >> m_nSpareWord;
    // Any other value in the file, such as 2 or -1, becomes 1, so the rest of the program deals
    // with two positions only.
    if (m_nIndexPosition != 0 && m_nIndexPosition != 1)
        m_nIndexPosition = 1;
    ReadFlag(ar, m_bPrimaryKeyIndexes);
    ReadFlag(ar, m_bForeignKeyIndexes);
    ReadFlag(ar, m_bIndexDrop);
    ar >> m_strValuesSeparator;
    ReadFlag(ar, m_bRules);
    ar >> m_nCommentWrapLength >> m_nMaxRuleName;
    ReadFlag(ar, m_bUniquePrimaryKeyName);
    ReadFlag(ar, m_bUniqueForeignKeyName);
    ReadFlag(ar, m_bUniqueIndexName);
    ar >> m_strConstraintAttributeSeparator >> m_strIndexAttributeSeparator;
    ReadFlag(ar, m_bSortOrderEachAttribute);
    ar >> m_strAttributeLineEnd;
    for (DWORD* flag : {&m_bInsertTriggers, &m_bUpdateTriggers, &m_bDeleteTriggers, &m_bTriggerDrop})
        ReadFlag(ar, *flag);
    ar >> m_strTriggerScriptExtension;
    // Set before the version test so that an object used before does not keep its old value when
    // the file is too old to have the field. The same pattern is used below for the DAO flag, the
    // escape character and the alternate keys.
    m_bDeclarativeConstraints = 0;
    if (version >= 2)
        ReadFlag(ar, m_bDeclarativeConstraints);
    if (version >= 3)
        ar >> m_nType >> m_strContinuation;
    if (version >= 9) {
        ReadFlag(ar, m_bViewCreation);
        ReadFlag(ar, m_bViewDrop);
        ar >> m_nMaxViewName;
    }
    if (version >= 10) {
        ReadFlag(ar, m_bProcedureCreation);
        ReadFlag(ar, m_bProcedureDrop);
        ar >> m_nMaxProcedureName;
    }
    if (version >= 11)
        ar >> m_strParameterSeparator;
    if (version >= 13) {
        ReadFlag(ar, m_bTablespaceCreation);
        ReadFlag(ar, m_bStorageCreation);
        ar >> m_strOptionSeparator;
    }
    if (version >= 22) {
        ReadFlag(ar, m_bUserTypeCreation);
        ReadFlag(ar, m_bUserTypeDrop);
        ar >> m_nMaxUserTypeName >> m_strUserTypeValuesSeparator;
    }
    if (version >= 26) {
        ReadFlag(ar, m_bNotForGeneration);
        ReadFlag(ar, m_bForceDefaultValue);
    }
    if (version >= 27)
        ReadFlag(ar, m_bNoQuotesInAlphaChecks);
    m_bAcceptsDAO = 0;
    if (version >= 31)
        ReadFlag(ar, m_bAcceptsDAO);
    m_cEscape = 0;
    if (version >= 35)
        ar >> m_cEscape;
    m_bAlternateKeys = 0;
    m_bAlternateKeyIndexes = 0;
    if (version >= 37)
        ar >> m_bAlternateKeys >> m_bAlternateKeyIndexes;
    m_bCounterUserTypesAsSequences = 0;
    if (version >= 38)
        ar >> m_bCounterUserTypesAsSequences;
    // The default here is on, not off: a file older than version 41 is read as having indexes
    // before constraints.
    m_bIndexesBeforeConstraints = 1;
    if (version >= 41)
        ar >> m_bIndexesBeforeConstraints;
    // Never stored: a driver read from its file starts with both off.
    m_bTablespaceDrop = 0;
    m_bStorageDrop = 0;

    for (int list = 0; list <= 8; ++list)
        ReadSectionList(ar, list);
    ReadCodeItemList(ar, m_codeItems[0]);
    ReadCodeItemList(ar, m_codeItems[2]);
    ReadCodeItemList(ar, m_codeItems[1]);
    if (version >= 8)
        ReadSectionList(ar, 9);
    if (version >= 9)
        ReadSectionList(ar, 10);
    if (version >= 10)
        ReadSectionList(ar, 11);
    if (version >= 13)
        ReadSectionList(ar, 12);
    // Each old record becomes a COptionsBase of kind 1 with the same name, its value preceded by
    // "///.": the value "SIZE 10" is kept as "///.SIZE 10".
    if (version >= 14 && version < 30) {
        // The legacy records live until the read ends: the archive may still
        // refer to them, and a reference to a freed record must fail cleanly.
        ReadObjects(ar, RUNTIME_CLASS(COptionStorage), [&](CObject* object) {
            auto* legacy = static_cast<COptionStorage*>(object);
            legacyOptions.emplace_back(legacy);
            m_options[0].Add(new COptionsBase(legacy->m_strName, CString("///.") + legacy->m_strValue));
        });
    }
    if (version >= 30) {
        DeleteOptions();
        for (CObArray& array : m_options)
            ReadOptionArray(ar, array);
    }
    if (version >= 22)
        ReadSectionList(ar, 13);
    if (version >= 29)
        ReadSectionList(ar, 14);
    else
        DeriveReverseTypes();
    // Has to come last: the steps look for neighbours in lists that must be complete, and some
    // depend on flags read above.
    Upgrade(version);
}

void CDriverSGBD::DeriveReverseTypes()
{
    CObList& reverse = m_sections[14];
    CStringList seen;
    for (POSITION pos = m_sections[4].GetHeadPosition(); pos != nullptr;) {
        const CBlocDriverSGBD* type = static_cast<CBlocDriverSGBD*>(m_sections[4].GetNext(pos));
        CString text = type->GetText();
        // Blanks go first, because the bracket test looks at the very first and last characters.
        text.TrimLeft();
        text.TrimRight();
        if (text.IsEmpty())
            continue;
        TakeOffTypeBrackets(text);
        // Duplicates are looked for after the brackets are removed, so "<CHAR>" and "CHAR" count
        // as the same name. When several types share a name, the first one in list 4 gives the new
        // section its id and label: "<CHAR>", "CHAR", "INTEGER" produce two sections.
        if (seen.Find(text) != nullptr)
            continue;
        seen.AddTail(text);
        auto* section = new CBlocDriverSGBD(type->GetSectionId(), type->GetLabelId());
        section->SetText(text);
        reverse.AddTail(section);
    }
}

void CDriverSGBD::Upgrade(WORD version)
{
    // The steps below are cumulative, not alternatives: a file goes through each one newer than
    // itself, oldest first. Later steps may lean on sections added by earlier ones. A version 8
    // file gets 147 to 151 in list 10, then 187 after 149, then 189 after 148, ending as 147, 148,
    // 189, 149, 187, 150, 151. Changing the order of the steps would change such results.
    CObList* s = m_sections;
    if (version == 1) {
        // Section 97 shows whether a version 1 file already has these additions; when it does,
        // neither 97 nor 98 is inserted again.
        const BOOL hadSection97 = FindSectionPosition(s[2], 97) != nullptr;
        if (!hadSection97) {
            InsertNewAfter(s[2], 12, 97, 12381);
            // Section 98 is enabled when one of the three index flags read from the file is on, in
            // keeping with SetCapability.
            InsertNewAfter(s[6], 36, 98, 12382, m_bOtherIndexes || m_bPrimaryKeyIndexes || m_bForeignKeyIndexes);
        }
        // Added disabled, as declarative constraints are off for a version 1 file.
        AppendRange(s[5], 99, 106, 12383, FALSE);
    }
    if (version < 4) {
        // All are inserted directly after 43, so they are given last to first. The list becomes
        // 43, 111, 112, 113, 107, 110, 108, 109.
        for (const LabelledId& add : {LabelledId{109, 13488}, {108, 13487}, {110, 13490}, {107, 13486},
                                      {113, 13496}, {112, 13495}, {111, 13494}})
            InsertNewAfter(s[3], 43, add.id, add.label);
    }
    if (version < 5) {
        for (POSITION pos = s[4].GetHeadPosition(); pos != nullptr;) {
            auto* type = static_cast<CBlocDriverSGBD*>(s[4].GetNext(pos));
            // Type ids are recomputed from the labels, which are consecutive from 12269: label
            // 12270 gives id 1. GetTypeText looks types up by this id.
            type->SetSectionId(static_cast<WORD>(type->GetLabelId() - 12269));
        }
    }
    if (version < 6)
        AppendNew(s[0], 114, 13505);
    if (version < 7) {
        AppendNew(s[2], 115, 13501);
        AppendAll(s[3], {{117, 13503}, {116, 13502}, {118, 13504}, {119, 13506}}, TRUE);
        AppendAll(s[5], {{120, 13507}, {121, 13508}}, TRUE);
        AppendNew(s[2], 122, 13509);
        AppendNew(s[5], 123, 13510);
    }
    if (version < 8)
        AppendRange(s[9], 140, 146, 12394, TRUE);
    // Disabled until the matching capability is set: view creation enables 147 to 150 and view
    // drop 151.
    if (version < 9)
        AppendAll(s[10], {{147, 9507}, {148, 9508}, {149, 9509}, {150, 9514}, {151, 9519}}, FALSE);
    if (version < 10)
        AppendRange(s[11], 152, 159, 9523, FALSE);
    if (version < 12)
        AppendAll(s[11], {{160, 9543}, {161, 9545}, {162, 9546}, {163, 9548}, {164, 9551}}, FALSE);
    if (version < 13)
        AppendAll(s[12], {{165, 9564}, {166, 9565}, {167, 9566}}, FALSE);
    if (version < 15)
        InsertNewAfter(s[3], 15, 74, 12401);
    if (version < 16)
        AppendNew(s[12], 168, 9569, FALSE);
    if (version < 17)
        AppendNew(s[3], 125, 13511);
    if (version < 18)
        AppendNew(s[3], 126, 13512);
    if (version < 19)
        AppendAll(s[12], {{169, 9572}, {170, 9573}}, FALSE);
    if (version < 20)
        AppendNew(s[3], 127, 13514);
    if (version < 21)
        AppendNew(s[12], 171, 9575, FALSE);
    if (version < 22) {
        // The order of insertion is the order in the list, not that of the ids: 185 stands between
        // 176 and 177.
        AppendAll(s[13], {{175, 9576}, {176, 9577}, {185, 9578}, {177, 9579}}, FALSE);
        AppendRange(s[13], 178, 184, 9580, FALSE);
    }
    if (version < 23)
        AppendNew(s[13], 186, 9594, FALSE);
    if (version < 24)
        InsertNewAfter(s[10], 149, 187, 9595, FALSE);
    if (version < 26)
        AppendNew(s[13], 188, 9596, FALSE);
    if (version < 28)
        InsertNewAfter(s[10], 148, 189, 9597, FALSE);
    if (version < 32)
        InsertNewBefore(s[3], 17, 162, 9598);
    if (version < 33) {
        // AddHead reverses the order as well, so list 5 then begins with 163, 164, 165.
        for (const LabelledId& add : {LabelledId{165, 12404}, {164, 12403}, {163, 12402}}) {
            auto* section = new CBlocDriverSGBD(add.id, add.label);
            s[5].AddHead(section);
        }
    }
    if (version < 34)
        InsertNewAfter(s[8], 93, 166, 12405);
    if (version < 36)
        InsertNewBefore(s[3], 43, 172, 12406);
    if (version < 37) {
        // Both are disabled, in step with m_bAlternateKeys, which is 0 for files older than
        // version 37.
        InsertNewBefore(s[5], 32, 173, 12407, FALSE);
        InsertNewBefore(s[5], 32, 174, 12408, FALSE);
        AppendAll(s[5], {{176, 13515}, {177, 13513}}, TRUE);
        AppendNew(s[6], 175, 12409, FALSE);
    }
    // Disabled like the counter sequences flag, which is 0 for these files; setting that
    // capability enables both.
    if (version < 38)
        AppendAll(s[13], {{200, 12410}, {201, 12411}}, FALSE);
    if (version < 39)
        AppendNew(s[12], 190, 9599, FALSE);
    if (version < 40)
        AppendAll(s[12], {{191, 9600}, {192, 9601}}, TRUE);
}
