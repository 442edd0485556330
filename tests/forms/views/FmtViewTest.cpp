// The formatted design view, sent what a format bar would send (the main
// window makes none): cycled pen, hatch and shadow values, the pen's two
// halves kept together in one step, alignment states, bold on each object on
// its own, colours, and the format defaults with nothing selected.
#include "forms/views/HyperFmtView.h"

#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "support/forms/DesignViewHost.h"

#include "controls/general/ColourPicker.h"
#include "controls/general/CoolComboPopup.h"
#include "platform/core/CmdTarget.h"
#include "platform/ui/CommCtrl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

using vtest::CDesignViewHost;

namespace {

// The state an update handler leaves.
struct Seen : CCmdUI {
    BOOL enabled = FALSE;
    int check = -1;
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int value) override { check = value; }
};

Seen Update(CWnd& view, UINT id)
{
    Seen seen;
    seen.m_nID = id;
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &seen, nullptr);
    return seen;
}

int PenWidth(CHyperDrawOb* object) { return object->m_nPenWidth; }

} // namespace

TEST(FmtView, CycledButtonsStepThroughTheirValues)
{
    struct Case {
        UINT command;
        std::vector<int> values; // after each press, from the object's start
    };
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    auto* ellipse = host.AddEllipse(CRect(40, 40, 120, 100), "E");
    view.SelectObjectAt(0);
    ellipse->m_nPenWidth = 1;
    ellipse->m_nPenStyle = 0;
    ellipse->m_nHatchStyle = 99;
    ellipse->m_nShadowStyle = 0;
    // Pen width 1 -> 3 -> 5 -> 1; hatching none -> 0 .. 5 -> none; shadow mod 5.
    for (int expected : {3, 5, 1}) {
        view.SendMessage(WM_COMMAND, kCmdFmtPenWidth);
        EXPECT_EQ(PenWidth(ellipse), expected);
    }
    for (int expected : {0, 1, 2, 3, 4, 5, 99, 0}) {
        view.SendMessage(WM_COMMAND, kCmdFmtHatchStyle);
        EXPECT_EQ(ellipse->m_nHatchStyle, expected);
    }
    for (int expected : {1, 2, 3, 4, 0}) {
        view.SendMessage(WM_COMMAND, kCmdFmtShadowStyle);
        EXPECT_EQ(ellipse->m_nShadowStyle, expected);
    }
    // Enabled with an object that has the property.
    EXPECT_TRUE(Update(view, kCmdFmtPenWidth).enabled);
}

// A broken pen is thin and a wide pen solid, in the same undo step.
TEST(FmtView, PenStyleAndWidthChangeTogetherInOneStep)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    auto* ellipse = host.AddEllipse(CRect(40, 40, 120, 100), "E");
    view.SelectObjectAt(0);
    ellipse->m_nPenWidth = 3;
    ellipse->m_nPenStyle = 0;
    view.SendMessage(WM_COMMAND, kCmdFmtPenStyle);
    EXPECT_EQ(ellipse->m_nPenStyle, 1);
    EXPECT_EQ(ellipse->m_nPenWidth, 1);
    EXPECT_EQ(view.GetUndoCount(), 1);
    view.OnEditUndo();
    auto* back = static_cast<CHyperDrawOb*>(host.Find("E"));
    EXPECT_EQ(back->m_nPenStyle, 0);
    EXPECT_EQ(back->m_nPenWidth, 3);
    // A wider pen becomes solid.
    view.SelectObjectAt(0);
    back->m_nPenStyle = 2;
    back->m_nPenWidth = 1;
    view.SendMessage(WM_COMMAND, kCmdFmtPenWidth);
    EXPECT_EQ(back->m_nPenWidth, 3);
    EXPECT_EQ(back->m_nPenStyle, 0);
}

// Alignment buttons are checked when every selected object agrees, mixed
// when they differ; a press sets every one.
TEST(FmtView, AlignmentStatesAndCommands)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    CRectOb* a = host.AddRectangle(CRect(40, 40, 120, 100), "A");
    CRectOb* b = host.AddRectangle(CRect(140, 40, 220, 100), "B");
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), a));
    view.SendMessage(WM_COMMAND, kCmdFmtAlignRight);
    view.GetSelection().Add(a);
    view.GetSelection().Add(b);
    b->Select(FALSE);
    const Seen right = Update(view, kCmdFmtAlignRight);
    EXPECT_TRUE(right.enabled);
    EXPECT_EQ(right.check, CHyperFmtViewL0::kStateMixed);
    view.SendMessage(WM_COMMAND, kCmdFmtAlignCentre);
    EXPECT_EQ(Update(view, kCmdFmtAlignCentre).check, CHyperFmtViewL0::kStateChecked);
    EXPECT_EQ(Update(view, kCmdFmtAlignLeft).check, CHyperFmtViewL0::kStateUnchecked);
}

// Bold toggles each selected object's weight on its own; the button shows
// mixed while they differ.
TEST(FmtView, BoldTogglesEachObjectOnItsOwn)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    CRectOb* a = host.AddRectangle(CRect(40, 40, 120, 100), "A");
    CRectOb* b = host.AddRectangle(CRect(140, 40, 220, 100), "B");
    LOGFONT lf = a->ResolveLogFont(nullptr);
    lf.lfWeight = 700;
    a->m_font = lf;
    lf.lfWeight = 400;
    b->m_font = lf;
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), a));
    view.GetSelection().Add(a);
    view.GetSelection().Add(b);
    b->Select(FALSE);
    EXPECT_EQ(Update(view, kCmdFmtBold).check, CHyperFmtViewL0::kStateMixed);
    view.SendMessage(WM_COMMAND, kCmdFmtBold);
    EXPECT_EQ(a->m_font.GetLogFont()->lfWeight, 400);
    EXPECT_EQ(b->m_font.GetLogFont()->lfWeight, 700);
    EXPECT_EQ(view.GetUndoCount(), 1);
}

// Colours from the colour boxes' messages; with nothing selected the values
// become the format defaults new objects take.
TEST(FmtView, ColoursAndFormatDefaults)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    CRectOb* a = host.AddRectangle(CRect(40, 40, 120, 100), "A");
    view.SelectObjectAt(0);
    view.SendMessage(kMsgSetBackColor, 0, RGB(1, 2, 3));
    view.SendMessage(kMsgSetForeColor, 0, RGB(4, 5, 6));
    EXPECT_EQ(a->m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(a->m_crFore, RGB(4, 5, 6));
    view.ClearSelection(FALSE);
    view.SendMessage(kMsgSetBackColor, 0, RGB(7, 8, 9));
    view.SendMessage(WM_COMMAND, kCmdFmtHatchStyle);
    ASSERT_NE(view.GetFormatDefaults(), nullptr);
    EXPECT_EQ(view.GetFormatDefaults()->crBack, RGB(7, 8, 9));
    EXPECT_EQ(view.GetFormatDefaults()->nHatch, 0);
    EXPECT_EQ(a->m_crBack, RGB(1, 2, 3));
    // The default pen width stays within the limits the properties box keeps.
    const std::pair<LONG, int> widths[] = {{10, 10}, {11, 10}, {1, 1}, {0, 1}, {-3, 1}};
    for (const auto& [width, kept] : widths) {
        EXPECT_EQ(view.SetFormatValue(width, kIdsPropPenWidth, kIdsPropBorderWidth), width == kept) << width;
        EXPECT_EQ(view.GetFormatDefaults()->nPenWidth, kept) << width;
    }
    // Outside design mode the buttons are disabled.
    view.SetDesignMode(FALSE);
    EXPECT_FALSE(Update(view, kCmdFmtAlignLeft).enabled);
}

namespace {

// What a format bar's font box sends: the header, then the CHARFORMAT.
struct FontBoxRecord {
    NMHDR hdr;
    CHARFORMAT format;
};

LRESULT Notify(CWnd& view, UINT from, UINT code, NMHDR* header)
{
    header->idFrom = from;
    header->code = code;
    return view.SendMessage(WM_NOTIFY, from, reinterpret_cast<LPARAM>(header));
}

LRESULT NotifyPicker(CWnd& view, UINT picker, UINT code, int item = 0)
{
    NMCOOLCOMBO record;
    record.iItem = item;
    return Notify(view, picker, code, &record.hdr);
}

void SetFont(CHyperOb* object, const char* face, LONG height)
{
    LOGFONT lf = object->ResolveLogFont(nullptr);
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
    lf.lfHeight = height;
    object->m_font = lf;
}

} // namespace

// The font box is given what the selected objects share: the face (with
// pitch and charset) and the size each when they agree; setting a size
// changes only the height of every one, in one "Property" step.
TEST(FmtView, TheFontBoxShowsAndSetsWhatTheSelectionShares)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    CRectOb* a = host.AddRectangle(CRect(40, 40, 120, 100), "A");
    CRectOb* b = host.AddRectangle(CRect(140, 40, 220, 100), "B");
    view.OnEditSelectAll();
    ASSERT_EQ(view.GetSelection().GetSize(), 2);
    struct Case {
        const char* faceB;
        LONG heightB;
        DWORD mask;
    };
    const Case cases[] = {
        {"Arial", -13, CFM_FACE | CFM_CHARSET | CFM_SIZE},
        {"Arial", -16, CFM_FACE | CFM_CHARSET},
        {"Courier New", -13, CFM_SIZE},
        {"Courier New", -16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faceB);
        SCOPED_TRACE(c.heightB);
        SetFont(a, "Arial", -13);
        SetFont(b, c.faceB, c.heightB);
        FontBoxRecord record;
        EXPECT_EQ(Notify(view, kFormatBarId, kFontBoxGetFormat, &record.hdr), 1);
        EXPECT_EQ(record.format.dwMask, c.mask);
        if (c.mask & CFM_FACE)
            EXPECT_STREQ(record.format.szFaceName, "Arial");
        if (c.mask & CFM_SIZE)
            EXPECT_EQ(record.format.yHeight, -13);
    }
    view.ClearUndoHistory();
    FontBoxRecord set;
    set.format.dwMask = CFM_SIZE;
    set.format.yHeight = -20;
    Notify(view, kFormatBarId, kFontBoxSetFormat, &set.hdr);
    EXPECT_EQ(a->m_font.GetLogFont()->lfHeight, -20);
    EXPECT_EQ(b->m_font.GetLogFont()->lfHeight, -20);
    EXPECT_STREQ(a->m_font.GetLogFont()->lfFaceName, "Arial");
    EXPECT_STREQ(b->m_font.GetLogFont()->lfFaceName, "Courier New");
    EXPECT_EQ(view.GetUndoCount(), 1);
}

// The drop-down pickers: an item sets its property (the pen's other half in
// the same step), the default entry the property's default, and the state
// query answers 1 when the selection agrees, 2 when it differs, 0 when no
// object has the property.
TEST(FmtView, PickersSetTheirPropertiesAndAnswerTheirState)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    auto* e = host.AddEllipse(CRect(40, 40, 120, 100), "E");
    auto* f = host.AddEllipse(CRect(140, 40, 220, 100), "F");
    view.OnEditSelectAll();
    e->m_nPenWidth = f->m_nPenWidth = 3;
    e->m_nPenStyle = f->m_nPenStyle = 0;
    view.ClearUndoHistory();
    // Item 1 of the pen style picker: dashes, and a thin pen.
    NotifyPicker(view, kPickerPenStyle, CCN_SELENDOK, 1);
    EXPECT_EQ(e->m_nPenStyle, 1);
    EXPECT_EQ(f->m_nPenStyle, 1);
    EXPECT_EQ(e->m_nPenWidth, 1);
    EXPECT_EQ(view.GetUndoCount(), 1);
    // Item 2 of the pen width picker: 3 pixels, and a solid pen.
    NotifyPicker(view, kPickerPenWidth, CCN_SELENDOK, 2);
    EXPECT_EQ(f->m_nPenWidth, 3);
    EXPECT_EQ(f->m_nPenStyle, 0);
    NotifyPicker(view, kPickerShadow, CCN_SELENDOK, 1);
    EXPECT_EQ(e->m_nShadowStyle, 2);
    NotifyPicker(view, kPickerHatch, CCN_DEFAULTSEL);
    EXPECT_EQ(e->m_nHatchStyle, 99);
    NotifyPicker(view, kPickerBackColour, CCN_DEFAULTSEL);
    EXPECT_EQ(f->m_crBack, static_cast<COLORREF>(-1));
    EXPECT_EQ(NotifyPicker(view, kPickerPenWidth, CCN_COMMANDSTATE), 1);
    f->m_nPenWidth = 5;
    EXPECT_EQ(NotifyPicker(view, kPickerPenWidth, CCN_COMMANDSTATE), 2);
    EXPECT_EQ(NotifyPicker(view, kPickerBackColour, CCN_CUSTOMCOLOURS), reinterpret_cast<LRESULT>(view.GetCustomColors()));
    view.SetDesignMode(FALSE);
    EXPECT_EQ(NotifyPicker(view, kPickerPenWidth, CCN_COMMANDSTATE), 0);
}

// A colour picker asks its state before it drops: while objects are
// selected it offers its default entry, with nothing selected (its colour
// then becomes a format default) it does not.
TEST(FmtView, ColourPickersOfferTheirDefaultEntryOnlyForASelection)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    host.AddRectangle(CRect(40, 40, 120, 100), "A")->m_crBack = RGB(0, 128, 0);
    CColourPicker picker;
    ASSERT_TRUE(picker.CreateEx(0, "CColourPicker", "", WS_CHILD | WS_VISIBLE, CRect(300, 10, 340, 32), &view,
                                kPickerBackColour));
    const auto stateThenDrop = [&](bool select) {
        if (select)
            view.SelectObjectAt(0);
        else
            view.ClearSelection(FALSE);
        NMCOOLCOMBO record;
        record.hdr.hwndFrom = picker.GetSafeHwnd();
        Notify(view, kPickerBackColour, CCN_COMMANDSTATE, &record.hdr);
        const LPARAM arrow = MAKELPARAM(static_cast<WORD>(picker.GetArrowRect().CenterPoint().x),
                                        static_cast<WORD>(picker.GetArrowRect().CenterPoint().y));
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, arrow);
        picker.SendMessage(WM_LBUTTONUP, 0, arrow);
        CCoolComboPopup* popup = picker.GetPopup();
        const bool shown = popup && !popup->GetElementRect(CC_DEFAULTITEM).IsRectEmpty();
        picker.DestroyPopup();
        return shown;
    };
    for (const bool select : {true, false, true}) {
        SCOPED_TRACE(select);
        EXPECT_EQ(stateThenDrop(select), select);
        EXPECT_EQ(picker.m_bOfferDefault, select);
    }
    EXPECT_EQ(picker.GetColour(), RGB(0, 128, 0)) << "the selection's colour";
}

// Unrotate is enabled on a rotated object and disabled when it is not
// rotated, when the objects offer no angle (a multiple selection does not)
// or when a selected object belongs to a group.
TEST(FmtView, UnrotateFollowsTheSelectionsAngle)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    auto* a = host.AddEllipse(CRect(40, 40, 120, 100), "A");
    host.AddEllipse(CRect(140, 40, 220, 100), "B");
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), a));
    EXPECT_FALSE(Update(view, kCmdUnrotate).enabled);
    view.RotateSelection(30.0, 0.0);
    const Seen one = Update(view, kCmdUnrotate);
    EXPECT_TRUE(one.enabled);
    EXPECT_EQ(one.check, CHyperFmtViewL0::kStateUnchecked);
    view.OnEditSelectAll();
    EXPECT_FALSE(Update(view, kCmdUnrotate).enabled);
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), a));
    a->m_nGroupId = 0;
    EXPECT_FALSE(Update(view, kCmdUnrotate).enabled);
    a->m_nGroupId = -1;
}

// While the format bar has the focus, a click into the view gives the view
// the focus and goes no further.
TEST(FmtView, AClickWhileTheBarHasTheFocusOnlyActivatesTheView)
{
    CDesignViewHost host(400, 300, new CHyperFmtView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CHyperFmtView>();
    NMHDR header{};
    Notify(view, kFormatBarId, NM_SETFOCUS, &header);
    EXPECT_TRUE(view.HasBarFocus());
    EXPECT_EQ(view.SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_ACTIVATEANDEAT);
    Notify(view, kFormatBarId, NM_KILLFOCUS, &header);
    EXPECT_FALSE(view.HasBarFocus());
    EXPECT_NE(view.SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_ACTIVATEANDEAT);
}
