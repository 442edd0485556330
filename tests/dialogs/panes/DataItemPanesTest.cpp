// The definition panes of attributes, properties and informations: the data
// type menu and the "Type de donnée" dialog edit a working copy that only a
// commit writes, in one undo step; values that a new type or length no longer
// fits are confirmed before they go; the identifier rule of properties; the
// columns of SQL views.

#include "diagram/ViewerFigures.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "dialogs/panes/DataItemPanes.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "records/ModelOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using Mouse = CUiTestDriver::Mouse;

// Fixture shared by the tests below. The panes a test makes are locals of its body, so they go
// before the document and the parent window that they point to. A test that needs a second
// document makes its own and has to clear that one's modified flag itself.
class DataItemPaneTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so no test works on a parent window
    // that could not be made.
    void SetUp() override
    {
        // The parent carries WS_VISIBLE because IsWindowVisible answers for a child together with
        // its ancestors: under a hidden parent, each check that a control shows would fail.
        ASSERT_TRUE(parent.CreateEx(0, "STATIC", "Fenêtre", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 640, 200),
                                    nullptr, 0));
    }
    // The pane's window on the test's parent, showing `object`.
    template <class Pane> std::unique_ptr<Pane> Show(CMessageObject* object)
    {
        // Building the object may have marked the document as modified. Clearing the flag here
        // lets a later IsModified speak for the pane alone.
        doc.SetModifiedFlag(FALSE);
        auto pane = std::make_unique<Pane>();
        EXPECT_TRUE(pane->CreatePane(&parent));
        pane->ShowWindow(SW_SHOW);
        // The object comes after CreatePane, once the controls that show its values exist.
        pane->SetObject(object, nullptr);
        return pane;
    }
    // Sends the command as a menu does, with a zero lParam. SendMessage returns after the pane has
    // handled it, dialogs included, so the controls can be read on the next line.
    static void Choose(CWnd& pane, UINT command) { pane.SendMessage(WM_COMMAND, command, 0); }
    // The position in the history stays at 0 while a test builds its objects through the helpers,
    // so the first commit that writes something brings it to 1.
    int UndoSteps() const { return doc.GetUndoHistory().GetPosition(); }

    CWnd parent;
    CMessageDoc doc;
};

// Type 1 makes an entity and type 2 a relationship, as the group texts "Liée à l'entité" and "Liée
// à la relation" show further down. The object is handed to the document and not deleted by the
// tests.
CConceptualData* AddOwner(CMessageDoc& doc, const char* name, WORD type)
{
    auto* owner = new CConceptualData;
    owner->SetTypeCode(type);
    owner->SetName(name);
    doc.AddObject(owner);
    return owner;
}

// The stored name carries the owner's in front, so "CODE" on CLIENT becomes "CLIENT.CODE", while
// the pane shows the short part. The length of 10 is what the tests find in box 215.
CPropriete* AddProperty(CMessageDoc& doc, CConceptualData* owner, const char* name)
{
    auto* property = new CPropriete;
    property->SetName(owner->GetName() + "." + name);
    property->SetLength(10);
    doc.AddObject(property);
    // The link is made on both sides: the property learns its owner for the group text and the
    // name check, and the owner lists the property.
    property->SetOwnerCode(owner);
    owner->InsertProperty(-1, property);
    return property;
}

} // namespace

TEST_F(DataItemPaneTest, TheCatalogueMakesTheThreePanes)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    // The temporary unique_ptr lives to the end of the full expression, so the pane still exists
    // during the cast and is deleted right after it. A pane of another class gives null and fails
    // the check.
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CPaneAttribut, std::unique_ptr<PropertyPane>(MakePropertyPane(5066, nullptr)).get()));
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CPanePropriete, std::unique_ptr<PropertyPane>(MakePropertyPane(111, nullptr)).get()));
    EXPECT_TRUE(
        DYNAMIC_DOWNCAST(CPaneInformation, std::unique_ptr<PropertyPane>(MakePropertyPane(25731, nullptr)).get()));
}

TEST_F(DataItemPaneTest, MenuTypesTakeTheModelDefaultsAndOnlyTheCommitWritesThem)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    // Gives type 5 a default length of 9, which differs from the attribute's own 10, so that the
    // first step below can tell which of the two was used.
    doc.GetOptionsMLDR()->SetTypeLength(5, 9); // "Entier"
    CTable* table = vtest::AddTable(doc, "CLIENT");
    CAttribut* attribute = vtest::AddAttribute(doc, table, "NUM", 10);
    auto pane = Show<CPaneAttribut>(attribute);
    // The stored type 365 reads "A". It has no decimals, so box 216 is empty rather than "0".
    EXPECT_EQ(pane->GetDlgItemText(CPaneAttribut::kTypeLabel), "A");
    EXPECT_EQ(pane->GetDlgItemText(215), "10");
    EXPECT_EQ(pane->GetDlgItemText(216), "");
    EXPECT_EQ(pane->GetDlgItemText(356), "Lié à la table CLIENT");

    // One choice in the menu and what the three controls must show after it. A null `typed` leaves
    // the length box as the previous step left it.
    struct Step {
        UINT command;
        const char* typed; // put in "Lg" before the choice, when given
        const char* label;
        const char* length;
        const char* decimals;
    };
    // The steps build on one another. A to NS replaces 10 by the default 9; NS again keeps the
    // typed 7; DEC brings its own 10 and 2; going back to A gives 32 and not the 10 still stored
    // in the attribute, since a change of type does not go back to the object.
    const Step steps[] = {
        {9605, nullptr, "NS", "9", ""},   // "Entier": the logical model's default, no decimals
        {9605, "7", "NS", "7", ""},       // the same type again keeps what was typed
        {9607, nullptr, "DEC", "10", "2"}, // "Décimal"
        {9600, nullptr, "A", "32", ""},
    };
    for (const Step& s : steps) {
        // The text goes in before the command, so the pane has to read the box again when the
        // choice arrives; otherwise the typed 7 would be lost.
        if (s.typed)
            pane->SetDlgItemText(215, s.typed);
        Choose(*pane, s.command);
        EXPECT_EQ(pane->GetDlgItemText(CPaneAttribut::kTypeLabel), s.label) << s.command;
        EXPECT_EQ(pane->GetDlgItemText(215), s.length) << s.command;
        EXPECT_EQ(pane->GetDlgItemText(216), s.decimals) << s.command;
    }
    // The last step left the pane on "A", the stored type. Choosing DEC makes the working copy
    // differ again, so the two checks that follow mean something.
    Choose(*pane, 9607);
    EXPECT_EQ(attribute->GetDataType(), 365u) << "nothing written before the commit";
    EXPECT_FALSE(doc.IsModified());

    ASSERT_EQ(pane->Commit(1), 1);
    // 372 is the stored code behind "DEC". Length and decimals go in with it, 10 and 2 as the menu
    // choice proposed them.
    EXPECT_EQ(attribute->GetDataType(), 372u);
    EXPECT_EQ(attribute->GetLength(), 10);
    EXPECT_EQ(attribute->GetDecimals(), 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), 1);

    // A commit without changes adds no step.
    ASSERT_EQ(pane->Commit(1), 1);
    // The pane compares with what the first commit wrote, so the same DEC 10,2 counts as no
    // change.
    EXPECT_EQ(UndoSteps(), 1);

    // One undo takes back type and decimals together, which shows that they were written in the
    // same step.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(attribute->GetDataType(), 365u);
    EXPECT_EQ(attribute->GetDecimals(), 0);
}

TEST_F(DataItemPaneTest, TheTypeButtonDropsTheDataTypeMenuBesideItself)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* table = vtest::AddTable(doc, "CLIENT");
    auto pane = Show<CPaneAttribut>(vtest::AddAttribute(doc, table, "NUM", 10));
    CWnd* button = pane->GetDlgItem(CPaneAttribut::kTypeButton);
    ASSERT_NE(button, nullptr);
    CPoint droppedAt;
    // Stands in for the tracking of the popup menu: it notes where the menu would open and returns
    // a command as if the user had picked it. Without it the test would wait for a real choice.
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu&, UINT, CPoint at, CWnd*) {
        droppedAt = at;
        return 9606u; // "Entier &Long"
    });
    CUiTestDriver::SendMouse(*button, Mouse::LeftDown, CPoint(3, 3));
    CUiTestDriver::SendMouse(*button, Mouse::LeftUp, CPoint(3, 3));
    // The hook holds a reference to the local `droppedAt`, so the previous one is put back before
    // that variable goes out of scope.
    AfxSetTrackPopupMenuHook(previous);
    // The choice arrives once the menu has closed.
    CUiTestDriver::PumpUntil([&] { return pane->GetDlgItemText(CPaneAttribut::kTypeLabel) == "N"; }, 2000);
    CRect rect;
    button->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, the same as the hook received. The menu opens at the
    // top right corner of the button and so does not cover it.
    EXPECT_EQ(droppedAt, CPoint(rect.right, rect.top));
    EXPECT_EQ(pane->GetDlgItemText(CPaneAttribut::kTypeLabel), "N");
}

TEST_F(DataItemPaneTest, MoreTypesAppliesTheCounterRuleAndCancelChangesNothing)
{
    doc.SetModelKind(CMessageDoc::kConceptual);
    CConceptualData* entity = AddOwner(doc, "CLIENT", 1);
    CPropriete* property = AddProperty(doc, entity, "CODE");
    auto pane = Show<CPanePropriete>(property);
    EXPECT_EQ(pane->GetDlgItemText(356), "Liée à l'entité CLIENT");

    CUiTestDriver driver;
    // The handler is registered before the command is sent: the dialog runs inside Choose, which
    // does not return until the dialog has closed.
    driver.OnDialog(CDialogTypeDonnee::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, CDialogTypeDonnee::IDC_COUNTER);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Choose(*pane, 9623);
    // The counter box was ticked before Cancel, yet type and length read as before: the dialog's
    // state reaches the pane through OK alone.
    EXPECT_EQ(pane->GetDlgItemText(CPanePropriete::kTypeLabel), "A");
    EXPECT_EQ(pane->GetDlgItemText(215), "10");

    // A new handler is registered for the second opening. It ticks the counter again, because the
    // cancelled tick was not kept.
    driver.OnDialog(CDialogTypeDonnee::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, CDialogTypeDonnee::IDC_COUNTER);
        d.SetDlgItemText(CDialogTypeDonnee::IDC_COUNTER_START, "100");
        CUiTestDriver::Click(d, IDOK);
    });
    Choose(*pane, 9623);
    // A text type cannot stay under a counter. "A" with length 10 turns into NS with length 2, and
    // the label names the counter first and the type in brackets.
    EXPECT_EQ(pane->GetDlgItemText(CPanePropriete::kTypeLabel), "Compteur (NS)");
    EXPECT_EQ(pane->GetDlgItemText(215), "2");
    ASSERT_EQ(pane->Commit(1), 1);
    EXPECT_EQ(property->GetDataType(), 370u);
    EXPECT_EQ(property->GetLength(), 2);
    EXPECT_TRUE(property->IsCounter());
    // The initial value typed in the dialog travels through the working copy as well and reaches
    // the property at the commit.
    EXPECT_EQ(property->GetCounterInitialValue(), 100);

    // A numeric type keeps its own with a counter, without decimals; the other type stays.
    struct Case {
        UINT menu;
        BOOL otherType;
        const char* label;
        const char* decimals;
    };
    // Neither case ticks the counter box. The counter committed above outlives a new choice in the
    // menu, so "Compteur" stays in the label. DEC keeps its type but shows 0 decimals instead of
    // its usual 2.
    for (const Case& c : {Case{9607, FALSE, "Compteur (DEC)", "0"}, Case{9600, TRUE, "Compteur (GEO)", ""}}) {
        Choose(*pane, c.menu);
        // The handler captures the case by reference, which holds because the dialog opens and
        // closes within the same round of the loop.
        driver.OnDialog(CDialogTypeDonnee::IDD, [&](CDialog& d) {
            if (c.otherType) {
                CUiTestDriver::Click(d, CDialogTypeDonnee::IDC_OTHER_TYPE);
                d.SetDlgItemText(CDialogTypeDonnee::IDC_OTHER_TYPE_NAME, "GEO");
            }
            CUiTestDriver::Click(d, IDOK);
        });
        Choose(*pane, 9623);
        EXPECT_EQ(pane->GetDlgItemText(CPanePropriete::kTypeLabel), c.label);
        EXPECT_EQ(pane->GetDlgItemText(216), c.decimals);
    }
}

TEST_F(DataItemPaneTest, ValuesThatNoLongerFitAreConfirmedBeforeTheyGo)
{
    // None stands for a commit that is not allowed to ask; No and Yes are the replies to the
    // message box.
    enum class Answer { None, No, Yes };
    for (const Answer answer : {Answer::None, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // A document for each round hides the fixture's, so that values and undo history start
        // fresh. It is declared before the pane, which therefore goes first.
        CMessageDoc doc;
        doc.SetModelKind(CMessageDoc::kLogical);
        CTable* table = vtest::AddTable(doc, "CLIENT");
        CAttribut* attribute = vtest::AddAttribute(doc, table, "CODE", 10);
        // Against the later length of 4, "AB" and "XY" fit with 2 characters, while "ABCDEFGH"
        // with 8 and "XYZXYZ" with 6 do not. There is one value on each side among the plain
        // values and among the coded ones.
        attribute->SetMinValue("AB");
        attribute->SetDefaultValue("ABCDEFGH");
        attribute->AddCodedValue(new CValeurCodee("XY", "court"));
        attribute->AddCodedValue(new CValeurCodee("XYZXYZ", "long"));
        // Show clears the flag of the fixture's document, not of this local one, and the None
        // round relies on it being clear.
        doc.SetModifiedFlag(FALSE);
        auto pane = Show<CPaneAttribut>(attribute);
        EXPECT_EQ(pane->IsNameValid(), 1);
        pane->SetDlgItemText(215, "4");
        // Despite its name, the check covers the values too: the name has not changed, and the
        // shorter length alone turns the answer from 1 to 0.
        EXPECT_EQ(pane->IsNameValid(), 0);

        CUiTestDriver driver;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer == Answer::Yes ? IDYES : IDNO; });
        // The argument tells the commit whether it may ask the user. With 0 it has to decide
        // alone, and it refuses rather than drop values unasked.
        const int committed = pane->Commit(answer == Answer::None ? 0 : 1);
        if (answer == Answer::None) {
            EXPECT_EQ(committed, 0) << "a commit that cannot ask refuses";
            EXPECT_TRUE(driver.MessageBoxes().empty());
            EXPECT_EQ(attribute->GetLength(), 10);
            EXPECT_FALSE(doc.IsModified());
            continue;
        }
        EXPECT_EQ(committed, 1);
        // Two values no longer fit, the default and a coded one, yet a single question covers
        // both.
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].caption, "Contrôle des valeurs");
        EXPECT_EQ(attribute->GetLength(), 4) << "the length goes in either way";
        EXPECT_EQ(attribute->GetMinValue(), "AB");
        // Yes empties the default and removes the long coded value, leaving one of the two. No
        // keeps both values although they are longer than the new length.
        EXPECT_EQ(attribute->GetDefaultValue(), answer == Answer::Yes ? "" : "ABCDEFGH");
        EXPECT_EQ(attribute->GetCodedValueList().GetCount(), answer == Answer::Yes ? 1 : 2);
        EXPECT_EQ(doc.GetUndoHistory().GetPosition(), 1) << "values and definition in one step";
        // The undo brings back the length and the dropped values at once. After No there was just
        // the length to restore.
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(attribute->GetLength(), 10);
        EXPECT_EQ(attribute->GetDefaultValue(), "ABCDEFGH");
        EXPECT_EQ(attribute->GetCodedValueList().GetCount(), 2);
    }
}

TEST_F(DataItemPaneTest, ValuesAreNotCheckedWhenTheModelSaysSo)
{
    doc.SetModelKind(CMessageDoc::kConceptual);
    // With the option off, the default of 8 characters may stay on a property of length 2, and the
    // pane has nothing to confirm.
    doc.GetOptionsMCD()->SetCheckDomains(FALSE);
    CConceptualData* entity = AddOwner(doc, "CLIENT", 1);
    CPropriete* property = AddProperty(doc, entity, "CODE");
    property->SetDefaultValue("ABCDEFGH");
    auto pane = Show<CPanePropriete>(property);
    pane->SetDlgItemText(215, "2");
    EXPECT_EQ(pane->IsNameValid(), 1);
    CUiTestDriver driver;
    // This commit may not ask, and it still succeeds. With the check on, the same edit would be
    // refused, as the None round above shows.
    EXPECT_EQ(pane->Commit(0), 1);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(property->GetLength(), 2);
    EXPECT_EQ(property->GetDefaultValue(), "ABCDEFGH");
}

TEST_F(DataItemPaneTest, AnIdentifierIsMandatoryAndOnlyAnEntitysTopLevelPropertyMayBeOne)
{
    doc.SetModelKind(CMessageDoc::kConceptual);
    CConceptualData* entity = AddOwner(doc, "CLIENT", 1);
    CConceptualData* relationship = AddOwner(doc, "PASSER", 2);
    CPropriete* code = AddProperty(doc, entity, "CODE");
    CPropriete* phones = AddProperty(doc, entity, "TELS");
    // TELS belongs to the entity like CODE and differs in being repeated. That is enough to close
    // the identifier box.
    phones->SetRepeated(TRUE);
    CPropriete* date = AddProperty(doc, relationship, "DATE");

    struct Case {
        CPropriete* property;
        BOOL identifierEnabled;
        const char* group;
    };
    for (const Case& c : {Case{code, TRUE, "Liée à l'entité CLIENT"}, Case{phones, FALSE, "Liée à l'entité CLIENT"},
                          Case{date, FALSE, "Liée à la relation PASSER"}}) {
        SCOPED_TRACE(c.property->GetName().GetString());
        auto pane = Show<CPanePropriete>(c.property);
        // DATE is a plain property, but its owner is a relationship, so its box is closed as well.
        // Of the three, CODE alone can become an identifier.
        EXPECT_EQ(pane->GetDlgItem(CPanePropriete::kIdentifier)->IsWindowEnabled(), c.identifierEnabled);
        EXPECT_EQ(pane->GetDlgItemText(356), c.group);
        // No entity here is identified through a leg, so the relative mark stays hidden. The last
        // test of the file covers the case where it shows.
        EXPECT_FALSE(pane->GetDlgItem(CPanePropriete::kRelativeMark)->IsWindowVisible());
    }

    auto pane = Show<CPanePropriete>(code);
    auto* mandatory = DYNAMIC_DOWNCAST(CButton, pane->GetDlgItem(CPanePropriete::kMandatory));
    EXPECT_TRUE(mandatory->IsWindowEnabled());
    // The click takes effect in the pane at once: the mandatory box is ticked and locked before
    // any commit, so the user cannot untick what an identifier requires.
    CUiTestDriver::Click(*pane, CPanePropriete::kIdentifier);
    EXPECT_EQ(mandatory->GetCheck(), BST_CHECKED);
    EXPECT_FALSE(mandatory->IsWindowEnabled());
    ASSERT_EQ(pane->Commit(1), 1);
    // Both flags reach the property although the user clicked only one of them.
    EXPECT_TRUE(code->IsIdentifier());
    EXPECT_TRUE(code->IsMandatory());
    CUiTestDriver::Click(*pane, CPanePropriete::kIdentifier);
    EXPECT_TRUE(mandatory->IsWindowEnabled());
    EXPECT_EQ(mandatory->GetCheck(), BST_CHECKED) << "unchecking the identifier leaves the mandatory flag";
}

TEST_F(DataItemPaneTest, ACompositeHasNoLengthOfItsOwn)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* table = vtest::AddTable(doc, "CLIENT");
    CAttribut* address = vtest::AddAttribute(doc, table, "ADRESSE", 0);
    // Passing ADRESSE as the last argument puts RUE below it, which makes ADRESSE the composite.
    // Length and decimals are then open for the part and closed for the whole.
    CAttribut* street = vtest::AddAttribute(doc, table, "RUE", 20, address);
    for (CAttribut* item : {address, street}) {
        auto pane = Show<CPaneAttribut>(item);
        EXPECT_EQ(pane->GetDlgItem(215)->IsWindowEnabled(), item == street);
        EXPECT_EQ(pane->GetDlgItem(216)->IsWindowEnabled(), item == street);
    }
}

TEST_F(DataItemPaneTest, AnInformationHasNeitherOwnerGroupNorCounter)
{
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* information = new CInformation;
    information->SetName("MONTANT");
    // The object carries the counter flag on purpose. The label must still read "A" and not
    // "Compteur (...)", since this pane has no counter to show.
    information->SetCounter(TRUE);
    doc.AddObject(information);
    auto pane = Show<CPaneInformation>(information);
    EXPECT_EQ(pane->GetDlgItemText(CPaneInformation::kTypeLabel), "A");
    EXPECT_EQ(pane->GetDlgItemText(356), "");
    Choose(*pane, 9610); // "Monnaie"
    pane->SetDlgItemText(215, "12");
    ASSERT_EQ(pane->Commit(1), 1);
    EXPECT_EQ(information->GetDataType(), 375u);
    EXPECT_EQ(information->GetLength(), 12);
    // A length beyond what an item holds stays at the largest instead of wrapping round.
    pane->SetDlgItemText(215, "70000");
    ASSERT_EQ(pane->Commit(1), 1);
    // An unsigned 16-bit length holds at most 65535. A plain cast of 70000 would have left 70000 -
    // 65536 = 4464.
    EXPECT_EQ(information->GetLength(), 65535);
}

TEST_F(DataItemPaneTest, ViewColumnsShowWhereTheyComeFrom)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* table = vtest::AddTable(doc, "CLIENT");
    CAttribut* name = vtest::AddAttribute(doc, table, "NOM", 30);
    auto* view = vtest::AddTable<CVueSQL>(doc, "V");
    // Makes the three sorts of column by what they point to: origin and source table for a copied
    // column, a source table alone for the whole table, and neither for a computed one.
    const auto column = [&](const char* columnName, CAttribut* origin, CTable* source) {
        CAttribut* c = vtest::AddAttribute(doc, view, columnName, 0);
        if (source)
            c->SetSourceTable(source);
        if (origin)
            c->SetOriginAttribute(origin);
        return c;
    };
    CAttribut* copy = column("NOM", name, table);
    CAttribut* all = column("ALL", nullptr, table);
    CAttribut* computed = column("TOTAL", nullptr, nullptr);
    computed->SetExpression("A+B");

    const auto visible = [](CWnd& pane, UINT id) { return pane.GetDlgItem(id)->IsWindowVisible(); };
    {
        auto pane = Show<CPaneAttribut>(copy);
        EXPECT_EQ(pane->GetDlgItemText(CPaneAttribut::kViewLabel), "Colonne de la vue V");
        EXPECT_TRUE(visible(*pane, CPaneAttribut::kSourceColumn));
        // The source is shown with its full name, table and column, and takes the place of the
        // type controls: a copied column does not choose its type here.
        EXPECT_EQ(pane->GetDlgItemText(CPaneAttribut::kSourceColumn), "CLIENT.NOM");
        EXPECT_FALSE(visible(*pane, CPaneAttribut::kTypeButton));
        EXPECT_FALSE(visible(*pane, CPaneAttribut::kExpression));
    }
    {
        auto pane = Show<CPaneAttribut>(all);
        // The name box shows a text made for display, "CLIENT.*", and is locked, because that text
        // is not the column's name.
        EXPECT_EQ(pane->GetDlgItemText(225), "CLIENT.*");
        EXPECT_FALSE(pane->GetDlgItem(225)->IsWindowEnabled());
        EXPECT_FALSE(visible(*pane, CPaneAttribut::kExpression));
        EXPECT_EQ(pane->Commit(1), 1);
        // The commit must not take the displayed text for a new name. The stored name stays
        // "V.ALL" and the document stays unmodified.
        EXPECT_EQ(all->GetName(), "V.ALL");
        EXPECT_FALSE(doc.IsModified());
    }
    {
        auto pane = Show<CPaneAttribut>(computed);
        EXPECT_TRUE(visible(*pane, CPaneAttribut::kExpression));
        EXPECT_EQ(pane->GetDlgItemText(CPaneAttribut::kExpression), "A+B");
        // A computed column is edited through its expression. It follows the same path as the
        // other fields, written by the commit and taken back by one undo.
        pane->SetDlgItemText(CPaneAttribut::kExpression, "A*B");
        EXPECT_EQ(pane->Commit(1), 1);
        EXPECT_EQ(computed->GetExpression(), "A*B");
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(computed->GetExpression(), "A+B");
    }
}

TEST_F(DataItemPaneTest, TheWindowShowsTheAttributePaneAndEnterCommitsIt)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.GetOptionsMLDR()->SetTypeLength(5, 9);
    CTable* table = vtest::AddTable(doc, "CLIENT");
    CAttribut* attribute = vtest::AddAttribute(doc, table, "NUM", 10);
    // This test goes through the real window and not through Show, so it clears the flag itself.
    doc.SetModifiedFlag(FALSE);
    CPropertiesWindow window;
    ASSERT_TRUE(window.Create(&parent));
    CViewerMessageObject figure;
    // The figure needs its document and object before the window gets it, since the window picks
    // its tabs and panes from the object shown.
    figure.SetDocument(&doc);
    figure.SetObject(attribute);
    window.Show(SW_SHOW);
    window.SetFigure(&figure);
    // Template 5066 is the attribute pane, the same number the catalogue test asks for.
    EXPECT_EQ(window.GetTabTemplate(0), 5066u);
    EXPECT_EQ(window.GetTabLabel(0), 1073u);
    auto* pane = DYNAMIC_DOWNCAST(CPaneAttribut, window.GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgItemText(215), "10");

    Choose(*pane, 9605);
    // The key goes to the length box, a child of the pane, so the test also covers Enter
    // travelling from a control to the commit.
    CUiTestDriver::SendKey(*pane->GetDlgItem(215), VK_RETURN);
    EXPECT_EQ(attribute->GetDataType(), 370u);
    // 9 is the default set at the top for this type. It replaced the 10 of the attribute when the
    // menu choice was made, and Enter then stored it.
    EXPECT_EQ(attribute->GetLength(), 9);
    EXPECT_FALSE(window.IsWindowVisible()) << "an unpinned window hides after Enter";
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(attribute->GetDataType(), 365u);
    EXPECT_EQ(attribute->GetLength(), 10);
}

TEST_F(DataItemPaneTest, NamesAreShortAndCheckedWithinTheOwner)
{
    // The same set of names is built twice, as attributes here and as properties in the fixture's
    // document: NOM is edited, CODE sits beside it, and PRENOM belongs to another owner.
    CMessageDoc relational;
    relational.SetModelKind(CMessageDoc::kLogical);
    CTable* client = vtest::AddTable(relational, "CLIENT");
    CAttribut* attribute = vtest::AddAttribute(relational, client, "NOM");
    vtest::AddAttribute(relational, client, "CODE");
    vtest::AddAttribute(relational, vtest::AddTable(relational, "COMMANDE"), "PRENOM");

    doc.SetModelKind(CMessageDoc::kConceptual);
    CConceptualData* entity = AddOwner(doc, "CLIENT", 1);
    CPropriete* property = AddProperty(doc, entity, "NOM");
    AddProperty(doc, entity, "CODE");
    AddProperty(doc, AddOwner(doc, "COMMANDE", 1), "PRENOM");

    for (CDataItem* item : {static_cast<CDataItem*>(attribute), static_cast<CDataItem*>(property)}) {
        SCOPED_TRACE(item->GetName().GetString());
        // The name rule is tested through the common base class. Only the making of the pane
        // depends on the item, because the template argument must be known at compile time.
        std::unique_ptr<CDataItemPane> pane;
        if (item == attribute)
            pane = Show<CPaneAttribut>(item);
        else
            pane = Show<CPanePropriete>(item);
        EXPECT_EQ(pane->GetDlgItemText(225), "NOM");

        CUiTestDriver driver;
        pane->SetDlgItemText(225, "CODE");
        EXPECT_EQ(pane->IsNameValid(), 0) << "another item of the same owner";
        // A refused commit reports 0, shows one message and puts the stored short name back in the
        // box, so the pane does not keep a name the object never had.
        EXPECT_EQ(pane->Commit(1), 0);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(1104));
        EXPECT_EQ(pane->GetDlgItemText(225), "NOM");
        EXPECT_EQ(item->GetName(), "CLIENT.NOM");

        pane->SetDlgItemText(225, "PRENOM");
        EXPECT_EQ(pane->IsNameValid(), 1) << "the same short name in another owner";
        EXPECT_EQ(pane->Commit(1), 1);
        // The user typed the short name alone; the commit puts the owner's name in front again
        // before storing it.
        EXPECT_EQ(item->GetName(), "CLIENT.PRENOM");
        CWnd::ReleaseCapture();
    }
}

TEST_F(DataItemPaneTest, ThePropertyPaneLooksAsReviewed)
{
    doc.SetModelKind(CMessageDoc::kConceptual);
    CConceptualData* entity = AddOwner(doc, "CLIENT", 1);
    CPropriete* property = AddProperty(doc, entity, "NOM");
    // Alias, label and mandatory flag are filled so that the picture covers these controls with
    // content and not just empty boxes.
    property->SetAlias("nom_client");
    property->SetLibelle("Nom du client");
    property->SetMandatory(TRUE);
    auto pane = Show<CPanePropriete>(property);
    std::string why;
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*pane, data + "pane-111.png", 96, 60, &why)) << why;
}

TEST_F(DataItemPaneTest, TheAttributePaneLooksAsReviewedForTablesAndViews)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* table = vtest::AddTable(doc, "CLIENT");
    CAttribut* number = vtest::AddAttribute(doc, table, "NUM", 8);
    // 372 is the decimal type, so the picture of the table column shows a decimals box in use.
    number->SetDataType(372);
    number->SetDecimals(2);
    auto* view = vtest::AddTable<CVueSQL>(doc, "V_CLIENT");
    CAttribut* total = vtest::AddAttribute(doc, view, "TOTAL", 0);
    total->SetExpression("NUM * 2");
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    // One pane class has two faces, and each has its own picture: the table column with its type
    // controls and the view column with its expression.
    for (auto [item, picture] : {std::pair{number, "pane-5066.png"}, std::pair{total, "pane-5066-view.png"}}) {
        auto pane = Show<CPaneAttribut>(item);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*pane, data + picture, 96, 60, &why)) << why;
    }
}

TEST_F(DataItemPaneTest, TheRelativeMarkShowsForAnEntityIdentifiedThroughALeg)
{
    doc.SetModelKind(CMessageDoc::kConceptual);
    CConceptualData* line = AddOwner(doc, "LIGNE", 1);
    CConceptualData* contains = AddOwner(doc, "CONTENIR", 2);
    CPropriete* number = AddProperty(doc, line, "NUM");
    CPropriete* quantity = AddProperty(doc, contains, "QTE");
    auto* leg = new CPatte;
    doc.AddObject(leg);
    // The relationship is the first end and the entity the second. The last argument of
    // InsertReference, 1 or 2, repeats that end number on each object.
    leg->SetFirstEnd(contains);
    leg->SetSecondEnd(line);
    contains->InsertReference(-1, leg, 1);
    line->InsertReference(-1, leg, 2);
    // Makes a new pane for each question, so the mark is worked out again from the current state
    // of the leg.
    const auto markShown = [&](CPropriete* property) {
        auto pane = Show<CPanePropriete>(property);
        return pane->GetDlgItem(CPanePropriete::kRelativeMark)->IsWindowVisible();
    };
    EXPECT_FALSE(markShown(number));
    // The leg is the single thing changed between the two checks on NUM, so the mark can come from
    // nowhere else. QTE hangs on the same leg and still shows none.
    leg->SetRelativeIdentifier(TRUE);
    EXPECT_TRUE(markShown(number));
    EXPECT_FALSE(markShown(quantity)) << "never for a relationship's property";
}
