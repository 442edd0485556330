/*
 * Opens documents by creating the document object, its frame and then its content, and keeps track
 * of which template each document belongs to. The frame and menu work goes through the installed
 * CDocFrameMaker, and the application's list of templates through the installed CDocManager; both
 * are process-wide pointers that are swapped, not owned. CMultiDocTemplate adds the list of
 * documents, and the base class walks that list through the virtual position methods. A document
 * and its template point at each other, so AddDocument and RemoveDocument must change both sides
 * together.
 */
#include "platform/core/DocTemplate.h"

#include <algorithm>
#include <cstdint>
#include <utility>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {
// Returned by reference so that SetDocFrameMaker can exchange the pointer in place. Being local,
// the static needs no initialisation order between source files.
CDocFrameMaker*& CurrentFrameMaker()
{
    static CDocFrameMaker* maker = nullptr;
    return maker;
}

CDocManager*& CurrentDocManager()
{
    static CDocManager* manager = nullptr;
    return manager;
}

// The hook the templates install for ending documents. The virtual RemoveDocument also takes the
// document off a derived template's list, which would otherwise keep a dangling pointer.
void ForgetEndedDocument(CDocument* doc)
{
    if (CDocTemplate* docTemplate = doc->GetDocTemplate())
        docTemplate->RemoveDocument(doc);
}

// Positions of a vector: index + 1, null past the end.
POSITION FirstPosition(size_t count) { return count == 0 ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1}); }

// Returns the item at pos and moves pos on. With two items, position 1 gives item 0 and becomes 2,
// then 2 gives item 1 and becomes null. A null or outdated position past the end gives null.
// Positions are indexes, so removing an item during a walk shifts the ones after it.
template <typename T> T* NextAt(const std::vector<T*>& items, POSITION& pos)
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    if (!pos || index >= items.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < items.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return items[index];
}
} // namespace

CDocFrameMaker* SetDocFrameMaker(CDocFrameMaker* maker) { return std::exchange(CurrentFrameMaker(), maker); }

std::vector<CString> CDocTemplate::SplitExtensions(const CString& field)
{
    std::vector<CString> exts;
    int start = 0;
    for (;;) {
        const CString rest = field.Mid(start);
        const int at = rest.FindOneOf(",;");
        // FindOneOf searched the remainder, so its result is shifted by start to index the whole
        // field. For ".txt,.sql" the comma is at 4 and the next round starts at 5.
        const int next = at < 0 ? -1 : start + at;
        CString ext = (next < 0 ? rest : field.Mid(start, next - start));
        ext.TrimLeft();
        ext.TrimRight();
        // Doubled or trailing separators leave empty pieces. They are dropped, since an empty
        // extension would match every path in MatchDocType.
        if (!ext.IsEmpty())
            exts.push_back(ext);
        if (next < 0)
            return exts;
        start = next + 1;
    }
}

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
    // Each template sets the same function, so creating several changes nothing.
    SetDocumentEndHook(&ForgetEndedDocument);
    // Called from a constructor, this runs the base version even if a derived class overrides
    // LoadTemplate. A frame maker must already be installed for the shared menu to be loaded here.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate()
{
    if (m_hMenuShared && CurrentFrameMaker())
        CurrentFrameMaker()->ReleaseSharedMenu(m_hMenuShared);
}

void CDocTemplate::LoadTemplate()
{
    // The program's string table answers through the framework's loader.
    m_strDocStrings = LoadFrameworkString(m_nIDResource);
    // A repeated call reads the string again but keeps a menu already held, so that one handle is
    // released once.
    if (!m_hMenuShared && CurrentFrameMaker())
        m_hMenuShared = CurrentFrameMaker()->LoadSharedMenu(m_nIDResource);
}

// Skips index separators, then takes the text up to the next one or the end: for "A\nB\nC" and
// index 1, start is 2, end is 3 and the result is "B". A missing field gives FALSE, but an empty
// one gives TRUE with empty text, so callers test both.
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
    for (const CString& one : SplitExtensions(ext))
        patterns += (patterns.IsEmpty() ? "*" : ";*") + one;
    return name + "|" + patterns + "|";
}

void CDocTemplate::AddDocument(CDocument* doc) { doc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    // A document that has since been given to another template keeps that link.
    if (doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    // The cast gives null both when nothing was created and when the class is not a document;
    // deleting a null object does nothing.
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
    return CurrentFrameMaker() ? CurrentFrameMaker()->CreateNewFrame(*this, doc, other) : nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    if (CurrentFrameMaker())
        CurrentFrameMaker()->InitialUpdateFrame(frame, doc, makeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR path, CDocument*& match)
{
    match = nullptr;
    const CString wanted(path ? path : "");
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* doc = GetNextDoc(pos);
        // Open documents are compared first, ignoring case, so that an open file is reported as
        // such whatever its extension. An empty or null path never matches one.
        if (!wanted.IsEmpty() && doc->GetPathName().CompareNoCase(wanted) == 0) {
            match = doc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    GetDocString(ext, filterExt);
    // Compares the end of the path, so "A.SQL" fits ".sql". Any other path is still accepted, as
    // foreign.
    for (const CString& one : SplitExtensions(ext))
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
    // Closing a document can take it off the list through RemoveDocument, so the pointers are
    // copied before the first one closes.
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

// Clears the links directly, because RemoveDocument would erase from the list while the loop walks
// it.
CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open outlive the template without it.
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return FirstPosition(m_docList.size()); }

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& pos) const { return NextAt(m_docList, pos); }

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
    // The count is only read here: at 0 the title ends in 1. OpenDocumentFile raises it once the
    // new document has succeeded, so a failed attempt uses up no number.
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
        // No frame exists whose closing could end the document, so it is unlinked and deleted
        // here. After this point a failure destroys the frame, and the document must not be
        // deleted as well.
        RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    CDocFrameMaker* maker = CurrentFrameMaker();
    if (!path || !*path) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (maker)
                maker->DestroyFrame(frame); // the document closes with its last view
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(path)) {
            if (maker)
                maker->DestroyFrame(frame);
            return nullptr;
        }
        doc->SetPathName(path);
    }
    // Comes last, so that the views get their first update when the document already has its
    // content, title and path.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// --- The application's templates -----------------------------------------------------------

CDocManager::~CDocManager()
{
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    // Ignores null and repeats; a template listed twice would be deleted twice by the destructor.
    if (docTemplate && std::find(m_templates.begin(), m_templates.end(), docTemplate) == m_templates.end())
        m_templates.push_back(docTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const { return FirstPosition(m_templates.size()); }

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const { return NextAt(m_templates, pos); }

CDocManager* AfxGetDocManager() { return CurrentDocManager(); }

// Neither pointer is deleted; the caller gets the previous manager back and can reinstall it.
CDocManager* SetDocManager(CDocManager* manager) { return std::exchange(CurrentDocManager(), manager); }
