/*
 * Represents a mock-up file inside a model: the object's name is the file's path, and its labels,
 * characteristics and control records are fetched from outside when asked for. The mockupobject
 * functions do the shared work on a plain object; CMaquetteObject hands them its own fields, and
 * CMaquetteMGA adds the list of links to processing objects. RegisterDetail carries a name of the
 * form "a : b" to the document header, and FollowRegistration brings path and sub-model code back
 * from the registration. A mock-up document is reached through a CMockupReading and used only
 * while that reading lives.
 */
#include "objects/mockup/MaquetteMGA.h"

#include "diagram/DiagramState.h"
#include "diagram/viewers/ViewerMaquetteMGA.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "document/TypeRegistryHost.h"
#include "foundation/ImpexpTarget.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupDocumentationHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupRecords.h"
#include "objects/mockup/MockupState.h"
#include "objects/mockup/PatteMaquette.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/Document.h"
#include "platform/core/FileVersion.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>
#include <optional>

// Dynamic only: the shared base has the class information that DYNAMIC_DOWNCAST needs but is not
// created from an archive. CMaquetteMGA is.
IMPLEMENT_DYNAMIC(CMaquetteObject, CMethodObject)
IMPLEMENT_SERIAL(CMaquetteMGA, CMaquetteObject, 0)

namespace {

// The first model files that keep the detail model type.
constexpr WORD kFirstVersionWithModelType = 126;
// The meta-model link from a mock-up to the processing objects linked to it.
constexpr WORD kMockupSecondEnd = 102;
constexpr WORD kProcessingObjects = 66;

} // namespace

// --- What both mock-up objects share ---------------------------------------------------------

BOOL mockupobject::SplitName(const CString& name, CString& before, CString& after)
{
    // The first separator counts: "A : B : C" gives "A" and " B : C".
    const int at = name.Find(" : ");
    if (at < 0) {
        before.Empty();
        after.Empty();
        return FALSE;
    }
    before = name.Left(at);
    // Two characters on: the part keeps the blank that follows the colon.
    after = name.Mid(at + 2);
    return TRUE;
}

// Without `resolve`, an object whose code is 0 is left alone, and a name with no separator just
// resets the code. With `resolve`, such a name goes on to the header with two empty texts and code
// 0, which replaces what was registered before.
void mockupobject::RegisterDetail(CMessageObject* object, WORD& subModelCode, BOOL resolve)
{
    if (!resolve && subModelCode == 0)
        return;
    CString before;
    CString after;
    if (!SplitName(object->GetName(), before, after)) {
        subModelCode = 0;
        if (!resolve)
            return;
    }
    CMessageDoc* doc = object->GetDocument();
    CDocumentHeader* header = doc ? doc->GetHeader() : nullptr;
    // No document, no header or no registration all end in a null pointer here, and nothing is
    // recorded.
    if (CProjectObject* registration = header ? object->FindRegistration() : nullptr)
        header->SetDetailSubModel(registration, after, subModelCode, before);
}

// The path takes the place that RegisterDetail gives to the part before the separator, with an
// empty part and code 0. The two SetDetailSubModel calls order their arguments differently: the
// header takes the path last, the host right after the object. The host is told even when there is
// no registration.
void mockupobject::RecordFile(CMessageObject* object, const CString& path)
{
    CMessageDoc* doc = object->GetDocument();
    CDocumentHeader* header = doc ? doc->GetHeader() : nullptr;
    if (CProjectObject* registration = header ? object->FindRegistration() : nullptr)
        header->SetDetailSubModel(registration, CString(), 0, path);
    // The workspace hears of it (its navigator follows).
    GetDetailSubModelHost().SetDetailSubModel(object, path, 0, CString());
}

void mockupobject::FollowRegistration(CMessageObject* object, WORD& subModelCode)
{
    // A copy, because the former name is still needed for RenameObject once SetName has replaced
    // it.
    const CString name = object->GetName();
    if (name.IsEmpty())
        return;
    CMessageDoc* doc = object->GetDocument();
    // Following the file is no change of the user's: the document keeps the
    // state it had, and a change made before stays marked.
    const BOOL wasModified = doc && doc->IsModified();
    CProjectObject* registration = object->FindRegistration();
    if (registration) {
        subModelCode = registration->GetDetailSubModelCode();
        // A registration without a path falls back to the current name, so the comparison below
        // finds no difference and only the code is updated.
        CString path = registration->GetDetailModelPath(TRUE);
        if (path.IsEmpty())
            path = name;
        // Paths are compared without regard to case, so a mere change of case renames nothing.
        // Otherwise the object gets its name first, then the document is given the old one, and
        // last the figures are refreshed to show the result.
        if (path.CompareNoCase(name) != 0) {
            object->SetName(path);
            if (doc)
                doc->RenameObject(object, name);
            if (CDiagramState* state = GetFirstDiagramState(doc))
                state->RefreshObjectFigures(object);
        }
    }
    if (doc)
        doc->SetModifiedFlag(wasModified);
}

CString mockupobject::DisplayLabel(const CString& path)
{
    // An empty path is not looked up, and a path for which the explorer has no label is shown as
    // it is.
    const CString label = path.IsEmpty() ? CString() : GetWorkspaceNamesHost().GetExplorerMockupLabel(path);
    return label.IsEmpty() ? path : label;
}

CString mockupobject::DisplayName(const CMessageObject* object, const CString& label, const CString& separator,
                                  BOOL withKind)
{
    // With the kind "K", the separator " - ", the label "Order" and the name "orders", this gives
    // "K - Order (orders)"; without the kind, "Order (orders)". An empty separator stands for the
    // one in the string table.
    CString text;
    if (withKind)
        text = AfxLoadString(object->GetKindLabelId()) + (separator.IsEmpty() ? AfxLoadString(kIdsSeparator) : separator);
    text += label;
    const CString name = object->GetName();
    if (!name.IsEmpty())
        text += " (" + name + ")";
    return text;
}

// The result is non-null only when a mock-up host exists and the document has a mock-up state, so
// callers may then use GetMockupHost() and MockupStateOf() without testing them. The document must
// not be used after `reading` is gone.
CDocument* mockupobject::MockupOf(const CMockupReading& reading)
{
    CDocument* doc = reading.GetDocument();
    return GetMockupHost() && MockupStateOf(doc) ? doc : nullptr;
}

namespace {

// The codes answered from the opened mock-up and its source model.
BOOL NeedsFile(WORD code)
{
    // A new code answered from the file belongs here; it also needs a case in KindOfFileCode
    // unless its value is plain text.
    switch (code) {
    case 5: case 7: case 8: case 9: case 10: case 25:
    case 310: case 311: case 312: case 327: case 328: case 329: return TRUE;
    default: return FALSE;
    }
}

// The value kinds of the codes that need the file.
int KindOfFileCode(WORD code)
{
    switch (code) {
    case 7: case 8: return kCaractLongText;
    case 9: return kCaractFile;
    case 25: case 327: case 328: return kCaractNumber;
    default: return kCaractText;
    }
}

CString ModelTypeName(WORD modelType)
{
    CString text;
    // The model type is the key of a document template, whose fileNewName string serves as the
    // type's name. No type, no registry host or no template leaves the text empty.
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    if (modelType == mockupobject::kNoModelType || !app)
        return text;
    if (const CDocTemplate* docTemplate = app->GetDocTemplate(modelType))
        docTemplate->GetDocString(text, CDocTemplate::fileNewName);
    return text;
}

} // namespace

// Returns the kind of the value, 0 when the mock-up or its source model was not found, or -1 for a
// code not answered here, which tells the caller to ask its base class. Unless `noOpen` is set,
// the file and its source are looked up before the code is examined, so a missing one ends the
// call with a message whatever the code.
int mockupobject::GetCharacteristic(CMessageObject* object, WORD modelType, WORD code, CString& text, BOOL noOpen)
{
    text.Empty();
    CDocument* mockup = nullptr;
    CDocument* source = nullptr;
    // Declared outside the block so that the reading lasts until the function returns, as `mockup`
    // comes from it. With `noOpen` it is never constructed.
    std::optional<CMockupReading> reading;
    if (!noOpen) {
        reading.emplace(object->GetName());
        mockup = MockupOf(*reading);
        if (!mockup) {
            AfxMessageBox(AfxLoadString(kIdsMockupNotFound), MB_OK);
            return 0;
        }
        source = GetMockupHost()->FindSourceModel(mockup, FALSE);
        if (!source) {
            AfxMessageBox(AfxLoadString(kIdsMockupSourceNotFound), MB_OK);
            return 0;
        }
    }
    switch (code) {
    case 1: text = DisplayLabel(object->GetName()); return kCaractText;
    case 24: text = object->GetName(); return kCaractText;
    case 82: text = ModelTypeName(modelType); return kCaractText;
    case 313: return 9;
    case 349: return 15;
    default: break;
    }
    if (!NeedsFile(code))
        return -1;
    // Reached with `noOpen` only: a code that needs the file is answered with an empty text.
    // Returning -1 would pass the question to the base class instead.
    if (!mockup)
        return kCaractText;
    const CMockupState* state = MockupStateOf(mockup);
    switch (code) {
    // `source` cannot be null here, since a mock-up without one has already returned above.
    case 310: text = source->GetTitle(); return kCaractText;
    case 311: text = state->GetSourceModelPath(); return kCaractText;
    case 312: text = state->GetSourceObjectName(); return kCaractText;
    default: {
        const CMockupDocumentationHost* documentation = GetMockupDocumentationHost();
        // 0 means that the documentation host gave no kind, or that there is no host; the code's
        // usual kind is then returned, for instance a number for 25.
        const int kind = documentation ? documentation->GetFormCharacteristic(mockup, code, text) : 0;
        return kind ? kind : KindOfFileCode(code);
    }
    }
}

void mockupobject::EnumerateControls(const CString& path, int kind, int holder, CObject* query)
{
    // Kinds that no record family covers are turned away before the file is read, which spares
    // opening it for nothing.
    const int family = CObjetMAQEdition::FamilyOfKind(kind);
    if (family == CMockupControlFields::kNotDocumented || !query)
        return;
    // The records name the document and its form objects: a dossier keeps
    // the mock-up read while it writes them (docgen/EditionGeneration.cpp).
    const CMockupReading reading(path);
    // A file that cannot be read as a mock-up adds no records and, unlike in GetCharacteristic,
    // shows no message here.
    if (CDocument* mockup = MockupOf(reading))
        CObjetMAQEdition::CollectRecords(mockup, family, holder, -1, query);
}

// --- CMaquetteObject ---------------------------------------------------------------------------

CMaquetteObject::CMaquetteObject(WORD detailModelType) : m_wDetailModelType(detailModelType)
{
    m_wTypeCode = kTypeCode;
    m_nNameAlignment = 2;
}

void CMaquetteObject::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    // The type is written without a version test; on reading, a file older than 126 leaves the
    // type set by the constructor. The sub-model code is not archived here.
    if (ar.IsStoring())
        ar << m_wDetailModelType;
    else if (ar.GetFileVersion() >= kFirstVersionWithModelType)
        ar >> m_wDetailModelType;
}

void CMaquetteObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CMethodObject::Clone(copy, a, b, withIdentity);
    if (auto* target = DYNAMIC_DOWNCAST(CMaquetteObject, *copy)) {
        target->m_wDetailModelType = m_wDetailModelType;
        target->m_wSubModelCode = m_wSubModelCode;
    }
}

void CMaquetteObject::RefreshExternalLink() { mockupobject::RegisterDetail(this, m_wSubModelCode, FALSE); }

void CMaquetteObject::ResolveExternalLink() { mockupobject::RegisterDetail(this, m_wSubModelCode, TRUE); }

void CMaquetteObject::UpdateExternalLink() { mockupobject::FollowRegistration(this, m_wSubModelCode); }

void CMaquetteObject::GetDisplayLabel(CString* out) const
{
    if (out)
        *out = mockupobject::DisplayLabel(m_strName);
}

CString CMaquetteObject::GetDisplayName(const CString& separator, BOOL withKind) const
{
    CString label;
    GetDisplayLabel(&label);
    return mockupobject::DisplayName(this, label, separator, withKind);
}

BOOL CMaquetteObject::Rename(const CString& newName)
{
    // The name is the path of the file, so it can be given once but not edited afterwards.
    // FollowRegistration uses SetName to change it.
    if (!m_strName.IsEmpty())
        return FALSE;
    return CMethodObject::Rename(newName);
}

int CMaquetteObject::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                       BOOL formatted)
{
    return GetCharacteristicEx(context, kind, code, text, index, formatted, FALSE);
}

int CMaquetteObject::GetCharacteristicEx(CObject* context, WORD kind, WORD code, CString& text, int index,
                                         BOOL formatted, BOOL noOpen)
{
    if (kind != kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    const int result = mockupobject::GetCharacteristic(this, m_wDetailModelType, code, text, noOpen);
    // 0 counts as an answer too: after a message about a missing file the base class is not asked.
    // Only a negative result goes on to it.
    return result >= 0 ? result : CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
}

// --- CMaquetteMGA ------------------------------------------------------------------------------

CMaquetteMGA::CMaquetteMGA() : CMaquetteObject(mockupobject::kNoModelType) {}

CMaquetteMGA::~CMaquetteMGA() = default;

void CMaquetteMGA::Serialize(CArchive& ar)
{
    CMaquetteObject::Serialize(ar);
    // Storing and loading both stop here in clipboard mode, so neither side expects a link list.
    if (ar.IsClipboardMode())
        return;
    if (ar.IsStoring() || ar.GetFileVersion() >= kFirstVersionWithObjectIds)
        m_links.Serialize(ar);
}

WORD CMaquetteMGA::DeleteDependents(WORD mode)
{
    // The links go before the base class does its part, since each listed link names this object
    // as an end.
    m_links.DeleteAll();
    return CMethodObject::DeleteDependents(mode);
}

void CMaquetteMGA::SetDocument(CMessageDoc* document)
{
    CMethodObject::SetDocument(document);
    // The list holds ids but hands out link objects, so it has to know the document in which to
    // find them.
    m_links.SetDocument(document);
}

void CMaquetteMGA::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // The object is created here because the base class below only fills a copy of its own type
    // and cannot be archived into being.
    if (!*copy)
        *copy = new CMaquetteMGA;
    CMaquetteObject::Clone(copy, a, b, withIdentity);
    // The list names existing links that end at this object. A copy with an identity of its own is
    // not an end of them, so it starts with an empty list.
    if (auto* target = DYNAMIC_DOWNCAST(CMaquetteMGA, *copy); target && withIdentity)
        m_links.CopyTo(target->m_links);
}

void CMaquetteMGA::RemoveReference(CMessageObject* object, int)
{
    PrepareModify();
    if (object && object->GetTypeCode() == CPatteMaquette::kTypeCode)
        m_links.RemoveId(object->GetId());
}

int CMaquetteMGA::InsertReference(int position, CMessageObject* object, int)
{
    PrepareModify();
    // Only CPatteMaquette links may enter the list; anything else is refused with -1.
    if (!object || object->GetTypeCode() != CPatteMaquette::kTypeCode)
        return -1;
    return m_links.InsertId(position, object->GetId());
}

void CMaquetteMGA::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link || link->m_wRole != kMockupSecondEnd)
        return;
    // GetNextLink moves `position` on, and a negative position ends the loop. An id that yields no
    // link is passed over, as is a link whose second end is another object.
    for (int position = m_links.GetFirstPosition(); position >= 0;) {
        CMessageLink* mockupLink = m_links.GetNextLink(position);
        if (!mockupLink || mockupLink->GetSecondEnd() != this)
            continue;
        if (CMessageObject* end = mockupLink->GetFirstEnd(); end && end->GetTypeCode() == link->m_wTargetKind)
            results->InsertSorted(end);
    }
}

int CMaquetteMGA::EnumerateForEdition(int kind, int& position, CObject* query)
{
    // The processing objects are the first ends of the links, taken whatever their type. Both
    // branches return 0, so a caller finds the outcome in the query and not in the returned count.
    if (kind == kProcessingObjects) {
        auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
        if (!results)
            return 0;
        for (int at = m_links.GetFirstPosition(); at >= 0;)
            if (CMessageLink* link = m_links.GetNextLink(at))
                if (CMessageObject* end = link->GetFirstEnd())
                    results->InsertSorted(end);
        return 0;
    }
    // `position` serves as the holder here and is not advanced. It is cut to 16 bits, so -1 would
    // arrive as 65535.
    mockupobject::EnumerateControls(m_strName, kind, static_cast<WORD>(position), query);
    return 0;
}

void CMaquetteMGA::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString&)
{
    if (linkKind == kMockupSecondEnd)
        InsertReference(position, object, side);
}

void CMaquetteMGA::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray*)
{
    // Either map may be null and is then left out. Entries are keyed by id, so an object reached
    // through two links appears once.
    for (int position = m_links.GetFirstPosition(); position >= 0;) {
        CMessageLink* link = m_links.GetNextLink(position);
        if (!link)
            continue;
        if (CMessageObject* end = link->GetFirstEnd(); end && objects)
            objects->SetAt(end->GetId(), end);
        if (links)
            links->SetAt(link->GetId(), link);
    }
}

void CMaquetteMGA::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    if (!receiver)
        return;
    // The record returned here is the parent of the characteristics and links, so the object must
    // be added before them.
    const LPARAM record = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, record);
    ExportLinks(receiver, record);
}

void CMaquetteMGA::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMethodObject::ExportCharacteristics(receiver, parent);
    // 82 goes out as the text that GetExchangeText builds and comes back through
    // ImportCharacteristic.
    ExportExchangeTexts(receiver, parent, {82});
}

CString CMaquetteMGA::GetExchangeText(WORD code) const
{
    if (code != 82)
        return CMethodObject::GetExchangeText(code);
    CString text;
    // The exchange text is the number of the type, where GetCharacteristic answers 82 with the
    // template's name: type 3 is written as "3" and read back as 3.
    text.Format("%u", static_cast<unsigned>(m_wDetailModelType));
    return text;
}

void CMaquetteMGA::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 24: return; // the name carries it
    case 82:
        PrepareModify();
        // Text that does not begin with a number gives 0, and the cast keeps 16 bits: "65537"
        // would become 1.
        m_wDetailModelType = static_cast<WORD>(std::atoi(text));
        return;
    default: CMethodObject::ImportCharacteristic(code, text); return;
    }
}

CFigure* CMaquetteMGA::CreateViewer() { return new CViewerMaquetteMGA; }

BOOL CMaquetteMGA::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    CMessageLink* found = nullptr;
    // The order of the ends matters: the processing object is the first end and the mock-up the
    // second. `*link` is also set when nothing is found, to null, so the caller does not keep an
    // old pointer.
    const int result = m_links.FindLinkBetween(other, this, &found);
    if (link)
        *link = result ? found : nullptr;
    return result;
}

void CMaquetteMGA::SetDetailModelType(WORD type) { ModifyField(m_wDetailModelType, type); }

void CMaquetteMGA::SetSubModelCode(WORD code) { ModifyField(m_wSubModelCode, code); }
