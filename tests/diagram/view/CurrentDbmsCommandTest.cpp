// "&Sélectionner le SGBD courant..." of a logical model's view: the choice
// goes to the generation host for the view's document.

#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/core/CommandIds.h"
#include "support/view/ToolApplication.h"
#include "tests/dbgen/GenerationDialogDouble.h"

#include <gtest/gtest.h>

TEST(CurrentDbmsCommand, TheViewAsksTheGenerationHostForItsDocument)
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

    // Without a host the command does nothing.
    view->OnCmdMsg(kCmdSelectDbms, CN_COMMAND, nullptr, nullptr);

    std::vector<CMessageDoc*> asked;
    {
        vtest::GenerationDialogDouble host;
        host.currentDbms = [&](CMessageDoc* document, CString*) {
            asked.push_back(document);
            return IDOK;
        };
        view->OnCmdMsg(kCmdSelectDbms, CN_COMMAND, nullptr, nullptr);
    }
    EXPECT_EQ(asked, std::vector<CMessageDoc*>{&doc});
    parent.DestroyWindow();
}
