// The preference sheets of the model kinds: the pages' checks, and the
// document's commands that copy a record into a sheet and back.

#include "records/ModelOptions.h"
#include "dialogs/options/DialogPreferences.h"
#include "dialogs/WindowDialogHost.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {


// Drives the preference sheets through a test driver: a callback registered under the sheet's id
// edits controls and clicks a button while the modal call runs, and the test then checks messages,
// page members or option records. The callback must be registered before the sheet opens, because
// the modal call returns only once the sheet has closed. Some tests fill the page members and call
// DoModal themselves; others run a document command, which copies its record into the sheet and
// back and needs the dialog host installed. Tests that open a sheet first isolate the settings,
// since some commands save new defaults there.
void SetText(CPropertyPage* page, UINT id, const char* text) { page->SetDlgItemText(static_cast<int>(id), text); }

// Clicks first and looks afterwards, so the page sees at least one click even when the button
// already has the wanted state. A check box that was already on goes off with the first click and
// on again with the second.
void Check(CPropertyPage* page, UINT id, bool on)
{
    CUiTestDriver::Click(*page, id);
    if ((page->IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED) != on)
        CUiTestDriver::Click(*page, id);
}

// The program's dialog host, installed while it lives: the model's options
// commands open the sheet through it.
struct InstalledDialogHost {
    CWindowDialogHosts hosts;
};

// Carries just a type code and a name, which is enough for a document to accept it and for the
// renaming to act on it.
class CNamed : public CMessageObject {
public:
    explicit CNamed(const CString& name)
    {
        SetTypeCode(1);
        m_strName = name;
    }
};

} // namespace

TEST(ModelPreferences, PagesRefuseWrongEntriesAndKeepTheSheetOpen)
{
    vtest::IsolatedSettings settings;
    // Each row makes one edit on one page of a sheet that is otherwise valid, so the message can
    // be traced to that edit. Name and alias rows come in pairs, with a separate message for each
    // page.
    const struct {
        const char* what;
        UINT page;
        std::function<void(CPropertyPage*)> edit;
        int message;       // base-library message shown, 0 for none
        bool accepted;     // OK closes the sheet
    } cases[] = {
        {"name length 0", 20334, [](CPropertyPage* p) { SetText(p, 217, "0"); }, 40030, false},
        {"name length 1000", 20334, [](CPropertyPage* p) { SetText(p, 217, "1000"); }, 40030, false},
        {"alias length 0", 20335, [](CPropertyPage* p) { SetText(p, 222, "0"); }, 40031, false},
        {"alias length 1000", 20335, [](CPropertyPage* p) { SetText(p, 222, "1000"); }, 40031, false},
        {"allowed and forbidden",
         20334,
         [](CPropertyPage* p) {
             // The shared character is b. The replacement "_" is missing from "ab" as well, yet
             // 40033 is expected and not 40037, so the overlap has to be checked before the
             // replacement.
             Check(p, 8267, true);
             SetText(p, 8246, "ab");
             SetText(p, 215, "b\\/:.");
         },
         40033, false},
        {"alias allowed and forbidden",
         20335,
         [](CPropertyPage* p) {
             // As on the name page, the overlap on b must be reported ahead of the replacement
             // missing from "ab", which would be 40038.
             Check(p, 8257, true);
             SetText(p, 8258, "ab");
             SetText(p, 220, "b\\/:");
         },
         40034, false},
        {"slash as replacement", 20334, [](CPropertyPage* p) { SetText(p, 216, "/"); }, 40035, false},
        {"slash as alias replacement", 20335, [](CPropertyPage* p) { SetText(p, 221, "/"); }, 40036, false},
        {"replacement not allowed",
         20334,
         [](CPropertyPage* p) {
             // The replacement is the "_" put in during the sheet's setup, and "ABC" does not
             // contain it.
             Check(p, 8267, true);
             SetText(p, 8246, "ABC");
         },
         40037, false},
        {"alias replacement not allowed",
         20335,
         [](CPropertyPage* p) {
             Check(p, 8257, true);
             SetText(p, 8258, "ABC");
         },
         40038, false},
        {"restricted set emptied but a replacement kept",
         20334,
         [](CPropertyPage* p) {
             // With a replacement still set, an emptied restricted set is refused, since "_" is
             // not in it. Without a replacement the page switches back to allowing every
             // character, as EmptiedSetAllowsAllAndAliasesMayKeepTheDot checks.
             Check(p, 8267, true);
             SetText(p, 8246, "");
         },
         40037, false},
        {"empty constraint name", 20333, [](CPropertyPage* p) { SetText(p, 212, ""); }, 40029, false},
        {"valid", 20336, [](CPropertyPage* p) { SetText(p, 8306, "12,3"); }, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new driver for each case starts with no recorded message boxes, so the counts below
        // concern this case alone.
        CUiTestDriver driver;
        CDialogPreferencesMCD sheet;
        sheet.m_ongletGeneral.m_strUniqueConstraintLabel = "UNI";
        // Gives both syntax pages valid values, leaving the case's edit as the one thing to
        // refuse. The alias set has no dot, because a dot is allowed in aliases but has to be
        // forbidden in names.
        for (COngletSyntaxe* page : {static_cast<COngletSyntaxe*>(&sheet.m_ongletSyntaxeNom),
                                     static_cast<COngletSyntaxe*>(&sheet.m_ongletSyntaxeAlias)}) {
            page->m_strForbidden = page == &sheet.m_ongletSyntaxeNom ? "\\/:." : "\\/:";
            page->m_strReplacement = "_";
            page->m_nMaxLength = 32;
        }
        CPropertyPage* faulty = nullptr;
        CPropertyPage* activeAfter = nullptr;
        driver.OnPropertySheet(20333, [&](CPropertySheet& s) {
            faulty = CUiTestDriver::ShowPage(s, c.page);
            // A failed assertion here leaves just the callback, not the test, so the checks after
            // DoModal still run.
            ASSERT_NE(faulty, nullptr);
            c.edit(faulty);
            CUiTestDriver::Click(s, IDOK);
            // The active page has to be read while the sheet is open; after DoModal the two
            // pointers are merely compared.
            activeAfter = s.GetActivePage();
        });
        const INT_PTR result = sheet.DoModal();
        EXPECT_EQ(result == IDOK, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(activeAfter, faulty); // the page stays in front
        }
        if (c.message == 0) {
            EXPECT_TRUE(driver.MessageBoxes().empty());
        } else {
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(c.message));
        }
    }
}

TEST(ModelPreferences, ForbiddenSetIsCompletedOnceThenOkPasses)
{
    vtest::IsolatedSettings settings;
    for (const bool aliases : {false, true}) {
        SCOPED_TRACE(aliases);
        CUiTestDriver driver;
        CDialogPreferencesMLDR sheet;
        COngletSyntaxe& page = aliases ? static_cast<COngletSyntaxe&>(sheet.m_ongletSyntaxeAlias)
                                       : static_cast<COngletSyntaxe&>(sheet.m_ongletSyntaxeNom);
        // Valid lengths on both pages leave the incomplete forbidden set as the one reason for OK
        // to be refused.
        sheet.m_ongletSyntaxeNom.m_nMaxLength = 32;
        sheet.m_ongletSyntaxeAlias.m_nMaxLength = 32;
        page.m_strForbidden = "+";
        const UINT forbiddenEdit = aliases ? 220 : 215;
        // The missing characters are appended after what the user typed: "+" becomes "+\/:." for
        // names and "+\/:" for aliases, which may contain a dot.
        const CString completed = aliases ? "+\\/:" : "+\\/:.";
        driver.OnPropertySheet(20337, [&](CPropertySheet& s) {
            CPropertyPage* shown = CUiTestDriver::ShowPage(s, aliases ? 20339 : 20338);
            CUiTestDriver::ShowPage(s, 20340); // the refusing page comes back to the front
            CUiTestDriver::Click(s, IDOK);
            EXPECT_EQ(s.GetActivePage(), shown);
            EXPECT_EQ(shown->GetDlgItemText(static_cast<int>(forbiddenEdit)), completed);
            // The first OK completes the set, warns and keeps the sheet open. The second finds the
            // set complete and passes silently, which is why the count is still 1 after DoModal.
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
            CUiTestDriver::Click(s, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(page.m_strForbidden, completed);
        CString text;
        text.Format(GetDLLText(10020), static_cast<LPCTSTR>(completed));
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, text);
    }
}

TEST(ModelPreferences, EmptiedSetAllowsAllAndAliasesMayKeepTheDot)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogPreferencesMGA sheet;
    // The name page starts restricted to "abc", so its edit for allowed characters is enabled. The
    // alias page is left on all characters, and its edit is disabled.
    sheet.m_ongletSyntaxeNom.m_nMaxLength = 32;
    sheet.m_ongletSyntaxeNom.m_strForbidden = "\\/:.";
    sheet.m_ongletSyntaxeNom.m_bAllChars = FALSE;
    sheet.m_ongletSyntaxeNom.m_strAllowed = "abc";
    sheet.m_ongletSyntaxeAlias.m_nMaxLength = 32;
    sheet.m_ongletSyntaxeAlias.m_strForbidden = "\\/:.";
    driver.OnPropertySheet(20330, [&](CPropertySheet& s) {
        CPropertyPage* names = CUiTestDriver::ShowPage(s, 20331);
        EXPECT_TRUE(names->GetDlgItem(8246)->IsWindowEnabled());
        SetText(names, 8246, "");
        CPropertyPage* aliases = CUiTestDriver::ShowPage(s, 20332);
        EXPECT_FALSE(aliases->GetDlgItem(8258)->IsWindowEnabled());
        // Takes the dot out of the alias set. OK must accept this as it stands, without completing
        // the set or showing a message.
        SetText(aliases, 220, "\\/:");
        CUiTestDriver::Click(s, IDOK);
        // OK has turned the empty restricted set into the choice of all characters, and the page's
        // controls already show it before the sheet is gone.
        EXPECT_EQ(names->IsDlgButtonChecked(8266), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(names->GetDlgItem(8246)->IsWindowEnabled());
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_TRUE(sheet.m_ongletSyntaxeNom.m_bAllChars);
    EXPECT_EQ(sheet.m_ongletSyntaxeAlias.m_strForbidden, CString("\\/:"));
}

TEST(ModelPreferences, TypeEntriesFormatAndParse)
{
    // A precision of -1 is left out of the text, while 0 is a real value and is written, as in
    // "10,0". A length of 0 or -1 gives an empty text whatever the precision: 0 with 2 shows
    // nothing.
    const struct {
        int length, precision;
        const char* text;
    } shown[] = {{32, -1, "32"}, {10, 2, "10,2"}, {10, 0, "10,0"}, {-1, -1, ""}, {0, 2, ""}};
    for (const auto& c : shown)
        EXPECT_EQ(COngletTypes::FormatEntry(c.length, c.precision), CString(c.text));
    // Characters other than digits and the first comma are skipped; the length keeps at most five
    // digits and the precision two. "8,1,2" therefore reads as 8 and 12. "1234567,8" is cut to
    // "1234567,", which gives length 12345 and no precision. Without a length the precision is
    // dropped too, so ",4" gives -1 and -1.
    const struct {
        const char* text;
        int length, precision;
    } read[] = {
        {"", -1, -1}, {"12", 12, -1}, {"12,3", 12, 3}, {"a1b2c", 12, -1}, {"1x2,3y", 12, 3},
        {"123456", 12345, -1}, {"5,123", 5, 12}, {",4", -1, -1}, {"7,", 7, -1}, {"8,1,2", 8, 12},
        {"1234567,8", 12345, -1}, // only the first 8 characters count
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.text);
        // No row expects 99, so an output that ParseEntry left untouched would fail the
        // comparison.
        int length = 99, precision = 99;
        COngletTypes::ParseEntry(c.text, length, precision);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(precision, c.precision);
    }
}

TEST(ModelPreferences, ConceptualCommandWritesBackWithoutDefaults)
{
    vtest::IsolatedSettings settings;
    InstalledDialogHost dialogs;
    CUiTestDriver driver;
    CMessageDoc doc;
    // A reference to the document's own record, so the checks after each command read what that
    // command wrote back.
    COptionsMCD& options = *doc.GetOptionsMCD();
    // Taken before the command overwrites the label, for the later comparison with a newly loaded
    // record.
    const CString defaultLabel = options.GetUniqueConstraintLabel();
    driver.OnPropertySheet(20333, [&](CPropertySheet& s) {
        CPropertyPage* general = CUiTestDriver::ShowPage(s, 20333);
        EXPECT_EQ(general->GetDlgItemText(212), defaultLabel);
        SetText(general, 212, "UQ");
        Check(general, 8952, false);
        CPropertyPage* names = CUiTestDriver::ShowPage(s, 20334);
        EXPECT_EQ(names->GetDlgItemText(217), CString("32"));
        SetText(names, 217, "20");
        Check(names, 8247, true); // upper case
        CPropertyPage* aliases = CUiTestDriver::ShowPage(s, 20335);
        Check(aliases, 8950, true);
        CPropertyPage* types = CUiTestDriver::ShowPage(s, 20336);
        EXPECT_EQ(types->GetDlgItemText(8306), CString("32"));   // A
        EXPECT_EQ(types->GetDlgItemText(8313), CString("10,2")); // DEC
        // The type index used in the checks below is the control id less 8306: 8306 is type 0,
        // 8313 is type 7 and 8328 is type 22.
        SetText(types, 8306, "40");
        SetText(types, 8313, "12,4");
        // An emptied entry comes back as -1 for both length and decimals, not as 0 and not as the
        // former value.
        SetText(types, 8328, "");
        CUiTestDriver::Click(s, IDOK);
    });
    doc.OnOptionsMCD();
    EXPECT_TRUE(driver.MessageBoxes().empty()); // a model without objects is never asked
    EXPECT_EQ(options.GetUniqueConstraintLabel(), CString("UQ"));
    EXPECT_FALSE(options.GetCheckDomains());
    EXPECT_EQ(options.GetNameMaxLength(), 20);
    EXPECT_TRUE(options.GetNameUpper());
    EXPECT_FALSE(options.GetNameLower());
    EXPECT_TRUE(options.GetAutoNames());
    EXPECT_EQ(options.GetTypeLength(0), 40);
    EXPECT_EQ(options.GetTypeLength(7), 12);
    EXPECT_EQ(options.GetTypeDecimals(7), 4);
    EXPECT_EQ(options.GetTypeLength(22), -1);
    EXPECT_EQ(options.GetTypeDecimals(22), -1);
    // Changing the options through the command does not mark the document as modified.
    EXPECT_FALSE(doc.IsModified());

    // Conceptual settings never become the defaults of new models.
    COptionsMCD fresh;
    // A new record loaded from the profile shows what the command saved as defaults: the length is
    // still 32, although the document now has 20.
    fresh.LoadFromProfile();
    EXPECT_EQ(fresh.GetUniqueConstraintLabel(), defaultLabel);
    EXPECT_EQ(fresh.GetNameMaxLength(), 32);

    // Cancel changes nothing.
    driver.OnPropertySheet(20333, [&](CPropertySheet& s) {
        SetText(CUiTestDriver::ShowPage(s, 20333), 212, "ZZ");
        CUiTestDriver::Click(s, IDCANCEL);
    });
    // The label must still be "UQ" from the first command, neither the discarded "ZZ" nor the
    // default.
    doc.OnOptionsMCD();
    EXPECT_EQ(options.GetUniqueConstraintLabel(), CString("UQ"));
}

TEST(ModelPreferences, ChangedNamingRulesOfferToRenameTheObjects)
{
    vtest::IsolatedSettings settings;
    InstalledDialogHost dialogs;
    // Each answer gets its own driver and document, so a rename under one cannot affect the other.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        CUiTestDriver driver;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer; });
        CMessageDoc doc;
        auto* object = new CNamed("A-B");
        ASSERT_TRUE(doc.AddObject(object));
        // Only the case rule: no question.
        driver.OnPropertySheet(20333, [&](CPropertySheet& s) {
            // "A-B" breaks the lower-case rule chosen here, yet it keeps its name and no question
            // is asked: a change of case rule alone does not start the renaming.
            Check(CUiTestDriver::ShowPage(s, 20334), 8248, true);
            CUiTestDriver::Click(s, IDOK);
        });
        doc.OnOptionsMCD();
        EXPECT_TRUE(driver.MessageBoxes().empty());
        EXPECT_TRUE(doc.GetOptionsMCD()->GetNameLower());
        EXPECT_EQ(object->GetName(), CString("A-B"));

        // A forbidden character more: the question, and the rule in any case.
        driver.OnPropertySheet(20333, [&](CPropertySheet& s) {
            CPropertyPage* names = CUiTestDriver::ShowPage(s, 20334);
            // Adds to the set the page already shows, so the other forbidden characters stay and
            // "-" is the one new rule that "A-B" breaks.
            SetText(names, 215, names->GetDlgItemText(215) + "-");
            // Takes back the lower-case rule saved by the first sheet, so that the expected name
            // can keep its capitals.
            Check(names, 8249, true);
            CUiTestDriver::Click(s, IDOK);
        });
        doc.OnOptionsMCD();
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(15807));
        EXPECT_EQ(driver.MessageBoxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        // The new set is stored whichever answer is given. The answer decides only about the
        // existing objects: on yes the "-" in "A-B" is replaced by "_", on no the name stays.
        EXPECT_NE(doc.GetOptionsMCD()->GetNameForbidden().Find('-'), -1);
        EXPECT_EQ(object->GetName(), CString(answer == IDYES ? "A_B" : "A-B"));
    }
}

TEST(ModelPreferences, LogicalAndProcessingSettingsBecomeTheDefaults)
{
    vtest::IsolatedSettings settings;
    InstalledDialogHost dialogs;
    CUiTestDriver driver;
    CMessageDoc doc;
    driver.OnPropertySheet(20337, [&](CPropertySheet& s) {
        CPropertyPage* general = CUiTestDriver::ShowPage(s, 20337);
        EXPECT_EQ(general->IsDlgButtonChecked(8902), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(general->IsDlgButtonChecked(8905), static_cast<UINT>(BST_CHECKED));
        // The choice is stored as a position within its group of buttons. 8900 is the first of its
        // group and gives 0; 8904 follows 8903 and gives 1.
        Check(general, 8900, true);
        Check(general, 8904, true);
        Check(general, 8953, false);
        CUiTestDriver::Click(s, IDOK);
    });
    doc.OnOptionsMLDR();
    COptionsMLDR& logical = *doc.GetOptionsMLDR();
    EXPECT_EQ(logical.GetAttributeChange(), 0);
    EXPECT_EQ(logical.GetObjectDeletion(), 1);
    EXPECT_FALSE(logical.GetForeignKeyIndex());
    EXPECT_TRUE(logical.GetPrimaryKeyIndex());
    EXPECT_TRUE(logical.GetTriggerDriver().IsEmpty()); // no driver installed here
    // Unlike the conceptual command, this one also saves to the profile, so a new record loads the
    // values just chosen.
    COptionsMLDR freshLogical;
    freshLogical.LoadFromProfile();
    EXPECT_EQ(freshLogical.GetAttributeChange(), 0);
    EXPECT_EQ(freshLogical.GetObjectDeletion(), 1);

    // OK without any change still keeps the processing settings as defaults.
    doc.GetOptionsMGA()->SetNameMaxLength(44);
    driver.OnPropertySheet(20330, [&](CPropertySheet& s) { CUiTestDriver::Click(s, IDOK); });
    doc.OnOptionsMGA();
    EXPECT_TRUE(driver.MessageBoxes().empty());
    COptionsMGA freshProcessing;
    freshProcessing.LoadFromProfile();
    EXPECT_EQ(freshProcessing.GetNameMaxLength(), 44);
}

TEST(ModelPreferences, PagesStartFromTheirOwnValues)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // No record is copied into this sheet, so the pages show the values they are constructed with.
    // They differ from a document's: here 8900 and 8903 are checked, where the command on a new
    // document shows 8902 and 8905.
    CDialogPreferencesMLDR sheet;
    EXPECT_EQ(sheet.GetPageCount(), 4);
    driver.OnPropertySheet(20337, [&](CPropertySheet& s) {
        CPropertyPage* general = s.GetActivePage();
        for (const UINT id : {8950u, 8900u, 8903u})
            EXPECT_EQ(general->IsDlgButtonChecked(static_cast<int>(id)), static_cast<UINT>(BST_CHECKED)) << id;
        for (const UINT id : {8952u, 8953u})
            EXPECT_EQ(general->IsDlgButtonChecked(static_cast<int>(id)), static_cast<UINT>(BST_UNCHECKED)) << id;
        CPropertyPage* names = CUiTestDriver::ShowPage(s, 20338);
        EXPECT_EQ(names->IsDlgButtonChecked(8266), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(names->IsDlgButtonChecked(8249), static_cast<UINT>(BST_CHECKED));
        // The entry is empty because no type length has been set on this page.
        EXPECT_EQ(CUiTestDriver::ShowPage(s, 20340)->GetDlgItemText(8306), CString());
        CUiTestDriver::Click(s, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(sheet.m_ongletGeneral.m_strTriggerDriver.IsEmpty());
    CDialogPreferencesMCD conceptual;
    EXPECT_TRUE(conceptual.m_ongletGeneral.m_strUniqueConstraintLabel.IsEmpty());
    EXPECT_TRUE(conceptual.m_ongletGeneral.m_bCheckDomains);
    EXPECT_FALSE(conceptual.m_ongletSyntaxeAlias.m_bAutoNames);
    EXPECT_FALSE(CDialogPreferencesMGA().m_ongletAffichage.m_bConfirmActivityLinks);
}
