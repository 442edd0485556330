// What the explorer's workspace operations ask of the main frame: its
// automatic-update setting, the recent workspaces, the status bar, and the
// closing of the documents as a workspace closes.
#include "shell/MainFrame.h"
#include "shell/WorkbenchApp.h"

#include "controls/frame/MessageStatusBar.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "platform/core/DocTemplate.h"
#include "workspace/views/WorkspaceFrame.h"

#include <vector>

namespace {

// Every open document, models or not.
std::vector<CDocument*> OpenDocuments()
{
    // Callers get a snapshot taken before anything closes. Closing a document while walking the
    // live template lists would pull the positions from under the loop.
    std::vector<CDocument*> documents;
    CWinApp* app = AfxGetApp();
    if (!app)
        return documents;
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
        for (POSITION doc = docTemplate->GetFirstDocPosition(); doc;)
            documents.push_back(docTemplate->GetNextDoc(doc));
    }
    return documents;
}

// Holds a reference to the frame, so the frame must outlive the installed object;
// InstallWorkspaceFrame(nullptr) ends that link.
class CMainWorkspaceFrame : public CWorkspaceFrame {
public:
    explicit CMainWorkspaceFrame(CMainFrame& frame) : m_frame(frame) {}

    BOOL GetAutoUpdate() const override { return m_frame.m_bAutoUpdate; }
    void SetAutoUpdate(BOOL on) override { m_frame.SetAutoUpdate(on); }
    void AddRecentWorkspace(const CString& path) override
    {
        if (auto* app = dynamic_cast<CWorkbenchApp*>(AfxGetApp()))
            app->AddToWorkspaceRecentList(path);
    }
    void ShowWorkspacePath(const CString& path) override { m_frame.ShowProjectName(GetFileNamePart(path)); }
    BOOL CloseOtherFiles() override
    {
        for (CDocument* document : OpenDocuments()) {
            if (document->IsKindOf(RUNTIME_CLASS(CMessageDoc)))
                continue;
            // FALSE means the user cancelled or the save failed. The loop stops there, but
            // documents closed on earlier turns stay closed.
            if (!document->SaveModified())
                return FALSE;
            document->OnCloseDocument();
        }
        return TRUE;
    }
    BOOL CloseModels(BOOL keepModified) override
    {
        for (CDocument* document : OpenDocuments()) {
            if (!document->IsKindOf(RUNTIME_CLASS(CMessageDoc)))
                continue;
            // A changed model is passed over without a question when keepModified is set. With one
            // changed and one unchanged model open, the unchanged one closes, the other stays, and
            // the result is still TRUE.
            if (document->IsModified() && keepModified)
                continue;
            if (!document->SaveModified())
                return FALSE;
            document->OnCloseDocument();
        }
        return TRUE;
    }
    void RecomputeWorkingDirectory() override { UpdateWorkingDirectory(); }

private:
    CMainFrame& m_frame;
};

} // namespace

void InstallWorkspaceFrame(CMainFrame* frame)
{
    static std::unique_ptr<CMainWorkspaceFrame> installed;
    if (!frame) {
        // The registered pointer is cleared before its object is destroyed, so nobody is left
        // holding a dead frame.
        SetWorkspaceFrame(nullptr);
        installed.reset();
        return;
    }
    installed = std::make_unique<CMainWorkspaceFrame>(*frame);
    // Registration passes a bare pointer; the static above remains the owner.
    SetWorkspaceFrame(installed.get());
}
