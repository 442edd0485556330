// The picture of a conceptual model imported from a Porvel 4.30 export into
// the model a diagram window shows.

#include "diagram/SymbolStyles.h"
#include "diagram/view/MessageView.h"
#include "exchange/Import430MCD.h"
#include "foundation/SharedUtilities.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands in for the application's main frame: the override answers with whatever document the test
// puts in current, and with null until then.
class Frame : public vtest::BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CMessageDoc* current = nullptr;
};

// The same picture whether the window painted at every check of the run or
// only once it ended.
TEST(PorvelPicture, TheImportedConceptualModelAtTheSchemasPlaces)
{
    // Both passes are held against one reference picture, so painting in the middle of the import
    // must not change the final view. 0 pumps at every check, -1 never during the run.
    for (const int interval : {0, -1}) {
        vtest::IsolatedSettings settings;
        vtest::InstalledApplication app;
        vtest::InstalledStyleTables tables;
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        Frame frame;
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(1);
        auto* view = new CMessageView; // ends with its window
        doc.AddView(view);
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 660, 500), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 640, 480),
                                 &parent, 1));
        view->OnInitialUpdate();
        // The import below is given only a file path; the document to fill is the one the frame
        // reports, so this comes before Run.
        frame.current = &doc;
        const std::string exported = std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel/MCD.EXP";
        const auto previous = SetPumpIntervalForTests(interval);
        const BOOL imported = CImport430MCD(CString::FromUtf8(exported)).Run();
        // Put back before the assertion: a failing ASSERT_TRUE returns from the test at once and
        // would leave the changed interval to later tests.
        SetPumpIntervalForTests(previous);
        ASSERT_TRUE(imported);
        ASSERT_NE(doc.FindObject(1, "CLIENT"), nullptr);
        view->ScrollToPosition(CPoint(0, 0));
        view->Invalidate();
        std::string why;
        // EXPECT, not ASSERT, so that a mismatch still reaches DestroyWindow and the other
        // interval is tried too.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            *view, std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel-mcd.png", 64, 40, &why))
            << why << (interval < 0 ? " (no pump during the run)" : " (a pump at every check)");
        // Takes the child view down with it while doc, a local of this pass, still exists.
        parent.DestroyWindow();
    }
}

} // namespace
