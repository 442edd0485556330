#include "platform/core/Document.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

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
    // PENDING: the framework's prompts come from the program's string table (user-interface layer).
    CString text;
    text.Format(saving ? "Impossible d'enregistrer le document %s.\n%s" : "Impossible d'ouvrir le document %s.\n%s",
                path, static_cast<LPCTSTR>(CString(error.what())));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
