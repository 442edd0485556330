// The link check of a model's files, the existing-object and coherence
// choices, and the short description of a workspace item, driven headless.
#include "dialogs/WindowDocumentDialogHost.h"
#include "dialogs/rules/ObjectChoiceDialogs.h"
#include "workspace/views/DialogDescriptionModele.h"
#include "dialogs/document/DialogLiensModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/relational/Table.h"
#include "platform/core/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using L = CDialogLiensModele;

// The trailing slash lets a test append a bare picture name to get the full path.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// The temporary stream is destroyed at the end of its statement, so the one-byte file is closed
// and on disk before the path is handed back. The path goes through FromNativePath like the others
// the tests build, so it can be compared directly with a row's text.
CString Touch(const vtest::TempDir& dir, const std::string& name)
{
    std::ofstream(dir.File(name)) << "x";
    return FromNativePath(dir.File(name));
}

// The returned pointer is for reading the table back while the document is alive; no caller
// deletes it.
CTable* NewTable(CMessageDoc& doc, const char* name, const CString& file)
{
    auto* table = new CTable;
    table->SetName(name);
    doc.AddObject(table);
    table->SetAssociatedFile(file, 0);
    return table;
}

// Works on a dialog built from L::IDD, since the cast result is dereferenced without a check.
CListCtrl& List(CDialog& d) { return *DYNAMIC_DOWNCAST(CListCtrl, d.GetDlgItem(L::IDC_LINKS)); }

// Icon index of a row, which is how the dialog shows whether a file exists: the tests expect 0 for
// a file that is there and 1 for a missing one. The mask asks for the image alone, so the other
// fields of the item mean nothing here.
int ImageOf(CListCtrl& list, int row)
{
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    list.GetItem(&item);
    return item.iImage;
}

// The third argument is the mask of state bits to change, so focus and other bits of each row stay
// as they were.
void SelectAll(CListCtrl& list)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

// An empty string means that nothing is selected, because GetCurSel then gives -1 and the text is
// not fetched.
CString ComboText(CDialog& d)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(L::IDC_LINK_TYPE));
    CString text;
    if (combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// The answer of a file or folder chooser closed by OK with a single path.
CommonDialogAnswer Chosen(const CString& path)
{
    CommonDialogAnswer answer;
    answer.result = IDOK;
    answer.paths.push_back(path);
    return answer;
}

} // namespace

// Two paths name the same link when their keys are equal, so the key must fold both case and the
// kind of slash. In a labelled object name the path ends at the first " : "; what follows, further
// colons included, is carried over to the new path unchanged.
TEST(LinkCheckDialog, KeysIgnoreCaseAndSeparatorsAndMovedObjectsKeepTheirLabel)
{
    EXPECT_EQ(L::LinkKey("C:\\Docs\\Plan.txt"), L::LinkKey("c:/docs/PLAN.TXT"));
    EXPECT_NE(L::LinkKey("/docs/plan.txt"), L::LinkKey("/docs/plan2.txt"));
    EXPECT_EQ(L::RenamedObjectName("/a/Ecran.maq : Saisie : client", "/b/Ecran.maq"),
              CString("/b/Ecran.maq : Saisie : client"));
    EXPECT_EQ(L::RenamedObjectName("/a/Ecran.maq", "/b/Ecran.maq"), CString("/b/Ecran.maq"));
}

// A silent run gives IDOK without opening anything while the files exist, and opens the dialog as
// soon as one is missing. Both runs use the same document, which gains one bad link in between.
TEST(LinkCheckDialog, SilentRunShowsNothingWhileEveryFileIsThereAndOpensOnAllLinksWhenOneIsMissing)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    doc.SetAssociatedDocumentPath(Touch(dir, "Cahier.txt"));
    NewTable(doc, "CLIENT", Touch(dir, "client.doc"));

    // No dialog handler is registered yet; the next check proves that none was needed.
    EXPECT_EQ(host.CheckModelLinks(nullptr, &doc, TRUE), IDOK);
    EXPECT_TRUE(driver.DialogsShown().empty());

    // The folder exists but the file is not created, so this is the one link that fails.
    const CString missing = FromNativePath(dir.File("Absent.doc"));
    NewTable(doc, "COMMANDE", missing);
    driver.OnDialog(L::IDD, [&](CDialog& d) {
        // The dialog starts on all link types, so the document's own file and those of the two
        // tables make three rows.
        EXPECT_EQ(ComboText(d), CString("Tous les type de liens"));
        CListCtrl& list = List(d);
        ASSERT_EQ(list.GetItemCount(), 3);
        // The expected icon is worked out from the row's own text, so the test does not depend on
        // the sort order.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(ImageOf(list, row), list.GetItemText(row, 0) == missing ? 1 : 0) << list.GetItemText(row, 0);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The result is now the button that closed the dialog. The driver has lived through both runs,
    // so a count of one also covers the first.
    EXPECT_EQ(host.CheckModelLinks(nullptr, &doc, TRUE), IDCANCEL);
    EXPECT_EQ(driver.DialogsShown().size(), 1u);
}

// The two spellings differ in case and in slashes but have equal link keys, so they share a row
// that refers to both tables. Deleting that row must clear the file of each table, and leave the
// third table alone.
TEST(LinkCheckDialog, OneFileInTwoCasesIsOneRowAndDeleteClearsBothObjects)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    CTable* a = NewTable(doc, "CLIENT", "/nulle/part/Plan.TXT");
    CTable* b = NewTable(doc, "COMMANDE", "\\NULLE\\PART\\plan.txt");
    CTable* other = NewTable(doc, "STOCK", "/nulle/part/stock.txt");
    // Building the model may set the flag, so it is cleared here for the last check to see the
    // effect of the deletion alone.
    doc.SetModifiedFlag(FALSE);
    std::vector<CString> asked;
    // The text is stored before the count is tested, so the first question sees a count of 1 and
    // gets No, and later ones get Yes.
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& r) {
        asked.push_back(r.text);
        return asked.size() == 1 ? IDNO : IDYES;
    });
    driver.OnDialog(L::IDD, [&](CDialog& d) {
        CListCtrl& list = List(d);
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(0, 0), CString("/nulle/part/Plan.TXT")); // as the model wrote it
        // The row's item data points to its LinkEntry, whose references hold one element for each
        // object that uses the file.
        EXPECT_EQ(reinterpret_cast<L::LinkEntry*>(list.GetItemData(0))->references.size(), 2u);
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        CUiTestDriver::Click(d, L::IDC_DELETE); // "No" keeps everything
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(a->GetAssociatedFile(), CString("/nulle/part/Plan.TXT"));
        // The row is still selected after the refusal, so the same click asks again without a new
        // selection.
        CUiTestDriver::Click(d, L::IDC_DELETE);
        EXPECT_EQ(list.GetItemCount(), 1);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The handler has to be registered first: this call returns once the handler has closed the
    // dialog.
    host.CheckModelLinks(nullptr, &doc, FALSE);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], CString("Etes-vous certain de vouloir supprimer ces liens ?"));
    EXPECT_TRUE(a->GetAssociatedFile().IsEmpty());
    EXPECT_TRUE(b->GetAssociatedFile().IsEmpty());
    EXPECT_EQ(other->GetAssociatedFile(), CString("/nulle/part/stock.txt"));
    EXPECT_TRUE(doc.IsModified());
}

// Each button checks the selection before it opens a file or folder chooser. Deleting and changing
// the path accept several rows, while changing the file needs exactly one and has separate
// messages for none and for too many.
TEST(LinkCheckDialog, RefusalsAskForTheRightSelectionAndOpenNoChooser)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    NewTable(doc, "CLIENT", "/nulle/a.txt");
    NewTable(doc, "COMMANDE", "/nulle/b.txt");
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    driver.AnswerCommonDialogs([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
    driver.OnDialog(L::IDD, [&](CDialog& d) {
        // The order of the buttons matters, because the messages are compared by position with the
        // expected list.
        for (const UINT button : {L::IDC_DELETE, L::IDC_CHANGE_PATH, L::IDC_CHANGE_FILE})
            CUiTestDriver::Click(d, button); // nothing selected
        SelectAll(List(d));
        CUiTestDriver::Click(d, L::IDC_CHANGE_FILE); // two rows
        CUiTestDriver::Click(d, IDCANCEL);
    });
    host.CheckModelLinks(nullptr, &doc, FALSE);
    const std::vector<CString> expected = {"Vous devez d'abord sélectionner au moins une ligne !",
                                           "Vous devez d'abord sélectionner au moins une ligne !",
                                           "Vous devez d'abord sélectionner une ligne !",
                                           "Vous devez sélectionner une seule ligne !"};
    // The sizes must match before the loop, which indexes the driver's list by the expected one.
    ASSERT_EQ(driver.MessageBoxes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(driver.MessageBoxes()[i].text, expected[i]);
    EXPECT_TRUE(driver.CommonDialogs().empty());
}

// Changing the path replaces the folder and keeps the file name as written; changing the file
// replaces the whole path. Each is applied to a different link, so the test also shows that an
// unselected link stays put.
TEST(LinkCheckDialog, ChangePathKeepsTheFileNamesCaseAndChangeFilePointsTheLinkElsewhere)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    CMessageDoc doc;
    doc.SetAssociatedDocumentPath("/ancien/Cahier.Des.Charges.TXT");
    CTable* table = NewTable(doc, "CLIENT", "/ancien/Client.doc");
    const CString folder = FromNativePath(dir.Path());
    // This file is created, whereas the document's file is not, neither in its old folder nor in
    // the new one. The icons at the end rely on that difference.
    const CString other = Touch(dir, "Autre.Doc");
    // One handler serves both choosers: changing the path asks for a folder, changing the file
    // asks for a file.
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& r) {
        return Chosen(r.kind == CommonDialogKind::Folder ? folder : other);
    });
    driver.OnDialog(L::IDD, [&](CDialog& d) {
        CListCtrl& list = List(d);
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); // the sorted first: the document's file
        CUiTestDriver::Click(d, L::IDC_CHANGE_PATH);
        ASSERT_EQ(list.GetItemCount(), 2);
        // The first link now lies in the temporary folder, whose name decides the new sort order,
        // so the client row is looked up instead of assumed.
        int clientRow = list.GetItemText(0, 0).Find("Client") >= 0 ? 0 : 1;
        // The other row is deselected explicitly, since changing the file refuses a selection of
        // two.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == clientRow ? LVIS_SELECTED : 0, LVIS_SELECTED);
        CUiTestDriver::Click(d, L::IDC_CHANGE_FILE);
        ASSERT_EQ(list.GetItemCount(), 2);
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(ImageOf(list, row), list.GetItemText(row, 0) == other ? 0 : 1);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    host.CheckModelLinks(nullptr, &doc, FALSE);
    // The name keeps its capitals and inner dots, so the folded link key has not leaked into the
    // stored path.
    EXPECT_EQ(doc.GetAssociatedDocumentPath(), folder + "/Cahier.Des.Charges.TXT");
    EXPECT_EQ(table->GetAssociatedFile(), other);
    ASSERT_EQ(driver.CommonDialogs().size(), 2u);
    EXPECT_EQ(driver.CommonDialogs()[0].title, CString("Modication du chemin du fichier lié"));
    EXPECT_EQ(driver.CommonDialogs()[1].title, CString("Modication du nom du fichier lié"));
    EXPECT_EQ(driver.CommonDialogs()[1].defaultExt, CString("MCD"));
}

// The combo box carries a type id as the data of each entry, and the list is refilled from the
// type selected. The two files here both count as associated files, hence 0 rows for the first
// entry and 2 for the third.
TEST(LinkCheckDialog, LinkTypesOfAModelAndTheirLists)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CMessageDoc doc;
    doc.SetAssociatedDocumentPath("/nulle/Cahier.txt");
    NewTable(doc, "CLIENT", "/nulle/client.doc");
    driver.OnDialog(L::IDD, [&](CDialog& d) {
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(L::IDC_LINK_TYPE));
        std::vector<DWORD_PTR> ids;
        for (int i = 0; i < combo->GetCount(); ++i)
            ids.push_back(combo->GetItemData(i));
        EXPECT_EQ(ids, (std::vector<DWORD_PTR>{5500, 5501, 5503, 5504})); // no mock-ups outside a logical model
        combo->SetCurSel(0); // the subscriptions: none
        // SetCurSel sends no notification by itself, so the test sends the one a user's choice
        // would cause; without it the list would keep its old rows.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(L::IDC_LINK_TYPE, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        EXPECT_EQ(List(d).GetItemCount(), 0);
        combo->SetCurSel(2); // the associated files
        d.SendMessage(WM_COMMAND, MAKEWPARAM(L::IDC_LINK_TYPE, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        EXPECT_EQ(List(d).GetItemCount(), 2);
        std::string why;
        // The picture is compared while the associated files are selected, so moving this check
        // changes what it sees.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-25811.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    L dialog(L::kAll, FALSE, nullptr, &doc);
    dialog.VerifyLinks();
}

// The second constructor argument decides whether subscribing is offered. Escape does not cancel
// this dialog: it ends with IDOK and the current choice, so callers cannot tell it from the OK
// button.
TEST(ExistingObjectDialog, WithoutSubscriptionTheSubscribeChoiceIsGreyedAndEscapeKeepsTheChoice)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    using E = CDialogObjetExistant;
    driver.OnDialog(E::IDD, [](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(E::IDC_SUBSCRIBE)->IsWindowEnabled());
        EXPECT_EQ(d.IsDlgButtonChecked(E::IDC_COPY), 1u);
        CUiTestDriver::Click(d, E::IDC_NOTHING);
        CUiTestDriver::SendKey(d, VK_ESCAPE);
    });
    E dialog(1, FALSE);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nChoice, E::kNothing);

    driver.OnDialog(E::IDD, [](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(E::IDC_SUBSCRIBE)->IsWindowEnabled());
        CUiTestDriver::Click(d, E::IDC_SUBSCRIBE);
        CUiTestDriver::Click(d, IDOK);
    });
    E allowed(1, TRUE);
    allowed.DoModal();
    EXPECT_EQ(allowed.m_nChoice, E::kSubscribe);
}

// The table names box is enabled while adding symbols is selected, and greyed for the two other
// choices. Greying does not untick it.
TEST(CoherenceDialog, TableNamesAreOfferedOnlyToTheSymbolSearchButOkStillReportsTheTick)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    using M = CDialogMiseEnCoherence;
    driver.OnDialog(M::IDD, [](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(M::IDC_UPDATE), 1u);
        EXPECT_FALSE(d.GetDlgItem(M::IDC_TABLE_NAMES)->IsWindowEnabled());
        CUiTestDriver::Click(d, M::IDC_ADD_SYMBOLS);
        EXPECT_TRUE(d.GetDlgItem(M::IDC_TABLE_NAMES)->IsWindowEnabled());
        // The tick is set while the box is enabled, then the choice moves to deletion, which greys
        // the box with its tick still on.
        CUiTestDriver::Click(d, M::IDC_TABLE_NAMES);
        CUiTestDriver::Click(d, M::IDC_DELETE);
        EXPECT_FALSE(d.GetDlgItem(M::IDC_TABLE_NAMES)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDOK);
    });
    M dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A caller must look at the choice as well, since this flag can be true although deletion was
    // chosen.
    EXPECT_TRUE(dialog.m_bIncludeTableNames);
    EXPECT_TRUE(dialog.m_bDelete);
    EXPECT_FALSE(dialog.m_bUpdateComposition);
}

// Known extensions are matched in any case and give a full type name with a single filter. An
// unknown one, such as txt, becomes the type itself, and its filter gains a second entry for all
// files.
TEST(WorkspaceItemDescription, TypeAndFilterComeFromTheExtension)
{
    vtest::IsolatedSettings settings;
    struct Case {
        const char* path;
        const char* type;
        const char* filter;
    };
    const Case cases[] = {
        {"/m/Ventes.MLR", "Modèle Logique Relationnel", "M.L.R. (*.MLR)|*.mlr||"},
        {"/m/Ventes.mcd", "Modèle Conceptuel de Données", "M.C.D. (*.MCD)|*.mcd||"},
        {"/m/notes.txt", "txt", "Fichier txt (*.txt)|*.txt|Tout fichier (*.*)|*.*||"},
    };
    for (const Case& c : cases) {
        CString type, filter;
        CDialogDescriptionModele::TypeAndFilterOf(c.path, type, filter);
        EXPECT_EQ(type, CString(c.type)) << c.path;
        EXPECT_EQ(filter, CString(c.filter)) << c.path;
    }
}

// The placeholder is display text: it must not come back as the path after OK, or callers would
// take it for a file. A name that cannot be edited is still returned unchanged.
TEST(WorkspaceItemDescription, AnItemWithoutPathShowsThePlaceholderAndGivesBackNoPath)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    using D = CDialogDescriptionModele;
    driver.OnDialog(D::IDD, [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Description succinte du lien fichier"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_PATH), CString("<fichier non enregistré>"));
        EXPECT_FALSE(d.GetDlgItem(D::IDC_NAME)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(D::IDC_BROWSE)->IsWindowVisible());
        CUiTestDriver::Click(d, IDOK);
    });
    D dialog(D::kLinkedFile);
    dialog.m_strName = "Notes";
    dialog.m_bNameEditable = FALSE;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_strPath.IsEmpty());
    EXPECT_EQ(dialog.m_strName, CString("Notes"));
}

// The current path seeds the chooser, and the chosen one replaces it in the dialog at once, then
// in m_strPath after OK.
TEST(WorkspaceItemDescription, BrowseOffersTheKindsFilterAndTakesTheChosenPath)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const CString chosen = Touch(dir, "Achats.mlr");
    CUiTestDriver driver;
    using D = CDialogDescriptionModele;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) { return Chosen(chosen); });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        // The type is already shown before browsing, from the kind and path set by the caller.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE), CString("Modèle Logique Relationnel"));
        CUiTestDriver::Click(d, D::IDC_BROWSE);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_PATH), chosen);
        CUiTestDriver::Click(d, IDOK);
    });
    D dialog(D::kModel);
    dialog.m_strPath = "/m/Ventes.mlr";
    dialog.m_bBrowseShown = TRUE;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strPath, chosen);
    ASSERT_EQ(driver.CommonDialogs().size(), 1u);
    const CommonDialogRequest& request = driver.CommonDialogs()[0];
    EXPECT_EQ(request.title, CString("Choix d'un modèle existant"));
    EXPECT_EQ(request.initialFile, CString("/m/Ventes.mlr"));
    // A model gets one filter, without the all-files entry that an unknown extension receives.
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].second, CString("*.mlr"));
}
