// The drawn object base, the rectangle and the ellipse: defaults, the
// linked pen descriptors, script members, snap points, contours, hit
// testing, their archive parts and what they draw.

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropExtended.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Places shapes on a form view double, changes their members directly, through property
// descriptors or through script calls, and checks what follows from it. Rotation state, contours
// and caption rectangles are derived values: the tests call RecalcRect after turning a shape,
// RecalcBounds before reading a contour, and Draw before reading the caption's rectangles. Archive
// checks go through Store and Load, with UntaggedArchive composing older layouts by hand. Drawing
// checks paint into a picture and compare single pixels.
template <class T>
std::unique_ptr<T> Placed(vtest::CFormViewDouble& view, const CRect& r)
{
    auto object = std::make_unique<T>();
    // Each test declares its view before its shapes, so the shapes are destroyed while the view
    // they were attached to still exists.
    object->AttachToView(&view, &r, TRUE);
    object->RecalcRect();
    return object;
}

using vtest::Load;
using vtest::Store;

// The object base's part of an archive, then the class's fields as an
// older file wrote them (no tag of the class's own).
template <class T, class Write>
std::vector<BYTE> UntaggedArchive(Write write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        T base; // the base part of the class read: an ellipse writes its snap points there
        // The qualified call leaves out the derived class's own part, and with it the class's tag;
        // write then supplies the old fields in its place.
        base.CHyperOb::Serialize(ar);
        write(ar);
        // The buffered bytes reach the file only on a flush, so the archive is closed before Data
        // is read.
        ar.Close();
    }
    return file.Data();
}

// Returns the first descriptor with the given ID, or null when the list has none. The pointer is
// the list's own entry, so a change made through it is seen by the descriptors linked to it.
CPropOb* FindProp(CObArray& list, UINT id)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (auto* prop = static_cast<CPropOb*>(list.GetAt(i)); prop->m_nPropId == id)
            return prop;
    return nullptr;
}

HRESULT PutLong(CScriptObjectBase& object, const char* name, LONG value)
{
    DISPID id = 0;
    // An unknown name ends here with the lookup's error, so a test comparing with S_OK also proves
    // that the member exists.
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    ScriptValue v(value);
    DISPID named = DISPID_PROPERTYPUT;
    // A property put passes the new value as a named argument under DISPID_PROPERTYPUT, hence one
    // argument and one named argument.
    DISPPARAMS put{&v, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

} // namespace

TEST(Shapes, NewObjectsHaveTheirDefaults)
{
    vtest::CFormViewDouble view;
    auto circle = Placed<CCircleOb>(view, CRect(0, 0, 80, 80));
    EXPECT_EQ(circle->m_nPenWidth, 1);
    EXPECT_EQ(circle->m_nPenStyle, 0);
    EXPECT_EQ(circle->m_nHatchStyle, 99);
    EXPECT_EQ(circle->m_nShadowStyle, 0);
    EXPECT_TRUE(circle->IsTransparent());
    EXPECT_EQ(circle->GetDrawRect(), CRect(0, 0, 80, 80));
    // The minimum sizes in this test all equal twice the line width plus one: 3 for a pen of 1, 5
    // for the rectangle's border of 2, and 9 for a pen of 4.
    EXPECT_EQ(circle->GetGeometry()->m_sizeMin, CSize(3, 3));

    // A placed rectangle keeps the given place; a new one at (0, 0, 100, 50).
    CRectOb fresh;
    fresh.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(fresh.GetDrawRect(), CRect(0, 0, 100, 50));
    EXPECT_EQ(fresh.m_strText, CString("?"));
    EXPECT_EQ(fresh.m_nBorderWidth, 2);
    EXPECT_EQ(fresh.m_nBorderStyle, 1);
    EXPECT_EQ(fresh.m_nHitMargin, 3);
    EXPECT_EQ(fresh.GetGeometry()->m_sizeMin, CSize(5, 5));

    CString name;
    fresh.GetTypeName(name);
    EXPECT_EQ(name, CString("Rectangle"));
    circle->GetTypeName(name);
    EXPECT_EQ(name, CString("Ellipse"));

    // The view's format defaults come first when it has them.
    view.m_format.bSet = TRUE;
    // The format has to be filled before the next ellipse is placed, since a new object takes
    // these values over while it is being placed.
    view.m_format.nPenWidth = 4;
    view.m_format.nPenStyle = 0;
    view.m_format.nHatch = 3;
    view.m_format.nShadow = 2;
    auto formatted = Placed<CCircleOb>(view, CRect(0, 0, 80, 40));
    EXPECT_EQ(formatted->m_nPenWidth, 4);
    EXPECT_EQ(formatted->m_nHatchStyle, 3);
    EXPECT_EQ(formatted->m_nShadowStyle, 2);
    EXPECT_EQ(formatted->GetGeometry()->m_sizeMin, CSize(9, 9));
}

TEST(Shapes, PenDescriptorsNeverOfferAWideDashedPen)
{
    vtest::CFormViewDouble view;
    auto circle = Placed<CCircleOb>(view, CRect(0, 0, 80, 40));
    // A dotted pen at the default width of 1 is an allowed pair, so the descriptors start out
    // consistent.
    circle->m_nPenStyle = kPenStyleDot;
    CAutoObArray list;
    circle->GetProperties(list, 1);
    auto* width = dynamic_cast<CLinePropWidth*>(FindProp(list, kIdsPropPenWidth));
    auto* style = dynamic_cast<CLinePropStyle*>(FindProp(list, kIdsPropPenStyle));
    ASSERT_TRUE(width && style);
    ASSERT_NE(FindProp(list, kIdsPropHatchStyle), nullptr);
    ASSERT_NE(FindProp(list, kIdsPropShadowStyle), nullptr);
    EXPECT_EQ(style->m_choices.GetSize(), 5);

    // Storing the value does not touch the other descriptor; OnValueChanged is the call that makes
    // it follow.
    width->m_nValue = 3;
    width->OnValueChanged();
    EXPECT_EQ(style->m_nValue, kPenStyleSolid) << "width 3 turns Dot into Solid";
    // This goes on from width 3 and Solid, left by the step above. The value edited last wins and
    // the other one gives way.
    style->m_nValue = kPenStyleDash;
    style->OnValueChanged();
    EXPECT_EQ(width->m_nValue, 1) << "Dash turns 3 into 1";
    // Only the edited values follow each other; the object until applied keeps its own.
    EXPECT_EQ(circle->m_nPenWidth, 1);
    EXPECT_EQ(circle->m_nPenStyle, kPenStyleDot);

    // Scripts are not coupled: a width of 5 keeps a dashed pen.
    circle->m_nPenStyle = kPenStyleDash;
    // A script writes the member directly and no descriptor takes part, so the pair the properties
    // box would not offer is kept.
    ASSERT_EQ(PutLong(*circle, "PenWidth", 5), S_OK);
    EXPECT_EQ(circle->m_nPenWidth, 5);
    EXPECT_EQ(circle->m_nPenStyle, kPenStyleDash);
    ASSERT_EQ(PutLong(*circle, "ShadowStyle", 4), S_OK);
    EXPECT_EQ(circle->m_nShadowStyle, 4);
}

TEST(Shapes, AShadowWidensTheBoundsAndATurnedEllipseHasNone)
{
    vtest::CFormViewDouble view;
    auto circle = Placed<CCircleOb>(view, CRect(20, 20, 120, 70));
    CRect plain;
    circle->GetBoundingRect(&plain);
    circle->m_nShadowStyle = 2;
    CRect shadowed;
    circle->GetBoundingRect(&shadowed);
    // The bounds grow by 10 on all four sides, although a shadow of style 2 is painted to the
    // lower right only.
    CRect expected = plain;
    expected.InflateRect(10, 10);
    EXPECT_EQ(shadowed, expected);

    // RecalcRect comes after SetRotation and before the turned state is read, here and in the
    // other tests that turn a shape.
    circle->SetRotation(30);
    circle->RecalcRect();
    EXPECT_TRUE(circle->IsRotated());
    int shadow = -1;
    // The result says whether a shadow is cast, while the out value still reports the stored
    // style. Starting it at -1 proves that the call wrote the 2.
    EXPECT_FALSE(circle->GetShadowStyle(&shadow));
    EXPECT_EQ(shadow, 2);
}

TEST(Shapes, ANewEllipseHasSnapPointsOnItsSidesAndMiddle)
{
    vtest::CFormViewDouble view;
    auto circle = Placed<CCircleOb>(view, CRect(0, 0, 80, 80));
    CAnchorHolder* holder = circle->GetAnchorHolder(0);
    // The holder is the ellipse's own member and not a copy, so changes made through it reach the
    // object.
    ASSERT_EQ(holder, &circle->m_anchors);
    ASSERT_EQ(holder->GetCount(), 5);
    // IDs run from 0 and types from 4 in the same order, so the fifth point has ID 4 and type 8.
    // The count is asserted first because the loop indexes up to it.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(holder->GetFormat()->GetSnap(i)->m_nId, i);
        EXPECT_EQ(holder->GetFormat()->GetSnap(i)->m_nType, 4 + i);
    }
    // The properties box edits them as "AnchorSnaps".
    std::unique_ptr<CPropOb> snaps(circle->CreateProperty(CGroupInfo::kPropAnchorSnaps, 1));
    EXPECT_NE(dynamic_cast<CPropAnchor*>(snaps.get()), nullptr);
    // A copy takes the points through the object base's copy.
    CCircleOb copy;
    copy.CopyFrom(circle.get());
    EXPECT_EQ(copy.m_anchors.GetCount(), 5);
}

TEST(Shapes, EllipseContours)
{
    vtest::CFormViewDouble view;
    // A circle: 129 points of radius 40, the last on the first.
    auto circle = Placed<CCircleOb>(view, CRect(0, 0, 80, 80));
    circle->RecalcBounds();
    // 128 steps plus the closing point. Index 32 is a quarter of the way round, which gives (0,
    // -40): coordinates are relative to the centre and y grows downwards.
    ASSERT_EQ(circle->GetContourCount(), 129);
    EXPECT_EQ(circle->GetContour()[0].x, 40);
    EXPECT_EQ(circle->GetContour()[0].y, 0);
    EXPECT_EQ(circle->GetContour()[32].x, 0);
    EXPECT_EQ(circle->GetContour()[32].y, -40);
    EXPECT_FALSE(circle->CanRotate()) << "a circle never turns";
    // The angle is accepted without effect: after the recalculation the circle still reports that
    // it is not turned.
    circle->SetRotation(45);
    circle->RecalcRect();
    EXPECT_FALSE(circle->IsRotated());

    // An ellipse 200 x 100: every point on it, the last one unit off the first.
    for (const CRect& r : {CRect(0, 0, 200, 100), CRect(0, 0, 100, 200)}) {
        auto ellipse = Placed<CCircleOb>(view, r);
        ellipse->RecalcBounds();
        ASSERT_EQ(ellipse->GetContourCount(), 129);
        EXPECT_TRUE(ellipse->CanRotate());
        const double a = r.Width() / 2, b = r.Height() / 2;
        for (const POINT& p : ellipse->GetContour()) {
            const double on = (p.x / a) * (p.x / a) + (p.y / b) * (p.y / b);
            // The tolerance leaves room for rounding to whole units. On the half-axis of 50, a
            // point one unit too far out gives 51 * 51 / 2500 = 1.0404 and fails.
            EXPECT_NEAR(on, 1.0, 0.04) << p.x << ", " << p.y;
        }
        const POINT first = ellipse->GetContour().front();
        const POINT last = ellipse->GetContour().back();
        // A wide ellipse starts at the right end of its long axis, (100, 0), and ends at (100, 1).
        // A tall one starts at the lower end of its long axis, so the one unit left open lies
        // along x.
        if (r.Width() > r.Height()) {
            EXPECT_EQ(first.x, 100);
            EXPECT_EQ(first.y, 0);
            EXPECT_EQ(last.x, first.x);
            EXPECT_EQ(last.y, first.y + 1);
        } else {
            EXPECT_EQ(first.y, 100) << "axes exchanged";
            EXPECT_EQ(last.x, first.x + 1);
        }
    }

    // A half-axis of 0: the rectangle's outline.
    auto flat = Placed<CCircleOb>(view, CRect(0, 0, 1, 40));
    // Half of a width of 1 is 0 in whole numbers, and an ellipse formula cannot divide by that.
    // Five points are the four corners with the first repeated.
    flat->RecalcBounds();
    EXPECT_EQ(flat->GetContourCount(), 5);
}

TEST(Shapes, HitTestsFollowTheShape)
{
    vtest::CFormViewDouble view;
    auto circle = Placed<CCircleOb>(view, CRect(0, 0, 100, 60));
    // 8 is a hit and -1 a miss. The ellipse is transparent, yet its middle is hit, unlike the
    // transparent rectangle further down.
    EXPECT_EQ(circle->HitTest(50, 30), 8);
    // From the centre (50, 30) this point is 47 and 27 away: (47/50)² + (27/30)² is about 1.69,
    // above the 1 of the outline.
    EXPECT_EQ(circle->HitTest(3, 3), -1) << "inside the box, outside the ellipse";
    circle->SetRotation(90);
    circle->RecalcRect();
    ASSERT_TRUE(circle->IsRotated());
    // The shape turns about its centre, so the centre is a hit at any angle.
    EXPECT_EQ(circle->HitTest(50, 30), 8);

    // A transparent rectangle is hit within max(10, hit margin) of its edges only.
    auto rect = Placed<CRectOb>(view, CRect(0, 0, 100, 80));
    rect->m_strText.Empty();
    ASSERT_TRUE(rect->IsTransparent());
    EXPECT_EQ(rect->HitTest(5, 40), 8);
    EXPECT_EQ(rect->HitTest(9, 40), 8);
    // The limit itself is outside: 9 units from the left edge is a hit, 10 is not.
    EXPECT_EQ(rect->HitTest(10, 40), -1);
    EXPECT_EQ(rect->HitTest(50, 40), -1);
    rect->m_nHitMargin = 20;
    EXPECT_EQ(rect->HitTest(15, 40), 8);
    rect->m_crBack = 0xFFFFFF;
    EXPECT_EQ(rect->HitTest(50, 40), 8) << "an opaque one anywhere inside";
}

TEST(Shapes, RectangleDescriptorsAndScriptMembers)
{
    vtest::CFormViewDouble view;
    auto rect = Placed<CRectOb>(view, CRect(0, 0, 41, 30));
    CAutoObArray list;
    rect->GetProperties(list, 1);
    auto* width = dynamic_cast<CPropInt*>(FindProp(list, kIdsPropBorderWidth));
    ASSERT_NE(width, nullptr);
    // The limit follows the object's size when the descriptors are made: 41 / 2 rounds down to 20,
    // so 21 is the first value refused.
    EXPECT_EQ(width->m_nMax, 20) << "half the width at most";
    CString refusal;
    EXPECT_FALSE(width->ParseValue("21", &refusal));
    // The width is the exception; the five descriptors checked below do apply on each change.
    EXPECT_FALSE(width->m_bApplyOnChange);
    for (UINT id : {kIdsPropBorderColor, kIdsPropHiliteColor, kIdsPropBorderStyle, kIdsPropText, kIdsPropAlignment}) {
        CPropOb* prop = FindProp(list, id);
        ASSERT_NE(prop, nullptr) << id;
        EXPECT_TRUE(prop->m_bApplyOnChange) << id;
    }
    auto* alignment = dynamic_cast<CPropCombo*>(FindProp(list, kIdsPropAlignment));
    ASSERT_EQ(alignment->m_choices.GetSize(), 3);
    // A choice's position is not its stored value: the second entry stands for alignment 6.
    EXPECT_EQ(alignment->m_choices.GetChoice(1)->m_nData, 6);
    EXPECT_TRUE(FindProp(list, kIdsPropBorderColor)->IsCustomColor());

    // The rectangle standing as a value is its Text.
    rect->m_strText = "Box";
    DISPPARAMS none{};
    ScriptValue result;
    ASSERT_EQ(rect->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, none, &result, nullptr), S_OK);
    EXPECT_EQ(VariantString(result), CString("Box"));
    ASSERT_EQ(PutLong(*rect, "BorderWidth", 4), S_OK);
    EXPECT_EQ(rect->m_nBorderWidth, 4);

    // The caption's alignment as the text editor reads it.
    const struct {
        int alignment;
        int style;
    } cases[] = {{0, 0}, {2, 2}, {6, 1}, {3, 1}};
    // Only 0 and 2 keep their number; 6 and 3 both come out as 1.
    for (const auto& c : cases) {
        rect->m_nAlignment = c.alignment;
        EXPECT_EQ(rect->GetShapeStyle(), c.style) << c.alignment;
    }
}

TEST(Shapes, ArchivePartsRoundTripAndReadOlderFiles)
{
    vtest::CFormViewDouble view;
    auto rect = Placed<CRectOb>(view, CRect(10, 10, 110, 60));
    // The fields get values that differ from each other, so two fields swapped between writing and
    // reading would show up below.
    rect->m_crBack = 0x123456;
    rect->m_crBorder = 0x0000FF;
    rect->m_nBorderWidth = 3;
    rect->m_nBorderStyle = 2;
    rect->m_strText = "Caption";
    rect->m_nAlignment = 6;
    rect->m_crFore = 0x00FF00;
    rect->m_crHilite = 0xABCDEF;
    CRectOb rectBack;
    Load(rectBack, Store(*rect));
    EXPECT_EQ(rectBack.m_crBack, 0x123456u);
    EXPECT_EQ(rectBack.m_crBorder, 0x0000FFu);
    EXPECT_EQ(rectBack.m_nBorderWidth, 3);
    EXPECT_EQ(rectBack.m_nBorderStyle, 2);
    EXPECT_EQ(rectBack.m_strText, CString("Caption"));
    EXPECT_EQ(rectBack.m_nAlignment, 6);
    EXPECT_EQ(rectBack.m_crFore, 0x00FF00u);
    EXPECT_EQ(rectBack.m_crHilite, 0xABCDEFu);

    auto circle = Placed<CCircleOb>(view, CRect(0, 0, 80, 40));
    circle->m_nPenWidth = 2;
    circle->m_nPenStyle = 3;
    circle->m_nHatchStyle = 5;
    circle->m_nShadowStyle = 4;
    circle->m_crBack = 0x010203;
    const std::vector<BYTE> stored = Store(*circle);
    // The part ends with the hatch in the low half of its last word, the shadow in the high one.
    ASSERT_GE(stored.size(), 24u);
    // The ellipse's own part is six words of 4 bytes: the tag, two colours, pen width, pen style
    // and the shared hatch and shadow word, 24 bytes in all. The size check above keeps the
    // iterator arithmetic in range.
    const std::vector<BYTE> tail(stored.end() - 24, stored.end());
    // Words are stored low byte first, so these four bytes are the tag 0xBACDCD00.
    EXPECT_EQ(std::vector<BYTE>(tail.begin(), tail.begin() + 4), (std::vector<BYTE>{0x00, 0xCD, 0xCD, 0xBA}));
    // The word is 0x00040005: hatch 5 in the low half, shadow 4 in the high half.
    EXPECT_EQ(std::vector<BYTE>(tail.end() - 4, tail.end()), (std::vector<BYTE>{0x05, 0x00, 0x04, 0x00}));
    CCircleOb circleBack;
    Load(circleBack, stored);
    EXPECT_EQ(circleBack.m_nPenWidth, 2);
    EXPECT_EQ(circleBack.m_nPenStyle, 3);
    EXPECT_EQ(circleBack.m_nHatchStyle, 5);
    EXPECT_EQ(circleBack.m_nShadowStyle, 4);
    EXPECT_EQ(circleBack.m_crBack, 0x010203u);

    // Older files: no tag of the class's own.
    auto oldRect = [](BOOL marker) {
        // The fields carry neither names nor lengths, so the order and the width of each one
        // matter: one out of place shifts everything read after it.
        return UntaggedArchive<CRectOb>([marker](CArchive& ar) {
            ar << DWORD(0xFFFFFF) << DWORD(0x00) << LONG(1) << LONG(0) << CString("Old") << LONG(2) << DWORD(0x0);
            CHyperLogFont font;
            font.Serialize(ar);
            // The highlight colour comes at the very end behind a marker word, which is how a
            // reader tells whether the colour is there at all.
            if (marker)
                ar << DWORD(0x22222222) << DWORD(0x445566);
        });
    };
    CRectOb unmarked;
    Load(unmarked, oldRect(FALSE));
    EXPECT_EQ(unmarked.m_strText, CString("Old"));
    EXPECT_EQ(unmarked.m_nAlignment, 2);
    EXPECT_EQ(unmarked.m_crHilite, static_cast<COLORREF>(-1)) << "no marker: the default stays";
    CRectOb marked;
    Load(marked, oldRect(TRUE));
    EXPECT_EQ(marked.m_crHilite, 0x445566u);

    CCircleOb oldCircle;
    // The same five words as in the current layout, without the tag in front. The last one,
    // 0x00010002, splits into hatch 2 and shadow 1.
    Load(oldCircle, UntaggedArchive<CCircleOb>([](CArchive& ar) {
             ar << DWORD(0xFF) << DWORD(0xFF00) << LONG(0) << LONG(1) << DWORD(0x00010002);
         }));
    EXPECT_EQ(oldCircle.m_crBack, 0xFFu);
    EXPECT_EQ(oldCircle.m_crFore, 0xFF00u);
    EXPECT_EQ(oldCircle.m_nPenWidth, 0);
    EXPECT_EQ(oldCircle.m_nPenStyle, 1);
    EXPECT_EQ(oldCircle.m_nHatchStyle, 2);
    EXPECT_EQ(oldCircle.m_nShadowStyle, 1);
}

TEST(Shapes, WhatTheEllipseDraws)
{
    vtest::CFormViewDouble view;
    const COLORREF paper = RGB(255, 255, 255);
    const COLORREF red = RGB(255, 0, 0);
    auto circle = Placed<CCircleOb>(view, CRect(10, 10, 90, 70));
    circle->m_crFore = RGB(0, 0, 0);
    // The shape is captured by reference, so each call paints its present state onto new paper and
    // nothing remains from an earlier picture.
    auto draw = [&] { return CUiTestDriver::Drawn(CSize(120, 100), paper, [&](CDC& dc) { circle->Draw(&dc); }); };

    // Transparent: the outline only.
    CUiTestDriver::Picture outline = draw();
    EXPECT_EQ(outline.Pixel(50, 40), paper);
    // The box runs from 10 to 90 across and 10 to 70 down, so (50, 40) is the middle and (10, 40)
    // the leftmost point of the outline.
    EXPECT_EQ(outline.Pixel(10, 40), RGB(0, 0, 0));

    // A hatch over a transparent back is no longer transparent: hatch lines over the form's colour.
    circle->m_nHatchStyle = 0;
    EXPECT_FALSE(circle->IsTransparent());
    CUiTestDriver::Picture hatched = draw();
    int dark = 0;
    for (int y = 30; y < 50; ++y)
        dark += hatched.Pixel(50, y) == RGB(0, 0, 0) ? 1 : 0;
    // Of the 20 pixels counted down the middle column some are dark but not all, which tells hatch
    // lines from both an empty and a solid fill.
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, 20);

    // Filled, with its shadow below right for style 2 and any value above 4.
    circle->m_nHatchStyle = 99;
    circle->m_crBack = red;
    for (int style : {2, 7}) {
        circle->m_nShadowStyle = style;
        CUiTestDriver::Picture filled = draw();
        EXPECT_EQ(filled.Pixel(50, 40), red) << style;
        // Both this point and (5, 35) lie 5 units outside the ellipse's box, so only a shadow can
        // colour them.
        EXPECT_EQ(filled.Pixel(95, 45), GetSysColor(COLOR_BTNSHADOW)) << style;
        EXPECT_EQ(filled.Pixel(5, 35), paper) << style;
    }
    circle->m_nShadowStyle = 1;
    // Style 1 throws the shadow to the other side, and the point that was paper a moment ago now
    // has the shadow colour.
    EXPECT_EQ(draw().Pixel(5, 35), GetSysColor(COLOR_BTNSHADOW));
}

TEST(Shapes, WhatTheRectangleDraws)
{
    vtest::CFormViewDouble view;
    const COLORREF paper = RGB(255, 255, 255);
    auto rect = Placed<CRectOb>(view, CRect(10, 10, 110, 70));
    rect->m_nBorderStyle = 0;
    rect->m_crBorder = RGB(0, 0, 255);
    rect->m_crBack = RGB(255, 255, 0);
    auto draw = [&] { return CUiTestDriver::Drawn(CSize(130, 90), paper, [&](CDC& dc) { rect->Draw(&dc); }); };

    // No caption: no gap in the top border, the hit margin at border width + 1.
    rect->m_strText.Empty();
    // Draw also sets the hit margin and the caption's rectangles, so a picture has to be drawn
    // before those members are checked.
    CUiTestDriver::Picture plain = draw();
    EXPECT_EQ(plain.Pixel(60, 10), RGB(0, 0, 255));
    EXPECT_EQ(plain.Pixel(60, 40), RGB(255, 255, 0));
    EXPECT_EQ(rect->m_nHitMargin, 3);
    EXPECT_TRUE(rect->m_rcText.IsRectEmpty());

    // A caption interrupts the top border, on the left for any alignment but 2 and 6.
    rect->m_strText = "Title";
    for (int alignment : {0, 4}) {
        rect->m_nAlignment = alignment;
        // Cleared so that the position checked below can only come from the draw that follows.
        rect->m_rcText.SetRectEmpty();
        draw();
        EXPECT_GT(rect->m_nHitMargin, 3);
        // The caption starts 9 units in from the left edge at 10, and the room for it ends 7 units
        // short of the right edge at 110.
        EXPECT_EQ(rect->m_rcText.left, 19) << alignment;
        EXPECT_EQ(rect->m_rcText2.left, 19);
        EXPECT_EQ(rect->m_rcText2.right, 103);
    }
    rect->m_nAlignment = 2;
    CUiTestDriver::Picture right = draw();
    EXPECT_EQ(rect->m_rcText.right, 103);
    // With a caption the top border is drawn lower, at three eighths of the hit margin. A margin
    // of 16 would put it at 10 + 6 = 16. The margin is read after the draw because the draw sets
    // it.
    const int borderY = 10 + rect->m_nHitMargin * 3 / 8;
    EXPECT_EQ(right.Pixel(20, borderY), RGB(0, 0, 255));
    EXPECT_NE(right.Pixel(rect->m_rcText.left + 1, borderY), RGB(0, 0, 255)) << "the gap behind the caption";
}
