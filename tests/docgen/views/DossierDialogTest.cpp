// The dossier dialog and the properties sheet beside it, as the model's
// documentation command opens them: choosing, composing, ordering, saving,
// reloading and deleting dossiers, and the sheet following the element.

#include "docgen/views/DialogEnregistrerDossier.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/ListDossiers.h"
#include "docgen/views/DialogDossier.h"
#include "docgen/views/WindowModelDialogHost.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "tests/docgen/views/ModelWindow.h"
#include "workspace/VrItem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = CDialogDossier;

// Binary mode keeps line ends as they are on disk, so two readings of a dossier file can be
// compared byte for byte. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The cast is unchecked: the item must be of the kEdition kind, whose data is its edition. The
// callers get theirs from FindItemByData with that kind.
CEdition* EditionOf(const CVrItem* item) { return static_cast<CEdition*>(item->m_pData); }

// A conceptual model; the dossier and template folders of the settings are
// temporary, and message boxes are answered as each test says (default
// button otherwise) and recorded.
class DossierDialogTest : public ::testing::Test {
protected:
    // The folders are redirected before a test saves its first dossier, so the DOSS0001.DSR and
    // T0.BIN of one test land in its own temporary folders. The model is not interactive, while
    // the message boxes of the dialog still go through the driver.
    void SetUp() override
    {
        Configure(kDirDossiers, dossierDir.Path());
        Configure(kDirDocTemplates, templateDir.Path());
        Configure(kDirDocuments, documentDir.Path());
        doc.SetModelKind(CMessageDoc::kConceptual);
        doc.SetInteractive(FALSE);
        // The text is recorded before the answer is chosen, so `boxes` also holds the questions
        // that a test's own `answer` replies to. `answer` is read at the time of the box and may
        // be set after SetUp.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) -> int {
            boxes.push_back(request.text);
            if (answer)
                return answer(request);
            // The default is Yes for a yes/no question and OK otherwise. With MB_YESNO being 4, a
            // question of type 0x24 gives IDYES and a plain warning of type 0x30 gives IDOK.
            return (request.type & MB_YESNO) == MB_YESNO ? IDYES : IDOK;
        });
    }

    // The folders share one section, string 30, and the value name is the string at 31 plus the
    // kind. The kind constants must therefore keep the same order as those strings.
    static void Configure(int kind, const std::string& path)
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kind), CString(path.c_str()));
    }

    // A dossier saved in the folder whose first `ready` editions have a
    // compiled template (named after their label's place: T0.rtf, T1.rtf...).
    CDossier* Saved(const CString& name, int ready = 0)
    {
        // The dossier made with 1 comes with its editions already in it. The loop ends at the last
        // edition even when `ready` is larger, and with 0 no edition gets a template.
        auto* dossier = new CDossier(name, 1);
        const CObList& editions = dossier->GetEditions();
        int i = 0;
        for (POSITION pos = editions.GetHeadPosition(); pos && i < ready; ++i) {
            auto* edition = static_cast<CEdition*>(editions.GetNext(pos));
            // Only the first level gets a template: it is the one that decides whether an edition
            // can be added to the composition.
            auto* level = static_cast<CNiveauEdition*>(edition->GetLevels().GetHead());
            level->m_strTemplateFile.Format("T%d.rtf", i);
            // The compiled form lies beside the template under the same name with the extension
            // BIN. Its presence is enough for the dialog; the word written in it is no real
            // template.
            std::ofstream(templateDir.File("T" + std::to_string(i) + ".BIN")) << "compiled";
        }
        // Saving gives the dossier its file name, the first free number: in an empty folder the
        // first call makes DOSS0001.DSR and the second DOSS0002.DSR. The tests name these files
        // directly, so the order of their Saved calls matters.
        EXPECT_TRUE(dossier->Save());
        dossiers.AddOnce(dossier);
        return dossier;
    }

    // Runs the dialog over the dossier list; `action` runs while it is open.
    void Run(const std::function<void(D&)>& action)
    {
        // The expectations of a test live in `action`. Without this flag a dialog that did not
        // open would run none of them and the test would still pass.
        bool shown = false;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            shown = true;
            // The cast to a reference throws when another dialog class is shown under the same
            // identifier, so `action` cannot run on the wrong object.
            action(dynamic_cast<D&>(d));
        });
        D dialog(&dossiers, &doc, nullptr);
        dialog.DoModal();
        EXPECT_TRUE(shown);
    }

    static CComboBox& Combo(D& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_DOSSIER)); }
    static BOOL Enabled(D& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

    // The tree element of that label, selected; null when the tree has none.
    static CVrItem* SelectInTree(D& d, const CString& label)
    {
        // The whole label is compared, so a test passes the text exactly as the tree shows it.
        // When nothing matches, the selection is left as it was, which is why callers assert on
        // the result before they click Add.
        HTREEITEM item = d.FindTreeItem([&](const CVrItem* element) { return element->m_strLabel == label; });
        if (!item)
            return nullptr;
        d.GetTree().SelectItem(item);
        return d.GetTree().GetVrItem(item);
    }
    // Only the list's entries at these positions are selected.
    static void SelectInList(CListCtrl& list, const std::vector<int>& positions)
    {
        // Every entry is cleared first, as setting the state of one entry of a multiple selection
        // leaves the others selected. An empty `positions` thus leaves nothing selected.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int i : positions)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    static std::vector<CString> Labels(CListCtrl& list)
    {
        std::vector<CString> labels;
        for (int i = 0; i < list.GetItemCount(); ++i)
            labels.push_back(list.GetItemText(i, 0));
        return labels;
    }
    // The entries carry their CVrItem in the item data and are told apart by kind, not by label.
    // The position holds until the composition changes, so the tests ask again before each
    // selection. -1 means that the part is not in the composition.
    static int PartPosition(D& d, int kind)
    {
        CListCtrl& list = d.GetPartsList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (reinterpret_cast<CVrItem*>(list.GetItemData(i))->m_nKind == kind)
                return i;
        return -1;
    }

    // Declared first, so it is constructed before the model, the list and the driver and destroyed
    // after them: whatever these read or write while being destroyed still meets the isolated
    // settings.
    vtest::IsolatedSettings settings;
    vtest::TempDir dossierDir;
    vtest::TempDir templateDir;
    vtest::TempDir documentDir;
    CMessageDoc doc;
    CListDossiers dossiers;
    CUiTestDriver driver;
    // Collects over the whole test, across several runs of the dialog. A test that counts the
    // boxes of one step clears it before that step.
    std::vector<CString> boxes;
    // Empty by default, which leaves the default button to be chosen.
    std::function<int(const MessageBoxRequest&)> answer;
};

TEST_F(DossierDialogTest, WithoutDossierStandardIsCreatedSavedAndAnnounced)
{
    // The name is copied out while the dialog is open, because the combo box is gone once Run
    // returns.
    CString name;
    Run([&](D& d) {
        Combo(d).GetWindowText(name);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_FILE_NAME), "DOSS0001.DSR");
        // Nothing changed yet: nothing to save, nothing asked on closing.
        EXPECT_FALSE(Enabled(d, D::IDC_SAVE));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(name, "Standard");
    EXPECT_TRUE(FileExists(CString(dossierDir.File("DOSS0001.DSR").c_str())));
    // Exactly one box: the announcement of the new dossier. Closing adds no question, since the
    // dossier was saved when it was created.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], AfxLoadString(47010));
}

TEST_F(DossierDialogTest, TheDefaultDossierOfTheOptionsIsCurrentElseTheFirstInOrder)
{
    // Zeta is saved first and so has the lower file number. Alpha being current shows that the
    // order is that of the names, not of the files or of the insertion.
    Saved("Zeta");
    Saved("Alpha");
    CString name;
    Run([&](D& d) {
        Combo(d).GetWindowText(name);
        EXPECT_EQ(Combo(d).GetCount(), 2);
    });
    EXPECT_EQ(name, "Alpha");
    // With a dossier in the list none is created, so nothing is announced.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DossierDialogTest, ClosingAsksAndNoReloadsEveryChangeFromTheFile)
{
    CDossier* dossier = Saved("Dossier A", 2);
    const std::string before = ReadBytes(dossierDir.File("DOSS0001.DSR"));
    // No to every question. The default answer would be Yes, which saves, and the file would then
    // differ from `before`.
    answer = [](const MessageBoxRequest&) { return IDNO; };
    Run([&](D& d) {
        // Graphics out of the composition, an edition in, a new name typed.
        SelectInList(d.GetPartsList(), {PartPosition(d, D::kGraphics)});
        CUiTestDriver::Click(d, D::IDC_REMOVE);
        // The title shown in the tree is taken from the edition itself, so the test does not
        // depend on its wording. The first edition can be added because Saved gave it a compiled
        // template.
        ASSERT_NE(SelectInTree(d, EditionOf(d.FindItemByData(dossier->GetEditions().GetHead(), D::kEdition))->GetTitle()),
                  nullptr);
        EXPECT_TRUE(Enabled(d, D::IDC_ADD));
        CUiTestDriver::Click(d, D::IDC_ADD);
        Combo(d).SetWindowText("Renamed");
        // The notification is sent by hand after the text is set, to stand for a user's typing:
        // the dialog learns of the new name through CBN_EDITCHANGE.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DOSSIER, CBN_EDITCHANGE),
                      reinterpret_cast<LPARAM>(Combo(d).GetSafeHwnd()));
        // The buttons change the dossier object at once, before any saving. That is why answering
        // No has to read the file again rather than merely close.
        EXPECT_FALSE(dossier->m_bGraphics);
        EXPECT_EQ(dossier->GetOrder().GetSize(), 1);
        EXPECT_TRUE(Enabled(d, D::IDC_SAVE));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ASSERT_EQ(boxes.size(), 1u);
    CString question;
    question.Format(AfxLoadString(47009), "Dossier A");
    EXPECT_EQ(boxes[0], question);
    // Each of the three changes is undone in the same object: graphics back in, the order from one
    // edition to none, and the name as the question quoted it.
    EXPECT_TRUE(dossier->m_bGraphics);
    EXPECT_EQ(dossier->GetOrder().GetSize(), 0);
    EXPECT_EQ(dossier->GetName(), "Dossier A");
    EXPECT_EQ(ReadBytes(dossierDir.File("DOSS0001.DSR")), before);
}

// A typed name saved: 5064 makes a new dossier of it (the old one read back
// from its unchanged file), renames the dossier in its own file, or, on
// Cancel, drops every change.
TEST_F(DossierDialogTest, SavingATypedNameCreatesRenamesOrDrops)
{
    // One row for each way out of the naming dialog. `dossiers` is the count expected afterwards;
    // `oldName` and `oldGraphics` describe the object that was current when the name was typed.
    struct Case {
        UINT choice; // 0: Cancel
        int dossiers;
        const char* oldName;
        bool oldGraphics;
        const char* secondFile; // the file that "Dossier B" is in, "" for none
    };
    // Graphics are removed before saving in all three rows. Creating gives that change to the new
    // dossier and the old one gets its graphics back; renaming keeps it in the same object and
    // file; Cancel restores both name and graphics.
    const Case cases[] = {
        {CDialogEnregistrerDossier::IDC_CREATE, 2, "Dossier A", true, "DOSS0002.DSR"},
        {CDialogEnregistrerDossier::IDC_RENAME, 1, "Dossier B", false, "DOSS0001.DSR"},
        {0, 1, "Dossier A", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice);
        // List and files are emptied together. A DOSS0001.DSR left by the previous row would move
        // the numbering on, and the file names in the table would no longer fit.
        dossiers.DeleteAll(TRUE);
        for (const char* file : {"DOSS0001.DSR", "DOSS0002.DSR"})
            std::remove(dossierDir.File(file).c_str());
        boxes.clear();
        CDossier* old = Saved("Dossier A", 1);
        const std::string before = ReadBytes(dossierDir.File("DOSS0001.DSR"));
        CString shownNames;
        // Registered before Run, because the naming dialog opens inside the click on Save, while
        // the first dialog is still modal.
        driver.OnDialog(CDialogEnregistrerDossier::IDD, [&](CDialog& d) {
            shownNames = d.GetDlgItemText(CDialogEnregistrerDossier::IDC_NEW_NAME) + "|" +
                         d.GetDlgItemText(CDialogEnregistrerDossier::IDC_OLD_NAME);
            // 0 is no button of the dialog. The row leaves through Cancel and returns before the
            // OK click below.
            if (c.choice == 0) {
                CUiTestDriver::Click(d, IDCANCEL);
                return;
            }
            CUiTestDriver::Click(d, c.choice);
            CUiTestDriver::Click(d, IDOK);
        });
        Run([&](D& d) {
            SelectInList(d.GetPartsList(), {PartPosition(d, D::kGraphics)});
            CUiTestDriver::Click(d, D::IDC_REMOVE);
            Combo(d).SetWindowText("Dossier B");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DOSSIER, CBN_EDITCHANGE),
                          reinterpret_cast<LPARAM>(Combo(d).GetSafeHwnd()));
            CUiTestDriver::Click(d, D::IDC_SAVE);
            EXPECT_EQ(Combo(d).GetCount(), c.dossiers);
            // Nothing is left to save in any of the rows, Cancel included: dropping the changes
            // brings the dossier back to the state of its file.
            EXPECT_FALSE(Enabled(d, D::IDC_SAVE));
            CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(shownNames, "Dossier B|Dossier A");
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(dossiers.GetCount(), c.dossiers);
        EXPECT_EQ(old->GetName(), c.oldName);
        EXPECT_EQ(old->m_bGraphics, c.oldGraphics);
        // Renaming rewrites the dossier in its own file, so only the other two rows can expect the
        // old bytes.
        if (c.choice != CDialogEnregistrerDossier::IDC_RENAME)
            EXPECT_EQ(ReadBytes(dossierDir.File("DOSS0001.DSR")), before);
        // An empty name starts with the terminating zero, so the Cancel row skips the reading.
        if (*c.secondFile) {
            // A fresh object reads the file back, which checks what reached the disk and not what
            // the list holds in memory.
            CDossier reread;
            reread.SetFileName(c.secondFile);
            reread.Reload();
            EXPECT_EQ(reread.GetName(), "Dossier B");
            EXPECT_FALSE(reread.m_bGraphics);
        }
    }
}

TEST_F(DossierDialogTest, TypingTheOwnNameAgainClearsTheNewNameButTheDossierStaysModified)
{
    Saved("Dossier A");
    Run([&](D& d) {
        auto type = [&](const char* text) {
            Combo(d).SetWindowText(text);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DOSSIER, CBN_EDITCHANGE),
                          reinterpret_cast<LPARAM>(Combo(d).GetSafeHwnd()));
        };
        type("Other");
        type("Dossier A");
        // Going back to the old name does not undo the modified state. Save stays enabled although
        // name and content are those of the file again.
        EXPECT_TRUE(Enabled(d, D::IDC_SAVE));
        // Saved under its own name: no new dossier.
        CUiTestDriver::Click(d, D::IDC_SAVE);
        EXPECT_EQ(Combo(d).GetCount(), 1);
    });
    EXPECT_EQ(dossiers.GetCount(), 1);
}

TEST_F(DossierDialogTest, TheLastDossierCannotBeDeletedAnotherOneGoesWithItsFile)
{
    Saved("Dossier A");
    // With one dossier in the list the refusal comes instead of the confirmation question: one
    // box, and nothing deleted.
    Run([&](D& d) { CUiTestDriver::Click(d, D::IDC_DELETE); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], AfxLoadString(47041));
    EXPECT_EQ(dossiers.GetCount(), 1);

    // The refusal of the first run must not count among the boxes of the second.
    boxes.clear();
    Saved("Dossier B");
    CString left;
    Run([&](D& d) {
        // Dossier A is current, as the first by name, and the default answer to the question is
        // Yes. Its file goes with it while DOSS0002.DSR keeps its number.
        CUiTestDriver::Click(d, D::IDC_DELETE);
        Combo(d).GetWindowText(left);
        EXPECT_EQ(Combo(d).GetCount(), 1);
    });
    ASSERT_EQ(boxes.size(), 1u);
    CString question;
    question.Format(AfxLoadString(47040), "Dossier A");
    EXPECT_EQ(boxes[0], question);
    EXPECT_EQ(left, "Dossier B");
    EXPECT_EQ(dossiers.GetCount(), 1);
    EXPECT_FALSE(FileExists(CString(dossierDir.File("DOSS0001.DSR").c_str())));
    EXPECT_TRUE(FileExists(CString(dossierDir.File("DOSS0002.DSR").c_str())));
}

// A dossier whose file cannot be deleted says so and stays, with its file.
TEST_F(DossierDialogTest, ADossierWhoseFileCannotBeDeletedIsReportedAndStays)
{
    Saved("Dossier A");
    Saved("Dossier B");
    const std::string file = dossierDir.File("DOSS0001.DSR");
    // A folder that is not empty takes the place of the file. The inner file is what makes the
    // deletion fail, since an empty folder could still be removed by std::remove.
    std::remove(file.c_str());
    ASSERT_TRUE(std::filesystem::create_directory(file));
    std::ofstream(file + "/inside") << "x";
    Run([&](D& d) {
        CUiTestDriver::Click(d, D::IDC_DELETE);
        EXPECT_EQ(Combo(d).GetCount(), 2);
    });
    ASSERT_EQ(boxes.size(), 2u); // the question, then why the file stays
    EXPECT_EQ(dossiers.GetCount(), 2);
    EXPECT_TRUE(FileExists(CString(file.c_str())));
    // The inner file goes first, or the folder itself could not be removed.
    std::remove((file + "/inside").c_str());
    std::remove(file.c_str());
}

// Generating works on what the dialog shows: the dossier stays unsaved and
// closing still asks.
TEST_F(DossierDialogTest, GeneratingLeavesTheDossierUnsaved)
{
    CDossier* dossier = Saved("Dossier A", 1);
    const std::string before = ReadBytes(dossierDir.File("DOSS0001.DSR"));
    // No also answers the closing question, so that the file is compared after a generation
    // without any save.
    answer = [](const MessageBoxRequest&) { return IDNO; };
    Run([&](D& d) {
        ASSERT_NE(SelectInTree(d, EditionOf(d.FindItemByData(dossier->GetEditions().GetHead(), D::kEdition))->GetTitle()),
                  nullptr);
        CUiTestDriver::Click(d, D::IDC_ADD);
        EXPECT_TRUE(Enabled(d, D::IDC_GENERATE));
        CUiTestDriver::Click(d, D::IDC_GENERATE);
        // The added edition is still an unsaved change after generating: generation must not clear
        // the modified state.
        EXPECT_TRUE(Enabled(d, D::IDC_SAVE));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ASSERT_FALSE(boxes.empty());
    CString question;
    question.Format(AfxLoadString(47009), "Dossier A");
    // The last box is looked at, not a count, because generating may show messages of its own
    // before the closing question.
    EXPECT_EQ(boxes.back(), question);
    EXPECT_EQ(ReadBytes(dossierDir.File("DOSS0001.DSR")), before);
}

TEST_F(DossierDialogTest, TheHeaderFooterPartSetsAndClearsBothFlags)
{
    CDossier* dossier = Saved("Dossier A");
    dossier->m_strHeaderFooterFile = "page.rtf";
    // Both flags are off before the dialog opens, so the part starts in the tree and not in the
    // composition.
    dossier->m_bHeader = dossier->m_bFooter = FALSE;
    // The compiled page header and footer file is looked for in the document folder, unlike the
    // editions' templates, which have a folder of their own.
    std::ofstream(documentDir.File("page.BIN")) << "compiled";
    Run([&](D& d) {
        ASSERT_NE(SelectInTree(d, AfxLoadString(kIdsHeaderFooterElement)), nullptr);
        CUiTestDriver::Click(d, D::IDC_ADD);
        EXPECT_TRUE(dossier->m_bHeader);
        EXPECT_TRUE(dossier->m_bFooter);
        // Position 0 is the dossier's own entry, and the new part comes third. One part stands for
        // two flags: adding sets header and footer together and removing clears both.
        EXPECT_EQ(PartPosition(d, D::kHeaderFooter), 2);
        SelectInList(d.GetPartsList(), {PartPosition(d, D::kHeaderFooter)});
        CUiTestDriver::Click(d, D::IDC_REMOVE);
        EXPECT_FALSE(dossier->m_bHeader);
        EXPECT_FALSE(dossier->m_bFooter);
        // A part taken out of the composition is offered again in the tree.
        EXPECT_NE(d.FindTreeItem([](const CVrItem* e) { return e->m_nKind == D::kHeaderFooter; }), nullptr);
        // The dossier entry never leaves.
        SelectInList(d.GetPartsList(), {0});
        EXPECT_FALSE(Enabled(d, D::IDC_REMOVE));
    });
}

TEST_F(DossierDialogTest, WhatCannotBeAddedOrGeneratedSaysWhy)
{
    CDossier* dossier = Saved("Dossier A", 1);
    Run([&](D& d) {
        const CObList& editions = dossier->GetEditions();
        // Only the first edition was given a compiled template, so `ready` and `bare` differ in
        // that alone.
        CVrItem* ready = d.FindItemByData(editions.GetHead(), D::kEdition);
        CVrItem* bare = d.FindItemByData(editions.GetAt(editions.FindIndex(1)), D::kEdition);
        ASSERT_TRUE(ready && bare);
        EXPECT_TRUE(ready->HasContent());
        EXPECT_FALSE(bare->HasContent());
        // An edition without its compiled template, a cover page without its file.
        const struct {
            CVrItem* item;
            const char* message;
        } refused[] = {
            {bare, "L'édition ENTITE Fiche ne peut pas être ajoutée : son premier niveau n'a pas de maquette "
                   "compilée. Double-cliquez sur l'édition pour associer une maquette à ce niveau et la compiler."},
            {d.FindItemByData(dossier, D::kCover),
             "L'élément Page de garde ne peut pas être ajouté : aucun fichier ne lui est associé. Double-cliquez sur "
             "l'élément pour en choisir un."},
        };
        for (const auto& r : refused) {
            ASSERT_NE(r.item, nullptr);
            SCOPED_TRACE(r.item->m_strLabel.GetString());
            boxes.clear();
            ASSERT_NE(SelectInTree(d, r.item->m_strLabel), nullptr);
            ASSERT_TRUE(Enabled(d, D::IDC_ADD));
            CUiTestDriver::Click(d, D::IDC_ADD);
            // The whole list is compared: one click gives one message, with this exact text.
            EXPECT_EQ(boxes, std::vector<CString>{CString(r.message)});
            // Compared by address: a refused element remains the same item in the tree, and has
            // not been moved or replaced.
            EXPECT_NE(d.FindTreeItem([&](const CVrItem* e) { return e == r.item; }), nullptr);
        }
        // A refusal leaves no half-made change behind: neither the edition's selected state, nor
        // the cover flag, nor the order is touched.
        EXPECT_FALSE(EditionOf(bare)->IsSelected());
        EXPECT_FALSE(dossier->m_bCoverPage);
        EXPECT_EQ(dossier->GetOrder().GetSize(), 0);

        // Graphics alone: "&Générer" says that nothing would be written.
        EXPECT_TRUE(Enabled(d, D::IDC_GENERATE));
        boxes.clear();
        CUiTestDriver::Click(d, D::IDC_GENERATE);
        EXPECT_EQ(boxes, std::vector<CString>{CString(
                             "Le dossier Dossier A ne contient aucune édition : ajoutez au moins une édition à la "
                             "composition pour générer un document ; les graphiques accompagnent les éditions.")});

        boxes.clear();
        SelectInTree(d, ready->m_strLabel);
        CUiTestDriver::Click(d, D::IDC_ADD);
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(EditionOf(ready)->IsSelected());
        SelectInList(d.GetPartsList(), {PartPosition(d, D::kGraphics)});
        CUiTestDriver::Click(d, D::IDC_REMOVE);
        // The reverse case: an edition without graphics is enough to generate.
        EXPECT_TRUE(Enabled(d, D::IDC_GENERATE));
    });
}

TEST_F(DossierDialogTest, SelectedEditionsMoveAsABlock)
{
    // `selected` and `order` hold places in the starting order A, B, C; `order` lists which of
    // them stands at each position after one click.
    struct Case {
        std::vector<int> selected;
        bool up;
        std::vector<int> order; // of A, B, C (0, 1, 2)
    };
    // An entry moves one place unless it is at the edge or blocked by a selected entry that cannot
    // move. {1, 2} up gives B, C, A. {1, 2} down changes nothing, since C is last and blocks B.
    // {0, 2} down gives B, A, C: C stays and A passes B.
    const Case cases[] = {
        {{0, 1}, true, {0, 1, 2}},  {{1, 2}, true, {1, 2, 0}},  {{2}, true, {0, 2, 1}},
        {{0}, false, {1, 0, 2}},    {{1, 2}, false, {0, 1, 2}}, {{0, 2}, false, {1, 0, 2}},
        {{0, 1, 2}, true, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        dossiers.DeleteAll(TRUE);
        for (const std::string& file : {"DOSS0001.DSR"})
            std::remove(dossierDir.File(file).c_str());
        CDossier* dossier = Saved("Dossier A", 3);
        std::vector<CString> names;
        std::vector<WORD> codes;
        const CObList& editions = dossier->GetEditions();
        // Selected state and order are cleared together, so that the composition holds exactly the
        // three editions included below, in that sequence.
        for (POSITION pos = editions.GetHeadPosition(); pos;)
            static_cast<CEdition*>(editions.GetNext(pos))->SetSelected(FALSE);
        dossier->GetOrder().RemoveAll();
        for (int i = 0; i < 3; ++i) {
            auto* edition = static_cast<CEdition*>(editions.GetAt(editions.FindIndex(i)));
            // Including an edition appends it, which makes the places 0, 1, 2 of the table match
            // `names` and `codes`.
            dossier->SetEditionIncluded(edition, TRUE);
            names.push_back(edition->GetTitle());
            codes.push_back(static_cast<WORD>(edition->GetCode()));
        }
        dossier->Save();
        std::vector<CString> shown;
        Run([&](D& d) {
            SelectInList(d.GetEditionsList(), c.selected);
            CUiTestDriver::Click(d, c.up ? D::IDC_UP : D::IDC_DOWN);
            shown = Labels(d.GetEditionsList());
            // The selection moved with its entries.
            EXPECT_EQ(d.GetEditionsList().GetSelectedCount(), c.selected.size());
        });
        std::vector<CString> expected;
        std::vector<WORD> expectedCodes;
        for (int i : c.order) {
            expected.push_back(names[i]);
            expectedCodes.push_back(codes[i]);
        }
        EXPECT_EQ(shown, expected);
        // The order is kept as edition codes. Checking it next to the labels shows that the move
        // changed the dossier itself and not just the list on screen.
        std::vector<WORD> order(dossier->GetOrder().GetData(), dossier->GetOrder().GetData() + dossier->GetOrder().GetSize());
        EXPECT_EQ(order, expectedCodes);
    }
}

// The sheet opens on a double click and follows the element selected in
// the dialog: the tab of one kind of element is kept, an element with fewer
// tabs shows its second one, and unpinned it closes when the dialog is
// activated, not when another window is.
TEST_F(DossierDialogTest, TheSheetFollowsTheElementKeepsItsTabAndClosesUnpinned)
{
    CDossier* dossier = Saved("Dossier A", 2);
    // A plain popup window that has nothing to do with the dialog; it plays the other window being
    // activated.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "", "Other", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    Run([&](D& d) {
        CProperty& sheet = d.GetPropertySheet();
        const CObList& editions = dossier->GetEditions();
        CVrItem* first = d.FindItemByData(editions.GetHead(), D::kEdition);
        CVrItem* second = d.FindItemByData(editions.GetAt(editions.FindIndex(1)), D::kEdition);
        ASSERT_TRUE(first && second && !second->Children().empty());
        // 0 when the sheet has no active page, so the comparisons fail cleanly instead of
        // following a null pointer.
        auto activeTemplate = [&] { return sheet.GetActivePage() ? sheet.GetActivePage()->GetTemplateId() : 0u; };

        ASSERT_NE(SelectInTree(d, AfxLoadString(kIdsPresentationRoot)), nullptr);
        // The double click is sent to the dialog as the tree would notify it. The structure is
        // used again further down, which works because the tree window lives as long as the
        // dialog.
        NMHDR hdr{d.GetTree().GetSafeHwnd(), D::IDC_TREE, NM_DBLCLK};
        d.SendMessage(WM_NOTIFY, D::IDC_TREE, reinterpret_cast<LPARAM>(&hdr));
        ASSERT_NE(sheet.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(sheet.IsPinned());
        EXPECT_EQ(sheet.GetPageSet(), CProperty::kSetNone);
        EXPECT_EQ(activeTemplate(), CPropPage00::IDD);

        SelectInTree(d, first->m_strLabel);
        EXPECT_EQ(sheet.GetPageSet(), CProperty::kSetEdition);
        ASSERT_EQ(sheet.GetPageCount(), 3);
        // The third of three tabs: a place that a level's sheet, with two tabs, does not have.
        sheet.SetActivePage(2);
        EXPECT_EQ(activeTemplate(), CPropPage09::IDD);
        // Both elements are editions and share one page set, so the sheet changes element and
        // keeps the third tab.
        SelectInTree(d, second->m_strLabel);
        EXPECT_EQ(sheet.GetShownItem(), second);
        EXPECT_EQ(activeTemplate(), CPropPage09::IDD);
        // A level has two tabs: its second one shows.
        HTREEITEM level = d.FindTreeItem([](const CVrItem* e) { return e->m_nKind == D::kLevel; },
                                         second->m_hTreeItem);
        ASSERT_NE(level, nullptr);
        d.GetTree().SelectItem(level);
        EXPECT_EQ(sheet.GetPageSet(), CProperty::kSetLevel);
        EXPECT_EQ(activeTemplate(), CPropPage11::IDD);
        EXPECT_EQ(sheet.GetHelpTopic(), 0x20000u + 25725u);

        CUiTestDriver::Click(sheet, CProperty::IDC_PIN);
        EXPECT_FALSE(sheet.IsPinned());
        // WM_ACTIVATE carries in lParam the window that gains the activation. It is the same
        // message twice: with `other` the unpinned sheet stays, with the dialog it closes.
        sheet.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(other.GetSafeHwnd()));
        EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
        sheet.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(d.GetSafeHwnd()));
        EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
        // The set shown survives the window; the next double click opens it pinned.
        EXPECT_EQ(sheet.GetPageSet(), CProperty::kSetLevel);
        d.SendMessage(WM_NOTIFY, D::IDC_TREE, reinterpret_cast<LPARAM>(&hdr));
        ASSERT_NE(sheet.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(sheet.IsPinned());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // `other` was made without a parent, so nothing else destroys its window at this point.
    other.DestroyWindow();
}

TEST_F(DossierDialogTest, ThePicturesOfTheDialogAndTheSheetMatchTheReviewedReferences)
{
    CDossier* dossier = Saved("Dossier A", 2);
    // One edition is put in the composition and saved, so the picture shows both lists filled and
    // a dossier without changes.
    dossier->SetEditionIncluded(static_cast<CEdition*>(dossier->GetEditions().GetHead()), TRUE);
    dossier->Save();
    Saved("Dossier B");
    Run([&](D& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-25730.png", 96, 60, &why))
            << why;
        // The element is selected before the double click, as the sheet shows the selected
        // element.
        ASSERT_NE(SelectInTree(d, AfxLoadString(kIdsEditionsRoot)), nullptr);
        NMHDR hdr{d.GetTree().GetSafeHwnd(), D::IDC_TREE, NM_DBLCLK};
        d.SendMessage(WM_NOTIFY, D::IDC_TREE, reinterpret_cast<LPARAM>(&hdr));
        CProperty& sheet = d.GetPropertySheet();
        ASSERT_NE(sheet.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            sheet, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/sheet-130.png", 96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

// "Générer docu&mentation..." of a conceptual model's window opens the
// dialog on the dossiers of the model's kind through the program's host.
TEST_F(DossierDialogTest, TheModelWindowsCommandOpensTheDialogOnItsModel)
{
    vtest::InstalledApplication app;
    CWindowModelDialogHost host;
    CModelDialogHost* previous = SetModelDialogHost(&host);
    // A model other than the fixture's `doc`: the dialog showing this one proves that it was
    // handed on from the window.
    auto model = std::make_unique<CMessageDoc>();
    model->SetModelKind(CMessageDoc::kConceptual);
    model->SetInteractive(FALSE);
    vtest::ModelWindow window;
    ASSERT_TRUE(window.Open(*model));
    CMessageDoc* shownFor = nullptr;
    CString name;
    // The document pointer and the name are taken while the dialog is open and checked after the
    // command returns.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto& dialog = dynamic_cast<D&>(d);
        shownFor = dialog.GetModelDocument();
        Combo(dialog).GetWindowText(name);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    window.view->OnDocumentation(kCmdGenerateDocumentation);
    EXPECT_EQ(shownFor, model.get());
    EXPECT_EQ(name, "Standard");
    EXPECT_TRUE(FileExists(CString(dossierDir.File("DOSS0001.DSR").c_str())));
    // The temporary folder holds no dossier, so the path through the host also creates and
    // announces the standard one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], AfxLoadString(47010));
    // The host is a local object, so the previous one is put back before it goes out of scope.
    SetModelDialogHost(previous);
}

} // namespace
