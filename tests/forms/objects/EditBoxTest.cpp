// The edit boxes without a running form: the edit window's style by class
// and choices, the height rule against the font, the text rules, the
// archives (current and older layouts), the script members that need no
// window, and the number boxes' formatting and script-set bounds.

#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropertyIds.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/EditLongOb.h"
#include "forms/objects/MLEditOb.h"
#include "forms/objects/RectOb.h"
#include "tests/forms/objects/LineScriptCalls.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/core/WinDefs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using linetest::Get;
using linetest::Put;

// WS_CHILD | WS_VISIBLE | WS_TABSTOP: every control's part.
constexpr DWORD kControl = 0x50010000;

// The object's own bytes behind its base part: what a test writes of an older layout.
std::vector<BYTE> WithOwnPart(CHyperCtrl& object, const std::function<void(CArchive&)>& write)
{
    // Kept outside the block so that the archive is closed and destroyed before the bytes are read
    // from the file.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Naming the class switches off virtual dispatch: the derived Serialize would write
        // today's layout, while `write` has to supply the older one in its place.
        object.CHyperCtrl::Serialize(ar);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

// A failed conversion is reported by the expectation, and the text as it then stands is still
// returned, so the caller's comparison runs as well.
CString TextOf(const ScriptValue& value)
{
    CString text;
    EXPECT_EQ(ScriptToString(value, &text), S_OK);
    return text;
}

} // namespace

TEST(EditBox, WindowStyleFollowsTheChoicesAndTheClass)
{
    // `make` hands back a new box that the loop below takes into a unique_ptr. `style` is the
    // whole expected DWORD, so a bit too many fails just like a missing one.
    struct Case {
        const char* what;
        std::function<CEditCtrlL0*()> make;
        DWORD style;
    };
    const Case cases[] = {
        {"new edit box", [] { return new CEditCtrlOb; }, kControl | WS_BORDER | ES_AUTOHSCROLL},
        {"centred single line takes Enter",
         [] {
             // Any alignment other than 0 brings ES_MULTILINE and ES_WANTRETURN along with the
             // alignment bit; the left-aligned box in the row above has neither.
             auto* box = new CEditCtrlOb;
             box->m_nAlignment = 1;
             return box;
         },
         kControl | WS_BORDER | ES_AUTOHSCROLL | ES_CENTER | ES_MULTILINE | ES_WANTRETURN},
        {"right aligned, read-only, password, no border",
         [] {
             // Four fields change at once: alignment 2 gives ES_RIGHT with the multi-line pair,
             // the read-only and password fields add their own bits, and a border field of 0 takes
             // WS_BORDER out of the default style.
             auto* box = new CEditCtrlOb;
             box->m_nAlignment = 2;
             box->m_nReadOnly = ES_READONLY;
             box->m_nCaseOrPassword = ES_PASSWORD;
             box->m_nBorderDrawn = 0;
             return box;
         },
         kControl | ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY | ES_PASSWORD | ES_MULTILINE | ES_WANTRETURN},
        {"grouped, no tab stop",
         [] {
             // With the tab stop field at 0 the WS_TABSTOP bit, 0x00010000, drops out of kControl,
             // which leaves the 0x50000000 expected below.
             auto* box = new CEditLongOb;
             box->m_nGroup = WS_GROUP;
             box->m_nTabStop = 0;
             return box;
         },
         0x50000000 | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL},
        {"new multi-line box", [] { return new CMLEditOb; },
         kControl | WS_BORDER | ES_AUTOHSCROLL | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN},
        {"multi-line box that wraps",
         [] {
             // The scroll fields hold style bits, not flags. A multi-line edit window without
             // ES_AUTOHSCROLL wraps its lines, and ES_AUTOVSCROLL scrolls vertically without
             // showing the bar that WS_VSCROLL would add.
             auto* box = new CMLEditOb;
             box->m_nHScroll = 0;
             box->m_nVScroll = ES_AUTOVSCROLL;
             return box;
         },
         kControl | WS_BORDER | ES_AUTOVSCROLL | ES_MULTILINE | ES_WANTRETURN},
        {"bits a damaged file holds stay out of the window",
         [] {
             // Each field may contribute just its own edit bits: 0x80000800 leaves ES_READONLY
             // (0x800) and 0x00C00008 leaves ES_UPPERCASE (0x8). Alignment 0x100 yields neither
             // ES_CENTER nor ES_RIGHT, but being non-zero it still brings ES_MULTILINE and
             // ES_WANTRETURN.
             auto* box = new CEditDblOb;
             box->m_nReadOnly = static_cast<int>(0x80000800u); // WS_POPUP with the read-only bit
             box->m_nCaseOrPassword = 0x00C00008;              // WS_CAPTION with upper case
             box->m_nAlignment = 0x100;
             return box;
         },
         kControl | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | ES_UPPERCASE | ES_MULTILINE | ES_WANTRETURN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is held through the base class, so GetWindowStyle has to give the derived
        // class's style, such as that of the multi-line box, through this pointer.
        std::unique_ptr<CEditCtrlL0> box(c.make());
        EXPECT_EQ(box->GetWindowStyle(), c.style);
    }
}

TEST(EditBox, HeightRuleKeepsOneLineOfTheFont)
{
    vtest::IsolatedSettings settings;
    vtest::CFormViewDouble view;
    view.m_bDesignMode = TRUE;
    auto* box = new CEditCtrlOb;
    view.AddObject(box, nullptr, FALSE, FALSE);
    box->InitNew();
    EXPECT_EQ(box->GetDrawRect(), CRect(0, 0, 100, 24));
    // The line height depends on the font the machine supplies, so the expectations below are
    // written relative to it and not as fixed pixel counts.
    const int line = box->m_nLineHeight;
    // More than 2 is needed further down: the minimum with a border is line + 8, and it has to
    // exceed the 10-pixel heights that the drag table proposes as too low.
    ASSERT_GT(line, 2);
    EXPECT_EQ(box->GetGeometry()->m_sizeMin.cy, line + 8) << "with a border";

    // The sizes follow the border and the scroll bars.
    box->m_nBorderDrawn = 0;
    // Setting a field does not update the sizes by itself, so ComputeSizes follows each group of
    // changes. With a line of 16 the minimum is 24 with the border, 20 without it, and 37 once the
    // horizontal bar adds its 17.
    box->ComputeSizes();
    EXPECT_EQ(box->m_nMinHeight, line + 4);
    box->m_nHScroll = WS_HSCROLL;
    box->ComputeSizes();
    EXPECT_EQ(box->m_nMinHeight, line + 4 + 17);
    const int narrow = box->GetGeometry()->m_sizeMin.cx;
    // The vertical bar takes its 17 from the width, so this time the narrowest allowed width grows
    // and not the height.
    box->m_nVScroll = WS_VSCROLL;
    box->ComputeSizes();
    EXPECT_EQ(box->GetGeometry()->m_sizeMin.cx, narrow + 17);
    // Back to a bordered box without scroll bars. The `min` taken after this is the reference for
    // the drags and for the font change.
    box->m_nBorderDrawn = WS_BORDER;
    box->m_nHScroll = ES_AUTOHSCROLL;
    box->m_nVScroll = 0;
    box->ComputeSizes();
    const int min = box->m_nMinHeight;

    // Dragging below the minimum: the handle's edge stops; the side
    // handles and a taller box are left as proposed.
    struct Drag {
        // As the table shows, handles 0 and 4 move the top edge, 2 and 6 the bottom edge, and 5 is
        // a side handle.
        int handle;
        CRect proposed;
        int result;
        CRect kept;
    };
    // With a minimum of 24, dragging the top edge to give 30..40 puts the top back at 16 and
    // leaves the bottom at 40, while a bottom drag to 10..15 ends at 34. The result is FALSE even
    // for a corrected rectangle; TRUE comes in the last row, where the height equals the minimum
    // exactly.
    const Drag drags[] = {
        {4, CRect(0, 30, 100, 40), FALSE, CRect(0, 40 - min, 100, 40)},
        {0, CRect(0, 30, 100, 40), FALSE, CRect(0, 40 - min, 100, 40)},
        {6, CRect(0, 10, 100, 15), FALSE, CRect(0, 10, 100, 10 + min)},
        {2, CRect(0, 10, 100, 15), FALSE, CRect(0, 10, 100, 10 + min)},
        {5, CRect(0, 10, 120, 15), FALSE, CRect(0, 10, 120, 15)},
        {4, CRect(0, 0, 100, 60), FALSE, CRect(0, 0, 100, 60)},
        {4, CRect(0, 0, 100, min), TRUE, CRect(0, 0, 100, min)},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.handle);
        // OnResizing corrects the rectangle in place, so it gets a copy and the table row stays as
        // written.
        CRect r = d.proposed;
        EXPECT_EQ(box->OnResizing(d.handle, &r), d.result);
        EXPECT_EQ(r, d.kept);
    }
    // A larger font makes the box taller by what one line needs more.
    const CRect before = box->GetDrawRect();
    // A negative lfHeight asks for a character height, here 24 units. The font is changed
    // directly, so OnFontChanged has to be called for the box to measure it and grow.
    box->m_font.GetLogFont()->lfHeight = -24;
    box->OnFontChanged();
    ASSERT_GT(box->m_nMinHeight, min);
    // The top edge stays and the bottom moves by the difference of the two minimums: from 24 to
    // 36, for instance, the box gets 12 taller.
    EXPECT_EQ(box->GetDrawRect(), CRect(before.left, before.top, before.right, before.bottom + box->m_nMinHeight - min));

    // A multi-line box takes any height.
    CMLEditOb lines;
    // This box lives on the stack and is attached without being added to the view's objects, so it
    // is detached by hand at the end, while both still exist.
    lines.AttachToView(&view, nullptr, FALSE);
    lines.ComputeSizes();
    // Five pixels high and dragged by handle 4, a proposal that the single-line box above would
    // have corrected.
    CRect low(0, 30, 100, 35);
    EXPECT_FALSE(lines.OnResizing(4, &low));
    EXPECT_EQ(low, CRect(0, 30, 100, 35));
    lines.SetSite(nullptr);
}

TEST(EditBox, TextRulesAndWindowlessScriptMembers)
{
    vtest::IsolatedSettings settings;
    CEditCtrlOb box;
    box.m_strObjectCode = "EditBox1";
    // The designer's first text is the code: an empty box stays empty.
    box.SetText("EditBox1");
    EXPECT_TRUE(box.m_strText.IsEmpty());
    // Once the box holds a text of its own the exception for the code ends, and the same
    // "EditBox1" that was ignored above is then stored.
    box.SetText("Nom");
    EXPECT_EQ(box.m_strText, CString("Nom"));
    box.SetText("EditBox1");
    EXPECT_EQ(box.m_strText, CString("EditBox1"));
    // Blanks and tabs are cut from the end only; the space between a and b stays.
    EXPECT_EQ(box.FormatValue("a b \t "), CString("a b"));
    EXPECT_EQ(box.FormatValue(" "), CString(" ")) << "the first character stays";

    // Without a window: the text reads empty and a set changes nothing.
    EXPECT_EQ(TextOf(Get(box, "Text")), CString());
    // The set still reports S_OK, so a script that runs before the window exists is not stopped by
    // an error, and the stored text keeps its value.
    EXPECT_EQ(Put(box, "Text", ScriptValue(CString("x"))), S_OK);
    EXPECT_EQ(box.m_strText, CString("EditBox1"));

    CMLEditOb lines;
    // Without a window the line and column members give -1 as a number and the text members an
    // empty string.
    EXPECT_EQ(linetest::GetLong(lines, "CurrLine"), -1);
    EXPECT_EQ(linetest::GetLong(lines, "CurrCol"), -1);
    EXPECT_EQ(Put(lines, "CurrLine", ScriptValue(LONG(2))), S_OK);
    EXPECT_EQ(linetest::Call(lines, "GetLineCount", {}).lVal, -1);
    EXPECT_EQ(TextOf(linetest::Call(lines, "GetLineOfText", {0})), CString());
    EXPECT_EQ(TextOf(linetest::Call(lines, "GetSelectedText", {})), CString());

    // The help button takes 30 at the right end; the colours follow UseColors.
    const CRect place(10, 10, 110, 34);
    box.SetPosition(&place);
    box.m_bHelpButton = 1;
    CRect r;
    box.GetObjectRect(&r);
    // The rectangle set above ends at 110; less the 30 for the button that makes 80. Only the
    // right edge moves.
    EXPECT_EQ(r, CRect(10, 10, 80, 34));
    box.m_crBack = RGB(1, 2, 3);
    COLORREF back = 0;
    box.GetBackColor(&back);
    EXPECT_EQ(back, RGB(1, 2, 3));
    // With UseColors off the box's own background is passed over and the system's window colour is
    // given instead.
    box.m_bUseColors = 0;
    box.GetBackColor(&back);
    EXPECT_EQ(back, GetSysColor(COLOR_WINDOW));
}

TEST(EditBox, PropertiesListInOrderWithTheirChoices)
{
    vtest::IsolatedSettings settings;
    CEditLongOb box;
    CObArray list;
    box.GetProperties(list, 1);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ids.push_back(static_cast<CPropOb*>(list[i])->m_nPropId);
    // Only the end of the list is compared, so entries placed before these may change without
    // breaking the test.
    const std::vector<UINT> tail = {kIdsPropGroup,     kIdsPropTabStop,        kIdsPropAccelerator, kIdsPropAlignment,
                                    kIdsPropReadOnly,  kIdsPropBorderDrawn,    kIdsPropCaseOrPassword,
                                    kIdsPropUseColors, kIdsPropText,           kIdsPropHelpHotButton,
                                    kIdsPropValueID,   kIdsPropMinimumEq,      kIdsPropMaximumEq};
    // This has to stop the test before the subtraction below, which would otherwise form an
    // iterator before the start of `ids`.
    ASSERT_GE(ids.size(), tail.size());
    EXPECT_EQ(std::vector<UINT>(ids.end() - static_cast<long>(tail.size()), ids.end()), tail);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        auto* prop = static_cast<CPropOb*>(list[i]);
        if (prop->m_nPropId == kIdsPropCaseOrPassword) {
            auto* combo = static_cast<CPropCombo*>(prop);
            // The count is asserted first because the next lines read the choice at index 3. The
            // choice's data is the style bit itself, so it can go into the box's field as it is.
            ASSERT_EQ(combo->m_choices.GetSize(), 4);
            EXPECT_EQ(combo->m_choices.GetChoice(3)->m_strText, CString("3 - Password"));
            EXPECT_EQ(combo->m_choices.GetChoice(3)->m_nData, ES_PASSWORD);
        }
        if (prop->m_nPropId == kIdsPropAccelerator)
            EXPECT_EQ(static_cast<CPropCombo*>(prop)->m_choices.GetSize(), 69);
        // The caller owns the listed properties. They are deleted while walking, which leaves dead
        // pointers in `list`, so nothing may read its entries after this loop.
        delete prop;
    }

    CMLEditOb lines;
    // A property made by itself belongs to the caller too, here through the unique_ptr; `choices`
    // below refers into it and is good for as long as `scroll` lives.
    std::unique_ptr<CPropOb> scroll(lines.CreateProperty(kIdsPropHorizontalScroll, 1));
    ASSERT_NE(scroll, nullptr);
    const auto& choices = static_cast<CPropCombo*>(scroll.get())->m_choices;
    ASSERT_EQ(choices.GetSize(), 3);
    EXPECT_EQ(choices.GetChoice(0)->m_strText, CString("0 - None (WordWrap)"));
    EXPECT_EQ(choices.GetChoice(2)->m_nData, ES_AUTOHSCROLL);
    EXPECT_TRUE(scroll->m_bApplyOnChange);
}

TEST(EditBox, ArchivesRoundTripAndOlderLayoutsRead)
{
    vtest::IsolatedSettings settings;
    // Current layouts: what is written reads back the same and writes the same bytes.
    CEditCtrlOb edit;
    edit.m_strText = "Texte";
    edit.m_bUseColors = 0;
    edit.m_crBack = RGB(10, 20, 30);
    edit.m_nValueId = 12;
    edit.m_bHelpButton = 1;
    edit.m_nAccelerator = 'N';
    edit.m_nCaseOrPassword = ES_UPPERCASE;
    edit.m_nAlignment = 2;
    edit.m_nBorderDrawn = 0;
    edit.m_nReadOnly = ES_READONLY;
    edit.m_nGroup = WS_GROUP;
    CEditLongOb whole;
    whole.m_lMinimum = -5;
    whole.m_bvMaximum.SetExpression("n * 2");
    CEditDblOb number;
    number.m_dMaximum = 2.5;
    number.m_bvMinimum.SetValue(CBoundValue::kConstant, "-1.5");
    CMLEditOb lines;
    lines.m_nHScroll = 0;
    lines.m_nVScroll = ES_AUTOVSCROLL;
    // The four classes share the control base, so one loop can store each box, create an empty one
    // of the same class through its runtime class, load it and compare the bytes.
    for (CHyperCtrl* object : std::initializer_list<CHyperCtrl*>{&edit, &whole, &number, &lines}) {
        SCOPED_TRACE(object->GetRuntimeClass()->m_lpszClassName);
        const std::vector<BYTE> bytes = vtest::Store(*object);
        std::unique_ptr<CObject> read(object->GetRuntimeClass()->CreateObject());
        vtest::Load(*read, bytes);
        EXPECT_EQ(vtest::Store(*read), bytes);
    }
    // Equal bytes alone would not reveal a field left out of both writing and reading, so some
    // values are also compared one by one.
    CEditCtrlOb editRead;
    vtest::Load(editRead, vtest::Store(edit));
    EXPECT_EQ(editRead.m_strText, CString("Texte"));
    EXPECT_EQ(editRead.m_nReadOnly, ES_READONLY);
    EXPECT_EQ(editRead.m_nAlignment, 2);
    EXPECT_EQ(editRead.m_crBack, RGB(10, 20, 30));
    CEditLongOb wholeRead;
    vtest::Load(wholeRead, vtest::Store(whole));
    EXPECT_EQ(wholeRead.m_lMinimum, -5);
    EXPECT_TRUE(wholeRead.m_bvMaximum.IsScript());
    EXPECT_EQ(wholeRead.m_bvMaximum.GetValueText(), CString("n * 2"));

    // Older layouts.
    struct Older {
        const char* what;
        std::function<CHyperCtrl*()> make;
        std::function<void(CArchive&)> write;
        std::function<void(CHyperCtrl&)> check;
    };
    // The fields the older layouts share. `colours` adds UseColors and two colours behind the
    // text, as version 2 has them. The three LONGs at the end are value ID 7, help button on and
    // accelerator 'A'.
    const auto editFields = [](CArchive& ar, BOOL colours) {
        ar << CString("Ancien");
        if (colours)
            ar << LONG(0) << DWORD(RGB(1, 1, 1)) << DWORD(RGB(2, 2, 2));
        CHyperLogFont font;
        font.Serialize(ar);
        ar << LONG(7) << LONG(1) << LONG('A');
    };
    const Older older[] = {
        {"untagged edit box", [] { return new CEditCtrlOb; },
         [&](CArchive& ar) {
             // No tag is written, so the reader finds the text at the place where later layouts
             // have their mark and has to tell the two apart.
             editFields(ar, FALSE);
         },
         [](CHyperCtrl& read) {
             auto& box = static_cast<CEditCtrlOb&>(read);
             EXPECT_EQ(box.m_strText, CString("Ancien"));
             EXPECT_EQ(box.m_nValueId, 7);
             EXPECT_EQ(box.m_bHelpButton, 1);
             EXPECT_EQ(box.m_nAccelerator, 'A');
             // From here on the fields are absent from the bytes, so the checks show that reading
             // leaves a new box's values alone: left aligned, with a border, no case rule, not
             // read-only, colours in use.
             EXPECT_EQ(box.m_nAlignment, 0);
             EXPECT_EQ(box.m_nBorderDrawn, WS_BORDER);
             EXPECT_EQ(box.m_nCaseOrPassword, 0);
             EXPECT_EQ(box.m_nReadOnly, 0);
             EXPECT_EQ(box.m_bUseColors, 1);
         }},
        {"edit box version 1: no colours, read-only", [] { return new CEditCtrlOb; },
         [&](CArchive& ar) {
             // The version number sits in the low bits under the mark, so this is version 1.
             ar << DWORD(ObjectArchiveTag::kMark | 1);
             editFields(ar, FALSE);
             // The order is case or password, alignment, border, read-only. Values unlike the
             // defaults are used so that two swapped fields would show.
             ar << LONG(ES_LOWERCASE) << LONG(1) << LONG(0) << LONG(ES_READONLY);
         },
         [](CHyperCtrl& read) {
             auto& box = static_cast<CEditCtrlOb&>(read);
             EXPECT_EQ(box.m_nCaseOrPassword, ES_LOWERCASE);
             EXPECT_EQ(box.m_nAlignment, 1);
             EXPECT_EQ(box.m_nBorderDrawn, 0);
             EXPECT_EQ(box.m_nReadOnly, ES_READONLY);
             EXPECT_EQ(box.m_bUseColors, 1);
         }},
        {"number edit version 0", [] { return new CEditLongOb; },
         [&](CArchive& ar) {
             // Two tags follow one another in this part: version 2 for the edit box fields and,
             // after them, version 0 for the number fields. Each layer counts its versions by
             // itself.
             ar << DWORD(ObjectArchiveTag::kMark | 2);
             editFields(ar, TRUE);
             ar << LONG(0) << LONG(0) << LONG(0) << LONG(0);
             ar << DWORD(ObjectArchiveTag::kMark | 0) << LONG(-3) << LONG(30);
             // Both kinds come before both texts. The -1 marks the maximum as a script, so
             // "Limite()" is kept as its expression while the number 30 is still read as
             // m_lMaximum.
             ar << LONG(CBoundValue::kConstant) << LONG(-1) << CString("-3") << CString("Limite()");
         },
         [](CHyperCtrl& read) {
             auto& box = static_cast<CEditLongOb&>(read);
             EXPECT_EQ(box.m_bUseColors, 0);
             EXPECT_EQ(box.m_lMinimum, -3);
             EXPECT_EQ(box.m_lMaximum, 30);
             EXPECT_TRUE(box.m_bvMinimum.IsConstant());
             EXPECT_EQ(box.m_bvMinimum.GetValueText(), CString("-3"));
             EXPECT_EQ(box.m_bvMinimum.GetLong(), -3);
             EXPECT_TRUE(box.m_bvMaximum.IsScript());
             EXPECT_EQ(box.m_bvMaximum.GetValueText(), CString("Limite()"));
             // Version 0 has neither of these for a bound, so they have to come out as 0 and
             // empty.
             EXPECT_EQ(box.m_bvMaximum.GetSignatureFlag(), 0);
             EXPECT_TRUE(box.m_bvMaximum.GetEventNameMember().IsEmpty());
         }},
        {"number box (decimal) version 0", [] { return new CEditDblOb; },
         [&](CArchive& ar) {
             ar << DWORD(ObjectArchiveTag::kMark | 2);
             editFields(ar, TRUE);
             ar << LONG(0) << LONG(0) << LONG(0) << LONG(0);
             // The limits are stored as binary doubles and once more as texts. 0.5 and -0.5 are
             // exact in binary, which lets the checks below compare with EXPECT_EQ.
             ar << DWORD(ObjectArchiveTag::kMark | 0) << -0.5 << 0.5;
             ar << LONG(CBoundValue::kConstant) << LONG(CBoundValue::kConstant) << CString("-0.5") << CString("0.5");
         },
         [](CHyperCtrl& read) {
             auto& box = static_cast<CEditDblOb&>(read);
             EXPECT_EQ(box.m_dMinimum, -0.5);
             EXPECT_EQ(box.m_dMaximum, 0.5);
             EXPECT_EQ(box.m_bvMaximum.GetDouble(), 0.5);
         }},
    };
    for (const Older& o : older) {
        SCOPED_TRACE(o.what);
        // This box gives just the control part in front of the older bytes; the reading is done by
        // a second, fresh one, so no value can carry over from the writer.
        std::unique_ptr<CHyperCtrl> source(o.make());
        const std::vector<BYTE> bytes = WithOwnPart(*source, o.write);
        std::unique_ptr<CHyperCtrl> read(o.make());
        vtest::Load(*read, bytes);
        o.check(*read);
    }
}

TEST(EditBox, NumberBoxesFormatAndTakeScriptBounds)
{
    vtest::IsolatedSettings settings;
    CEditDblOb number;
    struct Shown {
        const char* variable;
        const char* shown;
    };
    // Zeros at the end of the fraction are cut, but one digit stays behind the point: "3.000000"
    // becomes "3.0", not "3." or "3". A text without a point, such as "7", is left as it is.
    for (const Shown& s : {Shown{"12.500000", "12.5"}, Shown{"3.000000", "3.0"}, Shown{"2.500000", "2.5"},
                           Shown{"-0.125000", "-0.125"}, Shown{"7", "7"}}) {
        SCOPED_TRACE(s.variable);
        EXPECT_EQ(number.FormatValue(s.variable), CString(s.shown));
    }

    // A bound set through a script becomes a constant, printed as the box prints.
    CEditLongOb whole;
    EXPECT_EQ(Put(whole, "MaximumEq", ScriptValue(LONG(250))), S_OK);
    EXPECT_TRUE(whole.m_bvMaximum.IsConstant());
    EXPECT_EQ(whole.m_bvMaximum.GetValueText(), CString("250"));
    EXPECT_EQ(linetest::GetLong(whole, "MaximumEq"), 250);
    // The decimal box keeps its bound with six decimals, "250.000000"; the shortening that
    // FormatValue does for display is not applied to the stored text.
    EXPECT_EQ(Put(number, "MaximumEq", ScriptValue(250.0)), S_OK);
    EXPECT_EQ(number.m_bvMaximum.GetValueText(), CString("250.000000"));
    EXPECT_EQ(Get(number, "MaximumEq").dblVal, 250.0);

    // What a bound expression yields goes into the event table.
    CHyperRecordArray records;
    whole.GetEventTable(records);
    // The last record is read by index, so the size has to be checked first.
    ASSERT_GE(records.GetSize(), 2);
    const auto* last = static_cast<HyperEventRecord*>(records[records.GetSize() - 1]);
    // The record points at the box's own bound member, not at a copy, so it may be used only while
    // `whole` exists.
    EXPECT_EQ(last->value, &whole.m_bvMaximum);
    EXPECT_EQ(last->eventNameId, kIdsPropMaximumEq);
    // 3 is VT_I4 for the whole-number box; the decimal box below gives 5, VT_R8.
    EXPECT_EQ(last->returnType, 3);
    CHyperRecordArray numberRecords;
    number.GetEventTable(numberRecords);
    EXPECT_EQ(static_cast<HyperEventRecord*>(numberRecords[numberRecords.GetSize() - 1])->returnType, 5);

    // The value types the ValueID list offers.
    EXPECT_EQ(CEditCtrlOb().GetValueType(), 31);
    EXPECT_EQ(whole.GetValueType(), 8);
    EXPECT_EQ(number.GetValueType(), 2);
    EXPECT_EQ(CMLEditOb().GetValueType(), 16);
}
