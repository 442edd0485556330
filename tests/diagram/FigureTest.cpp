#include "diagram/Figure.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/SymbolStyles.h"
#include "document/MessageDoc.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vtest::Load;
using vtest::Store;

// A figure kind whose default shared style is not 0.
class CStyledFigure : public CFigure {
public:
    CStyledFigure() { SetStyleIndex(19); }
};

class Figures : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
    }
    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
};

// id 7 | reserved | rect (10,20)-(110,70) | sub-model 3 | icon 9 | reserved | shared | pending 0
const std::string kFigureBytes = "07 00 00 00 00 00 0A 00 14 00 6E 00 46 00 03 00 09 00 00 00 00 00 01 00 00 00";

} // namespace

TEST_F(Figures, ArchiveAtCurrentVersionAndInClipboardMode)
{
    CFigure figure;
    figure.SetId(7);
    figure.SetRect(10, 20, 110, 70);
    figure.SetSubModelId(3);
    figure.SetUpdatePending(FALSE);
    // The icon id is stored as it is; the icon itself lives in the document.
    CIconeLibre icon;
    icon.SetId(9);
    figure.SetAttachedIcon(&icon);
    const auto bytes = Store(doc, [&](CArchive& ar) { figure.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), kFigureBytes);

    CFigure back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetRect(), CRect(10, 20, 110, 70));
    EXPECT_EQ(back.GetAttachedIconId(), 9u);
    EXPECT_FALSE(back.IsUpdatePending());
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), kFigureBytes);

    // Pasted figures get new ids: the clipboard leaves the icon id out.
    doc.SetClipboardMode(TRUE);
    const auto clip = Store(doc, [&](CArchive& ar) { figure.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(clip), "07 00 00 00 00 00 0A 00 14 00 6E 00 46 00 03 00 00 00 01 00 00 00");
    CFigure pasted;
    Load(doc, clip, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetAttachedIconId(), 0u);
}

TEST_F(Figures, StyleKindsAndOlderVersions)
{
    // A shared style is not stored: the reader keeps its class's default.
    CFigure shared;
    shared.SetStyleIndex(24);
    const auto sharedBytes = Store(doc, [&](CArchive& ar) { shared.Serialize(ar); });
    CStyledFigure styled;
    Load(doc, sharedBytes, [&](CArchive& ar) { styled.Serialize(ar); });
    EXPECT_EQ(styled.GetStyleIndex(), 19);

    // An own style travels by value and reads back as the figure's own.
    CFigure own;
    auto* style = new CStyleSymbole;
    style->m_nPen = 1;
    style->m_nBrush = 2;
    style->m_nRelief = 5;
    own.SetStyle(style);
    const auto ownBytes = Store(doc, [&](CArchive& ar) { own.Serialize(ar); });
    CStyledFigure readOwn;
    Load(doc, ownBytes, [&](CArchive& ar) { readOwn.Serialize(ar); });
    EXPECT_EQ(readOwn.GetStyleIndex(), -1);
    ASSERT_NE(readOwn.GetStyle(), nullptr);
    EXPECT_EQ(readOwn.GetStyle()->m_nRelief, 5);
    EXPECT_EQ(readOwn.GetStyle()->m_nPen, 1);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { readOwn.Serialize(ar); })), vtest::Hex(ownBytes));

    // Before 121 there is no update flag, and every figure is to be updated.
    doc.SetFileVersion(120);
    CFigure old;
    const auto v120 = Store(doc, [&](CArchive& ar) { shared.Serialize(ar); });
    EXPECT_EQ(v120.size(), sharedBytes.size() - 2);
    Load(doc, v120, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_TRUE(old.IsUpdatePending());

    // Before 100: no id, rectangle, sub-model or icon, but the old placement list.
    doc.SetFileVersion(99);
    CFigure legacy;
    Load(doc, {0, 0, 0, 0, 1, 0, 0, 0}, [&](CArchive& ar) { legacy.Serialize(ar); });
    EXPECT_EQ(legacy.GetId(), 0);
    EXPECT_TRUE(legacy.GetPlacementList().IsEmpty());
    EXPECT_TRUE(legacy.IsUpdatePending());
}

TEST_F(Figures, HandlesOfUprightAndReversedRectangles)
{
    CFigure figure;
    figure.SetRect(10, 20, 31, 41); // centre (20, 30)
    const struct {
        int handle;
        CPoint point;
        CRect movedTo50x60;
        int cursor;
    } cases[] = {
        {1, {10, 20}, {50, 60, 31, 41}, IDC_SIZENWSE}, {2, {20, 20}, {10, 60, 31, 41}, IDC_SIZENS},
        {3, {31, 20}, {10, 60, 50, 41}, IDC_SIZENESW}, {4, {31, 30}, {10, 20, 50, 41}, IDC_SIZEWE},
        {5, {31, 41}, {10, 20, 50, 60}, IDC_SIZENWSE}, {6, {20, 41}, {10, 20, 31, 60}, IDC_SIZENS},
        {7, {10, 41}, {50, 20, 31, 60}, IDC_SIZENESW}, {8, {10, 30}, {50, 20, 31, 41}, IDC_SIZEWE},
        {0, {10, 20}, {50, 60, 31, 41}, IDC_SIZENWSE}, {9, {10, 20}, {50, 60, 31, 41}, IDC_SIZENWSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(figure.GetHandle(c.handle), c.point);
        EXPECT_EQ(figure.GetHandleRect(c.handle, 50, 60), c.movedTo50x60);
        EXPECT_EQ(figure.GetHandleCursor(c.handle), c.cursor);
        EXPECT_EQ(figure.HitTest(c.point.x + 2, c.point.y - 3, TRUE), c.handle >= 1 && c.handle <= 8 ? c.handle : 1);
    }
    EXPECT_EQ(figure.HitTest(20, 25, TRUE), 0);
    EXPECT_EQ(figure.HitTest(30, 40, FALSE), 1);
    EXPECT_EQ(figure.HitTest(31, 40, FALSE), 0);

    // A line drawn leftwards: no hit inside its stored rectangle, but the
    // normalised tests work, and the diagonal cursors swap.
    CFigure line;
    line.SetRect(100, 10, 40, 50);
    EXPECT_EQ(line.HitTest(60, 30, FALSE), 0);
    EXPECT_TRUE(line.ContainsPoint(CPoint(60, 30)));
    EXPECT_FALSE(line.ContainsPoint(CPoint(100, 30)));
    EXPECT_TRUE(line.Intersects(CRect(90, 40, 200, 200)));
    EXPECT_EQ(line.GetHandleCursor(1), IDC_SIZENESW);
    EXPECT_EQ(line.GetHandleCursor(3), IDC_SIZENWSE);
    EXPECT_EQ(line.GetCenter(), CPoint(70, 30));

    // A flat figure counts one unit high when tested for inclusion.
    CFigure flat;
    flat.SetRect(10, 10, 30, 10);
    EXPECT_TRUE(flat.IsInsideRect(CRect(0, 0, 40, 11)));
    EXPECT_FALSE(flat.IsInsideRect(CRect(0, 0, 40, 10)));
    CPoint p(0, 99);
    flat.ClipPointToBody(p);
    EXPECT_EQ(p, CPoint(10, 10));
}

TEST_F(Figures, SegmentToleranceFollowsThePen)
{
    CFigure line; // style 0: pen of width 1, so 7 units either side
    const struct {
        CPoint point, from, to;
        BOOL hit;
    } cases[] = {
        {{50, 16}, {0, 10}, {100, 10}, TRUE},  {{50, 18}, {0, 10}, {100, 10}, FALSE},
        {{16, 50}, {10, 0}, {10, 100}, TRUE},  {{18, 50}, {10, 0}, {10, 100}, FALSE},
        // Exactly as high as half its width: the horizontal band.
        {{50, 31}, {0, 0}, {100, 50}, TRUE},   {{50, 33}, {0, 0}, {100, 50}, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(line.HitTestSegment(c.point, c.from, c.to, 0), c.hit);
    }
    // A wider pen widens the band: (5 + 13) / 2 = 9.
    auto* wide = new CStyleSymbole;
    wide->m_nPen = tables.AddPen(PS_SOLID, 5, 0);
    line.SetStyle(wide);
    EXPECT_TRUE(line.HitTestSegment(CPoint(50, 18), CPoint(0, 10), CPoint(100, 10), 0));
    EXPECT_EQ(line.GetDrawBounds(), CRect(-5, -5, 5, 5));
}

TEST_F(Figures, TrackerInvertsHandleSquaresAndSkipsZeroCoordinates)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(60, 40, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 60, 40, WHITENESS);

    CFigure figure;
    figure.SetRect(0, 10, 40, 30); // the handles on the left edge have x = 0
    figure.DrawTracker(&dc, 2);
    // Red inverted over white gives cyan, over exactly 7 x 7 pixels.
    EXPECT_EQ(dc.GetPixel(40, 10), RGB(0, 255, 255));
    EXPECT_EQ(dc.GetPixel(37, 7), RGB(0, 255, 255));
    EXPECT_EQ(dc.GetPixel(43, 13), RGB(0, 255, 255));
    EXPECT_EQ(dc.GetPixel(44, 10), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(20, 30), RGB(0, 255, 255));
    EXPECT_EQ(dc.GetPixel(1, 20), RGB(255, 255, 255));
    // Drawing again erases; state 0 draws nothing.
    figure.DrawTracker(&dc, 2);
    figure.DrawTracker(&dc, 0);
    EXPECT_EQ(dc.GetPixel(40, 10), RGB(255, 255, 255));

    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(figure.DrawHandleRect(&dc, 5, 30, 25, 2, 3), CRect(0, 10, 32, 28));
    EXPECT_EQ(dc.GetPixel(31, 20), RGB(0, 0, 0));
    dc.SelectObject(old);
}

TEST_F(Figures, AttachedIconFollowsItsFigure)
{
    auto* figure = new CFigure;
    figure->CreateFigure(&doc);
    figure->SetRect(20, 50, 120, 100);
    figure->AttachIcon("ICO00001.ICO");
    CFigure* icon = figure->GetAttachedIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(static_cast<CIconeLibre*>(icon)->GetOwnerId(), figure->GetId());
    // Left of and above the corner, never below 0.
    EXPECT_EQ(icon->GetRect(), CRect(0, 18, 32, 50));
    figure->AttachIcon("ICO00002.ICO"); // one icon only
    EXPECT_EQ(figure->GetAttachedIcon(), icon);

    // The current rectangle again changes nothing.
    figure->SetModified(FALSE);
    figure->MoveTo(CRect(20, 50, 120, 100));
    EXPECT_FALSE(figure->IsModified());

    figure->MoveTo(CRect(2, 60, 102, 110));
    EXPECT_TRUE(figure->IsModified());
    EXPECT_EQ(icon->GetRect(), CRect(0, 28, 14, 60));

    // The icon dies with its figure.
    const LONG iconId = icon->GetId();
    doc.DeleteObject(figure, 99);
    EXPECT_EQ(doc.FindFigureById(iconId), nullptr);
}

TEST_F(Figures, CloneGivesTheCopyItsOwnStyle)
{
    CFigure original;
    original.SetId(4);
    original.SetRect(1, 2, 3, 4);
    original.SetSubModelId(6);
    auto* style = new CStyleSymbole;
    style->m_nRelief = 2;
    original.SetStyle(style);

    CVRObject* copy = nullptr;
    original.Clone(&copy, 0, 0, FALSE);
    auto* figure = static_cast<CFigure*>(copy);
    EXPECT_EQ(figure->GetRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(figure->GetSubModelId(), 0); // only with identity
    ASSERT_NE(figure->GetStyle(), nullptr);
    EXPECT_NE(figure->GetStyle(), original.GetStyle());
    EXPECT_EQ(figure->GetStyle()->m_nRelief, 2);
    delete figure;
    EXPECT_EQ(original.GetStyle()->m_nRelief, 2);

    CVRObject* same = nullptr;
    original.SetStyleIndex(12);
    original.Clone(&same, 0, 0, TRUE);
    EXPECT_EQ(static_cast<CFigure*>(same)->GetStyleIndex(), 12);
    EXPECT_EQ(static_cast<CFigure*>(same)->GetSubModelId(), 6);
    EXPECT_EQ(static_cast<CFigure*>(same)->GetStyle(), tables.GetSymbolStyle(12));
    delete same;
}
