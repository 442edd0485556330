#include "forms/views/PaletteBar.h"

#include "forms/dialogs/InsertControlDlg.h"
#include "forms/kit/GenericOcx.h"
#include "tests/support/formmodel/TestNativeControl.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/vrdll/StringTable.h"

#include "support/forms/FormDesignApp.h"

#include "platform/core/Profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const char kClsidA[] = "{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D}";
const char kClsidB[] = "{1B3D5F70-2A4C-4E6F-8A9B-C0D1E2F30415}";
const char kClsidC[] = "{9E8D7C6B-5A49-4382-B1A0-F9E8D7C6B5A4}";

CString Value(const char* clsid, const char* name, const char* code)
{
    return CString(clsid) + "||" + name + "||TDB||" + code + "||";
}

void WriteList(int howMany, const std::vector<std::pair<int, CString>>& values)
{
    CProfile::WriteProfileInt(kActiveXSection, kActiveXCountKey, howMany);
    for (const auto& [index, value] : values)
        CProfile::WriteProfileString(kActiveXSection, ("Ctrl" + std::to_string(index)).c_str(), value);
}

CString Stored(int index)
{
    return CProfile::GetProfileString(kActiveXSection, ("Ctrl" + std::to_string(index)).c_str(), "");
}

// A frame holding a palette of three standard buttons after the combo box's
// place; the list is read when Load() is called.
struct PaletteHost {
    vtest::IsolatedSettings settings;
    CFrameWnd* frame = new CFrameWnd;
    CDragObjectBar* bar = nullptr;
    static constexpr UINT kButtons[] = {0, 60447, 60451, 60453};
    PaletteHost()
    {
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        EXPECT_TRUE(frame->Create(nullptr, "Palette", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)));
    }
    void Load()
    {
        bar = new CDragObjectBar(&bar, kCmdToggleObjectBar, frame);
        ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, kPaletteBarId));
        bar->SetButtons(kButtons, 4);
        ASSERT_TRUE(bar->CreateControls());
        bar->SetSizes(28, 28, 20, 21);
        bar->LoadBitmap(27909);
        CComboBox* combo = bar->GetComboBox();
        for (UINT id : {60447u, 60451u, 60453u}) {
            const CString texts[] = {"Sélectionner des symboles", "Rectangle", "EditBox"};
            const int item = combo->AddString(texts[id == 60447 ? 0 : id == 60451 ? 1 : 2]);
            combo->SetItemData(item, id);
        }
        EXPECT_TRUE(bar->LoadControls(kButtons, 4));
    }
    ~PaletteHost()
    {
        delete bar;
        EXPECT_EQ(bar, nullptr); // the owner's member is cleared
        frame->DestroyWindow();
    }
    std::vector<UINT> ControlButtons() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar->GetCount(); ++i)
            if (CObjectBar::IsControlCommand(bar->GetItemID(i)))
                ids.push_back(bar->GetItemID(i));
        return ids;
    }
    // The combo box's texts with their commands.
    std::vector<std::pair<CString, UINT>> Combo() const
    {
        std::vector<std::pair<CString, UINT>> items;
        CComboBox* combo = bar->GetComboBox();
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            items.emplace_back(text, static_cast<UINT>(combo->GetItemData(i)));
        }
        return items;
    }
    BOOL ComboHas(const CString& text, UINT command) const
    {
        for (const auto& item : Combo())
            if (item.first == text && item.second == command)
                return TRUE;
        return FALSE;
    }
};

// A right click on the bar: the items of its menu that are greyed, then the
// item chosen (0: none).
std::vector<UINT> RightClick(CObjectBar& bar, UINT choice)
{
    std::vector<UINT> greyed;
    const auto previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
        for (UINT id : {kCmdAddActiveXControl, kCmdDeleteActiveXControl, kCmdCustomizeActiveXControl})
            if (popup.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED)
                greyed.push_back(id);
        return choice;
    });
    // On the selection tool's button.
    CRect button;
    bar.GetItemRect(1, &button);
    CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::RightDown, button.CenterPoint());
    AfxSetTrackPopupMenuHook(previous);
    // The choice comes once the menu has closed.
    vtest::FormDesignApp::Pump();
    return greyed;
}

} // namespace

TEST(ActiveXList, StoredValuesSplitFromTheLeft)
{
    struct Case {
        const char* value;
        const char* fields[4];
    };
    const Case cases[] = {
        {"{x}||Calendar||TDB||Cal||", {"{x}", "Calendar", "TDB", "Cal"}},
        // An empty field takes nothing and keeps the rest: every later field is empty.
        {"{x}||||TDB||Cal||", {"{x}", "", "", ""}},
        {"||Calendar||TDB||Cal||", {"", "", "", ""}},
        // No final separator: the last text is no field.
        {"{x}||Calendar||TDB||Cal", {"{x}", "Calendar", "TDB", ""}},
        {"{x}", {"", "", "", ""}},
        {"", {"", "", "", ""}},
        // A lone bar belongs to the field; more than four fields are not read.
        {"{x}||a|b||TDB||c||d||", {"{x}", "a|b", "TDB", "c"}},
        {"{x}|||Name||TDB||Code||", {"{x}", "|Name", "TDB", "Code"}},
    };
    for (const Case& c : cases) {
        CString fields[4] = {"stale", "stale", "stale", "stale"};
        SplitActiveXValue(c.value, fields);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fields[i], CString(c.fields[i])) << c.value << " field " << i;
    }
}

TEST(ActiveXList, ValueIsClassIdNameTdbAndCodeEachFollowedBySeparator)
{
    CLSID clsid;
    ASSERT_TRUE(CLSIDFromString(kClsidA, &clsid));
    const CString value = FormatActiveXValue(clsid, "Calendar Control", "Cal");
    EXPECT_EQ(value, CString(kClsidA) + "||Calendar Control||TDB||Cal||");
    CLSID back;
    CString name, code;
    ASSERT_TRUE(ParseActiveXValue(value, &back, &name, &code));
    EXPECT_TRUE(back == clsid);
    EXPECT_EQ(name, CString("Calendar Control"));
    EXPECT_EQ(code, CString("Cal"));
    // An unreadable class id refuses the whole value.
    EXPECT_FALSE(ParseActiveXValue("{nonsense}||Calendar||TDB||Cal||", &back, &name, &code));
    // An empty name leaves the base code empty too.
    ASSERT_TRUE(ParseActiveXValue(CString(kClsidA) + "||||TDB||Cal||", &back, &name, &code));
    EXPECT_EQ(name, CString());
    EXPECT_EQ(code, CString());
}

TEST(ActiveXList, LoadsPresentReadableEntriesNumberedFromTheFirstControlCommand)
{
    struct Case {
        const char* what;
        int howMany;
        std::vector<std::pair<int, CString>> values;
        std::vector<CString> codes; // of the entries loaded, in order
    };
    const Case cases[] = {
        {"only the second of two", 2, {{1, Value(kClsidA, "Calendar", "Cal")}}, {"Cal"}},
        {"an unreadable class id is dropped, the next moves up",
         3,
         {{0, Value("{bad}", "X", "X")}, {1, Value(kClsidA, "A", "CodeA")}, {2, Value(kClsidB, "B", "CodeB")}},
         {"CodeA", "CodeB"}},
        {"entries past the count are not read", 1, {{0, Value(kClsidA, "A", "A")}, {1, Value(kClsidB, "B", "B")}},
         {"A"}},
        {"no count, no controls", 0, {{0, Value(kClsidA, "A", "A")}}, {}},
        {"a negative count", -5, {{0, Value(kClsidA, "A", "A")}}, {}},
        {"an empty name", 1, {{0, CString(kClsidA) + "||||TDB||Cal||"}}, {""}},
    };
    for (const Case& c : cases) {
        PaletteHost h;
        WriteList(c.howMany, c.values);
        h.Load();
        ASSERT_EQ(h.bar->GetEntryCount(), static_cast<int>(c.codes.size())) << c.what;
        std::vector<UINT> expected;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(h.bar->GetEntry(static_cast<int>(i))->baseCode, c.codes[i]) << c.what;
            expected.push_back(kCmdFirstActiveXControl + static_cast<UINT>(i));
            CString name;
            EXPECT_TRUE(h.bar->GetControlName(expected.back(), &name));
            EXPECT_EQ(name, c.codes[i]);
            EXPECT_TRUE(h.ComboHas(c.codes[i], expected.back())) << c.what;
        }
        EXPECT_EQ(h.ControlButtons(), expected) << c.what;
        EXPECT_FALSE(h.bar->GetControlName(kCmdFirstActiveXControl + static_cast<UINT>(c.codes.size()), nullptr));
        // Three buttons a row once a list was read; no count stops before that.
        EXPECT_EQ(h.bar->GetWrapCount(), c.howMany >= 1 ? 3 : 1) << c.what;
    }
}

TEST(ActiveXList, NoMoreThanTheThirtyTwoControlCommandsAndNoEndlessScan)
{
    PaletteHost h;
    std::vector<std::pair<int, CString>> values;
    for (int i = 0; i < 40; ++i)
        values.emplace_back(i, Value(kClsidA, "A", ("C" + std::to_string(i)).c_str()));
    // A count far beyond anything the list writes.
    WriteList(2000000000, values);
    const auto start = std::chrono::steady_clock::now();
    h.Load();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(h.bar->GetEntryCount(), kMaxActiveXControls);
    EXPECT_EQ(h.ControlButtons().back(), kCmdLastActiveXControl);
    // Full: no other control may be added.
    CLSID clsid;
    ASSERT_TRUE(CLSIDFromString(kClsidB, &clsid));
    EXPECT_FALSE(h.bar->AddControl(clsid, "B", "B"));
    EXPECT_EQ(h.bar->GetEntryCount(), kMaxActiveXControls);
    const std::vector<UINT> greyed = RightClick(*h.bar, 0u);
    EXPECT_NE(std::find(greyed.begin(), greyed.end(), kCmdAddActiveXControl), greyed.end());
}

TEST(ActiveXList, DeletingTheFirstOfThreeRenumbersAndRewritesTheList)
{
    PaletteHost h;
    // The first control's base code begins the name of a standard object.
    WriteList(3, {{0, Value(kClsidA, "Editor", "Edit")}, {1, Value(kClsidB, "Bee", "Bee")},
                  {2, Value(kClsidC, "Sea", "Sea")}});
    h.Load();
    ASSERT_EQ(h.bar->GetEntryCount(), 3);
    h.bar->SetCurrentCommand(kCmdFirstActiveXControl);
    ASSERT_TRUE(h.bar->DeleteCurrentControl());
    EXPECT_EQ(h.bar->GetCurrentCommand(), kCmdPaletteSelect);
    EXPECT_EQ(h.ControlButtons(), (std::vector<UINT>{60496, 60497}));
    EXPECT_EQ(h.bar->GetEntry(0)->baseCode, CString("Bee"));
    EXPECT_EQ(h.bar->GetEntry(1)->baseCode, CString("Sea"));
    EXPECT_TRUE(h.ComboHas("Bee", 60496));
    EXPECT_TRUE(h.ComboHas("Sea", 60497));
    EXPECT_FALSE(h.ComboHas("Edit", 60496));
    // The standard "EditBox" stays: the control's item went by its command, not by its text.
    EXPECT_TRUE(h.ComboHas("EditBox", 60453));
    EXPECT_EQ(h.Combo().size(), 5u);
    EXPECT_EQ(CProfile::GetProfileInt(kActiveXSection, kActiveXCountKey, 0), 2u);
    EXPECT_EQ(Stored(0), Value(kClsidB, "Bee", "Bee"));
    EXPECT_EQ(Stored(1), Value(kClsidC, "Sea", "Sea"));
    // Nothing to delete on the selection tool.
    EXPECT_FALSE(h.bar->DeleteCurrentControl());
    EXPECT_EQ(h.bar->GetEntryCount(), 2);
}

TEST(ActiveXList, AddingAndCustomisingSaveTheList)
{
    PaletteHost h;
    WriteList(0, {});
    h.Load();
    CLSID clsid;
    ASSERT_TRUE(CLSIDFromString(kClsidB, &clsid));
    ASSERT_TRUE(h.bar->AddControl(clsid, "Bee Control", "Bee"));
    EXPECT_EQ(h.bar->GetCurrentCommand(), kCmdFirstActiveXControl);
    EXPECT_EQ(h.ControlButtons(), (std::vector<UINT>{60496}));
    EXPECT_EQ(CProfile::GetProfileInt(kActiveXSection, kActiveXCountKey, 0), 1u);
    EXPECT_EQ(Stored(0), Value(kClsidB, "Bee Control", "Bee"));

    ASSERT_TRUE(h.bar->SetCurrentBaseCode("Wasp"));
    EXPECT_TRUE(h.ComboHas("Wasp", 60496));
    EXPECT_FALSE(h.ComboHas("Bee", 60496));
    EXPECT_EQ(Stored(0), Value(kClsidB, "Bee Control", "Wasp"));
    // Without a control current, nothing to customise.
    h.bar->SetCurrentCommand(60451);
    EXPECT_FALSE(h.bar->SetCurrentBaseCode("Other"));
}

TEST(ActiveXList, ControlTipIsItsBaseCodeCutAt79Characters)
{
    PaletteHost h;
    const std::string longCode(100, 'k');
    WriteList(2, {{0, Value(kClsidA, "A", "Short")}, {1, Value(kClsidB, "B", longCode.c_str())}});
    h.Load();
    for (const auto& [command, expected] :
         {std::pair<UINT, std::string>{60496, "Short"}, std::pair<UINT, std::string>{60497, longCode.substr(0, 79)}}) {
        TOOLTIPTEXTA tip;
        tip.hdr.code = TTN_NEEDTEXTA;
        tip.hdr.idFrom = command;
        LRESULT result = 1;
        EXPECT_TRUE(h.bar->GetToolTipText(command, &tip.hdr, &result));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(std::string(tip.szText), expected);
    }
    // What the bar shows over its button is that tip; a standard button keeps its command's.
    EXPECT_EQ(h.bar->GetTipText(60496), CString("Short"));
    TOOLTIPTEXTA other;
    other.hdr.code = TTN_NEEDTEXTA;
    EXPECT_FALSE(h.bar->GetToolTipText(60451, &other.hdr, nullptr));
}

TEST(ActiveXList, ObjectMessageMakesNothingForOtherCommands)
{
    PaletteHost h;
    WriteList(1, {{0, Value(kClsidA, "A", "A")}});
    h.Load();
    for (UINT command : {60451u, 60497u, 60447u}) {
        CObject* made = reinterpret_cast<CObject*>(&h); // stale on purpose
        EXPECT_EQ(h.bar->SendMessage(WM_PALETTE_CREATE_OBJECT, command, reinterpret_cast<LPARAM>(&made)), -1);
        EXPECT_EQ(made, nullptr) << command;
    }
}

TEST(ActiveXList, DockSideIsReadAtConstructionAndWrittenAtDestruction)
{
    PaletteHost h;
    CHyperSettings* settings = HyperSettings();
    const DWORD saved = settings->m_dwObjectBarDocking;
    CProfile::WriteProfileInt(kActiveXSection, kActiveXDockKey, CBRS_ALIGN_RIGHT);
    h.Load();
    EXPECT_EQ(settings->m_dwObjectBarDocking, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    // The bar sits at the top of its frame: that side is kept.
    delete h.bar;
    EXPECT_EQ(settings->m_dwObjectBarDocking, static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_EQ(CProfile::GetProfileInt(kActiveXSection, kActiveXDockKey, 0), static_cast<UINT>(CBRS_ALIGN_TOP));
    settings->m_dwObjectBarDocking = saved;
}

TEST(ActiveXList, ContextMenuOffersWhatTheCurrentToolAllowsAndRunsTheChoice)
{
    PaletteHost h;
    WriteList(2, {{0, Value(kClsidA, "A", "Ant")}, {1, Value(kClsidB, "B", "Bee")}});
    h.Load();
    // On a standard tool only Add is offered.
    EXPECT_EQ(RightClick(*h.bar, 0u), (std::vector<UINT>{kCmdDeleteActiveXControl, kCmdCustomizeActiveXControl}));

    // The frame tells the bar its current tool (0x8100, the command in lParam).
    h.bar->SendMessage(WM_PALETTE_CURRENT, 0, 60497);
    ASSERT_EQ(h.bar->GetCurrentCommand(), 60497u);
    CUiTestDriver driver;
    CString title = "stale", label;
    driver.OnDialog(CBaseCodeDialog::IDD, [&](CDialog& dialog) {
        dialog.GetWindowText(title);
        label = dialog.GetDlgItemText(CBaseCodeDialog::IDC_LABEL);
        EXPECT_EQ(dialog.GetDlgItemText(CBaseCodeDialog::IDC_BASE_CODE), CString("Bee"));
        dialog.SetDlgItemText(CBaseCodeDialog::IDC_BASE_CODE, "Wasp");
        CUiTestDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(RightClick(*h.bar, kCmdCustomizeActiveXControl).empty());
    EXPECT_EQ(title, CString());
    EXPECT_EQ(label, CString("Base Code:"));
    EXPECT_EQ(h.bar->GetEntry(1)->baseCode, CString("Wasp"));
    EXPECT_TRUE(h.ComboHas("Wasp", 60497));
    EXPECT_FALSE(h.ComboHas("Bee", 60497));
    EXPECT_EQ(Stored(1), Value(kClsidB, "B", "Wasp"));

    // Cancel changes nothing.
    driver.OnDialog(CBaseCodeDialog::IDD, [](CDialog& dialog) {
        dialog.SetDlgItemText(CBaseCodeDialog::IDC_BASE_CODE, "Moth");
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    RightClick(*h.bar, kCmdCustomizeActiveXControl);
    EXPECT_EQ(h.bar->GetEntry(1)->baseCode, CString("Wasp"));

    RightClick(*h.bar, kCmdDeleteActiveXControl);
    EXPECT_EQ(h.bar->GetEntryCount(), 1);
    EXPECT_EQ(h.ControlButtons(), (std::vector<UINT>{60496}));
    EXPECT_EQ(CProfile::GetProfileInt(kActiveXSection, kActiveXCountKey, 0), 1u);
    EXPECT_EQ(h.bar->GetCurrentCommand(), kCmdPaletteSelect);
}

// --- the registered controls on the palette ---------------------------------------------------------------

namespace {

// Registers the test control for the life of a test.
struct TestControlRegistered {
    explicit TestControlRegistered(BOOL failing = FALSE) { vtest::RegisterTestNativeControl(failing); }
    ~TestControlRegistered() { vtest::UnregisterTestNativeControl(); }
};

} // namespace

TEST(ActiveXList, AddControlTakesTheControlChosenInTheInsertDialogWithItsPicture)
{
    TestControlRegistered registered;
    PaletteHost h;
    WriteList(0, {});
    h.Load();
    CUiTestDriver driver;
    driver.OnDialog(CInsertControlDlg::IDD, [](CDialog& base) {
        auto& dialog = static_cast<CInsertControlDlg&>(base);
        CListCtrl* list = dialog.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 1);
        CRect row;
        ASSERT_TRUE(list->GetItemRect(0, &row, LVIR_LABEL));
        CUiTestDriver::SendMouse(*list, CUiTestDriver::Mouse::LeftDown, row.CenterPoint());
        CUiTestDriver::SendMouse(*list, CUiTestDriver::Mouse::LeftUp, row.CenterPoint());
        CUiTestDriver::Click(dialog, IDOK);
    });
    h.bar->SendMessage(WM_COMMAND, kCmdAddActiveXControl, 0);
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{CInsertControlDlg::IDD}));
    ASSERT_EQ(h.bar->GetEntryCount(), 1);
    const CActiveXEntry* entry = h.bar->GetEntry(0);
    EXPECT_EQ(entry->clsid, vtest::CTestNativeControl::kClassId);
    EXPECT_EQ(entry->name, CString(vtest::CTestNativeControl::kDescription));
    EXPECT_EQ(entry->baseCode, CString("VandrelTest"));
    EXPECT_EQ(h.ControlButtons(), (std::vector<UINT>{60496}));
    EXPECT_EQ(Stored(0), Value(static_cast<const char*>(StringFromCLSID(vtest::CTestNativeControl::kClassId)),
                               vtest::CTestNativeControl::kDescription, "VandrelTest"));
    // The toolbox picture (blue frame, yellow inside) at (2, 2) on the button face.
    const CUiTestDriver::Picture picture = CUiTestDriver::PictureOf(entry->image);
    ASSERT_EQ(picture.Size(), CSize(kControlImageSize, kControlImageSize));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const CPoint at : {CPoint(0, 0), CPoint(1, 1), CPoint(18, 17), CPoint(19, 19), CPoint(10, 17)})
        EXPECT_EQ(picture.Pixel(at.x, at.y), face) << at.x << "," << at.y;
    EXPECT_EQ(picture.Pixel(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(picture.Pixel(17, 16), RGB(0, 0, 255));
    EXPECT_EQ(picture.Pixel(9, 9), RGB(255, 255, 0));
}

TEST(ActiveXList, AControlThatCannotBeMadeIsNotAdded)
{
    TestControlRegistered registered(TRUE);
    PaletteHost h;
    WriteList(0, {});
    h.Load();
    CUiTestDriver driver;
    driver.OnDialog(CInsertControlDlg::IDD, [](CDialog& base) {
        auto& dialog = static_cast<CInsertControlDlg&>(base);
        CRect row;
        ASSERT_TRUE(dialog.GetList()->GetItemRect(0, &row, LVIR_LABEL));
        CUiTestDriver::SendMouse(*dialog.GetList(), CUiTestDriver::Mouse::LeftDown, row.CenterPoint());
        CUiTestDriver::SendMouse(*dialog.GetList(), CUiTestDriver::Mouse::LeftUp, row.CenterPoint());
        CUiTestDriver::Click(dialog, IDOK);
    });
    h.bar->SendMessage(WM_COMMAND, kCmdAddActiveXControl, 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(CInsertControlDlg::kIdsCannotInsert));
    EXPECT_EQ(h.bar->GetEntryCount(), 0);
    EXPECT_TRUE(h.ControlButtons().empty());
    EXPECT_EQ(CProfile::GetProfileInt(kActiveXSection, kActiveXCountKey, 7), 0u);
}

TEST(ActiveXList, AnUnregisteredControlShowsTheDefaultPicture)
{
    PaletteHost h;
    WriteList(1, {{0, Value(kClsidA, "A", "Ant")}});
    h.Load();
    CBitmap standard;
    ASSERT_TRUE(standard.LoadBitmap(kDefaultControlBitmap));
    EXPECT_EQ(CUiTestDriver::PictureOf(h.bar->GetEntry(0)->image), CUiTestDriver::PictureOf(standard));
    CBitmap out;
    EXPECT_FALSE(h.bar->LoadControlBitmap(&out, kClsidA));
    EXPECT_EQ(CUiTestDriver::PictureOf(out), CUiTestDriver::PictureOf(standard));
}

TEST(ActiveXList, ObjectMessageMakesAGenericObjectOfTheEntry)
{
    PaletteHost h;
    WriteList(1, {{0, Value(kClsidA, "Ant Control", "Ant")}});
    h.Load();
    CObject* made = nullptr;
    ASSERT_EQ(h.bar->SendMessage(WM_PALETTE_CREATE_OBJECT, 60496, reinterpret_cast<LPARAM>(&made)), 0);
    auto* ocx = dynamic_cast<CGenericOcx*>(made);
    ASSERT_NE(ocx, nullptr);
    EXPECT_EQ(ocx->m_clsid, h.bar->GetEntry(0)->clsid);
    EXPECT_EQ(ocx->m_strTypeName, CString("Ant"));
    EXPECT_EQ(ocx->m_strDisplayName, CString("Ant Control"));
    delete made;
}
