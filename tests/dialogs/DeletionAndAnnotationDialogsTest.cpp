// The questions of the diagram's delete command and the free text editor:
// each button gives its answer and the "same choice" box goes with it,
// "&Ignorer" can be switched off, names are shown as they are; the text
// editor hands its text back only on OK, loads and saves plain text files
// within its size limit (a failed save keeps the old file) and never shrinks
// below its first size.

#include "dialogs/WindowDiagramDialogHost.h"
#include "dialogs/diagram/DeletionDialogs.h"
#include "dialogs/general/DialogAnnotation.h"
#include "objects/conceptual/Entite.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>


namespace {

// WM_CLOSE and IDCANCEL are sent to the dialog as messages and need no button; any other value is
// taken as the id of a button to click.
void Leave(CDialog& d, UINT how)
{
    if (how == WM_CLOSE)
        d.SendMessage(WM_CLOSE);
    else if (how == IDCANCEL)
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    else
        CUiTestDriver::Click(d, how);
}

// Sets the state of a check box or radio button directly. No click notification is sent and the
// other radio buttons of the group keep their state, so a caller that moves a radio choice must
// clear the old one itself.
void Check(CDialog& d, UINT id, BOOL on)
{
    d.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

TEST(DeleteObjectsDialog, RadioChoiceAndCancel)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // A radio of 0 means that the choice made at opening is left alone. The choice column is what
    // the caller's variable must hold afterwards; 7 is the value it had before the call, so the
    // two cancelled rows require it to be untouched.
    struct Case { UINT radio; UINT how; INT_PTR result; LONG choice; };
    const Case cases[] = {
        {0, IDOK, IDOK, CDialogSuppressionObjets::kDeleteFromModel}, // the first choice is checked at opening
        {CDialogSuppressionObjets::IDC_REMOVE, IDOK, IDOK, CDialogSuppressionObjets::kRemoveFromSubModel},
        {CDialogSuppressionObjets::IDC_REMOVE, IDCANCEL, IDCANCEL, 7},
        {0, WM_CLOSE, IDCANCEL, 7},
    };
    CWindowDiagramDialogHost host;
    for (const Case& c : cases) {
        driver.OnDialog(CDialogSuppressionObjets::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(CDialogSuppressionObjets::IDC_DELETE), static_cast<UINT>(BST_CHECKED));
            if (c.radio) {
                // Setting one radio button from code does not clear its neighbour, so the first
                // choice is unchecked by hand. Otherwise both would be on and the dialog's reading
                // would depend on which it looks at first.
                Check(d, CDialogSuppressionObjets::IDC_DELETE, FALSE);
                Check(d, c.radio, TRUE);
            }
            // In the third row the radio has already been moved to IDC_REMOVE when the dialog is
            // cancelled, which shows that the change is dropped and not just that nothing was
            // changed.
            Leave(d, c.how);
        });
        LONG choice = 7;
        // The question goes through the host and not the dialog class, so the passing of the
        // choice to and from the dialog is covered as well.
        EXPECT_EQ(host.AskDeleteObjects(nullptr, choice), c.result) << c.radio << " " << c.how;
        EXPECT_EQ(choice, c.choice) << c.radio << " " << c.how;
    }
}

TEST(ConfirmDeletionDialog, ButtonsSameChoiceAndIgnore)
{
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    // The object types are created before the type name of the entity is looked up through the
    // same application object.
    app.GetObjetTypes().CreateAll(&app);
    CUiTestDriver driver;
    CEntite entity;
    entity.SetName("TAUX_100%s");
    // This is the name of the entity's type, which the captions below must end with. It is loaded
    // before any change of language, and an empty name would make the caption check prove little,
    // hence the assertion that follows.
    const CString kind = AfxLoadString(app.GetObjetTypeNameId(entity.GetTypeCode()));
    ASSERT_FALSE(kind.IsEmpty());

    // tick is the state given to the "same choice" box, ignoreDisabled is passed to the host, and
    // answer is the host's result. The rows cover both templates, and each of them has at least
    // one row where "&Ignorer" is disabled or enabled.
    struct Case { UINT kind; UINT how; BOOL tick; BOOL ignoreDisabled; INT_PTR answer; };
    const Case cases[] = {
        {CDiagramDialogHost::kConfirmDelete, CDialogConfirmerSuppression::IDC_DELETE_OBJECT, TRUE, FALSE,
         CDiagramDialogHost::kDeleteObject},
        {CDiagramDialogHost::kConfirmDelete, CDialogConfirmerSuppression::IDC_REMOVE_FIGURE, FALSE, TRUE,
         CDiagramDialogHost::kRemoveFigure},
        {CDiagramDialogHost::kConfirmRemove, CDialogConfirmerSuppression::IDC_REMOVE_FIGURE, TRUE, FALSE,
         CDiagramDialogHost::kRemoveFigure},
        {CDiagramDialogHost::kConfirmRemove, CDialogConfirmerSuppression::IDC_IGNORE, TRUE, FALSE,
         CDiagramDialogHost::kIgnoreObject},
        // "&Annuler" and Escape stop the loop; the box still comes back as ticked.
        {CDiagramDialogHost::kConfirmRemove, IDCANCEL, TRUE, TRUE, IDCANCEL},
        {CDiagramDialogHost::kConfirmDelete, WM_CLOSE, FALSE, FALSE, IDCANCEL},
    };
    CWindowDiagramDialogHost host;
    for (const Case& c : cases) {
        const bool deletion = c.kind == CDiagramDialogHost::kConfirmDelete;
        CString caption, text;
        BOOL ignoreEnabled = FALSE;
        // The kind is used as the dialog's template id too, so a host that opened the other
        // template would not meet this handler.
        driver.OnDialog(c.kind, [&](CDialog& d) {
            caption = d.GetWindowText();
            text = d.GetDlgItemText(CDialogConfirmerSuppression::IDC_TEXT);
            ignoreEnabled = d.GetDlgItem(CDialogConfirmerSuppression::IDC_IGNORE)->IsWindowEnabled();
            // The box is set before the dialog is left, because its state must come back together
            // with the answer, also when the dialog is cancelled.
            Check(d, CDialogConfirmerSuppression::IDC_SAME_CHOICE, c.tick);
            Leave(d, c.how);
        });
        // The variable starts as the opposite of the expected value: with tick at TRUE it goes in
        // as FALSE and must come out as TRUE. A host that did not write it back would fail in each
        // row, the cancelled ones included.
        BOOL same = !c.tick;
        EXPECT_EQ(host.ConfirmDeletion(nullptr, c.kind, &entity, c.ignoreDisabled, same), c.answer) << c.how;
        EXPECT_EQ(same, c.tick) << c.how;
        // The state of the button was read while the dialog was open; the window no longer exists
        // here.
        EXPECT_EQ(ignoreEnabled, !c.ignoreDisabled) << c.how;
        EXPECT_EQ(caption, (deletion ? "Confirmer suppression " : "Confirmer retrait ") + kind);
        // The name is text, never a format.
        EXPECT_EQ(text.Find(deletion ? "L'objet 'TAUX_100%s' est présent dans d'autres sous-modèles"
                                     : "L'objet 'TAUX_100%s' n'est présent dans aucun autre sous-modèle"),
                  0)
            << text.GetString();
    }
    // One dialog per row and no more: a second question opened by the host would raise the count
    // above the number of cases.
    EXPECT_EQ(driver.DialogsShown().size(), std::size(cases));

    // The English templates and texts.
    AfxSetResourceLanguage(1);
    CString caption, text, remove;
    driver.OnDialog(CDiagramDialogHost::kConfirmRemove, [&](CDialog& d) {
        caption = d.GetWindowText();
        text = d.GetDlgItemText(CDialogConfirmerSuppression::IDC_TEXT);
        remove = d.GetDlgItemText(CDialogConfirmerSuppression::IDC_REMOVE_FIGURE);
        Leave(d, CDialogConfirmerSuppression::IDC_REMOVE_FIGURE);
    });
    BOOL same = FALSE;
    // The answer is kept in a local so that the language can be set back before the checks.
    const INT_PTR answer = host.ConfirmDeletion(nullptr, CDiagramDialogHost::kConfirmRemove, &entity, FALSE, same);
    AfxSetResourceLanguage(0);
    EXPECT_EQ(answer, CDiagramDialogHost::kRemoveFigure);
    // Just the start of the caption is compared, since the type name that follows was loaded above
    // in the other language.
    EXPECT_EQ(caption.Find("Confirm removal "), 0);
    EXPECT_EQ(text.Find("The object 'TAUX_100%s' is present in no other sub-model"), 0);
    EXPECT_EQ(remove, CString("&Remove"));
}

// --- The free text editor --------------------------------------------------------------

namespace {

// Answers the next file dialog with `path` (or a cancel for an empty one).
void AnswerFile(CUiTestDriver& driver, const std::string& path)
{
    // The path is captured by value because the handler is called later, when a file dialog opens,
    // and the argument may be a temporary string that is gone by then.
    driver.AnswerCommonDialogs([path](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        if (!path.empty()) {
            answer.result = IDOK;
            answer.paths.push_back(CString(path.c_str()));
        }
        return answer;
    });
}

// Reads the text from the control and not from the dialog object, so it gives what the user would
// see at that moment.
CString EditText(CDialog& d) { return d.GetDlgItem(CDialogAnnotation::IDC_TEXT)->GetWindowText(); }

} // namespace

TEST(AnnotationDialog, TextComesBackOnlyOnOk)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDiagramDialogHost host;
    // after is the caller's string once the call has returned: the new text for OK, the old one
    // for both ways of cancelling.
    struct Case { UINT how; BOOL result; CString after; };
    const Case cases[] = {
        {IDOK, TRUE, "ligne 1\r\nligne 2"},
        {IDCANCEL, FALSE, "avant"},
        {WM_CLOSE, FALSE, "avant"},
    };
    for (const Case& c : cases) {
        CString shown;
        // Starts as TRUE so that the check for a hidden button passes only if the handler has
        // really run and read the state.
        BOOL variablesVisible = TRUE;
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
            shown = EditText(d);
            variablesVisible = d.GetDlgItem(CDialogAnnotation::IDC_VARIABLES)->IsWindowVisible();
            // The text is replaced in all three rows before the dialog is left, so the cancelled
            // rows prove that an edit made on screen is thrown away.
            d.GetDlgItem(CDialogAnnotation::IDC_TEXT)->SetWindowText("ligne 1\r\nligne 2");
            Leave(d, c.how);
        });
        CString text = "avant";
        // The string is both input and output: "avant" goes in, is expected in the edit control at
        // opening, and is overwritten only when the result is TRUE.
        EXPECT_EQ(host.EditAnnotationText(nullptr, text, 1013), c.result) << c.how;
        EXPECT_EQ(text, c.after) << c.how;
        EXPECT_EQ(shown, CString("avant"));
        EXPECT_FALSE(variablesVisible);
    }
}

TEST(AnnotationDialog, CaptionFromObjectThenIdThenTitle)
{
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    app.GetObjetTypes().CreateAll(&app);
    CUiTestDriver driver;
    CEntite entity;
    entity.SetName("CLIENT");
    // The rows remove one source of the caption at a time. An object wins over id and title;
    // without it the text of id 1013 wins over "Titre"; with -1 for the id the title is used; and
    // an empty title leaves "Annotation".
    struct Case { BOOL object; int captionId; const char* title; CString caption; };
    const Case cases[] = {
        {TRUE, 1013, "Titre", entity.GetDisplayName(CString(), TRUE)},
        {FALSE, 1013, "Titre", "Saisie de texte libre"},
        {FALSE, -1, "Titre", "Titre"},
        {FALSE, -1, "", "Annotation"},
    };
    for (const Case& c : cases) {
        CDialogAnnotation dialog;
        // The object is set just for the first row, although that row also has a valid id and a
        // title, so it shows which of the three takes precedence.
        if (c.object)
            dialog.SetTitleObject(&entity);
        dialog.SetCaptionId(c.captionId);
        dialog.SetTitle(c.title);
        CString caption;
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
            caption = d.GetWindowText();
            Leave(d, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(caption, c.caption) << c.captionId << " " << c.title;
    }
}

TEST(AnnotationDialog, LoadsWithinTheLimitAndSavesWithoutEndMark)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    // These two files stand on either side of the limit: 31999 bytes are still loaded, 32000 are
    // refused.
    vtest::WriteAll(dir.File("largest.txt"), std::string(31999, 'a'));
    vtest::WriteAll(dir.File("too-large.txt"), std::string(32000, 'b'));
    // The length is given because a std::string made from the bare literal would stop at the zero
    // byte, and the file would then hold nothing after "avant" to cut off.
    vtest::WriteAll(dir.File("zero.txt"), std::string("avant\0après", 12));

    struct Case { const char* file; CString text; size_t boxes; };
    const Case cases[] = {
        {"largest.txt", CString(std::string(31999, 'a').c_str()), 0},
        {"too-large.txt", "gardé", 1}, // refused, the text is kept
        {"zero.txt", "avant", 0},       // up to the first zero byte
        {"", "gardé", 0},               // the file dialog cancelled
    };
    for (const Case& c : cases) {
        // The driver keeps the message boxes of all rows, so each row counts its own as a
        // difference from this value.
        const size_t before = driver.MessageBoxes().size();
        // The empty name is passed on as an empty path, which cancels the file dialog; joined to
        // the directory it would have become a path and counted as a chosen file.
        AnswerFile(driver, *c.file ? dir.File(c.file) : std::string());
        CDialogAnnotation dialog;
        // A known text is there before loading, so a refused file and a cancelled file dialog can
        // be told from a load that emptied the editor.
        dialog.SetText("gardé");
        CString shown;
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
            CUiTestDriver::Click(d, CDialogAnnotation::IDC_LOAD);
            // Read right after the click and before OK, so the check on shown covers the control
            // itself and the check on text covers what the dialog hands back.
            shown = EditText(d);
            Leave(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        CString text;
        dialog.GetText(text);
        EXPECT_EQ(text, c.text) << c.file;
        EXPECT_EQ(shown, c.text) << c.file;
        EXPECT_EQ(driver.MessageBoxes().size() - before, c.boxes) << c.file;

    }
    // The counts above leave one box for the whole loop, the one for the file of 32000 bytes, so
    // index 0 is its message.
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Le fichier est trop grand..."));

    // Saved then loaded: the same text; the file holds the text alone.
    const CString original = "première ligne\r\nseconde ligne";
    AnswerFile(driver, dir.File("saved.txt"));
    CDialogAnnotation saving;
    saving.SetText(original);
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, CDialogAnnotation::IDC_SAVE);
        // The dialog is cancelled after saving: writing the file does not depend on OK, and the
        // file must be there all the same.
        Leave(d, IDCANCEL);
    });
    saving.DoModal();
    const std::vector<unsigned char> bytes = vtest::ReadAll(dir.File("saved.txt"));
    // The bytes are compared whole, so a terminating zero or a changed line ending would both
    // fail.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), original.Bytes()) << "no zero byte at the end";

    AnswerFile(driver, dir.File("saved.txt"));
    CDialogAnnotation loading;
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        // This dialog was given no text, so what comes back can only be from the file.
        CUiTestDriver::Click(d, CDialogAnnotation::IDC_LOAD);
        Leave(d, IDOK);
    });
    loading.DoModal();
    CString back;
    loading.GetText(back);
    EXPECT_EQ(back, original);
}

// A save that fails half-way (a full disk, here the process's file size
// limit) keeps the old file whole and says why.
TEST(AnnotationDialog, AFailedSaveKeepsTheOldFileAndIsReported)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CUiTestDriver driver;
    // Yes to the question whether to replace the file.
    driver.AnswerMessageBoxes([](const MessageBoxRequest& box) {
        // The type mask keeps the part of the box type that names the set of buttons. A yes/no
        // question is answered with yes, so the save goes ahead; other boxes, such as the error
        // report, are closed with OK.
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    const std::string path = dir.File("notes.txt");
    vtest::WriteAll(path, "ancien texte");
    AnswerFile(driver, path);
    CDialogAnnotation saving;
    // 20000 characters are well above the 4096 byte limit set below, so the write starts and then
    // fails before all of the text is out.
    saving.SetText(CString(std::string(20000, 'n').c_str()));
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        {
            // The limit lasts for this block, which holds the click on save and nothing else. It
            // has to end there because it applies to the whole process and would hit any other
            // file written later.
            const vtest::FileSizeLimit full(4096);
            CUiTestDriver::Click(d, CDialogAnnotation::IDC_SAVE);
        }
        Leave(d, IDCANCEL);
    });
    saving.DoModal();
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    // EXPECT_TRUE on a comparison keeps the failure message short: it prints the number of bytes
    // and not thousands of characters.
    EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == "ancien texte") << bytes.size() << " bytes";
    // The old file must be the sole entry, so a partly written temporary file left in the
    // directory would fail here.
    EXPECT_EQ(vtest::Listing(dir.Path()), std::vector<std::string>{"notes.txt"});
    // Two boxes are expected, first the question about replacing the file and then the report. The
    // count is asserted because the next check reads index 1.
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_NE(driver.MessageBoxes()[1].text.Find("Le disque est plein."), -1) << driver.MessageBoxes()[1].text.ToUtf8();
}

TEST(AnnotationDialog, NeverSmallerThanAtOpeningAndLaidOutWhenLarger)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogAnnotation dialog;
    // Switches on the variables button, which the host's editor keeps hidden in the test above.
    dialog.EnableVariables(TRUE);
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        CRect first;
        // The window size at opening is the minimum for the rest of the test, and the steps below
        // are differences from it.
        d.GetWindowRect(&first);
        EXPECT_TRUE(d.GetDlgItem(CDialogAnnotation::IDC_VARIABLES)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(CDialogAnnotation::IDC_VARIABLES)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDialogAnnotation::IDC_SHOW_DEFINITION)->IsWindowVisible());

        struct Step { int dx, dy; bool restored; };
        // One pixel too narrow or too low is enough to be put back. In the third step the width is
        // 40 short and the height 30 larger, and the whole first size returns, not just the width.
        // The last step is larger both ways and must be kept.
        const Step steps[] = {{-1, 0, true}, {0, -1, true}, {-40, 30, true}, {120, 80, false}};
        for (const Step& s : steps) {
            // Sizes are computed from the first rectangle and not from the current one, so the
            // steps do not add up and their order does not change what is asked for.
            d.SetWindowPos(nullptr, 0, 0, first.Width() + s.dx, first.Height() + s.dy, SWP_NOMOVE | SWP_NOZORDER);
            CRect now;
            d.GetWindowRect(&now);
            if (s.restored) {
                EXPECT_EQ(now.Size(), first.Size()) << s.dx << "," << s.dy;
            } else {
                EXPECT_EQ(now.Size(), CSize(first.Width() + s.dx, first.Height() + s.dy));
            }
            CRect client, ok, edit;
            d.GetClientRect(&client);
            d.GetDlgItem(IDOK)->GetWindowRect(&ok);
            d.GetDlgItem(CDialogAnnotation::IDC_TEXT)->GetWindowRect(&edit);
            // GetWindowRect gives screen coordinates, while the layout is defined inside the
            // client area, so both rectangles are converted before they are compared.
            d.ScreenToClient(&ok);
            d.ScreenToClient(&edit);
            EXPECT_EQ(ok.right, client.right - 4);
            EXPECT_EQ(ok.top, 4);
            // With a margin of 4, the edit control starts below the button: 4 above it, its
            // height, and 4 more. A button 20 high puts the top at 28. The other three sides stay
            // 4 inside the client area, after a restored size as well as after an accepted one.
            EXPECT_EQ(edit, CRect(4, ok.Height() + 8, client.right - 4, client.bottom - 4));
        }
        Leave(d, IDCANCEL);
    });
    dialog.DoModal();
}

TEST(AnnotationDialog, FocusOnOkLetsReturnConfirm)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogAnnotation dialog;
    dialog.SetText("inchangé");
    dialog.SetFocusOnOk(TRUE);
    // No button is clicked and no close is sent, so the Return key alone must end the dialog. Had
    // the key gone to the edit control, the text could have gained a line break, which the last
    // check would catch.
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) { CUiTestDriver::SendKey(d, VK_RETURN); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CString text;
    dialog.GetText(text);
    EXPECT_EQ(text, CString("inchangé"));
}

// The three templates as they are shown (glyph edges may shade differently
// with another rasteriser version, hence the tolerance).
TEST(DeletionAndAnnotationDialogs, LookAsReviewed)
{
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    app.GetObjetTypes().CreateAll(&app);
    CUiTestDriver driver;
    CEntite entity;
    entity.SetName("CLIENT");
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    // Sets the handler for the next dialog with this id, so each call must come just before the
    // matching DoModal. The file name is captured by value because the handler runs after this
    // lambda has returned, when the string made from the literal is gone.
    auto look = [&](UINT id, const std::string& file) {
        driver.OnDialog(id, [&, file](CDialog& d) {
            std::string why;
            // A mismatch does not stop the test: the reason is printed with the file name and the
            // dialog is still cancelled, so the remaining templates are compared too.
            EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + file, 96, 60, &why)) << file << ": " << why;
            Leave(d, IDCANCEL);
        });
    };
    look(CDialogSuppressionObjets::IDD, "dialog-5070.png");
    CDialogSuppressionObjets(nullptr).DoModal();
    look(CDialogConfirmerSuppression::IDD_DELETE, "dialog-26051.png");
    CDialogConfirmerSuppression(CDialogConfirmerSuppression::IDD_DELETE, &entity, TRUE).DoModal();
    look(CDialogConfirmerSuppression::IDD_REMOVE, "dialog-25819.png");
    CDialogConfirmerSuppression(CDialogConfirmerSuppression::IDD_REMOVE, &entity, FALSE).DoModal();
    look(CDialogAnnotation::IDD, "dialog-110.png");
    CDialogAnnotation annotation;
    // The text and the focus are part of the picture, so changing either of them here calls for a
    // new reference image.
    annotation.SetText("Première ligne\r\nSeconde ligne");
    annotation.SetFocusOnOk(TRUE);
    annotation.DoModal();
}
