// The user types, as a model file and "VANDREL.UST" hold them (encodings of
// platform/core/Archive.cpp):
//   map      WORD n, WORD last code, then n x (WORD code, object CUserType)
//   CUserType
//     WORD     record version (3 from model file version 132, else 2)
//     WORD     code; CString name, label, length, decimals; WORD data type;
//     CString  other type name; WORD multi-valued, value count;
//     CString  format, minimum, default, maximum;
//     WORD     case-sensitive, upper case, lower case, stable, computed
//     DWORD    counter, LONG initial value, LONG increment          version >= 3
//     extended attributes: count, (CString key, object CExtendedAttributeItem)
//              each, in key order                                   version >= 2
//     coded values: count, then objects CValeurCodee
#include "document/UserTypes.h"

#include "diagram/PropertiesHost.h"
#include "document/MessageDoc.h"
#include "document/WorkspaceLibrary.h"
#include "foundation/DataItem.h"
#include "foundation/PathUtilities.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "platform/core/Archive.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Keeps user-defined types, which are named sets of data item settings with coded values and
// extended attributes, in a map keyed by a numeric code. Data items refer to a type by that code,
// while the name, compared without case, decides whether two types count as the same. Copying and
// merging put types in through AddType; Load and Serialize store them directly under the codes
// they read. The map owns its types and each type owns its coded values and attributes, so copies
// are deep. CollectUsers finds the items that carry a type's code, and ApplyToItems writes the
// type's settings onto a list of items.
IMPLEMENT_SERIAL(CUserType, CObject, 0)
IMPLEMENT_SERIAL(CUserTypesMap, CMapWordToOb, 0)

namespace {

constexpr int kMsgReplaceUserType = 10088; // "%s": the type's name (yes, no, cancel)
constexpr WORD kOtherDataType = kDataTypeOther;

WORD RecordVersionFor(const CArchive& ar) { return ar.GetFileVersion() >= kFirstVersionWithCounters ? 3 : 2; }

// Joins two numbers into one fixed-width text key: generator 12 and attribute 345 give
// "0001200345". The first five characters select the generator and the rest is the attribute,
// which the Left(5) and Mid(5) calls below depend on. A WORD never needs more than five digits, so
// the split position is constant.
CString AttributeKey(unsigned generator, unsigned attribute)
{
    CString key;
    key.Format("%05u%05u", generator, attribute);
    return key;
}

// The decimal value of a length or decimals text, 0 when it has none.
WORD NumberOf(const CString& text) { return static_cast<WORD>(std::atoi(static_cast<LPCTSTR>(text))); }

} // namespace

// --- A user type -----------------------------------------------------------------------

CUserType::~CUserType()
{
    DeleteCodedValues();
    RemoveExtAttributes(0);
}

// Frees the values and leaves an empty, usable list, so it serves the destructor as well as CopyTo
// and Serialize, which refill the list afterwards.
void CUserType::DeleteCodedValues()
{
    for (POSITION pos = m_codedValues.GetHeadPosition(); pos;)
        delete m_codedValues.GetNext(pos);
    m_codedValues.RemoveAll();
}

// Overwrites the target with a deep copy, code included. A null target is replaced by a new object
// that the caller then owns; an existing one loses its own attributes and coded values first. A
// caller that needs another code, as MergeFrom does, sets it after this call.
void CUserType::CopyTo(CUserType*& target) const
{
    if (!target)
        target = new CUserType;
    // Copying onto itself has to stop here: the steps below empty the target's attributes and
    // coded values before reading the source's.
    if (target == this)
        return;
    target->m_wCode = m_wCode;
    target->m_strName = m_strName;
    target->m_strLabel = m_strLabel;
    target->m_strLength = m_strLength;
    target->m_strDecimals = m_strDecimals;
    target->m_wDataType = m_wDataType;
    target->m_strOtherTypeName = m_strOtherTypeName;
    target->m_wMultiValued = m_wMultiValued;
    target->m_wValueCount = m_wValueCount;
    target->m_strFormat = m_strFormat;
    target->m_strMinimum = m_strMinimum;
    target->m_strDefault = m_strDefault;
    target->m_strMaximum = m_strMaximum;
    target->m_wCaseSensitive = m_wCaseSensitive;
    target->m_wUpperCase = m_wUpperCase;
    target->m_wLowerCase = m_wLowerCase;
    target->m_wStable = m_wStable;
    target->m_wComputed = m_wComputed;
    target->m_dwCounter = m_dwCounter;
    target->m_lInitialValue = m_lInitialValue;
    target->m_lIncrement = m_lIncrement;

    target->RemoveExtAttributes(0);
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = m_extAttributes.GetStartPosition(); pos;) {
        m_extAttributes.GetNextAssoc(pos, key, value);
        const auto* source = static_cast<const CExtendedAttributeItem*>(value);
        // A new item for each key, because both types delete their attributes when they are
        // destroyed; a shared pointer would be freed twice.
        auto* copy = new CExtendedAttributeItem;
        copy->SetValue(source->GetValue());
        copy->SetSecondCode(source->GetSecondCode());
        copy->SetTransientWord(source->GetTransientWord());
        target->m_extAttributes.SetAt(key, copy);
    }

    target->DeleteCodedValues();
    for (POSITION pos = m_codedValues.GetHeadPosition(); pos;) {
        const auto* coded = static_cast<const CValeurCodee*>(m_codedValues.GetNext(pos));
        target->m_codedValues.AddTail(new CValeurCodee(coded->GetValue(), coded->GetMeaning()));
    }
}

// Deletes the attributes of one generator, or of all generators when it is 0. Generator 12 is
// matched by the key prefix "00012".
void CUserType::RemoveExtAttributes(WORD generator)
{
    const CString prefix = AttributeKey(generator, 0).Left(5);
    // The keys are gathered first and removed in a second loop, so the map does not change while a
    // position in it is still being followed.
    std::vector<CString> doomed;
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = m_extAttributes.GetStartPosition(); pos;) {
        m_extAttributes.GetNextAssoc(pos, key, value);
        if (generator == 0 || key.Left(5) == prefix)
            doomed.push_back(key);
    }
    for (const CString& k : doomed) {
        if (m_extAttributes.Lookup(k, value))
            delete value;
        m_extAttributes.RemoveKey(k);
    }
}

// Fills the map with the attributes of one generator, or of all when it is 0, keyed by attribute
// number alone: "0001200345" is entered under 345. The items stay owned by this type, so the
// caller must not delete them, and they are gone once the type removes or replaces them.
void CUserType::GetExtAttributes(WORD generator, CMapWordToOb& attributes) const
{
    attributes.RemoveAll();
    const CString prefix = AttributeKey(generator, 0).Left(5);
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = m_extAttributes.GetStartPosition(); pos;) {
        m_extAttributes.GetNextAssoc(pos, key, value);
        if (generator == 0 || key.Left(5) == prefix)
            attributes.SetAt(NumberOf(key.Mid(5)), value);
    }
}

// Takes ownership of the item. An earlier item under the same key is deleted, except when it is
// the very object being set again, which would otherwise be stored after being freed.
void CUserType::SetExtAttribute(WORD generator, WORD attribute, CObject* item)
{
    const CString key = AttributeKey(generator, attribute);
    CObject* previous = nullptr;
    if (m_extAttributes.Lookup(key, previous) && previous != item)
        delete previous;
    m_extAttributes.SetAt(key, item);
}

// Builds the texts that show a type. A multi-valued type with 5 values gets "[5]" behind its type
// name, and length 10 with decimals 2 reads "10,2". With data type 0, typeText is not written and
// keeps what the caller put in it.
void CUserType::Describe(CString& name, CString& typeText, CString& lengthText) const
{
    name = m_strName;
    if (m_wDataType != 0) {
        typeText = m_wDataType == kOtherDataType ? m_strOtherTypeName : AfxLoadString(kIdsFirstShortType + m_wDataType);
        if (m_wMultiValued == 1) {
            CString count;
            count.Format("[%d]", static_cast<int>(m_wValueCount));
            typeText += count;
        }
    }
    lengthText = m_strLength;
    if (!m_strDecimals.IsEmpty())
        lengthText += "," + m_strDecimals;
}

// Appends the properties, informations and attributes that use this type's code. The list must
// arrive empty: the kind of the first item found is noted only then, and mixed is judged against
// it. Without a document the list is untouched and mixed is FALSE.
void CUserType::CollectUsers(const CMessageDoc* document, CObList& users, BOOL& mixed) const
{
    mixed = FALSE;
    if (!document)
        return;
    WORD firstKind = 0;
    // The document's object list is in registry order.
    for (CVRObject* object : document->GetObjects()) {
        auto* item = DYNAMIC_DOWNCAST(CDataItem, object);
        if (!item)
            continue;
        const WORD kind = item->GetTypeCode();
        if ((kind != CPropriete::kTypeCode && kind != CInformation::kTypeCode && kind != CAttribut::kTypeCode) ||
            item->GetUserType() != m_wCode)
            continue;
        if (users.IsEmpty())
            firstKind = kind;
        else if (kind != firstKind)
            mixed = TRUE;
        users.AddTail(item);
    }
}

// Entries that are not data items are passed over. The type is applied to each item before the
// properties window is looked at, so a refresh shows the new settings.
void CUserType::ApplyToItems(const CObList& items) const
{
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        auto* item = DYNAMIC_DOWNCAST(CDataItem, items.GetNext(pos));
        if (!item)
            continue;
        ApplyToItem(item);
        CPropertiesHost* window = GetPropertiesHost();
        const CMessageObject* shown = window ? window->GetShownObject() : nullptr;
        // Matched by id; a window that shows another object, or nothing, is left alone.
        if (shown && shown->GetId() == item->GetId())
            window->RefreshPropertiesPanes();
    }
}

// Writes the type's settings onto one item. Data type 0, an empty length and flags equal to
// kUserTypeNotSet mean that the type says nothing about that setting, and the item keeps its own.
// The counter settings, decimals, limits, default and format have no such state and always
// overwrite the item's.
void CUserType::ApplyToItem(CDataItem* item) const
{
    if (!item)
        return;
    if (m_wDataType != 0) {
        item->SetDataType(m_wDataType);
        item->SetOtherTypeName(m_strOtherTypeName);
    }
    item->SetCounter(m_dwCounter != 0);
    item->SetCounterInitialValue(m_lInitialValue);
    item->SetCounterIncrement(m_lIncrement);
    // The value count has no unset state of its own; it is applied only together with the
    // multi-valued flag.
    if (m_wMultiValued != kUserTypeNotSet) {
        item->SetRepeated(m_wMultiValued);
        item->SetOccurrences(m_wValueCount);
    }
    if (!m_strLength.IsEmpty())
        item->SetLength(NumberOf(m_strLength));
    // An empty decimals text gives 0 here, unlike an empty length, which leaves the item's length
    // as it is.
    item->SetDecimals(NumberOf(m_strDecimals));
    item->SetMinValue(m_strMinimum);
    item->SetMaxValue(m_strMaximum);
    item->SetDefaultValue(m_strDefault);
    item->SetFormat(m_strFormat);
    if (m_wStable != kUserTypeNotSet)
        item->SetStable(m_wStable);
    if (m_wComputed != kUserTypeNotSet)
        item->SetComputed(m_wComputed);
    if (m_wCaseSensitive != kUserTypeNotSet)
        item->SetCaseSensitive(m_wCaseSensitive);
    if (m_wUpperCase != kUserTypeNotSet) {
        item->SetUpperCase(m_wUpperCase);
        item->SetLowerCase(!m_wUpperCase);
    }
    if (m_wLowerCase != kUserTypeNotSet) {
        item->SetLowerCase(m_wLowerCase);
        item->SetUpperCase(!m_wLowerCase);
    }
    // The coded values have no setter: the item's undo record is taken first.
    item->PrepareModify();
    item->DeleteCodedValues();
    // The item receives its own copies, since this type goes on owning the originals.
    for (POSITION pos = m_codedValues.GetHeadPosition(); pos;) {
        const auto* coded = static_cast<const CValeurCodee*>(m_codedValues.GetNext(pos));
        item->AddCodedValue(new CValeurCodee(coded->GetValue(), coded->GetMeaning()));
    }
}

// Storing and loading must name the fields in the same order, because the record carries no field
// names. Loading replaces the coded values and, from record version 2 on, the attributes the
// object held before.
void CUserType::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const WORD version = RecordVersionFor(ar);
        ar << version << m_wCode << m_strName << m_strLabel << m_strLength << m_strDecimals << m_wDataType
           << m_strOtherTypeName << m_wMultiValued << m_wValueCount << m_strFormat << m_strMinimum << m_strDefault
           << m_strMaximum << m_wCaseSensitive << m_wUpperCase << m_wLowerCase << m_wStable << m_wComputed;
        // A file version that gets record version 2 has no room for the counter settings, so they
        // are not saved there.
        if (version >= 3)
            ar << m_dwCounter << m_lInitialValue << m_lIncrement;
        // The text-keyed map's form, its entries in key order: a map read
        // back holds them in another order, and saving again must give the
        // same bytes.
        std::vector<std::pair<CString, CObject*>> attributes;
        CString key;
        CObject* value = nullptr;
        for (POSITION pos = m_extAttributes.GetStartPosition(); pos;) {
            m_extAttributes.GetNextAssoc(pos, key, value);
            attributes.emplace_back(key, value);
        }
        // The keys are zero-padded to one width, so text order is also numeric order: generator 2
        // ("00002") comes before generator 10 ("00010").
        std::sort(attributes.begin(), attributes.end(),
                  [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
        ar.WriteCount(static_cast<DWORD>(attributes.size()));
        for (const auto& [k, item] : attributes) {
            ar << k;
            ar.WriteObject(item);
        }
        // Writes the count and then the objects, which the loading branch reads back one by one;
        // the two forms have to stay in step.
        m_codedValues.Serialize(ar);
        return;
    }
    WORD version = 0;
    ar >> version >> m_wCode >> m_strName >> m_strLabel >> m_strLength >> m_strDecimals >> m_wDataType
       >> m_strOtherTypeName >> m_wMultiValued >> m_wValueCount >> m_strFormat >> m_strMinimum >> m_strDefault
       >> m_strMaximum >> m_wCaseSensitive >> m_wUpperCase >> m_wLowerCase >> m_wStable >> m_wComputed;
    // An older record leaves the three counter fields at the values the object already has.
    if (version >= 3)
        ar >> m_dwCounter >> m_lInitialValue >> m_lIncrement;
    if (version >= 2) {
        RemoveExtAttributes(0);
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, 4);
        for (DWORD i = 0; i < count; ++i) {
            CString key;
            ar >> key;
            CObject* item = ar.ReadOwnedObject(RUNTIME_CLASS(CExtendedAttributeItem));
            CObject* previous = nullptr;
            // When a key occurs twice in the record, the later entry wins and the earlier item is
            // freed.
            if (m_extAttributes.Lookup(key, previous)) {
                ar.ForgetObject(previous); // a later reference to it must not reach freed memory
                delete previous;
            }
            // A null entry must also clear the key, since the item it pointed to may just have
            // been deleted.
            if (item)
                m_extAttributes.SetAt(key, item);
            else
                m_extAttributes.RemoveKey(key);
        }
    }
    DeleteCodedValues();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    // Null entries are dropped, so code that walks the list can use each value without a test.
    for (DWORD i = 0; i < count; ++i)
        if (CObject* coded = ar.ReadOwnedObject(RUNTIME_CLASS(CValeurCodee)))
            m_codedValues.AddTail(coded);
}

// --- The map of user types -------------------------------------------------------------

CUserTypesMap::~CUserTypesMap() { DeleteAll(); }

// Frees the types and restarts the numbering at 0. A caller that wants to keep or take over a last
// code has to set it after this call, as CopyTo and Load do.
void CUserTypesMap::DeleteAll()
{
    WORD code = 0;
    CObject* value = nullptr;
    for (POSITION pos = GetStartPosition(); pos;) {
        GetNextAssoc(pos, code, value);
        delete value;
    }
    RemoveAll();
    m_wLastCode = 0;
}

CUserType* CUserTypesMap::GetNextType(POSITION& pos) const
{
    WORD code = 0;
    CObject* value = nullptr;
    GetNextAssoc(pos, code, value);
    return static_cast<CUserType*>(value);
}

// Walks the whole map and ignores case, so "Amount" and "AMOUNT" are one name. Null when there is
// no match.
CUserType* CUserTypesMap::FindByName(const CString& name) const
{
    for (POSITION pos = GetStartPosition(); pos;) {
        CUserType* type = GetNextType(pos);
        if (type->m_strName.CompareNoCase(name) == 0)
            return type;
    }
    return nullptr;
}

CUserType* CUserTypesMap::FindByCode(WORD code) const
{
    CObject* value = nullptr;
    return Lookup(code, value) ? static_cast<CUserType*>(value) : nullptr;
}

// Adds a type unless its name is taken, and returns the type that now holds the name. If that is
// not the one passed in, nothing was stored and the caller still owns its object. Say code 7 holds
// "Amount": adding "AMOUNT" with code 9 returns the old type, while adding "Price" with code 7
// deletes "Amount" and takes its place.
CUserType* CUserTypesMap::AddType(CUserType* type)
{
    if (!type)
        return nullptr;
    if (CUserType* existing = FindByName(type->m_strName))
        return existing;
    if (CUserType* displaced = FindByCode(type->m_wCode); displaced && displaced != type)
        delete displaced;
    SetAt(type->m_wCode, type);
    return type;
}

// Takes the type out without deleting it, so ownership passes to the caller. FALSE when the map
// holds nothing, or a different object, under the type's code.
BOOL CUserTypesMap::RemoveType(CUserType* type)
{
    if (!type || FindByCode(type->m_wCode) != type)
        return FALSE;
    return RemoveKey(type->m_wCode);
}

void CUserTypesMap::CopyTo(CUserTypesMap& target) const
{
    if (&target == this)
        return;
    target.DeleteAll();
    for (POSITION pos = GetStartPosition(); pos;) {
        CUserType* copy = nullptr;
        GetNextType(pos)->CopyTo(copy);
        // The name was already in the target, so the copy was not stored and would leak.
        if (target.AddType(copy) != copy)
            delete copy;
    }
    // Set last because DeleteAll has reset it and AddType does not maintain it.
    target.m_wLastCode = m_wLastCode;
}

// Copies the source's types into this map in two passes: one to ask about names that exist here,
// one to add. FALSE means that nothing changed, because the source was empty, was this map or the
// user cancelled; TRUE is returned even if every clash was answered with no.
BOOL CUserTypesMap::MergeFrom(const CUserTypesMap& source)
{
    if (source.IsEmpty() || &source == this)
        return FALSE;
    // Every question first: a cancel leaves the map as it was.
    std::vector<const CUserType*> replaced;
    // An empty map has no names to clash with, so there is nothing to ask.
    if (!IsEmpty()) {
        for (POSITION pos = source.GetStartPosition(); pos;) {
            const CUserType* type = source.GetNextType(pos);
            if (!FindByName(type->m_strName))
                continue;
            CString question;
            question.Format(GetDLLString(kMsgReplaceUserType, 1), static_cast<LPCTSTR>(type->m_strName));
            switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDCANCEL:
                return FALSE;
            case IDYES:
                replaced.push_back(type);
                break;
            // After a no the type is left out of the list; in the second pass AddType then finds
            // the existing name and the copy is dropped.
            default:
                break;
            }
        }
    }
    for (POSITION pos = source.GetStartPosition(); pos;) {
        const CUserType* type = source.GetNextType(pos);
        CUserType* copy = nullptr;
        type->CopyTo(copy);
        // A code still in use (a map stored with a stale last code) is skipped.
        do
            ++m_wLastCode;
        while (FindByCode(m_wLastCode) && m_wLastCode != 0xFFFF);
        // The source's codes belong to its own numbering and could collide here, so each copy gets
        // a new one. With last code 12, a new "Date" becomes 13. A confirmed "Amount" that has
        // code 4 here first draws 14 and then takes over 4; 14 stays unused.
        copy->m_wCode = m_wLastCode;
        CUserType* existing = FindByName(type->m_strName);
        if (existing && std::find(replaced.begin(), replaced.end(), type) != replaced.end()) {
            // The replacement takes the code the model's data items use.
            copy->m_wCode = existing->m_wCode;
            // Has to come before AddType, which would otherwise find the old type by name and
            // refuse the copy.
            RemoveType(existing);
            delete existing;
        }
        if (AddType(copy) != copy)
            delete copy;
    }
    return TRUE;
}

// Reads the library file into a local map first, so this map stays untouched when the result is
// anything but kLibraryRead. A file reported as empty also leaves it as it is, but counts as
// success. Otherwise the old types are deleted, and pointers to them must no longer be used.
BOOL CUserTypesMap::Load()
{
    CUserTypesMap read;
    BOOL empty = FALSE;
    LibraryReadResult result = kLibraryFailed;
    try {
        result = ReadLibraryFile(GetLibraryPath(kDirTemplates, kFileName), read, FALSE, TRUE, &empty);
    } catch (const CArchiveException&) {
        result = kLibraryRead; // damaged: what was read before the damage is kept
    } catch (const CFileException&) {
        result = kLibraryRead;
    }
    if (result != kLibraryRead)
        return FALSE;
    if (!empty) {
        DeleteAll();
        WORD code = 0;
        CObject* value = nullptr;
        for (POSITION pos = read.GetStartPosition(); pos;) {
            read.GetNextAssoc(pos, code, value);
            SetAt(code, value);
        }
        // The types now belong to this map. Without this call the destructor of the local map
        // would delete them; DeleteAll would do the same and also clear the last code that is read
        // next.
        read.RemoveAll();
        m_wLastCode = read.m_wLastCode;
    }
    return TRUE;
}

void CUserTypesMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The count is stored in a WORD: 65536 entries would be written as 0, so the save fails
        // instead.
        if (GetCount() > 0xFFFF)
            throw CArchiveException(CArchiveException::generic, ar.m_strFileName);
        ar << static_cast<WORD>(GetCount()) << m_wLastCode;
        // In code order: a map read back holds its entries in another order,
        // and saving again must give the same bytes.
        std::vector<std::pair<WORD, CObject*>> types;
        WORD code = 0;
        CObject* value = nullptr;
        for (POSITION pos = GetStartPosition(); pos;) {
            GetNextAssoc(pos, code, value);
            types.emplace_back(code, value);
        }
        std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [c, type] : types) {
            ar << c;
            ar.WriteObject(type);
        }
        return;
    }
    WORD count = 0;
    // The map is not emptied before reading. Types already in it stay, unless the archive brings
    // an entry with the same code.
    ar >> count >> m_wLastCode;
    ar.CheckCount(count, 4);
    for (WORD i = 0; i < count; ++i) {
        WORD code = 0;
        ar >> code;
        CObject* type = ar.ReadOwnedObject(RUNTIME_CLASS(CUserType));
        CObject* previous = nullptr;
        // For a repeated code the later type wins. If both entries are the same object it is kept,
        // as deleting it would leave the map with a dead pointer.
        if (Lookup(code, previous) && previous != type) {
            // A later reference to the type, or to what it owns, must not
            // reach freed memory.
            auto* replaced = static_cast<CUserType*>(previous);
            ar.ForgetObject(replaced);
            for (POSITION pos = replaced->m_codedValues.GetHeadPosition(); pos;)
                ar.ForgetObject(replaced->m_codedValues.GetNext(pos));
            for (POSITION pos = replaced->GetExtAttributeMap().GetStartPosition(); pos;) {
                CString key;
                CObject* item = nullptr;
                replaced->GetExtAttributeMap().GetNextAssoc(pos, key, item);
                ar.ForgetObject(item);
            }
            delete replaced;
        }
        // A null entry removes the code, so that no pointer to a type deleted just above remains.
        if (type)
            SetAt(code, type);
        else
            RemoveKey(code);
    }
}
