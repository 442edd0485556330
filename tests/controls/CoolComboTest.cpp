/*
 * Drives the combo and its popup with window messages, then compares what the owner window heard,
 * in order, with the selection and the popup's state. Fixture supplies the usual path: the host
 * logs notifications and commands, Drop clicks the arrow and returns the popup, Hover makes an
 * element hot, and a key or button release then accepts or cancels. Accepting or cancelling takes
 * the popup away from the combo, so its pointer is dead afterwards unless the popup was torn off
 * first. The command-state query is static, shared by the popups of successive tests, and has to
 * be reset between them.
 */
#include "controls/general/CoolCombo.h"

#include "platform/draw/DC.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The key values go into the wParam of WM_KEYDOWN. kComboId serves twice: as the child window id
// that comes back in idFrom, and as the command id for which CMainWindow maps a handler.
enum : UINT { kComboId = 300, kVkReturn = 0x0D, kVkEscape = 0x1B, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27,
              kVkDown = 0x28 };

// The fields are copied out of the NMCOOLCOMBO record, so the list stays readable whatever becomes
// of the sender's record after the handler returns.
struct Heard {
    UINT code;
    int item;
    UINT idFrom;
};

// The combo's owner: records every notification and command it receives.
class CHost : public CWnd {
public:
    // Kept in order of arrival. Tests clear it before a new sequence so that the first entry is
    // again the one they expect.
    std::vector<Heard> notes;
    std::vector<UINT> commands;
    LRESULT stateAnswer = 0; // the answer to the command-state query
    // A borderless popup window without a parent. The check is an EXPECT because an ASSERT returns
    // from its function, which a constructor does not allow.
    explicit CHost(CRect rect = CRect(100, 100, 400, 300))
    {
        EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, rect, nullptr, 0));
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Heard& h : notes)
            codes.push_back(h.code);
        return codes;
    }

protected:
    // Reads each notification as an NMCOOLCOMBO, which holds as long as the host's children are
    // combos. TRUE marks it as handled, so the combo gets *result: stateAnswer for
    // CCN_COMMANDSTATE and 0 for the rest.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* record = reinterpret_cast<const NMCOOLCOMBO*>(lParam);
        notes.push_back({record->hdr.code, record->iItem, record->hdr.idFrom});
        *result = record->hdr.code == CCN_COMMANDSTATE ? stateAnswer : 0;
        return TRUE;
    }
    // The low word of wParam is the command id; TRUE ends the routing here.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
        return TRUE;
    }
};

// Packs client coordinates as mouse messages carry them. The casts keep negative values in 16
// bits: -5 becomes 0xFFFB, which a receiver reading signed halves turns back into -5. Points
// outside the window depend on this.
LPARAM At(CPoint p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// A strip of `count` 16 × 16 images, each a coloured square on magenta.
void MakeImages(CImageList& list, int count)
{
    // 0x00RRGGBB pixels, row by row.
    std::vector<DWORD> strip(static_cast<size_t>(16 * count * 16), 0xFF00FF);
    // Paints an 8 × 8 square in the middle of each image, leaving a border of 4 mask pixels. A row
    // spans the whole strip, so with 3 images pixel (4, 4) of image 1 is entry 4 * 48 + 16 + 4 =
    // 212. Blue starts at 200 and falls by 40 per image, which reaches 0 at image 5.
    for (int i = 0; i < count; ++i)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                strip[static_cast<size_t>(y * 16 * count + 16 * i + x)] =
                    static_cast<DWORD>((40 * i) << 16 | (200 - 40 * i));
    CBitmap bitmap;
    // A failing ASSERT leaves this function only; the calling test goes on with whatever the list
    // holds.
    ASSERT_TRUE(bitmap.CreateBitmap(16 * count, 16, 1, 32, strip.data()));
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, count, 0));
    // Add returns the index of the first new image, 0 in a fresh list, and makes the magenta
    // pixels transparent through the mask.
    ASSERT_EQ(list.Add(&bitmap, RGB(255, 0, 255)), 0);
}

// The host is declared before the combo, so the combo, destroyed in reverse order, goes before its
// parent window.
struct Fixture : ::testing::Test {
    CHost host;
    CCoolCombo combo;
    void SetUp() override
    {
        ASSERT_TRUE(combo.CreateEx(0, "CCoolCombo", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 46, 32), &host, kComboId));
    }
    // The query is static and would outlive the test: one that answers 0 would go on disabling
    // command cells in the tests that follow.
    void TearDown() override { CCoolComboPopup::SetCommandStateQuery({}); }
    // The press opens the popup and the release ends the click without closing it. Call this only
    // while the popup is closed: on an open one the same two messages close it and the result is
    // null.
    CCoolComboPopup* Drop()
    {
        combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(combo.GetArrowRect().CenterPoint()));
        combo.SendMessage(WM_LBUTTONUP, 0, At(combo.GetArrowRect().CenterPoint()));
        return combo.GetPopup();
    }
    // Moves the mouse, no button down, to the middle of the element in the popup's client
    // coordinates. A cell that becomes hot is reported with CCN_SELCHANGE; the default and text
    // items become hot without a notification.
    static void Hover(CCoolComboPopup* popup, int item)
    {
        popup->SendMessage(WM_MOUSEMOVE, 0, At(popup->GetElementRect(item).CenterPoint()));
    }
    // An empty default text means no default entry, and an empty list no text entry. Call it
    // before Drop, so that the popup is laid out with these entries.
    void Configure(BOOL withDefault, BOOL withText)
    {
        combo.m_strDefaultText = withDefault ? "Automatique" : "";
        combo.m_textItems.clear();
        if (withText)
            combo.m_textItems.push_back("Autres...");
    }
};

using CoolComboTest = Fixture;

TEST_F(CoolComboTest, ArrowOpensPopupUnderTheComboAndEnterAcceptsTheHotCell)
{
    CCoolComboPopup* popup = Drop();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(combo.IsDropped());
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN}));
    EXPECT_EQ(host.notes[0].idFrom, kComboId);
    CRect comboRect, popupRect;
    combo.GetWindowRect(&comboRect);
    popup->GetWindowRect(&popupRect);
    // The popup hangs from the combo's lower left corner, both taken in screen coordinates.
    EXPECT_EQ(popupRect.TopLeft(), CPoint(comboRect.left, comboRect.bottom));
    EXPECT_EQ(popup->GetRows(), 3); // 20 cells in 8 columns

    Hover(popup, 2);
    Hover(popup, 2); // no change, no second notification
    // Return accepts the hot cell and closes the popup. From here on only the combo and the host
    // are asked, since the popup pointer is no longer valid.
    popup->SendMessage(WM_KEYDOWN, kVkReturn, 0);
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_SELCHANGE, CCN_SELENDOK, CCN_CLOSEUP}));
    EXPECT_EQ(host.notes[1].item, 2);
    EXPECT_EQ(host.notes[2].item, 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetPopup(), nullptr);
    EXPECT_FALSE(combo.IsDropped());
}

TEST_F(CoolComboTest, CancelClickOutsideAndFocusLossCloseWithoutChoosing)
{
    // Cell 4 is the selection that must survive each way of closing.
    combo.SetCurSel(4);
    const std::vector<std::function<void(CCoolComboPopup*)>> closers = {
        [](CCoolComboPopup* p) { p->SendMessage(WM_KEYDOWN, kVkEscape, 0); },
        [](CCoolComboPopup* p) {
            // Makes cell 1 hot first, so that the release outside proves that a hot cell is not
            // accepted by a click elsewhere.
            p->SendMessage(WM_MOUSEMOVE, 0, At(p->GetElementRect(1).CenterPoint()));
            // The point lies above and to the left of the client area, where no element can be
            // hit.
            p->SendMessage(WM_LBUTTONUP, 0, At(CPoint(-5, -5)));
        },
        [](CCoolComboPopup* p) { p->SendMessage(WM_KILLFOCUS); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        host.notes.clear();
        CCoolComboPopup* popup = Drop();
        ASSERT_NE(popup, nullptr);
        closers[i](popup);
        std::vector<UINT> codes = host.Codes();
        // Only the closer that moves over cell 1 can cause CCN_SELCHANGE. Dropping that code lets
        // one expected list serve the three closers.
        codes.erase(std::remove(codes.begin(), codes.end(), static_cast<UINT>(CCN_SELCHANGE)), codes.end());
        EXPECT_EQ(codes, std::vector<UINT>({CCN_DROPDOWN, CCN_SELENDCANCEL, CCN_CLOSEUP}));
        EXPECT_EQ(combo.GetCurSel(), 4);
        EXPECT_EQ(combo.GetPopup(), nullptr);
    }
}

TEST_F(CoolComboTest, DefaultAndTextItemsReportTheirOwnCodes)
{
    Configure(TRUE, TRUE);
    CCoolComboPopup* popup = Drop();
    Hover(popup, CC_DEFAULTITEM);
    popup->SendMessage(WM_KEYDOWN, kVkReturn, 0);
    EXPECT_EQ(combo.GetCurSel(), CC_DEFAULTITEM);
    // Accepting the default item has its own code in place of CCN_SELENDOK. It is the second note
    // because hovering over that item reported nothing.
    EXPECT_EQ(host.notes.at(1).code, static_cast<UINT>(CCN_DEFAULTSEL));

    host.notes.clear();
    popup = Drop();
    EXPECT_EQ(popup->GetCurSel(), CC_DEFAULTITEM); // opens with the default button sunken
    Hover(popup, CC_TEXTITEM);
    popup->SendMessage(WM_LBUTTONUP, 0, At(popup->GetElementRect(CC_TEXTITEM).CenterPoint()));
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_CUSTOMSEL, CCN_CLOSEUP}));
    // The note carries 0 while the selection becomes CC_TEXTITEM, so the code CCN_CUSTOMSEL is
    // what tells this choice from one of cell 0.
    EXPECT_EQ(host.notes[1].item, 0);
    EXPECT_EQ(combo.GetCurSel(), CC_TEXTITEM);
}

// An owner may withhold the default entry: the popup opens without it
// (the default selection then shows nothing), and offers it again later.
TEST_F(CoolComboTest, AWithheldDefaultEntryIsNotOffered)
{
    Configure(TRUE, FALSE);
    combo.SetCurSel(CC_DEFAULTITEM);
    // FALSE comes first, so the second round shows that withholding the entry leaves nothing
    // behind.
    for (const BOOL offered : {FALSE, TRUE}) {
        SCOPED_TRACE(offered);
        combo.m_bOfferDefault = offered;
        CCoolComboPopup* popup = Drop();
        ASSERT_NE(popup, nullptr);
        // An element that is not offered has an empty rectangle. Comparing with FALSE on the right
        // turns the BOOL into a bool.
        EXPECT_EQ(!popup->GetElementRect(CC_DEFAULTITEM).IsRectEmpty(), offered != FALSE);
        EXPECT_EQ(popup->GetCurSel() == CC_DEFAULTITEM, offered != FALSE);
        // Closes without choosing, so the combo still has the default selection when the next
        // round opens the popup.
        combo.DestroyPopup();
    }
    // The flag alone withholds the entry; the text must remain for the next time it is offered.
    EXPECT_EQ(combo.m_strDefaultText, CString("Automatique"));
}

// The 20 cells stand in rows 0 to 7, 8 to 15 and 16 to 19, with the default item above and the
// text item below when present. Left and right run on across rows, as from 7 to 8. Wrapping
// upwards does not keep the column: from 3 it lands on 16, the first cell of the last row, not on
// 19.
TEST_F(CoolComboTest, KeyboardMovesFollowTheGrid)
{
    struct Case {
        BOOL withDefault, withText;
        int from; // CC_NOITEM: nothing hot
        UINT key;
        int to;
    };
    // The first two columns choose which extra items exist, since the same key from the same cell
    // ends elsewhere without them: left from 0 gives the default item, the text item or cell 19.
    const Case cases[] = {
        {TRUE, TRUE, CC_NOITEM, kVkDown, 0},
        {TRUE, TRUE, 3, kVkUp, CC_DEFAULTITEM},
        {TRUE, TRUE, 19, kVkRight, CC_TEXTITEM},
        {TRUE, TRUE, 17, kVkDown, CC_TEXTITEM},
        {TRUE, TRUE, 0, kVkLeft, CC_DEFAULTITEM},
        {TRUE, TRUE, CC_TEXTITEM, kVkUp, 16},
        {TRUE, TRUE, CC_TEXTITEM, kVkDown, CC_DEFAULTITEM},
        {TRUE, TRUE, CC_TEXTITEM, kVkLeft, 19},
        {TRUE, TRUE, CC_DEFAULTITEM, kVkUp, CC_TEXTITEM},
        {TRUE, TRUE, 7, kVkRight, 8},
        {TRUE, TRUE, 8, kVkLeft, 7},
        {FALSE, FALSE, 3, kVkUp, 16},
        {FALSE, FALSE, 19, kVkRight, 16}, // last row not full
        {FALSE, FALSE, 0, kVkLeft, 19},
        {FALSE, FALSE, 12, kVkDown, 0},
        {FALSE, FALSE, CC_NOITEM, kVkUp, 16},
        {FALSE, TRUE, 0, kVkLeft, CC_TEXTITEM},
        {FALSE, TRUE, 2, kVkUp, CC_TEXTITEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.withDefault << c.withText << " from " << c.from << " key " << c.key);
        Configure(c.withDefault, c.withText);
        CCoolComboPopup* popup = Drop();
        ASSERT_NE(popup, nullptr);
        // CC_NOITEM has no element to point at, so the popup is left as it opened.
        if (c.from != CC_NOITEM)
            Hover(popup, c.from);
        // The key's result means nothing from a wrong start, so a mismatch here ends the whole
        // test.
        ASSERT_EQ(popup->GetHotItem(), c.from);
        popup->SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(popup->GetHotItem(), c.to);
        // The next case needs a popup built from its own configuration, and Drop would close one
        // that is still open.
        combo.DestroyPopup();
    }
}

TEST_F(CoolComboTest, CommandCellsSendTheirCommandAndTheFaceRepeatsIt)
{
    CImageList images;
    MakeImages(images, 3);
    combo.SetItemImages(&images);
    // Three images make three cells, so a single column gives the three rows expected below.
    combo.m_nColumns = 1;
    const UINT ids[] = {501, 502, 503};
    ASSERT_TRUE(combo.SetCommandIds(ids, 3));
    // Giving command ids resets the selection to the default item, even though no default text is
    // set here.
    EXPECT_EQ(combo.GetCurSel(), CC_DEFAULTITEM);
    CCoolComboPopup* popup = Drop();
    EXPECT_EQ(popup->GetRows(), 3);
    Hover(popup, 1);
    popup->SendMessage(WM_LBUTTONUP, 0, At(popup->GetElementRect(1).CenterPoint()));
    // Cell 1 stands for ids[1], so 502 reaches the host as a command.
    EXPECT_EQ(host.commands, std::vector<UINT>({502}));
    EXPECT_EQ(combo.GetCurSel(), 1);
    const LPARAM face = At(combo.GetFaceRect().CenterPoint());
    // A click on the face sends the selected cell's command again and opens nothing. The selection
    // stays at cell 1, unlike in a combo without command ids, where the face steps onwards.
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, face);
    combo.SendMessage(WM_LBUTTONUP, 0, face);
    EXPECT_EQ(host.commands, std::vector<UINT>({502, 502}));
    // Released off the face: no click.
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, face);
    combo.SendMessage(WM_LBUTTONUP, 0, At(CPoint(-3, -3)));
    EXPECT_EQ(host.commands.size(), 2u);
}

TEST_F(CoolComboTest, FaceClicksStepThroughTheCells)
{
    combo.m_nItemCount = 3;
    const LPARAM face = At(combo.GetFaceRect().CenterPoint());
    auto click = [&] {
        combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, face);
        combo.SendMessage(WM_LBUTTONUP, 0, face);
    };
    click(); // nothing selected: nothing happens
    EXPECT_TRUE(host.notes.empty());
    combo.SetCurSel(0);
    // From cell 0 two clicks lead over 1 to 2, the last of the three cells.
    click();
    click();
    EXPECT_EQ(combo.GetCurSel(), 2);
    click(); // after the last cell, without a default text: the first cell
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.SetCurSel(2);
    // With a default text the step after the last cell leads to the default item instead of back
    // to cell 0.
    Configure(TRUE, FALSE);
    host.notes.clear();
    click();
    EXPECT_EQ(combo.GetCurSel(), CC_DEFAULTITEM);
    // One step makes one notification; there is no dropdown or closeup because no popup takes
    // part.
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, static_cast<UINT>(CCN_DEFAULTSEL));
    click(); // the default item is accepted again
    EXPECT_EQ(host.notes.back().code, static_cast<UINT>(CCN_SELENDOK));
    EXPECT_EQ(host.notes.back().item, CC_DEFAULTITEM);
}

TEST_F(CoolComboTest, DisabledCommandCellCannotBeAccepted)
{
    const UINT ids[] = {601, 602};
    combo.m_nItemCount = 2;
    ASSERT_TRUE(combo.SetCommandIds(ids, 2));
    // An answer of 0 disables the cell, while -1 stands for no answer and leaves it enabled.
    CCoolComboPopup::SetCommandStateQuery([](UINT id) { return id == 602 ? 0 : -1; });
    CCoolComboPopup* popup = Drop();
    EXPECT_TRUE(popup->IsCellEnabled(0));
    EXPECT_FALSE(popup->IsCellEnabled(1));
    Hover(popup, 1);
    popup->SendMessage(WM_KEYDOWN, kVkReturn, 0);
    EXPECT_TRUE(host.commands.empty());
    // Return on a disabled cell still closes the popup, but neither CCN_SELENDOK nor
    // CCN_SELENDCANCEL is sent.
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_SELCHANGE, CCN_CLOSEUP}));
}

// A main window whose update handler disables command 602, and handles 300.
class CMainWindow : public CWnd {
public:
    CMainWindow()
    {
        EXPECT_TRUE(CreateEx(0, "", "Principale", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    // The body is empty because its entry in the message map is what counts: a command with a
    // handler is enabled when the state is worked out from the route.
    void OnComboCommand() {}
    DECLARE_MESSAGE_MAP()
};

// Command 601 has no entry, which makes it the case without an answer.
BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_UPDATE_COMMAND_UI(602, OnUpdateDisabled)
    ON_COMMAND(kComboId, OnComboCommand)
END_MESSAGE_MAP()

TEST_F(CoolComboTest, CommandStateComesFromTheMainWindowsUpdateHandlers)
{
    CWinApp app("Vandrel");
    CMainWindow main;
    // The fixture has set no query, so the popup finds its answers through the application's main
    // window.
    app.m_pMainWnd = &main;
    const UINT ids[] = {601, 602};
    combo.m_nItemCount = 2;
    ASSERT_TRUE(combo.SetCommandIds(ids, 2));
    CCoolComboPopup* popup = Drop();
    EXPECT_TRUE(popup->IsCellEnabled(0)); // no handler: no answer, enabled
    EXPECT_FALSE(popup->IsCellEnabled(1));
    combo.DestroyPopup();

    // Disable-if-no-handler: the target frame's route decides.
    combo.UpdateFromCommandState(&host, TRUE);
    // The host has no handler for the combo's id 300, so the combo is disabled; CMainWindow has
    // one and enables it again.
    EXPECT_FALSE(combo.IsWindowEnabled());
    combo.UpdateFromCommandState(&main, TRUE);
    EXPECT_TRUE(combo.IsWindowEnabled());
    const std::vector<UINT> codes = host.Codes();
    // The two updates were decided by the handlers, so the owner must not have been asked through
    // CCN_COMMANDSTATE.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<UINT>(CCN_COMMANDSTATE)), 0);
    // Cleared before the local window is destroyed, so that its end is not taken for the end of
    // the program's main window.
    app.m_pMainWnd = nullptr;
}

TEST_F(CoolComboTest, ArrowPressedWhileOpenClosesOnReleaseWithoutReopening)
{
    ASSERT_NE(Drop(), nullptr);
    const LPARAM arrow = At(combo.GetArrowRect().CenterPoint());
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, arrow);
    // The press alone leaves the popup open. If it closed it, the release or the next press could
    // open it anew.
    EXPECT_NE(combo.GetPopup(), nullptr);
    combo.SendMessage(WM_LBUTTONUP, 0, arrow);
    EXPECT_EQ(combo.GetPopup(), nullptr);
    // One dropdown and one closeup: closing by the arrow sends no cancel code and opens no second
    // popup.
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_CLOSEUP}));
}

TEST_F(CoolComboTest, TearOffRecreatesAFloatingWindowThatKeepsServing)
{
    Configure(TRUE, FALSE);
    combo.m_strPopupCaption = "Choix";
    CCoolComboPopup* popup = Drop();
    ASSERT_TRUE(popup->IsTearOffEnabled());
    // Copied now, because the popup has no tear-off strip once it floats.
    const CRect strip = popup->GetTearOffRect();
    ASSERT_FALSE(strip.IsRectEmpty());
    CRect before;
    popup->GetWindowRect(&before);
    popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(strip.CenterPoint()));
    // Leaving the strip with the button held, here 20 pixels below it, is what tears the popup
    // off.
    popup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(strip.CenterPoint().x, strip.bottom + 20)));

    EXPECT_EQ(combo.GetPopup(), popup); // the same object survives its first window
    EXPECT_TRUE(popup->IsTornOff());
    EXPECT_FALSE(popup->IsTearOffEnabled());
    EXPECT_TRUE(popup->GetTearOffRect().IsRectEmpty());
    EXPECT_TRUE(popup->GetStyle() & WS_CAPTION);
    EXPECT_TRUE(popup->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_EQ(popup->GetWindowText(), CString("Choix"));
    CRect after;
    popup->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    // CCN_TEAROFF comes without CCN_CLOSEUP: the popup goes on serving the combo, although the
    // combo no longer counts as dropped.
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_TEAROFF}));
    EXPECT_FALSE(combo.IsDropped());

    // The drag that tore it off goes on: the new window's corner follows the
    // mouse until the release, which chooses nothing.
    EXPECT_TRUE(popup->IsMoving());
    EXPECT_EQ(CWnd::GetCapture(), popup);
    CPoint grab(30, 12);
    // Converted before the move, because the window's origin changes with it and the same client
    // point would then give another screen point.
    popup->ClientToScreen(&grab);
    popup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(30, 12)));
    popup->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), grab);
    popup->SendMessage(WM_LBUTTONUP, 0, At(CPoint(5, 5)));
    EXPECT_FALSE(popup->IsMoving());
    EXPECT_EQ(host.Codes(), std::vector<UINT>({CCN_DROPDOWN, CCN_TEAROFF}));
    popup->GetWindowRect(&before);
    // With the button up, moving the mouse must leave the window where the drag put it.
    popup->SendMessage(WM_MOUSEMOVE, 0, At(CPoint(60, 40)));
    popup->GetWindowRect(&after);
    EXPECT_EQ(after, before);

    // Choices are reported and the window stays; focus loss changes nothing.
    for (int cell : {3, 5}) {
        Hover(popup, cell);
        popup->SendMessage(WM_LBUTTONUP, 0, At(popup->GetElementRect(cell).CenterPoint()));
        EXPECT_EQ(combo.GetCurSel(), cell);
    }
    popup->SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(combo.GetPopup(), popup);
    // Outside its client area it lets the mouse go, so outside clicks never reach it.
    popup->SendMessage(WM_MOUSEMOVE, 0, At(CPoint(-10, -10)));
    EXPECT_NE(CWnd::GetCapture(), popup);

    // A floating popup ends by an explicit call, and only then is CCN_CLOSEUP sent.
    combo.DestroyPopup();
    EXPECT_EQ(host.Codes().back(), static_cast<UINT>(CCN_CLOSEUP));
}

TEST(CoolComboScreen, PopupNearTheEdgesStaysOnTheScreenAndOpensAboveTheCombo)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // The host fills the lower right corner of the screen. The combo's left edge is at cx - 50 and
    // its bottom at cy - 13, so the popup must shift left to end at cx and open upwards to end at
    // the combo's top.
    CHost host(CRect(cx - 60, cy - 40, cx, cy));
    CCoolCombo combo;
    ASSERT_TRUE(combo.CreateEx(0, "CCoolCombo", "", WS_CHILD | WS_VISIBLE, CRect(10, 5, 46, 27), &host, kComboId));
    // The press is enough to open the popup; no release is sent.
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(combo.GetArrowRect().CenterPoint()));
    CCoolComboPopup* popup = combo.GetPopup();
    ASSERT_NE(popup, nullptr);
    CRect comboRect, popupRect;
    combo.GetWindowRect(&comboRect);
    popup->GetWindowRect(&popupRect);
    EXPECT_EQ(popupRect.right, cx);
    EXPECT_GE(popupRect.left, 0);
    EXPECT_EQ(popupRect.bottom, comboRect.top);
}

TEST_F(CoolComboTest, CommandStateAnswerEnablesDisablesOrClearsTheSelection)
{
    struct Case {
        LRESULT answer;
        BOOL enabled;
        int selection;
    };
    // Answer 2 enables the combo and clears the selection, 1 only enables it, and 0 or -1 disable
    // it and keep cell 5. Here -1 disables, whereas from the popup's state query it leaves a cell
    // enabled.
    for (const Case& c : {Case{2, TRUE, CC_NOSELECTION}, Case{1, TRUE, 5}, Case{0, FALSE, 5}, Case{-1, FALSE, 5}}) {
        SCOPED_TRACE(c.answer);
        // Starts from the opposite state, so the update has to change it to pass.
        combo.EnableWindow(!c.enabled);
        combo.SetCurSel(5);
        host.stateAnswer = c.answer;
        combo.UpdateFromCommandState(&host, FALSE);
        EXPECT_EQ(host.notes.back().code, static_cast<UINT>(CCN_COMMANDSTATE));
        EXPECT_EQ(combo.IsWindowEnabled() != FALSE, c.enabled != FALSE);
        EXPECT_EQ(combo.GetCurSel(), c.selection);
    }
    const size_t heard = host.notes.size();
    // Without a target nobody is asked, and the count of notes stays the same.
    combo.UpdateFromCommandState(nullptr, FALSE);
    EXPECT_EQ(host.notes.size(), heard);
}

TEST_F(CoolComboTest, ImagesAndCommandIdsEdgeCases)
{
    CImageList empty;
    empty.Create(16, 16, ILC_COLOR24, 0, 0);
    combo.SetItemImages(&empty);
    // An empty image list leaves the default count of 20 cells; a filled one sets the count to its
    // number of images.
    EXPECT_EQ(combo.m_nItemCount, 20);
    CImageList images;
    MakeImages(images, 4);
    combo.SetItemImages(&images);
    EXPECT_EQ(combo.m_nItemCount, 4);
    combo.SetCurSel(1);
    ASSERT_TRUE(combo.SetCommandIds(nullptr, 0)); // all 0, selection kept
    EXPECT_EQ(combo.GetCurSel(), 1);
    const UINT ids[] = {701};
    ASSERT_TRUE(combo.SetCommandIds(ids, 1)); // the missing ones are 0
    EXPECT_EQ(combo.GetCurSel(), CC_DEFAULTITEM);
    CCoolComboPopup* popup = Drop();
    Hover(popup, 2);
    popup->SendMessage(WM_KEYDOWN, kVkReturn, 0);
    // Cell 2 has command id 0 and acts as a plain cell: no command is sent, and CCN_SELENDOK
    // follows the dropdown and the selection change as the third note.
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(host.notes.at(2).code, static_cast<UINT>(CCN_SELENDOK));
    EXPECT_EQ(host.notes.at(2).item, 2);
    EXPECT_FALSE(combo.SetFaceImageFromBitmap(999999, 16, 0, RGB(255, 0, 255)));
}

// Real mouse events: the popup deletes itself while Qt delivers the release.
TEST_F(CoolComboTest, RealClickOnACellClosesThePopup)
{
    CCoolComboPopup* popup = Drop();
    ASSERT_NE(popup, nullptr);
    const CPoint at = popup->GetElementRect(6).CenterPoint();
    CUiTestDriver::SendMouse(*popup, CUiTestDriver::Mouse::Move, at);
    CUiTestDriver::SendMouse(*popup, CUiTestDriver::Mouse::LeftUp, at);
    EXPECT_EQ(combo.GetPopup(), nullptr);
    EXPECT_EQ(combo.GetCurSel(), 6);
    // Runs what the click left in the queue while the combo and host still exist.
    AfxPumpWaitingMessages();
}

TEST_F(CoolComboTest, PictureOfThePopup)
{
    Configure(TRUE, TRUE);
    CImageList images;
    MakeImages(images, 5);
    combo.SetItemImages(&images);
    combo.m_nColumns = 3;
    // Only cell 4 has a command, so the query that answers 0 to each id disables that cell alone.
    const UINT ids[] = {0, 0, 0, 0, 801};
    ASSERT_TRUE(combo.SetCommandIds(ids, 5));
    CCoolComboPopup::SetCommandStateQuery([](UINT) { return 0; });
    // Selected after SetCommandIds, which would have reset the selection.
    combo.SetCurSel(1);
    CCoolComboPopup* popup = Drop();
    Hover(popup, 2);
    const std::string dir = VANDREL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(CUiTestDriver::SaveImage(*popup, dir + "/cool-combo-popup.png"));
    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(*popup);
    ASSERT_FALSE(picture.IsEmpty());
    // The selected cell lies on the light colour, the hot one is framed raised.
    const CRect selected = popup->GetElementRect(1), hot = popup->GetElementRect(2);
    const auto pixel = [&](int x, int y) { return picture.Pixel(x, y); };
    EXPECT_EQ(pixel(selected.left + 1, selected.top + 1), GetSysColor(COLOR_3DLIGHT));
    // Right and bottom lie outside the rectangle, hence the - 1 when the opposite corner of the
    // frame is read.
    EXPECT_EQ(pixel(hot.left, hot.top), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(pixel(hot.right - 1, hot.bottom - 1), GetSysColor(COLOR_3DSHADOW));
    // The disabled command cell gets no frame and an embossed image.
    const CRect disabled = popup->GetElementRect(4);
    EXPECT_EQ(pixel(disabled.left, disabled.top), GetSysColor(COLOR_BTNFACE));
    // One pixel of frame and four of transparent border lead to the first pixel of the square
    // painted by MakeImages.
    EXPECT_EQ(pixel(disabled.left + 1 + 4, disabled.top + 1 + 4), GetSysColor(COLOR_3DSHADOW));
    ASSERT_TRUE(CUiTestDriver::SaveImage(combo, dir + "/cool-combo.png"));
}

TEST_F(CoolComboTest, TipsShowAfterARestOverAnElementAndGoOnAClick)
{
    Configure(TRUE, FALSE);
    CCoolComboPopup* popup = Drop();
    // Gives an empty string both when there is no tip window and when it is hidden, so the checks
    // need not tell the two apart.
    const auto tipShown = [popup]() -> CString {
        CWnd* tip = popup->GetToolTipWindow();
        return tip && tip->IsWindowVisible() ? tip->GetWindowText() : CString();
    };
    // The rest is the tip's timer running out.
    const auto rest = [popup] {
        // Runs the tip's timers at once instead of waiting; the expected 1 shows that a tip was
        // pending.
        CWnd* tip = popup->GetToolTipWindow();
        return tip ? CUiTestDriver::ElapseTimers(*tip) : 0;
    };
    popup->SendMessage(WM_MOUSEMOVE, 0, At(popup->GetTearOffRect().CenterPoint()));
    EXPECT_EQ(tipShown(), CString()); // not at once
    EXPECT_EQ(rest(), 1);
    EXPECT_EQ(tipShown(), CString("Drag to make this menu float"));
    // From one tip to the next without waiting; a cell without a tip hides it.
    Hover(popup, CC_DEFAULTITEM);
    EXPECT_EQ(tipShown(), CString("Automatique"));
    Hover(popup, 0);
    EXPECT_EQ(tipShown(), CString());
    Hover(popup, CC_DEFAULTITEM);
    // Passing over cell 0 ended the run of tips, so the default item has to wait for the timer
    // again.
    EXPECT_EQ(tipShown(), CString());
    EXPECT_EQ(rest(), 1);
    EXPECT_EQ(tipShown(), CString("Automatique"));
    popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(popup->GetElementRect(CC_DEFAULTITEM).CenterPoint()));
    EXPECT_EQ(tipShown(), CString());
    combo.DestroyPopup();
}

TEST_F(CoolComboTest, FaceImageFromAToolBarIsTheImageOfTheButtonWithTheCombosId)
{
    // Tool bar 167 gives command 33019 image 41 of its strip.
    const COLORREF mask = RGB(192, 192, 192);
    CCoolCombo fromBar, fromStrip, plain;
    // Side by side, beside the fixture's combo, so that each shows on the screen.
    int left = 50;
    // The id matters for fromBar alone, as it picks the button; the others merely need different
    // ones. The left edges are 50, 90 and 130, so the combos do not overlap.
    for (auto [c, id] : {std::pair{&fromBar, 33019u}, std::pair{&fromStrip, 301u}, std::pair{&plain, 302u}}) {
        ASSERT_TRUE(c->CreateEx(0, "CCoolCombo", "", WS_CHILD | WS_VISIBLE, CRect(left, 10, left + 36, 32), &host, id));
        left += 40;
    }
    ASSERT_TRUE(fromBar.SetFaceImageFromToolBar(167, mask));
    ASSERT_TRUE(fromStrip.SetFaceImageFromBitmap(167, 16, 41, mask));
    const std::string dir = VANDREL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const auto picture = [&dir](CCoolCombo& c, const char* name) {
        EXPECT_TRUE(CUiTestDriver::SaveImage(c, dir + "/" + name));
        return CUiTestDriver::ScreenPicture(c);
    };
    const CUiTestDriver::Picture bar = picture(fromBar, "combo-face-bar.png");
    EXPECT_EQ(bar, picture(fromStrip, "combo-face-strip.png"));
    // The plain face must differ, otherwise two empty faces would pass the comparison above.
    EXPECT_NE(bar, picture(plain, "combo-face-none.png"));
    // No id, no such tool bar, no button with the id.
    EXPECT_FALSE(plain.SetFaceImageFromToolBar(167, mask));
    EXPECT_FALSE(fromBar.SetFaceImageFromToolBar(999, mask));
    CCoolCombo noId;
    ASSERT_TRUE(noId.CreateEx(0, "CCoolCombo", "", WS_CHILD, CRect(0, 0, 36, 22), &host, 0));
    EXPECT_FALSE(noId.SetFaceImageFromToolBar(167, mask));
}

class CComboTestDoc : public CDocument {
    DECLARE_DYNCREATE(CComboTestDoc)
};
IMPLEMENT_DYNCREATE(CComboTestDoc, CDocument)

class CComboTestView : public CView {
    DECLARE_DYNCREATE(CComboTestView)
public:
    // CView leaves OnDraw pure virtual, so even a view that shows nothing has to define it.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CComboTestView, CView)

TEST(CoolComboFrames, ActiveViewIsTheActiveChildsWhereverTheComboSits)
{
    CWinApp app("Vandrel");
    // Allocated with new and never deleted here: as in MFC, a frame window deletes itself when it
    // is destroyed.
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = main;
    CCoolCombo inMain, inFloating, alone;
    ASSERT_TRUE(inMain.CreateEx(0, "CCoolCombo", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 36, 22), main, 301));
    EXPECT_EQ(inMain.GetActiveView(), nullptr); // no window open yet

    auto* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CComboTestDoc), RUNTIME_CLASS(CMDIChildWnd),
                                       RUNTIME_CLASS(CComboTestView));
    app.AddDocTemplate(kind);
    // A null path opens a new, empty document, together with its child frame and view.
    ASSERT_NE(kind->OpenDocumentFile(nullptr), nullptr);
    ASSERT_NE(main->MDIGetActive(), nullptr);
    CView* view = main->MDIGetActive()->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(inMain.GetActiveView(), view);

    // In a floating frame: the view of the frame its bars float from.
    CMiniDockFrameWnd* floating = main->CreateFloatingFrame(CBRS_ALIGN_TOP);
    ASSERT_NE(floating, nullptr);
    // The parent is the dock bar inside the floating frame, so the active view cannot be found
    // from the nearest frame alone.
    ASSERT_TRUE(inFloating.CreateEx(0, "CCoolCombo", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 36, 22),
                                    floating->GetDockBar(), 302));
    EXPECT_EQ(inFloating.GetActiveView(), view);

    CHost host;
    ASSERT_TRUE(alone.CreateEx(0, "CCoolCombo", "", WS_CHILD, CRect(0, 0, 36, 22), &host, 303));
    EXPECT_EQ(alone.GetActiveView(), nullptr);

    // These combos are local objects inside the main window's tree, so their windows are destroyed
    // before the frame takes its children down.
    inFloating.DestroyWindow();
    inMain.DestroyWindow();
    app.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
    main->DestroyWindow();
}

} // namespace
