#include "platform/ui/DocTemplate.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {
// The extensions of a template (".txt" or ".txt,.sql": commas or semicolons between them).
std::vector<CString> ExtensionsOf(const CString& field)
{
    std::vector<CString> exts;
    int start = 0;
    for (;;) {
        const CString rest = field.Mid(start);
        const int at = rest.FindOneOf(",;");
        const int next = at < 0 ? -1 : start + at;
        CString ext = (next < 0 ? rest : field.Mid(start, next - start));
        ext.TrimLeft();
        ext.TrimRight();
        if (!ext.IsEmpty())
            exts.push_back(ext);
        if (next < 0)
            return exts;
        start = next + 1;
    }
}

// Saving a document without a file asks for one with its template's filter.
BOOL ChooseSavePath(CDocument& doc, CString& path)
{
    CString filter;
    CString ext;
    if (CDocTemplate* docTemplate = doc.GetDocTemplate()) {
        filter = docTemplate->GetFileFilter();
        docTemplate->GetDocString(ext, CDocTemplate::filterExt);
        const std::vector<CString> exts = ExtensionsOf(ext);
        ext = exts.empty() ? CString() : exts.front(); // the first is the default
        if (!ext.IsEmpty() && ext[0] == '.')
            ext = ext.Mid(1);
    }
    if (!filter.IsEmpty())
        filter += "|";
    CFileDialog dialog(FALSE, ext.IsEmpty() ? nullptr : static_cast<LPCTSTR>(ext), path,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.IsEmpty() ? nullptr : static_cast<LPCTSTR>(filter),
                       AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

void ForgetEndedDocument(CDocument* doc)
{
    if (CDocTemplate* docTemplate = doc->GetDocTemplate())
        docTemplate->RemoveDocument(doc);
}

// The choice of a document kind for File/New.
class CNewDocTypeDialog : public CDialog {
public:
    CNewDocTypeDialog(const std::vector<std::pair<CString, CDocTemplate*>>& kinds, CWnd* parent)
        : CDialog(IDD_NEW_DOC_TYPE, parent), m_kinds(kinds)
    {
    }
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

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
    SetDocumentEndHook(&ForgetEndedDocument);
    SetDocumentPathChooser(&ChooseSavePath);
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    AfxLoadString(m_nIDResource, m_strDocStrings);
    if (!m_hMenuShared && m_menuShared.LoadMenu(m_nIDResource))
        m_hMenuShared = m_menuShared.GetSafeHmenu();
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int next = m_strDocStrings.Find('\n', start);
        if (next < 0)
            return FALSE;
        start = next + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

CString CDocTemplate::GetFileFilter() const
{
    CString name;
    CString ext;
    if (!GetDocString(name, filterName) || name.IsEmpty() || !GetDocString(ext, filterExt) || ext.IsEmpty())
        return CString();
    CString patterns;
    for (const CString& one : ExtensionsOf(ext))
        patterns += (patterns.IsEmpty() ? "*" : ";*") + one;
    return name + "|" + patterns + "|";
}

void CDocTemplate::AddDocument(CDocument* doc) { doc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    if (doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    doc->m_bAutoDelete = TRUE;
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    if (!m_pFrameClass)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    // A view that fails to be made must not close the document with it.
    const BOOL autoDelete = doc ? doc->m_bAutoDelete : FALSE;
    if (doc)
        doc->m_bAutoDelete = FALSE;
    const DWORD style = frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE
                                                                      : WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    bool alive = true;
    frame->m_pbAlive = &alive;
    const BOOL created = frame->LoadFrame(m_nIDResource, style, nullptr, &context);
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

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR path, CDocument*& match)
{
    match = nullptr;
    const CString wanted(path ? path : "");
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* doc = GetNextDoc(pos);
        if (!wanted.IsEmpty() && doc->GetPathName().CompareNoCase(wanted) == 0) {
            match = doc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    GetDocString(ext, filterExt);
    for (const CString& one : ExtensionsOf(ext))
        if (wanted.GetLength() >= one.GetLength() && wanted.Right(one.GetLength()).CompareNoCase(one) == 0)
            return yesAttemptNative;
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    std::vector<CDocument*> docs;
    POSITION pos = GetFirstDocPosition();
    while (pos)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
}

// --- CMultiDocTemplate -----------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                                     const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open outlive the template without it.
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    if (!pos || index >= m_docList.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < m_docList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_docList[index];
}

void CMultiDocTemplate::AddDocument(CDocument* doc)
{
    CDocTemplate::AddDocument(doc);
    if (std::find(m_docList.begin(), m_docList.end(), doc) == m_docList.end())
        m_docList.push_back(doc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* doc)
{
    CDocTemplate::RemoveDocument(doc);
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), doc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Sans titre";
    CString title;
    title.Format("%s%u", static_cast<LPCTSTR>(name), m_nUntitledCount + 1);
    doc->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    if (!path || !*path) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow(); // the document closes with its last view
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(path)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(path);
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// --- The application's documents -------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate && std::find(m_templates.begin(), m_templates.end(), docTemplate) == m_templates.end())
        m_templates.push_back(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    if (!pos || index >= m_templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_templates[index];
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path)
{
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* docTemplate : m_templates) {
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

void CWinApp::OnFileNew()
{
    if (m_templates.empty())
        return;
    CDocTemplate* chosen = m_templates.front();
    if (m_templates.size() > 1) {
        // Only the kinds that have a file-new name can be asked for by name.
        std::vector<std::pair<CString, CDocTemplate*>> kinds;
        for (CDocTemplate* docTemplate : m_templates) {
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
    chosen->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString filter;
    for (CDocTemplate* docTemplate : m_templates)
        filter += docTemplate->GetFileFilter();
    if (!filter.IsEmpty())
        filter += "|";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.IsEmpty() ? nullptr : static_cast<LPCTSTR>(filter), AfxGetMainWnd());
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templates)
        if (!docTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}
