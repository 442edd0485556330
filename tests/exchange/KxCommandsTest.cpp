// The 4GL bridge's commands with the stand-in plug-in (its English names,
// "Langue" 1: the French ones are the real modules): what each hands to KX
// before the plug-in's call, what it reads back after, what it shows, and
// that KX is empty after every path (cancel, missing export, exception).

#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "document/DriverSGBD.h"
#include "document/GeneratorPlugin.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "document/UserTypes.h"
#include "exchange/KxCommands.h"
#include "exchange/ReverseEngineering.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "records/ModelOptions.h"
#include "support/model/HostDoubles.h"
#include "support/model/ReverseFixtures.h"
#include "support/standin/StandIn.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vtest;

// The stand-in's copies: full for Progress and NatStar, bare (no plug-in
// operation at all) for Magic v6.
constexpr WORD kProgress = 1;
// Chosen where an export has to be absent, and in the update test to give the compared model a
// module different from the current model's.
constexpr WORD kMagic = 2;
constexpr WORD kNatStar = 4;

std::string S(const CString& text) { return std::string(text.GetString()); }
// KX may answer with a null pointer, from which a std::string must not be built; it is read here
// as an empty value.
std::string Kx(const char* text) { return text ? std::string(text) : std::string(); }

// KX is shared by the whole process, so each test has to start from and leave an empty one. Tables
// are deleted per list, and list 0 comes last so that it stays the current one.
void EmptyKx()
{
    for (int list : {1, 0}) {
        VRKXSetCurrentListe(list);
        VRKXDeleteAllTables();
    }
    VRKXDeleteAllExtTypes();
    VRKXRemoveAllResultFiles();
    for (int document = 0; document < 8; ++document)
        VRKXDeleteDocument(document);
}

// Nothing of a model stays in KX once a command is over.
void ExpectKxEmpty(int document = -1)
{
    // The current list is checked first, because the lines below switch lists to count the tables
    // of both. They end on list 0 again.
    EXPECT_EQ(VRKXGetCurrentListe(), 0);
    VRKXSetCurrentListe(1);
    EXPECT_EQ(VRKXGetTablesCount(), 0);
    VRKXSetCurrentListe(0);
    EXPECT_EQ(VRKXGetTablesCount(), 0);
    EXPECT_EQ(VRKXGetExtTypesCount(), 0);
    EXPECT_EQ(VRKXGetCountResultFiles(), 0);
    // With the default of -1 the caller has no document number to give and this check is skipped.
    // Otherwise the value must read as empty, which shows that the document's content went too.
    if (document >= 0)
        EXPECT_EQ(Kx(VRKXGetDocumentExtAttValue(document, 503, 0)), "");
}

// The text editor's template: what it was asked to open.
class EditorTemplate : public CDocTemplate {
public:
    EditorTemplate() : CDocTemplate(0, nullptr, nullptr, nullptr) {}
    POSITION GetFirstDocPosition() const override { return nullptr; }
    CDocument* GetNextDoc(POSITION&) const override { return nullptr; }
    void SetDefaultTitle(CDocument*) override {}
    // Notes the path and creates no document. A null path is noted as an empty string, so the call
    // still leaves a trace.
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL) override
    {
        opened.push_back(path ? S(CString(path)) : std::string());
        return nullptr;
    }
    std::vector<std::string> opened;
};

// The application opens the models a test names by path, and shows texts in its editor.
class Application : public InstalledApplication {
public:
    CDocTemplate* GetEditorTemplate() const override { return const_cast<EditorTemplate*>(&editor); }
    CDocument* OpenFile(LPCTSTR path, BOOL) override
    {
        // An unregistered path gives null, like a file that cannot be opened. The map does not own
        // its documents: they belong to the test's Model objects, which must still be alive when a
        // command opens them.
        const auto found = models.find(S(CString(path)));
        return found == models.end() ? nullptr : found->second;
    }
    EditorTemplate editor;
    std::map<std::string, CDocument*> models;
};

// A frame whose status-bar progress fails at its `failAt`-th start, as an
// exhausted memory would in the middle of a hand-over.
class FailingFrame : public BubbleFrame {
public:
    // Only the start whose number equals failAt throws: with failAt 2 the first passes, the second
    // throws and a third would pass again. With 0 none fails, since the count is raised before it
    // is compared.
    void BeginStatusProgress(const CString&, int) override
    {
        if (++starts == failAt)
            throw std::runtime_error("no memory left");
    }
    int starts = 0;
    int failAt = 0;
};

// CLIENT (ID, NOM, index on NOM) and COMMANDE (NUM, composite ADRESSE of RUE
// and VILLE) and a user type, for the Progress target.
struct Model {
    // The pointers below refer to objects handed over to this document. Model never deletes them
    // itself, so they are of use only while doc lives.
    CMessageDoc doc;
    CVuePartielle* sub = nullptr;
    CTable* client = nullptr;
    CTable* commande = nullptr;
    CAttribut* nom = nullptr;
    CAttribut* adresse = nullptr;
    CIndex* byName = nullptr;
    CUserType* type = nullptr;

    Model()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        doc.SetInteractive(FALSE);
        sub = new CVuePartielle("PRINCIPAL");
        // The same number as in SetCurrentSubModelCode below, which is how the sub-model just
        // added becomes the current one.
        sub->SetId(1);
        doc.AddSubModel(sub);
        doc.SetCurrentSubModelCode(1);
        client = AddTable(doc, "CLIENT");
        CAttribut* id = AddAttribute(doc, client, "ID", 8);
        nom = AddAttribute(doc, client, "NOM", 40);
        AddKey(doc, client, {id});
        byName = AddIndex(doc, client, "IDX_NOM", {nom});
        commande = AddTable(doc, "COMMANDE");
        AddAttribute(doc, commande, "NUM", 6);
        // Created before its parts, because RUE and VILLE receive it as their parent. That makes
        // it a composite, the case for which the attribute dialog is refused.
        adresse = AddAttribute(doc, commande, "ADRESSE", 0);
        AddAttribute(doc, commande, "RUE", 30, adresse);
        AddAttribute(doc, commande, "VILLE", 30, adresse);
        sub->AddFigure(client, FALSE);
        sub->AddFigure(commande, FALSE);
        type = new CUserType;
        type->m_wCode = 0;
        type->m_strName = "T_CODE";
        type->m_wDataType = 365;
        type->m_strLength = "8";
        // The pointer kept is the one AddType returns, so the tests look at the type as the
        // document holds it.
        type = doc.GetUserTypes()->AddType(type);
    }
};

class KxCommands : public ::testing::Test {
protected:
    // The message box handler, the common dialog hook and the result viewer are global. The
    // previous ones are kept here and put back in TearDown, so that no later test calls into a
    // fixture that is gone.
    void SetUp() override
    {
        EmptyKx();
        WriteRegInt(AfxLoadString(kIdsProfileSection), "Langue", 1);
        // boxAnswer is read when the box appears, not now, so a test can change its answer between
        // two commands.
        m_previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            shown.push_back(S(request.text));
            return boxAnswer;
        });
        // Every request is recorded, even one that is cancelled. An empty chosen stands for
        // Cancel, any other text for OK with that path.
        m_previousDialog = SetCommonDialogHook([this](const CommonDialogRequest& request) {
            asked.push_back(request);
            CommonDialogAnswer reply;
            reply.result = chosen.empty() ? IDCANCEL : IDOK;
            reply.paths = {CString(chosen.c_str())};
            return reply;
        });
        // The viewer is a plain function that is not told about the fixture, hence the static
        // list. Being static it outlives each test and must be cleared here.
        m_previousViewer = VRKXSetResultFilesViewer(&KxCommands::RecordViewer);
        viewed.clear();
    }
    // KX is emptied here as well as in SetUp, so that a test that failed halfway leaves nothing to
    // tests outside this fixture.
    void TearDown() override
    {
        VRKXSetResultFilesViewer(m_previousViewer);
        SetCommonDialogHook(m_previousDialog);
        SetMessageBoxHandler(m_previousBox);
        EmptyKx();
    }

    // The stand-in copy of `choice` loaded into the model, its script fresh;
    // the test's action runs inside every export.
    VRStandInScript* Load(CMessageDoc& doc, WORD choice)
    {
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        // On failure the path that was tried is printed.
        CString path;
        EXPECT_TRUE(LoadGeneratorLibrary(&doc, choice, path)) << S(path);
        // The reset comes before the script is set up, so anything a test configures (answers,
        // result files) has to be set after Load.
        GetGeneratorExport<VRStandInResetProc>(&doc, kStandInResetName)();
        VRStandInScript* script = GetGeneratorExport<VRStandInGetScriptProc>(&doc, kStandInGetScriptName)();
        script->action = &KxCommands::RunAction;
        // The address of the fixture's member is given, not a copy. A test can therefore assign
        // action after Load, or replace it between two commands, without loading again.
        script->actionContext = &action;
        return script;
    }
    // Has to follow Load, whose reset starts the script afresh. Each path is cut to its fixed
    // buffer and always terminated.
    static void SetResultFiles(VRStandInScript* script, const std::vector<std::string>& files)
    {
        script->resultFileCount = static_cast<int>(files.size());
        for (size_t i = 0; i < files.size(); ++i)
            std::snprintf(script->resultFiles[i], sizeof script->resultFiles[i], "%s", files[i].c_str());
    }

    // A static function with a context pointer, as the plug-in's script takes no std::function.
    // The test is needed because calling an empty std::function throws, and many tests set no
    // action.
    static void RunAction(int exportId, void* context)
    {
        auto& run = *static_cast<std::function<void(int)>*>(context);
        if (run)
            run(exportId);
    }
    struct Viewed {
        std::string directory;
        std::string editor;
        std::vector<std::string> files;
    };
    // The file names are copied during the call, because the command empties KX's result files
    // before it returns.
    static void RecordViewer(const char*, void*, const char* directory, const char* editor)
    {
        Viewed seen{Kx(directory), Kx(editor), {}};
        for (int i = 0; i < VRKXGetCountResultFiles(); ++i)
            seen.files.push_back(Kx(VRKXGetResultFile(i)));
        viewed.push_back(seen);
    }

    // Members are built in the order of declaration, so the settings are in place before the
    // application and before SetUp writes Langue.
    IsolatedSettings settings;
    Application application;
    std::function<void(int)> action;
    std::vector<std::string> shown;
    int boxAnswer = IDYES;
    std::vector<CommonDialogRequest> asked;
    // Empty by default, so a test that does not set a path has its file dialog cancelled.
    std::string chosen;
    static std::vector<Viewed> viewed;

private:
    MessageBoxHandler m_previousBox;
    CCommonDialogHook m_previousDialog;
    VRKXResultFilesViewer m_previousViewer = nullptr;
};

std::vector<KxCommands::Viewed> KxCommands::viewed;

// --- Generation ----------------------------------------------------------------------------------

TEST_F(KxCommands, AGenerationShowsSeveralFilesInTheViewerAndOneInTheEditor)
{
    struct Case {
        std::vector<std::string> files;
        int answer;
        bool viewer;
        bool editor;
    };
    // Both the answer and the number of files decide. With answer 1, two files go to the viewer
    // and one goes to the editor; with answer 2 nothing opens, even though two files were noted.
    const Case cases[] = {
        {{"/out/ventes.df", "/out/ventes.p"}, 1, true, false},
        {{"/out/ventes.df"}, 1, false, true},
        {{"/out/ventes.df", "/out/ventes.p"}, 2, false, false},
        {{}, 1, false, false}, // done without a path: nothing to open
    };
    for (const Case& c : cases) {
        Model model;
        CDiagramState view(&model.doc);
        VRStandInScript* script = Load(model.doc, kProgress);
        SetResultFiles(script, c.files);
        script->answers[kStandInGenerate] = c.answer;
        // Set to -1 so that an export that never ran cannot be taken for one that found KX empty.
        int tables = -1, types = -1;
        std::string directory;
        // KX holds the model only during the plug-in's call, so it has to be looked at from inside
        // and compared afterwards. The action runs for every export, hence the filter on its
        // number.
        action = [&](int exportId) {
            if (exportId != kStandInGenerate)
                return;
            tables = VRKXGetTablesCount();
            types = VRKXGetExtTypesCount();
            directory = Kx(VRKXGetDocumentExtAttValue(script->last[kStandInGenerate].document, 503, 0));
        };
        // Both records outlive an iteration, and what the previous case opened would otherwise be
        // counted for this one.
        viewed.clear();
        application.editor.opened.clear();

        RunGenerationScriptL4G(&view);

        EXPECT_EQ(script->calls[kStandInGenerate], 1);
        EXPECT_EQ(tables, 2);
        EXPECT_EQ(types, 1);
        EXPECT_GE(script->last[kStandInGenerate].document, 0);
        // The model still knows the number of its exchange document after the command, although
        // the check at the end of the loop finds that document's content gone from KX.
        EXPECT_EQ(model.doc.GetExchangeDocument(), script->last[kStandInGenerate].document);
        // An ASSERT, since the first element is read just below.
        ASSERT_EQ(viewed.size(), c.viewer ? 1u : 0u) << c.files.size() << " " << c.answer;
        if (c.viewer) {
            EXPECT_EQ(viewed[0].directory, "/out");
            EXPECT_EQ(viewed[0].editor, "VREDIT.EXE"); // no editor configured
            EXPECT_EQ(viewed[0].files, c.files);
        }
        EXPECT_EQ(application.editor.opened,
                  c.editor ? std::vector<std::string>{c.files.front()} : std::vector<std::string>{});
        ExpectKxEmpty(script->last[kStandInGenerate].document);
    }
}

TEST_F(KxCommands, AFailedHandOverStillLeavesKxEmpty)
{
    // The second progress (the user types) fails after the tables went to KX.
    Model model;
    CDiagramState view(&model.doc);
    VRStandInScript* script = Load(model.doc, kProgress);
    // The frame is handed to no command: it is enough that it exists while they run.
    FailingFrame frame;
    frame.failAt = 2;
    // The exception must reach the caller. The command empties KX on the way out but does not
    // swallow the error, and the plug-in is never called with a half-filled KX.
    EXPECT_THROW(RunGenerationScriptL4G(&view), std::runtime_error);
    EXPECT_EQ(script->calls[kStandInGenerate], 0);
    ExpectKxEmpty();

    // Without this the count would go on from 2 to 3, never equal failAt, and the options command
    // would run through.
    frame.starts = 0;
    EXPECT_THROW(RunOptionsL4G(&view), std::runtime_error);
    EXPECT_EQ(script->calls[kStandInDialogOptions], 0);
    ExpectKxEmpty();
}

TEST_F(KxCommands, AMissingExportCountsAsNothingDone)
{
    Model model;
    CDiagramState view(&model.doc);
    // This copy loads normally; it is the look-up of each command's export that finds nothing.
    Load(model.doc, kMagic);
    const CString before = model.client->GetName();

    RunGenerationScriptL4G(&view);
    EXPECT_TRUE(viewed.empty());
    EXPECT_TRUE(application.editor.opened.empty());
    ExpectKxEmpty();

    RunOptionsL4G(&view);
    // No undo block means that no read-back was started, so the user gets no empty step to undo.
    EXPECT_EQ(model.doc.GetUndoBlock(), nullptr);
    ExpectKxEmpty();

    // The four object commands return 0, the same result as a cancelled dialog, so a caller sees
    // no difference between the two.
    EXPECT_EQ(RunTableL4G(&view, nullptr, model.client), 0);
    EXPECT_EQ(RunAttributeL4G(&view, nullptr, model.client, model.nom), 0);
    EXPECT_EQ(RunIndexL4G(&view, nullptr, model.client, model.byName), 0);
    EXPECT_EQ(RunUserTypeL4G(&view, nullptr, model.type), 0);
    RunTypesAssociationsL4G(&view);
    EXPECT_EQ(model.client->GetName(), before);
    EXPECT_EQ(model.type->m_bModified, 0u);
    ExpectKxEmpty();
}

// The view's busy flag: set while KX fills or empties, never during the plug-in's call.
class BusyNotifier : public CDiagramNotifier {
public:
    // Counts every call, even one that repeats the current value.
    void SetBusy(BOOL value) override
    {
        busy = value;
        ++changes;
    }
    BOOL busy = FALSE;
    int changes = 0;
};

TEST_F(KxCommands, TheViewIsNotBusyDuringThePlugInsCallAndNatStarsDriversGoAfterIt)
{
    Model model;
    CDiagramState view(&model.doc);
    BusyNotifier notifier;
    view.SetNotifier(&notifier);
    VRStandInScript* script = Load(model.doc, kNatStar);
    std::vector<int> busyDuringCall, deletionsDuringCall;
    // The script's counters are read at the moment of the call, which is what tells a deletion
    // before the call from one after it.
    action = [&](int exportId) {
        if (exportId != kStandInGenerate && exportId != kStandInDialogOptions)
            return;
        busyDuringCall.push_back(notifier.busy);
        deletionsDuringCall.push_back(script->calls[kStandInNatstarDeleteAll]);
    };
    RunGenerationScriptL4G(&view);
    RunOptionsL4G(&view);
    EXPECT_EQ(busyDuringCall, (std::vector<int>{FALSE, FALSE}));
    // The NatStar copy of the drivers goes after each call, not before.
    EXPECT_EQ(deletionsDuringCall, (std::vector<int>{0, 1}));
    // The two commands read 0 and then 1 during their calls. The total of 2 shows that the second
    // one cleaned up after itself as well.
    EXPECT_EQ(script->calls[kStandInNatstarDeleteAll], 2);
    EXPECT_FALSE(notifier.busy);
    // A lower bound: two commands that each raise and drop the flag once make four changes, and
    // doing so for both filling and emptying makes more.
    EXPECT_GE(notifier.changes, 4);
    ExpectKxEmpty();
}

// --- Options and the objects' dialogs ------------------------------------------------------------

TEST_F(KxCommands, TheOptionsReadBackTheMarkedTablesAndTheDocumentInOneUndoBlock)
{
    // Answer 1 confirms and 2 cancels. The action changes KX in the same way both times, so the
    // second pass shows that a cancel discards changes that really were there.
    for (int answer : {1, 2}) {
        Model model;
        CDiagramState view(&model.doc);
        VRStandInScript* script = Load(model.doc, kProgress);
        script->answers[kStandInDialogOptions] = answer;
        int types = -1;
        action = [&](int exportId) {
            if (exportId != kStandInDialogOptions)
                return;
            types = VRKXGetExtTypesCount();
            // The table is looked up in KX by its name, before the next line replaces that name
            // with CLIENTS.
            const int client = VRKXFindIndexTable("CLIENT");
            VRKXSetTableExtAttValue(client, 1, "CLIENTS", 1);
            // The mark is what makes the command read a table back. COMMANDE is neither changed
            // nor marked, and must keep its name.
            VRKXSetTableModified(client, 1);
            VRKXSetDocumentExtAttValue(script->last[kStandInDialogOptions].document, 600, "option", 0);
        };
        RunOptionsL4G(&view);
        EXPECT_EQ(types, 0); // the user types stay out
        if (answer == 1) {
            EXPECT_EQ(S(model.client->GetName()), "CLIENTS");
            EXPECT_EQ(S(model.commande->GetName()), "COMMANDE");
            CMapWordToOb options;
            model.doc.CollectGeneratorOptions(kProgress, &options);
            CObject* option = nullptr;
            // Has to stop the test on failure, because the item found is dereferenced on the next
            // line.
            ASSERT_TRUE(options.Lookup(600, option));
            EXPECT_EQ(S(static_cast<CExtendedAttributeItem*>(option)->GetValue()), "option");
            ASSERT_NE(model.doc.GetUndoBlock(), nullptr);
            EXPECT_EQ(model.doc.GetUndoBlock()->GetLabel(), kUndoTableL4G);
            // A single Undo must bring back the old name, which shows that the read-back was
            // recorded as one step.
            ASSERT_TRUE(model.doc.Undo());
            EXPECT_EQ(S(model.client->GetName()), "CLIENT");
        } else {
            EXPECT_EQ(S(model.client->GetName()), "CLIENT");
            CMapWordToOb options;
            model.doc.CollectGeneratorOptions(kProgress, &options);
            CObject* option = nullptr;
            EXPECT_FALSE(options.Lookup(600, option));
            EXPECT_EQ(model.doc.GetUndoBlock(), nullptr);
        }
        ExpectKxEmpty(script->last[kStandInDialogOptions].document);
    }
}

TEST_F(KxCommands, TheTableDialogGetsTheTablesKxIndexAndItsChangesComeBack)
{
    Model model;
    CDiagramState view(&model.doc);
    VRStandInScript* script = Load(model.doc, kProgress);
    std::string trigger;
    action = [&](int exportId) {
        if (exportId != kStandInDialogTable)
            return;
        // The index comes from the call itself. COMMANDE is the second table added, so reading its
        // name back at this index shows that the dialog was opened on the right table and not
        // simply on the first.
        const int table = script->last[kStandInDialogTable].table;
        trigger = Kx(VRKXGetTableExtAttValue(table, 1, 0));
        // Value 3 comes back as the object's label, as value 1 does as its name. The attribute,
        // index and user type tests rely on the same two numbers.
        VRKXSetTableExtAttValue(table, 3, "Les commandes", 1);
        VRKXSetTableExtAttValue(table, 40, "progress value", 0);
        VRKXSetTableModified(table, 1);
        // A file the plug-in notes goes with the command, as every path's do.
        VRKXAddResultFile("/out/noted.txt");
    };
    EXPECT_EQ(RunTableL4G(&view, nullptr, model.commande), 1);
    EXPECT_EQ(trigger, "COMMANDE");
    EXPECT_EQ(S(model.commande->GetLibelle()), "Les commandes");
    ASSERT_NE(model.doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(model.doc.GetUndoBlock()->GetLabel(), kUndoTableL4G);
    ExpectKxEmpty();

    script->answers[kStandInDialogTable] = 2;
    // The first run left "Les commandes" as the label, and the action writes that same text again.
    // Only with a different label beforehand would a wrong read-back after the cancel be noticed.
    model.commande->SetLibelle("avant");
    EXPECT_EQ(RunTableL4G(&view, nullptr, model.commande), 0);
    EXPECT_EQ(S(model.commande->GetLibelle()), "avant");
    ExpectKxEmpty();
}

TEST_F(KxCommands, TheAttributeAndIndexDialogsHandOverTheirTableAlone)
{
    Model model;
    CDiagramState view(&model.doc);
    VRStandInScript* script = Load(model.doc, kProgress);
    int tables = -1;
    std::string named;
    action = [&](int exportId) {
        // The record of the call is found by export number, so one action serves both dialogs. It
        // gives the table and, depending on the dialog, the attribute or index within it.
        const VRStandInCall& call = script->last[exportId];
        tables = VRKXGetTablesCount();
        if (exportId == kStandInDialogAttribute) {
            named = Kx(VRKXGetAttributeExtAttValue(call.table, call.attribute, 1, 0));
            VRKXSetAttributeExtAttValue(call.table, call.attribute, 3, "Le nom", 1);
        } else if (exportId == kStandInDialogIndex) {
            named = Kx(VRKXGetIndexExtAttValue(call.table, call.index, 1, 0));
            VRKXSetIndexExtAttValue(call.table, call.index, 3, "Par nom", 1);
        }
    };
    EXPECT_EQ(RunAttributeL4G(&view, nullptr, model.client, model.nom), 1);
    // The model has two tables, so 1 means that COMMANDE stayed out of KX.
    EXPECT_EQ(tables, 1);
    EXPECT_NE(named.find("NOM"), std::string::npos) << named;
    EXPECT_EQ(S(model.nom->GetLibelle()), "Le nom");
    EXPECT_EQ(model.doc.GetUndoBlock()->GetLabel(), kUndoAttributeL4G);
    ExpectKxEmpty();

    EXPECT_EQ(RunIndexL4G(&view, nullptr, model.client, model.byName), 1);
    EXPECT_EQ(tables, 1);
    EXPECT_NE(named.find("IDX_NOM"), std::string::npos) << named;
    EXPECT_EQ(S(model.byName->GetLibelle()), "Par nom");
    EXPECT_EQ(model.doc.GetUndoBlock()->GetLabel(), kUndoIndexL4G);
    ExpectKxEmpty();

    // A composite attribute has no dialog.
    EXPECT_EQ(RunAttributeL4G(&view, nullptr, model.commande, model.adresse), 0);
    // The one call is that for NOM above: the command refuses a composite before it reaches the
    // plug-in.
    EXPECT_EQ(script->calls[kStandInDialogAttribute], 1);
    ExpectKxEmpty();
}

TEST_F(KxCommands, AUserTypeThePlugInChangedIsReadBack)
{
    Model model;
    CDiagramState view(&model.doc);
    VRStandInScript* script = Load(model.doc, kProgress);
    action = [&](int exportId) {
        if (exportId != kStandInTypesEtendus)
            return;
        // The call record has no field of its own for a user type; its KX index arrives in the
        // general index field.
        const int type = script->last[kStandInTypesEtendus].index;
        VRKXSetExtTypeExtAttValue(type, 3, "Code client", 1);
        VRKXSetExtTypeExtAttValue(type, 70, "progress type", 0);
        VRKXSetExtTypeModified(type, 1);
    };
    EXPECT_EQ(RunUserTypeL4G(&view, nullptr, model.type), 1);
    EXPECT_EQ(S(model.type->m_strLabel), "Code client");
    EXPECT_EQ(model.type->m_bModified, 1u);
    CMapWordToOb values;
    // The values are asked for under the plug-in's own number, the one it was loaded with, since
    // value 70 belongs to that target and not to the type in general.
    model.type->GetExtAttributes(kProgress, values);
    CObject* item = nullptr;
    ASSERT_TRUE(values.Lookup(70, item));
    EXPECT_EQ(S(static_cast<CExtendedAttributeItem*>(item)->GetValue()), "progress type");
    ExpectKxEmpty();
}

// --- Update ---------------------------------------------------------------------------------------

TEST_F(KxCommands, AnUpdateComparesWithAnotherModelAndRemembersIt)
{
    TempDir dir;
    const std::string currentPath = dir.File("ventes.mlr");
    const std::string comparedPath = dir.File("ventes-v1.mlr");
    // The content does not matter: OpenFile answers from the application's map by path and never
    // reads these files.
    WriteAll(currentPath, "x");
    WriteAll(comparedPath, "x");
    Model model;
    model.doc.SetPathName(currentPath.c_str());
    Model compared;
    // The one table that the current model lacks, so the two lists in KX can be told apart.
    AddTable(compared.doc, "ANCIENNE");
    application.models[currentPath] = &model.doc;
    application.models[comparedPath] = &compared.doc;
    CDiagramState view(&model.doc);
    VRStandInScript* script = Load(model.doc, kProgress);
    SetResultFiles(script, {"/out/update.df"});
    // Each model has a plug-in and a target driver of its own, each freed once with its model.
    Load(compared.doc, kMagic);
    const HMODULE comparedModule = compared.doc.GetGeneratorModule();
    auto* comparedDriver = new CDriverSGBD;
    // SetTargetDriver gives back the driver it replaces, and the caller then has to free it.
    // Deleting a null result does nothing.
    delete compared.doc.SetTargetDriver(comparedDriver);
    auto* driver = new CDriverSGBD;
    delete model.doc.SetTargetDriver(driver);

    // The current model itself: a message, KX untouched.
    chosen = currentPath;
    RunGenerationMiseAJourL4G(&view);
    EXPECT_EQ(shown, std::vector<std::string>{S(GetDLLText(kDllArchiveIsCurrent))});
    EXPECT_EQ(script->calls[kStandInUpdate], 0);
    ExpectKxEmpty();

    std::vector<std::string> list0, list1;
    HMODULE borrowed = nullptr;
    // Looks at KX while both models are in it: the current one in list 0, the compared one in list
    // 1.
    action = [&](int exportId) {
        if (exportId != kStandInUpdate)
            return;
        // Taken during the plug-in's call, to show that the compared model has its own module back
        // by then and not just at the end of the command.
        borrowed = compared.doc.GetGeneratorModule();
        for (int list : {0, 1}) {
            VRKXSetCurrentListe(list);
            for (int t = 0; t < VRKXGetTablesCount(); ++t)
                (list ? list1 : list0).push_back(Kx(VRKXGetTableExtAttValue(t, 1, 0)));
        }
        VRKXSetCurrentListe(1); // left on list 1: the command puts list 0 back
    };
    chosen = comparedPath;
    RunGenerationMiseAJourL4G(&view);
    EXPECT_EQ(script->calls[kStandInUpdate], 1);
    EXPECT_EQ(list0, (std::vector<std::string>{"CLIENT", "COMMANDE"}));
    EXPECT_EQ(list1, (std::vector<std::string>{"CLIENT", "COMMANDE", "ANCIENNE"}));
    // The compared model borrowed the plug-in and driver for its hand-over only.
    EXPECT_EQ(borrowed, comparedModule);
    EXPECT_EQ(compared.doc.GetGeneratorModule(), comparedModule);
    EXPECT_EQ(compared.doc.GetTargetDriver(), comparedDriver);
    // Lending its plug-in must not cost the current model its module or its driver: both are still
    // there after the command.
    EXPECT_NE(model.doc.GetGeneratorModule(), nullptr);
    EXPECT_EQ(model.doc.GetTargetDriver(), driver);
    EXPECT_EQ(application.editor.opened, std::vector<std::string>{"/out/update.df"});
    ExpectKxEmpty();

    // The path is remembered under the program's "SQLServer" and proposed next time.
    EXPECT_EQ(S(GetRegString(AfxLoadString(kIdsDbmsSqlServer), GetDLLText(kDllArchivePathKey), "")), comparedPath);
    // An empty choice cancels the third dialog, so this run shows only what is proposed and the
    // update count below stays at 1.
    chosen.clear();
    RunGenerationMiseAJourL4G(&view);
    // One request per run: the current model, the compared model, the cancelled one. The first
    // proposes no file because nothing had been remembered yet, the third proposes the path the
    // second run stored.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(S(asked[0].initialFile), "");
    EXPECT_EQ(S(asked[2].initialFile), comparedPath);
    EXPECT_EQ(S(asked[2].title), S(GetDLLText(kDllComparedModelTitle)));
    EXPECT_EQ(S(asked[2].defaultExt), "MLR");
    EXPECT_FALSE(asked[2].readOnlyBox);
    EXPECT_EQ(script->calls[kStandInUpdate], 1);
}

TEST_F(KxCommands, AnUpdateThatFailsInTheComparedModelsHandOverGivesEverythingBack)
{
    TempDir dir;
    const std::string comparedPath = dir.File("ventes-v1.mlr");
    WriteAll(comparedPath, "x");
    Model model;
    Model compared;
    application.models[comparedPath] = &compared.doc;
    CDiagramState view(&model.doc);
    VRStandInScript* script = Load(model.doc, kProgress);
    // Given a driver but no plug-in, so that the checks below tell the compared model's own state
    // (no module, this driver) from what it borrowed.
    auto* comparedDriver = new CDriverSGBD;
    delete compared.doc.SetTargetDriver(comparedDriver);
    // The second progress is the compared model's hand-over, into list 1.
    FailingFrame frame;
    frame.failAt = 2;
    chosen = comparedPath;
    // The failure comes while the compared model holds the borrowed plug-in and driver and list 1
    // is current, so all three have to be put back during the unwinding.
    EXPECT_THROW(RunGenerationMiseAJourL4G(&view), std::runtime_error);
    EXPECT_EQ(script->calls[kStandInUpdate], 0);
    EXPECT_EQ(compared.doc.GetGeneratorModule(), nullptr);
    EXPECT_EQ(compared.doc.GetTargetDriver(), comparedDriver);
    // The borrowed module must be taken away from the compared model without being freed, since it
    // still belongs to this one.
    EXPECT_NE(model.doc.GetGeneratorModule(), nullptr);
    ExpectKxEmpty();
}

// --- Reverse ---------------------------------------------------------------------------------------

TEST_F(KxCommands, TheReverseReadsWhatThePlugInPutInKx)
{
    Model model;
    CDiagramState view(&model.doc);
    VRStandInScript* script = Load(model.doc, kProgress);
    // Plays the part of a plug-in that reads a database: it creates its table and attribute in KX
    // during the call, where the command then finds them.
    action = [&](int exportId) {
        if (exportId != kStandInReverse)
            return;
        const int table = VRKXCreateTable();
        VRKXSetTableExtAttValue(table, 1, "FACTURE", 1);
        const int attribute = VRKXCreateAttribute(table);
        VRKXSetAttributeExtAttValue(table, attribute, 1, "NUMERO", 1);
    };
    // The user keeps the model: nothing is read.
    boxAnswer = IDNO;
    RunReverseL4G(&view);
    EXPECT_EQ(shown, std::vector<std::string>{S(AfxLoadString(kIdsConfirmReverse))});
    EXPECT_EQ(script->calls[kStandInReverse], 0);
    // After the refusal the model must be intact, which is checked before the second run replaces
    // it.
    EXPECT_NE(model.doc.FindObject(CTable::kTypeCode, "CLIENT"), nullptr);

    // With a yes the reversed content takes the model's place: CLIENT is gone and FACTURE is
    // there, so the result is not a merge.
    boxAnswer = IDYES;
    RunReverseL4G(&view);
    EXPECT_EQ(script->calls[kStandInReverse], 1);
    EXPECT_EQ(model.doc.FindObject(CTable::kTypeCode, "CLIENT"), nullptr);
    EXPECT_NE(model.doc.FindObject(CTable::kTypeCode, "FACTURE"), nullptr);
    ExpectKxEmpty();
}

// A reverse leaves nothing of its own to the next command: neither the
// longest name it read (which would raise the next model's lengths) nor the
// user types a plug-in put in KX (which would reach the next model reversed).
TEST_F(KxCommands, AReverseLeavesNothingOfItsOwnToTheNextReverse)
{
    TempDir dir;
    // Forty characters, longer than the limit of 32 set on the second model. If this length were
    // carried over, that limit would be raised.
    const std::string longName(40, 'T');
    const std::string script = dir.File("long.sql");
    WriteAll(script, "CREATE TABLE " + longName + " (A INTEGER);\r\n");
    {
        // The inner block ends the first model, its view and its driver before the second reverse
        // starts, so anything that still reaches it can only come from state shared by the
        // process.
        CMessageDoc first;
        first.SetModelKind(CMessageDoc::kLogical);
        first.SetInteractive(FALSE);
        CDiagramState firstView(&first);
        RegisteredDriver driver("postgresql.txt");
        CReverseEngineering(&firstView, CReverseEngineering::kScript, CString(script.c_str())).Run();
        ASSERT_NE(first.FindObject(CTable::kTypeCode, longName.c_str()), nullptr);
    }

    // The plug-in reads short names and a user type of its own.
    Model model;
    CDiagramState view(&model.doc);
    // FACTURE and NUMERO have 7 and 6 letters, so the reverse has no reason of its own to change a
    // limit of 32. Any other value afterwards would come from the earlier run.
    model.doc.GetOptionsMLDR()->SetNameMaxLength(32);
    model.doc.GetOptionsMLDR()->SetAliasMaxLength(32);
    Load(model.doc, kProgress);
    const auto reads = [&](const char* table, const char* userType) {
        // Captures by value, because the parameters are gone once reads returns, while the action
        // runs later inside the command. The pointers stay valid since they refer to string
        // literals.
        action = [=](int exportId) {
            if (exportId != kStandInReverse)
                return;
            const int t = VRKXCreateTable();
            VRKXSetTableExtAttValue(t, 1, table, 1);
            VRKXSetAttributeExtAttValue(t, VRKXCreateAttribute(t), 1, "NUMERO", 1);
            if (userType)
                VRKXSetExtTypeExtAttValue(VRKXCreateExtType(), 1, userType, 1);
        };
    };
    reads("FACTURE", "T_MONTANT");
    boxAnswer = IDYES;
    RunReverseL4G(&view);
    ASSERT_NE(model.doc.FindObject(CTable::kTypeCode, "FACTURE"), nullptr);
    EXPECT_EQ(model.doc.GetOptionsMLDR()->GetNameMaxLength(), 32);
    EXPECT_EQ(model.doc.GetOptionsMLDR()->GetAliasMaxLength(), 32);
    // First proves that the user type does reach the model. Only then does its absence from the
    // next model mean something.
    EXPECT_NE(model.doc.GetUserTypes()->FindByName("T_MONTANT"), nullptr);
    ExpectKxEmpty();

    // The next plug-in reverse gets only what its own run reads.
    Model other;
    CDiagramState otherView(&other.doc);
    Load(other.doc, kProgress);
    // The null user type makes the action create none, so a T_MONTANT found in this model could
    // only be left over from the run before.
    reads("BON", nullptr);
    RunReverseL4G(&otherView);
    ASSERT_NE(other.doc.FindObject(CTable::kTypeCode, "BON"), nullptr);
    EXPECT_EQ(other.doc.GetUserTypes()->FindByName("T_MONTANT"), nullptr);
    ExpectKxEmpty();
}

} // namespace
