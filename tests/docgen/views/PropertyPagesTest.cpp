// The pages of the edition properties sheet, each shown alone in a sheet of
// its own and bound to a dossier, an edition or a level, reporting to a host
// double that records what the dossier dialog would be asked.

#include "diagram/VuePartielle.h"
#include "docgen/views/DialogAssocierMaquette.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "docgen/views/PropPages.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "records/OptionsGenerales.h"
#include "support/model/ConceptualFixtures.h"
#include "tests/docgen/views/GenerationFixture.h"
#include "tests/docgen/views/TemplateFixture.h"
#include "workspace/VrItem.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A template of the three blocks, as the compiler wants it.
constexpr const char* kTemplate = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain {\\b #HEADER#}\\par H{\\b #BODY#}\\par B{\\b #FOOTER#}\\par F{\\b #END#}\\par }";

// Takes the place of the dossier dialog that a page reports to. Element states are kept in order
// with the element's address, so a test can compare the whole history and not just the last state.
// File names are answered from a queue that the test fills before the click.
class HostDouble : public CDossierPageHost {
public:
    void MarkModified() override { ++modified; }
    // A change of state counts as a modification too, so modified is the sum of both kinds of
    // report.
    void ApplyElementState(CVrItem* element, BOOL hasContent) override
    {
        states.push_back({element, hasContent != FALSE});
        ++modified;
    }
    void RemoveSelectedEntries() override { ++removed; }
    // The parameter hides the member of the same name, hence this->.
    void SetHeaderFooterReady(BOOL ready) override { this->ready = ready ? 1 : 0; }
    // Records the kind asked for even when no answer is left, then returns FALSE with the name
    // untouched, like a cancelled choice. Answers are used first in, first out.
    BOOL ChooseFile(int fileKind, CString& name) override
    {
        kinds.push_back(fileKind);
        if (answers.empty())
            return FALSE;
        name = answers.front();
        answers.pop_front();
        return TRUE;
    }

    int modified = 0;
    int removed = 0;
    // Stays -1 until a page reports, so that no report at all differs from a report of FALSE.
    int ready = -1;
    std::vector<std::pair<CVrItem*, bool>> states;
    std::vector<int> kinds;
    std::deque<CString> answers;
};

// Sends the window the WM_COMMAND that a control sends after a user's action. Selecting a list or
// combo line from code raises no such notification, and setting a text does not move the focus, so
// the tests change the control first and call this afterwards.
void Notify(CWnd& window, UINT id, UINT code)
{
    CWnd* control = window.GetDlgItem(static_cast<int>(id));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}
bool Checked(CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
bool Enabled(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
// The cast is unchecked and the pointer is dereferenced at once: the id must name a list box of
// the page.
CListBox& List(CWnd& page, UINT id) { return *static_cast<CListBox*>(page.GetDlgItem(static_cast<int>(id))); }
CComboBox& Combo(CWnd& page, UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }

// Copies the list into a vector, so that one assertion compares both its content and its order.
std::vector<CString> Names(const CStringList& list)
{
    std::vector<CString> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(list.GetNext(pos));
    return names;
}
// Reads the lines as the list box shows them, to tell the displayed order from the one stored in
// the model.
std::vector<CString> LineTexts(CListBox& list)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// Holds the model, the dossier, the host double and the sheet that a test works with. A test makes
// an element and a page, calls Show, works the controls, then compares the dossier, the model and
// the host's records. The sheet outlives the pages, which are locals of the tests, so a test
// showing several must close the sheet and remove the page between them.
class PropertyPages : public vtest::TemplateTest {
protected:
    void SetUp() override
    {
        TemplateTest::SetUp();
        // Points the documents folder at a directory of this test alone, before a page looks up a
        // file name in it.
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocuments), CString(m_documents.Path().c_str()));
        m_app.GetObjetTypes().CreateAll(&m_app);
        doc.SetInteractive(FALSE);
    }
    void TearDown() override
    {
        sheet.DestroyWindow();
        TemplateTest::TearDown();
    }
    // The page alone in a modeless sheet, bound and shown.
    CDossierPage& Show(CDossierPage& page, CVrItem* element, CEdition* edition = nullptr, CNiveauEdition* level = nullptr)
    {
        // Host and data are set before the sheet is created, so that the page has them when its
        // window is filled. Edition and level stay null for the pages that work on the dossier
        // itself.
        page.SetHost(&host);
        page.Bind(element, nullptr, &current, edition, level, &doc);
        sheet.AddPage(&page);
        // EXPECT and not ASSERT: a fatal assertion can only stand in a function returning void,
        // and this one returns the page.
        EXPECT_TRUE(sheet.Create());
        EXPECT_NE(CUiTestDriver::ShowPage(sheet, page.GetTemplateId()), nullptr);
        return page;
    }
    CVuePartielle* AddSubModel(const char* name, SHORT id)
    {
        auto* sub = new CVuePartielle(name);
        sub->SetId(id);
        doc.AddSubModel(sub);
        return sub;
    }
    void PutDocument(const std::string& name, const std::string& bytes) const { vtest::WriteAll(m_documents.File(name), bytes); }

    vtest::TempDir m_documents;
    CMessageDoc doc;
    CDossier dossier{"Test", 1};
    // Pages and templates are given the address of this pointer, not the dossier itself.
    CDossier* current = &dossier;
    HostDouble host;
    CPropertySheet sheet{"Test"};
};

// --- The dossier's sort and inclusions ------------------------------------------------------------

TEST_F(PropertyPages, DossierSortFollowsTheRadiosAndTheCombo)
{
    using P = CPropPage01;
    CVrItem element("Dossier", 2, 0, kVrDataPage, &dossier);
    P page;
    Show(page, &element);
    const CClassement& sort = dossier.GetStandardSort();
    EXPECT_TRUE(Checked(page, P::IDC_BY_CHARACTERISTIC));
    EXPECT_TRUE(Checked(page, P::IDC_ASCENDING));
    EXPECT_EQ(Combo(page, P::IDC_CHARACTERISTIC).GetCount(), 9);

    struct Step {
        const char* what;
        UINT click;
        int comboLine; // with click 0: the combo line chosen
        bool byCharacteristic, ascending;
        WORD code;
        bool ascendingChecked, descendingChecked, enabled;
    };
    // The steps build on each other. The sixth combo line, index 5, gives code 10, so m_wCode
    // holds the data of the entry and not its index. Entry order shows neither direction as
    // checked, yet code 10 and descending stay stored, and the fourth step brings both back.
    const Step steps[] = {
        {"descending", P::IDC_DESCENDING, -1, true, false, 1, false, true, true},
        {"sixth characteristic", 0, 5, true, false, 10, false, true, true},
        {"entry order", P::IDC_ENTRY_ORDER, -1, false, false, 10, false, false, false},
        {"by characteristic again keeps code and direction", P::IDC_BY_CHARACTERISTIC, -1, true, false, 10, false, true, true},
        {"ascending", P::IDC_ASCENDING, -1, true, true, 10, true, false, true},
    };
    int modified = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.click) {
            CUiTestDriver::Click(page, step.click);
        } else {
            Combo(page, P::IDC_CHARACTERISTIC).SetCurSel(step.comboLine);
            Notify(page, P::IDC_CHARACTERISTIC, CBN_SELCHANGE);
        }
        EXPECT_EQ(sort.m_bByCharacteristic != FALSE, step.byCharacteristic);
        EXPECT_EQ(sort.m_bAscending != FALSE, step.ascending);
        EXPECT_EQ(sort.m_wCode, step.code);
        EXPECT_EQ(Checked(page, P::IDC_ASCENDING), step.ascendingChecked);
        EXPECT_EQ(Checked(page, P::IDC_DESCENDING), step.descendingChecked);
        EXPECT_EQ(Enabled(page, P::IDC_CHARACTERISTIC), step.enabled);
        // Exactly one report for each step: the count is 5 after the loop.
        EXPECT_EQ(host.modified, ++modified);
    }
    // The combo shows the entry of the stored code again.
    EXPECT_EQ(Combo(page, P::IDC_CHARACTERISTIC).GetItemData(Combo(page, P::IDC_CHARACTERISTIC).GetCurSel()), 10u);

    // The two inclusions are separate flags: the click clears the annotation and leaves the free
    // text set.
    CUiTestDriver::Click(page, P::IDC_ANNOTATION);
    EXPECT_FALSE(dossier.m_bAnnotation);
    EXPECT_TRUE(dossier.m_bFreeText);
    EXPECT_EQ(host.modified, ++modified);
}

// --- Sub-models and format --------------------------------------------------------------------------

TEST_F(PropertyPages, SubModelListKeepsTheOrderDropsDeletedNamesAndMovesTheSelection)
{
    using P = CPropPage02;
    CVuePartielle* a = AddSubModel("A", 1);
    AddSubModel("B", 2);
    CVuePartielle* c = AddSubModel("C", 3);
    // The stored order names B, a sub-model that does not exist, and A. The list must keep B
    // before A, drop the unknown name and add C, which the order lacks, at the end.
    for (const char* name : {"B", "gone", "A"})
        doc.GetTextList().AddTail(name);
    doc.GetScopeSubModels().AddTail(a);
    CVrItem element("Dossier", 2, 0, kVrDataPage, &dossier);
    P page;
    Show(page, &element);
    CListBox& list = List(page, P::IDC_SUBMODELS);
    EXPECT_EQ(LineTexts(list), (std::vector<CString>{"B", "A", "C"}));
    // Showing the page removes the unknown name from the stored order, but C enters it only when a
    // move rewrites it further down.
    EXPECT_EQ(Names(doc.GetTextList()), (std::vector<CString>{"B", "A"}));
    // A is in the model's scope, so its line, index 1, comes up selected.
    EXPECT_GT(list.GetSel(1), 0);
    EXPECT_TRUE(Enabled(page, P::IDC_UP));

    // A move needs a selection: with none left both buttons are off, and the model's scope is
    // emptied along with the list's selection.
    CUiTestDriver::Click(page, P::IDC_DESELECT_ALL);
    EXPECT_FALSE(Enabled(page, P::IDC_UP));
    EXPECT_FALSE(Enabled(page, P::IDC_DOWN));
    EXPECT_TRUE(doc.GetScopeSubModels().IsEmpty());

    // "^" with C and A selected: C goes above A, which cannot rise past B... only
    // entries whose upper neighbour is not selected move.
    list.SetSel(0, FALSE);
    list.SetSel(2, TRUE);
    Notify(page, P::IDC_SUBMODELS, LBN_SELCHANGE);
    CUiTestDriver::Click(page, P::IDC_UP);
    EXPECT_EQ(LineTexts(list), (std::vector<CString>{"B", "C", "A"}));
    EXPECT_EQ(Names(doc.GetTextList()), (std::vector<CString>{"B", "C", "A"}));
    ASSERT_EQ(doc.GetScopeSubModels().GetCount(), 1);
    EXPECT_EQ(doc.GetScopeSubModels().GetHead(), c);
    // The first click brings C back below A; the second finds it on the last line and changes
    // nothing.
    CUiTestDriver::Click(page, P::IDC_DOWN);
    CUiTestDriver::Click(page, P::IDC_DOWN);
    EXPECT_EQ(LineTexts(list), (std::vector<CString>{"B", "A", "C"}));
    // The page's own moves and selections do not mark the dossier modified.
    EXPECT_EQ(host.modified, 0);
}

TEST_F(PropertyPages, FormatRadiosAndTheAllObjectsBox)
{
    using P = CPropPage02;
    CVrItem element("Dossier", 2, 0, kVrDataPage, &dossier);
    P page;
    Show(page, &element);
    EXPECT_TRUE(Checked(page, P::IDC_BY_SUBMODEL));
    EXPECT_FALSE(Enabled(page, P::IDC_ALL_OBJECTS));
    struct Step {
        UINT click;
        int format;
        bool allChecked, allEnabled;
    };
    // The format is 0 by sub-model, 1 followed, and 2 followed with all objects. The box is
    // enabled only outside format 0, and going to 0 clears it, so the last step gives 1 again and
    // not the 2 chosen before.
    const Step steps[] = {
        {P::IDC_FOLLOWED, 1, false, true},
        {P::IDC_ALL_OBJECTS, 2, true, true},
        {P::IDC_BY_SUBMODEL, 0, false, false},
        {P::IDC_FOLLOWED, 1, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        CUiTestDriver::Click(page, step.click);
        EXPECT_EQ(dossier.m_nFormat, step.format);
        EXPECT_EQ(Checked(page, P::IDC_ALL_OBJECTS), step.allChecked);
        EXPECT_EQ(Enabled(page, P::IDC_ALL_OBJECTS), step.allEnabled);
    }
    CUiTestDriver::Click(page, P::IDC_GRAPHICS_AFTER);
    EXPECT_FALSE(dossier.m_bGraphicsAfterSheet);
    // Four clicks in the loop and one on the graphics box make five reports.
    EXPECT_EQ(host.modified, 5);
}

// --- Graphics -----------------------------------------------------------------------------------------

TEST_F(PropertyPages, MarginsAreCheckedTogetherAndLayoutGoesToTheModel)
{
    using P = CPropPage03;
    CVrItem element("Graphiques", 7, 0, kVrDataPage, &dossier);
    P page;
    Show(page, &element);
    EXPECT_EQ(page.GetDlgItemText(P::IDC_LEFT), "25");
    struct Case {
        UINT field;
        const char* typed;
        const char* message; // null: accepted
        CRect margins;
    };
    // Margins are given as left, top, right, bottom. A refused value leaves all four as they were;
    // an accepted one stays for the cases after it, so top is still 150 when right becomes 100.
    // The limit itself is accepted: 151 is refused for the top, 150 is not.
    const Case cases[] = {
        {P::IDC_LEFT, "101", "Entrez un entier compris entre 0 et 100.", {25, 25, 25, 25}},
        {P::IDC_LEFT, "x", "Entrez un nombre entier.", {25, 25, 25, 25}},
        {P::IDC_TOP, "151", "Entrez un entier compris entre 0 et 150.", {25, 25, 25, 25}},
        {P::IDC_TOP, "150", nullptr, {25, 150, 25, 25}},
        {P::IDC_RIGHT, "100", nullptr, {25, 150, 100, 25}},
        {P::IDC_BOTTOM, "0", nullptr, {25, 150, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The log keeps the messages of earlier cases, so each case compares with the count at its
        // start.
        const size_t shown = Messages().size();
        // Each case starts with a valid left margin, so that a message can only come from the
        // value typed next.
        page.SetDlgItemText(P::IDC_LEFT, "25");
        page.SetDlgItemText(static_cast<int>(c.field), c.typed);
        // The check runs when a field loses the focus, which setting its text from code does not
        // cause.
        Notify(page, c.field, EN_KILLFOCUS);
        if (c.message) {
            ASSERT_EQ(Messages().size(), shown + 1);
            EXPECT_EQ(Messages().back(), c.message);
            // Puts a valid value back, because the margins are checked together and a refused one
            // left in its field would spoil the check of the next.
            page.SetDlgItemText(static_cast<int>(c.field), "25");
        } else {
            EXPECT_EQ(Messages().size(), shown);
        }
        EXPECT_EQ(dossier.m_margins, c.margins);
    }

    // The choices go to separate slots of the model's page layout, and the first two are stored as
    // the button's own id: 8162 in slot 3, 8235 in slot 1. The model is marked modified by them,
    // whereas black and white is kept in the dossier.
    CUiTestDriver::Click(page, 8162);
    CUiTestDriver::Click(page, 8235);
    CUiTestDriver::Click(page, P::IDC_LEFT_ALIGNED);
    CUiTestDriver::Click(page, P::IDC_SHADOW);
    EXPECT_EQ(doc.GetPageLayout(3), 8162);
    EXPECT_EQ(doc.GetPageLayout(1), 8235);
    EXPECT_EQ(doc.GetPageLayout(2), 310);
    EXPECT_EQ(doc.GetPageLayout(0), 1);
    EXPECT_TRUE(doc.IsModified());
    CUiTestDriver::Click(page, P::IDC_BLACK_AND_WHITE);
    EXPECT_TRUE(dossier.m_bBlackAndWhite);
}

// --- Presentation files ----------------------------------------------------------------------------------

TEST_F(PropertyPages, FilePagesAttachDetachAndRefuseNamesOutsideTheirFolder)
{
    // One row for each page. The stored pointer leads to the dossier field that the page edits, so
    // the same checks serve the cover, the table of contents and the index.
    struct Case {
        CFilePropPage* page;
        int kind;
        CString* stored;
        UINT edit, choose, detach;
        int fileKind;
    };
    CPropPage04 cover;
    CPropPage06 contents;
    CPropPage07 index;
    const Case cases[] = {
        {&cover, 3, &dossier.m_strCoverFile, 449, 8177, 8223, CDialogAssocierMaquette::kFileCoverPage},
        {&contents, 5, &dossier.m_strTableOfContentsFile, 451, 8185, 8225, CDialogAssocierMaquette::kFileContents},
        {&index, 6, &dossier.m_strIndexFile, 452, 8188, 8226, CDialogAssocierMaquette::kFileIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CVrItem element("Fichier", c.kind, 0, kVrDataPage, &dossier);
        // A fresh host for each page, so that the kinds and states compared below come from this
        // page alone.
        host = HostDouble();
        *c.stored = "../../etc/passwd";
        const size_t shown = Messages().size();
        // The name is already in the dossier when the page is shown, as it would be after loading
        // one, and it is then that the page checks it.
        Show(*c.page, &element);
        // A name that leaves the documents folder is refused and taken as empty.
        EXPECT_TRUE(c.stored->IsEmpty());
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_NE(Messages().back().Find("../../etc/passwd"), -1);
        EXPECT_FALSE(Enabled(*c.page, c.detach));

        // Queued before the click, because the page asks the host for a name while it handles the
        // click.
        host.answers.push_back("garde.rtf");
        CUiTestDriver::Click(*c.page, c.choose);
        EXPECT_EQ(*c.stored, "garde.rtf");
        EXPECT_EQ(c.page->GetDlgItemText(static_cast<int>(c.edit)), "garde.rtf");
        EXPECT_TRUE(Enabled(*c.page, c.detach));
        EXPECT_EQ(host.kinds, std::vector<int>{c.fileKind});
        CUiTestDriver::Click(*c.page, c.detach);
        EXPECT_TRUE(c.stored->IsEmpty());
        // Detached, the element lost its content: it leaves the composition.
        EXPECT_EQ(host.states, (std::vector<std::pair<CVrItem*, bool>>{{&element, true}, {&element, false}}));
        // The same sheet serves the next page: the window is closed and this page taken out, so
        // that the next one is again alone in it.
        sheet.DestroyWindow();
        sheet.RemovePage(c.page);
    }
}

TEST_F(PropertyPages, HeaderFooterIsAttachedOnlyCompiledAndWrittenOnlyWithAHeaderOrFooter)
{
    using P = CPropPage05;
    CVrItem element("En-tête", 4, 0, kVrDataPage, &dossier);
    // No such file is written: the name is there to see whether a failed choice overwrites it.
    dossier.m_strHeaderFooterFile = "old.rtf";
    P page;
    Show(page, &element);
    EXPECT_TRUE(Checked(page, P::IDC_HEADER));

    // A file that does not compile leaves the old name and clears the ready flag.
    PutDocument("broken.rtf", "not rtf at all");
    host.answers.push_back("broken.rtf");
    CUiTestDriver::Click(page, 8180);
    EXPECT_EQ(dossier.m_strHeaderFooterFile, "old.rtf");
    EXPECT_EQ(host.ready, 0);

    PutDocument("hf.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\sectd{\\header \\pard H\\par}{\\footer \\pard F\\par}\\pard x\\par}");
    host.answers.push_back("hf.rtf");
    // This file compiles, and only now does the new name replace the old one. The compiled result
    // is written beside it as hf.BIN and the host is told that the part is ready.
    CUiTestDriver::Click(page, 8180);
    EXPECT_EQ(dossier.m_strHeaderFooterFile, "hf.rtf");
    EXPECT_EQ(Messages().back(), "Fin de compilation. Aucune erreur rencontrée...");
    EXPECT_TRUE(std::filesystem::exists(m_documents.File("hf.BIN")));
    EXPECT_EQ(host.ready, 1);

    // Both boxes unchecked: the part has nothing to write and leaves the composition.
    host.states.clear();
    // With the header off, the footer still gives the part content, so the first report is TRUE;
    // the second click leaves nothing and gives FALSE.
    CUiTestDriver::Click(page, P::IDC_HEADER);
    CUiTestDriver::Click(page, P::IDC_FOOTER);
    EXPECT_FALSE(dossier.m_bHeader);
    EXPECT_FALSE(dossier.m_bFooter);
    EXPECT_EQ(host.states, (std::vector<std::pair<CVrItem*, bool>>{{&element, true}, {&element, false}}));

    // The header is switched on again first, so that the detach button is seen to clear this flag
    // together with the name.
    CUiTestDriver::Click(page, P::IDC_HEADER);
    CUiTestDriver::Click(page, 8224);
    EXPECT_TRUE(dossier.m_strHeaderFooterFile.IsEmpty());
    EXPECT_FALSE(dossier.m_bHeader);
    EXPECT_FALSE(Checked(page, P::IDC_HEADER));
}

// --- Edition and levels ------------------------------------------------------------------------------------

class EditionPages : public PropertyPages {
protected:
    // Depths 0, 1, 2, 1, 2, 2.
    void SetUp() override
    {
        PropertyPages::SetUp();
        for (int depth : {0, 1, 2, 1, 2, 2})
            edition.AddObject(new CNiveauEdition(1, 45000, 0, 0, depth, &dossier));
    }
    // Finds a level by its place in the list. The index must lie within the list, since FindIndex
    // gives null beyond its end and GetAt needs a valid position.
    CNiveauEdition* Level(int i) const
    {
        return static_cast<CNiveauEdition*>(edition.GetLevels().GetAt(edition.GetLevels().FindIndex(i)));
    }
    // Gives the flags as 0 and 1 in list order, so that the state of the whole tree is compared in
    // one assertion.
    std::vector<int> Included() const
    {
        std::vector<int> flags;
        for (int i = 0; i < edition.GetLevels().GetCount(); ++i)
            flags.push_back(Level(i)->m_bIncluded ? 1 : 0);
        return flags;
    }
    CEdition edition;
};

TEST_F(EditionPages, TogglingALevelCarriesItsAncestorsOrItsDescendants)
{
    CVrItem element("Edition", 8, 0, kVrDataEdition, &edition);
    CPropPage08 page;
    Show(page, &element, &edition);
    EXPECT_EQ(List(page, CPropPage08::IDC_LEVELS).GetCurSel(), 0);
    struct Step {
        int line;
        std::vector<int> included;
    };
    const Step steps[] = {
        {0, {1, 1, 1, 1, 1, 1}}, // the main level does not change
        {3, {1, 1, 1, 0, 0, 0}}, // its deeper followers go with it
        {1, {1, 0, 0, 0, 0, 0}},
        {5, {1, 0, 0, 1, 0, 1}}, // up to the first ancestor already included
        {2, {1, 1, 1, 1, 0, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        page.ToggleLine(step.line);
        EXPECT_EQ(Included(), step.included);
    }
    // One report for each toggle, including the first, which changes no flag.
    EXPECT_EQ(host.states.size(), std::size(steps));
}

TEST_F(EditionPages, OccurrencesOfAFilteredActivityEditionRewriteTheSelectionOfAllActivities)
{
    CEditionActivite activities(1);
    // P.b and P.a pass this filter; Q.c and R do not, and the page must not list them.
    activities.SetFilter("P");
    std::vector<CActivite*> made;
    for (const char* name : {"P.b", "P.a", "Q.c", "R"}) {
        auto* activity = new CActivite;
        activity->SetName(name);
        doc.AddObject(activity);
        made.push_back(activity);
    }
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    doc.AddObject(entity);
    // Two choices that the page does not list, with different fates when it rewrites the
    // selection: Q.c is an activity and is dropped, while the entity is of another type and is
    // kept.
    doc.GetScopeObjects().AddTail(made[2]); // chosen for another activity edition
    doc.GetScopeObjects().AddTail(entity);

    CVrItem element("Activités", 8, 0, kVrDataEdition, &activities);
    CPropPage09 page;
    Show(page, &element, &activities);
    CListBox& leftOut = List(page, CPropPage09::IDC_LEFT_OUT);
    CListBox& chosen = List(page, CPropPage09::IDC_CHOSEN);
    ASSERT_EQ(leftOut.GetCount(), 2);
    EXPECT_EQ(leftOut.GetItemDataPtr(0), made[1]); // sorted by name
    // Q.c is chosen in the model but does not pass the filter, so the list of chosen ones starts
    // empty.
    EXPECT_EQ(chosen.GetCount(), 0);
    EXPECT_FALSE(Enabled(page, CPropPage09::IDC_ADD));
    EXPECT_TRUE(Enabled(page, CPropPage09::IDC_ADD_ALL));
    EXPECT_FALSE(Enabled(page, CPropPage09::IDC_REMOVE_ALL));

    // The add button works on highlighted lines and stays off until the page is notified of a
    // selection; adding all needs only a line to add.
    leftOut.SetSel(0, TRUE);
    Notify(page, CPropPage09::IDC_LEFT_OUT, LBN_SELCHANGE);
    EXPECT_TRUE(Enabled(page, CPropPage09::IDC_ADD));
    CUiTestDriver::Click(page, CPropPage09::IDC_ADD);
    // Copied out to check the order as well: the entity keeps its place and P.a is added behind
    // it.
    std::vector<CObject*> selection;
    for (POSITION pos = doc.GetScopeObjects().GetHeadPosition(); pos;)
        selection.push_back(doc.GetScopeObjects().GetNext(pos));
    EXPECT_EQ(selection, (std::vector<CObject*>{entity, made[1]}));
    EXPECT_EQ(chosen.GetCount(), 1);
    EXPECT_TRUE(Enabled(page, CPropPage09::IDC_REMOVE_ALL));

    // Adding all gives the entity, P.a and P.b, which makes 3. Removing all takes out the two
    // activities and leaves the entity.
    CUiTestDriver::Click(page, CPropPage09::IDC_ADD_ALL);
    EXPECT_EQ(doc.GetScopeObjects().GetCount(), 3);
    CUiTestDriver::Click(page, CPropPage09::IDC_REMOVE_ALL);
    EXPECT_EQ(doc.GetScopeObjects().GetCount(), 1);
    // Choosing occurrences does not make the dossier modified.
    EXPECT_EQ(host.modified, 0);
}

TEST_F(EditionPages, LevelOptionsShowTheDossierSortDisabledAndStoreTheirOwn)
{
    using P = CPropPage10;
    // Descending by code 10 differs from the level's own sort, which is ascending, so the page can
    // be seen to show the dossier's values and not the level's.
    dossier.GetStandardSort().m_bByCharacteristic = TRUE;
    dossier.GetStandardSort().m_wCode = 10;
    dossier.GetStandardSort().m_bAscending = FALSE;
    CNiveauEdition* level = Level(1);
    CVrItem element("Niveau", 10, 0, kVrDataEntry, level);
    P page;
    Show(page, &element, &edition, level);
    EXPECT_TRUE(Checked(page, P::IDC_STANDARD_SORT));
    EXPECT_TRUE(Checked(page, P::IDC_DESCENDING));
    EXPECT_FALSE(Enabled(page, P::IDC_DESCENDING));
    CComboBox& combo = Combo(page, P::IDC_CHARACTERISTIC);
    ASSERT_GE(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 10u);
    EXPECT_FALSE(Enabled(page, P::IDC_CHARACTERISTIC));
    EXPECT_FALSE(Enabled(page, P::IDC_ANNOTATION));

    struct Step {
        UINT click;
        bool standard, byCharacteristic, ascending, sortEnabled;
    };
    // Leaving the standard sort brings out the level's own values, ascending where the dossier has
    // descending. Entry order disables the direction radios. Going back to the standard sort
    // changes only the flag that selects it: the level keeps its own sort as the third step left
    // it.
    const Step steps[] = {
        {P::IDC_BY_CHARACTERISTIC, false, true, true, true},
        {P::IDC_DESCENDING, false, true, false, true},
        {P::IDC_ENTRY_ORDER, false, false, false, false},
        {P::IDC_STANDARD_SORT, true, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        CUiTestDriver::Click(page, step.click);
        EXPECT_EQ(level->m_bUsesDossierSort != FALSE, step.standard);
        EXPECT_EQ(level->m_sort.m_bByCharacteristic != FALSE, step.byCharacteristic);
        EXPECT_EQ(level->m_sort.m_bAscending != FALSE, step.ascending);
        EXPECT_EQ(Enabled(page, P::IDC_ASCENDING), step.sortEnabled);
    }
    // The inclusions follow the same pattern as the sort: the boxes are disabled while the
    // dossier's are used, and with the level's own chosen, a click writes to the level.
    CUiTestDriver::Click(page, P::IDC_OWN_INCLUSION);
    EXPECT_FALSE(level->m_bUsesDossierInclusion);
    EXPECT_TRUE(Enabled(page, P::IDC_ANNOTATION));
    CUiTestDriver::Click(page, P::IDC_FREE_TEXT);
    EXPECT_FALSE(level->m_bFreeText);
    CUiTestDriver::Click(page, P::IDC_INCLUDED);
    EXPECT_FALSE(level->m_bIncluded);
    // Four sort clicks and three on the inclusions make seven reports. The last carries FALSE
    // because the level has just been excluded.
    EXPECT_EQ(host.states.size(), std::size(steps) + 3);
    EXPECT_EQ(host.states.back(), (std::pair<CVrItem*, bool>{&element, false}));
}

TEST_F(EditionPages, AssociatingDoesNotMakeALevelReadyCompilingDoes)
{
    using P = CPropPage11;
    CNiveauEdition* level = Level(0);
    CVrItem element("Niveau", 10, 0, kVrDataEntry, level);
    P page;
    Show(page, &element, &edition, level);
    // Bound to a single level, the page hides its list of levels. Compiling stays disabled as long
    // as the level has no template name.
    EXPECT_FALSE(page.GetDlgItem(P::IDC_LEVELS)->IsWindowVisible());
    EXPECT_FALSE(Enabled(page, P::IDC_COMPILE));

    // The template is a valid one, so what keeps the state at FALSE after the association is that
    // it has not been compiled yet.
    Put("entites.rtf", kTemplate);
    host.answers.push_back("entites.rtf");
    CUiTestDriver::Click(page, P::IDC_ASSOCIATE);
    EXPECT_EQ(host.kinds, std::vector<int>{CDialogAssocierMaquette::kFileTemplate});
    EXPECT_EQ(level->m_strTemplateFile, "entites.rtf");
    EXPECT_EQ(page.GetDlgItemText(P::IDC_TEMPLATE), "entites.rtf");
    ASSERT_EQ(host.states.size(), 1u);
    EXPECT_FALSE(host.states.back().second);

    // The compilation makes the level ready, and the page reports the element a second time, now
    // with content.
    CUiTestDriver::Click(page, P::IDC_COMPILE);
    EXPECT_EQ(Messages().back(), "Fin de compilation. Aucune erreur rencontrée...");
    EXPECT_TRUE(level->IsTemplateReady());
    ASSERT_EQ(host.states.size(), 2u);
    EXPECT_TRUE(host.states.back().second);
}

TEST_F(EditionPages, DissociatingTheMainTemplateTakesTheEditionOutOfTheComposition)
{
    using P = CPropPage11;
    Put("entites.rtf", kTemplate);
    Level(0)->m_strTemplateFile = "entites.rtf";
    Level(2)->m_strTemplateFile = "../outside.rtf";
    CVrItem element("Edition", 8, 0, kVrDataEdition, &edition);
    P page;
    // No level is passed, so the page shows the list of the edition's levels and starts on the
    // first of them.
    Show(page, &element, &edition);
    EXPECT_TRUE(page.GetDlgItem(P::IDC_LEVELS)->IsWindowVisible());
    EXPECT_EQ(page.GetShownLevel(), Level(0));

    // "Tout compiler" compiles the main level, refuses the name that leaves
    // the templates folder and says the compilation went well.
    CUiTestDriver::Click(page, P::IDC_COMPILE_ALL);
    EXPECT_TRUE(edition.HasTemplate());
    EXPECT_TRUE(Level(2)->m_strTemplateFile.IsEmpty());
    EXPECT_EQ(Messages().back(), "Fin de compilation. Aucune erreur rencontrée...");
    ASSERT_FALSE(host.states.empty());
    EXPECT_TRUE(host.states.back().second);

    // Dissociating asks for a confirmation, so the answer must be in place before the click; IDOK
    // lets it go ahead.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return static_cast<int>(IDOK); });
    CUiTestDriver::Click(page, P::IDC_DISSOCIATE);
    EXPECT_EQ(Messages().back(), "Confirmez-vous le détachement de la maquette entites.rtf ?");
    EXPECT_TRUE(Level(0)->m_strTemplateFile.IsEmpty());
    // No other level has a template by now, since compiling all had emptied the name on level 2.
    // The edition is left without one, and its own element is reported as having no content.
    EXPECT_FALSE(edition.HasTemplate());
    EXPECT_EQ(host.states.back(), (std::pair<CVrItem*, bool>{&element, false}));
}

} // namespace

// --- What the pages start ---------------------------------------------------------------------------------

TEST_F(EditionPages, EveryViewButtonStartsTheWordProcessorWithThePathAsItsOneArgument)
{
    // The options are shared by the whole program, so their old values are kept here and put back
    // at the end.
    COptionsGenerales* options = GetOptionsGenerales();
    const CString savedProgram = options->GetWordProcessor();
    const BOOL savedDde = options->GetUseDde();
    vtest::TempDir programs;
    vtest::ProgramRecorder recording{programs};
    options->SetWordProcessor(CString::FromUtf8(recording.Program()));
    // With DDE off, viewing starts the configured program, which is here the recorder that notes
    // its arguments.
    options->SetUseDde(FALSE);

    dossier.m_strCoverFile = "garde.rtf";
    // The spaces and the accent are there on purpose: a path split into several arguments or
    // encoded differently on the way would not match the single recorded line.
    dossier.m_strTableOfContentsFile = "table des matières.rtf";
    dossier.m_strIndexFile = "index.rtf";
    edition.SetCoverFile("garde edition.rtf");
    Level(0)->m_strTemplateFile = "entites.rtf";
    for (const char* name : {"garde.rtf", "table des matières.rtf", "index.rtf", "garde edition.rtf"})
        PutDocument(name, "{\\rtf1}");
    Put("entites.rtf", kTemplate);

    CPropPage04 cover;
    CPropPage06 contents;
    CPropPage07 index;
    CPropPage08 editionOptions;
    CPropPage11 levelTemplate;
    CVrItem coverElement("Garde", 3, 0, kVrDataPage, &dossier);
    CVrItem contentsElement("Table", 5, 0, kVrDataPage, &dossier);
    CVrItem indexElement("Index", 6, 0, kVrDataPage, &dossier);
    CVrItem editionElement("Edition", 8, 0, kVrDataEdition, &edition);
    CVrItem levelElement("Niveau", 10, 0, kVrDataEntry, Level(0));
    struct Case {
        CDossierPage* page;
        CVrItem* element;
        CNiveauEdition* level;
        UINT view;
        std::string path;
    };
    // The four presentation files are expected in the documents folder, the level's template in
    // the templates folder. Each row gives the button to click and the full path that the program
    // must receive.
    const Case cases[] = {
        {&cover, &coverElement, nullptr, 8178, m_documents.File("garde.rtf")},
        {&contents, &contentsElement, nullptr, 8186, m_documents.File("table des matières.rtf")},
        {&index, &indexElement, nullptr, 8189, m_documents.File("index.rtf")},
        {&editionOptions, &editionElement, nullptr, CPropPage08::IDC_VIEW, m_documents.File("garde edition.rtf")},
        {&levelTemplate, &levelElement, Level(0), CPropPage11::IDC_VIEW, m_templates.File("entites.rtf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Show(*c.page, c.element, &edition, c.level);
        ASSERT_TRUE(Enabled(*c.page, c.view));
        CUiTestDriver::Click(*c.page, c.view);
        EXPECT_EQ(recording.Wait(), c.path + "\n");
        // Closes the sheet and takes the page out of it, so that the next row shows its page
        // alone.
        sheet.DestroyWindow();
        sheet.RemovePage(c.page);
    }
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    options->SetWordProcessor(savedProgram);
    options->SetUseDde(savedDde);
}

// --- From the chosen occurrences to the document ------------------------------------------------------

TEST_F(PropertyPages, OnlyTheEntitiesChosenOnTheSelectionPageAreDocumented)
{
    // COMMANDE stands between the two entities chosen later, so leaving it out shows as a gap
    // inside the output and not just as a shorter end.
    vtest::ConceptualBuilder model{doc};
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"});
    model.Entity("COMMANDE", {"NUM_COMMANDE"});
    CEntite* produit = model.Entity("PRODUIT", {"REF"});
    vtest::GenerationOutput output{m_driver};
    // The list of entities, its main level writing each entity's name.
    CEdition* list = dossier.FindEdition(2);
    ASSERT_NE(list, nullptr);
    // The marks <ent and > enclose the whole list, and the bracketed name is written once for each
    // entity, so the output reads as one pair of marks around the entities documented.
    Put("ent.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain {\\b #HEADER#}\\par <ent {\\b "
                   "#BODY#}\\par [(*ENTITE.NOM*)]{\\b #FOOTER#}\\par >{\\b #END#}\\par }");
    // Naming a template on a level does not make it ready; it has to be compiled and the result
    // saved before the generation can use it.
    CMaquetteDocument maquette("ent.rtf", &current);
    ASSERT_TRUE(maquette.Compile());
    ASSERT_TRUE(maquette.SaveCompiled());
    static_cast<CNiveauEdition*>(list->GetLevels().GetHead())->m_strTemplateFile = "ent.rtf";
    dossier.SetEditionIncluded(list, TRUE);
    // Graphics are left out and format 1 avoids the division by sub-model, so the list of entities
    // is written once over the model.
    dossier.m_bGraphics = FALSE;
    dossier.m_nFormat = 1;

    CVrItem element("Entités", 8, 0, kVrDataEdition, list);
    CPropPage09 page;
    Show(page, &element, list);
    CListBox& leftOut = List(page, CPropPage09::IDC_LEFT_OUT);
    ASSERT_EQ(leftOut.GetCount(), 3);
    // Compares the object behind each line and not its position, so the test does not depend on
    // how the list is sorted. Unwanted lines are explicitly deselected.
    for (int i = 0; i < leftOut.GetCount(); ++i)
        leftOut.SetSel(i, leftOut.GetItemDataPtr(i) == client || leftOut.GetItemDataPtr(i) == produit);
    Notify(page, CPropPage09::IDC_LEFT_OUT, LBN_SELCHANGE);
    CUiTestDriver::Click(page, CPropPage09::IDC_ADD);
    ASSERT_EQ(List(page, CPropPage09::IDC_CHOSEN).GetCount(), 2);

    // Reads the file again at each call, since the dossier is generated twice to the same path. It
    // returns the part from <ent up to and including the next >, or the whole text when the mark
    // is absent, so that a failed comparison shows what was written.
    const auto written = [&] {
        const std::vector<unsigned char> bytes = vtest::ReadAll(output.path);
        std::string text(bytes.begin(), bytes.end());
        // Paragraph resets come between the entries and would break the comparison. \pard is 5
        // characters, \plain is 6 and the space 1, hence 12. The search starts over after each
        // removal until none is left.
        for (size_t at; (at = text.find("\\pard\\plain ")) != std::string::npos;)
            text.erase(at, 12);
        const size_t from = text.find("<ent");
        return from == std::string::npos ? text : text.substr(from, text.find('>', from) + 1 - from);
    };
    EXPECT_EQ(dossier.Generate(&doc, nullptr), 1);
    EXPECT_EQ(written(), "<ent [CLIENT][PRODUIT]>");

    // With none chosen, the whole model is documented again.
    CUiTestDriver::Click(page, CPropPage09::IDC_REMOVE_ALL);
    // An empty selection means no restriction, so COMMANDE appears now although it was never
    // chosen.
    EXPECT_EQ(dossier.Generate(&doc, nullptr), 1);
    EXPECT_EQ(written(), "<ent [CLIENT][COMMANDE][PRODUIT]>");
}
