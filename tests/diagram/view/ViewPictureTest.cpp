// A model with every plain figure and two sub-models, opened in a diagram
// view at 1:1, looks as reviewed.
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/figures/Text.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/ui/TestDriver.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The data directory is fixed at build time; the reference picture is read from the same folder.
const std::string kFixture = std::string(VANDREL_TEST_DATA_DIR) + "/diagram/shapes.mcd";

// Writes the fixture: every plain figure in "Principal", a rectangle and a text in "Détail".
void WriteShapesModel(const std::string& path)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    auto* main = new CVuePartielle("Principal");
    // The test relies on these ids: it expects sub-model 1 at opening and later fetches sub-model
    // 2.
    main->SetId(1);
    doc.AddSubModel(main);
    auto* detail = new CVuePartielle("Détail");
    detail->SetId(2);
    doc.AddSubModel(detail);
    doc.SetCurrentSubModelCode(1);
    auto add = [](CVuePartielle* in, CFigure* figure, CRect rect) {
        in->AddFigure(figure, FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    };
    // The kind also serves as the column number: each step moves the figure 120 to the right, and
    // a width of 100 leaves a gap of 20.
    for (int kind : {CRectangle::kRectangle, CRectangle::kRoundRect, CRectangle::kEllipse, CRectangle::kLine})
        add(main, new CRectangle(kind), CRect(20 + 120 * kind, 20, 120 + 120 * kind, 90));
    auto* text = new CText;
    text->SetText("Deux\r\nlignes");
    add(main, text, CRect(20, 130, 100, 170));
    auto* note = new CAnnotation;
    note->SetText("Une note");
    add(main, note, CRect(140, 130, 172, 162));
    for (int kind : {CPolyline::kOpen, CPolyline::kPolygon}) {
        auto* poly = new CPolyline(kind);
        // Kinds that are one apart lie 150 apart, more than the width of 100, so the two polylines
        // do not overlap.
        const POINT points[] = {{240 + 150 * kind, 130}, {340 + 150 * kind, 160}, {280 + 150 * kind, 240}};
        poly->AddPoints(points, 3);
        // The three points already give the polyline its place, so an empty rectangle is passed.
        add(main, poly, CRect());
        poly->Invalidate();
    }
    add(detail, new CRectangle(CRectangle::kRectangle), CRect(30, 30, 200, 120));
    auto* other = new CText;
    other->SetText("Second sous-modèle");
    add(detail, other, CRect(40, 150, 220, 180));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A failure here leaves this function but not its caller, which is why the test checks for the
    // file itself.
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
}

} // namespace

TEST(ViewPicture, ShapesModelOpensAtOneToOneAndLooksAsReviewed)
{
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    // The style tables are filled before the model is opened and outlive the document, which is
    // declared later.
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    // An ordinary run reads the stored model. It is written when it is missing and the variable is
    // set, so renewing it means deleting the old file first.
    if (!std::filesystem::exists(kFixture) && std::getenv("VANDREL_UPDATE_PICTURES"))
        WriteShapesModel(kFixture);
    ASSERT_TRUE(std::filesystem::exists(kFixture));

    auto doc = std::make_unique<CMessageDoc>();
    doc->SetInteractive(FALSE);
    ASSERT_TRUE(doc->OnOpenDocument(kFixture.c_str()));
    ASSERT_EQ(doc->GetSubModelCount(), 2);
    auto* view = new CMessageView; // ends with its window
    doc->AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 620, 300),
                             &parent, 1));
    view->OnInitialUpdate();
    // Fixes the origin, so the picture does not depend on where the view first scrolled.
    view->ScrollToPosition(CPoint(0, 0));
    EXPECT_EQ(view->GetZoom(), 7);
    // The active sub-model is dereferenced in the next two checks.
    ASSERT_NE(view->GetActiveSubModel(), nullptr);
    EXPECT_EQ(view->GetActiveSubModel()->GetCode(), 1);
    // Four rectangle kinds, a text, a note and two polylines.
    EXPECT_EQ(view->GetActiveSubModel()->GetDrawingOrder().GetSize(), 8);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, std::string(VANDREL_TEST_DATA_DIR) + "/diagram/view-shapes.png",
                                                 64, 40, &why))
        << why;

    // The second sub-model shows in the same view.
    view->ActivateSubModel(doc->GetSubModelById(2));
    EXPECT_EQ(view->GetFigureCount(), 2);
    // The document was saved with code 1 as current, so switching the view must also update the
    // document.
    EXPECT_EQ(doc->GetCurrentSubModelCode(), 2);
    // Destroying the parent takes the child view with it, while the document and the style tables
    // still exist.
    parent.DestroyWindow();
}
