/*
 * Runs a document from opening to closing, through its title, its path and its list of views.
 * Opening and saving pass through Serialize over an archive, and the modified flag is cleared only
 * once the file is read or committed. Closing asks through SaveModified first, then
 * OnCloseDocument sends the views away and may delete the object. Dialogs, recent files and
 * templates are reached through replaceable function pointers that start null, so the code also
 * runs without windows. Views are held as raw pointers, and each attached view points back to its
 * document.
 */
#include "platform/core/Document.h"
#include "platform/core/FrameworkTextIds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // Must stay the last step: with m_bAutoDelete set, this call deletes the object.
    OnCloseDocument();
}

namespace {
constexpr UINT kFailedToOpenDoc = AFX_IDP_FAILED_TO_OPEN_DOC;
constexpr UINT kFailedToSaveDoc = AFX_IDP_FAILED_TO_SAVE_DOC;
constexpr UINT kAskToSave = AFX_IDP_ASK_TO_SAVE;
constexpr UINT kSettingsNotSaved = AFX_IDP_SETTINGS_NOT_SAVED;

DocumentPathChooser& CurrentPathChooser()
{
    // A local static is set up on first use, so a hook can be installed even from another file's
    // static initialiser.
    static DocumentPathChooser chooser = nullptr;
    return chooser;
}

DocumentEndHook& CurrentEndHook()
{
    static DocumentEndHook hook = nullptr;
    return hook;
}

FrameworkStringLoader& CurrentLoader()
{
    static FrameworkStringLoader loader = nullptr;
    return loader;
}
} // namespace

FrameworkStringLoader SetFrameworkStringLoader(FrameworkStringLoader loader)
{
    return std::exchange(CurrentLoader(), loader);
}

CString LoadFrameworkString(UINT id)
{
    CString text;
    // A loader that is absent or answers FALSE falls through to the built-in texts. A loader's
    // text for kAskToSave has to keep its single %s, which SaveModified fills with the document's
    // name.
    if (CurrentLoader() && CurrentLoader()(id, text))
        return text;
    switch (id) {
    case kFailedToOpenDoc: return "Impossible d'ouvrir le document.";
    case kFailedToSaveDoc: return "Impossible d'enregistrer le document.";
    case kAskToSave: return "Enregistrer les modifications de %s ?";
    case kSettingsNotSaved: return "Les paramètres n'ont pas pu être enregistrés dans %s.\n%s";
    default: return CString();
    }
}

DocumentPathChooser SetDocumentPathChooser(DocumentPathChooser chooser)
{
    return std::exchange(CurrentPathChooser(), chooser);
}

DocumentEndHook SetDocumentEndHook(DocumentEndHook hook) { return std::exchange(CurrentEndHook(), hook); }

CDocument::~CDocument()
{
    // Cuts the back pointers so that views outliving the document get null from GetDocument. The
    // loop writes to each listed view, so a view has to be removed from the list before it is
    // destroyed.
    for (CDocView* view : m_views)
        view->m_pDocument = nullptr;
    // The derived parts are already gone here, so the hook may treat the pointer only as a plain
    // CDocument.
    if (m_pDocTemplate && CurrentEndHook())
        CurrentEndHook()(this);
}

namespace {
DocumentPathHook g_documentPathHook = nullptr;
}

DocumentPathHook SetDocumentPathHook(DocumentPathHook hook)
{
    const DocumentPathHook previous = g_documentPathHook;
    g_documentPathHook = hook;
    return previous;
}

void CDocument::SetPathName(const CString& path, BOOL addToMru)
{
    m_strPathName = path;
    if (addToMru && g_documentPathHook && !path.IsEmpty())
        g_documentPathHook(path);
    // ReverseFind gives -1 when nothing is found, so a bare name is kept whole. For "a/b\c.txt"
    // the positions are 1 and 3, and Mid(4) yields "c.txt".
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    SetTitle(path.Mid(slash + 1));
}

void CDocument::SetTitle(const CString& title)
{
    if (title == m_strTitle)
        return;
    m_strTitle = title;
    // Iterates over a copy, because a view that reacts by leaving or joining would invalidate
    // iterators of m_views.
    const std::vector<CDocView*> views = m_views;
    for (CDocView* view : views)
        view->OnDocumentTitleChanged();
}

void CDocument::AddView(CDocView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
        view->m_pDocument = this;
    }
}

void CDocument::RemoveView(CDocView* view)
{
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it != m_views.end()) {
        m_views.erase(it);
        view->m_pDocument = nullptr;
        OnChangedViewList();
    }
}

void CDocument::OnChangedViewList()
{
    // While OnCloseDocument removes the views itself, m_closing keeps the last removal from
    // starting a second close.
    if (m_views.empty() && m_bAutoDelete && !m_closing)
        OnCloseDocument();
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Views without a frame do not count as another window, so a document shown in `frame` alone
    // goes on to the save question.
    for (CDocView* view : m_views) {
        CFrameWnd* other = view->GetViewFrame();
        if (other && other != frame)
            return TRUE; // another window still shows the document
    }
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    name = name.Mid(slash + 1);
    CString prompt;
    prompt.Format(static_cast<LPCTSTR>(LoadFrameworkString(kAskToSave)), static_cast<LPCTSTR>(name));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    // A failed or cancelled save answers FALSE, which stops the close and keeps the unsaved
    // changes.
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strPathName));
}

BOOL CDocument::DoSave(LPCTSTR path, BOOL replace)
{
    // Copies the path, since DoFileSave passes a pointer into m_strPathName, which SetPathName
    // assigns below.
    CString target = path ? CString(path) : CString();
    if (target.IsEmpty()) {
        // The title goes to the chooser as the suggested name; the chooser overwrites it with the
        // user's choice.
        target = m_strTitle;
        if (!CurrentPathChooser() || !CurrentPathChooser()(*this, target) || target.IsEmpty())
            return FALSE;
    }
    if (!OnSaveDocument(target))
        return FALSE;
    // Only after a successful write, so a failed save leaves the old path and title in place.
    if (replace)
        SetPathName(target);
    return TRUE;
}

// A position is the index of the view plus one, so that null ends the walk.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocView* CDocument::GetNextView(POSITION& pos) const
{
    // For null the subtraction wraps to the largest value, and the test below ends the walk. With
    // two views, position 1 gives index 0 and moves on to 2; position 2 gives index 1 and becomes
    // null.
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    if (!pos || index >= m_views.size()) {
        pos = nullptr;
        return nullptr;
    }
    CDocView* view = m_views[index];
    pos = index + 1 < m_views.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return view;
}

void CDocument::UpdateAllViews(CDocView* sender, LPARAM hint, CObject* hintObject)
{
    const std::vector<CDocView*> views = m_views; // a view may leave while updating
    for (CDocView* view : views)
        if (view != sender)
            view->OnDocumentUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::AttachArchive(CArchive& ar) { ar.m_pDocument = this; }

BOOL CDocument::OnOpenDocument(LPCTSTR path)
{
    CFile file;
    CFileException fileError;
    // Opened before DeleteContents, so a file that cannot be opened leaves the current contents
    // untouched. The path is not recorded here; that is left to SetPathName.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fileError)) {
        ReportSaveLoadException(path, fileError, FALSE);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while loading
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        AttachArchive(ar);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CUserException&) {
        DeleteContents();
        return FALSE; // the user has been told already
    } catch (const std::exception& error) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, error, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path)
{
    CAtomicFile file;
    CFileException fileError;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fileError)) {
        ReportSaveLoadException(path, fileError, TRUE);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        AttachArchive(ar);
        Serialize(ar);
        // The archive has to hand its buffered bytes to the file before Commit renames the
        // temporary over the target. CUserException is caught ahead of std::exception, its base,
        // so that an error already shown is not reported twice.
        ar.Close();
        file.Commit();
    } catch (const CUserException&) {
        file.Abort();
        return FALSE;
    } catch (const std::exception& error) {
        file.Abort();
        ReportSaveLoadException(path, error, TRUE);
        return FALSE;
    }
    // Reached only after the commit; a failed save leaves the modified flag as Serialize left it.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    if (m_closing)
        return;
    m_closing = true;
    // Windows showing the document close first; their views leave with them.
    std::vector<CDocView*> views = m_views;
    // Closing one view's frame may take other views along, so each is looked up in the live list
    // before it is called.
    for (CDocView* view : views)
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnCloseDocumentView();
    // Second pass for views still attached, such as those whose OnCloseDocumentView does nothing.
    views = m_views;
    for (CDocView* view : views)
        RemoveView(view);
    DeleteContents();
    // Reset because a document without m_bAutoDelete lives on and may be closed again later.
    m_closing = false;
    if (m_bAutoDelete)
        delete this;
}

void CDocument::ReportSaveLoadException(LPCTSTR path, const std::exception& error, BOOL saving)
{
    // The prompt, then which file and why, so that the user can act on it.
    CString text = LoadFrameworkString(saving ? kFailedToSaveDoc : kFailedToOpenDoc);
    if (path && *path)
        text += "\n" + CString::FromAnsi(path);
    const CString reason(error.what());
    if (!reason.IsEmpty())
        text += "\n" + reason;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
