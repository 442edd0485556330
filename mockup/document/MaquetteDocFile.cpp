// A ".maq" mock-up file: the mock-up part (objects/mockup/MaquettePart.cpp),
// then the form document (forms/views/FormArchive.cpp), written in the
// layout of the part's version (no list grids before version 131).

// The mock-up file: the mock-up part and the form, new mock-ups, opening,
// saving (backup, Save As to older versions, copies), the question before
// closing, closing, title and path, and the command states.
#include "mockup/document/MaquetteDoc.h"

#include "diagram/CurrentModelHost.h"
#include "document/FileLockHost.h"
#include "document/ModelAccess.h"
#include "objects/mockup/MaquetteHeader.h"
#include "records/SettingsHost.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/Protection.h"
#include "document/Subscriptions.h"
#include "document/TypeRegistryHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/ProjectHost.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/options/DialogOptionsMaquette.h"
#include "mockup/document/DesignSite.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/NormeMaq.h"
#include "records/OptionsGenerales.h"
#include "forms/script/IdentifierRules.h"
#include "workspace/Project.h"
#include "workspace/views/ExplorerView.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperOleView.h"
#include "platform/core/Archive.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Frame.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <vector>

namespace {

BOOL SamePath(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// The file name of a path without directory and extension.
CString BaseNameOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    CString name = path.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
    return name;
}

CString ExtensionOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    return dot > slash ? path.Mid(dot + 1) : CString();
}

COptionsGenerales* GeneralOptions()
{
    CSettingsHost* frame = GetSettingsHost();
    return frame ? frame->GetOptionsGenerales() : nullptr;
}

BOOL IsWorkspaceUpdating()
{
    return GetProjectHost().IsWorkspaceBusy();
}

// The Save state of the previous update, shared by every mock-up document.
BOOL g_saveWasEnabled = FALSE;

} // namespace

// --- the archive --------------------------------------------------------------------------------

void CMaquetteDoc::Serialize(CArchive& ar)
{
    CWaitCursor wait;
    const CString file = !ar.m_strFileName.IsEmpty() ? ar.m_strFileName
                         : !m_strArchivePath.IsEmpty() ? m_strArchivePath : GetPathName();
    if (ar.IsStoring()) {
        const WORD version = GetFileVersion();
        ar.SetFileVersion(version);
        CWordArray grids;
        FindFormObjectsOfClass(RUNTIME_CLASS(CListCtrlMAQ), grids);
        CHyperOleView* view = GetDesign() ? GetFormView() : nullptr;
        // The grids' controls show exactly their mirrored columns, which the form part then stores.
        std::vector<std::pair<int, CObject*>> setAside;
        if (view) {
            CHyperObArray& objects = view->GetObjects();
            for (INT_PTR i = 0; i < grids.GetSize(); ++i) {
                const int index = grids[i];
                auto* grid = dynamic_cast<CListCtrlMAQ*>(index < objects.GetSize() ? objects.GetAt(index) : nullptr);
                if (!grid)
                    continue;
                if (version >= 131) {
                    if (CMirrorColonnes* columns = grid->GetColumns())
                        columns->RebuildGrid(grid, FALSE);
                } else {
                    setAside.emplace_back(index, grid);
                }
            }
        }
        // An older version has no grids: they stay out of the file only, the
        // open form keeps them (with their undo and referents).
        struct PutBack {
            CHyperOleView* view;
            std::vector<std::pair<int, CObject*>>& objects;
            ~PutBack()
            {
                for (auto& [index, object] : objects)
                    view->GetObjects().InsertAt(index, object);
            }
        } putBack{view, setAside};
        for (auto it = setAside.rbegin(); it != setAside.rend(); ++it)
            view->GetObjects().RemoveAt(it->first);

        m_part.m_wVersion = version;
        m_part.m_strRelativeSourceModelPath = MakeRelativePath(file, m_part.m_strSourceModelPath);
        // A clear password of an older file is kept as its hash from now on.
        m_part.m_strPassword = protection::StorePassword(m_part.m_strPassword);
        // A copy written outside a save (Run Preview's) is no save of the
        // mock-up: the name it gives that file stays in the file.
        struct NameBack {
            CMaquetteDoc& doc;
            BOOL copy;
            CHyperViewOb* form;
            CString code;
            CString identifier;
            BOOL modifiedOnLoad;
            ~NameBack()
            {
                if (!copy)
                    return;
                if (form)
                    form->m_strFormCode = code;
                doc.m_part.m_strFormIdentifier = identifier;
                if (doc.m_pHeader)
                    doc.m_pHeader->m_strIdentifier = identifier;
                doc.m_bModifiedOnLoad = modifiedOnLoad;
            }
        };
        CHyperOleView* formView = GetFormView();
        CHyperViewOb* form = formView ? formView->GetFormOb() : nullptr;
        const NameBack nameBack{*this, m_strArchivePath.IsEmpty(), form, form ? form->m_strFormCode : CString(),
                                m_part.m_strFormIdentifier, m_bModifiedOnLoad};
        // Named first: the file holds the form's code and identifier as this save gives them.
        NameForm(file, TRUE);
        m_part.Write(ar);
        CHyperOleDoc::Serialize(ar);
        return;
    }

    switch (m_part.Read(ar)) {
    case CMaquettePart::kTooNew:
        AfxMessageBox(AfxLoadString(kIdsVersionTooNew), MB_OK | MB_ICONEXCLAMATION);
        AfxThrowUserException();
    case CMaquettePart::kNotAMockup:
        AfxMessageBox(AfxLoadString(kIdsNotAMockup), MB_OK | MB_ICONEXCLAMATION);
        AfxThrowUserException();
    case CMaquettePart::kRead:
        break;
    }
    SetFileVersion(m_part.m_wVersion);
    ar.SetFileVersion(m_part.m_wVersion);
    m_bProtected = !m_part.m_strPassword.IsEmpty();
    m_bDataAccessOff = m_part.m_strSourceModelPath.IsEmpty();
    if (!m_part.m_strRelativeSourceModelPath.IsEmpty()) {
        const CString resolved = ResolveRelativePath(file, m_part.m_strRelativeSourceModelPath);
        if (!resolved.IsEmpty() && !SamePath(resolved, m_part.m_strSourceModelPath)) {
            m_part.m_strSourceModelPath = resolved;
            InformHeader();
        }
    }
    if (m_bHeaderOnly)
        return;
    CHyperOleDoc::Serialize(ar);
    NameForm(file, FALSE);
}

void CMaquetteDoc::NameForm(const CString& file, BOOL storing)
{
    CHyperOleView* view = GetFormView();
    CHyperViewOb* form = view ? view->GetFormOb() : nullptr;
    CString name = form ? form->GetCaptionText() : CString();
    if (name.IsEmpty()) {
        // A form just read has its frame object in the design frame only.
        if (CHyperFrameOb* frame = GetFrameObject())
            name = frame->m_strTitle;
        if (storing && m_bNameFollowsFile) {
            const CString base = BaseNameOf(file);
            if (!base.IsEmpty())
                name = base;
        }
    }
    // A mock-up read is modified only when its name changes what the file holds.
    BOOL changed = FALSE;
    if (form) {
        CString text = name;
        CString code;
        MakeScriptIdentifier(&code, text);
        changed = code != form->m_strFormCode;
        form->m_strFormCode = code;
    }
    const CString identifier = m_part.m_strFormIdentifier;
    SetFormIdentifier(name);
    if (changed || m_part.m_strFormIdentifier != identifier)
        m_bModifiedOnLoad = TRUE;
}

// --- new mock-ups -------------------------------------------------------------------------------

BOOL CMaquetteDoc::OnNewDocument()
{
    if (!CHyperOleDoc::OnNewDocument())
        return FALSE;
    ChooseSourceModel();
    return TRUE;
}

void CMaquetteDoc::ChooseSourceModel()
{
    // Kind 4: the logical models, the active one included.
    CDialogSelectionModele dialog(4, kIdsLogicalModelFilter, GetFormView());
    dialog.SetCaption(AfxLoadString(kIdsAssociateMockupModel));
    CMessageDoc* model = nullptr;
    CString path;
    BOOL failed = FALSE;
    if (dialog.DoModal() == IDOK) {
        path = dialog.GetSelectedPath();
        if (dialog.m_nResult == CDialogSelectionModele::kResultWorkspaceModel) {
            if (!path.IsEmpty())
                model = dynamic_cast<CMessageDoc*>(GetWorkspaceProject().OpenModel(path, 0, "", TRUE));
        } else if (dialog.m_nResult == CDialogSelectionModele::kResultExistingFile) {
            CTypeRegistryHost* app = GetTypeRegistryHost();
            CDocTemplate* logical = app ? app->GetDocTemplate(3) : nullptr;
            model = logical ? dynamic_cast<CMessageDoc*>(logical->OpenDocumentFile(path)) : nullptr;
            failed = model == nullptr;
        }
    }
    if (!failed) {
        m_part.m_strSourceModelPath = path;
        InformHeader();
    }
    m_part.m_dwSourceModelStamp = model ? model->GetModelKey() : 0;
    if (CMockupDesignSite* view = GetDesign())
        view->UpdateFormSourceProperties();
    m_bDataAccessOff = model == nullptr;
    AnnounceSourceChange();
    if (model)
        AddReferent(kReferentUses);
}

// --- opening ------------------------------------------------------------------------------------

std::vector<BYTE> CMaquetteDoc::StoredFormObjects()
{
    CHyperOleView* view = GetDesign() ? GetFormView() : nullptr;
    if (!view)
        return {};
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = this;
    ar.SetFileVersion(GetFileVersion());
    CHyperObArray& objects = view->GetObjects();
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        ar.WriteObject(objects.GetAt(i));
    ar.Close();
    return file.Data();
}

BOOL CMaquetteDoc::OnOpenDocument(LPCTSTR path)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    CMaquetteHeader* entry = explorer ? explorer->FindEntryByPath(path) : nullptr;
    const CString rememberedName = entry ? entry->m_strName : CString();
    m_bModifiedOnLoad = FALSE;
    m_strArchivePath = path;
    const BOOL read = CHyperOleDoc::OnOpenDocument(path);
    m_strArchivePath.Empty();
    if (!read) {
        SetFileVersion(CMaquettePart::kCurrentVersion);
        return FALSE;
    }
    SetFileVersion(CMaquettePart::kCurrentVersion);
    CHyperFrameOb* frameOb = GetFrameObject();
    if (frameOb && !rememberedName.IsEmpty())
        frameOb->m_strTitle = rememberedName;
    if (frameOb)
        CDocument::SetTitle(frameOb->m_strTitle);
    m_bNameFollowsFile = FALSE;
    if (entry)
        CFile::GetStatus(path, entry->m_fileStatus);
    if (CMockupDesignSite* mockupView = GetDesign())
        mockupView->UpdateFormSourceProperties();
    CMessageDoc* model = FindSourceModel(FALSE);
    // Brought up to date with its model, the mock-up is changed only when one
    // of its objects is: a refresh that finds every source as it was saved
    // leaves nothing to save.
    const BOOL modified = IsModified();
    const std::vector<BYTE> before = StoredFormObjects();
    RefreshDataState(model);
    if (!modified && StoredFormObjects() == before)
        SetModifiedFlag(FALSE);
    if (model && !m_part.m_strSourceModelPath.IsEmpty() && model->GetHeader()) {
        CString key = CString(path);
        key.MakeUpper();
        if (!model->GetHeader()->HasLinkedFile(key) && !model->GetHeader()->HasLinkedFile(CString(path)))
            AddReferent(kReferentUses);
    }
    if (m_bModifiedOnLoad)
        SetModifiedFlag(TRUE);
    return TRUE;
}

// --- reading without a window -------------------------------------------------------------------

BOOL CMaquetteDoc::ReadWithoutFrame(const CString& path, std::unique_ptr<CHyperOleView> view)
{
    if (!view || m_pReadView)
        return FALSE;
    // The frame part goes to a frame object of the document's, as a design
    // frame would take it: the form's name and size are read from there.
    m_pReadFrame = std::make_unique<CHyperFrameOb>();
    m_pReadView = std::move(view);
    m_pReadFrame->SetSite(m_pReadView.get());
    m_pReadView->SetFrameOb(m_pReadFrame.get());
    AddView(m_pReadView.get());
    if (!OnOpenDocument(path))
        return FALSE;
    // Read, not opened: the path joins no recent-file list.
    SetPathName(path, FALSE);
    return TRUE;
}

CMaquetteDoc* CMaquetteDoc::FindOpen(const CString& path)
{
    CTypeRegistryHost* app = GetTypeRegistryHost();
    CDocTemplate* docTemplate = app && !path.IsEmpty() ? app->GetDocTemplate(modeldoc::kMockup) : nullptr;
    CDocument* open = nullptr;
    if (!docTemplate || docTemplate->MatchDocType(path, open) != CDocTemplate::yesAlreadyOpen)
        return nullptr;
    return dynamic_cast<CMaquetteDoc*>(open);
}

// --- saving -------------------------------------------------------------------------------------

BOOL CMaquetteDoc::OnSaveDocument(LPCTSTR pathText)
{
    const CString path(pathText);
    // A source model never saved is saved first, so that the mock-up can name its file.
    if (CMessageDoc* model = FindSourceModel(FALSE); model && model->GetPathName().IsEmpty()) {
        model->OnFileSave();
        const CString saved = model->GetPathName();
        if (!saved.IsEmpty()) {
            for (POSITION pos = m_pendingReferents.GetHeadPosition(); pos;) {
                auto* referent = static_cast<CAbonnementReferent*>(m_pendingReferents.GetNext(pos));
                if (SamePath(referent->GetSourcePath(), m_part.m_strSourceModelPath))
                    referent->SetSource(referent->GetKind(), referent->GetSourceObjectId(),
                                        referent->GetSourceModelKey(), saved);
            }
            SetSourceModelPath(saved);
        }
    }

    // Locks: this program's holds are released around the write; a target
    // another user holds is refused; an existing target is checked against
    // changes by other users since it was read.
    CFileLockHost* frame = GetFileLockHost();
    const CString current = GetPathName();
    const BOOL heldCurrent = frame && !current.IsEmpty() && frame->IsFileHeld(current);
    const BOOL heldTarget = frame && frame->IsFileHeld(path);
    if (heldCurrent && path != current)
        frame->UnlockFile(current);
    if (heldTarget)
        frame->UnlockFile(path);
    const BOOL wasLocked = heldCurrent || heldTarget;
    auto relock = [&] {
        if (frame && wasLocked)
            frame->LockFile(heldTarget || path == current ? path : current);
    };
    if (FileExists(path)) {
        if (IsFileLocked(path, FALSE)) {
            CString text;
            text.Format(static_cast<LPCTSTR>(GetDLLText(kDllFileLockedByOther)), static_cast<LPCTSTR>(path));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            relock();
            return FALSE;
        }
        if (!GetProjectHost().CheckBeforeSave(this, path)) {
            relock();
            return FALSE;
        }
    }
    if (m_bProtected) {
        AfxMessageBox(GetDLLText(kDllModelProtected), MB_OK | MB_ICONEXCLAMATION);
        relock();
        return FALSE;
    }

    CExplorerView* explorer = CExplorerView::GetInstance();
    const BOOL saveAs = !SamePath(path, current);
    const CString formerName = current.IsEmpty() ? GetTitle() : current;
    const BOOL formerWasEntry = saveAs && explorer && explorer->IsWorkspaceMockup(formerName);
    if (saveAs && explorer && explorer->FindEntryByPath(formerName))
        explorer->RenameEntryPath(formerName, path);

    // The previous file is kept as "<file>.bak" once the new one is whole.
    CAtomicFile backup;
    StartBackupCopy(path, backup);

    const CString formerTitle = GetTitle();
    if (!current.IsEmpty() && saveAs) {
        // A copy is another mock-up: a stamp of its own, its uses registered anew.
        m_part.m_dwStamp = NewMockupStamp();
        if (!m_part.m_strSourceModelPath.IsEmpty()) {
            AddReferent(kReferentUses);
            CObList objects;
            CollectFormObjects(objects, FALSE);
            for (POSITION pos = objects.GetHeadPosition(); pos;)
                if (auto* assoc = dynamic_cast<CAssocRun*>(GetDataSourceOf(2, objects.GetNext(pos)))) {
                    AddObjectReferent(kReferentUses, assoc->m_nSourceId);
                    AddObjectReferent(kReferentUses, assoc->m_nRuleId);
                }
        }
        CString copyTitle;
        copyTitle.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsCopyOf)), static_cast<LPCTSTR>(formerTitle));
        SetTitle(copyTitle);
        m_bNameFollowsFile = FALSE;
    }

    // The mock-up named after its file is written under that name.
    if (m_bNameFollowsFile) {
        const CString base = BaseNameOf(path);
        if (!base.IsEmpty())
            SetTitle(base);
    }
    m_strArchivePath = path;
    const BOOL written = CHyperOleDoc::OnSaveDocument(pathText);
    m_strArchivePath.Empty();
    if (!written) {
        if (GetTitle() != formerTitle)
            SetTitle(formerTitle);
        backup.Abort();
        relock();
        return FALSE;
    }
    try {
        if (backup.IsOpen())
            backup.Commit();
    } catch (const CFileException&) {
        // The backup is a convenience: the mock-up itself was written.
    }

    if (m_pHeader) {
        m_pHeader->m_strPath = path;
        CFile::GetStatus(path, m_pHeader->m_fileStatus);
    }
    SetPathName(path);
    WriteReferents();
    if (formerWasEntry && explorer && !current.IsEmpty()) {
        // The workspace keeps the former file as its entry; the copy is not one.
        if (CMockupFileHost* files = GetMockupFileHost()) {
            auto* header = new CMaquetteHeader;
            if (files->ReadHeader(current, *header)) {
                header->m_strName = formerTitle;
                explorer->IncludeMockup(header, current);
            } else {
                delete header;
            }
        }
        explorer->ExcludeMockup(path);
    }
    if (frame && wasLocked)
        frame->LockFile(path);
    return TRUE;
}

BOOL CMaquetteDoc::DoSave(LPCTSTR pathText, BOOL replace)
{
    CString extension = GetMaquetteFileExtension();
    extension.MakeLower();
    CString target = pathText ? CString(pathText) : CString();
    if (!target.IsEmpty()) {
        SetFileVersion(CMaquettePart::kCurrentVersion);
    } else {
        CString filter;
        const UINT entries[] = {kIdsFilterCurrent, kIdsMockupFilter41x, kIdsMockupFilter401, kIdsMockupFilter400};
        for (UINT entry : entries) {
            CString name;
            name.Format(static_cast<LPCTSTR>(AfxLoadString(entry)), static_cast<LPCTSTR>(extension));
            filter += name + "|*." + extension + "|";
        }
        filter += "|";
        CString proposed;
        if (!GetPathName().IsEmpty()) {
            const CString path = GetPathName();
            proposed = path.Mid(std::max(path.ReverseFind('/'), path.ReverseFind('\\')) + 1);
        } else {
            proposed = (m_pHeader ? m_pHeader->m_strName : GetTitle()) + "." + extension;
        }
        CFileDialog dialog(FALSE, extension, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, GetFormView());
        const CString title = AfxLoadString(replace ? kIdsSaveAs : kIdsSaveCopyAs);
        dialog.m_ofn.lpstrTitle = title;
        const CString directory = GetDefaultDirectory();
        if (!directory.IsEmpty())
            dialog.m_ofn.lpstrInitialDir = directory;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        target = dialog.GetPathName();
        if (ExtensionOf(target).CompareNoCase(extension) != 0)
            target += "." + extension;
        const UINT versions[] = {0, kIdsMockupVersion41x, kIdsMockupVersion401, kIdsMockupVersion400};
        const DWORD index = dialog.m_ofn.nFilterIndex;
        if (index <= 1)
            SetFileVersion(CMaquettePart::kCurrentVersion);
        else if (index <= 4) {
            const int number = atoi(AfxLoadString(versions[index - 1]));
            if (number != 0)
                SetFileVersion(static_cast<WORD>(number));
        }
    }

    CWaitCursor wait;
    if (!SamePath(target, GetPathName())) {
        CExplorerView* explorer = CExplorerView::GetInstance();
        if (CMaquetteHeader* entry = explorer ? explorer->FindEntryByPath(target) : nullptr) {
            if (entry->m_pDocument)
                AfxMessageBox(GetDLLText(kDllFileOpenInWorkspace), MB_OK | MB_ICONEXCLAMATION);
            else
                AfxMessageBox(AfxLoadString(kIdsMockupTargetInWorkspace), MB_OK | MB_ICONEXCLAMATION);
            SetFileVersion(CMaquettePart::kCurrentVersion);
            return FALSE;
        }
    }
    const BOOL saved = OnSaveDocument(target);
    SetFileVersion(CMaquettePart::kCurrentVersion);
    if (!saved)
        return FALSE;
    COptionsGenerales* options = GeneralOptions();
    if (!(options && options->GetBackupFile())) {
        // Only the backup that this save made goes (names compare without case).
        const CString backupName = target + ".bak";
        if (IsRegularFile(backupName)) {
            try {
                CFile::Remove(backupName);
            } catch (const CFileException&) {
            }
        }
    }
    if (replace)
        SetPathName(target);
    if (CHyperOleView* view = GetFormView())
        if (CFrameWnd* frame = view->GetParentFrame(); frame && frame->GetSafeHwnd())
            frame->SendMessage(kMsgFormDocumentSaved, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(target)));
    return TRUE;
}

BOOL CMaquetteDoc::SaveModified()
{
    if (m_bProtected)
        return TRUE;
    CHyperOleView* view = GetFormView();
    if (view && !view->IsDesignMode())
        return CHyperOleDoc::SaveModified();
    if (!IsModified())
        return TRUE;
    CString name = GetPathName();
    if (!name.IsEmpty()) {
        CFileLockHost* frame = GetFileLockHost();
        if (!(frame && frame->IsFileHeld(name)) && IsFileLocked(name, FALSE))
            return TRUE;
    } else {
        name = GetTitle().IsEmpty() ? AfxLoadString(kIdsUntitled) : GetTitle();
    }
    CString question = AfxLoadString(kIdsSaveChanges);
    question.Replace("%1", name);
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

// --- closing ------------------------------------------------------------------------------------

void CMaquetteDoc::OnCloseDocument()
{
    m_bClosing = TRUE;
    CExplorerView* explorer = CExplorerView::GetInstance();
    const CString path = GetPathName();
    // Run Preview's copy is no file of the user's: it is never offered to the workspace.
    if (!path.IsEmpty() && !IsTemporaryFile()) {
        if (explorer && explorer->IsWorkspaceMockup(path)) {
            SetHeader(nullptr);
        } else if (GetProjectHost().GetProjectAskKeepFile()) {
            CString question;
            question.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsKeepInWorkspace)), static_cast<LPCTSTR>(path));
            switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDCANCEL:
                m_bClosing = FALSE;
                return;
            case IDYES:
                if (explorer)
                    explorer->AddLinkedFile(this, path);
                SetHeader(nullptr);
                break;
            default:
                if (explorer)
                    explorer->RemoveMockupDocItems(this);
                break;
            }
        } else if (explorer) {
            explorer->RemoveMockupDocItems(this);
        }
        if (CFileLockHost* frame = GetFileLockHost())
            frame->UnlockFile(path);
    } else if (explorer) {
        explorer->RemoveMockupDocItems(this);
    }
    if (CCurrentModelHost* frame = GetCurrentModelHost(); frame && frame->GetCurrentMockup() == this)
        frame->SetCurrentMockup(nullptr);
    CHyperOleDoc::OnCloseDocument();
    if (explorer)
        explorer->RedrawTree();
}

// --- title and path -----------------------------------------------------------------------------

void CMaquetteDoc::SetTitle(const CString& title)
{
    const CString former = GetTitle();
    CHyperOleDoc::SetTitle(title);
    if (!m_pHeader)
        return;
    if (GetPathName().IsEmpty())
        if (CExplorerView* explorer = CExplorerView::GetInstance())
            explorer->RenameEntryPath(m_pHeader->m_strName, title);
    // Naming a file leaves the form its caption: the entry takes the title the mock-up now has,
    // not the file name offered on the way.
    m_pHeader->m_strName = GetTitle();
    // A mock-up never saved keeps following its first file's name: the
    // framework's default titles are no choice of the user's.
    if (former != title && !GetPathName().IsEmpty()) {
        m_bNameFollowsFile = FALSE;
        if (CExplorerView* explorer = CExplorerView::GetInstance())
            explorer->RedrawTree();
    }
}

void CMaquetteDoc::SetPathName(const CString& path, BOOL addToMru)
{
    const CString title = GetTitle();
    CHyperOleDoc::SetPathName(path, addToMru);
    if (!title.IsEmpty())
        CHyperOleDoc::SetTitle(title);
}

void CMaquetteDoc::DeleteContents()
{
    CHyperOleDoc::DeleteContents();
    // The views are found again at the next look (they may have changed).
    m_pMainView = nullptr;
    m_bViewsFound = FALSE;
    m_furtherViews.RemoveAll();
}

// --- command states -----------------------------------------------------------------------------

void CMaquetteDoc::OnUpdateFileSave(CCmdUI* cmdUI)
{
    const BOOL enabled = IsFormDesigning() && IsModified() && !m_bProtected;
    cmdUI->Enable(enabled);
    const BOOL turnedOn = enabled && !g_saveWasEnabled;
    g_saveWasEnabled = enabled;
    if (!turnedOn || GetPathName().IsEmpty() || m_bClosing)
        return;
    CFileLockHost* frame = GetFileLockHost();
    COptionsGenerales* options = GeneralOptions();
    if ((frame && frame->IsFileHeld(GetPathName())) || (options && options->GetAutoLock()) || IsWorkspaceUpdating())
        return;
    const UINT message = IsFileLocked(GetPathName(), FALSE) ? kDllModelHeldByOther : kDllOfferModelReservation;
    if (CHyperOleView* view = GetFormView(); view && view->GetSafeHwnd())
        view->PostMessage(kMsgMaqLockPrompt, message, 0);
}

void CMaquetteDoc::OnUpdateFileSaveAs(CCmdUI* cmdUI) { cmdUI->Enable(IsFormDesigning()); }

void CMaquetteDoc::OnModelOptions()
{
    // After OK the sheet has read the changed norm files again; the norm in
    // force is then looked up (and loaded when needed).
    if (RunMockupOptions(GetFormView()))
        GetCurrentNorme();
}
