// A file the editor opens: a plain file of at most kMaxText bytes (a larger
// one goes to the outside editor), its bytes as they are:
//   EF BB BF     optional UTF-8 mark, kept for the save
//   the text     UTF-8 when it is valid UTF-8 holding a byte above 127, else
//                Windows-1252 (platform/core/CodePage.h); line ends as written
#include "editor/text/EditDocument.h"

#include "document/MessageDoc.h"
#include "editor/text/VREditView.h"
#include "foundation/ExternalPrograms.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/Regle.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/SettingsHost.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

IMPLEMENT_DYNCREATE(CEditDocument, CDocument)

BEGIN_MESSAGE_MAP(CEditDocument, CDocument)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
END_MESSAGE_MAP()

namespace {

// Base-library texts of the editor.
enum : int {
    kAskSaveObjectText = 15052, kSaveInto = 15053, kTitleDescriptiveText = 15054, kTitleAnnotation = 15055,
    kSaveFile = 15056, kTooLarge = 15062, kTitleSqlText = 15065, kTitleDescription = 15069,
};

// The program's texts for a path that is no plain file, and for a file with
// characters the editor's text cannot hold.
constexpr UINT kNotAFile = 38242;
constexpr UINT kCharactersReplaced = 38243;

CString Text(int id) { return CString(GetDLLString(id, 1)); }

CString WithName(int id, const CString& name)
{
    CString text;
    text.Format(static_cast<LPCTSTR>(Text(id)), static_cast<LPCTSTR>(name));
    return text;
}

} // namespace

CEditDocument::~CEditDocument() = default;

void CEditDocument::Bind(CMessageObject* object, TextKind kind)
{
    m_pObject = object;
    m_bAnnotation = kind == kAnnotation;
    m_bSqlText = kind == kSqlText;
    m_bLogicalDescription = kind == kLogicalDescription;
    m_bConceptualDescription = kind == kConceptualDescription;
}

CEditDocument::TextKind CEditDocument::GetTextKind() const
{
    if (m_bSqlText)
        return kSqlText;
    if (m_bLogicalDescription)
        return kLogicalDescription;
    if (m_bConceptualDescription)
        return kConceptualDescription;
    return m_bAnnotation ? kAnnotation : kDescriptiveText;
}

int CEditDocument::RegistrationKind() const
{
    switch (GetTextKind()) {
    case kSqlText: return CMessageDoc::kSqlTextEditor;
    case kLogicalDescription:
    case kConceptualDescription: return CMessageDoc::kDescriptionEditor;
    case kAnnotation: return CMessageDoc::kAnnotationEditor;
    default: return CMessageDoc::kFreeTextEditor;
    }
}

void CEditDocument::Unregister()
{
    if (!m_pObject)
        return;
    CMessageDoc* model = m_pObject->GetDocument();
    if (model && model->FindTextEditor(static_cast<CMessageDoc::TextEditorKind>(RegistrationKind()),
                                       m_pObject->GetId()) == this)
        model->RemoveTextEditor(static_cast<CMessageDoc::TextEditorKind>(RegistrationKind()), m_pObject->GetId());
}

CString CEditDocument::ReadObjectText() const
{
    CString text;
    if (!m_pObject)
        return text;
    switch (GetTextKind()) {
    case kAnnotation: return m_pObject->GetAnnotation();
    case kDescriptiveText: return m_pObject->GetText();
    case kSqlText:
        if (auto* view = DYNAMIC_DOWNCAST(CVueSQL, m_pObject))
            view->GetDisplaySqlText(&text, TRUE, nullptr);
        return text;
    case kLogicalDescription:
        if (auto* rule = DYNAMIC_DOWNCAST(CRegle, m_pObject))
            rule->GetLogicalText(text, TRUE, nullptr);
        return text;
    case kConceptualDescription:
        if (auto* rule = DYNAMIC_DOWNCAST(CRegle, m_pObject))
            rule->GetConceptualText(text, TRUE, nullptr);
        return text;
    }
    return text;
}

void CEditDocument::WriteIntoObject()
{
    CVREditView* view = GetEditView();
    if (!m_pObject || !view)
        return;
    const CString text = view->GetText();
    switch (GetTextKind()) {
    case kAnnotation: m_pObject->SetAnnotation(text); break;
    case kDescriptiveText: m_pObject->SetText(text); break;
    case kSqlText:
        if (auto* sqlView = DYNAMIC_DOWNCAST(CVueSQL, m_pObject))
            sqlView->ReplaceSqlText(text);
        break;
    case kLogicalDescription:
        if (auto* rule = DYNAMIC_DOWNCAST(CRegle, m_pObject))
            rule->SetLogicalText(text, TRUE, nullptr, FALSE);
        break;
    case kConceptualDescription:
        if (auto* rule = DYNAMIC_DOWNCAST(CRegle, m_pObject))
            rule->SetConceptualText(text, TRUE, nullptr, FALSE);
        break;
    }
    SetModifiedFlag(FALSE);
    view->GetEditCtrl().SetModify(FALSE);
}

CVREditView* CEditDocument::GetEditView() const
{
    POSITION pos = GetFirstViewPosition();
    return pos ? dynamic_cast<CVREditView*>(GetNextView(pos)) : nullptr;
}

// --- Title ----------------------------------------------------------------------------------------

void CEditDocument::SetTitle(const CString& title)
{
    if (m_pObject) {
        int id = kTitleDescriptiveText;
        switch (GetTextKind()) {
        case kSqlText: id = kTitleSqlText; break;
        case kLogicalDescription:
        case kConceptualDescription: id = kTitleDescription; break;
        case kAnnotation: id = kTitleAnnotation; break;
        default: break;
        }
        CDocument::SetTitle(WithName(id, m_pObject->GetDisplayName(CString(), FALSE)));
    } else if (!m_strPath.IsEmpty()) {
        const int slash = std::max(m_strPath.ReverseFind('/'), m_strPath.ReverseFind('\\'));
        // The file's name as it is written: on this system its case is part of the name.
        const CString name = m_strPath.Mid(slash + 1);
        CDocument::SetTitle(name.IsEmpty() ? title : name);
    } else {
        CDocument::SetTitle(title);
    }
    // The frame shows the new title.
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (CFrameWnd* frame = GetNextView(pos)->GetViewFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

// --- Files ----------------------------------------------------------------------------------------

BOOL CEditDocument::OnOpenDocument(LPCTSTR path)
{
    m_strPath = path;
    const std::string native = ToNativePath(CString(path));
    std::error_code error;
    // A pipe or a device would be read without end (or wait for a writer):
    // only a plain file is a text to edit.
    const std::filesystem::file_status status = std::filesystem::status(native, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        CString text;
        text.Format(static_cast<LPCTSTR>(AfxLoadString(kNotAFile)), path);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const auto size = std::filesystem::file_size(native, error);
    if (!error && size > static_cast<std::uintmax_t>(kMaxText)) {
        OfferExternalEditor();
        return FALSE;
    }
    return CDocument::OnOpenDocument(path);
}

void CEditDocument::OfferExternalEditor()
{
    // Too large for the editor: the external editor may take it; either way nothing is loaded.
    if (AfxMessageBox(Text(kTooLarge), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        CString editor;
        if (CSettingsHost* frame = GetSettingsHost())
            frame->GetTextEditorPath(editor);
        OpenWithProgram(editor, m_strPath);
    }
}

BOOL CEditDocument::ReadText(CArchive& ar, std::string& bytes, size_t limit)
{
    bytes.clear();
    char buffer[65536];
    // One byte past the limit is enough to know the text does not fit.
    while (bytes.size() <= limit) {
        const size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
        const UINT n = ar.Read(buffer, static_cast<UINT>(wanted));
        if (n == 0)
            return TRUE;
        bytes.append(buffer, n);
    }
    bytes.clear();
    return FALSE;
}

void CEditDocument::Serialize(CArchive& ar)
{
    CVREditView* view = GetEditView();
    if (ar.IsStoring()) {
        // Every character of the text has its UTF-8; for a Windows-1252 file
        // what the text could not take became "?" where it was typed or
        // pasted (the edit control's edge), not here.
        const std::string bytes = EncodeFileText(view ? view->GetText() : CString(), m_encoding);
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return;
    }
    std::string bytes;
    if (!ReadText(ar, bytes, static_cast<size_t>(kMaxText))) {
        // Grown past the limit since its size was looked at.
        OfferExternalEditor();
        AfxThrowUserException();
    }
    m_encoding = GuessTextEncoding(bytes);
    size_t replaced = 0;
    const CString text = DecodeFileText(bytes, m_encoding, &replaced);
    bytes = std::string();
    if (view)
        view->SetText(text);
    if (replaced > 0) {
        // Saved, the file would hold "?" in their place: the user knows it first.
        CString message;
        message.Format(static_cast<LPCTSTR>(AfxLoadString(kCharactersReplaced)), static_cast<LPCTSTR>(m_strPath),
                       static_cast<unsigned long>(replaced));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CEditDocument::OnFileSave()
{
    if (m_pObject) {
        WriteIntoObject();
        return;
    }
    // A file that cannot be both read and written (or is missing) is saved under a new name.
    const std::string native = ToNativePath(m_strPath);
    const BOOL inPlace = !m_strPath.IsEmpty() && ::access(native.c_str(), R_OK | W_OK) == 0;
    if (DoSave(inPlace ? static_cast<LPCTSTR>(m_strPath) : nullptr)) {
        m_strPath = GetPathName();
        SetTitle(GetTitle());
        SetModifiedFlag(FALSE);
        if (CVREditView* view = GetEditView())
            view->GetEditCtrl().SetModify(FALSE);
    }
}

void CEditDocument::OnFileSaveAs()
{
    // Saved as a file, the text stays bound but is no longer the model's editor for the object.
    Unregister();
    if (DoSave(nullptr)) {
        if (!m_pObject)
            m_strPath = GetPathName();
        SetTitle(GetTitle());
        if (CVREditView* view = GetEditView())
            view->GetEditCtrl().SetModify(FALSE);
    }
}

void CEditDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CEditDocument::OnUpdateFileSave(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    if (!m_pObject) {
        cmdUI->SetText(Text(kSaveFile));
        return;
    }
    const CString name = IsDescription() ? m_pObject->GetName() : m_pObject->GetDisplayName(CString(), FALSE);
    cmdUI->SetText(WithName(kSaveInto, name));
}

BOOL CEditDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    if (!m_pObject)
        return CDocument::SaveModified();
    switch (AfxMessageBox(WithName(kAskSaveObjectText, m_pObject->GetDisplayName(CString(), FALSE)),
                          MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return FALSE;
    case IDYES: WriteIntoObject(); return TRUE;
    default: return TRUE;
    }
}

void CEditDocument::OnCloseDocument()
{
    CMessageObject* object = m_pObject;
    const LONG id = object ? object->GetId() : 0;
    Unregister();
    m_pObject = nullptr;
    CDocument::OnCloseDocument(); // may delete this document
    // The object rebuilds what it shows once the main frame gets to it; its
    // id goes along, so that a deleted object is never taken for it.
    if (object)
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
            main->PostMessage(kObjectTextClosed, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(object));
}

void CEditDocument::CloseForObject()
{
    // The model dropped the registration already, and the object may be half gone: it is not touched.
    m_pObject = nullptr;
    SetModifiedFlag(FALSE);
    OnCloseDocument();
}

// --- Template and object texts ------------------------------------------------------------------

CDocTemplate* CEditDocument::CreateTemplate()
{
    return new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CEditDocument), RUNTIME_CLASS(CMDIChildWnd),
                                 RUNTIME_CLASS(CVREditView));
}

CEditDocument* CEditDocument::OpenObjectText(CDocTemplate* docTemplate, CMessageObject* object, TextKind kind)
{
    if (!docTemplate || !object)
        return nullptr;
    CMessageDoc* model = object->GetDocument();
    CEditDocument probe;
    probe.Bind(object, kind);
    const auto registration = static_cast<CMessageDoc::TextEditorKind>(probe.RegistrationKind());
    if (model)
        if (CEditDocument* open = model->FindTextEditor(registration, object->GetId())) {
            if (CVREditView* view = open->GetEditView())
                if (CFrameWnd* frame = view->GetParentFrame())
                    frame->ActivateFrame();
            return open;
        }
    auto* doc = dynamic_cast<CEditDocument*>(docTemplate->OpenDocumentFile(nullptr));
    if (!doc)
        return nullptr;
    doc->Bind(object, kind);
    doc->SetTitle(CString());
    if (model)
        model->SetTextEditor(registration, object->GetId(), doc);
    if (CVREditView* view = doc->GetEditView())
        view->SetText(doc->ReadObjectText());
    doc->SetModifiedFlag(FALSE);
    return doc;
}

void CEditDocument::OnObjectTextClosed(WPARAM id, LPARAM object)
{
    // Only pointers compared until the object is found alive.
    auto* closed = reinterpret_cast<CMessageObject*>(object);
    for (CMessageDoc* model : CMessageDoc::GetOpenModels())
        if (model->ContainsObject(closed) && model->FindByIdSafe(static_cast<LONG>(id)) == closed) {
            closed->RebuildContents();
            closed->ReopenEditor();
            return;
        }
}
