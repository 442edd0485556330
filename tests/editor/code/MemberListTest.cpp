// The member list and the quick-information tip of the script editor: the
// plain editor never opens a list; a provider's entries are sorted by group
// then name, shown at most ten lines high, below the line or above it near
// the bottom of the screen, drawn in their group's colour, and inserted in
// place of the word; the popups follow the editor; "Info rapide" shows the
// signature of the function being called.

#include "editor/code/MemberList.h"
#include "platform/core/SystemMetrics.h"
#include "platform/interpreter/Formater.h"
#include "platform/interpreter/VBScriptFormater.h"
#include "platform/ui/ListBox.h"
#include "tests/editor/code/CodeEditorFixture.h"

#include <vector>

namespace codeedit_test {
namespace {

// An editor whose list offers fixed names.
class CNamesEditCtrl : public CCodeEditCtrl {
public:
    void GetMemberItems(const WordContext&, CMemberItemArray& items, int kind) override
    {
        lastKind = kind;
        for (const MemberItem& item : names)
            items.Add(item);
    }
    std::vector<MemberItem> names;
    int lastKind = -1;
};

class MemberListTest : public CodeEditorTest {
protected:
    void SetUp() override
    {
        CodeEditorTest::SetUp();
        ASSERT_TRUE(named.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(30, 10, 580, 200), &frame, 451));
        ASSERT_TRUE(named.Initialize(FALSE));
        named.SetFormater(&formatter); // it finds the words
        named.names = {{"zeta", 0}, {"Alpha", 0x8000 | 2}, {"beta", 0x4000 | 1}, {"Gamma", 0xC000 | 4},
                       {"alpha2", 0x8000 | 3}};
        for (int i = 0; i < 8; ++i) {
            CString name;
            name.Format("m%02d", i);
            named.names.push_back({name, 5});
        }
    }
    CListBox& List() { return *static_cast<CListBox*>(named.GetMemberListBox()); }
    CString Line(int line)
    {
        const auto* item = static_cast<const MemberItem*>(List().GetItemDataPtr(line));
        return item ? item->text : CString("?");
    }
    CRect HostPlace()
    {
        CRect place;
        named.GetMemberListHost()->GetWindowRect(&place);
        return place;
    }

    CHHVBScriptFormater formatter;
    CNamesEditCtrl named;
};

TEST_F(MemberListTest, ThePlainEditorNeverOpensAList)
{
    editor.SetText("x = ");
    editor.SetSel(4, 4);
    for (UINT command : {static_cast<UINT>(kCmdListObjects), static_cast<UINT>(kCmdFunctionsList)}) {
        Command(command);
        EXPECT_FALSE(editor.IsMemberListOpen()) << command;
        EXPECT_FALSE(editor.GetMemberListHost()->IsWindowVisible()) << command;
    }
}

TEST_F(MemberListTest, EntriesSortByGroupThenNameAndTheChosenOneReplacesTheWord)
{
    named.SetText("x = al");
    named.SetSel(6, 6);
    named.SendMessage(WM_COMMAND, kCmdListMembers, 0);
    ASSERT_TRUE(named.IsMemberListOpen());
    EXPECT_EQ(named.lastKind, 0);
    EXPECT_EQ(named.GetCompletionStart(), 4); // the word's start
    const std::vector<CString> order = {"m00", "m01", "m02", "m03", "m04", "m05", "m06", "m07",
                                        "zeta", "beta", "Alpha", "alpha2", "Gamma"};
    ASSERT_EQ(List().GetCount(), static_cast<int>(order.size()));
    for (int i = 0; i < List().GetCount(); ++i)
        EXPECT_EQ(Line(i), order[static_cast<size_t>(i)]) << i;
    // The word typed so far picks its first entry; ten lines show, the rest scroll.
    EXPECT_EQ(List().GetCurSel(), 10);
    EXPECT_GE(List().GetItemHeight(0), named.GetLineHeight() - 2); // the lines keep the list's own height
    EXPECT_EQ(HostPlace().Height(), 10 * List().GetItemHeight(0) + 2);
    EXPECT_EQ(HostPlace().Width(), 150);
    // Below the line of the word.
    CPoint word = named.PosFromChar(4);
    named.ClientToScreen(&word);
    EXPECT_GT(HostPlace().top, word.y);

    List().SetCurSel(11);
    named.SendMessage(WM_COMMAND, MAKEWPARAM(kMemberListId, LBN_DBLCLK),
                      reinterpret_cast<LPARAM>(List().GetSafeHwnd()));
    EXPECT_EQ(named.GetText(), "x = alpha2");
    CHARRANGE caret{};
    named.GetSel(caret);
    EXPECT_EQ(caret.cpMin, 10);
    EXPECT_FALSE(named.IsMemberListOpen());
    EXPECT_EQ(List().GetCount(), 0);

    // Near the bottom of the screen the list opens above the line.
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    frame.SetWindowPos(nullptr, 100, screen - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    named.SetSel(0, 0);
    named.SendMessage(WM_COMMAND, kCmdListObjects, 0);
    ASSERT_TRUE(named.IsMemberListOpen());
    CPoint line = named.PosFromChar(0);
    named.ClientToScreen(&line);
    EXPECT_EQ(HostPlace().bottom, line.y - 1);
}

TEST_F(MemberListTest, LinesTakeTheColourOfTheirGroup)
{
    const struct {
        DWORD flags;
        COLORREF colour;
    } cases[] = {{0x4000, RGB(0, 0, 255)}, {0x8000, RGB(0, 128, 0)}, {0xC000, RGB(255, 0, 0)}, {0, RGB(0, 0, 0)}};
    for (const auto& c : cases) {
        named.names = {{"WWWWWW", c.flags}};
        named.SetText("");
        named.SendMessage(WM_COMMAND, kCmdListObjects, 0);
        ASSERT_EQ(List().GetCount(), 1);
        const CUiTestDriver::Picture drawn = CUiTestDriver::Drawn(CSize(150, 16), RGB(255, 255, 255), [&](CDC& dc) {
            // As the host hands the list box's request on.
            DRAWITEMSTRUCT draw;
            draw.CtlType = ODT_LISTBOX;
            draw.CtlID = kMemberListId;
            draw.itemID = 0;
            draw.itemAction = ODA_DRAWENTIRE;
            draw.hwndItem = List().GetSafeHwnd();
            draw.hDC = dc.GetSafeHdc();
            draw.rcItem = CRect(0, 0, 150, 16);
            draw.itemData = reinterpret_cast<UINT_PTR>(List().GetItemDataPtr(0));
            named.GetMemberListHost()->SendMessage(WM_DRAWITEM, kMemberListId, reinterpret_cast<LPARAM>(&draw));
        });
        named.SendMessage(WM_COMMAND, kCmdListObjects, 0); // refilled: the old line is freed
        // Text is smoothed: its most inked pixel carries the colour.
        COLORREF ink = RGB(255, 255, 255);
        int most = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 20; x < 150; ++x) {
                const COLORREF p = drawn.Pixel(x, y);
                const int away = (255 - GetRValue(p)) + (255 - GetGValue(p)) + (255 - GetBValue(p));
                if (away > most) {
                    most = away;
                    ink = p;
                }
            }
        const auto near = [](int a, int b) { return a - b < 60 && b - a < 60; };
        EXPECT_TRUE(near(GetRValue(ink), GetRValue(c.colour)) && near(GetGValue(ink), GetGValue(c.colour)) &&
                    near(GetBValue(ink), GetBValue(c.colour)))
            << std::hex << c.flags << ": " << ink;
    }
}

TEST_F(MemberListTest, ThePopupFollowsTheEditorWhenItsFrameMoves)
{
    named.SetText("");
    named.SendMessage(WM_COMMAND, kCmdListObjects, 0);
    ASSERT_TRUE(named.IsMemberListOpen());
    const CRect before = HostPlace();
    CRect frameRect;
    frame.GetWindowRect(&frameRect);
    frame.SetWindowPos(nullptr, frameRect.left + 30, frameRect.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_GE(CUiTestDriver::ElapseTimers(*named.GetMemberListHost()), 1);
    EXPECT_EQ(HostPlace().TopLeft(), before.TopLeft() + CSize(30, 20));
}

TEST_F(MemberListTest, QuickInformationShowsTheSignatureOfTheCalledFunction)
{
    CHHVBScriptFormater formatter;
    editor.SetFormater(&formatter);
    const CString signature = formatter.GetSignature("MsgBox");
    ASSERT_FALSE(signature.IsEmpty());
    editor.SetText("x = MsgBox(\r\n\r\ny");
    editor.SetSel(11, 11);
    Command(kCmdMemberInfo);
    CWnd* tip = editor.GetQuickInfo();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(tip->GetWindowText(), signature);
    // Below the word.
    CRect place;
    tip->GetWindowRect(&place);
    CPoint word = editor.PosFromChar(4);
    editor.ClientToScreen(&word);
    EXPECT_EQ(place.top, word.y + editor.GetLineHeight() + 1);
    // In a blank line the tip goes.
    editor.SetSel(13, 13);
    Command(kCmdMemberInfo);
    EXPECT_FALSE(tip->IsWindowVisible());
    editor.SetFormater(nullptr);
}

} // namespace
} // namespace codeedit_test
