// The table definition sheet through its window, opened from a table's
// figure as the diagram does: title, tabs, the first tab, Cancel before and
// after a change, the rows of every figure of the table following the
// attribute order, one undo for the whole sheet, and the tab base's display
// list and edit limits.

#include "dialogs/relational/TableSheet.h"

#include "diagram/viewers/DataItemFigures.h"
#include "diagram/ViewerFigures.h"
#include "dialogs/relational/KeyTabs.h"
#include "dialogs/relational/OngletAttribut.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/TestDriver.h"
#include "records/ModelOptions.h"
#include "TableSheetFixture.h"

#include <string>
#include <vector>

namespace {

using vtest::AddAttribute;
using vtest::AddTable;

CString TabTitle(CPropertySheet& sheet, int index)
{
    char text[64] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    sheet.GetTabControl()->GetItem(index, &item);
    return text;
}

// T (A1, A2, A3) of a logical model, shown in two sub-models with every row.
class TableSheet : public vtest::TableSheetFixture {
protected:
    void SetUp() override
    {
        TableSheetFixture::SetUp();
        for (int n = 0; n < 2; ++n)
            subs[n] = AddSubModel(n == 0 ? "Principal" : "Second", n + 1);
        table = AddTable(doc, "T");
        for (const char* name : {"A1", "A2", "A3"})
            attributes.push_back(AddAttribute(doc, table, name));
        // As a model is loaded: its size and item count agree with its attributes
        // (the attribute tab recomputes them when it fills its list).
        table->UpdateCalculatedSize();
        table->SyncItemCount();
        for (int n = 0; n < 2; ++n) {
            figures[n] = AddTableFigure(subs[n], table);
            ASSERT_NE(figures[n], nullptr);
            ASSERT_EQ(figures[n]->GetAttributFigureCount(), 3);
        }
    }
    std::vector<std::string> Rows(int n) const
    {
        std::vector<std::string> names;
        for (int position = figures[n]->GetFirstAttributPosition(); position >= 0;)
            if (CFigure* row = figures[n]->GetNextAttributFigure(position))
                names.push_back(std::string(static_cast<CDataItem*>(row->GetModelObject())->ShortName().GetString()));
        return names;
    }
    std::vector<std::string> Order() const { return AttributeOrder(table); }
    // What a tab does to the model: A3 moved to the head, the tab marked changed.
    void ChangeOrder(CPropertySheet& sheet)
    {
        auto* tab = static_cast<CBaseOngletTable*>(sheet.GetActivePage());
        ASSERT_NE(tab, nullptr);
        table->RemoveAttribute(attributes[2]);
        table->InsertAttribute(0, attributes[2]);
        tab->SetModified();
    }

    CVuePartielle* subs[2] = {};
    CViewerTable* figures[2] = {};
    CTable* table = nullptr;
    std::vector<CAttribut*> attributes;
};

} // namespace

TEST_F(TableSheet, OpensFromTheFigureOnTheAttributeTabAndCancelsUntouched)
{
    CUiTestDriver driver;
    bool shown = false;
    driver.OnPropertySheet(5175, [&](CPropertySheet& sheet) {
        shown = true;
        EXPECT_EQ(sheet.GetWindowText(), "Attribut de la Table : T");
        ASSERT_EQ(sheet.GetPageCount(), 4);
        const char* captions[] = {"Attributs", "Clé primaire", "Clés étrangères", "Index"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TabTitle(sheet, i), captions[i]);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "tab -1 shows the attributes";
        EXPECT_EQ(sheet.GetDlgItemText(IDCANCEL), "Annuler");
        // The three documentation buttons took their pictures' size.
        CWnd* annotation = sheet.GetActivePage()->GetDlgItem(CBaseOngletTable::IDC_ANNOTATION);
        ASSERT_NE(annotation, nullptr);
        EXPECT_NE(DYNAMIC_DOWNCAST(CVRBitmapButton, annotation), nullptr);
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    figures[0]->OpenEditor(nullptr, -1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(doc.GetUndoBlock(), nullptr);
    EXPECT_FALSE(doc.Undo()) << "an empty undo block is dropped";
}

TEST_F(TableSheet, AfterAChangeEveryWayOfClosingEndsWithOkAndTheRowsFollowTheAttributes)
{
    struct Case {
        const char* what;
        UINT button;
    };
    for (const Case& c : {Case{"Fermer", IDOK}, Case{"Escape", IDCANCEL}}) {
        CUiTestDriver driver;
        INT_PTR result = -1;
        driver.OnPropertySheet(5175, [&](CPropertySheet& sheet) {
            ChangeOrder(sheet);
            EXPECT_EQ(sheet.GetDlgItemText(IDOK), "Fermer") << c.what;
            EXPECT_FALSE(sheet.GetDlgItem(IDCANCEL)->IsWindowEnabled()) << c.what;
            EXPECT_TRUE(doc.IsModified());
            if (c.button == IDOK)
                CUiTestDriver::Click(sheet, IDOK);
            else
                sheet.OnCancel(); // what Escape does
        });
        result = RunSheet(table, figures[0], 0);
        EXPECT_EQ(result, IDOK) << c.what;
        EXPECT_EQ(Order(), (std::vector<std::string>{"A3", "A1", "A2"})) << c.what;
        for (int n = 0; n < 2; ++n)
            EXPECT_EQ(Rows(n), Order()) << c.what << ": every figure of the table, sub-model " << n;
        // One undo takes the whole sheet back.
        ASSERT_TRUE(doc.Undo()) << c.what;
        EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "A2", "A3"})) << c.what;
        EXPECT_EQ(Rows(0), Order()) << c.what;
    }
}

TEST_F(TableSheet, ATabRefusingTheApplyKeepsTheSheetOpenAndRowlessAttributesAreLeftOut)
{
    // A2 is hidden in the first figure: it has no row there.
    {
        CBaseOngletTable hiding(nullptr, table, figures[0], nullptr, 0, 5175, 5130);
        hiding.m_nDisplayMode = CBaseOngletTable::kDisplayHidden;
        hiding.ApplyDisplayMode(attributes[1]);
    }
    ASSERT_EQ(figures[0]->FindAttributFigure(attributes[1]), nullptr);
    CUiTestDriver driver;
    int okPresses = 0;
    driver.OnPropertySheet(5175, [&](CPropertySheet& sheet) {
        ChangeOrder(sheet);
        // The attribute tab applies an edit under way at OK and answers 0 then.
        sheet.GetActivePage()->SetDlgItemText(225, "A4");
        CUiTestDriver::Click(sheet, IDOK);
        ++okPresses;
        EXPECT_TRUE(sheet.IsWindowVisible()) << "an apply result of 0 keeps the sheet open";
        CUiTestDriver::Click(sheet, IDOK);
    });
    CMainDialogAttribut sheet(table, figures[0], nullptr, 0);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(okPresses, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"A3", "A1", "A2", "A4"}));
    // A4, made at OK, shows in both figures; A2 stays out of the first.
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"A3", "A1", "A4"}));
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"A3", "A1", "A2", "A4"}));
}

TEST_F(TableSheet, WithoutATableTheTitleIsTheInformationListAndTheFirstTabIsChosenByKind)
{
    EXPECT_EQ(CMainDialogAttribut::FirstTabFor(10), CMainDialogAttribut::kIndexTab);
    EXPECT_EQ(CMainDialogAttribut::FirstTabFor(7), CMainDialogAttribut::kPrimaryKeyTab);
    EXPECT_EQ(CMainDialogAttribut::FirstTabFor(5), CMainDialogAttribut::kAttributeTab);
    CUiTestDriver driver;
    driver.OnPropertySheet(5175, [&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetWindowText(), "Liste des Informations");
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    CMainDialogAttribut sheet(nullptr, nullptr, nullptr, -1);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(TableSheet, TheTabBaseFillsTheDisplayListAndLimitsTheEditsFromTheModelOptions)
{
    COptionsMLDR* options = doc.GetOptionsMLDR();
    ASSERT_NE(options, nullptr);
    options->SetNameMaxLength(18);
    options->SetNameUpper(TRUE);
    options->SetAliasMaxLength(30);
    options->SetAliasUpper(FALSE);
    options->SetAliasLower(TRUE);
    CUiTestDriver driver;
    driver.OnPropertySheet(5175, [&](CPropertySheet& sheet) {
        auto* tab = static_cast<CBaseOngletTable*>(sheet.GetActivePage());
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, tab->GetDlgItem(8701));
        ASSERT_NE(combo, nullptr);
        tab->m_pDisplayCombo = combo;
        tab->m_nDisplayMode = CBaseOngletTable::kDisplayUnknown;
        tab->FillDisplayOptions();
        ASSERT_EQ(combo->GetCount(), 3);
        const char* texts[] = {"Selon les options", "Toujours affiché", "Masqué"};
        for (int i = 0; i < 3; ++i) {
            CString text;
            combo->GetLBText(i, text);
            EXPECT_EQ(text, texts[i]);
            EXPECT_EQ(combo->GetItemData(i), static_cast<DWORD_PTR>(i));
        }
        EXPECT_EQ(combo->GetCurSel(), -1) << "mode -1: no entry";
        tab->m_nDisplayMode = 2;
        tab->SelectDisplayOption();
        EXPECT_EQ(combo->GetCurSel(), 2);
        tab->m_nDisplayMode = 7;
        tab->SelectDisplayOption();
        EXPECT_EQ(combo->GetCurSel(), -1) << "a mode without entry selects none";

        tab->SetEditLimits(225, 224, 223);
        auto edit = [&](UINT id) { return DYNAMIC_DOWNCAST(CEdit, tab->GetDlgItem(id)); };
        EXPECT_EQ(edit(225)->GetLimitText(), 18u);
        EXPECT_TRUE(edit(225)->GetStyle() & ES_UPPERCASE);
        EXPECT_EQ(edit(224)->GetLimitText(), 30u);
        EXPECT_TRUE(edit(224)->GetStyle() & ES_LOWERCASE);
        EXPECT_FALSE(edit(224)->GetStyle() & ES_UPPERCASE);
        EXPECT_EQ(edit(223)->GetLimitText(), 100u);
        EXPECT_EQ(edit(215)->GetLimitText(), 5u);
        EXPECT_EQ(edit(216)->GetLimitText(), 2u);

        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    CMainDialogAttribut sheet(table, figures[0], nullptr, 0);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(TableSheet, TheDisplayModeIsReadFromAndWrittenToTheTableFigure)
{
    using Tab = CBaseOngletTable;
    CFigure* rowA1 = figures[0]->FindAttributFigure(attributes[0]);
    ASSERT_NE(rowA1, nullptr);
    {
        Tab withoutFigure(nullptr, table, nullptr, nullptr, 0, 5175, 5130);
        withoutFigure.ComputeDisplayMode({attributes[0]});
        EXPECT_EQ(withoutFigure.m_nDisplayMode, Tab::kDisplayMixed);
        withoutFigure.m_nDisplayMode = Tab::kDisplayHidden;
        withoutFigure.ApplyDisplayMode(attributes[0]);
        EXPECT_EQ(figures[0]->FindAttributFigure(attributes[0]), rowA1) << "no table figure: nothing written";
    }
    Tab tab(nullptr, table, figures[0], nullptr, 0, 5175, 5130);
    tab.ComputeDisplayMode({attributes[0], attributes[1]});
    EXPECT_EQ(tab.m_nDisplayMode, Tab::kDisplayByOptions);

    // Hidden: the row goes, the attribute is listed as hidden in this figure only.
    tab.m_nDisplayMode = Tab::kDisplayHidden;
    tab.ApplyDisplayMode(attributes[0]);
    EXPECT_EQ(figures[0]->FindAttributFigure(attributes[0]), nullptr);
    EXPECT_GE(figures[0]->FindMemberCode(attributes[0]->GetId()), 0);
    EXPECT_NE(figures[1]->FindAttributFigure(attributes[0]), nullptr);
    tab.ComputeDisplayMode({attributes[0]});
    EXPECT_EQ(tab.m_nDisplayMode, Tab::kDisplayHidden);
    tab.ComputeDisplayMode({attributes[0], attributes[1]});
    EXPECT_EQ(tab.m_nDisplayMode, Tab::kDisplayMixed) << "one hidden, one shown";
    tab.ApplyDisplayMode(attributes[1]);
    EXPECT_NE(figures[0]->FindAttributFigure(attributes[1]), nullptr) << "a mixed mode writes nothing";

    // By the options again: off the hidden list, and the re-synchronisation shows the row.
    tab.m_nDisplayMode = Tab::kDisplayByOptions;
    tab.ApplyDisplayMode(attributes[0]);
    EXPECT_LT(figures[0]->FindMemberCode(attributes[0]->GetId()), 0);
    auto* row = DYNAMIC_DOWNCAST(CViewerMessageObject, figures[0]->FindAttributFigure(attributes[0]));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetAlwaysShown(), 0);

    // Always shown sets the row's flag.
    tab.m_nDisplayMode = Tab::kDisplayAlways;
    tab.ApplyDisplayMode(attributes[0]);
    row = DYNAMIC_DOWNCAST(CViewerMessageObject, figures[0]->FindAttributFigure(attributes[0]));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetAlwaysShown(), 1);
    tab.ComputeDisplayMode({attributes[0]});
    EXPECT_EQ(tab.m_nDisplayMode, Tab::kDisplayAlways);
}

TEST_F(TableSheet, AlwaysShowingTheKeyOfAFigureWithoutKeyBlockMakesAndLinksOne)
{
    CClePrimaire* key = vtest::AddKey(doc, table, {attributes[0]});
    COptionsAffichage* options = subs[0]->GetOwnDisplayOptions();
    for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
        options->SetOption(n, 0); // no block shown by the options
    options->SetOption(1, 1);
    figures[0]->SyncItemFigures();
    ASSERT_EQ(figures[0]->GetKeyFigure(), nullptr);
    CBaseOngletTable tab(nullptr, table, figures[0], nullptr, 1, 5176, 5131);
    tab.ComputeDisplayMode({key});
    EXPECT_EQ(tab.m_nDisplayMode, CBaseOngletTable::kDisplayByOptions);
    tab.m_nDisplayMode = CBaseOngletTable::kDisplayAlways;
    tab.ApplyDisplayMode(key);
    CViewerClePrimaire* block = figures[0]->GetKeyFigure();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetSubModel(), subs[0]);
    EXPECT_EQ(block->GetAlwaysShown(), 1);
    EXPECT_EQ(block->GetModelObject(), key);
    EXPECT_EQ(block->GetTableFigure(), figures[0]);
}

// The figure shows what the model holds: the key's attribute row and the
// key's index block it holds though its options would not make them (as the
// transformation and the reverse draw a table) stay through an OK of the
// sheet that changes no key, on the key tab as on the attribute tab.
TEST_F(TableSheet, TheKeyRowsAFigureShowsStayThroughAnOkThatChangesNoKey)
{
    CClePrimaire* key = vtest::AddKey(doc, table, {attributes[0]});
    CIndex* keyIndex = vtest::AddIndex(doc, table, "I_PK_T", {attributes[0]});
    figures[0]->SyncItemFigures();
    ASSERT_NE(figures[0]->GetKeyFigure(), nullptr);
    ASSERT_NE(figures[0]->FindIndexFigure(keyIndex), nullptr);
    ASSERT_NE(figures[0]->FindAttributFigure(attributes[0]), nullptr);
    // The sub-model's options now draw neither key attributes nor index blocks.
    subs[0]->GetOwnDisplayOptions()->SetOption(0, 0);
    ASSERT_EQ(subs[0]->GetOwnDisplayOptions()->GetOption(15, TRUE), 0);
    ASSERT_EQ(subs[0]->GetOwnDisplayOptions()->GetOption(16, TRUE), 0);
    const auto shown = [&] {
        return figures[0]->GetKeyFigure() && figures[0]->FindIndexFigure(keyIndex) &&
               figures[0]->FindAttributFigure(attributes[0]) && figures[0]->FindAttributFigure(attributes[1]);
    };
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    driver.OnPropertySheet(COngletClePrimaire::IDD, [](CPropertySheet& sheet) { CUiTestDriver::Click(sheet, IDOK); });
    EXPECT_EQ(RunSheet(table, figures[0], CMainDialogAttribut::kPrimaryKeyTab), IDOK);
    EXPECT_TRUE(shown()) << "key tab";
    EXPECT_EQ(figures[0]->GetKeyFigure()->GetModelObject(), key);

    driver.OnPropertySheet(COngletAttribut::IDD, [](CPropertySheet& sheet) {
        auto* tab = DYNAMIC_DOWNCAST(COngletAttribut, sheet.GetActivePage());
        ASSERT_NE(tab, nullptr);
        SelectLines(*tab, tab->GetList(), COngletAttribut::IDC_LIST, {1});
        tab->SetDlgItemText(COngletAttribut::IDC_LABEL, "Deuxième");
        CUiTestDriver::Click(*tab, COngletAttribut::IDC_MODIFY);
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(RunSheet(table, figures[0], CMainDialogAttribut::kAttributeTab), IDOK);
    EXPECT_EQ(attributes[1]->GetLibelle(), CString("Deuxième"));
    EXPECT_TRUE(shown()) << "attribute tab";
}
