// The list boxes of a check run's messages and of a profile's criteria.

#include "checks/views/CheckLists.h"
#include "checks/views/CheckMessageListBox.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An unsorted list box in a parent window, already holding a stale line.
class CheckLists : public ::testing::Test {
protected:
    // The host window comes first, as the list box is created as its child. The stale line shows
    // whether a fill really replaces the contents.
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
        list.AddString("ancienne ligne");
    }

    // Reads the lines back in display order, so a comparison checks both texts and order.
    std::vector<CString> Lines() const
    {
        std::vector<CString> lines(static_cast<size_t>(list.GetCount()));
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetText(i, lines[static_cast<size_t>(i)]);
        return lines;
    }

    // Declared before the list box, so the parent object is destroyed after its child.
    CWnd host;
    CListBox list;
};

} // namespace

TEST_F(CheckLists, CriteriaOfOneControlledTypeReplaceTheList)
{
    CControle profile("P", 1, "");
    auto* first = new CControleItem(4, 3075, 1, 2, FALSE);
    auto* second = new CControleItem(5, 3076, 1, 3, FALSE);
    // The item for type 2 sits between the two for type 1, so the fill has to skip it and still
    // keep the order of the others.
    profile.AddItem(first);
    profile.AddItem(new CControleItem(6, 3077, 2, 3, FALSE));
    profile.AddItem(second);

    FillCheckCriteriaList(profile, 1, &list);
    EXPECT_EQ(Lines(), (std::vector<CString>{GetDLLText(3075), GetDLLText(3076)}));
    // Each line carries a pointer to the profile's own item, not to a copy, so the profile must
    // outlive the use of these lines.
    EXPECT_EQ(list.GetItemDataPtr(0), first);
    EXPECT_EQ(list.GetItemDataPtr(1), second);

    // An excluded type shows nothing, not the lines of the type before.
    profile.SetKindControlled(1, FALSE);
    FillCheckCriteriaList(profile, 1, &list);
    EXPECT_EQ(list.GetCount(), 0);
    // A null list box is accepted and does nothing.
    FillCheckCriteriaList(profile, 1, nullptr);
}

TEST_F(CheckLists, MessagesThenTheSummaryLine)
{
    CMessageDoc doc;
    auto* object = new CMethodObject;
    object->SetTypeCode(1);
    object->SetName("A");
    ASSERT_TRUE(doc.AddObject(object));
    CControle profile("P", 1, "");
    // The messages added below use codes 4 and 5, which these two items define.
    profile.AddItem(new CControleItem(4, 3075, 1, 2, TRUE));
    profile.AddItem(new CControleItem(5, 3076, 1, 3, FALSE));
    CResultatControle run(&profile);
    run.SetTitle("Modèle");
    ASSERT_TRUE(run.AddMessage(object, 4, ""));
    ASSERT_TRUE(run.AddMessage(object, 5, ""));

    CCheckMessageListBox messages;
    ASSERT_TRUE(messages.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 200, 100), &host, 2));
    // The box is given its run before it is filled, as it also composes the text of its lines.
    messages.SetResult(&run);
    // Sort(0) groups by object. Both messages concern the same one, so they share a single
    // heading.
    run.Sort(0);
    FillCheckMessageList(run, &messages);
    // One block for the object, the messages in the run's order, the closing line.
    const auto* first = static_cast<CControleMessage*>(run.GetMessages()[0]);
    const auto* second = static_cast<CControleMessage*>(run.GetMessages()[1]);
    // One heading, two messages and the closing line.
    ASSERT_EQ(messages.GetCount(), 4);
    const auto* heading = static_cast<CControleMessage*>(messages.GetItemDataPtr(0));
    EXPECT_EQ(heading->GetObject(), object);
    // Code 0 marks a record that is not a message; the two messages have codes 4 and 5.
    EXPECT_EQ(heading->GetCode(), 0);
    // The lines point to the run's own records, so the run has to stay alive while the box shows
    // them.
    EXPECT_EQ(messages.GetItemDataPtr(1), first);
    EXPECT_EQ(messages.GetItemDataPtr(2), second);
    const auto* closing = static_cast<CControleMessage*>(messages.GetItemDataPtr(3));
    // The closing line is also a record, and its text is the run's summary.
    EXPECT_EQ(messages.GetLineText(*closing), run.GetSummaryText());
    FillCheckMessageList(run, nullptr);
}
