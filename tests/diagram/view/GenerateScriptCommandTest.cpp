// "&Générer script...\tCtrl+G" of a logical model's view: the view hands
// itself to the installed database generations.

#include "diagram/DatabaseGenerationHost.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/core/CommandIds.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that the script command passes the view itself to the installed generation host, exactly
// once. The command is sent first without the double, then with it, and the recorded list must
// hold that single view. Only GenerateScript records; the generations not overridden here keep the
// base class's behaviour.
class RecordedGenerations : public CDatabaseGenerationHost {
public:
    void GenerateScript(CDiagramState* view) override { views.push_back(view); }
    CString GetProcedureHeader(CRegleGestion*, CDriverSGBD*, CTransformationMLDMPD*) override { return CString(); }
    CString GetParameterTypeText(CMessageLink*, CDriverSGBD*, CTransformationMLDMPD*) override { return CString(); }
    std::vector<CDiagramState*> views;
};

TEST(GenerateScriptCommand, TheViewRunsTheGenerationOnItself)
{
    vtest::ApplicationWithTools app;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetInteractive(FALSE);
    auto* view = new CMessageView; // ends with its window
    doc.AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), &parent, 1));
    view->OnInitialUpdate();

    // Without generations the command does nothing.
    view->OnCmdMsg(kCmdGenerateScript, CN_COMMAND, nullptr, nullptr);

    RecordedGenerations generations;
    CDatabaseGenerationHost* previous = SetDatabaseGenerationHost(&generations);
    view->OnCmdMsg(kCmdGenerateScript, CN_COMMAND, nullptr, nullptr);
    // The double is a local, so the previous host goes back before it is destroyed.
    SetDatabaseGenerationHost(previous);
    // Comparing whole lists checks the count as well: a second call would give two entries and
    // fail.
    EXPECT_EQ(generations.views, std::vector<CDiagramState*>{view});
    parent.DestroyWindow();
}

} // namespace
