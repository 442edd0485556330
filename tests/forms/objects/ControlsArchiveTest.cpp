// A form holding one object of every window-control class (buttons, check
// boxes, radio groups, combo and list boxes, a tab control with an object on
// one of its pages, the edit boxes, tick marks, sliders, spinners, a tree, an
// OLE object, an ActiveX object of a class nobody hosts and one of the test
// control), each set up away from its defaults, is saved through its
// document into the golden form file, opens again into objects of the same
// classes, codes and values in the same order, and saves byte for byte.
// VANDREL_UPDATE_FIXTURES=1 writes the golden file again.

#include "forms/kit/GenericOcx.h"
#include "forms/kit/HyperOleOb.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/BtnRteOb.h"
#include "forms/objects/CheckOb.h"
#include "forms/objects/CheckRt.h"
#include "forms/objects/ComboOb.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/EditLongOb.h"
#include "forms/objects/ListBoxOb.h"
#include "forms/objects/MLEditOb.h"
#include "forms/objects/RadioOb.h"
#include "forms/objects/RadioRt.h"
#include "forms/objects/SliderOb.h"
#include "forms/objects/SliderRt.h"
#include "forms/objects/SpinnerOb.h"
#include "forms/objects/SpinnerRt.h"
#include "forms/objects/TabCtrlOb.h"
#include "forms/objects/TicksOb.h"
#include "forms/objects/TreeCtrlOb.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"
#include "tests/support/formmodel/TestNativeControl.h"

#include "platform/ui/CommCtrl.h"
#include "platform/core/WinDefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::CTestNativeControl;
using vtest::FormDesignApp;
using Bytes = std::vector<BYTE>;

// The golden file is reached through the test data directory the build defines. The test reads and
// opens it, and writes it only when the environment variable is set.
const std::string kGolden = std::string(VANDREL_TEST_DATA_DIR) + "/forms/controls.frm";

// Ties the edit box to its tab control: both store this number. It is fixed so that the saved
// bytes are the same in each run, and it is below 0x80000000, so the casts to int and back keep
// its value.
constexpr UINT kTabControlId = 0x5A17C0DE;
// A page id, not an index. Ids here start at 1, so id 2 is the tab at index 1, captioned "Two".
constexpr WORD kPageOfEdit = 2;
// Contents for the OLE object, only ever compared as bytes.
const Bytes kOleItem = {'O', 'L', 'E', '!', '!'};
using vtest::kUnknownClassId;
// A block that no control will interpret, so it can only survive by being carried through
// unchanged.
const Bytes kUnknownBlock = {1, 2, 3, 4, 5};

// The block of a test control whose values were all edited.
Bytes EditedTestControlState()
{
    // A fresh control is made for each call, so the set-up and the later check get equal blocks as
    // long as SaveState writes equal values the same way.
    CTestNativeControl edited;
    edited.SetEditedValues();
    Bytes bytes;
    edited.SaveState(bytes);
    return bytes;
}

// Copies the block an ActiveX object holds into a vector, which can then be compared with == to
// the expected bytes.
Bytes BlockOf(const CGenericOcx& ocx)
{
    return Bytes(ocx.m_ocx.GetBytes(), ocx.m_ocx.GetBytes() + ocx.m_ocx.GetCount());
}

// Appends one choice. The checks read choices back by index, so the order of these calls is part
// of what they test.
void AddChoice(CChoiceFmt& choices, const char* text, DWORD value)
{
    choices.AddItem(new CChoiceRecord(CString(text), value));
}

// Casting to a reference throws std::bad_cast when the object is of another class, so a wrong
// entry in the table ends the test at once and the lambdas need no null checks.
template <class T>
T& As(CHyperOb& object)
{
    return dynamic_cast<T&>(object);
}

// One object of the form: its class, its place, what sets it up, what the
// object read back from the file must hold and, for a hosted control, what
// the designer does once the form holds it.
struct Control {
    // Looked up with CRuntimeClass::FromName to make the object, and compared again by ControlOf,
    // so it must be the exact runtime class name.
    const char* className;
    // Together with the class this identifies the entry after loading. Two entries of one class
    // need different rectangles, as the two CGenericOcx entries have, and the object must report
    // the same rectangle once it is read back.
    CRect place;
    // Runs after AttachToView and before the object is added to the view.
    std::function<void(CHyperOb&)> setUp;
    // Runs on the object read from the golden file. An ASSERT in it leaves only the lambda, so the
    // test goes on with the next object.
    std::function<void(CHyperOb&)> check;
    // Runs after AddObject and OnUpdate. The empty default converts to false, and the test then
    // skips the call.
    std::function<void(CHyperOb&)> placed = {};
};

// The table drives both halves of the test: its order is the order in which objects are added and
// so the order in the file. Adding, moving or changing an entry changes the saved bytes, and the
// golden file then has to be written again.
const std::vector<Control>& Controls()
{
    // Built on the first call and shared from then on, so the pointers ControlOf returns stay
    // valid.
    static const std::vector<Control> controls = {
        {"CBtnCtrlOb", CRect(10, 10, 110, 40),
         [](CHyperOb& o) {
             auto& b = As<CBtnCtrlOb>(o);
             b.m_strCaption = "&Save";
             b.m_nLayout = CBtnCtrlOb::kLayoutAbove;
             b.m_nButtonShape = 1;
             b.m_nDefault = 1;
             b.m_strToolTip = "Saves the order";
         },
         [](CHyperOb& o) {
             auto& b = As<CBtnCtrlOb>(o);
             EXPECT_EQ(b.m_strCaption, CString("&Save"));
             EXPECT_EQ(b.m_nLayout, CBtnCtrlOb::kLayoutAbove);
             EXPECT_EQ(b.m_nButtonShape, 1);
             EXPECT_EQ(b.m_nDefault, 1);
             EXPECT_EQ(b.m_strToolTip, CString("Saves the order"));
         }},
        {"CBtnRteOb", CRect(120, 10, 220, 40),
         [](CHyperOb& o) {
             auto& b = As<CBtnRteOb>(o);
             b.m_strCaption = "OK";
             b.m_nButtonType = CBtnRteOb::kTypeGoto;
             b.m_strGotoPath = "Sub/Next.frm";
             // An expression, unlike the constants set on the edit boxes further down. The check
             // asks for IsScript as well as the text, because the text alone would not show which
             // of the two kinds came back.
             b.m_bvAction.SetExpression("MsgBox \"Done\"");
             b.m_nHelpContextId = 12;
         },
         [](CHyperOb& o) {
             auto& b = As<CBtnRteOb>(o);
             EXPECT_EQ(b.m_strCaption, CString("OK"));
             EXPECT_EQ(b.m_nButtonType, CBtnRteOb::kTypeGoto);
             EXPECT_EQ(b.m_strGotoPath, CString("Sub/Next.frm"));
             EXPECT_TRUE(b.m_bvAction.IsScript());
             EXPECT_EQ(b.m_bvAction.GetValueText(), CString("MsgBox \"Done\""));
             EXPECT_EQ(b.m_nHelpContextId, 12);
         }},
        {"CCheckOb", CRect(230, 10, 330, 30),
         [](CHyperOb& o) {
             auto& c = As<CCheckOb>(o);
             c.m_strCaption = "&Active";
             c.m_nCheck = 1;
             c.m_nOwnerDrawn = 0;
             c.m_nAlignLeft = CCheckOb::kAlignLeft;
         },
         [](CHyperOb& o) {
             auto& c = As<CCheckOb>(o);
             EXPECT_EQ(c.m_strCaption, CString("&Active"));
             EXPECT_EQ(c.m_nCheck, 1);
             EXPECT_EQ(c.m_nOwnerDrawn, 0);
             EXPECT_EQ(c.m_nAlignLeft, CCheckOb::kAlignLeft);
         }},
        {"CCheckRt", CRect(340, 10, 440, 30),
         [](CHyperOb& o) {
             auto& c = As<CCheckRt>(o);
             c.m_strCaption = "Tri";
             c.m_nValueId = 12;
             c.m_nHelpHotButton = 1;
             // A linked picture is described by its kind and path, so both are set and both are
             // checked. The test supplies no picture file.
             c.m_pictures[0].m_nKind = CExtDib::kLinked;
             c.m_pictures[0].m_strPath = "Pictures/On.bmp";
         },
         [](CHyperOb& o) {
             auto& c = As<CCheckRt>(o);
             // The caption is not compared here. Should loading lose it, the form saved again at
             // the end would differ from the golden file.
             EXPECT_EQ(c.m_nValueId, 12);
             EXPECT_EQ(c.m_nHelpHotButton, 1);
             EXPECT_EQ(c.m_pictures[0].m_nKind, CExtDib::kLinked);
             EXPECT_EQ(c.m_pictures[0].m_strPath, CString("Pictures/On.bmp")) << "the path keeps its case and folder";
         }},
        {"CRadioOb", CRect(10, 50, 110, 100),
         [](CHyperOb& o) {
             auto& r = As<CRadioOb>(o);
             // Removes the choices the object may already have from its creation, so that the
             // check can expect exactly the two added here.
             r.m_choices.RemoveAll();
             AddChoice(r.m_choices, "&Yes", 1);
             AddChoice(r.m_choices, "No", 0);
             r.m_nAlignLeft = 32;
             r.m_crBack = RGB(255, 255, 200);
         },
         [](CHyperOb& o) {
             auto& r = As<CRadioOb>(o);
             ASSERT_EQ(r.GetChoiceCount(), 2);
             EXPECT_EQ(r.m_choices.GetRecord(0)->m_strText, CString("&Yes"));
             // Zero is an ordinary choice value and must come back as such, next to the 1 of
             // "&Yes".
             EXPECT_EQ(r.m_choices.GetRecord(1)->m_dwValue, 0u);
             EXPECT_EQ(r.m_nAlignLeft, 32);
             EXPECT_EQ(r.m_crBack, RGB(255, 255, 200));
         }},
        {"CRadioRt", CRect(120, 50, 220, 100),
         [](CHyperOb& o) {
             auto& r = As<CRadioRt>(o);
             r.m_choices.RemoveAll();
             AddChoice(r.m_choices, "One", 1);
             AddChoice(r.m_choices, "Two", 2);
             AddChoice(r.m_choices, "Three", 3);
             r.m_nValueId = 12;
             r.m_nValue = 2;
         },
         [](CHyperOb& o) {
             auto& r = As<CRadioRt>(o);
             ASSERT_EQ(r.GetChoiceCount(), 3);
             EXPECT_EQ(r.m_choices.GetRecord(2)->m_strText, CString("Three"));
             EXPECT_EQ(r.m_nValueId, 12);
             EXPECT_EQ(r.m_nValue, 2);
         }},
        {"CComboOb", CRect(230, 50, 330, 70),
         [](CHyperOb& o) {
             auto& c = As<CComboOb>(o);
             // The list is not cleared first, unlike the radio groups', yet the check expects
             // exactly two items: a new combo box has to start empty.
             AddChoice(c.m_items, "five", 5);
             AddChoice(c.m_items, "seven", 7);
             c.m_nAccelerator = 'C';
             c.m_nComboType = CComboOb::kDropDown;
             c.m_nNumDropped = 5;
         },
         [](CHyperOb& o) {
             auto& c = As<CComboOb>(o);
             ASSERT_EQ(c.m_items.GetCount(), 2);
             EXPECT_EQ(c.m_items.GetRecord(1)->m_strText, CString("seven"));
             EXPECT_EQ(c.m_items.GetRecord(1)->m_dwValue, 7u);
             EXPECT_EQ(c.m_nAccelerator, 'C');
             EXPECT_EQ(c.m_nComboType, CComboOb::kDropDown);
             EXPECT_EQ(c.m_nNumDropped, 5);
         }},
        {"CComboRt", CRect(340, 50, 440, 70),
         [](CHyperOb& o) {
             auto& c = As<CComboRt>(o);
             AddChoice(c.m_items, "five", 5);
             c.m_nValueID = 7;
             c.m_nHelpHotButton = 1;
             c.m_nSort = CComboOb::kSortStyle;
         },
         [](CHyperOb& o) {
             auto& c = As<CComboRt>(o);
             ASSERT_EQ(c.m_items.GetCount(), 1);
             EXPECT_EQ(c.m_nValueID, 7);
             EXPECT_EQ(c.m_nHelpHotButton, 1);
             EXPECT_EQ(c.m_nSort, CComboOb::kSortStyle);
         }},
        {"CListBoxOb", CRect(10, 110, 110, 170),
         [](CHyperOb& o) {
             auto& l = As<CListBoxOb>(o);
             // The items are one string with a line break between them, and the check compares the
             // whole string, so separators and order must both survive.
             l.m_strItems = "one\r\ntwo\r\nthree";
             l.m_nVerticalScroll = CListBoxOb::kVScrollStyle;
             l.m_nUseTabstops = CListBoxOb::kTabStopsStyle;
         },
         [](CHyperOb& o) {
             auto& l = As<CListBoxOb>(o);
             EXPECT_EQ(l.m_strItems, CString("one\r\ntwo\r\nthree"));
             EXPECT_EQ(l.m_nVerticalScroll, CListBoxOb::kVScrollStyle);
             EXPECT_EQ(l.m_nUseTabstops, CListBoxOb::kTabStopsStyle);
         }},
        {"CListBoxRt", CRect(120, 110, 220, 170),
         [](CHyperOb& o) {
             auto& l = As<CListBoxRt>(o);
             // Three short items again, this time on the run-time class, whose list, value and
             // selection settings are checked with them.
             l.m_strItems = "a\r\nb\r\nc";
             l.m_nListID = 3;
             l.m_nValueID = 4;
             l.m_nRemoveSelection = 1;
         },
         [](CHyperOb& o) {
             auto& l = As<CListBoxRt>(o);
             EXPECT_EQ(l.m_strItems, CString("a\r\nb\r\nc"));
             EXPECT_EQ(l.m_nListID, 3);
             EXPECT_EQ(l.m_nValueID, 4);
             EXPECT_EQ(l.m_nRemoveSelection, 1);
         }},
        {"CTabCtrlOb", CRect(230, 110, 450, 250),
         [](CHyperOb& o) {
             auto& t = As<CTabCtrlOb>(o);
             // Old pages go first and the id counter is reset before any page is added. The three
             // new pages then get the ids 1, 2 and 3, whatever the object was created with.
             t.FreeTabs();
             t.m_nNextPageId = 1;
             for (const char* caption : {"One", "Two", "Three"})
                 t.AddTab(CString(caption));
             t.GetTabs().GetTab(1)->m_strToolTip = "Second page";
             // Replaces whatever id the tab control had with the fixed one, which the edit box in
             // the next entry refers to.
             t.SetTabControlId(kTabControlId);
             t.m_nLayout = CTabCtrlOb::kLayoutBottom;
             t.m_nButtonShape = CTabCtrlOb::kShapeFlatButtons;
             // The page shown is the one the edit box is on.
             t.m_nCurrentPage = kPageOfEdit;
         },
         [](CHyperOb& o) {
             auto& t = As<CTabCtrlOb>(o);
             EXPECT_EQ(t.GetTabControlId(), kTabControlId) << "a form's tab control keeps its id";
             ASSERT_EQ(t.GetTabs().GetSize(), 3);
             EXPECT_EQ(t.GetTabs().GetTab(1)->m_strToolTip, CString("Second page"));
             // The third tab, index 2, has page id 3: ids run one ahead of indexes because the
             // counter started at 1.
             EXPECT_EQ(t.GetTabs().GetTab(2)->m_nPageId, 3);
             EXPECT_EQ(t.m_nLayout, CTabCtrlOb::kLayoutBottom);
             EXPECT_EQ(t.m_nButtonShape, CTabCtrlOb::kShapeFlatButtons);
             EXPECT_EQ(t.GetCurrentPage(), kPageOfEdit);
         }},
        // On the tab control's second page.
        {"CEditCtrlOb", CRect(250, 130, 370, 152),
         [](CHyperOb& o) {
             auto& e = As<CEditCtrlOb>(o);
             e.m_strText = "Nom";
             e.m_nAlignment = 1;
             e.m_bHelpButton = 1;
             e.m_nValueId = 4;
             e.m_nAccelerator = 'N';
             // The edit box belongs to a page through these two numbers, the tab control's id and
             // the page id, and not through a pointer. Its rectangle also lies inside that of the
             // tab control, (230, 110, 450, 250).
             e.m_nTabCtrlId = static_cast<int>(kTabControlId);
             e.m_nTabPage = kPageOfEdit;
         },
         [](CHyperOb& o) {
             auto& e = As<CEditCtrlOb>(o);
             EXPECT_EQ(e.m_strText, CString("Nom"));
             EXPECT_EQ(e.m_nAlignment, 1);
             EXPECT_EQ(e.m_bHelpButton, 1);
             EXPECT_EQ(e.m_nValueId, 4);
             EXPECT_EQ(e.m_nAccelerator, 'N');
             // The member is a signed int, so it is cast back to UINT to compare with the
             // constant.
             EXPECT_EQ(static_cast<UINT>(e.m_nTabCtrlId), kTabControlId);
             EXPECT_EQ(e.m_nTabPage, kPageOfEdit);
         }},
        {"CEditLongOb", CRect(10, 180, 110, 202),
         [](CHyperOb& o) {
             auto& e = As<CEditLongOb>(o);
             // One limit is a constant and the other an expression, so a single object covers both
             // kinds of bound value. Limits are kept as text, hence "-10" and not a number.
             e.m_bvMinimum.SetValue(CBoundValue::kConstant, "-10");
             e.m_bvMaximum.SetExpression("Limite + 1");
             e.m_nValueId = 5;
         },
         [](CHyperOb& o) {
             auto& e = As<CEditLongOb>(o);
             EXPECT_EQ(e.m_bvMinimum.GetValueText(), CString("-10"));
             EXPECT_TRUE(e.m_bvMaximum.IsScript());
             EXPECT_EQ(e.m_bvMaximum.GetValueText(), CString("Limite + 1"));
             EXPECT_EQ(e.m_nValueId, 5);
         }},
        {"CEditDblOb", CRect(120, 180, 220, 202),
         [](CHyperOb& o) {
             auto& e = As<CEditDblOb>(o);
             e.m_bvMinimum.SetValue(CBoundValue::kConstant, "-0.5");
             e.m_bvMaximum.SetValue(CBoundValue::kConstant, "2.5");
             // The member holds the window style bit itself and not 0 or 1, so the check compares
             // it with ES_READONLY.
             e.m_nReadOnly = ES_READONLY;
         },
         [](CHyperOb& o) {
             auto& e = As<CEditDblOb>(o);
             EXPECT_EQ(e.m_bvMinimum.GetValueText(), CString("-0.5"));
             EXPECT_EQ(e.m_bvMaximum.GetValueText(), CString("2.5"));
             EXPECT_EQ(e.m_nReadOnly, static_cast<int>(ES_READONLY));
         }},
        {"CMLEditOb", CRect(10, 260, 150, 340),
         [](CHyperOb& o) {
             auto& e = As<CMLEditOb>(o);
             e.m_strText = "Ligne 1\r\nLigne 2";
             // Both scroll members hold style bits, from two families: a general window style for
             // the horizontal one and an edit control style for the vertical one.
             e.m_nHScroll = WS_HSCROLL;
             e.m_nVScroll = ES_AUTOVSCROLL;
         },
         [](CHyperOb& o) {
             auto& e = As<CMLEditOb>(o);
             EXPECT_EQ(e.m_strText, CString("Ligne 1\r\nLigne 2"));
             EXPECT_EQ(e.m_nHScroll, static_cast<int>(WS_HSCROLL));
             EXPECT_EQ(e.m_nVScroll, static_cast<int>(ES_AUTOVSCROLL));
         }},
        {"CTicksOb", CRect(160, 260, 300, 280),
         [](CHyperOb& o) {
             auto& t = As<CTicksOb>(o);
             t.m_nTickStyle = CTicksOb::kSideBottomRight;
             t.m_nTickFrequency = 4;
             // A colour with three channels that are not all equal would show a change in their
             // order; here the blue part, 200, differs from the other two.
             t.m_crBack = RGB(255, 255, 200);
         },
         [](CHyperOb& o) {
             auto& t = As<CTicksOb>(o);
             EXPECT_EQ(t.m_nTickStyle, CTicksOb::kSideBottomRight);
             EXPECT_EQ(t.m_nTickFrequency, 4);
             EXPECT_EQ(t.m_crBack, RGB(255, 255, 200));
         }},
        {"CSliderOb", CRect(310, 260, 340, 380),
         [](CHyperOb& o) {
             auto& s = As<CSliderOb>(o);
             // Orientation, tick side and automatic ticks are held as trackbar style bits in
             // separate members, and each is checked against its own constant.
             s.m_nOrientation = TBS_VERT;
             s.m_nTickStyle = TBS_LEFT;
             s.m_nAutoTicks = TBS_AUTOTICKS;
             s.m_nTickFrequency = 5;
             s.m_nValue = 30;
         },
         [](CHyperOb& o) {
             auto& s = As<CSliderOb>(o);
             EXPECT_EQ(s.m_nOrientation, static_cast<int>(TBS_VERT));
             EXPECT_EQ(s.m_nTickStyle, static_cast<int>(TBS_LEFT));
             EXPECT_EQ(s.m_nAutoTicks, static_cast<int>(TBS_AUTOTICKS));
             EXPECT_EQ(s.m_nTickFrequency, 5);
         }},
        {"CSliderRt", CRect(350, 260, 490, 290),
         [](CHyperOb& o) {
             auto& s = As<CSliderRt>(o);
             s.m_nHelpButton = 1;
             s.m_nValueID = 12;
             s.m_nDisplayID = 13;
             // The limits mix a constant and an expression as on the numeric edit box, here in the
             // slider's own pair of members.
             s.m_bvMinimumEq.SetValue(CBoundValue::kConstant, "0.0");
             s.m_bvMaximumEq.SetExpression("Limit * 2");
         },
         [](CHyperOb& o) {
             auto& s = As<CSliderRt>(o);
             EXPECT_EQ(s.m_nHelpButton, 1);
             EXPECT_EQ(s.m_nValueID, 12);
             EXPECT_EQ(s.m_nDisplayID, 13);
             EXPECT_TRUE(s.m_bvMaximumEq.IsScript());
             EXPECT_EQ(s.m_bvMaximumEq.GetValueText(), CString("Limit * 2"));
         }},
        {"CSpinnerOb", CRect(10, 350, 40, 363),
         [](CHyperOb& o) {
             auto& s = As<CSpinnerOb>(o);
             s.m_nOrientation = CSpinnerOb::kHorizontal;
             s.m_nEditBuddy = CSpinnerOb::kBuddy;
             s.m_nWrapAround = 0;
             s.m_nIncrAccelerator = 5;
         },
         [](CHyperOb& o) {
             auto& s = As<CSpinnerOb>(o);
             EXPECT_EQ(s.m_nOrientation, CSpinnerOb::kHorizontal);
             EXPECT_EQ(s.m_nEditBuddy, CSpinnerOb::kBuddy);
             EXPECT_EQ(s.m_nWrapAround, 0);
             EXPECT_EQ(s.m_nIncrAccelerator, 5);
         }},
        {"CSpinnerRt", CRect(50, 350, 63, 372),
         [](CHyperOb& o) {
             auto& s = As<CSpinnerRt>(o);
             s.m_nValueID = 12;
             s.m_bvMinimumEq.SetValue(CBoundValue::kConstant, "-10");
             // Minimum and maximum differ only in sign, so a lost minus or two swapped limits
             // would show in the check.
             s.m_bvMaximumEq.SetValue(CBoundValue::kConstant, "10");
             s.m_nDecimalBase = 16;
         },
         [](CHyperOb& o) {
             auto& s = As<CSpinnerRt>(o);
             EXPECT_EQ(s.m_nValueID, 12);
             EXPECT_EQ(s.m_bvMinimumEq.GetValueText(), CString("-10"));
             EXPECT_EQ(s.m_bvMaximumEq.GetValueText(), CString("10"));
             EXPECT_EQ(s.m_nDecimalBase, 16);
         }},
        {"CTreeCtrlOb", CRect(160, 300, 300, 400),
         [](CHyperOb& o) {
             auto& t = As<CTreeCtrlOb>(o);
             t.m_nGroup = 0x20000;
             t.m_nTabStop = 0;
         },
         [](CHyperOb& o) {
             auto& t = As<CTreeCtrlOb>(o);
             EXPECT_EQ(t.m_nGroup, 0x20000);
             EXPECT_EQ(t.m_nTabStop, 0);
         }},
        {"CHyperOleOb", CRect(350, 300, 450, 360),
         [](CHyperOb& o) {
             auto& ole = As<CHyperOleOb>(o);
             // The item is made without a document and with this object as its container. Its
             // bytes are filled in before it is handed over with SetClientItem.
             auto* item = new CHyperOleItem(nullptr, &ole);
             item->SetBytes(kOleItem);
             ole.SetClientItem(item);
             ole.m_nDoVerbs = 0;
             ole.m_crBack = RGB(10, 20, 30);
             ole.m_strTypeName = "Paint";
             ole.m_strSecondName = "Second";
         },
         [](CHyperOb& o) {
             auto& ole = As<CHyperOleOb>(o);
             // Stops this check when no item came back, since the next line reads through the
             // pointer.
             ASSERT_NE(ole.GetClientItem(), nullptr);
             EXPECT_EQ(ole.GetClientItem()->GetBytes(), kOleItem);
             EXPECT_EQ(ole.m_nDoVerbs, 0);
             EXPECT_EQ(ole.m_crBack, RGB(10, 20, 30));
             EXPECT_EQ(ole.m_strSecondName, CString("Second"));
         }},
        // A class nobody hosts: its bindings and block stay as they were.
        {"CGenericOcx", CRect(460, 300, 560, 340),
         [](CHyperOb& o) {
             auto& ocx = As<CGenericOcx>(o);
             // This class id has no registered control, so no live control can supply the events
             // or the block. Both have to be set by hand here.
             ocx.SetControlInfo(kUnknownClassId, "Mystery", "Mystery control");
             vtest::BindClickAndDone(ocx);
             ocx.m_ocx.SetBytes(kUnknownBlock.data(), static_cast<DWORD>(kUnknownBlock.size()));
         },
         [](CHyperOb& o) {
             auto& ocx = As<CGenericOcx>(o);
             EXPECT_EQ(ocx.m_clsid, kUnknownClassId);
             // Still no live control after loading, which shows that the bindings and the block
             // below came from the file alone.
             EXPECT_EQ(ocx.GetNativeControl(), nullptr);
             ASSERT_EQ(ocx.GetEventCount(), 2);
             EXPECT_EQ(ocx.GetEventBinding(0)->GetValueText(), CString("Beep"));
             EXPECT_EQ(ocx.GetEventBinding(1)->GetSignatureFlag(), 7);
             EXPECT_EQ(ocx.m_nBackColorDispid, DISPID_BACKCOLOR);
             EXPECT_EQ(ocx.m_strDisplayName, CString("Mystery control"));
             EXPECT_EQ(BlockOf(ocx), kUnknownBlock);
         }},
        // The test control, hosted: its block comes from its live control.
        {"CGenericOcx", CRect(460, 350, 580, 390),
         [](CHyperOb& o) {
             auto& ocx = As<CGenericOcx>(o);
             // Names the class that RegisteredTestControl registers; without that registration
             // this entry would have no live control either.
             ocx.SetControlInfo(CTestNativeControl::kClassId, "TestCtrl", CTestNativeControl::kDescription);
             const Bytes state = EditedTestControlState();
             // The edited state is stored before the object is added to the form, so the live
             // control starts from it: the check finds the caption "Edited" and the count -2 in
             // the control itself.
             ocx.m_ocx.SetBytes(state.data(), static_cast<DWORD>(state.size()));
         },
         [](CHyperOb& o) {
             auto& ocx = As<CGenericOcx>(o);
             EXPECT_EQ(ocx.m_clsid, CTestNativeControl::kClassId);
             auto* control = dynamic_cast<CTestNativeControl*>(ocx.GetNativeControl());
             ASSERT_NE(control, nullptr) << "a registered class gets its live control";
             EXPECT_EQ(control->m_strCaption, CString("Edited"));
             EXPECT_EQ(control->m_nCount, -2);
             // The block must equal one saved by a fresh control with the same edits, so it is
             // compared with a new computation and not with bytes kept from the set-up.
             EXPECT_EQ(BlockOf(ocx), EditedTestControlState());
             ASSERT_EQ(ocx.GetEventCount(), 3);
             EXPECT_EQ(ocx.GetEventBinding(0)->GetValueText(), CString("MsgBox X"));
             EXPECT_EQ(ocx.GetEventBinding(0)->GetSignatureFlag(), DISPID_CLICK);
         },
         [](CHyperOb& o) {
             auto& ocx = As<CGenericOcx>(o);
             // The expression is set in this later step and not in the set-up, because the
             // bindings counted on the next line go with the events of the live control.
             ASSERT_NE(ocx.GetNativeControl(), nullptr);
             ASSERT_EQ(ocx.GetEventCount(), 3) << "one binding per event of the control";
             ocx.GetEventBinding(0)->SetExpression("MsgBox X");
         }},
    };
    return controls;
}

// The table's entry of an object read: by class and place.
const Control* ControlOf(CHyperOb& object)
{
    // Held as a CString so that the comparison below is by text and not by pointer.
    const CString className = object.GetRuntimeClass()->m_lpszClassName;
    for (const Control& control : Controls())
        if (className == control.className && object.GetDrawRect() == control.place)
            return &control;
    // No entry has both this class and this rectangle. The caller asserts on it, so an object that
    // moved or changed class while being saved and read is reported.
    return nullptr;
}

// Registers the test control for the length of a scope. The destructor also runs when an ASSERT
// leaves the test early, so the registration does not reach other tests.
struct RegisteredTestControl {
    RegisteredTestControl() { vtest::RegisterTestNativeControl(); }
    ~RegisteredTestControl() { vtest::UnregisterTestNativeControl(); }
};

// The thumbnail trailer pictures the screen: not part of the golden file.
struct NoThumbnail {
    // The old setting is read in the initializer, before the body overwrites it with 0.
    NoThumbnail() : saved(HyperSettings()->m_bSaveExtraDocumentData) { HyperSettings()->m_bSaveExtraDocumentData = 0; }
    // Puts the setting back on every way out of the test, including a failed ASSERT.
    ~NoThumbnail() { HyperSettings()->m_bSaveExtraDocumentData = saved; }
    DWORD saved;
};

// What is remembered of an object once its document is closed: strings and no pointer to the
// object, which must not be used after that.
struct Entry {
    CString className;
    CString code;
};

// Lists the objects in the view's own order, so that two forms can be compared index by index.
std::vector<Entry> Entries(CHyperOleView* view)
{
    std::vector<Entry> entries;
    for (int i = 0; i < view->GetObjectCount(); ++i) {
        CHyperOb* object = view->GetObjectAt(i);
        entries.push_back({object->GetRuntimeClass()->m_lpszClassName, object->GetObjectCode()});
    }
    return entries;
}

} // namespace

TEST(ControlsArchive, AFormOfEveryControlSavesTheGoldenFileAndRewritesIt)
{
    // These two guards are declared before the app and so destroyed after it: the setting and the
    // registered control stay in force for as long as the app exists.
    const NoThumbnail noThumbnail;
    const RegisteredTestControl registered;
    FormDesignApp app;
    // The form is first saved under the app's own path, so an ordinary run leaves the golden file
    // untouched.
    const std::string first = app.FormFile("controls.frm");
    std::vector<Entry> saved;
    {
        CHyperOleDoc* doc = app.NewForm();
        ASSERT_NE(doc, nullptr);
        CHyperOleView* view = doc->GetFormView();
        for (const Control& control : Controls()) {
            SCOPED_TRACE(control.className);
            // The class is found by name at run time. An unknown name gives null and stops the
            // test here, with the trace naming the entry.
            const CRuntimeClass* cls = CRuntimeClass::FromName(control.className);
            ASSERT_NE(cls, nullptr);
            CObject* made = cls->CreateObject();
            ASSERT_NE(made, nullptr);
            // CreateObject returns the general base class, so the cast also confirms that the
            // class is a form object.
            auto* object = dynamic_cast<CHyperOb*>(made);
            ASSERT_NE(object, nullptr);
            // As the palette makes one, then set up as a designer would.
            object->AttachToView(view, &control.place, TRUE);
            control.setUp(*object);
            // From here on the object is in the form. What the set-up changed is already in place,
            // and what needs the form to hold the object waits for the step below.
            ASSERT_TRUE(view->AddObject(object, FALSE, TRUE));
            object->OnUpdate(FALSE, 0);
            if (control.placed)
                control.placed(*object);
        }
        // Nothing beyond the table's objects may be in the form. The comparison by index after
        // reopening rests on this.
        ASSERT_EQ(view->GetObjectCount(), static_cast<int>(Controls().size()));
        // Taken before the document closes, while the objects and their codes can still be read.
        saved = Entries(view);
        ASSERT_TRUE(doc->DoSave(first.c_str()));
        doc->OnCloseDocument();
        // Handles the messages that closing left in the queue before the next form is opened.
        FormDesignApp::Pump();
    }
    const Bytes bytes = vtest::ReadAll(first);
    // Only the variable's presence counts: any value, even 0, rewrites the file. The golden file
    // is read after this, so the first comparison cannot fail in such a run once the write
    // succeeded, and the checks after it still test reading and saving again.
    if (std::getenv("VANDREL_UPDATE_FIXTURES"))
        vtest::WriteAll(kGolden, std::string(bytes.begin(), bytes.end()));
    const Bytes golden = vtest::ReadAll(kGolden);
    // The vectors are compared inside EXPECT_TRUE, so a mismatch prints the message and not two
    // long byte lists. It does not stop the test, and the golden file is still opened and checked.
    EXPECT_TRUE(golden == bytes) << "the saved form differs from " << kGolden;

    // Opens the golden file and not the one just saved, so the checks below show that the stored
    // file itself can still be read.
    CHyperOleDoc* doc = app.OpenForm(kGolden);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsCutShortReadOnly());
    CHyperOleView* view = doc->GetFormView();
    // Has to be an ASSERT: the loop uses the view's index in the saved list, which would be out of
    // range with more objects than were saved.
    ASSERT_EQ(view->GetObjectCount(), static_cast<int>(saved.size()));
    for (int i = 0; i < view->GetObjectCount(); ++i) {
        CHyperOb* object = view->GetObjectAt(i);
        const CString className = object->GetRuntimeClass()->m_lpszClassName;
        SCOPED_TRACE(className.GetString());
        EXPECT_EQ(className, saved[static_cast<size_t>(i)].className);
        // The code is not part of the table, so it is compared with the one noted before the first
        // document closed.
        EXPECT_EQ(object->GetObjectCode(), saved[static_cast<size_t>(i)].code);
        const Control* control = ControlOf(*object);
        ASSERT_NE(control, nullptr) << "an object of that class at its place";
        // Compares the values, as the class, the code and the order were settled above.
        control->check(*object);
    }

    // A second directory keeps the golden file from being overwritten by the form that was opened
    // from it.
    const vtest::TempDir elsewhere;
    const std::string again = elsewhere.File("controls.frm");
    ASSERT_TRUE(doc->DoSave(again.c_str()));
    // Reading and writing must lose nothing. This also covers stored values that the checks leave
    // out, such as the caption of the CCheckRt object.
    EXPECT_TRUE(vtest::ReadAll(again) == golden) << "the form read is written as it was";
}
