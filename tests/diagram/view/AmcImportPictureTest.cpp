// The picture of a logical model imported from an AMC*Designor file that
// carries its diagram's graphics.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "exchange/AmcReader.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <string>

// Sets up an application, style tables, a document and a view in a real window, lets the reader
// import into that view, then compares what the view shows with a stored picture.
TEST(AmcImportPicture, TheLogicalFileIsDrawnWhereItsGraphicsPutIt)
{
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    // Any message box raised during the import is answered No at once instead of waiting for a
    // user. The former handler is kept because the setting outlives this test.
    const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDNO; });

    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    doc.SetModelKind(CMessageDoc::kLogical);
    auto* sub = new CVuePartielle("Principal");
    // The id has to match the code made current below, which is how the document finds this
    // sub-model.
    sub->SetId(1);
    doc.AddSubModel(sub);
    doc.SetCurrentSubModelCode(1);
    auto* view = new CMessageView; // ends with its window
    doc.AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 920, 360), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 900, 340),
                             &parent, 1));
    view->OnInitialUpdate();

    const CString path = CString::FromAnsi(std::string(VANDREL_TEST_DATA_DIR) + "/import/amc/LOGIQUEG.MCD");
    // Declared outside the inner block so that the open file outlives the reader that holds a
    // pointer to it.
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::shareDenyWrite)); // others read the fixtures meanwhile
    {
        CAmcReaderMLR reader(path, &file);
        reader.SetTarget(view);
        EXPECT_EQ(reader.Run(), 1);
    }
    // The stored picture starts at the diagram's origin, so the view is brought back there before
    // comparing.
    view->ScrollToPosition(CPoint(0, 0));
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(
        *view, std::string(VANDREL_TEST_DATA_DIR) + "/diagram/amc-logical-import.png", 64, 40, &why))
        << why;
    // Destroying the parent takes the child view with it, while the document the view belongs to
    // still exists.
    parent.DestroyWindow();
    SetMessageBoxHandler(previous);
}
