/*
 * Tests the object figure of named objects: its archive bytes, display options, cloning, size
 * limits, copies into sub-models and bubble text. The fixture provides a document with sub-model 1
 * and one object named CLIENT. Tests that need the figure inside a sub-model go through AddFigure,
 * while those about geometry or archiving use local figures and set just the fields they need.
 * Options are read from the figure first, then its sub-model, then the document, so several tests
 * depend on which level has a record of its own.
 */
#include "records/OptionsAffichage.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vtest::Load;
using vtest::Store;

// A named object drawn by the object figure of named objects.
class CNamed : public CMethodObject {
public:
    // AddFigure and CreateFigure get their figure from here, which is what makes the static_casts
    // to CViewerMethodObject in the tests valid.
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// A work station (type code 69), drawn as a named object.
class CStation : public CNamed {
public:
    // The drawing is the same as for its base class; the type code alone makes CopyToView place a
    // station in the row instead of applying the offset.
    CStation() { SetTypeCode(69); }
};

class ObjectFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
        object = new CNamed;
        object->SetName("CLIENT");
        doc.AddObject(object);
    }
    // Adds a figure of the fixture's object to the given sub-model. Repeated calls show the same
    // object several times, so a test can have more than one figure for it.
    CViewerMethodObject* Show(CVuePartielle* in, CRect rect)
    {
        auto* figure = static_cast<CViewerMethodObject*>(in->AddFigure(object, FALSE));
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }

    // Members are destroyed in reverse order, so the document and its figures go before the bubble
    // frame and the style tables they may still refer to.
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
    CNamed* object = nullptr;     // owned by the document
};

// Figure part: id 7, reserved, rect (10,20)-(110,70), sub-model 3, icon 0, reserved, shared style, not pending |
// line height 12 | object 5 | always shown 1 | no own options | minimum 120 x 0 | 2 lines | centred | keep aspect
const std::string kFigureBytes = "07 00 00 00 00 00 0A 00 14 00 6E 00 46 00 03 00 00 00 00 00 00 00 01 00 00 00 "
                                 "0C 00 05 00 00 00 01 00 00 00 78 00 00 00 02 00 01 00 01 00";

} // namespace

TEST_F(ObjectFigures, ArchiveRoundTripsWithAndWithoutOwnOptions)
{
    CViewerMethodObject figure;
    figure.SetId(7);
    figure.SetRect(10, 20, 110, 70);
    figure.SetSubModelId(3);
    figure.SetUpdatePending(FALSE);
    figure.SetLineHeight(12);
    CNamed shown;
    shown.SetId(5);
    // The archive holds the object's id, 5, and not the object, which is why a local object that
    // is not in the document will do here.
    figure.SetObject(&shown);
    figure.SetAlwaysShown(1);
    figure.SetMinimumSize(120, 0);
    figure.SetNameLines(2);
    figure.SetNameAlignment(1);
    figure.SetKeepAspect(TRUE);
    const auto bytes = Store(doc, [&](CArchive& ar) { figure.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), kFigureBytes);

    // Storing the loaded figure again and comparing the bytes also covers fields that have no
    // check of their own.
    CViewerMethodObject back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetModelObjectId(), 5);
    EXPECT_EQ(back.GetMinimumWidth(), 120);
    EXPECT_EQ(back.GetNameLines(), 2);
    EXPECT_FALSE(back.GetOwnOptions());
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), kFigureBytes);

    // Own options: the flag 1, then the kind, the count and the 56 words.
    figure.SetDisplayOption(5, 1);
    const auto withOptions = Store(doc, [&](CArchive& ar) { figure.Serialize(ar); });
    ASSERT_EQ(withOptions.size(), bytes.size() + 2 + 2 + 2 * COptionsAffichage::kOptionCount);
    // Offset 34 is the 26 bytes of the figure part plus line height (2), object id (4) and always
    // shown (2). The six bytes from there are the flag 1, the kind 1 and the count 0x38, which is
    // 56.
    EXPECT_EQ(vtest::Hex({withOptions.begin() + 34, withOptions.begin() + 40}), "01 00 01 00 38 00");
    CViewerMethodObject again;
    Load(doc, withOptions, [&](CArchive& ar) { again.Serialize(ar); });
    ASSERT_TRUE(again.GetOwnOptions());
    // With TRUE the stored value is returned as it is; with FALSE, option 0 can turn the answer
    // into 1.
    EXPECT_EQ(again.GetDisplayOption(5, TRUE), 1);
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { again.Serialize(ar); }), withOptions);
}

TEST_F(ObjectFigures, DisplayOptionsComeFromFigureSubModelOrDocument)
{
    CViewerMethodObject* figure = Show(sub, CRect(0, 0, 60, 50));
    doc.GetDisplayOptions()->SetOption(4, 1);
    EXPECT_EQ(figure->GetDisplayOption(4, TRUE), 1); // the document's
    // Once the sub-model has a record, it replaces the document's entirely: option 4 reads 0
    // although the document still has 1. The levels are not merged.
    auto* own = new COptionsAffichage;
    sub->SetOwnDisplayOptions(own);
    EXPECT_EQ(figure->GetDisplayOption(4, TRUE), 0); // the sub-model's
    own->SetOption(7, 0);
    own->SetOption(0, 1);
    EXPECT_EQ(figure->GetDisplayOption(7, FALSE), 1); // option 0 turns every option on
    EXPECT_EQ(figure->GetDisplayOption(7, TRUE), 0);

    // One change and the figure keeps a private copy of what it showed.
    figure->SetDisplayOption(22, 0);
    // Option 7 was 0 when the private copy was made. Changing the sub-model afterwards must not
    // reach the figure, which shows that it holds a copy and not a reference.
    own->SetOption(7, 1);
    EXPECT_EQ(figure->GetDisplayOption(7, TRUE), 0);
    EXPECT_TRUE(figure->IsDetailShown()); // option 22 is off, but option 0 is on in the copy
    EXPECT_EQ(figure->GetOwnOptions()->GetOption(22, TRUE), 0);
}

TEST_F(ObjectFigures, CloneCopiesTheObjectOnlyWithIdentity)
{
    CViewerMethodObject* figure = Show(sub, CRect(0, 0, 60, 50));
    figure->SetLineHeight(9);
    figure->SetMinimumSize(70, 40);
    // Setting one option gives the figure its own record, so that the clone has one to copy.
    figure->SetDisplayOption(3, 0);
    for (BOOL identity : {TRUE, FALSE}) {
        SCOPED_TRACE(identity);
        // Clone receives a null pointer and creates the copy itself; the test owns the result and
        // deletes it at the end of the pass.
        CVRObject* copy = nullptr;
        figure->Clone(&copy, 0, 0xFFFF, identity);
        auto* clone = static_cast<CViewerMethodObject*>(copy);
        EXPECT_EQ(clone->GetModelObjectId(), identity ? object->GetId() : 0);
        EXPECT_EQ(clone->GetLineHeight(), 9);
        EXPECT_EQ(clone->GetMinimumWidth(), 70);
        ASSERT_TRUE(clone->GetOwnOptions());
        // The clone needs its own record. If both figures shared one, deleting the clone in the
        // first pass would leave the figure with a dangling pointer in the second.
        EXPECT_NE(clone->GetOwnOptions(), figure->GetOwnOptions());
        EXPECT_EQ(clone->GetOwnOptions()->GetOption(3, TRUE), 0);
        delete copy;
    }
}

TEST_F(ObjectFigures, CreatedFiguresHaveAMinimumSize)
{
    // The width decides. At 40 it is too small, so the size becomes 55 by 45, even though the
    // height of 60 was larger than that. At 55 or more both dimensions stay as drawn.
    const struct {
        CRect drawn, expected;
    } cases[] = {
        {CRect(10, 10, 50, 70), CRect(10, 10, 65, 55)},  // 40 x 60: both reset
        {CRect(10, 10, 70, 60), CRect(10, 10, 70, 60)},  // 60 x 50 kept
        {CRect(70, 60, 10, 10), CRect(10, 10, 70, 60)},  // drawn backwards: normalised
        {CRect(10, 10, 65, 100), CRect(10, 10, 65, 100)}, // 55 wide is enough
    };
    for (const auto& c : cases) {
        CViewerMethodObject figure;
        figure.SetRect(c.drawn.left, c.drawn.top, c.drawn.right, c.drawn.bottom);
        figure.EnsureMinimumSize();
        EXPECT_EQ(figure.GetRect(), c.expected);
    }
}

TEST_F(ObjectFigures, ResizingStopsAtTheMinimumSize)
{
    // The position is that of the handle before the drag and the last two numbers are the
    // movement. In the first row the right edge would go from 300 to 150, leaving a width of 50,
    // so it stops at 100 + 120 = 220. The edge opposite the handle stays in place.
    const struct {
        int handle, x, y, dx, dy;
        CRect expected;
    } cases[] = {
        {4, 300, 25, -150, 0, CRect(100, 0, 220, 50)}, // right edge leftwards: left + 120
        {8, 100, 25, 150, 0, CRect(180, 0, 300, 50)},  // left edge rightwards: right - 120
        {6, 200, 50, 0, -45, CRect(100, 0, 300, 30)},  // bottom edge up: top + 30
        {4, 300, 25, 50, 0, CRect(100, 0, 350, 50)},   // growing is free
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        CViewerMethodObject figure;
        figure.SetRect(100, 0, 300, 50);
        figure.SetMinimumSize(120, 30);
        figure.MoveHandleTo(c.handle, c.x, c.y, c.dx, c.dy, nullptr);
        EXPECT_EQ(figure.GetRect(), c.expected);
    }

    // The rubber band shows the same rectangle.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(400, 100, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 400, 100, WHITENESS);
    dc.SelectStockObject(BLACK_PEN);
    // Without a brush only the outline is drawn, so the pixel checks below see the band's edges
    // and not a filled area.
    dc.SelectStockObject(NULL_BRUSH);
    CViewerMethodObject figure;
    figure.SetRect(100, 0, 300, 50);
    figure.SetMinimumSize(120, 30);
    EXPECT_EQ(figure.DrawHandleRect(&dc, 4, 300, 25, -150, 0), CRect(100, 0, 220, 50));
    // GDI leaves out the right and bottom edge, so a right side of 220 is drawn in column 219.
    // Column 149 is where the edge would be without the minimum width.
    EXPECT_EQ(dc.GetPixel(219, 25), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(149, 25), RGB(255, 255, 255));
    // The whole rectangle moves by (10, 20) to (110, 20)-(310, 70), so its last pixel is (309,
    // 69). That it still has its full width shows that drawing the band left the figure's own
    // rectangle alone.
    figure.DrawDragFeedback(&dc, 10, 20);
    EXPECT_EQ(dc.GetPixel(110, 40), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(309, 69), RGB(0, 0, 0));
    // The bitmap is destroyed before the DC because it was declared later, and GDI cannot delete a
    // bitmap that is still selected.
    dc.SelectObject(old);
}

TEST_F(ObjectFigures, BodyRectangleInsideShadowAndRelief)
{
    // A shadow takes 5 from the right and bottom, relief 2 takes 5 from all four sides. In the
    // narrow rows the shadow is left out on both axes, (0, 0, 5, 50) staying whole, while the
    // bevel is left out only across: the height still shrinks from 50 to 40.
    const struct {
        BOOL shadow;
        int relief;
        CRect rect, body;
    } cases[] = {
        {FALSE, 0, CRect(0, 0, 100, 50), CRect(0, 0, 100, 50)},
        {TRUE, 0, CRect(100, 50, 0, 0), CRect(0, 0, 95, 45)},
        {FALSE, 2, CRect(0, 0, 100, 50), CRect(5, 5, 95, 45)},
        {TRUE, 2, CRect(0, 0, 100, 50), CRect(5, 5, 90, 40)},
        {TRUE, 0, CRect(0, 0, 5, 50), CRect(0, 0, 5, 50)},    // too narrow for the shadow
        {FALSE, 2, CRect(0, 0, 10, 50), CRect(0, 5, 10, 45)}, // too narrow for the bevel
    };
    for (const auto& c : cases) {
        CViewerMethodObject figure;
        auto* style = new CStyleSymbole;
        style->m_bShadow = c.shadow;
        style->m_nRelief = c.relief;
        figure.SetStyle(style);
        figure.SetRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        CRect body;
        figure.GetBodyRect(body);
        EXPECT_EQ(body, c.body);
    }
}

TEST_F(ObjectFigures, CopiesIntoSubModels)
{
    CViewerMethodObject* figure = Show(sub, CRect(100, 100, 200, 150));
    figure->SetNameLines(3);
    figure->AttachIcon("ICO00001.ICO");
    // Taken by value before the copies are made, as the reference for where the copied icon must
    // lie.
    const CRect iconRect = figure->GetAttachedIcon()->GetRect();

    // Into its own sub-model: offset by (10, 10), its icon too.
    auto* copy = static_cast<CViewerMethodObject*>(figure->CopyToView(sub));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetId(), figure->GetId());
    EXPECT_EQ(copy->GetRect(), CRect(110, 110, 210, 160));
    EXPECT_EQ(copy->GetNameLines(), 3);
    EXPECT_EQ(copy->GetModelObject(), object);
    EXPECT_EQ(copy->GetSubModel(), sub);
    CFigure* icon = copy->GetAttachedIcon();
    ASSERT_TRUE(icon);
    EXPECT_NE(icon, figure->GetAttachedIcon());
    CRect moved = iconRect;
    moved.OffsetRect(10, 10);
    EXPECT_EQ(icon->GetRect(), moved);
    EXPECT_EQ(static_cast<CIconeLibre*>(icon)->GetOwnerId(), copy->GetId());

    // Into another sub-model: the same place; for another object: moved by the offset.
    auto* other = new CVuePartielle("Autre");
    other->SetId(2);
    doc.AddSubModel(other);
    EXPECT_EQ(figure->CopyToView(other)->GetRect(), CRect(100, 100, 200, 150));
    auto* second = new CNamed;
    doc.AddObject(second);
    // A negative part is allowed: (100, 100) moves to (50, 105). An offset is applied as given,
    // whereas a copy into another sub-model without one stays in place.
    POINT offset{-50, 5};
    CFigure* forSecond = figure->CopyToView(other, &offset, second);
    EXPECT_EQ(forSecond->GetRect(), CRect(50, 105, 150, 155));
    EXPECT_EQ(forSecond->GetModelObject(), second);
    // The count follows the object shown. Sub-model 2 now has one figure for each of the two
    // objects, and sub-model 1 has two for the first: the original and its copy.
    EXPECT_EQ(static_cast<CViewerMessageObject*>(forSecond)->CountFiguresInSubModel(2), 1);
    EXPECT_EQ(figure->CountFiguresInSubModel(2), 1);
    EXPECT_EQ(figure->CountFiguresInSubModel(1), 2);
}

TEST_F(ObjectFigures, ObjectsFigureShowsItFromItsCreation)
{
    CFigure* figure = object->CreateFigure(&doc);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->GetModelObject(), object);
    EXPECT_EQ(figure->GetDocument(), &doc);
}

TEST_F(ObjectFigures, StationCopiedForANewStationJoinsTheRowThere)
{
    auto* other = new CVuePartielle("Postes");
    other->SetId(2);
    doc.AddSubModel(other);
    auto* present = new CStation;
    doc.AddObject(present);
    // This figure is the row the new station joins; its right edge, 200, and its top, 0, give the
    // expected position.
    other->AddFigure(present, FALSE)->SetRect(0, 0, 200, 300);
    auto* source = new CStation;
    doc.AddObject(source);
    auto* shown = static_cast<CViewerMessageObject*>(sub->AddFigure(source, FALSE));
    // The copy keeps this size of 150 by 300, so it runs from 200 to 350 across and from 0 to 300
    // down.
    shown->SetRect(10, 10, 160, 310);
    auto* added = new CStation;
    doc.AddObject(added);

    // Right of the row, with its top; the offset does not apply.
    POINT offset{5, 5};
    EXPECT_EQ(shown->CopyToView(other, &offset, added)->GetRect(), CRect(200, 0, 350, 300));
}

TEST_F(ObjectFigures, BubbleShowsNameAndLabel)
{
    CViewerMethodObject* figure = Show(sub, CRect(0, 0, 60, 50));
    for (const char* label : {"", "Client de la société"}) {
        SCOPED_TRACE(label);
        object->SetLibelle(label);
        CString text;
        // The returned text is empty because the lines go to the installed bubble frame, where the
        // test reads them.
        EXPECT_TRUE(figure->GetBubbleText(text).IsEmpty());
        const CStringList& lines = frame.lines;
        // The second pass expects two lines and not three, so the frame must start afresh with
        // each bubble. An empty label adds no blank line.
        ASSERT_EQ(lines.GetCount(), *label ? 2 : 1);
        EXPECT_NE(lines.GetHead().Find("CLIENT"), -1);
        if (*label) {
            EXPECT_EQ(lines.GetTail(), label);
        }
    }
}
