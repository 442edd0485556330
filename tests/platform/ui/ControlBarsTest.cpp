#include "platform/draw/GdiObjects.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace {

enum : UINT { kEntite = 32841, kRelation = 32855, kContrainte = 33004, kHeritage = 33006, kLien = 33045 };

// A frame stand-in: handles some of the sample bar's commands and updates them.
class CHostFrame : public CWnd {
public:
    std::vector<UINT> commands;
    std::vector<WPARAM> messages;
    BOOL relationEnabled = FALSE;
    int entiteCheck = 1;
    CHostFrame() { CreateEx(0, "", "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 240), nullptr, 0); }
    void OnEntite() { commands.push_back(kEntite); }
    void OnRelation() { commands.push_back(kRelation); }
    void OnHeritage() { commands.push_back(kHeritage); }
    void OnUpdateEntite(CCmdUI* ui) { ui->SetCheck(entiteCheck); }
    void OnUpdateRelation(CCmdUI* ui) { ui->Enable(relationEnabled); }
    void OnUpdateCaps(CCmdUI* ui) { ui->SetText("MAJ"); }
    void OnUpdateNum(CCmdUI* ui) { ui->Enable(FALSE); }
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM)
    {
        messages.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostFrame, CWnd)
    ON_COMMAND(kEntite, OnEntite)
    ON_COMMAND(kRelation, OnRelation)
    ON_COMMAND(kHeritage, OnHeritage)
    ON_UPDATE_COMMAND_UI(kEntite, OnUpdateEntite)
    ON_UPDATE_COMMAND_UI(kRelation, OnUpdateRelation)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateCaps)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateNum)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

// The bar sits in a plain child of the frame, so commands must climb the menu route.
struct Hosted {
    CHostFrame frame;
    CWnd view;
    CToolBar bar;
    explicit Hosted(DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY)
    {
        view.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 240), &frame, 1);
        EXPECT_TRUE(bar.Create(&view, barStyle));
        EXPECT_TRUE(bar.LoadToolBar(167));
    }
    CPoint Centre(UINT id) const
    {
        CRect r;
        bar.GetItemRect(bar.CommandToIndex(id), &r);
        return r.CenterPoint();
    }
    void Click(CPoint down, CPoint up)
    {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    }
};

} // namespace

TEST(ToolBarResources, ParsesButtonsAndRejectsFaults)
{
    std::vector<ResourceError> errors;
    const auto bars = ParseToolBarResources("# c\nTOOLBAR 5 16 15\n BUTTON 100\n SEPARATOR\n BUTTON 101 7\nEND\n", &errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].id, 5u);
    ASSERT_EQ(bars[0].items.size(), 3u);
    EXPECT_EQ(bars[0].items[1].id, 0u);
    EXPECT_EQ(bars[0].items[2].image, 7);

    const struct {
        const char* text;
        int line;
    } faults[] = {
        {"TOOLBAR 5 0 15\nEND\n", 1},           // empty image
        {"TOOLBAR 5 16 15\nBUTTON 0\nEND\n", 2}, // a button needs a command
        {"BUTTON 100\n", 1},                     // outside a bar
        {"TOOLBAR 5 16 15\nBUTTON 100 -1\nEND\n", 2},
        {"TOOLBAR 5 16 15\nTOOLBAR 6 16 15\nEND\n", 2},
        {"TOOLBAR 5 16 15\nBUTTON 100\n", 3}, // no END
    };
    for (const auto& f : faults) {
        errors.clear();
        ParseToolBarResources(f.text, &errors);
        ASSERT_FALSE(errors.empty()) << f.text;
        EXPECT_EQ(errors.front().line, f.line) << f.text;
    }
}

TEST(ToolBar, LoadsTheSampleResourceAndShowsItsButtons)
{
    Hosted h;
    ASSERT_EQ(h.bar.GetCount(), 10);
    EXPECT_EQ(h.bar.CommandToIndex(kEntite), 0);
    EXPECT_EQ(h.bar.CommandToIndex(kLien), 9);
    EXPECT_EQ(h.bar.CommandToIndex(12345), -1);
    EXPECT_EQ(h.bar.GetItemID(4), static_cast<UINT>(ID_SEPARATOR));
    UINT id = 0, style = 0;
    int image = 0;
    h.bar.GetButtonInfo(1, id, style, image);
    EXPECT_EQ(id, static_cast<UINT>(kRelation));
    EXPECT_EQ(style, static_cast<UINT>(TBBS_BUTTON));
    EXPECT_EQ(image, 38);
    EXPECT_EQ(h.bar.GetImageSize(), CSize(16, 15));

    // Buttons follow each other; a separator is narrower than a button.
    CRect first, second, separator;
    h.bar.GetItemRect(0, &first);
    h.bar.GetItemRect(1, &second);
    h.bar.GetItemRect(4, &separator);
    EXPECT_EQ(second.left, first.right);
    EXPECT_LT(separator.Width(), first.Width());
    const CSize fixed = h.bar.CalcFixedLayout(FALSE, TRUE);
    CRect last;
    h.bar.GetItemRect(9, &last);
    EXPECT_EQ(fixed.cx, last.right + h.bar.m_cxRightBorder);
    EXPECT_EQ(h.bar.CalcFixedLayout(TRUE, TRUE).cx, 400); // stretched across its parent

    // A missing resource leaves the bar as it was.
    EXPECT_FALSE(h.bar.LoadToolBar(999));
    EXPECT_EQ(h.bar.GetCount(), 10);

    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(h.bar);
    EXPECT_TRUE(CUiTestDriver::SaveImage(h.bar, std::string(VANDREL_TEST_OUTPUT_DIR) + "/toolbar-167.png"));
    // The picture of the first button is drawn inside it.
    int drawn = 0;
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left; x < first.right; ++x)
            drawn += shown.Pixel(x, y) != GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(drawn, 5);
}

TEST(ToolBar, ClickSendsTheCommandAlongTheMenuRoute)
{
    Hosted h;
    h.Click(h.Centre(kEntite), h.Centre(kEntite));
    EXPECT_EQ(h.frame.commands, std::vector<UINT>{kEntite});

    // Released over another button, or pressed on a separator: nothing.
    h.Click(h.Centre(kEntite), h.Centre(kRelation));
    CRect separator;
    h.bar.GetItemRect(4, &separator);
    h.Click(separator.CenterPoint(), separator.CenterPoint());
    EXPECT_EQ(h.frame.commands.size(), 1u);

    // A disabled button sends nothing; a check box toggles its check.
    h.bar.SetButtonStyle(h.bar.CommandToIndex(kRelation), TBBS_BUTTON | TBBS_DISABLED);
    h.Click(h.Centre(kRelation), h.Centre(kRelation));
    EXPECT_EQ(h.frame.commands.size(), 1u);
    const int heritage = h.bar.CommandToIndex(kHeritage);
    h.bar.SetButtonStyle(heritage, TBBS_CHECKBOX);
    h.Click(h.Centre(kHeritage), h.Centre(kHeritage));
    EXPECT_EQ(h.frame.commands.back(), static_cast<UINT>(kHeritage));
    EXPECT_TRUE(h.bar.GetButtonStyle(heritage) & TBBS_CHECKED);

    // A button turned into a wide separator keeps its command but no longer sends it.
    const int entite = h.bar.CommandToIndex(kEntite);
    h.bar.SetButtonInfo(entite, kEntite, TBBS_SEPARATOR, 40);
    EXPECT_EQ(h.bar.GetItemID(entite), static_cast<UINT>(kEntite));
    CRect placeholder;
    h.bar.GetItemRect(entite, &placeholder);
    EXPECT_EQ(placeholder.Width(), 40);
    h.frame.commands.clear();
    h.Click(placeholder.CenterPoint(), placeholder.CenterPoint());
    EXPECT_TRUE(h.frame.commands.empty());
}

TEST(ToolBar, IdleUpdateDisablesAndChecksButtons)
{
    Hosted h;
    AfxIdleUpdateControlBars(&h.frame);
    EXPECT_TRUE(h.bar.GetButtonStyle(h.bar.CommandToIndex(kEntite)) & TBBS_CHECKED);
    EXPECT_TRUE(h.bar.GetButtonStyle(h.bar.CommandToIndex(kRelation)) & TBBS_DISABLED);
    // No handler along the route: disabled; a command handler alone: enabled.
    EXPECT_TRUE(h.bar.GetButtonStyle(h.bar.CommandToIndex(kContrainte)) & TBBS_DISABLED);
    EXPECT_FALSE(h.bar.GetButtonStyle(h.bar.CommandToIndex(kHeritage)) & TBBS_DISABLED);

    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(h.bar);
    EXPECT_TRUE(CUiTestDriver::SaveImage(h.bar, std::string(VANDREL_TEST_OUTPUT_DIR) + "/toolbar-updated.png"));
    CRect checked, plain;
    h.bar.GetItemRect(h.bar.CommandToIndex(kEntite), &checked);
    h.bar.GetItemRect(h.bar.CommandToIndex(kHeritage), &plain);
    EXPECT_EQ(shown.Pixel(checked.left, checked.top + 3), GetSysColor(COLOR_BTNSHADOW)); // sunken
    EXPECT_EQ(shown.Pixel(plain.left, plain.top + 3), GetSysColor(COLOR_BTNFACE));

    // The state follows the handlers at the next idle time; a hidden bar is left alone.
    h.frame.relationEnabled = TRUE;
    h.frame.entiteCheck = 0;
    AfxIdleUpdateControlBars(&h.frame);
    EXPECT_FALSE(h.bar.GetButtonStyle(h.bar.CommandToIndex(kRelation)) & TBBS_DISABLED);
    EXPECT_FALSE(h.bar.GetButtonStyle(h.bar.CommandToIndex(kEntite)) & TBBS_CHECKED);
    h.bar.ShowWindow(SW_HIDE);
    EXPECT_FALSE(h.bar.IsVisible());
    h.frame.relationEnabled = FALSE;
    AfxIdleUpdateControlBars(&h.frame);
    EXPECT_FALSE(h.bar.GetButtonStyle(h.bar.CommandToIndex(kRelation)) & TBBS_DISABLED);
}

TEST(ToolBar, TipsAndFlyByComeFromTheStringTable)
{
    Hosted h;
    CString tip;
    ASSERT_TRUE(CToolBar::GetCommandTip(kEntite, tip));
    EXPECT_EQ(tip, CString("Entité"));
    AfxSetResourceLanguage(1);
    EXPECT_TRUE(CToolBar::GetCommandTip(kEntite, tip));
    AfxSetResourceLanguage(0);
    EXPECT_EQ(tip, CString("Entity"));
    EXPECT_FALSE(CToolBar::GetCommandTip(12345, tip));

    const CPoint over = h.Centre(kRelation);
    h.bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(h.bar.GetWidget()->toolTip(), QString("Relation"));
    h.bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(390, 5)); // past the last button
    EXPECT_TRUE(h.bar.GetWidget()->toolTip().isEmpty());
    // The frame shows the prompt while the mouse is over a button, then the idle message.
    EXPECT_EQ(h.frame.messages, (std::vector<WPARAM>{kRelation, AFX_IDS_IDLEMESSAGE}));
}

TEST(StatusBar, ShowsIndicatorsAndTheIdleMessage)
{
    CHostFrame frame;
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(bar.SetIndicators(indicators, 5));
    EXPECT_EQ(bar.GetPaneText(0), CString("Appuyez sur F1 pour l'aide"));
    EXPECT_EQ(bar.GetPaneText(3), CString("NUM"));
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_SCRL), 4);
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(style, static_cast<UINT>(SBPS_NOBORDERS | SBPS_STRETCH));
    bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 80);

    // The stretching pane takes what the others leave: the last pane ends at the right edge.
    CRect client, pane0, pane1, last;
    bar.GetClientRect(&client);
    bar.GetItemRect(0, &pane0);
    bar.GetItemRect(1, &pane1);
    bar.GetItemRect(4, &last);
    EXPECT_EQ(client.Width(), 400);
    EXPECT_EQ(last.right, client.right);
    EXPECT_GT(pane0.Width(), pane1.Width());

    // Indicators are updated through the owner; one nobody updates keeps its text.
    AfxIdleUpdateControlBars(&frame);
    EXPECT_EQ(bar.GetPaneText(2), CString("MAJ"));
    EXPECT_TRUE(bar.GetPaneStyle(3) & SBPS_DISABLED);
    EXPECT_FALSE(bar.GetPaneStyle(4) & SBPS_DISABLED);
    EXPECT_TRUE(CUiTestDriver::SaveImage(bar, std::string(VANDREL_TEST_OUTPUT_DIR) + "/statusbar.png"));

    // An indicator without a string is refused but keeps its pane.
    const UINT unknown[] = {ID_SEPARATOR, 12345};
    EXPECT_FALSE(bar.SetIndicators(unknown, 2));
    EXPECT_EQ(bar.GetCount(), 2);
}

// Made wider, the bar shows its indicators once: where the stretching pane
// pushed them from is painted again.
TEST(StatusBar, AWiderBarShowsItsIndicatorsOnce)
{
    CHostFrame frame;
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(bar.SetIndicators(indicators, 4));
    CRect place;
    bar.GetWindowRect(&place);
    frame.ScreenToClient(&place);
    bar.MoveWindow(0, place.top, 250, place.Height());
    ASSERT_FALSE(CUiTestDriver::ScreenPicture(bar).IsEmpty()); // painted at that width
    bar.MoveWindow(0, place.top, 400, place.Height());
    std::string why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(bar, &why)) << why;
}

TEST(StatusBar, MessageStringReplacesTheIdleMessage)
{
    CHostFrame frame;
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(bar.SetIndicators(indicators, 2));

    EXPECT_EQ(bar.SendMessage(WM_SETMESSAGESTRING, kEntite), static_cast<LRESULT>(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(bar.GetPaneText(0), CString("Ajoute une entité au modèle")); // the prompt without its tip
    const CString text = "Chargement...";
    EXPECT_EQ(bar.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text))),
              static_cast<LRESULT>(kEntite));
    EXPECT_EQ(bar.GetPaneText(0), text);
    bar.SendMessage(WM_SETMESSAGESTRING, 12345); // a command without a string clears the pane
    EXPECT_TRUE(bar.GetPaneText(0).IsEmpty());
    bar.SetWindowText("Prêt"); // the bar's window text is pane 0
    EXPECT_EQ(bar.GetPaneText(0), CString("Prêt"));
    bar.SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(bar.GetPaneText(0), CString("Appuyez sur F1 pour l'aide"));
    EXPECT_EQ(bar.GetPaneText(1), CString("CAP")); // other panes are untouched
}

TEST(ControlBar, FrameLayoutPlacesBarsOnTheirSides)
{
    CHostFrame frame;
    CToolBar tools;
    CStatusBar status;
    CToolBar side;
    ASSERT_TRUE(tools.Create(&frame));
    ASSERT_TRUE(tools.LoadToolBar(167));
    ASSERT_TRUE(status.Create(&frame));
    ASSERT_TRUE(side.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(side.LoadToolBar(167));

    AFX_SIZEPARENTPARAMS layout;
    layout.rect = CRect(0, 0, 400, 240);
    for (CWnd* bar : std::vector<CWnd*>{&tools, &status, &side})
        bar->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));

    const int toolHeight = tools.CalcFixedLayout(FALSE, TRUE).cy;
    const int statusHeight = status.CalcFixedLayout(FALSE, TRUE).cy;
    const int sideWidth = side.CalcFixedLayout(FALSE, FALSE).cx;
    CRect placed;
    tools.GetWindowRect(&placed);
    frame.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(0, 0, 400, toolHeight));
    status.GetWindowRect(&placed);
    frame.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(0, 240 - statusHeight, 400, 240));
    side.GetWindowRect(&placed);
    frame.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(0, toolHeight, sideWidth, 240 - statusHeight));
    // What is left goes to the view.
    EXPECT_EQ(CRect(layout.rect), CRect(sideWidth, toolHeight, 400, 240 - statusHeight));
}

TEST(ControlBar, CommandsOfEmbeddedControlsGoOnToTheOwner)
{
    CHostFrame frame;
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    ASSERT_TRUE(bar.LoadToolBar(167));
    CWnd control; // a control placed over the bar, as a drop button is
    ASSERT_TRUE(control.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 20), &bar, kRelation));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(kRelation, 0), reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(kHeritage, 0), 0);
    EXPECT_EQ(frame.commands, (std::vector<UINT>{kRelation, kHeritage}));
    // One the owner does not handle either is dropped.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(kLien, 0), 0);
    EXPECT_EQ(frame.commands.size(), 2u);
}
