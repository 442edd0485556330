// Storage option entries (the values of a driver's storage option) and the
// list that shows them.

#include "controls/relational/StorageOptionListBox.h"

#include "records/OptionsBase.h"

#include "DrawnLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the list in its own order, so comparisons check the order too. GetNext returns the
// current element and moves the position on, to null after the last one.
std::vector<std::string> Values(const CStringList& list)
{
    std::vector<std::string> values;
    for (POSITION position = list.GetHeadPosition(); position;)
        values.push_back(list.GetNext(position).ToUtf8());
    return values;
}

} // namespace

TEST(StorageOptionEntry, ParsesTheDefaultFirstWhereverItStands)
{
    struct Case {
        const char* text;
        std::vector<std::string> values;
    };
    // Three slashes and a mark introduce a value: a dot for the default, a colon for any other. So
    // "///:b///.a" gives {a, b}, with the default moved to the front. A mark with no text after it
    // adds no value.
    const std::vector<Case> cases = {
        {"///.a///:b///:c", {"a", "b", "c"}},
        {"///:b///.a", {"a", "b"}},
        {"///.", {}},
        {"", {}},
        // Damaged texts end without a loop or a stray value.
        {"///", {}},
        {"//", {}},
        {"///.a///", {"a"}},
        {"///:", {}},
    };
    for (const Case& c : cases) {
        COptionsBase option("PCTFREE", c.text);
        CStorageOptionEntry entry(&option);
        EXPECT_EQ(Values(entry.ParseValues()), c.values) << c.text;
        // The default must equal the first parsed value, or be empty when nothing was parsed.
        EXPECT_EQ(entry.GetDefaultValue().ToUtf8(), c.values.empty() ? "" : c.values.front()) << c.text;
    }
}

TEST(StorageOptionEntry, EditsReEncodeTheOptionText)
{
    COptionsBase option("INITIAL", "///:b///.a///:c");
    // The entry works on the option through a pointer and writes each edit back into it, so the
    // results are read from option, which must outlive the entry.
    CStorageOptionEntry entry(&option);
    entry.ParseValues();
    // The parsed order is a, b, c. The new default c moves to the front and the others keep their
    // order: c, a, b.
    entry.MakeDefault("c");
    EXPECT_EQ(option.GetDefinition(), CString("///.c///:a///:b"));
    // An unknown value changes neither the default nor the order.
    entry.MakeDefault("missing");
    EXPECT_EQ(option.GetDefinition(), CString("///.c///:a///:b"));
    entry.ReplaceValue("a", "x");
    EXPECT_EQ(option.GetDefinition(), CString("///.c///:x///:b"));
    entry.ReplaceValue("missing", "y");
    EXPECT_EQ(option.GetDefinition(), CString("///.c///:x///:b"));
    // The result is the number of values left. Removing the default c makes the next value, x, the
    // default.
    EXPECT_EQ(entry.RemoveValue("c"), 2);
    EXPECT_EQ(option.GetDefinition(), CString("///.x///:b"));
    EXPECT_EQ(entry.RemoveValue("b"), 1);
    // Removing the only value leaves an empty definition.
    EXPECT_EQ(entry.RemoveValue("x"), 0);
    EXPECT_EQ(option.GetDefinition(), CString("///."));
    // In an empty list the new value becomes the default, whatever it replaces.
    entry.ReplaceValue("anything", "10K");
    EXPECT_EQ(option.GetDefinition(), CString("///.10K"));
    EXPECT_EQ(entry.GetDefaultValue(), CString("10K"));
}

TEST(StorageOptionListBox, SortsByNameFindsIgnoringCaseAndDeletesEntriesWithLines)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Options clause storage", WS_POPUP, CRect(0, 0, 250, 200), nullptr, 0));
    CStorageOptionListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | LBS_SORT | LBS_OWNERDRAWFIXED, CRect(0, 0, 240, 190), &host, 8651));
    // These options must outlive the box's entries, which point to them.
    COptionsBase next("next", "///.1"), initial("INITIAL", "///.1"), maxExtents("MAXEXTENTS", "///.1");
    // An owner-drawn box without LBS_HASSTRINGS keeps the pointer itself as the item's data, so
    // the cast to a string type only satisfies AddString's signature.
    for (COptionsBase* option : {&next, &initial, &maxExtents})
        box.AddString(reinterpret_cast<LPCTSTR>(new CStorageOptionEntry(option)));
    const auto name = [&](int i) { return static_cast<CStorageOptionEntry*>(box.GetItemDataPtr(i))->m_pOption->GetName(); };
    // Case-sensitive order: capitals first.
    EXPECT_EQ(name(0), CString("INITIAL"));
    EXPECT_EQ(name(1), CString("MAXEXTENTS"));
    EXPECT_EQ(name(2), CString("next"));
    EXPECT_EQ(box.FindLineByName("Next"), 2);
    EXPECT_EQ(box.FindLineByName("maxextents"), 1);
    EXPECT_EQ(box.FindLineByName("PCTUSED"), -1);
    box.DeleteLine(1); // its entry goes with it (the sanitizer sees a leak otherwise)
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.FindLineByName("MAXEXTENTS"), -1);
    // The loop frees the remaining entries, and the lines keep dangling pointers until Empty drops
    // them. Nothing may draw or search the box in between.
    for (int i = 0; i < box.GetCount(); ++i)
        delete static_cast<CStorageOptionEntry*>(box.GetItemDataPtr(i));
    box.Empty();
    EXPECT_EQ(box.GetCount(), 0);
}

TEST(StorageOptionListBox, TheUsedMarkShowsInValueModeOnly)
{
    CStorageOptionListBox box;
    // Column positions of the line. With the used column at 170, the mark's centre falls on x 172.
    box.m_nNameX = 0;
    box.m_nDefaultX = 60;
    box.m_nValueX = 110;
    box.m_nUsedX = 170;
    COptionsBase option("INITIAL", "///.10K");
    CStorageOptionEntry entry(&option);
    entry.ParseValues();
    entry.m_bUsed = TRUE;
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // The mark's centre: x + 2, line middle + 1.
    EXPECT_EQ(DrawnLine(box, &entry).Pixel(172, 9), text);
    entry.m_bUsed = FALSE;
    EXPECT_NE(DrawnLine(box, &entry).Pixel(172, 9), text);
    entry.m_bUsed = TRUE;
    // m_bUsed is set again, so only definition mode can be hiding the mark here.
    box.m_bDefinitionMode = TRUE;
    EXPECT_NE(DrawnLine(box, &entry).Pixel(172, 9), text);
    // On a selected line the mark takes the selected text colour.
    box.m_bDefinitionMode = FALSE;
    EXPECT_EQ(DrawnLine(box, &entry, ODS_SELECTED).Pixel(172, 9), GetSysColor(COLOR_HIGHLIGHTTEXT));
}
