// The "L4G..." buttons of the table pane, the attributes and indexes tabs and
// the user types dialog: each loads the model's plug-in (the stand-in, under
// the English names: "Langue" 1) through the view, asks the exchange for the
// object's dialog and shows the object again when its changes came back; the
// objects without a dialog of their own (a composite attribute, an index's
// column line) and the Magic target's table do nothing.

#include "TableSheetFixture.h"

#include "diagram/ExchangeHost.h"
#include "diagram/view/MessageView.h"
#include "controls/relational/IndexListBoxes.h"
#include "dialogs/libraries/DialogTypesUtilisateur.h"
#include "dialogs/panes/DefinitionPanes.h"
#include "dialogs/relational/KeyTabs.h"
#include "dialogs/relational/OngletAttribut.h"
#include "document/GeneratorPlugin.h"
#include "document/UserTypes.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::AddAttribute;
using vtest::AddIndex;
using vtest::AddTable;

// The exchange's side is its own tests': here it records what it was asked
// and answers as a test says, changing the object as a read-back would.
class RecordingExchange : public CExchangeHost {
public:
    // Export and reverse engineering leave no trace in `calls`; the recorder keeps only the four
    // L4G entries.
    void ExportRecords(CDiagramState*, const CString&) override {}
    void ReverseEngineer(CDiagramState*, int, const CString&) override {}
    int TableL4G(CDiagramState* state, CWnd* window, CTable* table) override
    {
        return Record("table", state, window, table);
    }
    // The owning table is dropped here and for an index: what gets recorded is the object the
    // dialog is asked for, so a test compares one pointer whatever the entry.
    int AttributeL4G(CDiagramState* state, CWnd* window, CTable*, CAttribut* attribute) override
    {
        return Record("attribute", state, window, attribute);
    }
    int IndexL4G(CDiagramState* state, CWnd* window, CTable*, CIndex* index) override
    {
        return Record("index", state, window, index);
    }
    int UserTypeL4G(CDiagramState* state, CWnd* window, CUserType* type) override
    {
        return Record("type", state, window, type);
    }

    // One request as the exchange received it. The object is kept untyped so that tables,
    // attributes, indexes and user types fit in one list; `entry` tells which type the address
    // has, and has to be checked before casting it back.
    struct Call {
        std::string entry;
        CDiagramState* state;
        CWnd* window;
        const void* object;
    };
    std::vector<Call> calls;
    // 1 is the answer for "the changes came back", and the one value on which the read-back runs.
    int answer = 1;
    // What the plug-in is taken to have changed in the object. It may stay empty: `Record` tests
    // it first, because calling an empty std::function throws.
    std::function<void()> readBack;

private:
    // The call is stored before the read-back runs, since a read-back may look up the object it
    // has to change in `calls.back()`, as the user types test does.
    int Record(const char* entry, CDiagramState* state, CWnd* window, const void* object)
    {
        calls.push_back({entry, state, window, object});
        if (answer == 1 && readBack)
            readBack();
        return answer;
    }
};

// CLIENT (ID, NOM, ADRESSE made of RUE) with IDX_NOM on NOM, shown in a view of its sub-model.
class L4GButtons : public vtest::TableSheetFixture {
protected:
    void SetUp() override
    {
        TableSheetFixture::SetUp();
        // The language has to be in the registry before a button loads a plug-in, so it is written
        // here, ahead of every click.
        WriteRegInt(AfxLoadString(kIdsProfileSection), "Langue", 1);
        doc.SetInteractive(FALSE);
        sub = AddSubModel("Principal", 1);
        client = AddTable(doc, "CLIENT");
        AddAttribute(doc, client, "ID");
        nom = AddAttribute(doc, client, "NOM", 40);
        // ADRESSE becomes composite through the next line, which gives RUE to it as a component;
        // the attributes tab test depends on that.
        adresse = AddAttribute(doc, client, "ADRESSE", 0);
        AddAttribute(doc, client, "RUE", 30, adresse);
        index = AddIndex(doc, client, "IDX_NOM", {nom});
        figure = AddTableFigure(sub, client);
        view = new CMessageView; // ends with its window
        doc.AddView(view);
        // The parent window comes first because the view is created as its child. The sub-model is
        // activated last, once the view has its window and its initial update.
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1));
        view->OnInitialUpdate();
        view->ActivateSubModel(sub);
        // Both hooks keep the previous holder so that TearDown can put it back. From here on
        // message boxes are collected in `shown` and answered with OK, so a warning cannot stop
        // the test waiting for a user.
        m_previousExchange = SetExchangeHost(&exchange);
        m_previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            shown.push_back(request.text.GetString());
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hooks go back first: the message handler captures this fixture and the exchange is
        // one of its members, so neither may stay installed after the fixture is gone.
        SetMessageBoxHandler(m_previousBox);
        SetExchangeHost(m_previousExchange);
        // Destroying the parent destroys the child view's window too, and the view object ends
        // with it, hence no delete for `view`.
        parent.DestroyWindow();
        TableSheetFixture::TearDown();
    }
    // The sheet on CLIENT opened at `tab` with the view; `act` runs on the tab.
    template <class Tab>
    void RunTab(int tab, UINT templateId, const std::function<void(Tab&)>& act)
    {
        // The handler must be registered before DoModal, which returns only once the sheet is
        // closed; the handler closes it itself with Cancel after `act`.
        CUiTestDriver driver;
        // An ASSERT inside the handler leaves only the handler. This flag makes the test fail as
        // well when the sheet never opened or its active page was not a `Tab`, cases in which the
        // checks of `act` would be skipped silently.
        bool ran = false;
        driver.OnPropertySheet(templateId, [&](CPropertySheet& sheet) {
            auto* page = DYNAMIC_DOWNCAST(Tab, sheet.GetActivePage());
            ASSERT_NE(page, nullptr);
            act(*page);
            ran = true;
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
        doc.BeginUndo(5050);
        {
            // The inner block destroys the sheet before the undo block is closed, so the block
            // covers the sheet's whole life.
            CMainDialogAttribut sheet(client, figure, view, tab);
            sheet.DoModal();
        }
        doc.EndUndo(5050);
        EXPECT_TRUE(ran);
    }

    CVuePartielle* sub = nullptr;
    CTable* client = nullptr;
    CAttribut* nom = nullptr;
    CAttribut* adresse = nullptr;
    CIndex* index = nullptr;
    CViewerTable* figure = nullptr;
    CWnd parent;
    CMessageView* view = nullptr;
    RecordingExchange exchange;
    std::vector<std::string> shown;

private:
    CExchangeHost* m_previousExchange = nullptr;
    MessageBoxHandler m_previousBox;
};

} // namespace

TEST_F(L4GButtons, TheTablePaneWarnsUnderMagicAndAsksTheExchangeOtherwise)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 640, 200), nullptr, 0));
    CPaneTable pane;
    ASSERT_TRUE(pane.CreatePane(&frame));
    pane.SetObject(client, figure);

    doc.SetGeneratorChoice(kGeneratorMagic);
    CUiTestDriver::Click(pane, CPaneTable::kL4GButton);
    EXPECT_EQ(shown, std::vector<std::string>{GetDLLText(kDllNotForMagic).GetString()});
    EXPECT_TRUE(exchange.calls.empty());
    EXPECT_NE(doc.GetGeneratorModule(), nullptr); // the Magic library loaded all the same

    // Emptied so that the second half is judged on its own messages.
    shown.clear();
    doc.SetGeneratorChoice(kGeneratorProgress);
    // The document still holds the module loaded under the Magic choice. Dropping it makes the
    // next click load one for the new choice.
    UnloadGeneratorPlugin(&doc);
    CUiTestDriver::Click(pane, CPaneTable::kL4GButton);
    EXPECT_TRUE(shown.empty());
    // An ASSERT, because the lines below index the first call and would read outside an empty
    // vector.
    ASSERT_EQ(exchange.calls.size(), 1u);
    EXPECT_EQ(exchange.calls[0].entry, "table");
    // The cast yields the address of the view's CDiagramState part, which need not be the address
    // of the view itself.
    EXPECT_EQ(exchange.calls[0].state, static_cast<CDiagramState*>(view));
    EXPECT_EQ(exchange.calls[0].window, &pane);
    EXPECT_EQ(exchange.calls[0].object, client);
    // The pane takes input again once the plug-in's dialog is over.
    EXPECT_TRUE(pane.IsWindowEnabled());
    // The frame takes the pane's window down with it while both C++ objects are still alive.
    frame.DestroyWindow();
}

TEST_F(L4GButtons, TheAttributesTabHasNoDialogForACompositeAttribute)
{
    doc.SetGeneratorChoice(kGeneratorProgress);
    // The read-back renames the attribute's label; the tab shows it again.
    exchange.readBack = [&] { nom->SetLibelle("Nom du client"); };
    RunTab<COngletAttribut>(CMainDialogAttribut::kAttributeTab, COngletAttribut::IDD, [&](COngletAttribut& tab) {
        // Rows are found by the attribute they carry, not by a fixed number, so the test does not
        // depend on where the list puts components. -1 means the attribute is not listed, which
        // the ASSERT below stops before it is used as a line.
        auto line = [&](const CAttribut* attribute) {
            for (int i = 0; i < tab.GetList().GetCount(); ++i)
                if (tab.GetList().GetItemDataPtr(i) == attribute)
                    return i;
            return -1;
        };
        ASSERT_GE(line(adresse), 0);
        SelectLines(tab, tab.GetList(), COngletAttribut::IDC_LIST, {line(adresse)});
        EXPECT_FALSE(Enabled(tab, COngletAttribut::IDC_L4G));
        // A disabled button would swallow a click, so the command goes straight to the tab. That
        // shows the handler itself refuses a composite attribute, not just the button's state.
        tab.SendMessage(WM_COMMAND, COngletAttribut::IDC_L4G);
        EXPECT_TRUE(exchange.calls.empty());

        SelectLines(tab, tab.GetList(), COngletAttribut::IDC_LIST, {line(nom)});
        EXPECT_TRUE(Enabled(tab, COngletAttribut::IDC_L4G));
        tab.SendMessage(WM_COMMAND, COngletAttribut::IDC_L4G);
        ASSERT_EQ(exchange.calls.size(), 1u);
        EXPECT_EQ(exchange.calls[0].entry, "attribute");
        EXPECT_EQ(exchange.calls[0].object, nom);
        EXPECT_EQ(exchange.calls[0].window, &tab);
        // The text is read from the control and not from the attribute: the read-back already
        // changed the attribute, and only a refreshed tab shows the new label.
        EXPECT_EQ(tab.GetDlgItemText(COngletAttribut::IDC_LABEL), CString("Nom du client"));
    });
}

TEST_F(L4GButtons, TheIndexesTabHasNoDialogForAColumnLine)
{
    doc.SetGeneratorChoice(kGeneratorProgress);
    exchange.readBack = [&] { index->SetLibelle("Par nom"); };
    RunTab<COngletIndex>(CMainDialogAttribut::kIndexTab, COngletIndex::IDD, [&](COngletIndex& tab) {
        ASSERT_EQ(tab.GetList().GetCount(), 2); // IDX_NOM, then its column NOM
        SelectLines(tab, tab.GetList(), COngletIndex::IDC_LIST, {1});
        // The selected line is NOM's, one of the index's columns. It carries no index of its own
        // to open, so the exchange must not be asked.
        tab.SendMessage(WM_COMMAND, COngletIndex::IDC_L4G);
        EXPECT_TRUE(exchange.calls.empty());

        SelectLines(tab, tab.GetList(), COngletIndex::IDC_LIST, {0});
        tab.SendMessage(WM_COMMAND, COngletIndex::IDC_L4G);
        ASSERT_EQ(exchange.calls.size(), 1u);
        EXPECT_EQ(exchange.calls[0].entry, "index");
        EXPECT_EQ(exchange.calls[0].object, index);
        EXPECT_EQ(tab.GetDlgItemText(COngletIndex::IDC_LABEL), CString("Par nom"));
    });
}

TEST_F(L4GButtons, TheUserTypesDialogShowsTheTypeThePlugInChanged)
{
    doc.SetGeneratorChoice(kGeneratorProgress);
    auto* type = new CUserType;
    type->m_strName = "T_CODE";
    type->m_wDataType = 365;
    type->m_strLength = "8";
    doc.GetUserTypes()->AddType(type);
    CUserType* edited = nullptr;
    exchange.readBack = [&] {
        // The change is made to whatever object the dialog handed over, which need not be the one
        // added above; the name check at the end ties it to T_CODE. Casting const away is allowed
        // because UserTypeL4G received it as a non-const pointer.
        edited = static_cast<CUserType*>(const_cast<void*>(exchange.calls.back().object));
        edited->m_strLength = "12";
    };
    CUiTestDriver driver;
    driver.OnDialog(CDialogTypesUtilisateur::IDD, [&](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogTypesUtilisateur::IDC_LIST));
        list->SetCurSel(0);
        // SetCurSel does not notify the parent, so the selection change is sent by hand for the
        // dialog to take up the type.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogTypesUtilisateur::IDC_LIST, LBN_SELCHANGE));
        CUiTestDriver::Click(d, CDialogTypesUtilisateur::IDC_L4G);
        // Read while the dialog is still open: 8 was the length before the click, so 12 can only
        // come from showing the type again after the read-back.
        EXPECT_EQ(d.GetDlgItemText(CDialogTypesUtilisateur::IDC_LENGTH), CString("12"));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogTypesUtilisateur dialog(view, FALSE, nullptr, &doc);
    dialog.DoModal();
    ASSERT_EQ(exchange.calls.size(), 1u);
    EXPECT_EQ(exchange.calls[0].entry, "type");
    EXPECT_EQ(exchange.calls[0].state, static_cast<CDiagramState*>(view));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->m_strName, CString("T_CODE"));
}
