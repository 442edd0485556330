// The explorer display options sheet: the enabling of the models page, the
// rules of the dictionary page's "Afficher les objets" boxes, the colours
// chosen through the list and the combo box, and what OK and "Appliquer"
// keep and write.
#include "workspace/views/ExplorerOptions.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using O = CExplorerDisplayOptions;
using Page = COptionsExplorateurPage;

class OptionsSheetTest : public ::testing::Test {
protected:
    OptionsSheetTest()
    {
        CExplorerDisplayOptions& options = sheet.GetOptions();
        // The values with no registry.
        const int models[] = {0, 0, 1, 1, 1, 1};
        std::copy(std::begin(models), std::end(models), options.models);
        const int dictionary[] = {0, 0, 1, 1, 1, 0, 0};
        std::copy(std::begin(dictionary), std::end(dictionary), options.dictionary);
        options.modelNumbers[6] = RGB(0, 128, 0);
        options.dictionaryNumbers[0] = RGB(0, 0, 255);
        options.dictionaryNumbers[2] = RGB(0, 128, 128);
        sheet.SetSaveFunction([this] { ++saves; });
    }

    static BOOL Enabled(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
    static BOOL Checked(CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) != 0; }
    static void ChooseColour(CWnd& page, int index)
    {
        auto* combo = static_cast<CComboBox*>(page.GetDlgItem(Page::kColourCombo));
        combo->SetCurSel(index);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kColourCombo, CBN_SELCHANGE), 0);
    }
    static void ChooseEntry(CWnd& page, int index)
    {
        auto* list = static_cast<CListBox*>(page.GetDlgItem(Page::kColourList));
        list->SetCurSel(index);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kColourList, LBN_SELCHANGE), 0);
    }

    CUiTestDriver driver;
    CFeuilleOptionsExplorateur sheet;
    int saves = 0;
};

TEST_F(OptionsSheetTest, ModelsPageEnablesThePositionWithTheTypeAndTheColoursWithTheirBox)
{
    driver.OnPropertySheet(COptionsExplorateurModeles::IDD, [&](CPropertySheet& s) {
        CPropertyPage& page = *CUiTestDriver::ShowPage(s, COptionsExplorateurModeles::IDD);
        using M = COptionsExplorateurModeles;
        // The type hidden: the position buttons are off, and show "avant le nom".
        EXPECT_FALSE(Enabled(page, M::kBeforeName));
        EXPECT_FALSE(Enabled(page, M::kAfterName));
        EXPECT_TRUE(Checked(page, M::kBeforeName));
        EXPECT_TRUE(Enabled(page, Page::kColourList));
        auto* list = static_cast<CListBox*>(page.GetDlgItem(Page::kColourList));
        ASSERT_EQ(list->GetCount(), 9);
        CString name;
        list->GetText(8, name);
        EXPECT_EQ(name, "Lien vers fichier");
        EXPECT_EQ(list->GetCurSel(), 0);

        CUiTestDriver::Click(page, M::kModelType);
        EXPECT_TRUE(Enabled(page, M::kBeforeName));
        CUiTestDriver::Click(page, M::kAfterName);
        CUiTestDriver::Click(page, M::kColours);
        EXPECT_FALSE(Enabled(page, Page::kColourList));
        EXPECT_FALSE(Enabled(page, Page::kColourCombo));
        EXPECT_TRUE(s.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        CUiTestDriver::Click(s, IDOK);
    });
    EXPECT_TRUE(sheet.ShowOnPage(CFeuilleOptionsExplorateur::kModelsPage));
    const CExplorerDisplayOptions& options = sheet.GetOptions();
    EXPECT_EQ(options.models[O::kShowModelType], 1);
    EXPECT_EQ(options.models[O::kTypeBeforeName], 0);
    EXPECT_EQ(options.models[O::kDifferentColours], 0);
    EXPECT_EQ(saves, 1);

    // The values persist from one opening to the next.
    driver.OnPropertySheet(COptionsExplorateurModeles::IDD, [&](CPropertySheet& s) {
        CPropertyPage& page = *CUiTestDriver::ShowPage(s, COptionsExplorateurModeles::IDD);
        EXPECT_TRUE(Checked(page, COptionsExplorateurModeles::kAfterName));
        EXPECT_TRUE(Enabled(page, COptionsExplorateurModeles::kAfterName));
        EXPECT_FALSE(Checked(page, COptionsExplorateurModeles::kColours));
        CUiTestDriver::Click(s, IDCANCEL);
    });
    EXPECT_FALSE(sheet.ShowOnPage(CFeuilleOptionsExplorateur::kModelsPage));
}

TEST_F(OptionsSheetTest, DictionaryBoxesKeepOneOfTheFirstTwoAloneOrOneOfTheLastTwo)
{
    using D = COptionsExplorateurDico;
    struct Step {
        UINT click;
        bool subModel, model, open, workspace, radios;
    };
    // From open and workspace models checked.
    const Step steps[] = {
        {D::kOpenModels, false, false, false, true, true},      // one of the last two may go
        {D::kWorkspaceModels, false, false, false, true, true}, // not the last one
        {D::kActiveModel, false, true, false, false, false},    // alone
        {D::kActiveModel, false, true, false, false, false},    // the only one stays
        {D::kActiveSubModel, true, false, false, false, false},
        {D::kOpenModels, false, false, true, false, true},      // unchecks the first two
        {D::kWorkspaceModels, false, false, true, true, true},
    };
    driver.OnPropertySheet(D::IDD, [&](CPropertySheet& s) {
        // The dictionary's "Options d'affichage" open the sheet on its second page.
        EXPECT_EQ(s.GetActiveIndex(), 1);
        CPropertyPage& page = *CUiTestDriver::ShowPage(s, D::IDD);
        EXPECT_TRUE(Enabled(page, D::kSameKind));
        EXPECT_TRUE(Checked(page, D::kSameKind));
        int index = 0;
        for (const Step& step : steps) {
            CUiTestDriver::Click(page, step.click);
            EXPECT_EQ(Checked(page, D::kActiveSubModel), step.subModel) << index;
            EXPECT_EQ(Checked(page, D::kActiveModel), step.model) << index;
            EXPECT_EQ(Checked(page, D::kOpenModels), step.open) << index;
            EXPECT_EQ(Checked(page, D::kWorkspaceModels), step.workspace) << index;
            EXPECT_EQ(Enabled(page, D::kSameKind), step.radios) << index;
            EXPECT_EQ(Enabled(page, D::kAnyKind), step.radios) << index;
            ++index;
        }
        CUiTestDriver::Click(page, D::kAnyKind);
        CUiTestDriver::Click(page, D::kEmptyKinds);
        CUiTestDriver::Click(s, IDOK);
    });
    EXPECT_TRUE(sheet.ShowOnPage(CFeuilleOptionsExplorateur::kDictionaryPage));
    const int expected[] = {0, 0, 1, 1, 0, 0, 1};
    for (int i = 0; i < O::kDictionarySettings; ++i)
        EXPECT_EQ(sheet.GetOptions().dictionary[i], expected[i]) << i;
    EXPECT_EQ(saves, 1);
}

TEST_F(OptionsSheetTest, ColoursFollowTheListAndTheComboAndApplyWritesTheActivePage)
{
    CColourSample* sample = nullptr;
    driver.OnPropertySheet(COptionsExplorateurDico::IDD, [&](CPropertySheet& s) {
        CPropertyPage& page = *CUiTestDriver::ShowPage(s, COptionsExplorateurDico::IDD);
        auto* combo = static_cast<CColorCombo*>(page.GetDlgItem(Page::kColourCombo));
        sample = dynamic_cast<CColourSample*>(page.GetDlgItem(Page::kSample));
        ASSERT_NE(sample, nullptr);
        // The first entry, "Objets du modèle actif", is blue.
        EXPECT_EQ(combo->GetSelectedColor(), RGB(0, 0, 255));
        EXPECT_EQ(sample->GetColour(), RGB(0, 0, 255));
        ChooseEntry(page, 2);
        EXPECT_EQ(combo->GetSelectedColor(), RGB(0, 128, 128));
        // Red for the closed models.
        ChooseColour(page, 9);
        EXPECT_EQ(combo->GetSelectedColor(), RGB(255, 0, 0));
        EXPECT_EQ(sample->GetColour(), RGB(255, 0, 0));
        EXPECT_EQ(sheet.GetOptions().dictionaryNumbers[2], RGB(255, 0, 0));
        ASSERT_TRUE(s.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        CUiTestDriver::Click(s, ID_APPLY_NOW);
        EXPECT_EQ(saves, 1);
        EXPECT_FALSE(s.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        // An entry whose colour is none of the sixteen leaves the combo as it was.
        sheet.GetOptions().dictionaryNumbers[1] = RGB(1, 2, 3);
        ChooseEntry(page, 1);
        EXPECT_EQ(combo->GetSelectedColor(), RGB(255, 0, 0));
        CUiTestDriver::Click(s, IDCANCEL);
    });
    EXPECT_FALSE(sheet.ShowOnPage(CFeuilleOptionsExplorateur::kDictionaryPage));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(sheet.GetOptions().dictionaryNumbers[2], RGB(255, 0, 0));
}

} // namespace
