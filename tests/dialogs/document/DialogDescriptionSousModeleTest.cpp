// The description dialog of a model and of its sub-models, driven headless
// through the program's dialog host.
#include "diagram/VuePartielle.h"
#include "dialogs/WindowDocumentDialogHost.h"
#include "dialogs/general/SmallDialogs.h"
#include "dialogs/document/DialogDescriptionSousModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Entite.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Ids = CDialogDescriptionSousModele;

} // namespace

TEST(ModelDescriptionDialog, DatesHaveNoLeadingZeros)
{
    // The order is day, month, year: 5 March 2001 gives 5/3/2001. The second date shows that
    // two-digit parts stay whole.
    EXPECT_EQ(CDialogDescriptionSousModele::FormatDate(CTime(2001, 3, 5, 12, 0, 0)), CString("5/3/2001"));
    EXPECT_EQ(CDialogDescriptionSousModele::FormatDate(CTime(1999, 12, 31, 23, 0, 0)), CString("31/12/1999"));
}

TEST(ModelDescriptionDialog, ShowsTheTextsAndOkGivesThemBackWithTheNameTrimmed)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    ModelDescription description;
    // The dot belongs to the name: the field must show Gestion.v2 whole and not cut it like a file
    // extension.
    description.name = "Gestion.v2";
    description.path = "/data/modeles/Gestion.v2.mcd";
    description.created = CTime(2001, 3, 5, 10, 0, 0);
    description.annotation = "note";
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(Ids::IDC_NAME), CString("Gestion.v2"));
        EXPECT_EQ(d.GetDlgItemText(Ids::IDC_PATH), CString("/data/modeles/Gestion.v2.mcd"));
        EXPECT_EQ(d.GetDlgItemText(Ids::IDC_CREATED), CString("5/3/2001"));
        d.SetDlgItemText(Ids::IDC_NAME, "  Gestion  ");
        d.SetDlgItemText(Ids::IDC_LABEL, "Gestion des stocks");
        d.SetDlgItemText(Ids::IDC_PROJECT, "Logistique");
        CUiTestDriver::Click(d, IDOK);
    });
    // A null sub-model asks for the model's own description. On OK the host writes the fields back
    // into description and returns TRUE; the annotation, which the handler leaves alone, comes
    // back as it went in.
    ASSERT_TRUE(host.EditDescription(&doc, nullptr, description));
    EXPECT_EQ(description.name, CString("Gestion"));
    EXPECT_EQ(description.label, CString("Gestion des stocks"));
    EXPECT_EQ(description.project, CString("Logistique"));
    EXPECT_EQ(description.annotation, CString("note"));

    // Cancel gives nothing back.
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        d.SetDlgItemText(Ids::IDC_NAME, "Autre");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The same description is used again, so it still holds Gestion from the first run, and Autre
    // must not reach it.
    EXPECT_FALSE(host.EditDescription(&doc, nullptr, description));
    EXPECT_EQ(description.name, CString("Gestion"));
}

TEST(ModelDescriptionDialog, AnotherSubModelsNameKeepsTheDialogOpen)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    // The pointer is kept because EditDescription must be told which sub-model is being edited;
    // the one added next holds the competing name.
    auto* first = new CVuePartielle("Vue");
    doc.AddSubModel(first);
    doc.AddSubModel(new CVuePartielle("Commandes"));
    ModelDescription description;
    description.name = "Vue";
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        // Differs from Commandes only by case, so the comparison with the other sub-models has to
        // ignore case.
        d.SetDlgItemText(Ids::IDC_NAME, "commandes");
        // The refusal shows a message box, which the driver records, and leaves the dialog open.
        // The Cancel below is then needed for EditDescription to return.
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(host.EditDescription(&doc, first, description));
    ASSERT_FALSE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.MessageBoxes().back().text, AfxLoadString(1116));
    EXPECT_EQ(driver.MessageBoxes().back().caption, AfxLoadString(1115));
}

TEST(ModelDescriptionDialog, EachTextIsEditedUnderTheNameAndItsButtonsCaption)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    ModelDescription description;
    description.name = "Gestion";
    description.annotation = "ancienne";
    CString button, caption, label, shown;
    // Both handlers are registered before EditDescription, since the second dialog opens from
    // inside the first. The click on IDC_ANNOTATION returns only once the value dialog has closed,
    // so OK is pressed with the new text already taken.
    driver.OnDialog(Ids::IDD, [&](CDialog& d) {
        button = d.GetDlgItemText(Ids::IDC_ANNOTATION);
        CUiTestDriver::Click(d, Ids::IDC_ANNOTATION);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(CDialogSaisieValeur::IDD, [&](CDialog& d) {
        caption = d.GetWindowText();
        label = d.GetDlgItemText(CDialogSaisieValeur::IDC_LABEL);
        shown = d.GetDlgItemText(CDialogSaisieValeur::IDC_VALUE);
        d.SetDlgItemText(CDialogSaisieValeur::IDC_VALUE, "nouvelle");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(host.EditDescription(&doc, nullptr, description));
    EXPECT_EQ(caption, CString("Gestion"));
    // Comparing with the text read from the button keeps the test independent of the resource's
    // wording.
    EXPECT_EQ(label, button);
    EXPECT_EQ(shown, CString("ancienne"));
    EXPECT_EQ(description.annotation, CString("nouvelle"));
}

TEST(ModelDescriptionDialog, ACaseChangeSkipsTheDuplicateCheckAndTheCaptionFollowsTheSubModel)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    auto* first = new CVuePartielle("Vue");
    doc.AddSubModel(first);
    // VUE equals the typed vUE when case is ignored, so the name would be refused if the duplicate
    // check ran. It is skipped because vUE differs from the edited sub-model's own name, Vue, only
    // by case.
    doc.AddSubModel(new CVuePartielle("VUE"));
    ModelDescription description;
    description.name = "Vue";
    description.isNew = TRUE;
    CString caption;
    // This and the next variable start at values the final checks reject, so the test cannot pass
    // if the handler did not run.
    int nameLimit = 0;
    BOOL okWhenBlank = TRUE;
    driver.OnDialog(Ids::IDD, [&](CDialog& d) {
        caption = d.GetWindowText();
        nameLimit = static_cast<int>(DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(Ids::IDC_NAME))->GetLimitText());
        // Blanks alone count as no name and must disable OK.
        d.SetDlgItemText(Ids::IDC_NAME, "  ");
        okWhenBlank = d.GetDlgItem(IDOK)->IsWindowEnabled();
        d.SetDlgItemText(Ids::IDC_NAME, "vUE");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(host.EditDescription(&doc, first, description));
    EXPECT_EQ(description.name, CString("vUE"));
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(caption, AfxLoadString(20148));
    EXPECT_EQ(nameLimit, 32);
    EXPECT_FALSE(okWhenBlank);
}

TEST(ModelDescriptionDialog, MainObjectComboFollowsTheModelKind)
{
    vtest::IsolatedSettings settings;
    // WORD{} gives both values one type, which the braced list needs. The combo is shown for both
    // kinds but enabled only for the conceptual one. Driver, host and document are made anew for
    // each kind.
    for (const WORD kind : {WORD{CMessageDoc::kProcessing}, WORD{CMessageDoc::kConceptual}}) {
        SCOPED_TRACE(kind);
        CUiTestDriver driver;
        CWindowDocumentDialogHost host;
        CMessageDoc doc;
        doc.SetModelKind(kind);
        auto* subModel = new CVuePartielle("Vue");
        doc.AddSubModel(subModel);
        ModelDescription description;
        description.name = "Vue";
        BOOL comboEnabled = FALSE, comboShown = FALSE, comboShownForModel = TRUE;
        // Window height and the OK button's top (client), with and without the group.
        auto measure = [](CDialog& d) {
            CRect window, ok;
            d.GetWindowRect(&window);
            d.GetDlgItem(IDOK)->GetWindowRect(&ok);
            // Client coordinates make the button's top independent of the window's position on the
            // screen and of its title bar.
            d.ScreenToClient(&ok);
            return std::pair{window.Height(), ok.top};
        };
        std::pair<int, int> withGroup, withoutGroup;
        int groupUnits = 0;
        driver.OnDialog(Ids::IDD, [&](CDialog& d) {
            comboEnabled = d.GetDlgItem(Ids::IDC_MAIN_OBJECT)->IsWindowEnabled();
            comboShown = d.GetDlgItem(Ids::IDC_MAIN_OBJECT)->IsWindowVisible();
            withGroup = measure(d);
            // Dialog units depend on the dialog's font, so the 60 units are converted to pixels on
            // the open dialog before they are compared with measured heights.
            CRect units(0, 0, 0, 60);
            d.MapDialogRect(&units);
            groupUnits = units.Height();
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_TRUE(host.EditDescription(&doc, subModel, description));
        EXPECT_TRUE(comboShown);
        EXPECT_EQ(comboEnabled, kind == CMessageDoc::kConceptual);
        // The model's own description has no main object.
        driver.OnDialog(Ids::IDD, [&](CDialog& d) {
            comboShownForModel = d.GetDlgItem(Ids::IDC_MAIN_OBJECT)->IsWindowVisible();
            withoutGroup = measure(d);
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_TRUE(host.EditDescription(&doc, nullptr, description));
        EXPECT_FALSE(comboShownForModel);
        // ... and is shorter by the group's 60 units, its buttons come up with the edge.
        ASSERT_GT(groupUnits, 0);
        EXPECT_EQ(withoutGroup.first, withGroup.first - groupUnits);
        EXPECT_EQ(withoutGroup.second, withGroup.second - groupUnits);
    }
}

TEST(ModelDescriptionDialog, TheChosenMainObjectIsKeptEvenWithoutAnEntryInTheSubModelsList)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    auto* subModel = new CVuePartielle("Vue");
    doc.AddSubModel(subModel);
    // The code identifies the sub-model both in the header's lists and in the state kept by each
    // entity.
    const WORD code = static_cast<WORD>(subModel->GetCode());
    CEntite* entities[2] = {};
    for (int i = 0; i < 2; ++i) {
        entities[i] = new CEntite;
        entities[i]->SetName(i == 0 ? "CLIENT" : "COMMANDE");
        doc.AddObject(entities[i]);
        subModel->AddFigure(entities[i], FALSE);
    }
    CProjectVue* list = doc.GetHeader()->FindProjectVue(code);
    ASSERT_NE(list, nullptr);
    // State 2 marks an entity as the sub-model's main object: the combo must open on CLIENT, and
    // OK must move the mark to COMMANDE.
    ASSERT_TRUE(entities[0]->SetSubModelState2(code, TRUE));
    // COMMANDE is shown but its entry went missing from the list.
    const CProjectObject* registration = entities[1]->FindRegistration();
    ASSERT_NE(registration, nullptr);
    list->RemoveObject(registration->GetObjectId());
    // Clears what the setup changed, so that IsModified at the end reflects the edit alone.
    doc.SetModifiedFlag(FALSE);

    ModelDescription description;
    description.name = "Vue";
    driver.OnDialog(Ids::IDD, [&](CDialog& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(Ids::IDC_MAIN_OBJECT));
        ASSERT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetItemDataPtr(combo->GetCurSel()), entities[0]);
        // The line is looked up by its item data, the entity pointer, so the test does not depend
        // on the order of the combo's lines.
        for (int line = 0; line < combo->GetCount(); ++line)
            if (combo->GetItemDataPtr(line) == entities[1])
                combo->SetCurSel(line);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(host.EditDescription(&doc, subModel, description));
    EXPECT_FALSE(entities[0]->HasSubModelState2(code));
    EXPECT_TRUE(entities[1]->HasSubModelState2(code));
    EXPECT_TRUE(doc.IsModified()) << "the main object is saved with the model";
}
