/*
 * Exercises resizable dialogs built from a template held as text: controls following the growth,
 * layout with a control missing, Apply and OK, and remembered sizes. A dialog runs modally, and
 * the test's work happens in a driver callback for template 7001 while DoModal is active, so the
 * callback is registered first. Places and ExpectMoved compare control geometry before and after
 * against the table kGrowth. CFlexSizeDialog keeps sizes in a cache that outlives a dialog as well
 * as in the profile, so the fixture resets the cache and reloads the registry around each test.
 */
#include "platform/ui/FlexDialog.h"

#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdlib>
#include <map>

namespace {

// The ids tie this text to the code: 101 to 105 carry the layout constraints, 110 is the edit
// field of the data exchange, and 12321 is the value of ID_APPLY_NOW. There is no OK button, so
// the tests send IDOK as a command.
const char* const kTemplates = R"(
DIALOG 7001 0 0 200 120 "Redimensionnable"
  STYLE WS_POPUP WS_CAPTION WS_SYSMENU WS_THICKFRAME
  FONT 8 "MS Sans Serif"
  CONTROL 101 STATIC "fixe" 7 7 40 10
  CONTROL 102 STATIC "décalé" 150 7 40 10
  CONTROL 103 LISTBOX "" 7 20 130 70
  CONTROL 104 STATIC "moitié" 60 95 40 10
  CONTROL 105 STATIC "négatif" 110 95 40 10
  CONTROL 110 EDIT "" 150 30 40 12
  CONTROL 12321 BUTTON "Appli&quer" 150 60 40 14
END
)";

// Parsed once and kept for the rest of the run, because the dialogs are given the address of the
// template.
const DialogTemplate& Template()
{
    static const auto templates = [] {
        std::vector<ResourceError> errors;
        auto t = ParseDialogTemplates(kTemplates, &errors);
        EXPECT_TRUE(errors.empty());
        return t;
    }();
    return templates.at(0);
}

constexpr UINT kTemplateId = 7001;

// The controls' places as Qt has them, in the dialog's client coordinates.
std::map<int, QRect> Places(CDialog& dialog)
{
    // A control that does not exist is left out of the map; ExpectMoved then fails at its lookup
    // instead of comparing an empty rectangle.
    std::map<int, QRect> places;
    for (int id : {101, 102, 103, 104, 105})
        if (CWnd* control = dialog.GetDlgItem(id))
            places[id] = control->GetWidget()->geometry();
    return places;
}

QSize ClientSize(CDialog& dialog) { return dialog.GetWidget()->size(); }

// The base is a parameter so that the same controls and constraints run on CNSFlexDialog and on
// CFlexSizeDialog.
template <class Base>
class CTestFlexDialog : public Base {
public:
    template <class... Args>
    explicit CTestFlexDialog(Args... args) : Base(args...)
    {
        this->AddControl(101, CHorzFlexConstraint::Fixed, CVertFlexConstraint::Fixed);
        this->AddControl(102, CHorzFlexConstraint::Shift, CVertFlexConstraint::Fixed);
        this->AddControl(103, CHorzFlexConstraint::Expand, CVertFlexConstraint::Expand);
        // The two numbers are the shares of the growth that the near and the far edge take. Equal
        // shares move the control without resizing it.
        this->AddControl(104, CHorzFlexConstraint(0.5f, 0.5f), CVertFlexConstraint::Shift);
        // Here the left edge moves against the growth while the right one stays, so the control
        // widens to the left; vertically only the bottom edge follows, by half.
        this->AddControl(105, CHorzFlexConstraint(-0.5f, 0.0f), CVertFlexConstraint(0.0f, 0.5f));
        this->InitModalIndirect(&Template());
    }
};

// Edge offsets (left, top, right, bottom) that a growth of 101 by 37 pixels gives.
struct Expected {
    int id;
    int left, top, right, bottom;
};
const Expected kGrowth[] = {
    {101, 0, 0, 0, 0},     // fixed both ways
    {102, 101, 0, 101, 0}, // follows the right edge
    {103, 0, 0, 101, 37},  // grows both ways
    {104, 50, 37, 50, 37}, // half of 101 truncated; follows the bottom
    {105, -50, 0, 0, 18},  // -50.5 and 18.5 truncated towards zero
};

void ExpectMoved(const std::map<int, QRect>& before, const std::map<int, QRect>& after, bool grown)
{
    for (const Expected& e : kGrowth) {
        SCOPED_TRACE(e.id);
        const QRect& b = before.at(e.id);
        const QRect& a = after.at(e.id);
        // With `grown` false the offsets drop out and each control has to be at its initial place.
        const int k = grown ? 1 : 0;
        EXPECT_EQ(a.left(), b.left() + k * e.left);
        EXPECT_EQ(a.top(), b.top() + k * e.top);
        EXPECT_EQ(a.right(), b.right() + k * e.right);
        EXPECT_EQ(a.bottom(), b.bottom() + k * e.bottom);
    }
}

class FlexDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistryReloadForTests();
        ::setenv("VANDREL_CONFIG_DIR", m_config.Path().c_str(), 1);
        // Reloaded again now that the variable names the temporary directory, so that the tests
        // neither read nor change settings stored elsewhere.
        RegistryReloadForTests();
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        CFlexSizeDialog::ResetSizeCacheForTests();
    }
    void TearDown() override
    {
        RegistryReloadForTests();
        CFlexSizeDialog::ResetSizeCacheForTests();
    }

    // Returns the client size the dialog opened with, taken before `action` can change it. That is
    // the size restored from the cache or the profile, or else the template's.
    static QSize RunAndResize(std::function<void(CDialog&)> action)
    {
        CUiTestDriver driver;
        QSize shown;
        driver.OnDialog(kTemplateId, [&](CDialog& d) {
            shown = ClientSize(d);
            action(d);
            d.EndDialog(IDOK);
        });
        CTestFlexDialog<CFlexSizeDialog> dialog(kTemplateId);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return shown;
    }

    vtest::TempDir m_config;
};

} // namespace

TEST_F(FlexDialogTest, ControlsFollowTheGrowthAndNeverMoveBeyondTheirInitialPlace)
{
    CUiTestDriver driver;
    driver.OnDialog(kTemplateId, [](CDialog& d) {
        const auto initial = Places(d);
        const QSize size = ClientSize(d);
        // 101 by 37 is the growth kGrowth was worked out for; both are odd, so the half shares
        // have to be truncated.
        d.GetWidget()->resize(size.width() + 101, size.height() + 37);
        ASSERT_EQ(ClientSize(d), QSize(size.width() + 101, size.height() + 37));
        ExpectMoved(initial, Places(d), true);

        // The user cannot make it smaller than it started...
        d.GetWidget()->resize(size.width() - 40, size.height() - 30);
        EXPECT_EQ(ClientSize(d), size);
        ExpectMoved(initial, Places(d), false);
        MINMAXINFO info{};
        d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        CRect window;
        d.GetWindowRect(&window);
        // The limit is a size of the whole window, frame included, and so is compared with the
        // window rectangle rather than the client size.
        EXPECT_EQ(info.ptMinTrackSize.x, window.Width());
        EXPECT_EQ(info.ptMinTrackSize.y, window.Height());

        // ...and a smaller size reported anyway moves nothing left of or above its place.
        d.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width() - 40, size.height() - 30));
        ExpectMoved(initial, Places(d), false);
    });
    CTestFlexDialog<CNSFlexDialog> dialog(kTemplateId);
    dialog.DoModal();
}

TEST_F(FlexDialogTest, AControlMissingSuspendsTheLayoutUntilItExists)
{
    class CLateControlDialog : public CNSFlexDialog {
    public:
        CLateControlDialog() : CNSFlexDialog(kTemplateId)
        {
            AddControl(102, CHorzFlexConstraint::Shift, CVertFlexConstraint::Fixed);
            // The template has no control 199, so the layout starts out incomplete.
            AddControl(199, CHorzFlexConstraint::Shift, CVertFlexConstraint::Fixed);
            InitModalIndirect(&Template());
        }
    };
    CUiTestDriver driver;
    driver.OnDialog(kTemplateId, [](CDialog& d) {
        const QRect initial = d.GetDlgItem(102)->GetWidget()->geometry();
        const QSize size = ClientSize(d);
        d.GetWidget()->resize(size.width() + 30, size.height());
        // Control 102 exists but stays put as well: while one control is missing the whole layout
        // waits.
        EXPECT_EQ(d.GetDlgItem(102)->GetWidget()->geometry(), initial);

        CWnd late;
        ASSERT_TRUE(late.Create("", "", WS_VISIBLE, CRect(5, 5, 25, 15), &d, 199));
        d.GetWidget()->resize(size.width() + 60, size.height());
        // The shift is the full 60 and not the 30 since the last resize, because places are worked
        // out from the initial size.
        EXPECT_EQ(d.GetDlgItem(102)->GetWidget()->geometry(), initial.translated(60, 0));
        // The late control moves by the full 60 too, from 5 to 65, although the dialog had already
        // grown by 30 when it was created.
        EXPECT_EQ(late.GetWidget()->geometry(), QRect(65, 5, 20, 10));
        // `late` is a local of this callback, so its window is destroyed before the object goes.
        late.DestroyWindow();
    });
    CLateControlDialog dialog;
    dialog.DoModal();
}

TEST_F(FlexDialogTest, ApplyAndOkTransferTheDataFirst)
{
    class CApplyDialog : public CNSFlexDialog {
    public:
        // 77 is the argument handed to OnApply until SetApplyArgument replaces it.
        CApplyDialog() : CNSFlexDialog(kTemplateId, nullptr, 77) { InitModalIndirect(&Template()); }
        void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 110, m_value); }
        BOOL OnApply(DWORD argument) override
        {
            m_arguments.push_back(argument);
            return m_accept;
        }
        int m_value = 5;
        BOOL m_accept = TRUE;
        std::vector<DWORD> m_arguments;
    };
    CApplyDialog dialog;
    CUiTestDriver driver;
    driver.OnDialog(kTemplateId, [&dialog](CDialog&) {
        CWnd* apply = dialog.GetDlgItem(ID_APPLY_NOW);
        auto pressApply = [&] { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), 0); };
        EXPECT_FALSE(apply->IsWindowEnabled()); // disabled by the initialisation

        dialog.EnableApply(TRUE);
        dialog.SetDlgItemText(110, "abc"); // refused by the data exchange: nothing applied
        pressApply();
        EXPECT_TRUE(apply->IsWindowEnabled());
        // The failed transfer stops the command before OnApply is reached, so no argument is
        // recorded.
        EXPECT_TRUE(dialog.m_arguments.empty());

        dialog.SetDlgItemText(110, "12");
        dialog.m_accept = FALSE; // the data could not be applied: Apply stays
        pressApply();
        EXPECT_TRUE(apply->IsWindowEnabled());
        dialog.m_accept = TRUE;
        pressApply();
        // Only an accepted OnApply disables the button again; the refused data and the refused
        // apply above both left it enabled.
        EXPECT_FALSE(apply->IsWindowEnabled());
        EXPECT_EQ(dialog.m_value, 12);

        dialog.m_accept = FALSE; // OK refused by OnApply keeps the dialog open
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(dialog.IsWindowVisible());
        dialog.SetApplyArgument(78);
        dialog.m_accept = TRUE;
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // One entry for each call of OnApply: Apply refused, Apply accepted, OK refused, then OK
    // accepted with the new argument. The "abc" attempt adds none.
    EXPECT_EQ(dialog.m_arguments, (std::vector<DWORD>{77, 77, 77, 78}));
    EXPECT_EQ(driver.MessageBoxes().size(), 1u); // the number prompt
}

TEST_F(FlexDialogTest, SizeIsRememberedInTheRunAndInTheProfile)
{
    auto profileSize = [] {
        // The default of -1 marks a value that is not stored, which no real size can be mistaken
        // for.
        return QSize(static_cast<int>(CProfile::GetProfileInt("DLGRES7001", "Width", -1)),
                     static_cast<int>(CProfile::GetProfileInt("DLGRES7001", "Height", -1)));
    };
    // Opening and closing without resizing remembers nothing.
    std::map<int, QRect> templatePlaces, restoredPlaces;
    const QSize initial = RunAndResize([&](CDialog& d) { templatePlaces = Places(d); });
    EXPECT_EQ(profileSize(), QSize(-1, -1));

    const QSize grown(initial.width() + 101, initial.height() + 37);
    RunAndResize([&](CDialog& d) {
        d.GetWidget()->resize(grown);
        // Sent after the resize and before closing, so the size stored must be the last normal
        // one.
        d.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0); // minimising is no size to remember
    });
    EXPECT_EQ(profileSize(), grown);

    // Reopened in the same run: from the cache, even when the profile says
    // otherwise; the controls are laid out for that size.
    CProfile::WriteProfileInt("DLGRES7001", "Width", initial.width() + 5);
    // The profile now holds a different width, so getting `grown` back shows that the cache is
    // consulted first.
    EXPECT_EQ(RunAndResize([&](CDialog& d) { restoredPlaces = Places(d); }), grown);
    ExpectMoved(templatePlaces, restoredPlaces, true);

    // The next run reads the profile.
    RegistryReloadForTests();
    // Clearing the cache together with the reload stands in for a fresh start of the program; with
    // the cache intact the profile would not be read.
    CFlexSizeDialog::ResetSizeCacheForTests();
    // The width is the one written by hand above, 5 more than the template's, and the height the
    // one stored when the grown dialog closed.
    EXPECT_EQ(RunAndResize([](CDialog&) {}), QSize(initial.width() + 5, grown.height()));

    // A remembered size below the template's (an older template) gives the template's.
    CProfile::WriteProfileInt("DLGRES7001", "Width", 10);
    CProfile::WriteProfileInt("DLGRES7001", "Height", 10);
    CFlexSizeDialog::ResetSizeCacheForTests();
    EXPECT_EQ(RunAndResize([](CDialog&) {}), initial);
}
