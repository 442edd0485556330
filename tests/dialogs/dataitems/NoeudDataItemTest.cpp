/*
 * Builds small trees of nodes over the properties of one owner, runs the selection moves on them
 * and compares the outcome as text. ItemTree supplies the items and links them into composites,
 * and the tests then add nodes in the same shape by hand. Shape reads the nodes back and checks on
 * the way that the items' own parents, components and levels agree with them, so the two
 * structures have to be built alike. The other tests cover deletion, the collected lists and the
 * depth limit.
 */
#include "dialogs/dataitems/NoeudDataItem.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/Propriete.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A list of properties of one owner; "+" after a name marks a selected line.
struct ItemTree {
    // The fixture adds its objects here and deletes none itself; the tests use the raw item
    // pointers while the ItemTree is in scope.
    CMessageDoc doc;
    CConceptualData* owner = nullptr;

    ItemTree()
    {
        owner = new CConceptualData;
        owner->SetTypeCode(1);
        owner->SetName("CLIENT");
        doc.AddObject(owner);
    }
    // The full name carries the owner's prefix, so Item("A") is stored as "CLIENT.A" and
    // ShortName() gives back the "A" that Shape prints.
    CPropriete* Item(const char* name)
    {
        auto* property = new CPropriete;
        property->SetName(CString("CLIENT.") + name);
        doc.AddObject(property);
        property->SetOwnerCode(owner);
        owner->InsertProperty(-1, property);
        return property;
    }
    // Both directions of the link are set, since Shape checks the component list and the parent
    // separately. The index -1 appends: composing B and then C must leave them at components 0 and
    // 1.
    static void Compose(CDataItem* composite, CDataItem* component)
    {
        composite->InsertComponent(-1, component);
        component->SetParent(composite, TRUE);
    }
};

// "A(B C) D": the tree read back, with "+" on selected nodes; also checks
// that every composed item lists its components as the tree does.
std::string Shape(const CNoeudDataItem& node)
{
    // A root holds no item, so its direct children must have items with a null parent and level 0;
    // deeper down the level grows by one per node.
    std::string text;
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const CNoeudDataItem* child = node.GetChild(i);
        if (!text.empty())
            text += ' ';
        text += std::string(child->m_pDataItem->ShortName().GetString()) + (child->m_bSelected ? "+" : "");
        EXPECT_EQ(child->m_pParent, &node);
        EXPECT_EQ(child->m_pDataItem->GetParent(), node.m_pDataItem) << text;
        if (node.m_pDataItem) {
            EXPECT_EQ(node.m_pDataItem->GetComponent(i), child->m_pDataItem) << text;
        }
        EXPECT_EQ(child->m_pDataItem->GetLevel(), node.m_pDataItem ? node.m_pDataItem->GetLevel() + 1 : 0);
        // The recursion checks the whole subtree too: for the node of A it returns "B C", which
        // becomes "A(B C)".
        if (child->GetChildCount() > 0)
            text += "(" + Shape(*child) + ")";
    }
    return text;
}

} // namespace

TEST(NoeudDataItem, DeletingTheRootDeletesEveryNodeButNoItemAndSkipsNullEntries)
{
    ItemTree model;
    CPropriete* a = model.Item("A");
    CPropriete* b = model.Item("B");
    auto* root = new CNoeudDataItem;
    EXPECT_EQ(root->m_pDataItem, nullptr);
    EXPECT_EQ(root->m_bSelected, 0);
    EXPECT_EQ(root->m_pParent, nullptr);
    ASSERT_NE(root->m_pChildren, nullptr);
    EXPECT_EQ(root->GetChildCount(), 0);
    // The item b sits under two nodes on purpose: if a node deleted its item, b would be deleted
    // twice.
    CNoeudDataItem* nodeA = root->AddChild(a, TRUE);
    nodeA->AddChild(b, FALSE);
    root->m_pChildren->Add(nullptr); // a null entry is only removed
    root->AddChild(b, FALSE);
    EXPECT_EQ(root->GetChildCount(), 3);
    delete root; // the sanitizers catch a double or missing deletion
    // Reading the names after the deletion shows that the items outlived their nodes.
    EXPECT_EQ(a->ShortName(), "A");
    EXPECT_EQ(b->ShortName(), "B");

    delete new CNoeudDataItem; // a leaf frees only its empty array
}

TEST(NoeudDataItem, MovesRearrangeTheTreeAndTheComponentLists)
{
    struct Case {
        const char* what;
        // A pointer to a member function lets one loop run all four moves on the same starting
        // tree.
        BOOL (CNoeudDataItem::*move)();
        const char* before; // which lines are selected, in depth-first order: A B C D E
        const char* after;
    };
    // Tree: A(B C) D E, selection from the case's flags.
    const Case cases[] = {
        {"up moves a run as a whole", &CNoeudDataItem::MoveSelectedUp, "00011", "D+ E+ A(B C)"},
        {"up stops at the top", &CNoeudDataItem::MoveSelectedUp, "10000", "A+(B C) D E"},
        {"up inside a group swaps the components", &CNoeudDataItem::MoveSelectedUp, "00100", "A(C+ B) D E"},
        {"down moves a run as a whole", &CNoeudDataItem::MoveSelectedDown, "10010", "E A+(B C) D+"},
        {"down inside a group", &CNoeudDataItem::MoveSelectedDown, "01000", "A(C B+) D E"},
        {"into the group above appends", &CNoeudDataItem::MoveSelectedIntoGroupAbove, "00011", "A(B C D+ E+)"},
        {"into a leaf above makes a group", &CNoeudDataItem::MoveSelectedIntoGroupAbove, "00001", "A(B C) D(E+)"},
        {"into a group inside a group", &CNoeudDataItem::MoveSelectedIntoGroupAbove, "00100", "A(B(C+)) D E"},
        {"the first line has no group above", &CNoeudDataItem::MoveSelectedIntoGroupAbove, "10000", "A+(B C) D E"},
        {"out of the group goes after the former parent, keeping the order",
         &CNoeudDataItem::MoveSelectedOutOfGroup, "01100", "A B C D E"},
        {"top-level lines stay", &CNoeudDataItem::MoveSelectedOutOfGroup, "10010", "A+(B C) D+ E"},
    };
    for (const Case& c : cases) {
        // The moves change the component lists of the items as well as the nodes, so every case
        // starts from new items.
        ItemTree model;
        CPropriete* items[5] = {model.Item("A"), model.Item("B"), model.Item("C"), model.Item("D"), model.Item("E")};
        ItemTree::Compose(items[0], items[1]);
        ItemTree::Compose(items[0], items[2]);
        // Declared after the model, the root is destroyed before the items its nodes point to.
        CNoeudDataItem root;
        auto sel = [&](int i) { return c.before[i] == '1'; };
        CNoeudDataItem* nodeA = root.AddChild(items[0], sel(0));
        nodeA->AddChild(items[1], sel(1));
        nodeA->AddChild(items[2], sel(2));
        root.AddChild(items[3], sel(3));
        root.AddChild(items[4], sel(4));
        const std::string before = Shape(root);
        const BOOL moved = (root.*c.move)();
        EXPECT_EQ(Shape(root), c.after) << c.what;
        // A move must return TRUE exactly when the text changed. The text includes the "+" marks,
        // so a change of selection alone would count as well.
        EXPECT_EQ(moved, before != c.after) << c.what;
    }
}

TEST(NoeudDataItem, ANestedSelectionGoesUpOneLevelOnly)
{
    ItemTree model;
    CPropriete* a = model.Item("A");
    CPropriete* b = model.Item("B");
    CPropriete* c = model.Item("C");
    ItemTree::Compose(a, b);
    ItemTree::Compose(b, c);
    CNoeudDataItem root;
    // B and the C inside it are both selected. B rises and C must travel with it, rather than rise
    // a second time on its own.
    CNoeudDataItem* nodeB = root.AddChild(a, FALSE)->AddChild(b, TRUE);
    nodeB->AddChild(c, TRUE);
    EXPECT_TRUE(root.MoveSelectedOutOfGroup());
    EXPECT_EQ(Shape(root), "A B(C)") << "the risen subtree is no longer selected";

    CArray<CDataItem*, CDataItem*> order;
    // The items come in depth-first order, and the root, having none, adds no entry.
    root.CollectItems(order);
    ASSERT_EQ(order.GetSize(), 3);
    EXPECT_EQ(order[0], a);
    EXPECT_EQ(order[1], b);
    EXPECT_EQ(order[2], c);
    CArray<LONG, LONG> selected;
    // This list runs parallel to the items, one flag per node, so it has three entries even with
    // nothing selected.
    root.CollectSelection(selected);
    ASSERT_EQ(selected.GetSize(), 3);
    EXPECT_EQ(selected[0], 0);
    EXPECT_EQ(selected[2], 0);
}

TEST(NoeudDataItem, AnItemFourLevelsDeepTakesNoFurtherLevel)
{
    ItemTree model;
    CPropriete* p = model.Item("P");
    CPropriete* w = model.Item("W");
    CPropriete* x = model.Item("X");
    CPropriete* y = model.Item("Y");
    CPropriete* z = model.Item("Z");
    ItemTree::Compose(w, x);
    ItemTree::Compose(x, y);
    ItemTree::Compose(y, z);
    CNoeudDataItem root;
    // P is a leaf just above W and could become its group, which leaves the depth as the reason
    // for the refusal below.
    root.AddChild(p, FALSE);
    // W(X(Y(Z))) already fills levels 0 to 3; placing W under P would push Z to level 4.
    root.AddChild(w, TRUE)->AddChild(x, FALSE)->AddChild(y, FALSE)->AddChild(z, FALSE);
    EXPECT_FALSE(root.MoveSelectedIntoGroupAbove());
    EXPECT_EQ(Shape(root), "P W+(X(Y(Z)))");

    // Rising out of it recomputes the lengths on the way.
    z->SetLength(7);
    // The selection is passed from W to X by hand, with no move in between.
    root.GetChild(1)->m_bSelected = 0;
    root.GetChild(1)->GetChild(0)->m_bSelected = 1; // X(Y(Z))
    EXPECT_FALSE(root.MoveSelectedIntoGroupAbove()) << "nothing under a four-deep item moves";
    EXPECT_TRUE(root.MoveSelectedOutOfGroup());
    EXPECT_EQ(Shape(root), "P W X(Y(Z))");
    // X has no length of its own here: it is made of Y, which is made of Z, so the 7 set on Z must
    // come up through both.
    EXPECT_EQ(x->ComputeLength(), 7u);
}
