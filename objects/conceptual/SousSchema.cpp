/*
 * Implements a model object that refers to another model through its own name, from which
 * ExternalName extracts two parts. Its data links are CPatteSousSchema legs held in m_links, with
 * the linked object at the first end and this object at the second. Editing, queries, checks and
 * export all go through that list. The model type is a number that the type registry turns into a
 * readable name, and it travels as a number in files and exchanges.
 */
#include "objects/conceptual/SousSchema.h"
#include "foundation/ImpexpTarget.h"

#include "platform/vrdll/StringIds.h"
#include "records/ResultatControle.h"
#include "diagram/viewers/ViewerSousSchema.h"
#include "document/MetaModel.h"
#include "document/ModelTypes.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Message.h"
#include "platform/core/DocTemplate.h"
#include "platform/vrdll/StringTable.h"
#include "document/TypeRegistryHost.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CSousSchema, CMethodObject, 0)

namespace {

constexpr WORD kDataViewLinkCode = 95;

} // namespace

CSousSchema::CSousSchema()
{
    m_wTypeCode = kTypeCode;
    // Figures converted from old files show the name below the symbol.
    m_nNameAlignment = 2;
}

CSousSchema::~CSousSchema() = default;

// Reading must follow the order of writing: base part, model type, then the links. The clipboard
// form leaves the links out on both sides.
void CSousSchema::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nModelType);
        if (!clipboard)
            m_links.Serialize(ar);
        return;
    }
    WORD word = 0;
    ar >> word;
    m_nModelType = static_cast<short>(word);
    // An older file has no link list at this place; reading one would consume the data that
    // follows.
    if (ar.GetFileVersion() >= kFirstVersionWithObjectIds && !clipboard)
        m_links.Serialize(ar);
}

WORD CSousSchema::DeleteDependents(WORD mode)
{
    // The legs go first, while this object is still whole, and the base class then does its own
    // part.
    m_links.DeleteAll();
    return CMethodObject::DeleteDependents(mode);
}

void CSousSchema::SetDocument(CMessageDoc* document)
{
    CMethodObject::SetDocument(document);
    m_links.SetDocument(document);
}

void CSousSchema::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A copy is created only if the caller brought none, so an object made beforehand can be
    // filled here.
    if (!*copy)
        *copy = new CSousSchema;
    CMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CSousSchema, *copy);
    if (!target)
        return;
    target->m_nModelType = m_nModelType;
    target->m_wSubModelCode = m_wSubModelCode;
    // Only a copy with identity takes over the links. Otherwise the target's list is left alone,
    // and the legs stay with this object.
    if (withIdentity)
        m_links.CopyTo(target->m_links);
}

void CSousSchema::SetSubModelCode(WORD code)
{
    PrepareModify();
    m_wSubModelCode = code;
}

// Differs from ResolveExternalLink only in the last argument given to Register.
void CSousSchema::RefreshExternalLink() { ExternalName::Register(this, m_wSubModelCode, FALSE); }

void CSousSchema::ResolveExternalLink() { ExternalName::Register(this, m_wSubModelCode, TRUE); }

void CSousSchema::UpdateExternalLink() { ExternalName::Update(this, m_wSubModelCode); }

// Both parts are derived from the name at each call and stored nowhere else, so a change of name
// changes them at once.
CString CSousSchema::GetLinkedModelName() const { return ExternalName::SubModelPart(m_strName); }

CString CSousSchema::GetLinkedObjectName() const { return ExternalName::ModelPart(m_strName); }

// Parts "Orders" and "Sales" give "Orders (Sales)", and just "Orders" when the second is empty.
// With the kind in front, an empty separator is replaced by the standard one from the string
// table.
CString CSousSchema::GetDisplayName(const CString& separator, BOOL withKind) const
{
    CString text;
    if (withKind)
        text = AfxLoadString(GetKindLabelId()) + (separator.IsEmpty() ? AfxLoadString(kIdsSeparator) : separator);
    text += GetLinkedModelName();
    const CString model = GetLinkedObjectName();
    if (!model.IsEmpty())
        text += " (" + model + ")";
    return text;
}

void CSousSchema::RemoveReference(CMessageObject* link, int)
{
    if (!link || link->GetTypeCode() != CPatteSousSchema::kTypeCode)
        return;
    PrepareModify();
    m_links.RemoveId(link->GetId());
}

int CSousSchema::InsertReference(int position, CMessageObject* link, int)
{
    // Only data-view legs are accepted; anything else is refused with -1 before the object is
    // marked as modified.
    if (!link || link->GetTypeCode() != CPatteSousSchema::kTypeCode)
        return -1;
    PrepareModify();
    return m_links.InsertId(position, link->GetId());
}

BOOL CSousSchema::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    CMessageLink* found = nullptr;
    // The leg is looked for in both directions, so the caller need not know which end is which. On
    // failure the caller's pointer is set to null, if one was given.
    const int result = m_links.FindLinkBetween(other, this, &found) || m_links.FindLinkBetween(this, other, &found);
    if (link)
        *link = result ? found : nullptr;
    return result;
}

void CSousSchema::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString&)
{
    if (linkKind == kDataViewLinkCode)
        InsertReference(position, object, side);
}

BOOL CSousSchema::Rename(const CString& newName)
{
    // A name with a model part is what ties the object to that model, so it cannot be changed
    // here; only an object without one can be renamed.
    if (!GetLinkedObjectName().IsEmpty())
        return FALSE;
    return CMethodObject::Rename(newName);
}

void CSousSchema::SetModelType(short type)
{
    ModifyField(m_nModelType, type);
}

void CSousSchema::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link || link->m_wRole != kDataViewLinkCode)
        return;
    for (int position = m_links.GetFirstPosition(); position >= 0;) {
        CMessageLink* dataLink = m_links.GetNextLink(position);
        // Skips empty entries and legs that do not end at this object, then keeps only first ends
        // of the kind the query asks for.
        if (!dataLink || dataLink->GetSecondEnd() != this)
            continue;
        if (CMessageObject* end = dataLink->GetFirstEnd(); end && end->GetTypeCode() == link->m_wTargetKind)
            results->InsertSorted(end);
    }
}

int CSousSchema::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                   BOOL formatted)
{
    // Other kinds, a data-view action (70) among them, are answered by the asking link.
    if (kind != kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    switch (code) {
    case 1: text = GetLinkedModelName(); return kCaractText;
    case 24: text = GetLinkedObjectName(); return kCaractText;
    case 82: {
        // The text is emptied first, so a negative type, an unregistered one or one without a
        // template still answers as text, but empty.
        text.Empty();
        const CTypeRegistryHost* app = GetTypeRegistryHost();
        if (!app || m_nModelType < 0 || !app->GetModeleType(static_cast<WORD>(m_nModelType)))
            return kCaractText;
        if (const CDocTemplate* docTemplate = app->GetDocTemplate(static_cast<WORD>(m_nModelType)))
            docTemplate->GetDocString(text, CDocTemplate::fileNewName);
        return kCaractText;
    }
    default: return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

int CSousSchema::EnumerateForEdition(int kind, int&, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results || kind != CActivite::kTypeCode)
        return 0;
    // Counts legs that have a first end, so an object reached by two legs counts twice. The leg is
    // handed over along with its end.
    int count = 0;
    for (int position = m_links.GetFirstPosition(); position >= 0;)
        if (CMessageLink* link = m_links.GetNextLink(position))
            if (CMessageObject* end = link->GetFirstEnd()) {
                results->InsertSorted(end, link);
                ++count;
            }
    return count;
}

void CSousSchema::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray*)
{
    // Either map may be null and is then left out. The maps are keyed by id, so an object reached
    // by several legs is entered once.
    for (int position = m_links.GetFirstPosition(); position >= 0;) {
        CMessageLink* link = m_links.GetNextLink(position);
        if (!link)
            continue;
        if (links)
            links->SetAt(link->GetId(), link);
        if (CMessageObject* end = link->GetFirstEnd(); end && objects)
            objects->SetAt(end->GetId(), end);
    }
}

int CSousSchema::RunChecks(CResultatControle* run)
{
    const int result = CMethodObject::RunChecks(run);
    if (!run)
        return result;
    // Check 78 reports a missing model part in the name, 80 an empty link list, and 79 gives one
    // message for each leg without an action. The messages do not alter the result, which remains
    // that of the base class.
    if (GetLinkedObjectName().IsEmpty() && run->IsCheckActive(78, kTypeCode, 0))
        run->AddMessage(this, 78, CString());
    if (m_links.GetCount() == 0 && run->IsCheckActive(80, kTypeCode, 0))
        run->AddMessage(this, 80, CString());
    if (run->IsCheckActive(79, kTypeCode, 0))
        for (int position = m_links.GetFirstPosition(); position >= 0;)
            if (const auto* link = DYNAMIC_DOWNCAST(CPatteSousSchema, m_links.GetNextObject(position));
                link && !link->HasAnyAction())
                run->AddMessage(this, 79, CString());
    return result;
}

void CSousSchema::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    // The object is added first because its handle is the parent under which the characteristics
    // and links are exported.
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, handle);
}

void CSousSchema::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMethodObject::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {82});
}

CString CSousSchema::GetExchangeText(WORD code) const
{
    if (code != 82)
        return CMethodObject::GetExchangeText(code);
    CString text;
    // Written as an unsigned 16-bit number: a type of -1 goes out as "65535", and
    // ImportCharacteristic turns it back into -1 through the same casts.
    text.Format("%u", static_cast<unsigned>(static_cast<WORD>(m_nModelType)));
    return text;
}

void CSousSchema::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 24: return; // the name carries it
    case 82:
        PrepareModify();
        m_nModelType = static_cast<short>(static_cast<WORD>(std::atol(text)));
        return;
    default: CMethodObject::ImportCharacteristic(code, text); return;
    }
}

CFigure* CSousSchema::CreateViewer() { return new CViewerSousSchema; }
