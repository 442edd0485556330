/*
 * Ties a mock-up document to the model that feeds its controls, and tells that model who uses it.
 * The link is a path, a stamp, a sub-model number and name in m_part, plus a flag that turns data
 * access off. SetSourceModel and SetSourceSubModel change the link and have the design view rebind
 * or check the controls. Changes of use are queued as referents, which WriteReferents moves into
 * the model's mailbox. A referent takes path and stamp from m_part when it is queued, so the order
 * of queueing and changing m_part matters.
 */
#include "mockup/document/MaquetteDoc.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "document/Mailbox.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/Subscriptions.h"
#include "document/TypeRegistryHost.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/document/DesignSite.h"
#include "forms/kit/HyperViewOb.h"
#include "objects/mockup/MaquetteHeader.h"
#include "objects/mockup/NormeMaq.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "forms/script/IdentifierRules.h"
#include "workspace/Project.h"
#include "workspace/views/ExplorerView.h"

#include "forms/kit/HyperCtrl.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/views/HyperOleView.h"
#include "platform/core/Archive.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <random>

IMPLEMENT_DYNCREATE(CMaquetteDoc, CHyperOleDoc)

BEGIN_MESSAGE_MAP(CMaquetteDoc, CHyperOleDoc)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
    ON_COMMAND(kCmdMockupOptions, OnModelOptions)
END_MESSAGE_MAP()

namespace {

// The profile value that says whether a change of model renames the
// controls by the norm: base-library texts 46 (section) and 58 (key);
// 0 always, 1 never, anything else asks.
int NormePolicy() { return GetRegInt(GetDLLText(46), GetDLLText(58), 2); }

// Ignores letter case only: two different spellings of one location, such as a relative and a full
// path, count as different here. SetSourceModel catches that case later by comparing the opened
// documents.
BOOL SamePath(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// A message with its "%1" replaced by `arg`.
CString Text1(UINT id, const CString& arg)
{
    CString text = AfxLoadString(id);
    text.Replace("%1", arg);
    return text;
}

} // namespace

CString GetMaquetteFileExtension()
{
    // Each step may be missing (registry, type, template, filter string), and any gap leads to the
    // fixed extension at the end. A filter of ".maq" comes back as "MAQ", without its dot and in
    // capitals.
    CTypeRegistryHost* app = GetTypeRegistryHost();
    if (CModeleType* type = app ? app->GetModeleType(5) : nullptr)
        if (CDocTemplate* docTemplate = type->GetDocTemplate()) {
            CString extension;
            if (docTemplate->GetDocString(extension, CDocTemplate::filterExt) && !extension.IsEmpty()) {
                if (extension[0] == '.')
                    extension = extension.Mid(1);
                extension.MakeUpper();
                return extension;
            }
        }
    return "MAQ";
}

DWORD CMaquetteDoc::NewMockupStamp()
{
    // Seeded once per run and then kept, so that later stamps continue one sequence. The range
    // starts at 1, so a stamp is never 0.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<DWORD> values(1, 0xFFFFFFFFu);
    return values(generator);
}

CMaquetteDoc::CMaquetteDoc() : CMockupState(this)
{
    m_part.m_dwStamp = NewMockupStamp();
    SetFileVersion(CMaquettePart::kCurrentVersion);
}

CMaquetteDoc::~CMaquetteDoc()
{
    // A document read without a frame lets its view and frame objects go with it.
    if (m_pReadView) {
        // The view leaves the document's list and forgets its frame object before it is destroyed;
        // the frame object, which it could still point to, goes only afterwards.
        RemoveView(m_pReadView.get());
        m_pReadView->SetFrameOb(nullptr);
        m_pReadView.reset();
    }
    if (m_pReadFrame) {
        m_pReadFrame->ReleaseLocals();
        m_pReadFrame.reset();
    }
    // The queue owns its referents, so those that were never written end with the document.
    CMailbox::DeleteAll(m_pendingReferents);
}

// --- the source model ---------------------------------------------------------------------------

CMessageDoc* CMaquetteDoc::FindSourceModel(BOOL show)
{
    // Once access is off, callers get null at once. A missing model is thus reported one time, not
    // at every call, until a path or source is set again.
    if (m_bDataAccessOff)
        return nullptr;
    CDocument* found = GetWorkspaceProject().OpenModel(m_part.m_strSourceModelPath,
        static_cast<WORD>(m_part.m_dwSourceSubModelNumber), "", show);
    auto* model = dynamic_cast<CMessageDoc*>(found);
    // The path alone is not enough: another model may now lie at the same place. Its key must
    // equal the stamp kept when the link was made, and the message tells a replaced model from a
    // missing one.
    if (!model || model->GetModelKey() != m_part.m_dwSourceModelStamp) {
        const UINT message = model ? kIdsMockupModelReplaced : kIdsMockupModelMissing;
        AfxMessageBox(Text1(message, m_part.m_strSourceModelPath), MB_OK | MB_ICONEXCLAMATION);
        // Switched off before the view is told, so that a view asking for the source model in
        // response gets null and not a second message.
        m_bDataAccessOff = TRUE;
        RefreshDataState(nullptr);
        return nullptr;
    }
    return model;
}

void CMaquetteDoc::SetSourceModelPath(const CString& path)
{
    m_part.m_strSourceModelPath = path;
    // Only the path changes here. The stamp stays, and FindSourceModel will compare the model at
    // the new path with it.
    m_bDataAccessOff = path.IsEmpty();
}

void CMaquetteDoc::AnnounceSourceChange()
{
    if (CCurrentModelHost* frame = GetCurrentModelHost()) {
        frame->SetCurrentModelView(nullptr, TRUE);
        frame->SetCurrentMockup(this);
    }
    if (CExplorerView* explorer = CExplorerView::GetInstance())
        explorer->AddOpenMockupItem(this, FALSE);
}

void CMaquetteDoc::RefreshDataState(CMessageDoc* model)
{
    if (CMockupDesignSite* view = GetDesign())
        view->OnSourceModelChanged(model, TRUE);
}

BOOL CMaquetteDoc::SetSourceModel(const CString& path, BOOL ask)
{
    // Choosing the same path again only turns data access back on; stamp and sub-model stay, and
    // nothing is asked or queued.
    if (!m_part.m_strSourceModelPath.IsEmpty() && SamePath(path, m_part.m_strSourceModelPath)) {
        m_bDataAccessOff = FALSE;
        return TRUE;
    }
    auto clearSubModel = [this] {
        m_part.m_strSourceObjectName.Empty();
        m_part.m_dwSourceSubModelNumber = 0;
    };
    // An empty path cuts the link. Path, stamp and sub-model are cleared together, because a stamp
    // or number left behind would belong to no model.
    if (path.IsEmpty()) {
        m_part.m_strSourceModelPath.Empty();
        m_part.m_dwSourceModelStamp = 0;
        clearSubModel();
        m_bDataAccessOff = TRUE;
        InformHeader();
        return TRUE;
    }
    auto* model = dynamic_cast<CMessageDoc*>(GetWorkspaceProject().OpenModel(path, 0, "", TRUE));
    // Has to come before m_part changes, since it looks the former model up by the path and stamp
    // held there.
    CMessageDoc* former = FindSourceModel(FALSE);
    AnnounceSourceChange();
    // Every branch that keeps the change ends here: the new model is the source.
    auto take = [&](BOOL newStamp) {
        m_part.m_strSourceModelPath = path;
        if (newStamp)
            m_part.m_dwSourceModelStamp = model ? model->GetModelKey() : 0;
        clearSubModel();
        InformHeader();
        // Queued after path and stamp were replaced, so this referent names the new model.
        AddReferent(kReferentUses);
        m_bDataAccessOff = FALSE;
        return TRUE;
    };
    // The same open document reached through another spelling of its path: only the path is
    // updated, and the sub-model stays.
    if (model && model == former) {
        m_part.m_strSourceModelPath = path;
        InformHeader();
        m_bDataAccessOff = FALSE;
        return TRUE;
    }
    // With no former model at hand there is nothing to rebind, so the new one is taken without a
    // question.
    if (!former)
        return take(TRUE);
    // Another document with the same key counts as the same model in a new place: the stamp stays
    // valid and no question is asked, but the sub-model is cleared.
    if (model && former->GetModelKey() == model->GetModelKey())
        return take(FALSE);

    CMockupDesignSite* view = GetDesign();
    int answer = IDYES;
    if (ask)
        answer = AfxMessageBox(AfxLoadString(kIdsMockupChangeModel), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    // Up to here m_part is untouched, so cancelling leaves path, stamp and sub-model as they were.
    if (answer == IDCANCEL) {
        m_bDataAccessOff = FALSE;
        return FALSE;
    }
    if (answer == IDNO) {
        if (view)
            view->UnbindAllControls();
        // Must precede take: m_part still holds the former model, the one that is no longer used.
        // The same order closes the rebinding branch below.
        AddReferent(kReferentNoLongerUses);
        return take(TRUE);
    }
    // Rebinding by name, with the view's two flags set for the call.
    const BOOL resize = view ? view->IsResizeControls() : FALSE;
    const BOOL applyNorme = view ? view->IsApplyNamingNorm() : FALSE;
    BOOL newResize = FALSE;
    if (ask)
        newResize = AfxMessageBox(AfxLoadString(kIdsMaqResizeControlsQuestion), MB_YESNO | MB_ICONQUESTION) == IDYES;
    BOOL newApply = applyNorme;
    if (GetCurrentNorme()) {
        // The default of 2 is neither "always" nor "never", so a missing profile value leads to
        // the question. Without a current norm this is skipped and the view's own flag holds.
        const int policy = NormePolicy();
        if (policy == 0)
            newApply = TRUE;
        else if (policy == 1)
            newApply = FALSE;
        else
            newApply = AfxMessageBox(AfxLoadString(kIdsMaqApplyNormQuestion), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (view) {
        view->SetResizeControls(newResize);
        view->SetApplyNamingNorm(newApply);
        // The view gets the new path and key as arguments because m_part still describes the
        // former model during the rebinding. The key is 0 when the new model could not be opened.
        view->RebindToModel(path, model ? static_cast<int>(model->GetModelKey()) : 0);
        // The two flags were changed for this call only; without this the answers given here would
        // also govern later work in the view.
        view->SetResizeControls(resize);
        view->SetApplyNamingNorm(applyNorme);
    }
    AddReferent(kReferentNoLongerUses);
    return take(TRUE);
}

BOOL CMaquetteDoc::SetSourceSubModel(const CString& path, const CString& name, WORD number, BOOL ask)
{
    // Compared now, because SetSourceModel overwrites the stored path.
    const BOOL sameModel = !path.IsEmpty() && SamePath(path, m_part.m_strSourceModelPath);
    if (!SetSourceModel(path, ask))
        return FALSE;
    // FALSE here means that the sub-model did not change, not that nothing did. With a new path
    // and number 0, SetSourceModel takes the model and clears the number to 0, and the call ends
    // here.
    if (static_cast<WORD>(m_part.m_dwSourceSubModelNumber) == number)
        return FALSE;
    // Asked only when the model stays the same; a change of model goes through SetSourceModel's
    // own question.
    if (sameModel && ask
        && AfxMessageBox(AfxLoadString(kIdsMockupChangeSubModel), MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return FALSE;
    // Set before the check below, since FindSourceModel opens the model with the number held in
    // m_part.
    m_part.m_dwSourceSubModelNumber = number;
    m_part.m_strSourceObjectName = name;
    InformHeader();
    if (CMockupDesignSite* view = GetDesign())
        view->CheckAllSources(FindSourceModel(FALSE), number);
    return TRUE;
}

BOOL CMaquetteDoc::IsInSourceSubModel(CMessageObject* object) const
{
    if (!object)
        return FALSE;
    const WORD number = static_cast<WORD>(m_part.m_dwSourceSubModelNumber);
    // Neither number nor name means that the whole model is the source, so any object belongs to
    // it.
    if (number == 0 && m_part.m_strSourceObjectName.IsEmpty())
        return TRUE;
    // An attribute is judged by the figures of its table; only one without a table is judged by
    // its own.
    CMessageObject* judged = object;
    if (auto* attribute = dynamic_cast<CAttribut*>(object))
        if (CTable* table = attribute->GetTable())
            judged = table;
    // One figure in the sub-model is enough. With source number 3 and figures in sub-models 1 and
    // 3, the second figure gives TRUE; an object with no figure at all gives FALSE.
    for (int position = judged->GetFirstViewerPosition(); position != -1;) {
        CFigure* figure = judged->GetNextViewer(position);
        if (figure && static_cast<WORD>(figure->GetSubModelId()) == number)
            return TRUE;
    }
    return FALSE;
}

CNormeMaq* CMaquetteDoc::GetCurrentNorme() const
{
    CNormeRegistry* registry = GetNormeRegistry();
    return registry ? registry->GetNorme(CString()) : nullptr;
}

// --- referents ----------------------------------------------------------------------------------

void CMaquetteDoc::AddReferent(DWORD kind)
{
    auto* referent = new CAbonnementReferent;
    // Object id 0 marks a referent about the model as a whole.
    referent->SetSource(kind, 0, m_part.m_dwSourceModelStamp, m_part.m_strSourceModelPath);
    m_pendingReferents.AddTail(referent);
    SetModifiedFlag(TRUE);
}

void CMaquetteDoc::AddObjectReferent(DWORD kind, LONG objectId)
{
    // Id 0 would read as the whole model, so it is refused, and without a stamp or path there is
    // no model to address.
    if (objectId == 0 || m_part.m_dwSourceModelStamp == 0 || m_part.m_strSourceModelPath.IsEmpty())
        return;
    auto* referent = new CAbonnementReferent;
    referent->SetSource(kind, objectId, m_part.m_dwSourceModelStamp, m_part.m_strSourceModelPath);
    m_pendingReferents.AddTail(referent);
    SetModifiedFlag(TRUE);
}

BOOL CMaquetteDoc::IsObjectIdUsed(LONG id)
{
    CMockupDesignSite* view = GetDesign();
    return view && view->IsSourceIdUsed(id, nullptr);
}

BOOL CMaquetteDoc::WriteReferents()
{
    if (m_pendingReferents.IsEmpty())
        return TRUE;
    const CString mockupPath = GetPathName();
    CStringList updatedModels;
    CObList kept;
    CString failedMailbox;
    while (!m_pendingReferents.IsEmpty()) {
        // From here the referent belongs to this loop: each path below either deletes it or puts
        // it into `kept`.
        auto* referent = static_cast<CAbonnementReferent*>(m_pendingReferents.RemoveHead());
        // A kind-4 referent whose id a control still uses says nothing true.
        if (referent->GetKind() == kReferentNoLongerUses && referent->GetSourceObjectId() != 0
            && IsObjectIdUsed(referent->GetSourceObjectId())) {
            delete referent;
            continue;
        }
        // Filled in at writing time and not when queued, because the document may have got its
        // path only with this save.
        referent->SetSubscriber(m_part.m_dwStamp, mockupPath);
        // A model could not find the mock-up again without a full path, so such a referent is
        // dropped, not kept for later.
        if (!IsFullPath(mockupPath)) {
            delete referent;
            continue;
        }
        CString model = referent->GetSourcePath();
        model.MakeUpper();
        // Noted before the write is tried, so a model whose mailbox failed reads its links again
        // too. Capitals make the search at the end independent of letter case.
        if (!updatedModels.Find(model))
            updatedModels.AddTail(model);
        const CString mailbox = CMailbox::PathOf(CMailbox::kMockupMailbox, 3, referent->GetSourceModelKey());
        if (mailbox.IsEmpty()) {
            // No links folder yet: everything waits for a later save.
            kept.AddTail(referent);
            break;
        }
        if (CMailbox::Append(mailbox, *referent) != CMailbox::kDone) {
            // Kept, and told: the next save writes it.
            kept.AddTail(referent);
            // Only the first failure is remembered: the user gets one message after the loop, not
            // one per referent.
            if (failedMailbox.IsEmpty())
                failedMailbox = mailbox;
            continue;
        }
        delete referent;
    }
    // What was not written waits, in its order, for the next save.
    while (!m_pendingReferents.IsEmpty())
        kept.AddTail(m_pendingReferents.RemoveHead());
    // The queue is empty by now, so it ends up holding just what waits. If A, B and C were queued
    // and only B failed, it holds B and the result is FALSE.
    m_pendingReferents.AddTail(&kept);
    if (!failedMailbox.IsEmpty())
        ReportUnwrittenReferents(failedMailbox);
    // The open models of the updated files read their links again.
    for (CMessageDoc* model : GetOpenModelDocuments()) {
        // A model that was never saved has no path and is matched by its title.
        CString key = model->GetPathName().IsEmpty() ? model->GetTitle() : model->GetPathName();
        key.MakeUpper();
        if (updatedModels.Find(key))
            model->ReadMockupMailbox();
    }
    return m_pendingReferents.IsEmpty();
}

void CMaquetteDoc::ReportUnwrittenReferents(const CString& mailbox)
{
    CString text;
    text.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsLinksFileNotUpdated)), static_cast<LPCTSTR>(mailbox));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// --- the form's objects -------------------------------------------------------------------------

CMockupDesignSite* CMaquetteDoc::GetDesign() { return dynamic_cast<CMockupDesignSite*>(GetFormView()); }

BOOL CMaquetteDoc::IsFormDesigning()
{
    CHyperOleView* view = GetFormView();
    return view && view->IsDesignMode();
}

CObject* CMaquetteDoc::GetDataSourceOf(int kind, CObject* formObject) const
{
    if (!formObject || (kind != 1 && kind != 2))
        return nullptr;
    CDataBoundControl* block = GetBoundControl(formObject);
    if (!block)
        return nullptr;
    // Points into the control's own block: the caller must not delete it, nor keep it longer than
    // the control.
    return kind == 2 ? static_cast<CObject*>(&block->m_assoc) : static_cast<CObject*>(&block->m_annotation);
}

void CMaquetteDoc::CollectFormObjects(CObList& list, BOOL dataBoundOnly)
{
    if (CMockupDesignSite* view = GetDesign())
        view->ListControls(&list, dataBoundOnly, FALSE);
}

void CMaquetteDoc::FindFormObjectsOfClass(const CRuntimeClass* runtimeClass, CWordArray& positions)
{
    if (CMockupDesignSite* view = GetDesign())
        view->FindControlsOfClass(runtimeClass, &positions);
}

// --- names --------------------------------------------------------------------------------------

CString CMaquetteDoc::GetFormCaption()
{
    CHyperOleView* view = GetFormView();
    CString name;
    if (view && view->GetFormOb())
        name = view->GetFormOb()->GetCaptionText();
    // The frame's title is a fallback, looked up only when the form gave no caption. Either way
    // the caller gets the text as a script identifier, not as it is displayed.
    if (CHyperFrameOb* frame = name.IsEmpty() ? GetFrameObject() : nullptr)
        name = frame->m_strTitle;
    CString identifier;
    MakeScriptIdentifier(&identifier, name);
    return identifier;
}

void CMaquetteDoc::SetFormIdentifier(const CString& name)
{
    CString text = name;
    MakeScriptIdentifier(&m_part.m_strFormIdentifier, text);
    // The header object, when there is one, holds its own copy, which has to follow.
    if (m_pHeader)
        m_pHeader->m_strIdentifier = m_part.m_strFormIdentifier;
}

void CMaquetteDoc::Rename(const CString& name)
{
    // The form's code name gets the identifier made from the name, while the title below takes the
    // name as given. Without a form view only the title changes.
    SetModifiedFlag(TRUE);
    if (CHyperOleView* view = GetFormView())
        if (CHyperViewOb* form = view->GetFormOb()) {
            CString text = name;
            MakeScriptIdentifier(&form->m_strFormCode, text);
        }
    SetTitle(name);
    m_bNameFollowsFile = FALSE;
}
