/*
 * Fills a document with a ready-made model of boxes, shows it in a diagram view inside a real
 * window and compares the result with a stored picture. The style tables are filled before the
 * model is built and the view drawn.
 */
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "tests/diagram/BoxesModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Entity, relationship, table and SQL view boxes with their rows, drawn by a
// diagram view at 1:1, look as reviewed.
TEST(BoxPicture, BoxesWithTheirRowsLookAsReviewed)
{
    // These three locals come first and are thus destroyed last, after the document and the parent
    // window that are declared below.
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();

    auto doc = std::make_unique<CMessageDoc>();
    vtest::BuildBoxesModel(*doc);

    auto* diagram = new CMessageView; // ends with its window
    doc->AddView(diagram);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 480, 360), nullptr, 0));
    ASSERT_TRUE(diagram->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 460, 330),
                                &parent, 1));
    diagram->OnInitialUpdate();
    diagram->ScrollToPosition(CPoint(0, 0));
    // Receives the reason for a mismatch, which is printed with the failure.
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*diagram, std::string(VANDREL_TEST_DATA_DIR) + "/diagram/view-boxes.png",
                                                 64, 40, &why))
        << why;
    // The child view goes with its parent here, before the document is released at the end of the
    // test.
    parent.DestroyWindow();
}
