// A list box's selection kept by item data across a refill.

#include "controls/general/ListBoxSelection.h"

#include "platform/core/Collections.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

namespace {

TEST(ListBoxSelection, ComesBackByItemData)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CListBox list;
    ASSERT_TRUE(list.Create(LBS_EXTENDEDSEL | WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 60), &host, 100));
    CObList a, b, c; // any objects will do
    CObject* const data[] = {&a, nullptr, &b, &c};
    for (CObject* object : data)
        list.SetItemDataPtr(list.AddString("ligne"), object);
    for (int line : {0, 1, 3})
        list.SetSel(line, TRUE);

    CObList saved;
    int top = -1;
    EXPECT_EQ(SaveListBoxSelection(&list, saved, top), 4);
    EXPECT_EQ(top, 0);
    ASSERT_EQ(saved.GetCount(), 2); // the line without data is left out
    EXPECT_EQ(saved.GetHead(), &a);
    EXPECT_EQ(saved.GetTail(), &c);

    // The lines are reordered: the selection follows the objects, and the
    // line without data keeps whatever state it has.
    list.ResetContent();
    CObject* const reordered[] = {&c, &b, nullptr, &a};
    for (CObject* object : reordered)
        list.SetItemDataPtr(list.AddString("ligne"), object);
    list.SetSel(1, TRUE);
    list.SetSel(2, FALSE);
    RestoreListBoxSelection(&list, saved, 0);
    EXPECT_GT(list.GetSel(0), 0);
    EXPECT_EQ(list.GetSel(1), 0);
    EXPECT_EQ(list.GetSel(2), 0);
    EXPECT_GT(list.GetSel(3), 0);
    host.DestroyWindow();
}

} // namespace
