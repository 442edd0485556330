#include "controls/frame/ToolBarEx.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum : UINT { kEntite = 32841, kRelation = 32855, kContrainte = 33004, kLien = 33045 };
constexpr UINT kStatusBarId = 59393;
const char* const kSection = "Barres";

struct Host {
    vtest::IsolatedSettings settings;
    CWnd parent;
    CCustToolBar bar;
    explicit Host(UINT id = kStatusBarId, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP)
    {
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        parent.CreateEx(0, "", "Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 200), nullptr, 0);
        EXPECT_TRUE(bar.CreateEx(&parent, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), id));
        EXPECT_TRUE(bar.LoadToolBarById(167)); // 8 buttons, 2 separators
    }
    std::vector<int> Commands() const
    {
        std::vector<int> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(static_cast<int>(bar.GetItemID(i)));
        return ids;
    }
    std::vector<BYTE> Saved(const char* name = "ToolBar State(0xE801)")
    {
        std::vector<BYTE> bytes;
        CProfile::GetProfileBinary(kSection, name, bytes);
        return bytes;
    }
};

std::vector<CString> Lines(CListBox* list)
{
    std::vector<CString> lines;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text);
    }
    return lines;
}

} // namespace

TEST(CustToolBar, SavedButtonsSurviveARestartByteForByte)
{
    Host h;
    EXPECT_TRUE(h.bar.GetStyle() & CCS_ADJUSTABLE);
    EXPECT_TRUE(h.bar.GetStyle() & TBSTYLE_ALTDRAG);
    h.bar.GetToolBarCtrl().DeleteButton(h.bar.CommandToIndex(kRelation));
    h.bar.GetToolBarCtrl().CheckButton(kEntite);
    h.bar.SaveBarState(kSection);
    const std::vector<BYTE> saved = h.Saved();
    ASSERT_EQ(saved.size(), 4u + 9 * 20);
    EXPECT_EQ(vtest::Hex({saved.begin(), saved.begin() + 12}), "09 00 00 00 25 00 00 00 49 80 00 00");
    EXPECT_EQ(saved[12], TBSTATE_ENABLED | TBSTATE_CHECKED);

    // The next run: a new bar restores the buttons and saves the same bytes.
    CWnd parent;
    parent.CreateEx(0, "", "Next", WS_POPUP, CRect(0, 0, 420, 200), nullptr, 0);
    CCustToolBar next;
    ASSERT_TRUE(next.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), kStatusBarId));
    ASSERT_TRUE(next.LoadToolBarById(167));
    next.RestoreBarState(kSection, FALSE);
    EXPECT_EQ(next.GetCount(), 9);
    EXPECT_EQ(next.GetButtonBlock(), saved);
    // The separator width of the profile goes to every separator.
    CProfile::WriteProfileInt(kSection, "Separator Width", 6);
    next.RestoreBarState(kSection, FALSE);
    EXPECT_EQ(next.m_nSeparatorWidth, 6);
    CRect separator;
    next.GetItemRect(3, &separator);
    EXPECT_EQ(separator.Width(), 6);

    // The whole loaded set of 10 buttons: 204 bytes, the count first.
    CCustToolBar full;
    ASSERT_TRUE(full.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(0, 0, 0, 0), kStatusBarId));
    ASSERT_TRUE(full.LoadToolBarById(167));
    full.SaveBarState("Pleine");
    std::vector<BYTE> bytes;
    ASSERT_TRUE(CProfile::GetProfileBinary("Pleine", "ToolBar State(0xE801)", bytes));
    EXPECT_EQ(bytes.size(), 204u);
    EXPECT_EQ(vtest::Hex({bytes.begin(), bytes.begin() + 4}), "0A 00 00 00");
}

TEST(CustToolBar, DamagedBlocksAndFailedArchivesLeaveTheBarAlone)
{
    Host h;
    const std::vector<BYTE> block = h.bar.GetButtonBlock();
    const std::vector<int> before = h.Commands();
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } damaged[] = {
        {"too short", {1, 0}},
        {"count beyond the data", std::vector<BYTE>(block.begin(), block.end() - 20)},
        {"trailing bytes", [&] { auto b = block; b.push_back(0); return b; }()},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}},
    };
    for (const auto& d : damaged) {
        CProfile::WriteProfileBinary(kSection, "ToolBar State(0xE801)", d.bytes.data(), static_cast<UINT>(d.bytes.size()));
        h.bar.RestoreBarState(kSection, FALSE);
        EXPECT_EQ(h.Commands(), before) << d.what;
    }

    // The archive form: a 16-bit length and the block; a cut archive changes nothing.
    h.bar.GetToolBarCtrl().DeleteButton(0);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        h.bar.Serialize(ar);
    }
    const std::vector<BYTE> stored = file.Data();
    ASSERT_EQ(stored.size(), 2u + 4 + 9 * 20);
    EXPECT_EQ(stored[0] | (stored[1] << 8), 4 + 9 * 20);
    Host other(kStatusBarId);
    for (size_t cut : {stored.size() - 7, size_t{1}}) {
        CMemFile part(std::vector<BYTE>(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut)));
        CArchive ar(&part, CArchive::load);
        other.bar.Serialize(ar);
        EXPECT_EQ(other.bar.GetCount(), 10) << cut;
    }
    CMemFile whole(stored);
    CArchive ar(&whole, CArchive::load);
    other.bar.Serialize(ar);
    EXPECT_EQ(other.Commands(), h.Commands());
}

TEST(CustToolBar, CustomiseDialogOffersTheLoadedSetAndResets)
{
    Host h;
    h.bar.RestoreBarState(kSection, TRUE);
    EXPECT_TRUE(h.Saved().empty()); // nothing saved yet: the bar is unchanged
    h.bar.GetToolBarCtrl().DeleteButton(h.bar.CommandToIndex(kLien));
    const std::vector<int> atOpening = h.Commands();

    CUiTestDriver driver;
    std::vector<CString> available, afterRemove;
    std::vector<int> afterReset, afterCtrlReset;
    size_t savedAfterRemove = 0;
    driver.OnDialog(IDD_TOOLBAR_CUSTOMIZE, [&](CDialog& dialog) {
        auto* offered = static_cast<CListBox*>(dialog.GetDlgItem(IDC_TBC_AVAILABLE));
        auto* current = static_cast<CListBox*>(dialog.GetDlgItem(IDC_TBC_CURRENT));
        available = Lines(offered);
        EXPECT_EQ(current->GetCount(), 9);
        // Removing the first button writes the remembered section at once.
        current->SetCurSel(0);
        CUiTestDriver::Click(dialog, IDC_TBC_REMOVE);
        savedAfterRemove = h.Saved().size();
        afterRemove = Lines(offered);
        CUiTestDriver::Click(dialog, IDC_TBC_RESET); // the set of the opening
        afterReset = h.Commands();
        AfxSetHeldModifierKeys(FCONTROL);
        CUiTestDriver::Click(dialog, IDC_TBC_RESET); // the set as loaded
        AfxSetHeldModifierKeys(0);
        afterCtrlReset = h.Commands();
        dialog.EndDialog(IDCANCEL);
    });
    h.bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_TOOLBAR_CUSTOMIZE});

    // Offered: a separator, then the loaded buttons that are not on the bar.
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0], CString("Séparateur"));
    ASSERT_EQ(afterRemove.size(), 3u);
    EXPECT_EQ(savedAfterRemove, 4u + 8 * 20);
    EXPECT_EQ(afterReset, atOpening);
    EXPECT_EQ(afterCtrlReset.size(), 10u);
    EXPECT_EQ(afterCtrlReset.back(), static_cast<int>(kLien));
    EXPECT_TRUE(h.bar.m_snapshot.empty()); // freed when the dialog closed
    EXPECT_EQ(h.Saved(), h.bar.GetButtonBlock());

    // What the bar offers is exactly the loaded set, whatever the bar holds now.
    h.bar.GetToolBarCtrl().DeleteButton(0);
    std::vector<int> offeredIds;
    for (int i = 0;; ++i) {
        char text[80] = {};
        NMTOOLBAR request;
        request.iItem = i;
        request.pszText = text;
        request.cchText = 80;
        if (!ctl::SendNotify(&h.bar, &request.hdr, TBN_GETBUTTONINFO))
            break;
        offeredIds.push_back(request.tbButton.idCommand);
    }
    std::vector<int> loaded;
    for (const TBBUTTON& b : h.bar.m_loaded)
        loaded.push_back(b.idCommand);
    EXPECT_EQ(offeredIds, loaded);
    EXPECT_EQ(loaded.size(), 10u);
}

TEST(CustToolBar, ChangeStepLaysAFloatingBarOnOneRowAndHidesRemovedControls)
{
    Host h(33044, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLOATING);
    // An embedded control over a wide separator that carries its id.
    CWnd combo;
    ASSERT_TRUE(combo.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 18), &h.bar, 4000));
    const int at = h.bar.CommandToIndex(kContrainte);
    h.bar.SetButtonInfo(at, 4000, TBBS_SEPARATOR, 60);
    h.bar.m_loaded[static_cast<size_t>(at)] = [&] {
        TBBUTTON b;
        h.bar.GetToolBarCtrl().GetButton(at, &b);
        return b;
    }();
    h.bar.RecalcBar();
    CRect slot, placed;
    h.bar.GetItemRect(at, &slot);
    combo.GetWindowRect(&placed);
    h.bar.ScreenToClient(&placed);
    EXPECT_EQ(placed.TopLeft(), slot.TopLeft());

    // The wide separator is not drawn: its middle keeps the face colour.
    combo.ShowWindow(SW_HIDE);
    const CUiTestDriver::Picture bare = CUiTestDriver::ScreenPicture(h.bar);
    const CPoint inside = slot.CenterPoint() + CSize(h.bar.GetClientOrigin().x, h.bar.GetClientOrigin().y);
    EXPECT_EQ(bare.Pixel(inside.x, inside.y), h.bar.m_clrFace);
    combo.ShowWindow(SW_SHOW);

    // Wrapped rows at a narrow width, then a change without wraps: one row again.
    h.bar.CalcDynamicLayout(80, LM_HORZ | LM_COMMIT);
    EXPECT_LE(h.bar.m_nMRUWidth, 80);
    std::vector<TBBUTTON> unwrapped = h.bar.m_loaded;
    for (TBBUTTON& b : unwrapped)
        b.fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
    unwrapped.erase(unwrapped.begin() + at); // the control's button goes
    h.bar.ReplaceButtons(static_cast<int>(unwrapped.size()), unwrapped.data());
    NMTOOLBAR change;
    ctl::SendNotify(&h.bar, &change.hdr, TBN_TOOLBARCHANGE);
    EXPECT_EQ(h.bar.m_nMRUWidth, 32767);
    EXPECT_EQ(h.bar.CalcDynamicLayout(-1, LM_MRUWIDTH).cy,
              h.bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK).cy);
    EXPECT_FALSE(combo.IsWindowVisible());
}

TEST(ToolBarEx, HotFrameGoesAfterTheMouseLeavesAndFramesAreInset)
{
    Host h;
    CRect button;
    h.bar.GetItemRect(0, &button);
    const CPoint over = button.CenterPoint();
    CPoint screen = over;
    h.bar.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    h.bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(h.bar.m_nHotIndex, 0);
    EXPECT_EQ(h.bar.m_nTimerId, 1u);
    const CPoint corner = button.TopLeft() + CSize(h.bar.GetClientOrigin().x, h.bar.GetClientOrigin().y);
    auto pixel = [&] {
        return CUiTestDriver::ScreenPicture(h.bar).Pixel(corner.x, corner.y);
    };
    EXPECT_EQ(pixel(), h.bar.m_clrHighlight); // raised

    // The mouse leaves the bar without passing over another button.
    SetCursorPos(screen.x, screen.y + 500);
    EXPECT_EQ(CUiTestDriver::ElapseTimers(h.bar), 1); // the bar's next look at the mouse
    EXPECT_EQ(h.bar.m_nHotIndex, -1);
    EXPECT_EQ(h.bar.m_nTimerId, 0u);
    EXPECT_EQ(pixel(), h.bar.m_clrFace);

    // The client area starts 4 pixels in on a horizontal bar, 6 on a vertical
    // one, flat or not.
    for (BOOL flat : {TRUE, FALSE}) {
        for (DWORD side : {DWORD{CBRS_TOP}, DWORD{CBRS_LEFT}}) {
            CCustToolBar bar;
            bar.m_bFlat = flat;
            ASSERT_TRUE(bar.CreateEx(&h.parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | side, CRect(0, 0, 0, 0), 100));
            bar.MoveWindow(0, 0, 200, 200);
            EXPECT_EQ(bar.GetClientOrigin(), side == CBRS_TOP ? CPoint(4, 0) : CPoint(0, 6)) << flat;
        }
    }
}

namespace {
class CTipBar : public CCustToolBar {
public:
    BOOL GetButtonText(UINT id, CString* text) override
    {
        if (id != kRelation)
            return FALSE;
        *text = CString('x', 100);
        return TRUE;
    }
};
} // namespace

TEST(CustToolBar, DynamicTipsAreCutToTheRequestField)
{
    vtest::IsolatedSettings settings;
    CWnd parent;
    parent.CreateEx(0, "", "Host", WS_POPUP, CRect(0, 0, 420, 200), nullptr, 0);
    CTipBar bar;
    ASSERT_TRUE(bar.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(bar.LoadToolBarById(167));
    EXPECT_EQ(bar.GetTipText(kRelation), CString('x', 79));
    EXPECT_EQ(bar.GetTipText(kEntite), CString("Entité")); // the command's own tip

    TOOLTIPTEXTW wide;
    wide.hdr.code = TTN_NEEDTEXTW;
    wide.hdr.idFrom = kRelation;
    wide.szText[79] = u'z';
    LRESULT result = 1;
    EXPECT_TRUE(bar.OnToolTipNeedText(kRelation, &wide.hdr, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::u16string(wide.szText), std::u16string(79, u'x'));
}
