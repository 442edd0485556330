// The code editors' undo manager on its own: bounded history, redo steps,
// groups that undo at once, rejected steps, its commands and tool tips.

#include "editor/code/EditUndo.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/CommCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A step that writes into a log what is done to it.
class CLoggedStep : public CEditUndoAction {
public:
    CLoggedStep(std::string& log, char name, BOOL accept = TRUE) : m_log(log), m_name(name), m_accept(accept) {}
    BOOL Do() override { return m_accept; }
    BOOL Undo() override
    {
        m_log += '-';
        m_log += m_name;
        return TRUE;
    }
    BOOL Redo() override
    {
        m_log += '+';
        m_log += m_name;
        return TRUE;
    }
    CString GetName() override { return m_name == 'n' ? CString("Typing") : CString(); }

private:
    std::string& m_log;
    char m_name;
    BOOL m_accept;
};

class CStateUI : public CCmdUI {
public:
    BOOL enabled = -1;
    void Enable(BOOL on) override { enabled = on; }
};

BOOL Enabled(CEditUndoManager& undo, UINT id)
{
    CStateUI state;
    state.m_nID = id;
    undo.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.enabled;
}

} // namespace

TEST(UndoManager, KeepsTheNewestStepsUpToItsLimit)
{
    std::string log;
    CEditUndoManager undo(3);
    for (char c : std::string("abcd"))
        EXPECT_TRUE(undo.AddAction(new CLoggedStep(log, c)));
    EXPECT_EQ(undo.GetCount(), 3);
    while (undo.Undo(TRUE)) {
    }
    EXPECT_EQ(log, "-d-c-b");
    EXPECT_FALSE(undo.CanUndo());
    // Every step undone and the history full: a new step replaces them all.
    EXPECT_TRUE(undo.AddAction(new CLoggedStep(log, 'e')));
    EXPECT_EQ(undo.GetCount(), 1);
    EXPECT_FALSE(undo.CanRedo());
}

TEST(UndoManager, RedoStepsGoWhenANewStepIsRecorded)
{
    std::string log;
    CEditUndoManager undo;
    undo.AddAction(new CLoggedStep(log, 'a'));
    undo.AddAction(new CLoggedStep(log, 'b'));
    EXPECT_TRUE(undo.Undo(TRUE));
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_TRUE(undo.Redo(TRUE));
    EXPECT_FALSE(undo.Redo(TRUE));
    EXPECT_TRUE(undo.Undo(TRUE));
    EXPECT_TRUE(Enabled(undo, ID_EDIT_REDO));
    undo.AddAction(new CLoggedStep(log, 'c'));
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_FALSE(Enabled(undo, ID_EDIT_REDO));
    EXPECT_TRUE(Enabled(undo, ID_EDIT_UNDO));
    EXPECT_EQ(log, "-b+b-b");
    // The command runs the whole group's undo.
    undo.OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(log, "-b+b-b-c");
}

TEST(UndoManager, AGroupIsUndoneAndRedoneAsOne)
{
    std::string log;
    CEditUndoManager undo;
    undo.AddAction(new CLoggedStep(log, 'a'));
    undo.BeginGroup();
    undo.AddAction(new CLoggedStep(log, 'x'));
    undo.AddAction(new CLoggedStep(log, 'y'));
    undo.AddAction(new CLoggedStep(log, 'z'));
    undo.EndGroup();
    undo.BeginGroup();
    undo.AddAction(new CLoggedStep(log, 'p'));
    undo.EndGroup();
    EXPECT_TRUE(undo.Undo(TRUE));
    EXPECT_EQ(log, "-p");
    EXPECT_TRUE(undo.Undo(TRUE));
    EXPECT_EQ(log, "-p-z-y-x");
    EXPECT_TRUE(undo.Redo(TRUE));
    EXPECT_EQ(log, "-p-z-y-x+x+y+z");
    // Step by step when asked.
    EXPECT_TRUE(undo.Undo(FALSE));
    EXPECT_EQ(log, "-p-z-y-x+x+y+z-z");
    EXPECT_EQ(undo.GetCurrentIndex(), 2);
}

TEST(UndoManager, ARejectedStepIsNotKept)
{
    std::string log;
    CEditUndoManager undo;
    EXPECT_FALSE(undo.AddAction(new CLoggedStep(log, 'a', FALSE)));
    EXPECT_TRUE(undo.AddAction(new CLoggedStep(log, 'b'), FALSE)); // done, not recorded
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_FALSE(undo.AddAction(nullptr));
}

TEST(UndoManager, ToolTipsReadTheLabelAndTheStepsName)
{
    std::string log;
    CEditUndoManager undo;
    undo.m_undoLabel = "&Undo\tCtrl+Z";
    undo.AddAction(new CLoggedStep(log, 'a'));
    EXPECT_EQ(undo.GetTipText(ID_EDIT_UNDO), CString("&Undo"));
    undo.AddAction(new CLoggedStep(log, 'n'));
    EXPECT_EQ(undo.GetTipText(ID_EDIT_UNDO), CString("&Undo Typing"));
    EXPECT_EQ(undo.GetTipText(ID_EDIT_REDO), CString("Redo"));
    TOOLTIPTEXTA request;
    request.hdr.code = TTN_NEEDTEXTA;
    request.hdr.idFrom = ID_EDIT_REDO;
    LRESULT result = 1;
    EXPECT_TRUE(undo.OnToolTipText(0, &request.hdr, &result));
    EXPECT_STREQ(request.szText, "Redo");
    request.hdr.idFrom = ID_EDIT_COPY;
    EXPECT_FALSE(undo.OnToolTipText(0, &request.hdr, &result));
}
