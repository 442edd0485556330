// The tabs dialog of a mock-up tab control, the choice of where a rule
// dropped on a grid goes, and the choice of the attributes of a dropped
// table or SQL view.

#include "mockup/controls/DialogChoixRegleTableau.h"
#include "mockup/views/DialogOnglets.h"
#include "mockup/options/DialogSelectionAttributs.h"

#include "controls/relational/DataItemListBox.h"

#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/views/MaquetteView.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/ui/ControlDefs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowDC.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Reads the lines as the open dialog shows them, top to bottom. A missing control, or one that is
// not a CListBox, gives an empty vector, so a comparison with expected captions fails instead of
// reading through a null pointer.
std::vector<CString> Entries(CDialog& d, UINT id)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id)));
    std::vector<CString> texts;
    if (!list)
        return texts;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// Works only for a CDialogOnglets, since the cast below is not checked. The ASSERT leaves this
// helper alone: the calling test goes on after it.
void Select(CDialog& d, UINT id, int index)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id)));
    ASSERT_NE(list, nullptr);
    list->SetCurSel(index);
    // SetCurSel sends no selection notice to the dialog, so the handler is called by hand. Without
    // it the name and tooltip fields would not follow the new line.
    static_cast<CDialogOnglets&>(d).OnSelectTab();
}

// Reads the control's own tabs, where Entries reads the dialog's list. The two can differ while
// the dialog is open, and the tests below rest on that difference.
std::vector<CString> Captions(CTabCtrlOb& tabs)
{
    std::vector<CString> captions;
    for (INT_PTR i = 0; i < tabs.GetTabs().GetSize(); ++i)
        captions.push_back(tabs.GetTabs().GetTab(i)->m_strCaption);
    return captions;
}

// A tab control with three tabs in a design view, and the driver that plays the user. The settings
// are declared first, so they are built before the view and destroyed after everything else here.
struct TabsFixture {
    vtest::IsolatedSettings settings;
    vtest::CDesignViewHost host{500, 400, new CMaquetteView};
    CMaquetteView& view = host.ViewAs<CMaquetteView>();
    CTabCtrlMAQ* tabs = nullptr;
    CUiTestDriver driver;

    TabsFixture()
    {
        tabs = new CTabCtrlMAQ;
        host.Add(tabs, CRect(10, 10, 300, 200), "Onglets");
        // The same 7 is given to the objects made by OnPage; it ties them to this control.
        tabs->SetTabControlId(7);
        // Clears the tabs first, so that the control holds exactly "Un", "Deux" and "Trois", at
        // indexes 0 to 2.
        tabs->GetTabs().RemoveAllTabs(TRUE);
        for (const char* caption : {"Un", "Deux", "Trois"})
            tabs->AddTab(caption);
    }
    // Puts a check box on one tab. The tie is the control's id plus the page's id, so callers pass
    // a tab's m_nPageId and not its index.
    CCheckMAQ* OnPage(WORD page, const char* code)
    {
        auto* check = new CCheckMAQ;
        host.Add(check, CRect(20, 40, 100, 60), code);
        check->m_nTabCtrlId = 7;
        check->m_nTabPage = static_cast<short>(page);
        return check;
    }
    // The action is registered before DoModal, which returns only once the dialog is closed. The
    // action must therefore close the dialog itself, by OK or by Cancel.
    INT_PTR Run(const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(CDialogOnglets::IDD, action);
        CDialogOnglets dialog(tabs);
        return dialog.DoModal();
    }
};

} // namespace

TEST(TabsDialog, NamesTakeEffectAtOnceButTheOrderOnlyOnClose)
{
    // Each way of closing gets a fresh fixture, so the second pass starts again from "Un", "Deux",
    // "Trois".
    for (UINT how : {UINT{IDOK}, UINT{IDCANCEL}}) {
        TabsFixture f;
        f.Run([&](CDialog& d) {
            EXPECT_EQ(Entries(d, CDialogOnglets::IDC_TABS), (std::vector<CString>{"Un", "Deux", "Trois"}));
            Select(d, CDialogOnglets::IDC_TABS, 1);
            EXPECT_EQ(d.GetDlgItemText(CDialogOnglets::IDC_NAME), "Deux");
            d.SetDlgItemText(CDialogOnglets::IDC_NAME, "Second");
            d.SetDlgItemText(CDialogOnglets::IDC_TOOLTIP, "Aide");
            // Setting the text does not move the focus, so the loss of focus is sent for both
            // fields. That is when the dialog takes the new name, as the list shows just after.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogOnglets::IDC_NAME, EN_KILLFOCUS), 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogOnglets::IDC_TOOLTIP, EN_KILLFOCUS), 0);
            EXPECT_EQ(Entries(d, CDialogOnglets::IDC_TABS)[1], "Second");
            // Moves "Second" from index 1 to index 0. It stays selected, which is why the tab
            // added next lands at index 1.
            CUiTestDriver::Click(d, CDialogOnglets::IDC_UP);
            EXPECT_EQ(Entries(d, CDialogOnglets::IDC_TABS), (std::vector<CString>{"Second", "Un", "Trois"}));
            // Added after the selected entry, named by the count whatever the names.
            CUiTestDriver::Click(d, CDialogOnglets::IDC_ADD);
            // Three tabs were there, so the new one is named with 4.
            EXPECT_EQ(Entries(d, CDialogOnglets::IDC_TABS),
                      (std::vector<CString>{"Second", "Tab 4", "Un", "Trois"}));
            if (how == IDOK)
                CUiTestDriver::Click(d, IDOK);
            else
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        // Looks the tab up by caption because its index depends on the way out: 0 after OK, 1
        // after Cancel. The tooltip must have been kept in both cases.
        for (INT_PTR i = 0; i < f.tabs->GetTabs().GetSize(); ++i)
            if (f.tabs->GetTabs().GetTab(i)->m_strCaption == "Second")
                EXPECT_EQ(f.tabs->GetTabs().GetTab(i)->m_strToolTip, "Aide");
        // Cancel undoes neither the new name nor the added tab. Only the order differs: the move
        // up is dropped and "Tab 4" stands at the end, not after "Second".
        if (how == IDOK)
            EXPECT_EQ(Captions(*f.tabs), (std::vector<CString>{"Second", "Tab 4", "Un", "Trois"}));
        else
            EXPECT_EQ(Captions(*f.tabs), (std::vector<CString>{"Un", "Second", "Trois", "Tab 4"}));
    }
}

TEST(TabsDialog, DeletingATabAsksForItsObjectsAndTheLastOneIsReplaced)
{
    TabsFixture f;
    // Page ids are read before the dialog runs, while indexes 0 and 1 still mean "Un" and "Deux".
    const WORD second = f.tabs->GetTabs().GetTab(1)->m_nPageId;
    f.OnPage(second, "SurDeux");
    f.OnPage(f.tabs->GetTabs().GetTab(0)->m_nPageId, "SurUn");
    int answer = IDNO;
    // The answer is captured by reference, so the action can turn No into Yes while the dialog is
    // open.
    f.driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer; });
    f.Run([&](CDialog& d) {
        Select(d, CDialogOnglets::IDC_TABS, 1);
        CUiTestDriver::Click(d, CDialogOnglets::IDC_DELETE);
        EXPECT_EQ(Entries(d, CDialogOnglets::IDC_TABS).size(), 3U) << "No keeps the tab";
        answer = IDYES;
        CUiTestDriver::Click(d, CDialogOnglets::IDC_DELETE);
        EXPECT_EQ(Entries(d, CDialogOnglets::IDC_TABS), (std::vector<CString>{"Un", "Trois"}));
        // "Un" asks for its object, "Trois" holds none; the last one gone, "Tab 1" comes.
        for (int i = 0; i < 2; ++i) {
            // Index 0 both times, as the list shrinks: first "Un", then "Trois", which has moved
            // up.
            Select(d, CDialogOnglets::IDC_TABS, 0);
            CUiTestDriver::Click(d, CDialogOnglets::IDC_DELETE);
        }
        EXPECT_EQ(Entries(d, CDialogOnglets::IDC_TABS), std::vector<CString>{"Tab 1"});
        CUiTestDriver::Click(d, IDOK);
    });
    // "Deux" asked twice, once for No and once for Yes, and "Un" once; "Trois" was empty and asked
    // nothing.
    EXPECT_EQ(f.driver.MessageBoxes().size(), 3U);
    // "SurDeux" and "SurUn" went with their tabs; the tab control itself stays in the view.
    EXPECT_EQ(f.host.Codes(), std::vector<CString>{"Onglets"});
    EXPECT_EQ(Captions(*f.tabs), std::vector<CString>{"Tab 1"});
    EXPECT_EQ(f.view.GetPrimaryObject(), f.tabs);
}

TEST(RuleTargetDialog, TheGridOrAChosenColumn)
{
    vtest::IsolatedSettings settings;
    CListCtrlMAQ grid;
    // No column: the grid takes the rule, nothing shown.
    {
        // This driver lives only in the block, so its list of shown dialogs covers this one run
        // and it is gone before the next driver is made.
        CUiTestDriver driver;
        CDialogChoixRegleTableau dialog(&grid);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.m_bWholeGrid);
        EXPECT_TRUE(driver.DialogsShown().empty());
    }
    // Added out of alphabetical order, so the sorted combo differs from the grid's own order.
    for (const char* title : {"NOM", "ACTIF"}) {
        auto* column = new CMirrorCol;
        column->SetTitle(title);
        grid.GetColumns()->Add(column);
    }
    CUiTestDriver driver;
    std::vector<CString> shown;
    driver.OnDialog(CDialogChoixRegleTableau::IDD, [&](CDialog& d) {
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(CDialogChoixRegleTableau::IDC_COLUMNS));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            shown.push_back(text);
        }
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogChoixRegleTableau::IDC_WHOLE_GRID), UINT{BST_CHECKED});
        d.CheckRadioButton(CDialogChoixRegleTableau::IDC_WHOLE_GRID, CDialogChoixRegleTableau::IDC_ONE_COLUMN,
                           CDialogChoixRegleTableau::IDC_ONE_COLUMN);
        CUiTestDriver::Click(d, IDOK); // no column chosen: the message, the dialog stays
        EXPECT_TRUE(d.IsWindowVisible());
        combo->SetCurSel(0);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogChoixRegleTableau dialog(&grid);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<CString>{"ACTIF", "NOM"})); // sorted by title
    EXPECT_FALSE(dialog.m_bWholeGrid);
    ASSERT_NE(dialog.m_pColumn, nullptr);
    EXPECT_EQ(dialog.m_pColumn->GetTitle(), "ACTIF");
    // An ASSERT, since the next line reads element 0.
    ASSERT_EQ(driver.MessageBoxes().size(), 1U);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "Vous avez oublié de sélectionner une colonne !");
}

TEST(AttributeSelectionDialog, ChosenLinesInListOrderAndTheGridFlag)
{
    vtest::IsolatedSettings settings;
    vtest::MockupSourceModel model;
    const std::vector<CAttribut*> attributes = model.ClientAttributes();
    ASSERT_GE(attributes.size(), 3U);

    // The list holds CLIENT's attributes; sorting keeps the selected lines.
    CUiTestDriver driver;
    // Starts TRUE, so the FALSE expected at the end can come only from the control's state read in
    // the dialog.
    BOOL gridEnabled = TRUE;
    driver.OnDialog(CDialogSelectionAttributs::IDD, [&](CDialog& d) {
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogSelectionAttributs::IDC_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), static_cast<int>(attributes.size()));
        EXPECT_EQ(list->GetItemDataPtr(0), static_cast<void*>(attributes[0]));
        list->SetSel(2, TRUE);
        list->SetSel(0, TRUE);
        d.CheckDlgButton(CDialogSelectionAttributs::IDC_SORTED, BST_CHECKED);
        CUiTestDriver::Click(d, CDialogSelectionAttributs::IDC_SORTED);
        // Sorting may move the selected lines, so they are counted rather than looked for at 0 and
        // 2. The test is "above zero" because GetSel gives a negative value on error.
        int selected = 0;
        for (int i = 0; i < list->GetCount(); ++i)
            selected += list->GetSel(i) > 0;
        EXPECT_EQ(selected, 2);
        // Read while the dialog is open, as the control's window does not outlive it.
        gridEnabled = d.GetDlgItem(CDialogSelectionAttributs::IDC_GRID)->IsWindowEnabled();
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogSelectionAttributs dialog(model.client);
    // Set before DoModal: the grid box is then disabled, and the flag must still be set after OK.
    dialog.m_bGrid = 1; // dropped on a grid
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(gridEnabled);
    EXPECT_TRUE(dialog.m_bGrid);
    EXPECT_EQ(dialog.m_chosen.GetCount(), 2);
    // Compared by pointer with the model's attributes, taken before the sort, so the new order of
    // the lines does not matter.
    EXPECT_TRUE(dialog.m_chosen.Find(attributes[0]) != nullptr);
    EXPECT_TRUE(dialog.m_chosen.Find(attributes[2]) != nullptr);

    // An SQL view: its "Attribut" heading; its columns stand for the attributes they select.
    std::vector<CDataItem*> items;
    // Called without opening a dialog; only the presence of items is checked.
    CDialogSelectionAttributs::CollectItems(model.sqlView, items);
    EXPECT_FALSE(items.empty());
}

// The names of the list show whole in their column: the list draws them in
// the dialog's font, up to the alias column less its gap.
TEST(AttributeSelectionDialog, NamesShowWholeInTheirColumn)
{
    vtest::IsolatedSettings settings;
    vtest::MockupSourceModel model;
    // The names carry the table's prefix, but the widths measured below are those of the part
    // after the dot.
    model.nom->SetName("CLIENT.NUM_COMMAND");
    model.nom->SetAlias("Numéro de commande");
    model.actif->SetName("CLIENT.NUM_CLIENT_CLIENT");
    model.actif->SetAlias("Numéro du client");
    CUiTestDriver driver;
    // The measuring is done in the action because it needs the live list, for its font, its device
    // context and its column positions.
    driver.OnDialog(CDialogSelectionAttributs::IDD, [&](CDialog& d) {
        auto* list = dynamic_cast<CDataItemListBox*>(d.GetDlgItem(CDialogSelectionAttributs::IDC_LIST));
        ASSERT_NE(list, nullptr);
        // The font the list's lines are drawn in.
        CFont font;
        const LOGFONT itemFont = ctl::ItemFontOf(list);
        font.CreateFontIndirect(&itemFont);
        CClientDC dc(list);
        // GetTextExtent measures with the font selected in the context, so the lines' font goes in
        // first. The old one is put back before the font is destroyed.
        CFont* old = dc.SelectObject(&font);
        // Were the columns at 5 and 200, a name could take 200 - 21 - 5 = 174 at most.
        for (const char* name : {"NUM_COMMAND", "NUM_CLIENT_CLIENT"})
            EXPECT_LE(dc.GetTextExtent(name).cx, list->m_nAliasColumn - 21 - list->m_nNameColumn) << name;
        dc.SelectObject(old);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogSelectionAttributs dialog(model.client);
    dialog.DoModal();
}
