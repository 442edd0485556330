// The picture of a generated logical model's diagram.

#include "diagram/view/MessageView.h"
#include "platform/ui/TestDriver.h"
#include "tests/transform/DrawnModels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vtest::DrawnOrders;
using vtest::Generated;

TEST(FigurePlacement, TheGeneratedDiagramOfTheOrdersLooksLikeTheConceptualOne)
{
    DrawnOrders model;
    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    // The boxes lay their rows out, as when the view rebuilds its figures after a run.
    for (const char* name : {"CLIENT", "COMMANDE"})
        logical.Box(name)->Invalidate();
    auto* view = new CMessageView; // ends with its window
    logical.doc.AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 660, 500), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 640, 480),
                             &parent, 1));
    view->OnInitialUpdate();
    view->ScrollToPosition(CPoint(0, 0));
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(
        *view, std::string(VANDREL_TEST_DATA_DIR) + "/transform/generated-orders.png", 64, 40, &why))
        << why;
    parent.DestroyWindow();
}

} // namespace
