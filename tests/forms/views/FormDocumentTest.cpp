// The form document: a saved form with and without its thumbnail trailer,
// a form read cut short that must not overwrite its own file, opening a
// form named by a running form (the path, then the forms directory, never
// the working directory), temporary form files, and the run-time Save and
// closing question.

#include "platform/draw/Dib.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "forms/views/Thumbnail.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"

#include "platform/core/Archive.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vtest::FormDesignApp;
using Bytes = std::vector<BYTE>;

// Message boxes answered with `answer`; their texts are kept.
struct MessageBoxes {
    // The handler captures `this` and appends to `texts`, so the object must stay where it is
    // until its destructor has run. Whatever handler was installed before is kept in `previous`,
    // which lets a test put one instance inside another's scope.
    explicit MessageBoxes(int answer = IDOK)
    {
        previous = SetMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
            texts.push_back(request.text);
            return answer;
        });
    }
    // Puts the earlier handler back, so nested instances have to end in the reverse order of their
    // creation.
    ~MessageBoxes() { SetMessageBoxHandler(previous); }
    std::vector<CString> texts;
    MessageBoxHandler previous;
};

// Sets the thumbnail switch for one scope. The setting is shared by the whole process, so a value
// left behind would change what later tests write.
struct ThumbnailSwitch {
    // `saved` takes the old value in the initialiser list, before the body overwrites the setting.
    explicit ThumbnailSwitch(DWORD on) : saved(HyperSettings()->m_bSaveExtraDocumentData)
    {
        HyperSettings()->m_bSaveExtraDocumentData = on;
    }
    ~ThumbnailSwitch() { HyperSettings()->m_bSaveExtraDocumentData = saved; }
    DWORD saved;
};

// Adds a rectangle as the designer would hold it: attached to the view, given its code, then put
// in the object list. Inserting at 0 makes the newest rectangle the first, so the list runs
// opposite to the order of the calls.
CRectOb* AddRect(CHyperOleView* view, const CRect& r)
{
    auto* rect = new CRectOb;
    rect->AttachToView(view, &r, TRUE);
    view->MakeCodeFor(rect);
    view->GetObjects().InsertAt(0, rect);
    return rect;
}

// A form of `count` rectangles saved at `path`.
void SaveForm(FormDesignApp& app, const std::string& path, int count)
{
    CHyperOleDoc* doc = app.NewForm();
    // A failed ASSERT returns from this helper alone; the calling test goes on, and its own checks
    // then have to notice the absent file.
    ASSERT_NE(doc, nullptr);
    // Each rectangle is 30 wide and starts 40 after the one before, so none overlap: for i = 2 the
    // left is 90 and the right 120.
    for (int i = 0; i < count; ++i)
        AddRect(doc->GetFormView(), CRect(10 + 40 * i, 10, 40 + 40 * i, 40));
    // A new form's caption is its numbered default title: one caption for all.
    doc->SetTitle("Formulaire");
    ASSERT_TRUE(doc->DoSave(path.c_str()));
    doc->OnCloseDocument();
    FormDesignApp::Pump();
}

// Reads four bytes in the machine's own byte order. Copying them avoids a misaligned read, since
// `at` may be any offset; the caller must see to it that at + 4 does not pass the end.
DWORD Dword(const Bytes& bytes, size_t at)
{
    DWORD value = 0;
    std::memcpy(&value, &bytes[at], 4);
    return value;
}

// Records what an update handler decides. `enabled` starts at -1, which is neither TRUE nor FALSE,
// so a handler that never calls Enable fails the comparison instead of matching by chance.
struct Enabled : CCmdUI {
    BOOL enabled = -1;
    void Enable(BOOL on) override { enabled = on; }
};

} // namespace

// Writes the same two rectangles with the switch on and off, so that any difference between the
// files comes from the trailer alone.
TEST(FormDocument, ASavedFormEndsWithItsThumbnailWhenTheSwitchIsOn)
{
    FormDesignApp app;
    const std::string with = app.FormFile("with.frm");
    const std::string without = app.FormFile("without.frm");
    {
        const ThumbnailSwitch on(1);
        SaveForm(app, with, 2);
    }
    {
        const ThumbnailSwitch off(0);
        SaveForm(app, without, 2);
    }
    const Bytes a = vtest::ReadAll(with);
    const Bytes b = vtest::ReadAll(without);
    // The 8 covers the two closing fields, the length and the mark; being strictly larger means
    // there are picture bytes too. It also keeps the offsets and the prefix comparison below
    // within `a`.
    ASSERT_GT(a.size(), b.size() + 8);
    // The document's own bytes, then picture | n | 33 9B DF A2.
    EXPECT_EQ(vtest::Hex(Bytes(a.end() - 4, a.end())), "33 9B DF A2");
    // The length field counts the picture alone. With 1000 bytes of form and 1508 in all, it must
    // read 1508 - 8 - 1000 = 500.
    EXPECT_EQ(Dword(a, a.size() - 8), a.size() - 8 - b.size());
    EXPECT_TRUE(std::equal(b.begin(), b.end(), a.begin())) << "the trailer only follows the form";
    EXPECT_NE(vtest::Hex(Bytes(b.end() - 4, b.end())), "33 9B DF A2");

    CThumbnail thumbnail;
    ASSERT_TRUE(thumbnail.ReadFromFile(with.c_str()));
    EXPECT_EQ(thumbnail.GetPicture()->GetBitCount(), 4u);
    EXPECT_GT(thumbnail.GetPicture()->GetWidth(), 0);
    // A file with no trailer is refused, not read as an empty picture.
    EXPECT_FALSE(CThumbnail().ReadFromFile(without.c_str()));

    // Reading the form never reads the trailer.
    CHyperOleDoc* reopened = app.OpenForm(with);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetFormView()->GetObjectCount(), 2);
    EXPECT_FALSE(reopened->IsCutShortReadOnly());
}

// A file whose frame part reads whole and whose view part then fails (a
// minimised fuzz input): the read fails, and the frame object read for a
// view that has none of its own goes with it, as when the file reads whole.
TEST(FormDocument, AFramePartReadBeforeABrokenViewPartIsNotKept)
{
    const Bytes damaged = vtest::FromHex(
        "01 ff ff ff 00 00 0d 00 43 48 79 70 65 72 46 72 61 6d 65 4f 62 "
        "00 00 00 01 2a 00 00 01 cd 00 00 00 00 00 00 0e fa");
    CMessageBoxRecorder boxes;
    // The extra parentheses are needed: the comma between the template arguments would otherwise
    // split this into two macro arguments.
    EXPECT_TRUE((vtest::ReadIntoFreshDocument<CHyperOleDoc, CHyperOleView>(damaged, [](CHyperOleView& view) {
        // The two checks belong together: the view still has its form object, so a null frame here
        // means that the frame alone was let go.
        EXPECT_EQ(view.GetFrameOb(), nullptr);
        EXPECT_NE(view.GetFormOb(), nullptr);
    })));
}

// Takes scroll settings through a file and checks that the reopened view applies them to its
// extent, not just that the fields are read back.
TEST(FormDocument, AReopenedFormWithScrollBarsTakesItsScrollExtent)
{
    FormDesignApp app;
    const std::string path = app.FormFile("scrolled.frm");
    {
        CHyperOleDoc* doc = app.NewForm();
        ASSERT_NE(doc, nullptr);
        CHyperViewOb* form = doc->GetFormView()->GetFormOb();
        ASSERT_NE(form, nullptr) << "a new form has its form object";
        form->m_nScrollBars = 1;
        form->m_nScrollWidth = 1500;
        form->m_nScrollHeight = 1100;
        // The rectangle ends at 1450, 1050, inside the 1500 by 1100 scroll area but far from its
        // origin.
        AddRect(doc->GetFormView(), CRect(1400, 1000, 1450, 1050));
        ASSERT_TRUE(doc->DoSave(path.c_str()));
        doc->OnCloseDocument();
        FormDesignApp::Pump();
    }
    CHyperOleDoc* reopened = app.OpenForm(path);
    ASSERT_NE(reopened, nullptr);
    CHyperOleView* view = reopened->GetFormView();
    // The extent is in zoomed units, with whole-number division: at a zoom of 50 the expected size
    // is 750 by 550. Asking the view for its zoom keeps the check independent of the zoom a form
    // opens with.
    EXPECT_EQ(view->GetTotalSize(), CSize(1500 * view->GetZoom() / 100, 1100 * view->GetZoom() / 100));
}

// Follows one damaged form from the incomplete read through a refused Save to a Save As that makes
// it an ordinary form again.
TEST(FormDocument, AFormReadCutShortKeepsItsFileAndSavesElsewhere)
{
    FormDesignApp app;
    const std::string path = app.FormFile("damaged.frm");
    SaveForm(app, path, 3);
    // Cut inside the second object: the first stays readable.
    Bytes bytes = vtest::ReadAll(path);
    // The undamaged file is opened first to show that all three objects can be read, so a smaller
    // number later is due to the cut. It is closed again before the file is replaced.
    CHyperOleDoc* whole = app.OpenForm(path);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->GetFormView()->GetObjectCount(), 3);
    whole->OnCloseDocument();
    FormDesignApp::Pump();
    // Keeps the first two thirds, rounded down: 900 bytes become 600.
    bytes.resize(bytes.size() * 2 / 3);
    vtest::WriteAll(path, std::string(bytes.begin(), bytes.end()));

    // Installed only now, so the messages counted below start with the opening of the damaged
    // file.
    MessageBoxes boxes;
    CHyperOleDoc* doc = app.OpenForm(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsCutShortReadOnly());
    // How many objects survive depends on where the cut falls, so the number is kept for the last
    // check instead of being fixed here.
    const int read = doc->GetFormView()->GetObjectCount();
    EXPECT_LT(read, 3);
    ASSERT_EQ(boxes.texts.size(), 1u) << "the user hears the form is damaged";

    // Save refuses and says why; the file keeps what could not be read.
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc->DoFileSave());
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts.back().Find("damaged.frm"), -1);
    EXPECT_EQ(vtest::ReadAll(path), bytes);
    // The refused Save must not clear the flag, because the changes have not been written
    // anywhere.
    EXPECT_TRUE(doc->IsModified());

    // Save As writes elsewhere, and that file is the form's from then on.
    const std::string other = app.FormFile("rescued.frm");
    EXPECT_TRUE(doc->DoSave(other.c_str()));
    EXPECT_EQ(vtest::ReadAll(path), bytes);
    EXPECT_FALSE(doc->IsCutShortReadOnly());
    // A plain Save works again after Save As, and it has to go to the new file: if one object was
    // read, the rescued form reopens with two.
    AddRect(doc->GetFormView(), CRect(100, 100, 120, 120));
    EXPECT_TRUE(doc->DoFileSave());
    CHyperOleDoc* rescued = app.OpenForm(other);
    ASSERT_NE(rescued, nullptr);
    EXPECT_EQ(rescued->GetFormView()->GetObjectCount(), read + 1);
}

TEST(FormDocument, TheSaveDialogStartsInTheFormsDirectoryAndTheWorkingDirectoryStays)
{
    FormDesignApp app;
    vtest::TempDir working;
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The working directory belongs to the process, so it is saved above and put back at the end.
    // An empty one makes any file written there by mistake show up.
    std::filesystem::current_path(working.Path());
    std::vector<CString> proposed;
    std::string answer;
    // Answers the dialog in place of a user. The lambda holds references to `proposed` and
    // `answer`, so changing `answer` between the steps changes the next reply: empty cancels, a
    // path is accepted.
    const CCommonDialogHook previous = SetCommonDialogHook([&](const CommonDialogRequest& request) {
        proposed.push_back(request.initialFile);
        CommonDialogAnswer reply;
        reply.result = answer.empty() ? IDCANCEL : IDOK;
        if (!answer.empty())
            reply.paths.push_back(CString(answer.c_str()));
        return reply;
    });
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    AddRect(doc->GetFormView(), CRect(10, 10, 40, 40));
    const CString title = doc->GetTitle();

    // Cancelled: nothing written, the title as it was.
    doc->OnFormSave();
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0], CString(app.FormFile(std::string(title.GetString())).c_str()));
    EXPECT_EQ(doc->GetTitle(), title);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    // Chosen: written there; Save As then proposes the form's own file.
    answer = app.FormFile("Chosen.frm");
    doc->OnFormSave();
    EXPECT_EQ(doc->GetPathName(), CString(answer.c_str()));
    EXPECT_TRUE(std::filesystem::is_regular_file(answer));
    // An empty answer cancels the coming Save As; only the file it proposes matters here.
    answer.clear();
    doc->OnFormSaveAs();
    // Three dialogs by now: the cancelled Save, the accepted Save and this Save As.
    ASSERT_EQ(proposed.size(), 3u);
    EXPECT_EQ(proposed[2], CString(app.FormFile("Chosen.frm").c_str()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(working.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(working.Path())) << "nothing beside the working directory";

    // The hook refers to locals of this test, so it has to be replaced before they go.
    SetCommonDialogHook(previous);
    std::filesystem::current_path(cwd);
}

TEST(FormDocument, OpenDocTriesThePathThenTheFormsDirectoryNeverTheWorkingDirectory)
{
    FormDesignApp app;
    SaveForm(app, app.FormFile("Orders.frm"), 1);
    std::filesystem::create_directories(app.FormFile("sub"));
    SaveForm(app, app.FormFile("sub/Nested.frm"), 3);
    vtest::TempDir elsewhere;
    SaveForm(app, elsewhere.File("Stock.frm"), 2);
    vtest::TempDir working;
    // Local.frm exists, but only in what becomes the working directory; a lookup that fell back to
    // that directory would open it and fail the test.
    SaveForm(app, working.File("Local.frm"), 1);
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(working.Path());

    CHyperOleDoc* host = app.NewForm();
    ASSERT_NE(host, nullptr);
    CHyperOleView* view = host->GetFormView();
    // Counts the open documents of the template; GetNextDoc moves `pos` on and sets it to null
    // after the last one.
    auto documents = [&] {
        int n = 0;
        for (POSITION pos = app.Template().GetFirstDocPosition(); pos; app.Template().GetNextDoc(pos))
            ++n;
        return n;
    };
    struct Case {
        std::string path;
        BOOL opens;
        int objects;
    };
    // Letter case and separators may differ from the disk: ORDERS.FRM has to find Orders.frm, and
    // the backslash path has to find sub/Nested.frm.
    const Case cases[] = {
        {elsewhere.File("Stock.frm"), TRUE, 2},                     // as given
        {"/no/such/folder/ORDERS.FRM", TRUE, 1},                   // its name in the forms directory
        {"SUB\\nested.frm", TRUE, 3},                              // relative: in the forms directory
        {"Local.frm", FALSE, 0},                                   // only beside the working directory
        {std::string("./") + "Local.frm", FALSE, 0},
        {app.FormFile("missing.frm"), FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // OpenDoc must leave the position at (-1, -1) whether or not the form opens. It is set to
        // another value before each case, so a reset left over from the previous one cannot pass.
        HyperSettings()->m_ptRunFramePosition = CPoint(5, 5);
        // Forms opened by earlier cases stay open, so the count is taken afresh each time.
        const int before = documents();
        EXPECT_EQ(view->OpenDoc(c.path.c_str()), c.opens);
        FormDesignApp::Pump();
        EXPECT_EQ(documents(), before + (c.opens ? 1 : 0));
        EXPECT_EQ(HyperSettings()->m_ptRunFramePosition, CPoint(-1, -1));
    }
    std::filesystem::current_path(cwd);
}

// Saving may change the document's title but not the caption held in the frame object, which would
// otherwise end up in the file.
TEST(FormDocument, SavingNamesTheDocumentButLeavesTheCaptionAsTheFormHoldsIt)
{
    FormDesignApp app;
    struct Case {
        const char* caption;
        const char* title; // the document's after a save; the file's name without a caption
    };
    // The second field also names the files, so the form without a caption is saved as
    // Blank.saved.frm and takes that whole name, extension included, as its title.
    const Case cases[] = {{"Orders", "Orders"}, {"", "Blank"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::string path = app.FormFile(std::string(c.title) + ".saved.frm");
        const std::string again = app.FormFile(std::string(c.title) + ".again.frm");
        CHyperOleDoc* doc = app.NewForm();
        ASSERT_NE(doc, nullptr);
        AddRect(doc->GetFormView(), CRect(10, 10, 40, 40));
        CHyperFrameOb* frame = FormDesignApp::FrameOf(doc)->GetFrameObject();
        frame->m_strTitle = c.caption;
        // Save As, then Save: the form in memory is the form written.
        ASSERT_TRUE(doc->DoSave(path.c_str()));
        EXPECT_EQ(frame->m_strTitle, CString(c.caption));
        const Bytes first = vtest::ReadAll(path);
        // The document has a path by now, so this writes to the same file; equal bytes show that
        // the first save changed nothing in the form.
        doc->OnFormSave();
        EXPECT_EQ(frame->m_strTitle, CString(c.caption));
        EXPECT_EQ(vtest::ReadAll(path), first);
        EXPECT_EQ(doc->GetTitle(), CString(*c.caption ? c.title : (std::string(c.title) + ".saved.frm").c_str()));
        doc->OnCloseDocument();
        FormDesignApp::Pump();

        // Reopened and saved elsewhere: the same caption, the same bytes.
        CHyperOleDoc* reopened = app.OpenForm(path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(FormDesignApp::FrameOf(reopened)->GetFrameObject()->m_strTitle, CString(c.caption));
        // Saving under another name must give the same bytes, so neither the file name nor the
        // title may find its way into the form.
        ASSERT_TRUE(reopened->DoSave(again.c_str()));
        EXPECT_EQ(vtest::ReadAll(again), first);
        reopened->OnCloseDocument();
        FormDesignApp::Pump();
    }
}

TEST(FormDocument, TemporaryFormFilesStayOutOfTheRecentFilesAndGoWithTheirDocument)
{
    FormDesignApp app;
    // Static, so the hook's lambda can reach it without capturing anything; it therefore outlives
    // the test and is cleared before use.
    static std::vector<CString> heard;
    heard.clear();
    const DocumentPathHook previous = SetDocumentPathHook([](const CString& path) { heard.push_back(path); });
    const std::string temporary = app.FormFile("~vovA1.frm");
    const std::string shortName = app.FormFile("ORDERS~1.FRM");
    const std::string plain = app.FormFile("Plain.frm");
    // Only this file is really created, since its deletion is checked at the end; the other two
    // are mere path names.
    vtest::WriteAll(temporary, "x");
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    doc->SetPathName(CString(temporary.c_str()));
    doc->SetPathName(CString(shortName.c_str()));
    doc->SetPathName(CString(plain.c_str()));
    // Of the three paths set, one is reported. ORDERS~1.FRM is held back as well, although its
    // tilde is not at the start.
    EXPECT_EQ(heard, std::vector<CString>{CString(plain.c_str())});
    // The document that ends on a temporary file deletes it.
    doc->SetPathName(CString(temporary.c_str()));
    EXPECT_EQ(doc->GetPathName(), CString(temporary.c_str()));
    doc->OnCloseDocument();
    FormDesignApp::Pump();
    EXPECT_FALSE(std::filesystem::exists(temporary));
    SetDocumentPathHook(previous);
}

// While designing, Save is about the form file; at run time it is about the data the view has
// pending. The test moves one document from the first to the second and watches the commands and
// the closing question change.
TEST(FormDocument, AtRunTimeSaveRecordsAndClosingAsksAboutTheData)
{
    FormDesignApp app;
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperOleView* view = doc->GetFormView();
    CHyperFrame* frame = doc->GetFormFrame();
    ASSERT_NE(frame, nullptr);

    Enabled save, saveAs;
    doc->SetModifiedFlag(TRUE);
    doc->OnUpdateFormSave(&save);
    doc->OnUpdateFormSaveAs(&saveAs);
    EXPECT_EQ(save.enabled, TRUE);
    EXPECT_EQ(saveAs.enabled, TRUE);

    view->SetDesignMode(FALSE);
    doc->OnUpdateFormSave(&save);
    doc->OnUpdateFormSaveAs(&saveAs);
    // The document is still marked modified from above, so the disabled command shows that this
    // flag does not count at run time.
    EXPECT_EQ(save.enabled, FALSE) << "nothing pending";
    EXPECT_EQ(saveAs.enabled, FALSE);
    {
        // Cancel is the telling answer: had a question been asked, SaveModified would have
        // returned FALSE and the text would be in the list.
        MessageBoxes boxes(IDCANCEL);
        EXPECT_TRUE(doc->SaveModified()) << "nothing pending: nothing asked";
        EXPECT_TRUE(boxes.texts.empty());
    }
    // Marks data as pending, which enables Save again and gives the closing question something to
    // ask about.
    view->SetStateFlag(TRUE);
    doc->OnUpdateFormSave(&save);
    EXPECT_EQ(save.enabled, TRUE);
    view->GetFormOb()->m_nAutoRecord = 0;
    {
        MessageBoxes boxes(IDCANCEL);
        // Cancel stops the closing and keeps the pending data, so the next block can ask about the
        // same change again.
        EXPECT_FALSE(doc->SaveModified());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], CString("Record changes to database?"));
        EXPECT_TRUE(view->GetStateFlag());
    }
    {
        MessageBoxes boxes(IDNO);
        EXPECT_TRUE(doc->SaveModified());
        EXPECT_FALSE(view->GetStateFlag()) << "No drops the pending data";
    }
    // Takes the form back to design mode and clears the modified flag set at the start, so neither
    // state is left over when the test ends.
    view->SetDesignMode(TRUE);
    doc->SetModifiedFlag(FALSE);
}
