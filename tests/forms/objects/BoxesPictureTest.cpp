// A form of boxes and texts (sunken, raised and etched boxes, hatches and
// shadows, a framed wrapped text, texts reading up and down, a run-time
// text, a yellow highlight over a text and a box) painted by the run view
// at 100 % and 75 % looks as reviewed; and a caption drawn through the
// turned context at 0, 90, 180 and 270 degrees.

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/BorderOb.h"
#include "forms/objects/HiliteOb.h"
#include "forms/objects/Rot90DC.h"
#include "forms/objects/TextOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the whole form in the constructor, inside a real popup window, because the pictures are
// taken from the painted view. Places are given in form units at 100 %; only the window sizes and
// the view's zoom follow the parameter.
struct BoxesForm {
    explicit BoxesForm(int zoom)
    {
        // At 75 % the 360 by 240 form needs a window of 270 by 180 pixels.
        const int width = 360 * zoom / 100;
        const int height = 240 * zoom / 100;
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
        view = new vtest::CFormViewDouble; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 1));
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = RGB(255, 255, 255);
        view->SetFormOb(form);
        view->SetZoomValue(zoom);

        auto* sunken = Box(CRect(10, 10, 110, 70), 2, RGB(200, 230, 255));
        sunken->m_crHilite = RGB(255, 255, 255);
        sunken->m_crFore = RGB(64, 64, 64);
        Box(CRect(130, 10, 230, 70), 4, RGB(200, 255, 200))->m_crFore = RGB(0, 96, 0);
        auto* etched = Box(CRect(250, 10, 340, 70), 1, RGB(255, 240, 200));
        etched->m_nHatchStyle = 2;
        etched->m_crFore = RGB(160, 80, 0);
        etched->m_nShadowStyle = 2;
        auto* crossed = Box(CRect(30, 100, 100, 160), 0, static_cast<COLORREF>(-1));
        crossed->m_nHatchStyle = 5;
        crossed->m_nPenWidth = 2;
        crossed->m_crFore = RGB(128, 0, 128);
        crossed->m_nShadowStyle = 1;

        auto* wrapped = Text(CRect(130, 90, 250, 150), "A framed caption that wraps over lines", 0);
        wrapped->m_nPenWidth = 1;
        wrapped->m_nAlignment = CTextOb::kAlignLeft;
        wrapped->m_crFore = RGB(0, 0, 160);
        Text(CRect(270, 90, 300, 200), "Reading up", CTextOb::kVerticalUp);
        Text(CRect(305, 90, 335, 200), "Reading down", CTextOb::kVerticalDown)->m_nAlignment = CTextOb::kAlignLeft;
        auto* runTime = new CTextRt;
        Add(runTime, CRect(130, 170, 250, 190));
        runTime->m_bvValue.SetValue(CBoundValue::kConstant, "12.5");
        // Runs the binding once so that the constant reaches the caption; until then a run-time
        // text holds its placeholder "[#]".
        runTime->FirePumpData(0);
        runTime->m_nBorderStyle = 2;
        runTime->m_nPenWidth = 1;
        runTime->m_crHilite = RGB(255, 255, 255);
        Text(CRect(20, 190, 120, 210), "Highlighted", 0)->m_crFore = RGB(0, 0, 0);

        // In front of everything: tints the text and a corner of the hatched box.
        auto* hilite = new CHiliteOb;
        const CRect hilitePlace(10, 150, 110, 215);
        view->AddObject(hilite, &hilitePlace, TRUE, TRUE);
        // Pen widths, shadows and captions were set after Add had worked out the bounds, so every
        // object is measured again before the first paint.
        for (int i = 0; i < view->GetObjectCount(); ++i)
            view->GetObjectAt(i)->RecalcRect();
        view->Invalidate(TRUE);
    }
    // Destroying the parent also destroys the child view, which deletes itself with its window;
    // deleting the view here would free it twice. The check covers a parent whose creation failed,
    // since the expectation in the constructor does not stop it.
    ~BoxesForm()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    void Add(CHyperOb* object, const CRect& r)
    {
        view->AddObject(object, &r, FALSE, TRUE);
        object->RecalcBounds();
    }
    // The pen width of 2 and the other values are set after the box is added, and the caller
    // changes what it needs through the returned pointer. The new box is handed to the view, so
    // the caller must not delete it.
    CBorderOb* Box(const CRect& r, int style, COLORREF back)
    {
        auto* box = new CBorderOb;
        Add(box, r);
        box->m_nBorderStyle = style;
        box->m_nPenWidth = 2;
        box->m_crBack = back;
        return box;
    }
    CTextOb* Text(const CRect& r, const char* caption, int escapement)
    {
        auto* text = new CTextOb;
        Add(text, r);
        text->m_strText = caption;
        // Escapement() returns a reference to the stored value, so it is set by assigning to the
        // call.
        text->Escapement() = escapement;
        return text;
    }

    CWnd parent;
    vtest::CFormViewDouble* view = nullptr;
};

std::string Reference(const char* name) { return std::string(VANDREL_TEST_DATA_DIR) + "/forms/" + name; }

} // namespace

TEST(BoxesPicture, BoxesAndTextsAt100And75Percent)
{
    struct Case {
        int zoom;
        const char* picture;
    };
    for (const Case& c : {Case{100, "boxes-run-100.png"}, Case{75, "boxes-run-75.png"}}) {
        SCOPED_TRACE(c.picture);
        // Built inside the loop so that the window of one zoom is gone before the next one appears
        // on the screen.
        BoxesForm form(c.zoom);
        if (c.zoom == 100) {
            // Over the white form the highlight is yellow; the hatched box's
            // purple frame behind it loses its blue.
            const CUiTestDriver::Picture shot = CUiTestDriver::ScreenPicture(*form.view);
            // This point is left of the hatched box, which starts at x = 30. The next one is on
            // the box's bottom frame, 2 pixels wide and ending at y = 160: purple (128, 0, 128)
            // without its blue is (128, 0, 0).
            EXPECT_EQ(shot.Pixel(15, 160), RGB(255, 255, 0));
            EXPECT_EQ(shot.Pixel(50, 158), RGB(128, 0, 0));
            EXPECT_EQ(shot.Pixel(50, 145), RGB(255, 255, 255)) << "above the highlight";
        }
        std::string why;
        // On a mismatch the comparison writes its reason into the string, which the failure
        // message then prints.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*form.view, Reference(c.picture), 64, 40, &why)) << why;
    }
}

TEST(BoxesPicture, ACaptionTurnedByQuarters)
{
    const CUiTestDriver::Picture picture = CUiTestDriver::Drawn(CSize(300, 120), RGB(255, 255, 255), [](CDC& dc) {
        LOGFONT lf = CHyperOb::KitDefaultLogFont();
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 0, 128));
        dc.SetBkMode(TRANSPARENT);
        struct Turn {
            int degrees;
            CRect place;
        };
        // The places for 90 and 270 degrees are taller than wide. Begin gives back the rectangle
        // to draw in as if nothing were turned, 100 by 30 for the place of 30 by 100, so the same
        // calls serve all four turns.
        for (const Turn& t : {Turn{0, CRect(10, 50, 110, 70)}, Turn{90, CRect(130, 10, 160, 110)},
                              Turn{180, CRect(170, 50, 270, 70)}, Turn{270, CRect(275, 10, 295, 110)}}) {
            cdxCRot90DC rot;
            ASSERT_TRUE(rot.Begin(&dc, &t.place, t.degrees));
            // The background has to be painted first: whatever is left unpainted in the turned
            // context arrives on the target as grey.
            rot.FillSolidRect(&rot.m_rcRotated, RGB(255, 255, 200));
            CRect inside = rot.m_rcRotated;
            rot.DrawText(CString("Turned text"), &inside, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
            rot.Finish();
            rot.Release();
        }
        // The font must be out of the context before its CFont is destroyed at the end of the
        // lambda, as GDI does not delete a font that is still selected.
        dc.SelectObject(old);
    });
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(picture, Reference("rotated-text.png"), 64, 40, &why)) << why;
}
