// The design images of the buttons, check boxes and radio groups as the
// design view paints them, compared with reviewed pictures: the five
// layouts of picture and caption, the three face shapes and the default
// button's frame at 100 % and a button at 75 %; check boxes and radio
// groups in the system look and with pictures of their own.

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/CheckOb.h"
#include "forms/objects/RadioOb.h"
#include "forms/views/ControlPeers.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The separator is added here, so "buttons-run-100.png" becomes the data directory followed by
// /forms/buttons-run-100.png.
std::string Reference(const char* name) { return std::string(VANDREL_TEST_DATA_DIR) + "/forms/" + name; }

// A picture of w × h in one colour with a dark frame, without a file.
void MakePicture(CExtDib& picture, int w, int h, COLORREF colour)
{
    CDC dc;
    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
    // failed and goes on with a picture that was not filled in.
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(w, h, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    // The dark fill covers the whole bitmap and the second fill leaves a border of two pixels: a
    // 16 × 16 picture gets a 12 × 12 centre. Both w and h must be above 4 for any colour to show.
    dc.FillSolidRect(0, 0, w, h, RGB(64, 0, 64));
    dc.FillSolidRect(2, 2, w - 4, h - 4, colour);
    // GDI lets a bitmap be selected into one device context at a time and does not delete a
    // selected one, so it is taken out before the conversion reads it and before its destructor
    // runs.
    dc.SelectObject(old);
    ASSERT_TRUE(picture.CreateFromBitmap(&dc, &bitmap, 24, FALSE));
    picture.m_nKind = CExtDib::kImage;
}

// A popup window with the design view as its child, sized for the zoom. Callers add objects, set
// their fields directly and then call Paint(). The objects are reached through the view, and
// nothing here deletes them.
struct DesignForm {
    DesignForm(int width, int height, int zoom)
    {
        // Sizes are given at 100 % and scaled in whole numbers: 360 × 200 at 75 makes a window of
        // 270 × 150.
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, width * zoom / 100, height * zoom / 100), nullptr, 0));
        view = new vtest::CFormViewDouble; // deleted with its window
        view->m_bDesignMode = TRUE;
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width * zoom / 100, height * zoom / 100),
                                 &parent, 1));
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = RGB(255, 255, 255);
        view->SetFormOb(form);
        view->SetZoomValue(zoom);
    }
    ~DesignForm()
    {
        // Destroying the parent destroys the child view's window too, and the view is deleted with
        // it. The handle is tested because creation may have failed, which EXPECT_TRUE reports
        // without stopping the constructor.
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    // Returns the pointer it was given, with its own type, so that the caller can set fields after
    // the object is in the view. The rectangle is passed on unscaled, whatever the zoom.
    template <class T> T* Add(T* object, const CRect& r)
    {
        view->AddObject(object, &r, FALSE, TRUE);
        return object;
    }
    void Paint()
    {
        // Fields were written straight into the objects after they were added, so each one is told
        // to update before the view is marked for repainting.
        for (int i = 0; i < view->GetObjectCount(); ++i)
            view->GetObjectAt(i)->OnUpdate(TRUE, 0);
        view->Invalidate(TRUE);
    }

    CWnd parent;
    // Not an owner: the pointer is dead once the parent window is destroyed.
    vtest::CFormViewDouble* view = nullptr;
};

CBtnCtrlOb* Button(DesignForm& form, const CRect& r, const char* caption, int layout, int shape, COLORREF picture)
{
    auto* button = form.Add(new CBtnCtrlOb, r);
    button->m_strCaption = caption;
    button->m_nLayout = layout;
    button->m_nButtonShape = shape;
    // The value -1 means no picture. It cannot clash with a real colour, since RGB() leaves the
    // top byte zero and -1 sets it.
    if (picture != static_cast<COLORREF>(-1))
        MakePicture(button->m_picture, 16, 16, picture);
    return button;
}

} // namespace

TEST(ButtonPicture, LayoutsShapesAndTheDefaultFrameAt100And75Percent)
{
    struct Case {
        int zoom;
        const char* picture;
    };
    // Both zooms use the same rectangles and differ only in window size, zoom value and reference
    // picture. At 75 the last button, ending at 350, 160, should end near 262, 120.
    for (const Case& c : {Case{100, "buttons-design-100.png"}, Case{75, "buttons-design-75.png"}}) {
        SCOPED_TRACE(c.picture);
        DesignForm form(360, 200, c.zoom);
        const COLORREF blue = RGB(0, 96, 255);
        Button(form, CRect(10, 10, 110, 40), "&Left", CBtnCtrlOb::kLayoutLeft, 0, blue);
        Button(form, CRect(130, 10, 230, 40), "Right", CBtnCtrlOb::kLayoutRight, 0, RGB(255, 96, 0));
        Button(form, CRect(250, 10, 350, 40), "Centre", CBtnCtrlOb::kLayoutCenter, 0, RGB(0, 160, 0));
        Button(form, CRect(10, 50, 110, 110), "Above", CBtnCtrlOb::kLayoutAbove, 0, blue);
        Button(form, CRect(130, 50, 230, 110), "Below", CBtnCtrlOb::kLayoutBelow, 0, blue);
        // A picture with an empty caption, the one case here where the layout has no text to
        // place.
        Button(form, CRect(250, 50, 350, 110), "", CBtnCtrlOb::kLayoutLeft, 0, RGB(200, 0, 0));
        Button(form, CRect(10, 130, 110, 160), "Tab && off", CBtnCtrlOb::kLayoutCenter, 1, static_cast<COLORREF>(-1));
        Button(form, CRect(130, 130, 230, 160), "Tab on", CBtnCtrlOb::kLayoutCenter, 2, static_cast<COLORREF>(-1));
        auto* def = Button(form, CRect(250, 130, 350, 160), "Default", CBtnCtrlOb::kLayoutCenter, 0,
                           static_cast<COLORREF>(-1));
        // Button() has no parameters for these three, so they are set afterwards, but still before
        // Paint().
        def->m_nDefault = 1;
        def->m_crBack = RGB(255, 255, 200);
        def->m_crFore = RGB(128, 0, 0);
        form.Paint();
        // Single pixels are checked only at 100 %, where view pixels and object coordinates agree.
        // Point 250, 130 is the top left corner of the default button; 300, 133 lies three rows
        // below its top edge, above the caption. System colours are asked for at run time rather
        // than written down.
        if (c.zoom == 100) {
            const CUiTestDriver::Picture shot = CUiTestDriver::ScreenPicture(*form.view);
            EXPECT_EQ(shot.Pixel(250, 130), GetSysColor(COLOR_BTNTEXT)) << "the default button's outer frame";
            EXPECT_EQ(shot.Pixel(300, 133), RGB(255, 255, 200)) << "its own face colour";
            EXPECT_EQ(shot.Pixel(60, 133), GetSysColor(COLOR_BTNFACE)) << "a face of colour -1";
        }
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*form.view, Reference(c.picture), 64, 40, &why)) << why;
    }
}

TEST(ButtonPicture, CheckBoxesAndRadioGroupsInTheSystemLookAndWithPictures)
{
    DesignForm form(360, 160, 100);
    auto* plain = form.Add(new CCheckOb, CRect(10, 10, 130, 34));
    plain->m_strCaption = "&Unchecked";
    auto* checked = form.Add(new CCheckOb, CRect(10, 40, 130, 64));
    checked->m_strCaption = "Checked";
    checked->m_nCheck = 1;
    auto* left = form.Add(new CCheckOb, CRect(10, 70, 130, 94));
    left->m_strCaption = "Text left";
    left->m_nAlignLeft = CCheckOb::kAlignLeft;
    left->m_nCheck = 2;
    // Rows are 28 apart: state 0 takes 100 to 124 and state 1 takes 128 to 152, inside the height
    // of 160. Both boxes carry both pictures, so the reference shows which one each state picks.
    for (int state : {0, 1}) {
        auto* pictured = form.Add(new CCheckOb, CRect(10, 100 + 28 * state, 130, 124 + 28 * state));
        pictured->m_strCaption = state ? "Picture on" : "Picture off";
        pictured->m_nCheck = state;
        MakePicture(pictured->m_pictures[0], 14, 14, RGB(0, 200, 0));
        MakePicture(pictured->m_pictures[1], 14, 14, RGB(220, 0, 0));
    }
    auto* radio = form.Add(new CRadioOb, CRect(170, 10, 330, 70));
    radio->m_choices.RemoveAll();
    radio->m_choices.AddItem(new CChoiceRecord("&First", 1));
    radio->m_choices.AddItem(new CChoiceRecord("Second", 2));
    // Shares the value 2 with the choice before it, so m_nValue = 2 matches two choices, and the
    // reference picture fixes how that is drawn.
    radio->m_choices.AddItem(new CChoiceRecord("Also second", 2));
    radio->m_nValue = 2;
    auto* pictures = form.Add(new CRadioOb, CRect(170, 90, 330, 140));
    pictures->m_choices.RemoveAll();
    pictures->m_choices.AddItem(new CChoiceRecord("On", 1));
    pictures->m_choices.AddItem(new CChoiceRecord("Off", 2));
    pictures->m_nValue = 1;
    pictures->m_nAlignLeft = CRadioOb::kAlignLeft;
    MakePicture(pictures->m_pictures[0], 14, 14, RGB(0, 200, 0));
    MakePicture(pictures->m_pictures[1], 14, 14, RGB(220, 0, 0));
    form.Paint();
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*form.view, Reference("checks-radios-design-100.png"), 64, 40, &why))
        << why;
}

TEST(ButtonPicture, RunningWindowsPaintTheirOwnRowsAndStates)
{
    vtest::CWindowedFormView run(360, 100);
    ASSERT_TRUE(run.IsCreated());
    auto* form = new CHyperViewOb; // the view's
    form->m_crColor = RGB(255, 255, 255);
    run.View().SetFormOb(form);
    auto* button = new CBtnCtrlOb;
    const CRect buttonPlace(10, 10, 110, 40);
    run.View().AddObject(button, &buttonPlace, TRUE, TRUE);
    button->m_strCaption = "&Run";
    auto* check = new CCheckOb;
    const CRect checkPlace(10, 50, 130, 74);
    run.View().AddObject(check, &checkPlace, TRUE, TRUE);
    check->m_strCaption = "Owner-drawn";
    check->m_nCheck = 1;
    auto* radio = new CRadioOb;
    const CRect radioPlace(170, 10, 330, 85);
    run.View().AddObject(radio, &radioPlace, TRUE, TRUE);
    radio->m_choices.RemoveAll();
    // The label is built from one character, so this works for values up to 9. Value 2 gives "Row
    // 2" at index 1, the row expected to be selected below.
    for (DWORD v : {1u, 2u, 3u})
        radio->m_choices.AddItem(new CChoiceRecord(CString("Row ") + CString(char('0' + v)), v));
    radio->m_nValue = 2;
    run.View().ResetForm(FALSE);
    // Stops the test here if the count is wrong, as the loop below asks for windows 0 to 2.
    ASSERT_EQ(radio->GetChoiceWindowCount(), 3);
    run.View().Invalidate(TRUE);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(run.View(), Reference("buttons-run-100.png"), 64, 40, &why)) << why;

    // Each choice window's own paint request draws its row: the selected
    // one shows the dot in its box, the others none.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* window = ControlWindowOf<CButton>(radio->GetChoiceWindow(i));
        ASSERT_NE(window, nullptr);
        // The size is one row of the group: 160 wide, and 75 high divided by three choices gives
        // 25. The green ground is neither of the expected colours, so a box that was never painted
        // fails the check.
        const CUiTestDriver::Picture drawn =
            CUiTestDriver::Drawn(CSize(160, 25), RGB(0, 255, 0), [&](CDC& dc) {
                // Zeroed, so itemState carries no selected flag for any row; the dot has to come
                // from what the control itself knows.
                DRAWITEMSTRUCT item{};
                item.CtlType = ODT_BUTTON;
                item.CtlID = static_cast<UINT>(window->GetDlgCtrlID());
                item.itemAction = ODA_DRAWENTIRE;
                item.hDC = dc.GetSafeHdc();
                item.rcItem = RECT{0, 0, 160, 25};
                window->DrawItem(&item);
            });
        EXPECT_EQ(drawn.Pixel(6, 12), i == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << "a box, dotted when selected";
    }
    run.View().ResetForm(TRUE);
}
