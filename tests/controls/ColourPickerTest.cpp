#include "controls/general/ColourPicker.h"

#include "platform/draw/DC.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

enum : UINT { kPickerId = 310, kVkReturn = 0x0D };

struct Heard {
    UINT code;
    int item;
};

class CPickerHost : public CWnd {
public:
    std::vector<Heard> notes;
    COLORREF* customAnswer = nullptr;
    CPickerHost()
    {
        EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Heard& h : notes)
            codes.push_back(h.code);
        return codes;
    }

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* record = reinterpret_cast<const NMCOOLCOMBO*>(lParam);
        notes.push_back({record->hdr.code, record->iItem});
        *result = record->hdr.code == CCN_CUSTOMCOLOURS ? reinterpret_cast<LRESULT>(customAnswer) : 0;
        return TRUE;
    }
};

LPARAM At(CPoint p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

COLORREF PixelOf(const CUiTestDriver::Picture& image, CPoint p) { return image.Pixel(p.x, p.y); }

struct ColourPickerTest : ::testing::Test {
    CPickerHost host;
    CColourPicker picker;
    CUiTestDriver driver;
    std::string dir = VANDREL_TEST_OUTPUT_DIR;
    void SetUp() override
    {
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(picker.CreateEx(0, "CColourPicker", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 32), &host, kPickerId));
    }
    CColourPickerPopup* Drop()
    {
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(picker.GetArrowRect().CenterPoint()));
        picker.SendMessage(WM_LBUTTONUP, 0, At(picker.GetArrowRect().CenterPoint()));
        return dynamic_cast<CColourPickerPopup*>(picker.GetPopup());
    }
    static void Choose(CCoolComboPopup* popup, int item)
    {
        popup->SendMessage(WM_MOUSEMOVE, 0, At(popup->GetElementRect(item).CenterPoint()));
        popup->SendMessage(WM_KEYDOWN, kVkReturn, 0);
    }
    CUiTestDriver::Picture Face()
    {
        const std::string path = dir + "/colour-picker-face.png";
        EXPECT_TRUE(CUiTestDriver::SaveImage(picker, path));
        return CUiTestDriver::ScreenPicture(picker);
    }
};

TEST_F(ColourPickerTest, NewPickerShowsAutomaticAndChoosingRedReportsItsValue)
{
    EXPECT_EQ(picker.GetColour(), CLR_AUTOMATIC);
    ASSERT_EQ(picker.GetColourTable().size(), 40u);
    EXPECT_STREQ(picker.GetColourTable()[35].szName, "Light green ");
    CUiTestDriver::Picture face = Face();
    // The swatch: the face inside its one-pixel frame, less the edge metrics.
    const CRect content(3, 3, picker.GetFaceRect().right - 3, 19);
    EXPECT_EQ(PixelOf(face, content.CenterPoint()), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(face, content.TopLeft()), GetSysColor(COLOR_3DSHADOW));

    CColourPickerPopup* popup = Drop();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRows(), 5);
    EXPECT_EQ(popup->GetCurSel(), CC_DEFAULTITEM);
    EXPECT_EQ(popup->GetElementRect(0).Size(), CSize(18, 18));
    EXPECT_EQ(popup->GetToolTipText(popup->GetElementRect(16).CenterPoint()), CString("Red"));
    EXPECT_EQ(popup->GetToolTipText(popup->GetTearOffRect().CenterPoint()), CString("Drag to make this menu float"));
    const std::string path = dir + "/colour-picker-popup.png";
    ASSERT_TRUE(CUiTestDriver::SaveImage(*popup, path));

    Choose(popup, 16);
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_SELCHANGE, CCN_SELENDOK, CCN_CLOSEUP}));
    EXPECT_EQ(host.notes[1].item, -1); // a hover reports the colour last accepted
    EXPECT_EQ(static_cast<COLORREF>(host.notes[2].item), 0x000000FFu);
    EXPECT_EQ(picker.GetColour(), RGB(255, 0, 0));
    EXPECT_EQ(picker.GetLastColour(), RGB(255, 0, 0));
    face = Face();
    EXPECT_EQ(PixelOf(face, content.CenterPoint()), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(face, content.TopLeft()), RGB(255, 0, 0)); // no outline
}

TEST_F(ColourPickerTest, SwatchOutlineOnlyWhereTheColourMeetsTheButtonFace)
{
    struct Case {
        COLORREF colour;
        COLORREF corner;
    };
    const Case cases[] = {
        {RGB(255, 255, 255), RGB(255, 255, 255)},
        {RGB(192, 192, 192), RGB(0, 0, 0)},
        {RGB(200, 195, 190), RGB(0, 0, 0)},
        {CLR_AUTOMATIC, GetSysColor(COLOR_3DSHADOW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        picker.SetColour(c.colour);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(20, 10, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        picker.DrawColourSwatch(&dc, CRect(0, 0, 20, 10), 0);
        EXPECT_EQ(dc.GetPixel(0, 0), c.corner);
        EXPECT_EQ(dc.GetPixel(10, 5), c.colour == CLR_AUTOMATIC ? GetSysColor(COLOR_BTNFACE) : c.colour);
        dc.SelectObject(old);
    }
}

TEST_F(ColourPickerTest, PopupPreselectsTheElementOfTheColour)
{
    struct Case {
        COLORREF colour;
        int selection;
    };
    for (const Case& c : {Case{RGB(255, 255, 0), 26}, Case{RGB(1, 2, 3), CC_TEXTITEM}, Case{CLR_AUTOMATIC, CC_DEFAULTITEM}}) {
        SCOPED_TRACE(c.colour);
        picker.SetColour(c.colour);
        CColourPickerPopup* popup = Drop();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetCurSel(), c.selection);
        // An open popup follows the picker.
        picker.SetColour(RGB(0, 0, 255));
        EXPECT_EQ(popup->GetCurSel(), 13);
        picker.DestroyPopup();
    }
}

TEST_F(ColourPickerTest, AutomaticIsTheDefaultItem)
{
    picker.SetColour(RGB(0, 0, 0));
    CColourPickerPopup* popup = Drop();
    Choose(popup, CC_DEFAULTITEM);
    EXPECT_EQ(host.notes.at(1).code, static_cast<UINT>(CCN_DEFAULTSEL));
    EXPECT_EQ(host.notes.at(1).item, -1);
    EXPECT_EQ(picker.GetColour(), CLR_AUTOMATIC);
}

TEST_F(ColourPickerTest, MoreColoursAsksTheOwnerOnlyWithoutCustomColoursOfItsOwn)
{
    std::array<COLORREF, 16> ownerColours{};
    ownerColours[0] = RGB(1, 1, 1);
    host.customAnswer = ownerColours.data();
    std::vector<CommonDialogRequest> asked;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        asked.push_back(request);
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.color = RGB(10, 20, 30);
        return answer;
    });
    picker.SetColour(RGB(255, 0, 0));
    Choose(Drop(), CC_TEXTITEM);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, CommonDialogKind::Color);
    EXPECT_EQ(asked[0].color, RGB(255, 0, 0));
    EXPECT_EQ(asked[0].customColors[0], RGB(1, 1, 1));
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_CUSTOMCOLOURS, CCN_SELENDOK, CCN_CLOSEUP}));
    EXPECT_EQ(host.notes[2].item, static_cast<int>(RGB(10, 20, 30)));
    EXPECT_EQ(picker.GetColour(), RGB(10, 20, 30));

    std::array<COLORREF, 16> own{};
    own[0] = RGB(2, 2, 2);
    picker.SetCustomColours(own.data());
    host.notes.clear();
    Choose(Drop(), CC_TEXTITEM);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].customColors[0], RGB(2, 2, 2));
    for (const Heard& h : host.notes)
        EXPECT_NE(h.code, static_cast<UINT>(CCN_CUSTOMCOLOURS));
}

TEST_F(ColourPickerTest, CancellingTheColourDialogSendsNothingAndClosesThePopup)
{
    picker.SetColour(RGB(0, 128, 0));
    Choose(Drop(), CC_TEXTITEM); // the driver cancels common dialogs by default
    EXPECT_EQ(driver.CommonDialogs().size(), 1u);
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_CUSTOMCOLOURS, CCN_CLOSEUP}));
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(picker.GetColour(), RGB(0, 128, 0));
}

TEST_F(ColourPickerTest, FaceClickResendsTheLastColourOnlyWhenAsked)
{
    Choose(Drop(), 3);
    const LPARAM face = At(picker.GetFaceRect().CenterPoint());
    host.notes.clear();
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, face);
    picker.SendMessage(WM_LBUTTONUP, 0, face);
    EXPECT_TRUE(host.notes.empty()); // no stepping through the colours
    picker.m_bResendLastColour = TRUE;
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, face);
    picker.SendMessage(WM_LBUTTONUP, 0, face);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, static_cast<UINT>(CCN_SELENDOK));
    EXPECT_EQ(static_cast<COLORREF>(host.notes[0].item), RGB(0, 128, 0));
}

TEST_F(ColourPickerTest, OwnTableReplacesTheBuiltInOne)
{
    ColourTableEntry table[3] = {{RGB(1, 0, 0), "un"}, {RGB(2, 0, 0), "deux"}, {RGB(3, 0, 0), "trois"}};
    ASSERT_TRUE(picker.SetColours(table, 3));
    CColourPickerPopup* popup = Drop();
    EXPECT_EQ(popup->GetRows(), 1);
    Choose(popup, 2);
    EXPECT_EQ(picker.GetColour(), RGB(3, 0, 0));
    ASSERT_TRUE(picker.SetColours(nullptr, 0));
    EXPECT_EQ(picker.GetColourTable().size(), 40u);
}

} // namespace
