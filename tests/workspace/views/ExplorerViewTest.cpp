// The workspace explorer: its drop rules and context menu by entry kind, a
// file added from the context menu, a group deleted alone, the navigation
// from model to model, the entries several places share, models of one name
// told apart, and the picture of its tab.

#include "workspace/views/ExplorerView.h"

#include "dialogs/conceptual/GroupDialogs.h"
#include "workspace/views/DialogDescriptionModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/ProjectHost.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/DocumentDialogDouble.h"
#include "workspace/ExplorerLienFichier.h"
#include "workspace/views/PanneauExplorateur.h"
#include "workspace/views/WorkspaceHostAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A visible top-level window that serves as the parent of the window under test. Creation is
// checked with EXPECT because a fatal ASSERT needs a function that returns void, which a
// constructor is not; a failure is still recorded against the running test.
class CHost : public CWnd {
public:
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 400), nullptr, 0)); }
};

// A model file's header as the project keeps one of a closed model.
CDocumentHeader* MakeHeader(const CString& path)
{
    // The caller receives a bare pointer and must see that it is deleted, either through
    // m_headers, through a smart pointer or by giving it to the project. Only the path is filled
    // in; no file has to exist there.
    auto* header = new CDocumentHeader;
    CFileStatus status{};
    // The status starts zeroed and at most size - 1 characters are copied, so the last byte stays
    // zero. A path longer than the field is cut, yet the text remains terminated.
    std::strncpy(status.m_szFullName, path, sizeof(status.m_szFullName) - 1);
    header->SetFileStatus(status);
    return header;
}

// Each test gets a fresh explorer in a real window, and the helpers below fill its tree and its
// project together. The helpers return tree handles; Entry() leads from a handle to the explorer's
// own item, and GetDataObject() from there to the header, sub-model, group or file it shows.
class ExplorerView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer is set before the ASSERT. If Create fails, the test body is skipped but
        // TearDown still runs, and it uses m_view without testing it.
        m_view = new CExplorerView;
        ASSERT_TRUE(m_view->Create(&m_host, CRect(0, 0, 320, 400), 1));
    }
    void TearDown() override
    {
        // Its pane ends the view's window, then deletes it.
        m_view->DestroyWindow();
        // The view goes before the headers in m_headers, because its tree items and project
        // entries still point at them. Deleting the headers first would leave the view's
        // destructor with dangling pointers.
        delete m_view;
        m_host.DestroyWindow();
        for (CDocumentHeader* header : m_headers)
            delete header;
    }

    CDragTreeCtrl& Tree() { return m_view->GetTreeCtrl(); }
    CVrItem* Entry(HTREEITEM item) { return m_view->GetVrItem(item); }

    // A model of the workspace project under `parent` (the root when null).
    HTREEITEM AddModel(const char* name, HTREEITEM parent = nullptr)
    {
        // Gives "Clients" the path "/espace/Clients.mcd" and kind 1. Tests look the project entry
        // up again by exactly this path, so a change of folder or extension here has to be
        // followed there.
        return AddModelFile(name, CString("/espace/") + name + ".mcd", 1, parent);
    }
    // Builds the three things that make a workspace model: a header, a project entry that refers
    // to it, and a tree item. The header is registered in m_headers and deliberately not given to
    // AddModelHeader: the project deletes the headers it receives that way, so doing both would
    // delete this one twice.
    HTREEITEM AddModelFile(const char* name, const CString& path, WORD kind, HTREEITEM parent = nullptr)
    {
        CDocumentHeader* header = MakeHeader(path);
        header->SetReadModelKind(kind);
        m_headers.push_back(header);
        auto* entry = new CProjectDocument;
        entry->SetHeader(header);
        entry->SetName(name);
        entry->SetPathName(path);
        entry->SetKind(kind);
        m_view->GetProject().AddDocument(entry);
        // AddModelItem takes no parent; it uses the current one, which must be set first. The
        // setting lasts after the call, so a test that later calls AddModelItem directly sets the
        // parent again, or its model would land in the group used last.
        m_view->SetCurrentModelsParent(parent ? parent : m_view->GetRootItem());
        return m_view->AddModelItem(header, FALSE)->m_hTreeItem;
    }
    // The header is taken from the model's own entry, so `model` must be the handle of a model;
    // the cast is unchecked and another kind of entry would be misread. The record is added to the
    // header as well as to the tree, which keeps the two in agreement.
    HTREEITEM AddSubModel(HTREEITEM model, const char* name, WORD code)
    {
        auto* header = static_cast<CDocumentHeader*>(Entry(model)->GetDataObject());
        auto* vue = new CProjectVue(header);
        vue->SetName(name);
        vue->SetCode(code);
        header->AddProjectVue(vue);
        m_view->SetCurrentSubModelsParent(model);
        return m_view->AddSubModelItems(vue, FALSE)->m_hTreeItem;
    }
    // The kind has to suit the parent, as the callers see to: kUnderWorkspace for a group below
    // the root, kUnderModel for one inside a model. The drop and menu rules read the kind and do
    // not treat the two alike.
    HTREEITEM AddGroup(const char* name, int kind, HTREEITEM parent)
    {
        auto* group = new CVrGroupe;
        group->m_strName = name;
        group->m_nGroupKind = kind;
        return m_view->AddGroupItem(group, parent, FALSE)->m_hTreeItem;
    }
    HTREEITEM AddFile(const char* path, HTREEITEM parent)
    {
        return m_view->AddLinkedFileItem(new CExplorerLienFichier(path, TRUE), parent)->m_hTreeItem;
    }
    // Lists the direct children in sibling order, so one comparison checks content and order
    // together. Deeper levels are left out, and a childless parent gives an empty list. The texts
    // come from GetEntryText, not from what the tree control has stored.
    std::vector<CString> ChildTexts(HTREEITEM parent)
    {
        std::vector<CString> texts;
        for (HTREEITEM child = Tree().GetChildItem(parent); child; child = Tree().GetNextSiblingItem(child))
            texts.push_back(m_view->GetEntryText(Entry(child)));
        return texts;
    }

    // Declared ahead of the host window, so it is constructed before that window exists and
    // destroyed after it.
    CUiTestDriver m_driver;
    CHost m_host;
    CExplorerView* m_view = nullptr;
    // The headers the fixture itself must delete. One handed to the project with AddModelHeader,
    // or one that belongs to a document, must not be put here.
    std::vector<CDocumentHeader*> m_headers;
};

// A tree with every kind of entry the rules tell apart.
struct Shapes {
    // Members rather than local variables, so that the case table can name an entry by pointer to
    // member and stay independent of the handles, which are known only at run time.
    HTREEITEM root, group1, group1b, model, mockupLike, file, subA, subB, subGroup, otherModel, otherSub;
};

TEST_F(ExplorerView, DropRulesFollowTheKindsOfBothEntries)
{
    Shapes s{};
    s.root = m_view->GetRootItem();
    // The calls below give the root the children Ventes, Achats and Stocks. Ventes holds Clients
    // and notes.txt, Clients holds A, Vues and B, and Stocks holds C. Creation order is sibling
    // order, and the checks after the drop rely on it.
    s.group1 = AddGroup("Ventes", CVrGroupe::kUnderWorkspace, s.root);
    s.group1b = AddGroup("Achats", CVrGroupe::kUnderWorkspace, s.root);
    s.model = AddModel("Clients", s.group1);
    s.subA = AddSubModel(s.model, "A", 1);
    s.subGroup = AddGroup("Vues", CVrGroupe::kUnderModel, s.model);
    s.subB = AddSubModel(s.model, "B", 2);
    s.file = AddFile("/espace/notes.txt", s.group1);
    s.otherModel = AddModel("Stocks", s.root);
    s.otherSub = AddSubModel(s.otherModel, "C", 1);

    // The three outcomes of CanDrop. kFirst puts the entry inside the target, ahead of its
    // children; kAfter puts it beside the target, under the same parent. For notes.txt dropped on
    // Stocks, kAfter means parent = root and after = Stocks.
    enum Place { kRefused, kFirst, kAfter };
    struct Case {
        const char* what;
        HTREEITEM Shapes::*dragged;
        HTREEITEM Shapes::*target;
        BOOL shift;
        Place place;
    };
    // "Type-1" stands for kUnderWorkspace and "type-2" for kUnderModel. A target able to hold the
    // entry takes it inside; a target on the entry's own level gets it as next sibling. What
    // belongs to a model, a sub-model or a type-2 group, is refused wherever it would leave that
    // model.
    const Case cases[] = {
        {"type-1 group on the root", &Shapes::group1b, &Shapes::root, FALSE, kFirst},
        {"type-1 group on a type-1 group", &Shapes::group1b, &Shapes::group1, FALSE, kFirst},
        {"the same with Shift goes after it", &Shapes::group1b, &Shapes::group1, TRUE, kAfter},
        {"type-1 group on a model", &Shapes::group1b, &Shapes::model, FALSE, kAfter},
        {"type-1 group on a file", &Shapes::group1b, &Shapes::file, FALSE, kAfter},
        {"type-1 group on a sub-model", &Shapes::group1b, &Shapes::subA, FALSE, kRefused},
        {"a group on its own descendant", &Shapes::group1, &Shapes::model, FALSE, kRefused},
        {"type-2 group on its own model", &Shapes::subGroup, &Shapes::model, FALSE, kFirst},
        {"type-2 group on a sub-model of its model", &Shapes::subGroup, &Shapes::subB, FALSE, kAfter},
        {"type-2 group on another model", &Shapes::subGroup, &Shapes::otherModel, FALSE, kRefused},
        {"type-2 group on another model's sub-model", &Shapes::subGroup, &Shapes::otherSub, FALSE, kRefused},
        {"model on the root", &Shapes::model, &Shapes::root, FALSE, kFirst},
        {"model on a type-1 group", &Shapes::model, &Shapes::group1b, FALSE, kFirst},
        {"model on a model", &Shapes::model, &Shapes::otherModel, FALSE, kAfter},
        {"model on a type-2 group", &Shapes::otherModel, &Shapes::subGroup, FALSE, kRefused},
        {"file on a model", &Shapes::file, &Shapes::otherModel, FALSE, kAfter},
        {"file on a sub-model", &Shapes::file, &Shapes::subA, FALSE, kRefused},
        {"sub-model on a group under its model", &Shapes::subA, &Shapes::subGroup, FALSE, kFirst},
        {"sub-model on its own model", &Shapes::subA, &Shapes::model, FALSE, kFirst},
        {"sub-model on a sibling sub-model", &Shapes::subA, &Shapes::subB, FALSE, kAfter},
        {"sub-model on another model's sub-model", &Shapes::subA, &Shapes::otherSub, FALSE, kRefused},
        {"sub-model on another model", &Shapes::subA, &Shapes::otherModel, FALSE, kRefused},
        {"the root itself", &Shapes::root, &Shapes::group1, FALSE, kRefused},
        {"an entry on itself", &Shapes::model, &Shapes::model, FALSE, kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HTREEITEM parent = nullptr;
        HTREEITEM after = nullptr;
        const HTREEITEM target = s.*c.target;
        // The member access in c.dragged binds tighter than .*, so the case's pointer is read
        // first and then applied to s. CanDrop only answers here: the tree must stay as built,
        // since all the cases share it.
        const BOOL accepted = m_view->CanDrop(s.*c.dragged, target, c.shift, &parent, &after);
        // Fatal on purpose: parent and after have a meaning only for an accepted drop, and the
        // real drop further down would make no sense under wrong rules. Comparing with FALSE turns
        // the BOOL into a bool, so any non-zero answer counts as accepted.
        ASSERT_EQ(accepted != FALSE, c.place != kRefused);
        if (c.place == kFirst) {
            EXPECT_EQ(parent, target);
            EXPECT_EQ(after, TVI_FIRST);
        } else if (c.place == kAfter) {
            EXPECT_EQ(parent, Tree().GetParentItem(target));
            EXPECT_EQ(after, target);
        }
    }

    // A drop moves the branch, sub-models and all, and marks the workspace modified.
    m_view->SetModified(FALSE);
    // This is the "model on a model" case carried out: Clients leaves Ventes and becomes the
    // sibling right after Stocks, the fourth child of the root. notes.txt stays behind in Ventes.
    m_view->DropItem(s.model, s.otherModel, FALSE);
    EXPECT_EQ(ChildTexts(s.root), (std::vector<CString>{"Ventes", "Achats", "Stocks", "Clients"}));
    EXPECT_EQ(ChildTexts(s.group1), (std::vector<CString>{"notes.txt"}));
    EXPECT_TRUE(m_view->IsModified());
    // The moved branch is found by position, three siblings after the root's first child, instead
    // of through s.model. The check therefore does not depend on the old handle surviving the
    // move.
    const HTREEITEM moved = Tree().GetNextSiblingItem(Tree().GetNextSiblingItem(Tree().GetNextSiblingItem(
        Tree().GetChildItem(s.root))));
    EXPECT_EQ(ChildTexts(moved), (std::vector<CString>{"A", "Vues", "B"}));
}

TEST_F(ExplorerView, ContextMenuIsAdaptedToTheClickedEntry)
{
    const HTREEITEM root = m_view->GetRootItem();
    const HTREEITEM group1 = AddGroup("Ventes", CVrGroupe::kUnderWorkspace, root);
    const HTREEITEM model = AddModel("Clients", group1);
    const HTREEITEM group2 = AddGroup("Vues", CVrGroupe::kUnderModel, model);
    const HTREEITEM sub = AddSubModel(model, "A", 1);
    const HTREEITEM file = AddFile("/espace/notes.txt", root);
    static_cast<CDocumentHeader*>(Entry(model)->GetDataObject())->SetReferenceOnly(1);

    // What the pop-up holds when shown: present, enabled, checked.
    std::map<UINT, UINT> states;
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
        states.clear();
        // GetMenuState answers MF_ERROR for an entry that is not in the menu, so removed entries
        // are recorded too. The states are read inside the hook, while the pop-up is there to be
        // asked.
        for (UINT id = 25900; id <= 25916; ++id)
            states[id] = popup.GetMenuState(id, MF_BYCOMMAND);
        for (UINT id : {32875u, 32876u, 20136u, 20135u})
            states[id] = popup.GetMenuState(id, MF_BYCOMMAND);
        // Zero means that no command was chosen, so showing the menu runs nothing and the tree
        // stays the same for the next case.
        return 0u;
    });
    // "g" gray, "r" removed, "c" checked, "-" enabled and unchecked.
    struct Case {
        const char* what;
        HTREEITEM item;
        // Only the ids listed in a case are checked. An id left out may be in any state, so a new
        // rule is covered only once it is added to the map.
        std::map<UINT, char> expected;
    };
    const Case cases[] = {
        {"workspace", root, {{25902, 'g'}, {25905, 'g'}, {25915, 'g'}, {25904, 'r'}, {25900, '-'}, {25903, '-'}}},
        {"type-1 group", group1, {{25916, 'r'}, {25904, 'r'}, {25915, 'g'}, {25902, 'g'}, {25901, '-'}, {25903, '-'}}},
        {"type-2 group", group2, {{25916, 'r'}, {25904, 'r'}, {25915, 'g'}, {25903, 'g'}, {25901, 'g'}, {25902, '-'}}},
        // Closed: included; no active view shows it: no new sub-model.
        {"closed model", model, {{25916, 'r'}, {25902, 'g'}, {25904, 'c'}, {25915, 'c'}, {25905, '-'}}},
        // No active view of its model: its sub-model cannot be deleted.
        {"sub-model", sub,
         {{25916, 'r'}, {25904, 'r'}, {25915, 'g'}, {25902, 'g'}, {25900, 'g'}, {25901, 'g'}, {25903, 'g'}, {25905, 'g'},
          {25906, '-'}}},
        {"linked file", file, {{25916, 'r'}, {25915, 'r'}, {25902, 'r'}, {25900, 'r'}, {25904, 'g'}, {25905, '-'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_view->SetClickedItem(c.item);
        m_view->ShowContextMenu(CPoint(10, 10));
        ASSERT_FALSE(states.empty());
        // These four ids must be absent for every kind of entry in the table, which is why they
        // are tested here and not repeated in each case.
        for (UINT id : {32875u, 32876u, 20136u, 20135u})
            EXPECT_EQ(states[id], static_cast<UINT>(MF_ERROR)) << id;
        for (auto [id, state] : c.expected) {
            const UINT got = states[id];
            // For gray and checked entries, presence is tested before the flag. The error value of
            // a missing entry may itself contain the flag's bit, so the flag test alone could pass
            // for an entry that is not there.
            switch (state) {
            case 'r': EXPECT_EQ(got, static_cast<UINT>(MF_ERROR)) << id; break;
            case 'g': EXPECT_NE(got, static_cast<UINT>(MF_ERROR)) << id; EXPECT_TRUE(got & MF_GRAYED) << id; break;
            case 'c': EXPECT_NE(got, static_cast<UINT>(MF_ERROR)) << id; EXPECT_TRUE(got & MF_CHECKED) << id; break;
            default:
                EXPECT_NE(got, static_cast<UINT>(MF_ERROR)) << id;
                EXPECT_FALSE(got & (MF_GRAYED | MF_CHECKED)) << id;
            }
        }
    }
    // The frame's automatic-update flag shows as a check mark.
    m_view->SetAutoUpdate(TRUE);
    m_view->SetClickedItem(root);
    m_view->ShowContextMenu(CPoint(10, 10));
    // The command's id has to be among those the hook reads. For another id the map's operator[]
    // would insert 0 and the check would fail, whatever the menu shows.
    EXPECT_TRUE(states[kCmdAutoUpdateWorkspace] & MF_CHECKED);
    // The hook refers to the local map `states`. It must be taken out before the function returns,
    // or the next pop-up shown would write into a variable that no longer exists.
    AfxSetTrackPopupMenuHook(previous);
}

TEST_F(ExplorerView, AddExistingMakesATextFileALinkedFileEntry)
{
    vtest::TempDir dir;
    const std::string path = dir.File("Notes de réunion.txt");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the explorer looks at the file. The space and the accent in the name also exercise the
    // conversion from UTF-8 to CString.
    std::ofstream(path) << "ordre du jour\n";
    const HTREEITEM root = m_view->GetRootItem();
    const HTREEITEM group = AddGroup("Documents", CVrGroupe::kUnderWorkspace, root);
    m_view->SetModified(FALSE);
    // Registered before the command is run, because the file dialog opens and is answered inside
    // OnCommandRange. The answer plays a user who picks this one file and confirms.
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths.push_back(CString::FromUtf8(path));
        return answer;
    });
    // The command takes no target; it works on the clicked entry. Setting the group here is what
    // makes the new entry its child.
    m_view->SetClickedItem(group);
    m_view->OnCommandRange(25903);

    ASSERT_EQ(m_driver.CommonDialogs().size(), 1u);
    EXPECT_EQ(m_driver.CommonDialogs()[0].title, CString("Ajout d'un modèle/fichier dans l'espace de travail"));
    const HTREEITEM added = Tree().GetChildItem(group);
    ASSERT_NE(added, nullptr);
    const CVrItem* entry = Entry(added);
    // Fatal because the cast on the next lines is valid only for a linked-file entry.
    ASSERT_EQ(entry->m_nKind, kExplorerLinkedFile);
    const auto* link = static_cast<const CExplorerLienFichier*>(entry->GetDataObject());
    EXPECT_EQ(link->m_strPath, CString::FromUtf8(path));
    EXPECT_EQ(link->m_strName, CString("Notes de réunion.txt"));
    EXPECT_EQ(link->m_nRole, CExplorerLienFichier::kLinkedFile);
    EXPECT_EQ(m_view->GetEntryText(entry), CString("Notes de réunion.txt"));
    // The desktop's icon for text files when it has one, else the default.
    EXPECT_TRUE(link->m_wImage == kExplorerImageLinkedFile || link->m_wImage >= kExplorerImageCount) << link->m_wImage;
    EXPECT_EQ(m_view->GetEntryImage(entry), link->m_wImage);
    // One icon per extension.
    EXPECT_EQ(m_view->GetLinkedFileImage("/ailleurs/autre.TXT"), link->m_wImage);
    EXPECT_TRUE(m_view->IsModified());
    // Its file gone, the entry shows the missing-file image.
    const_cast<CExplorerLienFichier*>(link)->m_nRole = CExplorerLienFichier::kMissingFile;
    // Only the role was changed, m_wImage still holds the text-file icon. The role therefore wins
    // over the stored image.
    EXPECT_EQ(m_view->GetEntryImage(entry), kExplorerImageMissing);
}

TEST_F(ExplorerView, DeletingAGroupAloneKeepsItsEntriesInOrderAtTheEndOfItsParent)
{
    const HTREEITEM root = m_view->GetRootItem();
    // The root starts with Avant, Ventes and Après, and Ventes holds Clients, Commandes and
    // notes.txt. Après stands after the group so that the test can tell "at the end of the parent"
    // from "in the group's place".
    const HTREEITEM first = AddModel("Avant", root);
    const HTREEITEM group = AddGroup("Ventes", CVrGroupe::kUnderWorkspace, root);
    const HTREEITEM m1 = AddModel("Clients", group);
    AddSubModel(m1, "A", 1);
    AddModel("Commandes", group);
    AddFile("/espace/notes.txt", group);
    AddModel("Après", root);
    (void)first;
    // Kept from before the deletion, so that the moved entry can be shown to hold the very same
    // header and not an equal copy.
    auto* clients = static_cast<CDocumentHeader*>(Entry(m1)->GetDataObject());

    // "Supprime le groupe" alone.
    m_driver.OnDialog(CDialogSuppressionGroupeArbre::IDD, [](CDialog& dialog) {
        // The option is chosen before OK, since OK ends the dialog and the explorer then acts on
        // what was selected.
        CUiTestDriver::Click(dialog, CDialogSuppressionGroupeArbre::IDC_GROUP_ONLY);
        CUiTestDriver::Click(dialog, IDOK);
    });
    m_view->SetClickedItem(group);
    m_view->OnCommandRange(25905);

    EXPECT_EQ(m_driver.DialogsShown(), (std::vector<UINT>{CDialogSuppressionGroupeArbre::IDD}));
    // The three freed entries come after Après in their former order: Clients, Commandes,
    // notes.txt. Had they taken the group's place, Après would be last.
    EXPECT_EQ(ChildTexts(root), (std::vector<CString>{"Avant", "Après", "Clients", "Commandes", "notes.txt"}));
    // The models are the same, sub-models and project entries kept.
    CVrItem* moved = Entry(Tree().GetNextSiblingItem(Tree().GetNextSiblingItem(Tree().GetChildItem(root))));
    EXPECT_EQ(moved->GetDataObject(), clients);
    EXPECT_EQ(ChildTexts(moved->m_hTreeItem), (std::vector<CString>{"A"}));
    EXPECT_NE(m_view->GetProject().FindDocument("/espace/Clients.mcd"), nullptr);
    EXPECT_TRUE(m_view->IsModified());

    // With its composition, a group takes its models out of the workspace.
    const HTREEITEM group2 = AddGroup("Achats", CVrGroupe::kUnderWorkspace, root);
    // Not put in m_headers, unlike the headers made by AddModelFile: this one goes to the project
    // below and is deleted together with its entry, so TearDown must not delete it again.
    CDocumentHeader* kept = MakeHeader("/espace/Stocks.mcd");
    m_view->SetCurrentModelsParent(group2);
    auto* entry = new CProjectDocument;
    entry->SetHeader(kept);
    entry->SetName("Stocks");
    entry->SetPathName("/espace/Stocks.mcd");
    m_view->GetProject().AddDocument(entry);
    m_view->GetProject().AddModelHeader(kept); // the project deletes it with its entry
    m_view->AddModelItem(kept, FALSE);
    m_driver.OnDialog(CDialogSuppressionGroupeArbre::IDD, [](CDialog& dialog) {
        CUiTestDriver::Click(dialog, CDialogSuppressionGroupeArbre::IDC_WITH_CONTENT);
        CUiTestDriver::Click(dialog, IDOK);
    });
    m_view->SetClickedItem(group2);
    m_view->OnCommandRange(25905);
    // The same list as before Achats was added: the group is gone and Stocks was not moved up to
    // the root. From here on `kept` and `entry` must not be used.
    EXPECT_EQ(ChildTexts(root), (std::vector<CString>{"Avant", "Après", "Clients", "Commandes", "notes.txt"}));
    EXPECT_EQ(m_view->GetProject().FindDocument("/espace/Stocks.mcd"), nullptr);
    EXPECT_EQ(m_view->GetProject().FindModelHeader("/espace/Stocks.mcd"), nullptr);
}

TEST_F(ExplorerView, NextModelStopsAtTheLastModel)
{
    const HTREEITEM root = m_view->GetRootItem();
    const HTREEITEM group = AddGroup("Ventes", CVrGroupe::kUnderWorkspace, root);
    const HTREEITEM m1 = AddModel("Clients", group);
    const HTREEITEM sub = AddSubModel(m1, "A", 1);
    AddFile("/espace/notes.txt", group);
    const HTREEITEM m2 = AddModel("Stocks", root);

    // From a sub-model, the next model is found in tree order past files and groups.
    EXPECT_TRUE(m_view->SelectNextModel(sub, TRUE));
    // In tree order the walk goes from A over notes.txt, leaves Ventes and reaches Stocks. The
    // second argument decides whether the model found is also selected; with FALSE the call only
    // tells whether there is one.
    EXPECT_EQ(Tree().GetSelectedItem(), m2);
    EXPECT_EQ(m_view->GetCurrentSubModelsParent(), m2);
    // At the last model there is none: nothing is selected, the frame's item is disabled.
    EXPECT_FALSE(m_view->SelectNextModel(nullptr, FALSE));
    // Even when asked to select, a search that finds nothing leaves the selection where it was.
    EXPECT_FALSE(m_view->SelectNextModel(m2, TRUE));
    EXPECT_EQ(Tree().GetSelectedItem(), m2);
    // With a null start the search begins at the selected entry, here Stocks. Going back it passes
    // notes.txt and the sub-model A and stops at Clients.
    EXPECT_TRUE(m_view->SelectPreviousModel(nullptr, TRUE));
    EXPECT_EQ(Tree().GetSelectedItem(), m1);
    // Selecting a model also moves the place where new models go: it is now Ventes, the parent of
    // Clients.
    EXPECT_EQ(m_view->GetCurrentModelsParent(), group);
    EXPECT_FALSE(m_view->SelectPreviousModel(nullptr, FALSE));
}

TEST_F(ExplorerView, ModelsOfOneNameShowTheirKindsPictureAndTheirFilesName)
{
    const HTREEITEM root = m_view->GetRootItem();
    // The texts depend on which names and file names collide. Three models are called ventes; two
    // of their files are ventes.mcd and one is ventes.mlr, while flux and stocks occur once each.
    const HTREEITEM conceptual = AddModelFile("ventes", "/espace/ventes.mcd", 1);
    const HTREEITEM logical = AddModelFile("ventes", "/espace/ventes.mlr", 3);
    const HTREEITEM processing = AddModelFile("flux", "/espace/flux.mga", 4);
    const HTREEITEM archives = AddGroup("Archives", CVrGroupe::kUnderWorkspace, root);
    const HTREEITEM archived = AddModelFile("ventes", "/archives/ventes.mcd", 1, archives);
    const HTREEITEM alone = AddModelFile("stocks", "/espace/stocks.mlr", 3);
    // Outside the workspace's project.
    CDocumentHeader* outside = MakeHeader("/ailleurs/achats.mlr");
    // This model gets a header and a tree item but no project entry, and that is what makes it a
    // visitor: it is shown by its whole path, with an image three places after that of a workspace
    // model of the same kind.
    outside->SetReadModelKind(3);
    m_headers.push_back(outside);
    m_view->SetCurrentModelsParent(root);
    const HTREEITEM visitor = m_view->AddModelItem(outside, FALSE)->m_hTreeItem;

    // A unique name is shown alone. A shared one gets its file name, if that settles it:
    // ventes.mlr does. ventes.mcd exists in /espace and in /archives, so those two need the whole
    // path.
    const struct {
        HTREEITEM item;
        const char* text;
        int image;
    } cases[] = {
        {conceptual, "ventes (/espace/ventes.mcd)", 3}, // another ventes.mcd: the path tells them apart
        {logical, "ventes (ventes.mlr)", kExplorerImageLogicalModel},
        {processing, "flux", kExplorerImageProcessingModel},
        {archived, "ventes (/archives/ventes.mcd)", 3},
        {alone, "stocks", kExplorerImageLogicalModel},
        {visitor, "/ailleurs/achats.mlr", kExplorerImageLogicalModel + 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_view->GetEntryText(Entry(c.item)), c.text);
        EXPECT_EQ(m_view->GetEntryImage(Entry(c.item)), c.image) << c.text;
    }
    // Shown with their kind, they read apart already.
    CExplorerDisplaySettings typed = m_view->GetDisplaySettings();
    // The change is made on a copy and takes effect when SetDisplaySettings receives it.
    typed.bModelType = TRUE;
    typed.bTypeBefore = TRUE;
    m_view->SetDisplaySettings(typed);
    // With the kind shown, this is the one "(MLR) ventes", so the file name is dropped. Two models
    // would still read "(MCD) ventes", and they keep their paths.
    EXPECT_EQ(m_view->GetEntryText(Entry(logical)), "(MLR) ventes");
    EXPECT_EQ(m_view->GetEntryText(Entry(conceptual)), "(MCD) ventes (/espace/ventes.mcd)");
}

TEST_F(ExplorerView, EntriesOfOneModelShareItsDataAndFollowItsSubModels)
{
    const HTREEITEM root = m_view->GetRootItem();
    const HTREEITEM group = AddGroup("Ventes", CVrGroupe::kUnderWorkspace, root);
    const HTREEITEM first = AddModel("Clients", group);
    auto* header = static_cast<CDocumentHeader*>(Entry(first)->GetDataObject());
    // AddModel left Ventes as the current parent. Without this line the second entry would go into
    // the same group as the first.
    m_view->SetCurrentModelsParent(root);
    CVrItem* second = m_view->AddModelItem(header, FALSE);
    EXPECT_EQ(second->GetVrItemData(), Entry(first)->GetVrItemData());
    // One reference for each entry. The shared data has to last until the last entry of the model
    // is gone.
    EXPECT_EQ(second->GetVrItemData()->m_nRefCount, 2);

    // A new sub-model of a model shown twice goes under both entries.
    auto* vue = new CProjectVue(header);
    vue->SetName("Nouveau");
    vue->SetCode(3);
    header->AddProjectVue(vue);
    m_view->SetCurrentSubModelsParent(first);
    m_view->AddSubModelItems(vue, TRUE);
    EXPECT_EQ(ChildTexts(first), (std::vector<CString>{"Nouveau"}));
    EXPECT_EQ(ChildTexts(second->m_hTreeItem), (std::vector<CString>{"Nouveau"}));

    // Removing one entry keeps the other and the header.
    m_view->SetClickedItem(second->m_hTreeItem);
    // The model is still shown under Ventes, so this removes a view of it and not the model: the
    // count falls to 1, and the header and the project entry stay.
    m_view->DeleteEntry(second->m_hTreeItem);
    EXPECT_EQ(Entry(first)->GetVrItemData()->m_nRefCount, 1);
    EXPECT_EQ(Entry(first)->GetDataObject(), header);
    EXPECT_NE(m_view->GetProject().FindDocument("/espace/Clients.mcd"), nullptr);

    // Display settings change the text without touching the tree.
    CExplorerDisplaySettings settings;
    settings.bFileName = TRUE;
    m_view->SetDisplaySettings(settings);
    EXPECT_EQ(m_view->GetEntryText(Entry(first)), CString("/espace/Clients.mcd"));
    // GetEntryText works the text out on demand, whereas this is what the tree control holds.
    // Checking both shows that new settings also reach the items already in the tree.
    EXPECT_EQ(Tree().GetItemText(first), CString("/espace/Clients.mcd"));
}

TEST_F(ExplorerView, AWorkspaceModelKeepsItsEntriesOnTheHeaderReadAgainWhenItCloses)
{
    vtest::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("Clients.mcd"));
    auto document = std::make_unique<CMessageDoc>();
    document->SetInteractive(FALSE);
    document->SetModelKind(CMessageDoc::kConceptual);
    // This header belongs to the document and dies with it. The tree and the project point at it
    // only while the model is open, and must let go of it when it closes.
    CDocumentHeader* open = document->GetHeader();
    auto* record = new CProjectVue(open);
    record->SetName("Général");
    record->SetCode(1);
    open->AddProjectVue(record);
    open->SetLastSubModelCode(1);
    // The file has to be real: when the model closes, the explorer gets the replacement header by
    // reading it back from this path.
    ASSERT_TRUE(document->OnSaveDocument(path));
    ASSERT_FALSE(open->GetProjectVues().IsEmpty());
    auto* entry = new CProjectDocument;
    entry->SetHeader(open);
    entry->SetName("Clients");
    entry->SetPathName(path);
    entry->SetKind(1);
    m_view->GetProject().AddDocument(entry);
    m_view->GetProject().AddModelHeader(open);
    const HTREEITEM model = m_view->AddModelItem(open, TRUE)->m_hTreeItem;
    // Remembered while the model is open, for comparison with the entries after the closing. The
    // check that it is not empty keeps that comparison from passing on two empty lists.
    const std::vector<CString> subModels = ChildTexts(model);
    ASSERT_FALSE(subModels.empty());
    // Another model, outside the workspace, loses its entry.
    auto outside = std::make_unique<CMessageDoc>();
    outside->SetInteractive(FALSE);
    outside->SetModelKind(CMessageDoc::kConceptual);
    m_view->AddModelItem(outside->GetHeader(), FALSE);

    // The explorer is told before the document is destroyed, because it still has to work from the
    // old header, here to learn the path and find the entries. In the reverse order it would be
    // handed a dangling pointer.
    m_view->OnModelClosing(open);
    document.reset();
    m_view->OnModelClosing(outside->GetHeader());
    outside.reset();

    // The second model has neither a file nor a project entry, so closing it removes its tree
    // item, whereas Clients stays.
    EXPECT_EQ(ChildTexts(m_view->GetRootItem()), (std::vector<CString>{"Clients"}));
    const CVrItem* kept = Entry(model);
    const auto* reread = static_cast<const CDocumentHeader*>(kept->GetDataObject());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetDocument(), nullptr);
    EXPECT_EQ(reread->GetPathName(), path);
    // The tree, the project's header list and the project entry must all hold the one new header.
    // A place left with the old pointer would refer to a deleted object.
    EXPECT_EQ(m_view->GetProject().FindModelHeader(path), reread);
    EXPECT_EQ(m_view->GetProject().FindDocument(path)->GetHeader(), reread);
    // Its sub-models stand for the new header's records.
    EXPECT_EQ(ChildTexts(model), subModels);
    // The old records went with the old header, so the same text is not enough: the entry must
    // point at a record whose owner is the header read again.
    const auto* vue = static_cast<const CProjectVue*>(Entry(Tree().GetChildItem(model))->GetDataObject());
    EXPECT_EQ(vue->GetHeader(), reread);
}

// A model outside the workspace that closes while the workspace updates
// itself is offered to it: "Oui" keeps it (on its file's header, or on none
// when the tree had no entry of it), "Non" lets it go, "Annuler" keeps it
// open; without the update nothing is asked.
TEST_F(ExplorerView, AModelOutsideTheWorkspaceIsOfferedToItWhenItCloses)
{
    auto noWorkspace = std::make_unique<CWorkspaceHostsInstallation>(nullptr);
    // The offer below is made through GetProjectHost(), so the hosts are put in place before the
    // first case. The holder is released at the end of the test, while the view still exists.
    CWorkspaceHostAdapter::Install();
    // A question is asked exactly in the rows with automatic update, the entry is kept only after
    // a yes, and only cancel stops the closing. inTree defaults to TRUE; the second row alone
    // turns it off.
    const struct {
        BOOL autoUpdate;
        int answer;
        BOOL asked, kept, closes;
        BOOL inTree = TRUE;
    } cases[] = {{TRUE, IDYES, TRUE, TRUE, TRUE},
                 {TRUE, IDYES, TRUE, TRUE, TRUE, FALSE},
                 {TRUE, IDNO, TRUE, FALSE, TRUE},
                 {TRUE, IDCANCEL, TRUE, FALSE, FALSE},
                 {FALSE, IDYES, FALSE, FALSE, TRUE}};
    for (const auto& c : cases) {
        // Makes one number that identifies the row in a failure message. With IDYES = 6 the first
        // row gives 6 + 10 + 100 = 116, the second 16 and the last 106.
        SCOPED_TRACE(c.answer + 10 * c.autoUpdate + 100 * c.inTree);
        // A new folder for each turn gives a new path. The view and its project live through the
        // whole loop, so with a fixed path an entry kept by an earlier row would be found again.
        vtest::TempDir dir;
        const CString path = CString::FromUtf8(dir.File("Ventes.mcd"));
        auto document = std::make_unique<CMessageDoc>();
        document->SetInteractive(FALSE);
        document->SetModelKind(CMessageDoc::kConceptual);
        ASSERT_TRUE(document->OnSaveDocument(path));
        CDocumentHeader* header = document->GetHeader();
        if (c.inTree)
            m_view->AddModelItem(header, TRUE);
        m_view->SetAutoUpdate(c.autoUpdate);
        // Cleared after the tree is prepared, so that the flag read below reflects the offer
        // alone.
        m_view->SetModified(FALSE);
        std::vector<CString> asked;
        m_driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
            asked.push_back(box.text);
            return c.answer;
        });

        EXPECT_EQ(GetProjectHost().OfferModelToWorkspace(document.get()), c.closes);
        EXPECT_EQ(asked, c.asked ? std::vector<CString>{"Voulez-vous conserver dans l'espace de travail le fichier '"
                                                        + path + "' ?"}
                                 : std::vector<CString>{});
        // The pointer is used again after the document is gone. That works because the entry
        // belongs to the view's project, not to the model.
        CProjectDocument* entry = m_view->GetProject().FindDocument(path);
        EXPECT_EQ(entry != nullptr, c.kept);
        EXPECT_EQ(m_view->IsModified(), c.kept);
        // The entry kept outlives the model's own header.
        m_view->OnModelClosing(header);
        // The model's header goes here, after the explorer was told of the closing. In the cancel
        // row the test closes the model all the same, so that the next turn starts without it.
        document.reset();
        if (entry && !c.inTree)
            EXPECT_EQ(entry->GetHeader(), nullptr);
        // An entry that was in the tree gets a header read back from the saved file, recognisable
        // by the same path and by having no document.
        if (entry && c.inTree) {
            ASSERT_NE(entry->GetHeader(), nullptr);
            EXPECT_EQ(entry->GetHeader()->GetPathName(), path);
            EXPECT_EQ(entry->GetHeader()->GetDocument(), nullptr);
        }
    }
    noWorkspace.reset();
}

// "Description" on a model entry: an open model shows its own description
// dialog, a closed one the entry's.
TEST_F(ExplorerView, DescriptionOfAnOpenModelIsTheModelsOwnDialog)
{
    vtest::DocumentDialogDouble dialogs;
    const HTREEITEM closed = AddModel("Clients");
    // A local object, destroyed when the test body ends and so before TearDown deletes the view.
    CMessageDoc document;
    document.SetInteractive(FALSE);
    document.SetModelKind(CMessageDoc::kConceptual);
    document.SetTitle("Ventes");
    m_view->SetCurrentModelsParent(m_view->GetRootItem());
    const HTREEITEM open = m_view->AddModelItem(document.GetHeader(), FALSE)->m_hTreeItem;

    m_view->SetClickedItem(open);
    m_view->OnCommandRange(25906);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"EditDescription"});
    EXPECT_TRUE(m_driver.DialogsShown().empty());

    m_view->SetClickedItem(closed);
    m_view->OnCommandRange(25906);
    // Still the one call made for the open model: the closed model did not reach the document's
    // dialog and showed the explorer's own instead.
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(m_driver.DialogsShown(), std::vector<UINT>{CDialogDescriptionModele::IDD});
    // The document's header disappears at the end of this function. Announcing the closing first
    // removes the tree entry that points at it, so the view does not outlive what it refers to.
    m_view->OnModelClosing(document.GetHeader());
}

} // namespace

namespace {

// The "Modèles" tab as the pane shows it: groups, models with their
// sub-models, a linked file and one missing, the display's type before the name.
TEST(ExplorerPicture, ModelsTab)
{
    CUiTestDriver driver;
    CHost host;
    CPanneauExplorateur pane(&host);
    ASSERT_TRUE(pane.Create(CPanneauExplorateur::IDD, &host));
    pane.ShowWindow(SW_SHOW);
    // A fixed size, because the picture is compared with a stored one and the layout depends on
    // the pane's dimensions.
    pane.MoveWindow(0, 0, 260, 300);
    CExplorerView* view = pane.GetExplorerView();
    ASSERT_NE(view, nullptr);
    view->SetWorkspaceName("Gestion commerciale");

    std::vector<std::unique_ptr<CDocumentHeader>> headers;
    // No parent is passed: the model goes under whatever the current models' parent is at the
    // time, which is why the root is set before Stocks is added. The vector owns the header, and
    // the project entry and the tree item only borrow it.
    auto addModel = [&](const char* name) {
        const CString path = CString("/espace/") + name + ".mcd";
        headers.emplace_back(MakeHeader(path));
        auto* entry = new CProjectDocument;
        entry->SetHeader(headers.back().get());
        entry->SetName(name);
        entry->SetPathName(path);
        entry->SetKind(1);
        view->GetProject().AddDocument(entry);
        return view->AddModelItem(headers.back().get(), FALSE)->m_hTreeItem;
    };
    auto addSubModel = [&](HTREEITEM model, const char* name, WORD code) {
        auto* header = static_cast<CDocumentHeader*>(view->GetVrItem(model)->GetDataObject());
        auto* vue = new CProjectVue(header);
        vue->SetName(name);
        vue->SetCode(code);
        header->AddProjectVue(vue);
        view->SetCurrentSubModelsParent(model);
        return view->AddSubModelItems(vue, FALSE)->m_hTreeItem;
    };
    auto* sales = new CVrGroupe;
    sales->m_strName = "Ventes";
    sales->m_nGroupKind = CVrGroupe::kUnderWorkspace;
    const HTREEITEM group = view->AddGroupItem(sales, view->GetRootItem(), TRUE)->m_hTreeItem;
    const HTREEITEM clients = addModel("Clients");
    addSubModel(clients, "Général", 1);
    const HTREEITEM orders = addSubModel(clients, "Commandes", 2);
    addModel("Factures");
    view->SetCurrentModelsParent(view->GetRootItem());
    addModel("Stocks");
    view->AddLinkedFileItem(new CExplorerLienFichier("/espace/Cahier des charges.odt", TRUE), view->GetRootItem());
    // Name, role and image are set before the entry is added, so it is drawn as a missing model
    // without depending on what is on the disk.
    auto* missing = new CExplorerLienFichier("/espace/Ancien.mcd", TRUE);
    missing->m_strName = "Ancien";
    missing->m_nRole = CExplorerLienFichier::kMissingModel;
    missing->m_wImage = kExplorerImageMissing;
    view->AddLinkedFileItem(missing, view->GetRootItem());

    CExplorerDisplaySettings settings;
    settings.bModelType = TRUE;
    view->SetDisplaySettings(settings);
    CDragTreeCtrl& tree = view->GetTreeCtrl();
    tree.Expand(view->GetRootItem(), TVE_EXPAND);
    tree.Expand(group, TVE_EXPAND);
    tree.Expand(clients, TVE_EXPAND);
    view->SelectItem(orders, FALSE);
    std::string why;
    // Sizes, names, settings, opened branches and selection above all show in the picture;
    // changing one of them calls for a new reference image. On a mismatch, `why` receives the
    // explanation printed with the failure.
    EXPECT_TRUE(CUiTestDriver::MatchesReference(pane, std::string(VANDREL_TEST_DATA_DIR) + "/workspace/models-tab.png",
                                                 64, 40, &why))
        << why;
    // The window is ended while the headers are still alive. Locals are destroyed in reverse
    // order, so the vector of headers would otherwise go before the pane whose tree points at
    // them.
    pane.DestroyWindow();
}

} // namespace

TEST_F(ExplorerView, AReverseRunsHoldCollapsesTheTreeKeepsItBusyAndOpensTheSelectedItemAgain)
{
    const HTREEITEM root = m_view->GetRootItem();
    const HTREEITEM group = AddGroup("Ventes", CVrGroupe::kUnderWorkspace, root);
    const HTREEITEM model = AddModel("Clients", group);
    AddSubModel(model, "A", 1);
    // All three levels are opened first, so that finding them closed during the hold proves the
    // hold closed them.
    Tree().Expand(root, TVE_EXPAND);
    Tree().Expand(group, TVE_EXPAND);
    Tree().Expand(model, TVE_EXPAND);
    m_view->SelectItem(model, FALSE);
    // The state is masked with TVIS_EXPANDED, so that other state bits, such as the selection, do
    // not count as open.
    auto expanded = [&](HTREEITEM item) { return (Tree().GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    m_view->HoldForReverse(TRUE);
    m_view->HoldForReverse(TRUE); // nested: one hold
    EXPECT_TRUE(m_view->IsBusy());
    EXPECT_FALSE(expanded(root));
    EXPECT_FALSE(expanded(model));
    m_view->HoldForReverse(FALSE);
    EXPECT_TRUE(m_view->IsBusy()) << "the outer hold goes on";
    // Holds and releases pair up: after two holds the first release leaves one, and this one
    // leaves none. Only now does the view stop being busy and open the selected model again.
    m_view->HoldForReverse(FALSE);
    EXPECT_FALSE(m_view->IsBusy());
    EXPECT_TRUE(expanded(model));
    m_view->HoldForReverse(FALSE); // a release without a hold changes nothing
    EXPECT_FALSE(m_view->IsBusy());
}
