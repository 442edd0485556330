#include "exchange/KxCommands.h"

#include "diagram/DiagramBusyScope.h"
#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "records/SettingsHost.h"
#include "document/GeneratorPlugin.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "exchange/KxExchange.h"
#include "exchange/ReverseEngineering.h"
#include "document/TypeRegistryHost.h"
#include "foundation/DataItem.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// The plug-ins' result path buffers hold MAX_PATH characters.
constexpr int kResultPathSize = 260;
// The editor of the general options when none is configured.
constexpr const char* kDefaultTextEditor = "VREDIT.EXE";

CMessageDoc* DocumentOf(const CDiagramState* state) { return state ? state->GetDiagramDocument() : nullptr; }

// Window handles cross into the plug-in as the platform's handles.
void* HandleOf(const CWnd* window) { return window ? static_cast<void*>(window->GetSafeHwnd()) : nullptr; }
void* MainWindowHandle() { return HandleOf(AfxGetMainWnd()); }

// Empties KX wholly when the command leaves, whichever way it leaves (or
// earlier, at Now), with what else the command needs done then, and its
// result files as the command leaves (a generation shows them after Now):
// nothing of a model, nor anything a plug-in added, stays in KX between
// commands, and nothing is emptied twice.
class KxEmptiedOnExit {
public:
    explicit KxEmptiedOnExit(CDiagramState* state, std::function<void()> also = {})
        : m_view(state), m_empty([also = std::move(also)] {
              VRKXDeleteAll();
              if (also)
                  also();
          })
    {
    }
    ~KxEmptiedOnExit()
    {
        try {
            Now();
            VRKXRemoveAllResultFiles();
        } catch (...) {
            // KX's operations let nothing out; an exception of the caller's is already on its way.
        }
    }
    KxEmptiedOnExit(const KxEmptiedOnExit&) = delete;
    KxEmptiedOnExit& operator=(const KxEmptiedOnExit&) = delete;

    void Now()
    {
        if (!m_empty)
            return;
        const std::function<void()> empty = std::exchange(m_empty, nullptr);
        DiagramBusyScope busy(m_view);
        empty();
    }

private:
    CDiagramState* m_view;
    std::function<void()> m_empty;
};

// An undo block closed on every path, so that an exception leaves none open.
class UndoScope {
public:
    UndoScope(CMessageDoc* document, WORD label) : m_document(document), m_label(label)
    {
        m_document->BeginUndo(m_label);
    }
    ~UndoScope() { m_document->EndUndo(m_label); }
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

private:
    CMessageDoc* m_document;
    WORD m_label;
};

// The compared model uses the current model's plug-in and target driver
// while its tables go to KX (the trigger texts and the plug-in's codes need
// them) without owning them: its own come back on every path, so that no
// library or driver is freed twice.
class BorrowedGenerator {
public:
    BorrowedGenerator(const CMessageDoc* lender, CMessageDoc* borrower)
        : m_borrower(borrower), m_ownModule(borrower->GetGeneratorModule()),
          m_ownDriver(borrower->SetTargetDriver(lender->GetTargetDriver()))
    {
        m_borrower->SetGeneratorModule(lender->GetGeneratorModule());
    }
    ~BorrowedGenerator()
    {
        m_borrower->SetGeneratorModule(m_ownModule);
        m_borrower->SetTargetDriver(m_ownDriver); // answers the lender's, which stays the lender's
    }
    BorrowedGenerator(const BorrowedGenerator&) = delete;
    BorrowedGenerator& operator=(const BorrowedGenerator&) = delete;

private:
    CMessageDoc* m_borrower;
    HMODULE m_ownModule;
    CDriverSGBD* m_ownDriver;
};

// The path a plug-in left in its buffer, however it left the buffer.
CString ResultPath(char (&buffer)[kResultPathSize])
{
    buffer[kResultPathSize - 1] = '\0';
    return CString::FromAnsi(std::string_view(buffer, std::strlen(buffer)));
}

// The folder of a path without its final separator, empty when there is none.
CString DirectoryOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    const int backslash = path.ReverseFind('\\');
    const int last = slash > backslash ? slash : backslash;
    return last < 0 ? CString() : path.Left(last);
}

void OpenInTextEditor(const CString& path)
{
    // A plug-in that answered 1 without a path leaves nothing to show (an empty
    // path would make the editor open a new text instead).
    if (path.IsEmpty())
        return;
    CTypeRegistryHost* application = GetTypeRegistryHost();
    if (CDocTemplate* editor = application ? application->GetEditorTemplate() : nullptr)
        editor->OpenDocumentFile(path, TRUE);
}

CString ConfiguredTextEditor()
{
    CString editor;
    CSettingsHost* frame = GetSettingsHost();
    if (!frame || !frame->GetTextEditorPath(editor) || editor.IsEmpty())
        editor = kDefaultTextEditor;
    return editor;
}

// After a generation that answered 1: a single file opens in the text
// editor, several go to KX's result-file viewer.
void ShowGenerationResult(const CString& path)
{
    if (VRKXGetCountResultFiles() > 1) {
        const CString application = AfxLoadString(kIdsProductName);
        VRKXShowResultFiles(application.GetString(), MainWindowHandle(), DirectoryOf(path).GetString(),
                            ConfiguredTextEditor().GetString());
    } else {
        OpenInTextEditor(path);
    }
}

} // namespace

void RunTypesAssociationsL4G(CDiagramState* state)
{
    const CMessageDoc* document = DocumentOf(state);
    if (!document)
        return;
    KxEmptiedOnExit empty(nullptr);
    if (auto types = GetGeneratorExport<VRL4GTypesAssociationsProc>(document, "VRL4GTypesAssociations"))
        types(HandleOf(DiagramWindowOf(state)));
}

void RunGenerationScriptL4G(CDiagramState* state)
{
    CMessageDoc* document = DocumentOf(state);
    if (!document)
        return;
    // The viewer lists the files of this generation only, and none stays listed after it.
    VRKXRemoveAllResultFiles();
    int kxDocument = -1;
    KxEmptiedOnExit empty(state, [document] { DeleteNatStarDrivers(document); });
    {
        DiagramBusyScope busy(state);
        HandOverTables(state, kDllHandOverTables);
        HandOverUserTypes(state, kDllHandOverUserTypes);
        kxDocument = CreateGenerationDocument(state, kDllHandOverDocument);
        PushNatStarDrivers(document);
    }
    char buffer[kResultPathSize] = {};
    int result = kGeneratorNotDone;
    if (auto generate = GetGeneratorExport<VRL4GGenerateProc>(document, "VRL4GGenerate"))
        result = generate(MainWindowHandle(), buffer, kxDocument);
    empty.Now();
    if (result == kGeneratorDone)
        ShowGenerationResult(ResultPath(buffer));
}

void RunGenerationMiseAJourL4G(CDiagramState* state)
{
    CMessageDoc* document = DocumentOf(state);
    if (!document)
        return;
    // The section is the program's own string 38081, the key a base-library text.
    const CString section = AfxLoadString(kIdsDbmsSqlServer);
    const CString key = GetDLLText(kDllArchivePathKey);
    const CString remembered = GetRegString(section, key, "");
    const CString filter = GetDLLText(kDllArchiveFilter);
    CFileDialog dialog(TRUE, "MLR", remembered.IsEmpty() ? nullptr : remembered.GetString(),
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, DiagramWindowOf(state));
    const CString title = GetDLLText(kDllComparedModelTitle);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();

    CMessageDoc* compared = nullptr;
    {
        DiagramBusyScope busy(state);
        compared = DYNAMIC_DOWNCAST(CMessageDoc, GetWorkspaceProject().OpenModel(path, 0, CString(), TRUE));
    }
    if (!compared)
        return;
    if (compared == document) {
        AfxMessageBox(GetDLLText(kDllArchiveIsCurrent), MB_OK);
        return;
    }
    // The model the user works on comes back in front of the one just opened.
    CCurrentModelHost* frame = GetCurrentModelHost();
    if (CView* window = state->Notifier().GetWindowView(); frame && window)
        frame->ActivateModelViewFrame(window);
    WriteRegString(section, key, path);

    // The update lists no result files: any the plug-in noted go with the tables.
    KxEmptiedOnExit empty(state);
    {
        DiagramBusyScope busy(state);
        VRKXSetCurrentListe(0);
        HandOverTables(state, kDllHandOverTables);
        BorrowedGenerator borrowed(document, compared);
        // A model opened without a window is handed over through a state of its own.
        CDiagramState* comparedView = GetFirstDiagramState(compared);
        std::optional<CDiagramState> windowless;
        if (!comparedView)
            comparedView = &windowless.emplace(compared);
        VRKXSetCurrentListe(1);
        HandOverTables(comparedView, kDllHandOverComparedTables);
        VRKXSetCurrentListe(0);
    }
    char buffer[kResultPathSize] = {};
    int result = kGeneratorNotDone;
    if (auto update = GetGeneratorExport<VRL4GUpdateProc>(document, "VRL4GUpdate"))
        result = update(MainWindowHandle(), buffer);
    // Both lists emptied, and list 0 current again whatever the plug-in selected.
    empty.Now();
    if (result == kGeneratorDone)
        OpenInTextEditor(ResultPath(buffer));
}

void RunReverseL4G(CDiagramState* state)
{
    CMessageDoc* document = DocumentOf(state);
    if (!document)
        return;
    if (document->GetObjectCount() != 0 &&
        AfxMessageBox(AfxLoadString(kIdsConfirmReverse), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    KxEmptiedOnExit empty(state);
    CReverseEngineering reverse(state, CReverseEngineering::kPlugin, CString());
    reverse.Run();
}

void RunOptionsL4G(CDiagramState* state)
{
    CMessageDoc* document = DocumentOf(state);
    if (!document)
        return;
    int kxDocument = -1;
    KxEmptiedOnExit empty(state, [document] { DeleteNatStarDrivers(document); });
    {
        DiagramBusyScope busy(state);
        // The options dialog works on the tables; the user types stay out.
        HandOverTables(state, kDllHandOverTables);
        kxDocument = CreateGenerationDocument(state, kDllHandOverDocument);
        PushNatStarDrivers(document);
    }
    int result = kGeneratorNotDone;
    if (auto options = GetGeneratorExport<VRL4GDisplayDialogOptionsProc>(document, "VRL4GDisplayDialogOptions"))
        result = options(MainWindowHandle(), kxDocument);
    if (result != kGeneratorDone)
        return;
    UndoScope undo(document, kUndoTableL4G);
    ReadBackModifiedTables(state);
    document->SetModifiedFlag(TRUE);
    ReadBackDocumentAttributes(document->GetGeneratorChoice(), state, kxDocument);
}

int RunTableL4G(CDiagramState* state, CWnd* window, CTable* table)
{
    CMessageDoc* document = DocumentOf(state);
    if (!document || !table)
        return 0;
    KxEmptiedOnExit empty(nullptr);
    {
        CWaitCursor wait;
        HandOverTables(state, kDllHandOverTables);
    }
    int result = kGeneratorNotDone;
    if (auto dialog = GetGeneratorExport<VRL4GDisplayDialogTableProc>(document, "VRL4GDisplayDialogTable"))
        result = dialog(HandleOf(window), static_cast<int>(table->GetExchangeHandle()));
    if (result != kGeneratorDone)
        return 0;
    CWaitCursor wait;
    UndoScope undo(document, kUndoTableL4G);
    ReadBackModifiedTables(state);
    return 1;
}

int RunAttributeL4G(CDiagramState* state, CWnd* window, CTable* table, CAttribut* attribute)
{
    CMessageDoc* document = DocumentOf(state);
    // A composite attribute is not handed over: it has no properties in KX.
    if (!document || !table || !attribute || attribute->GetComponentCount() != 0)
        return 0;
    const WORD choice = document->GetGeneratorChoice();
    KxEmptiedOnExit empty(nullptr);
    const int kxTable = HandOverTable(choice, table, FALSE, FALSE);
    int result = kGeneratorNotDone;
    auto dialog = GetGeneratorExport<VRL4GDisplayDialogAttributeProc>(document, "VRL4GDisplayDialogAttribute");
    if (dialog && attribute->GetKxIndex() >= 0)
        result = dialog(HandleOf(window), kxTable, static_cast<int>(attribute->GetKxIndex()));
    if (result != kGeneratorDone)
        return 0;
    UndoScope undo(document, kUndoAttributeL4G);
    ReadBackTable(choice, state, kxTable, &table);
    return 1;
}

int RunIndexL4G(CDiagramState* state, CWnd* window, CTable* table, CIndex* index)
{
    CMessageDoc* document = DocumentOf(state);
    if (!document || !table || !index)
        return 0;
    const WORD choice = document->GetGeneratorChoice();
    KxEmptiedOnExit empty(nullptr);
    const int kxTable = HandOverTable(choice, table, FALSE, FALSE);
    int result = kGeneratorNotDone;
    auto dialog = GetGeneratorExport<VRL4GDisplayDialogIndexProc>(document, "VRL4GDisplayDialogIndex");
    if (dialog && index->GetKxNumber() >= 0)
        result = dialog(HandleOf(window), kxTable, static_cast<int>(index->GetKxNumber()));
    if (result != kGeneratorDone)
        return 0;
    UndoScope undo(document, kUndoIndexL4G);
    ReadBackTable(choice, state, kxTable, &table);
    return 1;
}

int RunUserTypeL4G(CDiagramState* state, CWnd* window, CUserType* type)
{
    CMessageDoc* document = DocumentOf(state);
    if (!document || !type)
        return 0;
    const WORD choice = document->GetGeneratorChoice();
    KxEmptiedOnExit empty(nullptr);
    const int kxType = HandOverUserType(choice, type);
    int result = kGeneratorNotDone;
    if (auto dialog = GetGeneratorExport<VRL4GDisplayTypesEtendusProc>(document, "VRL4GDisplayTypesEtendus"))
        result = dialog(HandleOf(window), kxType);
    if (result != kGeneratorDone)
        return 0;
    type->m_bModified = 1;
    ReadBackUserType(choice, state, kxType, &type);
    return 1;
}
