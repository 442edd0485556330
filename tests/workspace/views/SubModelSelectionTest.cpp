// The sub-model selection dialog driven through its window: the tree of
// candidates with the preselected sub-model open and chosen, what OK needs,
// "Détacher", the close mode, and "Voir sous-modèle" on a line that names
// no sub-model.

#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "workspace/views/DialogSelectionSousModele.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using S = CDialogSelectionSousModele;
using Lines = std::vector<std::string>;

// The id must belong to a control of this dialog, as the GetDlgItem result is used without a null
// check.
BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
BOOL Visible(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowVisible(); }

// Two models: the processing model's sub-models in one group, the
// conceptual model's outside any.
class SubModelSelectionTest : public ::testing::Test {
protected:
    // "Principal" goes in before "Détail", yet the tree is expected to list "Détail" first, so the
    // display order is not the order of insertion.
    void SetUp() override
    {
        Add("/m/flux.mga", 1, "Principal", "Organisationnel");
        Add("/m/flux.mga", 4, "Détail", "Organisationnel");
        Add("/m/ventes.mcd", 2, "Clients", "");
    }
    // The four arrays run in parallel: index i in each describes the same sub-model, so a new
    // entry must be appended to all of them. The dialogs get pointers to these arrays, which
    // therefore have to outlive them.
    void Add(const char* path, WORD code, const char* name, const char* title)
    {
        paths.Add(path);
        codes.Add(code);
        names.Add(name);
        titles.Add(title);
    }
    // Flattens the list into text, two spaces per level below the first: "Détail" on level 3 gets
    // (3 - 1) * 2 = 4 spaces. Levels start at 1; a 0 would turn into a huge count in the cast.
    // Sub-models of a closed model have no line in the list, so they are missing here too.
    static Lines Shown(S& d)
    {
        Lines lines;
        CSubModelTreeListBox& list = d.GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            auto* line = static_cast<CSubModelLine*>(TreeRecordAt(list, i));
            lines.push_back(std::string(static_cast<size_t>(line->level - 1) * 2, ' ')
                            + list.LabelOf(*line).ToUtf8());
        }
        return lines;
    }
    // SetCurSel by itself sends no notification, so LBN_SELCHANGE is sent by hand to make the
    // dialog update its buttons.
    static void Select(S& d, int line)
    {
        d.GetList().SetCurSel(line);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(S::IDC_LIST, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.GetList().GetSafeHwnd()));
    }
    // The action is registered before DoModal, which returns only when the dialog ends. Each
    // action must therefore close the dialog itself, with a click on a button that ends it.
    INT_PTR Run(S& dialog, const std::function<void(S&)>& action)
    {
        driver.OnDialog(S::IDD, [&](CDialog& d) { action(static_cast<S&>(d)); });
        return dialog.DoModal();
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CStringArray paths, names, titles;
    CWordArray codes;
};

TEST_F(SubModelSelectionTest, ThePreselectedSubModelIsOpenedOntoAndChosenByOK)
{
    S dialog(nullptr, &paths, &codes, &names, &titles, nullptr);
    dialog.m_strCaption = "Sous-modèle de décomposition";
    dialog.m_strPrompt = "Choisissez le sous-modèle :";
    dialog.m_strOkText = "&Afficher";
    dialog.m_strPreselected = "Détail";
    const INT_PTR answer = Run(dialog, [](S& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Sous-modèle de décomposition"));
        EXPECT_EQ(d.GetDlgItemText(S::IDC_PROMPT), CString("Choisissez le sous-modèle :"));
        EXPECT_EQ(d.GetDlgItemText(IDOK), CString("&Afficher"));
        EXPECT_FALSE(Visible(d, S::IDC_NAME));
        EXPECT_FALSE(Visible(d, S::IDC_DETACH));
        EXPECT_FALSE(Visible(d, S::IDC_NEW));
        // Each model once, its group and sub-models open onto the preselected one.
        EXPECT_EQ(Shown(d), (Lines{"/m/flux.mga", "  Organisationnel", "    Détail", "    Principal", "/m/ventes.mcd"}));
        // Lines count from 0: the model is 0, its group 1, "Détail" 2.
        EXPECT_EQ(d.GetList().GetCurSel(), 2);
        EXPECT_TRUE(Enabled(d, IDOK));
        EXPECT_TRUE(Enabled(d, S::IDC_SHOW));
        // A model line has no code: no OK without a data-view entry.
        Select(d, 4);
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_FALSE(Enabled(d, S::IDC_SHOW));
        // Hidden and disabled are separate states: this button is not visible in this dialog, yet
        // a model line enables it.
        EXPECT_TRUE(Enabled(d, S::IDC_NEW));
        Select(d, 3);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.m_strChosenPath, CString("/m/flux.mga"));
    EXPECT_EQ(dialog.m_wChosenCode, 1);
    EXPECT_EQ(dialog.m_strTypedName, CString("Principal"));
}

TEST_F(SubModelSelectionTest, DetachEndsWithOKAndNothingChosen)
{
    S dialog(nullptr, &paths, &codes, &names, &titles, nullptr);
    dialog.m_bShowDetach = TRUE;
    dialog.m_strPreselected = "Clients";
    // Filled in beforehand so that the empty path afterwards proves that detaching cleared it.
    dialog.m_strChosenPath = "/m/ventes.mcd";
    const INT_PTR answer = Run(dialog, [](S& d) {
        EXPECT_TRUE(Visible(d, S::IDC_DETACH));
        // The preselected "Clients" counts as the sub-model in place, which is what enables the
        // button.
        EXPECT_TRUE(Enabled(d, S::IDC_DETACH));
        CUiTestDriver::Click(d, S::IDC_DETACH);
    });
    // Detaching has no answer of its own: the caller recognises it by IDOK with an empty path and
    // code 0.
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(dialog.m_strChosenPath.IsEmpty());
    EXPECT_EQ(dialog.m_wChosenCode, 0);
    EXPECT_TRUE(dialog.m_strPreselected.IsEmpty());
}

TEST_F(SubModelSelectionTest, WithTheDataViewEntryOKNeedsNoLineAndATypedNameAloneChoosesNoSubModel)
{
    S dialog(nullptr, &paths, &codes, &names, &titles, nullptr);
    dialog.m_bHideDataViewEntry = FALSE;
    dialog.m_bShowDetach = TRUE;
    const INT_PTR answer = Run(dialog, [](S& d) {
        EXPECT_TRUE(Visible(d, S::IDC_NAME));
        EXPECT_EQ(d.GetList().GetCurSel(), -1);
        EXPECT_TRUE(Enabled(d, IDOK));
        // Nothing in place: nothing to detach.
        EXPECT_FALSE(Enabled(d, S::IDC_DETACH));
        d.SetDlgItemText(S::IDC_NAME, "VUE CLIENTS");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.m_strTypedName, CString("VUE CLIENTS"));
    EXPECT_TRUE(dialog.m_strChosenPath.IsEmpty());
    EXPECT_EQ(dialog.m_wChosenCode, 0);
}

TEST_F(SubModelSelectionTest, InCloseModeOnlyFermerEndsIt)
{
    S dialog(nullptr, &paths, &codes, &names, &titles, nullptr);
    dialog.m_bCloseMode = TRUE;
    const INT_PTR answer = Run(dialog, [](S& d) {
        EXPECT_FALSE(Visible(d, IDOK));
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), CString("Fermer"));
        CRect ok, cancel;
        d.GetDlgItem(IDOK)->GetWindowRect(&ok);
        d.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
        // Both rectangles are in screen coordinates, so equality means that the Cancel button has
        // taken the place of the hidden OK.
        EXPECT_EQ(cancel, ok);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(SubModelSelectionTest, ShowingALineWithoutSubModelWarns)
{
    S dialog(nullptr, &paths, &codes, &names, &titles, nullptr);
    CMessageBoxRecorder boxes;
    Run(dialog, [](S& d) {
        Select(d, 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(S::IDC_SHOW, BN_CLICKED), 0);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes.MessageBoxes()[0].text, CString("Cette ligne ne désigne aucun sous-modèle."));
}

} // namespace
