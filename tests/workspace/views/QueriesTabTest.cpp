// The queries tab: its menu, its items and their descriptions, the deletion
// of a group, the drops, the file it keeps its tree in, and a query run over
// the workspace's models into the results window, with the export of its rows.

#include "dialogs/conceptual/GroupDialogs.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "tests/workspace/QueryFixtures.h"
#include "workspace/Project.h"
#include "workspace/QueryTree.h" // before the compiled query, whose lists take its nodes
#include "workspace/QueryCompiled.h"
#include "workspace/QueryDefinitions.h"
#include "workspace/QueryParser.h"
#include "workspace/QueryReceiver.h"
#include "workspace/QuerySymbols.h"
#include "workspace/VrItem.h"
#include "workspace/views/DialogChampRequete.h"
#include "workspace/views/DialogResultatRequete.h"
#include "workspace/views/QueryDialogs.h"
#include "workspace/views/RequetesTreeView.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using View = CRequetesTreeView;

// A queries tab in a window of its own, its file in a temporary folder.
class QueriesTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before Open, because the view reads its tree from this folder when it is created.
        SetConfiguredDirectory(kDirWorking, CString((dir.Path() + "/").c_str()));
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return DefaultMessageBoxAnswer(request.type);
        });
        ASSERT_TRUE(parent.CreateEx(0, "", "Requêtes", WS_POPUP | WS_VISIBLE, CRect(0, 0, 220, 300), nullptr, 0));
        Open();
    }
    void TearDown() override
    {
        // The view goes before its parent: destroying the parent first would take the child window
        // with it and leave Close to work on a dead window.
        Close();
        parent.DestroyWindow();
    }

    void Open()
    {
        // As the explorer pane makes it: the view takes its tree's styles itself.
        view = new View;
        // A failed ASSERT in a helper leaves the helper only, not the test that called it. Call
        // Close before opening again, or the earlier view is lost without being deleted.
        ASSERT_TRUE(view->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL,
                                   CRect(0, 0, 200, 280), &parent, 20383));
    }
    // Can be called when there is no view: the test guards DestroyWindow, and deleting a null
    // pointer does nothing. Setting the pointer to null lets TearDown call it again after a test
    // has done so.
    void Close()
    {
        // The explorer pane destroys the window and deletes the view.
        if (view)
            view->DestroyWindow();
        delete view;
        view = nullptr;
    }
    // Read in binary so that the bytes are compared as they are on disk. A missing file gives an
    // empty string, not an error, so a test that needs the file checks for that.
    std::string FileBytes() const
    {
        std::ifstream in(dir.File("Requete.dat"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CVrItem* Item(HTREEITEM item) const { return view->GetVrItem(item); }
    // The cast is not checked at run time: the item must be a query here, and a group in GroupOf.
    CVrRequete* QueryOf(HTREEITEM item) const { return static_cast<CVrRequete*>(Item(item)->GetDataObject()); }
    CVrGroupe* GroupOf(HTREEITEM item) const { return static_cast<CVrGroupe*>(Item(item)->GetDataObject()); }
    // The labels below `item`, in order, as "a b (c d)" for children.
    std::string Shape(HTREEITEM item) const
    {
        std::string shape;
        // Goes through the children in display order and calls itself for those that have children
        // of their own. With A and H in group G, and B after G, the result is "G (A H) B". A group
        // without children looks the same as a query.
        for (HTREEITEM child = view->GetChildItem(item); child; child = view->GetNextSiblingItem(child)) {
            if (!shape.empty())
                shape += ' ';
            shape += view->GetItemText(child).ToUtf8();
            if (view->ItemHasChildren(child))
                shape += " (" + Shape(child) + ")";
        }
        return shape;
    }
    HTREEITEM NewGroup(const char* name, HTREEITEM under)
    {
        const HTREEITEM item = view->InsertGroup(nullptr, under, TVI_LAST);
        // Only the data object gets the name. Shape and GetItemText give it back all the same, so
        // the label needs no separate update.
        GroupOf(item)->m_strName = name;
        return item;
    }
    HTREEITEM NewQuery(const char* name, HTREEITEM under, const char* text = "")
    {
        // Leaves the query's m_bNew flag as InsertQuery set it. A test that wants a query already
        // described clears the flag itself.
        const HTREEITEM item = view->InsertQuery(nullptr, under, TVI_LAST);
        QueryOf(item)->m_strName = name;
        QueryOf(item)->m_strText = text;
        return item;
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    // A conceptual model of those entities in the folder; its path.
    CString SaveModel(const char* file, std::initializer_list<const char*> entities) const
    {
        CMessageDoc doc;
        // Set before the save, so that writing the model puts no question to a user.
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        for (const char* name : entities) {
            auto* entity = new CEntite;
            entity->SetName(name);
            doc.AddObject(entity);
        }
        // An ASSERT can't be used in a function that returns a value, so a failed save is reported
        // and the path is returned anyway.
        EXPECT_TRUE(doc.OnSaveDocument(dir.File(file).c_str()));
        return CString(dir.File(file).c_str());
    }

    // Declared after the folder and before the windows: the parent window is destroyed first, then
    // the driver, then the folder.
    CUiTestDriver driver;
    std::vector<std::string> boxes;
    CWnd parent;
    // Owned by the fixture: made in Open, deleted in Close, null in between.
    View* view = nullptr;
};

} // namespace

TEST_F(QueriesTab, StartsWithTheRootAloneAndItsMenuFollowsTheItem)
{
    const HTREEITEM root = view->GetQueriesRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(view->GetItemText(root), "Requêtes");
    EXPECT_EQ(view->GetCount(), 1u);
    EXPECT_FALSE(view->IsModified());

    const HTREEITEM group = NewGroup("G", root);
    const HTREEITEM fresh = view->InsertQuery(nullptr, group, TVI_LAST);
    const HTREEITEM described = NewQuery("Q", group, "select E.N from E");
    // This query has a text and is no longer new; the one above is as InsertQuery made it. The
    // menu offers to run this one, and a new group beside the other.
    QueryOf(described)->m_bNew = FALSE;
    EXPECT_EQ(view->GetItemText(fresh), "Nouvelle requête");
    struct Case {
        HTREEITEM item;
        std::vector<UINT> entries;
    };
    // The entries are compared in menu order. No selection gives the same menu as the root.
    const Case cases[] = {
        {nullptr, {View::kCmdNewQuery, View::kCmdNewGroup}},
        {root, {View::kCmdNewQuery, View::kCmdNewGroup}},
        {group, {View::kCmdNewQuery, View::kCmdNewGroup, View::kCmdDeleteQueryItem, View::kCmdDescribeQueryItem}},
        {fresh, {View::kCmdNewGroup, View::kCmdDeleteQueryItem, View::kCmdDescribeQueryItem}},
        {described, {View::kCmdDeleteQueryItem, View::kCmdDescribeQueryItem, View::kCmdRunQuery}},
    };
    for (const Case& c : cases) {
        CMenu menu;
        // PrepareMenu changes the popup it is given, so each case loads its own.
        ASSERT_TRUE(menu.LoadMenu(View::kQueriesMenu));
        view->SetCurrentItem(c.item);
        view->PrepareMenu(*menu.GetSubMenu(0));
        std::vector<UINT> entries;
        // A separator would show here as the id 0, so the expected lists also say that none is
        // left.
        for (int i = 0; i < menu.GetSubMenu(0)->GetMenuItemCount(); ++i)
            entries.push_back(menu.GetSubMenu(0)->GetMenuItemID(i));
        // The first case has no item and so no label; the root's stands in for it in the message.
        EXPECT_EQ(entries, c.entries) << view->GetItemText(c.item ? c.item : root).ToUtf8();
    }
}

TEST_F(QueriesTab, ANewQueryIsDescribedThenRunByTheSameGestures)
{
    view->SetCurrentItem(view->GetQueriesRoot());
    view->OnNewQuery();
    const HTREEITEM item = view->GetChildItem(view->GetQueriesRoot());
    ASSERT_TRUE(item);
    EXPECT_TRUE(QueryOf(item)->m_bNew);

    // The description refuses an empty name and an empty text, then keeps the texts trimmed.
    driver.OnDialog(CDialogDescriptionRequete::IDD, [](CDialog& d) {
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_NAME, "  ");
        // Blanks alone count as an empty name. The refusal keeps the dialog open, so the same
        // lambda goes on to the empty text and then to the entry that is accepted, with one box
        // for each of the two refusals.
        CUiTestDriver::Click(d, IDOK);
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_NAME, " Clients ");
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_TEXT, "");
        CUiTestDriver::Click(d, IDOK);
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_DESCRIPTION, "Les clients");
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_TEXT, " select ENTITE.NOM from ENTITE ");
        CUiTestDriver::Click(d, IDOK);
    });
    view->SetCurrentItem(item);
    // Returns after the dialog has closed, so the texts can be read from the query at once.
    view->OnDescribeItem();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Vous devez saisir un nom de requête !", "Vous devez saisir la requête !"}));
    EXPECT_EQ(QueryOf(item)->m_strName, "Clients");
    EXPECT_EQ(QueryOf(item)->m_strDescription, "Les clients");
    EXPECT_EQ(QueryOf(item)->m_strText, "select ENTITE.NOM from ENTITE");
    // An accepted description ends the new state, on which the item's menu depends.
    EXPECT_FALSE(QueryOf(item)->m_bNew);
    EXPECT_EQ(view->GetItemText(item), "Clients");
    EXPECT_TRUE(view->IsModified());
}

TEST_F(QueriesTab, RenamingKeepsTheOldNameForAnEmptyLabelAndRefusesTheRoot)
{
    const HTREEITEM item = NewQuery("Q", view->GetQueriesRoot());
    view->Expand(view->GetQueriesRoot(), TVE_EXPAND);
    // Tells whether the edit could start, not whether the name changed: an empty label gives true
    // and leaves "Q" in place. The root gives no edit control, hence false.
    auto rename = [this](HTREEITEM target, const char* text) {
        CEdit* edit = view->EditLabel(target);
        if (!edit)
            return false;
        edit->SetWindowText(text);
        // FALSE ends the edit by keeping the typed text; TRUE would cancel it.
        view->EndEditLabelNow(FALSE);
        return true;
    };
    EXPECT_FALSE(rename(view->GetQueriesRoot(), "Autre"));
    EXPECT_TRUE(rename(item, ""));
    EXPECT_EQ(QueryOf(item)->m_strName, "Q");
    EXPECT_TRUE(rename(item, "Clients"));
    EXPECT_EQ(QueryOf(item)->m_strName, "Clients");
    EXPECT_EQ(view->GetItemText(item), "Clients");
}

TEST_F(QueriesTab, DeletingAGroupAloneMovesItsItemsToTheEndOfItsParent)
{
    const HTREEITEM root = view->GetQueriesRoot();
    const HTREEITEM group = NewGroup("G", root);
    NewQuery("A", group);
    NewGroup("H", group);
    NewQuery("B", root);
    EXPECT_EQ(Shape(root), "G (A H) B");

    // The dialog comes up because the group has children. Cancelling it leaves the tree as it was.
    driver.OnDialog(CDialogSuppressionGroupeArbre::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    view->SetCurrentItem(group);
    view->OnDeleteItem();
    EXPECT_EQ(Shape(root), "G (A H) B");

    // OK without touching the options deletes the group alone. A and H then go after B, the last
    // child of the root, and keep their own order.
    driver.OnDialog(CDialogSuppressionGroupeArbre::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    view->SetCurrentItem(group);
    view->OnDeleteItem();
    EXPECT_EQ(Shape(root), "B A H");

    // With its content, and a group without children at once.
    const HTREEITEM other = NewGroup("K", root);
    NewQuery("C", other);
    driver.OnDialog(CDialogSuppressionGroupeArbre::IDD, [](CDialog& d) {
        // With this option C goes together with K, so nothing moves up to the root.
        CUiTestDriver::Click(d, CDialogSuppressionGroupeArbre::IDC_WITH_CONTENT);
        CUiTestDriver::Click(d, IDOK);
    });
    view->SetCurrentItem(other);
    view->OnDeleteItem();
    EXPECT_EQ(Shape(root), "B A H");
    // The root's children are B, A and H, so two steps from the first lead to H. It has no
    // children, so it is deleted without the dialog.
    view->SetCurrentItem(view->GetNextSiblingItem(view->GetNextSiblingItem(view->GetChildItem(root))));
    view->OnDeleteItem();
    EXPECT_EQ(Shape(root), "B A");
}

TEST_F(QueriesTab, DropsFollowThePlacementRule)
{
    struct Case {
        const char* source;
        const char* target;
        BOOL shift;
        const char* shape; // empty: refused
    };
    // Each case starts from the same tree, "G (A H (C)) B". Moving C out of H leaves H without
    // children, so it appears without parentheses in the last shape.
    const Case cases[] = {
        {"G", "H", FALSE, ""},        // into its own branch
        {"G", "G", FALSE, ""},        // onto itself
        {"B", "A", FALSE, "G (A B H (C))"}, // after a query, in its parent
        {"B", "G", FALSE, "G (B A H (C))"}, // first in a group
        {"B", "G", TRUE, "G (A H (C)) B"},  // after a group with Shift
        {"C", "Requêtes", FALSE, "C G (A H) B"}, // first under the root
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " on " + c.target);
        // The file is removed between Close and Open: the view reads it when created, and the tree
        // saved by the previous case would come back.
        Close();
        ::unlink(dir.File("Requete.dat").c_str());
        Open();
        const HTREEITEM root = view->GetQueriesRoot();
        const HTREEITEM g = NewGroup("G", root);
        NewQuery("A", g);
        const HTREEITEM h = NewGroup("H", g);
        NewQuery("C", h);
        NewQuery("B", root);
        std::vector<HTREEITEM> items;
        // Walks the whole tree with a stack, expanding each item and noting its handle. An item is
        // taken off the stack before its children are put on, so each one is visited once.
        for (std::vector<HTREEITEM> pending{root}; !pending.empty();) {
            const HTREEITEM item = pending.back();
            pending.pop_back();
            items.push_back(item);
            view->Expand(item, TVE_EXPAND);
            for (HTREEITEM child = view->GetChildItem(item); child; child = view->GetNextSiblingItem(child))
                pending.push_back(child);
        }
        // Looks up an item by its label, which works because no two labels of this tree are alike.
        auto find = [&](const char* label) {
            for (HTREEITEM item : items)
                if (view->GetItemText(item) == label)
                    return item;
            // The cast gives this return the same type as the one in the loop; a lambda without a
            // declared return type needs them to agree.
            return static_cast<HTREEITEM>(nullptr);
        };
        const HTREEITEM moved = view->MoveItem(find(c.source), find(c.target), c.shift);
        // B dropped on G with Shift lands where it already was, so its shape equals that of a
        // refusal. What tells the two apart is the returned item, null when refused.
        if (*c.shape) {
            ASSERT_TRUE(moved);
            EXPECT_EQ(Shape(root), c.shape);
            // The moved item is checked through the handle that MoveItem returns, not the one
            // looked up before the move.
            EXPECT_EQ(view->GetSelectedItem(), moved);
        } else {
            EXPECT_FALSE(moved);
            EXPECT_EQ(Shape(root), "G (A H (C)) B");
        }
        view->Save();
    }
}

TEST_F(QueriesTab, TheTreeIsSavedWhenHiddenAndReadsBackTheSameBytes)
{
    const HTREEITEM root = view->GetQueriesRoot();
    const HTREEITEM group = NewGroup("Ventes", root);
    NewQuery("Clients", group, "select ENTITE.NOM from ENTITE");
    NewQuery("Vide", root);
    // Hiding the view is what saves the tree here; Save is not called.
    view->ShowWindow(SW_HIDE);
    EXPECT_FALSE(view->IsModified());
    const std::string saved = FileBytes();
    // Without this check two missing files would compare as equal.
    ASSERT_FALSE(saved.empty());

    Close();
    Open();
    EXPECT_EQ(Shape(view->GetQueriesRoot()), "Ventes (Clients) Vide");
    // Reading the file back does not count as a change.
    EXPECT_FALSE(view->IsModified());
    // Saved again after a change and its undoing: the same bytes.
    const HTREEITEM extra = NewQuery("X", view->GetQueriesRoot());
    // Deletes the item directly, with no question. The tree is the same as before but was changed
    // twice, and saving it must give the same bytes.
    view->DeleteQueryItem(extra);
    view->Save();
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(QueriesTab, AFileChangedByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo)
{
    NewQuery("Mine", view->GetQueriesRoot());
    // Saved first, so that the file exists and the view knows its content before it is changed
    // behind its back.
    view->Save();
    // Another program writes its tree since.
    {
        // A second CQueryFile plays the other program: it loads the current file, then saves it
        // with one more query. The view isn't told.
        CQueryFileItems theirs;
        CQueryFile other;
        ASSERT_TRUE(other.Load(GetQueryFilePath(), theirs));
        auto* query = new CVrRequete;
        query->m_strName = "Theirs";
        theirs.items.push_back({0, kQueryItemQuery, query});
        ASSERT_EQ(other.Save(GetQueryFilePath(), theirs.items, FALSE), CQueryFile::kSaved);
    }
    const std::string theirs = FileBytes();
    NewQuery("Second", view->GetQueriesRoot());

    // The question comes when hiding the view saves it. Cancel keeps the other program's bytes,
    // and the view stays modified so that its own tree can still be saved later.
    driver.OnDialog(20128, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    view->ShowWindow(SW_HIDE);
    EXPECT_EQ(FileBytes(), theirs);
    EXPECT_TRUE(view->IsModified());

    driver.OnDialog(20128, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    // The view is already hidden, so it is shown again first: the save is tied to the change from
    // shown to hidden.
    view->ShowWindow(SW_SHOW);
    view->ShowWindow(SW_HIDE);
    EXPECT_NE(FileBytes(), theirs);
    EXPECT_FALSE(view->IsModified());
}

TEST_F(QueriesTab, ANewUserSeesTheRootAndTheTreeFollowsTheFolderChosenLater)
{
    // No folder yet: the root all the same, and a query made there is kept for the folder chosen.
    Close();
    SetConfiguredDirectory(kDirWorking, CString());
    Open();
    ASSERT_NE(view->GetQueriesRoot(), nullptr);
    NewQuery("Tout", view->GetQueriesRoot());
    const vtest::TempDir chosen;
    SetConfiguredDirectory(kDirWorking, CString(chosen.Path().c_str()));
    // The chosen folder has no file yet and the tree holds an unsaved query, so the tree is kept
    // as it is.
    view->FollowQueryFolder();
    EXPECT_EQ(Shape(view->GetQueriesRoot()), "Tout");
    // Writes the tree to the chosen folder. The last step of the test reads it back from there.
    view->Save();
    EXPECT_FALSE(view->IsModified());

    // A saved tree is read again from the next folder.
    const vtest::TempDir other;
    {
        auto* query = new CVrRequete;
        query->m_strName = "Ailleurs";
        CQueryFile file;
        // The root comes first, with -1 and no object; the query just below it has 0.
        const std::vector<CQueryFileItem> items{{-1, kQueryItemRoot, nullptr}, {0, kQueryItemQuery, query}};
        ASSERT_EQ(file.Save(CString(other.File("Requete.dat").c_str()), items, TRUE), CQueryFile::kSaved);
        // Saving leaves the object with the caller, so the test deletes it.
        delete query;
    }
    SetConfiguredDirectory(kDirWorking, CString(other.Path().c_str()));
    // The tree is saved by now, so it is replaced by the one in the new folder instead of being
    // carried along.
    view->FollowQueryFolder();
    EXPECT_EQ(Shape(view->GetQueriesRoot()), "Ailleurs");
    SetConfiguredDirectory(kDirWorking, CString(chosen.Path().c_str()));
    view->FollowQueryFolder();
    EXPECT_EQ(Shape(view->GetQueriesRoot()), "Tout");
    EXPECT_TRUE(boxes.empty());
}

TEST(QueryParameterDialog, TakesOffTheQuotesAValueIsTypedWith)
{
    // Quotes are taken off only as a pair around the value: 'abc' gives abc, while 'a keeps its
    // single quote. A quote alone gives an empty value, as two quotes do.
    const std::pair<const char*, const char*> cases[] = {
        {"'abc'", "abc"}, {"abc", "abc"}, {"'", ""}, {"''", ""}, {"'a", "'a"}, {"", ""}};
    for (const auto& [typed, value] : cases)
        EXPECT_EQ(CDialogParametreRequete::Unquote(typed), value) << typed;
}

TEST(QueryScopeDialog, KeepsOneBoxCheckedAndTheChosenModelsOnce)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogChampRequete dialog;
    dialog.m_dwScope = CDialogChampRequete::kWorkspace | CDialogChampRequete::kList;
    // The two lines differ only in case and count as one model; the spelling that came first is
    // kept.
    dialog.m_rememberedLines.AddTail("/m/a.mcd");
    dialog.m_rememberedLines.AddTail("/M/A.MCD");
    driver.OnDialog(CDialogChampRequete::IDD, [](CDialog& d) {
        using S = CDialogChampRequete;
        EXPECT_TRUE(d.GetDlgItem(S::IDC_ADD)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(S::IDC_BROWSE)->IsWindowEnabled());
        // Unchecking both boxes leaves the last one checked.
        CUiTestDriver::Click(d, S::IDC_WORKSPACE);
        // The click on the workspace box has left the list box as the only one checked, so this
        // click does not clear it.
        CUiTestDriver::Click(d, S::IDC_LIST);
        EXPECT_EQ(d.IsDlgButtonChecked(S::IDC_LIST), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(d.GetDlgItem(S::IDC_ADD)->IsWindowEnabled());
        // The active and the open models exclude each other.
        CUiTestDriver::Click(d, S::IDC_ACTIVE);
        // Checking the open models clears the active one. The list box stays checked throughout,
        // so the scope ends as open and list together.
        CUiTestDriver::Click(d, S::IDC_OPEN);
        EXPECT_EQ(d.IsDlgButtonChecked(S::IDC_ACTIVE), static_cast<UINT>(BST_UNCHECKED));
        // Running closes the dialog with IDOK.
        CUiTestDriver::Click(d, S::IDC_RUN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_dwScope, CDialogChampRequete::kOpen | CDialogChampRequete::kList);
    ASSERT_EQ(dialog.GetPaths().GetCount(), 1);
    EXPECT_EQ(dialog.GetPaths().GetHead(), "/m/a.mcd");
}

TEST(QueryScopeDialog, SearchesADirectoryWithoutFollowingLinks)
{
    vtest::TempDir dir, outside;
    ::mkdir(dir.File("sub").c_str(), 0755);
    // The extensions vary in case to check that case doesn't matter. The text file must stay out,
    // and the file in sub is found only when subfolders are asked for.
    for (const char* name : {"a.mcd", "B.MLR", "c.Mga", "d.txt", "sub/e.mcd"})
        std::ofstream(dir.File(name)) << "x";
    // Can be reached from the searched folder only through the link made below. A search that
    // followed links would list it under link/.
    std::ofstream(outside.File("f.mcd")) << "x";
    ASSERT_EQ(::symlink(outside.Path().c_str(), dir.File("link").c_str()), 0);
    auto names = [&](BOOL subDirectories) {
        CStringList paths;
        CDialogChampRequete::CollectDirectoryModels(CString(dir.Path().c_str()), subDirectories, paths);
        std::vector<std::string> found;
        // GetNext moves the position on and returns the element it left. The folder and the slash
        // are cut off, leaving names relative to the folder.
        for (POSITION pos = paths.GetHeadPosition(); pos;)
            found.push_back(paths.GetNext(pos).Mid(static_cast<int>(dir.Path().size()) + 1).ToUtf8());
        // The order in which a folder is read isn't fixed. The sort goes by bytes, so the capital
        // B comes before the small a.
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(names(FALSE), (std::vector<std::string>{"B.MLR", "a.mcd", "c.Mga"}));
    EXPECT_EQ(names(TRUE), (std::vector<std::string>{"B.MLR", "a.mcd", "c.Mga", "sub/e.mcd"}));
}

TEST(QueryResults, ComparesCellsByTheirValueType)
{
    struct Case {
        const char* a;
        const char* b;
        WORD type;
        int order;
    };
    // Type 1 compares as text, so "10" comes before "9", while type 2 compares numbers. Type 3
    // reads the day first: 2/1/2000 is 2 January, before 1 February. A day of 32 makes no date and
    // sorts after a real one. Texts that differ only in case are equal.
    const Case cases[] = {
        {"9", "10", 2, -1},           {"10", "9", 1, -1},        {"31/12/1999", "1/1/2000", 3, -1},
        {"2/1/2000", "1/2/2000", 3, -1}, {"32/1/2000", "1/1/2000", 3, 1}, {"2.5", "10", 7, -1},
        {"abc", "ABD", 1, -1},        {"Abc", "aBC", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDialogResultatRequete::CompareCells(c.a, c.b, c.type), c.order) << c.a << " " << c.b;
}

TEST(QueryResults, ExportsTitlesThenRowsWithTextsBetweenDelimiters)
{
    CStringArray titles;
    titles.Add("NOM");
    titles.Add("Modèle");
    CLigneResultat first(1, 1), second(2, 1);
    // The second argument is the cell's type, numbered as in the comparison above: a text goes
    // between delimiters, the number 12 does not.
    first.AddCell("O'Brien", 1);
    first.AddCell("/m/a.mcd", 1);
    second.AddCell("12", 2);
    second.AddCell("/m/b.mcd", 1);
    // The last three arguments are the text delimiter, the separator and the escape put before a
    // delimiter inside a text. With a quote for both, O'Brien becomes 'O''Brien'. The titles are
    // delimited like texts.
    EXPECT_EQ(CDialogResultatRequete::ExportText(titles, {&first, &second}, "'", ";", "'"),
              CString("'NOM';'Modèle'\r\n'O''Brien';'/m/a.mcd'\r\n12;'/m/b.mcd'\r\n").GetString());
    // With no delimiter the texts go out bare, and the quote in O'Brien gets no escape although
    // one is given.
    EXPECT_EQ(CDialogResultatRequete::ExportText(titles, {&first}, "", ",", "\\"),
              CString("NOM,Modèle\r\nO'Brien,/m/a.mcd\r\n").GetString());
}

TEST_F(QueriesTab, ClosingTheResultsWindowDuringARunStopsTheRunFirst)
{
    auto compiled = std::make_unique<CRequeteCompilee>(std::make_unique<CTableSymbolesRequete>());
    compiled->SetName("Clients");
    // Tells when it is gone.
    struct Watched : CDialogResultatRequete {
        Watched(View* view, std::unique_ptr<CRequeteCompilee> query, bool& gone)
            : CDialogResultatRequete(view, std::move(query)), m_gone(gone)
        {
        }
        ~Watched() override { m_gone = true; }
        // Refers to the test's local flag, which can still be read after the window object is
        // deleted.
        bool& m_gone;
    };
    bool gone = false;
    // Not deleted by the test: the object deletes itself when its window ends, which is what the
    // flag reports.
    auto* window = new Watched(view, std::move(compiled), gone); // ends with its window
    ASSERT_TRUE(window->CreateWindow(view));
    CString title = window->GetWindowText();
    EXPECT_EQ(title, "Requête : Clients");
    // This query selects nothing, so the single column is the one the window adds for the model.
    ASSERT_EQ(window->GetList().GetColumnCount(), 1);
    EXPECT_EQ(window->GetDlgItemText(CDialogResultatRequete::IDC_COUNT), "0");
    EXPECT_FALSE(window->GetDlgItem(CDialogResultatRequete::IDC_EXPORT)->IsWindowEnabled());

    CStringList paths;
    paths.AddTail(CString(dir.File("absent-1.mcd").c_str()));
    paths.AddTail(CString(dir.File("absent-2.mcd").c_str()));
    // The user closes the window while the first model is searched: the run
    // ends after it, then the window goes with its query and rows.
    window->PostMessage(WM_COMMAND, IDCANCEL, 0);
    // The cancel was posted, not sent, so it waits in the queue until the run handles messages.
    // When Run returns the object is already deleted: only the flag may be looked at, not the
    // window.
    window->Run(paths);
    EXPECT_TRUE(gone);
}

TEST_F(QueriesTab, PictureOfTheTab)
{
    const HTREEITEM root = view->GetQueriesRoot();
    const HTREEITEM sales = NewGroup("Ventes", root);
    const HTREEITEM clients = NewQuery("Clients", sales, "select ENTITE.NOM from ENTITE");
    NewQuery("Commandes", sales);
    // Left with its default label, so that the picture also shows a query not yet described.
    view->InsertQuery(nullptr, root, TVI_LAST);
    view->Expand(root, TVE_EXPAND);
    view->Expand(sales, TVE_EXPAND);
    // Selected after both groups are open, so the highlighted line is part of the picture.
    view->SelectItem(clients);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, std::string(VANDREL_TEST_DATA_DIR) + "/workspace/queries-tab.png",
                                                 64, 40, &why))
        << why;
}

TEST_F(QueriesTab, AQueryMadeInTheTabRunsOverTheWorkspacesModelsAndExportsItsRows)
{
    vtest::QueryApplication application;
    // Two models of the workspace, three entities whose names begin with C.
    const CString first = SaveModel("M1.mcd", {"CLIENT", "PRODUIT", "COMMANDE"});
    const CString second = SaveModel("M2.mcd", {"CATEGORIE", "STOCK"});
    CProject& project = GetWorkspaceProject();
    // Kept so that the headers can be taken out of the shared workspace project at the end;
    // otherwise a later test in the same process would find them.
    std::vector<CDocumentHeader*> headers;
    for (const CString& path : {first, second}) {
        headers.push_back(CProject::ReadModelHeader(path));
        project.AddModelHeader(headers.back());
    }

    // "Nouvelle requête...", described and run from its description.
    view->SetCurrentItem(view->GetQueriesRoot());
    view->OnNewQuery();
    view->SetCurrentItem(view->GetChildItem(view->GetQueriesRoot()));
    driver.OnDialog(CDialogDescriptionRequete::IDD, [](CDialog& d) {
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_NAME, "Clients");
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_TEXT,
                         "select ENTITE.NOM from ENTITE where ENTITE.NOM like 'C%'");
        // Closes the description through its run button, which keeps the texts and goes on to the
        // scope dialog answered next.
        CUiTestDriver::Click(d, CDialogDescriptionRequete::IDC_RUN);
    });
    driver.OnDialog(CDialogChampRequete::IDD, [](CDialog& d) {
        // The workspace is checked before the active model is cleared, because the dialog does not
        // let the last checked box go.
        CUiTestDriver::Click(d, CDialogChampRequete::IDC_WORKSPACE);
        CUiTestDriver::Click(d, CDialogChampRequete::IDC_ACTIVE);
        CUiTestDriver::Click(d, CDialogChampRequete::IDC_RUN);
    });
    // A second run asked while the first goes is refused.
    view->PostMessage(WM_COMMAND, View::kCmdRunQuery, 0);
    // Returns only after the description, the scope and the whole run. The command posted just
    // before is handled on the way, while the run is going, and gives the one box checked next.
    view->OnDescribeItem();
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Vous ne pouvez pas exécuter une requête lorsqu'une autre requête est en cours d'exécution !"}));
    CDialogResultatRequete* results = view->GetResultsWindow();
    ASSERT_TRUE(results);
    EXPECT_FALSE(results->IsRunning());
    EXPECT_EQ(results->GetWindowText(), "Requête : Clients");
    CListCtrl& list = results->GetList();
    ASSERT_EQ(list.GetItemCount(), 3);
    // The selected field and the model it was found in.
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(results->GetDlgItemText(CDialogResultatRequete::IDC_COUNT), "3");
    EXPECT_TRUE(results->GetDlgItem(CDialogResultatRequete::IDC_EXPORT)->IsWindowEnabled());
    EXPECT_TRUE(list.IsWindowVisible());
    // Rows come in the order of the models, then of the entities within a model. PRODUIT and STOCK
    // do not begin with C.
    const std::pair<const char*, CString> rows[] = {{"CLIENT", first}, {"COMMANDE", first}, {"CATEGORIE", second}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetItemText(i, 0), rows[i].first);
        EXPECT_EQ(list.GetItemText(i, 1), rows[i].second);
    }
    // Sorted by name, then exported whole (no row is selected).
    results->SortByColumn(0);
    EXPECT_EQ(list.GetItemText(0, 0), "CATEGORIE");
    const std::string exported = dir.File("export.txt");
    driver.OnDialog(CDialogExportRequete::IDD, [](CDialog& d) {
        // All rows are proposed because none is selected in the list.
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogExportRequete::IDC_ALL), static_cast<UINT>(BST_CHECKED));
        CUiTestDriver::Click(d, IDOK);
    });
    // Plays the file dialog: it confirms with the path to write, so no window opens.
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        EXPECT_EQ(request.title, "Export de la requête");
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString(exported.c_str())};
        return answer;
    });
    // Returns once both dialogs are answered and the file is written.
    CUiTestDriver::Click(*results, CDialogResultatRequete::IDC_EXPORT);
    std::ifstream in(exported, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string one = first.GetString(), two = second.GetString();
    // The file holds one byte, E8, for the è, where the strings in memory use two in UTF-8. The
    // escape stops at the l, which is no hexadecimal digit. The rows follow the sorted list, not
    // the order in which they were found.
    EXPECT_EQ(text, "'NOM';'Mod\xE8le'\r\n'CATEGORIE';'" + two + "'\r\n'CLIENT';'" + one + "'\r\n'COMMANDE';'" + one +
                        "'\r\n");

    // A second run into the same window, the scope kept from the first; a
    // query that does not compile says where.
    driver.OnDialog(CDialogChampRequete::IDD, [](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogChampRequete::IDC_WORKSPACE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogChampRequete::IDC_ACTIVE), static_cast<UINT>(BST_UNCHECKED));
        CUiTestDriver::Click(d, CDialogChampRequete::IDC_RUN);
    });
    view->Execute(QueryOf(view->GetChildItem(view->GetQueriesRoot())));
    EXPECT_EQ(view->GetResultsWindow(), results);
    // Still three rows, not six: a new run replaces the rows of the one before.
    EXPECT_EQ(list.GetItemCount(), 3);
    // Without "from" the text does not compile.
    QueryOf(view->GetChildItem(view->GetQueriesRoot()))->m_strText = "select ENTITE.NOM ENTITE";
    // The refusal of the earlier run is still in the list, so it is cleared before the boxes are
    // counted.
    boxes.clear();
    view->Execute(QueryOf(view->GetChildItem(view->GetQueriesRoot())));
    ASSERT_EQ(boxes.size(), 1u);
    // Finding the prefix at position 0 means the message starts with it. The column number is left
    // open.
    EXPECT_EQ(boxes[0].rfind("Ligne 1, colonne ", 0), 0u) << boxes[0];
    // The rows of the earlier run are gone even though the new query did not run.
    EXPECT_EQ(list.GetItemCount(), 0);

    results->DestroyWindow();
    // The view forgets the window when it is destroyed, so it keeps no pointer to a deleted
    // object.
    EXPECT_EQ(view->GetResultsWindow(), nullptr);
    for (CDocumentHeader* header : headers) {
        // Taken out of the project first, so that the project holds no pointer to a header already
        // deleted.
        project.RemoveModelHeader(header);
        delete header;
    }
}

TEST_F(QueriesTab, PictureOfTheResultsWindow)
{
    vtest::QueryApplication application;
    SaveModel("M1.mcd", {"CLIENT", "PRODUIT", "COMMANDE"});
    SaveModel("M2.mcd", {"CATEGORIE", "STOCK"});
    // The models named from their folder, so that the picture holds the same paths at every run.
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    QueryCompileError error;
    // Compiled directly, without the tab's dialogs. The result is null if the text does not
    // compile, hence the check before it is used.
    std::unique_ptr<CRequeteCompilee> query =
        CompileQuery("select ENTITE.NOM from ENTITE where ENTITE.NOM like 'C%'", error);
    ASSERT_TRUE(query);
    query->SetName("Clients");
    auto* window = new CDialogResultatRequete(view, std::move(query)); // ends with its window
    ASSERT_TRUE(window->CreateWindow(view));
    window->ShowWindow(SW_SHOW);
    CStringList paths;
    paths.AddTail("M1.mcd");
    paths.AddTail("M2.mcd");
    // Returns when both models have been searched, so the rows can be counted and the picture
    // taken right after.
    window->Run(paths);
    EXPECT_EQ(window->GetList().GetItemCount(), 3);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*window,
                                                 std::string(VANDREL_TEST_DATA_DIR) + "/workspace/query-results.png",
                                                 64, 40, &why))
        << why;
    window->DestroyWindow();
    // Goes back before the temporary folder, which is the current one until here, is removed with
    // the fixture.
    EXPECT_EQ(::chdir(previous), 0);
    // getcwd allocated the buffer itself, as it was given none, so it is released with free.
    std::free(previous);
}

TEST_F(QueriesTab, AFailedSaveKeepsTheFileAndTheTreeChanged)
{
    NewQuery("Mine", view->GetQueriesRoot());
    view->Save();
    const std::string before = FileBytes();
    // The text of 20000 characters takes the next save well past the limit set below, which leaves
    // only 100 bytes above the present size.
    NewQuery("Second", view->GetQueriesRoot(), std::string(20000, 'x').c_str());
    {
        // Files can't grow past this size until the end of the block, where the limit is lifted.
        // The save made by hiding the view fails inside it.
        vtest::FileSizeLimit full(before.size() + 100);
        view->ShowWindow(SW_HIDE);
    }
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(boxes.size(), 1u);
    // The failed save leaves the tree marked as changed, so the save below, with the limit gone,
    // writes it in full.
    EXPECT_TRUE(view->IsModified());
    view->Save();
    EXPECT_FALSE(view->IsModified());
    EXPECT_NE(FileBytes(), before);
}
