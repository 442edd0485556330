// The design view's Edit commands: copies through the kit's object
// clipboard pasted as a new selection in the same z-order at the paste
// offset (or centred when they would land outside the form), pasted groups
// renumbered and named after their new numbers, the kit's Delete and Cut
// leaving objects and a derived view's deletion as one undoable step,
// Select All, and what a running form does instead.

#include "forms/views/HyperView.h"

#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/objects/RectOb.h"
#include "forms/views/PropertyBox.h"
#include "forms/script/HyperSettings.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/TestControlOb.h"

#include "platform/core/CommandIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using vtest::CDesignViewHost;

namespace {

// Empties the kit's object clipboard, before and after a test.
struct KitClipboard {
    KitClipboard() { Empty(); }
    ~KitClipboard() { Empty(); }
    static void Empty()
    {
        CObArray& objects = HyperSettings()->m_aDesignObjects;
        for (INT_PTR i = 0; i < objects.GetSize(); ++i)
            delete objects.GetAt(i);
        objects.RemoveAll();
    }
    static INT_PTR Count() { return HyperSettings()->m_aDesignObjects.GetSize(); }
    static CHyperOb* At(int i) { return static_cast<CHyperOb*>(HyperSettings()->m_aDesignObjects.GetAt(i)); }
};

// The kit's paste offset while a view is made (the view copies it).
struct PasteOffset {
    explicit PasteOffset(CPoint offset) : m_saved(HyperSettings()->m_ptPasteOffset)
    {
        HyperSettings()->m_ptPasteOffset = offset;
    }
    ~PasteOffset() { HyperSettings()->m_ptPasteOffset = m_saved; }
    CPoint m_saved;
};

void SelectObjects(CHyperView& view, std::initializer_list<CHyperOb*> objects)
{
    view.ClearSelection(FALSE);
    view.SetPrimaryIndex(FindObjectIndex(&view.GetObjects(), *objects.begin()));
    BOOL first = TRUE;
    for (CHyperOb* object : objects) {
        object->Select(first);
        if (objects.size() > 1)
            view.GetSelection().Add(object);
        first = FALSE;
    }
}

CHyperOb* At(CHyperView& view, int index) { return view.GetObjectAt(index); }

// A line between two corners or sides of its rectangle, as connectors are.
class CTestLineOb : public CRectOb {
public:
    CTestLineOb() : m_link(this) {}
    CConnectLink* GetEndMarks() override { return &m_link; }
    CConnectLink m_link;
};

// Records what an update handler sets.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    int enabled = -1;
    int checked = -1;
};

RecordingCmdUI UpdateOf(CHyperView& view, UINT id)
{
    RecordingCmdUI ui(id);
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
}

} // namespace

TEST(DesignViewEdit, CopiesPasteAsTheNewSelectionInTheSameOrderAtThePasteOffset)
{
    KitClipboard clipboard;
    PasteOffset kit(CPoint(10, 10));
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    CHyperOb* back = host.AddRectangle(CRect(100, 100, 140, 140), "Back");
    CHyperOb* middle = host.AddRectangle(CRect(60, 60, 100, 100), "Middle");
    CHyperOb* front = host.AddRectangle(CRect(20, 20, 60, 60), "Front");
    ASSERT_EQ(At(view, 0), front);
    SelectObjects(view, {middle, front, back});

    view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    // Back-most first, as copies that belong to no view.
    ASSERT_EQ(KitClipboard::Count(), 3);
    EXPECT_EQ(KitClipboard::At(0)->GetDrawRect(), CRect(100, 100, 140, 140));
    EXPECT_EQ(KitClipboard::At(2)->GetDrawRect(), CRect(20, 20, 60, 60));
    EXPECT_EQ(RunViewOf(KitClipboard::At(0)), nullptr);

    const int steps = view.GetUndoCount();
    view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_EQ(view.GetObjectCount(), 6);
    // The copies stand in front, in the originals' order, moved by (10, 10).
    EXPECT_EQ(At(view, 0)->GetDrawRect(), CRect(30, 30, 70, 70));
    EXPECT_EQ(At(view, 1)->GetDrawRect(), CRect(70, 70, 110, 110));
    EXPECT_EQ(At(view, 2)->GetDrawRect(), CRect(110, 110, 150, 150));
    EXPECT_EQ(At(view, 3), front);
    // They are the selection; the originals are not selected any more.
    ASSERT_EQ(view.GetSelection().GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(FindObjectIndex(&view.GetSelection(), At(view, i)), 0) << i;
        EXPECT_TRUE(At(view, i)->IsSelected()) << i;
        EXPECT_FALSE(At(view, i + 3)->IsSelected()) << i;
    }
    EXPECT_EQ(view.GetPrimaryObject(), view.GetSelection().GetAt(0));
    // One "Insert" step for the whole paste; the clipboard keeps its copies.
    EXPECT_EQ(view.GetUndoCount(), steps + 1);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionInsert);
    EXPECT_EQ(KitClipboard::Count(), 3);

    // Pasted again: the same offset from the originals, not from the copies.
    view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(view.GetObjectCount(), 9);
    EXPECT_EQ(At(view, 0)->GetDrawRect(), CRect(30, 30, 70, 70));
}

TEST(DesignViewEdit, PastedGroupsTakeNumbersAfterTheHighestAndTheirNames)
{
    KitClipboard clipboard;
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    CHyperOb* leader = host.AddRectangle(CRect(20, 20, 60, 60));
    CHyperOb* member = host.AddRectangle(CRect(70, 20, 110, 60));
    for (CHyperOb* object : {leader, member})
        object->m_nGroupId = 3;
    leader->m_pGroupInfo = leader->CreateGroupInfo();
    leader->m_pGroupInfo->m_rect = CRect(20, 20, 110, 60);
    leader->m_pGroupInfo->m_strCode = "Group3";
    view.SetNextGroupNumber(3);
    SelectObjects(view, {leader, member});

    view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_EQ(view.GetSelection().GetSize(), 2);
    CHyperOb* newLeader = nullptr;
    for (INT_PTR i = 0; i < view.GetSelection().GetSize(); ++i) {
        CHyperOb* pasted = static_cast<CHyperOb*>(view.GetSelection().GetAt(i));
        EXPECT_EQ(pasted->m_nGroupId, 4);
        if (pasted->m_pGroupInfo)
            newLeader = pasted;
    }
    ASSERT_NE(newLeader, nullptr);
    EXPECT_EQ(newLeader->m_pGroupInfo->m_strCode, CString("Group4"));
    EXPECT_EQ(view.GetNextGroupNumber(), 4);
    // The originals keep theirs.
    EXPECT_EQ(leader->m_nGroupId, 3);
    EXPECT_EQ(leader->m_pGroupInfo->m_strCode, CString("Group3"));
}

TEST(DesignViewEdit, CopiesThatWouldLandOutsideTheFormArePastedCentred)
{
    KitClipboard clipboard;
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    CHyperOb* edge = host.AddRectangle(CRect(380, 250, 420, 290));
    SelectObjects(view, {edge});
    view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    ASSERT_EQ(KitClipboard::Count(), 1);
    view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_EQ(view.GetObjectCount(), 2);
    // Centred on the client area's centre (200, 150), on the grid; alone
    // it is the primary object without a selection array.
    CHyperOb* pasted = view.GetPrimaryObject();
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted, edge);
    EXPECT_EQ(pasted->GetDrawRect(), CRect(180, 130, 220, 170));
    EXPECT_EQ(view.GetSelection().GetSize(), 0);
    EXPECT_EQ(view.GetCurrentObject(), pasted);
}

namespace {

// A derived view's Delete: the kit's design view deletes nothing itself.
class CDeletingView : public CHyperView {
public:
    using CHyperView::DeleteSelection;
};

} // namespace

TEST(DesignViewEdit, KitDeleteAndCutLeaveObjectsADerivedViewDeletesAsOneStep)
{
    KitClipboard clipboard;
    CDesignViewHost host(400, 300, new CDeletingView);
    auto& view = host.ViewAs<CDeletingView>();
    CHyperOb* a = host.AddRectangle(CRect(20, 20, 60, 60), "A");
    CHyperOb* b = host.AddRectangle(CRect(70, 20, 110, 60), "B");
    CHyperOb* kept = host.AddRectangle(CRect(120, 20, 160, 60), "Kept");
    kept->m_anStateFlags[0] = 0; // may not be deleted

    // The kit's own commands: Delete removes nothing, Cut only copies.
    SelectObjects(view, {a});
    view.SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    view.SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_EQ(KitClipboard::Count(), 1);
    EXPECT_EQ(host.Find("A"), a);
    EXPECT_EQ(view.GetUndoState(FALSE), nullptr);

    // What a derived view's Delete calls.
    EXPECT_TRUE(view.DeleteSelection());
    EXPECT_EQ(host.Find("A"), nullptr);
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionDelete);
    EXPECT_EQ(view.GetPrimaryIndex(), -1);

    // What may not go stays, unselected; nothing selected afterwards.
    SelectObjects(view, {b, kept});
    EXPECT_TRUE(view.DeleteSelection());
    EXPECT_EQ(host.Find("B"), nullptr);
    ASSERT_EQ(host.Find("Kept"), kept);
    EXPECT_FALSE(kept->IsSelected());
    EXPECT_EQ(view.GetSelection().GetSize(), 0);
    EXPECT_EQ(view.GetPrimaryIndex(), -1);

    // Nothing deletable: no step.
    SelectObjects(view, {kept});
    const int steps = view.GetUndoCount();
    EXPECT_FALSE(view.DeleteSelection());
    EXPECT_EQ(view.GetUndoCount(), steps);

    // Two undos bring both back.
    view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_NE(host.Find("A"), nullptr);
    EXPECT_NE(host.Find("B"), nullptr);
}

TEST(DesignViewEdit, SelectAllTakesEveryPickableObject)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* only = host.AddRectangle(CRect(20, 20, 60, 60));
    CHyperOb* locked = host.AddRectangle(CRect(70, 20, 110, 60));
    locked->m_bLocked = 1;
    view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    // One selectable object: in the array as primary, so no current object.
    ASSERT_EQ(view.GetSelection().GetSize(), 1);
    EXPECT_EQ(view.GetSelection().GetAt(0), only);
    EXPECT_EQ(view.GetPrimaryObject(), only);
    EXPECT_EQ(view.GetCurrentObject(), nullptr);
    EXPECT_FALSE(locked->IsSelected());

    // With a primary object already: it heads the array, the rest follow.
    CHyperOb* third = host.AddRectangle(CRect(120, 20, 160, 60));
    view.ClearSelection(FALSE);
    SelectObjects(view, {third});
    view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    ASSERT_EQ(view.GetSelection().GetSize(), 2);
    EXPECT_EQ(view.GetSelection().GetAt(0), third);
    EXPECT_EQ(view.GetSelection().GetAt(1), only);
}

TEST(DesignViewEdit, ARunningFormLeavesTheObjectClipboardAlone)
{
    KitClipboard clipboard;
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(20, 20, 60, 60));
    SelectObjects(view, {a});
    view.SetDesignMode(FALSE);
    view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    view.SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    EXPECT_EQ(KitClipboard::Count(), 0);
    EXPECT_EQ(view.GetObjectCount(), 1);
    view.SetDesignMode(TRUE);
}

TEST(DesignViewEdit, ADroppedLinePutsItsFirstEndOnThePoint)
{
    struct Case {
        int direction;
        BOOL reversed;
        CRect expected; // a 40 x 20 line, the drop point (105, 75) rounded to the grid: (110, 80)
    };
    const Case cases[] = {
        {CConnectLink::kDiagonal, FALSE, CRect(110, 80, 150, 100)},     // first end top left
        {CConnectLink::kDiagonal, TRUE, CRect(70, 60, 110, 80)},        // bottom right
        {CConnectLink::kAntiDiagonal, FALSE, CRect(70, 80, 110, 100)},  // top right
        {CConnectLink::kHorizontal, FALSE, CRect(110, 70, 150, 90)},    // middle of the left side
        {CConnectLink::kVertical, TRUE, CRect(90, 60, 130, 80)},        // middle of the bottom side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        SCOPED_TRACE(c.reversed);
        CDesignViewHost host(400, 300);
        CHyperView& view = host.View();
        auto* line = new CTestLineOb;
        const CRect at(300, 200, 340, 220);
        line->AttachToView(&view, &at, TRUE);
        line->m_link.SetDirection(c.direction);
        line->m_link.SetReversed(c.reversed);
        CObject* objects[] = {line};
        POINT drop{105, 75};
        view.PasteObjects(objects, 1, &drop);
        ASSERT_EQ(view.GetObjectCount(), 1);
        EXPECT_EQ(line->GetDrawRect(), c.expected);
        EXPECT_EQ(CPoint(line->m_link.GetFirstEndPoint()), CPoint(110, 80));
        EXPECT_EQ(view.GetCurrentObject(), line);
    }
}

TEST(DesignViewEdit, PropertiesOpensAndClosesTheBoxOutsideTabOrderMode)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* control = host.AddControl(CRect(10, 10, 90, 34));
    host.AddControl(CRect(10, 50, 90, 74));
    const UINT command = kCmdMockupObjectProperties;

    RecordingCmdUI ui = UpdateOf(view, command);
    EXPECT_EQ(ui.enabled, 1);
    EXPECT_EQ(ui.checked, 0);
    view.SendMessage(WM_COMMAND, command);
    ASSERT_NE(view.GetPropertyBox(), nullptr);
    EXPECT_TRUE(view.GetPropertyBox()->IsWindowVisible());
    EXPECT_EQ(UpdateOf(view, command).checked, 1);
    // Again: the box goes, as when it closes itself.
    view.SendMessage(WM_COMMAND, command);
    EXPECT_EQ(view.GetPropertyBox(), nullptr);
    EXPECT_EQ(UpdateOf(view, command).checked, 0);

    // Tab-order mode ignores the command.
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), control));
    view.SendMessage(WM_COMMAND, kCmdSetTabOrder);
    ASSERT_TRUE(view.IsTabOrderMode());
    view.SendMessage(WM_COMMAND, command);
    EXPECT_EQ(view.GetPropertyBox(), nullptr);
    view.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_FALSE(view.IsTabOrderMode());

    // A running form shows no box.
    view.SetDesignMode(FALSE);
    EXPECT_EQ(UpdateOf(view, command).enabled, 0);
    view.SendMessage(WM_COMMAND, command);
    EXPECT_EQ(view.GetPropertyBox(), nullptr);
    view.SetDesignMode(TRUE);
}

TEST(DesignViewEdit, MnemonicsFoldedTogetherAreOneDuplicateAndYesSelectsTheirControls)
{
    struct Case {
        std::vector<const char*> captions; // front first
        int answer;
        const char* shown;             // what the message lists, null: the "none found" message
        std::vector<int> selected;     // indexes, the primary one first
    };
    const Case cases[] = {
        {{"&Open", "&Save", "&options"}, IDYES, " 'o'", {0, 2}},
        {{"&Open", "&Save", "&options"}, IDNO, " 'o'", {}},
        {{"&Save", "S&ave", "&Sort", "&about"}, IDYES, " 'a' 's'", {0, 1, 2, 3}},
        // "&&" is a plain ampersand; accented letters keep their case.
        {{"&&Open", "&Options", "&\xc9t\xe9", "&\xe9t\xe9"}, IDYES, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.front());
        SCOPED_TRACE(c.captions.size());
        CDesignViewHost host;
        CHyperView& view = host.View();
        host.AddRectangle(CRect(10, 200, 50, 240)); // no accelerator of its own
        // Each new control goes in front: the last caption first.
        for (size_t i = c.captions.size(); i-- > 0;) {
            const LONG top = 10 + static_cast<LONG>(i) * 30;
            host.AddControl(CRect(10, top, 90, top + 24))->m_strText = CString::FromAnsi(c.captions[i]);
        }
        CUiTestDriver driver;
        driver.AnswerMessageBoxes([&c](const MessageBoxRequest&) { return c.answer; });
        view.SendMessage(WM_COMMAND, kCmdCheckMnemonics);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        const std::string text = driver.MessageBoxes().back().text.ToUtf8();
        if (c.shown) {
            EXPECT_NE(text.find(std::string(":") + c.shown + "\n"), std::string::npos) << text;
        } else {
            EXPECT_EQ(driver.MessageBoxes().back().text, AfxLoadString(26658));
        }
        std::vector<int> selected;
        if (view.GetPrimaryIndex() >= 0)
            selected.push_back(view.GetPrimaryIndex());
        for (INT_PTR i = 1; i < view.GetSelection().GetSize(); ++i)
            selected.push_back(FindObjectIndex(&view.GetObjects(), view.GetSelection().GetAt(i)));
        EXPECT_EQ(selected, c.selected);
        for (int index : c.selected)
            EXPECT_TRUE(view.GetObjectAt(index)->IsSelected()) << index;
    }
}

TEST(DesignViewEdit, ADroppedObjectLandsOnTheGridOrWithItsCentreOnIt)
{
    struct Case {
        BOOL centreSnap;
        CSize size;
        CPoint drop;    // client point; grid 10
        CRect expected;
    };
    const Case cases[] = {
        // Its centre on the point, then its left-top rounded to the grid.
        {FALSE, CSize(30, 30), CPoint(101, 77), CRect(90, 60, 120, 90)},
        {FALSE, CSize(40, 20), CPoint(101, 77), CRect(80, 70, 120, 90)},
        // Snapping to centres: an odd number of half steps puts the centre
        // half a step off the grid, an even number on it.
        {TRUE, CSize(30, 30), CPoint(101, 77), CRect(90, 60, 120, 90)},
        {TRUE, CSize(40, 20), CPoint(105, 75), CRect(90, 70, 130, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centreSnap);
        SCOPED_TRACE(c.size.cx);
        CDesignViewHost host(400, 300);
        CHyperView& view = host.View();
        view.SetGridSteps(10, 10);
        view.SetGridFlags(kGridShown | kGridSnap | (c.centreSnap ? kGridCenter : 0));
        auto* shape = new CRectOb;
        const CRect at(CPoint(300, 200), c.size);
        shape->AttachToView(&view, &at, TRUE);
        CObject* objects[] = {shape};
        POINT drop = c.drop;
        view.PasteObjects(objects, 1, &drop);
        ASSERT_EQ(view.GetObjectCount(), 1);
        EXPECT_EQ(shape->GetDrawRect(), c.expected);
        EXPECT_EQ(view.GetCurrentObject(), shape);
    }
}

TEST(DesignViewEdit, UndoIsTheInPlaceEditorsWhileItIsOpen)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CRectOb* rect = host.AddRectangle(CRect(20, 20, 220, 120), "R");
    rect->m_strText = "Hello";
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    rect->SetFontObject(lf);
    {
        CClientDC dc(&view);
        rect->Draw(&dc); // the text rectangle is known from here on
    }
    view.PushUndo(new CHyperUndoState(&view, kActionProperty), FALSE);
    ASSERT_EQ(UpdateOf(view, ID_EDIT_UNDO).enabled, 1) << "the view's own step";

    CHyperTextEdit& editor = view.GetTextEditor();
    ASSERT_TRUE(editor.BeginEdit(rect->m_rcText.CenterPoint(), rect, 0));
    EXPECT_EQ(UpdateOf(view, ID_EDIT_UNDO).enabled, 0) << "nothing typed: the editor cannot undo";
    CUiTestDriver::SendKey(editor, 0, "x");
    ASSERT_EQ(editor.GetWindowText().GetLength(), 6);
    EXPECT_EQ(UpdateOf(view, ID_EDIT_UNDO).enabled, 1);
    const int steps = view.GetUndoCount();
    view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(editor.GetWindowText(), "Hello") << "the typing goes";
    EXPECT_EQ(view.GetUndoCount(), steps) << "the view's steps stay";
    EXPECT_TRUE(editor.IsEditing());
    editor.EndEdit(FALSE, 0);
    EXPECT_EQ(UpdateOf(view, ID_EDIT_UNDO).enabled, 1);
}
