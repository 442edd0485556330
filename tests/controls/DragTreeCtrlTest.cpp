// The drag tree: its walks and branch operations over workspace items, the
// cursor at the end of a drag, and keys of an open label editor.

#include "controls/general/DragTreeCtrl.h"

#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
constexpr UINT kTreeId = 9100;

// Takes Enter and Escape as a dialog's default and cancel buttons would.
class CHost : public CWnd {
public:
    int buttonKeys = 0;
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0)); }
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            ++buttonKeys;
            return TRUE;
        }
        return CWnd::PreTranslateMessage(message, wParam, lParam);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        // Label edits are let begin and accepted.
        *result = reinterpret_cast<const NMHDR*>(lParam)->code == TVN_ENDLABELEDIT;
        return TRUE;
    }
};

struct CThing : CObject {};

struct Fixture {
    CHost host;
    CDragTreeCtrl tree;
    // Objects the workspace items stand for; the test keeps one reference to each data.
    CThing objects[4];
    std::vector<CVrItemData*> data;

    Fixture()
    {
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS | TVS_HASBUTTONS, CRect(0, 0, 300, 300), &host,
                                kTreeId));
        for (CThing& object : objects)
            data.push_back(new CVrItemData(&object));
    }
    ~Fixture()
    {
        tree.FreeTreeItemData();
        tree.DeleteAllItems();
        for (CVrItemData* d : data)
            d->Release();
    }
    // A workspace item wrapping objects[index] (-1: no data).
    CVrItem* Make(const char* label, int kind, int index = -1)
    {
        auto* item = new CVrItem;
        CVrItemData* shared = index >= 0 ? data[index] : nullptr;
        if (shared)
            shared->AddRef();
        item->Set(label, kind, shared);
        return item;
    }
    HTREEITEM Add(const char* label, int kind, int index = -1, HTREEITEM parent = TVI_ROOT)
    {
        return Make(label, kind, index)->InsertInTree(&tree, parent, TVI_LAST);
    }
};

// Root (100) > group (102) > models A (103, obj 0), B (103, obj 1); sub-model (104, obj 0) under B;
// then a second root (100) with model C (103, obj 0).
struct Workspace : Fixture {
    HTREEITEM root, group, a, b, sub, root2, c;
    Workspace()
    {
        root = Add("Espace", 100);
        group = Add("Groupe", 102, -1, root);
        a = Add("A", 103, 0, group);
        b = Add("B", 103, 1, group);
        sub = Add("Sous", 104, 0, b);
        root2 = Add("Autre", 100);
        c = Add("C", 103, 0, root2);
    }
};

TEST(DragTreeCtrl, FindsAndCollectsItemsByObjectToTheEndOfTheTree)
{
    {
        Fixture empty;
        EXPECT_EQ(empty.tree.FindTreeItemByObject(&empty.objects[0]), nullptr);
        empty.tree.InsertItem("Sans données");
        empty.Add("A", 103, 0);
        EXPECT_EQ(empty.tree.FindTreeItemByObject(&empty.objects[0]), nullptr); // stops at the first item
    }
    Workspace w;
    EXPECT_EQ(w.tree.FindTreeItemByObject(&w.objects[0]), w.tree.GetVrItem(w.a));
    EXPECT_EQ(w.tree.FindTreeItemByObject(&w.objects[0], w.b), w.tree.GetVrItem(w.sub));
    // Past the start's branch, into the next root.
    EXPECT_EQ(w.tree.FindTreeItemByObject(&w.objects[0], w.root2), w.tree.GetVrItem(w.c));
    EXPECT_EQ(w.tree.FindTreeItemByObject(&w.objects[3]), nullptr);

    std::vector<CVrItem*> found{w.tree.GetVrItem(w.b)};
    w.tree.CollectTreeItemsByObject(found, &w.objects[0]);
    EXPECT_EQ(found, (std::vector<CVrItem*>{w.tree.GetVrItem(w.a), w.tree.GetVrItem(w.sub), w.tree.GetVrItem(w.c)}));
}

TEST(DragTreeCtrl, FindsItemsOfAKindInsideABranch)
{
    Workspace w;
    CDragTreeCtrl& t = w.tree;
    EXPECT_EQ(t.FindNextItemOfKind(w.root, w.root, 103), w.a);
    EXPECT_EQ(t.FindNextItemOfKind(w.root, w.a, 103), w.b);
    // B has the kind: its sub-model is not looked into, and the branch ends there.
    EXPECT_EQ(t.FindNextItemOfKind(w.root, w.b, -1), nullptr);
    EXPECT_EQ(t.FindNextItemOfKind(w.root, w.group, 104), w.sub);
    EXPECT_EQ(t.FindNextItemOfKind(w.root, w.b, 103), nullptr); // C is in another branch
    EXPECT_EQ(t.FindLastItemOfKind(w.root, 103), w.b);
    EXPECT_EQ(t.FindLastItemOfKind(w.root, 109), nullptr);
    EXPECT_EQ(t.FindPrevItemOfKind(w.root, w.sub, 103), w.b);
    EXPECT_EQ(t.FindPrevItemOfKind(w.root, w.b, 103), w.a);
    EXPECT_EQ(t.FindPrevItemOfKind(w.group, w.sub, 104), nullptr);
    EXPECT_EQ(t.FindPrevItemOfKind(w.root, w.c, 104), w.sub); // the last descendant of the previous root
    EXPECT_EQ(t.FindAncestorOfKind(w.sub, 100), w.root);
    EXPECT_EQ(t.FindAncestorOfKind(w.sub, -1), w.b);
    EXPECT_EQ(t.FindAncestorOfKind(w.root, -1), nullptr);
    EXPECT_EQ(t.CountChildItems(w.group), 2);
    EXPECT_EQ(t.CountChildItems(w.a), 0);
}

TEST(DragTreeCtrl, MovingABranchKeepsItsSharedDataAlive)
{
    Workspace w;
    const int before = w.data[0]->m_nRefCount;
    const HTREEITEM moved = w.tree.MoveTreeBranch(w.b, w.root2, TVI_LAST);
    ASSERT_NE(moved, nullptr);
    // Workspace items keep no text in the tree (their owner gives it): the item's label.
    EXPECT_EQ(w.tree.GetVrItem(moved)->m_strLabel, CString("B"));
    EXPECT_EQ(w.tree.GetParentItem(moved), w.root2);
    EXPECT_EQ(w.tree.GetNextSiblingItem(w.c), moved);
    const HTREEITEM sub = w.tree.GetChildItem(moved);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(w.tree.GetVrItem(sub)->m_pData, w.data[0]);
    EXPECT_EQ(w.data[0]->m_nRefCount, before);
    EXPECT_EQ(w.tree.CountChildItems(w.group), 1);
    // A workspace item without shared data is not copied.
    const HTREEITEM bare = w.Add("Nu", 103, -1, w.root2);
    EXPECT_EQ(w.tree.CopyTreeItem(bare, w.root, TVI_LAST), nullptr);
}

TEST(DragTreeCtrl, FreeingStopsAtTheFirstDossierItemAndStaysInTheBranch)
{
    Workspace w;
    w.Add("Présentation", 0, -1, w.group); // after A and B
    const int refs0 = w.data[0]->m_nRefCount;
    const int refs1 = w.data[1]->m_nRefCount;
    w.tree.FreeTreeItemData(w.group);
    EXPECT_EQ(w.tree.GetVrItem(w.group), nullptr);
    EXPECT_EQ(w.tree.GetVrItem(w.sub), nullptr);
    EXPECT_EQ(w.data[0]->m_nRefCount, refs0 - 2); // A and the sub-model
    EXPECT_EQ(w.data[1]->m_nRefCount, refs1 - 1);
    EXPECT_NE(w.tree.GetVrItem(w.root), nullptr); // outside the branch
    EXPECT_NE(w.tree.GetVrItem(w.c), nullptr);
    const HTREEITEM dossier = w.tree.GetNextSiblingItem(w.b);
    ASSERT_NE(w.tree.GetVrItem(dossier), nullptr);
    delete w.tree.GetVrItem(dossier); // the dossier's items are its own
    w.tree.SetItemData(dossier, 0);
}

TEST(DragTreeCtrl, FreeingABranchDeletesEachItemDataOnce)
{
    // An item whose child items are in the tree below it, and one item shown twice.
    Fixture f;
    CVrItem* model = f.Make("Modèle", 103, 0);
    model->AddChild(f.Make("Sous 1", 104, 1));
    model->AddChild(f.Make("Sous 2", 104, 1));
    const HTREEITEM root = f.Add("Espace", 100);
    const HTREEITEM shown = model->InsertInTree(&f.tree, root, TVI_LAST);
    CVrItem* twice = f.Make("Lien", 118, 2);
    twice->InsertInTree(&f.tree, root, TVI_LAST);
    twice->InsertInTree(&f.tree, shown, TVI_LAST);
    f.tree.DeleteTreeItem(root);
    EXPECT_EQ(f.tree.GetCount(), 0u);
    for (CVrItemData* d : f.data)
        EXPECT_EQ(d->m_nRefCount, 1); // only the test's reference is left
}

TEST(DragTreeCtrl, ReleasingTheButtonWhileDraggingShowsTheArrow)
{
    for (const BOOL dragging : {TRUE, FALSE}) {
        Fixture f;
        f.Add("A", 103, 0);
        SetWindowCursor(&f.tree, f.tree.m_nNoDropCursor);
        f.tree.m_bDragging = dragging;
        CUiTestDriver::SendMouse(f.tree, Mouse::LeftUp, CPoint(10, 5));
        EXPECT_EQ(GetWindowCursor(&f.tree), dragging ? IDC_ARROW : IDC_NO) << dragging;
    }
}

TEST(DragTreeCtrl, EnterAndEscapeEndTheLabelEditBeforeTheDialogSeesThem)
{
    Fixture f;
    const HTREEITEM item = f.tree.InsertItem("Ancien");
    CEdit* edit = f.tree.EditLabel(item);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("Nouveau");
    CUiTestDriver::SendKey(*edit, VK_RETURN);
    EXPECT_EQ(f.tree.GetEditControl(), nullptr);
    EXPECT_EQ(f.tree.GetItemText(item), CString("Nouveau"));

    CUiTestDriver::PumpUntil([] { return false; }, 20); // the closed editor goes
    edit = f.tree.EditLabel(item);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("Perdu");
    CUiTestDriver::SendKey(*edit, VK_ESCAPE);
    EXPECT_EQ(f.tree.GetEditControl(), nullptr);
    EXPECT_EQ(f.tree.GetItemText(item), CString("Nouveau"));
    EXPECT_EQ(f.host.buttonKeys, 0);

    // Without an editor the dialog has them.
    f.tree.SetFocus();
    CUiTestDriver::SendKey(f.tree, VK_RETURN);
    EXPECT_EQ(f.host.buttonKeys, 1);
}

} // namespace
