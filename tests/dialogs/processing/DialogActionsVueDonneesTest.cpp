// The data actions dialog 20114 on a data-view link whose data view is a
// sub-model of another open model: the radios follow the data view's model
// kind (one "Table" radio for a logical model); "&Modifier" applies the
// boxes that are not indeterminate to every selected item; hidden items
// still go back to the link on OK, in one undo block with the link's
// arrowheads; Cancel after a change asks 7122 first.

#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/WindowProcessingDialogHost.h"
#include "dialogs/processing/DialogActionsVueDonnees.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An object with any type code and name, used for the activity and for the objects of the data
// model. It supplies its own figure, so that a sub-model can show it.
class CNode : public CMethodObject {
public:
    CNode(WORD type, const CString& name)
    {
        SetTypeCode(type);
        SetName(name);
    }
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// The project opens the data view's model: the test's data model, whatever the path.
class DataModelApplication : public vtest::InstalledApplication, public vtest::InstalledWorkspace {
public:
    // Records the path asked for and returns the same model for any path. A null model plays a
    // project that cannot open the data view's model.
    CDocument* OpenModelInWorkspace(LPCTSTR path, WORD, LPCTSTR) override
    {
        opened.emplace_back(path);
        return model;
    }
    CDocument* model = nullptr;
    std::vector<CString> opened;
};

// FindIndex gives a null position past the end, so an index that is too high returns null. Some
// callers use the result directly and rely on the item being there.
CActionItem* ItemAt(const CObList& items, int index)
{
    POSITION pos = items.FindIndex(index);
    return pos ? static_cast<CActionItem*>(items.GetAt(pos)) : nullptr;
}

// The names come from the action items kept as the item data of the list box, in list order, so
// they do not depend on how a line is drawn.
std::vector<std::string> Lines(CDialog& d)
{
    auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogActionsVueDonnees::IDC_ITEMS));
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i)
        lines.push_back(reinterpret_cast<CActionItem*>(list->GetItemData(i))->GetObjectName().ToUtf8());
    return lines;
}

// Selects the lines of those names, as the user would.
void Select(CDialog& d, std::initializer_list<const char*> names)
{
    auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogActionsVueDonnees::IDC_ITEMS));
    // An index of -1 addresses all lines of a multiple-selection list, so a selection left by an
    // earlier call is cleared first.
    list->SetSel(-1, FALSE);
    for (int i = 0; i < list->GetCount(); ++i)
        for (const char* name : names)
            if (reinterpret_cast<CActionItem*>(list->GetItemData(i))->GetObjectName() == name)
                list->SetSel(i, TRUE);
    // SetSel does not notify the parent. Without this message the dialog would not bring its boxes
    // and the "&Modifier" button in line with the selection.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogActionsVueDonnees::IDC_ITEMS, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

// Fixture with two documents: data holds the sub-model that the view stands for, and processing
// holds the activity, the view and the link between them. The application returns data when the
// dialog asks for the view's model.
class DataActionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pens, brushes and symbol styles are created before any figure is added to the sub-model.
        styles.CreateDefaultPens();
        styles.CreateDefaultBrushes();
        styles.GetSymbolStyles()->CreateDefaults();
        app.model = &data;
        sub = new CVuePartielle("VUE CLIENTS");
        sub->SetId(1);
        data.AddSubModel(sub);

        activity = Add(processing, 66, "GESTION.Saisir");
        view = new CSousSchema;
        // The name has two parts: "CLIENTS" is the model that gets opened, and "VUE CLIENTS" is
        // the sub-model searched for in it, matching the name given to sub above.
        view->SetName("CLIENTS : VUE CLIENTS");
        processing.AddObject(view);
        link = new CPatteSousSchema;
        processing.AddObject(link);
        // The order of the ends matters to the tests: the first flag is the arrowhead at the
        // activity, the second the one at the view.
        link->SetFirstEnd(activity);
        link->SetSecondEnd(view);
    }
    CNode* Add(CMessageDoc& doc, WORD type, const char* name)
    {
        auto* node = new CNode(type, name);
        doc.AddObject(node);
        return node;
    }
    // Puts a new object in the data model and its figure in the sub-model, which makes it part of
    // the data view. A failed assertion leaves this helper but not the test that called it.
    void Show(WORD type, const char* name) { ASSERT_NE(sub->AddFigure(Add(data, type, name), FALSE), nullptr); }

    vtest::InstalledStyleTables styles;
    DataModelApplication app;
    CMessageDoc data;
    CMessageDoc processing;
    CVuePartielle* sub = nullptr;
    CNode* activity = nullptr;
    CSousSchema* view = nullptr;
    CPatteSousSchema* link = nullptr;
    CUiTestDriver driver;
};

TEST_F(DataActionsDialogTest, ALogicalDataViewOffersOneTableRadio)
{
    view->SetModelType(3);
    // Added in reverse alphabetical order, so that the list below, CLIENT before FACTURE, shows
    // that the dialog sorts its lines.
    Show(5, "FACTURE");
    Show(5, "CLIENT");
    CDialogActionsVueDonnees dialog(link);
    // The constructor already opens the model and collects the items: path and count are checked
    // before DoModal.
    ASSERT_TRUE(dialog.IsSynchronised());
    EXPECT_EQ(app.opened, std::vector<CString>{CString("CLIENTS")});
    EXPECT_EQ(dialog.GetItems().GetCount(), 2);
    // DoModal does not return until the dialog closes, so the handler is registered beforehand,
    // and it must end with a click that closes the dialog.
    driver.OnDialog(CDialogActionsVueDonnees::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), GetDLLText(10002) + "VUE CLIENTS");
        CWnd* tables = d.GetDlgItem(CDialogActionsVueDonnees::IDC_ENTITIES);
        EXPECT_EQ(tables->GetWindowText(), CString("Table"));
        EXPECT_TRUE(tables->IsWindowVisible());
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogActionsVueDonnees::IDC_ENTITIES), UINT(BST_CHECKED));
        EXPECT_FALSE(d.GetDlgItem(CDialogActionsVueDonnees::IDC_RELATIONSHIPS)->IsWindowVisible());
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"CLIENT", "FACTURE"}));
        // No line is selected yet, so there is nothing to apply the boxes to.
        EXPECT_FALSE(d.GetDlgItem(CDialogActionsVueDonnees::IDC_MODIFY)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.MessageBoxes().empty()) << "nothing changed, nothing asked";
}

TEST_F(DataActionsDialogTest, ModifyKeepsIndeterminateFlagsAndOkHandsEveryItemBack)
{
    view->SetModelType(1);
    for (const char* name : {"CLIENT", "COMMANDE", "PRODUIT"})
        Show(1, name);
    Show(2, "PASSER");
    // Builds one action item for each of the four objects shown, the three of type 1 first and
    // then PASSER; the indexes used below rely on that order.
    ASSERT_TRUE(link->RefreshActions());
    // The read flags are set before the undo block opens, so the undo at the end must leave them
    // alone.
    ItemAt(link->GetActions(), 0)->SetRead(TRUE);
    ItemAt(link->GetActions(), 1)->SetRead(TRUE);

    processing.BeginUndo(20214);
    CDialogActionsVueDonnees dialog(link);
    driver.OnDialog(CDialogActionsVueDonnees::IDD, [&](CDialog& d) {
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"CLIENT", "COMMANDE", "PRODUIT"}));
        Select(d, {"CLIENT", "COMMANDE", "PRODUIT"});
        // Two of the three selected items are read, so the box is indeterminate; none is created,
        // so that box is plainly unchecked.
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogActionsVueDonnees::IDC_READ), UINT(BST_INDETERMINATE));
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogActionsVueDonnees::IDC_CREATE), UINT(BST_UNCHECKED));
        EXPECT_TRUE(d.GetDlgItem(CDialogActionsVueDonnees::IDC_MODIFY)->IsWindowEnabled());
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_CREATE);
        // Create is checked and read stays indeterminate. The three items become created, while
        // CLIENT and COMMANDE stay read and PRODUIT stays unread.
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_MODIFY);

        // The relationships, then only the objects with an action.
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_RELATIONSHIPS);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"PASSER"}));
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_ENTITIES);
        Select(d, {"PRODUIT"});
        // PRODUIT was given create a moment ago, so its box is checked and this click clears it.
        // After "&Modifier" it has no action left, and hiding drops it from the list.
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_CREATE);
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_MODIFY);
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_HIDE);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"CLIENT", "COMMANDE"}));
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    processing.EndUndo(20214);

    ASSERT_EQ(link->GetActions().GetCount(), 4) << "hidden items go back too";
    struct Expected {
        const char* name;
        BOOL read;
        BOOL create;
    };
    // PRODUIT and PASSER are not in the list when OK is clicked, yet they are expected back with
    // no action, in the original order.
    const Expected expected[] = {{"CLIENT", TRUE, TRUE}, {"COMMANDE", TRUE, TRUE}, {"PRODUIT", FALSE, FALSE},
                                 {"PASSER", FALSE, FALSE}};
    for (int i = 0; i < 4; ++i) {
        const CActionItem* item = ItemAt(link->GetActions(), i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetObjectName(), CString(expected[i].name));
        EXPECT_EQ(item->IsRead(), expected[i].read) << expected[i].name;
        EXPECT_EQ(item->IsCreated(), expected[i].create) << expected[i].name;
    }
    // No current object: the arrowheads say what the activity does with the whole view.
    EXPECT_EQ(link->GetFirstFlag(), 1);
    EXPECT_EQ(link->GetSecondFlag(), 1);

    // One undo takes back the whole block: the create flags and the arrowhead at the view go, and
    // the read flag set earlier stays.
    ASSERT_TRUE(processing.Undo());
    EXPECT_FALSE(ItemAt(link->GetActions(), 0)->IsCreated());
    EXPECT_TRUE(ItemAt(link->GetActions(), 0)->IsRead());
    EXPECT_EQ(link->GetSecondFlag(), 0);
}

TEST_F(DataActionsDialogTest, WithoutACurrentObjectOkPointsTheArrowsByWhatTheItemsDo)
{
    view->SetModelType(1);
    Show(1, "CLIENT");
    ASSERT_TRUE(link->RefreshActions());
    struct Case {
        BOOL read, update, create;
        int first, second;
    };
    // Reading or creating brings data to the activity; updating or creating sends it to the view.
    for (const Case c : {Case{TRUE, FALSE, FALSE, 1, 0}, Case{FALSE, TRUE, FALSE, 0, 1},
                         Case{FALSE, FALSE, TRUE, 1, 1}, Case{FALSE, FALSE, FALSE, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "read " << c.read << ", update " << c.update << ", create " << c.create);
        // Fetched again for each case, as OK hands the items back to the link. The three flags are
        // all written, so nothing is left from the case before.
        CActionItem* item = ItemAt(link->GetActions(), 0);
        item->SetRead(c.read);
        item->SetUpdated(c.update);
        item->SetCreated(c.create);
        CDialogActionsVueDonnees dialog(link);
        // Nothing is changed in the dialog; OK alone sets the arrowheads.
        driver.OnDialog(CDialogActionsVueDonnees::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(link->GetFirstFlag(), c.first);
        EXPECT_EQ(link->GetSecondFlag(), c.second);
    }
}

TEST_F(DataActionsDialogTest, CancelAfterAChangeAsksFirst)
{
    view->SetModelType(1);
    Show(1, "CLIENT");
    int answer = IDCANCEL;
    // answer is captured by reference, so the dialog handler can switch it between its two clicks
    // on Cancel.
    driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer; });
    CDialogActionsVueDonnees dialog(link);
    BOOL stayedOpen = FALSE;
    driver.OnDialog(CDialogActionsVueDonnees::IDD, [&](CDialog& d) {
        Select(d, {"CLIENT"});
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_READ);
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_MODIFY);
        CUiTestDriver::Click(d, IDCANCEL);
        // The window handle is tested first, because the dialog may already be gone if the refusal
        // had no effect.
        stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
        answer = IDOK;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    // The question comes at both clicks: the first answer, Cancel, keeps the dialog open and the
    // second, OK, lets it close.
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(7122));
    // The change was applied to the dialog's items with "&Modifier", but without OK it does not
    // reach the link.
    EXPECT_FALSE(ItemAt(link->GetActions(), 0)->IsRead());
}

TEST_F(DataActionsDialogTest, TheLinkFigureOpensItThroughTheHostInBlock20214)
{
    CWindowDialogHosts hosts;
    CWindowProcessingDialogHost host;
    view->SetModelType(1);
    Show(1, "CLIENT");
    driver.OnDialog(CDialogActionsVueDonnees::IDD, [&](CDialog& d) {
        Select(d, {"CLIENT"});
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_UPDATE);
        CUiTestDriver::Click(d, CDialogActionsVueDonnees::IDC_MODIFY);
        CUiTestDriver::Click(d, IDOK);
    });
    // The undo block is opened around the call to the host, with the same number that its end must
    // give.
    processing.BeginUndo(20214);
    EXPECT_EQ(host.EditDataViewActions(nullptr, link), IDOK);
    processing.EndUndo(20214);
    EXPECT_TRUE(ItemAt(link->GetActions(), 0)->IsUpdated());

    // A data view the project cannot open shows nothing.
    app.model = nullptr;
    EXPECT_EQ(host.EditDataViewActions(nullptr, link), IDCANCEL);
    // The count is still the one from the first call: the second returned IDCANCEL without putting
    // up a dialog.
    EXPECT_EQ(driver.DialogsShown().size(), 1u);
}

TEST_F(DataActionsDialogTest, LooksAsReviewed)
{
    view->SetModelType(1);
    for (const char* name : {"CLIENT", "COMMANDE", "PRODUIT"})
        Show(1, name);
    ASSERT_TRUE(link->RefreshActions());
    // The first two items get different pairs of actions and the third none, so the picture shows
    // several states of a line.
    ItemAt(link->GetActions(), 0)->SetRead(TRUE);
    ItemAt(link->GetActions(), 0)->SetUpdated(TRUE);
    ItemAt(link->GetActions(), 1)->SetCreated(TRUE);
    ItemAt(link->GetActions(), 1)->SetDeleted(TRUE);
    CDialogActionsVueDonnees dialog(link);
    driver.OnDialog(CDialogActionsVueDonnees::IDD, [&](CDialog& d) {
        // Selecting COMMANDE makes the boxes show its create and delete flags in the picture.
        Select(d, {"COMMANDE"});
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20114.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The result is not needed: the comparison runs in the handler while the dialog is up, and
    // Cancel then just closes it.
    dialog.DoModal();
}

} // namespace
