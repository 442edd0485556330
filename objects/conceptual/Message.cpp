/*
 * Implements the message of a conceptual model and two kinds derived from it: an object state,
 * whose dotted name holds three parts, and a symbol that stands for a sub-model of another model.
 * A message keeps the ids of its links in an outgoing and an incoming list, and the queries,
 * checks and exports below walk those lists to reach the object at the far end. Reading an archive
 * branches on the file version; display records found in old files wait in the object until
 * InitPlacedFigure hands them to a figure. The ExternalName functions keep a symbol's name, its
 * sub-model code and the project's registration in step. Where a name changes, SetName runs first
 * and the document is then told the old name.
 */
#include "objects/conceptual/Message.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/ViewerMessage.h"
#include "foundation/ProjectHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "records/ResultatControle.h"
#include "document/DocumentHeader.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ModelTypes.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "document/MetaModelHost.h"
#include "document/TypeRegistryHost.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/UniteActive.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

// The schema number is 0 for all three classes: differences in layout are told apart by the
// archive's file version inside Serialize, not by the MFC schema.
IMPLEMENT_SERIAL(CMessage, CMethodObject, 0)
IMPLEMENT_SERIAL(CEtatObject, CMessage, 0)
IMPLEMENT_SERIAL(CRenvoi, CMessage, 0)

namespace {

constexpr int kDllObjectNotFound = 10103;
// Highest time unit that RunChecks accepts as defined; 0 means that none was chosen.
constexpr int kMaxTimeUnit = 8;
// Three characters long. Register skips at + 3 and SubModelPart skips the colon and the space
// after it, so a change here must be carried into both.
const char* const kSeparator = " : ";

void DeleteRecords(CObList& list)
{
    // GetNext moves pos on before the record is deleted, so the walk never reads a freed element.
    // CObList does not delete its elements itself, hence this helper.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

// Count, then records of one class, each owned by the list.
void ReadRecords(CArchive& ar, CObList& records, const CRuntimeClass* recordClass)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    // Each record joins the list as soon as it is read, so if a later read throws, the caller's
    // list already holds the earlier ones and can free them. A null record is skipped, which can
    // leave the list shorter than the count.
    for (DWORD i = 0; i < count; ++i)
        if (CObject* record = ar.ReadOwnedObject(recordClass))
            records.AddTail(record);
}

// The word widens without sign: a stored 0xFFFF comes back as 65535, not -1. A caller that needs a
// signed value must cast to short, as CEtatObject::Serialize does.
int ReadWord(CArchive& ar)
{
    WORD word = 0;
    ar >> word;
    return word;
}

// The record of the placement entry's sub-model, taken out of the list.
CLegacyDisplayRecord* TakeRecord(CObList& records, CObject* placementEntry)
{
    // An entry of another class, or a null one, gives null. A record that is returned belongs to
    // the caller, which has to delete it.
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    return entry ? CLegacyDisplayRecord::Take(records, entry->GetSubModelCode()) : nullptr;
}

// A model's name as the questions show it: its file name.
CString ModelFileName(const CString& path)
{
    // Both kinds of slash may occur, so the later one counts: in "a/b\c.x" they stand at 1 and 3,
    // and Mid(4) gives "c.x". With neither, both searches give -1 and the whole text is the file
    // name.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// An empty separator means the caller has no preference, and the text from the string table is
// used.
CString SeparatorOr(const CString& separator)
{
    return separator.IsEmpty() ? AfxLoadString(kIdsSeparator) : separator;
}

} // namespace

// --- Names of symbols standing for another model's sub-model ----------------------------------

CString ExternalName::ModelPart(const CString& name)
{
    // The first separator ends the model part: "Sales : Orders" has it at 5, which gives "Sales".
    // An empty result tells callers that the name does not refer to another model.
    const int at = name.Find(kSeparator);
    return at < 0 ? CString() : name.Left(at);
}

CString ExternalName::SubModelPart(const CString& name)
{
    // Looks for the last colon and skips it and the space: in "Sales : Orders" the colon is at 6,
    // so Mid(8) gives "Orders". A name without a colon is returned whole, so this result alone
    // does not show whether the name has a model part.
    const int colon = name.ReverseFind(':');
    return colon < 0 ? name : name.Mid(colon + 2);
}

// Carries the registration's current data into the object: the opposite direction to Register. A
// name without a model part, or an object without a registration, leaves both the name and the
// code as they were.
void ExternalName::Update(CMessageObject* object, WORD& subModelCode)
{
    const CString name = object->GetName();
    const CString modelPart = ModelPart(name);
    if (modelPart.IsEmpty())
        return;
    const CProjectObject* registration = object->FindRegistration();
    if (!registration)
        return;
    CString subModelText = SubModelPart(name);
    // The registered sub-model's current name in its model of the project, else the recorded one.
    const CDocumentHeader* detailModel = registration->GetDetailSubModelCode() != 0
                                             ? GetProjectHost().FindProjectModelHeader(registration->GetDetailModelPath(TRUE))
                                             : nullptr;
    // Three sources in order: the entry's current name in the other model's header, the name
    // recorded in the registration, and, if neither is available, the text already in the object's
    // name. A registered code of 0 always leads to the last one.
    if (const CProjectVue* entry = detailModel ? detailModel->FindProjectVue(registration->GetDetailSubModelCode()) : nullptr)
        subModelText = entry->GetName();
    else if (registration->GetDetailSubModelCode() != 0 && !registration->GetDetailSubModelName().IsEmpty())
        subModelText = registration->GetDetailSubModelName();
    // Stored before the names are compared, so the code follows the registration even when the
    // name turns out to be up to date and the function returns early.
    subModelCode = registration->GetDetailSubModelCode();
    CString modelText = registration->GetDetailModelPath(TRUE);
    if (modelText.IsEmpty())
        modelText = modelPart;
    const CString rebuilt = modelText + kSeparator + subModelText;
    // The comparison disregards case, so a name that differs only in case is not rebuilt and
    // neither the document nor the figures are touched.
    if (CompareTextNoCase(rebuilt, name) == 0)
        return;
    // The object takes its new name first; the document is then given the old one, kept in name,
    // so that it can tell what was renamed. Figures are refreshed last, when the new name is in
    // place.
    object->SetName(rebuilt);
    if (CMessageDoc* doc = object->GetDocument())
        doc->RenameObject(object, name);
    if (CDiagramState* state = GetFirstDiagramState(object->GetDocument()))
        state->RefreshObjectFigures(object);
}

// Writes the two halves of the object's name, with the code, into its registration. With resolve
// FALSE an object whose code is 0 is left alone; with TRUE the registration is written even then,
// and is cleared when the name has no separator.
void ExternalName::Register(CMessageObject* object, WORD& subModelCode, BOOL resolve)
{
    if (!resolve && subModelCode == 0)
        return;
    const CString name = object->GetName();
    CMessageDoc* doc = object->GetDocument();
    CDocumentHeader* header = doc ? doc->GetHeader() : nullptr;
    CProjectObject* registration = object->FindRegistration();
    const int at = name.Find(kSeparator);
    if (at < 0) {
        // A name without a separator refers to no other model, so a code left from an earlier name
        // is dropped even when the registration itself is not to be cleared.
        subModelCode = 0;
        if (resolve && header && registration)
            header->SetDetailSubModel(registration, CString(), 0, CString());
        return;
    }
    // For "Sales : Orders" the separator is at 5: Mid(8) gives the sub-model "Orders" and Left(5)
    // the model "Sales".
    if (header && registration)
        header->SetDetailSubModel(registration, name.Mid(at + 3), subModelCode, name.Left(at));
}

// --- CMessage ---------------------------------------------------------------------------------

CMessage::CMessage() { m_wTypeCode = kTypeCode; }

// Frees the records of old files that no placed figure has claimed; InitPlacedFigure deletes the
// claimed ones itself.
CMessage::~CMessage() { DeleteRecords(m_oldRecords); }

// The fields have no tags, so reading must follow the order of writing exactly. In clipboard mode
// the two link lists are left out on both sides; testing the mode on one side only would shift
// everything read after them.
void CMessage::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        ar << m_strSupport << m_strFrequency << static_cast<WORD>(m_nTimeUnit);
        if (!clipboard) {
            m_outgoing.Serialize(ar);
            m_incoming.Serialize(ar);
        }
        return;
    }
    const WORD version = ar.GetFileVersion();
    ar >> m_strSupport;
    // From this version on the layout is the one the storing branch writes, and reading ends here.
    // Older files go on below: they hold no link lists at this place, and AttachLinkedObject can
    // fill the lists one link at a time.
    if (version >= kFirstVersionWithObjectIds) {
        ar >> m_strFrequency;
        m_nTimeUnit = ReadWord(ar);
        if (!clipboard) {
            m_outgoing.Serialize(ar);
            m_incoming.Serialize(ar);
        }
        return;
    }
    if (version >= kFirstVersionWithFrequencyAndActions) {
        ar >> m_strFrequency;
    } else {
        // The oldest files hold the frequency as a number, which becomes its decimal text: 12
        // gives "12". A stored 0 gives "0", not an empty text, so check 60 does not report it.
        DWORD count = 0;
        ar >> count;
        m_strFrequency.Format("%lu", static_cast<unsigned long>(count));
    }
    m_nTimeUnit = ReadWord(ar);
    if (version >= kFirstVersionWithDisplayWords)
        m_nLegacyDisplayWord = ReadWord(ar);
    if (version >= kFirstVersionWithMessageList) {
        // A list the program stopped using: read and dropped, as is the word after it.
        CObList dropped;
        // The local list does not delete its elements, so when a read fails the records already
        // read are freed here before the exception goes on.
        try {
            ReadRecords(ar, dropped, RUNTIME_CLASS(CObject));
        } catch (...) {
            DeleteRecords(dropped);
            throw;
        }
        DeleteRecords(dropped);
        ReadWord(ar);
    }
    // No try block is needed for this list: it is a member, and the destructor frees whatever was
    // read before a failure.
    if (version >= kFirstVersionWithMessageRecords)
        ReadRecords(ar, m_oldRecords, RUNTIME_CLASS(CVueMessage));
}

WORD CMessage::DeleteDependents(WORD mode)
{
    m_outgoing.DeleteAll();
    m_incoming.DeleteAll();
    return CMethodObject::DeleteDependents(mode);
}

void CMessage::SetDocument(CMessageDoc* document)
{
    CMethodObject::SetDocument(document);
    // The lists hold link ids rather than the links themselves, so they must follow the object
    // into the same document.
    m_outgoing.SetDocument(document);
    m_incoming.SetDocument(document);
}

void CMessage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A derived class creates its own object before calling this; a plain CMessage is made only
    // when the caller passes a null pointer.
    if (!*copy)
        *copy = new CMessage;
    CMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CMessage, *copy);
    if (!target)
        return;
    target->m_strSupport = m_strSupport;
    target->m_strFrequency = m_strFrequency;
    target->m_nTimeUnit = m_nTimeUnit;
    // Only a copy that keeps its identity takes over the link ids. Any other copy starts without
    // links, as the existing links have the original at their end.
    if (withIdentity) {
        m_outgoing.CopyTo(target->m_outgoing);
        m_incoming.CopyTo(target->m_incoming);
    }
}

void CMessage::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    CLegacyDisplayRecord* record = TakeRecord(m_oldRecords, placementEntry);
    if (!record)
        return;
    const auto* words = dynamic_cast<CLegacyWordRecord*>(record);
    if (auto* messageFigure = DYNAMIC_DOWNCAST(CViewerMessage, figure); messageFigure && words)
        messageFigure->TakeLegacyWords(words->m_wWord, static_cast<WORD>(m_nLegacyDisplayWord));
    // The record has left m_oldRecords, so the destructor no longer sees it. It is deleted here
    // even when the figure or the record had an unsuitable class and nothing was passed on.
    delete record;
}

// The value 1 for which selects the outgoing list and any other value the incoming one, as in
// InsertReference. PrepareModify comes before the change to the list.
void CMessage::RemoveReference(CMessageObject* link, int which)
{
    if (!link)
        return;
    PrepareModify();
    (which == 1 ? m_outgoing : m_incoming).RemoveId(link->GetId());
}

int CMessage::InsertReference(int position, CMessageObject* link, int which)
{
    // A null link gives -1 and leaves the object unmodified; otherwise the result is that of
    // InsertId.
    if (!link)
        return -1;
    PrepareModify();
    return (which == 1 ? m_outgoing : m_incoming).InsertId(position, link->GetId());
}

BOOL CMessage::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    CMessageLink* found = nullptr;
    // Only the outgoing list is searched, so a link that merely arrives from the other object is
    // not looked for. The caller's pointer is overwritten in either case, with null when no link
    // was found.
    const int result = m_outgoing.FindLinkBetween(this, other, &found);
    if (link)
        *link = found;
    return result;
}

// Link kind 40 goes to the outgoing list and 41 to the incoming one; other kinds are ignored
// without notice.
void CMessage::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString&)
{
    if (linkKind == 40)
        InsertReference(position, object, 1);
    else if (linkKind == 41)
        InsertReference(position, object, 2);
}

void CMessage::SetSupport(const CString& support)
{
    ModifyField(m_strSupport, support);
}

void CMessage::SetFrequency(const CString& frequency)
{
    ModifyField(m_strFrequency, frequency);
}

void CMessage::SetTimeUnit(int unit)
{
    ModifyField(m_nTimeUnit, unit);
}

// Counts the links whose chosen end has the given type and, if results is given, adds those ends
// to it. With null results it only counts. The count is of links: an object reached by two of them
// counts twice.
int CMessage::AddEnds(CLinksList& links, BOOL secondEnd, WORD typeCode, CResultatRequete* results)
{
    int count = 0;
    for (int position = links.GetFirstPosition(); position >= 0;) {
        // GetNextLink moves position on, and it may give null for an entry; such an entry, or a
        // link with no object at the chosen end, is passed over.
        CMessageLink* link = links.GetNextLink(position);
        CMessageObject* end = link ? (secondEnd ? link->GetSecondEnd() : link->GetFirstEnd()) : nullptr;
        if (end && end->GetTypeCode() == typeCode) {
            if (results)
                results->InsertSorted(end, link);
            ++count;
        }
    }
    return count;
}

void CMessage::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    // Role 83 follows the outgoing links to their second end and 81 the incoming ones back to
    // their first end, so the message itself is never the end collected by way of its own side of
    // the link. Other roles add nothing.
    if (link->m_wRole == 83)
        AddEnds(m_outgoing, TRUE, link->m_wTargetKind, results);
    else if (link->m_wRole == 81)
        AddEnds(m_incoming, FALSE, link->m_wTargetKind, results);
}

int CMessage::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // The codes below are read only when the question is put to the message kind itself; a
    // question about another kind goes to the general handler.
    if (kind != kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    switch (code) {
    case 68: text = m_strSupport; return kCaractText;
    // Unit 0 is shown as an empty text here, without asking for a label. GetExchangeText makes no
    // such exception and passes 0 on to GetTimeUnitLabel.
    case 69: text = m_nTimeUnit == 0 ? CString() : GetTimeUnitLabel(m_nTimeUnit); return kCaractText;
    case 70: text = m_strFrequency; return kCaractText;
    default: return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

BOOL CMessage::GetReferenceObject(CString& modelPath, CString& objectName) const
{
    // The project's registrations of the model's objects live in the model's header.
    const CProjectObject* registration = FindRegistration();
    // Without a registration both output strings stay as the caller left them. With one, both are
    // filled even when the result is FALSE because the model path is empty.
    if (!registration)
        return FALSE;
    modelPath = registration->GetReferenceModelPath(TRUE);
    objectName = registration->GetReferenceObjectName();
    return !modelPath.IsEmpty();
}

int CMessage::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    // For these kinds position is not an index but a choice of direction: 53 takes the objects at
    // the end of outgoing links, 52 those at the start of incoming ones. The findings go into
    // results, and the return value is 0 on every path.
    if (kind == CUniteActive::kTypeCode || kind == CDomaineObject::kTypeCode || kind == CActivite::kTypeCode) {
        if (position == 53)
            AddEnds(m_outgoing, TRUE, static_cast<WORD>(kind), results);
        else if (position == 52)
            AddEnds(m_incoming, FALSE, static_cast<WORD>(kind), results);
        return 0;
    }
    if (kind == CVueExterne::kTypeCode) {
        CString path;
        CString name;
        // This can open the other model as a side effect. Passing FALSE for ask suppresses the
        // question, but OpenModelAndFind still shows its message if the object is not found there.
        if (GetReferenceObject(path, name))
            if (CMessageObject* view = OpenModelAndFind(name, path, nullptr, FALSE))
                results->InsertSorted(view);
    }
    return 0;
}

// Either map may be null. Entries are keyed by id, so an object reached through several links is
// entered once.
void CMessage::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray*)
{
    for (CLinksList* list : {&m_outgoing, &m_incoming})
        for (int position = list->GetFirstPosition(); position >= 0;) {
            CMessageLink* link = list->GetNextLink(position);
            if (!link)
                continue;
            if (links)
                links->SetAt(link->GetId(), link);
            // Takes the far end of the link: the second for outgoing links, the first for incoming
            // ones.
            CMessageObject* end = list == &m_outgoing ? link->GetSecondEnd() : link->GetFirstEnd();
            if (end && objects)
                objects->SetAt(end->GetId(), end);
        }
}

int CMessage::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                 CWnd*)
{
    // The two arrays run in parallel: entry n of each describes the same page, so a page must be
    // added to both.
    static constexpr UINT kTitles[] = {1073, 1075};
    static constexpr UINT kTemplates[] = {19999, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// The caller's condition is worked out before the call, so an inactive check still costs that
// work. The active state is looked up under the object's own type code, which lets a derived kind
// switch the same check on or off separately.
void CMessage::CheckMessage(CResultatControle* run, short code, BOOL fault)
{
    if (fault && run->IsCheckActive(code, static_cast<short>(m_wTypeCode), 0))
        run->AddMessage(this, code, CString());
}

int CMessage::RunChecks(CResultatControle* run)
{
    // The findings are reported through run alone; the value returned is the base class's and does
    // not reflect the checks below.
    const int result = CMethodObject::RunChecks(run);
    if (!run)
        return result;
    CheckMessage(run, 58, m_strSupport.IsEmpty());
    // A unit outside the table (a damaged file) is as undefined as 0.
    CheckMessage(run, 59, m_nTimeUnit <= 0 || m_nTimeUnit > kMaxTimeUnit);
    CheckMessage(run, 60, m_strFrequency.IsEmpty());
    CheckMessage(run, 56, m_incoming.GetCount() == 0);
    CheckMessage(run, 57, m_outgoing.GetCount() == 0);
    CString path;
    CString name;
    // Path and name are needed only for the call; what counts is whether a reference with a model
    // path is registered.
    CheckMessage(run, 83, !GetReferenceObject(path, name));
    return result;
}

int CMessage::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    for (WORD code : {68, 69, 70})
        differs = CompareEquivalents(code, list) || differs;
    return differs;
}

// Assigns the fields directly, without PrepareModify or ModifyField, unlike ImportCharacteristic,
// which takes the same codes.
void CMessage::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 68: m_strSupport = text; return;
    case 69: m_nTimeUnit = ParseTimeUnitLabel(text); return;
    case 70: m_strFrequency = text; return;
    default: CMethodObject::SetCharacteristic(code, text); return;
    }
}

void CMessage::SetImportedCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 68:
        // An imported support is entered in the typology as well as set on the message; the plain
        // import below only sets it.
        AddToTypology(this, text);
        SetSupport(text);
        return;
    case 69:
    case 70: CMessage::ImportCharacteristic(code, text); return;
    default: CMethodObject::SetImportedCharacteristic(code, text); return;
    }
}

void CMessage::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 68: SetSupport(text); return;
    case 69:
        // The unit is assigned directly rather than through ModifyField, so the modification is
        // announced here first.
        PrepareModify();
        m_nTimeUnit = ParseTimeUnitLabel(text);
        return;
    case 70: SetFrequency(text); return;
    default: CMethodObject::ImportCharacteristic(code, text); return;
    }
}

CString CMessage::GetExchangeText(WORD code) const
{
    switch (code) {
    case 68: return m_strSupport;
    case 69: return GetTimeUnitLabel(m_nTimeUnit);
    case 70: return m_strFrequency;
    default: return CMethodObject::GetExchangeText(code);
    }
}

void CMessage::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMethodObject::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {68, 69, 70});
}

void CMessage::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    // The object must be added before anything else: the handle returned is the parent under which
    // its characteristics are placed.
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, handle);
}

// The parent handle is not used: links are exported from both lists independently of the object's
// entry.
void CMessage::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    m_outgoing.ExportLinks(receiver, nullptr);
    m_incoming.ExportLinks(receiver, nullptr);
}

CFigure* CMessage::CreateViewer()
{
    return new CViewerMessage;
}

// Finds an external view by name in another model, opening that model if necessary. A null result
// does not mean that the model failed to open: view, when given, may have been set already. It is
// reset at the start, so a caller can tell the two cases apart.
CMessageObject* CMessage::OpenModelAndFind(const CString& objectName, const CString& modelPath, CDiagramState** view,
                                           BOOL ask)
{
    if (view)
        *view = nullptr;
    CMessageDoc* document = nullptr;
    // An open model is preferred, matched by its exact path or title; the first match is kept.
    // Only when there is none may the user be asked and the model opened.
    for (CMessageDoc* model : GetOpenModelDocuments())
        if (!document && model->GetPathOrTitle() == modelPath)
            document = model;
    if (!document) {
        if (ask) {
            CString question;
            question.Format(GetDLLText(kDllOpenModelQuestion), static_cast<LPCTSTR>(ModelFileName(modelPath)));
            if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                return nullptr;
        }
        CCurrentModelHost* frame = GetCurrentModelHost();
        // Remembered before the opening changes it. A view that is not null also proves that frame
        // is not null, so the later test of previous covers both.
        CView* previous = frame ? frame->GetCurrentModelView() : nullptr;
        document = DYNAMIC_DOWNCAST(CMessageDoc, GetProjectHost().OpenModelInWorkspace(modelPath, 0, ""));
        // The opening made the other model's view current: the user's view is current again.
        if (previous)
            frame->SetCurrentModelView(previous, FALSE);
        if (!document)
            return nullptr;
    }
    if (view)
        *view = GetFirstDiagramState(document);
    // An empty name asks only for the model and its view, so the function ends without the message
    // about an object not found.
    if (objectName.IsEmpty())
        return nullptr;
    if (CMessageObject* found = document->FindObject(CVueExterne::kTypeCode, objectName))
        return found;
    CString message;
    // Shown whatever the value of ask, which governs only the question before opening.
    message.Format(GetDLLText(kDllObjectNotFound), static_cast<LPCTSTR>(objectName),
                   static_cast<LPCTSTR>(ModelFileName(modelPath)));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}

// --- CEtatObject ------------------------------------------------------------------------------

CEtatObject::CEtatObject() { m_wTypeCode = kTypeCode; }

// These records are kept apart from those of the message part, which the base destructor frees.
CEtatObject::~CEtatObject() { DeleteRecords(m_stateRecords); }

void CEtatObject::Serialize(CArchive& ar)
{
    CMessage::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nObjectType) << m_strDescription;
        return;
    }
    const WORD version = ar.GetFileVersion();
    // The type is written as an unsigned word and cast back to short so that a negative value
    // survives: -1 is stored as 65535 and becomes -1 again.
    m_nObjectType = static_cast<short>(ReadWord(ar));
    // Older files have this word between the type and the description; leaving it unread would
    // make the description start two bytes too early.
    if (version < kFirstVersionWithStateShowType)
        m_nStateDisplayWord = ReadWord(ar);
    ar >> m_strDescription;
    if (version < kFirstVersionWithObjectIds)
        ReadRecords(ar, m_stateRecords, RUNTIME_CLASS(CVueEtat));
}

void CEtatObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Created before the call to CMessage::Clone, which would otherwise make a plain CMessage and
    // the state's own fields would be lost.
    if (!*copy)
        *copy = new CEtatObject;
    CMessage::Clone(copy, a, b, withIdentity);
    if (auto* target = DYNAMIC_DOWNCAST(CEtatObject, *copy)) {
        target->m_nObjectType = m_nObjectType;
        target->m_strDescription = m_strDescription;
    }
}

void CEtatObject::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    // One placement in an old file can have a record in each list: the base call takes the
    // message's, and the code below takes the state's.
    CMessage::InitPlacedFigure(source, figure, placementEntry);
    CLegacyDisplayRecord* record = TakeRecord(m_stateRecords, placementEntry);
    if (!record)
        return;
    const auto* words = dynamic_cast<CLegacyWordRecord*>(record);
    if (auto* stateFigure = DYNAMIC_DOWNCAST(CViewerEtatObject, figure); stateFigure && words)
        stateFigure->TakeLegacyWords(words->m_wWord, static_cast<WORD>(m_nStateDisplayWord));
    delete record;
}

// The name reads object, state type, state, divided by dots: "Order.Life.Open" has them at 5 and
// 10, which gives "Order", "Life" and "Open". A name without a dot counts entirely as the object
// part, and the other two parts are then empty.
CString CEtatObject::ObjectPartOf(const CString& name)
{
    const int first = name.Find('.');
    return first < 0 ? name : name.Left(first);
}

CString CEtatObject::StateTypePartOf(const CString& name)
{
    const int first = name.Find('.');
    const int last = name.ReverseFind('.');
    // With a single dot first and last coincide and there is no state type. With more than two,
    // everything between the outer dots belongs to it: "A.b.c.d" gives "b.c".
    if (first < 0 || last <= first)
        return CString();
    return name.Mid(first + 1, last - first - 1);
}

CString CEtatObject::StatePartOf(const CString& name)
{
    const int last = name.ReverseFind('.');
    // The state starts after the last dot, so it can never contain one itself.
    return last < 0 ? CString() : name.Mid(last + 1);
}

CString CEtatObject::GetDisplayName(const CString& separator, BOOL) const
{
    // The object part is left out of the displayed name.
    return GetStateTypeName() + SeparatorOr(separator) + GetStateName();
}

BOOL CEtatObject::SetStateTypeName(const CString& stateType)
{
    const CString newName = GetObjectName() + "." + stateType + "." + GetStateName();
    if (m_pDocument) {
        CMessageObject* holder = m_pDocument->FindObject(kTypeCode, newName);
        // Finding the object itself under the new name is no conflict; only another holder refuses
        // the change, and then nothing has been modified. Without a document there is nothing to
        // check against.
        if (holder && holder != this)
            return FALSE;
    }
    PrepareModify();
    const CString oldName = m_strName;
    SetName(newName);
    if (m_pDocument)
        m_pDocument->RenameObject(this, oldName);
    return TRUE;
}

void CEtatObject::SetDescription(const CString& description)
{
    ModifyField(m_strDescription, description);
}

void CEtatObject::SetObjectType(short type)
{
    ModifyField(m_nObjectType, type);
}

CString CEtatObject::NormalizeName(const CString&, const CString&)
{
    // The rule works on the current name: only the state part is checked.
    const int last = m_strName.ReverseFind('.');
    const CString head = last < 0 ? CString() : m_strName.Left(last + 1);
    CString state = last < 0 ? m_strName : m_strName.Mid(last + 1);
    if (!m_pDocument)
        return head + state;
    // The state part is passed by address and may come back changed; the object and state type
    // parts are held in head and stay as they are.
    m_pDocument->CheckObjectName(static_cast<short>(m_pDocument->GetModelKind()), nullptr, &state, FALSE);
    const int maxLength = m_pDocument->GetNameMaxLength();
    CString base = state;
    // The first turn tries the state without a number, later ones add 1, 2 and so on. With a limit
    // of 20, "Order.Life." takes 11 and "Confirmed" 9. If that name is taken, the number 1 leaves
    // room for 20 - 11 - 1 = 8, so the next candidate is "Order.Life.Confirme1". The cut base is
    // kept for the following turns.
    for (int counter = 0;; ++counter) {
        CString number;
        if (counter)
            number.Format("%d", counter);
        // Cut the state part, never the object and state type parts, to make room for the number.
        const int room = maxLength - head.GetLength() - number.GetLength();
        // The test room > 0 keeps at least one character of the state whenever it is cut.
        if (head.GetLength() + base.GetLength() + number.GetLength() > maxLength && room > 0 &&
            room < base.GetLength())
            base = base.Left(room);
        const CString candidate = head + base + number;
        const CMessageObject* holder = m_pDocument->FindObject(kTypeCode, candidate);
        // The object's own name counts as free; otherwise a valid, unchanged name would receive a
        // number.
        if (!holder || holder == this)
            return candidate;
    }
}

BOOL CEtatObject::Rename(const CString& newName)
{
    const CString normalized = NormalizeName(newName, m_strName);
    // An unchanged name returns FALSE before anything is modified or the document is told.
    if (normalized == m_strName)
        return FALSE;
    const CString oldName = m_strName;
    SetName(normalized);
    if (m_pDocument)
        m_pDocument->RenameObject(this, oldName);
    return TRUE;
}

int CEtatObject::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                   BOOL formatted)
{
    if (kind != kTypeCode)
        return CMessage::GetCharacteristic(context, kind, code, text, index, formatted);
    // Codes 1, 35 and 90 are cut from the name, not stored. Codes not listed go to CMethodObject,
    // so under the state's own kind the message's support, unit and frequency are not answered by
    // CMessage.
    switch (code) {
    case 1: text = GetStateName(); return kCaractText;
    case 8: text = m_strDescription; return kCaractLongText;
    case 35: text = GetStateTypeName(); return kCaractText;
    case 90: text = GetObjectName(); return kCaractText;
    case 93: {
        // A code no object kind is registered under gives an empty text, never the caller's stale one.
        text.Empty();
        if (CTypeRegistryHost* app = GetTypeRegistryHost())
            if (app->GetObjetType(static_cast<WORD>(m_nObjectType)))
                text = AfxLoadString(app->GetObjetTypeNameId(static_cast<WORD>(m_nObjectType)));
        return kCaractText;
    }
    default: return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

int CEtatObject::EnumerateForEdition(int kind, int& position, CObject* query)
{
    if (kind != CActivite::kTypeCode)
        return CMessage::EnumerateForEdition(kind, position, query);
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    // Here 81 selects the outgoing links and 80 the incoming ones. CollectLinkedObjects uses 81
    // for the incoming side, so the two sets of numbers must not be mixed.
    if (position == 81)
        AddEnds(m_outgoing, TRUE, CActivite::kTypeCode, results);
    else if (position == 80)
        AddEnds(m_incoming, FALSE, CActivite::kTypeCode, results);
    return 0;
}

// A state offers no page of its own: the result is 0, and the caller's pointer is cleared so that
// it cannot keep an earlier page.
int CEtatObject::CreatePropertyPage(int, BOOL, CPropertyPage** created, UINT*, UINT*, CWnd*)
{
    if (created)
        *created = nullptr;
    return 0;
}

int CEtatObject::CompareForConsolidation(CObList* list)
{
    // Calls CMethodObject directly and passes over CMessage, so support, unit and frequency play
    // no part when states are compared; of its own fields only the description does.
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    differs = CompareEquivalents(8, list) || differs;
    return differs;
}

void CEtatObject::SetCharacteristic(WORD code, const CString& text)
{
    if (code == 8)
        m_strDescription = text;
    else
        CMethodObject::SetCharacteristic(code, text);
}

void CEtatObject::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 1:
    case 35:
    case 90: return; // the name carries them
    case 8: SetDescription(text); return;
    case 93: {
        const CMetaModelHost* app = GetMetaModelHost();
        PrepareModify();
        // The exchange carries a label, turned back into a code here; GetExchangeText does the
        // reverse. Without a host the type becomes 0.
        m_nObjectType = static_cast<short>(app ? app->FindMetaObjectCode(text) : 0);
        return;
    }
    default: CMessage::ImportCharacteristic(code, text); return;
    }
}

CString CEtatObject::GetExchangeText(WORD code) const
{
    switch (code) {
    case 8: return m_strDescription;
    case 93: {
        const CMetaModelHost* app = GetMetaModelHost();
        return app ? app->GetMetaObjectLabel(static_cast<WORD>(m_nObjectType)) : CString();
    }
    default: return CMessage::GetExchangeText(code);
    }
}

void CEtatObject::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMessage::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {8, 93});
}

void CEtatObject::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    // The handle must exist before the characteristics, which are placed under it: those of the
    // message first, then codes 8 and 93.
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    CMessage::ExportLinks(receiver, handle);
}

CFigure* CEtatObject::CreateViewer()
{
    return new CViewerEtatObject;
}

// --- CRenvoi ----------------------------------------------------------------------------------

CRenvoi::CRenvoi() { m_wTypeCode = kTypeCode; }

CRenvoi::~CRenvoi() = default;

void CRenvoi::Serialize(CArchive& ar)
{
    CMessage::Serialize(ar);
    // Newer files hold nothing beyond the message part. The sub-model code is not archived either;
    // UpdateExternalLink takes it from the project's registration.
    if (ar.IsStoring() || ar.GetFileVersion() >= kFirstVersionWithObjectIds)
        return;
    m_nLegacyWordA = ReadWord(ar);
    m_nLegacyWordB = ReadWord(ar);
}

void CRenvoi::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CRenvoi;
    CMessage::Clone(copy, a, b, withIdentity);
    // The sub-model code is copied even without identity, since the copy carries on referring to
    // the same sub-model.
    if (auto* target = DYNAMIC_DOWNCAST(CRenvoi, *copy))
        target->m_wSubModelCode = m_wSubModelCode;
}

void CRenvoi::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMessage::InitPlacedFigure(source, figure, placementEntry);
    // Unlike the records of the base classes, these two words are not used up: every figure placed
    // for the symbol receives them.
    if (auto* returnFigure = DYNAMIC_DOWNCAST(CViewerRenvoi, figure))
        returnFigure->TakeLegacyWords(static_cast<WORD>(m_nLegacyWordA), static_cast<WORD>(m_nLegacyWordB));
}

void CRenvoi::SetSubModelCode(WORD code) { ModifyField(m_wSubModelCode, code); }

// Does nothing while the code is 0, so a symbol not yet tied to a sub-model leaves its
// registration alone.
void CRenvoi::RefreshExternalLink() { ExternalName::Register(this, m_wSubModelCode, FALSE); }

// Writes the registration even with code 0, and clears it when the name no longer has a model
// part.
void CRenvoi::ResolveExternalLink() { ExternalName::Register(this, m_wSubModelCode, TRUE); }

// Works the other way round: the registration is the source, and the name and code are adjusted to
// it.
void CRenvoi::UpdateExternalLink() { ExternalName::Update(this, m_wSubModelCode); }

CString CRenvoi::GetLinkedObjectName() const
{
    // The project's entry of the model names it by its kind's extension and its name.
    return GetWorkspaceNamesHost().GetModelDisplayName(ExternalName::ModelPart(m_strName), TRUE);
}

CString CRenvoi::GetDisplayName(const CString&, BOOL) const
{
    // Puts the sub-model first: "Sales : Orders" is shown as "Orders" followed by the model's
    // display name in brackets. The separator passed in has no effect.
    return ExternalName::SubModelPart(m_strName) + " (" + GetLinkedObjectName() + ")";
}

int CRenvoi::GetCharacteristic(CObject*, WORD, WORD, CString& text, int, BOOL)
{
    // Every question gets an empty text, whatever the kind or code; clearing it keeps the caller
    // from showing the answer to an earlier question.
    text.Empty();
    return kCaractText;
}

int CRenvoi::CreatePropertyPage(int, BOOL, CPropertyPage** created, UINT*, UINT*, CWnd*)
{
    if (created)
        *created = nullptr;
    return 0;
}

int CRenvoi::RunChecks(CResultatControle* run)
{
    // Passes over CMessage::RunChecks, so a symbol is not reported for a missing support, unit,
    // frequency or links. What remains is check 82, raised when either half of the name is empty,
    // as in a name without a separator.
    const int result = CMethodObject::RunChecks(run);
    if (run)
        CheckMessage(run, 82,
                     ExternalName::ModelPart(m_strName).IsEmpty() || ExternalName::SubModelPart(m_strName).IsEmpty());
    return result;
}

void CRenvoi::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, handle);
}

CFigure* CRenvoi::CreateViewer()
{
    return new CViewerRenvoi;
}
