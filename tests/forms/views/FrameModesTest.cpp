/*
 * Drives a form's frame in a live application through its changes of mode: design to run and back,
 * form pane to script pane, run preview, auto-save, and another form loaded in place. Each test
 * gets its form from OpenedForm, which builds, saves and reopens it, and then sends the frame
 * commands, keys or window messages. Posted work is pumped before the results are checked. Results
 * are often compared as bytes, either the document serialized in memory or the file on disk, so
 * that a small unwanted change shows. The fixture answers message boxes with m_answer and keeps
 * their texts in m_boxes, so a test can prove that a question was asked or was not.
 */
#include "forms/views/HyperFrame.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LocalFmt.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/script/HyperServer.h"
#include "forms/views/HyperView.h"
#include "forms/views/PropertyBox.h"
#include "forms/views/RulerBar.h"
#include "forms/script/HyperSettings.h"
#include "scripthost/view/ScriptViewBase.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"

#include "platform/core/Archive.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vtest::FormDesignApp;

// Reads in binary mode so that no newline translation changes the bytes. A path that cannot be
// opened gives an empty vector rather than an error.
std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BOOL Exists(const std::string& path) { return std::filesystem::exists(path); }

class FrameModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler reads m_answer when a box appears, not when it is installed, so a test may
        // change the answer between two commands.
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text.ToUtf8());
            return m_answer;
        });
    }

    // A saved form "X" of a rectangle and an ellipse, open in its frame.
    CHyperOleDoc* OpenedForm(const std::string& name, const char* caption = "X")
    {
        CHyperOleDoc* doc = m_app.NewForm();
        EXPECT_NE(doc, nullptr);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer. The null goes back to the caller, which asserts on it.
        if (!doc)
            return nullptr;
        CHyperOleView* view = FormDesignApp::ViewOf(doc);
        auto place = [&](CHyperOb* object, const char* code, CRect r) {
            object->AttachToView(view, &r, TRUE);
            object->m_strObjectCode = code;
            view->GetObjects().Add(object);
        };
        // The order of adding gives the indexes: the rectangle is 0, the ellipse 1, and
        // GetObjectCount is 2 for a form made here.
        place(new CRectOb, "Rectangle1", CRect(10, 10, 60, 40));
        place(new CCircleOb, "Ellipse1", CRect(80, 20, 140, 70));
        // The caption has to be set before the save, since the document handed out is read back
        // from the file.
        FormDesignApp::FrameOf(doc)->GetFrameObject()->m_strTitle = caption;
        const std::string path = m_app.FormFile(name);
        EXPECT_TRUE(doc->OnSaveDocument(CString(path.c_str())));
        // The form is closed and opened again so that a test starts from what the file holds, not
        // from the objects just built.
        doc->OnCloseDocument();
        FormDesignApp::Pump();
        CHyperOleDoc* opened = m_app.OpenForm(path);
        EXPECT_NE(opened, nullptr);
        return opened;
    }
    // Serializes the document into memory and leaves its file alone. Equality with FileBytes
    // therefore means that the file holds exactly the document's present state.
    static std::vector<unsigned char> FormBytes(CHyperOleDoc* doc)
    {
        return vtest::Store(*doc, [doc](CArchive& ar) { doc->Serialize(ar); });
    }
    // True needs both bars visible; one hidden bar is enough for false.
    static BOOL RulersShown(CHyperFrame* frame)
    {
        return frame->GetHorzRulerBar()->IsWindowVisible() && frame->GetVertRulerBar()->IsWindowVisible();
    }
    // The image the layout bar's Edit View button shows once the bar is updated.
    int EditButtonImage(CHyperFrame* frame)
    {
        CToolBar& bar = m_app.Main().m_layoutBar;
        // The update handlers run against this frame first, so the image read below reflects its
        // present mode and pane and not an earlier update.
        bar.OnUpdateCmdUI(frame, FALSE);
        UINT id = 0, style = 0;
        int image = -1;
        bar.GetButtonInfo(bar.CommandToIndex(kCmdEditView), id, style, image);
        return image;
    }
    static void Command(CHyperFrame* frame, UINT id)
    {
        // SendMessage returns once the command is handled; the pump then deals with whatever the
        // command posted, so callers can check the result at once.
        frame->SendMessage(WM_COMMAND, id);
        FormDesignApp::Pump();
    }

    // Members are destroyed in reverse order, so the application goes first, while the driver, the
    // recorded boxes and the answer still exist. A box raised during its shutdown can still be
    // answered.
    CUiTestDriver m_driver;
    std::vector<std::string> m_boxes;
    int m_answer = IDNO;
    FormDesignApp m_app;
};

TEST_F(FrameModesTest, EditViewRunsWithoutRulersAndBringsTheDesignBackByteForByte)
{
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    ASSERT_TRUE(frame->IsDesignMode());
    ASSERT_TRUE(RulersShown(frame));
    // The reference for the whole round trip: the bytes after the run must equal these.
    const std::vector<unsigned char> design = FormBytes(doc);
    // The button shows the mode that a press leads to: image 11 while designing, image 0 while
    // running.
    EXPECT_EQ(EditButtonImage(frame), 11) << "run";

    Command(frame, kCmdEditView);
    EXPECT_FALSE(frame->IsDesignMode());
    EXPECT_FALSE(RulersShown(frame));
    // The snapshot exists during the run and is gone after the return to design, where the frame
    // must answer null.
    EXPECT_NE(frame->GetRunSnapshot(), nullptr);
    EXPECT_EQ(EditButtonImage(frame), 0) << "edit";

    Command(frame, kCmdEditView);
    EXPECT_TRUE(frame->IsDesignMode());
    EXPECT_TRUE(RulersShown(frame));
    EXPECT_EQ(frame->GetRunSnapshot(), nullptr) << "the snapshot went into the design";
    EXPECT_EQ(FormBytes(doc), design);
    // Running and coming back counts as no edit: the modified flag stays clear and no save
    // question appears.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(FrameModesTest, TheKeysOfTheMenuSwitchTheModeAndThePane)
{
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    auto press = [&](UINT key) {
        // The current view is looked up at each press because Ctrl+T changes it: the second 'T'
        // has to go to the script view.
        CUiTestDriver::SendKey(*frame->GetCurrentView(), key, CString(), FCONTROL);
        FormDesignApp::Pump();
    };
    press('E');
    EXPECT_FALSE(frame->IsDesignMode()) << "Ctrl+E runs";
    press('E');
    EXPECT_TRUE(frame->IsDesignMode()) << "and edits";
    press('T');
    EXPECT_EQ(frame->GetCurrentView(), frame->GetScriptView()) << "Ctrl+T shows the script";
    press('T');
    EXPECT_EQ(frame->GetCurrentView(), frame->GetFormView());
    // The property box is reached through CHyperView, while GetMainView gives the more general run
    // view, hence the checked cast.
    auto* view = dynamic_cast<CHyperView*>(frame->GetMainView());
    ASSERT_NE(view, nullptr);
    press('L');
    ASSERT_NE(view->GetPropertyBox(), nullptr) << "Ctrl+L shows the properties";
    EXPECT_TRUE(view->GetPropertyBox()->IsWindowVisible());
}

TEST_F(FrameModesTest, EditViewOnAModifiedDesignNotSavedRunsFromItsOldestUndoState)
{
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    auto* view = dynamic_cast<CHyperView*>(frame->GetMainView());
    ASSERT_NE(view, nullptr);
    // Taken before the caption changes; both the design after the run and the file on disk must
    // still match it.
    const std::vector<unsigned char> saved = FormBytes(doc);
    // Two recorded property changes of the caption.
    for (const char* caption : {"Y", "Z"}) {
        // The state is pushed before the caption changes, so it records the old value: the first
        // holds "X", the second "Y", while the form ends at "Z". A run that started from the
        // newest state would show "Y"; the test expects "X", from the oldest.
        view->PushUndo(new CHyperUndoState(view, 26678), FALSE);
        frame->GetFrameObject()->m_strTitle = caption;
    }
    // Writing the title directly is not relied on to mark the document, so the flag is set here;
    // it is what brings up the save question.
    doc->SetModifiedFlag(TRUE);

    Command(frame, kCmdEditView); // "save?" answered No
    ASSERT_EQ(m_boxes.size(), 1u) << "the save question";
    EXPECT_FALSE(frame->IsDesignMode());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(frame->GetFrameObject()->m_strTitle, CString("X")) << "the run starts from the design as first opened";
    // The recorded states belong to edits that were just given up, so none may be left to undo
    // into the restored design.
    EXPECT_EQ(view->GetUndoState(FALSE), nullptr) << "the undo history is emptied";

    Command(frame, kCmdEditView);
    EXPECT_TRUE(frame->IsDesignMode());
    // Answering No drops the edits for good: the return to design gives the bytes from before "Y"
    // and "Z", not the edited form.
    EXPECT_EQ(FormBytes(doc), saved);
    EXPECT_EQ(FileBytes(m_app.FormFile("a.frm")), saved) << "nothing was written";
}

TEST_F(FrameModesTest, ClosingARunWithUnrecordedValuesAsksAndCancelKeepsItRunning)
{
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    Command(frame, kCmdEditView);
    ASSERT_FALSE(frame->IsDesignMode());
    // The record question needs unrecorded values in the views, which this flag marks, and a form
    // whose m_nAutoRecord is 0.
    frame->SetViewsFlag(TRUE);
    ASSERT_TRUE(frame->IsAnyViewFlagSet());
    frame->GetMainView()->GetFormOb()->m_nAutoRecord = 0; // a form that asks before recording

    m_answer = IDCANCEL;
    frame->SendMessage(WM_CLOSE);
    FormDesignApp::Pump();
    ASSERT_EQ(m_boxes.size(), 1u) << "the record question";
    ASSERT_EQ(FormDesignApp::FrameOf(doc), frame) << "still open";
    EXPECT_FALSE(frame->IsDesignMode());
    // Cancel must leave the values as unrecorded as they were, so that the next close asks again.
    EXPECT_TRUE(frame->IsAnyViewFlagSet());

    // No: the values are dropped, the form goes back to its design and closes.
    m_answer = IDNO;
    // The path and the file's bytes are taken before the second close, after which the document
    // can no longer be asked.
    const std::string path = m_app.FormFile("a.frm");
    const std::vector<unsigned char> before = FileBytes(path);
    frame->SendMessage(WM_CLOSE);
    FormDesignApp::Pump();
    // One box for each attempt to close: the second adds the record question again and no save
    // question besides.
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_app.ActiveFrame(), nullptr) << "closed";
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(FrameModesTest, APersistentLocalKeepsItsRunValueAndIsSavedUnlessTheFileIsReadOnly)
{
    for (const BOOL readOnly : {FALSE, TRUE}) {
        SCOPED_TRACE(readOnly ? "read-only file" : "writable file");
        // Both passes share the fixture, so the list is emptied to let the box counts below speak
        // for one pass. The passes also use different file names, so the locked file does not get
        // in the way of the other.
        m_boxes.clear();
        const std::string name = readOnly ? "locked.frm" : "open.frm";
        CHyperOleDoc* doc = OpenedForm(name);
        ASSERT_NE(doc, nullptr);
        CHyperFrame* frame = FormDesignApp::FrameOf(doc);
        // The server lives on the stack of one pass. It is detached from the view at the end of
        // the pass, before it goes out of scope.
        CHyperServer server;
        frame->GetMainView()->SetServer(&server);
        CLocalFmt& locals = frame->GetFrameObject()->GetLocals();
        locals.AddItem(new CLocalVarRecord(0, 8, "Counter", "1", TRUE));
        // The file must hold "Counter" with the value "1" before the run, so that a later "7" can
        // come from the run alone. Clearing the flag keeps the Edit View command from asking about
        // a save.
        doc->OnSaveDocument(doc->GetPathName());
        doc->SetModifiedFlag(FALSE);
        namespace fs = std::filesystem;
        // Read permission for owner, group and others with no write bit. The same value is
        // compared after the run, so a write bit switched on along the way would show.
        const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        if (readOnly) {
            fs::permissions(m_app.FormFile(name), readable);
            doc->SetPathName(doc->GetPathName()); // the document tells its frame, as after opening
        }
        ASSERT_EQ(frame->IsReadOnly(), readOnly);
        const std::vector<unsigned char> onDisk = FileBytes(m_app.FormFile(name));

        Command(frame, kCmdEditView);
        ASSERT_FALSE(frame->IsDesignMode());
        // The run leaves its value in the persistent variable, as its save of them does.
        frame->GetFrameObject()->GetLocals().GetRecord(0)->m_strValue = "7";
        Command(frame, kCmdEditView);
        ASSERT_TRUE(frame->IsDesignMode());

        EXPECT_EQ(frame->GetFrameObject()->GetLocals().GetRecord(0)->m_strValue, CString("7"))
            << "the design takes the run's value";
        // The design takes the "7" in both cases; the cases differ in what happens to the file. A
        // read-only file keeps its bytes and one message tells the user, while a writable file is
        // saved without a question.
        if (readOnly) {
            EXPECT_EQ(FileBytes(m_app.FormFile(name)), onDisk) << "a read-only file is not written";
            EXPECT_EQ(fs::status(m_app.FormFile(name)).permissions(), readable) << "nor made writable";
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_NE(m_boxes[0].find(m_app.FormFile(name)), std::string::npos) << "the message names the file";
        } else {
            EXPECT_EQ(FileBytes(m_app.FormFile(name)), FormBytes(doc)) << "the design with the run's value is saved";
            EXPECT_TRUE(m_boxes.empty());
        }
        frame->GetMainView()->SetServer(nullptr);
        // A modified document would ask about saving when it closes; the flag is cleared so that
        // the pass ends without a box.
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
        FormDesignApp::Pump();
    }
}

TEST_F(FrameModesTest, RunPreviewOpensARunningCopyWhoseFileGoesWithIt)
{
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    Command(frame, kCmdRunPreview);
    CHyperFrame* preview = m_app.ActiveFrame();
    ASSERT_NE(preview, nullptr);
    // The preview has a frame of its own, and the design it came from stays open in design mode
    // under its own title.
    ASSERT_NE(preview, frame);
    EXPECT_FALSE(preview->IsDesignMode());
    EXPECT_TRUE(preview->IsRunOnly());
    EXPECT_EQ(preview->GetFrameObject()->m_strTitle, CString("X (Run Preview)"));
    EXPECT_EQ(frame->GetFrameObject()->m_strTitle, CString("X"));
    EXPECT_TRUE(frame->IsDesignMode());
    EXPECT_EQ(HyperSettings()->m_ptRunFramePosition, CPoint(-1, -1));
    CDocument* previewDoc = preview->GetActiveDocument();
    ASSERT_NE(previewDoc, nullptr);
    // Copied out while the preview is open, because the file is looked for again after its
    // document has closed.
    const std::string temporary = previewDoc->GetPathName().ToUtf8();
    EXPECT_TRUE(Exists(temporary));
    // rfind with start position 0 can match at the beginning alone, so a result of 0 means that
    // the name starts with "~VOV".
    EXPECT_EQ(std::filesystem::path(temporary).filename().string().rfind("~VOV", 0), 0u) << temporary;
    EXPECT_NE(std::filesystem::path(temporary).parent_path(), std::filesystem::path(m_app.FormsDir().Path()))
        << "temporary forms live in the program's private directory";
    previewDoc->OnCloseDocument();
    FormDesignApp::Pump();
    EXPECT_FALSE(Exists(temporary));
}

TEST_F(FrameModesTest, EditScriptTwiceComesBackWithThePlacementAndStylesOfTheFormPane)
{
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    // A form without maximise box.
    frame->GetFrameObject()->m_dwMaximizeBox = ~CHyperFrameOb::kMaximizeBox;
    frame->GetFrameObject()->ApplyPlacement(SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FormDesignApp::Pump();
    // Measured after the placement is applied and the messages are pumped, so it is the settled
    // state that the second switch has to bring back.
    WINDOWPLACEMENT before;
    frame->GetWindowPlacement(&before);
    // The mask keeps the comparison to the caption buttons and the sizing border; other style bits
    // may change with the panes.
    const DWORD styles = frame->GetStyle() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
    ASSERT_EQ(styles & WS_MAXIMIZEBOX, 0u);
    ASSERT_TRUE(m_app.Main().m_layoutBar.IsWindowVisible());

    Command(frame, kCmdEditScript);
    EXPECT_EQ(EditButtonImage(frame), 14) << "the script pane's run";
    EXPECT_EQ(frame->GetCurrentView(), frame->GetScriptView());
    EXPECT_EQ(frame->GetActiveView(), frame->GetScriptView());
    // The frame lays out the view with this ID as its main pane, so the ID has to move to
    // whichever view is shown: here the script view, after the second command the form view.
    EXPECT_EQ(frame->GetScriptView()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_FALSE(frame->GetFormView()->IsWindowVisible());
    EXPECT_TRUE(frame->GetStyle() & WS_MAXIMIZEBOX) << "the script pane has every caption button";
    EXPECT_FALSE(RulersShown(frame));
    EXPECT_FALSE(m_app.Main().m_layoutBar.IsWindowVisible()) << "the layout bar belongs to the form pane";
    EXPECT_TRUE(m_app.Main().m_scriptBar.IsWindowVisible()) << "the script bar to the script pane";
    // Moving the script pane's frame leaves the form pane's place alone.
    frame->MoveWindow(before.rcNormalPosition.left + 30, before.rcNormalPosition.top + 20, 500, 380);

    Command(frame, kCmdEditScript);
    EXPECT_EQ(frame->GetCurrentView(), frame->GetFormView());
    EXPECT_EQ(frame->GetFormView()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_FALSE(frame->GetScriptView()->IsWindowVisible());
    WINDOWPLACEMENT after;
    frame->GetWindowPlacement(&after);
    // The script pane's frame was moved by (30, 20) and set to 500 by 380. An equal rectangle here
    // proves that the form pane's own placement was kept and restored.
    EXPECT_EQ(CRect(after.rcNormalPosition), CRect(before.rcNormalPosition));
    EXPECT_EQ(after.showCmd, before.showCmd);
    EXPECT_EQ(frame->GetStyle() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), styles);
    EXPECT_TRUE(RulersShown(frame));
    EXPECT_TRUE(m_app.Main().m_layoutBar.IsWindowVisible());
    EXPECT_FALSE(m_app.Main().m_scriptBar.IsWindowVisible());
}

TEST_F(FrameModesTest, AutoSaveWritesASavesBytesBesideTheFormAndASaveRemovesThem)
{
    // Written before the form is opened, because the frame is expected to have its auto-save timer
    // from the start.
    CProfile::WriteProfileInt(kFrameSettingsSection, kAutoSaveKey, 60);
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    const std::vector<UINT_PTR> timers = frame->GetTimerIds();
    EXPECT_NE(std::find(timers.begin(), timers.end(), kAutoSaveTimer), timers.end());
    // The copy lies in the form's own directory under its file name with a tilde in front: "a.frm"
    // gives "~a.frm".
    const std::string autoSaved = m_app.FormFile("~a.frm");

    // An unmodified form is not copied.
    EXPECT_GE(CUiTestDriver::ElapseTimers(*frame), 1);
    EXPECT_FALSE(Exists(autoSaved));

    frame->GetFrameObject()->m_strTitle = "Changed";
    doc->SetModifiedFlag(TRUE);
    EXPECT_GE(CUiTestDriver::ElapseTimers(*frame), 1) << "the minute is up";
    ASSERT_TRUE(Exists(autoSaved));
    EXPECT_TRUE(doc->IsModified()) << "the form itself is still to be saved";
    EXPECT_EQ(doc->GetPathName(), CString(m_app.FormFile("a.frm").c_str())) << "the document keeps its own file";
    const std::vector<unsigned char> copy = FileBytes(autoSaved);
    EXPECT_EQ(copy, FormBytes(doc));

    // Saves that name no file of the form's, or an auto-save file, delete nothing.
    for (const char* path : {static_cast<const char*>(nullptr), "", "/tmp/x~y/a.frm"})
        frame->SendMessage(kMsgFormDocumentSaved, 0, reinterpret_cast<LPARAM>(path));
    // The third path has its tilde in a folder name and ends in "a.frm", but lies in another
    // folder. Matching by file name alone would delete the copy here.
    EXPECT_TRUE(Exists(autoSaved));

    ASSERT_TRUE(doc->DoSave(doc->GetPathName()));
    FormDesignApp::Pump();
    EXPECT_FALSE(Exists(autoSaved));
    // Closes the comparison: the copy equalled the document in memory, and now the saved file
    // equals the copy.
    EXPECT_EQ(FileBytes(m_app.FormFile("a.frm")), copy) << "the copy was what a save writes";

    // The copy also goes with the frame.
    doc->SetModifiedFlag(TRUE);
    // The timer message is sent directly with the timer's ID, which makes a new copy without
    // waiting for the interval.
    frame->SendMessage(WM_TIMER, kAutoSaveTimer);
    ASSERT_TRUE(Exists(autoSaved));
    // With the flag clear, closing has nothing to save, so it is the closing itself that must
    // remove the copy.
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    FormDesignApp::Pump();
    EXPECT_FALSE(Exists(autoSaved));
    // Switched off before the next form opens, so that the new frame starts without the timer.
    CProfile::WriteProfileInt(kFrameSettingsSection, kAutoSaveKey, 0);

    // Without auto-save no timer runs.
    CHyperOleDoc* quiet = OpenedForm("b.frm");
    ASSERT_NE(quiet, nullptr);
    const std::vector<UINT_PTR> none = FormDesignApp::FrameOf(quiet)->GetTimerIds();
    EXPECT_EQ(std::find(none.begin(), none.end(), kAutoSaveTimer), none.end());
}

TEST_F(FrameModesTest, AFormLoadedInPlaceAtRunTimeRunsFromTheFormsDirectory)
{
    CHyperOleDoc* other = OpenedForm("other.frm", "Other");
    ASSERT_NE(other, nullptr);
    CHyperOleView* otherView = FormDesignApp::ViewOf(other);
    // The form is cut down to one rectangle, "Lone", so the object count tells which form is
    // loaded: 1 for other.frm, 2 for a.frm.
    otherView->GetObjects().DeleteAll();
    auto* only = new CRectOb;
    const CRect r(5, 5, 25, 25);
    only->AttachToView(otherView, &r, TRUE);
    only->m_strObjectCode = "Lone";
    otherView->GetObjects().Add(only);
    ASSERT_TRUE(other->OnSaveDocument(other->GetPathName()));
    other->OnCloseDocument();
    FormDesignApp::Pump();

    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    // The view, frame and document pointers are kept across the loads below: loading in place
    // changes the contents and the path, not these objects.
    CHyperRunView* view = frame->GetMainView();
    // A design must not be replaced this way, so the call fails even though the forms directory
    // holds the file.
    EXPECT_FALSE(frame->OpenFormInPlace("other.frm")) << "nothing is loaded in design mode";

    Command(frame, kCmdEditView);
    ASSERT_FALSE(frame->IsDesignMode());
    // Neither given path nor forms directory: the run goes on as it was.
    EXPECT_FALSE(frame->OpenFormInPlace("/nowhere/missing.frm"));
    EXPECT_FALSE(frame->IsDesignMode());
    EXPECT_EQ(view->GetObjectCount(), 2);

    // A path elsewhere finds the file name in the forms directory, whatever its case.
    EXPECT_TRUE(frame->OpenFormInPlace("/somewhere/else/OTHER.FRM"));
    EXPECT_FALSE(frame->IsDesignMode()) << "a form loaded at run time runs";
    ASSERT_EQ(view->GetObjectCount(), 1);
    EXPECT_EQ(view->GetObjectAt(0)->GetObjectCode(), CString("Lone"));
    EXPECT_EQ(doc->GetPathName(), CString(m_app.FormFile("other.frm").c_str()));
    EXPECT_EQ(frame->GetFrameObject()->m_strTitle, CString("Other"));

    // A relative path is taken in the forms directory, never beside the
    // working directory, which holds another form of that name.
    std::filesystem::create_directories(m_app.FormFile("sub"));
    // Two forms share the relative name: the one in the forms directory is a copy of a.frm with
    // two objects, the one in the working directory a copy of other.frm with one. The count after
    // loading shows which was taken.
    std::filesystem::copy_file(m_app.FormFile("a.frm"), m_app.FormFile("sub/third.frm"));
    vtest::TempDir working;
    std::filesystem::create_directories(working.File("sub"));
    std::filesystem::copy_file(m_app.FormFile("other.frm"), working.File("sub/third.frm"));
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process. It is put back right after the call, and
    // the call is checked with EXPECT, not ASSERT, so that a failure cannot skip the restoring.
    std::filesystem::current_path(working.Path());
    EXPECT_TRUE(frame->OpenFormInPlace("sub/third.frm"));
    std::filesystem::current_path(cwd);
    EXPECT_EQ(view->GetObjectCount(), 2) << "the forms directory's form of two objects";
    EXPECT_EQ(doc->GetPathName(), CString(m_app.FormFile("sub/third.frm").c_str()));
    EXPECT_EQ(frame->GetFrameObject()->m_strTitle, CString("X"));
}

} // namespace

// With other form views in the frame, the properties box goes with the
// design view: hidden while another view is active, shown when it is again.
TEST_F(FrameModesTest, ThePropertiesBoxFollowsTheDesignViewAmongOtherViews)
{
    CHyperOleDoc* doc = OpenedForm("a.frm");
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    auto* view = dynamic_cast<CHyperView*>(frame->GetMainView());
    ASSERT_NE(view, nullptr);
    // Ctrl+L creates and shows the box; its pointer is kept to prove later that the same box is
    // hidden and shown again.
    CUiTestDriver::SendKey(*view, 'L', CString(), FCONTROL);
    FormDesignApp::Pump();
    CPropertyBox* box = view->GetPropertyBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsWindowVisible());

    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CHyperRunView);
    context.m_pCurrentDoc = doc;
    // The second view shows the same document and gets a child ID five above the main pane's, so
    // it does not take that pane's place in the layout.
    auto* other = dynamic_cast<CHyperRunView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 5));
    ASSERT_NE(other, nullptr);
    // The qualified name calls CHyperRunFrame's own AddFrameChild without virtual dispatch.
    frame->CHyperRunFrame::AddFrameChild(other);
    ASSERT_EQ(frame->GetOtherViewCount(), 1);

    frame->SetActiveView(other);
    FormDesignApp::Pump();
    // Checked before the box is used: it must be hidden while another view is active, not
    // destroyed and made anew later.
    ASSERT_EQ(view->GetPropertyBox(), box);
    EXPECT_FALSE(box->IsWindowVisible()) << "another view is active";
    frame->SetActiveView(view);
    FormDesignApp::Pump();
    ASSERT_EQ(view->GetPropertyBox(), box);
    EXPECT_TRUE(box->IsWindowVisible()) << "the design view is active again";
}
