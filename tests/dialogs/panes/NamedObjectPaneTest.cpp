// The named-object pane through a pane of the test's own template shown by
// the real properties window over a diagram view: limits by the model's
// naming options, loading, the named commit and its undo block, the typing
// check that captures the mouse, the namesake messages (No keeps the model,
// Yes puts the namesake's figure in place in one undo step), Enter and Escape.

#include "diagram/view/ToolFixture.h"
#include "diagram/ViewerFigures.h"
#include "dialogs/panes/NamedObjectPane.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "records/ModelOptions.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTestPane = 9917;

const DialogTemplate* PaneTemplate()
{
    static const auto templates = [] {
        std::vector<ResourceError> errors;
        auto parsed = ParseDialogTemplates(R"(
DIALOG 9917 0 0 310 70 ""
  STYLE WS_CHILD
  FONT 8 "MS Sans Serif"
  CONTROL 65535 STATIC "Nom :" 5 7 40 8
  CONTROL 225 EDIT "" 50 5 120 12 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP
  CONTROL 65535 STATIC "Alias :" 5 23 40 8
  CONTROL 224 EDIT "" 50 21 120 12 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP
  CONTROL 65535 STATIC "Libellé :" 5 39 40 8
  CONTROL 223 EDIT "" 50 37 250 12 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP
END
)",
                                           &errors);
        EXPECT_TRUE(errors.empty());
        return parsed;
    }();
    return &templates.front();
}

// A pane with nothing of its own: the named commit closed at once.
class CTestNamedPane : public NamedObjectPane {
public:
    CTestNamedPane() : NamedObjectPane(kTestPane) {}
    int Commit(int interactive) override { return CommitNamedOnly(interactive); }
};

// A pane whose commit makes the window show no object (as a view does when
// the commit took away the figure shown), then goes on with its own fields.
class CSelfReplacingPane : public CTestNamedPane {
public:
    int Commit(int interactive) override
    {
        if (!NamedObjectPane::Commit(interactive))
            return 0;
        if (CWnd* window = GetParent())
            static_cast<CPropertiesWindow*>(window)->ShowNoSelection();
        SetDlgItemText(kDescriptionEdit, "relu");
        m_pObject->SetLibelle(GetDlgItemText(kDescriptionEdit));
        GetDocument()->EndUndo(kCommitUndoLabel);
        return 1;
    }
};
bool g_selfReplacing = false;

// An entity whose only tab is the test pane.
class CPanedEntity : public CEntite {
public:
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override
    {
        if (page == 0) {
            if (titleId)
                *titleId = 1073;
            if (templateId)
                *templateId = kTestPane;
            if (create && created) {
                auto* pane = g_selfReplacing ? new CSelfReplacingPane : new CTestNamedPane;
                pane->CreateIndirect(PaneTemplate(), parent);
                pane->ShowWindow(SW_HIDE);
                *created = pane;
            }
        }
        return 1;
    }
};

// A data item's pane: the short name shown, namesakes and renames by qualified name.
class CTestItemPane : public CTestNamedPane {
public:
    void GetObjectName(CString& name) override { GetShortName(name); }
    CMessageObject* FindNamesake(const CString& name) override { return FindQualifiedNamesake(name); }
    void RenameObject(const CString& newName) override { RenameDataItem(newName); }
};

class NamedObjectPaneTest : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        vtest::ToolTest::SetUp();
        doc->SetModelKind(CMessageDoc::kConceptual);
        ASSERT_TRUE(window.Create(&parent));
        client = Place("CLIENT", CRect(20, 20, 120, 80));
        order = Place("COMMANDE", CRect(320, 20, 420, 80));
        doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        window.DestroyWindow();
        vtest::ToolTest::TearDown();
    }
    CViewerMessageObject* Place(const char* name, const CRect& rect)
    {
        auto* entity = new CPanedEntity;
        entity->SetName(name);
        doc->AddObject(entity);
        auto* figure = DYNAMIC_DOWNCAST(CViewerMessageObject, sub->AddFigure(entity, FALSE));
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    // The window shows the figure, selected alone in the view.
    NamedObjectPane* Show(CViewerMessageObject* figure)
    {
        window.Show(SW_SHOW);
        view->DeselectFigure(nullptr);
        view->SelectFigure(figure, FALSE);
        window.SetFigure(figure);
        return DYNAMIC_DOWNCAST(NamedObjectPane, window.GetCurrentPane());
    }
    CEdit* Edit(UINT id) const { return DYNAMIC_DOWNCAST(CEdit, window.GetCurrentPane()->GetDlgItem(id)); }
    void Type(UINT id, const char* text) { window.GetCurrentPane()->SetDlgItemText(id, text); }
    CString Text(UINT id) const { return window.GetCurrentPane()->GetDlgItemText(id); }
    CMessageObject* Entity(const char* name) const { return doc->FindObject(CEntite::kTypeCode, name); }
    int UndoCount() const { return doc->GetUndoHistory().GetSize(); }
    COptionsMCD& Options() const { return *doc->GetOptionsMCD(); }

    CPropertiesWindow window;
    CViewerMessageObject* client = nullptr;
    CViewerMessageObject* order = nullptr;
    CUiTestDriver driver;
};

TEST_F(NamedObjectPaneTest, LimitsFollowTheModelKindAndTheFieldsLoad)
{
    Options().SetNameMaxLength(20);
    Options().SetNameUpper(TRUE);
    Options().SetAliasMaxLength(12);
    Options().SetAliasUpper(FALSE);
    Options().SetAliasLower(TRUE);
    client->GetModelObject()->SetAlias("client");
    client->GetModelObject()->SetLibelle("Les clients");
    ASSERT_NE(Show(client), nullptr);

    EXPECT_EQ(Text(NamedObjectPane::kNameEdit), CString("CLIENT"));
    EXPECT_EQ(Text(NamedObjectPane::kAliasEdit), CString("client"));
    EXPECT_EQ(Text(NamedObjectPane::kDescriptionEdit), CString("Les clients"));
    EXPECT_EQ(Edit(NamedObjectPane::kNameEdit)->GetLimitText(), 20u);
    EXPECT_EQ(Edit(NamedObjectPane::kAliasEdit)->GetLimitText(), 12u);
    EXPECT_EQ(Edit(NamedObjectPane::kDescriptionEdit)->GetLimitText(), 100u);
    EXPECT_TRUE(Edit(NamedObjectPane::kNameEdit)->GetStyle() & ES_UPPERCASE);
    EXPECT_FALSE(Edit(NamedObjectPane::kAliasEdit)->GetStyle() & ES_UPPERCASE);
    EXPECT_TRUE(Edit(NamedObjectPane::kAliasEdit)->GetStyle() & ES_LOWERCASE);
    // The typing itself follows the case style.
    CUiTestDriver::SendKey(*Edit(NamedObjectPane::kNameEdit), 0, "x");
    EXPECT_EQ(Text(NamedObjectPane::kNameEdit).Right(1), CString("X"));

    // A processing model: 32 characters, no case style; the limits are set again at each loading.
    doc->SetModelKind(CMessageDoc::kProcessing);
    window.GetCurrentPane()->Refresh();
    EXPECT_EQ(Edit(NamedObjectPane::kNameEdit)->GetLimitText(), 32u);
    EXPECT_EQ(Edit(NamedObjectPane::kAliasEdit)->GetLimitText(), 32u);
}

TEST_F(NamedObjectPaneTest, CommitWritesInOneUndoBlockAndAnUnchangedOneLeavesNoTrace)
{
    Options().SetAutoNames(FALSE);
    CMessageObject* entity = client->GetModelObject();
    entity->SetAlias("CLIENT");
    doc->SetModifiedFlag(FALSE);
    NamedObjectPane* pane = Show(client);
    ASSERT_NE(pane, nullptr);
    const int blocks = UndoCount();

    // Nothing changed: no undo step, the document stays unmodified.
    EXPECT_EQ(pane->Commit(1), 1);
    EXPECT_EQ(UndoCount(), blocks);
    EXPECT_FALSE(doc->IsModified());

    // The alias that mirrored the old name follows the rename; with the
    // automatic names off it stays empty.
    Type(NamedObjectPane::kNameEdit, "ACHETEUR");
    Type(NamedObjectPane::kDescriptionEdit, "Qui achète");
    EXPECT_EQ(pane->Commit(1), 1);
    EXPECT_EQ(entity->GetName(), CString("ACHETEUR"));
    EXPECT_EQ(Entity("ACHETEUR"), entity);
    EXPECT_EQ(Entity("CLIENT"), nullptr);
    EXPECT_EQ(entity->GetAlias(), CString());
    EXPECT_EQ(entity->GetLibelle(), CString("Qui achète"));
    EXPECT_TRUE(window.IsNameChanged());
    EXPECT_EQ(window.GetWindowText(), entity->GetDisplayName(CString(), TRUE));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(UndoCount(), blocks + 1);
    EXPECT_EQ(doc->GetUndoBlock()->GetLabel(), NamedObjectPane::kCommitUndoLabel);

    // With the automatic names on, an empty alias is made from the name.
    Options().SetAutoNames(TRUE);
    Type(NamedObjectPane::kAliasEdit, "");
    EXPECT_EQ(pane->Commit(1), 1);
    EXPECT_FALSE(entity->GetAlias().IsEmpty());
    EXPECT_EQ(Text(NamedObjectPane::kAliasEdit), entity->GetAlias());

    // One undo step takes back the rename, the alias and the description together.
    ASSERT_TRUE(doc->Undo());
    ASSERT_TRUE(doc->Undo());
    EXPECT_NE(Entity("CLIENT"), nullptr);
    EXPECT_EQ(Entity("ACHETEUR"), nullptr);
}

TEST_F(NamedObjectPaneTest, ANamesakeCapturesTheMouseAndNoKeepsTheModel)
{
    NamedObjectPane* pane = Show(client);
    ASSERT_NE(pane, nullptr);
    Type(NamedObjectPane::kNameEdit, "COMMANDE");
    EXPECT_EQ(pane->IsNameValid(), 0);
    EXPECT_EQ(CWnd::GetCapture(), pane);

    driver.AnswerMessageBoxes([](const MessageBoxRequest& box) {
        EXPECT_EQ(box.text, AfxLoadString(1226));
        EXPECT_EQ(box.caption, AfxLoadString(40040));
        EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        return IDNO;
    });
    const int blocks = UndoCount();
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Text(NamedObjectPane::kNameEdit), CString("CLIENT"));
    EXPECT_FALSE(window.IsLocked());

    // Enter on a namesake refused: nothing written, the window stays.
    Type(NamedObjectPane::kNameEdit, "COMMANDE");
    CUiTestDriver::SendKey(*pane, VK_RETURN);
    EXPECT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(client->GetModelObject()->GetName(), CString("CLIENT"));
    EXPECT_EQ(UndoCount(), blocks);
    EXPECT_FALSE(doc->IsModified());
    // An acceptable name lets the mouse go.
    Type(NamedObjectPane::kNameEdit, "ACHETEUR");
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(NamedObjectPaneTest, YesPutsTheNamesakeInPlaceInOneUndoStep)
{
    CMessageObject* edited = client->GetModelObject();
    CMessageObject* kept = order->GetModelObject();
    NamedObjectPane* pane = Show(client);
    ASSERT_NE(pane, nullptr);
    const CRect place = client->GetRect();
    const int figures = FigureCount();
    const int blocks = UndoCount();
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });

    Type(NamedObjectPane::kNameEdit, "COMMANDE");
    CUiTestDriver::SendKey(*pane, VK_RETURN);
    EXPECT_EQ(Entity("CLIENT"), nullptr);
    EXPECT_EQ(Entity("COMMANDE"), kept);
    EXPECT_EQ(FigureCount(), figures);
    EXPECT_EQ(kept->GetViewerIds().GetSize(), 2);
    CFigure* placed = view->GetFirstSelected();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetModelObject(), kept);
    EXPECT_EQ(placed->GetRect().TopLeft(), place.TopLeft());
    EXPECT_EQ(window.GetObject(), kept);
    EXPECT_EQ(pane->GetObject(), kept);
    EXPECT_EQ(UndoCount(), blocks + 1);
    EXPECT_EQ(doc->GetUndoBlock()->GetLabel(), NamedObjectPane::kDuplicateUndoLabel);

    ASSERT_TRUE(doc->Undo());
    EXPECT_NE(Entity("CLIENT"), nullptr);
    EXPECT_EQ(kept->GetViewerIds().GetSize(), 1);
    EXPECT_EQ(FigureCount(), figures);
    (void)edited;
}

TEST_F(NamedObjectPaneTest, EscapeRestoresAndEnterCommitsBothHidingTheUnpinnedWindow)
{
    NamedObjectPane* pane = Show(client);
    ASSERT_NE(pane, nullptr);
    Type(NamedObjectPane::kNameEdit, "ACHETEUR");
    Type(NamedObjectPane::kDescriptionEdit, "texte");
    CUiTestDriver::SendKey(*pane, VK_ESCAPE);
    EXPECT_EQ(Text(NamedObjectPane::kNameEdit), CString("CLIENT"));
    EXPECT_EQ(Text(NamedObjectPane::kDescriptionEdit), CString());
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_FALSE(doc->IsModified());

    // Enter pressed in the name edit, as the user does.
    pane = Show(client);
    Type(NamedObjectPane::kNameEdit, "ACHETEUR");
    CUiTestDriver::SendKey(*Edit(NamedObjectPane::kNameEdit), VK_RETURN);
    EXPECT_EQ(client->GetModelObject()->GetName(), CString("ACHETEUR"));
    EXPECT_FALSE(window.IsWindowVisible());
    // The follow-up ran and the hidden window went back to the empty selection.
    EXPECT_FALSE(window.IsNameChanged());
    EXPECT_EQ(window.GetObject(), nullptr);
}

TEST_F(NamedObjectPaneTest, DataItemsShowTheirShortNameAndAreRenamedInTheirOwner)
{
    auto* owner = static_cast<CEntite*>(client->GetModelObject());
    CPropriete* items[2] = {};
    const char* names[2] = {"NOM", "PRENOM"};
    for (int i = 0; i < 2; ++i) {
        items[i] = new CPropriete;
        items[i]->SetName(CString("CLIENT.") + names[i]);
        doc->AddObject(items[i]);
        owner->InsertProperty(-1, items[i]);
        items[i]->SetOwnerCode(owner);
    }
    CTestItemPane pane;
    ASSERT_TRUE(pane.CreateIndirect(PaneTemplate(), &parent));
    pane.SetObject(items[0], nullptr);
    EXPECT_EQ(pane.GetDlgItemText(NamedObjectPane::kNameEdit), CString("NOM"));

    // Another item of the owner: refused with 1104 (no duplicate of an owned
    // item), the short name back in the edit.
    pane.SetDlgItemText(NamedObjectPane::kNameEdit, "PRENOM");
    EXPECT_EQ(pane.IsNameValid(), 0);
    driver.AnswerMessageBoxes([](const MessageBoxRequest& box) {
        EXPECT_EQ(box.text, AfxLoadString(1104));
        EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
        return IDOK;
    });
    EXPECT_EQ(pane.Commit(1), 0);
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(pane.GetDlgItemText(NamedObjectPane::kNameEdit), CString("NOM"));
    CWnd::ReleaseCapture();

    pane.SetDlgItemText(NamedObjectPane::kNameEdit, "AGE");
    EXPECT_EQ(pane.IsNameValid(), 1);
    EXPECT_EQ(pane.Commit(1), 1);
    EXPECT_EQ(items[0]->GetName(), CString("CLIENT.AGE"));
    EXPECT_EQ(doc->FindObject(CPropriete::kTypeCode, "CLIENT.AGE"), items[0]);
    EXPECT_EQ(doc->FindObject(CPropriete::kTypeCode, "CLIENT.NOM"), nullptr);
    EXPECT_EQ(doc->GetUndoBlock()->GetLabel(), NamedObjectPane::kCommitUndoLabel);
    pane.DestroyWindow();
}

} // namespace

TEST_F(NamedObjectPaneTest, APaneReplacedDuringItsOwnCommitGoesOnceTheCommitIsOver)
{
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "the window's commit");
        g_selfReplacing = true;
        NamedObjectPane* pane = Show(client);
        g_selfReplacing = false;
        ASSERT_NE(dynamic_cast<CSelfReplacingPane*>(pane), nullptr);
        if (byEnter)
            CUiTestDriver::SendKey(*pane, VK_RETURN);
        else
            EXPECT_EQ(window.CommitPane(), 1);
        EXPECT_EQ(client->GetModelObject()->GetLibelle(), CString("relu"));
        EXPECT_EQ(window.GetObject(), nullptr);
        EXPECT_EQ(window.GetCurrentPane(), window.GetStatusPane(116));
        CUiTestDriver::PumpUntil([] { return false; }, 20); // the replaced pane goes
    }
}
