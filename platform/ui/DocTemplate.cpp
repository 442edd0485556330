/*
 * Ties document templates to windows: it builds the frame and view for a document, holds the menus
 * that templates share, and asks for a path when a document without a file is saved. The
 * windowless core reaches the frame maker and the path chooser through two hooks, set during
 * static initialisation, so nothing has to register them by hand. The application's File/New and
 * File/Open commands pick a template from the document manager's list and hand the rest to that
 * template's OpenDocumentFile.
 */
#include "platform/ui/DocTemplate.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <memory>

namespace {
// Saving a document without a file asks for one with its template's filter.
BOOL ChooseSavePath(CDocument& doc, CString& path)
{
    CString filter;
    CString ext;
    // A document without a template leaves both strings empty, and the dialog then gets null for
    // the filter and for the default extension.
    if (CDocTemplate* docTemplate = doc.GetDocTemplate()) {
        filter = docTemplate->GetFileFilter();
        docTemplate->GetDocString(ext, CDocTemplate::filterExt);
        const std::vector<CString> exts = CDocTemplate::SplitExtensions(ext);
        ext = exts.empty() ? CString() : exts.front(); // the first is the default
        // The dialog takes its default extension without the dot, so ".abc" is passed as "abc".
        if (!ext.IsEmpty() && ext[0] == '.')
            ext = ext.Mid(1);
    }
    // The filter string of a file dialog ends with an extra '|'. An empty filter stays empty, so
    // that the test below still turns it into null.
    if (!filter.IsEmpty())
        filter += "|";
    CFileDialog dialog(FALSE, ext.IsEmpty() ? nullptr : static_cast<LPCTSTR>(ext), path,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.IsEmpty() ? nullptr : static_cast<LPCTSTR>(filter),
                       AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The caller's path changes only after OK; a cancelled dialog leaves it as it was.
    path = dialog.GetPathName();
    return TRUE;
}

// The choice of a document kind for File/New.
class CNewDocTypeDialog : public CDialog {
public:
    CNewDocTypeDialog(const std::vector<std::pair<CString, CDocTemplate*>>& kinds, CWnd* parent)
        : CDialog(IDD_NEW_DOC_TYPE, parent), m_kinds(kinds)
    {
    }
    // Stays null until OnOK accepts a selection, which is why OnFileNew tests it as well as the
    // dialog's result.
    CDocTemplate* m_pChosen = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CListBox* list = List()) {
            for (const auto& kind : m_kinds)
                list->AddString(kind.first);
            list->SetCurSel(0);
        }
        return TRUE;
    }
    void OnOK() override
    {
        CListBox* list = List();
        // The position in the list serves directly as the index in m_kinds, so the list has to
        // keep the order in which OnInitDialog added the names. A missing list counts as no
        // selection.
        const int index = list ? list->GetCurSel() : -1;
        if (index < 0 || index >= static_cast<int>(m_kinds.size()))
            return; // no kind chosen: the dialog stays
        m_pChosen = m_kinds[static_cast<size_t>(index)].second;
        CDialog::OnOK();
    }
    void OnDoubleClick() { OnOK(); }
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List() const { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_NEW_DOC_TYPE_LIST)); }
    std::vector<std::pair<CString, CDocTemplate*>> m_kinds;
};

BEGIN_MESSAGE_MAP(CNewDocTypeDialog, CDialog)
    ON_CONTROL(LBN_DBLCLK, IDC_NEW_DOC_TYPE_LIST, OnDoubleClick)
END_MESSAGE_MAP()
} // namespace

// --- Frames and menus of the templates ----------------------------------------------------

namespace {
// Owns the shared menus: a handle given out by LoadSharedMenu is backed by a CMenu in m_menus
// until ReleaseSharedMenu erases it. Frames are not owned here; they are handed to the caller.
class CWindowFrameMaker : public CDocFrameMaker {
public:
    HMENU LoadSharedMenu(UINT resourceId) override
    {
        auto menu = std::make_unique<CMenu>();
        if (!menu->LoadMenu(resourceId))
            return nullptr;
        const HMENU handle = menu->GetSafeHmenu();
        m_menus.push_back(std::move(menu));
        return handle;
    }

    void ReleaseSharedMenu(HMENU handle) override
    {
        m_menus.erase(std::remove_if(m_menus.begin(), m_menus.end(),
                                     [handle](const std::unique_ptr<CMenu>& menu) { return menu->GetSafeHmenu() == handle; }),
                      m_menus.end());
    }

    CFrameWnd* CreateNewFrame(CDocTemplate& docTemplate, CDocument* doc, CFrameWnd* other) override
    {
        if (!docTemplate.m_pFrameClass)
            return nullptr;
        // The runtime class may create something other than a frame. The cast then gives null and
        // the object is deleted through its CObject pointer.
        CObject* object = docTemplate.m_pFrameClass->CreateObject();
        auto* frame = dynamic_cast<CFrameWnd*>(object);
        if (!frame) {
            delete object;
            return nullptr;
        }
        CCreateContext context;
        context.m_pNewViewClass = docTemplate.m_pViewClass;
        context.m_pCurrentDoc = doc;
        context.m_pNewDocTemplate = &docTemplate;
        context.m_pCurrentFrame = other;
        // A view that fails to be made must not close the document with it.
        const BOOL autoDelete = doc ? doc->m_bAutoDelete : FALSE;
        if (doc)
            doc->m_bAutoDelete = FALSE;
        const DWORD style = frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))
                                ? WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE
                                : WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
        // A failed LoadFrame may already have deleted the frame, so the frame gets a pointer to
        // this flag and is touched afterwards only while the flag is true. The pointer is cleared
        // again because the flag lives on this stack.
        bool alive = true;
        frame->m_pbAlive = &alive;
        const BOOL created = frame->LoadFrame(docTemplate.m_nIDResource, style, nullptr, &context);
        if (alive)
            frame->m_pbAlive = nullptr;
        if (doc)
            doc->m_bAutoDelete = autoDelete;
        if (created && alive)
            return frame;
        // A frame whose window failed went with it; one that never got its window
        // (refused before WM_CREATE) is still here and goes now.
        if (alive) {
            if (frame->GetSafeHwnd())
                frame->DestroyWindow();
            else
                delete frame;
        }
        return nullptr;
    }

    void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) override
    {
        frame->InitialUpdateFrame(doc, makeVisible);
    }

    void DestroyFrame(CFrameWnd* frame) override { frame->DestroyWindow(); }

private:
    std::vector<std::unique_ptr<CMenu>> m_menus; // the templates' shared menus
};

// The templates make their frames here, and saving a document without a file
// asks for one, as soon as the window layer is loaded.
[[maybe_unused]] const bool g_installed =
    (SetDocFrameMaker(new CWindowFrameMaker), SetDocumentPathChooser(&ChooseSavePath), true);
} // namespace

// --- The application's documents -------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { m_docManager.AddDocTemplate(docTemplate); }

POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_docManager.GetFirstDocTemplatePosition(); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const { return m_docManager.GetNextDocTemplate(pos); }

// Asks each template how well the path suits it and opens with the best match. The comparison is
// strict, so the earlier template wins a tie, and one that answers noAttempt is not chosen. Null
// when no template matches.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR path)
{
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* docTemplate : m_docManager.GetTemplates()) {
        CDocument* open = nullptr;
        const CDocTemplate::Confidence match = docTemplate->MatchDocType(path, open);
        if (match == CDocTemplate::yesAlreadyOpen) {
            // An open document is shown again, not read twice.
            POSITION pos = open->GetFirstViewPosition();
            if (CDocView* view = pos ? open->GetNextView(pos) : nullptr)
                if (CFrameWnd* frame = view->GetViewFrame())
                    frame->ActivateFrame();
            return open;
        }
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate;
        }
    }
    return best ? best->OpenDocumentFile(path) : nullptr;
}

// With one template, its kind is created without a question, named or not. With several, the
// unnamed ones drop out, and the dialog appears only if at least two named kinds remain.
void CWinApp::OnFileNew()
{
    const std::vector<CDocTemplate*>& templates = m_docManager.GetTemplates();
    if (templates.empty())
        return;
    CDocTemplate* chosen = templates.front();
    if (templates.size() > 1) {
        // Only the kinds that have a file-new name can be asked for by name.
        std::vector<std::pair<CString, CDocTemplate*>> kinds;
        for (CDocTemplate* docTemplate : m_docManager.GetTemplates()) {
            CString name;
            if (docTemplate->GetDocString(name, CDocTemplate::fileNewName) && !name.IsEmpty())
                kinds.emplace_back(name, docTemplate);
        }
        if (kinds.empty())
            return;
        chosen = kinds.front().second;
        if (kinds.size() > 1) {
            CNewDocTypeDialog dialog(kinds, AfxGetMainWnd());
            if (dialog.DoModal() != IDOK || !dialog.m_pChosen)
                return;
            chosen = dialog.m_pChosen;
        }
    }
    // A null path asks the template for a new, empty document.
    chosen->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    // The filters of the templates are joined into one list, so a single dialog offers the file
    // kinds of them all; OpenDocumentFile then finds the template from the chosen path.
    CString filter;
    for (CDocTemplate* docTemplate : m_docManager.GetTemplates())
        filter += docTemplate->GetFileFilter();
    if (!filter.IsEmpty())
        filter += "|";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.IsEmpty() ? nullptr : static_cast<LPCTSTR>(filter), AfxGetMainWnd());
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

// Stops at the first template that refuses, for instance because the user cancelled. Documents
// saved before that stay saved.
BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_docManager.GetTemplates())
        if (!docTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* docTemplate : m_docManager.GetTemplates())
        docTemplate->CloseAllDocuments(endSession);
}
