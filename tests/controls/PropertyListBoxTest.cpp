// The property grid: its order, the selection queries and the normalised
// selection before an operation on the selected items.

#include "controls/conceptual/PropertyListBox.h"

#include "document/MessageDoc.h"
#include "foundation/DataItem.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Makes an information item and adds it to the document. With a composite, the item also becomes
// one of its components.
CDataItem* AddInformation(CMessageDoc& doc, const char* name, CDataItem* composite = nullptr)
{
    auto* item = new CDataItem;
    item->SetTypeCode(12);
    item->SetName(name);
    doc.AddObject(item);
    if (composite) {
        item->SetParent(composite, TRUE);
        // Both directions are linked: the item knows its parent, and the parent lists the item.
        // Index -1 puts it after the components already there.
        composite->InsertComponent(-1, item);
        // Done after the parent is set, so that the level reflects the item's place below it.
        item->UpdateLevel();
    }
    return item;
}

// A grid inside a hidden host window, tied to a document. The host is declared before the box and
// so outlives it, as a parent window must. The checks in the constructor are EXPECT because a
// fatal ASSERT returns from the function, which a constructor does not allow.
struct GridFixture {
    CWnd host;
    CPropertyListBox box;
    CMessageDoc doc;

    GridFixture()
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Propriétés", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        EXPECT_TRUE(box.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL, CRect(0, 0, 290, 190), &host, 8650));
        box.m_pDocument = &doc;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < box.GetCount(); ++i)
            names.push_back(static_cast<CDataItem*>(box.GetItemDataPtr(i))->GetName().ToUtf8());
        return names;
    }
};

} // namespace

TEST(PropertyListBox, SortedTopItemsKeepEqualNamesInOrderAndComponentsFollowTheirItem)
{
    GridFixture f;
    CDataItem* adresse = AddInformation(f.doc, "ADRESSE");
    AddInformation(f.doc, "VILLE", adresse);
    AddInformation(f.doc, "RUE", adresse);
    CDataItem* first = AddInformation(f.doc, "NOM");
    AddInformation(f.doc, "AGE");
    CDataItem* second = AddInformation(f.doc, "NOM");
    f.box.Refresh();
    // Unsorted, the top items follow the order in which they were added, each with its components
    // directly below it.
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"ADRESSE", "VILLE", "RUE", "NOM", "AGE", "NOM"}));
    f.box.m_bSorted = TRUE;
    EXPECT_EQ(f.box.RefreshAndFind(second), 5);
    // Sorting moves top items alone: VILLE stays ahead of RUE although it comes later in the
    // alphabet.
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"ADRESSE", "VILLE", "RUE", "AGE", "NOM", "NOM"}));
    EXPECT_EQ(f.box.FindLine(first), 4);
    // Starts non-empty to show that a line past the end, here 99 of six lines, clears the text and
    // does not just leave it alone.
    CString tip = "x";
    f.box.GetTipText(tip, 99);
    EXPECT_TRUE(tip.IsEmpty());
}

TEST(PropertyListBox, FindSelectedLineTellsNotSelectedFromLineZero)
{
    GridFixture f;
    CDataItem* a = AddInformation(f.doc, "A");
    CDataItem* b = AddInformation(f.doc, "B");
    f.box.Refresh();
    // The item is in the list but not selected, which must give -1, because 0 is a valid answer
    // for the first line.
    EXPECT_EQ(f.box.FindSelectedLine(a), -1);
    f.box.SetSel(0);
    EXPECT_EQ(f.box.FindSelectedLine(a), 0);
    EXPECT_EQ(f.box.FindSelectedLine(b), -1);
}

TEST(PropertyListBox, DroppingSelectedComponentsKeepsTheirItems)
{
    GridFixture f;
    CDataItem* a = AddInformation(f.doc, "A");
    CDataItem* a1 = AddInformation(f.doc, "A1", a);
    AddInformation(f.doc, "A11", a1);
    CDataItem* b = AddInformation(f.doc, "B");
    AddInformation(f.doc, "B1", b);
    AddInformation(f.doc, "C");
    f.box.Refresh();
    ASSERT_EQ(f.Lines(), (std::vector<std::string>{"A", "A1", "A11", "B", "B1", "C"}));
    // The result is the number of lines in the list, whatever is selected: 6 here with no
    // selection, and 0 for the empty box below.
    EXPECT_EQ(f.box.DropSelectedComponents(), 6);
    // A, A1, A11 and B selected; B1 unselected; A1 and A11 lie below A.
    for (int line : {0, 1, 2, 3})
        f.box.SetSel(line);
    f.box.DropSelectedComponents();
    std::vector<int> selected;
    for (int i = 0; i < f.box.GetCount(); ++i)
        if (f.box.GetSel(i) > 0)
            selected.push_back(i);
    EXPECT_EQ(selected, (std::vector<int>{0, 3}));
    // A component selected without its item stays selected.
    f.box.SetSel(-1, FALSE);
    f.box.SetSel(4);
    f.box.DropSelectedComponents();
    EXPECT_GT(f.box.GetSel(4), 0);

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Vide", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CPropertyListBox empty;
    // This box gets neither a document nor lines, so the call has to cope with both being absent.
    ASSERT_TRUE(empty.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL, CRect(0, 0, 90, 90), &host, 1));
    EXPECT_EQ(empty.DropSelectedComponents(), 0);
}
