/*
 * Implements the two links of processing models, the flow link with its condition and the
 * data-view link with its action items, together with their storage, copying, exchange and
 * arrowheads. The data-view link carries its own four action flags plus an owned list of items,
 * one for each object shown in the data view. RefreshActions finds the sub-model behind the second
 * end and hands it to RefreshActionsFrom, which merges a freshly built list into the existing one.
 * Arrowheads are derived from the current item, from the link's flags or from the items combined,
 * and have to be recomputed after a flag changes. Items are matched by type code and name, not by
 * pointer.
 */
#include "objects/conceptual/FlowLegs.h"
#include "diagram/CurrentModelHost.h"

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/viewers/ViewerPattes.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "foundation/SharedUtilities.h"
#include "foundation/ProjectHost.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "objects/conceptual/Entite.h"
#include "objects/relational/Table.h"

IMPLEMENT_SERIAL(CActionItem, CObject, 0)
IMPLEMENT_SERIAL(CPatteFlux, CMessageLink, 0)
IMPLEMENT_SERIAL(CPatteSousSchema, CMessageLink, 0)

namespace {

// These codes select a value in display, exchange and import alike, so a changed number has to
// stay consistent across GetCharacteristic, ExportCharacteristics, GetExchangeText and
// ImportCharacteristic.
constexpr WORD kCaractName = 1;
constexpr WORD kCaractObjectKind = 35;
constexpr WORD kCaractRead = 54;
constexpr WORD kCaractUpdate = 55;
constexpr WORD kCaractCreate = 85;
constexpr WORD kCaractDelete = 87;
constexpr WORD kCaractCurrent = 88;
constexpr WORD kCaractCondition = 89;

BOOL ReadFlagWord(CArchive& ar)
{
    // Flags are stored as 16 bits while BOOL is an int, so the value is read through a WORD;
    // reading straight into a BOOL would consume too many bytes and shift every later field. Any
    // non-zero word counts as set.
    WORD word = 0;
    ar >> word;
    return word;
}

CString YesNo(BOOL flag) { return AfxLoadString(flag ? kIdsYes : kIdsNo); }

void RefreshFigures(CMessageObject* link)
{
    if (CDiagramState* state = GetFirstDiagramState(link->GetDocument()))
        state->RefreshObjectFigures(link);
}

void DeleteItems(CObList& items)
{
    // GetNext moves the position on before the item is deleted, and RemoveAll then drops the
    // pointers left dangling in the list.
    for (POSITION pos = items.GetHeadPosition(); pos;)
        delete items.GetNext(pos);
    items.RemoveAll();
}

CActionItem* FindItem(const CObList& items, WORD type, const CString& name)
{
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CActionItem*>(items.GetNext(pos));
        // Both parts must match: an entity and a table with the same name are different items. The
        // name comparison is case-sensitive, and the first match wins.
        if (item->GetObjectType() == type && item->GetObjectName() == name)
            return item;
    }
    return nullptr;
}

} // namespace

// --- CActionItem --------------------------------------------------------------------------

CActionItem* CActionItem::CopyTo(CActionItem* target) const
{
    if (!target)
        target = new CActionItem(m_wType, m_strName);
    // A target supplied by the caller keeps its own type and name; just the five flags are
    // overwritten. A newly created copy belongs to the caller.
    target->m_bRead = m_bRead;
    target->m_bUpdate = m_bUpdate;
    target->m_bDelete = m_bDelete;
    target->m_bCreate = m_bCreate;
    target->m_bCurrent = m_bCurrent;
    return target;
}

int CActionItem::GetCharacteristic(WORD code, CString& text) const
{
    switch (code) {
    case kCaractName: text = m_strName; return kCaractText;
    case kCaractObjectKind:
        // The label ids for entity and relationship are the ones those classes return from
        // GetKindLabelId. A type outside the three gives an empty text, still reported as text.
        switch (m_wType) {
        case CEntite::kTypeCode: text = AfxLoadString(2000); break;
        case CRelation::kTypeCode: text = AfxLoadString(2001); break;
        case CTable::kTypeCode: text = AfxLoadString(2004); break;
        default: text.Empty(); break;
        }
        return kCaractText;
    case kCaractRead: text = YesNo(m_bRead); return kCaractYesNo;
    case kCaractUpdate: text = YesNo(m_bUpdate); return kCaractYesNo;
    case kCaractCreate: text = YesNo(m_bCreate); return kCaractYesNo;
    case kCaractDelete: text = YesNo(m_bDelete); return kCaractYesNo;
    case kCaractCurrent: text = YesNo(m_bCurrent); return kCaractYesNo;
    default: text.Empty(); return kCaractNone;
    }
}

void CActionItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order here must match the reads below exactly, and it is not the order of the
        // members: current comes first, delete before create.
        ar << m_wType << m_strName << static_cast<WORD>(m_bCurrent) << static_cast<WORD>(m_bRead)
           << static_cast<WORD>(m_bUpdate) << static_cast<WORD>(m_bDelete) << static_cast<WORD>(m_bCreate);
        return;
    }
    ar >> m_wType >> m_strName;
    m_bCurrent = ReadFlagWord(ar);
    m_bRead = ReadFlagWord(ar);
    m_bUpdate = ReadFlagWord(ar);
    m_bDelete = ReadFlagWord(ar);
    m_bCreate = ReadFlagWord(ar);
}

// --- CPatteFlux ---------------------------------------------------------------------------

CPatteFlux::CPatteFlux()
{
    SetTypeCode(kTypeCode);
    PrepareModify();
    // The arrowhead at the receiving end.
    m_nSecondFlag = 1;
}

void CPatteFlux::SetCondition(const CString& condition)
{
    ModifyField(m_strCondition, condition);
}

void CPatteFlux::Serialize(CArchive& ar)
{
    CMessageLink::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strCondition;
    else
        ar >> m_strCondition;
}

void CPatteFlux::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteFlux;
    // The base copies its part into the object now in *copy. An object supplied by the caller must
    // already be a CPatteFlux, because the cast below is unchecked.
    CMessageLink::Clone(copy, a, b, withIdentity);
    static_cast<CPatteFlux*>(*copy)->m_strCondition = m_strCondition;
}

int CPatteFlux::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                  BOOL formatted)
{
    // The condition is answered whatever the kind or context; other codes go to the base with all
    // arguments unchanged.
    if (code == kCaractCondition) {
        text = m_strCondition;
        return kCaractText;
    }
    return CMessageLink::GetCharacteristic(context, kind, code, text, index, formatted);
}

int CPatteFlux::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                                   CWnd*)
{
    static constexpr UINT kTitles[] = {1073};
    static constexpr UINT kTemplates[] = {20040};
    // When create is false, the page pointer is withheld even if the caller passed one, leaving
    // just the title and template ids to be asked for.
    return DescribePage(this, page, kTitles, kTemplates, titleId, iconId, create ? created : nullptr);
}

void CPatteFlux::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    // Link kinds 40 and 41 are the same numbers AttachLinkedObject accepts for the first and
    // second end, so both places must change together.
    ExportEnd(receiver, 40, GetFirstEnd());
    ExportEnd(receiver, 41, GetSecondEnd());
}

void CPatteFlux::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMessageLink::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {kCaractCondition});
}

CString CPatteFlux::GetExchangeText(WORD code) const
{
    return code == kCaractCondition ? m_strCondition : CMessageLink::GetExchangeText(code);
}

void CPatteFlux::ImportCharacteristic(WORD code, const CString& text)
{
    if (code == kCaractCondition)
        SetCondition(text);
    else
        CMessageLink::ImportCharacteristic(code, text);
}

CFigure* CPatteFlux::CreateViewer()
{
    return new CViewerPatteFlux;
}

void CPatteFlux::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    // Any other link kind is ignored and leaves both ends as they were.
    if (linkKind == 40)
        SetFirstEnd(object);
    else if (linkKind == 41)
        SetSecondEnd(object);
}

// --- CPatteSousSchema ---------------------------------------------------------------------

CPatteSousSchema::CPatteSousSchema() { SetTypeCode(kTypeCode); }

CPatteSousSchema::~CPatteSousSchema() { DeleteItems(m_actions); }

void CPatteSousSchema::SetRead(BOOL flag)
{
    ModifyField(m_bRead, flag);
}

void CPatteSousSchema::SetUpdated(BOOL flag)
{
    ModifyField(m_bUpdate, flag);
}

void CPatteSousSchema::SetCreated(BOOL flag)
{
    ModifyField(m_bCreate, flag);
}

void CPatteSousSchema::SetDeleted(BOOL flag)
{
    ModifyField(m_bDelete, flag);
}

CActionItem* CPatteSousSchema::GetCurrentAction() const
{
    // If several items are flagged current, list order decides, so the order in which items were
    // added matters here.
    for (POSITION pos = m_actions.GetHeadPosition(); pos;) {
        auto* item = static_cast<CActionItem*>(m_actions.GetNext(pos));
        if (item->IsCurrent())
            return item;
    }
    return nullptr;
}

BOOL CPatteSousSchema::HasAnyAction() const
{
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        if (static_cast<const CActionItem*>(m_actions.GetNext(pos))->HasAnyAction())
            return TRUE;
    return FALSE;
}

void CPatteSousSchema::AddAction(CActionItem* item)
{
    SetModified(TRUE);
    m_actions.AddTail(item);
}

void CPatteSousSchema::RemoveAllActions() { DeleteItems(m_actions); }

void CPatteSousSchema::CopyActions(const CObList& items)
{
    // Copying the list onto itself has to stop here: the removal below would destroy the items
    // before they could be copied.
    if (&items == &m_actions)
        return;
    RemoveAllActions();
    // Copies are independent items owned by this link. They go straight into the list rather than
    // through AddAction, so this step does not itself mark the link modified; null entries and
    // objects of another class are skipped.
    for (POSITION pos = items.GetHeadPosition(); pos;)
        if (const auto* item = DYNAMIC_DOWNCAST(CActionItem, items.GetNext(pos)))
            m_actions.AddTail(item->CopyTo(nullptr));
}

void CPatteSousSchema::SetArrowFlags(BOOL towardsProcessing, BOOL towardsDataView)
{
    // Called before the two flags are written, and on every call, even when the new values equal
    // the old ones.
    PrepareModify();
    m_nFirstFlag = towardsProcessing ? 1 : 0;
    m_nSecondFlag = towardsDataView ? 1 : 0;
}

void CPatteSousSchema::UpdateArrowFlags()
{
    // An update counts in both directions, since data is read and then written. For example, a
    // current item with only update set gives 1 and 1, one with only create gives 0 and 1, and one
    // with only delete gives 0 and 0. A current item replaces the link's own flags entirely; the
    // two are not combined.
    if (const CActionItem* current = GetCurrentAction())
        SetArrowFlags(current->IsRead() || current->IsUpdated(), current->IsCreated() || current->IsUpdated());
    else
        SetArrowFlags(m_bRead || m_bUpdate, m_bCreate || m_bUpdate);
}

BOOL CPatteSousSchema::RefreshActions()
{
    // A block is opened only when the document exists and is not already recording; otherwise the
    // changes join the caller's block. The function has a single exit so that a block opened here
    // is always closed by the matching EndUndo.
    const BOOL ownBlock = m_pDocument && !m_pDocument->IsRecordingUndo();
    if (ownBlock)
        m_pDocument->BeginUndo(kUndoDataViewActions);
    // The data view is a sub-model of the model the second end links to.
    CVuePartielle* dataView = nullptr;
    CMessageObject* end = GetSecondEnd();
    CCurrentModelHost* frame = GetCurrentModelHost();
    // Taken before the linked model is opened, because opening it changes which view is in front.
    // It may be null, and then nothing is restored.
    CView* previous = frame ? frame->GetCurrentModelView() : nullptr;
    // The data view is named "model : sub-model": its linked object is the
    // model part, its linked model name the sub-model part.
    auto* model = end ? DYNAMIC_DOWNCAST(CMessageDoc,
                                         GetProjectHost().OpenModelInWorkspace(end->GetLinkedObjectName(), 0, ""))
                      : nullptr;
    // The opening brought the linked model forward: the current model's window comes back.
    if (previous) {
        frame->ActivateModelViewFrame(previous);
        frame->SetCurrentModelView(previous, FALSE);
    }
    if (model) {
        // The sub-model is looked up by its upper-cased name. The message appears only if the
        // model opened but holds no such sub-model; without a second end or an opened model the
        // result is FALSE with no message from here.
        CString key = end->GetLinkedModelName();
        key.MakeUpper();
        dataView = model->FindSubModelByName(key);
        if (!dataView)
            AfxMessageBox(GetDLLText(kDllSubModelMissing), MB_OK | MB_ICONEXCLAMATION);
    }
    const BOOL result = dataView ? RefreshActionsFrom(dataView) : FALSE;
    if (ownBlock)
        m_pDocument->EndUndo(kUndoDataViewActions);
    return result;
}

BOOL CPatteSousSchema::RefreshActionsFrom(CVuePartielle* dataView)
{
    if (!dataView)
        return FALSE;
    // Holds new items until each one is either moved into m_actions or deleted in the merge below,
    // which leaves this list empty.
    CObList fresh;
    const int list = CVuePartielle::kDrawingOrder;
    // The loop ends at position -1, and GetNextFigure advances the position itself, so the
    // `continue` statements below cannot stall it.
    for (int position = dataView->GetFirstFigurePosition(list); position != -1;) {
        CFigure* figure = dataView->GetNextFigure(position, list);
        const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
        if (!object)
            continue;
        const WORD type = object->GetTypeCode();
        if (type != CEntite::kTypeCode && type != CRelation::kTypeCode && type != CTable::kTypeCode)
            continue;
        auto* item = new CActionItem(type, object->GetName());
        // Only method objects can be asked for state 2 in this sub-model; for any other object the
        // new item keeps its default, not current.
        if (object->IsKindOf(RUNTIME_CLASS(CMethodObject)))
            item->SetCurrent(static_cast<const CMethodObject*>(object)->HasSubModelState2(dataView->GetCode()));
        fresh.AddTail(item);
    }
    BOOL changed = FALSE;
    BOOL recorded = FALSE;
    for (POSITION pos = m_actions.GetHeadPosition(); pos;) {
        // The position is kept before GetNext moves on, so the item can be removed without
        // disturbing the walk.
        const POSITION at = pos;
        auto* item = static_cast<CActionItem*>(m_actions.GetNext(pos));
        // An object that was renamed no longer matches its item: the old item is deleted with its
        // actions and a new one is added with all four actions clear.
        if (FindItem(fresh, item->GetObjectType(), item->GetObjectName()))
            continue;
        // PrepareModify runs once, before the first removal, while the list is still complete.
        if (!recorded) {
            PrepareModify();
            recorded = TRUE;
        }
        m_actions.RemoveAt(at);
        delete item;
        changed = TRUE;
    }
    // With items A and B here and B and C in the view, A was deleted above, B keeps its actions
    // and C is appended, giving B, C. An object drawn twice yields one item, because its second
    // entry finds the one just added and is deleted.
    while (!fresh.IsEmpty()) {
        auto* item = static_cast<CActionItem*>(fresh.RemoveHead());
        if (CActionItem* existing = FindItem(m_actions, item->GetObjectType(), item->GetObjectName())) {
            // Only the current flag is taken over from the view; read, update, create and delete
            // belong to the user's existing item and stay as they are.
            if (existing->IsCurrent() != item->IsCurrent()) {
                existing->SetCurrent(item->IsCurrent());
                changed = TRUE;
            }
            delete item;
            continue;
        }
        AddAction(item);
        changed = TRUE;
    }
    if (changed)
        SetModified(TRUE);
    // TRUE means that the data view was reached, not that something changed.
    return TRUE;
}

void CPatteSousSchema::Serialize(CArchive& ar)
{
    CMessageLink::Serialize(ar);
    if (ar.IsStoring()) {
        // The link writes read, create, update, delete, a different order from that of an action
        // item; the reads below follow it.
        ar << static_cast<WORD>(m_bRead) << static_cast<WORD>(m_bCreate) << static_cast<WORD>(m_bUpdate)
           << static_cast<WORD>(m_bDelete);
        ar.WriteCount(static_cast<DWORD>(m_actions.GetCount()));
        for (POSITION pos = m_actions.GetHeadPosition(); pos;)
            ar.WriteObject(m_actions.GetNext(pos));
        return;
    }
    // Older files hold no flag words at this place, so reading them would eat into the item count.
    // The flags then keep the values they had before loading.
    if (ar.GetFileVersion() >= kFirstVersionWithFrequencyAndActions) {
        m_bRead = ReadFlagWord(ar);
        m_bCreate = ReadFlagWord(ar);
        m_bUpdate = ReadFlagWord(ar);
        m_bDelete = ReadFlagWord(ar);
    }
    // Loading into a link that already has items replaces them instead of adding to them.
    RemoveAllActions();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    // Null results are left out, because the loops over m_actions use each entry without testing
    // it.
    for (DWORD i = 0; i < count; ++i)
        if (CObject* item = ar.ReadOwnedObject(RUNTIME_CLASS(CActionItem)))
            m_actions.AddTail(item);
}

void CPatteSousSchema::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteSousSchema;
    CMessageLink::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CPatteSousSchema*>(*copy);
    target->m_bRead = m_bRead;
    target->m_bUpdate = m_bUpdate;
    target->m_bDelete = m_bDelete;
    target->m_bCreate = m_bCreate;
    // Items are copied deeply, since each link deletes its own items in its destructor; sharing
    // pointers would delete them twice.
    target->CopyActions(m_actions);
}

void CPatteSousSchema::PlaceFigures(CVRObject* target, CObList* registrations)
{
    CMessageLink::PlaceFigures(target, registrations);
    // With a current item, the arrowheads already set are kept and the figures are not refreshed
    // from here.
    if (GetCurrentAction())
        return;
    UpdateArrowFlagsFromActions();
    RefreshFigures(this);
}

void CPatteSousSchema::UpdateArrowFlagsFromActions()
{
    BOOL reads = FALSE;
    BOOL writes = FALSE;
    for (POSITION pos = m_actions.GetHeadPosition(); pos;) {
        const auto* item = static_cast<const CActionItem*>(m_actions.GetNext(pos));
        // Flags accumulate over the whole list: one item that reads and another that creates give
        // both arrowheads. Delete sets neither, and an empty list clears both.
        reads = reads || item->IsRead() || item->IsUpdated();
        writes = writes || item->IsCreated() || item->IsUpdated();
    }
    SetArrowFlags(reads, writes);
}

int CPatteSousSchema::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                        BOOL formatted)
{
    // These are the link's own flags, not those of its items, and they are returned as localized
    // text for display; GetExchangeText gives digits for the same codes.
    switch (code) {
    case kCaractRead: text = YesNoText(m_bRead); return kCaractYesNo;
    case kCaractUpdate: text = YesNoText(m_bUpdate); return kCaractYesNo;
    case kCaractCreate: text = YesNoText(m_bCreate); return kCaractYesNo;
    case kCaractDelete: text = YesNoText(m_bDelete); return kCaractYesNo;
    default: return CMessageLink::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

int CPatteSousSchema::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId,
                                         UINT* iconId, CWnd*)
{
    static constexpr UINT kTitles[] = {1073};
    static constexpr UINT kTemplates[] = {25222};
    return DescribePage(this, page, kTitles, kTemplates, titleId, iconId, create ? created : nullptr);
}

void CPatteSousSchema::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    // Kinds 94 and 95 must stay in step with AttachLinkedObject, which maps them back to the first
    // and second end.
    ExportEnd(receiver, 94, GetFirstEnd());
    ExportEnd(receiver, 95, GetSecondEnd());
}

void CPatteSousSchema::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMessageLink::ExportCharacteristics(receiver, parent);
    // Only the link's own flags are listed for exchange here; the action items are not among these
    // codes.
    ExportExchangeTexts(receiver, parent, {kCaractRead, kCaractUpdate, kCaractCreate, kCaractDelete});
}

CString CPatteSousSchema::GetExchangeText(WORD code) const
{
    int flag = 0;
    switch (code) {
    case kCaractRead: flag = m_bRead; break;
    case kCaractUpdate: flag = m_bUpdate; break;
    case kCaractCreate: flag = m_bCreate; break;
    case kCaractDelete: flag = m_bDelete; break;
    default: return CMessageLink::GetExchangeText(code);
    }
    CString text;
    // A digit is used instead of the localized yes or no, so the text does not depend on the
    // interface language; a flag of 1 becomes "1", which ImportCharacteristic reads as set.
    text.Format("%d", flag);
    return text;
}

void CPatteSousSchema::ImportCharacteristic(WORD code, const CString& text)
{
    // Only the exact text "1" sets a flag; "0", an empty text or a word such as "yes" clears it.
    // The setters change the flag alone, so the arrowheads do not follow the import by themselves.
    const BOOL flag = text == "1";
    switch (code) {
    case kCaractRead: SetRead(flag); return;
    case kCaractUpdate: SetUpdated(flag); return;
    case kCaractCreate: SetCreated(flag); return;
    case kCaractDelete: SetDeleted(flag); return;
    default: CMessageLink::ImportCharacteristic(code, text); return;
    }
}

CFigure* CPatteSousSchema::CreateViewer()
{
    return new CViewerPatteSousSchema;
}

void CPatteSousSchema::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    // The first end is the processing and the second the data view; RefreshActions depends on
    // this, as it looks for the sub-model through the second end.
    if (linkKind == 94)
        SetFirstEnd(object);
    else if (linkKind == 95)
        SetSecondEnd(object);
}
