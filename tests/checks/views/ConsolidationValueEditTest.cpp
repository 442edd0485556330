// "&Voir/Modifier une valeur..." of the consolidation dialog: the editor of
// each characteristic, answered through the test driver, changes the
// selected line's record only.

#include "checks/Consolidation.h"
#include "checks/views/DialogConsolidation.h"
#include "checks/views/DialogTypeContrainte.h"
#include "checks/views/ValueDialogs.h"
#include "dialogs/dataitems/DialogHistorisation.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/general/DialogAnnotation.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "platform/core/EventPump.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "records/CaractConsolidation.h"
#include "support/TestSupport.h"
#include "support/model/DomainFrame.h"
#include "support/model/HostDoubles.h"
#include "support/model/ObjectDialogDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Gives the text as a CString, so that it can be compared and joined. Expected labels are looked
// up by number instead of being spelled out in the tests.
CString DllText(int id) { return GetDLLText(id); }

// The dialog's current kind is its own to set; the tests give it one.
class KindDialog : public CDialogConsolidation {
public:
    using CDialogConsolidation::CDialogConsolidation;
    // Used within the steps of a run, when a test needs the same line edited as if another kind of
    // object were shown.
    void SetKind(short kind) { m_nCurrentKind = kind; }
};

using vtest::DomainFrame;

// An application that records the models it is asked to open; a label
// holds at most 12 characters.
class OpeningApplication : public vtest::InstalledApplication, public vtest::InstalledWorkspace {
public:
    // Only code 5 has a limit here; the first test reads it back from the entry dialog's edit box.
    LONG GetMetaCaractMaxLength(WORD code) const override { return code == 5 ? 12 : -1; }
    CDocument* OpenModelInWorkspace(LPCTSTR path, WORD, LPCTSTR) override
    {
        opened.push_back(CString(path).ToUtf8());
        // The path is recorded and no model is opened, so the caller gets null.
        return nullptr;
    }
    std::vector<std::string> opened;
};

// A test sets its answers on the driver first, builds the records with Line, and passes them to
// Run with steps that call Edit. Handlers set for the same dialog answer one showing each, in the
// order they were set, so the order of the Edit calls has to match.
class ConsolidationValueEdit : public ::testing::Test {
protected:
    // A line of the characteristic list: a header, or `member`'s value entry.
    static CCaractConsolidation* Line(short code, short kind, const char* value, CMessageObject* member = nullptr)
    {
        // The constructor without a member takes no value, so a header gets its value just
        // afterwards. An entry receives it directly, together with the object it belongs to.
        auto* record = member ? new CCaractConsolidation(code, kind, CString(value), member)
                              : new CCaractConsolidation(code, kind);
        if (!member)
            record->SetValue(CString(value));
        return record;
    }

    // Runs the dialog over no model with `lines` as its characteristic list
    // (the dialog owns them), then `steps`, then "&Sortir".
    void Run(const std::vector<CCaractConsolidation*>& lines, const std::function<void(KindDialog&)>& steps)
    {
        // Without this flag a dialog that never showed would skip all the checks in `steps` and
        // the test would still pass.
        BOOL ran = FALSE;
        driver.OnDialog(CDialogConsolidation::IDD, [&](CDialog& d) {
            // The cast holds because the only dialog shown under this number is the KindDialog
            // created below.
            auto& dialog = static_cast<KindDialog&>(d);
            CListeCaracteristiquesConsolidation& box = dialog.GetCharacteristicsList();
            for (CCaractConsolidation* record : lines) {
                dialog.GetCharacteristics().AddTail(record);
                // Each record goes both into the dialog's own list and behind a line of the list
                // box, in the same order. The index given to Edit is therefore the record's place
                // in `lines`.
                box.SetItemDataPtr(box.AddString(""), record);
            }
            steps(dialog);
            ran = TRUE;
            CUiTestDriver::Click(dialog, IDOK);
        });
        KindDialog dialog(&run);
        dialog.DoModal();
        EXPECT_TRUE(ran);
    }

    // Selects the line and presses "&Voir/Modifier une valeur...".
    static void Edit(CDialogConsolidation& dialog, int line)
    {
        dialog.GetCharacteristicsList().SetCurSel(line);
        dialog.UpdateButtons(); // as the list's own selection change would
        // An entry dialog opened by the button has been answered by the time Click returns. A
        // choice from a menu has not: it is still waiting as a message, and the loop below
        // delivers it.
        CUiTestDriver::Click(dialog, CDialogConsolidation::IDC_EDIT_VALUE);
        // A menu's choice comes back as a command, after the menu closed.
        for (int i = 0; i < 5; ++i)
            AfxPumpWaitingMessages();
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // Holds no model unless the test calls AddModel before Run.
    CConsolidation run;
};

} // namespace

// The kind decides how a line is edited. Kinds 1, 2 and 7 open the entry dialog for a text, a
// whole number and a decimal one, kind 4 flips between OUI and NON without a dialog, and kind 3 is
// left as it is.
TEST_F(ConsolidationValueEdit, ValueKindsChooseTheEntryDialogOrFlipTheFlag)
{
    OpeningApplication app;
    struct Case {
        short code;
        short kind;
        const char* value;
        const char* typed;      // into 20204, or null when no dialog shows
        const char* expected;
    };
    // For kind 2 the leading digits count: "12ab" gives 12, "abc" gives nothing, and 0 is stored
    // as empty. Kind 7 drops closing zeros, 2.50 to 2.5, and stores 0.0 as empty. For kind 4,
    // "oui" counts as set whatever its case, while empty and NON both turn to OUI.
    const Case cases[] = {
        {5, 1, "Client", "Client fidèle", "Client fidèle"},
        {33, 2, "10", "12ab", "12"},
        {33, 2, "10", "abc", ""},
        {33, 2, "10", "0", ""},
        {34, 7, "1", "2.50", "2.5"},
        {34, 7, "1", "0.0", ""},
        {31, 4, "oui", nullptr, "NON"},
        {31, 4, "", nullptr, "OUI"},
        {31, 4, "NON", nullptr, "OUI"},
        {60, 3, "12/05/2024", nullptr, "12/05/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " <- " + (c.typed ? c.typed : "(none)"));
        CString label;
        UINT limit = 0;
        // A handler is set only where a dialog is expected; one left unused would answer in a
        // later round.
        if (c.typed)
            driver.OnDialog(CDialogSaisieValeurCaract::IDD, [&](CDialog& d) {
                label = d.GetDlgItemText(CDialogSaisieValeurCaract::IDC_LABEL);
                limit = static_cast<CEdit*>(d.GetDlgItem(CDialogSaisieValeurCaract::IDC_VALUE))->GetLimitText();
                // The dialog must open with the record's present value, before anything is typed.
                EXPECT_EQ(d.GetDlgItemText(CDialogSaisieValeurCaract::IDC_VALUE), CString(c.value));
                // "Client fidèle" has 13 characters, one more than the limit of 12. An edit box
                // applies its limit to typing and not to text set by code, so the whole string
                // comes back.
                d.SetDlgItemText(CDialogSaisieValeurCaract::IDC_VALUE, c.typed);
                CUiTestDriver::Click(d, IDOK);
            });
        const size_t shown = driver.DialogsShown().size();
        CCaractConsolidation* record = Line(c.code, c.kind, c.value);
        CString value;
        Run({record}, [&](KindDialog& dialog) {
            Edit(dialog, 0);
            // Copied while the dialog is up, since the dialog owns the record and it must not be
            // read after Run.
            value = record->GetValue();
        });
        EXPECT_EQ(value, CString(c.expected));
        // The consolidation dialog, and the entry dialog when there is one.
        EXPECT_EQ(driver.DialogsShown().size() - shown, c.typed ? 2u : 1u);
        // The label's text number is 40999 plus the code of the characteristic: code 5 gives
        // 41004, code 33 gives 41032.
        if (c.typed)
            EXPECT_EQ(label, DllText(40999 + c.code));
        if (c.code == 5)
            EXPECT_EQ(limit, 12u) << "the meta-model's longest label";
    }
}

// Covers the two values that need a dialog of their own: a long text, and a file that is attached,
// cancelled, detached and attached again. Each edit of the file starts from what the one before it
// left.
TEST_F(ConsolidationValueEdit, LongTextAndAssociatedFile)
{
    CString caption;
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        caption = d.GetWindowText();
        d.SetDlgItemText(CDialogAnnotation::IDC_TEXT, "Nouvelle note");
        CUiTestDriver::Click(d, IDOK);
    });
    vtest::ObjectDialogDouble files;
    OpeningApplication app;
    // One answer for each of the four edits of the file line, taken in order through `answer`.
    std::vector<AssociatedFileChoice> answers(4);
    answers[0].action = AssociatedFileChoice::kAttach;
    answers[0].path = "/tmp/plan.png";
    answers[0].image = TRUE;
    answers[1].action = AssociatedFileChoice::kCancel;
    answers[2].action = AssociatedFileChoice::kDetach;
    // "Voir": a model opens in the workspace.
    answers[3].action = AssociatedFileChoice::kAttach;
    answers[3].path = "/tmp/autre.mcd";
    answers[3].view = TRUE;
    std::vector<std::string> asked;
    size_t answer = 0;
    // Notes what the file dialog is opened with: the current path, its folder and whether it
    // counts as a picture.
    files.associatedFile = [&](const CString& path, const CString& folder, BOOL image) {
        asked.push_back(path.ToUtf8() + " in " + folder.ToUtf8() + (image ? " image" : ""));
        return answers[answer++];
    };
    CCaractConsolidation* note = Line(7, 6, "Ancienne note");
    CCaractConsolidation* file = Line(9, 5, "/data/plan.doc");
    Run({note, file}, [&](KindDialog& dialog) {
        Edit(dialog, 0);
        EXPECT_EQ(note->GetValue(), "Nouvelle note");
        // The number follows the same rule as the entry dialog's label: 40999 plus code 7.
        EXPECT_EQ(caption, "Consolidation de modèles - " + DllText(41006));

        Edit(dialog, 1);
        EXPECT_EQ(file->GetValue(), "/tmp/plan.png");
        EXPECT_EQ(file->GetKind(), 8) << "the image box makes it a picture";
        Edit(dialog, 1);
        EXPECT_EQ(file->GetValue(), "/tmp/plan.png") << "cancelled";
        Edit(dialog, 1);
        EXPECT_EQ(file->GetValue(), "");
        Edit(dialog, 1);
        EXPECT_EQ(file->GetValue(), "/tmp/autre.mcd");
        // The fourth answer does not set the image box, so the kind goes from 8 back to 5.
        EXPECT_EQ(file->GetKind(), 5);
    });
    // The second and third requests are equal because the second was cancelled. The fourth has no
    // path and no folder but still says image, since detaching the file empties the value and
    // leaves the kind at 8.
    EXPECT_EQ(asked, (std::vector<std::string>{"/data/plan.doc in /data", "/tmp/plan.png in /tmp image",
                                               "/tmp/plan.png in /tmp image", " in  image"}));
    // Only the answer with `view` set opens something; attaching plan.png did not.
    EXPECT_EQ(app.opened, std::vector<std::string>{"/tmp/autre.mcd"});
}

// The value is a count and a unit with a slash between them. It is read without regard to case, so
// "3/date+HEURE" selects a unit, and it is written back in the table's own spelling.
TEST_F(ConsolidationValueEdit, HistoryReadsTheUnitInAnyCaseAndWritesTheTableText)
{
    CEntite entity;
    entity.SetName("CLIENT");
    std::vector<std::string> seen;
    // Queues one showing of the dialog: it notes how the dialog opens, then types a count if there
    // is one, unticks the box if asked, and presses the button.
    const auto answer = [&](const char* kept, BOOL untick, UINT button) {
        // The arguments are captured by copy because the handler runs long after this call has
        // returned. `seen` must be shared, so it alone is taken by reference.
        driver.OnDialog(CDialogHistorisation::IDD, [=, &seen](CDialog& d) {
            auto* units = static_cast<CComboBox*>(d.GetDlgItem(CDialogHistorisation::IDC_DATATION));
            seen.push_back(d.GetWindowText().ToUtf8() + " " +
                           std::to_string(d.IsDlgButtonChecked(CDialogHistorisation::IDC_HISTORISED)) + " " +
                           std::to_string(units->GetCurSel()) + " " +
                           d.GetDlgItemText(CDialogHistorisation::IDC_KEPT).ToUtf8());
            if (kept)
                d.SetDlgItemText(CDialogHistorisation::IDC_KEPT, kept);
            if (untick)
                CUiTestDriver::Click(d, CDialogHistorisation::IDC_HISTORISED);
            CUiTestDriver::Click(d, button);
        });
    };
    answer("5", FALSE, IDOK);
    answer(nullptr, FALSE, IDCANCEL);
    answer(nullptr, TRUE, IDOK);
    CCaractConsolidation* history = Line(21, 1, "3/date+HEURE");
    Run({history}, [&](KindDialog& dialog) {
        // The dialog's title is the name of this object, the CLIENT at the start of each line in
        // `seen`.
        dialog.SetCurrentObject(&entity);
        Edit(dialog, 0);
        EXPECT_EQ(history->GetValue(), "5/Date+Heure");
        Edit(dialog, 0);
        EXPECT_EQ(history->GetValue(), "5/Date+Heure") << "cancelled";
        Edit(dialog, 0);
        // Once the box is unticked the count and the unit are dropped and the value is NON.
        EXPECT_EQ(history->GetValue(), "NON");
        // The entity belongs to the test, so the dialog gives up its pointer before it closes.
        dialog.SetCurrentObject(nullptr);
    });
    // Title, tick, unit index and count. The second line already shows the 5 from the first edit,
    // and the third shows it again because the second was cancelled.
    EXPECT_EQ(seen, (std::vector<std::string>{"CLIENT 1 3 3", "CLIENT 1 3 5", "CLIENT 1 3 5"}));
}

// Three showings in a row: OK without a change, a new code 3 with OK, and a new code 4 with
// Cancel. Each starts from the value the one before it left.
TEST_F(ConsolidationValueEdit, CodedValuesComeBackAsTheyWentAndGainACode)
{
    std::vector<std::string> lines;
    driver.OnDialog(CDialogValeursCodees::IDD, [&](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogValeursCodees::IDC_LIST));
        // The rows are gathered in the first showing only, before any code is added.
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            lines.push_back(text.ToUtf8());
        }
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(CDialogValeursCodees::IDD, [&](CDialog& d) {
        d.SetDlgItemText(CDialogValeursCodees::IDC_CODE, "3");
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_CREATE);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(CDialogValeursCodees::IDD, [&](CDialog& d) {
        d.SetDlgItemText(CDialogValeursCodees::IDC_CODE, "4");
        // The code enters the dialog's list at once, but the record changes only with OK, so this
        // 4 is lost.
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_CREATE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // Codes are separated by commas, and a colon comes before a label where there is one. The
    // value reads as two rows, 1 with the label Oui and 2 without, and must be written back
    // without a colon after the 2.
    CCaractConsolidation* coded = Line(49, 1, "(1:Oui,2)");
    Run({coded}, [&](KindDialog& dialog) {
        Edit(dialog, 0);
        EXPECT_EQ(coded->GetValue(), "(1:Oui,2)");
        Edit(dialog, 0);
        EXPECT_EQ(coded->GetValue(), "(1:Oui,2,3)") << "a code without label gets no colon";
        Edit(dialog, 0);
        EXPECT_EQ(coded->GetValue(), "(1:Oui,2,3)") << "cancelled";
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"1 : Oui", "2 : "}));
}

// The three lines share code 35 but differ in what they belong to: an attribute, nothing, and an
// entity. The edits run in this order because the second one relies on the count that the first
// leaves in the dialog.
TEST_F(ConsolidationValueEdit, DataTypeMenuKeepsTheCountAndAHeaderStartsFromAnEmptyName)
{
    CAttribut attribute;
    CEntite entity;
    // The menu choices in the order they are used. The last is left over, since the third edit
    // opens no menu.
    std::vector<UINT> choices = {9604, 9623, 9605};
    std::vector<std::string> menus;
    // The hook answers in place of the menu. It refers to local variables of this test, so the
    // previous hook has to be put back before they go out of scope.
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint at, CWnd*) {
        // Notes the number of items and whether the menu was placed at a positive x.
        menus.push_back(std::to_string(popup.GetMenuItemCount()) + (at.x > 0 ? " beside" : ""));
        const UINT chosen = choices.front();
        choices.erase(choices.begin());
        return chosen;
    });
    std::string more;
    driver.OnDialog(CDialogTypeDonnee::IDD, [&](CDialog& d) {
        more = d.GetDlgItemText(CDialogTypeDonnee::IDC_VALUE_COUNT).ToUtf8() + " [" +
               d.GetDlgItemText(CDialogTypeDonnee::IDC_OTHER_TYPE_NAME).ToUtf8() + "]";
        d.SetDlgItemText(CDialogTypeDonnee::IDC_OTHER_TYPE_NAME, "MONTANT");
        CUiTestDriver::Click(d, IDOK);
    });
    CCaractConsolidation* entry = Line(35, 1, "AV[12]", &attribute);
    CCaractConsolidation* header = Line(35, 1, "N");
    CCaractConsolidation* notAnItem = Line(35, 1, "A", &entity);
    Run({entry, header, notAnItem}, [&](KindDialog& dialog) {
        Edit(dialog, 0);
        EXPECT_EQ(entry->GetValue(), "NT[12]") << "another type keeps the count";
        // "Plus..." on the header: a name-given type with an empty name, the count remembered.
        Edit(dialog, 1);
        // The header's value "N" has no count; the 12 comes from AV[12], edited just before. The
        // name is empty because "N" is not a type given by name.
        EXPECT_EQ(more, "12 []");
        EXPECT_EQ(dialog.m_nDataTypeIndex, 388);
        EXPECT_EQ(header->GetValue(), "MONTANT[12]");
        // An entity's type is no data type: no menu.
        Edit(dialog, 2);
        EXPECT_EQ(notAnItem->GetValue(), "A");
        // Still two menus after three edits: the entity's line opened none.
        EXPECT_EQ(menus.size(), 2u);
        // A rule's type comes from the rule types' list.
        dialog.SetKind(20);
        driver.OnDialog(CDialogSelectionValeurCaract::IDD, [&](CDialog& d) {
            auto* fixed = static_cast<CComboBox*>(d.GetDlgItem(CDialogSelectionValeurCaract::IDC_FIXED));
            EXPECT_TRUE(fixed->IsWindowVisible());
            EXPECT_EQ(fixed->GetCount(), 6);
            fixed->SetCurSel(fixed->FindStringExact(-1, "Contrôle"));
            CUiTestDriver::Click(d, IDOK);
        });
        Edit(dialog, 2);
        EXPECT_EQ(notAnItem->GetValue(), "Contrôle");
    });
    EXPECT_EQ(menus, (std::vector<std::string>{"6 beside", "6 beside"}));
    AfxSetTrackPopupMenuHook(previous);
}

// "XT" has to select the button that matches it when the dialog opens, and the button chosen by
// the test then gives the new symbol, "T".
TEST_F(ConsolidationValueEdit, ConstraintKindIsPresetFromItsSymbol)
{
    // Stays -1 if no button is checked, which the last check would report.
    int preset = -1;
    driver.OnDialog(CDialogTypeContrainte::IDD, [&](CDialog& d) {
        // The button numbers run without a gap from IDC_NONE to IDC_INCLUSION, so the distance
        // from the first is the index of the kind. It is read before the click below changes the
        // choice.
        for (UINT id = CDialogTypeContrainte::IDC_NONE; id <= CDialogTypeContrainte::IDC_INCLUSION; ++id)
            if (d.IsDlgButtonChecked(id))
                preset = static_cast<int>(id - CDialogTypeContrainte::IDC_NONE);
        CUiTestDriver::Click(d, CDialogTypeContrainte::IDC_TOTALITY);
        CUiTestDriver::Click(d, IDOK);
    });
    CCaractConsolidation* constraint = Line(51, 1, "XT");
    Run({constraint}, [&](KindDialog& dialog) {
        Edit(dialog, 0);
        EXPECT_EQ(constraint->GetValue(), "T");
    });
    EXPECT_EQ(preset, 3);
}

// The line's domain, Ville, is not in the library at first. Opening the list adds and saves it,
// whatever button ends the dialog; the second edit then picks a domain that the library already
// has.
TEST_F(ConsolidationValueEdit, ADomainTheLibraryLacksJoinsItEvenWhenTheListIsCancelled)
{
    vtest::TempDir folder;
    // Sends the library file to a temporary folder. This is set before the run, which writes the
    // file.
    WriteRegString(DllText(30), DllText(31 + kDirDomains), CString(folder.Path().c_str()));
    DomainFrame frame;
    frame.library.AddOnce(new CDomaine("CODE"));
    std::vector<std::string> offered;
    driver.OnDialog(CDialogSelectionValeurCaract::IDD, [&](CDialog& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(CDialogSelectionValeurCaract::IDC_EDITABLE));
        EXPECT_TRUE(combo->IsWindowVisible());
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            offered.push_back(text.ToUtf8());
        }
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The second showing types CODE's name in small letters.
    driver.OnDialog(CDialogSelectionValeurCaract::IDD, [&](CDialog& d) {
        d.SetDlgItemText(CDialogSelectionValeurCaract::IDC_EDITABLE, "code");
        CUiTestDriver::Click(d, IDOK);
    });
    CCaractConsolidation* domain = Line(13, 1, "Ville");
    Run({domain}, [&](KindDialog& dialog) {
        Edit(dialog, 0);
        EXPECT_EQ(domain->GetValue(), "Ville");
        // The search ignores case: "VILLE" finds the domain added as "Ville".
        EXPECT_NE(frame.library.FindDomaine("VILLE"), nullptr) << "added though cancelled";
        // Saved: the file holds it.
        CListDomaines read;
        // A new list is loaded from disk, so finding Ville in it proves that the file was written
        // and not just the library in memory.
        EXPECT_TRUE(read.LoadFile(CListDomaines::GetLibraryPath()));
        EXPECT_NE(read.FindDomaine("Ville"), nullptr);

        // A name the library has in other letters' case is not added again.
        Edit(dialog, 0);
        // The record keeps the name as typed, even though the library spells it CODE.
        EXPECT_EQ(domain->GetValue(), "code");
    });
    // The list in the first showing held CODE alone; Ville was not offered there.
    EXPECT_EQ(offered, (std::vector<std::string>{"CODE"}));
    // CODE and Ville; "code" matched the first and added nothing.
    EXPECT_EQ(frame.library.GetCount(), 2);
}

// Two models with partly equal names show how each list is gathered. For user types a header draws
// on both models and an entry on its own; the rule families come from every rule.
TEST_F(ConsolidationValueEdit, ListsGatherTheRunsModels)
{
    CMessageDoc docs[2];
    const char* const types[2][2] = {{"Montant", "Code"}, {"MONTANT", "Date"}};
    const char* const families[2][2] = {{"Calcul", "Gestion"}, {"Calcul", ""}};
    for (int i = 0; i < 2; ++i) {
        docs[i].SetInteractive(FALSE);
        for (int t = 0; t < 2; ++t) {
            auto* type = new CUserType;
            type->m_wCode = static_cast<WORD>(t + 1);
            type->m_strName = types[i][t];
            docs[i].GetUserTypes()->AddType(type);
            auto* rule = new CRegleGestion;
            // The names R1_A, R1_B, R2_A and R2_B are all different; only the families repeat.
            rule->SetName(CString(i ? "R2_" : "R1_") + CString(t ? "B" : "A"));
            rule->SetFamily(families[i][t]);
            ASSERT_TRUE(docs[i].AddObject(rule));
        }
        run.AddModel(docs[i].GetHeader());
    }
    // Added to the second model only, so the list for its line must show MONTANT and Date and
    // leave out Code.
    auto* attribute = new CAttribut;
    attribute->SetName("PRIX");
    ASSERT_TRUE(docs[1].AddObject(attribute));

    std::vector<std::vector<std::string>> offered;
    // The same handler four times, one for each line edited below.
    for (int answer = 0; answer < 4; ++answer)
        driver.OnDialog(CDialogSelectionValeurCaract::IDD, [&](CDialog& d) {
            // The dialog has two combo boxes and shows one of them; the visible one tells whether
            // a new value may be typed.
            const UINT shown = d.GetDlgItem(CDialogSelectionValeurCaract::IDC_EDITABLE)->IsWindowVisible()
                                   ? CDialogSelectionValeurCaract::IDC_EDITABLE
                                   : CDialogSelectionValeurCaract::IDC_FIXED;
            auto* combo = static_cast<CComboBox*>(d.GetDlgItem(shown));
            std::vector<std::string> lines{shown == CDialogSelectionValeurCaract::IDC_EDITABLE ? "editable" : "fixed"};
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                lines.push_back(text.ToUtf8());
            }
            // Sorting starts after the first entry, which names the combo box. The test thus
            // checks what is offered, and not in what order.
            std::sort(lines.begin() + 1, lines.end());
            offered.push_back(lines);
            CUiTestDriver::Click(d, IDCANCEL);
        });
    // The lines in the order of `expected`: a header of user types, an attribute's own type, the
    // families and a fixed list.
    Run({Line(95, 1, "Code"), Line(95, 1, "Date", attribute), Line(52, 1, ""), Line(301, 1, "")},
        [&](KindDialog& dialog) {
            for (int line = 0; line < 4; ++line)
                Edit(dialog, line);
        });
    const std::vector<std::vector<std::string>> expected = {
        // A header: the types of every model, a name once whatever its case.
        {"fixed", "Code", "Date", "Montant"},
        // A member's value: the types of its own model.
        {"fixed", "Date", "MONTANT"},
        // The families of every rule, repeats and all.
        {"editable", "", "Calcul", "Calcul", "Gestion"},
        {"fixed", DllText(40545).ToUtf8(), DllText(40546).ToUtf8(), DllText(40544).ToUtf8()},
    };
    // An ASSERT, since the checks below index all four entries.
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0], expected[0]);
    EXPECT_EQ(offered[1], expected[1]);
    EXPECT_EQ(offered[2], expected[2]);
    // These three texts come from the resources, so they are sorted in the same way as the
    // gathered ones before comparing.
    std::vector<std::string> rules = expected[3];
    std::sort(rules.begin() + 1, rules.end());
    EXPECT_EQ(offered[3], rules);
}

// The whole path on two real models: the dialog builds its own list, a header's value is edited,
// and consolidating writes that value into the object of each model.
TEST_F(ConsolidationValueEdit, AnEditedHeaderGoesIntoEveryModelAtConsolidation)
{
    OpeningApplication app;
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);
    CMessageDoc docs[2];
    CEntite* clients[2] = {};
    for (int i = 0; i < 2; ++i) {
        docs[i].SetInteractive(FALSE);
        docs[i].SetModelKind(CMessageDoc::kConceptual);
        clients[i] = new CEntite;
        // The names differ only in case and the labels differ by one letter, so the two entities
        // have something to consolidate.
        clients[i]->SetName(i ? "CLIENT" : "Client");
        clients[i]->SetLibelle(i ? "Client" : "Clients");
        ASSERT_TRUE(docs[i].AddObject(clients[i]));
        // Adding the object may mark the document as changed. It is cleared here so that the check
        // after the edit sees only what the edit did.
        docs[i].MarkModified(FALSE);
        run.AddModel(docs[i].GetHeader());
    }
    driver.OnDialog(CDialogSaisieValeurCaract::IDD, [](CDialog& d) {
        d.SetDlgItemText(CDialogSaisieValeurCaract::IDC_VALUE, "Clients fidèles");
        CUiTestDriver::Click(d, IDOK);
    });
    CString shown;
    // No lines are passed in: the dialog fills its list from the two models added to the run.
    Run({}, [&](KindDialog& dialog) {
        CListeCaracteristiquesConsolidation& list = dialog.GetCharacteristicsList();
        int line = -1;
        // Looks for the first line of code 5 that has no object, which is the header and not the
        // entry of one of the models.
        for (int i = 0; i < list.GetCount() && line < 0; ++i)
            if (!list.GetRecord(i)->GetObject() && list.GetRecord(i)->GetCode() == 5)
                line = i;
        // Without such a line the index is still -1, and the edit below could not go on.
        ASSERT_GE(line, 0);
        Edit(dialog, line);
        // Copied out because the record goes with the dialog, while the value is checked after it
        // has closed.
        shown = list.GetRecord(line)->GetValue();
        EXPECT_FALSE(docs[0].IsModified()) << "only the record changed";
        // Up to here only the record holds the new label; this button carries it into the models.
        CUiTestDriver::Click(dialog, CDialogConsolidation::IDC_CONSOLIDATE);
    });
    EXPECT_EQ(shown, "Clients fidèles");
    // The pointers taken at the start still serve: consolidation changes the entities in place.
    for (CEntite* client : clients)
        EXPECT_EQ(client->GetLibelle(), "Clients fidèles");
}
