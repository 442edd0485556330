// "Colonnes du tableau" (25813) on a mock-up grid: the list that never stays
// empty, the format list with a format of the source's own, the rule
// choice, and what OK and Cancel leave in the grid and in the mock-up's
// record of the model objects used.

#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/DialogColonnesTableau.h"
#include "mockup/views/MaquetteView.h"
#include "document/Subscriptions.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/draw/GuiApplication.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A mock-up document whose source model is known, so that it records referents.
class SourcedMockup : public CMaquetteDoc {
public:
    // Writes the source straight into the document's part. The path is just a text here: no model
    // file is opened or has to exist.
    void SetSource(const CString& path, DWORD stamp)
    {
        m_part.m_strSourceModelPath = path;
        m_part.m_dwSourceModelStamp = stamp;
    }
};

// A grid in a mock-up design view of a mock-up document.
struct GridDesk {
    // The source is set before anything else, since a document without one would not record the
    // referents that the tests read back.
    GridDesk() : host(600, 400, new CMaquetteView)
    {
        doc.SetSource("/tmp/clients.mlr", 0x1234);
        doc.AddView(&host.View());
        grid = new CListCtrlMAQ;
        grid->OnInsertNew();
        host.Add(grid, CRect(10, 10, 300, 150), "grd");
    }
    // host is declared after doc and so destroyed first, with its view; the document has to let go
    // of the view before that.
    ~GridDesk() { doc.RemoveView(&host.View()); }
    CMaquetteView& View() { return host.ViewAs<CMaquetteView>(); }
    // The column belongs to the grid. Tests keep the returned pointer to check later that the very
    // same column is still there, and at which place.
    CMirrorCol* Column(const char* title)
    {
        CMirrorCol* column = grid->GetColumns()->AppendColumn();
        column->m_strTitle = title;
        return column;
    }
    // (kind, id) of every referent recorded.
    std::vector<std::pair<DWORD, LONG>> Referents() const
    {
        // The order of recording and any repeats are kept, so a test can see when the same object
        // was recorded twice.
        std::vector<std::pair<DWORD, LONG>> out;
        for (POSITION pos = doc.GetPendingReferents().GetHeadPosition(); pos;) {
            auto* referent = static_cast<CAbonnementReferent*>(doc.GetPendingReferents().GetNext(pos));
            out.emplace_back(referent->GetKind(), referent->GetSourceObjectId());
        }
        return out;
    }

    SourcedMockup doc;
    vtest::CDesignViewHost host;
    CListCtrlMAQ* grid = nullptr;
};

using Dlg = CDialogColonnesTableau;

// The casts here and in ComboOf are unchecked: the id must be that of a control of the right class
// in the open dialog.
CListBox& ListOf(CDialog& d) { return *static_cast<CListBox*>(d.GetDlgItem(Dlg::kIdList)); }
CComboBox& ComboOf(CDialog& d, UINT id) { return *static_cast<CComboBox*>(d.GetDlgItem(id)); }

// Reads the entries from top to bottom, so that comparing the vector also checks their order and
// any duplicates.
std::vector<CString> Entries(CComboBox& combo)
{
    std::vector<CString> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        texts.push_back(text);
    }
    return texts;
}

void Choose(CDialog& d, UINT id, int index)
{
    // SetCurSel sends no notification, so CBN_SELCHANGE is sent by hand, as when a user picks the
    // entry. Without it the column would keep its old value.
    ComboOf(d, id).SetCurSel(index);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
}

void Pick(CDialog& d, int index)
{
    // The same holds for the list box: LBN_SELCHANGE has to be sent for the dialog to show the
    // fields of the column now selected.
    ListOf(d).SetCurSel(index);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::kIdList, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(d.GetDlgItem(Dlg::kIdList)->GetSafeHwnd()));
}

// The dialog takes over a text when its field loses the focus, so setting the text is followed by
// an EN_KILLFOCUS message.
void Type(CDialog& d, UINT id, const CString& text)
{
    d.SetDlgItemText(id, text);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
}

// DoModal returns only once the dialog is closed, so the action must end with a click on OK or
// Cancel. The tests may capture their locals by reference because the action runs before this
// function returns.
INT_PTR RunDialog(GridDesk& desk, CUiTestDriver& driver, std::function<void(Dlg&)> action)
{
    // Registered before DoModal, which would otherwise open a dialog that nothing answers.
    driver.OnDialog(Dlg::IDD, [action](CDialog& d) { action(static_cast<Dlg&>(d)); });
    Dlg dialog(desk.grid, nullptr, &desk.View());
    return dialog.DoModal();
}

class MockupColumnsDialog : public ::testing::Test {
protected:
    // The dialogs and the design view need a GUI application, so it is made sure of before each
    // test.
    void SetUp() override { EnsureGuiApplication(); }
};

} // namespace

TEST_F(MockupColumnsDialog, TheListNeverStaysEmpty)
{
    GridDesk desk;
    CUiTestDriver driver;
    RunDialog(desk, driver, [](Dlg& d) {
        // A grid just inserted has no column, and opening the dialog alone does not add one.
        EXPECT_EQ(ListOf(d).GetCount(), 0);
        EXPECT_EQ(d.GetDlgItemText(Dlg::kIdTitle), CString());
        CUiTestDriver::Click(d, Dlg::kIdAdd);
        ASSERT_EQ(d.GetListedCount(), 1);
        // A new column starts with the title "Sans nom" and the length 10, and the length field
        // shows the same 10 because the new column is selected at once.
        CMirrorCol* first = d.GetListedColumn(0);
        EXPECT_EQ(first->m_strTitle, CString("Sans nom"));
        EXPECT_EQ(first->m_assoc.m_nLength, 10);
        EXPECT_EQ(d.GetDlgItemText(Dlg::kIdLength), CString("10"));
        // Removing the only column adds a new one at once.
        CUiTestDriver::Click(d, Dlg::kIdRemove);
        ASSERT_EQ(d.GetListedCount(), 1);
        EXPECT_EQ(d.GetListedColumn(0)->m_strTitle, CString("Sans nom"));
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(desk.grid->GetColumns()->GetColumnCount(), 1);
    EXPECT_EQ(desk.grid->GetColumns()->GetColumn(0)->m_strTitle, CString("Sans nom"));
    // Its columns need 7 × 10 + 40: drawn wider, the grid keeps its width.
    EXPECT_EQ(desk.grid->GetDrawRect().Width(), 290);
}

TEST_F(MockupColumnsDialog, FormatsOfTheSourcesOwnAreNumberedAfterTheCategory)
{
    GridDesk desk;
    // Category 2 has six formats of its own, numbered 0 to 5. A foreign format comes after them as
    // "6 - ", which makes seven entries, and a prefix such as "x - " is replaced by that number.
    // Category 3 has seven, so there the added one is "7 - ", the eighth entry.
    struct Case {
        int category;
        CString format;
        int code;
        CString shown;     // the entry selected
        size_t entries;    // in "Format :"
    } cases[] = {
        {2, "#,##0.00", 10, "6 - #,##0.00", 7},
        {2, "x - #,##0.00", 10, "6 - #,##0.00", 7},
        // The beginning of an entry adds nothing.
        {2, AfxLoadString(36032).Left(9), 2, AfxLoadString(36032), 6},
        {4, "", 0, AfxLoadString(36044), 3},
        {3, "dd/mm", 10, "7 - dd/mm", 8},
    };
    // One column for each case, added in the same order, so a row of the dialog's list has the
    // index of its case.
    for (const Case& c : cases) {
        CMirrorCol* column = desk.Column("C");
        column->m_assoc.m_nDataTypeCategory = c.category;
        column->m_assoc.m_strFormatText = c.format;
        column->m_assoc.m_nFormatCode = c.code;
    }
    CUiTestDriver driver;
    RunDialog(desk, driver, [&](Dlg& d) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Selecting the column refills the format list for its category, so the counts below
            // belong to this case only.
            Pick(d, static_cast<int>(i));
            CComboBox& formats = ComboOf(d, Dlg::kIdFormat);
            EXPECT_EQ(static_cast<size_t>(formats.GetCount()), cases[i].entries) << i;
            // GetCurSel gives -1 when nothing is selected, which is no valid index for the text
            // read below.
            ASSERT_GE(formats.GetCurSel(), 0) << i;
            CString shown;
            formats.GetLBText(formats.GetCurSel(), shown);
            EXPECT_EQ(shown, cases[i].shown) << i;
        }
        // "1 - Vrai/Faux" stores code 0, "0 - Oui/Non" code 1.
        Pick(d, 3);
        const std::vector<CString> booleans = Entries(ComboOf(d, Dlg::kIdFormat));
        for (size_t i = 0; i < booleans.size(); ++i)
            if (booleans[i] == AfxLoadString(36043)) {
                // The entry is looked up by its text and not by a fixed position. The number in
                // the text is not the code stored: choosing "0 - Oui/Non" must store 1.
                Choose(d, Dlg::kIdFormat, static_cast<int>(i));
                EXPECT_EQ(d.GetListedColumn(3)->m_assoc.m_nFormatCode, 1);
            }
        // The dialog is cancelled, yet the checks after it find the renumbered format texts: that
        // change is made in the column itself and does not wait for OK.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The column keeps the turned text.
    EXPECT_EQ(desk.grid->GetColumns()->GetColumn(0)->m_assoc.m_strFormatText, CString("6 - #,##0.00"));
    // Column 4 is the last case, with "dd/mm" as its format.
    EXPECT_EQ(desk.grid->GetColumns()->GetColumn(4)->m_assoc.m_strFormatText, CString("7 - dd/mm"));
}

TEST_F(MockupColumnsDialog, OkRecordsWhatTheColumnsStartAndStopUsing)
{
    vtest::MockupSourceModel model;
    GridDesk desk;
    // A second rule, so that one of the columns uses a rule that stays in use to the end.
    auto* other = new CRegleGestion;
    other->SetName("R_AUTRE");
    model.Doc().AddObject(other);
    CMirrorCol* nom = desk.Column("NOM");
    // None of these set-up calls may add a referent to the mock-up, since the list checked at the
    // end holds only what OK records.
    nom->Bind(model.nom, FALSE, nullptr);
    // NOM and PAYS share this rule. It counts as no longer used only when PAYS is removed and NOM
    // has given it up as well.
    nom->SetRule(model.rule, FALSE, nullptr);
    CMirrorCol* pays = desk.Column("PAYS");
    pays->Bind(model.pays, FALSE, nullptr);
    pays->SetRule(model.rule, FALSE, nullptr);
    CMirrorCol* actif = desk.Column("ACTIF");
    actif->Bind(model.actif, FALSE, nullptr);
    actif->SetRule(other, FALSE, nullptr);

    CUiTestDriver driver;
    RunDialog(desk, driver, [&](Dlg& d) {
        // The rules of the columns, after "0 - Aucun".
        EXPECT_EQ(Entries(ComboOf(d, Dlg::kIdRule)),
                  (std::vector<CString>{"0 - Aucun", "R_ACTIF", "R_ACTIF", "R_AUTRE"}));
        // "PAYS" goes; "NOM" takes no rule; "ACTIF" moves to the top.
        Pick(d, 1);
        // PAYS was at index 1, so ACTIF moves up from 2 to 1, the index picked further down.
        CUiTestDriver::Click(d, Dlg::kIdRemove);
        Pick(d, 0);
        // Index 0 is "0 - Aucun". Choosing it stores the rule id 0 and that very text as the
        // rule's name, not an empty one.
        Choose(d, Dlg::kIdRule, 0);
        EXPECT_EQ(nom->m_assoc.m_nRuleId, 0);
        EXPECT_EQ(nom->m_assoc.m_strRuleName, CString("0 - Aucun"));
        Pick(d, 1);
        CUiTestDriver::Click(d, Dlg::kIdUp);
        CUiTestDriver::Click(d, IDOK);
    });
    CMirrorColonnes* columns = desk.grid->GetColumns();
    ASSERT_EQ(columns->GetColumnCount(), 2);
    // The pointers are compared, so OK must reorder the existing columns and not replace them with
    // copies.
    EXPECT_EQ(columns->GetColumn(0), actif);
    EXPECT_EQ(columns->GetColumn(1), nom);
    // PAYS and the rule no column uses any more: once each, kind 4.
    const std::vector<std::pair<DWORD, LONG>> expected = {{4, model.pays->GetId()}, {4, model.rule->GetId()}};
    std::vector<std::pair<DWORD, LONG>> recorded = desk.Referents();
    // Both lists are sorted because the order of recording does not matter here. They stay
    // vectors, so recording the shared rule twice would still fail; R_AUTRE is absent because
    // ACTIF goes on using it.
    std::sort(recorded.begin(), recorded.end());
    std::vector<std::pair<DWORD, LONG>> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(recorded, sorted);
}

TEST_F(MockupColumnsDialog, CancelKeepsTheFieldsButNotTheList)
{
    GridDesk desk;
    CMirrorCol* first = desk.Column("NOM");
    CMirrorCol* second = desk.Column("PAYS");
    CUiTestDriver driver;
    RunDialog(desk, driver, [&](Dlg& d) {
        Pick(d, 0);
        Type(d, Dlg::kIdTitle, "Nom du client");
        CString entry;
        // The entry in the list follows the title as soon as the field is left, before any click
        // on OK.
        ListOf(d).GetText(0, entry);
        EXPECT_EQ(entry, CString("Nom du client"));
        Type(d, Dlg::kIdLength, "25");
        // A length that is no whole number is refused; the last one taken stays.
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        Type(d, Dlg::kIdLength, "abc");
        EXPECT_EQ(first->m_assoc.m_nLength, 25);
        // Moving and adding only touch the dialog's own list, which Cancel throws away: two
        // columns in their first order remain. The title and length typed above went straight into
        // the column and stay.
        CUiTestDriver::Click(d, Dlg::kIdDown);
        CUiTestDriver::Click(d, Dlg::kIdAdd);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The refused length "abc" must have been reported to the user, not dropped in silence.
    EXPECT_FALSE(driver.MessageBoxes().empty());
    CMirrorColonnes* columns = desk.grid->GetColumns();
    ASSERT_EQ(columns->GetColumnCount(), 2);
    EXPECT_EQ(columns->GetColumn(0), first);
    EXPECT_EQ(columns->GetColumn(1), second);
    EXPECT_EQ(first->m_strTitle, CString("Nom du client"));
}
