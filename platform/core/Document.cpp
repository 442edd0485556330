#include "platform/core/Document.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {
// The string table's ids of the document prompts (AFX_IDP_FAILED_TO_OPEN_DOC/_SAVE_DOC).
constexpr UINT kFailedToOpenDoc = 61704;
constexpr UINT kFailedToSaveDoc = 61705;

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
    if (CurrentLoader() && CurrentLoader()(id, text))
        return text;
    switch (id) {
    case kFailedToOpenDoc: return "Impossible d'ouvrir le document.";
    case kFailedToSaveDoc: return "Impossible d'enregistrer le document.";
    default: return CString();
    }
}

CDocument::~CDocument()
{
    for (CDocView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::SetPathName(const CString& path)
{
    m_strPathName = path;
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    SetTitle(path.Mid(slash + 1));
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
    }
}

// A position is the index of the view plus one, so that null ends the walk.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocView* CDocument::GetNextView(POSITION& pos) const
{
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

BOOL CDocument::OnOpenDocument(LPCTSTR path)
{
    CFile file;
    CFileException fileError;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fileError)) {
        ReportSaveLoadException(path, fileError, FALSE);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while loading
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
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
        ar.m_pDocument = this;
        Serialize(ar);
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
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    const std::vector<CDocView*> views = m_views;
    for (CDocView* view : views)
        RemoveView(view);
    DeleteContents();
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
