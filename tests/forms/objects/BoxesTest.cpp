// The turned drawing context, the bordered box, the texts and the
// highlight: quadrants and turns, defaults, descriptors, archive parts
// (older layouts included), hit testing, what they draw and the run-time
// text's pump.

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/BorderOb.h"
#include "forms/objects/HiliteOb.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/Rot90DC.h"
#include "forms/objects/TextOb.h"
#include "forms/script/HyperVBPSOb.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// The white that the test pictures start from; a pixel that differs from it counts as ink in
// several tests below.
const COLORREF kPaper = RGB(255, 255, 255);
// What a turned context shows where nothing was painted into it.
const COLORREF kGrey = RGB(0x80, 0x80, 0x80);

// The caller owns the object, which stays attached to the view, so the view has to be declared
// before it. RecalcRect is called here so that the object can be hit tested and drawn at once; a
// test that changes the geometry afterwards must recalculate for itself.
template <class T>
std::unique_ptr<T> Placed(vtest::CFormViewDouble& view, const CRect& r)
{
    auto object = std::make_unique<T>();
    object->AttachToView(&view, &r, TRUE);
    object->RecalcRect();
    return object;
}

// The cast is unchecked and relies on GetProperties putting nothing but descriptors into the list.
// Null means the id is absent, which some tests expect; if an id occurred twice, the first would
// be returned.
CPropOb* FindProp(CObArray& list, UINT id)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (auto* prop = static_cast<CPropOb*>(list.GetAt(i)); prop->m_nPropId == id)
            return prop;
    return nullptr;
}

// Owns the descriptors that GetProperties allocates, because a CObArray frees its pointer table
// but not the objects in it. The descriptors refer to members of the object they describe, so the
// object must live at least as long as they are used.
struct PropList {
    ~PropList()
    {
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            delete list.GetAt(i);
    }
    CObArray list;
};

// Draws through a turned context over `r` of a white target: the rotated
// rectangle white, its top row red, its top-left pixel blue.
CUiTestDriver::Picture Turned(const CRect& r, int degrees)
{
    return CUiTestDriver::Drawn(CSize(60, 60), kPaper, [&](CDC& dc) {
        cdxCRot90DC rot;
        ASSERT_TRUE(rot.Begin(&dc, &r, degrees));
        const CRect& in = rot.m_rcRotated;
        // Painted white first, since an unpainted inside would reach the target grey and fail the
        // check of the inside.
        rot.FillSolidRect(&in, kPaper);
        rot.FillSolidRect(in.left, in.top, in.Width(), 1, RGB(255, 0, 0));
        // Comes after the red row because it lies on that row's first pixel; the other way round
        // the row would cover the blue mark that shows which corner is which.
        rot.SetPixel(in.left, in.top, RGB(0, 0, 255));
        EXPECT_TRUE(rot.Finish());
        rot.Release();
    });
}

} // namespace

// --- The turned context -------------------------------------------------------------------------------

TEST(Rot90DC, QuadrantsAndTurnedRectangles)
{
    struct Case {
        int degrees;
        int quadrant;
    };
    // The quarter is the angle divided by 90 with the fraction cut off towards zero, then taken
    // modulo 4. So 135 gives 1, 630 gives 7 and thus 3, and -90 gives -1 and thus 3, while -45 is
    // cut to 0 and does not fall back to 3.
    for (const Case& c : {Case{0, 0}, Case{90, 1}, Case{180, 2}, Case{270, 3}, Case{-90, 3}, Case{630, 3},
                          Case{360, 0}, Case{45, 0}, Case{135, 1}, Case{-45, 0}})
        EXPECT_EQ(cdxCRot90DC::QuadrantOf(c.degrees), c.quadrant) << c.degrees;

    // A 40 by 10 rectangle at 90 degrees: 10 wide and 40 high about the same centre.
    const CRect r(10, 20, 50, 30);
    // The centre is (30, 25). The new width 10 and height 40 are laid half to each side of it,
    // giving 25 to 35 across and 5 to 45 down. Half a turn keeps the shape, so the rectangle comes
    // back as it was.
    const CRect turned = cdxCRot90DC::TurnRect(r, 1);
    EXPECT_EQ(turned, CRect(25, 5, 35, 45));
    EXPECT_EQ(turned.CenterPoint(), r.CenterPoint());
    EXPECT_EQ(cdxCRot90DC::TurnRect(r, 2), r);

    // No target: nothing to draw into, nothing to finish.
    cdxCRot90DC rot;
    // Given a size beforehand so that the check below proves that a failing Begin empties it and
    // does not merely leave it alone.
    rot.m_rcRotated = CRect(1, 1, 5, 5);
    EXPECT_FALSE(rot.Begin(nullptr, &r, 90));
    EXPECT_TRUE(rot.m_rcRotated.IsRectEmpty());
    EXPECT_FALSE(rot.Finish());
}

// Right and bottom are exclusive, so the last column of the target is 49 and the last row 29. At
// 90 degrees the drawing is 10 wide and 40 high: its top row becomes column 49 from y = 20 down to
// 29, and the pixel five along it lands at (49, 25).
TEST(Rot90DC, TheDrawingReachesTheTargetTurnedClockwise)
{
    const CRect r(10, 20, 50, 30); // 40 by 10
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    struct Case {
        int degrees;
        CPoint corner;      // where the drawing's top-left pixel lands
        CPoint alongTop[2]; // two more pixels of the drawing's top row
    };
    const Case cases[] = {
        {0, {10, 20}, {{30, 20}, {49, 20}}},
        {90, {49, 20}, {{49, 25}, {49, 29}}},   // the top edge along the right, downwards
        {180, {49, 29}, {{30, 29}, {10, 29}}},  // upside down
        {270, {10, 29}, {{10, 25}, {10, 20}}},  // the top edge along the left, upwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const CUiTestDriver::Picture picture = Turned(r, c.degrees);
        EXPECT_EQ(picture.Pixel(c.corner.x, c.corner.y), blue);
        for (const CPoint& p : c.alongTop)
            EXPECT_EQ(picture.Pixel(p.x, p.y), red) << p.x << "," << p.y;
        EXPECT_EQ(picture.Pixel(30, 24), kPaper) << "the inside as drawn";
        // x = 9 and x = 50 are the first columns beyond either side; an error of one pixel in the
        // turned copy would show there.
        EXPECT_EQ(picture.Pixel(9, 25), kPaper) << "nothing outside the rectangle";
        EXPECT_EQ(picture.Pixel(50, 25), kPaper);
    }
}

TEST(Rot90DC, UnpaintedPartsAreGreyAndAPendingDrawingIsCopiedOnce)
{
    const CRect r(10, 10, 50, 20);
    int finishes = 0;
    const CUiTestDriver::Picture picture = CUiTestDriver::Drawn(CSize(60, 60), kPaper, [&](CDC& dc) {
        {
            // The inner scope ends the context's life while the target is still there, which is
            // what makes the destructor copy the pending drawing.
            cdxCRot90DC rot;
            ASSERT_TRUE(rot.Begin(&dc, &r, 90));
            // Only the upper half of the rotated rectangle is painted.
            CRect half = rot.m_rcRotated;
            // The rotated rectangle is 10 wide and 40 high, so this paints its upper 20 rows.
            // Turned by 90 degrees they cover x = 30 to 49 on the target, and the rest, x = 10 to
            // 29, stays unpainted.
            half.bottom = half.top + half.Height() / 2;
            rot.FillSolidRect(&half, RGB(0, 128, 0));
            // No Finish: the destructor copies.
        }
        cdxCRot90DC twice;
        const CRect small(10, 30, 20, 40);
        ASSERT_TRUE(twice.Begin(&dc, &small, 0));
        twice.FillSolidRect(&twice.m_rcRotated, RGB(0, 0, 255));
        finishes += twice.Finish() ? 1 : 0;
        // Drawn over after the copy: a second Finish copies nothing.
        twice.FillSolidRect(&twice.m_rcRotated, RGB(255, 0, 0));
        // This Finish still reports success although it copies nothing. That is why two are
        // counted below while the target keeps the blue of the first copy.
        finishes += twice.Finish() ? 1 : 0;
    });
    EXPECT_EQ(finishes, 2);
    // The painted half (the drawing's upper half) lies along the right at 90 degrees.
    EXPECT_EQ(picture.Pixel(45, 15), RGB(0, 128, 0));
    EXPECT_EQ(picture.Pixel(15, 15), kGrey);
    EXPECT_EQ(picture.Pixel(15, 35), RGB(0, 0, 255));
}

TEST(Rot90DC, AnIconlessCaptionIsLaidOutAndDisabledInTheButtonColours)
{
    const CRect r(5, 5, 95, 35);
    // Draws the same caption each time and varies only the state, where 1 is disabled, and the
    // rectangle given to DrawIconCaption. The turned context itself covers r in every case, so a
    // smaller place leaves the rest of r as plain paper.
    auto caption = [&](UINT state, const CRect& place) {
        return CUiTestDriver::Drawn(CSize(100, 40), kPaper, [&](CDC& dc) {
            LOGFONT lf = CHyperOb::KitDefaultLogFont();
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = dc.SelectObject(&font);
            cdxCRot90DC rot;
            ASSERT_TRUE(rot.Begin(&dc, &r, 0));
            rot.FillSolidRect(&rot.m_rcRotated, kPaper);
            rot.DrawIconCaption(place, CString("Caption"), nullptr, DT_LEFT | DT_SINGLELINE | DT_VCENTER, state, 2);
            rot.Finish();
            rot.Release();
            dc.SelectObject(old);
        });
    };
    auto count = [](const CUiTestDriver::Picture& picture, auto wanted) {
        int n = 0;
        for (COLORREF c : picture.pixels)
            n += wanted(c) ? 1 : 0;
        return n;
    };
    // Text is smoothed: its darkest pixels tell its colour.
    auto dark = [](COLORREF c) { return GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40; };
    // Counts smoothed edge pixels as well, unlike the test for dark ones.
    auto inked = [](COLORREF c) { return c != kPaper; };
    // The colour counts depend on the system colours: normal text must be black to produce dark
    // pixels, and the shadow must have a red of at least 0x40 so that a disabled caption cannot be
    // counted as dark.
    ASSERT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
    ASSERT_GE(GetRValue(GetSysColor(COLOR_BTNSHADOW)), 0x40);
    const CUiTestDriver::Picture normal = caption(0, r);
    EXPECT_GT(count(normal, dark), 5);
    // Disabled: in the shadow colour over its highlight, nothing in the text colour.
    const CUiTestDriver::Picture disabled = caption(1, r);
    // Both halves are needed: no dark pixel alone would also hold if nothing had been drawn, so
    // the next line asks for some ink.
    EXPECT_EQ(count(disabled, dark), 0);
    EXPECT_GT(count(disabled, inked), 20);
    // An empty rectangle draws nothing.
    const CUiTestDriver::Picture empty = caption(0, CRect(20, 20, 20, 30));
    EXPECT_EQ(count(empty, inked), 0);
}

TEST(Rot90DC, AnIconGoesAtItsSideAndTheCaptionBesideIt)
{
    // One of the kit's own icons, 32 pixels square.
    HICON icon = LoadIcon(nullptr, 27964);
    ASSERT_TRUE(icon);
    const CRect r(0, 0, 120, 40);
    auto drawn = [&](UINT format, const char* text) {
        return CUiTestDriver::Drawn(CSize(120, 40), kPaper, [&](CDC& dc) {
            LOGFONT lf = CHyperOb::KitDefaultLogFont();
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = dc.SelectObject(&font);
            cdxCRot90DC rot;
            ASSERT_TRUE(rot.Begin(&dc, &r, 0));
            rot.FillSolidRect(&rot.m_rcRotated, kPaper);
            rot.DrawIconCaption(rot.m_rcRotated, CString(text), icon, format | DT_SINGLELINE, 0, 4);
            rot.Finish();
            rot.Release();
            dc.SelectObject(old);
        });
    };
    // The columns that hold ink, from the left.
    auto inkedColumns = [](const CUiTestDriver::Picture& picture) {
        std::vector<int> columns;
        for (int x = 0; x < picture.width; ++x)
            for (int y = 0; y < picture.height; ++y)
                if (picture.Pixel(x, y) != kPaper) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    const std::vector<int> iconOnly = inkedColumns(drawn(DT_LEFT | DT_VCENTER, ""));
    // Calling back() on an empty vector is undefined, so the test has to stop here if the icon
    // drew nothing.
    ASSERT_FALSE(iconOnly.empty());
    EXPECT_LT(iconOnly.back(), 32) << "the icon at the left edge";
    const std::vector<int> right = inkedColumns(drawn(DT_RIGHT | DT_VCENTER, ""));
    ASSERT_FALSE(right.empty());
    EXPECT_GE(right.front(), 120 - 32) << "the icon at the right edge";
    // With a caption, the text starts after the icon and the gap.
    const std::vector<int> both = inkedColumns(drawn(DT_LEFT | DT_VCENTER, "Caption"));
    ASSERT_FALSE(both.empty());
    // The icon takes columns 0 to 31 and the gap passed to DrawIconCaption is 4, so ink beyond
    // column 36 can only be the caption's.
    EXPECT_GT(both.back(), 32 + 4);
    // Only after the last drawing, because the lambda above uses the handle on each call.
    DestroyIcon(icon);
}

// --- The bordered box ---------------------------------------------------------------------------------

TEST(Boxes, NewBoxesAndTextsHaveTheirDefaults)
{
    vtest::CFormViewDouble view;
    CBorderOb box;
    // Without a rectangle the object picks its own size: 80 by 80 for a box, and 100 by 20 for the
    // text below.
    box.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(box.GetDrawRect(), CRect(0, 0, 80, 80));
    EXPECT_EQ(box.m_nBorderStyle, 0);
    EXPECT_EQ(box.m_crHilite, static_cast<COLORREF>(-1));
    EXPECT_EQ(box.GetGeometry()->m_sizeMin, CSize(3, 3));
    // A box reports that it has no pen style, and does so without touching the output pointer.
    EXPECT_FALSE(box.GetPenStyle(nullptr));
    ASSERT_NE(box.GetAnchorFmt(0), nullptr);

    CTextOb text;
    text.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(text.GetDrawRect(), CRect(0, 0, 100, 20));
    EXPECT_EQ(text.m_nPenWidth, 0);
    EXPECT_EQ(text.m_nAlignment, 6);
    EXPECT_EQ(text.m_strText, CString("?"));
    EXPECT_FALSE(text.CanRotate());

    // The view's format defaults give the alignment, never a frame.
    view.m_format.bSet = TRUE;
    // These values count only because bSet is on. The pen width of 3 is there to be ignored: the
    // text takes alignment 2 and still has a width of 0.
    view.m_format.nTextAlign = 2;
    view.m_format.nPenWidth = 3;
    CTextOb formatted;
    formatted.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(formatted.m_nAlignment, 2);
    EXPECT_EQ(formatted.m_nPenWidth, 0);
    // A text may shrink to a single pixel, while the plain box above stops at 3 by 3.
    EXPECT_EQ(formatted.GetGeometry()->m_sizeMin, CSize(1, 1));

    CTextRt runTime;
    EXPECT_EQ(runTime.m_strText, CString("[#]"));
    EXPECT_EQ(runTime.m_bvValue.GetValueText(), CString("$"));

    struct Name {
        CHyperOb* object;
        const char* name;
    };
    CHiliteOb hilite;
    for (const Name& n : {Name{&box, "Border"}, Name{&hilite, "Hilite"}}) {
        CString name;
        n.object->GetTypeName(name);
        EXPECT_EQ(name, CString(n.name));
    }
}

TEST(Boxes, DescriptorsFollowTheStyle)
{
    vtest::CFormViewDouble view;
    auto box = Placed<CBorderOb>(view, CRect(0, 0, 80, 40));
    {
        // A scope of its own, so that these descriptors are freed before the text's are collected.
        PropList props;
        box->GetProperties(props.list, 1);
        // The cast of a null result is null again, so the assertion below catches a missing
        // descriptor as well as one of another type.
        auto* style = dynamic_cast<CPropCombo*>(FindProp(props.list, kIdsPropBorderStyle));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->m_choices.GetSize(), 4);
        EXPECT_NE(FindProp(props.list, kIdsPropHiliteColor), nullptr);
        EXPECT_NE(FindProp(props.list, CGroupInfo::kPropAnchorSnaps), nullptr);
        EXPECT_EQ(FindProp(props.list, kIdsPropPenStyle), nullptr) << "a box has no pen style";
    }

    // The text offers "4 - Disable"; disabled and transparent, it has no BackColor.
    auto text = Placed<CTextOb>(view, CRect(0, 0, 100, 20));
    struct Case {
        int style;
        COLORREF back;
        bool backColor;
    };
    // It takes both conditions to lose the colour: the disabled text with a back colour set keeps
    // its descriptor, and so does the normal transparent one.
    for (const Case& c : {Case{0, COLORREF(-1), true}, Case{CBorderOb::kBorderOff, RGB(1, 2, 3), true},
                          Case{CBorderOb::kBorderOff, COLORREF(-1), false}}) {
        text->m_nBorderStyle = c.style;
        text->m_crBack = c.back;
        // Collected anew for every case, because the set of descriptors is decided from the
        // object's state when GetProperties is called.
        PropList props;
        text->GetProperties(props.list, 1);
        EXPECT_EQ(FindProp(props.list, kIdsPropBackColor) != nullptr, c.backColor) << c.style;
        auto* style = dynamic_cast<CPropCombo*>(FindProp(props.list, kIdsPropBorderStyle));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->m_choices.GetSize(), 5);
        EXPECT_NE(FindProp(props.list, kIdsPropOrientation), nullptr);
    }

    // The run-time text edits its binding and format instead of a text.
    auto runTime = Placed<CTextRt>(view, CRect(0, 0, 100, 20));
    PropList props;
    runTime->GetProperties(props.list, 1);
    EXPECT_EQ(FindProp(props.list, kIdsPropText), nullptr);
    auto* value = dynamic_cast<CPropBasic*>(FindProp(props.list, kIdsPropValueEq));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_nValueType, 12);
    EXPECT_NE(FindProp(props.list, kIdsPropFormat), nullptr);

    // Its binding is in the event table with its result type.
    CHyperRecordArray records;
    runTime->GetEventTable(records);
    // The test counts on the run-time text adding its record after those of its base classes, so
    // it looks at the last one.
    const HyperEventRecord* last = static_cast<const HyperEventRecord*>(records.GetAt(records.GetSize() - 1));
    // The addresses are compared, not the contents: the record has to point at the binding inside
    // the object, so that a later change of the value is seen through the table.
    EXPECT_EQ(last->value, &runTime->m_bvValue);
    EXPECT_EQ(last->eventNameId, kIdsPropValueEq);
    EXPECT_EQ(last->returnType, 12);
}

TEST(Boxes, HitTestsOfTransparentAndTurnedBoxes)
{
    vtest::CFormViewDouble view;
    auto box = Placed<CBorderOb>(view, CRect(0, 0, 100, 100));
    // A precondition for the next two checks: only a transparent, unhatched and unturned box lets
    // a click in its middle through to what lies behind.
    ASSERT_TRUE(box->IsTransparent());
    EXPECT_EQ(box->HitTest(5, 50), CRectTracker::hitMiddle) << "near the edge";
    EXPECT_EQ(box->HitTest(50, 50), CRectTracker::hitNothing) << "inside a transparent box";
    box->m_nHatchStyle = 2;
    EXPECT_EQ(box->HitTest(50, 50), CRectTracker::hitMiddle) << "a hatched box is hit anywhere";
    box->m_nHatchStyle = 99;
    box->SetRotation(30);
    // The exact code is left open here; it matters only that the point is no longer missed.
    EXPECT_NE(box->HitTest(50, 50), CRectTracker::hitNothing) << "a turned box is hit anywhere";

    // A text has no edge band.
    auto text = Placed<CTextOb>(view, CRect(0, 0, 100, 100));
    // The same middle point that the plain transparent box above does not claim.
    EXPECT_EQ(text->HitTest(50, 50), CRectTracker::hitMiddle);
}

TEST(Boxes, ArchivesRoundTripAndReadOlderLayouts)
{
    vtest::CFormViewDouble view;
    auto box = Placed<CBorderOb>(view, CRect(10, 10, 90, 60));
    // Colours whose bytes all differ, so that a swapped or dropped byte would show; the other
    // fields are likewise moved away from what a new box holds.
    box->m_crBack = 0x102030;
    box->m_crFore = 0x405060;
    box->m_nPenWidth = 3;
    box->m_nHatchStyle = 4;
    box->m_nShadowStyle = 2;
    box->m_nBorderStyle = 4;
    box->m_crHilite = 0xABCDEF;
    CBorderOb boxBack;
    Load(boxBack, Store(*box));
    EXPECT_EQ(boxBack.m_crBack, 0x102030u);
    EXPECT_EQ(boxBack.m_crFore, 0x405060u);
    EXPECT_EQ(boxBack.m_nPenWidth, 3);
    EXPECT_EQ(boxBack.m_nHatchStyle, 4);
    EXPECT_EQ(boxBack.m_nShadowStyle, 2);
    EXPECT_EQ(boxBack.m_nBorderStyle, 4);
    EXPECT_EQ(boxBack.m_crHilite, 0xABCDEFu);

    auto text = Placed<CTextRt>(view, CRect(0, 0, 100, 20));
    text->m_strText = "Caption";
    text->m_nAlignment = 2;
    // Negative tenths of a degree, so this is a text turned by 90 degrees downwards; it also shows
    // that the sign survives the archive.
    text->Escapement() = -900;
    text->m_nBorderStyle = 2;
    text->m_strFormat = "%5.1f";
    // For a script the binding gives back the source text and not a result, so the round trip can
    // be checked without running it.
    text->m_bvValue.SetValue(CBoundValue::kScript, "n * 2");
    CTextRt textBack;
    Load(textBack, Store(*text));
    EXPECT_EQ(textBack.m_strText, CString("Caption"));
    EXPECT_EQ(textBack.m_nAlignment, 2);
    EXPECT_EQ(textBack.Escapement(), -900);
    EXPECT_EQ(textBack.m_nBorderStyle, 2);
    EXPECT_EQ(textBack.m_strFormat, CString("%5.1f"));
    EXPECT_EQ(textBack.m_bvValue.GetValueText(), CString("n * 2"));
    EXPECT_TRUE(textBack.m_bvValue.IsScript());

    // Older texts had no border part: untagged, or with a version-0 tag
    // that the border part gives back to the text; the colours follow the
    // alignment. An older run-time text kept only its value's kind.
    struct Case {
        const char* name;
        int textTag; // -1 none
        bool runTime;
    };
    for (const Case& c : {Case{"untagged", -1, false}, Case{"tag 0", 0, false}, Case{"run-time tag 0", 0, true}}) {
        SCOPED_TRACE(c.name);
        CMemFile file;
        CTextRt tagOwner; // the tag's class-name hash does not matter: the mark is read
        {
            // The inner scope and Close make sure that everything has reached the memory file
            // before Data() is read.
            CArchive ar(&file, CArchive::store);
            CTextOb base;
            // Writes only the part of the common base class. What follows is the older layout by
            // hand, so its order matters: caption, alignment, text colour, back colour, font,
            // escapement.
            base.CHyperOb::Serialize(ar);
            if (c.textTag >= 0) {
                // The same reader has to cope with a mark in this place and with none. With -1 the
                // caption follows the base part directly, and the reader must notice that no tag
                // stands there.
                ObjectArchiveTag tag(ar, &tagOwner, c.textTag);
                tag.Write();
            }
            ar << CString("Old") << LONG(0) << DWORD(0x0000FF) << DWORD(0x00FF00);
            CHyperLogFont font;
            font.Serialize(ar);
            ar << LONG(900);
            if (c.runTime) {
                // A run-time text has a tagged part of its own after the text's fields. At version
                // 0 it holds the kind of the value and the format but no value text, which is why
                // "$", the default, is expected below.
                ObjectArchiveTag tag(ar, &tagOwner, 0);
                tag.Write();
                ar << LONG(CBoundValue::kScript) << CString("%d");
            }
            ar.Close();
        }
        // The class has to match what was written, since the run-time part is read only by
        // CTextRt.
        std::unique_ptr<CTextOb> old(c.runTime ? new CTextRt : new CTextOb);
        Load(*old, file.Data());
        EXPECT_EQ(old->m_strText, CString("Old"));
        EXPECT_EQ(old->m_nAlignment, 0);
        EXPECT_EQ(old->m_crFore, 0x0000FFu);
        EXPECT_EQ(old->m_crBack, 0x00FF00u);
        EXPECT_EQ(old->Escapement(), 900);
        // There was no border part to read, so the frame width must be the text's default of 0 and
        // not a value picked up from the fields that follow.
        EXPECT_EQ(old->m_nPenWidth, 0);
        if (auto* rt = dynamic_cast<CTextRt*>(old.get())) {
            EXPECT_EQ(rt->m_bvValue.GetKind(), CBoundValue::kScript);
            EXPECT_EQ(rt->m_bvValue.GetValueText(), CString("$"));
            EXPECT_EQ(rt->m_strFormat, CString("%d"));
        }
    }

    CHiliteOb hilite;
    hilite.m_nHiliteColor = 5;
    CHiliteOb hiliteBack;
    Load(hiliteBack, Store(hilite));
    EXPECT_EQ(hiliteBack.m_nHiliteColor, 5);
}

TEST(Boxes, WhatTheBoxDraws)
{
    vtest::CFormViewDouble view;
    auto box = Placed<CBorderOb>(view, CRect(20, 20, 80, 70));
    const COLORREF fore = RGB(0, 0, 255), light = RGB(255, 0, 255), back = RGB(255, 255, 0);
    box->m_crFore = fore;
    box->m_crHilite = light;
    box->m_crBack = back;
    // Captures the box by reference, so each call paints it with whatever the test has set last.
    auto draw = [&] { return CUiTestDriver::Drawn(CSize(100, 100), kPaper, [&](CDC& dc) { box->Draw(&dc); }); };
    struct Case {
        const char* name;
        int style;
        int penWidth;
        COLORREF topLeft, bottomRight, inside; // at (20, 20), (78, 69), (22 + penWidth, 45)
    };
    // Sunken and raised use the same two colours with the sides exchanged. The disabled style
    // paints nothing at all, not even the back colour, so all three points stay paper.
    const Case cases[] = {
        {"normal without pen", 0, 0, back, back, back},
        {"normal with a 3-pixel pen", 0, 3, fore, fore, back},
        {"sunken", 2, 2, fore, light, back},
        {"raised", 4, 2, light, fore, back},
        {"disabled", CBorderOb::kBorderOff, 2, kPaper, kPaper, kPaper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->m_nBorderStyle = c.style;
        box->m_nPenWidth = c.penWidth;
        const CUiTestDriver::Picture picture = draw();
        EXPECT_EQ(picture.Pixel(20, 20), c.topLeft);
        EXPECT_EQ(picture.Pixel(78, 69), c.bottomRight);
        // The sample moves inwards with the pen so that it stays clear of the frame: x = 22
        // without a pen, 25 with a width of 3.
        EXPECT_EQ(picture.Pixel(22 + c.penWidth, 45), c.inside);
    }

    // 3D: etched on the screen, a dark and a light frame when printing.
    box->m_nBorderStyle = 1;
    box->m_nPenWidth = 2;
    const CUiTestDriver::Picture etched = draw();
    // On the screen the etched look uses the system's button colours and ignores the box's own;
    // with m_bPrinting set, the fore and highlight colours of the box take their place.
    EXPECT_EQ(etched.Pixel(20, 20), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(etched.Pixel(21, 21), GetSysColor(COLOR_BTNHIGHLIGHT));
    const CUiTestDriver::Picture printed = CUiTestDriver::Drawn(CSize(100, 100), kPaper, [&](CDC& dc) {
        dc.m_bPrinting = TRUE;
        box->Draw(&dc);
    });
    // The two frames are one pixel apart: the dark one starts at (20, 20), the light one at (21,
    // 21), and the light one reaches the last column, x = 79.
    EXPECT_EQ(printed.Pixel(20, 20), fore);
    EXPECT_EQ(printed.Pixel(21, 21), light);
    EXPECT_EQ(printed.Pixel(79, 50), light);

    // Shadows: two bars 10 pixels thick, shifted 10 along the sides.
    box->m_nBorderStyle = 0;
    box->m_nPenWidth = 1;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    struct Shadow {
        int style;
        CPoint in[2];
        CPoint out;
    };
    // The box covers 20 to 80 across and 20 to 70 down. Style 2 puts bars at the right, x = 80 to
    // 89, and below. The right bar is shifted down by 10 and starts at y = 30, so (85, 25) beside
    // the box is still paper. Style 4 shifts its top bar to the right in the same way, which
    // leaves (25, 15) free.
    const Shadow shadows[] = {
        {1, {{15, 50}, {50, 15}}, {85, 50}},
        {2, {{85, 50}, {50, 75}}, {85, 25}},
        {3, {{15, 50}, {50, 75}}, {15, 25}},
        {4, {{85, 50}, {50, 15}}, {25, 15}},
    };
    for (const Shadow& s : shadows) {
        SCOPED_TRACE(s.style);
        box->m_nShadowStyle = s.style;
        const CUiTestDriver::Picture picture = draw();
        for (const CPoint& p : s.in)
            EXPECT_EQ(picture.Pixel(p.x, p.y), shadow) << p.x << "," << p.y;
        EXPECT_EQ(picture.Pixel(s.out.x, s.out.y), kPaper);
    }
}

TEST(Boxes, WhereTheCaptionGoes)
{
    vtest::CFormViewDouble view;
    auto text = Placed<CTextOb>(view, CRect(10, 10, 110, 70));
    text->m_crFore = RGB(0, 0, 0);
    auto draw = [&] { return CUiTestDriver::Drawn(CSize(130, 90), kPaper, [&](CDC& dc) { text->Draw(&dc); }); };

    // One line: centred vertically in the inner rectangle (the box less one pixel).
    text->m_strText = "Word";
    // Drawn for its side effect only: Draw stores the inner rectangle in m_rcText2 and the place
    // of the caption in m_rcText, and both are read below.
    draw();
    EXPECT_EQ(text->m_rcText2, CRect(11, 11, 109, 69));
    // Copied, because the next draw overwrites it and its height serves as the measure of one line
    // further down.
    const CRect line = text->m_rcText;
    // The box runs from 10 to 70 down and 10 to 110 across, so its middle is (60, 40). The small
    // tolerances allow for rounding and for the width of the font.
    EXPECT_NEAR((line.top + line.bottom) / 2, 40, 1);
    EXPECT_NEAR((line.left + line.right) / 2, 60, 2);

    // A long caption wraps inside the inner rectangle; alignment 2 puts the
    // block's right edge at the inner right edge, 0 its left edge at the left.
    text->m_strText = "a long caption that wraps over several lines";
    struct Case {
        int alignment;
        bool right;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        text->m_nAlignment = c.alignment;
        const CUiTestDriver::Picture picture = draw();
        EXPECT_GT(text->m_rcText.Height(), line.Height() * 2) << c.alignment;
        // The inner rectangle is 109 - 11 = 98 wide; a block wider than that would not have been
        // wrapped.
        EXPECT_LE(text->m_rcText.Width(), 98);
        if (c.right)
            EXPECT_EQ(text->m_rcText.right, 109);
        else
            EXPECT_EQ(text->m_rcText.left, 12);
        int inked = 0;
        for (int y = 11; y < 69; ++y)
            for (int x = 11; x < 109; ++x)
                inked += picture.Pixel(x, y) != kPaper ? 1 : 0;
        EXPECT_GT(inked, 50);
    }

    // A vertical caption reading upwards starts at the bottom of the inner rectangle.
    text->m_strText = "Up";
    text->m_nAlignment = 0;
    // Tenths of a degree: a quarter turn, with the text reading upwards.
    text->Escapement() = 900;
    const CUiTestDriver::Picture up = draw();
    // Start values outside the scanned rows. If nothing were drawn, lowest would stay at -1 and
    // fail its check, whereas highest at 1000 would pass, so the two checks belong together.
    int lowest = -1, highest = 1000;
    for (int y = 11; y < 69; ++y)
        for (int x = 11; x < 109; ++x)
            if (up.Pixel(x, y) != kPaper) {
                lowest = std::max(lowest, y);
                highest = std::min(highest, y);
            }
    EXPECT_GT(lowest, 55);
    // The inner rectangle is 58 pixels high and the caption has two letters, so all of its ink
    // must stay in the lower part.
    EXPECT_GT(highest, 35) << "the caption runs upwards from the bottom";
}

TEST(Boxes, TheRunTimeTextShowsItsValue)
{
    vtest::CFormViewDouble view;
    auto text = Placed<CTextRt>(view, CRect(0, 0, 100, 20));
    // Nothing bound yet: "N/A", and that is a change from "[#]".
    EXPECT_TRUE(text->FirePumpData(0));
    // FirePumpData fetches the value into the caption and returns whether the caption changed. The
    // caller can thus redraw only when needed, which the repeated calls below check for "N/A" as
    // well as for a real value.
    EXPECT_EQ(text->m_strText, CString("N/A"));
    EXPECT_FALSE(text->FirePumpData(0)) << "still none: \"N/A\" stays without a redraw";
    text->m_bvValue.SetValue(CBoundValue::kConstant, "42");
    EXPECT_TRUE(text->FirePumpData(0));
    EXPECT_EQ(text->m_strText, CString("42"));
    EXPECT_FALSE(text->FirePumpData(0)) << "an unchanged value does not redraw";
    // The caption of a run-time text belongs to its binding, so a text set from outside must not
    // replace the 42.
    text->SetText("ignored");
    EXPECT_EQ(text->m_strText, CString("42"));

    // Always drawn opaque; no caption rectangles afterwards.
    text->m_crBack = static_cast<COLORREF>(-1);
    const CUiTestDriver::Picture picture =
        CUiTestDriver::Drawn(CSize(120, 40), RGB(1, 2, 3), [&](CDC& dc) { text->Draw(&dc); });
    // The target starts in an unusual colour, so any background the text paints is noticed at (3,
    // 3), a point near the corner.
    EXPECT_NE(picture.Pixel(3, 3), RGB(1, 2, 3));
    // Being opaque applies to the drawing alone: the stored back colour must still be transparent
    // afterwards, or it would be saved and shown as changed.
    EXPECT_EQ(text->m_crBack, static_cast<COLORREF>(-1));
    EXPECT_TRUE(text->m_rcText.IsRectEmpty());
    EXPECT_TRUE(text->m_rcText2.IsRectEmpty());
}

// Each pixel is three bytes in the order blue, green, red. Colour 13 clears the blue byte, 9 the
// green and 5 the red, while 7 leaves the pixel as it was. Taking the blue out of white is what
// gives yellow.
TEST(Boxes, TheHighlightRemovesOneChannel)
{
    struct Case {
        int tint;
        BYTE blue, green, red;
    };
    for (const Case& c : {Case{13, 0, 200, 100}, Case{9, 50, 0, 100}, Case{5, 50, 200, 0}, Case{7, 50, 200, 100}}) {
        BYTE pixels[] = {50, 200, 100, 50, 200, 100};
        // The count is in pixels, not bytes: 2 for these 6 bytes. The second pixel shows that the
        // loop advances by whole pixels.
        CHiliteOb::Tint(pixels, 2, c.tint);
        for (int i : {0, 3}) {
            EXPECT_EQ(pixels[i], c.blue) << c.tint;
            EXPECT_EQ(pixels[i + 1], c.green) << c.tint;
            EXPECT_EQ(pixels[i + 2], c.red) << c.tint;
        }
    }

    // A highlight prints nothing.
    vtest::CFormViewDouble view;
    auto printedHilite = Placed<CHiliteOb>(view, CRect(0, 0, 50, 50));
    const CUiTestDriver::Picture printed = CUiTestDriver::Drawn(CSize(60, 60), kPaper, [&](CDC& dc) {
        dc.m_bPrinting = TRUE;
        printedHilite->Draw(&dc);
    });
    EXPECT_EQ(printed.Pixel(25, 25), kPaper);

    // No colours or font of its own; always transparent.
    CHiliteOb hilite;
    COLORREF colour = 0;
    EXPECT_FALSE(hilite.GetForeColor(&colour));
    EXPECT_FALSE(hilite.GetBackColor(&colour));
    // A highlight answers no before it uses the pointer, so null is accepted here.
    EXPECT_FALSE(hilite.GetLogFont(nullptr, TRUE));
    EXPECT_TRUE(hilite.IsTransparent());
}

// --- Fuzz seeds ---------------------------------------------------------------------------------------

TEST(Boxes, FuzzSeedsAreViewPartsTheReaderTakes)
{
    // Every seed carries a file name, the class to read it with and the bytes of a view part; the
    // fields changed from their defaults make those bytes more varied.
    std::vector<vtest::ObjectSeed> seeds;
    auto* box = new CBorderOb;
    box->m_nBorderStyle = 2;
    box->m_nShadowStyle = 2;
    box->m_nHatchStyle = 3;
    seeds.push_back({"border.bin", "CBorderOb", vtest::SeedViewPart(box)});
    auto* text = new CTextOb;
    text->m_strText = "Seed";
    text->Escapement() = 900;
    seeds.push_back({"text.bin", "CTextOb", vtest::SeedViewPart(text)});
    auto* runTime = new CTextRt;
    runTime->m_strFormat = "%d";
    seeds.push_back({"text-run-time.bin", "CTextRt", vtest::SeedViewPart(runTime)});
    auto* hilite = new CHiliteOb;
    hilite->m_nHiliteColor = 9;
    seeds.push_back({"hilite.bin", "CHiliteOb", vtest::SeedViewPart(hilite)});
    // An older text: no border part, no tag, the colours after the alignment.
    auto* old = new CTextOb;
    old->m_strText = "Old";
    old->m_nAlignment = 2;
    // The object's own part is replaced by hand-written fields in the order of the older layout.
    // The final false marks the seed as not current, so that the callback below picks it out.
    seeds.push_back({"text-untagged.bin", "CTextOb", vtest::ReplacedSeedViewPart(old, [](CHyperOb& placed) {
                         return vtest::OlderObjectPart(placed, [&](CArchive& ar) {
                             ar << CString("Old") << LONG(2) << DWORD(0xFF) << DWORD(0xFF00);
                             placed.m_font.Serialize(ar);
                             // The escapement is never set on the object itself, so finding -900
                             // after reading proves that the value came from these replaced bytes.
                             ar << LONG(-900);
                         });
                     }), false});
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        // The current layouts need no further look here; only the older text has fields to
        // compare.
        if (seed.current)
            return;
        auto* text = dynamic_cast<CTextOb*>(&read);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_crBack, 0xFF00u);
        EXPECT_EQ(text->Escapement(), -900);
    });
}

TEST(Boxes, ACaptionBelow100PercentIsTheFullSizeOneShrunk)
{
    vtest::CFormViewDouble view;
    // Has to agree with the mapping of the context below, 100 units to 75 pixels, because the text
    // takes the zoom from its view and the size from the context.
    view.SetZoomValue(75);
    auto text = Placed<CTextOb>(view, CRect(0, 0, 120, 40));
    text->m_strText = "Shrunk 1.5";
    text->m_crFore = RGB(0, 0, 0);
    auto drawn = [&](COLORREF paper) {
        return CUiTestDriver::Drawn(CSize(100, 40), paper, [&](CDC& dc) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(100, 100);
            dc.SetViewportExt(75, 75);
            text->Draw(&dc);
        });
    };
    // Two papers, because a caption shrunk from a bitmap could bring a background of its own;
    // white would go unnoticed on white but not on yellow.
    for (COLORREF paper : {RGB(255, 255, 255), RGB(255, 255, 0)}) {
        const CUiTestDriver::Picture picture = drawn(paper);
        int inked = 0, outside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                const COLORREF c = picture.Pixel(x, y);
                // The box of 120 by 40 units becomes 90 by 30 pixels at 75 %, so ink at x = 90 or
                // y = 30 and beyond counts as outside.
                if (c != paper)
                    (x < 90 && y < 30 ? inked : outside) += 1;
            }
        EXPECT_GT(inked, 30) << paper;
        EXPECT_EQ(outside, 0) << "nothing beyond the shrunk box";
        EXPECT_EQ(picture.Pixel(2, 2), paper) << "the background kept";
    }
}
