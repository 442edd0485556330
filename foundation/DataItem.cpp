/*
 * Holds the definition of one data item and carries it between the archive, copies, displayed
 * characteristics and exchange texts. Less common parts live in a separately allocated Extras
 * block: EditExtra creates it for writing, reading falls back on a shared empty one, and
 * ReleaseEmptyExtra drops it when nothing is left in it. Numeric codes select a characteristic in
 * the get, set, export and import methods, which must agree on each code's text form.
 * SetCharacteristic mostly writes the fields directly, while ImportCharacteristic and the named
 * setters call PrepareModify before changing them. Names have the form owner.short, split at the
 * first dot.
 */
#include "foundation/DataItem.h"

#include "platform/vrdll/StringIds.h"
#include "records/OptionsGenerales.h"
#include "records/ModelOptions.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "records/ResultatControle.h"
#include "foundation/ProjectHost.h"
#include "foundation/HistoryValue.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CDataItem, CMethodObject, 0)

namespace {

// Object types of the rows of an item's sub-tables.
constexpr WORD kCodedValueRowKind = 54;
constexpr WORD kCompositeRowKind = 55;
constexpr UINT kMinObjectBytes = 2;

// The datation words in the order the texts are compared.
const char* const kDatationNames[] = {"Année", "Mois+Année", "Date", "Date+Heure"};

CString Unsigned(unsigned value)
{
    CString text;
    text.Format("%u", value);
    return text;
}

CString Signed(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// Zero becomes an empty text, so an unset length or decimal count shows as blank rather than as 0.
CString UnsignedOrEmpty(unsigned value) { return value ? Unsigned(value) : CString(); }

// BOOL and DWORD members are archived as 16-bit words. Extracting straight into them would consume
// four bytes and shift every field that follows.
WORD ReadWord(CArchive& ar)
{
    WORD word = 0;
    ar >> word;
    return word;
}

} // namespace

CDataItem::CDataItem() = default;

// The coded values are raw pointers in a list that does not delete its elements, so they must be
// freed before m_extra goes.
CDataItem::~CDataItem() { DeleteCodedValues(); }

// Decides whether the block may be thrown away. A field added to Extras has to be tested here as
// well, or ReleaseEmptyExtra would drop a block in which only that field is set.
BOOL CDataItem::Extras::IsEmpty() const
{
    return codedValues.IsEmpty() && otherTypeName.IsEmpty() && format.IsEmpty() && minValue.IsEmpty() &&
           defaultValue.IsEmpty() && maxValue.IsEmpty() && constraintName.IsEmpty() && ruleLegs.GetCount() == 0 &&
           externalViews.GetSize() == 0 && groups.GetSize() == 0 && components.GetSize() == 0 &&
           itemViewers.GetSize() == 0;
}

// One constant empty block shared by the items that have none of their own, which lets reading
// code do without null tests. It must stay unmodified, since a change would show up in all of
// those items.
const CDataItem::Extras& CDataItem::NoExtras()
{
    static const Extras none;
    return none;
}

// Creates the block on first use and gives its rule legs the item's current document; SetDocument
// keeps them in step afterwards. The reference is valid only until ReleaseEmptyExtra resets the
// block.
CDataItem::Extras& CDataItem::EditExtra()
{
    if (!m_extra) {
        m_extra = std::make_unique<Extras>();
        m_extra->ruleLegs.SetDocument(GetDocument());
    }
    return *m_extra;
}

// Writes one text of the extras through a member pointer. An empty value for an item without
// extras is already what reading returns, so no block is allocated for it.
void CDataItem::SetExtraText(CString Extras::*field, const CString& value)
{
    if (m_extra || !value.IsEmpty())
        EditExtra().*field = value;
}

// Destroys the block when it is empty, so references obtained earlier from EditExtra must not be
// used after this call.
void CDataItem::ReleaseEmptyExtra()
{
    if (m_extra && m_extra->IsEmpty())
        m_extra.reset();
}

// --- Archive ------------------------------------------------------------------------------

void CDataItem::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    const WORD version = ar.GetFileVersion();

    if (ar.IsStoring()) {
        // Storing changes nothing, but the lists' Serialize is not const.
        auto& extra = const_cast<Extras&>(Extra());
        // The sequence and the 16-bit widths are the file format. The reading half below must
        // extract the same fields in the same order, so a change here needs its counterpart there,
        // behind a version test.
        ar << static_cast<WORD>(m_bIdentifier) << static_cast<WORD>(m_bMandatory) << m_wLength << m_wDecimals
           << static_cast<WORD>(m_dwDataType) << extra.otherTypeName << static_cast<WORD>(m_bRepeated)
           << static_cast<WORD>(m_dwOccurrences) << extra.format << static_cast<WORD>(m_dwWordA)
           << static_cast<WORD>(m_dwWordB) << static_cast<WORD>(m_bStable) << static_cast<WORD>(m_bComputed)
           << extra.minValue << extra.defaultValue << extra.maxValue << static_cast<WORD>(m_bHistorisable)
           << m_wDatation << m_wValuesKept << m_wLevel << static_cast<WORD>(m_bCaseSensitive)
           << static_cast<WORD>(m_bUpperCase) << static_cast<WORD>(m_bLowerCase) << extra.constraintName
           << m_wUserType;
        // The composite's id and the link lists stay out of clipboard data; the reading half skips
        // them on the same condition.
        if (!clipboard)
            ar << m_lComposite;
        if (version >= kFirstVersionWithCounters)
            ar << static_cast<LONG>(m_bCounter) << m_lCounterInitial << m_lCounterIncrement;
        ar.WriteCount(static_cast<DWORD>(extra.codedValues.GetCount()));
        for (POSITION pos = extra.codedValues.GetHeadPosition(); pos;)
            ar.WriteObject(extra.codedValues.GetNext(pos));
        if (!clipboard) {
            extra.components.Serialize(ar);
            extra.externalViews.Serialize(ar);
            extra.groups.Serialize(ar);
            extra.ruleLegs.Serialize(ar);
            extra.itemViewers.Serialize(ar);
        }
        return;
    }

    // Read into extras of the item's own, let go again when all came empty.
    Extras& extra = EditExtra();
    m_bIdentifier = ReadWord(ar);
    m_bMandatory = ReadWord(ar);
    ar >> m_wLength >> m_wDecimals;
    m_dwDataType = ReadWord(ar);
    ar >> extra.otherTypeName;
    m_bRepeated = ReadWord(ar);
    m_dwOccurrences = ReadWord(ar);
    ar >> extra.format;
    m_dwWordA = ReadWord(ar);
    m_dwWordB = ReadWord(ar);
    m_bStable = ReadWord(ar);
    m_bComputed = ReadWord(ar);
    ar >> extra.minValue >> extra.defaultValue >> extra.maxValue;
    m_bHistorisable = ReadWord(ar);
    ar >> m_wDatation >> m_wValuesKept >> m_wLevel;
    // Fields that came with later versions are read only when the file has them. For an older file
    // the members keep the values they had before the call.
    if (version >= kFirstVersionWithCaseFlags) {
        m_bCaseSensitive = ReadWord(ar);
        m_bUpperCase = ReadWord(ar);
        m_bLowerCase = ReadWord(ar);
        ar >> extra.constraintName;
    }
    if (version >= kFirstVersionWithUserType)
        ar >> m_wUserType;
    // One condition governs both the composite id here and the five lists at the end, which are
    // separated in the stream by the counter fields and the coded values.
    const BOOL withLists = version >= kFirstVersionWithObjectIds && !clipboard;
    if (withLists)
        ar >> m_lComposite;
    if (version >= kFirstVersionWithCounters) {
        // Unlike the other flags, this one is archived as a 32-bit LONG, so ReadWord would not do.
        LONG flag = 0;
        ar >> flag >> m_lCounterInitial >> m_lCounterIncrement;
        m_bCounter = flag;
    }
    // Frees the values the item may already hold before the archived ones are appended; otherwise
    // reading into a used item would mix both sets.
    DeleteCodedValues();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinObjectBytes);
    // Each value read is owned at once, so a later failure loses nothing.
    for (DWORD i = 0; i < count; ++i)
        if (CValeurCodee* value = ar.ReadObjectOf<CValeurCodee>())
            extra.codedValues.AddTail(value);
    if (withLists) {
        extra.components.Serialize(ar);
        extra.externalViews.Serialize(ar);
        extra.groups.Serialize(ar);
        extra.ruleLegs.Serialize(ar);
        extra.itemViewers.Serialize(ar);
    }
    // Must come last: it may destroy the block that extra refers to.
    ReleaseEmptyExtra();
}

void CDataItem::SetDocument(CMessageDoc* document)
{
    // The rule legs hold their own link to the document, so they have to be moved along with the
    // item. An item without extras needs nothing here, because EditExtra passes the document on
    // when it creates them.
    CMethodObject::SetDocument(document);
    if (m_extra)
        m_extra->ruleLegs.SetDocument(document);
}

// Copies the definition into *copy, creating a plain CDataItem when the caller passes none. An
// object passed in must be a CDataItem or derived from it, since the cast is unchecked. Without
// identity the copy gets the definition but neither the composite's id nor the link lists.
void CDataItem::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CDataItem;
    CMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CDataItem*>(*copy);
    target->m_bIdentifier = m_bIdentifier;
    target->m_wLevel = m_wLevel;
    target->m_bMandatory = m_bMandatory;
    target->m_wLength = m_wLength;
    target->m_wDecimals = m_wDecimals;
    target->m_dwDataType = m_dwDataType;
    target->m_bRepeated = m_bRepeated;
    target->m_dwOccurrences = m_dwOccurrences;
    target->m_bCounter = m_bCounter;
    target->m_lCounterInitial = m_lCounterInitial;
    target->m_lCounterIncrement = m_lCounterIncrement;
    target->m_dwWordA = m_dwWordA;
    target->m_dwWordB = m_dwWordB;
    target->m_bStable = m_bStable;
    target->m_bComputed = m_bComputed;
    target->m_bCaseSensitive = m_bCaseSensitive;
    target->m_bUpperCase = m_bUpperCase;
    target->m_bLowerCase = m_bLowerCase;
    target->m_wUserType = m_wUserType;
    target->m_bHistorisable = m_bHistorisable;
    target->m_wDatation = m_wDatation;
    target->m_wValuesKept = m_wValuesKept;
    if (withIdentity)
        target->m_lComposite = m_lComposite;
    // The extras, made in the copy only when either side has some.
    if (target == this || (!m_extra && !target->m_extra))
        return;
    // The early return above also covers cloning onto itself. Past it, from and to are different
    // blocks; were they the same, DeleteCodedValues would erase the source values before they are
    // copied.
    const Extras& from = Extra();
    Extras& to = target->EditExtra();
    to.otherTypeName = from.otherTypeName;
    to.format = from.format;
    to.minValue = from.minValue;
    to.defaultValue = from.defaultValue;
    to.maxValue = from.maxValue;
    to.constraintName = from.constraintName;
    target->DeleteCodedValues();
    for (POSITION pos = from.codedValues.GetHeadPosition(); pos;) {
        const auto* value = static_cast<const CValeurCodee*>(from.codedValues.GetNext(pos));
        // New objects are needed because each item deletes its own coded values; sharing the
        // pointers would free them twice.
        to.codedValues.AddTail(new CValeurCodee(value->GetValue(), value->GetMeaning()));
    }
    if (withIdentity) {
        from.ruleLegs.CopyTo(to.ruleLegs);
        to.components.Copy(from.components);
        to.externalViews.Copy(from.externalViews);
        to.groups.Copy(from.groups);
        to.itemViewers.Copy(from.itemViewers);
    }
    // The block was created if either side had one, so it may be empty now, for example when the
    // source has no extras and the target held only a format.
    target->ReleaseEmptyExtra();
}

// Uses the inherited form unless the options ask for inverted names for this kind of model. Groups
// keep the inherited form in any case.
CString CDataItem::GetDisplayName(const CString& separator, BOOL withKind) const
{
    const COptionsGenerales* options = GetOptionsGenerales();
    const int kind = m_pDocument ? m_pDocument->GetModelKind() : 0;
    if (!options || !options->GetInvertedNames(kind) || m_wTypeCode == CGroupe::kTypeCode)
        return CMethodObject::GetDisplayName(separator, withKind);
    CString text;
    // An empty separator stands for the default one from the string table.
    if (withKind)
        text = AfxLoadString(GetKindLabelId()) + (separator.IsEmpty() ? AfxLoadString(kIdsSeparator) : separator);
    // Short name first: an item named CLIENT.Nom is shown as Nom.CLIENT.
    return text + ShortName() + "." + OwnerName();
}

// --- Names --------------------------------------------------------------------------------

CString CDataItem::ShortName() const
{
    // The first dot separates the owner, so A.b.c has the short name b.c and the owner A. A name
    // without a dot is entirely short name.
    const int dot = m_strName.Find('.');
    return dot < 0 ? m_strName : m_strName.Mid(dot + 1);
}

CString CDataItem::OwnerName() const
{
    const int dot = m_strName.Find('.');
    return dot < 0 ? CString() : m_strName.Left(dot);
}

// Replaces the part before the first dot and keeps the rest: CLIENT.Nom with the owner FACTURE
// becomes FACTURE.Nom. The document is not notified here, in contrast to RenameShortName.
void CDataItem::SetOwnerName(const CString& ownerName) { SetName(ownerName + "." + ShortName()); }

void CDataItem::RenameShortName(const CString& shortName)
{
    const CString oldName = m_strName;
    SetName(m_strName.Find('.') >= 0 ? OwnerName() + "." + shortName : shortName);
    // The document is told after the name has changed and receives the old one as an argument. The
    // comparison avoids a notification when SetName left the name as it was.
    if (m_strName != oldName && m_pDocument)
        m_pDocument->RenameObject(this, oldName);
}

BOOL CDataItem::Rename(const CString& fullName)
{
    const CString alias = GetAlias();
    const int dot = fullName.Find('.');
    const CString owner = dot < 0 ? CString() : fullName.Left(dot);
    const CString shortName = dot < 0 ? fullName : fullName.Mid(dot + 1);
    BOOL changed = FALSE;
    // The same text is passed as both new and previous name, so the search for a free number is
    // skipped at first. The name rules and the maximum length can still alter it.
    const CString normalized = NormalizeName(shortName, shortName);
    if (owner + "." + normalized != fullName) {
        RenameShortName(normalized);
        changed = TRUE;
    }
    // A FALSE result from the alias check means that the local copy was altered and has to be
    // stored back, which counts as a change too.
    if (m_pDocument) {
        CString checked = alias;
        if (!m_pDocument->CheckObjectAlias(static_cast<short>(m_pDocument->GetModelKind()), nullptr, &checked, FALSE)) {
            SetAlias(checked);
            changed = TRUE;
        }
    }
    return changed;
}

// Returns a short name that passes the document's name check, is free among items of this type and
// owner, and fits the maximum length where that can be reached. It changes nothing in the item.
// Without a document the name comes back untouched.
CString CDataItem::NormalizeName(const CString& shortName, const CString& previousShortName)
{
    CString normalized = shortName;
    if (!m_pDocument)
        return normalized;
    const WORD kind = m_pDocument->GetModelKind();
    m_pDocument->CheckObjectName(static_cast<short>(kind), nullptr, &normalized, FALSE);
    const int maxLength = m_pDocument->GetNameMaxLength();

    const CString prefix = OwnerName() + ".";
    const auto taken = [&](const CString& candidate) {
        return m_pDocument->FindObject(m_wTypeCode, prefix + candidate) != nullptr;
    };
    int counter = 0;
    const auto counterText = [&] { return counter ? Signed(counter) : CString(); };
    CString candidate = normalized;
    // A name differing from the previous one at most in case is not looked up, as the item itself
    // could be the one found. Otherwise numbers are tried: with Nom and Nom1 taken, the result is
    // Nom2.
    if (CompareTextNoCase(normalized, previousShortName) != 0)
        while (taken(candidate)) {
            ++counter;
            candidate = normalized + counterText();
        }
    while (candidate.GetLength() > maxLength) {
        // A maximum no longer than the counter leaves nothing to cut: the
        // name stays long rather than the loop run for ever.
        const int keep = maxLength - counterText().GetLength();
        if (keep <= 0)
            break;
        const CString cut = candidate.Left(keep);
        // The cut name is tried first without a number. With a maximum of 5 and a taken Total, the
        // loop above gives Total1, six characters, so four are kept and Tota is tried. If that is
        // taken too, the counter moves on to 2 and Tota2 fits.
        candidate = cut;
        while (taken(candidate)) {
            ++counter;
            candidate = cut + counterText();
        }
    }
    return candidate;
}

// Translates the user type code brought along by a pasted item into a code of the item's current
// document. The item must already belong to that document. A code that cannot be resolved on
// either side is cleared to 0, since the same number could denote another type here.
void CDataItem::RemapUserType(CUserTypesMap* pastedUserTypes)
{
    if (!m_wUserType)
        return;
    const CUserType* pasted = pastedUserTypes ? pastedUserTypes->FindByCode(m_wUserType) : nullptr;
    CUserTypesMap* own = m_pDocument ? m_pDocument->GetUserTypes() : nullptr;
    if (!pasted || !own) {
        SetUserType(0);
        return;
    }
    // Types are matched by name, because the codes are numbered separately in each model's map.
    if (const CUserType* same = own->FindByName(pasted->m_strName)) {
        SetUserType(same->m_wCode);
        return;
    }
    CUserType* copy = nullptr;
    pasted->CopyTo(copy);
    own->SetLastCode(static_cast<WORD>(own->GetLastCode() + 1));
    copy->m_wCode = own->GetLastCode();
    own->AddType(copy);
    SetUserType(copy->m_wCode);
}

CString CDataItem::UserTypeName() const
{
    // Gives an empty text both for no user type and for a code the document does not know.
    // ExportCharacteristics relies on this to leave code 95 out.
    const CUserTypesMap* types = m_pDocument ? m_pDocument->GetUserTypes() : nullptr;
    const CUserType* type = types && m_wUserType ? types->FindByCode(m_wUserType) : nullptr;
    return type ? type->m_strName : CString();
}

WORD CDataItem::UserTypeCode(const CString& name) const
{
    const CUserTypesMap* types = m_pDocument ? m_pDocument->GetUserTypes() : nullptr;
    const CUserType* type = types ? types->FindByName(name) : nullptr;
    return type ? type->m_wCode : 0;
}

// Looks for a type of this name in the project's other open models, takes the first one found into
// this document's map and returns its code. It returns 0 when there is no map or no match.
// SetCharacteristic calls it after the search in the item's own model has failed.
WORD CDataItem::CopyUserTypeFromOpenModel(const CString& name) const
{
    CUserTypesMap* own = m_pDocument ? m_pDocument->GetUserTypes() : nullptr;
    if (!own)
        return 0;
    for (const CDocumentHeader* header : GetProjectHost().GetProjectModelHeaders()) {
        // A header without a loaded document is passed over; no model is opened for the search.
        const CMessageDoc* other = header ? header->GetDocument() : nullptr;
        if (!other || other == m_pDocument)
            continue;
        const CUserTypesMap* types = other->GetUserTypes();
        const CUserType* type = types ? types->FindByName(name) : nullptr;
        if (!type)
            continue;
        CUserType* copy = nullptr;
        type->CopyTo(copy);
        // The next free code: a code still in use is not taken over.
        WORD code = own->GetLastCode();
        do
            ++code;
        while (own->FindByCode(code) && code != 0xFFFF);
        own->SetLastCode(code);
        copy->m_wCode = code;
        // AddType may answer with a type other than the one offered. The copy is then not in the
        // map and is freed, and the code returned is that of the type kept.
        CUserType* kept = own->AddType(copy);
        if (kept != copy)
            delete copy;
        return kept->m_wCode;
    }
    return 0;
}

// --- Characteristics ----------------------------------------------------------------------

CString CDataItem::DatationText() const { return DatationLabel(m_wDatation); }

CString CDataItem::GetTypeText() const
{
    CString text =
        m_dwDataType == kOtherDataType ? Extra().otherTypeName : AfxLoadString(kIdsFirstShortType + m_dwDataType);
    // A repeated item carries its occurrence count in brackets, so a type labelled X with 3
    // occurrences reads X[3]. SetTypeText takes this form apart again.
    if (m_bRepeated) {
        CString count;
        count.Format("[%d]", static_cast<int>(m_dwOccurrences));
        text += count;
    }
    return text;
}

// Reverse of GetTypeText. It writes the fields without calling PrepareModify, so a caller that
// needs the change recorded does that first, as ImportCharacteristic does. An empty text selects
// the first data type and leaves the repetition alone.
void CDataItem::SetTypeText(const CString& text)
{
    m_dwDataType = kFirstDataType;
    if (text.IsEmpty())
        return;
    CString typeText = text;
    CString occurrenceText;
    BOOL withOccurrences = FALSE;
    const int bracket = text.Find('[');
    if (bracket >= 0) {
        withOccurrences = TRUE;
        occurrenceText = text.Mid(bracket + 1);
        // Drops the last character, taken to be the closing bracket: 3] becomes 3.
        occurrenceText = occurrenceText.Left(occurrenceText.GetLength() - 1);
        typeText = text.Left(bracket);
    }
    // Labels are compared without regard to case. When none matches, code ends one past
    // kLastKnownDataType; if that is kOtherDataType, the text itself is kept as the type name.
    DWORD code = kFirstDataType;
    for (; code <= kLastKnownDataType; ++code)
        if (CompareTextNoCase(typeText, AfxLoadString(kIdsFirstShortType + code)) == 0)
            break;
    m_dwDataType = code;
    if (code == kOtherDataType)
        SetExtraText(&Extras::otherTypeName, typeText);
    if (withOccurrences) {
        const int count = std::atoi(occurrenceText);
        // A count of 1 or less means not repeated and is stored as 0: [3] gives three occurrences
        // and sets the flag, [1] clears both.
        m_dwOccurrences = count <= 1 ? 0 : static_cast<DWORD>(count);
        m_bRepeated = m_dwOccurrences != 0;
    }
}

// Joins the values with commas and adds the separator and meaning only where a meaning exists.
// With ':' the pairs (M, Male) and (X, no meaning) give M:Male,X.
CString CDataItem::CodedValuesText(char separator) const
{
    CString text;
    for (POSITION pos = Extra().codedValues.GetHeadPosition(); pos;) {
        const BOOL first = pos == Extra().codedValues.GetHeadPosition();
        const auto* value = static_cast<const CValeurCodee*>(Extra().codedValues.GetNext(pos));
        if (!first)
            text += ",";
        text += value->GetValue();
        if (!value->GetMeaning().IsEmpty())
            text += CString(separator) + value->GetMeaning();
    }
    return text;
}

// Replaces the whole set of coded values, so an empty text simply clears it. The separator has to
// be the one the text was written with: ':' for characteristics, ';' for exchange texts.
void CDataItem::SetCodedValuesText(const CString& text, char separator)
{
    DeleteCodedValues();
    if (text.IsEmpty())
        return;
    // The bound includes the text's length so that an empty last entry counts: "A," gives A and
    // then an empty value at start = 2. After the last entry start is length + 1 and the loop
    // ends.
    for (int start = 0; start <= text.GetLength();) {
        int end = text.Find(',', start);
        if (end < 0)
            end = text.GetLength();
        const CString entry = text.Mid(start, end - start);
        const int split = entry.Find(separator);
        if (split < 0)
            EditExtra().codedValues.AddTail(new CValeurCodee(entry, CString()));
        else
            EditExtra().codedValues.AddTail(new CValeurCodee(entry.Left(split), entry.Mid(split + 1)));
        start = end + 1;
    }
}

namespace {

// The item's entry in the external view or data group asked about, if any.
const CItemRepeat* EntryIn(const CMessageObject* asked, const CDataItem* item)
{
    // The MFC cast macro takes a non-const pointer; the object is only searched, not changed.
    auto* container = const_cast<CMessageObject*>(asked);
    int index = -1;
    if (const auto* view = DYNAMIC_DOWNCAST(CVueExterne, container))
        return view->FindEntryOf(item, index);
    if (const auto* group = DYNAMIC_DOWNCAST(CGroupe, container))
        return group->FindEntryOf(item, index);
    return nullptr;
}

} // namespace

int CDataItem::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int row,
                                 BOOL formatted)
{
    // The rows of the item's sub-tables: its coded values, and its composite.
    if (kind == kCodedValueRowKind)
        return GetCodedValueRowCharacteristic(code, text, row);
    if (kind == kCompositeRowKind) {
        // The parent is asked with its own type code as the kind, so it answers about itself
        // instead of going on to its own composite. An item without a parent has no such row.
        CDataItem* composite = GetParent();
        return composite ? composite->GetCharacteristic(context, composite->GetTypeCode(), code, text, row, formatted)
                         : kCaractNone;
    }
    const auto* contextObject = DYNAMIC_DOWNCAST(CMessageObject, context);
    // Inside an external view or a group, codes 32 and 233 describe the item's entry there rather
    // than the item itself.
    const BOOL inViewOrGroup =
        contextObject && (contextObject->GetTypeCode() == CVueExterne::kTypeCode ||
                          contextObject->GetTypeCode() == CGroupe::kTypeCode);
    switch (code) {
    case 1: text = ShortName(); return kCaractText;
    case 21:
        if (!formatted) {
            text = YesNoText(m_bHistorisable);
            return kCaractYesNo;
        }
        // A historised item keeping 3 values with the datation Date reads 3/Date; one that is not
        // historised gives the plain "no" text.
        text = m_bHistorisable ? Unsigned(m_wValuesKept) + "/" + DatationText() : YesNoText(FALSE);
        return kCaractText;
    case 22: text = m_bHistorisable ? DatationText() : CString(); return kCaractText;
    case 23: text = m_bHistorisable ? Unsigned(m_wValuesKept) : CString(); return kCaractNumber;
    case 31: text = YesNoText(m_bIdentifier); return kCaractYesNo;
    case 32:
        if (inViewOrGroup) {
            const CItemRepeat* entry = EntryIn(contextObject, this);
            // Mandatory here means a minimum repeat that parses to something other than zero. An
            // item without an entry, or with a non-numeric minimum, reads as not mandatory.
            text = YesNoText(entry && std::atoi(static_cast<LPCTSTR>(entry->GetMinRepeat())) != 0);
            return kCaractYesNo;
        }
        text = YesNoText(m_bMandatory);
        return kCaractYesNo;
    case 33: text = UnsignedOrEmpty(m_wLength); return kCaractNumber;
    case 34: text = UnsignedOrEmpty(m_wDecimals); return kCaractNumber;
    case 35: text = GetTypeText(); return kCaractText;
    case 36: text = Extra().format; return kCaractText;
    case 39: text = Extra().minValue; return kCaractText;
    case 40: text = Extra().defaultValue; return kCaractText;
    case 41: text = Extra().maxValue; return kCaractText;
    case 74: text = Extra().constraintName; return kCaractText;
    case 37: text = YesNoText(m_bStable); return kCaractYesNo;
    case 38: text = YesNoText(m_bComputed); return kCaractYesNo;
    case 71: text = YesNoText(m_bCaseSensitive); return kCaractYesNo;
    case 72: text = YesNoText(m_bUpperCase); return kCaractYesNo;
    case 73: text = YesNoText(m_bLowerCase); return kCaractYesNo;
    case 110: text = YesNoText(m_bCounter); return kCaractYesNo;
    case 49: {
        const CString values = CodedValuesText(':');
        // The list is wrapped in parentheses, as in (M:Male,X), and SetCharacteristic strips them
        // again. Without values the text is empty, not a bare pair of parentheses.
        text = Extra().codedValues.IsEmpty() ? CString() : "(" + values + ")";
        return kCaractText;
    }
    case 95: text = UserTypeName(); return kCaractText;
    case 111: text = Signed(m_lCounterInitial); return kCaractSigned;
    case 112: text = Signed(m_lCounterIncrement); return kCaractSigned;
    case 233:
        if (inViewOrGroup) {
            const CItemRepeat* entry = EntryIn(contextObject, this);
            text = entry ? entry->GetMaxRepeat() : CString();
            return kCaractText;
        }
        return CMethodObject::GetCharacteristic(context, kind, code, text, row, formatted);
    default: return CMethodObject::GetCharacteristic(context, kind, code, text, row, formatted);
    }
}

int CDataItem::GetCodedValueRowCharacteristic(WORD code, CString& text, int row) const
{
    // A row that is negative or past the last value gives a null position and so kCaractNone. For
    // an existing row, codes other than 1 and 49 still answer as text, but empty.
    POSITION pos = row >= 0 ? Extra().codedValues.FindIndex(row) : nullptr;
    if (!pos)
        return kCaractNone;
    const auto* value = static_cast<const CValeurCodee*>(Extra().codedValues.GetAt(pos));
    text = code == 1 ? value->GetValue() : code == 49 ? value->GetMeaning() : CString();
    return kCaractText;
}

// Takes the texts in the form GetCharacteristic returns them and stores most of them without
// PrepareModify. Code 1 goes through RenameShortName so that the document learns of the new name.
void CDataItem::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 1: {
        const CString shortName = ShortName();
        if (text == shortName)
            return;
        // A change of case alone is let through before the lookup, which could find this very
        // item. Any other name already used under the same owner is refused silently.
        if (CompareTextNoCase(text, shortName) == 0 || !m_pDocument ||
            !m_pDocument->FindObject(m_wTypeCode, OwnerName() + "." + text))
            RenameShortName(text);
        return;
    }
    case 21: SetHistoryFromText(text, m_bHistorisable, m_wValuesKept, m_wDatation); return;
    case 22:
        // A text matching none of the four names leaves the datation unchanged.
        for (WORD value = 0; value < 4; ++value)
            if (CompareTextNoCase(text, kDatationNames[value]) == 0) {
                m_wDatation = value;
                return;
            }
        return;
    case 23: m_wValuesKept = static_cast<WORD>(std::atol(text)); return;
    case 31: m_bIdentifier = IsYesText(text); return;
    case 32: m_bMandatory = IsYesText(text); return;
    case 37: m_bStable = IsYesText(text); return;
    case 38: m_bComputed = IsYesText(text); return;
    case 71: m_bCaseSensitive = IsYesText(text); return;
    case 72: m_bUpperCase = IsYesText(text); return;
    case 73: m_bLowerCase = IsYesText(text); return;
    case 110: m_bCounter = IsYesText(text); return;
    case 33: m_wLength = static_cast<WORD>(std::atol(text)); return;
    case 34: m_wDecimals = static_cast<WORD>(std::atol(text)); return;
    case 111: m_lCounterInitial = std::atoi(text); return;
    case 112: m_lCounterIncrement = std::atoi(text); return;
    case 36: SetExtraText(&Extras::format, text); return;
    case 39: SetExtraText(&Extras::minValue, text); return;
    case 40: SetExtraText(&Extras::defaultValue, text); return;
    case 41: SetExtraText(&Extras::maxValue, text); return;
    case 74: SetExtraText(&Extras::constraintName, text); return;
    case 35: SetTypeText(text); return;
    case 49:
        // Without its parentheses.
        SetCodedValuesText(text.IsEmpty() ? text : text.Mid(1, text.GetLength() - 2), ':');
        return;
    case 95:
        // The item's own model is searched first and the other open models next. If neither knows
        // the name, the current user type stays, whereas ImportCharacteristic clears it.
        if (const WORD userType = UserTypeCode(text)) {
            m_wUserType = userType;
            return;
        }
        if (const WORD userType = CopyUserTypeFromOpenModel(text))
            m_wUserType = userType;
        return;
    default: CMethodObject::SetCharacteristic(code, text); return;
    }
}

void CDataItem::SetImportedCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 31:
        // Only "O" has an effect, turning the identifier flag on together with stable and
        // mandatory; any other text leaves the flags as they are.
        if (CompareTextNoCase(text, "O") == 0)
            SetIdentifier(TRUE);
        return;
    case 33: {
        // A missing or non-numeric length parses as 0 and goes to the branch that resets the
        // decimals along with the length.
        const int length = std::atoi(text);
        if (length)
            SetLength(static_cast<WORD>(length));
        else
            ApplyTypeDefaults();
        return;
    }
    case 35: {
        // Only the first character counts, and its case matters. An empty text or another letter
        // falls through to 365.
        const char first = text.IsEmpty() ? '\0' : text[0];
        SetDataType(first == 'D' ? 376 : first == 'E' ? 371 : first == 'M' ? 375 : first == 'N' ? 372 : 365);
        return;
    }
    case 36: SetFormat(text); return;
    case 39: SetMinValue(text); return;
    case 40: SetDefaultValue(text); return;
    case 41: SetMaxValue(text); return;
    default: CMethodObject::SetImportedCharacteristic(code, text); return;
    }
}

void CDataItem::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMethodObject::ExportCharacteristics(receiver, parent);
    // The order matters if the texts are imported in sequence: setting 31 overwrites the stable
    // and mandatory flags, so 32 and 37 have to come after it to restore their real values.
    ExportExchangeTexts(receiver, parent,
                        {31, 50, 32, 33, 34, 96, 36, 37, 38, 39, 40, 41, 71, 72, 73, 74, 21, 22, 23, 110, 111, 112});
    // 95 only for a user type that is set and known.
    if (!GetExchangeText(95).IsEmpty())
        ExportExchangeTexts(receiver, parent, {95});
    // The type text comes after the repeated flag (96), because its bracketed count sets that flag
    // again on import.
    ExportExchangeTexts(receiver, parent, {35, 49});
}

// Gives the raw form used for exchange, which differs from GetCharacteristic: the datation is its
// number rather than its label, the history settings are given even when history is off, and coded
// values use ';' without parentheses. ImportCharacteristic must be able to read whatever is
// written here.
CString CDataItem::GetExchangeText(WORD code) const
{
    switch (code) {
    case 31: return FlagToText(m_bIdentifier);
    case 50: return Unsigned(m_wLevel);
    case 32: return FlagToText(m_bMandatory);
    case 33: return Unsigned(m_wLength);
    case 34: return Unsigned(m_wDecimals);
    case 96: return FlagToText(m_bRepeated);
    case 36: return Extra().format;
    case 37: return FlagToText(m_bStable);
    case 38: return FlagToText(m_bComputed);
    case 39: return Extra().minValue;
    case 40: return Extra().defaultValue;
    case 41: return Extra().maxValue;
    case 71: return FlagToText(m_bCaseSensitive);
    case 72: return FlagToText(m_bUpperCase);
    case 73: return FlagToText(m_bLowerCase);
    case 74: return Extra().constraintName;
    case 21: return FlagToText(m_bHistorisable);
    case 22: return Unsigned(m_wDatation);
    case 23: return Unsigned(m_wValuesKept);
    case 110: return FlagToText(m_bCounter);
    case 111: return Signed(m_lCounterInitial);
    case 112: return Signed(m_lCounterIncrement);
    case 95: return UserTypeName();
    case 35: return GetTypeText();
    case 49: return CodedValuesText(';');
    default: return CMethodObject::GetExchangeText(code);
    }
}

void CDataItem::ImportCharacteristic(WORD code, const CString& text)
{
    // Flags are on only for exactly "1"; any other text, an empty one included, turns them off.
    const BOOL flag = text == "1";
    switch (code) {
    case 31: SetIdentifier(flag); return;
    case 50:
        // Cases without a setter that records the change call PrepareModify themselves, before
        // touching the field.
        PrepareModify();
        m_wLevel = static_cast<WORD>(std::atoi(text));
        return;
    case 32: SetMandatory(flag); return;
    case 33: SetLength(static_cast<WORD>(std::atoi(text))); return;
    case 34: SetDecimals(static_cast<WORD>(std::atoi(text))); return;
    case 96: SetRepeated(flag); return;
    case 36: SetFormat(text); return;
    case 37: SetStable(flag); return;
    case 38: SetComputed(flag); return;
    case 39: SetMinValue(text); return;
    case 40: SetDefaultValue(text); return;
    case 41: SetMaxValue(text); return;
    case 71: SetCaseSensitive(flag); return;
    case 72: SetUpperCase(flag); return;
    case 73: SetLowerCase(flag); return;
    case 74: SetConstraintName(text); return;
    case 21:
        PrepareModify();
        m_bHistorisable = flag;
        return;
    case 22:
        PrepareModify();
        m_wDatation = static_cast<WORD>(std::atoi(text));
        return;
    case 23:
        PrepareModify();
        m_wValuesKept = static_cast<WORD>(std::atoi(text));
        return;
    case 110: SetCounter(flag); return;
    case 111: SetCounterInitialValue(std::atoi(text)); return;
    case 112: SetCounterIncrement(std::atoi(text)); return;
    // A name unknown to this document gives code 0 and so removes the user type; other open models
    // are not searched here.
    case 95: SetUserType(UserTypeCode(text)); return;
    case 35:
        PrepareModify();
        SetTypeText(text);
        return;
    case 49:
        PrepareModify();
        SetCodedValuesText(text, ';');
        return;
    default: CMethodObject::ImportCharacteristic(code, text); return;
    }
}

int CDataItem::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    for (WORD code : {31, 32, 33, 34, 35, 95, 36, 37, 38, 39, 40, 41, 21, 71, 72, 73, 49})
        differs = CompareEquivalents(code, list) || differs;
    return differs;
}

// --- Definition setters -------------------------------------------------------------------

void CDataItem::SetIdentifier(BOOL identifier)
{
    // Compares truth values rather than numbers, since a flag read from an archive can be any
    // nonzero word. Returning early also leaves the stable and mandatory flags alone when nothing
    // changes.
    if (!identifier == !m_bIdentifier)
        return;
    PrepareModify();
    m_bIdentifier = identifier;
    // Both flags follow the identifier in either direction, so clearing it clears them too, even
    // if they had been set separately. Code restoring all three has to set the identifier first.
    SetStable(identifier);
    SetMandatory(identifier);
    ResetViewerStyles();
}

void CDataItem::ApplyTypeDefaults()
{
    PrepareModify();
    m_wLength = 0;
    m_wDecimals = 0;
}

void CDataItem::SetMandatory(BOOL mandatory)
{
    PrepareModify();
    m_bMandatory = mandatory;
    // The viewers' styles are reset after the new value is stored; the macro-generated setters
    // below do not do this.
    ResetViewerStyles();
}

// Generates setters that record the change before storing the value. They make no comparison, so
// storing an equal value also counts as a modification.
#define VR_DATA_ITEM_SETTER(Name, Type, field) \
    void CDataItem::Name(Type value)           \
    {                                          \
        PrepareModify();                       \
        field = value;                         \
    }

// Same order for texts held in the extras; storing an empty text in an item without extras creates
// no block.
#define VR_DATA_ITEM_TEXT_SETTER(Name, field) \
    void CDataItem::Name(const CString& value) \
    {                                          \
        PrepareModify();                       \
        SetExtraText(&Extras::field, value);   \
    }

VR_DATA_ITEM_SETTER(SetLength, WORD, m_wLength)
VR_DATA_ITEM_SETTER(SetDecimals, WORD, m_wDecimals)
VR_DATA_ITEM_SETTER(SetDataType, DWORD, m_dwDataType)
VR_DATA_ITEM_TEXT_SETTER(SetOtherTypeName, otherTypeName)
VR_DATA_ITEM_SETTER(SetRepeated, BOOL, m_bRepeated)
VR_DATA_ITEM_SETTER(SetOccurrences, DWORD, m_dwOccurrences)
VR_DATA_ITEM_TEXT_SETTER(SetFormat, format)
VR_DATA_ITEM_SETTER(SetCounter, BOOL, m_bCounter)
VR_DATA_ITEM_SETTER(SetCounterInitialValue, LONG, m_lCounterInitial)
VR_DATA_ITEM_SETTER(SetCounterIncrement, LONG, m_lCounterIncrement)
VR_DATA_ITEM_SETTER(SetStable, BOOL, m_bStable)
VR_DATA_ITEM_SETTER(SetComputed, BOOL, m_bComputed)
VR_DATA_ITEM_TEXT_SETTER(SetMinValue, minValue)
VR_DATA_ITEM_TEXT_SETTER(SetDefaultValue, defaultValue)
VR_DATA_ITEM_TEXT_SETTER(SetMaxValue, maxValue)
VR_DATA_ITEM_SETTER(SetCaseSensitive, BOOL, m_bCaseSensitive)
VR_DATA_ITEM_SETTER(SetUpperCase, BOOL, m_bUpperCase)
VR_DATA_ITEM_SETTER(SetLowerCase, BOOL, m_bLowerCase)
VR_DATA_ITEM_TEXT_SETTER(SetConstraintName, constraintName)
VR_DATA_ITEM_SETTER(SetUserType, WORD, m_wUserType)
VR_DATA_ITEM_SETTER(SetHistorised, BOOL, m_bHistorisable)
VR_DATA_ITEM_SETTER(SetDatation, WORD, m_wDatation)
VR_DATA_ITEM_SETTER(SetValuesKept, WORD, m_wValuesKept)

#undef VR_DATA_ITEM_SETTER
#undef VR_DATA_ITEM_TEXT_SETTER

// --- Coded values -------------------------------------------------------------------------

void CDataItem::DeleteCodedValues()
{
    // Frees the objects first and then empties the list, so no dangling pointers remain. The
    // extras block itself stays, because callers go on to fill it.
    if (!m_extra)
        return;
    for (POSITION pos = m_extra->codedValues.GetHeadPosition(); pos;)
        delete m_extra->codedValues.GetNext(pos);
    m_extra->codedValues.RemoveAll();
}

// Takes ownership: the value must come from new and is deleted with the item or when its list is
// replaced.
void CDataItem::AddCodedValue(CValeurCodee* value)
{
    SetModified(TRUE);
    EditExtra().codedValues.AddTail(value);
}

// Fills the array with fresh copies that the caller has to delete. RemoveAll drops pointers
// already in the array without freeing them.
void CDataItem::GetCodedValues(CObArray& values) const
{
    values.RemoveAll();
    for (POSITION pos = Extra().codedValues.GetHeadPosition(); pos;) {
        const auto* value = static_cast<const CValeurCodee*>(Extra().codedValues.GetNext(pos));
        values.Add(new CValeurCodee(value->GetValue(), value->GetMeaning()));
    }
}

void CDataItem::RunDataTypeChecks(CResultatControle* run, short type)
{
    // Adds a message only when the condition holds and that check is active for the given type;
    // run must not be null once a condition holds.
    const auto check = [&](short code, bool hit) {
        if (hit && run->IsCheckActive(code, type, 0))
            run->AddMessage(this, code, CString());
    };
    check(24, m_bComputed && !HasComputingRule());
    check(39, m_wLength == 0);
    // The type check fires for a code outside the range from kFirstDataType to kOtherDataType, and
    // for the "other" type when no name has been given for it.
    check(40, (m_dwDataType == kOtherDataType && Extra().otherTypeName.IsEmpty()) || m_dwDataType < kFirstDataType ||
                  m_dwDataType > kOtherDataType);
}
