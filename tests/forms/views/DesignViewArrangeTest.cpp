// The design view's layout commands as the menus reach them: when each is
// enabled, the grid toggle, the grid dialog's settings reaching the view,
// the tab-order command and the objects box, and the snap-points mode.

#include "forms/views/HyperView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/TestControlOb.h"

#include "platform/core/CommandIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "forms/dialogs/GridSettingsDlg.h"

#include <gtest/gtest.h>

#include <string>

using vtest::CDesignViewHost;

namespace {

// Records what an update handler sets.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    int enabled = -1; // -1: not set
    // Stays -1 when a handler sets no check mark, so a test expecting 0 or 1 also fails if the
    // command never reports a check state.
    int checked = -1;
};

// 1 enabled, 0 disabled, -1 no update handler answered.
int EnabledState(CHyperView& view, UINT id, int* checked = nullptr)
{
    RecordingCmdUI ui(id);
    // The handler writes into ui during this call, so both results can be read straight after it.
    // The return value is not needed: an unanswered command leaves enabled at -1.
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    // The caller's variable is overwritten even when nothing was set, so a value left from an
    // earlier query cannot pass for a new one.
    if (checked)
        *checked = ui.checked;
    return ui.enabled;
}

// Makes the object primary and marks it selected but adds nothing to the selection array. Commands
// that need several objects look at that array, so this state differs from SelectTogether with one
// object.
void SelectAlone(CHyperView& view, CHyperOb* object)
{
    view.ClearSelection(FALSE);
    view.SetPrimaryIndex(FindObjectIndex(&view.GetObjects(), object));
    object->Select(TRUE);
}

// The list must not be empty, because its first element is read to find the primary object. That
// object also goes into the array, so {a, b} gives an array of two.
void SelectTogether(CHyperView& view, std::initializer_list<CHyperOb*> objects)
{
    view.ClearSelection(FALSE);
    view.SetPrimaryIndex(FindObjectIndex(&view.GetObjects(), *objects.begin()));
    BOOL first = TRUE;
    for (CHyperOb* object : objects) {
        object->Select(first);
        view.GetSelection().Add(object);
        first = FALSE;
    }
}

// Returns void because ASSERT_NE needs it. A failed assertion leaves this helper alone; the dialog
// handler that called it carries on with its next click.
void SetField(CDialog& dialog, UINT id, const char* text)
{
    CWnd* field = dialog.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(field, nullptr) << id;
    field->SetWindowText(text);
}

} // namespace

TEST(DesignViewArrange, CommandsAreEnabledOnlyUnderTheirConditions)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(10, 10, 40, 40));
    CHyperOb* b = host.AddRectangle(CRect(50, 10, 80, 40));
    CHyperOb* c = host.AddRectangle(CRect(90, 10, 120, 40));
    // Set before the table runs, since the 1:1 zoom case below expects 0 for a form without scroll
    // bars.
    view.GetFormOb()->m_nScrollBars = 0;

    struct Case {
        const char* state;
        UINT command;
        int enabled;
    };
    const Case nothing[] = {
        {"nothing selected", kCmdAlignLeft, 0},      {"nothing selected", kCmdBringToFront, 0},
        {"nothing selected", kCmdCentreInMockupHorizontally, 0},
        {"nothing selected", kCmdGridSettings, 1},   {"nothing selected", kCmdToggleGrid, 1},
        {"nothing selected", kCmdZoomIn, 1},         {"nothing selected", kCmdZoomOut, 1},
        // 1:1 only on a form with scroll bars.
        {"nothing selected", kCmdZoomNormal, 0},     {"nothing selected", kCmdAlignGroup, 1},
        {"nothing selected", kCmdZoomGroup, 1},
    };
    for (const Case& k : nothing)
        EXPECT_EQ(EnabledState(view, k.command), k.enabled) << k.state << " " << k.command;

    SelectAlone(view, a);
    EXPECT_EQ(EnabledState(view, kCmdAlignLeft), 0); // aligning needs a selection array
    EXPECT_EQ(EnabledState(view, kCmdBringToFront), 1);
    EXPECT_EQ(EnabledState(view, kCmdDesignSendBackward), 1);
    EXPECT_EQ(EnabledState(view, kCmdCentreInMockupVertically), 1);

    SelectTogether(view, {a, b});
    EXPECT_EQ(EnabledState(view, kCmdSameWidth), 1);
    // Two objects have no third between them whose gaps could be evened out, so the same pair that
    // can be sized cannot be spaced.
    EXPECT_EQ(EnabledState(view, kCmdSpaceHorizontally), 0); // more than two
    SelectTogether(view, {a, b, c});
    EXPECT_EQ(EnabledState(view, kCmdSpaceVertically), 1);

    // The largest and smallest steps, and 1:1 once scroll bars are on.
    view.SetZoom(400, 0);
    EXPECT_EQ(EnabledState(view, kCmdZoomIn), 0);
    // The form began with m_nScrollBars at 0, so this 1 depends on the zoom to 400 having switched
    // them on.
    EXPECT_EQ(EnabledState(view, kCmdZoomNormal), 1);
    view.SetZoom(50, 0);
    EXPECT_EQ(EnabledState(view, kCmdZoomOut), 0);

    // At run time nothing of this is enabled.
    view.SetDesignMode(FALSE);
    // Three objects were selected together and the zoom is 50, a state in which design mode allows
    // aligning, spacing and zooming in. The zeros therefore come from the run mode.
    for (UINT command : std::initializer_list<UINT>{kCmdAlignLeft, kCmdSpaceVertically, kCmdGridSettings, kCmdZoomIn, kCmdAlignGroup})
        EXPECT_EQ(EnabledState(view, command), 0) << command;
    view.SetDesignMode(TRUE);
}

TEST(DesignViewArrange, GridToggleSwitchesDisplayAndSnappingTogether)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    // The centre flag is set as well so that the comparisons of the whole flag word show whether
    // the toggle disturbs it.
    view.SetGridFlags(kGridShown | kGridSnap | kGridCenter);
    int checked = -1;
    EXPECT_EQ(EnabledState(view, kCmdToggleGrid, &checked), 1);
    EXPECT_EQ(checked, 1);
    view.SendMessage(WM_COMMAND, kCmdToggleGrid);
    // Off: no grid, no snapping; the centre flag stays as it was.
    EXPECT_EQ(view.GetGridFlags(), kGridCenter);
    EnabledState(view, kCmdToggleGrid, &checked);
    EXPECT_EQ(checked, 0);
    view.SendMessage(WM_COMMAND, kCmdToggleGrid);
    EXPECT_EQ(view.GetGridFlags(), kGridShown | kGridSnap | kGridCenter);
}

TEST(DesignViewArrange, GridDialogTakesEvenStepsAndRefusesOddOnes)
{
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    // An object outside the form after the change is pulled back in.
    CHyperOb* far = host.AddRectangle(CRect(380, 20, 420, 40));
    CUiTestDriver driver;
    // The answer is registered before the command is sent, because SendMessage does not return
    // until the modal dialog has closed.
    driver.OnDialog(CGridSettingsDlg::IDD, [](CDialog& dialog) {
        SetField(dialog, 27659, "8");
        SetField(dialog, 27660, "8");
        CUiTestDriver::Click(dialog, IDOK);
    });
    view.SendMessage(WM_COMMAND, kCmdGridSettings);
    EXPECT_EQ(view.GetGridX(), 8);
    EXPECT_EQ(view.GetGridY(), 8);
    CRect form;
    view.GetFormRect(&form, TRUE);
    // The object's right edge started at 420, beyond the 400 the host was created with, so it has
    // to move or shrink to pass.
    EXPECT_LE(far->GetDrawRect().right, form.right);

    // 9: the message, the dialog stays open; cancelled, nothing changes.
    BOOL stayedOpen = FALSE;
    driver.OnDialog(CGridSettingsDlg::IDD, [&stayedOpen](CDialog& dialog) {
        // One field is enough: the other still holds the 8 accepted in the first round, so the
        // refusal is due to the 9.
        SetField(dialog, 27659, "9");
        CUiTestDriver::Click(dialog, IDOK);
        // Read between the two clicks, while the handler is still running. Without the cancel that
        // follows, the refused dialog would stay open and the command would not return.
        stayedOpen = dialog.GetSafeHwnd() != nullptr && dialog.IsWindowVisible();
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    view.SendMessage(WM_COMMAND, kCmdGridSettings);
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.MessageBoxes().back().text, AfxLoadString(kIdsGridSpacingOdd));
    EXPECT_EQ(view.GetGridX(), 8);
}

TEST(DesignViewArrange, TabOrderCommandNeedsALoneControlAndTheSelectionTool)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* shape = host.AddRectangle(CRect(10, 60, 50, 100));
    CHyperOb* first = host.AddControl(CRect(10, 10, 90, 34));
    CHyperOb* second = host.AddControl(CRect(100, 10, 180, 34));

    SelectAlone(view, shape);
    EXPECT_EQ(EnabledState(view, kCmdSetTabOrder), 0);
    SelectTogether(view, {first, second});
    EXPECT_EQ(EnabledState(view, kCmdSetTabOrder), 0);
    // The accepted case comes last because the command sent next switches the view into tab-order
    // mode, which would affect further queries.
    SelectAlone(view, first);
    EXPECT_EQ(EnabledState(view, kCmdSetTabOrder), 1);

    view.SendMessage(WM_COMMAND, kCmdSetTabOrder);
    EXPECT_TRUE(view.IsTabOrderMode());
}

TEST(DesignViewArrange, ObjectsBoxOkIsOneStepAndCancelNone)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    host.AddControl(CRect(10, 10, 90, 34));
    host.AddRectangle(CRect(10, 60, 50, 100));
    CUiTestDriver driver;
    int checkedWhileOpen = -1;
    driver.OnDialog(27922, [&](CDialog& dialog) {
        // Runs inside the modal dialog, so the check mark is sampled while the box is open. The
        // variable is captured by reference and outlives the call.
        EnabledState(view, kCmdShowObjectBox, &checkedWhileOpen);
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    const int steps = view.GetUndoCount();
    view.SendMessage(WM_COMMAND, kCmdShowObjectBox);
    EXPECT_EQ(checkedWhileOpen, 1);
    EXPECT_EQ(view.GetUndoCount(), steps);
    int checked = -1;
    EXPECT_EQ(EnabledState(view, kCmdShowObjectBox, &checked), 1);
    EXPECT_EQ(checked, 0);

    driver.OnDialog(27922, [](CDialog& dialog) { CUiTestDriver::Click(dialog, IDOK); });
    view.SendMessage(WM_COMMAND, kCmdShowObjectBox);
    // The count was taken before the cancelled round, so steps + 1 covers both rounds. OK records
    // a step although the handler changed nothing in the box.
    EXPECT_EQ(view.GetUndoCount(), steps + 1);
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionTabOrder);
}

TEST(DesignViewArrange, SnapPointsModeIsChecked)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    int checked = -1;
    // The enabled state is ignored here; the query is made for the check mark, once before and
    // once after the command, to show that it follows the mode.
    EnabledState(view, kCmdShowAnchors, &checked);
    EXPECT_EQ(checked, 0);
    view.SendMessage(WM_COMMAND, kCmdShowAnchors);
    EXPECT_TRUE(view.IsSnapPointsOn());
    EnabledState(view, kCmdShowAnchors, &checked);
    EXPECT_EQ(checked, 1);
}
