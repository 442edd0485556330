// The read-back: KX's objects into model objects, after a plug-in changed
// them or a reverse run made them. Names go through the model's rules.

#include "exchange/KxExchange.h"

#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "exchange/KxExchangeText.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/DataTypes.h"
#include "platform/kx/KX.h"
#include "records/ModelOptions.h"
#include "records/OptionsAffichage.h"

using namespace kxexchange;

namespace {

// Applies to a table's label only: 120 characters read from KX keep their first 100, while the
// other read-backs store the label at the length they receive.
constexpr int kTableLabelLimit = 100;

// The display option that asks for the figures of a renamed object.
BOOL RefreshOnRename(CMessageDoc* doc)
{
    // Without a document or display options the answer is FALSE, so ApplyNameRules then reacts to
    // alias changes instead of name changes.
    const COptionsAffichage* options = doc ? doc->GetDisplayOptions() : nullptr;
    return options && options->GetOption(1);
}

// Name and alias by the model's rules; `refresh` is set when the object's
// figures must be recomputed. An empty name leaves an existing object's own.
void ApplyNameRules(CMessageDoc* doc, CMessageObject* object, const CDataObject* owner, const CString& kxName,
                    const CString& kxAlias, BOOL existed, BOOL& refresh)
{
    // The option decides which change counts. When it is set, a new name asks for a refresh and a
    // new alias does not; when it is not set, only a new alias does.
    const BOOL renameRefresh = RefreshOnRename(doc);
    CString name = kxName;
    // The rules are applied to a local copy, so the comparison further down is between the checked
    // name and the stored one. A KX name that the rules turn into the present name causes no
    // rename.
    if (doc)
        doc->CheckObjectName(CMessageDoc::kLogical, nullptr, &name, FALSE);
    // Qualifying comes after the check and skips an empty name, because an empty name that got a
    // qualifier would look like a real one to the next test.
    if (owner && !name.IsEmpty())
        name = owner->QualifyItemName(name);
    // An existing object ignores an empty KX name. A new object takes whatever KX gives, even an
    // empty text, unless it already has that name.
    if ((!name.IsEmpty() || !existed) && name != object->GetName()) {
        const CString former = object->GetName();
        object->SetName(name);
        // The document is told after the object has its new name, hence the former one as
        // argument. A new object is skipped: it is not registered in the document yet.
        if (existed && doc)
            doc->RenameObject(object, former);
        if (renameRefresh)
            refresh = TRUE;
    }
    CString alias = kxAlias;
    if (doc)
        doc->CheckObjectAlias(CMessageDoc::kLogical, nullptr, &alias, FALSE);
    // Unlike the name, an empty alias is taken over and clears the one stored. Callers whose KX
    // object has no alias key pass the model object's own alias to keep it.
    if (alias != object->GetAlias()) {
        object->SetAlias(alias);
        if (!renameRefresh)
            refresh = TRUE;
    }
}

// All three texts are overwritten even when KX gives empty ones, so a text emptied by a plug-in is
// emptied in the model too.
void SetTexts(CMessageObject* object, const CString& label, const CString& text, const CString& annotation)
{
    object->SetLibelle(label);
    object->SetText(text);
    object->SetAnnotation(annotation);
}

// The item is allocated here and handed straight to a setter; no caller in these read-backs keeps
// or deletes it.
CExtendedAttributeItem* NewItem(const CString& value)
{
    auto* item = new CExtendedAttributeItem;
    item->SetValue(value);
    return item;
}

// Replaces the object's extended attributes of the choice with KX's.
template <class Object> void ReplaceExtended(Object* object, WORD choice, const std::map<WORD, CString>& values)
{
    // Clearing first makes a key that is gone from KX disappear from the model as well. The values
    // were already collected by the caller, and the attributes of other choices are left alone.
    object->ClearExtendedAttributes(choice);
    for (const auto& [key, text] : values)
        object->SetExtendedAttribute(choice, key, NewItem(text));
}

// Creates the object when the pointer is null; whether it existed.
template <class T> BOOL Take(T** pointer)
{
    // The result steers the rest of a read-back: an existing object needs PrepareModify before its
    // first change and a rename in the document, a new one needs neither.
    if (*pointer)
        return TRUE;
    *pointer = new T;
    return FALSE;
}

// Without a state there is no diagram to update, so the model object is changed and the request
// for new figures is dropped.
void RefreshIf(BOOL refresh, CDiagramState* state, CObject* object)
{
    if (refresh && state)
        state->RefreshObjectFigures(object);
}

// The data item keys an attribute and a view column share, in the order
// read: 107, 108, 101, 103, 104, 102, 100, 105.
template <class Get> void ReadDefinition(CAttribut* attribute, Get get)
{
    // The reader passed in hides the KX source, a table's attribute or a view's column. Each
    // property is overwritten, so a definition that must win, such as a user type's, has to be
    // applied after this.
    attribute->SetLength(static_cast<WORD>(ToNumber(get(kxkeys::kLength))));
    attribute->SetDecimals(static_cast<WORD>(ToNumber(get(kxkeys::kDecimals))));
    attribute->SetDefaultValue(get(kxkeys::kDefault));
    attribute->SetMinValue(get(kxkeys::kMinimum));
    attribute->SetMaxValue(get(kxkeys::kMaximum));
    attribute->SetMandatory(IsTrue(get(kxkeys::kMandatory)));
    attribute->SetFormat(get(kxkeys::kFormat));
    attribute->SetCaseSensitive(IsTrue(get(kxkeys::kCaseSensitive)));
}

void ReadOccurrences(CAttribut* attribute, const CString& text)
{
    // Only a count above 1 means repetition. "5" gives a repeated attribute with 5 occurrences;
    // "1", "0" or a negative number gives an unrepeated one with 0, so the two properties agree.
    const long count = ToNumber(text);
    attribute->SetRepeated(count > 1);
    attribute->SetOccurrences(count > 1 ? static_cast<DWORD>(count) : 0);
}

// Key 109, then the free type name of "Autre". An empty text keeps the type;
// an empty free name keeps the attribute's (KX never receives it).
template <class Get> void ReadDataType(CAttribut* attribute, Get get)
{
    const CString type = get(kxkeys::kDataType);
    if (!type.IsEmpty())
        attribute->SetDataType(static_cast<DWORD>(ToNumber(type)));
    // The test looks at the attribute's resulting type, not at the text just read. An attribute
    // that was already of the free type therefore takes a new free name even when key 109 is
    // empty.
    if (attribute->GetDataType() == kDataTypeOther) {
        const CString other = get(kxkeys::kOtherTypeName);
        if (!other.IsEmpty())
            attribute->SetOtherTypeName(other);
    }
}

// The attribute takes the definition of the document's user type `name`.
void ApplyUserType(CAttribut* attribute, CMessageDoc* doc, const CString& name)
{
    // An unknown or empty type name ends the function here and leaves the values read from KX as
    // they are, including any user type code the attribute already has.
    CUserTypesMap* types = doc ? doc->GetUserTypes() : nullptr;
    const CUserType* type = types && !name.IsEmpty() ? types->FindByName(name) : nullptr;
    if (!type)
        return;
    // Data type, length and decimals replace the attribute's only when the user type defines them.
    // With a length of "20" and empty decimals, the attribute gets length 20 and keeps the
    // decimals read before.
    if (type->m_wDataType != 0)
        attribute->SetDataType(type->m_wDataType);
    if (!type->m_strLength.IsEmpty())
        attribute->SetLength(static_cast<WORD>(ToNumber(type->m_strLength)));
    if (!type->m_strDecimals.IsEmpty())
        attribute->SetDecimals(static_cast<WORD>(ToNumber(type->m_strDecimals)));
    attribute->SetUserType(type->m_wCode);
    // These four are copied even when empty, so a user type without a minimum removes the
    // attribute's own.
    attribute->SetMinValue(type->m_strMinimum);
    attribute->SetMaxValue(type->m_strMaximum);
    attribute->SetDefaultValue(type->m_strDefault);
    attribute->SetFormat(type->m_strFormat);
    // The flags have three states: not set leaves the attribute's value, 1 turns it on, and
    // another value turns it off.
    if (type->m_wStable != kUserTypeNotSet)
        attribute->SetStable(type->m_wStable == 1);
    if (type->m_wComputed != kUserTypeNotSet)
        attribute->SetComputed(type->m_wComputed == 1);
    if (type->m_wCaseSensitive != kUserTypeNotSet)
        attribute->SetCaseSensitive(type->m_wCaseSensitive == 1);
    // The attribute's own label has priority, which requires its texts to be set before this
    // function runs.
    if (attribute->GetLibelle().IsEmpty())
        attribute->SetLibelle(type->m_strLabel);
    // Upper and lower case exclude each other. The lower-case block runs second, so if a type has
    // both at 1 the attribute ends with lower case on and upper case off.
    if (type->m_wUpperCase != kUserTypeNotSet) {
        attribute->SetUpperCase(type->m_wUpperCase == 1);
        if (type->m_wUpperCase == 1)
            attribute->SetLowerCase(FALSE);
    }
    if (type->m_wLowerCase != kUserTypeNotSet) {
        attribute->SetLowerCase(type->m_wLowerCase == 1);
        if (type->m_wLowerCase == 1)
            attribute->SetUpperCase(FALSE);
    }
    // The attribute's list is rebuilt from copies, so the user type keeps its own value objects. A
    // type with no coded values leaves the attribute with none, even if some were just read from
    // KX.
    attribute->PrepareModify();
    attribute->DeleteCodedValues();
    for (POSITION pos = type->m_codedValues.GetHeadPosition(); pos;)
        if (const auto* value = dynamic_cast<const CValeurCodee*>(type->m_codedValues.GetNext(pos)))
            attribute->AddCodedValue(new CValeurCodee(value->GetValue(), value->GetMeaning()));
}

// The options' default length or decimals of a type code, "%ld"; empty when
// the type has none.
CString DefaultSize(const COptionsMLDR* options, WORD type, BOOL length)
{
    // Tested before the range and the options, so the free type gets "0" even when there are no
    // options.
    if (type == kDataTypeOther)
        return "0";
    if (!options || type < kDataTypeCharacter || type > kDataTypeSound)
        return CString();
    // The options count types from 0, starting at the character type, which is why the range test
    // must come before this subtraction.
    const int index = static_cast<int>(type - kDataTypeCharacter);
    const int value = length ? options->GetTypeLength(index) : options->GetTypeDecimals(index);
    // In the options -1 stands for no default. It becomes an empty text, whereas a default of 0
    // becomes "0".
    if (value == -1)
        return CString();
    CString text;
    text.Format("%ld", static_cast<long>(value));
    return text;
}

} // namespace

// --- Tables and their items -------------------------------------------------------------------

void ReadBackModifiedTables(CDiagramState* state)
{
    CMessageDoc* doc = DocumentOf(state);
    if (!doc)
        return;
    // The tables are gathered into a separate list first, so renaming one during its read-back
    // does not disturb the walk.
    CObList tables;
    doc->CollectObjectsOfType(CTable::kTypeCode, &tables);
    const WORD choice = doc->GetGeneratorChoice();
    for (POSITION pos = tables.GetHeadPosition(); pos;) {
        auto* table = dynamic_cast<CTable*>(tables.GetNext(pos));
        // A negative handle means the table has no counterpart in KX and must not be used as an
        // index there. Passing the address of the local pointer, which is not null, selects the
        // update path.
        if (table && table->GetExchangeHandle() >= 0 && VRKXIsTableModified(table->GetExchangeHandle()))
            ReadBackTable(choice, state, table->GetExchangeHandle(), &table);
    }
}

void ReadBackTable(WORD choice, CDiagramState* state, int kxTable, CTable** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CTable* table = *pointer;
    // With a state, its document is used; without one, the document comes from the table itself.
    CMessageDoc* doc = state ? DocumentOf(state) : table->GetDocument();
    auto get = [kxTable](short key) { return FromKx(VRKXGetTableExtAttValue(kxTable, key, 0)); };
    // Must precede the first setter, since everything below changes the object.
    if (existed)
        table->PrepareModify();
    BOOL refresh = FALSE;
    // Kept from before the name rules run, because RenameItems needs the old table name to find it
    // inside the item names. The items are renamed before they are read back below, so each is
    // then compared under its new name.
    const CString former = table->GetName();
    ApplyNameRules(doc, table, nullptr, get(kxkeys::kName), get(kxkeys::kAlias), existed, refresh);
    // The attributes, key and indexes carry the table's name in theirs.
    if (existed && table->GetName() != former)
        table->RenameItems(former, table->GetName());
    SetTexts(table, get(kxkeys::kLabel).Left(kTableLabelLimit), get(kxkeys::kText), get(kxkeys::kAnnotation));
    ReplaceExtended(table, choice,
                    WalkExtended([kxTable] { return VRKXGetFirstTableExtAttKey(kxTable); },
                                 [kxTable](short key) { return VRKXGetNextTableExtAttKey(kxTable, key); },
                                 [kxTable](short key) { return VRKXGetTableExtAttValue(kxTable, key, 0); }));
    // GetNextAttribute moves the position on before the body runs, so skipping an attribute cannot
    // stall the loop. An index of -1 marks one that has no KX counterpart, such as a composite
    // attribute, and it stays unchanged.
    for (int position = table->GetFirstAttributePos(); position >= 0;) {
        CAttribut* attribute = table->GetNextAttribute(position);
        if (!attribute || attribute->GetKxIndex() == -1)
            continue;
        // Name and alias are noted before the call because ReadBackAttribute does not report its
        // changes. Either difference refreshes the table, whatever the display option says.
        const CString name = attribute->GetName();
        const CString alias = attribute->GetAlias();
        ReadBackAttribute(choice, kxTable, attribute->GetKxIndex(), table, &attribute);
        // Its row is drawn in the table's figure.
        if (attribute->GetName() != name || attribute->GetAlias() != alias)
            refresh = TRUE;
    }
    // Index changes do not ask for a refresh, unlike those of attributes.
    for (int position = table->GetFirstIndexPos(); position >= 0;) {
        CIndex* index = table->GetNextIndex(position);
        if (index && index->GetKxNumber() != -1)
            ReadBackIndex(choice, kxTable, index->GetKxNumber(), table, &index);
    }
    // Done once at the end, so a table with several renamed attributes has its figures refreshed a
    // single time, with all its items up to date.
    RefreshIf(refresh, state, table);
}

void ReadBackAttribute(WORD choice, int kxTable, int kxAttribute, CTable* owner, CAttribut** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CAttribut* attribute = *pointer;
    // The owner's document comes first: an attribute just created has not been attached to a table
    // by this function.
    CMessageDoc* doc = owner ? owner->GetDocument() : attribute->GetDocument();
    auto get = [kxTable, kxAttribute](short key) {
        return FromKx(VRKXGetAttributeExtAttValue(kxTable, kxAttribute, key, 0));
    };
    if (existed)
        attribute->PrepareModify();
    BOOL refresh = FALSE;
    ApplyNameRules(doc, attribute, owner, get(kxkeys::kName), get(kxkeys::kAlias), existed, refresh);
    SetTexts(attribute, get(kxkeys::kLabel), get(kxkeys::kText), get(kxkeys::kAnnotation));
    ReadDataType(attribute, get);
    // Kept for the plug-ins: the read-back only stores them.
    attribute->PrepareModify();
    // The second number keeps its low 16 bits only: 65537 is stored as 1. The flag is reduced to 1
    // or 0.
    attribute->SetKxValues(ToNumber(get(kxkeys::kFirstNumber)), ToNumber(get(kxkeys::kSecondNumber)) & 0xFFFF,
                           IsTrue(get(kxkeys::kFlag)) ? 1 : 0);
    ReadDefinition(attribute, get);
    // KX never receives the constraint name: an empty one keeps the attribute's.
    if (const CString constraint = get(kxkeys::kConstraintName); !constraint.IsEmpty())
        attribute->SetConstraintName(constraint);
    ReadOccurrences(attribute, get(kxkeys::kOccurrences));
    // Values come from KX without their meanings, so a list already in the model is kept rather
    // than replaced by a poorer one. Empty values are skipped.
    if (attribute->GetCodedValueList().IsEmpty()) {
        const int count = VRKXGetValeursCodeesCount(kxTable, kxAttribute);
        for (int i = 0; i < count; ++i) {
            // The buffer is zeroed on each pass, so a value from the pass before cannot be taken
            // for the current one.
            char buffer[1024] = {};
            if (VRKXGetValeurCodee(kxTable, kxAttribute, i, buffer) && buffer[0] != '\0')
                attribute->AddCodedValue(new CValeurCodee(FromKx(buffer), CString()));
        }
    }
    // Comes after the texts, definition and coded values on purpose: the user type overrides them
    // where it has its say, and fills the label only if KX gave none.
    ApplyUserType(attribute, doc, get(kxkeys::kUserType));
    ReplaceExtended(attribute, choice,
                    WalkExtended(
                        [=] { return VRKXGetFirstAttributeExtAttKey(kxTable, kxAttribute); },
                        [=](short key) { return VRKXGetNextAttributeExtAttKey(kxTable, kxAttribute, key); },
                        [=](short key) { return VRKXGetAttributeExtAttValue(kxTable, kxAttribute, key, 0); }));
    (void)refresh; // an attribute has no view to refresh
}

void ReadBackIndex(WORD choice, int kxTable, int kxIndex, CTable* owner, CIndex** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CIndex* index = *pointer;
    // Used for the name rules; the owner also supplies the qualifier of the index name.
    CMessageDoc* doc = owner ? owner->GetDocument() : index->GetDocument();
    auto get = [kxTable, kxIndex](short key) { return FromKx(VRKXGetIndexExtAttValue(kxTable, kxIndex, key, 0)); };
    if (existed)
        index->PrepareModify();
    BOOL refresh = FALSE;
    ApplyNameRules(doc, index, owner, get(kxkeys::kName), get(kxkeys::kAlias), existed, refresh);
    SetTexts(index, get(kxkeys::kLabel), get(kxkeys::kText), get(kxkeys::kAnnotation));
    index->SetUnique(IsTrue(get(kxkeys::kUnique)));
    // Only a new index has its key link reset. An index that existed keeps the key it is attached
    // to, whatever keys 200 and 204 say.
    if (!existed) {
        // The reverse run attaches it to its key once every key is read.
        index->SetKey(nullptr);
        // The primary key mark is tested first, so an index carrying both marks is left pending
        // for the primary key. For a foreign key the name is kept, as a table can have several.
        if (IsTrue(get(kxkeys::kPrimaryKeyIndex)))
            index->SetPendingPrimaryKey(TRUE);
        else if (IsTrue(get(kxkeys::kForeignKeyIndex)))
            index->SetPendingForeignKey(get(kxkeys::kForeignKeyName));
    }
    ReplaceExtended(index, choice,
                    WalkExtended([=] { return VRKXGetFirstIndexExtAttKey(kxTable, kxIndex); },
                                 [=](short key) { return VRKXGetNextIndexExtAttKey(kxTable, kxIndex, key); },
                                 [=](short key) { return VRKXGetIndexExtAttValue(kxTable, kxIndex, key, 0); }));
}

// KX keeps alternate keys apart from indexes, but the model holds both as CIndex. This reads
// through the AK calls and marks the result, where ReadBackIndex uses the index calls and leaves a
// key to be attached.
void ReadBackAlternateKey(WORD choice, int kxTable, int kxKey, CTable* owner, CIndex** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CIndex* index = *pointer;
    CMessageDoc* doc = owner ? owner->GetDocument() : index->GetDocument();
    auto get = [kxTable, kxKey](short key) { return FromKx(VRKXGetAKExtAttValue(kxTable, kxKey, key, 0)); };
    if (existed)
        index->PrepareModify();
    BOOL refresh = FALSE;
    ApplyNameRules(doc, index, owner, get(kxkeys::kName), get(kxkeys::kAlias), existed, refresh);
    SetTexts(index, get(kxkeys::kLabel), get(kxkeys::kText), get(kxkeys::kAnnotation));
    // Uniqueness follows from being an alternate key, so it is set without reading key 201, for
    // existing objects too.
    index->SetUnique(TRUE);
    if (!existed) {
        index->SetKey(nullptr);
        index->SetAlternateKey(TRUE);
        index->SetUnique(TRUE);
    }
    ReplaceExtended(index, choice,
                    WalkExtended([=] { return VRKXGetFirstAKExtAttKey(kxTable, kxKey); },
                                 [=](short key) { return VRKXGetNextAKExtAttKey(kxTable, kxKey, key); },
                                 [=](short key) { return VRKXGetAKExtAttValue(kxTable, kxKey, key, 0); }));
}

void ReadBackPrimaryKey(WORD choice, int kxTable, CTable* owner, CClePrimaire** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CClePrimaire* key = *pointer;
    CMessageDoc* doc = owner ? owner->GetDocument() : key->GetDocument();
    // The table handle alone identifies the primary key in KX, so no key index is needed as for
    // indexes and alternate keys.
    auto get = [kxTable](short k) { return FromKx(VRKXGetPKExtAttValue(kxTable, k, 0)); };
    if (existed)
        key->PrepareModify();
    BOOL refresh = FALSE;
    ApplyNameRules(doc, key, owner, get(kxkeys::kName), get(kxkeys::kAlias), existed, refresh);
    SetTexts(key, get(kxkeys::kLabel), get(kxkeys::kText), get(kxkeys::kAnnotation));
    ReplaceExtended(key, choice,
                    WalkExtended([=] { return VRKXGetFirstPKExtAttKey(kxTable); },
                                 [=](short k) { return VRKXGetNextPKExtAttKey(kxTable, k); },
                                 [=](short k) { return VRKXGetPKExtAttValue(kxTable, k, 0); }));
}

// --- User types and the generation document ---------------------------------------------------

void ReadBackUserType(WORD choice, CDiagramState* state, int kxType, CUserType** pointer)
{
    if (!pointer)
        return;
    // The result is not needed: a user type is filled the same way whether new or existing,
    // without ApplyNameRules or a rename in the document.
    Take(pointer);
    CUserType* type = *pointer;
    CMessageDoc* doc = DocumentOf(state);
    const COptionsMLDR* options = doc ? doc->GetOptionsMLDR() : nullptr;
    auto get = [kxType](short key) { return FromKx(VRKXGetExtTypeExtAttValue(kxType, key, 0)); };
    auto flag = [&](short key) -> WORD { return IsTrue(get(key)) ? 1 : 0; };

    // The name is cut to the length the options allow: with a maximum of 18, a name of 20
    // characters loses its last 2 and one of exactly 18 is unchanged. No options, or a maximum of
    // 0, means no cut.
    CString name = get(kxkeys::kName);
    if (options && options->GetNameMaxLength() > 0 && name.GetLength() >= options->GetNameMaxLength())
        name = name.Left(options->GetNameMaxLength());
    type->SetName(name);
    type->m_strLabel = get(kxkeys::kLabel);
    type->SetLength(get(kxkeys::kLength));
    type->SetDecimals(get(kxkeys::kDecimals));
    type->m_wDataType = static_cast<WORD>(ToNumber(get(kxkeys::kDataType)));
    if (type->m_wDataType == kDataTypeOther)
        type->SetOtherTypeName(get(kxkeys::kOtherTypeName));
    // Defaults fill only what KX left empty, so this must follow the reading of length, decimals
    // and type. A type code of 0 gets no defaults, and DefaultSize may itself answer an empty
    // text.
    if (type->m_wDataType != 0) {
        if (type->m_strLength.IsEmpty())
            type->SetLength(DefaultSize(options, type->m_wDataType, TRUE));
        if (type->m_strDecimals.IsEmpty())
            type->SetDecimals(DefaultSize(options, type->m_wDataType, FALSE));
    }
    // Same rule as for attributes: a count of 3 gives multi-valued with 3 values, a count of 1
    // gives 0 for both.
    const long count = ToNumber(get(kxkeys::kOccurrences));
    type->m_wMultiValued = count > 1 ? 1 : 0;
    type->m_wValueCount = count > 1 ? static_cast<WORD>(count) : 0;
    type->SetFormat(get(kxkeys::kFormat));
    type->m_wStable = flag(kxkeys::kStable);
    type->m_wComputed = flag(kxkeys::kComputed);
    type->m_wUpperCase = flag(kxkeys::kUpperCase);
    type->m_wLowerCase = flag(kxkeys::kLowerCase);
    type->SetMinValue(get(kxkeys::kMinimum));
    type->SetMaxValue(get(kxkeys::kMaximum));
    type->SetDefaultValue(get(kxkeys::kDefault));
    type->m_wCaseSensitive = flag(kxkeys::kCaseSensitive);
    // Values already in the type are kept with their meanings; KX's, which have none here, are
    // used only for an empty list.
    if (type->m_codedValues.IsEmpty()) {
        const int values = VRKXGetTypeValeursCodeesCount(kxType);
        for (int i = 0; i < values; ++i) {
            char buffer[1024] = {};
            if (VRKXGetTypeValeurCodee(kxType, i, buffer))
                type->m_codedValues.AddTail(new CValeurCodee(FromKx(buffer), CString()));
        }
    }
    // With choice 0 the extended attributes are neither removed nor read, unlike in the other
    // read-backs, which replace those of whatever choice they are given.
    if (choice != 0) {
        type->RemoveExtAttributes(choice);
        for (const auto& [key, text] :
             WalkExtended([=] { return VRKXGetFirstExtTypeExtAttKey(kxType); },
                          [=](short key) { return VRKXGetNextExtTypeExtAttKey(kxType, key); },
                          [=](short key) { return VRKXGetExtTypeExtAttValue(kxType, key, 0); }))
            type->SetExtAttribute(choice, key, NewItem(text));
    }
    if (doc)
        doc->SetModifiedFlag(TRUE);
}

void ReadBackDocumentAttributes(WORD choice, CDiagramState* state, int kxDocument)
{
    CMessageDoc* doc = DocumentOf(state);
    if (!doc)
        return;
    // Removing the choice's options first lets an option deleted in KX disappear from the
    // document; options of other choices stay.
    doc->DeleteGeneratorOptions(choice);
    for (const auto& [key, text] :
         WalkExtended([=] { return VRKXGetFirstDocumentExtAttKey(kxDocument); },
                      [=](short key) { return VRKXGetNextDocumentExtAttKey(kxDocument, key); },
                      [=](short key) { return VRKXGetDocumentExtAttValue(kxDocument, key, 0); }))
        doc->SetGeneratorOption(choice, key, NewItem(text));
    doc->SetModifiedFlag(TRUE);
}

// --- Objects of a reverse run: views, rules, tablespaces -----------------------------------------

void ReadBackView(WORD choice, CDiagramState* state, int kxView, CVueSQL** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CVueSQL* sqlView = *pointer;
    CMessageDoc* doc = state ? DocumentOf(state) : sqlView->GetDocument();
    auto get = [kxView](short key) { return FromKx(VRKXGetVueExtAttValue(kxView, key, 0)); };
    if (existed)
        sqlView->PrepareModify();
    BOOL refresh = FALSE;
    // The view's own alias is passed, so KX has no part in it. Only the name can come from KX, and
    // label, text and annotation are not read.
    ApplyNameRules(doc, sqlView, nullptr, get(kxkeys::kName), sqlView->GetAlias(), existed, refresh);
    // The cast makes the template work on the CTable part of the view, the same calls
    // ReadBackTable uses.
    ReplaceExtended(static_cast<CTable*>(sqlView), choice,
                    WalkExtended([=] { return VRKXGetFirstVueExtAttKey(kxView); },
                                 [=](short key) { return VRKXGetNextVueExtAttKey(kxView, key); },
                                 [=](short key) { return VRKXGetVueExtAttValue(kxView, key, 0); }));
    RefreshIf(refresh, state, sqlView);
}

void ReadBackViewColumn(CDiagramState* state, int kxView, int column, CVueSQL* owner, CAttribut** pointer,
                        CString& source, CString& alias)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CAttribut* attribute = *pointer;
    // The owner's document is preferred; the state serves only when no owner is given.
    CMessageDoc* doc = owner ? owner->GetDocument() : DocumentOf(state);
    auto get = [kxView, column](short key) { return FromKx(VRKXGetAttributeVueExtAttValue(kxView, column, key, 0)); };
    // The two output texts are filled as KX gives them, before any name rule. They stay untouched
    // if the function left early on a null pointer. This alias is not the one stored in the
    // attribute, which comes from key 2.
    source = FromKx(VRKXGetAssociatedAttributeVue(kxView, column));
    alias = FromKx(VRKXGetAliasAttributeVue(kxView, column));
    if (existed)
        attribute->PrepareModify();
    BOOL refresh = FALSE;
    const CString name = get(kxkeys::kName);
    // A name such as "T.*" is stored as it stands: the name rules and the owner's qualifier are
    // bypassed, nothing is renamed in the document and no refresh is asked for. The alias still
    // goes through its own check.
    if (name.Find('*') >= 0) {
        // A "*" column: the run names it after its table.
        attribute->SetName(name);
        CString columnAlias = get(kxkeys::kAlias);
        if (doc)
            doc->CheckObjectAlias(CMessageDoc::kLogical, nullptr, &columnAlias, FALSE);
        attribute->SetAlias(columnAlias);
    } else {
        ApplyNameRules(doc, attribute, owner, name, get(kxkeys::kAlias), existed, refresh);
    }
    attribute->SetViewTableAlias(FromKx(VRKXGetAliasTableAttributeVue(kxView, column)));
    SetTexts(attribute, get(kxkeys::kLabel), get(kxkeys::kText), get(kxkeys::kAnnotation));
    ReadDataType(attribute, get);
    ReadDefinition(attribute, get);
    // View columns carry their constraint name under key 111, not 122 as table attributes do; an
    // empty one keeps the attribute's.
    if (const CString constraint = get(kxkeys::kViewConstraintName); !constraint.IsEmpty())
        attribute->SetConstraintName(constraint);
    ReadOccurrences(attribute, get(kxkeys::kOccurrences));
    // Last among the definitions, as in ReadBackAttribute, so that the user type's values win over
    // the column's.
    ApplyUserType(attribute, doc, get(kxkeys::kUserType));
    // Views come from reverse runs of a database or a script: no 4GL choice.
    ReplaceExtended(attribute, 0,
                    WalkExtended(
                        [=] { return VRKXGetFirstAttributeVueExtAttKey(kxView, column); },
                        [=](short key) { return VRKXGetNextAttributeVueExtAttKey(kxView, column, key); },
                        [=](short key) { return VRKXGetAttributeVueExtAttValue(kxView, column, key, 0); }));
    // A column created here has no figures yet, so only an existing one is refreshed.
    RefreshIf(refresh && existed, state, attribute);
}

void ReadBackRule(CDiagramState* state, int kxRule, CRegleGestion** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CRegleGestion* rule = *pointer;
    CMessageDoc* doc = DocumentOf(state);
    if (existed)
        rule->PrepareModify();
    BOOL refresh = FALSE;
    ApplyNameRules(doc, rule, nullptr, FromKx(VRKXGetRegleExtAttValue(kxRule, kxkeys::kName, 0)), rule->GetAlias(),
                   existed, refresh);
    rule->SetLogicalText(FromKx(VRKXGetCodeSourceRegle(kxRule)), FALSE, nullptr, FALSE);
    rule->SetRuleType(static_cast<short>(VRKXGetTypeRegle(kxRule)));
    rule->SetImplementationKind(static_cast<short>(VRKXGetTypeImplementation(kxRule)));
    // Without a document the rule keeps its name, text and kinds but is neither registered nor
    // linked, and it stays with the caller.
    if (!doc)
        return;
    // A new rule the document refuses is deleted and the caller's pointer is reset to null, so a
    // caller must test the pointer after the call.
    if (!existed && !doc->AddObject(rule)) {
        delete rule;
        *pointer = nullptr;
        return;
    }
    // The table was stored under a name that went through the same rules, so the raw KX name has
    // to be checked before the search. If no table matches, the rule stays registered without
    // links.
    CString tableName = FromKx(VRKXGetRegleTableRef(kxRule));
    doc->CheckObjectName(CMessageDoc::kLogical, nullptr, &tableName, FALSE);
    auto* table = dynamic_cast<CTable*>(doc->FindObject(CTable::kTypeCode, tableName));
    if (table) {
        // Each call makes a new leg between the rule and one end, either the table or one of its
        // attributes.
        auto connect = [&](CMethodObject* end) {
            CMessageObject* leg = new CPatteRegle;
            BOOL reuse = TRUE;
            ConnectLink(leg, rule, end, reuse);
        };
        // A rule with no attribute references is linked to the table itself. With references it is
        // linked to the attributes instead: of two names with one found in the table, one leg
        // results, and the unknown name is passed over.
        const int references = VRKXGetReglesAttributsRefCount(kxRule);
        if (references == 0)
            connect(table);
        for (int i = 0; i < references; ++i) {
            CString attributeName = FromKx(VRKXGetRegleAttributRef(kxRule, i));
            doc->CheckObjectName(CMessageDoc::kLogical, nullptr, &attributeName, FALSE);
            if (CAttribut* attribute = table->FindAttribute(attributeName, TRUE))
                connect(attribute);
        }
    }
    RefreshIf(refresh, state, rule);
}

void ReadBackTablespace(CDiagramState* state, int kxTablespace, CStorage** pointer)
{
    if (!pointer)
        return;
    const BOOL existed = Take(pointer);
    CStorage* tablespace = *pointer;
    CMessageDoc* doc = DocumentOf(state);
    if (existed)
        tablespace->PrepareModify();
    BOOL refresh = FALSE;
    ApplyNameRules(doc, tablespace, nullptr, FromKx(VRKXGetTablespaceCode(kxTablespace)), tablespace->GetAlias(),
                   existed, refresh);
    // CStorage serves for both tablespaces and storages; FALSE marks this one as a tablespace,
    // which the search for a storage below relies on.
    tablespace->SetStorageKind(FALSE);
    // As with rules, a refused new object is deleted and the caller's pointer becomes null. An
    // existing tablespace is not added again.
    if (doc && !existed && !doc->AddObject(tablespace)) {
        delete tablespace;
        *pointer = nullptr;
        return;
    }
    // Options are taken over as code and value pairs, in KX's order.
    const int options = VRKXGetTablespaceOptionsCount(kxTablespace);
    for (int i = 0; i < options; ++i)
        tablespace->AddOptionValue(-1, FromKx(VRKXGetTablespaceOptionCode(kxTablespace, i)),
                                   FromKx(VRKXGetTablespaceOptionValeur(kxTablespace, i)));
    // The default storage: a model storage with the same options, else a new one.
    const int storageOptions = doc ? VRKXGetTablespaceStorageOptionsCount(kxTablespace) : 0;
    // A storage is built from KX's options first, so that HasSameOptions can compare it with those
    // of the model. Without a document the count is 0 and this is skipped.
    if (storageOptions > 0) {
        auto* storage = new CStorage;
        storage->SetStorageKind(TRUE);
        for (int i = 0; i < storageOptions; ++i)
            storage->AddOptionValue(-1, FromKx(VRKXGetTablespaceStorageOptionCode(kxTablespace, i)),
                                    FromKx(VRKXGetTablespaceStorageOptionValeur(kxTablespace, i)));
        CStorage* used = nullptr;
        CObList storages;
        doc->CollectObjectsOfType(CStorage::kTypeCode, &storages);
        // The list also holds tablespaces, which share the type code, hence the IsStorage test.
        // The loop ends at the first match, so the earliest storage with equal options is reused.
        for (POSITION pos = storages.GetHeadPosition(); pos && !used;) {
            auto* candidate = dynamic_cast<CStorage*>(storages.GetNext(pos));
            if (candidate && candidate->IsStorage() && candidate->HasSameOptions(storage))
                used = candidate;
        }
        // The built storage has three outcomes: deleted when a match exists, kept by the document
        // when added, or deleted when the document refuses it. In the last case the tablespace's
        // used storage is left as it was.
        if (used) {
            delete storage;
        } else if (doc->AddObject(storage)) {
            used = storage;
        } else {
            delete storage;
        }
        if (used)
            tablespace->SetUsedStorage(used, TRUE);
    }
    RefreshIf(refresh, state, tablespace);
}
