// The view's commands that hand the model to other parts of the program
// (generators, transformations, checks, documentation, workspace), the
// model file's lock, the password protection, the model volume, the object
// commands of the context menus and the tool-bar switches.
#include "diagram/view/MessageView.h"

#include "dbgen/host/GenerationDialogHost.h"
#include "diagram/DatabaseGenerationHost.h"
#include "diagram/ExchangeHost.h"
#include "diagram/Figure.h"
#include "diagram/FrameBarsHost.h"
#include "document/FileLockHost.h"
#include "document/LibrariesHost.h"
#include "diagram/TransformationHost.h"
#include "diagram/view/CheckResultsWindow.h"
#include "diagram/view/SubscriptionCommands.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerUniteActive.h"
#include "document/DocumentHeader.h"
#include "document/ListControles.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "diagram/DiagramDialogHost.h"
#include "docgen/ModelDialogHost.h"
#include "document/DocumentDialogHost.h"
#include "document/LibraryDialogHost.h"
#include "foundation/StatusHost.h"
#include "document/DictionaryHost.h"
#include "document/DictionaryNotifier.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/RuleDialogHost.h"
#include "objects/conceptual/UniteActive.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ReportFailure.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "workspace/Project.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// These values are passed to AfxLoadString, so each has to match its entry in the string
// resources; renumbering one here alone would show another text or none.
enum : UINT {
    kIdsNoSelectedSymbol = 3590,
    kIdsNoDefaultCheck = 1197,
    kIdsDeleteReferences = 46,
    kIdsDeletingReferences = 48,
};

// Each value marks one undo block: the same constant goes to BeginUndo and to the EndUndo that
// closes it, so the two calls must change together.
enum : WORD {
    kUndoDescriptiveTexts = 5063,
    kUndoUpdateCodes = 5066,
    kUndoDetachReference = 38162,
};

// The pictures of the lock button.
enum : int { kLockHeldHere = 13, kLockHeldElsewhere = 16 };

// Gives 0 both for no figure and for a figure without a model object. A caller that finds a real
// type code therefore knows that the figure and its object exist, and several commands below use
// them without another test.
WORD ShownTypeCode(const CFigure* figure)
{
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    return object ? object->GetTypeCode() : 0;
}

// The registration of the first selected figure's object, null when none.
CProjectObject* SelectedRegistration(const CMessageView* view)
{
    // The object is looked up by its id in the header of the view's document. A non-null result
    // thus implies a document, a header and a first selected figure with an object; the callers
    // rely on this when they use GetHeader() or GetModelObject() unchecked.
    const CMessageDoc* document = view->GetDocument();
    const CFigure* figure = view->GetFirstSelected();
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    CDocumentHeader* header = document ? document->GetHeader() : nullptr;
    return object && header ? header->FindRegistrationById(object->GetId()) : nullptr;
}

// Ends the frame's progress however the loop it follows ends.
struct StatusProgress {
    // The number of steps is fixed here, and Step() is expected once for each. With a null frame
    // every call does nothing, so a loop needs no test of its own.
    StatusProgress(CStatusHost* frame, const CString& text, int steps) : m_pFrame(frame)
    {
        if (m_pFrame)
            m_pFrame->BeginStatusProgress(text, steps);
    }
    ~StatusProgress()
    {
        if (m_pFrame)
            m_pFrame->EndStatusProgress();
    }
    void Step() const
    {
        if (m_pFrame)
            m_pFrame->StepStatusProgress();
    }
    // A copy would end the same progress a second time from its own destructor.
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;
    // Borrowed, never deleted here: the frame must outlive this object. Null when there is no
    // status host.
    CStatusHost* m_pFrame;
};

} // namespace

// The callers' lambdas capture their locals by reference, so the work must be finished when this
// returns; it cannot be put off or handed to another thread.
void RunCommandReportingFailure(const std::function<void()>& work) { RunReportingFailure(work); }

// --- Generators and transformations --------------------------------------------------------------

void CMessageView::OnGenerateModel(UINT id)
{
    if (!GetDocument())
        return;
    // A failure says why; what the generator did before it stays.
    RunCommandReportingFailure([&] {
        // A missing host makes its command do nothing, without a message. Each case asks for its
        // host only when it runs.
        switch (id) {
        case kCmdGenerateLogicalModel:
            if (CTransformationHost* transformations = GetTransformationHost())
                transformations->GenerateLogicalModel(this);
            break;
        case kCmdGenerateConceptualModel:
            if (CTransformationHost* transformations = GetTransformationHost())
                transformations->GenerateConceptualModel(this);
            break;
        case kCmdGenerateScript:
            if (CDatabaseGenerationHost* generations = GetDatabaseGenerationHost())
                generations->GenerateScript(this);
            break;
        case kCmdGenerateUpdateScript:
            if (CDatabaseGenerationHost* generations = GetDatabaseGenerationHost())
                generations->UpdateDatabase(this);
            break;
        // Any id not named above generates triggers, so a new command sent to this handler needs
        // its own case.
        default:
            if (CDatabaseGenerationHost* generations = GetDatabaseGenerationHost())
                generations->GenerateTriggers(this);
            break;
        }
    });
}

void CMessageView::OnSelectDbms(UINT)
{
    if (CGenerationDialogHost* host = GetGenerationDialogHost())
        host->ChooseCurrentDbms(this, GetDocument(), nullptr);
}

void CMessageView::OnDriverSettings(UINT)
{
    // The drivers are loaded afresh for each dialog and live on the stack: the host may use the
    // pointer during the call but must not keep it.
    CListDriverSGBD drivers;
    drivers.Load();
    if (CGenerationDialogHost* host = GetGenerationDialogHost())
        host->EditDrivers(this, &drivers, nullptr);
}

void CMessageView::OnReverseEngineering(UINT)
{
    // While this flag is set, OnSetCursor leaves the cursor to the base class, so the current
    // tool's cursor does not replace the wait cursor. The inner block ends the wait cursor before
    // the flag is cleared.
    m_bBusy = TRUE;
    {
        CWaitCursor wait;
        CListDriverSGBD drivers;
        drivers.Load();
        // A failure is dealt with inside this call, so the refreshes below still run and the busy
        // flag is still cleared after it.
        RunCommandReportingFailure([&] {
            if (CGenerationDialogHost* host = GetGenerationDialogHost())
                host->StartReverseEngineering(this, &drivers);
        });
        // The dictionary and the navigator follow what the reverse engineering made.
        GetDictionaryNotifier().UpdateDictionaryModel(nullptr, 0, FALSE);
        GetWorkspaceNotifier().RefreshNavigator();
    }
    m_bBusy = FALSE;
}

void CMessageView::OnRebuildReferences(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    RunCommandReportingFailure([&] {
        // The answer decides only on the deletion. After a No the existing keys stay and the
        // rebuild below runs all the same.
        if (AfxMessageBox(AfxLoadString(kIdsDeleteReferences), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            CWaitCursor wait;
            CObList keys;
            // The keys are gathered before the first one is deleted, so the loop walks its own
            // list and not the document's objects while these are disappearing.
            document->CollectObjectsOfType(CPatteCle::kTypeCode, &keys);
            // One step is announced for each key: 12 keys give 12 steps. Declared inside the
            // block, the progress is ended before the rebuild starts.
            StatusProgress progress(GetStatusHost(), AfxLoadString(kIdsDeletingReferences),
                                    static_cast<int>(keys.GetCount()));
            for (POSITION pos = keys.GetHeadPosition(); pos;) {
                // GetNext moves pos on before the deletion runs, so the walk does not depend on
                // the object just deleted.
                document->DeleteObject(static_cast<CVRObject*>(keys.GetNext(pos)), 1);
                progress.Step();
            }
        }
        if (CTransformationHost* transformations = GetTransformationHost())
            transformations->RebuildReferences(this);
    });
}

// --- Model volume --------------------------------------------------------------------------------

void CMessageView::OnModelVolume(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    // The texts are filled completely before the dialog opens; it receives finished strings and
    // computes no sums from the model through them.
    CDiagramDialogHost::ModelVolumeTexts texts;
    {
        // The block ends the wait cursor before the dialog is shown.
        CWaitCursor wait;
        double firstEstimated = 0;
        double firstComputed = 0;
        double secondEstimated = 0;
        double secondComputed = 0;
        // A conceptual model is summed in two parts, type codes 1 and 2. Another kind sums its
        // tables alone and leaves the second pair at 0, so its totals equal the first pair.
        if (document->GetModelKind() == CMessageDoc::kConceptual) {
            document->SumVolumes(1, &firstEstimated, &firstComputed);
            document->SumVolumes(2, &secondEstimated, &secondComputed);
        } else {
            document->SumVolumes(CTable::kTypeCode, &firstEstimated, &firstComputed);
        }
        texts.firstEstimated = CMessageDoc::FormatVolumeNumber(firstEstimated);
        texts.firstComputed = CMessageDoc::FormatVolumeNumber(firstComputed);
        texts.secondEstimated = CMessageDoc::FormatVolumeNumber(secondEstimated);
        texts.secondComputed = CMessageDoc::FormatVolumeNumber(secondComputed);
        // Totals are added from the raw numbers and formatted last, so that rounding in the
        // partial texts cannot enter them. For example, 1200 and 300 give the text for 1500; with
        // tables alone, 1200 and 0 give the text for 1200.
        texts.totalEstimated = CMessageDoc::FormatVolumeNumber(firstEstimated + secondEstimated);
        texts.totalComputed = CMessageDoc::FormatVolumeNumber(firstComputed + secondComputed);
        texts.tablesOnly = document->GetModelKind() == CMessageDoc::kLogical;
    }
    if (CDiagramDialogHost* host = GetDiagramDialogHost())
        host->ShowModelVolume(this, texts);
}

// --- Model checks --------------------------------------------------------------------------------

void CMessageView::OnCheckModel(UINT id)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    CLibrariesHost* frame = GetLibrariesHost();
    // Without a libraries host there are no profiles. The direct check then reports that there is
    // no default, while the other command ends silently.
    CListControles* profiles = frame ? frame->GetControles() : nullptr;
    CControle* profile = nullptr;
    // The direct command takes the default profile for the model's kind. The other one opens the
    // profile editor, and a null answer from it means that no check is to run.
    if (id == kCmdCheckModel) {
        profile = profiles ? profiles->GetDefaultControle(document->GetModelKind()) : nullptr;
        if (!profile) {
            AfxMessageBox(AfxLoadString(kIdsNoDefaultCheck), MB_OK | MB_ICONINFORMATION);
            return;
        }
    } else {
        profile = profiles ? profiles->Edit(document->GetModelKind()) : nullptr;
        if (!profile)
            return;
    }
    RunCheck(profile);
}

void CMessageView::RunCheck(CControle* profile)
{
    CMessageDoc* document = GetDocument();
    if (!document || !profile)
        return;
    // A profile limited to the selection needs at least one selected figure that shows a model
    // object. Figures without one do not count: three selected drawings with no object behind them
    // bring the message and no check.
    if (profile->IsApplyToSelection()) {
        BOOL shown = FALSE;
        // GetNextSelected moves the position on, and a negative position ends the walk. The loop
        // also stops at the first figure that qualifies, as one is enough.
        for (int position = GetFirstSelectedPosition(); position >= 0 && !shown;)
            if (CFigure* figure = GetNextSelected(position))
                shown = figure->GetModelObject() != nullptr;
        if (!shown) {
            AfxMessageBox(AfxLoadString(kIdsNoSelectedSymbol), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    CWaitCursor wait;
    // The results are owned here while the check runs, so they are freed if it throws. The release
    // below hands them to ShowCheckResults, which takes ownership at once.
    auto results = std::make_unique<CResultatControle>(profile);
    document->CheckModel(results.get());
    ShowCheckResults(results.release());
    m_bBusy = FALSE;
}

void CMessageView::ShowCheckResults(CResultatControle* results)
{
    // Ownership is taken before any test, so the results are freed on every path that does not
    // reach the window, such as when no opener exists or it returns null.
    std::unique_ptr<CResultatControle> owned(results);
    if (!owned)
        return;
    // The window is opened for the first results and used again for the later ones as long as the
    // pointer is set.
    if (!m_pCheckResults)
        if (CCheckResultsOpener* opener = GetCheckResultsOpener())
            m_pCheckResults = opener->OpenCheckResults(this);
    // From here the window owns the results; this function must not touch them after the release.
    if (m_pCheckResults)
        m_pCheckResults->ShowResults(owned.release());
}

void CMessageView::ForwardToCheckResults(CMessageObject* object)
{
    // Without a results window there are no shown messages to withdraw, so callers may report an
    // object at any time, a null one included.
    if (!m_pCheckResults || !object)
        return;
    m_pCheckResults->RemoveObjectMessages(object);
}

void CMessageView::OnCheckMessage(UINT id)
{
    if (!m_pCheckResults)
        return;
    // The next command passes TRUE; any other id passes FALSE. OnUpdateCheckMessage makes the same
    // comparison, so both must change together for the button state to match the step made.
    m_pCheckResults->StepMessage(id == kCmdNextCheckMessage);
}

void CMessageView::OnUpdateCheckMessage(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_pCheckResults && m_pCheckResults->CanStepMessage(cmdUI->m_nID == kCmdNextCheckMessage));
}

// --- Model dialogs -------------------------------------------------------------------------------

void CMessageView::OnModelDialog(UINT id)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    switch (id) {
    case kCmdUserRules:
        // The block is opened before the host is looked up and closed after it, so the two calls
        // stay paired even when no host exists. The empty request names no object, whereas
        // OnObjectRules fills one in under the same undo id.
        document->BeginUndo(kUndoRules);
        if (CRuleDialogHost* host = GetRuleDialogHost())
            host->EditRules(this, CRuleDialogHost::RulesRequest{});
        document->EndUndo(kUndoRules);
        break;
    case kCmdInformationList:
        document->BeginUndo(kUndoInformations);
        if (CConceptualDialogHost* host = GetConceptualDialogHost())
            host->EditDataItems(this, this, document, nullptr, nullptr, nullptr, nullptr);
        document->EndUndo(kUndoInformations);
        break;
    case kCmdExternalViews:
        // The block is closed whatever the dialog answers.
        document->BeginUndo(kUndoExternalViews);
        if (CConceptualDialogHost* host = GetConceptualDialogHost())
            host->EditExternalViews(this);
        document->EndUndo(kUndoExternalViews);
        break;
    // No undo block is opened here for this dialog, nor for the user types, the authors and the
    // typologies below. The null object means that no storage owner is singled out;
    // OnObjectStorage passes the selected one.
    case kCmdStorageSpaces:
        if (CGenerationDialogHost* host = GetGenerationDialogHost())
            host->EditStorages(this, nullptr);
        break;
    case kCmdDescriptiveTexts:
        // Every edit made in the list is one step; a dialog that cannot be
        // built says why and leaves the block closed.
        document->BeginUndo(kUndoDescriptiveTexts);
        RunCommandReportingFailure([&] {
            if (CModelDialogHost* host = GetModelDialogHost())
                host->EditDescriptiveTexts(this, document);
        });
        document->EndUndo(kUndoDescriptiveTexts);
        break;
    case kCmdUserTypes:
        if (CLibraryDialogHost* host = GetLibraryDialogHost())
            host->EditUserTypes(this);
        break;
    case kCmdChangeAuthor:
        if (CDocumentDialogHost* host = GetDocumentDialogHost())
            host->ChangeAuthors(this, document);
        break;
    case kCmdObjectTypologies:
        if (CLibraryDialogHost* host = GetLibraryDialogHost())
            host->EditTypologies(this);
        break;
    default: break;
    }
}

void CMessageView::OnUpdateObjectCodes(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    // Each subscribed object takes the characteristics of its source object, as one step.
    document->BeginUndo(kUndoUpdateCodes);
    document->UpdateSubscribedObjects();
    document->EndUndo(kUndoUpdateCodes);
}

void CMessageView::OnProcessingTemplates(UINT)
{
    CMessageDoc* document = GetDocument();
    CLibrariesHost* frame = GetLibrariesHost();
    CListModelesTraitement* standard = frame ? frame->GetModelesTraitement() : nullptr;
    CProcessingDialogHost* host = GetProcessingDialogHost();
    // Everything needed is tested before the reservation is taken, so this early return leaves no
    // lock behind.
    if (!document || !standard || !host)
        return;
    // The standard list is edited only under this program's own reservation,
    // and written under it before the release, only when it changed.
    CFile* lockHolder = nullptr;
    // The dialog opens even when the reservation fails; it is then told through editable that the
    // standard list may not be changed.
    const BOOL editable = CListModelesTraitement::Reserve(lockHolder);
    const BOOL changed = host->EditProcessingTemplates(this, *standard, document, editable, lockHolder);
    // Saving needs all three: the reservation, a change, and the file that holds the lock, because
    // the list is written through that very file. The order matters too, as the release comes
    // after the write.
    if (editable && changed && lockHolder)
        standard->Save(lockHolder);
    // Called whether or not the reservation succeeded, so the holder may be null here.
    ReleaseFileLock(lockHolder);
}

void CMessageView::OnDocumentation(UINT)
{
    CMessageDoc* document = GetDocument();
    CModelDialogHost* host = GetModelDialogHost();
    if (document && host) {
        // The generation opens the models it documents: those go again.
        const std::vector<CMessageDoc*> before = CMessageDoc::GetOpenModels();
        RunCommandReportingFailure([&] { host->GenerateDocumentation(this, document); });
        // No membership question while the models opened here close.
        CProjectHost& workspace = GetProjectHost();
        // The present setting is kept and put back later, instead of being set to TRUE, so a
        // workspace that did not ask before does not start asking.
        const BOOL askKeep = workspace.GetProjectAskKeepFile();
        workspace.SetProjectAskKeepFile(FALSE);
        // Only models that were not open before are closed. With A documented, B already open and
        // C opened by the generation, C is closed while A and B stay.
        for (CMessageDoc* opened : CMessageDoc::GetOpenModels())
            if (opened != document && std::find(before.begin(), before.end(), opened) == before.end())
                opened->OnCloseDocument();
        workspace.SetProjectAskKeepFile(askKeep);
    }
    // Set in every case, even when the documentation could not be started.
    SetVisibleSetDirty(TRUE);
}

// --- Password protection -------------------------------------------------------------------------

namespace {
// The file name, as the password dialogs name the model.
CString FileNameOf(const CString& path)
{
    // Starting at -1 makes a name without a separator come back whole, since Mid then begins at 0.
    // In "C:\models\shop" the last separator is at 9, so Mid(10) gives "shop"; a path ending in a
    // separator gives an empty name.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            cut = i;
    return path.Mid(cut + 1);
}
} // namespace

void CMessageView::OnProtectModel(UINT)
{
    CMessageDoc* document = GetDocument();
    CDocumentDialogHost* host = GetDocumentDialogHost();
    // The same conditions as in OnUpdateProtectModel, tested again here: a model that has a
    // password already, or that has no file path yet, is left alone.
    if (!document || !host || !document->GetPassword().IsEmpty() || document->GetPathName().IsEmpty())
        return;
    CString typed;
    if (!host->AskNewModelPassword(this, FileNameOf(document->GetPathName()), typed))
        return;
    // The document keeps only the hashed form; the model stays writable until it is loaded again.
    document->SetPassword(typed);
    typed.Empty();
    document->MarkModified(TRUE);
    document->SetLocked(FALSE);
    GetWorkspaceNotifier().RedrawExplorer();
}

void CMessageView::OnUnprotectModel(UINT)
{
    CMessageDoc* document = GetDocument();
    CDocumentDialogHost* host = GetDocumentDialogHost();
    if (!document || document->GetPassword().IsEmpty() || document->GetPathName().IsEmpty())
        return;
    // A locked model needs a choice and the password before anything changes. An answer of 0
    // cancels, 2 removes the password for good, and any other value only lifts the lock and keeps
    // the password.
    if (document->IsLocked()) {
        const int kind = host ? host->ChooseUnprotection(this) : 0;
        // The typed password is checked against the document's stored form.
        if (kind == 0 || !host->AskModelPassword(this, document))
            return;
        // Only the removal alters what the model holds, so only this branch marks it modified;
        // lifting the lock does not.
        if (kind == 2) {
            document->SetPassword(CString());
            document->MarkModified(TRUE);
        }
        document->SetLocked(FALSE);
    } else if (AfxMessageBox(GetDLLText(kDllUnprotectUntilReload), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        document->SetPassword(CString());
        document->MarkModified(TRUE);
    }
    GetWorkspaceNotifier().RedrawExplorer();
}

void CMessageView::OnUpdateProtectModel(CCmdUI* cmdUI)
{
    const CMessageDoc* document = GetDocument();
    // Together with OnUpdateUnprotectModel this splits the models that have a path: without a
    // password only protection is offered, with one only its removal. A model without a path gets
    // neither.
    cmdUI->Enable(document && document->GetPassword().IsEmpty() && !document->GetPathName().IsEmpty());
}

void CMessageView::OnUpdateUnprotectModel(CCmdUI* cmdUI)
{
    const CMessageDoc* document = GetDocument();
    cmdUI->Enable(document && !document->GetPassword().IsEmpty() && !document->GetPathName().IsEmpty());
}

// --- File lock -----------------------------------------------------------------------------------

void CMessageView::OnFileLock(UINT)
{
    CMessageDoc* document = GetDocument();
    CFileLockHost* frame = GetFileLockHost();
    if (!document || !frame || document->GetPathName().IsEmpty())
        return;
    const CString path = document->GetPathName();
    // One command works both ways: a file held here is released, any other is tried. Of the
    // results of LockFile only 2 brings a message; the rest pass silently, and the explorer is
    // redrawn in all cases.
    if (frame->IsFileHeld(path))
        frame->UnlockFile(path);
    else if (frame->LockFile(path) == 2)
        AfxMessageBox(AfxLoadString(kIdsFileLockedElsewhere), MB_OK | MB_ICONEXCLAMATION);
    GetWorkspaceNotifier().RedrawExplorer();
}

void CMessageView::OnUpdateFileLock(CCmdUI* cmdUI)
{
    const CMessageDoc* document = GetDocument();
    CFrameBarsHost* bars = GetFrameBarsHost();
    CFileLockHost* locks = GetFileLockHost();
    // While this stays at -1 the button keeps the picture it has, as for a file that nobody holds.
    int image = -1;
    if (!document) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    const CString path = document->GetPathName();
    // The order of these tests decides what the button shows. The password lock comes first and
    // hides any file lock; then a model without a path, which has no file to lock; then the hold
    // of this program; and only last a hold from elsewhere.
    if (!document->GetPassword().IsEmpty() && document->IsLocked()) {
        image = kLockHeldElsewhere;
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
    } else if (path.IsEmpty()) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
    } else if (locks && locks->IsFileHeld(path)) {
        image = kLockHeldHere;
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(1);
    } else if (IsFileHeldElsewhere(path)) {
        // The command stays enabled here, so a click still reaches OnFileLock, which tries the
        // lock again and shows the message if the file is still held.
        image = kLockHeldElsewhere;
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(1);
    } else {
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(0);
    }
    // An update handler runs again and again while the program is idle, so the picture is set only
    // when it differs from the present one.
    if (bars && image >= 0 && bars->GetLockButtonImage() != image)
        bars->SetLockButtonImage(image);
}

// --- Exchange export, 4GL bridge, tool bars --------------------------------------------------------

void CMessageView::OnExchangeExport(UINT)
{
    RunCommandReportingFailure([&] {
        CExchangeHost* exchange = GetExchangeHost();
        if (!exchange)
            return;
        // FALSE makes this a save dialog, and the extension is added when the user types a name
        // without one.
        CFileDialog dialog(FALSE, "EXP", nullptr, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                           AfxLoadString(kIdsExchangeFilter), this);
        // The dialog structure keeps only a pointer to this text, so the string must live until
        // DoModal returns; a temporary would be gone by then.
        const CString title = AfxLoadString(kIdsExchangeExportTitle);
        dialog.m_ofn.lpstrTitle = title;
        if (dialog.DoModal() != IDOK)
            return;
        exchange->ExportRecords(this, dialog.GetPathName());
    });
}

namespace {
// Every entry of the 4GL bridge loads the document's generator plug-in
// first, and does nothing more without one.
void RunGeneratorEntry(CMessageView* view, void (CExchangeHost::*entry)(CDiagramState*))
{
    RunCommandReportingFailure([&] {
        CExchangeHost* exchange = GetExchangeHost();
        // FALSE asks for a target only when the document names none or its library does not load.
        // The test counts on kGeneratorNone being zero, the value returned when the user cancels.
        if (!exchange || !view->LoadGeneratorPlugin(FALSE))
            return;
        (exchange->*entry)(view);
    });
}
} // namespace

void CMessageView::OnSelectionL4G(UINT)
{
    // TRUE brings up the choice even when the document has a target, which is then proposed.
    // Loading the library is all this command does, so the result is not used.
    RunCommandReportingFailure([&] { LoadGeneratorPlugin(TRUE); });
}

void CMessageView::OnAssociationsTypes(UINT) { RunGeneratorEntry(this, &CExchangeHost::TypesAssociationsL4G); }

void CMessageView::OnOptionsL4G(UINT) { RunGeneratorEntry(this, &CExchangeHost::OptionsL4G); }

void CMessageView::OnGenerationScript(UINT) { RunGeneratorEntry(this, &CExchangeHost::GenerateScriptL4G); }

void CMessageView::OnGenerationMiseAJour(UINT) { RunGeneratorEntry(this, &CExchangeHost::GenerateUpdateScriptL4G); }

void CMessageView::OnReverseL4G(UINT) { RunGeneratorEntry(this, &CExchangeHost::ReverseL4G); }

void CMessageView::OnUpdateGenerationMiseAJour(CCmdUI* cmdUI) { OnUpdateObjects(cmdUI); }

namespace {
// Any id other than the first two gives bar 2, so a fourth bar would need its own test here. The
// command and its update handler both go through this function and thus always speak of the same
// bar.
int ToolBarOf(UINT id) { return id == kCmdShowDrawingBar ? 0 : id == kCmdShowMethodBar ? 1 : 2; }
} // namespace

void CMessageView::OnToggleToolBar(UINT id)
{
    if (CFrameBarsHost* frame = GetFrameBarsHost())
        frame->ShowToolBar(ToolBarOf(id), !frame->IsToolBarShown(ToolBarOf(id)));
}

void CMessageView::OnUpdateToggleToolBar(CCmdUI* cmdUI)
{
    const CFrameBarsHost* frame = GetFrameBarsHost();
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(frame && frame->IsToolBarShown(ToolBarOf(cmdUI->m_nID)) ? 1 : 0);
}

// --- Object commands of the context menus ---------------------------------------------------------

void CMessageView::OnObjectRules(UINT id)
{
    CMessageDoc* document = GetDocument();
    const CFigure* figure = GetFirstSelected();
    const WORD type = ShownTypeCode(figure);
    // A type other than 0 proves that the figure and its object exist, which the request below
    // relies on.
    if (!document || type == 0)
        return;
    // In a processing model the rules command links an existing object: an activity goes in one
    // argument, a rule in the other, and the one not concerned is null. Other types do nothing,
    // and the branch always returns, so the rule list below is not reached.
    if (id == kCmdObjectRules && document->GetModelKind() == CMessageDoc::kProcessing) {
        CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
        CRuleDialogHost* host = GetRuleDialogHost();
        if (host && object && (type == CActivite::kTypeCode || type == CRegleGestion::kTypeCode))
            host->AssociateRule(this, nullptr, type == CActivite::kTypeCode ? object : nullptr,
                                type == CRegleGestion::kTypeCode ? object : nullptr, nullptr);
        return;
    }
    static constexpr WORD kRuleOwners[] = {1, 2, 4, 5, 6, 12, 20};
    // The list of owners limits only the rules command; for the trigger and constraint commands
    // the flag starts true. So the rules command accepts type 5 and refuses type 7, while
    // kCmdUserTriggers goes on with either.
    BOOL owner = id != kCmdObjectRules;
    for (WORD code : kRuleOwners)
        owner = owner || code == type;
    if (!owner)
        return;
    document->BeginUndo(kUndoRules);
    if (CRuleDialogHost* host = GetRuleDialogHost()) {
        CRuleDialogHost::RulesRequest request;
        request.object = figure->GetModelObject();
        request.triggers = id == kCmdUserTriggers;
        request.checkConstraints = id == kCmdCheckConstraints;
        host->EditRules(this, request);
    }
    document->EndUndo(kUndoRules);
}

void CMessageView::OnGeneratedTriggers(UINT)
{
    // The type test comes first because it also covers an empty selection, for which the code is
    // 0; the figure can then be used without a null test.
    if (ShownTypeCode(GetFirstSelected()) == CTable::kTypeCode)
        if (auto* table = DYNAMIC_DOWNCAST(CTable, GetFirstSelected()->GetModelObject()))
            table->GenerateTriggers(this);
}

void CMessageView::OnObjectStorage(UINT)
{
    if (CGenerationDialogHost* host = GetGenerationDialogHost())
        host->EditStorages(this, GetFirstSelected() ? GetFirstSelected()->GetModelObject() : nullptr);
}

void CMessageView::OnUpdateStates(UINT)
{
    auto* object = GetFirstSelected() ? DYNAMIC_DOWNCAST(CDataObject, GetFirstSelected()->GetModelObject()) : nullptr;
    CConceptualDialogHost* host = GetConceptualDialogHost();
    // The list holds pointers only: its end on the stack does not delete the models chosen in the
    // dialog.
    CObList models;
    // A refused dialog returns FALSE and leaves the object as it was; the tests before it ensure
    // that it opens only with an object to update.
    if (!object || !host || !host->ChooseStateUpdateModels(this, object, models))
        return;
    object->UpdateStatesFromProcessingModels(&models);
}

void CMessageView::OnUpdateStatesCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetProjectHost().HasModelOfKind(CMessageDoc::kProcessing));
}

void CMessageView::OnDecomposition(UINT id)
{
    CMessageDoc* document = GetDocument();
    const WORD type = ShownTypeCode(GetFirstSelected());
    auto* unit = DYNAMIC_DOWNCAST(CViewerUniteActive, GetFirstSelected());
    // Both tests are needed: the figure must be of the viewer class that knows decompositions, and
    // its object an activity or a domain.
    if (!document || !unit || (type != CActivite::kTypeCode && type != CDomaineObject::kTypeCode))
        return;
    // The detachment is wrapped in an undo block here; the update opens none at this level.
    if (id == kCmdDetachDecomposition) {
        document->BeginUndo(kUndoDecompositionDetach);
        unit->DetachDecomposition(this);
        document->EndUndo(kUndoDecompositionDetach);
    } else {
        unit->UpdateDecomposition(this);
    }
}

void CMessageView::OnUpdateDecomposition(CCmdUI* cmdUI)
{
    const CFigure* figure = GetFirstSelected();
    const WORD type = ShownTypeCode(figure);
    // Besides the type, a detail sub-model must exist. It is looked up last, when the type has
    // already shown that the object is there.
    cmdUI->Enable(figure && (type == CActivite::kTypeCode || type == CDomaineObject::kTypeCode)
                  && GetDetailSubModelHost().HasDetailSubModel(figure->GetModelObject()));
}

void CMessageView::OnDetachReference(UINT)
{
    CMessageDoc* document = GetDocument();
    CFigure* figure = GetFirstSelected();
    CProjectObject* registration = SelectedRegistration(this);
    if (!document || ShownTypeCode(figure) != CRegleGestion::kTypeCode || !registration)
        return;
    document->BeginUndo(kUndoDetachReference);
    // Two empty strings clear the reference. The header needs no test because the registration was
    // found through it.
    document->GetHeader()->SetReferenceObject(registration, CString(), CString());
    // Refreshed while the undo block is still open, after the reference has gone, so the figures
    // are redrawn from the new state.
    RefreshObjectFigures(figure);
    document->EndUndo(kUndoDetachReference);
}

void CMessageView::OnUpdateDetachReference(CCmdUI* cmdUI)
{
    const CProjectObject* registration = SelectedRegistration(this);
    // Enabled only while a reference is named. Once OnDetachReference has emptied it, the command
    // goes grey again.
    cmdUI->Enable(ShownTypeCode(GetFirstSelected()) == CRegleGestion::kTypeCode && registration
                  && !registration->GetReferenceObjectName().IsEmpty());
}

void CMessageView::OnSubscription(UINT id)
{
    CMessageDoc* document = GetDocument();
    CProjectObject* registration = SelectedRegistration(this);
    const CFigure* figure = GetFirstSelected();
    if (!document || !registration || !figure)
        return;
    switch (id) {
    case kCmdSubscribe:
        // The definition is copied only after the subscription has succeeded; otherwise neither
        // the object nor the display changes.
        if (SubscribeToReference(*document, *registration)) {
            GetDictionaryHost().CopyReferenceDefinition(registration);
            OnRedraw(kCmdRedraw);
        }
        break;
    case kCmdUnsubscribe:
        // The object is certain to exist here, since the registration was found through its id.
        document->GetHeader()->UnsubscribeRegistration(figure->GetModelObject()->GetId(), TRUE);
        document->MarkModified(TRUE);
        OnRedraw(kCmdRedraw);
        break;
    case kCmdUnsubscribeAll:
        // A reference object lets go of its subscribers, who are told.
        registration->ClearSubscribers(TRUE);
        document->MarkModified(TRUE);
        OnRedraw(kCmdRedraw);
        break;
    default: // kCmdChangeReferencePath
        ChangeReferencePath(this, *document, *registration);
        break;
    }
}

void CMessageView::OnUpdateSubscription(CCmdUI* cmdUI)
{
    // Exactly one figure must be selected. With two or none the registration is null, which
    // disables all four commands.
    const CProjectObject* registration = GetSelectionCount() == 1 ? SelectedRegistration(this) : nullptr;
    const BOOL subscribed = registration && registration->IsSubscribed();
    const BOOL subscribers = registration && !registration->GetSubscriptions().IsEmpty();
    switch (cmdUI->m_nID) {
    // An object with subscribers is a reference itself and may not subscribe to another, nor may
    // one that is already subscribed do so again.
    case kCmdSubscribe: cmdUI->Enable(registration && !subscribed && !subscribers); break;
    case kCmdUnsubscribeAll: cmdUI->Enable(subscribers); break;
    default: cmdUI->Enable(subscribed); break; // kCmdUnsubscribe, kCmdChangeReferencePath
    }
}

void CMessageView::OnShowDictionary(UINT)
{
    if (CFigure* figure = GetFirstSelected())
        GetDictionaryHost().ShowInDictionary(figure, GetDocument());
}
