// The diagram view's command table: every command of the model menus,
// context menus and tool bars reaches a handler, with its enabling rule;
// the checks, the volume, the password protection and the file lock.
#include "ToolFixture.h"

#include "document/FileLockHost.h"
#include "document/Protection.h"
#include "objects/relational/Table.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/model/DiagramDialogDouble.h"
#include "support/model/DocumentDialogDouble.h"
#include "support/model/LibraryDialogDouble.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records what an update rule sets.
class RecordingCmdUI : public CCmdUI {
public:
    // Update gives the same id to OnCmdMsg, so a rule that reads m_nID sees the command it was
    // called for.
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    int enabled = -1; // -1: not set (a row without update rule is enabled)
    int checked = -1;
};

// The messages shown, answered with `answer`.
class ShownMessages {
public:
    // The handler is in place for the object's lifetime and captures this, so the object has to
    // stay where it was built. texts is declared before m_previous, so the list exists before the
    // handler that appends to it is installed.
    explicit ShownMessages(int answer = IDOK)
        : m_previous(SetMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
              texts.push_back(request.text);
              return answer;
          }))
    {
    }
    // Puts back the handler that was active before. Two of these objects must therefore end in the
    // reverse order of their creation, as block scopes ensure.
    ~ShownMessages() { SetMessageBoxHandler(m_previous); }
    std::vector<CString> texts;

private:
    MessageBoxHandler m_previous;
};

// A frame that holds model files and shows the lock button's picture.
class LockFrame : public vtest::BubbleFrame {
public:
    // Files are compared by the exact bytes of their path, so two spellings of one path would
    // count as two files.
    BOOL IsFileHeld(const CString& path) const override { return held.count(path.Bytes()) != 0; }
    // Code 2 leaves held untouched, code 0 means the path is now in it. As held is a set, locking
    // twice leaves one entry, and one UnlockFile releases it.
    int LockFile(const CString& path) override
    {
        if (IsFileHeldElsewhere(path))
            return 2;
        held.insert(path.Bytes());
        return 0;
    }
    void UnlockFile(const CString& path) override { held.erase(path.Bytes()); }
    int GetLockButtonImage() const override { return image; }
    // Counts the calls, including those that set the value already shown, so a test can tell a
    // needless change from none.
    void SetLockButtonImage(int value) override
    {
        image = value;
        ++imageChanges;
    }
    std::set<std::string> held;
    int image = 0;
    int imageChanges = 0;
};

class ViewCommandTableTest : public vtest::ToolTest {
protected:
    // Asks the update rule through the same route as a real menu or tool bar. Both results start
    // at -1 on each call, so nothing carries over from an earlier query. An id without a row would
    // give -1 too; the routing test covers that case.
    RecordingCmdUI Update(UINT id)
    {
        RecordingCmdUI ui(id);
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    // Sends the command without asking its update rule first, so a test that cares about enabling
    // has to check it through Update.
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // Three plain figures sharing the first symbol style, none selected.
    std::vector<CFigure*> ThreeFigures()
    {
        std::vector<CFigure*> figures;
        // front() needs at least one symbol style, so the style tables must be filled before this
        // is called.
        const SHORT style = tables.GetSymbolStyles()->GetIndexes().front();
        for (int i = 0; i < 3; ++i) {
            // The figures stand side by side without overlap: x 10 to 60, 110 to 160 and 210 to
            // 260.
            CFigure* figure = Add(CRect(10 + 100 * i, 10, 60 + 100 * i, 50));
            figure->SetStyleIndex(style);
            figures.push_back(figure);
        }
        return figures;
    }
};

// Every id of the model menus, the context menus, the tool bars and the accelerators.
const UINT kAllCommands[] = {
    18238, 18239, 19515, 19519, 19535, 20018, 20031, 20063, 20090, 20105, 20109, 20110, 20125, 20126, 20127,
    20141, 20170, 20196, 20197, 20205, 20210, 20211, 20212, 20213, 20214, 20216, 20223, 20224, 20248, 20253,
    20266, 20267, 20268, 20269, 20282, 20286, 20303, 20304, 20305, 20306, 20307, 20325, 20328, 22000, 25650,
    25918, 25919, 25920, 25921, 25931, 25934, 32768, 32771, 32776, 32777, 32778, 32779, 32780, 32783, 32793,
    32794, 32799, 32800, 32801, 32808, 32809, 32811, 32812, 32813, 32814, 32820, 32822, 32823, 32824, 32825,
    32826, 32827, 32828, 32829, 32833, 32835, 32836, 32840, 32841, 32845, 32846, 32847, 32849, 32850, 32851,
    32852, 32853, 32854, 32855, 32856, 32857, 32860, 32861, 32865, 32866, 32873, 32884, 33000, 33001, 33003,
    33004, 33006, 33008, 33009, 33010, 33017, 33018, 33019, 33021, 33022, 33023, 33024, 33025, 33034, 33035,
    33036, 33037, 33038, 33039, 33040, 33041, 33042, 33044, 33045, 33046, 33048, 33058, 33060, 33061, 33062,
    33063, 33064, 33065, 33066, 33067, 33068, 33071, 33073, 33074, 33075, 33077, 33078, 33079, 33080, 33081,
    33083, 33085, 33086, 33087, 33091, 33092, 33093, 33094, 33095, 33096, 35010, 35050, 35051, 35053, 35054,
    35055, 57607, 57632, 57634, 57635, 57637, 57642, 57643, 57644, 57856, 60417, 60418, 60419, 60420, 60421,
    60422, 60425, 60426, 60427, 60428, 60429, 60439, 60440, 60447, 60448, 60450, 60451, 60471, 60472, 60532,
    60533, 60534, 60535, 60536, 60561, 60562, 60564,
};

} // namespace

TEST_F(ViewCommandTableTest, EveryCommandIsRoutedAndOnlyTheGroupButtonsLackAHandler)
{
    EXPECT_EQ(std::size(kAllCommands), 202u);
    int handlers = 0;
    for (UINT id : kAllCommands) {
        const CMessageView::CommandRow* row = CMessageView::FindCommandRow(id);
        // An assertion that ends the test, because the row is dereferenced just below.
        ASSERT_NE(row, nullptr) << id;
        const BOOL groupButton = id >= 60532 && id <= 60536;
        // Comparing the two conditions checks both directions: a group button that gained a
        // handler fails just like another command that lost its own.
        EXPECT_EQ(row->handler == nullptr, groupButton) << id;
        // A row with neither part would do nothing, so the group buttons must at least have an
        // update rule.
        EXPECT_TRUE(row->handler || row->update) << id;
        handlers += row->handler ? 1 : 0;
    }
    // The 202 ids less the five group buttons, 60532 to 60536.
    EXPECT_EQ(handlers, 197);
    // An id missing from the list, between 32809 and 32811, which are in it: the lookup must not
    // settle for a neighbour.
    EXPECT_EQ(CMessageView::FindCommandRow(32810), nullptr);
}

TEST_F(ViewCommandTableTest, EnablingFollowsTheSelectionSize)
{
    const std::vector<CFigure*> figures = ThreeFigures();
    // Enabled with 0, 1, 2 and 3 figures selected.
    const struct {
        UINT id;
        // Indexed by the number of selected figures. {0, 1, 0, 0} is a command for exactly one
        // figure, {0, 0, 0, 1} one that needs three, and {0, 0, 1, 1} one that needs at least two.
        int enabled[4];
    } cases[] = {
        {60417, {0, 0, 1, 1}}, {32820, {0, 0, 1, 1}}, {60421, {0, 0, 0, 1}}, {60422, {0, 0, 0, 1}},
        {60429, {0, 0, 1, 1}}, {60532, {0, 0, 1, 1}}, {60533, {0, 0, 1, 1}}, {60534, {0, 0, 0, 0}},
        {60535, {0, 0, 1, 1}}, {60536, {0, 1, 1, 1}}, {60440, {0, 1, 1, 1}}, {32800, {0, 1, 1, 1}},
        {32799, {0, 1, 1, 1}}, {32850, {0, 1, 1, 1}}, {33048, {0, 1, 1, 1}}, {33063, {0, 1, 1, 1}},
        {33075, {0, 1, 1, 1}}, {33073, {0, 1, 1, 1}}, {33083, {0, 1, 0, 0}}, {25934, {0, 1, 0, 0}},
        {33071, {0, 1, 1, 1}}, {33079, {0, 1, 1, 1}}, {33081, {0, 0, 0, 0}},
    };
    for (int selected = 0; selected <= 3; ++selected) {
        // Each round starts from an empty selection; the TRUE below then adds to it. The round for
        // 2 selects figures 0 and 1 afresh.
        view->SelectFigure(nullptr);
        for (int i = 0; i < selected; ++i)
            view->SelectFigure(figures[static_cast<size_t>(i)], TRUE);
        // With a wrong count, every comparison of this round would read the wrong column.
        ASSERT_EQ(view->GetSelectionCount(), selected);
        for (const auto& c : cases)
            EXPECT_EQ(Update(c.id).enabled, c.enabled[selected]) << c.id << " with " << selected << " selected";
    }
}

TEST_F(ViewCommandTableTest, ModelRulesFollowTheObjectsAndTheZoom)
{
    // Commands that need model objects are off in an empty model.
    for (UINT id : {33001u, 33061u, 22000u, 33017u, 32857u})
        EXPECT_EQ(Update(id).enabled, 0) << id;
    // One table is the sole change between the two loops over the same ids, so it alone accounts
    // for the switch from 0 to 1.
    doc->AddObject(new CTable);
    for (UINT id : {33001u, 33061u, 22000u, 33017u, 32857u})
        EXPECT_EQ(Update(id).enabled, 1) << id;
    // Rows without an update rule are enabled whenever they reach the view.
    EXPECT_EQ(Update(33064).enabled, -1);

    // Index 11 turns the command off and 7 turns it on again, so the rule reads the current zoom
    // at each query.
    view->SetZoomIndex(11);
    EXPECT_EQ(Update(60561).enabled, 0);
    view->SetZoomIndex(7);
    EXPECT_EQ(Update(60561).enabled, 1);
}

TEST_F(ViewCommandTableTest, F7WithoutADefaultProfileShowsTheMessageAndRunsNothing)
{
    // Without an object the command would be disabled, as the model rules above show. The table
    // makes the missing profile the reason for the message.
    doc->AddObject(new CTable);
    ShownMessages shown;
    Run(33017);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], AfxLoadString(1197));
    // If string 1197 could not be loaded, the comparison above might hold between two empty texts.
    EXPECT_FALSE(shown.texts[0].IsEmpty());
    EXPECT_EQ(view->GetCheckResultsView(), nullptr);
}

TEST_F(ViewCommandTableTest, UserTypesCommandOpensTheirDialog)
{
    // Has to exist before the command runs, as it answers for the dialog and records the request.
    vtest::LibraryDialogDouble dialogs;
    Run(32833);
    // Comparing the whole list also proves that no second dialog was opened.
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"EditUserTypes"});
}

TEST_F(ViewCommandTableTest, VolumeReachesTheDialogInGroupsOfThreeDigits)
{
    vtest::DiagramDialogDouble dialogs;
    doc->SetModelKind(CMessageDoc::kLogical);
    auto* table = new CTable;
    doc->AddObject(table);
    table->SetEstimatedSize(1000);
    // Differs from the estimated size, so that swapped columns would show.
    table->SetCalculatedSize(2000);
    // The expected figures equal size times occurrences divided by 1000: 1000 x 1234567 / 1000
    // gives 1 234 567, and 2000 x 1234567 / 1000 gives 2 469 134. Seven digits make two separators
    // necessary.
    table->SetOccurrences(1234567);
    Run(22000);
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"ShowModelVolume"});
    EXPECT_EQ(dialogs.volumes.firstEstimated, CString("1 234 567"));
    EXPECT_EQ(dialogs.volumes.firstComputed, CString("2 469 134"));
    EXPECT_EQ(dialogs.volumes.totalEstimated, CString("1 234 567"));
    EXPECT_EQ(dialogs.volumes.secondEstimated, CString("0"));
    EXPECT_TRUE(dialogs.volumes.tablesOnly);
}

TEST_F(ViewCommandTableTest, ProtectionWalksThePasswordStates)
{
    // Set before the first password is hashed, to keep the hashing in this test short.
    protection::UseMinimalHashCost(TRUE);
    vtest::DocumentDialogDouble dialogs;
    doc->SetPathName("/tmp/vandrel-protection/client.mcd");
    // The two commands exclude each other: 20268 is on while there is no password, 20269 once
    // there is one.
    EXPECT_EQ(Update(20268).enabled, 1);
    EXPECT_EQ(Update(20269).enabled, 0);

    // No password -> password, writable until the next loading; only the hash is kept.
    dialogs.newPassword = [](CString& typed) {
        typed = "Secret";
        return TRUE;
    };
    Run(20268);
    EXPECT_FALSE(doc->GetPassword().IsEmpty());
    EXPECT_NE(doc->GetPassword(), CString("Secret"));
    EXPECT_TRUE(protection::CheckPassword(doc->GetPassword(), "Secret"));
    EXPECT_FALSE(doc->IsLocked());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Update(20268).enabled, 0);
    EXPECT_EQ(Update(20269).enabled, 1);

    // As after loading: protected. A wrong password, then a cancel, change nothing.
    doc->SetLocked(TRUE);
    // The dialog's answers used in this test are 0 for cancel, 1 for the session and 2 for good.
    dialogs.unprotection = [] { return 1; };
    dialogs.modelPassword = [](CMessageDoc* d) { return protection::CheckPassword(d->GetPassword(), "wrong"); };
    Run(20269);
    EXPECT_TRUE(doc->IsLocked());
    dialogs.unprotection = [] { return 0; };
    Run(20269);
    EXPECT_TRUE(doc->IsLocked());

    // For the session: the password stays, the model is writable.
    dialogs.unprotection = [] { return 1; };
    // The password was typed as "Secret" and is accepted as "secret", so the check does not depend
    // on the case of that letter.
    dialogs.modelPassword = [](CMessageDoc* d) { return protection::CheckPassword(d->GetPassword(), "secret"); };
    Run(20269);
    EXPECT_FALSE(doc->IsLocked());
    EXPECT_FALSE(doc->GetPassword().IsEmpty());

    // Unprotected until the next loading: "Non" keeps the password, "Oui" drops it.
    {
        // The block ends this handler before the next one is installed. Here the model is already
        // writable, and the answer to the message box decides what becomes of the password.
        ShownMessages no(IDNO);
        Run(20269);
        ASSERT_EQ(no.texts.size(), 1u);
        EXPECT_EQ(no.texts[0], GetDLLText(9042));
        EXPECT_FALSE(doc->GetPassword().IsEmpty());
    }
    {
        ShownMessages yes(IDYES);
        Run(20269);
        EXPECT_TRUE(doc->GetPassword().IsEmpty());
    }

    // For good, from a protected model.
    Run(20268);
    doc->SetLocked(TRUE);
    dialogs.unprotection = [] { return 2; };
    // One run clears both the password and the lock, whereas answer 1 cleared the lock alone.
    Run(20269);
    EXPECT_TRUE(doc->GetPassword().IsEmpty());
    EXPECT_FALSE(doc->IsLocked());
}

TEST_F(ViewCommandTableTest, LockButtonShowsWhoHoldsTheModelFile)
{
    LockFrame frame;
    vtest::TempDir dir;
    const CString path = CString::FromUtf8(dir.Path() + "/client.mcd");
    {
        // The file object closes at the end of the block, so no handle of the test itself is open
        // when the first states are read.
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    }

    // No path: off.
    RecordingCmdUI ui = Update(32884);
    EXPECT_EQ(ui.enabled, 0);
    EXPECT_EQ(ui.checked, 0);

    doc->SetPathName(path);
    ui = Update(32884);
    EXPECT_EQ(ui.enabled, 1);
    EXPECT_EQ(ui.checked, 0);

    // Locked here: picture 13, checked; pressing again releases it.
    Run(32884);
    ui = Update(32884);
    EXPECT_EQ(ui.enabled, 1);
    EXPECT_EQ(ui.checked, 1);
    // Read after an update query, since the update rule is what brings the picture in line with
    // the lock.
    EXPECT_EQ(frame.image, 13);
    const int changes = frame.imageChanges;
    Update(32884);
    EXPECT_EQ(frame.imageChanges, changes); // set only when it differs
    Run(32884);
    EXPECT_EQ(Update(32884).checked, 0);

    // Held by another program: picture 16, checked and enabled; pressing reports message 47.
    {
        CFile other;
        // A second handle that denies writing stands in for the other program. It must stay open
        // until the end of the block.
        ASSERT_TRUE(other.Open(path, CFile::modeRead | CFile::shareDenyWrite));
        ui = Update(32884);
        EXPECT_EQ(ui.enabled, 1);
        EXPECT_EQ(ui.checked, 1);
        EXPECT_EQ(frame.image, 16);
        ShownMessages shown;
        Run(32884);
        ASSERT_EQ(shown.texts.size(), 1u);
        EXPECT_EQ(shown.texts[0], AfxLoadString(47));
        // The refused press must not leave the path recorded as held here.
        EXPECT_TRUE(frame.held.empty());
    }

    // A protected model: picture 16, off.
    frame.image = 0;
    protection::UseMinimalHashCost(TRUE);
    doc->SetPassword("secret");
    // A password alone leaves the model writable, as the protection test shows, so the lock is set
    // as well.
    doc->SetLocked(TRUE);
    ui = Update(32884);
    // The picture is the same as for a file held elsewhere, but there the button stays enabled and
    // checked.
    EXPECT_EQ(ui.enabled, 0);
    EXPECT_EQ(ui.checked, 0);
    EXPECT_EQ(frame.image, 16);
}

TEST_F(ViewCommandTableTest, AFailingCommandShowsItsCause)
{
    ShownMessages shown;
    // Counts the runs, to show that a failing command is not tried again.
    int done = 0;
    RunCommandReportingFailure([&] {
        ++done;
        throw std::runtime_error("disk full");
    });
    EXPECT_EQ(done, 1);
    ASSERT_EQ(shown.texts.size(), 1u);
    // Searches for the cause, so the message may carry other words around it.
    EXPECT_NE(std::string(shown.texts[0].Bytes()).find("disk full"), std::string::npos);

    // A user exception was reported already.
    RunCommandReportingFailure([] { AfxThrowUserException(); });
    // The count stays at 1: the exception is absorbed without a second message.
    EXPECT_EQ(shown.texts.size(), 1u);
}

TEST_F(ViewCommandTableTest, DisplayOptionsOpenOnTheirScope)
{
    vtest::DiagramDialogDouble dialogs;
    std::vector<int> scopes;
    dialogs.displayOptions = [&](CMessageDoc* document, int scope) {
        EXPECT_EQ(document, doc.get());
        scopes.push_back(scope);
        return FALSE;
    };
    // The order follows the scopes, not the ids: 20305 opens scope 2 and 20304 scope 3.
    for (UINT id : {20303u, 20305u, 20304u})
        Run(id);
    EXPECT_EQ(scopes, (std::vector<int>{1, 2, 3}));
}

TEST_F(ViewCommandTableTest, ChangeAuthorOpensOnTheViewsModel)
{
    vtest::DocumentDialogDouble dialogs;
    Run(33065);
    // Equality with a list of one shows that the dialog opened once, on the document of this view.
    EXPECT_EQ(dialogs.authorChanges, (std::vector<CMessageDoc*>{doc.get()}));
}
