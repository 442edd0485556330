#include "forms/views/HyperOleDoc.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/FormContent.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/FormArchive.h"
#include "forms/views/FrameWindow.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperOleView.h"
#include "forms/views/Thumbnail.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CHyperOleDoc, CDocument)

BEGIN_MESSAGE_MAP(CHyperOleDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFormSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFormSaveAs)
    ON_COMMAND(ID_FILE_SAVE, OnFormSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFormSave)
    ON_COMMAND(ID_FILE_CLOSE, OnFormClose)
END_MESSAGE_MAP()

namespace {

// The form views of the document in order: the main view, then the others.
std::vector<CHyperRunView*> FormViewsOf(CHyperOleDoc& document)
{
    std::vector<CHyperRunView*> views;
    if (CHyperOleView* main = document.GetFormView())
        views.push_back(main);
    for (int i = 0; i < document.GetFurtherViewCount(); ++i)
        if (CHyperOleView* view = document.GetFurtherView(i))
            views.push_back(view);
    return views;
}

// The two names are one file: the same file on disk when both exist, else
// the same text.
BOOL IsSameFile(const CString& first, const CString& second)
{
    if (first.IsEmpty() || second.IsEmpty())
        return FALSE;
    CFileStatus a, b;
    if (CFile::GetStatus(first, a) && CFile::GetStatus(second, b) && a.m_inode != 0 && b.m_inode != 0)
        return a.m_device == b.m_device && a.m_inode == b.m_inode;
    return first == second;
}

void ReportCutShort(UINT textId, const CString& path)
{
    CString text;
    text.Format(AfxLoadString(textId), path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CHyperOleDoc::CHyperOleDoc() = default;

CHyperOleDoc::~CHyperOleDoc()
{
    // A temporary form file goes with its document.
    if (IsTemporaryFile()) {
        try {
            CFile::Remove(m_strPathName);
        } catch (const CFileException&) {
        }
    }
}

BOOL CHyperOleDoc::IsTemporaryFile() const
{
    return !m_strPathName.IsEmpty() && IsTempFormFile(m_strPathName) && IsRegularFile(m_strPathName);
}

CHyperOleView* CHyperOleDoc::GetFormView()
{
    if (m_bViewsFound)
        return m_pMainView;
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CDocView* view = GetNextView(pos);
        auto* form = dynamic_cast<CHyperOleView*>(view);
        if (!form)
            continue;
        if (!m_pMainView)
            m_pMainView = form;
        else
            m_furtherViews.Add(form);
    }
    m_bViewsFound = m_pMainView != nullptr;
    if (m_bViewsFound) {
        m_contents.push_back(m_pMainView->ShareContent());
        for (int i = 0; i < GetFurtherViewCount(); ++i)
            m_contents.push_back(GetFurtherView(i)->ShareContent());
    }
    return m_pMainView;
}

CFormContent* CHyperOleDoc::GetContent(int part) const
{
    if (part < 0 || part >= GetContentCount())
        return nullptr;
    return m_contents[static_cast<size_t>(part)].get();
}

CHyperOleView* CHyperOleDoc::GetFurtherView(int index) const
{
    if (index < 0 || index >= m_furtherViews.GetSize())
        return nullptr;
    return static_cast<CHyperOleView*>(m_furtherViews.GetAt(index));
}

CHyperFrame* CHyperOleDoc::GetFormFrame()
{
    CHyperOleView* view = GetFormView();
    return view ? dynamic_cast<CHyperFrame*>(view->GetHyperFrame()) : nullptr;
}

CHyperFrameOb* CHyperOleDoc::GetFrameObject()
{
    if (CHyperFrame* formFrame = GetFormFrame(); formFrame && formFrame->GetFrameObject())
        return formFrame->GetFrameObject();
    GetFormView();
    CFormContent* main = GetContent(0);
    return main ? main->GetFrameOb() : nullptr;
}

BOOL CHyperOleDoc::IsDesigning()
{
    CHyperOleView* view = GetFormView();
    return view && view->IsDesignMode();
}

// --- the archive ---

void CHyperOleDoc::Serialize(CArchive& ar)
{
    // The view list is known before anything is read.
    CHyperOleView* main = GetFormView();
    std::vector<CHyperRunView*> further;
    for (int i = 0; i < GetFurtherViewCount(); ++i)
        further.push_back(GetFurtherView(i));
    if (CHyperFrame* design = GetFormFrame()) {
        design->Serialize(ar);
        SerializeFormDocument(ar, nullptr, main, further.data(), static_cast<int>(further.size()));
    } else {
        // Without a design frame the view's frame object (if any) takes the
        // part. A frame part read without a frame object to take it is not
        // kept, also when a view part after it is damaged.
        CHyperFrameOb* frame = main ? main->GetFrameOb() : nullptr;
        CHyperFrameOb* const own = frame;
        struct DropRead {
            CHyperFrameOb*& frame;
            CHyperFrameOb* own;
            ~DropRead()
            {
                if (frame != own)
                    delete frame;
            }
        } dropRead{frame, own};
        SerializeFormDocument(ar, &frame, main, further.data(), static_cast<int>(further.size()));
    }

    if (ar.IsLoading()) {
        BOOL cut = FALSE;
        for (int part = 0; part < GetContentCount(); ++part)
            cut = cut || GetContent(part)->WasCutShort();
        m_bCutShortReadOnly = cut;
        return;
    }
    // The thumbnail trailer: only for a document of one view.
    if (main && further.empty() && HyperSettings()->m_bSaveExtraDocumentData) {
        CThumbnail thumbnail;
        thumbnail.CreateFromView(main);
        thumbnail.Serialize(ar);
    }
}

BOOL CHyperOleDoc::OnOpenDocument(LPCTSTR path)
{
    m_bCutShortReadOnly = FALSE;
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    if (m_bCutShortReadOnly)
        ReportCutShort(kIdsFormCutShort, CString(path));
    return TRUE;
}

// --- title, path, modified flag ---

void CHyperOleDoc::SetTitle(const CString& title)
{
    // The frame's own frame object: a new form's view meets it only at its
    // first activation, after the document got its default title.
    CHyperFrameOb* frame = GetFrameObject();
    if (!frame) {
        CDocument::SetTitle(title);
        return;
    }
    // A file's name is no caption: a save must write the form as it stands.
    if (m_bNamingFile) {
        CDocument::SetTitle(frame->m_strTitle.IsEmpty() ? title : frame->m_strTitle);
        return;
    }
    frame->m_strTitle = title;
    CDocument::SetTitle(frame->m_strTitle);
}

void CHyperOleDoc::SetPathName(const CString& path, BOOL addToMru)
{
    const BOOL naming = m_bNamingFile;
    m_bNamingFile = TRUE;
    struct Restore {
        BOOL& flag;
        BOOL value;
        ~Restore() { flag = value; }
    } restore{m_bNamingFile, naming};
    // Temporary form files and short names ("~") stay out of the recent files.
    const BOOL temporary = IsRegularFile(path) && IsTempFormFile(path);
    CDocument::SetPathName(path, addToMru && !temporary && path.Find('~') < 0);
    TellFrameReadOnly();
}

void CHyperOleDoc::TellFrameReadOnly()
{
    // A form read cut short counts as a read-only file: nothing writes it back.
    CFileStatus status;
    if (CHyperFrame* frame = GetFormFrame(); frame && CFile::GetStatus(m_strPathName, status))
        frame->SetReadOnly((status.m_attribute & CFile::readOnly) != 0 || m_bCutShortReadOnly);
}

void CHyperOleDoc::SetModifiedFlag(BOOL modified)
{
    if (modified) {
        if (CHyperOleView* view = GetFormView(); view && !view->IsDesignMode()) {
            CHyperFrame* frame = GetFormFrame();
            if (view->IsRunOnly() || (frame && frame->IsReadOnly()))
                return;
        }
    }
    CDocument::SetModifiedFlag(modified);
}

// --- closing and saving ---

BOOL CHyperOleDoc::SaveModified()
{
    CHyperOleView* view = GetFormView();
    if (!view || view->IsDesignMode())
        return CDocument::SaveModified();
    // At run time the question is about the data, not the file.
    CHyperFrame* frame = GetFormFrame();
    if (!frame || !frame->IsAnyViewFlagSet())
        return TRUE;
    int answer = IDYES;
    CHyperViewOb* form = GetContent(0) ? GetContent(0)->GetFormOb() : nullptr;
    if (!form || form->m_nAutoRecord != 2)
        answer = AfxMessageBox(AfxLoadString(kIdsRecordChanges), MB_YESNOCANCEL | MB_ICONQUESTION);
    switch (answer) {
    case IDCANCEL: return FALSE;
    case IDYES: return frame->RecordAllViews();
    default: frame->SetViewsFlag(FALSE); return TRUE;
    }
}

BOOL CHyperOleDoc::DoSave(LPCTSTR path, BOOL replace)
{
    // The frame hears the path saved to (an auto-save copy's own name, which
    // removes nothing), kept apart: it may be the document's name, which the
    // save replaces.
    const CString target = path ? CString(path) : CString();
    if (!CDocument::DoSave(path, replace))
        return FALSE;
    // The file now holds the whole form.
    if (replace && m_bCutShortReadOnly) {
        m_bCutShortReadOnly = FALSE;
        TellFrameReadOnly();
    }
    if (CHyperOleView* view = GetFormView())
        if (CWnd* frame = view->GetParentFrame(); frame && frame->GetSafeHwnd())
            frame->SendMessage(kMsgFormDocumentSaved, 0,
                              path ? reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(target)) : 0);
    return TRUE;
}

BOOL CHyperOleDoc::OnSaveDocument(LPCTSTR path)
{
    // A form read cut short would lose on disk what it could not read.
    if (m_bCutShortReadOnly && IsSameFile(CString(path), m_strPathName)) {
        ReportCutShort(kIdsFormReadOnlyCutShort, m_strPathName);
        return FALSE;
    }
    return CDocument::OnSaveDocument(path);
}

void CHyperOleDoc::DeleteContents()
{
    if (!IsSDIApplication())
        return;
    CHyperOleView* main = GetFormView();
    if (!main)
        return;
    for (CHyperRunView* view : FormViewsOf(*this)) {
        view->ReleaseForm();
        view->CreateFormOb();
    }
    if (CHyperFrame* frame = GetFormFrame()) {
        frame->DestroyFrameObject();
        frame->CreateFrameObject();
    }
}

BOOL CHyperOleDoc::SaveInFormsDirectory(BOOL saveAs)
{
    // The forms directory stands for the current one: the save dialog of a
    // form without a file starts there. The working directory itself never
    // changes.
    const CString directory = HyperSettings()->m_strDocumentDirectory;
    EnsureFormDirectory(directory, FALSE);
    BOOL saved = FALSE;
    if (saveAs || m_strPathName.IsEmpty()) {
        // The dialog proposes the title: a whole path names its folder.
        const CString title = m_strTitle;
        if (!m_strPathName.IsEmpty())
            m_strTitle = m_strPathName;
        else if (!directory.IsEmpty() && title.FindOneOf("/\\") < 0)
            m_strTitle = directory + (directory.Right(1) == "/" || directory.Right(1) == "\\" ? "" : "/") + title;
        saved = DoSave(nullptr);
        if (!saved)
            m_strTitle = title;
    } else {
        saved = DoFileSave();
    }
    if (CHyperOleView* view = GetFormView())
        if (CHyperFrameOb* frame = view->GetFrameOb())
            CDocument::SetTitle(frame->m_strTitle.IsEmpty() ? m_strTitle : frame->m_strTitle);
    return saved;
}

void CHyperOleDoc::OnFormSave()
{
    CHyperOleView* view = GetFormView();
    if (view && !view->IsDesignMode()) {
        // A running form's Save records its data.
        if (CHyperFrame* frame = GetFormFrame())
            frame->RecordAllViews();
        return;
    }
    SaveInFormsDirectory(FALSE);
}

void CHyperOleDoc::OnUpdateFormSave(CCmdUI* cmdUI)
{
    CHyperOleView* view = GetFormView();
    if (!view)
        cmdUI->Enable(FALSE);
    else if (view->IsDesignMode())
        cmdUI->Enable(IsModified());
    else {
        CHyperFrame* frame = GetFormFrame();
        cmdUI->Enable(frame && frame->IsAnyViewFlagSet());
    }
}

void CHyperOleDoc::OnFormSaveAs() { SaveInFormsDirectory(TRUE); }

void CHyperOleDoc::OnUpdateFormSaveAs(CCmdUI* cmdUI) { cmdUI->Enable(IsDesigning()); }

void CHyperOleDoc::OnFormClose()
{
    CHyperOleView* view = GetFormView();
    if (CWnd* frame = view ? view->GetParentFrame() : nullptr; frame && frame->GetSafeHwnd())
        frame->PostMessage(WM_CLOSE);
}
