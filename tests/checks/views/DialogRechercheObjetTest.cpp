// The search of a directory for the models that hold an object, and the
// subscription dialog's use of it.

#include "checks/views/DialogRechercheObjet.h"
#include "checks/views/WindowCheckDialogHost.h"
#include "dialogs/document/SubscriptionDialogs.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds folders and saved conceptual models in a temporary directory, then drives the search,
// subscription and reference dialogs over them. A test creates its files, registers a handler for
// each dialog it expects, and calls DoModal, during which the handlers press the buttons. Search
// wraps that sequence for the search dialog alone and hands back an Outcome that outlives it.
// Message boxes are answered at once and their texts collected in m_shown, so a test can check
// what was said as well as what was listed.
class DialogRechercheObjetTest : public ::testing::Test {
protected:
    // Answers each message box with OK, so that none waits for a user, and keeps the texts in the
    // order shown. Tests that loop over cases must clear m_shown themselves.
    void SetUp() override
    {
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) {
            m_shown.push_back(request.text.ToUtf8());
            return IDOK;
        });
    }

    // Makes one level only, because mkdir does not create parents: "tree" has to be made before
    // "tree/sub". Model needs its folder to exist too.
    std::string Folder(const std::string& name) const
    {
        const std::string path = m_dir.File(name);
        ::mkdir(path.c_str(), 0755);
        return path;
    }
    // A conceptual model holding the entity, a referent when asked.
    std::string Model(const std::string& name, const char* entity, BOOL referent)
    {
        // The document lives only in this call. What a search finds later is therefore read from
        // the saved file, not from a document still in memory.
        const std::string path = m_dir.File(name);
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        // Not deleted here: after AddObject the entity belongs to the document.
        auto* object = new CEntite;
        object->SetName(entity);
        doc.AddObject(object);
        // The flag is set by type code and name, not through the object, so the name must be the
        // one given to the entity above. It is what tells plain.mcd from ref.mcd in a search
        // limited to referents.
        doc.GetHeader()->SetReferenceFlag(CEntite::kTypeCode, entity, referent);
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }

    // Runs 25804 for CLIENT: `prepare` fills the dialog, "Rechercher" is
    // pressed, the lines are read and `finish` ends it (Cancel when empty).
    struct Outcome {
        // Paths relative to the temporary directory, in list order, so that expectations need not
        // know where that directory is.
        std::vector<std::string> lines;
        INT_PTR result = 0;
        // Null unless the dialog ended with a model chosen.
        std::unique_ptr<CFoundObjectModel> found;
    };
    Outcome Search(const std::string& directory, BOOL recurse, BOOL referentsOnly,
                   const std::function<void(CDialog&)>& finish = {})
    {
        Outcome outcome;
        // Registered before DoModal, which runs it. Capturing the local outcome by reference works
        // because DoModal returns before this method does.
        m_driver.OnDialog(CDialogRechercheObjet::IDD, [&](CDialog& dialog) {
            dialog.SetDlgItemText(CDialogRechercheObjet::IDC_DIRECTORY, directory.c_str());
            dialog.CheckDlgButton(CDialogRechercheObjet::IDC_RECURSE, recurse);
            dialog.CheckDlgButton(CDialogRechercheObjet::IDC_REFERENTS_ONLY, referentsOnly);
            CUiTestDriver::Click(dialog, CDialogRechercheObjet::IDC_SEARCH);
            auto* list = static_cast<CListBox*>(dialog.GetDlgItem(CDialogRechercheObjet::IDC_MODELS));
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetText(i, text);
                // Cuts the temporary directory and the slash after it. With a directory of 6
                // characters, "/tmp/x/tree/a.mcd" is cut at 7 and gives "tree/a.mcd".
                outcome.lines.push_back(text.Mid(static_cast<int>(m_dir.Path().size()) + 1).ToUtf8());
            }
            // One of the two branches has to end the dialog; a finish that is passed in must
            // therefore close it itself.
            if (finish)
                finish(dialog);
            else
                CUiTestDriver::Click(dialog, IDCANCEL);
        });
        CDialogRechercheObjet dialog(CEntite::kTypeCode, "CLIENT", 1);
        // Given with its dot and in capitals, yet the tests expect both a.mcd and b.MCD to be
        // found: the case of the extension does not count. The subscription test sets "mcd"
        // without a dot and finds its model as well.
        dialog.m_strExtension = ".MCD";
        outcome.result = dialog.DoModal();
        // Moved out before the dialog goes out of scope, since the dialog owns the result.
        outcome.found = std::move(dialog.m_pResult);
        return outcome;
    }

    vtest::TempDir m_dir;
    vtest::IsolatedSettings m_settings;
    CUiTestDriver m_driver;
    std::vector<std::string> m_shown;
};

// The tree offers several ways to go wrong: a link back to its top, a link to a folder outside,
// one file under two names, a model of another entity, and a text file that merely contains the
// word CLIENT. Two lines remain.
TEST_F(DialogRechercheObjetTest, ALinkedLoopOfFoldersEndsAndEveryFileIsListedOnce)
{
    Folder("tree");
    Folder("tree/sub");
    Folder("outside");
    Model("outside/far.mcd", "CLIENT", TRUE);
    Model("tree/a.mcd", "CLIENT", TRUE);
    Model("tree/sub/b.MCD", "CLIENT", TRUE);
    Model("tree/sub/other.mcd", "PRODUIT", TRUE);
    std::ofstream(m_dir.File("tree/sub/notes.txt")) << "CLIENT";
    // A link's target is read from the folder that holds the link, so ".." in tree/sub is tree
    // itself. A search that followed it would meet tree/sub again without end.
    ASSERT_EQ(::symlink("..", m_dir.File("tree/sub/loop").c_str()), 0);               // back up the tree
    ASSERT_EQ(::symlink("../../outside", m_dir.File("tree/sub/far").c_str()), 0);     // out of it: not entered either
    ASSERT_EQ(::symlink("sub/b.MCD", m_dir.File("tree/c-link.mcd").c_str()), 0);       // b.MCD under a second name
    // The trailing slash is deliberate input: the lines must still read "tree/a.mcd", with no
    // doubled slash.
    const Outcome outcome = Search(m_dir.File("tree/"), TRUE, TRUE);
    // b.MCD is listed as tree/c-link.mcd and not a second time as tree/sub/b.MCD. outside/far.mcd
    // is absent although it holds a CLIENT referent, because the only way to it is the link.
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"tree/a.mcd", "tree/c-link.mcd"}));
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(DialogRechercheObjetTest, WhatASearchListsAndSays)
{
    Folder("tree");
    Folder("tree/sub");
    Folder("empty");
    Model("tree/plain.mcd", "CLIENT", FALSE);
    Model("tree/sub/ref.mcd", "CLIENT", TRUE);
    const std::string aFile = Model("lone.mcd", "CLIENT", TRUE);
    struct Case {
        const char* name;
        std::string directory;
        BOOL recurse, referentsOnly;
        std::vector<std::string> lines;
        const char* said;
    };
    // Spaces around a directory are ignored, so a field of spaces alone counts as no directory. A
    // folder without models is no error: the list stays empty and nothing is said. A file and a
    // missing path get the same message.
    const Case cases[] = {
        {"every object, sub-folders", m_dir.File("tree"), TRUE, FALSE, {"tree/plain.mcd", "tree/sub/ref.mcd"}, nullptr},
        {"referents only", m_dir.File("tree"), TRUE, TRUE, {"tree/sub/ref.mcd"}, nullptr},
        {"the folder alone", "  " + m_dir.File("tree") + " ", FALSE, FALSE, {"tree/plain.mcd"}, nullptr},
        {"no model file of the kind", m_dir.File("empty"), TRUE, FALSE, {}, nullptr},
        {"no directory", "   ", TRUE, FALSE, {}, "Vous devez choisir un répertoire !"},
        {"a file", aFile, TRUE, FALSE, {}, "Ce n'est pas un répertoire valide !"},
        {"nothing there", m_dir.File("gone"), TRUE, FALSE, {}, "Ce n'est pas un répertoire valide !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_shown.clear();
        const Outcome outcome = Search(c.directory, c.recurse, c.referentsOnly);
        EXPECT_EQ(outcome.lines, c.lines);
        // Compares the whole list of messages, so a second box fails the case just as a missing
        // one does.
        EXPECT_EQ(m_shown, c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
        EXPECT_EQ(outcome.result, IDCANCEL);
        EXPECT_EQ(outcome.found, nullptr);
    }
}

TEST_F(DialogRechercheObjetTest, OkWantsALineAndGivesItsModel)
{
    Folder("tree");
    const std::string path = Model("tree/ref.mcd", "CLIENT", TRUE);
    const Outcome outcome = Search(m_dir.File("tree"), TRUE, TRUE, [](CDialog& dialog) {
        // This first OK gives the single message expected below. The dialog must survive it, since
        // the next two steps use the same list and button.
        CUiTestDriver::Click(dialog, IDOK); // no line chosen: the dialog stays
        static_cast<CListBox*>(dialog.GetDlgItem(CDialogRechercheObjet::IDC_MODELS))->SetCurSel(0);
        CUiTestDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(m_shown, std::vector<std::string>{"Vous devez sélectionner un modèle !"});
    ASSERT_EQ(outcome.result, IDOK);
    // Stops the test here when there is no result, because the next lines dereference it.
    ASSERT_NE(outcome.found, nullptr);
    EXPECT_EQ(outcome.found->strPath, CString(path.c_str()));
    EXPECT_TRUE(outcome.found->location.bReferent);
    EXPECT_NE(outcome.found->location.lObjectId, 0);
}

TEST_F(DialogRechercheObjetTest, TheSubscriptionTakesTheModelFoundWithoutAskingAgain)
{
    Folder("tree");
    const std::string path = Model("tree/ref.mcd", "CLIENT", TRUE);
    CWindowCheckDialogHost host;
    // The host is a local object, so the previous one is put back right after DoModal; otherwise
    // the program would keep a pointer to a host that has gone.
    CCheckDialogHost* previous = SetCheckDialogHost(&host);
    BOOL searchedChecked = FALSE;
    // Presses only the search button and never OK. The subscription dialog still has to return
    // IDOK, which shows that it closes by itself once the search has given a model.
    m_driver.OnDialog(CDialogAbonnement::IDD,
                      [](CDialog& dialog) { CUiTestDriver::Click(dialog, CDialogAbonnement::IDC_SEARCH); });
    m_driver.OnDialog(CDialogRechercheObjet::IDD, [&](CDialog& dialog) {
        // Read before the handler changes anything, so these are the states the subscription
        // dialog opens the search with.
        searchedChecked = dialog.IsDlgButtonChecked(CDialogRechercheObjet::IDC_RECURSE) &&
                          dialog.IsDlgButtonChecked(CDialogRechercheObjet::IDC_REFERENTS_ONLY);
        static_cast<CDialogRechercheObjet&>(dialog).m_strExtension = "mcd";
        dialog.SetDlgItemText(CDialogRechercheObjet::IDC_DIRECTORY, m_dir.File("tree").c_str());
        CUiTestDriver::Click(dialog, CDialogRechercheObjet::IDC_SEARCH);
        static_cast<CListBox*>(dialog.GetDlgItem(CDialogRechercheObjet::IDC_MODELS))->SetCurSel(0);
        CUiTestDriver::Click(dialog, IDOK);
    });
    CStringList none;
    CDialogAbonnement dialog(none, CEntite::kTypeCode, "CLIENT", "/m/target.mcd", 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    SetCheckDialogHost(previous);
    EXPECT_TRUE(searchedChecked);
    EXPECT_EQ(dialog.m_chosen.path, CString(path.c_str()));
    EXPECT_NE(dialog.m_chosen.objectId, 0);
}

TEST_F(DialogRechercheObjetTest, TheReferenceDefinitionGivesTheChoiceAndTheBox)
{
    m_driver.OnDialog(CDialogDefinitionReference::IDD, [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItem(CDialogDefinitionReference::IDC_OBJECT)->GetWindowText(), CString("Entité CLIENT"));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CDialogDefinitionReference::IDC_KEEP));
        // The button after IDC_KEEP is the second choice, and m_nChoice counts from zero: IDC_KEEP
        // + 1 gives 1.
        CUiTestDriver::Click(dialog, CDialogDefinitionReference::IDC_KEEP + 1);
        dialog.CheckDlgButton(CDialogDefinitionReference::IDC_APPLY_TO_ALL, 1);
        CUiTestDriver::Click(dialog, IDOK);
    });
    CDialogDefinitionReference dialog;
    dialog.m_strObject = "Entité CLIENT";
    dialog.m_strCurrentModel = "MCD a";
    dialog.m_strDefaultModel = "MCD b";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nChoice, 1);
    EXPECT_TRUE(dialog.m_bApplyToAll);
}

} // namespace

namespace {

TEST_F(DialogRechercheObjetTest, TheReferenceModelIsOnlyTakenWhereTheObjectIs)
{
    Folder("m");
    const std::string holding = Model("m/holding.mcd", "CLIENT", TRUE);
    const std::string lacking = Model("m/lacking.mcd", "PRODUIT", TRUE);
    struct Case {
        const char* name;
        std::string candidate;
        BOOL single;
        CString otherModel; // chosen through "Autre modèle..." when not empty
        INT_PTR result;
        int linesLeft;
        const char* said;
    };
    // lacking.mcd holds PRODUIT only, so its line goes and none is left. In the second case the
    // file picked is the one already listed: the count stays at 1, and the dialog ends with IDOK
    // though the handler never presses OK.
    const Case cases[] = {
        {"single reference, object gone", lacking, TRUE, CString(), IDCANCEL, 0,
         "Objet non trouvé dans le modèle sélectionné !"},
        {"another model already listed", holding, FALSE, CString(holding.c_str()), IDOK, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_shown.clear();
        // A value no case expects, so a handler that never ran is not mistaken for an empty list.
        int lines = -1;
        m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {c.otherModel};
            return answer;
        });
        m_driver.OnDialog(CDialogAbonnement::IDD, [&](CDialog& dialog) {
            auto* list = static_cast<CListBox*>(dialog.GetDlgItem(CDialogAbonnement::IDC_MODELS));
            if (!c.otherModel.IsEmpty())
                CUiTestDriver::Click(dialog, CDialogAbonnement::IDC_OTHER_MODEL);
            // Counted after the click on the other-model button, the step that could have added a
            // line.
            lines = list->GetCount(); // the listed line chosen, not a second one
            if (c.result == IDCANCEL)
                CUiTestDriver::Click(dialog, IDCANCEL);
        });
        CStringList candidates;
        candidates.AddTail(c.candidate.c_str());
        CDialogAbonnement dialog(candidates, CEntite::kTypeCode, "CLIENT", "/m/target.mcd", 1);
        dialog.m_bSingleReference = c.single;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(lines, c.linesLeft);
        EXPECT_EQ(m_shown, c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
        if (c.result == IDOK)
            EXPECT_EQ(dialog.m_chosen.path.CompareNoCase(holding.c_str()), 0);
    }
}

} // namespace
