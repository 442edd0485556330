/*
 * Runs one reverse from source to finished model. Run lets KX read the source, raises the model's
 * name lengths to what was read, and empties the document only once KX holds tables; ReadBack then
 * turns KX's contents into model objects, CheckNames makes their names unique, and the user is
 * asked about the layout. KX is shared state outside the class, so a guard object empties it
 * before and after. Failures leave the middle of the run as exceptions, and the text sink below
 * carries KX's messages to the results window meanwhile.
 */
#include "exchange/ReverseEngineering.h"

#include "diagram/DiagramBusyScope.h"
#include "diagram/DiagramState.h"
#include "foundation/StatusHost.h"
#include "diagram/LayoutHost.h"
#include "document/DocumentHeader.h"
#include "document/GeneratorPlugin.h"
#include "document/ProjectMembership.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Information.h"
#include "objects/relational/Table.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ReportFailure.h"
#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <exception>
#include <set>

namespace {

constexpr short kLogicalKind = 3;
constexpr UINT kIdsCheckingNames = 1153; // "Validation syntaxe"

// The seven reverse options of the profile, with their defaults.
int ReverseOption(UINT key, int defaultValue)
{
    return GetRegInt(GetDLLText(kDllReverseSection), GetDLLText(key), defaultValue);
}

// A run starts from an empty KX, its longest name from 0 (a plug-in's reverse
// reads no length of its own), and everything KX holds goes on every path of
// the run, an exception's included: user types too, which would otherwise
// reach the next model reversed.
struct KxReverseCleanup {
    KxReverseCleanup()
    {
        VRKXDeleteAll();
        SetStatusBarBusy(TRUE);
    }
    ~KxReverseCleanup()
    {
        SetStatusBarBusy(FALSE);
        // CheckNames ends its own progress only when it reaches its last line; an exception out of
        // it leaves the bar open, and this call closes it.
        StatusProgressEnd();
        CWaitCursor wait;
        VRKXDeleteAll();
    }
    KxReverseCleanup(const KxReverseCleanup&) = delete;
    KxReverseCleanup& operator=(const KxReverseCleanup&) = delete;
};

void* MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main ? static_cast<void*>(main->GetSafeHwnd()) : nullptr;
}

CString ApplicationName()
{
    CWinApp* app = AfxGetApp();
    return app ? CString(app->m_pszAppName) : CString();
}

} // namespace

CReverseEngineering::CReverseEngineering(CDiagramState* state, SHORT kind, const CString& path)
    : state(state), kind(kind), path(path)
{
    CMessageDoc* document = GetDocument();
    COptionsMLDR* options = document ? document->GetOptionsMLDR() : nullptr;
    // 0 means no limit: the read-back cuts a name only when maxCodeLength is above 0.
    maxCodeLength = options ? options->GetNameMaxLength() : 0;
}

CMessageDoc* CReverseEngineering::GetDocument() const { return state ? state->GetDiagramDocument() : nullptr; }

int CReverseEngineering::GetChoice() const
{
    CMessageDoc* document = GetDocument();
    return kind == kPlugin && document ? document->GetGeneratorChoice() : 0;
}

void CReverseEngineering::Run()
{
    // Declared ahead of the document test, and outside the reported block, so that KX is emptied
    // on the early return and after a reported failure alike.
    KxReverseCleanup cleanup;
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    CStatusHost* frame = GetStatusHost();
    if (frame)
        frame->ShowResultsWindow(TRUE);
    VRKXInitOptionReverse(ReverseOption(kDllReverseTabSpacing, 8), ReverseOption(kDllReverseDetailLevel, 1),
                          ReverseOption(kDllReverseWarnings, 1), ReverseOption(kDllReverseErrors, 1),
                          ReverseOption(kDllReverseGlobalTemporary, 1), ReverseOption(kDllReverseLocalTemporary, 1),
                          ReverseOption(kDllReverseSelectObjects, 1));
    RunReportingFailure([&] {
        int result = 0;
        {
            DiagramBusyScope busy(state);
            const CString application = ApplicationName();
            void* mainWindow = MainWindowHandle();
            // The frame stands for its results window's text control: the sink writes there.
            void* textControl = frame;
            switch (kind) {
            case kScript:
                VRKXStartSQLReverse(path.GetString(), application.GetString(), mainWindow, textControl);
                result = VRKXEndSQLReverse();
                break;
            case kOdbc:
                VRKXStartODBCReverse(application.GetString(), mainWindow, textControl);
                result = VRKXEndODBCReverse();
                break;
            case kPlugin:
                // Without that export the result stays 0, and the run ends at the test below just
                // as for a source that failed.
                if (auto reverse = GetGeneratorExport<VRL4GReverseProc>(document, "VRL4GReverse"))
                    result = reverse(mainWindow);
                break;
            case kDatabase:
                VRKXStartDAOReverse(path.GetString(), application.GetString(), mainWindow, textControl);
                result = VRKXEndDAOReverse();
                break;
            default:
                break;
            }
            // Names as long as the longest one read fit the model.
            const int longest = VRKXGetTailleCodeMaxi();
            // Must precede ReadBack, which cuts key names to maxCodeLength. With a longest name of
            // 40, a name limit of 30 and an alias limit of 50, the name limit and maxCodeLength
            // become 40 and the alias limit stays 50.
            if (COptionsMLDR* options = document->GetOptionsMLDR()) {
                // Each setting rises to it; a larger one is kept.
                BOOL raised = FALSE;
                if (longest > options->GetNameMaxLength()) {
                    options->SetNameMaxLength(longest);
                    raised = TRUE;
                }
                if (longest > options->GetAliasMaxLength()) {
                    options->SetAliasMaxLength(longest);
                    raised = TRUE;
                }
                // Raising the alias limit alone must not lower maxCodeLength: with a longest name
                // of 25, a name limit of 30 and an alias limit of 18, it stays 30.
                if (raised && longest > maxCodeLength)
                    maxCodeLength = longest;
            }
        }
        // The model's objects are still untouched here, so a failed or cancelled source changes
        // nothing but the raised lengths.
        if (result == 0)
            AfxThrowUserException();

        BOOL emptied = FALSE;
        {
            DiagramBusyScope busy(state);
            // A source without tables does not replace the model: its objects stay, what KX holds
            // is read in beside them, and both the name check and the layout are skipped.
            if (VRKXGetTablesCount() > 0) {
                document->ResetToEmptyModel();
                state->Notifier().ResetScrollAndZoom();
                document->UpdateAllViews(nullptr);
                emptied = TRUE;
            }
            ReadBack();
            if (emptied && document->GetObjectCount() > 0)
                CheckNames();
        }
        if (emptied && document->GetObjectCount() > 0) {
            const int answer = AfxMessageBox(AfxLoadString(kIdsOptimiseTablesQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
            AfxPumpWaitingMessages();
            if (answer == IDCANCEL)
                AfxThrowUserException();
            if (CLayoutHost* layout = GetLayoutHost())
                layout->ArrangeReversedModel(state, answer == IDYES);
            state->SetVisibleSetDirty(TRUE);
        }
    });
}

void CReverseEngineering::CheckNames()
{
    CMessageDoc* document = GetDocument();
    // A copy of the list, used by both passes, so neither walks the document's own container while
    // names change.
    const std::vector<CVRObject*> objects = document->GetObjects();
    StatusProgressBegin(AfxLoadString(kIdsCheckingNames), static_cast<int>(objects.size()));
    // Type code and name, upper-cased: the model's names compare without regard to case.
    std::set<CString> taken;
    auto keyOf = [](WORD type, const CString& name) {
        CString key;
        // Type 12 and Client give 00012CLIENT. The five digits hold the largest WORD, so a name
        // starting with digits cannot be mistaken for part of the type.
        key.Format("%05u%s", static_cast<unsigned>(type), name.GetString());
        key.MakeUpper();
        return key;
    };
    for (CVRObject* item : objects) {
        StatusProgressStep();
        auto* object = dynamic_cast<CMessageObject*>(item);
        if (!object)
            continue;
        const WORD type = object->GetTypeCode();
        const CString oldName = object->GetName();
        CString ownerPart;
        CString base;
        const int dot = oldName.Find('.');
        // CLIENT.Nom splits into CLIENT. and Nom, so that check and suffix touch the item's own
        // part only; without a dot the whole name is the base.
        if (object->IsOwnedItem() && type != CInformation::kTypeCode && dot >= 0) {
            ownerPart = oldName.Left(dot + 1);
            base = oldName.Mid(dot + 1);
        } else {
            base = oldName;
        }
        document->CheckObjectName(kLogicalKind, nullptr, &base, FALSE);
        CString candidate = ownerPart + base;
        // The suffix goes on the checked base, not on the previous candidate: with NOM and NOM_1
        // taken, the third NOM becomes NOM_2. The first object met gets no suffix.
        for (int n = 1; taken.count(keyOf(type, candidate)) != 0; ++n) {
            CString suffix;
            suffix.Format("_%d", n);
            candidate = ownerPart + base + suffix;
        }
        // A table's items carry its name before their dot, so they take the new one along with it.
        if (auto* table = dynamic_cast<CTable*>(object))
            table->RenameItems(oldName, candidate);
        object->SetName(candidate);
        taken.insert(keyOf(type, candidate));
        // A change of case alone stops at SetName: Client and CLIENT are the same name to the
        // model.
        if (CompareTextNoCase(candidate, oldName) != 0)
            document->RenameObject(object, oldName);
    }
    // Objects read under one name shared one entry of the name index, which
    // a rename by name may have given to the wrong one: each registration
    // takes its own object's name again, and the index is built anew.
    if (CDocumentHeader* header = document->GetHeader()) {
        for (CVRObject* item : objects) {
            auto* object = dynamic_cast<CMessageObject*>(item);
            CProjectObject* registration = object ? header->FindRegistrationById(object->GetId()) : nullptr;
            if (registration && registration->GetName() != object->GetName())
                header->RenameRegistrationTo(registration, object->GetName());
        }
        header->RebuildRegistrationIndex();
    }
    StatusProgressEnd();
}

// --- KX's messages in the results window ----------------------------------------------------------

void ReverseResultsTextSink(void* textControl, const char* line, int level)
{
    // Only the frame a run handed KX receives: any other control is not ours to write to.
    CStatusHost* frame = GetStatusHost();
    // Past this test frame is not null: a null frame differs from the non-null control and
    // returns.
    if (!textControl || textControl != static_cast<void*>(frame))
        return;
    COLORREF colour = RGB(0, 0, 0);
    if (level == 1)
        colour = RGB(0, 0, 255);
    else if (level >= 2)
        colour = RGB(255, 0, 0);
    frame->AddResultsText(CString::FromAnsi(line ? line : "") + "\n", colour, level >= 2);
}

void InstallReverseResultsTextSink() { VRKXSetTextSink(&ReverseResultsTextSink); }
