// The driver settings sheet as the user drives it over the drivers of a
// drivers directory: a new driver and where it is written, the sections a
// flag takes out and puts back, trigger names kept apart, Cancel and its
// question, protected drivers, a failed save, the models that follow the
// saved drivers, the export listing, and how the constraints page looks.

#include "dbgen/views/WindowGenerationDialogHost.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "dbgen/views/DriverPagesGeneral.h"
#include "dialogs/general/SmallEntryDialogs.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Time.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Page = COngletDriverSGBD;

// The frame: the protection of the drivers, the notice it shows, and the open models.
class DriverFrame : public vtest::BubbleFrame {
public:
    // The answer can change between two calls: a test sets protectedDrivers before it opens the
    // sheet.
    BOOL IsDriverLibraryProtected() const override { return protectedDrivers; }
    void ShowProtectionNotice(UINT textId) override { notices.push_back(textId); }
    // The position handed out is the model's own address, so the walk needs no list behind it;
    // null means that no model is open.
    POSITION GetFirstModelViewPosition() const override
    {
        return openModel ? reinterpret_cast<POSITION>(openModel) : nullptr;
    }
    CDocument* GetNextModelViewDocument(POSITION& position) const override
    {
        auto* document = reinterpret_cast<CMessageDoc*>(position);
        // Clearing the position ends the caller's loop after this one model.
        position = nullptr;
        return document;
    }
    BOOL protectedDrivers = FALSE;
    std::vector<UINT> notices;
    // Not owned: the test that sets it keeps the model alive for as long as the sheet is open.
    CMessageDoc* openModel = nullptr;
};

// Members are built in this order and destroyed in reverse. The constructor's body runs once they
// all exist, and it leaves the driver list empty: a test writes its drivers first, then calls
// drivers.Load().
struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::TempDir directory;
    vtest::InstalledApplication app;
    DriverFrame frame;
    CUiTestDriver ui;
    CListDriverSGBD drivers;

    Fixture()
    {
        // Registers the temporary directory as the drivers directory, with its closing slash.
        // Drivers are then saved and loaded by bare file name, such as "PG.VRD".
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((directory.Path() + "/").c_str()));
        // Gives every box an answer fitting its type. A test that needs a certain button calls
        // AnswerMessageBoxes again just before the click that raises the box.
        ui.AnswerMessageBoxes([](const MessageBoxRequest& box) { return DefaultMessageBoxAnswer(box.type); });
    }
    // Static, yet it depends on the directory registered by the constructor, so a Fixture must
    // exist before it is called.
    static void WriteDriver(const char* file, const char* name)
    {
        CDriverSGBD made;
        made.SetName(name);
        made.SetFileName(file);
        made.CreateDefaultSections();
        made.m_strLabel = "Libellé d'origine";
        // A failed assertion returns from this helper only; the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(made.Save());
    }
    // The sheet as the view's command opens it, on the list loaded from the directory.
    INT_PTR Run(UINT pageId, const std::function<void(CPropertySheet&, CPropertyPage&)>& action,
                CDriverSGBD* first = nullptr)
    {
        // The handler is registered before the sheet opens because EditDrivers returns only once
        // the sheet is closed. The action therefore has to end with a click that closes it.
        // Capturing the action by reference is enough, since Run is still waiting while it is
        // used.
        ui.OnPropertySheet(pageId, [&, pageId](CPropertySheet& sheet) {
            CPropertyPage* page = CUiTestDriver::ShowPage(sheet, pageId);
            // On failure this leaves the handler alone, so the action is not run on a null page.
            ASSERT_NE(page, nullptr);
            action(sheet, *page);
        });
        // The result is the button that closed the sheet, IDOK or IDCANCEL. With a null first
        // driver the sheet picks the one to show by itself.
        return CWindowGenerationDialogHost().EditDrivers(nullptr, &drivers, first);
    }
    // Texts of the boxes shown so far, in order, whichever handler answered them. Comparing the
    // whole vector also proves that no other box came up.
    std::vector<CString> Boxes() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : ui.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    std::string FilePath(const char* name) const { return directory.File(name); }
};

BOOL Enabled(CWnd& w, UINT id)
{
    CWnd* control = w.GetDlgItem(static_cast<int>(id));
    // A missing control counts as disabled. The && gives exactly 0 or 1, so the result can be
    // compared directly with a bool.
    return control && control->IsWindowEnabled();
}

// The list box id belongs to the common page class, which lets the helpers below work on any page
// that shows sections.
CListBox& Sections(CWnd& page) { return *DYNAMIC_DOWNCAST(CListBox, page.GetDlgItem(Page::IDC_SECTIONS)); }

// The ids of the sections the list box shows, in its order.
std::vector<int> ShownSections(CWnd& page)
{
    std::vector<int> ids;
    CListBox& box = Sections(page);
    // Each item's data pointer is the section object itself, so the ids are read from the driver's
    // sections and not from the displayed text.
    for (int i = 0; i < box.GetCount(); ++i)
        ids.push_back(static_cast<CBlocDriverSGBD*>(box.GetItemDataPtr(i))->GetSectionId());
    return ids;
}

// Typing into the section text: a multi-line edit tells only of what the user types.
void TypeSectionText(CWnd& page, const char* text)
{
    page.SetDlgItemText(Page::IDC_SECTION_TEXT, text);
    // Sent by hand because setting the text of a multi-line edit from code raises no change
    // notification; without it the page would not see the new text.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_SECTION_TEXT, EN_UPDATE), 0);
}

// Works only for a section the list box shows at that moment, so the flag that brings it in must
// be on. For an id that is not listed the selection stays as it was, but the notification is still
// sent.
void SelectSection(CWnd& page, WORD id)
{
    CListBox& box = Sections(page);
    for (int i = 0; i < box.GetCount(); ++i)
        if (static_cast<CBlocDriverSGBD*>(box.GetItemDataPtr(i))->GetSectionId() == id)
            box.SetCurSel(i);
    // SetCurSel does not notify the parent, so the page would go on showing the former section
    // without this message.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_SECTIONS, LBN_SELCHANGE), 0);
}

// Counts the sections with a text over all the lists of the driver; AllSections counts them with
// or without one.
int SectionsWithText(const CDriverSGBD& driver)
{
    int count = 0;
    for (int list = 0; list < CDriverSGBD::kSectionListCount; ++list) {
        const CObList* sections = driver.GetSectionList(list);
        // GetNext returns the current section and moves the position on, to null after the last
        // one, which ends the loop.
        for (POSITION pos = sections->GetHeadPosition(); pos;)
            if (!static_cast<CBlocDriverSGBD*>(sections->GetNext(pos))->GetText().IsEmpty())
                ++count;
    }
    return count;
}

int AllSections(const CDriverSGBD& driver)
{
    int count = 0;
    for (int list = 0; list < CDriverSGBD::kSectionListCount; ++list)
        count += static_cast<int>(driver.GetSectionList(list)->GetCount());
    return count;
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps line endings as they are, so two files compare equal only if they match
    // byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "&Nouveau..." answered with these names.
void AnswerNewDriver(CUiTestDriver& ui, const char* name, const char* file)
{
    // To be called before the click on the New button: the dialog is answered while that click is
    // still being handled. The lambda keeps the bare pointers, so the names must live until then,
    // as string literals do.
    ui.OnDialog(CDialogNouveauDriver::IDD, [name, file](CDialog& dialog) {
        dialog.SetDlgItemText(CDialogNouveauDriver::IDC_DRIVER_NAME, name);
        dialog.SetDlgItemText(CDialogNouveauDriver::IDC_FILE_NAME, file);
        CUiTestDriver::Click(dialog, IDOK);
    });
}

} // namespace

// Looks for the file twice, after the New button and after OK, to show that creating a driver
// touches the disk only at OK. The typed name "ora8" must end up as ORA8.VRD.
TEST(DriverSheet, ANewDriverGetsItsUpperCaseFileWithEveryEmptySectionWrittenAtOkOnly)
{
    Fixture f;
    Fixture::WriteDriver("PG.VRD", "PostgreSQL");
    f.drivers.Load();
    // Starts as TRUE so that the check below fails if the action never runs.
    BOOL writtenBeforeOk = TRUE;
    CString caption;
    const INT_PTR result = f.Run(COngletDriver::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        AnswerNewDriver(f.ui, "Oracle 8", "ora8");
        CUiTestDriver::Click(page, COngletDriver::IDC_NEW);
        writtenBeforeOk = std::filesystem::exists(f.FilePath("ORA8.VRD"));
        caption = sheet.GetWindowText();
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(writtenBeforeOk);
    EXPECT_EQ(caption, "Paramétrage du driver de : Oracle 8");
    ASSERT_TRUE(std::filesystem::exists(f.FilePath("ORA8.VRD")));
    // A second list, loaded from the directory, shows what was really written and not what the
    // sheet's own list holds in memory.
    CListDriverSGBD reloaded;
    reloaded.Load();
    const CDriverSGBD* made = reloaded.FindDriver("Oracle 8");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetFileName(), "ORA8.VRD");
    // All 182 sections must come back although none has a text: an empty section is not dropped on
    // the way through the file.
    EXPECT_EQ(AllSections(*made), 182);
    EXPECT_EQ(SectionsWithText(*made), 0);
}

// Without a driver to show first the sheet takes the profile's last driver;
// with none (or an empty directory) every page is disabled.
TEST(DriverSheet, TheSheetStartsOnTheProfilesLastDriverElseOnNone)
{
    // One start of the sheet: whether the directory holds drivers, the name the profile remembers,
    // and the caption expected. The same withDrivers value also tells whether the controls must be
    // enabled.
    struct Case {
        bool withDrivers;
        const char* lastDriver;
        const char* caption;
    };
    const Case cases[] = {
        {true, "Oracle", "Paramétrage du driver de : Oracle"},
        {true, "Absent", "Paramétrage du driver de : Oracle"}, // the first of the box
        {false, "Oracle", "Paramétrage des drivers de SGBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDriver);
        // A new fixture for each case, so that neither drivers nor the remembered name carry over
        // to the next.
        Fixture f;
        if (c.withDrivers) {
            // PostgreSQL is written before Oracle on purpose: in the "Absent" case the sheet must
            // show Oracle, so the first of the box cannot be the first one created.
            Fixture::WriteDriver("PG.VRD", "PostgreSQL");
            Fixture::WriteDriver("ORA.VRD", "Oracle");
        }
        f.drivers.Load();
        // Written before the sheet opens, since the sheet chooses its driver at that point.
        WriteRegString(GetDLLText(16384), GetDLLText(16404), c.lastDriver);
        CString caption;
        BOOL sections = TRUE, label = TRUE;
        f.Run(COngletDriverTable::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
            caption = sheet.GetWindowText();
            sections = Enabled(page, Page::IDC_SECTIONS);
            // Switches to the general page to read its label field, so two different pages are
            // checked in one run.
            label = Enabled(*CUiTestDriver::ShowPage(sheet, COngletDriver::IDD), COngletDriver::IDC_LABEL);
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(sections, c.withDrivers);
        EXPECT_EQ(label, c.withDrivers);
    }
}

// Clicks the foreign key flag twice and compares the section list before, between and after. The
// comparisons include the order, so a section put back at the end of the list would fail.
TEST(DriverSheet, AFlagTakesItsSectionsOutOfTheListAndPutsThemBackInPlace)
{
    Fixture f;
    Fixture::WriteDriver("PG.VRD", "PostgreSQL");
    f.drivers.Load();
    CDriverSGBD* driver = f.drivers.FindDriver("PostgreSQL");
    // The flag must be on when the page opens: the first click then unticks it and the second
    // ticks it again.
    driver->SetCapability(DriverCapability::ForeignKeys, TRUE);
    std::vector<int> before, unticked, ticked;
    f.Run(COngletDriverContraintes::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        before = ShownSections(page);
        CUiTestDriver::Click(page, COngletDriverContraintes::IDC_FOREIGN_KEYS);
        unticked = ShownSections(page);
        CUiTestDriver::Click(page, COngletDriverContraintes::IDC_FOREIGN_KEYS);
        ticked = ShownSections(page);
        // The two clicks count as a change even though they cancel out, so Cancel may ask its
        // question; IDOK lets the sheet close.
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    std::vector<int> expected;
    // What should stay once the flag is off: the same list in the same order, without sections 32,
    // 23 and 42.
    for (int id : before)
        if (id != 32 && id != 23 && id != 42)
            expected.push_back(id);
    EXPECT_NE(expected.size(), before.size());
    // Makes sure all three sections were listed at the start; otherwise the comparison below could
    // pass with nothing removed.
    EXPECT_EQ(before.size() - expected.size(), 3u);
    EXPECT_EQ(unticked, expected);
    EXPECT_EQ(ticked, before);
}

// The trigger names of the insertion, update and deletion triggers stay apart;
// when both others match, the second comparison names the message.
TEST(DriverSheet, ATriggerNameOfAnotherTriggerIsRefusedAndTheOldTextComesBack)
{
    // The section edited, the text typed into it and the message expected. Sections 89, 90 and 91
    // hold the names of the insertion, update and deletion triggers.
    struct Case {
        WORD edited;
        const char* typed;
        const char* message;
    };
    const char* const insertion = "Ce nom est déjà utilisé pour le trigger d'insertion. Veuillez choisir un autre nom.";
    const char* const update = "Ce nom est déjà utilisé pour le trigger de modification. Veuillez choisir un autre nom.";
    const char* const deletion = "Ce nom est déjà utilisé pour le trigger de suppression. Veuillez choisir un autre nom.";
    const Case cases[] = {
        {89, "TU", update}, {89, "TD", deletion}, {90, "TI", insertion}, {90, "TD", deletion},
        {91, "TI", insertion}, {91, "TU", update},
        // Both others hold the typed name.
        {89, "SAME", deletion}, {90, "SAME", deletion}, {91, "SAME", update},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.edited) + " " + c.typed);
        Fixture f;
        Fixture::WriteDriver("PG.VRD", "PostgreSQL");
        f.drivers.Load();
        CDriverSGBD* driver = f.drivers.FindDriver("PostgreSQL");
        // All three flags are on so that the page lists the three sections and SelectSection can
        // find the edited one.
        for (DriverCapability cap : {DriverCapability::InsertTriggers, DriverCapability::UpdateTriggers,
                                     DriverCapability::DeleteTriggers})
            driver->SetCapability(cap, TRUE);
        const bool same = CString(c.typed) == "SAME";
        // Normally the three sections hold "TI", "TU" and "TD", so typing "TU" into 89 clashes
        // with 90 alone. In a "SAME" case only the edited section keeps its own name: for 89,
        // sections 90 and 91 both hold "SAME", and the message must name deletion, the later of
        // the two comparisons.
        driver->FindSection(8, 89)->SetText(same && c.edited != 89 ? "SAME" : "TI");
        driver->FindSection(8, 90)->SetText(same && c.edited != 90 ? "SAME" : "TU");
        driver->FindSection(8, 91)->SetText(same && c.edited != 91 ? "SAME" : "TD");
        const CString stored = driver->FindSection(8, c.edited)->GetText();
        CString shown;
        BOOL modified = TRUE;
        f.Run(20355, [&](CPropertySheet& sheet, CPropertyPage& page) {
            SelectSection(page, c.edited);
            TypeSectionText(page, c.typed);
            shown = page.GetDlgItemText(Page::IDC_SECTION_TEXT);
            // Read before Cancel: a refused name must leave the sheet unmodified, which is also
            // why Cancel closes it without a question.
            modified = static_cast<CDialogParametrageDrivers&>(sheet).IsModified();
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
        // Exactly one box: the refusal, with no question from Cancel after it.
        EXPECT_EQ(f.Boxes(), std::vector<CString>{c.message});
        EXPECT_EQ(shown, stored);
        EXPECT_FALSE(modified);
    }
}

// Cancels twice, first refusing and then accepting the loss of the changes. The first must leave
// the sheet open, the second must bring back the label stored in the file.
TEST(DriverSheet, CancelOfAModifiedSheetAsksThenReadsTheFilesAgain)
{
    Fixture f;
    Fixture::WriteDriver("PG.VRD", "PostgreSQL");
    f.drivers.Load();
    CDriverSGBD* former = f.drivers.FindDriver("PostgreSQL");
    BOOL openAfterNo = FALSE;
    const INT_PTR result = f.Run(
        COngletDriver::IDD,
        [&](CPropertySheet& sheet, CPropertyPage& page) {
            // No notification is sent by hand here, unlike in TypeSectionText: this edit reports a
            // text set from code by itself.
            page.SetDlgItemText(COngletDriver::IDC_LABEL, "Libellé changé");
            f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDCANCEL; });
            CUiTestDriver::Click(sheet, IDCANCEL);
            // The handle is tested first because the window may no longer exist if Cancel closed
            // the sheet after all.
            openAfterNo = sheet.GetSafeHwnd() && sheet.IsWindowVisible();
            f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
            CUiTestDriver::Click(sheet, IDCANCEL);
        },
        former);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(openAfterNo);
    const CString question = "Les modifications que vous avez effectué seront perdues.\nVoulez-vous continuer ?";
    EXPECT_EQ(f.Boxes(), (std::vector<CString>{question, question}));
    // Looked up again by name instead of through former: after the files are read again, the list
    // need not hold the same object.
    const CDriverSGBD* reread = f.drivers.FindDriver("PostgreSQL");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->m_strLabel, "Libellé d'origine");
    EXPECT_FALSE(reread->IsModified());
}

// Checks the protection twice over: the controls are disabled, and messages that reach the page in
// spite of that change neither the section text nor the flag.
TEST(DriverSheet, ProtectedDriversShowTheNoticeAndNothingEditsThem)
{
    Fixture f;
    Fixture::WriteDriver("PG.VRD", "PostgreSQL");
    f.drivers.Load();
    f.frame.protectedDrivers = TRUE;
    CDriverSGBD* driver = f.drivers.FindDriver("PostgreSQL");
    const CString formerText = driver->GetSectionText(2, 23);
    // Each variable starts with the opposite of the value expected, so a check cannot pass if the
    // action did not run.
    BOOL ok = TRUE, sectionEdit = TRUE, label = TRUE, fresh = TRUE, flag = TRUE, list = FALSE;
    const INT_PTR result = f.Run(
        COngletDriver::IDD,
        [&](CPropertySheet& sheet, CPropertyPage& page) {
            label = Enabled(page, COngletDriver::IDC_LABEL);
            fresh = Enabled(page, COngletDriver::IDC_NEW);
            CPropertyPage* table = CUiTestDriver::ShowPage(sheet, COngletDriverTable::IDD);
            ok = Enabled(sheet, IDOK);
            sectionEdit = Enabled(*table, Page::IDC_SECTION_TEXT);
            flag = Enabled(*table, COngletDriverTable::IDC_DROP);
            list = Enabled(*table, Page::IDC_SECTIONS);
            // What reaches the page anyway changes nothing.
            TypeSectionText(*table, "DROP TABLE");
            CUiTestDriver::Click(*table, COngletDriverTable::IDC_DROP);
            // OK is disabled, so this click must do nothing; the IDCANCEL result shows that the
            // sheet was closed by the next one.
            CUiTestDriver::Click(sheet, IDOK);
            CUiTestDriver::Click(sheet, IDCANCEL);
        },
        driver);
    // The notice comes once for the sheet, not once for each page shown.
    EXPECT_EQ(f.frame.notices, std::vector<UINT>{15809});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(sectionEdit);
    EXPECT_FALSE(label);
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(flag);
    // The section list stays enabled, so protected sections can still be chosen and read.
    EXPECT_TRUE(list);
    EXPECT_TRUE(f.Boxes().empty());
    const CDriverSGBD* after = f.drivers.FindDriver("PostgreSQL");
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->IsModified());
    EXPECT_EQ(after->GetSectionText(2, 23), formerText);
    EXPECT_FALSE(after->GetCapability(DriverCapability::TableDrop));
}

// The model holds its own driver object, apart from the one the sheet edits. The new value can
// therefore reach it only by way of the saved file.
TEST(DriverSheet, AfterOkAnOpenModelReadsItsDriverAgainFromTheSavedFile)
{
    Fixture f;
    Fixture::WriteDriver("PG.VRD", "PostgreSQL");
    f.drivers.Load();
    CMessageDoc model;
    model.SetModelKind(CMessageDoc::kLogical);
    model.SetInteractive(FALSE);
    // Handed to the model by SetDriver; the test does not delete it.
    auto* copy = new CDriverSGBD;
    copy->SetName("PostgreSQL");
    copy->SetFileName("PG.VRD");
    copy->Load();
    model.SetDriver(copy);
    f.frame.openModel = &model;
    f.Run(
        COngletDriverTable::IDD,
        [&](CPropertySheet& sheet, CPropertyPage& page) {
            page.SetDlgItemText(COngletDriverTable::IDC_MAX_NAME, "18");
            CUiTestDriver::Click(sheet, IDOK);
        },
        f.drivers.FindDriver("PostgreSQL"));
    // Asked from the model again, since the driver it held before OK may have been replaced.
    ASSERT_NE(model.GetDriver(), nullptr);
    EXPECT_EQ(model.GetDriver()->m_nMaxTableName, 18);
    // The label was not touched in the sheet; finding it here shows that the whole driver was read
    // and not just the changed field.
    EXPECT_EQ(model.GetDriver()->m_strLabel, "Libellé d'origine");
}

// A driver whose file cannot be written keeps the sheet open with its
// changes and the user told which; the others are saved.
TEST(DriverSheet, ADriverThatFailsToSaveKeepsTheSheetOpenWithItsChanges)
{
    Fixture f;
    Fixture::WriteDriver("PG.VRD", "PostgreSQL");
    Fixture::WriteDriver("BROKEN.VRD", "Cassé");
    // Loaded while both files are still readable; BROKEN.VRD is replaced only afterwards, so the
    // list holds both drivers.
    f.drivers.Load();
    // A folder where the file should be: nothing can be renamed over it.
    std::filesystem::remove(f.FilePath("BROKEN.VRD"));
    std::filesystem::create_directory(f.FilePath("BROKEN.VRD"));
    BOOL openAfterOk = FALSE;
    CString labelAfterOk;
    const INT_PTR result = f.Run(COngletDriver::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& combo = *DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(COngletDriver::IDC_DRIVERS));
        // The order matters: "Cassé" comes last, so it is the driver shown when OK is clicked, and
        // the label read afterwards is that of the driver that failed.
        for (const char* name : {"PostgreSQL", "Cassé"}) {
            combo.SetCurSel(combo.FindStringExact(-1, name));
            // As with the list box, selecting from code does not notify the page, so the change of
            // driver is announced by hand.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(COngletDriver::IDC_DRIVERS, CBN_SELCHANGE), 0);
            page.SetDlgItemText(COngletDriver::IDC_LABEL, CString("Nouveau ") + name);
        }
        CUiTestDriver::Click(sheet, IDOK);
        openAfterOk = sheet.GetSafeHwnd() && sheet.IsWindowVisible();
        labelAfterOk = page.GetDlgItemText(COngletDriver::IDC_LABEL);
        // The unsaved change is still there, so Cancel asks: the first answer keeps the sheet
        // open, the second lets it close and end the run.
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDCANCEL; });
        CUiTestDriver::Click(sheet, IDCANCEL);
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(labelAfterOk, "Nouveau Cassé");
    // The boxes also include the questions of Cancel, so the failure message is searched for; it
    // must name the driver concerned.
    bool told = false;
    for (const CString& text : f.Boxes())
        told = told || (text.Find("n'ont pas pu être enregistrés") >= 0 && text.Find("Cassé") >= 0);
    EXPECT_TRUE(told);
    // Read from the disk into a new object: PG.VRD must have been written even though the other
    // driver failed.
    CDriverSGBD saved;
    saved.SetFileName("PG.VRD");
    saved.Load();
    EXPECT_EQ(saved.m_strLabel, "Nouveau PostgreSQL");
}

// Runs the same deletion once with OK and once with Cancel. The file must outlive the click on the
// Delete button in both, and only OK may remove it.
TEST(DriverSheet, DeletingADriverRemovesItsFileAtTheEndOfOkAndNotAfterCancel)
{
    for (const UINT button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        Fixture f;
        Fixture::WriteDriver("PG.VRD", "PostgreSQL");
        Fixture::WriteDriver("OLD.VRD", "Ancien");
        f.drivers.Load();
        BOOL keptWhileOpen = FALSE;
        CString caption;
        f.Run(
            COngletDriver::IDD,
            [&](CPropertySheet& sheet, CPropertyPage& page) {
                // Confirms the deletion. The answer is changed to IDOK afterwards, for the
                // question Cancel may ask about lost changes.
                f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
                CUiTestDriver::Click(page, COngletDriver::IDC_DELETE);
                caption = sheet.GetWindowText();
                keptWhileOpen = std::filesystem::exists(f.FilePath("OLD.VRD"));
                f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
                CUiTestDriver::Click(sheet, button);
            },
            f.drivers.FindDriver("Ancien"));
        EXPECT_TRUE(keptWhileOpen);
        // With its driver deleted, the sheet moves on to the one that remains.
        EXPECT_EQ(caption, "Paramétrage du driver de : PostgreSQL");
        // For IDOK the right side is false, so the file must be gone; for IDCANCEL it is true, so
        // it must still be there.
        EXPECT_EQ(std::filesystem::exists(f.FilePath("OLD.VRD")), button == IDCANCEL);
        EXPECT_TRUE(std::filesystem::exists(f.FilePath("PG.VRD")));
    }
}

// A driver deleted then made again under the same file name keeps its new file.
TEST(DriverSheet, ADriverMadeAgainUnderADeletedDriversFileNameKeepsItsFile)
{
    Fixture f;
    Fixture::WriteDriver("OLD.VRD", "Ancien");
    f.drivers.Load();
    f.Run(COngletDriver::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
        CUiTestDriver::Click(page, COngletDriver::IDC_DELETE);
        // "old" becomes OLD.VRD, the file name of the driver just deleted. Both changes are
        // settled by one OK, where the pending removal must not take the new file with it.
        AnswerNewDriver(f.ui, "Nouveau", "old");
        CUiTestDriver::Click(page, COngletDriver::IDC_NEW);
        CUiTestDriver::Click(sheet, IDOK);
    });
    CListDriverSGBD reloaded;
    reloaded.Load();
    // Exactly one driver: the old one is gone and the new one was read from its file.
    ASSERT_EQ(reloaded.GetCount(), 1);
    EXPECT_NE(reloaded.FindDriver("Nouveau"), nullptr);
}

// Exports a driver that was just created and never saved, then compares the listing byte for byte
// with a stored file.
TEST(DriverSheet, ANewDriversExportListingEqualsItsGoldenFile)
{
    Fixture f;
    f.drivers.Load();
    // 14 March 2026, 10:00 local time.
    CTime::SetFixedCurrentTime(CTime(2026, 3, 14, 10, 0, 0).GetTime());
    const std::string listing = f.directory.File("ORA8.TXT");
    // Stands in for the user's choice in the file dialog and sends the export into the temporary
    // directory.
    f.ui.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths.push_back(CString(listing.c_str()));
        return answer;
    });
    f.Run(COngletDriver::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        AnswerNewDriver(f.ui, "Oracle 8", "ora8");
        CUiTestDriver::Click(page, COngletDriver::IDC_NEW);
        // Answers the offer to display the file with No, so that nothing is opened.
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
        CUiTestDriver::Click(page, COngletDriver::IDC_EXPORT);
        // The new driver is unsaved, so Cancel asks before dropping it.
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    // The fixed time is static and would otherwise stay in force for the tests that follow in the
    // same process.
    CTime::SetFixedCurrentTime(0);
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_FALSE(f.ui.CommonDialogs().empty());
    EXPECT_EQ(f.ui.CommonDialogs()[0].title, "Export du driver de Oracle 8");
    // Being the first box also shows that creating the driver raised none.
    EXPECT_EQ(f.Boxes().front(), "Le driver a été exporté.\nVoulez-vous afficher le fichier ?");
    const std::string golden = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/new-driver-listing.txt";
    EXPECT_EQ(ReadAll(listing), ReadAll(golden));
}

// Compares the sheet with a stored picture. The flags, the separator and the section text are set
// beforehand so that the page has something to show; changing any of them can change the picture.
TEST(DriverSheet, TheConstraintsPageLooksAsReviewed)
{
    Fixture f;
    Fixture::WriteDriver("PG.VRD", "PostgreSQL");
    f.drivers.Load();
    CDriverSGBD* driver = f.drivers.FindDriver("PostgreSQL");
    driver->SetCapability(DriverCapability::PrimaryKeys, TRUE);
    driver->SetCapability(DriverCapability::ForeignKeys, TRUE);
    driver->m_strConstraintAttributeSeparator = ", ";
    driver->FindSection(5, 32)->SetText("ALTER TABLE VR:TABLE ADD CONSTRAINT VR:NAME");
    f.Run(
        COngletDriverContraintes::IDD,
        [&](CPropertySheet& sheet, CPropertyPage&) {
            // Filled by the comparison and printed only when it fails, to say what differs.
            std::string why;
            EXPECT_TRUE(CUiTestDriver::MatchesReference(
                sheet, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20348.png", 96, 60, &why))
                << why;
            CUiTestDriver::Click(sheet, IDCANCEL);
        },
        driver);
}
