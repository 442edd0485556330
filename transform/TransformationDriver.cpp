// "&Générer Modèle Logique" from a diagram view of a conceptual model: the
// options of the run, the check of the model, the logical model it goes
// into, then the run with the status bar busy and the wait cursor shown.

#include "transform/TransformationRun.h"

#include "diagram/FrameNotifier.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "document/TypeRegistryHost.h"
#include "foundation/FileUtilities.h"
#include "transform/TransformDialogHost.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/vrdll/StringTable.h"
#include "records/Controle.h"
#include "records/ModelOptions.h"
#include "records/ResultatControle.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationService.h"
#include "transform/TransformationSteps.h"

#include <memory>

namespace {

constexpr UINT kIdsModelRefused = 1141;
constexpr UINT kIdsGenerationTitle = 1142;

// The first diagram view of the document, null when it shows none.
CDiagramState* FirstModelView(CMessageDoc* document)
{
    for (POSITION pos = document->GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<CDiagramState*>(document->GetNextView(pos)))
            return view;
    return nullptr;
}

} // namespace

void transform::BringForward(CDiagramState* state)
{
    if (state)
        state->Notifier().BringToFront();
}

namespace {

// The status bar shows the program busy while the run lasts, however it ends.
class BusyStatusBar {
public:
    BusyStatusBar() { SetStatusBarBusy(TRUE); }
    ~BusyStatusBar() { SetStatusBarBusy(FALSE); }
    BusyStatusBar(const BusyStatusBar&) = delete;
    BusyStatusBar& operator=(const BusyStatusBar&) = delete;
};

} // namespace

void CTransformationRun::GenerateLogicalModel(CDiagramState* state)
{
    CMessageDoc* source = state ? state->GetDiagramDocument() : nullptr;
    // Only a conceptual model is the source of a run; a logical model shares
    // the record after a run without being one.
    if (!source || source->GetModelKind() != CMessageDoc::kConceptual)
        return;
    options.sourceDocument = source;
    options.targetPath = options.targetDocument ? options.targetDocument->GetPathName() : CString();
    if (!EditOptions(state))
        return;
    CWaitCursor wait;
    if (!CheckSourceModel(state) || !PrepareTargetModel())
        return;
    CString failed;
    {
        BusyStatusBar busy;
        CDiagramState* targetView = FirstModelView(options.targetDocument);
        if (targetView)
            targetView->Notifier().DeselectFigure(nullptr);
        PrepareRun(source, options.targetDocument, newTargetModel);
        transform::BringForward(targetView);
        failed = RunSteps();
    }
    // A run that stopped has said so; the sound tells that one went through.
    if (failed.IsEmpty())
        MessageBeep(MB_OK);
}

BOOL CTransformationRun::EditOptions(CDiagramState* state)
{
    CTransformDialogHost* dialogs = GetTransformDialogHost();
    CMessageDoc* source = options.sourceDocument;
    COptionsMCD* modelOptions = source->GetOptionsMCD();
    // The profile the conceptual model remembers is the one offered first.
    const CString remembered = modelOptions ? modelOptions->GetCheckProfile() : CString();
    if (!dialogs || !dialogs->EditLogicalModelGeneration(DiagramWindowOf(state), options, remembered))
        return FALSE;
    source->SetModifiedFlag(TRUE);
    if (modelOptions && options.checkProfile)
        modelOptions->SetCheckProfile(options.checkProfile->GetName());
    return TRUE;
}

BOOL CTransformationRun::CheckSourceModel(CDiagramState* state)
{
    CControle* checkProfile = options.checkProfile;
    // Without check profiles (no frame) there is nothing to check against.
    if (!checkProfile)
        return TRUE;
    // The whole model is checked, whatever the profile's scope.
    checkProfile->SetPreTransformation(TRUE);
    auto result = std::make_unique<CResultatControle>(checkProfile);
    try {
        options.sourceDocument->CheckModel(result.get());
    } catch (...) {
        checkProfile->SetPreTransformation(FALSE);
        throw;
    }
    checkProfile->SetPreTransformation(FALSE);
    const BOOL refused = result->GetErrorCount() != 0;
    if (result->GetErrorCount() || result->GetAlertCount() || result->GetInformationCount()) {
        state->Notifier().ShowCheckResults(result.release());
    } else if (CFrameNotifier* frame = GetFrameNotifier()) {
        frame->HideCoherenceNavigator();
    }
    if (refused)
        MessageBoxWithCaption(AfxLoadString(kIdsModelRefused), AfxLoadString(kIdsGenerationTitle), MB_OK);
    return !refused;
}

BOOL CTransformationRun::PrepareTargetModel()
{
    CMessageDoc* const linked = options.targetDocument;
    const CString& targetPath = options.targetPath;
    newTargetModel = 0;
    CTypeRegistryHost* application = GetTypeRegistryHost();
    CDocTemplate* logicalTemplate = application ? application->GetDocTemplate(CMessageDoc::kLogical) : nullptr;
    if (!logicalTemplate)
        return FALSE;
    CMessageDoc* target = nullptr;
    // The model linked already, when it is the file asked for.
    if (linked && !linked->GetPathName().IsEmpty() && linked->GetPathName().CompareNoCase(targetPath) == 0)
        target = linked;
    BOOL makeNew = targetPath.IsEmpty();
    if (!target && !makeNew) {
        CFile file;
        CFileException error;
        if (file.Open(targetPath, CFile::modeRead | CFile::shareDenyNone, &error)) {
            file.Close();
            // An open logical model of that file is the target; else the file opens.
            for (CMessageDoc* open : GetOpenModelDocuments())
                if (open->GetModelKind() == CMessageDoc::kLogical && open->GetPathName().CompareNoCase(targetPath) == 0) {
                    target = open;
                    break;
                }
            if (!target)
                target = dynamic_cast<CMessageDoc*>(logicalTemplate->OpenDocumentFile(targetPath));
        } else if (error.m_cause == CFileException::fileNotFound) {
            makeNew = TRUE;
        } else {
            ReportFileError(targetPath, error);
            return FALSE;
        }
    }
    if (!target && makeNew) {
        target = dynamic_cast<CMessageDoc*>(logicalTemplate->OpenDocumentFile(nullptr));
        newTargetModel = target ? 1 : 0;
    }
    if (!target)
        return FALSE;
    LinkTarget(target);
    return TRUE;
}

// --- The transformations the diagram view reaches -------------------------------------------

void CTransformationService::GenerateLogicalModel(CDiagramState* state)
{
    CMessageDoc* document = state ? state->GetDiagramDocument() : nullptr;
    if (CTransformationMCDMLD* transformation = document ? document->GetTransformation() : nullptr)
        CTransformationRun(*transformation).GenerateLogicalModel(state);
}
