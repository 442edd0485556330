// The view's "Générer script &triggers..." reaches the installed database generations with the view.

#include "diagram/DatabaseGenerationHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/core/CommandIds.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the view handed to each trigger run, so a test can check the number of runs and their
// argument together. The other overrides do nothing or return empty strings.
struct GenerationsDouble : CDatabaseGenerationHost {
    std::vector<CDiagramState*> triggerRuns;
    void GenerateScript(CDiagramState*) override {}
    void GenerateTriggers(CDiagramState* view) override { triggerRuns.push_back(view); }
    CString GetProcedureHeader(CRegleGestion*, CDriverSGBD*, CTransformationMLDMPD*) override { return CString(); }
    CString GetParameterTypeText(CMessageLink*, CDriverSGBD*, CTransformationMLDMPD*) override { return CString(); }
};

TEST(TriggerCommand, ReachesTheGenerationsWithTheView)
{
    vtest::ApplicationWithTools app;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetInteractive(FALSE);
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    doc.AddSubModel(sub);
    doc.SetCurrentSubModelCode(1);
    auto* view = new CMessageView; // ends with its window
    doc.AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 180), &parent, 1));
    view->OnInitialUpdate();

    GenerationsDouble generations;
    // The installer returns the host that was there before. It is put back right after the
    // command, because the double is a local and a host pointer left on it would dangle once the
    // test ends.
    CDatabaseGenerationHost* previous = SetDatabaseGenerationHost(&generations);
    view->OnCmdMsg(kCmdGenerateTriggersScript, CN_COMMAND, nullptr, nullptr);
    SetDatabaseGenerationHost(previous);
    // Comparing with a one-element list proves exactly one run, made with this very view.
    EXPECT_EQ(generations.triggerRuns, std::vector<CDiagramState*>{view});
    // The child view ends here with its parent, while the document it was added to still exists.
    parent.DestroyWindow();
}

} // namespace
