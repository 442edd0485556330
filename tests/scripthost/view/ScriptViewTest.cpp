// The script view driven as the user drives it: the object and procedure
// lists, typing in its edit control, the view-mode buttons, the revert
// command. A small derived view answers for "form objects" (kind 5) as the
// form's script view does: each offers the events Click and DblClick with a
// "Sub" header.

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/VBScriptFormater.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "scripthost/view/ScriptViewBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The base view's own kinds do not include this one, so the overrides in CTestScriptView test for
// it first and hand the other kinds to the base class.
constexpr int kFormObject = 5;
// Sent as a plain key code with no character text, so the editor handles it as a key press and not
// as typing.
constexpr UINT kBackspaceKey = 0x08;

// Stands in for a form's view. The overrides supply what the base asks for (listing, events,
// headers, case rule), while checked and reports log the calls the base makes back, in call order,
// for a test to compare or clear.
class CTestScriptView : public CHHScriptViewBase {
public:
    std::vector<std::string> checked;
    std::vector<std::string> reports;
    BOOL caseSensitive = FALSE;

    // The answer comes from a field, so one test can switch the rule. It has to be set before
    // objects are added, because names are matched as they are registered.
    BOOL IsCaseSensitive() override { return caseSensitive; }

    BOOL IsObjectListed(const CHHScriptObjectEntry& entry) override
    {
        return entry.m_nKind == kFormObject || CHHScriptViewBase::IsObjectListed(entry);
    }
    void GetObjectProcedures(const CHHScriptObjectEntry& entry, CStringArray& names) override
    {
        // An orphan (an entry of kind 0) offers the procedures its record holds.
        if (entry.m_nKind == kScriptEntryNone) {
            // If no record has that name, names stays empty and the entry simply offers no
            // procedures.
            if (const CHHScriptObjectRec* rec = FindObjectRecord(entry.m_strName))
                for (int p = 0; p < rec->m_procs.GetSize(); ++p)
                    names.Add(rec->m_procs[p].m_strName);
            return;
        }
        if (entry.m_nKind != kFormObject)
            return CHHScriptViewBase::GetObjectProcedures(entry, names);
        names.Add("Click");
        names.Add("DblClick");
        names.Add("KeyPress");
    }
    // The header is returned without a line break; the view adds it, which is why the tests expect
    // "Sub Button1_Click()" followed by \r\n. A kind other than 5 gets the base header.
    CString GetObjectProcedureHeader(const CHHScriptObjectEntry& entry, const CString& proc) override
    {
        if (entry.m_nKind != kFormObject)
            return CHHScriptViewBase::GetObjectProcedureHeader(entry, proc);
        // For object Button1 and event DblClick this gives "Sub Button1_DblClick()", 22
        // characters, or 24 once the line break is added.
        return "Sub " + entry.m_strName + "_" + proc + "()";
    }
    BOOL CheckProcedure(const CString& object, const CString& proc) override
    {
        // One string such as "Button1.Click" is logged per call. TRUE lets the view carry on with
        // the move that asked for the check.
        checked.push_back(object.ToUtf8() + "." + proc.ToUtf8());
        return TRUE;
    }
    int NotifyClient(DWORD_PTR object, DWORD_PTR proc, DWORD_PTR line, DWORD_PTR position, DWORD_PTR start,
                     DWORD_PTR set) override
    {
        // The arguments arrive as integers, and the first two really hold pointers to character
        // strings. They are copied into a std::string here, so the log does not depend on how long
        // the caller keeps them. Line and position count from the start of the procedure, start is
        // its offset in the whole text.
        reports.push_back(std::string(reinterpret_cast<const char*>(object)) + "." +
                          reinterpret_cast<const char*>(proc) + " line " + std::to_string(line) + " at " +
                          std::to_string(position) + " start " + std::to_string(start) + (set ? " set" : " clear"));
        return 0;
    }
};

// A host window, the view in it and a formatter, as the form's frame sets them up.
struct ScriptViewFixture {
    CWnd host;
    // Held by plain pointer because the window owns the view: destroying host destroys it.
    // Deleting it here as well would free it twice.
    CTestScriptView* view = new CTestScriptView;
    CHHVBScriptFormater formatter;
    int beeps = 0;
    BeepHandler previousBeep;

    // The size is that of the view alone; the host stays 500 x 400. The layout test passes a view
    // smaller than the layout minimum.
    explicit ScriptViewFixture(CSize size = CSize(400, 300))
    {
        // The handler captures this fixture, so it has to be replaced again before the fixture
        // goes. Counting beeps lets a test see that a key was refused without any sound.
        previousBeep = SetBeepHandler([this](UINT) { ++beeps; });
        EXPECT_TRUE(host.CreateEx(0, "", "Script", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0));
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), &host, 1));
        // The controls are children of the view, so the view's window has to exist before they are
        // made, and they have to exist before they can be laid out.
        view->InitEditorControls();
        view->SetFormatter(&formatter);
        view->LayoutEditorControls();
    }
    ~ScriptViewFixture()
    {
        // Goes first in the destructor, while formatter is still alive: the view holds a pointer
        // to it, and members are destroyed only after this body has run.
        host.DestroyWindow(); // the view goes with its window
        SetBeepHandler(previousBeep);
    }

    CScriptViewEditCtrl& Edit() { return *view->GetEditControl(); }
    CString Text() { return Edit().GetText(); }
    // Gives -1 when a range is selected, a value no expected position can equal, so a test that
    // wants a bare caret also fails on a selection.
    long Caret()
    {
        long start = 0;
        long end = 0;
        Edit().GetSel(start, end);
        return start == end ? start : -1;
    }
    void AddFormObjects(std::initializer_list<const char*> names)
    {
        // These objects have no script object behind them (null) and no flags, so they are listed
        // in the first group and need no release.
        for (const char* name : names)
            view->AddObject(name, kFormObject, nullptr, 0, 0);
    }
    // Chooses the item of that text in a list as the keyboard does: the
    // item before it selected, then Down, which reports the choice (the view
    // may then select another item).
    void Choose(CComboBox& list, const char* text)
    {
        int index = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (CHHScriptViewBase::ItemText(list, i) == CString(text))
                index = i;
        // A missing text ends this helper only, since a fatal assertion returns from the function
        // it is in; the calling test runs on and is marked as failed.
        ASSERT_GE(index, 0) << text;
        // For the first item this is SetCurSel(-1), which clears the selection, and Down then
        // moves to item 0. SetCurSel sends no notification itself, so the view hears just of the
        // key's choice.
        list.SetCurSel(index - 1);
        list.SetFocus();
        CUiTestDriver::SendKey(list, VK_DOWN);
    }
    // A key pressed in the editor, and what it posts to itself let through.
    void Press(UINT key)
    {
        CUiTestDriver::SendKey(Edit(), key);
        // The condition is never true, so messages are pumped for the whole 10 ms. Without this
        // the view would not yet have followed the caret when the test looks.
        CUiTestDriver::PumpUntil([] { return false; }, 10);
    }
    void Type(const char* text)
    {
        // One key message per byte, with the character as its text and no key code. This suits
        // plain ASCII only, as a longer character would be split. The text goes in at the caret,
        // so position it first.
        for (const char* c = text; *c; ++c)
            CUiTestDriver::SendKey(Edit(), 0, CString(*c));
    }
    // Returns null if either the object or the procedure has no record. The pointer leads into the
    // view's own array, so fetch it again after anything that adds or removes records. The
    // procedure name is compared with its case.
    const CHHScriptProcRec* Record(const char* object, const char* proc)
    {
        CHHScriptObjectRec* rec = view->FindObjectRecord(object);
        for (int p = 0; rec && p < rec->m_procs.GetSize(); ++p)
            if (rec->m_procs[p].m_strName == CString(proc))
                return &rec->m_procs[p];
        return nullptr;
    }
};

} // namespace

TEST(ScriptView, ChoosingAnEventShowsANewProcedureWithTheCaretAfterItsTab)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Button1", "Button2"});
    f.Choose(f.view->GetObjectList(), "Button1");
    // The first event is shown at once; choosing another leaves the first blank, which removes it.
    EXPECT_EQ(f.Text(), CString("Sub Button1_Click()\r\n\t\r\nEnd Sub\r\n"));
    f.Choose(f.view->GetProcedureList(), "DblClick");
    const CString header = "Sub Button1_DblClick()\r\n";
    EXPECT_EQ(f.Text(), header + "\t\r\nEnd Sub\r\n");
    // The header is 24 characters with its line break, and the tab is one more, so the caret
    // stands at 25, where the body's first word goes.
    EXPECT_EQ(f.Caret(), header.GetLength() + 1);
    EXPECT_EQ(f.view->GetSelectedObject(), CString("Button1"));
    EXPECT_EQ(f.view->GetSelectedProcedure(), CString("DblClick"));
    // Click was shown but never typed in, so moving to DblClick dropped its record. A blank
    // procedure lives only while it is on display.
    EXPECT_EQ(f.Record("Button1", "Click"), nullptr);
    ASSERT_NE(f.Record("Button1", "DblClick"), nullptr);
    EXPECT_TRUE(f.Record("Button1", "DblClick")->m_bShown);

    // Leaving the object with its only procedure blank removes its record.
    f.Choose(f.view->GetObjectList(), "Button2");
    EXPECT_EQ(f.view->FindObjectRecord("Button1"), nullptr);
    EXPECT_EQ(f.Text(), CString("Sub Button2_Click()\r\n\t\r\nEnd Sub\r\n"));
}

TEST(ScriptView, OnlyTheBodyTakesTypingAndTheRecordsFollowIt)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Button1"});
    f.Choose(f.view->GetObjectList(), "Button1");
    const CString shown = f.Text();
    const int header = CString("Sub Button1_Click()\r\n").GetLength();

    struct Case {
        const char* where;
        long position;
    };
    // The whole text is 33 characters: header 0 to 20, body "\t\r\n" 21 to 23, footer from 24. The
    // cases are 4, then 19 (just before the header's line break), then 30 (inside "End Sub"). The
    // second matters because typing there would lengthen the header.
    const Case refused[] = {{"header", 4}, {"end of the header", header - 2}, {"footer", shown.GetLength() - 3}};
    for (const Case& c : refused) {
        f.beeps = 0;
        f.Edit().SetSel(c.position, c.position);
        f.Type("x");
        EXPECT_EQ(f.Text(), shown) << c.where;
        // Exactly one beep per refused key. The count is set back to 0 for each case, so one case
        // cannot hide another's missing beep.
        EXPECT_EQ(f.beeps, 1) << c.where;
    }

    // Offset 22, just after the body's tab and so the first place where text may be added without
    // leaving the body.
    f.Edit().SetSel(header + 1, header + 1);
    f.Type("ab");
    EXPECT_EQ(f.Text(), CString("Sub Button1_Click()\r\n\tab\r\nEnd Sub\r\n"));
    const CHHScriptProcRec* proc = f.Record("Button1", "Click");
    ASSERT_NE(proc, nullptr);
    // The stored body is "\tab\r\n": the tab, two letters and a two-character line break make 5.
    // The length counts the break that GetProcedureText leaves off below.
    EXPECT_EQ(proc->m_nBodyLength, 5);
    EXPECT_TRUE(proc->m_bDirty);
    EXPECT_EQ(f.view->FindObjectRecord("Button1")->m_nBodyTotal, 5);
    CString text;
    EXPECT_TRUE(f.view->GetProcedureText("Button1", "Click", text, nullptr, FALSE));
    EXPECT_EQ(text, CString("\tab"));

    // A procedure stored read-only takes no typing in its body either.
    ASSERT_TRUE(f.view->SetProcedureText("Button1", "KeyPress", "\tfixed", nullptr, TRUE, FALSE));
    // The procedure has to be on display first, because typed keys go to whatever the editor
    // shows.
    ASSERT_TRUE(f.view->GoToProcedure("Button1", "KeyPress", TRUE));
    const CString fixed = f.Text();
    f.beeps = 0;
    f.Type("x");
    EXPECT_EQ(f.Text(), fixed);
    EXPECT_EQ(f.beeps, 1);

    // A whole record comes with what the editor holds, and goes in at its sorted place.
    CHHScriptObjectRec record;
    // An unknown name is refused, and no record is made for it.
    EXPECT_FALSE(f.view->GetObjectRecord("Nobody", record));
    // Found although the stored name is "Button1": this view does not regard case in names.
    ASSERT_TRUE(f.view->GetObjectRecord("button1", record));
    ASSERT_EQ(record.m_procs.GetSize(), 2);
    EXPECT_EQ(record.m_procs[0].m_strBody, CString("\tab\r\n"));
    // The filled record is a copy, so renaming it leaves Button1 alone, and storing it gives a
    // second record that sorts before the first.
    record.m_strName = "Able";
    ASSERT_TRUE(f.view->SetObjectRecord("Able", record));
    ASSERT_EQ(f.view->GetRecords().GetSize(), 2);
    EXPECT_EQ(f.view->GetRecords()[0].m_strName, CString("Able"));
    // The total adds up all the bodies of the record: "\tab\r\n" is 5 and "\tfixed\r\n" is 8,
    // which makes 13.
    EXPECT_EQ(f.view->GetRecords()[0].m_nBodyTotal, 5 + 8);
}

TEST(ScriptView, RevertRestoresTheScriptAsItWasWhenTheUserLastMoved)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Button1"});
    EXPECT_FALSE(f.view->RevertToBackup()); // nothing to revert to after a reset

    f.Choose(f.view->GetObjectList(), "Button1");
    f.Type("a");
    // The move takes the backup. It holds Click with "a" and the new, still blank DblClick; "zz"
    // comes later and is in the editor and the records only.
    f.Choose(f.view->GetProcedureList(), "DblClick");
    f.Type("zz");
    ASSERT_TRUE(f.view->HasBackup());
    EXPECT_TRUE(f.view->RevertToBackup());
    // The first object's first procedure is shown again; the typing after the move is gone.
    EXPECT_EQ(f.Text(), CString("Sub Button1_Click()\r\n\ta\r\nEnd Sub\r\n"));
    ASSERT_NE(f.Record("Button1", "DblClick"), nullptr);
    // The blank DblClick is back with just its tab and line break, which shows that the backup is
    // taken after the move has made the new procedure's record.
    EXPECT_EQ(f.Record("Button1", "DblClick")->m_strBody, CString("\t\r\n"));
    // The backup stays: the same state comes back again.
    f.Type("q");
    EXPECT_TRUE(f.view->RevertToBackup());
    EXPECT_EQ(f.Text(), CString("Sub Button1_Click()\r\n\ta\r\nEnd Sub\r\n"));

    // A reset drops the backup along with the script, so a revert cannot bring the old script into
    // a new one.
    f.view->ResetScript();
    EXPECT_FALSE(f.view->HasBackup());
    EXPECT_FALSE(f.view->RevertToBackup());
}

TEST(ScriptView, LayoutKeepsItsMinimumAndTheButtonsFollowTheView)
{
    ScriptViewFixture f(CSize(100, 50));
    // Window rectangles come in screen coordinates; turning them into the view's own makes the
    // expected numbers independent of where the host stands on the screen.
    const auto rectOf = [&](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        f.view->ScreenToClient(&rect);
        return rect;
    };
    // Laid out as for 257 x 89; the view clips its controls.
    EXPECT_EQ(rectOf(f.view->GetObjectList()).left, 101);
    // With a width of 257, the lists start at 101 and leave 11 pixels between them and 11 at the
    // right. That leaves 257 - 101 - 22 = 134, or 67 each: 101 to 168 and 179 to 246.
    EXPECT_EQ(rectOf(f.view->GetObjectList()).right, 168);
    EXPECT_EQ(rectOf(f.view->GetProcedureList()).left, 179);
    EXPECT_EQ(rectOf(f.view->GetProcedureList()).right, 246);
    // The editor keeps its left edge (beside its margin) and top.
    const CRect edit = rectOf(f.Edit());
    EXPECT_EQ(edit.top, 39);
    // The right edge is 257 - 11 and the bottom 89 - 11, the same margin that the lists keep.
    EXPECT_EQ(edit.right, 246);
    EXPECT_EQ(edit.bottom, 78);

    // The base view refuses every change of the script button.
    CUiTestDriver::SendMouse(f.view->GetScriptButton(), CUiTestDriver::Mouse::LeftDown, CPoint(5, 5));
    CUiTestDriver::SendMouse(f.view->GetScriptButton(), CUiTestDriver::Mouse::LeftUp, CPoint(5, 5));
    EXPECT_EQ(f.view->GetScriptButton().GetCheck(), BST_CHECKED);
    EXPECT_TRUE(f.view->GetScriptButtonState());

    // Each mode button shows its picture and the check of the mode in force.
    const UINT pictures[] = {kProcedureButtonPicture, kObjectButtonPicture, kFullButtonPicture};
    // Counts down from full view because the view starts in procedure view; each pass is then a
    // real change of mode.
    for (int mode = kScriptFullView; mode >= kScriptProcedureView; --mode) {
        f.view->SetViewMode(mode);
        for (int other = 0; other < 3; ++other) {
            CButton& button = f.view->GetModeButton(other);
            EXPECT_EQ(button.GetCheck(), other == mode ? BST_CHECKED : BST_UNCHECKED) << mode << other;
            CBitmap expected;
            ASSERT_TRUE(expected.LoadBitmap(pictures[other]));
            ASSERT_NE(button.GetBitmap(), nullptr);
            // Compared pixel by pixel, since the expected picture is loaded separately and its
            // handle differs from the button's even when the two look the same.
            EXPECT_EQ(CUiTestDriver::PictureOf(*CBitmap::FromHandle(button.GetBitmap())),
                      CUiTestDriver::PictureOf(expected));
        }
    }

    // A second set-up empties nothing.
    f.AddFormObjects({"Button1"});
    f.view->InitEditorControls();
    EXPECT_EQ(f.view->GetObjectList().GetCount(), 1);
}

TEST(ScriptView, ViewModesShowOneProcedureOneObjectOrEverything)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Button1", "Button2"});
    // The bodies are stored without a closing line break and shown with one, as the expected texts
    // below have it.
    f.view->SetProcedureText("Button1", "Click", "\tA", nullptr, FALSE, FALSE);
    f.view->SetProcedureText("Button1", "KeyPress", "\tK", nullptr, FALSE, FALSE);
    f.view->SetProcedureText("Button2", "Click", "\tB", nullptr, FALSE, FALSE);
    const CString click1 = "Sub Button1_Click()\r\n\tA\r\nEnd Sub\r\n";
    const CString key1 = "Sub Button1_KeyPress()\r\n\tK\r\nEnd Sub\r\n";
    const CString click2 = "Sub Button2_Click()\r\n\tB\r\nEnd Sub\r\n";
    ASSERT_TRUE(f.view->GoToProcedure("Button1", "KeyPress", TRUE));
    EXPECT_EQ(f.Text(), key1);

    // Object view through its button; the new procedure goes in at its sorted place.
    CWnd* objectButton = f.view->GetDlgItem(kScriptViewObjectButton);
    ASSERT_NE(objectButton, nullptr);
    // The press alone is enough; no release is sent before the mode is checked.
    CUiTestDriver::SendMouse(*objectButton, CUiTestDriver::Mouse::LeftDown, CPoint(3, 3));
    EXPECT_EQ(f.view->GetViewMode(), kScriptObjectView);
    EXPECT_EQ(f.Text(), click1 + key1);
    ASSERT_TRUE(f.view->GoToProcedure("Button1", "DblClick", TRUE));
    const CString dbl1 = "Sub Button1_DblClick()\r\n\t\r\nEnd Sub\r\n";
    EXPECT_EQ(f.Text(), click1 + dbl1 + key1);
    // The first procedure is 34 characters (21 + 4 + 9), the DblClick header 24, and the tab one
    // more, so the caret is at 59 in the joined text.
    EXPECT_EQ(f.Caret(), click1.GetLength() + CString("Sub Button1_DblClick()\r\n").GetLength() + 1);

    // Choosing the mode already active re-checks its button only.
    f.view->SetViewMode(kScriptObjectView);
    // The blank DblClick is still there. A full redisplay would have been a chance to drop it, as
    // the move to KeyPress does next.
    EXPECT_EQ(f.Text(), click1 + dbl1 + key1);

    // Full view, from another procedure (the blank one goes); the lists follow
    // the caret into another object.
    ASSERT_TRUE(f.view->GoToProcedure("Button1", "KeyPress", TRUE));
    EXPECT_EQ(f.Record("Button1", "DblClick"), nullptr);
    f.view->SetViewMode(kScriptFullView);
    EXPECT_EQ(f.Text(), click1 + key1 + click2);
    // Offset 34 + 37 + 22 = 93, right after the tab in Button2's body. Down then moves to that
    // procedure's footer, and the key press is what makes the lists follow.
    f.Edit().SetSel(click1.GetLength() + key1.GetLength() + 22, click1.GetLength() + key1.GetLength() + 22);
    f.Press(VK_DOWN);
    EXPECT_EQ(f.view->GetSelectedObject(), CString("Button2"));
    EXPECT_EQ(f.view->GetSelectedProcedure(), CString("Click"));
    // Moving down from the last body line of one procedure into the next tells the view.
    f.view->checked.clear();
    // Offset 34 - 5 = 29 lies in Click's footer, just before "Sub". The first Down reaches the
    // header of KeyPress and the second its body, yet a single check is expected, for the
    // procedure that was left.
    f.Edit().SetSel(click1.GetLength() - 5, click1.GetLength() - 5);
    f.Press(VK_DOWN);
    f.Press(VK_DOWN);
    EXPECT_EQ(f.view->checked, (std::vector<std::string>{"Button1.Click"}));
}

namespace {

// A script object that counts its references.
class CCountedObject : public IScriptObject {
public:
    // Starts at 1 for the test's own hold, so 2 means that the view holds one reference and 1 that
    // it holds none. Release never deletes, as the tests keep these objects on the stack.
    ULONG refs = 1;
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    // Both calls fail with the standard codes, as these tests look at reference counts and never
    // at members.
    HRESULT GetIDsOfNames(const CString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, WORD, DISPPARAMS&, VARIANT*, EXCEPINFO*) override { return DISP_E_MEMBERNOTFOUND; }
};

// Gives the texts in list order, so a comparison checks the sorting as well as the contents.
std::vector<std::string> ListTexts(CComboBox& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(CHHScriptViewBase::ItemText(list, i).ToUtf8());
    return texts;
}

} // namespace

TEST(ScriptView, RegistryEntriesReplaceByNameAndDecideTheObjectList)
{
    ScriptViewFixture f;
    CHHScriptViewBase& view = *f.view;
    CCountedObject first;
    CCountedObject second;
    // Kind 2 is listed by the derived view only when it says so: the base lists kind 1.
    view.AddObject("Grid", kScriptEntryObjectFirst, &first, 0, 0);
    EXPECT_EQ(first.refs, 2u);
    EXPECT_TRUE(ListTexts(view.GetObjectList()).empty());

    view.AddObject("Form1", kFormObject, nullptr, 0, 0);
    view.AddObject("FORM1", kFormObject, nullptr, 0, kScriptEntryCategory4);
    // The name matches "Grid" without regard to case, so this replaces that entry: the first
    // object is released and the second is held instead.
    view.AddObject("grid", kScriptEntryObjectFirst, &second, 0, 0);
    EXPECT_EQ(first.refs, 1u) << "the replaced entry gave its reference back";
    EXPECT_EQ(second.refs, 2u);
    EXPECT_EQ(view.GetRegistry().GetCount(), 2);
    // The entry was replaced by "FORM1", yet the list still has one item, with the spelling it was
    // first given.
    EXPECT_EQ(ListTexts(view.GetObjectList()), (std::vector<std::string>{"Form1"}));

    // Flag 8 takes an item out of the list unless the entry is always listed.
    view.AddObject("Form1", kFormObject, nullptr, 0, kScriptEntryUnlisted);
    EXPECT_TRUE(ListTexts(view.GetObjectList()).empty());
    CHHScriptObjectEntry kept;
    kept.m_strName = "Form1";
    kept.m_nKind = kFormObject;
    kept.m_dwFlags = kScriptEntryUnlisted;
    kept.m_bAlwaysListed = TRUE;
    view.RegisterObject(kept);
    EXPECT_EQ(ListTexts(view.GetObjectList()), (std::vector<std::string>{"Form1"}));

    // Sorted by kind: no category first, then 2, then 4; case does not part names.
    view.ResetScript();
    EXPECT_EQ(second.refs, 1u);
    const struct {
        const char* name;
        DWORD flags;
    } objects[] = {{"zeta", 4}, {"Beta", 0}, {"alpha", 2}, {"beta2", 0}, {"Alpha4", 4}, {"Delta", 2}};
    for (const auto& o : objects)
        view.AddObject(o.name, kFormObject, nullptr, 0, o.flags);
    // Group 0 gives Beta and beta2, group 2 alpha and Delta, group 4 Alpha4 and zeta, each sorted
    // by name without regard to case.
    EXPECT_EQ(ListTexts(view.GetObjectList()),
              (std::vector<std::string>{"Beta", "beta2", "alpha", "Delta", "Alpha4", "zeta"}));
    // The objects are added anew after the switch, so what is checked is the order in which a list
    // is filled, not the re-sorting of one already full.
    view.GetEditControl()->SetSortedByGroup(FALSE);
    view.ResetScript();
    for (const auto& o : objects)
        view.AddObject(o.name, kFormObject, nullptr, 0, o.flags);
    EXPECT_EQ(ListTexts(view.GetObjectList()),
              (std::vector<std::string>{"alpha", "Alpha4", "Beta", "beta2", "Delta", "zeta"}));
}

TEST(ScriptView, MemberItemsOfferObjectsAndFunctionsButNoQualifiedWord)
{
    ScriptViewFixture f;
    CHHScriptViewBase& view = *f.view;
    CCountedObject grid;
    CStringArray sections;
    sections.Add("(Declarations)");
    view.AddProcedureList(nullptr, sections);
    view.AddObject("Plain", kScriptEntryObjectFirst, &grid, 0, 0);
    view.AddObject("Outer", kFormObject, nullptr, 0, kScriptEntryCategory2 | kScriptEntryCategory4);
    view.AddObject("Hidden", kFormObject, nullptr, 0, kScriptEntryUnlisted);
    view.AddObject("Orphan", kScriptEntryNone, nullptr, 0, 0);

    WordContext context;
    CMemberItemArray items;
    view.GetMemberItems(context, items, 0);
    std::vector<std::pair<std::string, DWORD>> got;
    for (int i = 0; i < items.GetSize(); ++i)
        got.emplace_back(items[i].text.ToUtf8(), items[i].flags);
    // Sorted so that the check is about which items are offered and with what flags, whatever
    // order the view adds them in.
    std::sort(got.begin(), got.end());
    // Plain is offered although the object list would not show it. The unlisted Hidden, the orphan
    // and the general section are left out. Outer, added with both categories, has the bits 0x4000
    // and 0x8000 besides the 1 that Plain has.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, DWORD>>{{"Outer", 0xC001}, {"Plain", 1}}));

    items.RemoveAll();
    view.GetMemberItems(context, items, 3);
    ASSERT_GT(items.GetSize(), 0);
    EXPECT_EQ(items[0].flags, 3u);

    items.RemoveAll();
    // After a qualifier, neither plain objects nor functions make sense. Both calls use the same
    // array, so one size check covers them.
    context.qualifier = "Plain";
    view.GetMemberItems(context, items, 0);
    view.GetMemberItems(context, items, 3);
    EXPECT_EQ(items.GetSize(), 0);
    // Releases grid while it still exists: as a later local than the fixture it is destroyed
    // first.
    view.ResetScript();
    EXPECT_EQ(grid.refs, 1u);
}

TEST(ScriptView, ProcedureTextsConvertMarksAndTellBlankBodies)
{
    ScriptViewFixture f;
    CHHScriptViewBase& view = *f.view;
    CStringArray sections;
    sections.Add("(Declarations)");
    view.AddProcedureList(nullptr, sections);
    f.AddFormObjects({"Button1"});

    // The general section's lines come from the string table and the formatter's comment.
    CHHLineMarkArray marks;
    LineMark mark;
    mark.line = 2;
    mark.position = 10;
    mark.bits = kMarkBreakpoint;
    marks.Add(mark);
    // Null for both names means the general section. The last argument asks for the marks to be
    // converted from counting in the body alone to counting from the section's header.
    ASSERT_TRUE(view.SetProcedureText(nullptr, nullptr, "Dim a\r\nDim b\r\nDim c", &marks, FALSE, TRUE));
    const CHHScriptProcRec* section = f.Record("(General)", "(Declarations)");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->m_strHeader, CString("'(Declarations)\r\n"));
    EXPECT_EQ(section->m_strFooter, CString("'End of (Declarations)\r\n"));
    ASSERT_EQ(section->m_marks.GetSize(), 1);
    EXPECT_EQ(section->m_marks[0].line, 3);
    EXPECT_EQ(section->m_marks[0].position, 10 + section->m_nHeaderLength);
    // A mark on the header line does not come back converted.
    const_cast<CHHScriptProcRec*>(section)->m_marks.Add(LineMark{0, 0, kMarkBookmark});

    CString text;
    CHHLineMarkArray back;
    EXPECT_TRUE(view.GetProcedureText(nullptr, nullptr, text, &back, TRUE));
    EXPECT_EQ(text, CString("Dim a\r\nDim b\r\nDim c"));
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0].line, 2);
    EXPECT_EQ(back[0].position, 10);
    EXPECT_TRUE(view.GetProcedureText(nullptr, nullptr, text, &back, FALSE));
    // Unconverted, the header's mark comes too. The count is 2 and not 3, so the call replaces the
    // array's contents and does not add to them.
    EXPECT_EQ(back.GetSize(), 2);

    // The default body of a new procedure is blank.
    ASSERT_TRUE(view.GoToProcedure("Button1", "Click", TRUE));
    // FALSE here means blank, not failed: the text is still filled in, as the next check shows. A
    // missing procedure gives FALSE as well, so the result alone does not tell the two apart.
    EXPECT_FALSE(view.GetProcedureText("Button1", "Click", text, nullptr, FALSE));
    EXPECT_EQ(text, CString("\t"));
    EXPECT_FALSE(view.GetProcedureText("Button1", "Missing", text, nullptr, FALSE));

    // Without an object, not exact: the first record in sorted order.
    view.ResetScript();
    f.AddFormObjects({"Fred", "Bob"});
    view.SetProcedureText("Fred", "Click", "\tF", nullptr, FALSE, FALSE);
    view.SetProcedureText("Bob", "Click", "\tB", nullptr, FALSE, FALSE);
    // Asked for exactly, a missing name matches nothing. The looser call after it falls back to
    // the first record, Bob, although Fred was added first.
    EXPECT_FALSE(view.GoToProcedure(nullptr, nullptr, TRUE));
    ASSERT_TRUE(view.GoToProcedure(nullptr, nullptr, FALSE));
    EXPECT_EQ(f.Text(), CString("Sub Bob_Click()\r\n\tB\r\nEnd Sub\r\n"));
    view.ResetScript();
    EXPECT_FALSE(view.GoToProcedure(nullptr, nullptr, FALSE));
}

TEST(ScriptView, BreakpointsAreReportedWithTheProcedureStartAndMarksMergeOnAJoin)
{
    ScriptViewFixture f;
    CHHScriptViewBase& view = *f.view;
    f.AddFormObjects({"Button1"});
    view.SetProcedureText("Button1", "Click", "\tA", nullptr, FALSE, FALSE);
    view.SetProcedureText("Button1", "DblClick", "\tB\r\n\tC", nullptr, FALSE, FALSE);
    ASSERT_TRUE(view.GoToProcedure("Button1", "Click", TRUE));
    // A mode switch with nothing chosen in the procedure list empties the display.
    view.GetProcedureList().SetCurSel(-1);
    view.SetViewMode(kScriptFullView);
    EXPECT_EQ(f.Text(), CString());
    EXPECT_EQ(view.GetCurrentObject(), CString());
    EXPECT_EQ(view.GetCurrentProcedure(), CString());
    ASSERT_TRUE(view.GoToProcedure("Button1", "DblClick", TRUE));
    const CString click = "Sub Button1_Click()\r\n\tA\r\nEnd Sub\r\n";
    const int dblStart = click.GetLength();
    ASSERT_EQ(f.Text(), click + "Sub Button1_DblClick()\r\n\tB\r\n\tC\r\nEnd Sub\r\n");
    CScriptViewEditCtrl& edit = f.Edit();
    const int bodyLine = edit.LineFromChar(dblStart) + 1;

    edit.ToggleBreakpoint(bodyLine);
    edit.SetLineMarks(bodyLine + 1, kMarkBookmark, kMarksSet);
    EXPECT_EQ(edit.GetLineMarks(bodyLine), kMarkBreakpoint);
    EXPECT_EQ(edit.GetLineMarks(bodyLine + 1), kMarkBookmark);
    // The empty line after the last line break takes no mark.
    edit.SetLineMarks(bodyLine + 3, kMarkBookmark, kMarksSet);
    EXPECT_EQ(edit.GetLineMarks(bodyLine + 3), 0);
    EXPECT_EQ(f.view->reports, (std::vector<std::string>{"Button1.DblClick line 1 at 24 start " +
                                                         std::to_string(dblStart) + " set"}));

    // Joining the two marked lines (Backspace at the start of the second) leaves one mark with both.
    const long second = edit.LineIndex(bodyLine + 1);
    edit.SetSel(second, second);
    CUiTestDriver::SendKey(edit, kBackspaceKey);
    ASSERT_EQ(f.Text(), click + "Sub Button1_DblClick()\r\n\tB\tC\r\nEnd Sub\r\n");
    EXPECT_EQ(edit.GetLineMarks(bodyLine), kMarkBreakpoint | kMarkBookmark);
    // One mark holding both bits, not two marks on the same line, so later clearing has a single
    // entry to change.
    ASSERT_EQ(f.Record("Button1", "DblClick")->m_marks.GetSize(), 1);

    f.view->reports.clear();
    edit.ClearLineMarks(kMarkBreakpoint);
    EXPECT_EQ(f.view->reports, (std::vector<std::string>{"Button1.DblClick line 1 at 24 start " +
                                                         std::to_string(dblStart) + " clear"}));
    // Only the breakpoint bit is taken off; the bookmark on the same line stays.
    EXPECT_EQ(edit.GetLineMarks(bodyLine), kMarkBookmark);
}

TEST(ScriptView, AReadOnlyViewCreatesNoRecords)
{
    ScriptViewFixture f;
    CHHScriptViewBase& view = *f.view;
    f.AddFormObjects({"Button1", "Button2"});
    view.SetProcedureText("Button2", "DblClick", "\tX", nullptr, FALSE, FALSE);
    view.SetProcedureText("Button2", "Click", "\t", nullptr, FALSE, FALSE);
    // Set after the records are stored, because the same call is refused from here on.
    view.SetReadOnly(TRUE);
    EXPECT_FALSE(view.SetProcedureText("Button1", "Click", "\tY", nullptr, FALSE, FALSE));

    // From the procedure list (exact) a missing procedure fails and the display stays.
    EXPECT_FALSE(view.GoToProcedure("Button1", "Click", TRUE));
    EXPECT_EQ(view.FindObjectRecord("Button1"), nullptr);
    // From the object list (not exact): the first procedure of the first record; blank ones stay.
    f.Choose(view.GetObjectList(), "Button1");
    // Button1 has no record and none may be made, so the view falls back to Button2's Click, the
    // first procedure in sorted order.
    EXPECT_EQ(f.Text(), CString("Sub Button2_Click()\r\n\t\r\nEnd Sub\r\n"));
    f.Choose(view.GetProcedureList(), "DblClick");
    EXPECT_EQ(f.Text(), CString("Sub Button2_DblClick()\r\n\tX\r\nEnd Sub\r\n"));
    // Click is blank and has just been left, which would remove it in a view that can be edited.
    // Read-only, moving about changes no records.
    ASSERT_NE(f.Record("Button2", "Click"), nullptr);
    f.Type("z");
    EXPECT_EQ(f.Text(), CString("Sub Button2_DblClick()\r\n\tX\r\nEnd Sub\r\n"));
}

TEST(ScriptView, UndoBringsBackTheProcedureItChanged)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Button1"});
    f.Choose(f.view->GetObjectList(), "Button1");
    const CString blank = "Sub Button1_Click()\r\n\t\r\nEnd Sub\r\n";
    f.Type("ab");
    f.Edit().SetFocus();
    // One undo takes back both letters, so the run of typing counts as one step.
    CUiTestDriver::SendKey(f.Edit(), 'Z', CString(), FCONTROL);
    // The key's effect may come by way of posted messages, so the test waits for the text, for
    // half a second at most, and the check after it reports a timeout.
    CUiTestDriver::PumpUntil([&] { return f.Text() == blank; }, 500);
    EXPECT_EQ(f.Text(), blank);
    EXPECT_EQ(f.Record("Button1", "Click")->m_nBodyLength, 3);

    // Redo, then undo from another procedure: the changed one is shown first.
    CUiTestDriver::SendKey(f.Edit(), 'Y', CString(), FCONTROL);
    CUiTestDriver::PumpUntil([&] { return f.Text() != blank; }, 500);
    EXPECT_EQ(f.Text(), CString("Sub Button1_Click()\r\n\tab\r\nEnd Sub\r\n"));
    f.Choose(f.view->GetProcedureList(), "KeyPress");
    ASSERT_EQ(f.Text(), CString("Sub Button1_KeyPress()\r\n\t\r\nEnd Sub\r\n"));
    f.Edit().SetFocus();
    CUiTestDriver::SendKey(f.Edit(), 'Z', CString(), FCONTROL);
    CUiTestDriver::PumpUntil([&] { return f.Text() == blank; }, 500);
    // The undo belongs to Click while KeyPress is on display. Click is shown again, and the blank
    // KeyPress goes, as on any other move.
    EXPECT_EQ(f.Text(), blank);
    EXPECT_EQ(f.view->GetSelectedProcedure(), CString("Click"));
    EXPECT_EQ(f.Record("Button1", "KeyPress"), nullptr);
}

namespace {

class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    // The third value keeps a command that was never updated apart from one that was disabled,
    // since Enable(FALSE) stores 0.
    int enabled = -1; // -1: not set
};

int Enabled(CHHScriptViewBase& view, UINT id)
{
    RecordingCmdUI ui(id);
    // Sends the update request down the view's own command routing, so the answer comes from its
    // real handlers.
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
}

// A list item as the view draws it.
CUiTestDriver::Picture DrawItem(CHHScriptViewBase& view, UINT listId, const CString& text)
{
    CComboBox& list = listId == kScriptViewObjectList ? view.GetObjectList() : view.GetProcedureList();
    int index = -1;
    for (int i = 0; i < list.GetCount(); ++i)
        if (CHHScriptViewBase::ItemText(list, i) == text)
            index = i;
    // Not a fatal assertion, as those work only in functions that return nothing. A missing item
    // leaves the picture white, which the guard in the drawing function sees to.
    EXPECT_GE(index, 0) << text.ToUtf8();
    return CUiTestDriver::Drawn(CSize(120, 16), RGB(255, 255, 255), [&](CDC& dc) {
        if (index < 0)
            return;
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = listId;
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = list.GetSafeHwnd();
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = CRect(0, 0, 120, 16);
        draw.itemData = reinterpret_cast<UINT_PTR>(list.GetItemDataPtr(index));
        view.SendMessage(WM_DRAWITEM, listId, reinterpret_cast<LPARAM>(&draw));
    });
}

// The dark pixels of a picture.
int Ink(const CUiTestDriver::Picture& picture)
{
    int dark = 0;
    for (COLORREF pixel : picture.pixels)
        dark += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 384 ? 1 : 0;
    return dark;
}

// Global because the hook set in the test captures nothing, and because the codes are read after
// the view is gone. The test clears it first.
std::vector<int> g_hookCodes;

} // namespace

// The rows of a picture that hold ink.
int InkRows(const CUiTestDriver::Picture& picture)
{
    int rows = 0;
    for (int y = 0; y < picture.height; ++y) {
        bool ink = false;
        // Stops at the first dark pixel of a row, as one is enough to count it.
        for (int x = 0; x < picture.width && !ink; ++x) {
            const COLORREF pixel = picture.Pixel(x, y);
            ink = GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 384;
        }
        rows += ink ? 1 : 0;
    }
    return rows;
}

// The lists' items are drawn as tall as the dialogs' texts (they were drawn
// five pixels tall).
TEST(ScriptView, ListItemsDrawAtAReadableSize)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Bouton1"});
    const int rows = InkRows(DrawItem(*f.view, kScriptViewObjectList, "Bouton1"));
    // No letter of "Bouton1" goes below the line, so the rows counted are about the height of its
    // capital, within an item 16 pixels high.
    EXPECT_GE(rows, 8);
    EXPECT_LE(rows, 12);
}

TEST(ScriptView, ItemsWithScriptDrawBoldAndOrphansItalicUntilTheyGoBlank)
{
    ScriptViewFixture f;
    CHHScriptViewBase& view = *f.view;
    f.AddFormObjects({"Button1", "Ghost"});
    const CUiTestDriver::Picture plain = DrawItem(view, kScriptViewObjectList, "Ghost");
    f.view->SetProcedureText("Ghost", "Click", "\ta", nullptr, FALSE, FALSE);
    const CUiTestDriver::Picture bold = DrawItem(view, kScriptViewObjectList, "Ghost");
    EXPECT_GT(Ink(bold), Ink(plain));
    // Selects Ghost, which fills the procedure list, and as a move it also leaves the backup that
    // the reverts below bring back.
    ASSERT_TRUE(view.GoToProcedure("Ghost", "Click", TRUE));
    // A procedure item is bold when the selected object has a record of it.
    const int clickWithScript = Ink(DrawItem(view, kScriptViewProcedureList, "Click"));
    // The selection changes without a notification, so the procedure list still holds the same
    // Click item. Only the record looked up for it differs, which is what the weights are compared
    // on.
    view.GetObjectList().SetCurSel(0); // Button1, which has no script
    EXPECT_GT(clickWithScript, Ink(DrawItem(view, kScriptViewProcedureList, "Click")));

    // The object leaves the registry; a revert brings its record back as an
    // orphan, listed in italics, as often as it is reverted.
    view.RemoveObject("Ghost");
    EXPECT_EQ(ListTexts(view.GetObjectList()), (std::vector<std::string>{"Button1"}));
    // Runs twice because the first revert puts Ghost back among the listed items; the second has
    // to mark it as an orphan again and not list it twice.
    for (int revert = 0; revert < 2; ++revert) {
        ASSERT_TRUE(view.RevertToBackup());
        EXPECT_EQ(ListTexts(view.GetObjectList()), (std::vector<std::string>{"Button1", "Ghost"}));
        ASSERT_NE(view.FindObjectRecord("Ghost"), nullptr);
        EXPECT_TRUE(view.FindObjectRecord("Ghost")->m_bOrphan) << revert;
        const CUiTestDriver::Picture italic = DrawItem(view, kScriptViewObjectList, "Ghost");
        EXPECT_NE(italic, bold);
        EXPECT_NE(italic, plain);
    }
    const CString header = "Sub Ghost_Click()\r\n";
    ASSERT_EQ(f.Text(), header + "\ta\r\nEnd Sub\r\n");

    // Once its last procedure is blank, the orphan goes from the records, the registry and the list.
    f.Edit().SetSel(header.GetLength() + 1, header.GetLength() + 1);
    CUiTestDriver::SendKey(f.Edit(), VK_DELETE);
    ASSERT_EQ(f.Text(), header + "\t\r\nEnd Sub\r\n");
    // A change of mode shows the text anew and drops blank procedures on the way. Here that leaves
    // the orphan without any.
    view.SetViewMode(kScriptObjectView);
    EXPECT_EQ(view.FindObjectRecord("Ghost"), nullptr);
    CHHScriptObjectEntry entry;
    EXPECT_FALSE(view.LookupObject("Ghost", entry));
    EXPECT_EQ(ListTexts(view.GetObjectList()), (std::vector<std::string>{"Button1"}));
}

TEST(ScriptView, SavingTakesTheEditorsTextAndLeavesBlankProceduresOut)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Button1"});
    f.view->SetViewMode(kScriptObjectView);
    f.view->SetProcedureText("Button1", "Click", "\tx", nullptr, FALSE, FALSE);
    ASSERT_TRUE(f.view->GoToProcedure("Button1", "DblClick", TRUE));
    // The header is 21 characters and "\tx" two more. Typing here leaves the blank DblClick on
    // display but not under the caret.
    f.Edit().SetSel(23, 23); // in Click's body, after "\tx"
    f.Type("y");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        f.view->Serialize(ar);
        // Closing writes out what the archive still buffers; the bytes are read from the file
        // right after.
        ar.Close();
    }
    CHHScriptObjectArray saved;
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    // Read back by the record array alone, so the view's stored data has to begin with exactly
    // these records.
    saved.Serialize(ar);
    ASSERT_EQ(saved.GetSize(), 1);
    // Only Click is saved, and with the "y" typed a moment before, so saving first takes the
    // editor's text into the records and then drops the blank procedure, from the display too.
    ASSERT_EQ(saved[0].m_procs.GetSize(), 1);
    EXPECT_EQ(saved[0].m_procs[0].m_strName, CString("Click"));
    EXPECT_EQ(saved[0].m_procs[0].m_strBody, CString("\txy\r\n"));
    EXPECT_EQ(f.Text(), CString("Sub Button1_Click()\r\n\txy\r\nEnd Sub\r\n"));
}

TEST(ScriptView, CommandsAndHooksFollowTheViewsState)
{
    // The inner block below ends the view's life before the codes are compared, so those sent
    // while it is destroyed count as well.
    g_hookCodes.clear();
    {
        ScriptViewFixture f;
        CHHScriptViewBase& view = *f.view;
        view.m_pEventHook = [](int code, DWORD_PTR user, CHHScriptViewBase*) {
            // Code and user value in one number: code 1 with user value 7 gives 17. The expected
            // list is therefore codes 1 to 4, once each and in that order.
            g_hookCodes.push_back(code * 10 + static_cast<int>(user));
        };
        view.m_dwEventHookUser = 7;
        EXPECT_EQ(Enabled(view, kCmdRevertToBackup), FALSE);
        EXPECT_EQ(Enabled(view, kCmdCheckSyntax), TRUE);
        EXPECT_EQ(Enabled(view, ID_WINDOW_NEW), FALSE);
        f.AddFormObjects({"Button1"});
        // With no procedure named and no exact match asked for, the object's first event is shown.
        // This is a move, so there is a backup and the revert command becomes available.
        ASSERT_TRUE(view.GoToProcedure("Button1", nullptr, FALSE));
        EXPECT_EQ(Enabled(view, kCmdRevertToBackup), TRUE);

        view.OnActivateView(TRUE, &view, nullptr);
        // The repeated calls check that being told the same state again adds no further codes to
        // the expected four.
        view.OnActivateView(TRUE, &view, nullptr);
        view.OnActivateView(FALSE, nullptr, &view);
        view.OnActivateView(FALSE, nullptr, &view);
    }
    EXPECT_EQ(g_hookCodes, (std::vector<int>{17, 27, 37, 47}));
}

TEST(ScriptView, FullViewDrawsALineAboveEachProcedureAndTheMenuOffersTheViewsCommands)
{
    ScriptViewFixture f;
    f.AddFormObjects({"Button1", "Button2"});
    f.view->SetProcedureText("Button1", "Click", "\tA", nullptr, FALSE, FALSE);
    f.view->SetProcedureText("Button2", "Click", "\tB", nullptr, FALSE, FALSE);
    f.view->SetProcedureText("Button2", "DblClick", "\tC", nullptr, FALSE, FALSE);
    CScriptViewEditCtrl& edit = f.Edit();
    // The rows where separators go: 4 pixels above each later procedure, and 6 above an object's first.
    const CString click = "Sub Button1_Click()\r\n\tA\r\nEnd Sub\r\n";
    const CString click2 = "Sub Button2_Click()\r\n\tB\r\nEnd Sub\r\n";
    // Tells whether a separator crosses the editor at a given height: more than nine tenths of the
    // row has to be dark, leaving out 5 pixels at each side. A row through text has too many gaps
    // to pass.
    const auto darkRow = [&](int y) {
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(edit);
        CRect client;
        edit.GetClientRect(&client);
        const CPoint origin = edit.GetClientOrigin();
        int dark = 0;
        for (int x = client.left + 5; x < client.right - 5; ++x) {
            // The picture is of the screen, so the editor's client origin is added to both
            // coordinates.
            const COLORREF pixel = picture.Pixel(origin.x + x, origin.y + y);
            dark += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200 ? 1 : 0;
        }
        return dark > (client.Width() - 10) * 9 / 10;
    };
    ASSERT_TRUE(f.view->GoToProcedure("Button2", "Click", TRUE));
    // Button2's Click is as long as Button1's, 34 characters, so in procedure view this offset is
    // the end of the text, just where a second procedure would start.
    const int procedureRow = edit.PosFromChar(static_cast<UINT>(click.GetLength())).y;
    f.view->SetViewMode(kScriptFullView);
    edit.Invalidate();
    const int secondObject = edit.PosFromChar(static_cast<UINT>(click.GetLength())).y;
    const int secondProc = edit.PosFromChar(static_cast<UINT>(click.GetLength() + click2.GetLength())).y;
    EXPECT_TRUE(darkRow(secondObject - 4));
    // A new object gets two lines, at 4 and 6 pixels above it. A further procedure of the same
    // object gets the nearer one alone, as the last check here shows.
    EXPECT_TRUE(darkRow(secondObject - 6));
    EXPECT_TRUE(darkRow(secondProc - 4));
    EXPECT_FALSE(darkRow(secondProc - 6));
    // In procedure view nothing separates anything.
    f.view->SetViewMode(kScriptProcedureView);
    edit.Invalidate();
    EXPECT_FALSE(darkRow(procedureRow - 4));

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kScriptViewContextMenu));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    CString text;
    // Looked up by command, so the item may stand anywhere in the popup. The & marks the letter
    // used to choose it from the keyboard.
    popup->GetMenuString(kCmdCheckSyntax, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString("Check &syntax"));
    popup->GetMenuString(kCmdRevertToBackup, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString("&Revert to the last backup"));
}

TEST(ScriptView, AModeButtonFiresOnThePressWithoutTakingTheFocus)
{
    ScriptViewFixture f;
    f.host.SetForegroundWindow();
    f.Edit().SetFocus();
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == &f.Edit(); }, 300);
    // Fatal, because without the focus in the editor at the start, the check after the click would
    // prove nothing.
    ASSERT_EQ(CWnd::GetFocus(), &f.Edit());
    CWnd* button = f.view->GetDlgItem(kScriptViewFullButton);
    CUiTestDriver::SendMouse(*button, CUiTestDriver::Mouse::LeftDown, CPoint(3, 3));
    CUiTestDriver::SendMouse(*button, CUiTestDriver::Mouse::LeftUp, CPoint(3, 3));
    EXPECT_EQ(CWnd::GetFocus(), &f.Edit());
    EXPECT_EQ(f.view->GetViewMode(), kScriptFullView);
    // The button must not stay drawn as pressed after the release, even though it acted on the
    // press.
    EXPECT_EQ(static_cast<CButton*>(button)->GetState() & BST_PUSHED, 0u);
}

TEST(ScriptView, ACaseSensitiveViewKeepsNamesApartThatDifferInCase)
{
    ScriptViewFixture f;
    // Set before the objects are added; otherwise the second name would replace the first.
    f.view->caseSensitive = TRUE;
    f.AddFormObjects({"Button1", "BUTTON1"});
    EXPECT_EQ(f.view->GetRegistry().GetCount(), 2);
    EXPECT_EQ(ListTexts(f.view->GetObjectList()).size(), 2u);
    // No object of this spelling is registered, but a record is made all the same, so there are
    // three records for two entries.
    f.view->SetProcedureText("button1", "Click", "\tlow", nullptr, FALSE, FALSE);
    f.view->SetProcedureText("Button1", "Click", "\tmixed", nullptr, FALSE, FALSE);
    f.view->SetProcedureText("BUTTON1", "Click", "\tup", nullptr, FALSE, FALSE);
    // Records sort byte for byte: capitals first.
    ASSERT_EQ(f.view->GetRecords().GetSize(), 3);
    // "U" (0x55) comes before "u" (0x75), which puts BUTTON1 before Button1, and "B" (0x42) before
    // "b" (0x62), which puts button1 last.
    EXPECT_EQ(f.view->GetRecords()[0].m_strName, CString("BUTTON1"));
    EXPECT_EQ(f.view->GetRecords()[1].m_strName, CString("Button1"));
    EXPECT_EQ(f.view->GetRecords()[2].m_strName, CString("button1"));
    CString text;
    EXPECT_TRUE(f.view->GetProcedureText("Button1", "Click", text, nullptr, FALSE));
    EXPECT_EQ(text, CString("\tmixed"));
    // The rule covers procedure names too: "click" does not find Click.
    EXPECT_FALSE(f.view->GetProcedureText("Button1", "click", text, nullptr, FALSE));
}
