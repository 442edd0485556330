// The diagram view's record file export: its save dialog, and the exchange
// it hands the chosen file to.

#include "diagram/DiagramState.h"
#include "diagram/ExchangeHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/CommonDialogs.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the export command twice on a conceptual model's view, with the save dialog confirmed and
// then cancelled, and checks that one export results. A dialog hook answers in place of the real
// window and keeps each request, while RecordingExchange keeps the path and the state it receives.
// Both are installed for the whole program and point at locals of the test, so the previous ones
// go back before the checks.
class RecordingExchange : public CExchangeHost {
public:
    void ExportRecords(CDiagramState* state, const CString& path) override
    {
        exports.push_back(path.ToUtf8());
        from = state;
    }
    void ReverseEngineer(CDiagramState*, int, const CString&) override {}
    std::vector<std::string> exports;
    CDiagramState* from = nullptr;
};

TEST(ExchangeExportCommand, TheChosenFileGoesToTheExchange)
{
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables styles;
    styles.CreateDefaultPens();
    styles.CreateDefaultBrushes();
    styles.GetSymbolStyles()->CreateDefaults();
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    doc.SetModelKind(CMessageDoc::kConceptual);
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    doc.AddSubModel(sub);
    doc.SetCurrentSubModelCode(1);
    RecordingExchange exchange;
    CExchangeHost* previous = SetExchangeHost(&exchange);
    auto* view = new CMessageView; // ends with its window
    doc.AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), &parent, 1));
    view->OnInitialUpdate();

    std::vector<CommonDialogRequest> asked;
    // Captured by reference, so changing it between the two commands turns the same hook from
    // confirming to cancelling.
    int answer = IDOK;
    const CCommonDialogHook previousHook = SetCommonDialogHook([&](const CommonDialogRequest& request) {
        asked.push_back(request);
        CommonDialogAnswer reply;
        reply.result = answer;
        // The path is filled in even for the cancelled dialog, so the command has to go by the
        // result and not by the presence of a path.
        reply.paths = {"/tmp/model.exp"};
        return reply;
    });
    view->OnCmdMsg(kCmdExchangeExport, CN_COMMAND, nullptr, nullptr);
    answer = IDCANCEL;
    view->OnCmdMsg(kCmdExchangeExport, CN_COMMAND, nullptr, nullptr);
    SetCommonDialogHook(previousHook);
    SetExchangeHost(previous);

    // Stops the test here if a dialog is missing, since asked[0] is read next. Two requests
    // against one export show that the cancelled run wrote nothing.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, CommonDialogKind::FileSave);
    EXPECT_EQ(asked[0].title, CString("Export Vandrel"));
    EXPECT_EQ(asked[0].defaultExt, CString("EXP"));
    EXPECT_FALSE(asked[0].readOnlyBox);
    ASSERT_EQ(asked[0].filters.size(), 2u);
    EXPECT_EQ(asked[0].filters[0].second, CString("*.exp"));
    EXPECT_EQ(exchange.exports, std::vector<std::string>{"/tmp/model.exp"});
    EXPECT_EQ(exchange.from, static_cast<CDiagramState*>(view));
    parent.DestroyWindow();
}

} // namespace
