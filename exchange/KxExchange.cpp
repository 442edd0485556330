// The hand-over: the physical model of a logical document into KX, one call
// per key, in the order every plug-in relies on.

#include "exchange/KxExchange.h"

#include "dbgen/triggers/GenerationTriggers.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "exchange/KxExchangeText.h"
#include "foundation/PathUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdlib>

using namespace kxexchange;

namespace kxexchange {

// Zero comes out as "0", never as an empty text, so a caller that wants an unset value to stay
// empty has to test for 0 itself, as HandOverUserType does for the data type.
CString Decimal(unsigned long value)
{
    CString text;
    text.Format("%lu", value);
    return text;
}

// Base 10 is given outright because the keys carry leading zeros: "00503" must read as 503 and not
// as an octal number. Text that starts with no number reads as 0.
long ToNumber(const CString& text) { return std::strtol(text.GetString(), nullptr, 10); }

// Picks one generator's values out of a map keyed by ten digits, five for the generator choice and
// five for the KX key. With choice 2, "0000200503" yields key 503 and "0000100503" is left out.
// The result is ordered by key, whatever order the source map walks in.
std::map<WORD, CString> ExtendedValues(const CMapStringToOb& map, WORD choice)
{
    std::map<CString, CString> byKey; // full "%05u%05u" keys, ascending
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        auto* item = dynamic_cast<CExtendedAttributeItem*>(value);
        // The length test makes sure that the left five and right five digits are separate halves.
        // An entry with another length or another item class is skipped without notice.
        if (!item || key.GetLength() != 10)
            continue;
        // Choice 0 matches no single generator but lets every entry through, so the same KX key
        // can then turn up several times.
        if (choice == 0 || ToNumber(key.Left(5)) == choice)
            byKey[key] = item->GetValue();
    }
    // The ascending walk settles such duplicates: "0000100503" and "0000200503" both give 503, and
    // the later one overwrites, so the text of the highest choice remains. Filling this map
    // straight from the source map would leave the winner to its walking order.
    std::map<WORD, CString> values;
    for (const auto& [full, text] : byKey)
        values[static_cast<WORD>(ToNumber(full.Right(5)))] = text;
    return values;
}

} // namespace kxexchange

namespace {

// The common keys 1 to 5 of a model object, `name` as key 1.
template <class Setter> void SetCommonKeys(Setter set, const CMessageObject* object, const CString& name)
{
    set(kxkeys::kName, name);
    set(kxkeys::kAlias, object->GetAlias());
    set(kxkeys::kLabel, object->GetLibelle());
    set(kxkeys::kText, object->GetText());
    set(kxkeys::kAnnotation, object->GetAnnotation());
}

// "%d" of a repetition count above 1, else empty.
CString OccurrenceText(BOOL repeated, unsigned long count)
{
    // A repetition of 1 is no repetition: TRUE with 12 gives "12", while TRUE with 1 and FALSE
    // with 12 both give the empty text.
    if (!repeated || count <= 1)
        return CString();
    CString text;
    text.Format("%d", static_cast<int>(count));
    return text;
}

// One of the table's foreign keys pairs the attribute with a referenced attribute.
BOOL IsReferencing(const CTable* table, const CAttribut* attribute)
{
    // An attribute without a table starts at -1 and so answers FALSE. The position is advanced by
    // GetNextForeignKey; an entry that is no CPatteCle leaves link null and skips the inner loop.
    for (int position = table ? table->GetFirstForeignKeyPos() : -1; position >= 0;) {
        auto* link = dynamic_cast<CPatteCle*>(table->GetNextForeignKey(position));
        for (int i = 0; link && i < link->GetCoupleCount(); ++i) {
            const CCoupleAttributs* couple = link->GetCoupleAt(i);
            // The attribute is compared by pointer, not by name, and a couple that has lost its
            // referenced attribute does not count as a reference.
            if (couple && couple->GetForeignKeyAttribute() == attribute && couple->GetReferencedAttribute())
                return TRUE;
        }
    }
    return FALSE;
}

// Null gives an empty name, so a couple or index column whose attribute is gone can still be
// handed over in its place.
CString ShortNameOf(const CAttribut* attribute) { return attribute ? attribute->ShortName() : CString(); }

} // namespace

// --- Tables ----------------------------------------------------------------------------------

void HandOverTables(CDiagramState* state, UINT progressText, CTable* /*table*/)
{
    CMessageDoc* doc = DocumentOf(state);
    if (!doc)
        return;
    // The tables are collected first because the progress display needs their number before the
    // first one goes.
    CObList tables;
    doc->CollectObjectsOfType(CTable::kTypeCode, &tables);
    const WORD choice = doc->GetGeneratorChoice();
    StatusProgressBegin(GetDLLString(static_cast<int>(progressText), 1), tables.GetCount());
    for (POSITION pos = tables.GetHeadPosition(); pos;) {
        if (auto* table = dynamic_cast<CTable*>(tables.GetNext(pos)))
            HandOverTable(choice, table, TRUE, TRUE);
        // Stepped for every list entry, even one that was not handed over, so that the steps add
        // up to the count given at the start.
        StatusProgressStep();
    }
    StatusProgressEnd();
}

// Fills one KX table from the model and notes the KX numbers in the model's objects, where the
// commands find them again for the plug-in's dialogs and the read-back. Answers the KX table's
// index, or -1 when there is no table or KX made none; the contents then stay out.
int HandOverTable(WORD choice, CTable* table, BOOL withTriggers, BOOL allTriggerEvents)
{
    if (!table)
        return -1;
    const CString name = table->GetName();
    // A foreign key handed over earlier may have made the table with its code only.
    int kx = VRKXFindIndexTable(name.GetString());
    // A negative index means not found. Reusing a found table matters: a second one of the same
    // name would leave the foreign key's stub empty beside the full table.
    if (kx < 0)
        kx = VRKXCreateTable();
    // Nothing goes under "no table" (-1), where KX keeps pending objects.
    if (kx < 0)
        return -1;
    auto set = [kx](short key, const CString& text) { VRKXSetTableExtAttValue(kx, key, text.GetString(), kStandard); };
    SetCommonKeys(set, table, name);
    set(kxkeys::kAttributePrefix, table->GetAttributePrefix());
    // These must be in KX before the trigger step below, which reads the locks back from KX and
    // may replace texts written here.
    for (const auto& [key, text] : ExtendedValues(table->GetExtendedAttributeMap(), choice))
        VRKXSetTableExtAttValue(kx, static_cast<short>(key), text.GetString(), kExtended);

    for (int position = table->GetFirstAttributePos(); position >= 0;) {
        CAttribut* attribute = table->GetNextAttribute(position);
        if (!attribute)
            continue;
        // Clears the number of an earlier hand-over. Composite attributes and failed ones thus
        // keep -1, which RunAttributeL4G tests before it opens the plug-in's dialog.
        attribute->SetKxIndex(-1);
        // A composite attribute is made of its components: only they go.
        if (attribute->GetComponentCount() == 0)
            HandOverAttribute(choice, kx, attribute);
    }
    if (CClePrimaire* key = table->GetPrimaryKey()) {
        // The mark is -1 until HandOverPrimaryKey sets it to 0, so a value from an earlier command
        // cannot pass for this one's.
        key->SetKxMark(-1);
        HandOverPrimaryKey(choice, kx, key);
    }
    for (int position = table->GetFirstForeignKeyPos(); position >= 0;)
        if (auto* link = dynamic_cast<CPatteCle*>(table->GetNextForeignKey(position)))
            HandOverForeignKey(choice, kx, link);
    for (int position = table->GetFirstIndexPos(); position >= 0;) {
        CIndex* index = table->GetNextIndex(position);
        if (!index)
            continue;
        // Reset for the same reason as the attributes' index: RunIndexL4G calls the dialog only
        // for a number of 0 or more.
        index->SetKxNumber(-1);
        HandOverIndex(choice, kx, index);
    }

    if (withTriggers) {
        // A text the user locked in the plug-in ("T" exactly) stays as it is.
        struct Event {
            // Each row pairs the key of a trigger text with the key of its lock and sets exactly
            // one event flag. The flags stand in the order of GetTableTriggerText's arguments, so
            // a reordering here must be followed in the call below.
            short text, lock;
            BOOL deletion, modification, insertion;
        };
        static constexpr Event kEvents[] = {
            {kxkeys::kTriggerCreate, kxkeys::kTriggerCreateLock, FALSE, FALSE, TRUE},
            {kxkeys::kTriggerWrite, kxkeys::kTriggerWriteLock, FALSE, TRUE, FALSE},
            {kxkeys::kTriggerDelete, kxkeys::kTriggerDeleteLock, TRUE, FALSE, FALSE},
        };
        CGenerationTriggers generator;
        for (const Event& event : kEvents) {
            // Only the exact text "T" locks; an empty value or "F" lets the text be generated
            // anew.
            if (FromKx(VRKXGetTableExtAttValue(kx, event.lock, 0)) == "T")
                continue;
            const CString text = generator.GetTableTriggerText(table, allTriggerEvents, event.deletion,
                                                               event.modification, event.insertion);
            // Written as an extended value, so it takes the place of a trigger text that the
            // table's own extended values put under the same key.
            VRKXSetTableExtAttValue(kx, event.text, text.GetString(), kExtended);
        }
    }
    // RunTableL4G passes this handle to the plug-in to say which of the tables the dialog is for.
    table->SetExchangeHandle(kx);
    return kx;
}

// --- Items of a table ---------------------------------------------------------------------------

int HandOverAttribute(WORD choice, int kxTable, CAttribut* attribute)
{
    // A negative table index is refused here as in the other item functions, since KX would take
    // the item as a pending one.
    if (!attribute || kxTable < 0)
        return -1;
    const int kx = VRKXCreateAttribute(kxTable);
    if (kx < 0)
        return -1;
    auto set = [kxTable, kx](short key, const CString& text) {
        VRKXSetAttributeExtAttValue(kxTable, kx, key, text.GetString(), kStandard);
    };
    // Key 1 is the short name, the same text by which the primary key, the foreign key couples and
    // the index columns name their attributes. All of them must keep using ShortName for the names
    // to match.
    SetCommonKeys(set, attribute, attribute->ShortName());
    set(kxkeys::kDataType, Decimal(attribute->GetDataType()));
    set(kxkeys::kLength, Decimal(attribute->GetLength()));
    set(kxkeys::kDecimals, Decimal(attribute->GetDecimals()));
    set(kxkeys::kDefault, attribute->GetDefaultValue());
    set(kxkeys::kMinimum, attribute->GetMinValue());
    set(kxkeys::kMaximum, attribute->GetMaxValue());
    set(kxkeys::kMandatory, Flag(attribute->IsMandatory()));
    set(kxkeys::kFormat, attribute->GetFormat());
    set(kxkeys::kCaseSensitive, Flag(attribute->IsCaseSensitive()));
    set(kxkeys::kInForeignKey, Flag(IsReferencing(attribute->GetTable(), attribute)));
    // The origin item field is the one that holds the key the attribute belongs to.
    set(kxkeys::kHasOrigin, Flag(attribute->IsInPrimaryKey()));
    set(kxkeys::kOccurrences, OccurrenceText(attribute->IsRepeated(), attribute->GetOccurrences()));
    CMessageDoc* doc = attribute->GetDocument();
    // Code 0 stands for no user type. The type goes by name, not by code, and a code that is not
    // found leaves the key unset.
    if (attribute->GetUserType() != 0 && doc && doc->GetUserTypes())
        if (const CUserType* type = doc->GetUserTypes()->FindByCode(attribute->GetUserType()))
            set(kxkeys::kUserType, type->m_strName);
    for (POSITION pos = attribute->GetCodedValueList().GetHeadPosition(); pos;)
        if (auto* value = dynamic_cast<CValeurCodee*>(attribute->GetCodedValueList().GetNext(pos)))
            VRKXAddValeurCodee(kxTable, kx, value->GetValue().GetString());
    for (const auto& [key, text] : ExtendedValues(attribute->GetExtendedAttributes(), choice))
        VRKXSetAttributeExtAttValue(kxTable, kx, static_cast<short>(key), text.GetString(), kExtended);
    // Set only once everything has gone, replacing the -1 that HandOverTable put there.
    attribute->SetKxIndex(kx);
    return kx;
}

// The key's calls address it through its table alone, with no number of its own, so kx serves only
// as the answer.
int HandOverPrimaryKey(WORD choice, int kxTable, CClePrimaire* key)
{
    if (!key || kxTable < 0)
        return -1;
    const int kx = VRKXCreatePK(kxTable);
    auto set = [kxTable](short k, const CString& text) { VRKXSetPKExtAttValue(kxTable, k, text.GetString(), kStandard); };
    SetCommonKeys(set, key, key->ShortName());
    // The members are added in the key's own order, by short name.
    for (int position = key->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* member = key->GetNextAttribute(position))
            VRKXAddAttributeInPK(kxTable, member->ShortName().GetString());
    for (const auto& [k, text] : ExtendedValues(key->GetExtendedAttributes(), choice))
        VRKXSetPKExtAttValue(kxTable, static_cast<short>(k), text.GetString(), kExtended);
    // Zero marks the key as handed over, against the -1 set before the call.
    key->SetKxMark(0);
    return kx;
}

// The choice is not used: a link hands over its standard keys, its parent and its couples, but no
// extended values.
int HandOverForeignKey(WORD /*choice*/, int kxTable, CPatteCle* link)
{
    if (!link || kxTable < 0)
        return -1;
    const int kx = VRKXCreateFK(kxTable);
    if (kx < 0)
        return -1;
    auto set = [kxTable, kx](short key, const CString& text) {
        VRKXSetFKExtAttValue(kxTable, kx, key, text.GetString(), kStandard);
    };
    SetCommonKeys(set, link, link->GetName());
    set(kxkeys::kMandatory, Flag(link->IsMandatory()));
    // A link without couples still goes with its common keys, but names no referenced table.
    if (link->GetCoupleCount() > 0) {
        // The referenced table is the first couple's; a couple whose referenced
        // attribute is gone still names the link's parent.
        const CCoupleAttributs* first = link->GetCoupleAt(0);
        const CAttribut* referenced = first ? first->GetReferencedAttribute() : nullptr;
        // The parent comes from the referenced attribute when that has a table; a missing couple,
        // attribute or table each fall back to the link's own parent.
        const CTable* parent = referenced && referenced->GetTable() ? referenced->GetTable() : link->GetParentTable();
        if (parent) {
            const CString name = parent->GetName();
            // The parent may come later in the walk, or not at all when one table goes alone. If
            // ORDERS refers to CUSTOMER first, CUSTOMER is made here with only its name, and
            // HandOverTable later finds it by that name and fills it.
            if (VRKXFindIndexTable(name.GetString()) < 0) {
                if (const int created = VRKXCreateTable(); created >= 0)
                    VRKXSetTableExtAttValue(created, kxkeys::kName, name.GetString(), kStandard);
            }
            // The reference is kept by name, not by index, so it is written even when the stub
            // could not be created.
            VRKXSetFKTableRefCode(kxTable, kx, name.GetString());
        }
        for (int i = 0; i < link->GetCoupleCount(); ++i) {
            const CCoupleAttributs* couple = link->GetCoupleAt(i);
            if (!couple)
                continue;
            VRKXAddCoupleAttributesInFK(kxTable, kx, ShortNameOf(couple->GetForeignKeyAttribute()).GetString(),
                                        ShortNameOf(couple->GetReferencedAttribute()).GetString());
        }
    }
    return kx;
}

int HandOverIndex(WORD choice, int kxTable, CIndex* index)
{
    if (!index || kxTable < 0)
        return -1;
    const int kx = VRKXCreateIndex(kxTable);
    if (kx < 0)
        return -1;
    auto set = [kxTable, kx](short key, const CString& text) {
        VRKXSetIndexExtAttValue(kxTable, kx, key, text.GetString(), kStandard);
    };
    SetCommonKeys(set, index, index->ShortName());
    // Kind 1 is the index of the primary key and kind 2 that of a foreign key; with any other kind
    // both flags go as "F".
    const WORD kind = index->GetKind();
    set(kxkeys::kUnique, Flag(index->IsUnique()));
    set(kxkeys::kPrimaryKeyIndex, Flag(kind == 1));
    if (kind == 2) {
        // A foreign key index whose key is missing keeps its "T" flag and goes with an empty key
        // name.
        const CMessageObject* link = index->GetKey();
        set(kxkeys::kForeignKeyName, link ? link->GetName() : CString());
        set(kxkeys::kForeignKeyIndex, "T");
    } else {
        set(kxkeys::kForeignKeyIndex, "F");
    }
    for (const auto& [key, text] : ExtendedValues(index->GetExtendedAttributes(), choice))
        VRKXSetIndexExtAttValue(kxTable, kx, static_cast<short>(key), text.GetString(), kExtended);
    for (int position = index->GetFirstColumnPos(); position >= 0;) {
        const CItemIndex* column = index->GetNextColumn(position);
        if (!column)
            continue;
        // The order is reduced to a yes or no: 0 goes as false and every other value as true.
        // Columns go in the index's own order.
        VRKXAddAttributeIndex(kxTable, kx, ShortNameOf(column->GetAttribute()).GetString(), column->GetOrder() != 0);
    }
    // Replaces the -1 set by HandOverTable; RunIndexL4G gives this number to the plug-in's dialog.
    index->SetKxNumber(kx);
    return kx;
}

// --- User types ------------------------------------------------------------------------------

void HandOverUserTypes(CDiagramState* state, UINT progressText)
{
    // Runs before the checks, so KX holds no types from an earlier hand-over even when the
    // document has none, and repeating the call makes no duplicates.
    VRKXDeleteAllExtTypes();
    CMessageDoc* doc = DocumentOf(state);
    CUserTypesMap* types = doc ? doc->GetUserTypes() : nullptr;
    if (!types || types->GetCount() == 0)
        return;
    const WORD choice = doc->GetGeneratorChoice();
    StatusProgressBegin(GetDLLString(static_cast<int>(progressText), 1), types->GetCount());
    // By code from 0 until every type was met (codes are 16-bit: the walk ends).
    int found = 0;
    // The counter is wider than a WORD on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // never fail the test. With three types at codes 0, 3 and 7 the walk stops after 7.
    for (unsigned code = 0; code <= 0xFFFF && found < types->GetCount(); ++code) {
        CUserType* type = types->FindByCode(static_cast<WORD>(code));
        if (!type)
            continue;
        // Counted when met, not when handed over, so a type that KX refuses does not keep the walk
        // going.
        ++found;
        HandOverUserType(choice, type);
        StatusProgressStep();
    }
    StatusProgressEnd();
}

// Also called by RunUserTypeL4G for a single type, so it relies on nothing that HandOverUserTypes
// prepared.
int HandOverUserType(WORD choice, CUserType* type)
{
    if (!type)
        return -1;
    const int kx = VRKXCreateExtType();
    if (kx < 0)
        return -1;
    auto set = [kx](short key, const CString& text) { VRKXSetExtTypeExtAttValue(kx, key, text.GetString(), kStandard); };
    // Three-state settings: "not set" goes as off.
    auto state = [](WORD value) { return Flag(value == 1); };
    set(kxkeys::kName, type->m_strName);
    set(kxkeys::kLabel, type->m_strLabel);
    set(kxkeys::kLength, type->m_strLength);
    set(kxkeys::kDecimals, type->m_strDecimals);
    set(kxkeys::kDataType, type->m_wDataType ? Decimal(type->m_wDataType) : CString());
    set(kxkeys::kOccurrences, OccurrenceText(type->m_wMultiValued == 1, type->m_wValueCount));
    set(kxkeys::kFormat, type->m_strFormat);
    set(kxkeys::kStable, state(type->m_wStable));
    set(kxkeys::kComputed, state(type->m_wComputed));
    set(kxkeys::kUpperCase, state(type->m_wUpperCase));
    set(kxkeys::kLowerCase, state(type->m_wLowerCase));
    set(kxkeys::kMinimum, type->m_strMinimum);
    set(kxkeys::kMaximum, type->m_strMaximum);
    set(kxkeys::kDefault, type->m_strDefault);
    set(kxkeys::kCaseSensitive, state(type->m_wCaseSensitive));
    for (POSITION pos = type->m_codedValues.GetHeadPosition(); pos;)
        if (auto* value = dynamic_cast<CValeurCodee*>(type->m_codedValues.GetNext(pos)))
            VRKXAddTypeValeurCodee(kx, value->GetValue().GetString());
    // With choice 0, ExtendedValues would return the values of all generators, as it does for
    // tables; for user types none go instead.
    if (choice != 0)
        for (const auto& [key, text] : ExtendedValues(type->GetExtAttributeMap(), choice))
            VRKXSetExtTypeExtAttValue(kx, static_cast<short>(key), text.GetString(), kExtended);
    type->m_dwExchangeHandle = static_cast<DWORD>(kx);
    return kx;
}

// --- Generation document ------------------------------------------------------------------------

int CreateGenerationDocument(CDiagramState* state, UINT progressText)
{
    // The document may be null: the KX document is then still made and holds the program directory
    // alone.
    CMessageDoc* doc = DocumentOf(state);
    StatusProgressBegin(GetDLLString(static_cast<int>(progressText), 1), 1);
    const int kx = VRKXCreateDocument();
    CString directory;
    GetConfiguredDirectory(0, directory);
    // Must come before the document's own options, as the later value of the same key is the one
    // that stays.
    VRKXSetDocumentExtAttValue(kx, kxkeys::kProgramDirectory, directory.GetString(), kExtended);
    // A key 503 the document keeps replaces the program's directory.
    if (doc)
        for (const auto& [key, text] : ExtendedValues(doc->GetGeneratorOptions(), doc->GetGeneratorChoice()))
            VRKXSetDocumentExtAttValue(kx, static_cast<short>(key), text.GetString(), kExtended);
    StatusProgressStep();
    StatusProgressEnd();
    // The number is kept in the document as well as returned; RunOptionsL4G uses the returned one
    // to read the attributes back after the dialog.
    if (doc)
        doc->SetExchangeDocument(kx);
    return kx;
}
