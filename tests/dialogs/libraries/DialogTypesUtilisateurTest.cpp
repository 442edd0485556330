// The user types dialog: creating, modifying and deleting types on the
// working copy, the refusals (no name, a name taken in any case), the data
// type menu with the options' default sizes, "Plus..." with the counter, OK
// that saves pending edits first, writes the map back and propagates a
// changed definition in one undo block, and the import-mode instance.

#include "dialogs/general/DialogListeObjets.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/libraries/DialogTypesUtilisateur.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogTypesUtilisateur;
// In these three constants the data type is 365 plus the offset: 7 gives 372, 5 gives 370 and 11
// gives 376. The same offset is the index under which the options keep a type's default sizes, so
// the menu test subtracts kFirstTypeCommand to get it back.
constexpr UINT kDecimal = D::kFirstTypeCommand + 7; // "DEC", type 372
constexpr UINT kInteger = D::kFirstTypeCommand + 5; // "NS", type 370
constexpr UINT kDate = D::kFirstTypeCommand + 11;   // "D", type 376

// The cast is unchecked: the control with this id must exist and really be a CListBox.
CListBox& List(CDialog& d) { return *static_cast<CListBox*>(d.GetDlgItem(D::IDC_LIST)); }

// Reads the names from the CUserType objects behind the lines, not from the displayed text, in
// list order. These objects belong to the dialog's working copy, so a type just created counts
// here before OK has written anything to the model.
std::vector<std::string> Names(CDialog& d)
{
    std::vector<std::string> names;
    for (int line = 0; line < List(d).GetCount(); ++line)
        names.push_back(static_cast<CUserType*>(List(d).GetItemDataPtr(line))->m_strName.Bytes());
    return names;
}

// SetCurSel changes the selection without sending LBN_SELCHANGE, so the notification is sent by
// hand. Without it the dialog would not load the type's fields or switch its buttons.
void Select(CDialog& d, int line)
{
    List(d).SetCurSel(line);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_LIST, LBN_SELCHANGE));
}

// Writes all three fields on each call, so an empty string clears what an earlier call or a
// default size left there.
void Fields(CDialog& d, const char* name, const char* length, const char* precision)
{
    d.SetDlgItemText(D::IDC_NAME, name);
    d.SetDlgItemText(D::IDC_LENGTH, length);
    d.SetDlgItemText(D::IDC_PRECISION, precision);
}

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

// `settings` is declared first, so it is in place before the driver and the document are
// constructed and is destroyed after both. Each test starts with a fresh document that has no user
// types.
class UserTypesDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model kind decides which options object supplies the default sizes, so tests that
        // set sizes through GetOptionsMCD rely on this line.
        doc.SetModelKind(CMessageDoc::kConceptual);
        doc.SetInteractive(FALSE);
    }
    // Runs the dialog on the model; `act` works in it and ends it.
    // "Plus..." turns the counter on, starting at `start`.
    void CounterFromMoreTypes(CDialog& d, const char* start)
    {
        // Registered before the command is sent, because the second dialog opens and ends inside
        // SendMessage. `start` is captured as a bare pointer, so its text must still exist when
        // the handler runs; the callers pass literals.
        driver.OnDialog(CDialogTypeDonnee::IDD, [start](CDialog& more) {
            CUiTestDriver::Click(more, CDialogTypeDonnee::IDC_COUNTER);
            more.SetDlgItemText(CDialogTypeDonnee::IDC_COUNTER_START, start);
            CUiTestDriver::Click(more, IDOK);
        });
        d.SendMessage(WM_COMMAND, D::kMoreTypesCommand);
    }
    // Each call builds a new dialog, whose working copy starts from the types the document has at
    // that moment. The result is the id of the button that ended the dialog.
    INT_PTR Run(std::function<void(CDialog&)> act, BOOL importMode = FALSE)
    {
        driver.OnDialog(D::IDD, std::move(act));
        D dialog(nullptr, importMode, nullptr, &doc);
        return dialog.DoModal();
    }
    // Searches the document's map, not the dialog's working copy, so inside `act` it would still
    // show the state before OK. An unknown name gives null.
    CUserType* Type(const char* name) const { return doc.GetUserTypes()->FindByName(name); }
    std::vector<int> BoxesShown() const
    {
        // Each box is turned into the id of its text, or 0 for a text that is neither of the two.
        // An unexpected box thus adds an entry and fails the comparison instead of passing
        // unnoticed.
        std::vector<int> ids;
        for (const MessageBoxRequest& box : driver.MessageBoxes())
            ids.push_back(box.text == GetDLLText(38088) ? 38088 : box.text == AfxLoadString(1022) ? 1022 : 0);
        return ids;
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CMessageDoc doc;
};

} // namespace

TEST_F(UserTypesDialogTest, CreatesTypesAndRefusesAMissingOrTakenName)
{
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    const INT_PTR result = Run([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Types définis par l'utilisateur"));
        EXPECT_FALSE(d.GetDlgItem(D::IDC_IMPORT_LIST)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(D::IDC_L4G)->IsWindowVisible()) << "a conceptual model";
        EXPECT_EQ(LOWORD(d.GetDefID()), static_cast<WORD>(IDOK)) << "nothing typed";
        Fields(d, "MONTANT", "", "");
        // The default button is what Enter presses: typing a name moves it from OK to Create, and
        // selecting an existing type later moves it to Modify.
        EXPECT_EQ(LOWORD(d.GetDefID()), static_cast<WORD>(D::IDC_CREATE)) << "a name typed";
        d.SendMessage(WM_COMMAND, kDecimal);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE_LABEL), CString("DEC"));
        // Choosing a type in the menu can fill length and precision from the options, so the
        // fields are written again after the command.
        Fields(d, "MONTANT", "12", "2");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        // The empty name brings up box 1022. "montant" then brings up 38088, because MONTANT
        // exists and case does not make a name different. Neither click adds a line to the list.
        Fields(d, "", "", "");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        Fields(d, "montant", "5", "");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), CString("montant")) << "the refused fields stay";
        Fields(d, "CODE", "", "");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        EXPECT_EQ(Names(d), (std::vector<std::string>{"CODE", "MONTANT"}));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), CString("")) << "a new empty type follows";
        EXPECT_TRUE(Enabled(d, D::IDC_CREATE));
        EXPECT_FALSE(Enabled(d, D::IDC_MODIFY));
        Select(d, 1);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString("12"));
        EXPECT_FALSE(Enabled(d, D::IDC_CREATE));
        EXPECT_TRUE(Enabled(d, D::IDC_MODIFY));
        EXPECT_TRUE(Enabled(d, D::IDC_VALUES));
        EXPECT_EQ(LOWORD(d.GetDefID()), static_cast<WORD>(D::IDC_MODIFY));
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(BoxesShown(), (std::vector<int>{1022, 38088}));
    ASSERT_NE(Type("MONTANT"), nullptr);
    EXPECT_EQ(Type("MONTANT")->m_wDataType, 372);
    EXPECT_EQ(Type("MONTANT")->m_strLength, CString("12"));
    EXPECT_EQ(Type("MONTANT")->m_strDecimals, CString("2"));
    EXPECT_NE(Type("MONTANT")->m_wCode, Type("CODE")->m_wCode);
    // Two types were created and two attempts refused, yet the last code is 2: a refused creation
    // uses up no code.
    EXPECT_EQ(doc.GetUserTypes()->GetLastCode(), 2);
}

TEST_F(UserTypesDialogTest, CancelLeavesTheModelsTypesAlone)
{
    Run([&](CDialog& d) {
        Fields(d, "MONTANT", "12", "2");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        // MONTANT exists in the working copy at this point. Only OK writes that copy back, so the
        // document still has 0 types afterwards.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(doc.GetUserTypes()->GetCount(), 0);
}

TEST_F(UserTypesDialogTest, OkSavesAPendingEditAndStaysOpenOnce)
{
    // Raised after the two OK clicks that save instead of closing, so a value of 1 shows that the
    // handler got past both. The third OK finds nothing pending and ends the dialog.
    int closes = 0;
    Run([&](CDialog& d) {
        Fields(d, "MONTANT", "12", "2");
        CUiTestDriver::Click(d, IDOK);
        EXPECT_EQ(Names(d), std::vector<std::string>{"MONTANT"}) << "OK created the typed type";
        Select(d, 0);
        // The edit is left in the field without a click on Modify; the next OK has to store it in
        // the selected type.
        d.SetDlgItemText(D::IDC_LENGTH, "15");
        CUiTestDriver::Click(d, IDOK);
        EXPECT_EQ(static_cast<CUserType*>(List(d).GetItemDataPtr(0))->m_strLength, CString("15"));
        ++closes;
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Type("MONTANT")->m_strLength, CString("15"));
}

TEST_F(UserTypesDialogTest, TypeMenuTakesTheOptionsDefaultsOfTheModelKind)
{
    struct Case {
        WORD kind;
        UINT command;
        int length, decimals;
        const char* lengthShown;
        const char* precisionShown;
    };
    // A length or precision of -1 means no default and leaves the field empty. In the last case
    // the precision is 3 but the length is -1, and both fields stay empty: without a length the
    // precision is not shown either.
    const Case cases[] = {
        {CMessageDoc::kLogical, kInteger, 9, -1, "9", ""},
        {CMessageDoc::kConceptual, kDecimal, 10, 3, "10", "3"},
        {CMessageDoc::kConceptual, kDecimal, -1, 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        doc.SetModelKind(c.kind);
        // The sizes must go into the options object of the kind just set, since the dialog reads
        // the one that matches the model. Both values are set on every pass, so the 10 stored at
        // index 7 by the second case does not leak into the third.
        CTypeSizes* sizes = c.kind == CMessageDoc::kLogical ? static_cast<CTypeSizes*>(doc.GetOptionsMLDR())
                                                            : static_cast<CTypeSizes*>(doc.GetOptionsMCD());
        const int index = static_cast<int>(c.command - D::kFirstTypeCommand);
        sizes->SetTypeLength(index, c.length);
        sizes->SetTypeDecimals(index, c.decimals);
        Run([&](CDialog& d) {
            d.SendMessage(WM_COMMAND, c.command);
            EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString(c.lengthShown));
            EXPECT_EQ(d.GetDlgItemText(D::IDC_PRECISION), CString(c.precisionShown));
            CUiTestDriver::Click(d, IDCANCEL);
        });
    }
}

TEST_F(UserTypesDialogTest, CounterFromMoreTypesTurnsADateIntoAnIntegerAndIsKeptByModify)
{
    // Index 5 is the integer type. The counter turns the date into an integer, so these sizes, 4
    // and 0, are the ones that should appear, not those of the date at index 11.
    doc.GetOptionsMCD()->SetTypeLength(5, 4);
    doc.GetOptionsMCD()->SetTypeDecimals(5, 0);
    Run([&](CDialog& d) {
        Fields(d, "NUMERO", "", "");
        d.SendMessage(WM_COMMAND, kDate);
        CUiTestDriver::Click(d, D::IDC_CREATE);
        Select(d, 0);
        CounterFromMoreTypes(d, "100");
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE_LABEL), CString("Compteur (NS)"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString("4"));
        // Modify stores the counter in the selected type, so the OK after it has no pending edit
        // to save and closes at once.
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        CUiTestDriver::Click(d, IDOK);
    });
    const CUserType* type = Type("NUMERO");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->m_wDataType, 370);
    EXPECT_EQ(type->m_dwCounter, 1u);
    EXPECT_EQ(type->m_lInitialValue, 100);
}

TEST_F(UserTypesDialogTest, OkSavesACounterChangedAloneBeforeItCloses)
{
    // Starts as TRUE so that the check after Run also fails if the handler stops before reaching
    // the first OK.
    BOOL closedAtFirstOk = TRUE;
    Run([&](CDialog& d) {
        Fields(d, "NUMERO", "6", "0");
        d.SendMessage(WM_COMMAND, kInteger);
        CUiTestDriver::Click(d, D::IDC_CREATE);
        Select(d, 0);
        // Only the counter changes: type, length and precision stay as they were.
        CounterFromMoreTypes(d, "100");
        CUiTestDriver::Click(d, IDOK);
        // Visibility tells whether OK ended the dialog. The second click is made only while it is
        // still open, otherwise Run would not return.
        closedAtFirstOk = !d.IsWindowVisible();
        if (!closedAtFirstOk)
            CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_FALSE(closedAtFirstOk) << "the changed type is saved first";
    const CUserType* type = Type("NUMERO");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->m_wDataType, 370);
    EXPECT_EQ(type->m_dwCounter, 1u);
    EXPECT_EQ(type->m_lInitialValue, 100);
}

TEST_F(UserTypesDialogTest, ChangedTypeIsPassedOnToItsPropertiesInOneUndo)
{
    vtest::ConceptualBuilder build{doc};
    CEntite* order = build.Entity("COMMANDE", {"NUM"});
    CPropriete* total = build.Property(order, "TOTAL");
    CPropriete* tax = build.Property(order, "TVA");
    auto* money = new CUserType;
    money->m_wCode = 1;
    money->m_strName = "MONTANT";
    money->m_wDataType = 372;
    money->m_strLength = "12";
    money->m_strDecimals = "2";
    doc.GetUserTypes()->AddType(money);
    // The code 1 was given by hand, so the last code is brought into step with it.
    doc.GetUserTypes()->SetLastCode(1);
    for (CPropriete* property : {total, tax}) {
        // SetUserType stores only the link by code; ApplyToItem copies type, length and decimals.
        // Both properties therefore start with length 12, the value the undo has to bring back.
        property->SetUserType(1);
        money->ApplyToItem(property);
    }
    // Empties the history of the setup steps, so the undo block examined below can only come from
    // the dialog.
    doc.ClearUndo();

    std::vector<CString> listed;
    CString question;
    // This list opens while OK is being handled in the types dialog, so its handler has to be
    // registered before Run. It shows one line for each property that uses the changed type, here
    // TOTAL and TVA.
    driver.OnDialog(CDialogListeObjets::IDD, [&](CDialog& list) {
        auto* box = static_cast<CListBox*>(list.GetDlgItem(CDialogListeObjets::IDC_SINGLE));
        for (int line = 0; line < box->GetCount(); ++line) {
            CString text;
            box->GetText(line, text);
            listed.push_back(text);
        }
        question = list.GetWindowText();
        CUiTestDriver::Click(list, IDOK);
    });
    Run([&](CDialog& d) {
        Select(d, 0);
        d.SetDlgItemText(D::IDC_LENGTH, "15");
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_EQ(question, GetDLLText(10167));
    EXPECT_EQ(total->GetLength(), 15);
    EXPECT_EQ(tax->GetLength(), 15);
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), 38092);
    // A single Undo has to take both properties from 15 back to 12, which proves that the changes
    // share one block.
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(total->GetLength(), 12);
    EXPECT_EQ(tax->GetLength(), 12);
}

TEST_F(UserTypesDialogTest, DeletedTypeLeavesItsDefinitionOnItsProperties)
{
    vtest::ConceptualBuilder build{doc};
    CPropriete* total = build.Property(build.Entity("COMMANDE", {"NUM"}), "TOTAL");
    auto* money = new CUserType;
    money->m_wCode = 1;
    money->m_strName = "MONTANT";
    money->m_wDataType = 372;
    money->m_strLength = "12";
    money->m_strDecimals = "2";
    doc.GetUserTypes()->AddType(money);
    // Only the link is set and the test does not call ApplyToItem. The 372 and 12 checked at the
    // end therefore have to come from the type the property was linked to, although that type is
    // gone by then.
    total->SetUserType(1);
    // Deletion asks first; IDYES lets it go through.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    Run([&](CDialog& d) {
        Select(d, 0);
        CUiTestDriver::Click(d, D::IDC_DELETE);
        EXPECT_EQ(List(d).GetCount(), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(doc.GetUserTypes()->GetCount(), 0);
    EXPECT_EQ(total->GetUserType(), 0);
    EXPECT_EQ(total->GetDataType(), 372u);
    EXPECT_EQ(total->GetLength(), 12);
}

TEST_F(UserTypesDialogTest, ImportModeHandsTheSelectedTypesOver)
{
    for (const char* name : {"CODE", "MONTANT", "DATE_ISO"}) {
        auto* type = new CUserType;
        // Takes the next code and stores it as the last one, giving 1, 2 and 3 for the three
        // names.
        type->m_wCode = static_cast<WORD>(doc.GetUserTypes()->GetLastCode() + 1);
        type->m_strName = name;
        doc.GetUserTypes()->SetLastCode(type->m_wCode);
        doc.GetUserTypes()->AddType(type);
    }
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto& list = *static_cast<CListBox*>(d.GetDlgItem(D::IDC_IMPORT_LIST));
        EXPECT_TRUE(list.IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(D::IDC_LIST)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(D::IDC_CREATE)->IsWindowVisible());
        EXPECT_FALSE(Enabled(d, D::IDC_NAME));
        EXPECT_EQ(d.GetDlgItemText(IDOK), GetDLLText(10807));
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), CString("Fermer"));
        list.SetSel(0); // CODE
        list.SetSel(2); // MONTANT
        CUiTestDriver::Click(d, IDOK);
    });
    // Built here instead of through Run, because m_chosenTypes is read after DoModal has returned
    // and the object must still exist then.
    D dialog(nullptr, TRUE, nullptr, &doc);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_chosenTypes.GetCount(), 2);
    EXPECT_NE(dialog.m_chosenTypes.FindByName("CODE"), nullptr);
    EXPECT_NE(dialog.m_chosenTypes.FindByName("MONTANT"), nullptr);
    EXPECT_EQ(doc.GetUserTypes()->GetCount(), 3) << "the source model keeps its types";
}

TEST_F(UserTypesDialogTest, LooksAsReviewed)
{
    // The first element names std::tuple, which lets the bare braces of the other two convert to
    // the same type.
    for (auto [name, type, length, decimals] :
         {std::tuple{"MONTANT", 372, "12", "2"}, {"CODE_POSTAL", 365, "5", ""}, {"LIBELLE", 366, "50", ""}}) {
        auto* userType = new CUserType;
        userType->m_wCode = static_cast<WORD>(doc.GetUserTypes()->GetLastCode() + 1);
        doc.GetUserTypes()->SetLastCode(userType->m_wCode);
        userType->m_strName = name;
        userType->m_wDataType = static_cast<WORD>(type);
        userType->m_strLength = length;
        userType->m_strDecimals = decimals;
        doc.GetUserTypes()->AddType(userType);
    }
    Run([&](CDialog& d) {
        Select(d, 1);
        std::string why;
        const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-25244.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}
