// The main frame's mock-up export (25928) and data environment (25993)
// commands: offered with a current model view (the export also with a
// current mock-up), and a model's export reaching nothing of KX when the
// first dialog is cancelled.

#include "shell/MainFrame.h"

#include "document/MessageDoc.h"
#include "platform/kx/KxMockup.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct RecordedCmdUI : CCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
};

class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

int Enabled(CMainFrame& frame, UINT id)
{
    RecordedCmdUI ui;
    ui.m_nID = id;
    frame.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
}

} // namespace

TEST(MockupExportCommands, AreOfferedWithACurrentModelView)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CMainFrame frame;
    EXPECT_EQ(Enabled(frame, kCmdExportMockups), 0);
    EXPECT_EQ(Enabled(frame, kCmdDataEnvironment), 0);

    CMessageDoc doc;
    CPlainView view;
    doc.AddView(&view);
    frame.SetCurrentModelView(&view, FALSE);
    EXPECT_EQ(Enabled(frame, kCmdExportMockups), 1);
    EXPECT_EQ(Enabled(frame, kCmdDataEnvironment), 1);

    // A conceptual model exports nothing: KX is never started.
    VRKXStartExportProjet();
    VRKXAddCodeObjMaq(-1, "AVANT", 0);
    frame.OnExportMockups();
    EXPECT_TRUE(driver.DialogsShown().empty());
    ASSERT_NE(VRKXGetListeCodeMaq(), nullptr);
    EXPECT_STREQ(VRKXGetListeCodeMaq()[0], "AVANT");
    VRKXStartExportProjet();
    frame.SetCurrentModelView(nullptr, FALSE);
    doc.RemoveView(&view);
}
