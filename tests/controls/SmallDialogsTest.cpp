/*
 * Drives the small name, value and attach-file dialogs through a scripted CUiTestDriver. A handler
 * registered with OnDialog runs while DoModal is still on the stack, types and clicks as a user
 * would, and has to end with something that closes the dialog. After DoModal returns, the test
 * checks the members the dialog kept and the message boxes the driver recorded, so a handler must
 * be registered before the call it serves. The template test opens no dialog, but switches the
 * global resource language and has to put it back.
 */
#include "dialogs/general/DialogAssocierFichier.h"
#include "dialogs/general/SmallDialogs.h"

#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CHost : public CWnd {
public:
    // An ASSERT macro returns from the function it stands in, which a constructor does not allow,
    // so a failed creation is only recorded here.
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }
};

BOOL OkEnabled(CDialog& d) { return d.GetDlgItem(IDOK)->IsWindowEnabled(); }

// Sends the command of the Enter key straight to the dialog, so a disabled OK button does not stop
// it.
void PressEnter(CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)); }

} // namespace

TEST(SmallDialogs, TemplatesHaveTheirControlsInBothLanguages)
{
    // Control ids in template order. Whole vectors are compared, so a missing, extra or reordered
    // control fails.
    const struct {
        UINT id;
        std::vector<UINT> controls;
    } templates[] = {{25206, {8750, 8142, 1, 2, 57670}}, {25843, {8750, 8850, 1, 2}}};
    for (const int language : {0, 1}) {
        AfxSetResourceLanguage(language);
        for (const auto& t : templates) {
            const DialogTemplate* found = AfxFindDialogTemplate(t.id);
            ASSERT_NE(found, nullptr) << t.id << " " << language;
            std::vector<UINT> ids;
            for (const DialogControlTemplate& c : found->controls)
                ids.push_back(c.id);
            EXPECT_EQ(ids, t.controls) << t.id << " " << language;
        }
    }
    // The language is global, and the tests below compare texts shown in language 0.
    AfxSetResourceLanguage(0);
}

TEST(SmallDialogs, NameAlreadyInTheListIsRefusedWithoutRegardToCase)
{
    CHost host;
    CListBox taken;
    ASSERT_TRUE(taken.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &host, 8650));
    taken.AddString("Clients");
    taken.AddString("Produits");

    CUiTestDriver driver;
    // The two string ids replace the template's caption and label; the next test omits them and
    // sees the template's own texts.
    CDialogSaisieNom dialog(&taken, 25202, 25205, &host);
    driver.OnDialog(CDialogSaisieNom::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Nouvelle catégorie"));
        EXPECT_EQ(d.GetDlgItemText(8750), CString("Entrez le nom de la nouvelle catégorie:"));
        EXPECT_FALSE(OkEnabled(d));
        PressEnter(d); // an empty name never closes it
        EXPECT_TRUE(d.IsWindowVisible());

        // Differs from the listed "Clients" in case alone: OK is enabled, but the click brings a
        // message box and the dialog stays open.
        d.SetDlgItemText(8142, "CLIENTS");
        EXPECT_TRUE(OkEnabled(d));
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());

        d.SetDlgItemText(8142, "Clients 2");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, CString("Clients 2"));
    // Only the duplicate raised a box; the empty name was refused silently.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(25071));
    EXPECT_FALSE(driver.MessageBoxes()[0].text.IsEmpty());
    EXPECT_EQ(driver.MessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST(SmallDialogs, NameDialogKeepsTheTemplateTextsWithoutIdsAndTakesAnyNameWithoutList)
{
    CUiTestDriver driver;
    CDialogSaisieNom dialog(nullptr);
    driver.OnDialog(CDialogSaisieNom::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Création d'un nouveau modèle d'export"));
        EXPECT_EQ(d.GetDlgItemText(8750), CString("Entrez le nom du modèle d'export à créer:"));
        d.SetDlgItemText(8142, "Export é");
        PressEnter(d);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, CString("Export é"));
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST(SmallDialogs, ValueDialogShowsCaptionLabelAndValue)
{
    CUiTestDriver driver;
    CDialogSaisieValeur dialog;
    dialog.Setup("Longueur par défaut", "Longueur (octets) :", "12");
    driver.OnDialog(CDialogSaisieValeur::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Longueur par défaut"));
        EXPECT_EQ(d.GetDlgItemText(8750), CString("Longueur (octets) :"));
        EXPECT_EQ(d.GetDlgItemText(8850), CString("12"));
        d.SetDlgItemText(8850, "");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strValue, CString("")); // no validation
    EXPECT_EQ(dialog.m_strLabel, CString("Longueur (octets) :"));

    // The same object is shown a second time, so Setup has to replace the empty value left by the
    // first run.
    dialog.Setup("Titre", "Nom :", "avant");
    driver.OnDialog(CDialogSaisieValeur::IDD, [](CDialog& d) {
        d.SetDlgItemText(8850, "après");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel leaves what Setup gave, although the edit box held "après".
    EXPECT_EQ(dialog.m_strValue, CString("avant"));
}

TEST(SmallDialogs, AttachFileDialogTellsAttachDetachAndView)
{
    CUiTestDriver driver;
    driver.AnswerCommonDialogs([](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths.push_back("/srv/notes.txt");
        return answer;
    });
    // OFN_EXPLORER goes in here and must be gone from the request the driver records.
    CDialogAssocierFichier dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER, "Tous (*.*)|*.*||");
    dialog.m_bShowImage = FALSE;
    dialog.m_bImage = TRUE;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(driver.CommonDialogs().size(), 1u);
    EXPECT_EQ(driver.CommonDialogs()[0].flags & OFN_EXPLORER, 0u); // always the old style
    EXPECT_EQ(dialog.GetPathName(), CString("/srv/notes.txt"));
    EXPECT_FALSE(dialog.m_bView);
    EXPECT_FALSE(dialog.m_bDetach);

    // The buttons of the dialog's own template close it through OK.
    struct Step {
        UINT command;
        BOOL view, detach;
    };
    // The steps share one object, so each one also checks that the choice before it was cleared:
    // detach gives {FALSE, TRUE}, view turns that into {TRUE, FALSE}, and plain OK resets both.
    const Step steps[] = {{CDialogAssocierFichier::IDC_DETACH, FALSE, TRUE},
                          {CDialogAssocierFichier::IDC_VIEW, TRUE, FALSE},
                          {IDOK, FALSE, FALSE}};
    for (const Step& s : steps) {
        // Sent after DoModal has returned, so the command reaches its handler outside the modal
        // loop.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(s.command), BN_CLICKED));
        EXPECT_EQ(dialog.m_bView, s.view) << s.command;
        EXPECT_EQ(dialog.m_bDetach, s.detach) << s.command;
        EXPECT_FALSE(dialog.m_bActionPending) << s.command;
        EXPECT_TRUE(dialog.m_bImage) << s.command; // the box was not shown: its state is kept
    }
}
