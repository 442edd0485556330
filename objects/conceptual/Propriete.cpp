/*
 * Ties a property to other objects by id: its owner in m_lOwnerCode and, in m_linkedCodes, the
 * inheritances that use it as criterion. Objects are looked up again at each use, and the code
 * here tests the results for null before using them. SetOwnerCode takes the property out of the
 * former owner's list, but entering it in the new owner's list is left to the caller. Queries,
 * characteristics and display all reach the other objects through GetOwner and
 * GetNextLinkedObject.
 */
#include "objects/conceptual/Propriete.h"

#include "diagram/viewers/DataItemFigures.h"
#include "records/ResultatControle.h"
#include "records/ModelOptions.h"
#include "diagram/VuePartielle.h"
#include "document/ModelAccess.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"

IMPLEMENT_SERIAL(CPropriete, CDataItem, 0)

namespace {
// The walk in EnumerateForEdition starts at depth 1 on the property itself, so it gathers
// components down to four levels below it; the call at depth 5 returns at once.
constexpr int kMaxCompositionDepth = 4;
} // namespace

CPropriete::CPropriete()
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
    m_lOwnerCode = 0;
}

CPropriete::~CPropriete() = default;

void CPropriete::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    if (ar.IsClipboardMode())
        return;
    if (ar.IsStoring()) {
        // Owner first, then the list: loading reads them back in this same order.
        ar << m_lOwnerCode;
        m_linkedCodes.Serialize(ar);
        return;
    }
    // Older files restore both through their link records.
    if (ar.GetFileVersion() < kFirstVersionWithObjectIds)
        return;
    ar >> m_lOwnerCode;
    m_linkedCodes.Serialize(ar);
}

WORD CPropriete::DeleteDependents(WORD mode)
{
    // Done first, while the owner can still be found by its id, so that its property list loses
    // this property.
    SetOwnerCode(nullptr);
    // The head is handled again and again until the list is empty. Each pass must shorten the list
    // by at least one, which the size taken here lets the end of the loop check.
    while (m_linkedCodes.GetSize() > 0) {
        const int before = m_linkedCodes.GetSize();
        // Without a document nothing can be looked up; the result is null, neither branch below
        // runs, and the id is simply dropped from the head.
        CMessageObject* inheritance =
            m_pDocument ? modeldoc::FindById(m_pDocument, static_cast<LONG>(m_linkedCodes[0])) : nullptr;
        // The inheritance clears its criterion, which removes it from this list.
        if (auto* heritage = DYNAMIC_DOWNCAST(CHeritage, inheritance); heritage && heritage->GetCriterionId() == GetId())
            heritage->SetCriterion(nullptr);
        else if (inheritance)
            RemoveLinkedCode(inheritance);
        // An id that no longer resolves, or an inheritance that kept it, must not stop the loop.
        if (m_linkedCodes.GetSize() == before) {
            PrepareModify();
            m_linkedCodes.RemoveAt(0);
        }
    }
    return CDataItem::DeleteDependents(mode);
}

void CPropriete::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // An object is created only when the caller brings none, so a copy already made is filled in
    // place.
    if (!*copy)
        *copy = new CPropriete;
    CDataItem::Clone(copy, a, b, withIdentity);
    // A copy without identity gets neither owner nor criterion ids from the source, since no
    // owner's list and no inheritance refers to it.
    if (!withIdentity)
        return;
    if (auto* target = DYNAMIC_DOWNCAST(CPropriete, static_cast<CObject*>(*copy))) {
        // Written straight into the field: SetOwnerCode would take the copy out of its former
        // owner's list and note a modification.
        target->m_lOwnerCode = m_lOwnerCode;
        // Guards against copying the array onto itself when source and target are the same object.
        if (target != this)
            target->m_linkedCodes.Copy(m_linkedCodes);
    }
}

// --- Owner and criteria ------------------------------------------------------------------

CMessageObject* CPropriete::GetOwner() const
{
    return FindObjectById(m_lOwnerCode);
}

int CPropriete::SetOwnerCode(CMessageObject* owner)
{
    const LONG id = owner ? owner->GetId() : 0;
    // Setting the same owner again changes nothing and leaves the property in its list. The id
    // comes back instead of an index: for an owner with id 12, the answer is 12.
    if (id == m_lOwnerCode)
        return static_cast<int>(id);
    PrepareModify();
    int formerIndex = 0;
    if (m_lOwnerCode) {
        // Must run before m_lOwnerCode is overwritten, because GetOwner finds the former owner
        // through that field. An owner that is not found, or is not a CConceptualData, gives -1.
        auto* former = DYNAMIC_DOWNCAST(CConceptualData, GetOwner());
        formerIndex = former ? former->RemoveProperty(this) : -1;
    }
    m_lOwnerCode = id;
    return formerIndex;
}

int CPropriete::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (kind == kTypeCode) {
        // Compositions are at most three levels deep; the bound also ends a
        // cycle read from a damaged file.
        const auto walk = [results](const auto& self, const CDataItem* item, int depth) -> void {
            if (depth > kMaxCompositionDepth)
                return;
            for (int at = item->GetFirstComponentPos(); at >= 0;)
                if (CDataItem* component = item->GetNextComponent(at)) {
                    if (results)
                        results->InsertSorted(component);
                    self(self, component, depth + 1);
                }
        };
        walk(walk, this, 1);
        return 0;
    }
    if (kind == 58) {
        for (int at = m_linkedCodes.GetSize() > 0 ? 0 : -1; at >= 0;)
            if (CMessageObject* object = GetNextLinkedObject(at); object && results)
                results->InsertSorted(object);
        return 0;
    }
    return CDataItem::EnumerateForEdition(kind, position, query);
}

CMessageObject* CPropriete::GetNextLinkedObject(int& position) const
{
    // Any position outside the list ends the walk, so an empty list or a stale position is
    // harmless.
    if (position < 0 || position >= m_linkedCodes.GetSize()) {
        position = -1;
        return nullptr;
    }
    const LONG id = static_cast<LONG>(m_linkedCodes[position]);
    // The position moves on before the lookup. With three ids it goes 0, 1, 2, then -1. A null
    // result with a position still at 0 or above therefore means an id without an object, not the
    // end; loops must test the position.
    position = position + 1 < m_linkedCodes.GetSize() ? position + 1 : -1;
    return m_pDocument ? modeldoc::FindById(m_pDocument, id) : nullptr;
}

int CPropriete::InsertLinkedCode(int position, CMessageObject* object)
{
    return InsertLinkedId(m_linkedCodes, position, object);
}

int CPropriete::RemoveLinkedCode(CMessageObject* object) { return RemoveLinkedId(m_linkedCodes, object); }

void CPropriete::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text)
{
    switch (linkKind) {
    case 1:
    // Both kinds set the owner through SetOwnerCode, which also leaves a former owner's list;
    // nothing is inserted into the new owner's list here.
    case 2: SetOwnerCode(object); return;
    case 16: InsertLinkedCode(position, object); return;
    default: CDataItem::AttachLinkedObject(linkKind, object, position, side, text); return;
    }
}

// --- Model-object interface --------------------------------------------------------------

void CPropriete::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    // Results are filtered by the target type of the link, so an owner or inheritance of another
    // type is passed over.
    const WORD wanted = link->m_wTargetKind;
    switch (link->m_wRole) {
    case 16:
        for (int position = m_linkedCodes.GetSize() > 0 ? 0 : -1; position >= 0;)
            if (CMessageObject* object = GetNextLinkedObject(position); object && object->GetTypeCode() == wanted)
                results->InsertSorted(object);
        return;
    case 51:
    case 52:
        if (CMessageObject* owner = GetOwner(); owner && owner->GetTypeCode() == wanted)
            results->InsertSorted(owner);
        return;
    default: CDataItem::CollectLinkedObjects(results, link); return;
    }
}

int CPropriete::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                  BOOL formatted)
{
    text.Empty();
    switch (kind) {
    case CEntite::kTypeCode:
    case CRelation::kTypeCode:
    case 53: {
        // The documentation of a property prints its owner's characteristics.
        CMessageObject* owner = GetOwner();
        // Asking for entity characteristics of a property owned by a relationship gives an empty
        // text, not the relationship's. Kind 53 skips this type test.
        if (!owner || (kind != 53 && owner->GetTypeCode() != kind))
            return kCaractText;
        // The owner is asked under its own type code, so it answers as for itself even when the
        // request came as kind 53.
        return owner->GetCharacteristic(nullptr, owner->GetTypeCode(), code, text, index, formatted);
    }
    case kTypeCode:
    case 54: return CDataItem::GetCharacteristic(context, kind, code, text, index, formatted);
    default: return AnswerForOtherKind(context, kind, code, text, index, formatted);
    }
}

BOOL CPropriete::CanBeShownIn(CVuePartielle* subModel) const
{
    CMessageObject* owner = GetOwner();
    // A property counts as showable only where its owner already has a figure; without an owner
    // the answer is FALSE.
    return subModel && owner && subModel->FindFigureOf(owner, nullptr, nullptr) != nullptr;
}

int CPropriete::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                                      CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1077, 1078, 1075};
    static constexpr UINT kTemplates[] = {111, 145, 144, 115};
    // With `create` false no receiver is passed for the page, so only the description is asked
    // for.
    return DescribePage(this, page, kTitles, kTemplates, titleId, iconId, create ? created : nullptr);
}

int CPropriete::RunChecks(CResultatControle* run)
{
    const int result = CDataItem::RunChecks(run);
    if (!run)
        return result;
    const short type = static_cast<short>(kTypeCode);
    RunDataTypeChecks(run, type);
    // Message 15 is for a property marked as historisable whose number of kept values is still 0.
    if (m_bHistorisable && m_wValuesKept == 0 && run->IsCheckActive(15, type, 0))
        run->AddMessage(this, 15, CString());
    return result;
}

void CPropriete::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    ExportNamedRecord(receiver, progress, ShortName());
}

CFigure* CPropriete::CreateViewer()
{
    return new CViewerPropriete;
}

void CPropriete::ApplyTypeDefaults()
{
    CDataItem::ApplyTypeDefaults();
    // This type takes no default length, so leave before the options are consulted.
    if (m_dwDataType == kOtherDataType)
        return;
    const COptionsMCD* options = GetOptionsMCD();
    if (!options)
        return;
    // The options number the types from 0: kFirstDataType has index 0, the type after it index 1.
    const int index = static_cast<int>(m_dwDataType) - static_cast<int>(kFirstDataType);
    const int length = options->GetTypeLength(index);
    // A length of 0 or less means no default; both the length and the decimals then stay as the
    // base class left them.
    if (length <= 0)
        return;
    m_wLength = static_cast<WORD>(length);
    // Decimals are replaced only by a positive default, so a default of 0 does not reset them.
    if (const int decimals = options->GetTypeDecimals(index); decimals > 0)
        m_wDecimals = static_cast<WORD>(decimals);
}
