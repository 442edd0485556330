// The deletion and join questions: each button gives its answer, Escape and
// the close box give the safe one, names are shown as they are (a "%" in a
// name is text, not a format), and the merge list hands back the attribute
// of the chosen line.

#include "dialogs/diagram/DialogSuppressionRattaches.h"
#include "dialogs/relational/AttributeUpdateDialogs.h"
#include "foundation/DataItem.h"
#include "objects/relational/Attribut.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Answers an empty string when the control does not exist or is not a list box, so a wrong id
// shows up as a failed text comparison in the test and not as a crash.
CString ListLine(CDialog& d, UINT id, int line)
{
    CString text;
    if (auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(id)))
        list->GetText(line, text);
    return text;
}

// The ways a dialog is left: a button, or what Escape and the close box send.
void Leave(CDialog& d, int how)
{
    // WM_CLOSE is a message number and not a control id, so it has to be sorted out before the
    // click branch, which would look for a button of that number. IDCANCEL goes to the dialog as
    // the command itself, so this way works even for a dialog that has no Cancel button.
    if (how == WM_CLOSE)
        d.SendMessage(WM_CLOSE);
    else if (how == IDCANCEL)
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    else
        CUiTestDriver::Click(d, how);
}

} // namespace

TEST(AttachedObjectsDialog, ListsTheAttachedObjectsAndAnswers)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDataItem deleted, second, first;
    deleted.SetName("VENTE.TAUX_100%s");
    second.SetName("VENTE.ZONE");
    first.SetName("VENTE.ARTICLE");

    struct Case { int how; LONG answer; };
    const Case cases[] = {
        {CDialogSuppressionRattaches::IDC_YES, CDialogSuppressionRattaches::kYes},
        {CDialogSuppressionRattaches::IDC_NO, CDialogSuppressionRattaches::kNo},
        {CDialogSuppressionRattaches::IDC_ALL, CDialogSuppressionRattaches::kAll},
        {IDCANCEL, CDialogSuppressionRattaches::kNo}, // Escape keeps the attached objects
        {WM_CLOSE, CDialogSuppressionRattaches::kNo},
    };
    for (const Case& c : cases) {
        CDialogSuppressionRattaches dialog(&deleted);
        dialog.m_attached.AddTail(&second);
        dialog.m_attached.AddTail(&first);
        // The answer starts at a value other than the expected one: kAll when kYes is expected,
        // kYes for the rest. A dialog that closed without writing m_nAnswer would therefore fail
        // in every row.
        dialog.m_nAnswer = c.answer == CDialogSuppressionRattaches::kYes ? CDialogSuppressionRattaches::kAll
                                                                         : CDialogSuppressionRattaches::kYes;
        CString line;
        std::vector<CString> listed;
        // The handler is set before DoModal because DoModal returns only when the dialog has
        // ended. It copies the texts into locals, as the controls are gone by the time the checks
        // run.
        driver.OnDialog(CDialogSuppressionRattaches::IDD, [&](CDialog& d) {
            line = d.GetDlgItemText(CDialogSuppressionRattaches::IDC_DELETED);
            auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogSuppressionRattaches::IDC_ATTACHED));
            // ASSERT_NE leaves this lambda alone, not the test, and needs a function that returns
            // void.
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->GetCount(); ++i)
                listed.push_back(ListLine(d, CDialogSuppressionRattaches::IDC_ATTACHED, i));
            Leave(d, c.how);
        });
        // Even Escape and the close box end with IDOK here. The refusal is carried by m_nAnswer
        // alone, so a caller cannot tell yes from no by the result of DoModal.
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.how;
        EXPECT_EQ(dialog.m_nAnswer, c.answer) << c.how;
        EXPECT_EQ(line, "L'objet " + deleted.GetDisplayName(CString(), TRUE) + " a été supprimé !");
        // Find gives -1 when the text is absent. Had the name been passed as a format, its "%s"
        // would have been replaced and this piece of text would be missing.
        EXPECT_NE(line.Find("TAUX_100%s a été"), -1) << "the name is not a format";
        // In the caller's order, not sorted.
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0], second.GetDisplayName(CString(), TRUE));
        EXPECT_EQ(listed[1], first.GetDisplayName(CString(), TRUE));
    }
    // With the English templates the format text is the English one.
    AfxSetResourceLanguage(1);
    CDialogSuppressionRattaches english(&deleted);
    CString line;
    driver.OnDialog(CDialogSuppressionRattaches::IDD, [&](CDialog& d) {
        line = d.GetDlgItemText(CDialogSuppressionRattaches::IDC_DELETED);
        Leave(d, CDialogSuppressionRattaches::IDC_ALL);
    });
    english.DoModal();
    // The language is not tied to a dialog object and would outlast this test, so it goes back to
    // 0 as soon as the dialog has closed and its text has been copied.
    AfxSetResourceLanguage(0);
    EXPECT_EQ(line, "The object " + deleted.GetDisplayName(CString(), TRUE) + " has been deleted!");
    EXPECT_EQ(english.m_nAnswer, CDialogSuppressionRattaches::kAll);
}

TEST(AttributeMergeDialog, ChosenLineGivesItsAttribute)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // CAttribut objects are what the merge list may offer; the plain CDataItem below stands among
    // the candidates to be left out.
    CAttribut deleted, zeta, alpha;
    CDataItem notAnAttribute;
    // The label is expected to show the part after the dot alone, "NO%dCLI", with the "%d"
    // untouched.
    deleted.SetName("COMMANDE.NO%dCLI");
    zeta.SetName("COMMANDE.ZETA");
    alpha.SetName("COMMANDE.ALPHA");
    notAnAttribute.SetName("COMMANDE.GROUPE");
    CObList candidates;
    // The caller's order is ZETA, GROUPE, ALPHA, while the list box must show ALPHA, ZETA. Line
    // numbers in the box therefore differ from positions in this list, and the dialog has to map a
    // line back to its own object.
    candidates.AddTail(&zeta);
    candidates.AddTail(&notAnAttribute);
    candidates.AddTail(&alpha);

    CDialogFusionAttributs merge(&deleted, &candidates);
    CString label;
    std::vector<CString> listed;
    driver.OnDialog(CDialogFusionAttributs::IDD, [&](CDialog& d) {
        label = d.GetDlgItemText(CDialogFusionAttributs::IDC_DELETED);
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogFusionAttributs::IDC_CANDIDATES));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->GetCount(); ++i)
            listed.push_back(ListLine(d, CDialogFusionAttributs::IDC_CANDIDATES, i));
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing chosen yet";
        // The command is sent straight to the dialog because the OK button is disabled and a click
        // would not get through. It proves that the command handler checks the selection itself
        // and does not rely on the disabled button.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(d.IsWindowVisible()) << "OK without a chosen line does nothing";
        list->SetCurSel(1);
        // SetCurSel changes the selection without telling the parent window, so the notification a
        // real click would cause is sent by hand. Without it the dialog would not learn of the
        // choice and OK would stay disabled.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogFusionAttributs::IDC_CANDIDATES, LBN_SELCHANGE));
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(merge.DoModal(), IDOK);
    EXPECT_EQ(label, CString("NO%dCLI"));
    EXPECT_EQ(listed, (std::vector<CString>{"ALPHA", "ZETA"})) << "sorted, attributes only";
    EXPECT_EQ(merge.m_pChosen, static_cast<CDataItem*>(&zeta));

    // A double click chooses as OK does.
    CDialogFusionAttributs twice(&deleted, &candidates);
    driver.OnDialog(CDialogFusionAttributs::IDD, [](CDialog& d) {
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogFusionAttributs::IDC_CANDIDATES));
        list->SetCurSel(0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogFusionAttributs::IDC_CANDIDATES, LBN_DBLCLK));
    });
    EXPECT_EQ(twice.DoModal(), IDOK);
    EXPECT_EQ(twice.m_pChosen, static_cast<CDataItem*>(&alpha));

    // "&Ignorer", even with a line selected, chooses nothing.
    CDialogFusionAttributs ignored(&deleted, &candidates);
    driver.OnDialog(CDialogFusionAttributs::IDD, [](CDialog& d) {
        DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogFusionAttributs::IDC_CANDIDATES))->SetCurSel(0);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(ignored.DoModal(), IDCANCEL);
    // A null m_pChosen is how the caller learns that no attribute was taken, whatever line was
    // highlighted when the dialog closed.
    EXPECT_EQ(ignored.m_pChosen, nullptr);
}

TEST(AttributeConformanceDialog, YesAllNo)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // Yes and "all" both end with IDOK, so the result alone does not separate them; m_bAll does,
    // with 1 for "all" and 0 for a single yes. A refusal gives IDCANCEL with m_bAll at 0.
    struct Case { int how; INT_PTR result; LONG all; };
    const Case cases[] = {
        {IDOK, IDOK, 0},
        {CDialogModificationAttribut::IDC_ALL, IDOK, 1},
        {IDCANCEL, IDCANCEL, 0},
        {WM_CLOSE, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        CDialogModificationAttribut dialog;
        // One name holds a "%s" and the other an "&", which control texts can take as the mark of
        // a shortcut letter. Both must be read back from the controls exactly as they were given.
        dialog.m_strFirst = "COMMANDE.TAUX_%s";
        dialog.m_strSecond = "CLIENT.R&D";
        CString first, second;
        driver.OnDialog(CDialogModificationAttribut::IDD, [&](CDialog& d) {
            first = d.GetDlgItemText(CDialogModificationAttribut::IDC_FIRST);
            second = d.GetDlgItemText(CDialogModificationAttribut::IDC_SECOND);
            Leave(d, c.how);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.how;
        EXPECT_EQ(dialog.m_bAll, c.all) << c.how;
        EXPECT_EQ(first, dialog.m_strFirst);
        EXPECT_EQ(second, dialog.m_strSecond);
    }
}
