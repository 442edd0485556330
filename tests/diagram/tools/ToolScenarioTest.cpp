/*
 * Draws six figures with the mouse tools in one diagram, edits the text by double click, then
 * saves the document and reads it into a second one. The sub-model is turned into a list of
 * strings, one per figure in drawing order, before saving and after reopening. Comparing the two
 * lists therefore checks class, rectangle, shape kind, point count, text and stacking together.
 */
#include "tests/diagram/view/ToolFixture.h"

#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/figures/Text.h"
#include "support/model/DiagramDialogDouble.h"
#include "platform/draw/TextMeasurer.h"

#include <string>
#include <vector>

using vtest::ToolTest;

namespace {

// What a figure of the sub-model is, as the scenario checks it after reopening.
std::string Describe(CFigure* figure)
{
    // The sides are written as stored, without normalising. A line drawn right to left reads
    // 360,80,260,20, so a direction lost in the file would show up.
    const CRect r = figure->GetRect();
    std::string text = std::string(figure->GetRuntimeClass()->m_lpszClassName) + " " + std::to_string(r.left) + "," +
                       std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
    if (auto* shape = dynamic_cast<CRectangle*>(figure))
        text += " kind " + std::to_string(shape->GetKind());
    if (auto* polyline = dynamic_cast<CPolyline*>(figure))
        text += " points " + std::to_string(polyline->GetPointCount());
    if (auto* free = dynamic_cast<CText*>(figure))
        text += std::string(" \"") + static_cast<const char*>(free->GetText()) + "\"";
    return text;
}

std::vector<std::string> DescribeAll(CVuePartielle* subModel)
{
    std::vector<std::string> all;
    for (int i = 0; i < subModel->GetFigureCount(CVuePartielle::kDrawingOrder); ++i)
        all.push_back(Describe(subModel->GetFigureAt(i, CVuePartielle::kDrawingOrder)));
    return all;
}

} // namespace

TEST_F(ToolTest, ScenarioDrawsEveryPlainFigureByMouseAndKeepsThemThroughSaving)
{
    // The fake is declared before the scope that points to it and so outlives it. With it, text
    // widths don't depend on the fonts of the machine.
    CFakeTextMeasurer fake;
    CTextMeasurerScope measurer{&fake};
    vtest::DiagramDialogDouble dialogs;
    doc->SetModelKind(CMessageDoc::kConceptual);

    Use(4);
    Gesture(CPoint(20, 20), CPoint(120, 80));
    Use(6);
    Gesture(CPoint(140, 20), CPoint(240, 80));
    Use(3);
    Gesture(CPoint(360, 80), CPoint(260, 20)); // drawn right to left, upwards
    // Both tools get the same three clicks, the second set 100 units lower. With y at 120 the
    // vertices are (20,120), (120,120) and (120,200), hence the bounds 20,120,120,200.
    for (int tool : {7, 8}) {
        const int y = tool == 7 ? 120 : 220;
        Use(tool);
        for (CPoint at : {CPoint(20, y), CPoint(120, y), CPoint(120, y + 80)}) {
            Drag(at.x, at.y);
            Press(at.x, at.y);
            Release(at.x, at.y);
        }
        Drag(200, y + 80);
        view->OnRButtonDown(MK_RBUTTON, Client(200, y + 80));
    }
    dialogs.annotationText = [](CString& text, int) {
        text = "Bonne\r\nnuit"; // the default style's font has 5-unit fake cells: 25 for the longer line
        return TRUE;
    };
    Use(9);
    Press(300, 200);
    Release(300, 200);
    // Rectangle, ellipse, line, polyline, polygon and text, in that order, which puts the text at
    // index 5.
    ASSERT_EQ(FigureCount(), 6);
    auto* text = dynamic_cast<CText*>(sub->GetFigureAt(5, CVuePartielle::kDrawingOrder));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetRect().Width(), 25 + 30); // it fits its longer line

    // A double click with the selection tool edits it.
    Use(1);
    // A real double click is preceded by a press and a release, so these are sent first. The point
    // is 10 right of and 5 below the text's corner, to land on it.
    Press(310, 205);
    Release(310, 205);
    // The new answer must be in place before the double click; with the old one the text would
    // stay the same and the edit couldn't be seen.
    dialogs.annotationText = [](CString& text, int) {
        text = "Bonjour\r\nmonde";
        return TRUE;
    };
    view->OnLButtonDblClk(MK_LBUTTON, Client(310, 205));
    EXPECT_EQ(text->GetText(), "Bonjour\r\nmonde");

    const std::vector<std::string> drawn = DescribeAll(sub);
    const std::vector<std::string> expected = {
        "CRectangle 20,20,120,80 kind 0",
        "CRectangle 140,20,240,80 kind 2",
        "CRectangle 360,80,260,20 kind 3",
        "CPolyline 20,120,120,200 points 3",
        "CPolyline 20,220,120,300 points 3",
    };
    ASSERT_EQ(drawn.size(), 6u);
    // The text is left out of the exact comparison because its right and bottom sides come from
    // measuring. The next check matches just the start of its description, as rfind from position
    // 0 can only find a prefix.
    EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 5), expected);
    EXPECT_EQ(drawn[5].rfind("CText 300,200,", 0), 0u) << drawn[5];

    vtest::TempDir dir;
    const std::string path = dir.Path() + "/Dessin.mcd";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // A separate document, so what is compared below can only have come from the file.
    CMessageDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    CVuePartielle* back = reopened.GetFirstSubModel();
    ASSERT_NE(back, nullptr);
    // Here the text's full rectangle and content count too, for drawn was taken after the edit.
    EXPECT_EQ(DescribeAll(back), drawn);
}
