// The combo boxes and list boxes of a form: their archives in every layout,
// how a list text fills the window and loses a line, their windows at run
// time driven by real input (a choice reaching its variable at the next
// saving exchange, a data list giving away its chosen line), their script
// members on the live window, and their design images as reviewed.

#include "forms/objects/ComboOb.h"
#include "forms/objects/ListBoxOb.h"

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/views/ControlPeers.h"
#include "tests/forms/objects/LineScriptCalls.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/GuiApplication.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/core/WinDefs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using linetest::Call;
using linetest::Get;
using linetest::GetLong;
using linetest::Put;

namespace {

// The object's control part (form-object part, Group, TabStop), then what
// `write` adds: an older layout of the class's own fields.
std::vector<unsigned char> OlderPart(CHyperCtrl& object, const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified call writes the form-object part alone. The control's own Serialize would
        // go on with the current layout, so Group and TabStop are written by hand after it.
        object.CHyperOb::Serialize(ar);
        ar << LONG(object.m_nGroup) << LONG(object.m_nTabStop);
        write(ar);
        // The archive buffers what it writes, so it is closed before the bytes are taken from the
        // file.
        ar.Close();
    }
    const std::vector<BYTE> bytes = file.Data();
    return {bytes.begin(), bytes.end()};
}

// A method called with its arguments (first to last).
ScriptValue CallWith(CScriptObjectBase& object, const char* name, std::vector<ScriptValue> args)
{
    // This differs from linetest::Call in taking values of mixed types, which InsertString needs
    // for its index and text.
    DISPID id = 0;
    ScriptValue result;
    if (FAILED(object.GetIDsOfNames(name, &id))) {
        ADD_FAILURE() << "no member " << name;
        return result;
    }
    // Invoke expects the arguments last first, so InsertString(0, "first") travels as "first",
    // then 0.
    std::vector<ScriptValue> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXPECT_EQ(object.Invoke(id, DISPATCH_METHOD, params, &result, nullptr), S_OK) << name;
    return result;
}

// The value goes through the interpreter's own conversion, so the tests can compare results of any
// kind with plain literals.
std::string Text(const ScriptValue& value)
{
    CString text;
    ScriptToString(value, &text);
    return text.ToUtf8();
}

// A font as files wrote it before it had a tag: height, weight, italic,
// underline, pitch and family, face.
void OldFont(CArchive& ar, LONG height, LONG weight, const char* face)
{
    // The casts set the width on disk: two fields of 4 bytes, three of 1, then the face as a
    // string. The reader has no tag to go by, so the widths must stay as they are.
    ar << height << weight << BYTE(0) << BYTE(0) << BYTE(34) << CString(face);
}

// The record is handed over to the combo's list and not deleted here. A window that is already
// running does not get the new choice from this; the test that adds one later starts the run
// again.
void AddChoice(CComboOb& combo, const char* text, DWORD value)
{
    auto* record = new CChoiceRecord(CString(text), value);
    combo.m_items.AddItem(record);
}

// --- archives ---

struct ArchiveCase {
    const char* name;
    std::function<CHyperCtrl*()> make;                         // the object read into
    // Gets a new object of the class under test, which supplies the base part, and returns the
    // complete old record.
    std::function<std::vector<unsigned char>(CHyperCtrl&)> bytes;
    // The checks cast without testing the type, so each must belong to the class that make creates
    // in the same row.
    std::function<void(CHyperCtrl&)> check;
};

TEST(ListControls, ArchivesReadEveryLayout)
{
    CHyperLogFont font;
    // Height -13, weight 700 and the face match the untagged font written further down, so a
    // single check of the weight covers both font layouts.
    font.SetFromString("-13,0,0,0,700,0,0,0,0,1,2,1,34,Arial");
    // Builds a combo record from two choices, the marker and the version. Version -1 with the
    // marker gives marker, accelerator and old font; version 1 gives tag, accelerator, colours and
    // tagged font; version -1 without the marker starts straight with the old font.
    const auto oldCombo = [&](CHyperCtrl& object, bool marker, int version) {
        return OlderPart(object, [&](CArchive& ar) {
            if (version >= 0)
                ar << DWORD(0xBACDCD00u | static_cast<DWORD>(version));
            if (marker)
                ar << DWORD(0x22222222u);
            // The accelerator needs something in front of it, the tag or the marker. With neither
            // it is left out, and the reader is expected to give 0.
            if (marker || version >= 0)
                ar << LONG('K');
            // The flag 0 means that the two colours after it count. The first of them is the
            // background, as the check for 0x00FF00 shows.
            if (version >= 1)
                ar << LONG(0) << DWORD(0x00FF00) << DWORD(0x0000FF);
            if (version >= 0) {
                // Serialize works on a copy, which leaves the font shared by the cases as it was
                // set.
                CHyperLogFont copy = font;
                copy.Serialize(ar);
            } else {
                OldFont(ar, -13, 700, "Arial");
            }
            ar << LONG(0x40);
            // A throwaway combo is the easiest way to get a list of choices into its archived
            // form; it takes its record with it when it goes.
            CComboOb items;
            AddChoice(items, "five", 5);
            items.m_items.Serialize(ar);
            ar << WORD(7);
        });
    };
    // Returns a check to run on the object that was read. Sort and type are not in these older
    // records, so the values passed for them are what the reader has to fill in; the extra style,
    // the dropped count and the one choice come from the record.
    const auto comboIs = [](int accel, int useColors, int sort, int type) {
        return [=](CHyperCtrl& object) {
            auto& combo = static_cast<CComboOb&>(object);
            EXPECT_EQ(combo.m_nAccelerator, accel);
            EXPECT_EQ(combo.m_nUseColors, useColors);
            EXPECT_EQ(combo.m_nSort, sort);
            EXPECT_EQ(combo.m_nComboType, type);
            EXPECT_EQ(combo.m_nExtraStyle, 0x40);
            EXPECT_EQ(combo.m_nNumDropped, 7);
            // A failed ASSERT leaves this lambda and no more, which is enough to keep GetRecord(0)
            // from running on an empty list.
            ASSERT_EQ(combo.m_items.GetCount(), 1);
            EXPECT_EQ(combo.m_items.GetRecord(0)->m_dwValue, 5u);
            EXPECT_EQ(combo.m_font.GetLogFont()->lfWeight, 700);
            // Stored colours show up when the flag is 0. In the other cases none were written, and
            // the background has to read as -1.
            if (useColors == 0)
                EXPECT_EQ(combo.m_crBack, 0x00FF00u);
            else
                EXPECT_EQ(combo.m_crBack, static_cast<COLORREF>(-1));
        };
    };
    // Builds a list box record that grows with the version: colours from 1, a border field at the
    // end from 2, and the item text from 3. Version -1 has no tag and uses the old font.
    const auto oldList = [](CHyperCtrl& object, int version) {
        return OlderPart(object, [&](CArchive& ar) {
            if (version >= 0)
                ar << DWORD(0xBACDCD00u | static_cast<DWORD>(version));
            // The text stands before the accelerator and not at the end, so a reader must know the
            // version before it takes the first field.
            if (version >= 3)
                ar << CString("a\r\nb");
            ar << LONG('L');
            if (version >= 1)
                ar << LONG(0) << DWORD(0x00FF00) << DWORD(0x0000FF);
            if (version >= 0) {
                CHyperLogFont none;
                none.Serialize(ar);
            } else {
                OldFont(ar, 0, 0, "");
            }
            // spare, extra style, Sort, scroll bars, tab stops, keys
            ar << LONG(0) << LONG(0x40) << LONG(2) << LONG(0x100000) << LONG(0x200000) << LONG(0x80) << LONG(0);
            // Records without this field are expected to read with the border on, 0x800000. Here 0
            // is written, so a border that stays on would show that the field was missed.
            if (version >= 2)
                ar << LONG(0);
        });
    };
    // Three values vary between the versions and are passed in. The rest are the fixed numbers
    // that oldList writes, in the same order, so a field read out of step fails here.
    const auto listIs = [](const char* items, int useColors, int border) {
        return [=](CHyperCtrl& object) {
            auto& list = static_cast<CListBoxOb&>(object);
            EXPECT_EQ(list.m_strItems, CString(items));
            EXPECT_EQ(list.m_nAccelerator, 'L');
            EXPECT_EQ(list.m_nUseColors, useColors);
            EXPECT_EQ(list.m_nSpare, 0);
            EXPECT_EQ(list.m_nExtraStyle, 0x40);
            EXPECT_EQ(list.m_nSort, 2);
            EXPECT_EQ(list.m_nHorizontalScroll, 0x100000);
            EXPECT_EQ(list.m_nVerticalScroll, 0x200000);
            EXPECT_EQ(list.m_nUseTabstops, 0x80);
            EXPECT_EQ(list.m_nWantKeyInput, 0);
            EXPECT_EQ(list.m_nBorderDrawn, border);
        };
    };
    const std::vector<ArchiveCase> cases = {
        {"untagged combo with the marker", [] { return new CComboOb; },
         [&](CHyperCtrl& o) { return oldCombo(o, true, -1); }, comboIs('K', 1, 0, 3)},
        {"untagged combo without the marker", [] { return new CComboOb; },
         [&](CHyperCtrl& o) { return oldCombo(o, false, -1); },
         [&](CHyperCtrl& o) {
             // No accelerator was written, so it must be 0. The 7 is the last field of the record,
             // and reading it correctly shows that the reader stayed in step over the gap.
             EXPECT_EQ(static_cast<CComboOb&>(o).m_nAccelerator, 0);
             EXPECT_EQ(static_cast<CComboOb&>(o).m_nNumDropped, 7);
         }},
        {"combo version 0", [] { return new CComboOb; }, [&](CHyperCtrl& o) { return oldCombo(o, false, 0); },
         comboIs('K', 1, 0, 3)},
        {"combo version 1", [] { return new CComboOb; }, [&](CHyperCtrl& o) { return oldCombo(o, false, 1); },
         comboIs('K', 0, 0, 3)},
        {"untagged list box", [] { return new CListBoxOb; }, [&](CHyperCtrl& o) { return oldList(o, -1); },
         listIs("", 1, 0x800000)},
        {"list box version 1", [] { return new CListBoxOb; }, [&](CHyperCtrl& o) { return oldList(o, 1); },
         listIs("", 0, 0x800000)},
        {"list box version 2", [] { return new CListBoxOb; }, [&](CHyperCtrl& o) { return oldList(o, 2); },
         listIs("", 0, 0)},
        {"list box version 3", [] { return new CListBoxOb; }, [&](CHyperCtrl& o) { return oldList(o, 3); },
         listIs("a\r\nb", 0, 0)},
        {"untagged data combo", [] { return new CComboRt; },
         [&](CHyperCtrl& o) {
             auto bytes = oldCombo(o, true, -1);
             // The archive is already closed, so the run-time class's own fields are appended by
             // hand as 32-bit words, lowest byte first: 7 becomes 07 00 00 00. In order they are
             // the selected value, the value id and the help button.
             for (DWORD word : {7u, 12u, 1u})
                 for (int i = 0; i < 4; ++i)
                     bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
             return bytes;
         },
         [](CHyperCtrl& o) {
             auto& combo = static_cast<CComboRt&>(o);
             EXPECT_EQ(combo.m_dwSelValue, 7u);
             EXPECT_EQ(combo.m_nValueID, 12);
             EXPECT_EQ(combo.m_nHelpHotButton, 1);
         }},
        {"untagged data list", [] { return new CListBoxRt; },
         [&](CHyperCtrl& o) {
             auto bytes = oldList(o, -1);
             // In order these are the list id, the value id, the spare value, the remove flag and
             // the change flag. The 9 in the spare place shows that the field is read and not
             // skipped.
             for (DWORD word : {3u, 4u, 9u, 1u, 0u})
                 for (int i = 0; i < 4; ++i)
                     bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
             return bytes;
         },
         [](CHyperCtrl& o) {
             auto& list = static_cast<CListBoxRt&>(o);
             EXPECT_EQ(list.m_nListID, 3);
             EXPECT_EQ(list.m_nValueID, 4);
             EXPECT_EQ(list.m_nSpareValue, 9);
             EXPECT_EQ(list.m_nRemoveSelection, 1);
             EXPECT_EQ(list.m_nDoLbnChange, 0);
         }},
    };
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One object lends its base part to the bytes and a second, new one reads them, so nothing
        // set while writing can make the check pass.
        std::unique_ptr<CHyperCtrl> writer(c.make());
        const std::vector<unsigned char> bytes = c.bytes(*writer);
        std::unique_ptr<CHyperCtrl> read(c.make());
        // A reader that runs past the end of the bytes ends in an archive exception; this reports
        // it under the case's name, and the other cases still run.
        EXPECT_NO_THROW(vtest::Load(*read, bytes));
        c.check(*read);
    }
}

TEST(ListControls, CurrentLayoutsRoundTrip)
{
    auto combo = std::make_unique<CComboRt>();
    combo->m_nAccelerator = 'C';
    combo->m_nUseColors = 0;
    combo->m_crBack = RGB(1, 2, 3);
    combo->m_nNumDropped = 70000; // 16 bits in the file
    combo->m_nSort = CComboOb::kSortStyle;
    combo->m_nComboType = CComboOb::kDropDown;
    AddChoice(*combo, "five", 5);
    // All 32 bits are set, so a value cut short or clamped on its way through the file would be
    // noticed.
    AddChoice(*combo, "minus one", 0xFFFFFFFFu);
    combo->m_dwSelValue = 5;
    combo->m_nValueID = 21;
    combo->m_nHelpHotButton = 1;

    auto list = std::make_unique<CListBoxRt>();
    list->m_strItems = "one\r\ntwo";
    list->m_nBorderDrawn = 0;
    list->m_nVerticalScroll = CListBoxOb::kVScrollStyle;
    list->m_nListID = 3;
    list->m_nValueID = 4;
    list->m_nRemoveSelection = 1;
    list->m_nDoLbnChange = 0;

    // Both objects are handled through their common base, so they go through the same steps. The
    // list holds plain pointers, and the two smart pointers above keep ownership.
    for (CHyperCtrl* object : std::initializer_list<CHyperCtrl*>{combo.get(), list.get()}) {
        SCOPED_TRACE(object->GetRuntimeClass()->m_lpszClassName);
        const std::vector<unsigned char> bytes = vtest::Store(*object);
        // The runtime class creates an object of the same concrete class, so the fields that the
        // run-time classes add are read too. The new object belongs to the caller.
        std::unique_ptr<CHyperCtrl> read(static_cast<CHyperCtrl*>(object->GetRuntimeClass()->CreateObject()));
        vtest::Load(*read, bytes);
        // This holds although the combo's 70000 is cut when it is stored: the value read back is
        // smaller, but its 16 bits are the same.
        EXPECT_EQ(vtest::Store(*read), bytes);
        std::unique_ptr<CHyperCtrl> copy(static_cast<CHyperCtrl*>(object->GetRuntimeClass()->CreateObject()));
        // CopyFrom is checked by storing the copy: a field it forgets keeps its default and shows
        // up in the bytes wherever the test set another value.
        copy->CopyFrom(read.get());
        EXPECT_EQ(vtest::Store(*copy), bytes) << "a copy holds every archived field";
    }
    CComboRt read;
    vtest::Load(read, vtest::Store(*combo));
    // The expected number is 4464, which is 70000 less 65536. Unlike a line's arrowhead height,
    // the count wraps and is not held at the top.
    EXPECT_EQ(read.m_nNumDropped, 70000 & 0xFFFF);
    EXPECT_EQ(read.m_items.GetRecord(1)->m_dwValue, 0xFFFFFFFFu);
}

TEST(ListControls, NewObjectsTakeTheirDefaults)
{
    vtest::CFormViewDouble view;
    auto* combo = new CComboOb;
    // No rectangle is given, so the size checked below is the one that InitNew chooses.
    view.AddObject(combo, nullptr, TRUE);
    combo->InitNew();
    EXPECT_EQ(combo->GetDrawRect(), CRect(0, 0, 120, 24));
    EXPECT_EQ(combo->m_nComboType, CComboOb::kDropList);
    EXPECT_EQ(combo->m_nNumDropped, 2);
    EXPECT_EQ(combo->m_nUseColors, 1);
    EXPECT_EQ(combo->m_items.GetCount(), 0);
    // The minimum height follows the item height, so the expected sizes below use it instead of a
    // fixed number.
    EXPECT_EQ(combo->GetGeometry()->m_sizeMin.cy, combo->m_nItemHeight + 8);
    // The height locks to the font's on the corner and edge handles.
    struct Resize {
        int handle;
        CRect proposed;
        CRect expected;
        BOOL kept;
    };
    const int h = combo->GetGeometry()->m_sizeMin.cy;
    // Handle 6 keeps the top and pulls the bottom to the locked height. Handle 4 keeps the bottom
    // at 24 and moves the top to 24 - h. Handle 5 refuses but leaves the rectangle alone, and
    // handle 2, which changes just the width, accepts the proposal.
    for (const Resize& c : {Resize{6, CRect(0, 0, 120, 60), CRect(0, 0, 120, h), FALSE},
                            Resize{4, CRect(0, -40, 120, 24), CRect(0, 24 - h, 120, 24), FALSE},
                            Resize{5, CRect(0, 0, 200, 60), CRect(0, 0, 200, 60), FALSE},
                            Resize{2, CRect(0, 0, 150, h), CRect(0, 0, 150, h), TRUE}}) {
        // OnResizing corrects the rectangle in place, so it works on a copy and the table stays as
        // written.
        CRect r = c.proposed;
        EXPECT_EQ(combo->OnResizing(c.handle, &r), c.kept) << c.handle;
        EXPECT_EQ(r, c.expected) << c.handle;
    }

    auto* list = new CListBoxOb;
    // The code is set before InitNew because the check further down offers this same text to
    // SetText and expects it to be turned away.
    list->m_strObjectCode = "ListBox1";
    view.AddObject(list, nullptr, TRUE);
    list->InitNew();
    EXPECT_EQ(list->GetDrawRect(), CRect(0, 0, 100, 80));
    EXPECT_EQ(list->m_nBorderDrawn, CListBoxOb::kBorderStyle);
    EXPECT_EQ(list->m_nWantKeyInput, CListBoxOb::kWantKeysStyle);
    EXPECT_EQ(list->m_nUseColors, 1);
    // A new list box does not take its code as its first line.
    list->SetText("ListBox1");
    EXPECT_TRUE(list->m_strItems.IsEmpty());
    list->SetText("a\r\nb");
    EXPECT_EQ(list->m_strItems, CString("a\r\nb"));
    // The bits in 0x30000 are masked out, so the check does not depend on them; the rest of the
    // style must match exactly.
    EXPECT_EQ(list->GetWindowStyle() & ~0x30000u, 0x50800001u);
}

// The properties each class adds after the control base's, and the values
// of their choices.
TEST(ListControls, PropertiesFollowTheControlBase)
{
    // GetProperties fills the array with new descriptors, and a CObArray does not delete what it
    // points to, so each one is freed once its id has been noted.
    const auto ids = [](CHyperOb& object) {
        CObArray list;
        object.GetProperties(list, 1);
        std::vector<UINT> out;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            auto* prop = static_cast<CPropOb*>(list.GetAt(i));
            out.push_back(prop->m_nPropId);
            delete prop;
        }
        return out;
    };
    CHyperCtrl base;
    // The common ids are asked from a plain control instead of being written out, so a property
    // added to the control base does not break the four comparisons.
    const std::vector<UINT> common = ids(base);
    struct Case {
        CHyperOb* object;
        std::vector<UINT> added;
    };
    CComboOb combo;
    CComboRt comboRt;
    CListBoxOb list;
    CListBoxRt listRt;
    // The lists are compared element by element, so the order counts as well as the ids.
    const std::vector<UINT> comboIds = {27235, 27324, 27280, 27281, 27332, 27236};
    const std::vector<UINT> listIds = {27235, 27324, 27322, 27332, 27318, 27319, 27333, 27334, 27157};
    // The run-time classes put their own ids after those of the design class, so their lists are
    // built by appending.
    std::vector<UINT> comboRtIds = comboIds;
    comboRtIds.insert(comboRtIds.end(), {27234, 27184});
    std::vector<UINT> listRtIds = listIds;
    listRtIds.insert(listRtIds.end(), {27336, 27338, 27184});
    for (const Case& c : {Case{&combo, comboIds}, Case{&comboRt, comboRtIds}, Case{&list, listIds},
                          Case{&listRt, listRtIds}}) {
        SCOPED_TRACE(c.object->GetRuntimeClass()->m_lpszClassName);
        std::vector<UINT> expected = common;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(ids(*c.object), expected);
    }
    struct Choices {
        CHyperOb* object;
        UINT id;
        int yes;
    };
    // Each of these properties offers two choices, and the second carries the number that goes
    // into the field. The number belongs to the class and not to the id: 27332 stands for 0x100 in
    // a combo but for 2 in a list box.
    for (const Choices& c : {Choices{&combo, 27332, 0x100}, Choices{&combo, 27236, 3}, Choices{&list, 27332, 2},
                             Choices{&list, 27322, 0x800000}, Choices{&list, 27318, 0x100000},
                             Choices{&list, 27319, 0x200000}, Choices{&list, 27333, 0x80},
                             Choices{&list, 27334, 0x400}}) {
        // The descriptor belongs to the caller. The cast is checked before use, since an id that
        // gives another kind of descriptor would yield null.
        std::unique_ptr<CPropOb> prop(c.object->CreateProperty(c.id, 1));
        auto* choice = dynamic_cast<CPropCombo*>(prop.get());
        ASSERT_NE(choice, nullptr) << c.id;
        ASSERT_EQ(choice->m_choices.GetSize(), 2) << c.id;
        EXPECT_EQ(choice->m_choices.GetChoice(1)->m_nData, c.yes) << c.id;
    }
    std::unique_ptr<CPropOb> accelerators(combo.CreateProperty(27235, 1));
    EXPECT_EQ(static_cast<CPropCombo*>(accelerators.get())->m_choices.GetSize(), 69);
    std::unique_ptr<CPropOb> dropped(combo.CreateProperty(27281, 1));
    EXPECT_EQ(static_cast<CPropInt*>(dropped.get())->m_nMax, 1000);
}

TEST(ListControls, ChoiceTextsChangeTextsOnly)
{
    CComboOb combo;
    AddChoice(combo, "five", 5);
    AddChoice(combo, "seven", 7);
    CStringArray texts;
    EXPECT_EQ(combo.GetChoiceTexts(texts), 2);
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_EQ(texts.GetAt(1), CString("seven"));
    // Fewer texts than choices, then more: values and count stay.
    for (const std::vector<const char*>& given : {std::vector<const char*>{"cinq"},
                                                  std::vector<const char*>{"V", "VII", "IX"}}) {
        CStringArray replacement;
        for (const char* text : given)
            replacement.Add(CString(text));
        // In the first round "cinq" replaces "five" and "seven" stays. In the second "V" and "VII"
        // replace both, and "IX" has no choice to go to and is dropped.
        combo.SetChoiceTexts(replacement);
        ASSERT_EQ(combo.m_items.GetCount(), 2);
        EXPECT_EQ(combo.m_items.GetRecord(0)->m_strText, CString(given[0]));
        EXPECT_EQ(combo.m_items.GetRecord(1)->m_dwValue, 7u);
    }
    // Checked after the loop because the second choice gets a new text in the second round alone.
    EXPECT_EQ(combo.m_items.GetRecord(1)->m_strText, CString("VII"));
}

// --- the list text ---

TEST(ListControls, ListTextSplitsAndLosesALine)
{
    struct Removal {
        const char* text;
        const char* item;
        BOOL removed;
        const char* after;
    };
    // A line goes together with the break after it; the last line has none, so the break before it
    // stays behind. The match takes whole lines, so "tw" does not remove "two". Where nothing is
    // removed the text stays as it was.
    for (const Removal& c : {Removal{"one\r\ntwo\r\nthree", "two", TRUE, "one\r\nthree"},
                             Removal{"one\r\ntwo\r\nthree", "three", TRUE, "one\r\ntwo\r\n"},
                             Removal{"one\r\ntwo\r\n", "one", TRUE, "two\r\n"},
                             Removal{"one\r\ntwo", "tw", FALSE, "one\r\ntwo"},
                             Removal{"\r\none", "one", FALSE, "\r\none"},
                             Removal{"", "", FALSE, ""}}) {
        // RemoveListItem edits the string it is given, so the result and the text are checked
        // separately.
        CString text(c.text);
        EXPECT_EQ(RemoveListItem(text, CString(c.item)), c.removed) << c.text << " - " << c.item;
        EXPECT_EQ(text, CString(c.after)) << c.text << " - " << c.item;
    }
}

// A running form in a window, with a server of variables whose changes
// the controls may make or not.
class CGuiServer : public CHyperServer {
public:
    // Values read as set only under a clock.
    LONG GetClock() override { return 100; }
    // The two answers are handed over as member function pointers cast to the server's callback
    // type. The cast holds because the server they are called on is a CGuiServer; keep the
    // signatures in step with that type.
    BOOL Always() { return TRUE; }
    BOOL Never() { return FALSE; }
};

// Counts the reports that objects make to their view and passes them on, so the form behaves as it
// would with the plain double.
class CCountingView : public vtest::CFormViewDouble {
public:
    void OnValueChanged(CHyperOb* object) override
    {
        ++m_nChanges;
        CFormViewDouble::OnValueChanged(object);
    }
    int m_nChanges = 0;
};

// SetUp opens an empty form joined to a server. A test then registers variables, adds controls and
// starts the run, and looks up the control windows after that. From there it works them with real
// mouse and key messages and calls Save when the variables are to follow.
class RunningLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application comes first because the windows depend on it. A failed ASSERT in SetUp
        // keeps the test body from running, so the tests can use the view without checking it.
        EnsureGuiApplication();
        ASSERT_TRUE(m_parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        m_view = new CCountingView;
        ASSERT_TRUE(m_view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 1));
        m_view->SetServer(&m_server);
        // Nothing records by itself: the test asks for the saving exchange.
        m_view->GetFormOb()->m_nAutoRecord = 2;
    }
    void TearDown() override
    {
        // The order matters: the run ends while the server is still there, then the view lets go
        // of the server, and at last the window is destroyed and the view with it. The server is a
        // member and outlives all three steps.
        m_view->StopRun(FALSE);
        m_view->SetServer(nullptr);
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
    }
    // Adds an object to the view, which keeps it, and returns it with its own type so that a test
    // can set fields directly. Codes are numbered as Control1, Control2 and so on, so no two
    // objects share one.
    template <class T>
    T* Add(T* object, const CRect& place)
    {
        m_view->AddObject(object, &place, TRUE, TRUE);
        object->m_strObjectCode.Format("Control%d", ++m_nObjects);
        object->RecalcRect();
        return object;
    }
    // Registers a variable under the id that controls name in their value or list id. The flag
    // picks the callback that says whether controls may change it, and the server holds the
    // variable from here on.
    template <class Var>
    Var* Variable(WORD id, BOOL settable = TRUE)
    {
        auto* variable = new Var;
        m_server.RegisterVariable(variable, id, 1, -1,
                                  static_cast<VarServerCallback>(settable ? &CGuiServer::Always : &CGuiServer::Never));
        return variable;
    }
    // TRUE makes this a saving exchange, which carries values from the controls to the variables.
    // The tests call it by hand to look at a variable both before and after.
    void Save()
    {
        CDataExchange dx(m_view, TRUE);
        m_view->DoDataExchange(&dx);
    }
    // Keys go to the window with the focus, and focus can arrive late, so this pumps messages
    // until it is there or two seconds have passed. Bringing the form to the front comes first,
    // because a window in the background may not get the focus.
    void Focus(CWnd* window)
    {
        m_parent.SetForegroundWindow();
        window->SetFocus();
        CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == window; }, 2000);
    }

    CWnd m_parent;
    CCountingView* m_view = nullptr; // deleted with its window
    CGuiServer m_server;
    int m_nObjects = 0;
};

TEST_F(RunningLists, AComboOnAVariableSelectsItsChoiceAndWritesThePickedOne)
{
    // The 7 is both the variable's id and its value here. The value is what selects: it matches
    // the choice that holds 7, which is at index 1.
    CVarLong* variable = Variable<CVarLong>(7);
    variable->SetValue(7);
    auto* combo = Add(new CComboRt, CRect(20, 20, 160, 44));
    AddChoice(*combo, "five", 5);
    AddChoice(*combo, "seven", 7);
    combo->m_nValueID = 7;
    ASSERT_TRUE(m_view->StartRun(FALSE));
    CComboBox* window = ControlWindowOf<CComboBox>(combo->GetComboWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetCurSel(), 1);
    EXPECT_EQ(combo->m_strSelText, CString("seven"));
    EXPECT_TRUE(window->IsWindowEnabled());

    // The user picks the first choice; the variable follows at the next save.
    Focus(window);
    // The key moves from index 1 to index 0, whose choice holds 5.
    CUiTestDriver::SendKey(*window, VK_UP);
    EXPECT_EQ(window->GetCurSel(), 0);
    EXPECT_EQ(combo->m_dwSelValue, 5u);
    EXPECT_EQ(variable->GetValue(FALSE), 7);
    Save();
    EXPECT_EQ(variable->GetValue(FALSE), 5);

    // A choice of -1 reaches a long variable as -1, and comes back.
    AddChoice(*combo, "minus one", 0xFFFFFFFFu);
    // The run is started again to get the third choice into the window, and the window pointer is
    // fetched anew because the earlier one belongs to the first run.
    ASSERT_TRUE(m_view->StartRun(FALSE));
    window = ControlWindowOf<CComboBox>(combo->GetComboWindow());
    // As a 32-bit pattern -1 equals the 0xFFFFFFFF stored with the choice, so index 2 is selected.
    Put(*combo, "Value", LONG(-1));
    EXPECT_EQ(window->GetCurSel(), 2);
    Save();
    EXPECT_EQ(variable->GetValue(FALSE), -1);
    // PrepareRun takes the value from the variable again, which tests the way back from -1 to
    // 0xFFFFFFFF.
    combo->PrepareRun();
    EXPECT_EQ(combo->m_dwSelValue, 0xFFFFFFFFu);
}

TEST_F(RunningLists, AComboFollowsItsVariablesPermissionAndAValueNoChoiceHas)
{
    CVarLong* locked = Variable<CVarLong>(8, FALSE);
    // The test sets the value on the variable itself; the refusing callback is there for changes
    // that come from controls.
    locked->SetValue(9);
    auto* combo = Add(new CComboRt, CRect(20, 20, 160, 44));
    AddChoice(*combo, "five", 5);
    combo->m_nValueID = 8;
    ASSERT_TRUE(m_view->StartRun(FALSE));
    CComboBox* window = ControlWindowOf<CComboBox>(combo->GetComboWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsWindowEnabled()) << "a read-only variable";
    EXPECT_EQ(window->GetCurSel(), -1) << "no choice holds 9";
    EXPECT_TRUE(combo->m_strSelText.IsEmpty());
}

TEST_F(RunningLists, TheHelpButtonNarrowsTheWindowAndOpensTheVariablesTopic)
{
    auto* combo = Add(new CComboRt, CRect(20, 20, 180, 44));
    combo->m_nHelpHotButton = 1;
    combo->m_nValueID = 12;
    // The help flag was set after Add had recalculated the object, so it is done again to make
    // room for the button before the window is created.
    combo->RecalcRect();
    ASSERT_TRUE(m_view->StartRun(FALSE));
    CComboBox* window = ControlWindowOf<CComboBox>(combo->GetComboWindow());
    ASSERT_NE(window, nullptr);
    CRect placed;
    window->GetWindowRect(&placed);
    // The object is 180 - 20 = 160 wide, and the window gets that less the strip for the button.
    EXPECT_EQ(placed.Width(), 160 - CComboRt::kHelpButtonWidth);
    ASSERT_NE(combo->GetHotSpots(), nullptr);
    ASSERT_EQ(combo->GetHotSpots()->GetSize(), 1);
    CRect button;
    static_cast<CHotSpotOb*>(combo->GetHotSpots()->GetAt(0))->GetRect(&button);
    // One rectangle is in screen coordinates and the other in the view's. They can be compared
    // because the form stands at the screen's origin and the view at the form's.
    EXPECT_GE(button.left, placed.right - 20 - 1) << "on the strip the window leaves";

    // Help requests are recorded by the application.
    std::unique_ptr<CWinApp> app;
    // There is one application object per process. A test run before this one may have left it in
    // place, so a new one is made if none exists, and just that one is destroyed at the end.
    if (!AfxGetApp())
        app = std::make_unique<CWinApp>("ListControls");
    // Requests from earlier tests would spoil the count of one below.
    AfxGetApp()->ClearHelpRequests();
    CUiTestDriver::SendMouse(*m_view, CUiTestDriver::Mouse::LeftDown, button.CenterPoint());
    CUiTestDriver::SendMouse(*m_view, CUiTestDriver::Mouse::LeftUp, button.CenterPoint());
    ASSERT_EQ(AfxGetApp()->GetHelpRequests().size(), 1u);
    // The topic number is the variable's id, 12, added to a fixed base.
    EXPECT_EQ(AfxGetApp()->GetHelpRequests()[0].data, 0x30000u + 12);
    EXPECT_EQ(AfxGetApp()->GetHelpRequests()[0].command, HELP_CONTEXT);
}

TEST_F(RunningLists, ComboScriptMembersWorkOnTheWindow)
{
    auto* combo = Add(new CComboOb, CRect(20, 20, 160, 44));
    AddChoice(*combo, "five", 5);
    AddChoice(*combo, "seven", 7);
    auto* edit = Add(new CComboOb, CRect(20, 60, 160, 84));
    // The type is set before the run because it decides how the window is created.
    edit->m_nComboType = CComboOb::kDropDown;
    // With no window to ask, the count is -1, which tells it apart from an empty list with 0.
    EXPECT_EQ(GetLong(*combo, "GetNumItems"), -1) << "no window yet";
    EXPECT_EQ(GetLong(*combo, "Value"), 0);
    ASSERT_TRUE(m_view->StartRun(FALSE));

    // Setting the value selects its choice and tells the view; the same value again tells nothing.
    int changes = m_view->m_nChanges;
    Put(*combo, "Value", LONG(7));
    EXPECT_EQ(GetLong(*combo, "Selection"), 1);
    EXPECT_EQ(GetLong(*combo, "Value"), 7);
    EXPECT_EQ(m_view->m_nChanges, changes + 1);
    Put(*combo, "Value", LONG(7));
    EXPECT_EQ(m_view->m_nChanges, changes + 1);
    // A value no choice holds clears the choice and still tells the view.
    Put(*combo, "Value", LONG(6));
    // No choice holds 6. The earlier selection is cleared rather than kept, and this counts as a
    // change, so the total rises to two.
    EXPECT_EQ(GetLong(*combo, "Selection"), -1);
    EXPECT_EQ(combo->m_dwSelValue, CComboOb::kNoSelection);
    EXPECT_EQ(m_view->m_nChanges, changes + 2);

    // The result is the index of the new item, 2 after the two designed ones.
    EXPECT_EQ(CallWith(*combo, "AddString", {ScriptValue("nine")}).lVal, 2);
    EXPECT_EQ(GetLong(*combo, "GetNumItems"), 3);
    EXPECT_EQ(Text(Call(*combo, "GetText", {2})), "nine");
    EXPECT_EQ(Text(Call(*combo, "GetText", {5})), "");
    EXPECT_EQ(Text(Call(*combo, "GetText", {-1})), "") << "a drop-down list has no edit field";
    Put(*combo, "Selection", LONG(0));
    EXPECT_EQ(Text(Get(*combo, "TextValue")), "five");

    // The drop-down combo box's edit field reads as item -1 and speaks for its object.
    edit->GetComboWindow()->SetWindowText("typed");
    EXPECT_EQ(Text(Call(*edit, "GetText", {-1})), "typed");
    // The first combo is a list without an edit field, so the field's id can belong to the second
    // one alone.
    EXPECT_EQ(m_view->ObjectFromControlId(CComboOb::kEditFieldId), edit);
}

TEST_F(RunningLists, ADataListGivesItsValueTheChosenLineAndItsListTheOthers)
{
    CVarString* items = Variable<CVarString>(3);
    items->SetValue("one\r\ntwo\r\nthree");
    CVarString* value = Variable<CVarString>(4);
    auto* list = Add(new CListBoxRt, CRect(20, 20, 160, 120));
    list->m_nListID = 3;
    list->m_nValueID = 4;
    list->m_nRemoveSelection = 1;
    ASSERT_TRUE(m_view->StartRun(FALSE));
    CListBox* window = ControlWindowOf<CListBox>(list->GetListWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetCount(), 3);
    EXPECT_EQ(window->GetCurSel(), -1) << "an empty value selects nothing";
    // "one" and "two" take 3 characters and 2 for the break each, so the third line starts at 5 +
    // 5 = 10.
    EXPECT_EQ(window->GetItemData(2), 10u) << "each item keeps where its line starts";

    // The user clicks the second line.
    CRect second;
    window->GetItemRect(1, &second);
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftDown, second.CenterPoint());
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftUp, second.CenterPoint());
    EXPECT_EQ(window->GetCurSel(), 1);
    // Both variables change in this one exchange: the value receives the chosen line, and because
    // the remove flag is set the list loses it together with its break.
    Save();
    CString text;
    EXPECT_EQ(*value->GetStringValue(&text, FALSE), CString("two"));
    EXPECT_EQ(*items->GetStringValue(&text, FALSE), CString("one\r\nthree"));
}

TEST_F(RunningLists, ADataListFollowsItsVariablesOrRunsOnItsOwnText)
{
    Variable<CVarString>(3)->SetValue("one\r\ntwo\r\nthree");
    Variable<CVarString>(4)->SetValue("two");
    Variable<CVarString>(5, FALSE)->SetValue("two");
    struct Case {
        const char* name;
        int listId;
        int valueId;
        int expectedCount;
        int expectedSelection;
        BOOL enabled;
    };
    // The first two rows differ in the value variable's permission alone, so that decides whether
    // the window is enabled. The last row names a list but no value, and then the list runs on its
    // own text.
    const std::vector<Case> cases = {{"both variables", 3, 4, 3, 1, TRUE},
                                     {"a read-only value", 3, 5, 3, 1, FALSE},
                                     {"only the list", 3, 0, 2, -1, TRUE}};
    std::vector<CListBoxRt*> lists;
    for (const Case& c : cases) {
        auto* list = Add(new CListBoxRt, CRect(20, 20, 160, 120));
        // The designed text has two lines and the variable three, so the item count tells which of
        // them filled the window.
        list->m_strItems = "designed\r\nitems";
        list->m_nListID = c.listId;
        list->m_nValueID = c.valueId;
        lists.push_back(list);
    }
    // One run serves the three lists, so they are added beforehand and looked up afterwards.
    ASSERT_TRUE(m_view->StartRun(FALSE));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        CListBox* window = ControlWindowOf<CListBox>(lists[i]->GetListWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetCount(), cases[i].expectedCount);
        EXPECT_EQ(window->GetCurSel(), cases[i].expectedSelection);
        EXPECT_EQ(window->IsWindowEnabled(), cases[i].enabled);
    }
}

TEST_F(RunningLists, ListSelectionReportsAndStyleMembers)
{
    auto* list = Add(new CListBoxRt, CRect(20, 20, 160, 120));
    list->m_strItems = "a\r\nb\r\nc\r\n";
    // This must be off before the first click; a script switches it on later, while the list is
    // running.
    list->m_nDoLbnChange = 0;
    ASSERT_TRUE(m_view->StartRun(FALSE));
    CListBox* window = ControlWindowOf<CListBox>(list->GetListWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetCount(), 3) << "a trailing line break adds no item";
    // The second line starts at 3, after "a" and its two-character break.
    EXPECT_EQ(window->GetItemData(1), 3u);
    EXPECT_TRUE(window->GetStyle() & LBS_WANTKEYBOARDINPUT);

    // Without DoLBN_CHANGE a click tells nobody: the text waits for a save.
    const int changes = m_view->m_nChanges;
    CRect first;
    window->GetItemRect(0, &first);
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftDown, first.CenterPoint());
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftUp, first.CenterPoint());
    EXPECT_EQ(m_view->m_nChanges, changes);
    // The window shows the line as chosen, but the object has not taken its text over yet.
    EXPECT_EQ(Text(Get(*list, "Value")), "");
    Put(*list, "DoLBN_CHANGE", LONG(1));
    // The rectangle is used again, now for the third item, which holds "c".
    window->GetItemRect(2, &first);
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftDown, first.CenterPoint());
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftUp, first.CenterPoint());
    EXPECT_EQ(m_view->m_nChanges, changes + 1);
    EXPECT_EQ(Text(Get(*list, "Value")), "c");

    // Style members reach the live window; WantKeyInput goes, as the style comes from the object.
    Put(*list, "Sort", LONG(CListBoxOb::kSortStyle));
    EXPECT_TRUE(window->GetStyle() & LBS_SORT);
    Put(*list, "WantKeyInput", LONG(CListBoxOb::kWantKeysStyle));
    EXPECT_FALSE(window->GetStyle() & LBS_WANTKEYBOARDINPUT);
    // An insertion at a given index does not sort, so the text goes to index 0 although the list
    // now has the sort style.
    EXPECT_EQ(CallWith(*list, "InsertString", {ScriptValue(LONG(0)), ScriptValue("first")}).lVal, 0);
    EXPECT_EQ(Text(Call(*list, "GetText", {0})), "first");
    EXPECT_EQ(Call(*list, "GetCount", {}).lVal, 4);
}

// --- design images ---

TEST(ListControlsPicture, DesignImagesLookAsReviewed)
{
    EnsureGuiApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 340, 220), nullptr, 0));
    auto* view = new vtest::CFormViewDouble; // deleted with its window
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 340, 220), &parent, 1));
    auto* form = new CHyperViewOb; // the view's
    form->m_crColor = RGB(255, 255, 255);
    view->SetFormOb(form);
    // Design mode is switched on before the first object is added, so none of them creates a
    // window and the objects paint themselves.
    view->m_bDesignMode = TRUE;
    const auto add = [&](CHyperOb* object, const CRect& place) {
        view->AddObject(object, &place, TRUE, TRUE);
        object->SetPosition(&place);
        object->RecalcRect();
    };
    // A drop-down list showing its choice; a coloured one with the help button.
    auto* combo = new CComboOb;
    add(combo, CRect(10, 10, 150, 32));
    // There is no window to make a selection in, so the text that the combo shows is set directly.
    combo->m_strSelText = "Choice";
    auto* help = new CComboRt;
    add(help, CRect(10, 45, 150, 67));
    help->m_nHelpHotButton = 1;
    help->m_crBack = RGB(255, 255, 200);
    help->m_crFore = RGB(0, 0, 160);
    help->m_strSelText = "Help";
    // The button was switched on after add had recalculated the object, so its place has to be
    // worked out again.
    help->RecalcRect();
    // A list with both scroll bars and a wrapped line; a borderless one with
    // a vertical bar in system colours.
    auto* both = new CListBoxOb;
    add(both, CRect(170, 10, 330, 110));
    both->m_strItems = "First\r\nSecond line that wraps in the box\r\nThird";
    both->m_nHorizontalScroll = CListBoxOb::kHScrollStyle;
    both->m_nVerticalScroll = CListBoxOb::kVScrollStyle;
    auto* plain = new CListBoxRt;
    add(plain, CRect(10, 90, 150, 200));
    plain->m_strItems = "a\r\nb\r\nc";
    plain->m_nBorderDrawn = 0;
    plain->m_nUseColors = 0;
    plain->m_crBack = RGB(255, 0, 0);
    plain->m_nVerticalScroll = CListBoxOb::kVScrollStyle;
    // A list without any text is painted as well, to fix what an empty one looks like.
    auto* empty = new CListBoxOb;
    add(empty, CRect(170, 130, 330, 200));
    view->Invalidate(TRUE);

    EXPECT_EQ(combo->GetControlWindow(FALSE), nullptr) << "designing, no window is made";
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, std::string(VANDREL_TEST_DATA_DIR) + "/forms/list-controls-design.png",
                                                64, 40, &why))
        << why;
    // This comes last because it deletes the view and the objects with it; the pointers above must
    // not be used afterwards.
    parent.DestroyWindow();
}

// --- fuzz seeds ---

TEST(ListControlsSeeds, FuzzSeedsAreViewPartsTheReaderTakes)
{
    // Kept with the other window controls' seeds.
    const std::string dir = "../form_controls/";
    std::vector<vtest::ObjectSeed> seeds;
    seeds.push_back({dir + "combo.bin", "CComboOb", vtest::SeedViewPart(new CComboOb, [](CHyperOb& placed) {
                         auto& combo = static_cast<CComboOb&>(placed);
                         AddChoice(combo, "five", 5);
                         AddChoice(combo, "seven", 7);
                         combo.m_nAccelerator = 'C';
                         combo.m_nComboType = CComboOb::kDropDown;
                     })});
    seeds.push_back({dir + "combo-untagged.bin", "CComboOb",
                     vtest::ReplacedSeedViewPart(new CComboOb, [](CHyperOb& placed) {
                         // The placed object lends its base part, so the old record keeps the
                         // position the seed view gave it, and the class's own fields follow in
                         // the old layout.
                         return OlderPart(static_cast<CHyperCtrl&>(placed), [](CArchive& ar) {
                             // This is the untagged layout with the marker, the same order that
                             // oldCombo writes for version -1: marker, accelerator, old font,
                             // extra style, choices and dropped count.
                             ar << DWORD(0x22222222u) << LONG('K');
                             OldFont(ar, -11, 400, "Arial");
                             ar << LONG(0);
                             CComboOb items;
                             AddChoice(items, "one", 1);
                             items.m_items.Serialize(ar);
                             ar << WORD(4);
                         });
                     }), false});
    seeds.push_back({dir + "combo-rt.bin", "CComboRt", vtest::SeedViewPart(new CComboRt, [](CHyperOb& placed) {
                         auto& combo = static_cast<CComboRt&>(placed);
                         AddChoice(combo, "five", 5);
                         combo.m_nValueID = 7;
                         combo.m_nHelpHotButton = 1;
                     })});
    seeds.push_back({dir + "listbox.bin", "CListBoxOb", vtest::SeedViewPart(new CListBoxOb, [](CHyperOb& placed) {
                         auto& list = static_cast<CListBoxOb&>(placed);
                         list.m_strItems = "one\r\ntwo\r\nthree";
                         list.m_nVerticalScroll = CListBoxOb::kVScrollStyle;
                     })});
    seeds.push_back({dir + "listbox-untagged.bin", "CListBoxOb",
                     vtest::ReplacedSeedViewPart(new CListBoxOb, [](CHyperOb& placed) {
                         return OlderPart(static_cast<CHyperCtrl&>(placed), [](CArchive& ar) {
                             ar << LONG(0);
                             OldFont(ar, 0, 0, "");
                             // These seven follow the order in oldList: spare, extra style, sort,
                             // the two scroll bars, tab stops and keys. The 2 in third place is
                             // what the check at the end looks for.
                             for (LONG field : {1, 0, 2, 0x100000, 0, 0, 0x400})
                                 ar << field;
                         });
                     }), false});
    seeds.push_back({dir + "listbox-rt.bin", "CListBoxRt", vtest::SeedViewPart(new CListBoxRt, [](CHyperOb& placed) {
                         auto& list = static_cast<CListBoxRt&>(placed);
                         list.m_strItems = "a\r\nb";
                         list.m_nListID = 3;
                         list.m_nValueID = 4;
                         list.m_nRemoveSelection = 1;
                     })});
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        // The seed's name includes the directory, so this text has to match dir above; if the two
        // drift apart the check is silently skipped.
        if (seed.file == "../form_controls/combo-untagged.bin") {
            EXPECT_EQ(static_cast<CComboOb&>(read).m_nAccelerator, 'K');
        }
        if (seed.file == "../form_controls/listbox-untagged.bin") {
            EXPECT_EQ(static_cast<CListBoxOb&>(read).m_nSort, 2);
        }
    });
}

} // namespace
