// "Insérer Control OLE" over the registry of native controls: the rows and
// their pictures (the registration picture, then the toolbox picture one
// row per tick), the server path of the row clicked, OK only for a class
// that can be made, the type name a ProgID gives; and the registry itself.

#include "forms/dialogs/InsertControlDlg.h"

#include "forms/kit/NativeControl.h"
#include "forms/kit/NativeControlRegistry.h"
#include "tests/support/formmodel/TestNativeControl.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/FlexDialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using D = CInsertControlDlg;
using vtest::CTestNativeControl;

// {0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9}: a second class, without picture,
// whose factory fails.
constexpr CLSID kOtherClass = {0x0A1B2C3D, 0x4E5F, 0x4061, {0x82, 0x73, 0x84, 0x95, 0xA6, 0xB7, 0xC8, 0xD9}};

// The registry is shared by the whole process, so a test that calls this must unregister
// kOtherClass before it ends. A failed ASSERT here leaves this helper but not its caller.
void RegisterOther()
{
    NativeControlClass entry;
    entry.clsid = kOtherClass;
    entry.description = "Another Gauge";
    entry.progId = "Forms.Gauge.1";
    entry.serverPath = "/usr/lib/vandrel/gauges.so";
    // An empty pointer is how a factory reports failure: the class is registered and listed like
    // the others, yet CreateControl gives null for it.
    entry.factory = [] { return std::unique_ptr<CNativeControl>(); };
    ASSERT_TRUE(CNativeControlRegistry::Get().Register(std::move(entry)));
}

// Turns a CString into a std::string, so that gtest compares the characters and prints them on
// failure.
std::string Text(const CString& s) { return std::string(static_cast<const char*>(s)); }

// The row showing `text`; -1 when none does.
int RowOf(CListCtrl& list, const char* text)
{
    // Compares column 0 exactly and takes the first match. Callers that need the row pass a
    // registered description, so -1 does not reach their list calls.
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == text)
            return i;
    return -1;
}

int ImageOf(CListCtrl& list, int row)
{
    LVITEM item{};
    // The mask names the one field wanted; iSubItem stays 0 from the zeroed struct, so the picture
    // is that of the row itself.
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    EXPECT_TRUE(list.GetItem(&item));
    return item.iImage;
}

// A click on a row, as the user gives it (double: a double click).
void ClickRow(CListCtrl& list, int row, bool twice = false)
{
    // The label rectangle is in the list's client coordinates, which is what the mouse messages
    // carry, and its centre falls on the row's text.
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_LABEL));
    const CPoint at = rect.CenterPoint();
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftDown, at);
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftUp, at);
    // Windows delivers a double click as down, up, double click, up: the second press arrives as
    // the double click message, so no second LeftDown is sent.
    if (twice) {
        CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftDoubleClick, at);
        CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftUp, at);
    }
}

// Puts two classes in the registry around each test, one that can be made and one that cannot, and
// runs the dialog under a driver. gtest builds a new fixture per test, but the registry outlives
// it, hence the TearDown.
class InsertControlDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cache is static and would carry a dialog's size from one test into the next, where
        // the comparison with a stored picture depends on it.
        CFlexSizeDialog::ResetSizeCacheForTests();
        vtest::RegisterTestNativeControl();
        RegisterOther();
    }
    void TearDown() override
    {
        vtest::UnregisterTestNativeControl();
        CNativeControlRegistry::Get().Unregister(kOtherClass);
    }
    // The action is registered before DoModal because DoModal returns only once the dialog is
    // closed. The action therefore has to end the dialog itself, by OK, Cancel or a double click.
    // Capturing it by reference holds because it is used before Run returns.
    INT_PTR Run(D& dialog, const std::function<void(D&)>& action)
    {
        driver.OnDialog(D::IDD, [&](CDialog& d) { action(static_cast<D&>(d)); });
        return dialog.DoModal();
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
};

} // namespace

TEST_F(InsertControlDialog, ListsTheTestControlWithItsPictureAndPath)
{
    // The dialog object lives in the test's frame, so its result fields and records can still be
    // read after DoModal has destroyed the window.
    D dialog;
    const INT_PTR result = Run(dialog, [&](D& d) {
        CListCtrl* list = d.GetList();
        ASSERT_NE(list, nullptr);
        // Exactly two rows also means that no other test has left a class behind in the registry.
        ASSERT_EQ(list->GetItemCount(), 2);
        // Sorted by description, whatever the registration order.
        EXPECT_EQ(RowOf(*list, "Another Gauge"), 0);
        const int row = RowOf(*list, CTestNativeControl::kDescription);
        ASSERT_EQ(row, 1);
        // A registered class names its server: picture 7 until its own loads.
        EXPECT_EQ(ImageOf(*list, row), D::kImageServer);
        EXPECT_EQ(ImageOf(*list, 0), D::kImageServer);
        EXPECT_TRUE(d.IsLoadingPictures());
        // Image indices start at 0, so the count before an addition is the index of the image
        // added. With 8 images, the new one gets index 8 and the count becomes 9.
        const int before = d.GetImages().GetImageCount();
        // One row per tick: the first row has no picture of its own, the second has.
        EXPECT_EQ(CUiTestDriver::ElapseTimers(d), 1);
        EXPECT_EQ(ImageOf(*list, 0), D::kImageServer);
        // ElapseTimers returns how many timers fired: 1 while rows remain to be visited, and 0
        // further down once the dialog has stopped its timer.
        EXPECT_EQ(CUiTestDriver::ElapseTimers(d), 1);
        EXPECT_EQ(d.GetImages().GetImageCount(), before + 1);
        EXPECT_EQ(ImageOf(*list, row), before);
        // The image list holds the toolbox picture: yellow inside, blue frame.
        CDC dc;
        CBitmap canvas;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(canvas.CreateBitmap(16, 16, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&canvas);
        // Green occurs in neither colour expected below, so a pixel the image list failed to paint
        // cannot pass for one it did.
        dc.FillSolidRect(0, 0, 16, 16, RGB(0, 255, 0));
        d.GetImages().Draw(&dc, before, CPoint(0, 0), ILD_TRANSPARENT);
        // The canvas must leave the DC before its pixels are read, and GDI does not delete a
        // bitmap that is still selected.
        dc.SelectObject(old);
        const CUiTestDriver::Picture drawn = CUiTestDriver::PictureOf(canvas);
        // Pixel (8, 7) is the middle of a 16 × 15 picture and (0, 0) is a corner of its frame.
        EXPECT_EQ(drawn.Pixel(8, 7), RGB(255, 255, 0));
        EXPECT_EQ(drawn.Pixel(0, 0), RGB(0, 0, 255));
        // No row left: the next tick stops the timer.
        CUiTestDriver::ElapseTimers(d);
        EXPECT_FALSE(d.IsLoadingPictures());
        EXPECT_EQ(CUiTestDriver::ElapseTimers(d), 0);

        // A click shows the row's server path: the file that registered it.
        EXPECT_EQ(Text(d.GetDlgItemText(D::IDC_PATH)), "");
        ClickRow(*list, row);
        const CString path = d.GetDlgItemText(D::IDC_PATH);
        // The paths are compared as files, not as text, because /proc/self/exe is a link to the
        // running program. With an error code, a path that does not exist gives false instead of
        // an exception.
        std::error_code ec;
        EXPECT_TRUE(std::filesystem::equivalent(Text(path), "/proc/self/exe", ec)) << Text(path);
        EXPECT_EQ(Text(d.GetDlgItemText(D::IDC_PATH_LABEL)), "Chemin :");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_clsid, CTestNativeControl::kClassId);
    EXPECT_EQ(Text(dialog.m_strDescription), CTestNativeControl::kDescription);
    EXPECT_EQ(Text(dialog.m_strTypeName), "VandrelTest");
    EXPECT_FALSE(dialog.m_strServerPath.IsEmpty());
    // A refusal would have shown a message box, so an empty list confirms that OK went straight
    // through.
    EXPECT_TRUE(driver.MessageBoxes().empty());
    // The test instance lived only inside OK.
    for (const CObjectData* record : dialog.GetRecords())
        EXPECT_FALSE(record->HasInstance());
}

// Nothing clicks IDOK here: the double click alone has to select the row, accept it and end
// DoModal.
TEST_F(InsertControlDialog, DoubleClickActsAsOk)
{
    D dialog;
    const INT_PTR result = Run(dialog, [&](D& d) {
        CListCtrl* list = d.GetList();
        ASSERT_NE(list, nullptr);
        ClickRow(*list, RowOf(*list, CTestNativeControl::kDescription), true);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_clsid, CTestNativeControl::kClassId);
}

// Both cases must end alike: one message box, IDCANCEL, and result fields that still say nothing
// was chosen.
TEST_F(InsertControlDialog, ClassThatCannotBeMadeOrNoRowRefusesAsCancel)
{
    const struct {
        const char* what;
        const char* row; // null: no row chosen
    } cases[] = {{"failing factory", "Another Gauge"}, {"no row", nullptr}};
    for (const auto& c : cases) {
        // A driver per case starts with no recorded message boxes. With a shared one, the second
        // case would count 2 instead of 1.
        CUiTestDriver local;
        D dialog;
        local.OnDialog(D::IDD, [&](CDialog& base) {
            D& d = static_cast<D&>(base);
            if (c.row)
                ClickRow(*d.GetList(), RowOf(*d.GetList(), c.row));
            CUiTestDriver::Click(d, IDOK);
            // OK stopped the picture timer.
            EXPECT_FALSE(d.IsLoadingPictures());
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.what;
        ASSERT_EQ(local.MessageBoxes().size(), 1u) << c.what;
        // The text is checked twice: against the string table, which ties it to its id, and
        // against the literal, which would catch a missing string that came back empty on both
        // sides.
        EXPECT_EQ(local.MessageBoxes()[0].text, AfxLoadString(D::kIdsCannotInsert));
        EXPECT_EQ(local.MessageBoxes()[0].text, CString("Impossible d'insérer le contrôle OLE spécifié"));
        EXPECT_NE(local.MessageBoxes()[0].type & MB_ICONEXCLAMATION, 0u);
        // A caller can tell a refusal from these values as well: the null class id and image -1
        // mean no choice.
        EXPECT_EQ(dialog.m_clsid, GUID_NULL) << c.what;
        EXPECT_EQ(dialog.m_nImage, -1) << c.what;
    }
}

TEST_F(InsertControlDialog, CancelBeforeThePicturesStopsLoadingThem)
{
    D dialog;
    const INT_PTR result = Run(dialog, [&](D& d) {
        // The timer already runs when the action starts and no tick is given before Cancel, so
        // each record must still have the server picture it began with.
        EXPECT_TRUE(d.IsLoadingPictures());
        CUiTestDriver::Click(d, IDCANCEL);
        EXPECT_FALSE(d.IsLoadingPictures());
    });
    EXPECT_EQ(result, IDCANCEL);
    // No picture was loaded for any record.
    for (const CObjectData* record : dialog.GetRecords())
        EXPECT_EQ(record->m_nImage, D::kImageServer);
}

TEST_F(InsertControlDialog, LooksAsReviewed)
{
    // Every picture loaded, the gauge chosen: its server below the list.
    D dialog;
    Run(dialog, [&](D& d) {
        // The loop ends because the tick that finds no row left stops the timer. Comparing earlier
        // would catch the list with some pictures still missing.
        while (d.IsLoadingPictures())
            CUiTestDriver::ElapseTimers(d);
        ClickRow(*d.GetList(), RowOf(*d.GetList(), "Another Gauge"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_PATH), CString("/usr/lib/vandrel/gauges.so"));
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/forms/dialog-27931.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

TEST(InsertControl, TypeNameFromProgId)
{
    // A leading "Forms." is skipped, then the name runs to the next dot: "Forms.TextBox.1" gives
    // "TextBox" and "Calendar.Control.7" gives "Calendar". The prefix needs its dot and its exact
    // case, so "FormsX.Y" gives "FormsX" and "forms.Grid.1" gives "forms". "Forms." leaves
    // nothing.
    const struct {
        const char* progId;
        const char* name;
    } cases[] = {
        {"Calendar.Control.7", "Calendar"}, {"Forms.TextBox.1", "TextBox"}, {"Forms.CommandButton.1", "CommandButton"},
        {"Forms", "Forms"},                 {"Gauge", "Gauge"},            {"Forms.", ""},
        {"FormsX.Y", "FormsX"},             {"", ""},                      {"forms.Grid.1", "forms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(ShortTypeName(c.progId)), c.name) << c.progId;
}

TEST(InsertControl, TestInstanceOnlyInProcessAndOfARegisteredClass)
{
    // There is no fixture here, so the test registers the class itself and has to take it out
    // again on its last line.
    vtest::RegisterTestNativeControl();
    CObjectData record;
    record.m_clsid = CTestNativeControl::kClassId;
    EXPECT_EQ(record.CreateInstance(CLSCTX_INPROC_SERVER), S_OK);
    EXPECT_TRUE(record.HasInstance());
    // A second one replaces the first.
    EXPECT_EQ(record.CreateInstance(CLSCTX_INPROC_SERVER), S_OK);
    EXPECT_TRUE(record.ReleaseInstance());
    EXPECT_FALSE(record.HasInstance());
    // Native controls never run out of process.
    EXPECT_EQ(record.CreateInstance(CLSCTX_LOCAL_SERVER), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(record.HasInstance());
    vtest::UnregisterTestNativeControl();
    // The same record now fails, which shows that the class is looked up at each call and not
    // remembered from the earlier success.
    EXPECT_EQ(record.CreateInstance(CLSCTX_INPROC_SERVER), REGDB_E_CLASSNOTREG);
    // TRUE registers the class with a factory that fails. A class found but not made gives E_FAIL,
    // as opposed to REGDB_E_CLASSNOTREG for one not found.
    vtest::RegisterTestNativeControl(TRUE);
    EXPECT_EQ(record.CreateInstance(CLSCTX_INPROC_SERVER), E_FAIL);
    EXPECT_FALSE(record.HasInstance());
    vtest::UnregisterTestNativeControl();
}

TEST(NativeControlRegistry, RegistersReplacesAndForgets)
{
    CNativeControlRegistry& registry = CNativeControlRegistry::Get();
    // Later checks are relative to this count, so the test holds whatever else is registered in
    // the process.
    const int count = registry.GetCount();
    NativeControlClass bad;
    bad.description = "No id";
    EXPECT_FALSE(registry.Register(bad));
    bad.clsid = kOtherClass;
    // The class id is valid now, so the picture alone causes the refusal: 256 entries where 16 ×
    // 15 makes 240.
    bad.toolboxPicture.assign(16 * 16, 0); // not 16 × 15
    EXPECT_FALSE(registry.Register(bad));
    EXPECT_EQ(registry.GetCount(), count);

    vtest::RegisterTestNativeControl();
    RegisterOther();
    // The entry is read before the class is registered again, so nothing here relies on the
    // pointer outliving a replacement.
    const NativeControlClass* test = registry.Find(CTestNativeControl::kClassId);
    ASSERT_NE(test, nullptr);
    EXPECT_NE(registry.GetTypeInfo(CTestNativeControl::kClassId), nullptr);
    EXPECT_FALSE(test->serverPath.IsEmpty());
    // Registering again replaces in place, keeping the order.
    vtest::RegisterTestNativeControl(TRUE);
    std::vector<const NativeControlClass*> classes = registry.GetClasses();
    ASSERT_EQ(classes.size(), static_cast<size_t>(count + 2));
    // New classes go to the end: with a count of 0 beforehand, the test control is at 0 and the
    // other at 1, and the second registration has not moved it behind the other.
    EXPECT_EQ(classes[static_cast<size_t>(count)]->clsid, CTestNativeControl::kClassId);
    EXPECT_EQ(classes[static_cast<size_t>(count + 1)]->clsid, kOtherClass);
    // Null shows that the replacement took effect: the entry kept its place but now has the
    // failing factory.
    EXPECT_EQ(registry.CreateControl(CTestNativeControl::kClassId), nullptr);
    vtest::RegisterTestNativeControl();
    std::unique_ptr<CNativeControl> made = registry.CreateControl(CTestNativeControl::kClassId);
    EXPECT_NE(made, nullptr);

    // The toolbox picture, by the class id's text.
    std::unique_ptr<CBitmap> picture = LoadToolboxBitmap(StringFromCLSID(CTestNativeControl::kClassId));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize(), CSize(16, 15));
    const CUiTestDriver::Picture pixels = CUiTestDriver::PictureOf(*picture);
    EXPECT_EQ(pixels.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixels.Pixel(5, 5), RGB(255, 255, 0));
    // The last text has the shape of a class id but 11 digits in its final group instead of 12, so
    // it must be refused rather than read in part.
    for (const char* text : {"", "not a class id", "{6E0C8A51-3D2B-4F7A-9C1E-5B4D3A2F1E6}"})
        EXPECT_EQ(LoadToolboxBitmap(text), nullptr) << text;
    // Registered without a picture, or not registered: none.
    EXPECT_EQ(LoadToolboxBitmap(StringFromCLSID(kOtherClass)), nullptr);
    EXPECT_TRUE(registry.Unregister(kOtherClass));
    // Removing a class that is already gone changes nothing and reports false.
    EXPECT_FALSE(registry.Unregister(kOtherClass));
    EXPECT_EQ(registry.CreateControl(kOtherClass), nullptr);
    vtest::UnregisterTestNativeControl();
    EXPECT_EQ(LoadToolboxBitmap(StringFromCLSID(CTestNativeControl::kClassId)), nullptr);
    EXPECT_EQ(registry.GetCount(), count);
}
