// The 4GL bridge's commands of the logical model's menu, from the view to
// the stand-in plug-in (its English names, "Langue" 1: the French ones are
// the real modules): each loads the document's plug-in first, then runs its
// entry through the exchange.

#include "ToolFixture.h"

#include "document/GeneratorPlugin.h"
#include "exchange/ExchangeService.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Table.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/standin/StandIn.h"

#include <string>
#include <vector>

namespace {

class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    // -1 means that Enable was never called, which keeps a command left alone apart from one
    // disabled with 0.
    int enabled = -1;
};

// The target choice window answers `answer` and keeps the proposals it got.
std::vector<int> g_proposals;
// 0 cancels the choice and 1 picks the first target. It is a global because the hook is a plain
// function that cannot capture the fixture.
int g_answer = 0;
int Choose(const char*, void*, int proposal)
{
    g_proposals.push_back(proposal);
    return g_answer;
}

class GeneratorCommands : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // Goes to the isolated settings, because that member is constructed before SetUp runs.
        WriteRegInt(AfxLoadString(kIdsProfileSection), "Langue", 1);
        doc->SetModelKind(CMessageDoc::kLogical);
        doc->SetInteractive(FALSE);
        m_previousExchange = SetExchangeHost(&exchange);
        m_previousHook = VRKXSetWindowHook(VRKXWindowHook{&Choose, nullptr, nullptr});
        m_previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            shown.push_back(request.text.GetString());
            return IDOK;
        });
        // The globals outlive each fixture, so proposals and answers left by the previous test are
        // cleared here.
        g_proposals.clear();
        g_answer = 0;
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed;
        // the same holds for the exchange member below.
        SetMessageBoxHandler(m_previousBox);
        VRKXSetWindowHook(m_previousHook);
        SetExchangeHost(m_previousExchange);
        ToolTest::TearDown();
        VRKXDeleteAllTables();
        VRKXDeleteAllExtTypes();
    }
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    VRStandInScript* Script()
    {
        // Gives null when the document's plug-in does not provide the export, so callers check the
        // result before using it.
        auto get = GetGeneratorExport<VRStandInGetScriptProc>(doc.get(), kStandInGetScriptName);
        return get ? get() : nullptr;
    }

    vtest::IsolatedSettings settings;
    CExchangeService exchange;
    std::vector<std::string> shown;

private:
    CExchangeHost* m_previousExchange = nullptr;
    VRKXWindowHook m_previousHook{};
    MessageBoxHandler m_previousBox;
};

} // namespace

TEST_F(GeneratorCommands, TheSelectionAlwaysAsksWithTheStoredTarget)
{
    // The stored target and the answer differ on purpose: 2 must be proposed, and 1 must be stored
    // afterwards.
    doc->SetGeneratorChoice(2);
    g_answer = 1;
    Run(kCmdSelectLanguage);
    EXPECT_EQ(g_proposals, std::vector<int>{2});
    EXPECT_EQ(doc->GetGeneratorChoice(), 1);
    ASSERT_NE(doc->GetGeneratorModule(), nullptr);
    // Loaded, the choice stays without asking; asked again, it is proposed.
    Run(kCmdLanguageGenerateScript);
    EXPECT_EQ(g_proposals.size(), 1u);
    // Cancelling this time: the window is proposed the current 1, and the choice stays at 1.
    g_answer = 0;
    Run(kCmdSelectLanguage);
    EXPECT_EQ(g_proposals, (std::vector<int>{2, 1}));
    EXPECT_EQ(doc->GetGeneratorChoice(), 1);
}

TEST_F(GeneratorCommands, EachCommandReachesItsExportOnceThePlugInIsLoaded)
{
    struct Case {
        UINT command;
        int standInExport;
    };
    const Case cases[] = {
        {kCmdLanguageTypeAssociations, kStandInTypesAssociations},
        {kCmdLanguageOptions, kStandInDialogOptions},
        {kCmdLanguageGenerateScript, kStandInGenerate},
        {kCmdLanguageReverse, kStandInReverse},
    };
    // No target and the choice cancelled: nothing runs.
    Run(kCmdLanguageGenerateScript);
    EXPECT_EQ(g_proposals.size(), 1u);
    EXPECT_EQ(doc->GetGeneratorModule(), nullptr);

    g_answer = 1;
    Run(kCmdLanguageTypeAssociations);
    VRStandInScript* script = Script();
    ASSERT_NE(script, nullptr);
    // The command above, needed to load the plug-in, already counted one call. Without this reset
    // the type associations would reach 2 in the loop instead of 1.
    GetGeneratorExport<VRStandInResetProc>(doc.get(), kStandInResetName)();
    for (const Case& c : cases) {
        Run(c.command);
        EXPECT_EQ(script->calls[c.standInExport], 1) << c.command;
    }
    // The associations get the view's window; KX stays empty on every path.
    EXPECT_EQ(script->last[kStandInTypesAssociations].parentWindow, static_cast<void*>(view->GetSafeHwnd()));
    EXPECT_EQ(VRKXGetTablesCount(), 0);
    // One proposal came from the cancelled command and one from the command that loaded the
    // plug-in; the four commands in the loop add none.
    EXPECT_EQ(g_proposals.size(), 2u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(GeneratorCommands, TheUpdateScriptNeedsAModelWithObjects)
{
    RecordingCmdUI empty(kCmdLanguageUpdateScript);
    view->OnCmdMsg(kCmdLanguageUpdateScript, CN_UPDATE_COMMAND_UI, &empty, nullptr);
    EXPECT_EQ(empty.enabled, 0);
    doc->AddObject(new CTable);
    RecordingCmdUI filled(kCmdLanguageUpdateScript);
    view->OnCmdMsg(kCmdLanguageUpdateScript, CN_UPDATE_COMMAND_UI, &filled, nullptr);
    EXPECT_EQ(filled.enabled, 1);

    // Its file dialog asks for the model to compare with; cancelled, nothing more.
    g_answer = 1;
    std::vector<CommonDialogRequest> asked;
    const CCommonDialogHook previous = SetCommonDialogHook([&](const CommonDialogRequest& request) {
        asked.push_back(request);
        CommonDialogAnswer reply;
        reply.result = IDCANCEL;
        return reply;
    });
    Run(kCmdLanguageUpdateScript);
    SetCommonDialogHook(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, CommonDialogKind::FileOpen);
    EXPECT_EQ(asked[0].title, GetDLLText(kDllComparedModelTitle));
    // The plug-in is loaded although the dialog was cancelled, so the zero below means that its
    // update entry was not called.
    ASSERT_NE(Script(), nullptr);
    EXPECT_EQ(Script()->calls[kStandInUpdate], 0);
}
