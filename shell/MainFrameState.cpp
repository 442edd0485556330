// The main frame's program-wide state: the locks on the open models' files,
// the map of open model views and the current one, the sub-model history and
// the five memories, the colours, the explorer's options, the tool box and
// the buttons of the drawing, method and styles bars.

#include "shell/MainFrame.h"

#include "dialogs/document/ProtectionDialogs.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/Domains.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "document/Typologies.h"
#include "document/TypeRegistryHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Outil.h"
#include "workspace/Project.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

// Base-library texts.
enum : int {
    kDllTextColour = 2,
    kDllBackgroundColour = 3,
    kDllExplorerSection = 50,
    kDllNumberFormat = 56,
    kDllDictionarySection = 70,
    kDllMemoryKey = 38119,
    kDllSaveModelFirst = 38121,
};
// Program strings.
enum : UINT {
    kIdsColourSection = kIdsProfileSection,
};
// Shared by the drawing, styles and method bars: their image numbers are positions in this one
// bitmap, so changing its images affects all three.
constexpr UINT kBarBitmap = 167;

// The explorer's option keys (base-library texts) with their defaults.
struct OptionKey {
    // Number of the base-library text that holds the registry value's name, not the name itself;
    // GetDLLText turns it into the name when loading and saving.
    int key;
    int defaultValue;
};
// The position in the table is the index in CExplorerOptions::models, so the order ties each
// setting to its registry value. Text 56 is skipped because it is the number format used for the
// colours.
constexpr OptionKey kModelKeys[6] = {{51, 0}, {52, 0}, {53, 1}, {54, 1}, {55, 1}, {57, 1}};
// The keys are deliberately not in ascending order: dictionary[0] is kept under text 72 and
// dictionary[1] under text 71. Sorting the rows would exchange the users' stored settings.
constexpr OptionKey kDictionaryKeys[7] = {{72, 0}, {71, 0}, {73, 1}, {75, 1}, {76, 1}, {74, 0}, {77, 0}};

// Builds the keys of m_lockedFiles. Every lookup and insertion has to go through it, otherwise a
// path written in another case would miss the entry that holds its lock.
CString UpperPath(const CString& path)
{
    CString upper = path;
    upper.MakeUpper();
    return upper;
}

// Gives the registry name of a colour from its zero-based index. The models and the dictionary
// both start at 0, and only their different sections keep the two sets apart.
CString NumberKey(int index)
{
    CString key;
    key.Format(static_cast<LPCTSTR>(GetDLLText(kDllNumberFormat)), index);
    return key;
}

// The colours' defaults: the models page's mock-ups green and groups navy;
// the dictionary's active model blue, open models black, closed ones teal.
constexpr COLORREF kModelColours[9] = {0, 0, 0, 0, 0, 0, RGB(0, 128, 0), RGB(0, 0, 128), 0};
constexpr COLORREF kDictionaryColours[3] = {RGB(0, 0, 255), RGB(0, 0, 0), RGB(0, 128, 128)};

// A colour of the section, stored as decimal text; absent or empty, the default.
DWORD ReadColour(const CString& section, int index, COLORREF defaultColour)
{
    // The text is the decimal value of a COLORREF, with red in the lowest byte: "32768" is
    // 0x008000, hence RGB(0, 128, 0), and "8388608" is 0x800000, hence RGB(0, 0, 128). A stored
    // "0" is a real black and not a missing value, because only an empty text selects the default.
    const CString value = GetRegString(section, NumberKey(index), "");
    return value.IsEmpty() ? static_cast<DWORD>(defaultColour) : static_cast<DWORD>(std::strtoul(value, nullptr, 10));
}

CString MemoryKey(int index)
{
    // Slots count from 0 in the program and from 1 in the registry: index 0 gives the memory key
    // text followed by 1.
    CString key;
    key.Format("%s%d", static_cast<LPCTSTR>(GetDLLText(kDllMemoryKey)), index + 1);
    return key;
}

} // namespace

// --- Locks on the models' files ------------------------------------------------------------------

BOOL CMainFrame::IsFileHeld(const CString& path) const
{
    // Tells only whether this main frame holds the lock; a file held by another program or user
    // answers FALSE here.
    return !path.IsEmpty() && m_lockedFiles.count(UpperPath(path)) != 0;
}

// Returns 0 when the file is held, whether newly or from before, 1 for an unexpected file error, 2
// when it is in use or access is refused, 3 for an empty path and 4 when the file is not found.
// Only case 1 shows a message from here; the others are left to the caller.
int CMainFrame::LockFile(const CString& path)
{
    if (path.IsEmpty())
        return 3;
    const CString key = UpperPath(path);
    // Locks are not counted: a second call for a held file succeeds without opening it again, and
    // a single UnlockFile then releases it. The test also keeps a new CFile from overwriting the
    // pointer of the one already in the map.
    if (m_lockedFiles.count(key))
        return 0;
    if (::IsFileLocked(path, FALSE))
        return 2;
    auto file = std::make_unique<CFile>();
    CFileException error;
    // The open file is itself the lock: shareDenyWrite refuses writers but admits readers for as
    // long as the CFile stays open. That is why the object is kept and not closed after the test.
    if (file->Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // The map holds plain pointers and owns them from here on; UnlockFile and
        // ReleaseAllFileLocks are where they are deleted.
        m_lockedFiles[key] = file.release();
        // The explorer shows which files this user holds.
        if (CExplorerView* explorer = GetExplorerView())
            explorer->RedrawTree();
        return 0;
    }
    switch (error.m_cause) {
    case CFileException::fileNotFound:
        return 4;
    // Someone may take the file between the IsFileLocked test and the opening, so a refusal here
    // gives the same answer as that test.
    case CFileException::accessDenied:
    case CFileException::sharingViolation:
        return 2;
    default:
        ReportFileError(path, error);
        return 1;
    }
}

void CMainFrame::UnlockFile(const CString& path)
{
    if (path.IsEmpty())
        return;
    const auto found = m_lockedFiles.find(UpperPath(path));
    if (found == m_lockedFiles.end())
        return;
    // Abort closes the file without throwing, so the delete and the erase below are reached. The
    // entry goes before the tree is redrawn, so that a drawing that asks IsFileHeld no longer
    // finds it.
    found->second->Abort();
    delete found->second;
    m_lockedFiles.erase(found);
    if (CExplorerView* explorer = GetExplorerView())
        explorer->RedrawTree();
}

void CMainFrame::ReleaseAllFileLocks()
{
    // Unlike UnlockFile, this does not redraw the explorer. The pointers in the map are dangling
    // from their delete until the clear below, so nothing in between may look up a lock.
    for (auto& [key, file] : m_lockedFiles) {
        file->Abort();
        delete file;
    }
    m_lockedFiles.clear();
}

void CMainFrame::OfferFileLock(const CString& path, UINT messageId)
{
    // Lets the pending messages be handled before a modal box takes over. Their handlers run
    // inside this call, so the state of the frame may have changed when it returns.
    AfxPumpWaitingMessages();
    if (messageId == kDllModelHeldByOther) {
        // The refresh of the workspace reopens models that others hold: no warning meanwhile.
        if (GetWorkspaceProject().IsReloading())
            return;
        AfxMessageBox(GetDLLText(kDllModelHeldByOther), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Any message other than kDllModelHeldByOther is put as a question, and Yes takes the lock;
    // the text chosen by the caller must therefore read as a yes or no question.
    if (AfxMessageBox(GetDLLText(static_cast<int>(messageId)), MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        LockFile(path);
}

// --- Open model views --------------------------------------------------------------------------

void CMainFrame::RegisterView(CView* view)
{
    if (!view || FindViewKey(view))
        return;
    // Takes the lowest free key, so keys are reused: with views 1, 2 and 3 open, closing 2 gives
    // key 2 to the next view. Counting starts at 1 because 0 means "not registered" in FindViewKey
    // and would read as the null end position in a walk.
    WORD key = 1;
    while (m_views.count(key))
        ++key;
    m_views[key] = view;
}

WORD CMainFrame::FindViewKey(CView* view) const
{
    // The map is ordered for lookup by key, so finding a view means comparing every entry's
    // pointer. A null view gives 0 as well, since RegisterView refuses it.
    for (const auto& [key, registered] : m_views)
        if (registered == view)
            return key;
    return 0;
}

void CMainFrame::UnregisterView(CView* view)
{
    if (const WORD key = FindViewKey(view))
        m_views.erase(key);
}

CView* CMainFrame::GetViewByKey(WORD key) const
{
    const auto found = m_views.find(key);
    return found == m_views.end() ? nullptr : found->second;
}

// A position is the key of the next view, as a pointer-sized number.
POSITION CMainFrame::GetFirstModelViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(m_views.begin()->first));
}

CView* CMainFrame::GetNextModelView(POSITION& position) const
{
    // The position holds a key and not an iterator, so it is looked up afresh at each step. If the
    // view it names was unregistered in the meantime, the walk ends early with a null view and a
    // null position.
    const auto found = m_views.find(static_cast<WORD>(reinterpret_cast<uintptr_t>(position)));
    if (found == m_views.end()) {
        position = nullptr;
        return nullptr;
    }
    const auto next = std::next(found);
    // With keys 1 and 3, the walk starts at position 1, returns view 1 and moves to 3, then
    // returns view 3 and moves to null. As the position has already moved on, the caller may
    // unregister the view it receives and continue.
    position = next == m_views.end() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(next->first));
    return found->second;
}

CDocument* CMainFrame::GetNextModelViewDocument(POSITION& position) const
{
    // A null result can also come from a view without a document, so a loop should end on a null
    // position and not on a null document.
    const CView* view = GetNextModelView(position);
    return view ? view->GetDocument() : nullptr;
}

// --- Current model -----------------------------------------------------------------------------

CMessageDoc* CMainFrame::GetCurrentModelDocument() const
{
    // Null both when no view is current and when the current view's document is not a CMessageDoc;
    // callers have to test for it.
    return m_pCurrentView ? DYNAMIC_DOWNCAST(CMessageDoc, m_pCurrentView->GetDocument()) : nullptr;
}

void CMainFrame::ActivateModelViewFrame(CView* view)
{
    if (CFrameWnd* child = view ? view->GetParentFrame() : nullptr)
        child->ActivateFrame();
}

void CMainFrame::ShowMessageOverWindow(CWnd* owner, const CString& text, const CString& caption)
{
    if (owner && !owner->IsWindowVisible())
        owner->ShowWindow(SW_SHOW);
    // The main window is disabled while the message shows, so the user cannot act on it behind the
    // box. It must be enabled again on every way out, or the program would stop taking input.
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow)
        mainWindow->EnableWindow(FALSE);
    MessageBoxWithCaption(text, caption, MB_OK);
    if (mainWindow)
        mainWindow->EnableWindow(TRUE);
}

void CMainFrame::SetCurrentModelView(CView* view, BOOL force)
{
    // Done before any case is told apart, so even a call with the same view or with null forgets
    // the text.
    m_strRememberedText.Empty();
    CDicoView* dictionary = m_explorerPane.GetDicoView();
    if (!view) {
        m_pCurrentView = nullptr;
        if (dictionary)
            dictionary->RedrawTree();
        return;
    }
    // Once a view becomes current, the mock-up no longer counts: a later SetCurrentSubModel
    // without a sub-model then empties the history instead of remembering the mock-up. The null
    // case above leaves the mock-up in place.
    m_pCurrentMockup = nullptr;
    if (view != m_pCurrentView) {
        // Has to be read before m_pCurrentView changes, because GetCurrentModelDocument works from
        // that field.
        const CMessageDoc* previous = GetCurrentModelDocument();
        // Two models may use a template of the same name with different contents. Emptying the
        // name makes SetMethodToolbarModel see a change and rebuild the bar for the new model's
        // named template.
        m_strMethodTemplate.Empty();
        m_pCurrentView = view;
        CMessageDoc* document = GetCurrentModelDocument();
        // Going from no model to a model, or to a view without a CMessageDoc, counts as a change
        // of kind too, so the first model opened passes TRUE.
        const BOOL kindChanged = !previous || !document || previous->GetModelKind() != document->GetModelKind();
        // The dictionary follows the model's header and kind.
        if (dictionary)
            dictionary->UpdateModel(document ? document->GetHeader() : nullptr,
                                    document ? document->GetModelKind() : 0, kindChanged);
    } else if (force) {
        // The same view again with force: the model's contents may have changed, so its title,
        // method bar, explorer entry, properties and dictionary are all brought up to date. The
        // kind is the same, hence the FALSE passed to the dictionary. Without force, only the
        // dictionary's tree is redrawn.
        RefreshCurrentModel();
        if (auto* diagram = dynamic_cast<CMessageView*>(m_pCurrentView))
            diagram->UpdatePropertiesWindow();
        CMessageDoc* document = GetCurrentModelDocument();
        if (dictionary)
            dictionary->UpdateModel(document ? document->GetHeader() : nullptr,
                                    document ? document->GetModelKind() : 0, FALSE);
    } else if (dictionary) {
        dictionary->RedrawTree();
    }
}

void CMainFrame::RefreshCurrentModel()
{
    CMessageDoc* document = GetCurrentModelDocument();
    if (!document)
        return;
    document->SetTitle(CString());
    // The method bar is built only in frame mode 3, and only processing models have a template
    // that alters its buttons, so other cases have nothing to pass on.
    if (document->GetModelKind() == CMessageDoc::kProcessing && m_nFrameMode == 3) {
        if (const CVuePartielle* shown = document->GetShownSubModel()) {
            CListModelesTraitement* templates = document->GetProcessingTemplates();
            const CString name = shown->GetModelType();
            SetMethodToolbarModel(CMessageDoc::kProcessing, name, templates ? templates->FindByName(name) : nullptr);
        }
    }
    // The explorer selects the current sub-model's entry.
    if (CExplorerView* explorer = GetExplorerView())
        if (auto* diagram = dynamic_cast<CMessageView*>(m_pCurrentView))
            explorer->SelectSubModel(diagram);
}

void CMainFrame::SetMethodToolbarModel(WORD modelTypeId, const CString& templateName, CModeleTraitement* modelTemplate)
{
    // Avoids rebuilding the bar each time a view of the same kind and template is activated. Type
    // 0 is let through every time, but BuildMethodBar then returns at once.
    if (modelTypeId != 0 && modelTypeId == m_wMethodModelType && templateName == m_strMethodTemplate)
        return;
    // Both fields are set before the build because BuildMethodBar receives only the template and
    // reads the type from m_wMethodModelType.
    m_wMethodModelType = modelTypeId;
    m_strMethodTemplate = templateName;
    if (m_nFrameMode == 3)
        BuildMethodBar(modelTemplate);
}

void CMainFrame::SetToolbarButtonImage(int index, UINT id, UINT style, int image)
{
    if (!m_wndCommandBar.GetSafeHwnd() || index < 0 || index >= m_wndCommandBar.GetToolBarCtrl().GetButtonCount())
        return;
    UINT oldId = 0;
    UINT oldStyle = 0;
    int oldImage = 0;
    m_wndCommandBar.GetButtonInfo(index, oldId, oldStyle, oldImage);
    // The image alone decides: when it is already the wanted one, the button is left untouched,
    // and a different id or style in the call is not applied.
    if (oldImage != image)
        m_wndCommandBar.SetButtonInfo(index, id, style, image);
}

// --- Sub-model history -------------------------------------------------------------------------

void CMainFrame::SetCurrentSubModel(CVuePartielle* subModel)
{
    // Three cases in order: a sub-model with a document is remembered by path, code and kind;
    // without one, the current mock-up stands in; with neither, the history is emptied, where an
    // id of -1 means no sub-model.
    if (subModel && subModel->GetDocument()) {
        m_strHistoryPath = subModel->GetDocument()->GetPathOrTitle();
        m_nHistoryId = subModel->GetCode();
        m_wHistoryKind = subModel->GetDocument()->GetModelKind();
    } else if (m_pCurrentMockup) {
        RememberMockup(m_pCurrentMockup);
    } else {
        m_strHistoryPath.Empty();
        m_nHistoryId = -1;
        m_wHistoryKind = 0;
    }
}

void CMainFrame::SetCurrentMockup(CDocument* mockup)
{
    // A null mock-up only stops being the current one; the history keeps the last one remembered,
    // so it can still be shown again.
    m_pCurrentMockup = mockup;
    if (mockup)
        RememberMockup(mockup);
}

void CMainFrame::RememberMockup(CDocument* mockup)
{
    // A mock-up not saved yet has no path, so its title takes the place; SetCurrentSubModel does
    // the same for models through GetPathOrTitle.
    m_strHistoryPath = !mockup ? CString() : mockup->GetPathName().IsEmpty() ? mockup->GetTitle() : mockup->GetPathName();
    m_nHistoryId = -1;
    m_wHistoryKind = CMessageDoc::kMockup;
}

BOOL CMainFrame::ShowRememberedSubModel()
{
    CWaitCursor wait;
    // The current project opens the remembered path with the remembered sub-model (none for a mock-up).
    const WORD code = m_wHistoryKind != CMessageDoc::kMockup && m_nHistoryId > 0 ? static_cast<WORD>(m_nHistoryId) : 0;
    // An empty path means nothing is remembered, and no model is opened. The result is TRUE in
    // that case as well, so it does not tell whether a model was shown.
    if (!m_strHistoryPath.IsEmpty())
        GetWorkspaceProject().OpenModel(m_strHistoryPath, code, CString(), TRUE);
    return TRUE;
}

// --- Memories ----------------------------------------------------------------------------------

void CMainFrame::LoadMemories(const CString& modelPath)
{
    const CString section = GetDLLText(kDllMemorySection);
    for (int i = 0; i < kMemoryCount; ++i) {
        const CString value = GetRegString(section, MemoryKey(i), "");
        // A memory is stored as path, comma, sub-model name, and the first comma separates them:
        // "/m/a.mod,Order, late" has it at 8, giving the path "/m/a.mod" and the name "Order,
        // late". A value without a comma, such as an absent one, leaves the slot as it was.
        const int comma = value.Find(',');
        if (comma < 0)
            continue;
        const CString path = value.Left(comma);
        // An empty modelPath loads every slot. Otherwise only the slots stored for that model are
        // read again, which drops its renames that were not saved and leaves the other models'
        // slots alone. The comparison uses the stored path, not the one now in the slot.
        if (!modelPath.IsEmpty() && path.CompareNoCase(modelPath) != 0)
            continue;
        m_memoryPaths[i] = path;
        m_memorySubModels[i] = value.Mid(comma + 1);
    }
    m_bMemoryExplanation = GetRegInt(section, GetDLLText(kDllMemoryExplanation), 1);
}

void CMainFrame::SaveMemories(const CString& modelPath)
{
    const CString section = GetDLLText(kDllMemorySection);
    // Writes only the slots of the given model, so unsaved renames in other models stay unsaved.
    for (int i = 0; i < kMemoryCount; ++i)
        if (!m_memoryPaths[i].IsEmpty() && m_memoryPaths[i].CompareNoCase(modelPath) == 0)
            WriteRegString(section, MemoryKey(i), m_memoryPaths[i] + "," + m_memorySubModels[i]);
}

void CMainFrame::RenameMemorySubModel(const CString& modelPath, const CString& oldName, const CString& newName)
{
    // Changes the slots in the program only. SaveMemories makes the new name last; LoadMemories
    // for the same model brings the stored name back, as happens when its view closes without a
    // save.
    for (int i = 0; i < kMemoryCount; ++i)
        if (!m_memoryPaths[i].IsEmpty() && m_memoryPaths[i].CompareNoCase(modelPath) == 0 &&
            m_memorySubModels[i] == oldName)
            m_memorySubModels[i] = newName;
}

void CMainFrame::RenameRecentSubModel(const CString& modelPath, const CString& oldName, const CString& newName)
{
    RenameMemorySubModel(modelPath, oldName, newName);
}

BOOL CMainFrame::StoreMemory(int index, const CString& modelPath, const CString& subModelName)
{
    if (index < 0 || index >= kMemoryCount)
        return FALSE;
    // The path is kept as given: files differing only in case are different files here.
    const CString& path = modelPath;
    // A memory finds its model again by path, so a model that was never saved cannot have one: the
    // user is asked to save first and the slot keeps its earlier content.
    if (path.IsEmpty()) {
        AfxMessageBox(GetDLLText(kDllSaveModelFirst), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_memoryPaths[index] = path;
    m_memorySubModels[index] = subModelName;
    // Written at once, unlike a rename, so the memory lasts even if the model is closed without
    // being saved.
    WriteRegString(GetDLLText(kDllMemorySection), MemoryKey(index), path + "," + subModelName);
    return TRUE;
}

void CMainFrame::SetMemoryExplanationShown(BOOL shown)
{
    m_bMemoryExplanation = shown ? TRUE : FALSE;
    WriteRegInt(GetDLLText(kDllMemorySection), GetDLLText(kDllMemoryExplanation), m_bMemoryExplanation);
}

// --- Colours -----------------------------------------------------------------------------------

void CMainFrame::LoadColours()
{
    // The system's window colours come first and stay wherever the registry has no text. Testing
    // the text and not the number lets a stored "0" give black.
    m_crBackground = GetSysColor(COLOR_WINDOW);
    m_crText = GetSysColor(COLOR_WINDOWTEXT);
    const CString section = AfxLoadString(kIdsColourSection);
    const CString text = GetRegString(section, GetDLLText(kDllTextColour), "");
    if (!text.IsEmpty())
        m_crText = static_cast<COLORREF>(std::strtoul(text, nullptr, 10));
    const CString background = GetRegString(section, GetDLLText(kDllBackgroundColour), "");
    if (!background.IsEmpty())
        m_crBackground = static_cast<COLORREF>(std::strtoul(background, nullptr, 10));
}

void CMainFrame::SaveColours() const
{
    // Both colours are written together. Changing just one therefore also stores the other at its
    // present value, and from then on neither follows the system's colours.
    const CString section = AfxLoadString(kIdsColourSection);
    CString value;
    value.Format("%lu", static_cast<unsigned long>(m_crText));
    WriteRegString(section, GetDLLText(kDllTextColour), value);
    value.Format("%lu", static_cast<unsigned long>(m_crBackground));
    WriteRegString(section, GetDLLText(kDllBackgroundColour), value);
}

void CMainFrame::SetViewColour(int which, COLORREF colour)
{
    // 0 sets the background and any other value the text; the colour not chosen is passed back
    // unchanged, and SetColours saves both.
    if (which == 0)
        SetColours(m_crText, colour);
    else
        SetColours(colour, m_crBackground);
}

void CMainFrame::RegisterModelView(CView* view)
{
    if (view && !FindViewKey(view))
        RegisterView(view);
}

void CMainFrame::GetMaximisedViewSize(int& width, int& height) const
{
    const CSize size = GetFullScreenClientSize();
    width = size.cx;
    height = size.cy;
}

void CMainFrame::OnModelViewActivated(CView* view, BOOL activate, CVuePartielle* subModel)
{
    if (!activate) {
        // The history is recorded on leaving a view, so ShowRememberedSubModel leads back to the
        // sub-model the user was last in and not to the one just opened.
        SetCurrentSubModel(subModel);
        return;
    }
    RecalcLayout();
    // The editor's palette has nothing to offer a diagram.
    if (m_wndPalette.GetSafeHwnd() && m_wndPalette.IsWindowVisible())
        m_wndPalette.ShowWindow(SW_HIDE);
    auto* document = view ? DYNAMIC_DOWNCAST(CMessageDoc, view->GetDocument()) : nullptr;
    if (!document)
        return;
    if (document->GetModelKind() == CMessageDoc::kProcessing) {
        CListModelesTraitement* templates = document->GetProcessingTemplates();
        const CString name = subModel ? subModel->GetModelType() : CString();
        SetMethodToolbarModel(CMessageDoc::kProcessing, name, templates ? templates->FindByName(name) : nullptr);
    } else {
        // Other kinds have no template, so the name is empty and only a change of kind rebuilds
        // the bar: going between two models of the same kind keeps it as it is.
        SetMethodToolbarModel(document->GetModelKind(), CString(), nullptr);
    }
}

void CMainFrame::SetColours(COLORREF text, COLORREF background)
{
    m_crText = text;
    m_crBackground = background;
    SaveColours();
}

// --- Explorer options --------------------------------------------------------------------------

void CMainFrame::LoadExplorerOptions()
{
    // The options live in the sheet object itself; GetOptions gives a reference, so the
    // assignments below change the sheet directly. The loop bounds must match both the key tables
    // and the arrays of CExplorerOptions.
    CExplorerOptions& options = m_pExplorerOptionsSheet->GetOptions();
    const CString models = GetDLLText(kDllExplorerSection);
    for (int i = 0; i < 6; ++i)
        options.models[i] = GetRegInt(models, GetDLLText(kModelKeys[i].key), kModelKeys[i].defaultValue);
    for (int i = 0; i < 9; ++i)
        options.modelNumbers[i] = ReadColour(models, i, kModelColours[i]);
    const CString dictionary = GetDLLText(kDllDictionarySection);
    for (int i = 0; i < 7; ++i)
        options.dictionary[i] =
            GetRegInt(dictionary, GetDLLText(kDictionaryKeys[i].key), kDictionaryKeys[i].defaultValue);
    for (int i = 0; i < 3; ++i)
        options.dictionaryNumbers[i] = ReadColour(dictionary, i, kDictionaryColours[i]);
}

void CMainFrame::SaveExplorerOptions() const
{
    const CExplorerOptions& options = std::as_const(*m_pExplorerOptionsSheet).GetOptions();
    // Writes the same decimal form that ReadColour parses in base 10; the two have to change
    // together or stored colours would be misread.
    auto writeNumber = [](const CString& section, int index, DWORD number) {
        CString value;
        value.Format("%lu", static_cast<unsigned long>(number));
        WriteRegString(section, NumberKey(index), value);
    };
    const CString models = GetDLLText(kDllExplorerSection);
    for (int i = 0; i < 6; ++i)
        WriteRegInt(models, GetDLLText(kModelKeys[i].key), options.models[i]);
    for (int i = 0; i < 9; ++i)
        writeNumber(models, i, options.modelNumbers[i]);
    const CString dictionary = GetDLLText(kDllDictionarySection);
    for (int i = 0; i < 7; ++i)
        WriteRegInt(dictionary, GetDLLText(kDictionaryKeys[i].key), options.dictionary[i]);
    for (int i = 0; i < 3; ++i)
        writeNumber(dictionary, i, options.dictionaryNumbers[i]);
}

// --- Tool box ----------------------------------------------------------------------------------

void CMainFrame::LoadToolBox()
{
    m_toolBox.Clear();
    m_toolBox.Load();
}

void CMainFrame::SaveToolBox()
{
    m_toolBox.Save();
    CToolBox::SaveCategories(m_toolBox.m_categories);
}

void CMainFrame::ClearToolBox() { m_toolBox.Clear(); }

// --- The drawing, method and styles bars ---------------------------------------------------------

namespace {

// Loads bitmap 167 with the buttons, gives the caption and shows the bar.
void FillBar(CMainFrame& frame, CCustToolBar& bar, const UINT* ids, const int* images, int count, UINT captionId)
{
    if (!bar.GetSafeHwnd())
        return;
    // LoadButtons creates the places and SetButtonInfo then gives each its command and image, so
    // the images are set only if the loading succeeded. The caption and the showing of the bar do
    // not depend on it.
    if (bar.LoadButtons(ids, count, kBarBitmap))
        for (int i = 0; i < count; ++i)
            bar.SetButtonInfo(i, ids[i], TBBS_BUTTON, images[i]);
    bar.SetWindowText(AfxLoadString(captionId));
    frame.ShowControlBar(&bar, TRUE, FALSE);
}

} // namespace

void CMainFrame::BuildDrawingBar()
{
    static const UINT kIds[] = {kCmdToolLine, kCmdToolRectangle, kCmdToolRoundedRectangle, kCmdToolEllipse,
                                kCmdToolPolyline, kCmdToolPolygon, kCmdToolText, kCmdToolAnnotation, kCmdToolIcon};
    // Matches kIds place by place and is not in numerical order: the fifth button, the polyline,
    // takes image 33, while the text button after the polygon takes 32. A new command needs its
    // image at the same place, since the count comes from kIds alone.
    static const int kImages[] = {28, 29, 30, 31, 33, 34, 32, 35, 57};
    FillBar(*this, m_wndDrawingBar, kIds, kImages, static_cast<int>(std::size(kIds)), kIdsDrawingBar);
    RecalcLayout();
}

void CMainFrame::BuildStylesBar()
{
    static const UINT kIds[] = {kCmdLineStyle, kCmdPatternStyle, kCmdFontStyle, kCmdLineColour, kCmdFillColour,
                                kCmdReliefShadow};
    static const int kImages[] = {6, 7, 8, 9, 10, 46};
    FillBar(*this, m_wndStylesBar, kIds, kImages, static_cast<int>(std::size(kIds)), kIdsStylesBar);
    RecalcLayout();
}

void CMainFrame::BuildMethodBar(CModeleTraitement* modelTemplate)
{
    if (m_wMethodModelType == 0 || !m_wndMethodBar.GetSafeHwnd())
        return;
    CTypeRegistryHost* app = GetTypeRegistryHost();
    const CModeleType* type = app ? app->GetModeleType(m_wMethodModelType) : nullptr;
    if (!type)
        return;
    if (type->GetKind() == CMessageDoc::kMockup) {
        ShowControlBar(&m_wndMethodBar, FALSE, FALSE);
        // The mock-up's layout bar shows in the method bar's place.
        ShowControlBar(&m_wndLayoutBar, TRUE, FALSE);
        return;
    }
    // One button per tool of the kind, less the buttons the template leaves
    // out (counted by the walk that sets them: a left-out command that has no
    // button takes none away).
    const CWordArray* excluded = modelTemplate ? &modelTemplate->GetExcludedCommands() : nullptr;
    // SetupMethodButtons advances the number passed to it once per button. Without a function to
    // call it only counts: the first walk gives all buttons, the second those the template keeps.
    int all = 0;
    int shown = 0;
    type->SetupMethodButtons(nullptr, all, nullptr);
    type->SetupMethodButtons(nullptr, shown, excluded);
    // With 12 tools, 10 buttons in the full walk and 8 in the filtered one, 12 - (10 - 8) = 10
    // places are made. They start as separators, and those the walk below does not set remain so.
    // The lower bound of 0 keeps a negative count from becoming a huge size.
    std::vector<UINT> ids(static_cast<size_t>(std::max(0, type->GetToolCount() - (all - shown))), ID_SEPARATOR);
    m_wndMethodBar.LoadButtons(ids.empty() ? nullptr : ids.data(), static_cast<int>(ids.size()), kBarBitmap);
    int position = 0;
    // Must use the same exclusions as the counting walk, because the number of places was worked
    // out from it; a wider walk could set buttons beyond the end of the bar.
    type->SetupMethodButtons([this](int at, UINT command, int image) {
        m_wndMethodBar.SetButtonInfo(at, command, TBBS_BUTTON, image);
    }, position, excluded);
    m_wndMethodBar.SetWindowText(AfxLoadString(kIdsMethodBar));
    // Undoes what the mock-up case above did: the layout bar leaves the place before the method
    // bar is shown in it.
    ShowControlBar(&m_wndLayoutBar, FALSE, FALSE);
    ShowControlBar(&m_wndMethodBar, TRUE, FALSE);
    RecalcBarLayout();
}

void CMainFrame::RecalcBarLayout()
{
    if (m_wndToolsBar.GetSafeHwnd()) {
        CRect end;
        m_wndToolsBar.GetClientRect(&end);
        // Item 16 is the seventeenth button, so it exists only with more than 16. Then the repaint
        // runs from its left edge to the end of the bar; with fewer buttons the whole client area
        // is repainted.
        if (m_wndToolsBar.GetToolBarCtrl().GetButtonCount() > 16) {
            CRect item;
            m_wndToolsBar.GetItemRect(16, &item);
            end.left = item.left;
        }
        m_wndToolsBar.InvalidateRect(&end);
    }
    RecalcLayout();
}

// --- Libraries ---------------------------------------------------------------------------------

void CMainFrame::AddDomaineName(const CString& name)
{
    if (name.IsEmpty() || m_pDomaines->FindDomaine(name))
        return;
    // The panes that offer domains fill their lists from the library each
    // time they show an object: the new name is offered from the next one.
    m_pDomaines->AddOnce(new CDomaine(name));
}

CTypologie* CMainFrame::GetTypologie(UINT id) const
{
    // An entry may be empty, hence the test before its id is read. The typology stays owned by
    // m_typologies: the caller must not delete it.
    for (const auto& typology : m_typologies)
        if (typology && typology->GetId() == id)
            return typology.get();
    return nullptr;
}

// --- Status bar --------------------------------------------------------------------------------

void CMainFrame::BeginStatusProgress(const CString& text, int steps)
{
    // The status bar may not exist yet or may have lost its window; progress is then dropped
    // without a word, so long operations can report steps without testing for the bar.
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->BeginProgress(text, steps);
}

void CMainFrame::StepStatusProgress()
{
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->StepProgress();
}

void CMainFrame::EndStatusProgress()
{
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->EndProgress();
}

void CMainFrame::SetStatusBusy(BOOL busy)
{
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->SetBusy(busy);
}

// --- Administrator protection notice --------------------------------------------------------------

void CMainFrame::ShowProtectionNotice(UINT textId)
{
    if (!IsProtectionNoticeShown())
        return;
    CDialogProtectionAdministrateur notice(GetDLLText(textId), GetSafeHwnd() ? this : nullptr);
    notice.DoModal();
    // The choice is taken however the dialog was closed, since the result of DoModal is not looked
    // at. A choice of 0 makes the test at the top suppress the later notices.
    SetProtectionNoticeShown(notice.m_nAllowNotices);
}
