// The options of the generation of a logical model: the dialog as the
// program's dialog host fills it from the transformation's options and
// copies it back, its refusals, the destination's extension, the thresholds,
// the kept characteristics, and how both dialogs look.

#include "controls/general/CheckTreeListBox.h"
#include "transform/views/WindowTransformDialogHost.h"
#include "transform/views/DialogGenerationMLD.h"
#include "document/ListControles.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/TransformationMCDMLD.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogGenerationMLD;
using C = CDialogCaracteristiquesProprietes;

// A frame holding a check library: two profiles of conceptual models, one
// of logical models.
class ProfileFrame : public vtest::BubbleFrame {
public:
    ProfileFrame()
    {
        // Kind 1 marks a conceptual profile and kind 3 a logical one. The logical one is there to
        // be filtered out: the dialog's list is expected to show the two others.
        for (const auto& [name, kind] : {std::pair<const char*, WORD>{"Cohérence", 1}, {"Logique", 3},
                                         {"Contrôle passage au logique", 1}})
            profiles.AddOnce(new CControle(name, kind, "profil"));
    }
    // The method is const but hands out a pointer through which the list can be changed, which is
    // why the member is mutable.
    CListControles* GetControles() const override { return withProfiles ? &profiles : nullptr; }
    mutable CListControles profiles;
    BOOL withProfiles = TRUE;
};

// Members are destroyed in reverse order, so the host and the driver go before the frame with its
// profiles, and the application and the settings go last. Keep that order when adding a member.
struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    ProfileFrame frame;
    CUiTestDriver driver;
    CWindowTransformDialogHost host;

    Fixture() { app.GetModelesTypes().CreateAll(&app); }

    // The options dialog on `options` as the transformation opens it; the
    // action runs in it. The host's answer.
    BOOL Edit(CTransformationMCDMLD& options, const std::function<void(CDialog&)>& action,
              const CString& remembered = "Contrôle passage au logique")
    {
        // The action has to be registered first: the host's call is modal and returns once the
        // action has closed the dialog. An action that clicks nothing suits only a dialog that
        // closes by itself.
        driver.OnDialog(D::IDD, action);
        return host.EditLogicalModelGeneration(nullptr, options, remembered);
    }
    // The driver's record of message boxes keeps growing during a test. The caller notes its size
    // before a step and gets back the texts added since then: with 2 noted and 3 recorded, just
    // the third.
    std::vector<CString> BoxesSince(size_t before) const
    {
        std::vector<CString> texts;
        for (size_t i = before; i < driver.MessageBoxes().size(); ++i)
            texts.push_back(driver.MessageBoxes()[i].text);
        return texts;
    }
};

// The control is used without a null test, so the id must belong to the dialog that is open.
BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
BOOL Checked(CDialog& d, UINT id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
// Goes through a real click, so the dialog reacts as it does to a user, and clicks only when the
// state differs because a click on a ticked box would untick it. Pass exactly TRUE or FALSE: the
// value is compared with the result of a comparison.
void Check(CDialog& d, UINT id, BOOL on)
{
    if (Checked(d, id) != on)
        CUiTestDriver::Click(d, id);
}

std::vector<CString> ListTexts(CDialog& d, UINT id)
{
    // The cast gives null when the control is missing or is not a list box; the loop then does not
    // run and the result is empty.
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(id));
    std::vector<CString> texts;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

} // namespace

TEST(LogicalModelGenerationDialog, ANewModelsOptionsOpenAsTheDefaultsAndComeBackUnchangedOnOk)
{
    Fixture f;
    CTransformationMCDMLD options;
    options.searchByName = 1; // a new model looks for nothing by name
    // Each flag starts as the opposite of what is expected below, so an action that never ran
    // would fail the checks.
    BOOL newModel = FALSE, keepEnabled = TRUE, pathEnabled = TRUE, browseEnabled = TRUE, byCodes = FALSE,
         byCodesEnabled = TRUE, viewEnabled = FALSE;
    CString dating, index, multivalued, selected, browseTip;
    std::vector<CString> profiles;
    // The controls exist only while the dialog is open, so the action copies their state out and
    // the checks follow once it has closed.
    EXPECT_TRUE(f.Edit(options, [&](CDialog& d) {
        newModel = Checked(d, D::IDC_NEW_MODEL);
        keepEnabled = Enabled(d, D::IDC_KEEP_CHANGES);
        pathEnabled = Enabled(d, D::IDC_DESTINATION);
        browseEnabled = Enabled(d, D::IDC_BROWSE);
        byCodes = Checked(d, D::IDC_SEARCH_BY_CODES);
        byCodesEnabled = Enabled(d, D::IDC_SEARCH_BY_CODES);
        viewEnabled = Enabled(d, D::IDC_VIEW_PROFILE);
        browseTip = CToolTipCtrl::GetShownTip(d.GetDlgItem(D::IDC_BROWSE));
        dating = d.GetDlgItemText(D::IDC_DATING_NAME);
        index = d.GetDlgItemText(D::IDC_INDEX_THRESHOLD);
        multivalued = d.GetDlgItemText(D::IDC_MULTIVALUED_THRESHOLD);
        profiles = ListTexts(d, D::IDC_PROFILES);
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_PROFILES));
        list->GetText(list->GetCurSel(), selected);
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_TRUE(newModel);
    EXPECT_FALSE(keepEnabled);
    EXPECT_FALSE(pathEnabled);
    EXPECT_FALSE(browseEnabled);
    EXPECT_TRUE(byCodes);
    // The box is ticked but greyed: with a new model the user cannot choose to search by name.
    EXPECT_FALSE(byCodesEnabled);
    EXPECT_TRUE(viewEnabled);
    EXPECT_EQ(browseTip, "Parcourir");
    EXPECT_EQ(dating, "DATE_HISTO");
    // A threshold of 0 is shown as an empty edit, and OK reads that empty edit back as 0 (checked
    // below).
    EXPECT_EQ(index, "");
    EXPECT_EQ(multivalued, "5");
    EXPECT_EQ(profiles, (std::vector<CString>{"Cohérence", "Contrôle passage au logique"})); // conceptual only
    // The preselection matches the remembered name that Edit passes by default; options held no
    // profile of its own.
    EXPECT_EQ(selected, "Contrôle passage au logique");

    const CTransformationMCDMLD defaults;
    EXPECT_EQ(options.searchByName, 0); // forced by "Nouveau modèle"
    EXPECT_EQ(options.targetPath, "");
    EXPECT_EQ(options.keepChanges, defaults.keepChanges);
    EXPECT_EQ(options.showHistoryTables, defaults.showHistoryTables);
    EXPECT_EQ(options.generateComposedProperties, defaults.generateComposedProperties);
    EXPECT_EQ(options.generateLinkRoles, defaults.generateLinkRoles);
    EXPECT_EQ(options.tableForOptionalLinks, defaults.tableForOptionalLinks);
    EXPECT_EQ(options.updateFreeTexts, defaults.updateFreeTexts);
    EXPECT_EQ(options.useLogicalNames, defaults.useLogicalNames);
    EXPECT_EQ(options.datingAttributeName, defaults.datingAttributeName);
    EXPECT_EQ(options.indexThreshold, 0u);
    EXPECT_EQ(options.multivaluedThreshold, 5);
    EXPECT_EQ(options.transformInformations, 1);
    EXPECT_EQ(options.transformRules, 1);
    EXPECT_EQ(options.attributePrefixes, 1);
    EXPECT_EQ(options.transformExternalViews, 1);
    EXPECT_EQ(options.relationCodeInForeignKeys, 0);
    // The lines below dereference the profile, so a null one has to stop the test here.
    ASSERT_NE(options.checkProfile, nullptr);
    EXPECT_EQ(options.checkProfile->GetName(), "Contrôle passage au logique");
    EXPECT_EQ(options.checkProfile->GetModelKind(), 1);
}

TEST(LogicalModelGenerationDialog, EveryControlReachesItsOptionAndCancelLeavesThemAll)
{
    Fixture f;
    CTransformationMCDMLD options;
    // With a destination file the dialog does not open on a new model, which leaves the box for
    // keeping changes free to be clicked.
    options.targetPath = "/modeles/Ventes.mlr";
    const UINT boxes[] = {D::IDC_KEEP_CHANGES,   D::IDC_SHOW_HISTORY,       D::IDC_COMPOSED_PROPERTIES,
                          D::IDC_LINK_ROLES,     D::IDC_TABLE_FOR_CARDINALITY, D::IDC_FREE_TEXTS,
                          D::IDC_LOGICAL_NAMES,  D::IDC_INFORMATIONS,      D::IDC_RULES,
                          D::IDC_ATTRIBUTE_PREFIXES, D::IDC_EXTERNAL_VIEWS, D::IDC_RELATION_CODE};
    // Each click inverts a box, so the outcome depends on the options the dialog was opened with.
    // List row 0 is "Cohérence", while the preselected profile is the other one, so the profile
    // changes too.
    auto flipAll = [&](CDialog& d) {
        for (UINT id : boxes)
            CUiTestDriver::Click(d, id);
        d.SetDlgItemText(D::IDC_DATING_NAME, "DATE_MAJ");
        d.SetDlgItemText(D::IDC_INDEX_THRESHOLD, "250");
        d.SetDlgItemText(D::IDC_MULTIVALUED_THRESHOLD, "3");
        DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_PROFILES))->SetCurSel(0);
    };
    // Cancel: nothing moves.
    EXPECT_FALSE(f.Edit(options, [&](CDialog& d) {
        flipAll(d);
        CUiTestDriver::Click(d, IDCANCEL);
    }));
    const CTransformationMCDMLD defaults;
    EXPECT_EQ(options.keepChanges, defaults.keepChanges);
    EXPECT_EQ(options.relationCodeInForeignKeys, 0);
    EXPECT_EQ(options.datingAttributeName, "DATE_HISTO");
    // A profile was preselected in the dialog, yet Cancel does not copy even that one back.
    EXPECT_EQ(options.checkProfile, nullptr);

    // OK: each box lands in its own option ("Conserver les modifications"
    // is free: the destination is a file).
    BOOL byCodesEnabled = TRUE;
    // The cancelled run left the options alone, so the same flips start from the defaults again.
    // Boxes that were on give 0 below, and the two that were off, tableForOptionalLinks and
    // relationCodeInForeignKeys, give 1.
    EXPECT_TRUE(f.Edit(options, [&](CDialog& d) {
        flipAll(d);
        byCodesEnabled = Enabled(d, D::IDC_SEARCH_BY_CODES); // keep changes now off
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_FALSE(byCodesEnabled);
    EXPECT_EQ(options.keepChanges, 0);
    EXPECT_EQ(options.showHistoryTables, 0);
    EXPECT_EQ(options.generateComposedProperties, 0);
    EXPECT_EQ(options.generateLinkRoles, 0);
    EXPECT_EQ(options.tableForOptionalLinks, 1);
    EXPECT_EQ(options.updateFreeTexts, 0);
    EXPECT_EQ(options.useLogicalNames, 0);
    EXPECT_EQ(options.transformInformations, 0);
    EXPECT_EQ(options.transformRules, 0);
    EXPECT_EQ(options.attributePrefixes, 0);
    EXPECT_EQ(options.transformExternalViews, 0);
    EXPECT_EQ(options.relationCodeInForeignKeys, 1);
    // Turning off the keeping of changes greys the search box without switching to a search by
    // name.
    EXPECT_EQ(options.searchByName, 0);
    EXPECT_EQ(options.datingAttributeName, "DATE_MAJ");
    EXPECT_EQ(options.targetPath, "/modeles/Ventes.mlr");
    EXPECT_EQ(options.indexThreshold, 250u);
    EXPECT_EQ(options.multivaluedThreshold, 3);
    ASSERT_NE(options.checkProfile, nullptr);
    EXPECT_EQ(options.checkProfile->GetName(), "Cohérence");

    // Unticking "Recherche objets par codes internes" searches by name.
    options.keepChanges = 1;
    EXPECT_TRUE(f.Edit(options, [&](CDialog& d) {
        // The variable is still FALSE from the run before, so TRUE here shows that keeping changes
        // enabled the box again.
        byCodesEnabled = Enabled(d, D::IDC_SEARCH_BY_CODES);
        Check(d, D::IDC_SEARCH_BY_CODES, FALSE);
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_TRUE(byCodesEnabled);
    // The option is the inverse of the box: ticked stores 0, unticked stores 1.
    EXPECT_EQ(options.searchByName, 1);
}

TEST(LogicalModelGenerationDialog, OkGivesTheDestinationTheLogicalExtensionOrRefusesAnother)
{
    Fixture f;
    struct Case {
        const char* typed;
        BOOL accepted;
        const char* field; // the edit after OK
        std::vector<UINT> messages;
    };
    // A name without extension gets .mlr and passes. "Order.MLR" passes as typed, since case does
    // not matter. "Order.txt" is refused with message 1134, but the edit already reads "Order.mlr"
    // when the dialog stays open. An empty name is refused with 1133 and stays empty.
    const Case cases[] = {
        {"Order", TRUE, "Order.mlr", {}},
        {"Order.txt", FALSE, "Order.mlr", {1134}},
        {"Order.MLR", TRUE, "Order.MLR", {}},
        {"/modeles/v2.0/Order", TRUE, "/modeles/v2.0/Order.mlr", {}}, // a dot of a folder is no extension
        {"C:\\Modeles\\Order.mcd", FALSE, "C:\\Modeles\\Order.mlr", {1134}},
        {"", FALSE, "", {1133}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CTransformationMCDMLD options;
        CString field;
        BOOL stillOpen = FALSE;
        const size_t before = f.driver.MessageBoxes().size();
        const BOOL answer = f.Edit(options, [&](CDialog& d) {
            // Fresh options have no destination, so the dialog opens on a new model with the path
            // greyed. That box must be cleared before a typed path counts.
            Check(d, D::IDC_NEW_MODEL, FALSE);
            d.SetDlgItemText(D::IDC_DESTINATION, c.typed);
            CUiTestDriver::Click(d, IDOK);
            field = d.GetDlgItemText(D::IDC_DESTINATION);
            // Read inside the action, straight after the OK click, because that is when a refused
            // dialog can be told from one that has closed.
            stillOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            // A refused OK leaves the modal loop running, so the action has to cancel for Edit to
            // return.
            if (!c.accepted)
                CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(answer, c.accepted);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(stillOpen, !c.accepted);
        std::vector<CString> expected;
        for (UINT id : c.messages)
            expected.push_back(AfxLoadString(id));
        EXPECT_EQ(f.BoxesSince(before), expected);
        if (c.accepted) {
            EXPECT_EQ(options.targetPath, c.field);
        }
    }
    // The loop loads its expected texts from the same resources as the dialog, so it would not
    // notice a changed wording. This line pins the text itself.
    EXPECT_EQ(AfxLoadString(1134), "Le fichier résultat doit avoir l'extension .MLR");

    // "Nouveau modèle" drops the typed file; an empty dating name is refused.
    CTransformationMCDMLD options;
    options.targetPath = "/modeles/Ventes.mlr";
    // The options open on the file, and ticking the new model box before OK empties the stored
    // path.
    EXPECT_TRUE(f.Edit(options, [&](CDialog& d) {
        Check(d, D::IDC_NEW_MODEL, TRUE);
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_EQ(options.targetPath, "");
    const size_t before = f.driver.MessageBoxes().size();
    CWnd* focus = nullptr;
    CWnd* datingEdit = nullptr;
    EXPECT_FALSE(f.Edit(options, [&](CDialog& d) {
        d.SetDlgItemText(D::IDC_DATING_NAME, "");
        CUiTestDriver::Click(d, IDOK);
        datingEdit = d.GetDlgItem(D::IDC_DATING_NAME);
        // The focus may move only once pending messages are handled, so they are pumped until it
        // arrives, with a limit so that a failure does not hang the test.
        CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == datingEdit; }, 300);
        focus = CWnd::GetFocus();
        CUiTestDriver::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(f.BoxesSince(before), std::vector<CString>{AfxLoadString(1130)});
    // The dialog has closed by now, so the two pointers are compared as addresses and must not be
    // dereferenced.
    EXPECT_EQ(focus, datingEdit);
}

TEST(LogicalModelGenerationDialog, ThresholdsAreReadAsNumbersAndZeroShowsEmpty)
{
    Fixture f;
    struct Case {
        const char* index;
        const char* multivalued;
        DWORD indexRead;
        int multivaluedRead;
    };
    // Reading stops at the first character that is not a digit: "12ab" gives 12, while "x" and an
    // empty edit give 0. A negative index threshold also becomes 0. Ten digits are cut to nine, so
    // "1234567890" gives 123456789.
    const Case cases[] = {
        {"-5", "7", 0, 7},
        {"12ab", "x", 12, 0},
        {"abc", "", 0, 0},
        {"1234567890", "12", 123456789, 12}, // only the first nine characters count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CTransformationMCDMLD options;
        // Starting from 40 makes the expected zeros meaningful: they must have been read from the
        // edit, not left over.
        options.indexThreshold = 40;
        EXPECT_TRUE(f.Edit(options, [&](CDialog& d) {
            d.SetDlgItemText(D::IDC_INDEX_THRESHOLD, c.index);
            d.SetDlgItemText(D::IDC_MULTIVALUED_THRESHOLD, c.multivalued);
            CUiTestDriver::Click(d, IDOK);
        }));
        EXPECT_EQ(options.indexThreshold, c.indexRead);
        EXPECT_EQ(options.multivaluedThreshold, c.multivaluedRead);
    }
    CTransformationMCDMLD options;
    options.indexThreshold = 0;
    options.multivaluedThreshold = 0;
    // The question marks tell an edit that was read as empty from one that was never read.
    CString index = "?", multivalued = "?";
    f.Edit(options, [&](CDialog& d) {
        index = d.GetDlgItemText(D::IDC_INDEX_THRESHOLD);
        multivalued = d.GetDlgItemText(D::IDC_MULTIVALUED_THRESHOLD);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(index, "");
    EXPECT_EQ(multivalued, "");
}

TEST(LogicalModelGenerationDialog, WithoutAConceptualProfileTheDialogSaysSoAndCancels)
{
    Fixture f;
    CTransformationMCDMLD options;
    // Just the kind 1 profiles go. "Logique" stays, so the frame's list is not empty, but it holds
    // nothing the dialog can offer.
    for (const char* name : {"Cohérence", "Contrôle passage au logique"}) {
        CControle* profile = f.frame.profiles.FindControle(name, 1);
        // The profile leaves the list before it is deleted, otherwise the list would keep a
        // pointer to freed memory.
        f.frame.profiles.Remove(profile);
        delete profile;
    }
    const size_t before = f.driver.MessageBoxes().size();
    // The action clicks nothing, so the call returns because the dialog cancels itself after its
    // message.
    EXPECT_FALSE(f.Edit(options, [](CDialog&) {}));
    EXPECT_EQ(f.BoxesSince(before), std::vector<CString>{AfxLoadString(1128)});
    EXPECT_EQ(options.checkProfile, nullptr);
}

TEST(LogicalModelGenerationDialog, KeptCharacteristicsAreChosenInTheirOwnDialog)
{
    Fixture f;
    CTransformationMCDMLD options;
    options.keepChanges = 1;
    options.targetPath = "/modeles/Ventes.mlr";
    std::vector<CString> lines;
    std::vector<int> checks;
    // "&Sauf..." then Cancel: untouched; then OK without a change: the same flags.
    auto except = [&](CDialog& d, std::function<void(CDialog&)> inner) {
        // The inner action is registered before the click, since the click opens the second dialog
        // and comes back after that one has closed.
        f.driver.OnDialog(C::IDD, std::move(inner));
        CUiTestDriver::Click(d, D::IDC_EXCEPT);
    };
    EXPECT_TRUE(f.Edit(options, [&](CDialog& d) {
        except(d, [&](CDialog& c) {
            auto* list = static_cast<CCheckTreeListBox*>(c.GetDlgItem(C::IDC_CHARACTERISTICS));
            for (int i = 0; i < list->GetCount(); ++i) {
                lines.push_back(list->GetItem(i)->m_strText);
                checks.push_back(list->GetItem(i)->m_nCheck);
                // Each line is ticked after its state was recorded. The Cancel that follows must
                // throw these ticks away, or the flags compared with the defaults below would
                // differ.
                list->GetItem(i)->m_nCheck = 1;
            }
            CUiTestDriver::Click(c, IDCANCEL);
        });
        except(d, [&](CDialog& c) { CUiTestDriver::Click(c, IDOK); });
        CUiTestDriver::Click(d, IDOK);
    }));
    // The loop below indexes both vectors up to 30, so a wrong count must stop the test first.
    ASSERT_EQ(lines.size(), 31u);
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(lines[i], GetDLLText(12500 + i)) << i;
        EXPECT_EQ(checks[i], i == 6 || i == 7 ? 1 : 0) << i;
    }
    CTransformationMCDMLD defaults;
    ASSERT_EQ(options.updatedCharacteristics.GetSize(), 31);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(options.updatedCharacteristics[i], defaults.updatedCharacteristics[i]) << i;

    // Lines changed and OK: the flags follow, but only once the options are accepted.
    auto toggle = [&](CDialog& d) {
        except(d, [&](CDialog& c) {
            auto* list = static_cast<CCheckTreeListBox*>(c.GetDlgItem(C::IDC_CHARACTERISTICS));
            list->GetItem(6)->m_nCheck = 0;
            list->GetItem(30)->m_nCheck = 1;
            CUiTestDriver::Click(c, IDOK);
        });
    };
    // The inner dialog is accepted but the outer one is cancelled, so flags 6 and 30 keep their
    // old values 1 and 0. The outer dialog holds the inner choice until its own OK.
    EXPECT_FALSE(f.Edit(options, [&](CDialog& d) {
        toggle(d);
        CUiTestDriver::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(options.updatedCharacteristics[6], 1);
    EXPECT_EQ(options.updatedCharacteristics[30], 0);
    EXPECT_TRUE(f.Edit(options, [&](CDialog& d) {
        toggle(d);
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_EQ(options.updatedCharacteristics[6], 0);
    EXPECT_EQ(options.updatedCharacteristics[7], 1);
    EXPECT_EQ(options.updatedCharacteristics[30], 1);
}

TEST(LogicalModelGenerationDialog, BothDialogsLookAsReviewed)
{
    Fixture f;
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    CTransformationMCDMLD options;
    // Keeping changes, a destination file and an index threshold give the picture a filled state:
    // with a new model several controls would be greyed, and a threshold of 0 would show as empty.
    options.keepChanges = 1;
    options.targetPath = "/modeles/Commandes.mlr";
    options.indexThreshold = 1000;
    f.Edit(options, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-5079.png", 96, 60, &why)) << why;
        // The second dialog opens from within the first, so its action is registered here, after
        // the first has been compared and before the click that opens it.
        f.driver.OnDialog(C::IDD, [&](CDialog& c) {
            std::string cwhy;
            EXPECT_TRUE(CUiTestDriver::MatchesReference(c, data + "dialog-20329.png", 96, 60, &cwhy)) << cwhy;
            CUiTestDriver::Click(c, IDCANCEL);
        });
        CUiTestDriver::Click(d, D::IDC_EXCEPT);
        // Runs once the inner dialog has closed, and ends the outer one without storing anything
        // in the options.
        CUiTestDriver::Click(d, IDCANCEL);
    });
}
