// The check-message list: blocks under headings as the run is grouped, the
// closing line, navigation, regrouping and the removal of an object's messages.

#include "checks/views/CheckLists.h"
#include "checks/views/CheckMessageListBox.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr short kErrorCode = 4;
constexpr short kErrorText = 3075;
constexpr short kWarningCode = 5;
constexpr short kWarningText = 3076;

// Counts the requests to show the selected line in the view.
class CCountingBox : public CCheckMessageListBox {
public:
    int shown = 0;

protected:
    void ShowSelectedInView() override { ++shown; }
};

// Objects A and B; the run is given their messages by each test, then the box is filled.
class CheckMessageListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = AddObject("A");
        b = AddObject("B");
        profile.AddItem(new CControleItem(kErrorCode, kErrorText, 1, kCheckError, FALSE));
        profile.AddItem(new CControleItem(kWarningCode, kWarningText, 1, kCheckAlert, FALSE));
        run.SetTitle("Modèle");
        ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 280, 280), &host, 1));
        box.SetResult(&run);
    }

    CMethodObject* AddObject(const char* name)
    {
        auto* object = new CMethodObject;
        object->SetTypeCode(1);
        object->SetName(name);
        EXPECT_TRUE(doc.AddObject(object));
        return object;
    }

    // A then B with the error, A with the warning; grouped as `mode` says.
    void FillThree(short mode)
    {
        ASSERT_TRUE(run.AddMessage(a, kErrorCode, ""));
        ASSERT_TRUE(run.AddMessage(b, kErrorCode, ""));
        ASSERT_TRUE(run.AddMessage(a, kWarningCode, "détail"));
        run.Sort(mode);
        FillCheckMessageList(run, &box);
    }

    const CControleMessage* Message(CMessageObject* object, short code) const
    {
        for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
            const auto* message = static_cast<const CControleMessage*>(run.GetMessages()[i]);
            if (message->GetObject() == object && message->GetCode() == code)
                return message;
        }
        return nullptr;
    }

    // Each line as the test reads it: "H:" and the text for a heading or the
    // closing line, "M:" and the text for a message.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetCount(); ++i) {
            const auto* record = static_cast<const CControleMessage*>(box.GetItemDataPtr(i));
            lines.push_back((record->GetCode() ? "M:" : "H:") + box.GetLineText(*record).ToUtf8());
        }
        return lines;
    }

    static std::string Text(int id) { return GetDLLText(id).ToUtf8(); }
    static std::string Name(CMessageObject* object) { return object->GetDisplayName(CString(), TRUE).ToUtf8(); }
    std::string Closing() const { return "H:" + run.GetSummaryText().ToUtf8(); }

    CMessageDoc doc;
    CMethodObject* a = nullptr;
    CMethodObject* b = nullptr;
    CControle profile{"P", 1, ""};
    CResultatControle run{&profile};
    CWnd host;
    CCountingBox box;
};

} // namespace

TEST_F(CheckMessageListBox, OneMessageIsHeadingMessageAndClosingLineWithoutNextOrPrevious)
{
    ASSERT_TRUE(run.AddMessage(a, kErrorCode, ""));
    FillCheckMessageList(run, &box);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:" + Text(kErrorText), "M:" + Name(a), Closing()}));

    box.GoFirst();
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.GetSelectedRecord(), Message(a, kErrorCode));
    EXPECT_FALSE(box.CanGoNext());
    EXPECT_FALSE(box.CanGoPrevious());
    EXPECT_FALSE(box.CanGoNextBlock());
    EXPECT_FALSE(box.CanGoPreviousBlock());
    // On the last message the selection stays and the view is still asked.
    box.GoNext();
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.shown, 2);
}

TEST_F(CheckMessageListBox, BlocksFollowTheGrouping)
{
    FillThree(1);
    // By criterion: each message names its object.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:" + Text(kErrorText), "M:" + Name(a), "M:" + Name(b),
                           "H:" + Text(kWarningText), "M:" + Name(a) + " (détail)", Closing()}));
    box.Rebuild(0);
    // By object: each message names its problem.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:" + Name(a), "M:" + Text(kErrorText),
                           "M:" + Text(kWarningText) + " (détail)", "H:" + Name(b), "M:" + Text(kErrorText),
                           Closing()}));
    EXPECT_EQ(CCheckMessageListBox::LevelColour(kCheckError), RGB(255, 0, 0));
    EXPECT_EQ(CCheckMessageListBox::LevelColour(kCheckAlert), RGB(0, 128, 0));
    EXPECT_EQ(CCheckMessageListBox::LevelColour(kCheckInformation), RGB(0, 0, 255));
}

TEST_F(CheckMessageListBox, NavigationByMessageAndBlock)
{
    FillThree(1); // H A B H A C
    // Without a selection nothing moves and the view is not asked.
    box.GoNext();
    box.GoPrevious();
    box.GoNextBlock();
    box.GoPreviousBlock();
    EXPECT_EQ(box.GetCurSel(), -1);
    EXPECT_EQ(box.shown, 0);
    EXPECT_TRUE(box.CanGoNextBlock());
    EXPECT_FALSE(box.CanGoPreviousBlock());

    box.GoLast();
    EXPECT_EQ(box.GetCurSel(), 4);
    EXPECT_FALSE(box.CanGoNext());
    box.GoPrevious(); // over the heading
    EXPECT_EQ(box.GetCurSel(), 2);
    box.GoPreviousBlock(); // to the first message of its own block's predecessor: none before, stays
    EXPECT_EQ(box.GetCurSel(), 2);
    box.GoNext(); // over the heading
    EXPECT_EQ(box.GetCurSel(), 4);
    EXPECT_TRUE(box.CanGoPreviousBlock());
    box.GoPreviousBlock();
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_TRUE(box.CanGoNextBlock());
    box.GoNextBlock();
    EXPECT_EQ(box.GetCurSel(), 4);
    // Only the closing line is left ahead: no further block.
    EXPECT_FALSE(box.CanGoNextBlock());
    box.GoNextBlock();
    EXPECT_EQ(box.GetCurSel(), 4);
    box.GoFirst();
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.shown, 8);
}

TEST_F(CheckMessageListBox, RegroupingSelectsTheSameMessageAgain)
{
    FillThree(1);
    const CControleMessage* warning = Message(a, kWarningCode);
    box.SetCurSel(4);
    ASSERT_EQ(box.GetSelectedRecord(), warning);
    box.Rebuild(0);
    EXPECT_EQ(box.GetCurSel(), 2);
    EXPECT_EQ(box.GetSelectedRecord(), warning);
    EXPECT_EQ(box.shown, 1);
    box.Rebuild(1);
    EXPECT_EQ(box.GetSelectedRecord(), warning);
    EXPECT_EQ(box.GetCount(), 6);
}

TEST_F(CheckMessageListBox, RemovingAnObjectsMessagesDropsEmptiedHeadingsAndRewritesTheSummary)
{
    FillThree(1); // H(error) A B H(warning) A C
    const std::string before = Closing();
    // B's message was one of two in its block: the heading stays.
    box.RemoveObjectMessages(b);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:" + Text(kErrorText), "M:" + Name(a),
                           "H:" + Text(kWarningText), "M:" + Name(a) + " (détail)", Closing()}));
    EXPECT_NE(Closing(), before);
    EXPECT_EQ(run.GetErrorCount(), 1);
    // An object without messages changes nothing.
    box.RemoveObjectMessages(b);
    EXPECT_EQ(box.GetCount(), 5);

    box.Rebuild(0); // H(A) A A C
    box.RemoveObjectMessages(a);
    EXPECT_EQ(Lines(), (std::vector<std::string>{Closing()}));
    EXPECT_EQ(run.GetMessages().GetSize(), 0);
}

TEST_F(CheckMessageListBox, ABlocksOnlyMessageTakesItsHeadingAlong)
{
    FillThree(0); // H(A) A A H(B) B C
    box.RemoveObjectMessages(b);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:" + Name(a), "M:" + Text(kErrorText),
                           "M:" + Text(kWarningText) + " (détail)", Closing()}));
}
