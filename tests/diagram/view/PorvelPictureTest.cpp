// The picture of a conceptual model imported from a Porvel 4.30 export into
// the model a diagram window shows.

#include "diagram/SymbolStyles.h"
#include "diagram/view/MessageView.h"
#include "exchange/Import430MCD.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Frame : public vtest::BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CMessageDoc* current = nullptr;
};

TEST(PorvelPicture, TheImportedConceptualModelAtTheSchemasPlaces)
{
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
    frame.current = &doc;
    const std::string exported = std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel/MCD.EXP";
    ASSERT_TRUE(CImport430MCD(CString::FromUtf8(exported)).Run());
    ASSERT_NE(doc.FindObject(1, "CLIENT"), nullptr);
    view->ScrollToPosition(CPoint(0, 0));
    view->Invalidate();
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(
        *view, std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel-mcd.png", 64, 40, &why))
        << why;
    parent.DestroyWindow();
}

} // namespace
