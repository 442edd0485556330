/*
 * Keeps the sizes, the occurrence count and the owned list of state types of a data object, and
 * carries them through archives, copies, characteristics, checks and comparisons. Characteristics
 * travel as text under number codes: 26 is the estimated size, 27 the calculated size and 28 the
 * occurrences, while 29 and 30 are volumes worked out on request. State types belong to
 * m_stateTypes and are deleted with the object, so code that takes one out of the list must take
 * over its ownership. UpdateStatesFromProcessingModels gathers matching state objects from other
 * models, opening these when needed, and MergeStateObjects folds them into that list.
 */
#include "foundation/DataObject.h"

#include "records/ResultatControle.h"
#include "document/DocumentHeader.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/SharedUtilities.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/EventPump.h"

#include <cstdlib>
#include <utility>
#include <vector>

// The schema number stays 0; Serialize tells the file layouts apart by the archive's file version.
IMPLEMENT_SERIAL(CDataObject, CMasterObject, 0)

namespace {

// An object reference takes at least its 16-bit tag.
constexpr UINT kMinObjectBytes = 2;

// Zero stands for "not given" and is shown as empty text.
CString SizeText(DWORD value)
{
    return value ? ULongToText(value) : CString();
}

// Size x 0.001 x occurrences, truncated toward zero; empty when a factor is 0.
CString VolumeText(DWORD size, DWORD occurrences)
{
    // Tested on the factors, not on the result: 100 x 0.001 x 5 = 0.5 gives "0", while a missing
    // factor gives empty text.
    if (!size || !occurrences)
        return CString();
    CString text;
    // Computed in double and printed as 64 bits, since the product of two DWORDs can exceed 32
    // bits. Example: 250 x 0.001 x 30 = 7.5 gives "7".
    text.Format("%lld", static_cast<long long>(static_cast<double>(size) * 0.001 * occurrences));
    return text;
}

// Reading stops at the first character that is not part of the number, so "12 KB" gives 12; text
// without a leading number gives 0.
DWORD ReadNumber(const CString& text) { return static_cast<DWORD>(std::atol(text)); }

} // namespace

CDataObject::CDataObject() = default;

CDataObject::~CDataObject() { DeleteStateTypes(); }

// --- Archive and copy ---------------------------------------------------------------------

void CDataObject::Serialize(CArchive& ar)
{
    // Fields are read back in the order they are written, so a new field needs its own file
    // version test in the loading half.
    CMasterObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dwEstimatedSize << m_dwOccurrences << m_dwCalculatedSize;
        // The count goes before the objects because loading relies on it to know how many to read.
        ar.WriteCount(static_cast<DWORD>(m_stateTypes.GetCount()));
        for (POSITION pos = m_stateTypes.GetHeadPosition(); pos;)
            ar.WriteObject(m_stateTypes.GetNext(pos));
        return;
    }

    const WORD version = ar.GetFileVersion();
    ar >> m_dwEstimatedSize >> m_dwOccurrences >> m_dwCalculatedSize;
    // The oldest files end here for this class; reading on would consume the data of whatever
    // follows.
    if (version < kFirstVersionWithDataObjectLinks)
        return;
    // These two names are no longer written, but files of the versions in between contain them, so
    // they must be read to reach the count.
    if (version < kFirstVersionWithoutLinkedObjectNames)
        ar >> m_strLinkedObject >> m_strLinkedModel;
    // A null reference is skipped when reading, so the list can end up shorter than this count.
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinObjectBytes);
    // Each state type read is owned at once, so a later failure loses nothing.
    for (DWORD i = 0; i < count; ++i)
        if (CTypeEtat* stateType = ar.ReadObjectOf<CTypeEtat>())
            m_stateTypes.AddTail(stateType);
}

// A derived class can pass an object it has already made; only a null pointer gets a plain
// CDataObject. The object passed must be a CDataObject or derived from it, as the cast below is
// not checked.
void CDataObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CDataObject;
    CMasterObject::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CDataObject*>(*copy);
    target->m_dwEstimatedSize = m_dwEstimatedSize;
    target->m_dwCalculatedSize = m_dwCalculatedSize;
    target->m_dwOccurrences = m_dwOccurrences;
    target->CopyStateTypesFrom(*this);
}

// Replaces the whole list with copies of the types and their states.
void CDataObject::CopyStateTypesFrom(const CDataObject& source)
{
    // Without this test, copying from itself would delete the very list about to be read.
    if (&source == this)
        return;
    DeleteStateTypes();
    for (POSITION pos = source.m_stateTypes.GetHeadPosition(); pos;) {
        const auto* stateType = static_cast<const CTypeEtat*>(source.m_stateTypes.GetNext(pos));
        CObList states;
        for (POSITION s = stateType->GetStates().GetHeadPosition(); s;) {
            // New items are made so that no state is shared between the two objects.
            const auto* state = static_cast<const CEtatItem*>(stateType->GetStates().GetNext(s));
            states.AddTail(new CEtatItem(state->GetName(), state->GetDescription()));
        }
        m_stateTypes.AddTail(new CTypeEtat(stateType->GetName(), stateType->GetDescription(), states));
    }
}

// A null entry, one of another class or one whose word is 0 changes no mark. The entry's sub-model
// code is one below the number used by the view list, so code 2 marks sub-model 3.
void CDataObject::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMasterObject::InitPlacedFigure(source, figure, placementEntry);
    // The entry's word marks the main object of the sub-model it was drawn in.
    if (const auto* record = DYNAMIC_DOWNCAST(CVueFigure, placementEntry); record && record->m_wWord != 0)
        SetMainObjectOfSubModel(record->GetSubModelCode() + 1, TRUE);
}

// --- Characteristics ------------------------------------------------------------------------

int CDataObject::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                   BOOL formatted)
{
    // For state objects the index selects a row of the state table; otherwise the code refers to
    // the data object itself.
    if (kind == CEtatObject::kTypeCode)
        return GetStateRowCharacteristic(code, text, index);
    switch (code) {
    case 26: text = SizeText(m_dwEstimatedSize); return kCaractNumber;
    case 27: text = SizeText(m_dwCalculatedSize); return kCaractNumber;
    case 28: text = SizeText(m_dwOccurrences); return kCaractNumber;
    case 29: text = VolumeText(m_dwEstimatedSize, m_dwOccurrences); return kCaractNumber;
    case 30: text = VolumeText(m_dwCalculatedSize, m_dwOccurrences); return kCaractNumber;
    default: return CMasterObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

// Presents state types and states as one table with a row per state. With type A holding x and y,
// and B holding z, the rows read A x, then a blank type with y, then B z.
int CDataObject::GetStateRowCharacteristic(WORD code, CString& text, int row) const
{
    text.Empty();
    CObList types, states;
    // Both lists have the same length, so one index finds a state and its type.
    ListStates(types, states);
    // An index outside the table, such as -1, gives empty text and no error.
    if (row < 0 || row >= states.GetCount())
        return kCaractText;
    const auto* stateType = static_cast<const CTypeEtat*>(types.GetAt(types.FindIndex(row)));
    const auto* state = static_cast<const CEtatItem*>(states.GetAt(states.FindIndex(row)));
    // Compares pointers, not names, so two types of the same name still each show their heading.
    const BOOL firstOfType = row == 0 || types.GetAt(types.FindIndex(row - 1)) != stateType;
    switch (code) {
    case 1: text = state->GetName(); return kCaractText;
    case 35:
        if (firstOfType)
            text = stateType->GetName();
        return kCaractText;
    case 5:
        if (firstOfType)
            text = stateType->GetDescription();
        return kCaractText;
    case 8: text = state->GetDescription(); return kCaractLongText;
    default: return kCaractText;
    }
}

// Writes the members directly, where the two import methods below go through the setters and so
// ModifyField. The calculated size, code 27, is left to the base class.
void CDataObject::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 26: m_dwEstimatedSize = ReadNumber(text); return;
    case 28: m_dwOccurrences = ReadNumber(text); return;
    default: CMasterObject::SetCharacteristic(code, text); return;
    }
}

// Like SetCharacteristic, it does not take the calculated size itself.
void CDataObject::SetImportedCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 26: SetEstimatedSize(ReadNumber(text)); return;
    case 28: SetOccurrences(ReadNumber(text)); return;
    default: CMasterObject::SetImportedCharacteristic(code, text); return;
    }
}

// Differs from SetImportedCharacteristic in also accepting the calculated size.
void CDataObject::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 26: SetEstimatedSize(ReadNumber(text)); return;
    case 27: SetCalculatedSize(ReadNumber(text)); return;
    case 28: SetOccurrences(ReadNumber(text)); return;
    default: CMasterObject::ImportCharacteristic(code, text); return;
    }
}

// Goes straight to CMessageObject, so link handling in CMasterObject, if it has its own, is passed
// over.
void CDataObject::ExportLinks(CImpexpTarget* receiver, LPARAM parent) { CMessageObject::ExportLinks(receiver, parent); }

void CDataObject::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMasterObject::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {27, 26, 28});
}

// Unlike GetCharacteristic, zero is converted as a number too, so an exchanged value does not lose
// its zero to empty text.
CString CDataObject::GetExchangeText(WORD code) const
{
    switch (code) {
    case 26: return ULongToText(m_dwEstimatedSize);
    case 27: return ULongToText(m_dwCalculatedSize);
    case 28: return ULongToText(m_dwOccurrences);
    default: return CMasterObject::GetExchangeText(code);
    }
}

// Messages added here do not alter the returned value, which is the base class's alone.
int CDataObject::RunChecks(CResultatControle* run)
{
    const int result = CMasterObject::RunChecks(run);
    if (!run)
        return result;
    const short type = static_cast<short>(m_wTypeCode);
    // One known size is enough: the message appears only when both the estimated and the
    // calculated size are 0.
    if (run->IsCheckActive(13, type, 0) && m_dwEstimatedSize == 0 && m_dwCalculatedSize == 0)
        run->AddMessage(this, 13, CString());
    if (run->IsCheckActive(14, type, 0) && m_dwOccurrences == 0)
        run->AddMessage(this, 14, CString());
    return result;
}

int CDataObject::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMasterObject::CompareForConsolidation(list);
    // The comparison stands left of the "||" on purpose: the other way round, an earlier
    // difference would skip it and the list would miss what it adds. The calculated size is not
    // compared.
    differs = CompareEquivalents(26, list) || differs;
    differs = CompareEquivalents(28, list) || differs;
    return differs;
}

// --- Sizes ----------------------------------------------------------------------------------

void CDataObject::SetEstimatedSize(DWORD size)
{
    ModifyField(m_dwEstimatedSize, size);
}

void CDataObject::SetCalculatedSize(DWORD size)
{
    ModifyField(m_dwCalculatedSize, size);
}

void CDataObject::SetOccurrences(DWORD count)
{
    ModifyField(m_dwOccurrences, count);
}

// --- Items ----------------------------------------------------------------------------------

CString CDataObject::QualifyItemName(const CString& itemName) const
{
    // Item "Date" of object "Order" becomes "Order.Date".
    CString name;
    GetNameInto(name);
    return name + "." + itemName;
}

// Does nothing at this level; a calculated size stays as it was set.
void CDataObject::UpdateCalculatedSize() {}

// Returns null here, so callers must be ready to get no object.
CMessageObject* CDataObject::AddNewItem(const CString&, const CString&) { return nullptr; }

void CDataObject::SyncItemCount() {}

void CDataObject::StoreItemCount(int count)
{
    // Unchanged, the object stays out of the undo block (lists refill on opening).
    if (count == m_nItemCount)
        return;
    PrepareModify();
    // The agreed count follows only while it equals the current one, so this test must come before
    // m_nItemCount changes. Counts 3 and 3 with a new 5 both become 5; with 3 current and 4
    // agreed, the agreed count stays 4.
    if (m_nItemCount == m_nAgreedItemCount)
        m_nAgreedItemCount = count;
    m_nItemCount = count;
}

// --- State types ----------------------------------------------------------------------------

CObList& CDataObject::GetStateTypes() { return m_stateTypes; }

// On TRUE the list owns the state type; on FALSE (null or already listed) the caller still does.
// Names are not compared, so a duplicate name is accepted.
BOOL CDataObject::AddStateType(CTypeEtat* stateType, int position)
{
    if (!stateType || m_stateTypes.Find(stateType))
        return FALSE;
    // A position of -1 or past the end appends.
    POSITION before = position >= 0 && position < m_stateTypes.GetCount() ? m_stateTypes.FindIndex(position) : nullptr;
    if (before)
        m_stateTypes.InsertBefore(before, stateType);
    else
        m_stateTypes.AddTail(stateType);
    return TRUE;
}

// The state type is taken out but not deleted: the caller becomes its owner.
BOOL CDataObject::RemoveStateType(CTypeEtat* stateType)
{
    POSITION pos = m_stateTypes.Find(stateType);
    if (!pos)
        return FALSE;
    m_stateTypes.RemoveAt(pos);
    return TRUE;
}

// The case must match here, whereas MergeStateObjects ignores it. The first of several namesakes
// is returned.
CTypeEtat* CDataObject::FindStateType(const CString& name) const
{
    for (POSITION pos = m_stateTypes.GetHeadPosition(); pos;) {
        auto* stateType = static_cast<CTypeEtat*>(m_stateTypes.GetNext(pos));
        if (stateType->GetName() == name)
            return stateType;
    }
    return nullptr;
}

// Appends to both lists in step: the type is repeated for each of its states, and a type without
// states does not appear. The pointers are borrowed and must not be deleted by the caller.
void CDataObject::ListStates(CObList& stateTypes, CObList& states) const
{
    for (POSITION pos = m_stateTypes.GetHeadPosition(); pos;) {
        CObject* stateType = m_stateTypes.GetNext(pos);
        const CObList& list = static_cast<CTypeEtat*>(stateType)->GetStates();
        for (POSITION s = list.GetHeadPosition(); s;) {
            stateTypes.AddTail(stateType);
            states.AddTail(list.GetNext(s));
        }
    }
}

void CDataObject::DeleteStateTypes()
{
    for (POSITION pos = m_stateTypes.GetHeadPosition(); pos;)
        delete m_stateTypes.GetNext(pos);
    // The list still holds the deleted pointers until this call, and CopyStateTypesFrom fills it
    // again afterwards.
    m_stateTypes.RemoveAll();
}

void CDataObject::UpdateStatesFromProcessingModels(CObList* modelEntries)
{
    CWaitCursor wait;
    if (!modelEntries)
        return;
    // The chosen headers are read first: opening a model may give the project
    // another header for it.
    std::vector<std::pair<CString, CMessageDoc*>> models;
    // Path and document pointer are copied out, so the loop below no longer needs the headers.
    // Entries that are not document headers are dropped.
    for (POSITION pos = modelEntries->GetHeadPosition(); pos;)
        if (const auto* header = dynamic_cast<CDocumentHeader*>(modelEntries->GetNext(pos)))
            models.emplace_back(header->GetPathName(), header->GetDocument());
    CProjectHost& workspace = GetProjectHost();
    for (auto& [path, document] : models) {
        // Stays FALSE for a model that was already open, which decides about closing at the end.
        BOOL opened = FALSE;
        if (!document)
            document = dynamic_cast<CMessageDoc*>(workspace.OpenOrActivateModelInWorkspace(path, opened));
        // A model that cannot be opened is skipped and the others are still processed.
        if (!document)
            continue;
        CObList states;
        document->CollectObjectsOfType(CEtatObject::kTypeCode, &states);
        CObList mine;
        for (POSITION pos = states.GetHeadPosition(); pos;) {
            auto* state = DYNAMIC_DOWNCAST(CEtatObject, states.GetNext(pos));
            // Keeps the states of the object that has this object's name, whatever the case.
            if (state && CompareTextNoCase(state->GetObjectName(), GetName()) == 0)
                mine.AddTail(state);
        }
        // Must run before the model is closed, as the list points to objects collected from that
        // document.
        MergeStateObjects(mine);
        // Only a model opened by this loop is closed; one the user already had open stays open.
        if (opened)
            document->OnCloseDocument();
    }
}

// Adds and updates but removes nothing: states unknown to the models stay. Running it again with
// the same objects adds no duplicates, since types and states are matched by name first.
void CDataObject::MergeStateObjects(CObList& stateObjects)
{
    CWaitCursor wait;
    for (POSITION pos = stateObjects.GetHeadPosition(); pos;) {
        auto* stateObject = DYNAMIC_DOWNCAST(CMessageObject, stateObjects.GetNext(pos));
        if (!stateObject)
            continue;
        const CString name = stateObject->GetName();
        const CString typeName = CEtatObject::StateTypePartOf(name);
        const CString stateName = CEtatObject::StatePartOf(name);
        CString description;
        // Code 8 is asked for, the same code that GetStateRowCharacteristic uses for a state's
        // description.
        stateObject->GetCharacteristic(nullptr, stateObject->GetTypeCode(), 8, description, -1, FALSE);

        CTypeEtat* stateType = nullptr;
        for (POSITION t = m_stateTypes.GetHeadPosition(); t && !stateType;) {
            auto* candidate = static_cast<CTypeEtat*>(m_stateTypes.GetNext(t));
            if (CompareTextNoCase(candidate->GetName(), typeName) == 0)
                stateType = candidate;
        }
        // The new type joins the list at once, so later states of the same type in this run find
        // it.
        if (!stateType) {
            stateType = new CTypeEtat;
            stateType->SetName(typeName);
            AddStateType(stateType, -1);
        }
        CEtatItem* state = nullptr;
        for (POSITION s = stateType->GetStates().GetHeadPosition(); s && !state;) {
            auto* candidate = static_cast<CEtatItem*>(stateType->GetStates().GetNext(s));
            if (CompareTextNoCase(candidate->GetName(), stateName) == 0)
                state = candidate;
        }
        // The model's description replaces the present one, even when it is empty.
        if (state)
            state->SetDescription(description);
        else
            stateType->AddState(new CEtatItem(stateName, description), -1);
    }
}

void CDataObject::SetMainObjectOfSubModel(int subModel, BOOL flag)
{
    // Only an entry the view list has already changes; none is made.
    if (CHeaderVueObject* shown = FindSubModelEntry(static_cast<WORD>(subModel)))
        shown->SetState(flag ? 2 : 0);
}

// Returns whether an entry could be set. A missing entry is added only when the state is being
// set, so clearing one that does not exist gives FALSE and adds nothing.
BOOL CDataObject::SetSubModelState2(WORD subModel, BOOL set)
{
    CHeaderVueObject* shown = FindSubModelEntry(subModel);
    if (!shown && set && m_pDocument) {
        CDocumentHeader* header = m_pDocument->GetHeader();
        // The view refers to objects by their registration's id, so an object that is not
        // registered in the header cannot be added.
        const CProjectObject* registration = header ? header->FindRegistrationByName(GetTypeCode(), GetName()) : nullptr;
        if (CProjectVue* view = registration ? header->FindProjectVue(subModel) : nullptr) {
            view->AddObject(registration->GetObjectId());
            // Looked up again after adding; if it is still not there, the method reports FALSE.
            shown = view->FindObject(registration->GetObjectId());
        }
    }
    if (!shown)
        return FALSE;
    shown->SetState(set ? 2 : 0);
    return TRUE;
}
