// The model selection dialog: what OK makes of a typed path for each kind,
// which project models the tree offers, and how it looks.

#include "dialogs/document/DialogSelectionModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/View.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

namespace {

using D = CDialogSelectionModele;

// OnDraw is pure virtual in CView, so a concrete class is needed to have a view at all; nothing
// here depends on what it draws.
class PlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// A frame whose current model view is the one a test gives it.
class ViewFrame : public vtest::BubbleFrame {
public:
    CView* GetCurrentModelView() const override { return view; }
    // Null until MakeActive is called, which means that no model is active.
    CView* view = nullptr;
};

// Open models of the project: each document's header is in the project's
// list while the fixture lives.
struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    ViewFrame frame;
    CUiTestDriver driver;
    vtest::TempDir dir;
    std::vector<std::unique_ptr<CMessageDoc>> models;
    PlainView activeView;

    Fixture()
    {
        app.GetObjetTypes().CreateAll(&app);
        app.GetModelesTypes().CreateAll(&app);
    }
    // The project is not a member of the fixture, so the headers must leave its list before the
    // documents that own them are destroyed. The view is detached first because activeView,
    // declared last, is destroyed before the models.
    ~Fixture()
    {
        if (frame.view)
            frame.view->GetDocument()->RemoveView(&activeView);
        for (auto& model : models)
            GetWorkspaceProject().RemoveModelHeader(model->GetHeader());
    }
    // Kind and path are set before the header joins the project. The path is only a name, as no
    // file is created for it. The returned reference stays valid when models grows, because the
    // vector holds pointers.
    CMessageDoc& AddModel(const CString& path, WORD kind)
    {
        models.push_back(std::make_unique<CMessageDoc>());
        CMessageDoc& model = *models.back();
        model.SetModelKind(kind);
        model.SetPathName(path);
        GetWorkspaceProject().AddModelHeader(model.GetHeader());
        return model;
    }
    // A fixture can have one active model, as there is a single activeView and the destructor
    // detaches it from one document.
    void MakeActive(CMessageDoc& model)
    {
        model.AddView(&activeView);
        frame.view = &activeView;
    }
    CString File(const char* name, bool create)
    {
        const std::string path = dir.File(name);
        if (create)
            std::ofstream(path) << "x";
        return CString::FromAnsi(path.c_str());
    }
};

// What OK did with a typed path: the result, the field and the messages shown.
struct Outcome {
    INT_PTR result = 0;
    LONG code = 0;
    CString field;
    std::vector<CString> messages;
};

// The handler presses OK, reads the field afterwards because OK may have appended an extension,
// and cancels if the path was refused, since DoModal would otherwise not return.
Outcome TypeAndOk(Fixture& f, SHORT kind, const CString& typed)
{
    Outcome out;
    D dialog(kind, kind == 2 || kind == 4 ? 314 : 312);
    f.driver.OnDialog(D::IDD, [&](CDialog& d) {
        d.GetDlgItem(D::IDC_PATH)->SetWindowText(typed);
        CUiTestDriver::Click(d, IDOK);
        out.field = d.GetDlgItem(D::IDC_PATH)->GetWindowText();
        if (dialog.m_nResult == 0) // still open after a refusal
            CUiTestDriver::Click(d, IDCANCEL);
    });
    // The driver gathers messages over all calls made with the same fixture, so only those past
    // this count belong to the present one.
    const size_t before = f.driver.MessageBoxes().size();
    out.result = dialog.DoModal();
    out.code = dialog.m_nResult;
    for (size_t i = before; i < f.driver.MessageBoxes().size(); ++i)
        out.messages.push_back(f.driver.MessageBoxes()[i].text);
    if (out.result == IDOK) {
        EXPECT_EQ(dialog.GetSelectedPath(), out.field);
    }
    return out;
}

// The texts of the tree: each group's label, then its models' texts.
std::vector<std::vector<CString>> TreeOf(CDialog& d)
{
    auto* tree = DYNAMIC_DOWNCAST(CTreeCtrl, d.GetDlgItem(D::IDC_MODELS));
    std::vector<std::vector<CString>> groups;
    // Walks two levels only. The label takes index 0 of each inner vector, so models start at
    // index 1 and a group without models still yields one element.
    for (HTREEITEM g = tree->GetRootItem(); g; g = tree->GetNextSiblingItem(g)) {
        groups.push_back({tree->GetItemText(g)});
        for (HTREEITEM m = tree->GetChildItem(g); m; m = tree->GetNextSiblingItem(m))
            groups.back().push_back(tree->GetItemText(m));
    }
    return groups;
}

} // namespace

TEST(ModelSelectionDialog, OkAppliesTheKindsExtensionRuleToATypedPath)
{
    Fixture f;
    const CString sales = f.File("ventes", false);
    const CString noSuchFile = AfxLoadString(816);
    struct Case {
        const char* what;
        SHORT kind;
        CString typed;
        bool createExtended; // the path OK tests exists
        CString field;
        INT_PTR result;
        LONG code;
        std::vector<CString> messages;
    };
    // Kinds 2 and 4 append .mlr to another ending, so ventes.mcd becomes ventes.mcd.mlr. Kinds 1
    // and 6 append nothing and refuse a path without extension with message 820. An empty path
    // gives 817 and a missing file 816. Code 3 goes with an accepted file, 0 with a refusal.
    const Case cases[] = {
        {"kind 2 appends .mlr, missing", 2, sales, false, sales + ".mlr", IDCANCEL, 0, {noSuchFile}},
        {"kind 2 appends .mlr, present", 2, sales, true, sales + ".mlr", IDOK, 3, {}},
        {"kind 2 keeps .MLR in any case", 2, sales + ".MLR", true, sales + ".MLR", IDOK, 3, {}},
        {"kind 4 appends .mlr to another extension", 4, sales + ".mcd", true, sales + ".mcd.mlr", IDOK, 3, {}},
        {"kind 1 without extension", 1, sales, false, sales, IDCANCEL, 0, {AfxLoadString(820)}},
        {"kind 1 takes any extension", 1, sales + ".txt", true, sales + ".txt", IDOK, 3, {}},
        {"kind 6 without extension", 6, sales, false, sales, IDCANCEL, 0, {AfxLoadString(820)}},
        {"empty path", 2, "", false, "", IDCANCEL, 0, {AfxLoadString(817)}},
    };
    for (const Case& c : cases) {
        vtest::TempDir clean;
        // The file is created under the expected final name, not the typed one: for ventes with
        // kind 2 that is ventes.mlr.
        if (c.createExtended)
            std::ofstream(std::string(c.field)) << "x";
        const Outcome out = TypeAndOk(f, c.kind, c.typed);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(out.code, c.code) << c.what;
        EXPECT_EQ(out.field, c.field) << c.what;
        EXPECT_EQ(out.messages, c.messages) << c.what;
        // The cases share the path in sales, so a file left behind could change the outcome of a
        // later one. Where none was created, the call merely fails and its result is ignored.
        std::remove(std::string(c.field).c_str());
    }
    // Checks the wording of message 816 itself, which the cases above compare only with the loaded
    // string.
    EXPECT_EQ(noSuchFile, "Le fichier spécifié n'existe pas !");
}

TEST(ModelSelectionDialog, AProjectModelTypedInAnotherCaseIsTakenWithoutAFileTest)
{
    Fixture f;
    // The test creates no such file, so IDOK shows that the project's models are matched first,
    // ignoring case. For kind 2 the match also bypasses the extension rule, which would otherwise
    // give ventes.MCD.mlr.
    f.AddModel("/Modeles/Ventes.mcd", 1);
    for (SHORT kind : {1, 2}) {
        const Outcome out = TypeAndOk(f, kind, "/MODELES/ventes.MCD");
        EXPECT_EQ(out.result, IDOK) << kind;
        EXPECT_EQ(out.code, D::kResultWorkspaceModel) << kind;
        EXPECT_EQ(out.field, "/MODELES/ventes.MCD") << kind << ": no extension appended";
        EXPECT_TRUE(out.messages.empty()) << kind;
    }
}

TEST(ModelSelectionDialog, TheTreeOffersTheKindsModelsAndTheActiveOneOnlyForKinds3And4)
{
    Fixture f;
    CMessageDoc& active = f.AddModel("/m/actif.mlr", 3);
    f.AddModel("/m/zeta.mlr", 3);
    f.AddModel("/m/alpha.mlr", 3);
    f.AddModel("/m/clients.mcd", 1);
    f.AddModel("/m/flux.mga", 4);
    f.MakeActive(active);
    CString logical, conceptual;
    // Group labels are the fileNewName text of the kind's document template, so the expected label
    // is read from the same place.
    logical = [&] { CString s; f.app.GetDocTemplate(3)->GetDocString(s, CDocTemplate::fileNewName); return s; }();
    conceptual = [&] { CString s; f.app.GetDocTemplate(1)->GetDocString(s, CDocTemplate::fileNewName); return s; }();
    struct Case {
        SHORT kind;
        std::vector<std::vector<CString>> tree;
    };
    // Only the first group is sorted; the others keep the project's order.
    const Case cases[] = {
        {2, {{logical, "/m/alpha.mlr", "/m/zeta.mlr"}}},
        {4, {{logical, "/m/actif.mlr", "/m/alpha.mlr", "/m/zeta.mlr"}}},
    };
    for (const Case& c : cases) {
        D dialog(c.kind, 314);
        std::vector<std::vector<CString>> shown;
        f.driver.OnDialog(D::IDD, [&](CDialog& d) {
            shown = TreeOf(d);
            CUiTestDriver::Click(d, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(shown, c.tree) << c.kind;
    }
    for (SHORT kind : {1, 3}) {
        D dialog(kind, 312);
        std::vector<std::vector<CString>> shown;
        f.driver.OnDialog(D::IDD, [&](CDialog& d) {
            shown = TreeOf(d);
            CUiTestDriver::Click(d, IDCANCEL);
        });
        dialog.DoModal();
        // The models of both groups are flattened and sorted, so the check depends neither on the
        // order of the groups nor on the project's order inside the second one.
        std::vector<CString> models;
        for (const auto& group : shown)
            for (size_t i = 1; i < group.size(); ++i)
                models.push_back(group[i]);
        std::sort(models.begin(), models.end());
        std::vector<CString> expected{"/m/alpha.mlr", "/m/clients.mcd", "/m/zeta.mlr"};
        // /m/actif.mlr sorts before /m/alpha.mlr, so inserting it in front keeps the expected list
        // in order.
        if (kind == 3)
            expected.insert(expected.begin(), "/m/actif.mlr");
        EXPECT_EQ(models, expected) << kind << ": no processing model, the active one only for kind 3";
        EXPECT_EQ(shown.size(), 2u) << kind;
    }
    (void)conceptual;
}

TEST(ModelSelectionDialog, ChoosingAModelFillsThePathAndAGroupLeavesIt)
{
    Fixture f;
    f.AddModel("/m/b.mlr", 3);
    f.AddModel("/m/a.mlr", 3);
    D dialog(2, 314);
    // Greys the browse button, whose tip must still be available.
    dialog.m_bBrowseEnabled = FALSE;
    CString afterGroup, afterModel;
    BOOL browseEnabled = TRUE;
    CString browseTip;
    f.driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto* tree = DYNAMIC_DOWNCAST(CTreeCtrl, d.GetDlgItem(D::IDC_MODELS));
        d.GetDlgItem(D::IDC_PATH)->SetWindowText("typed");
        tree->SelectItem(tree->GetRootItem());
        afterGroup = d.GetDlgItem(D::IDC_PATH)->GetWindowText();
        // /m/a.mlr was added second but comes first here because the group is sorted.
        tree->SelectItem(tree->GetChildItem(tree->GetRootItem()));
        afterModel = d.GetDlgItem(D::IDC_PATH)->GetWindowText();
        browseEnabled = d.GetDlgItem(D::IDC_BROWSE)->IsWindowEnabled();
        browseTip = CToolTipCtrl::GetShownTip(d.GetDlgItem(D::IDC_BROWSE));
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterGroup, "typed");
    EXPECT_EQ(afterModel, "/m/a.mlr");
    EXPECT_FALSE(browseEnabled);
    EXPECT_EQ(browseTip, "Parcourir");
    // The chosen path belongs to a project model, so OK accepts it although the test creates no
    // such file.
    EXPECT_EQ(dialog.m_nResult, D::kResultWorkspaceModel);
    EXPECT_EQ(dialog.GetSelectedPath(), "/m/a.mlr");
}

TEST(ModelSelectionDialog, LooksAsReviewed)
{
    Fixture f;
    f.AddModel("/modeles/ventes.mlr", 3);
    f.AddModel("/modeles/achats.mlr", 3);
    f.AddModel("/modeles/clients.mcd", 1);
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    D dialog(3, 312);
    // No view is active in this fixture, so the picture depends on the three models alone. Cancel
    // is enough to close the dialog, as only its looks are checked.
    f.driver.OnDialog(D::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-133.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    dialog.DoModal();
}
