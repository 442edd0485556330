// The usage tree of a management rule: kinds and access categories, one node
// per object, removal of emptied categories, and the labels of the objects.

#include "controls/rules/UsageTreeListBox.h"

#include "diagram/Figure.h"
#include "objects/conceptual/Legs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// An object of a model with its type code, name and owner.
class CUsedObject : public CFigure {
public:
    CUsedObject(WORD typeCode, const char* name, const char* owner = "") : m_typeCode(typeCode), m_name(name), m_owner(owner) {}
    WORD GetTypeCode() const override { return m_typeCode; }
    CString GetName() const override { return m_name; }
    // The kind flag is ignored, and the owner is put in front when there is one: "Article", "."
    // and "Prix" give "Article.Prix", while a rule without an owner shows as "R1".
    CString GetDisplayName(const CString& separator, BOOL withKind) const override
    {
        return m_owner.IsEmpty() ? m_name : m_owner + separator + m_name;
    }

private:
    WORD m_typeCode;
    CString m_name;
    CString m_owner;
};

// The three flags choose the access category of an object. The caller owns the leg and hands the
// box a plain pointer.
std::unique_ptr<CPatteRegle> Leg(BOOL read, BOOL update, BOOL returned = FALSE)
{
    auto leg = std::make_unique<CPatteRegle>();
    leg->SetRead(read);
    leg->SetUpdated(update);
    leg->SetReturnFlag(returned);
    return leg;
}

struct Box {
    // The host comes first because the box is built with its address, and the constructor body
    // creates the host window before the box that becomes its child.
    CWnd host;
    CUsageTreeListBox box{&host, &host};

    Box()
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Règle", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        EXPECT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_EXTENDEDSEL,
                               CRect(0, 0, 250, 250), &host, 8105));
    }
    // Each shown line, indented by its level.
    Lines Shown() const
    {
        Lines lines;
        for (int i = 0; i < box.GetCount(-1); ++i) {
            const CCheckTreeListItem* node = box.GetItem(i);
            // Levels start at 1, so a kind has no indent, an access category two spaces and an
            // object below it four.
            lines.push_back(std::string(2 * (node->m_nLevel - 1), ' ') + node->m_strText.ToUtf8());
        }
        return lines;
    }
};

TEST(UsageTreeListBoxTest, ObjectsGoUnderTheirKindAndAccess)
{
    Box b;
    CUsedObject price(CUsageTreeListBox::kProperty, "Prix", "Article");
    CUsedObject stock(CUsageTreeListBox::kProperty, "Stock", "Article");
    CUsedObject rule(CUsageTreeListBox::kRule, "R1");
    CUsedObject total(CUsageTreeListBox::kInformation, "Total");
    // `returned` is also marked as read, yet its object is expected under "En retour :", so the
    // return flag wins over the read flag.
    const auto read = Leg(TRUE, FALSE), both = Leg(TRUE, TRUE), returned = Leg(TRUE, FALSE, TRUE);

    CCheckTreeListItem* node = b.box.AddObject(&price, read.get(), TRUE, TRUE);
    // The second leg would mean another category, but the node stays where the first call put it:
    // the listing below still has "Article.Prix" under "En lecture :".
    EXPECT_EQ(b.box.AddObject(&price, both.get(), TRUE, TRUE), node); // shown once
    b.box.AddObject(&stock, both.get(), TRUE, TRUE);
    b.box.AddObject(&rule, both.get(), TRUE, TRUE); // a rule has no access category
    b.box.AddObject(&total, returned.get(), TRUE, TRUE);
    // The kinds come in alphabetical order, the objects below them in the order they were added.
    EXPECT_EQ(b.Shown(), (Lines{"Informations", "  En retour :", "    Total", "Propriétés", "  En lecture :",
                                "    Article.Prix", "  En lecture et en mise à jour :", "    Article.Stock", "Règles",
                                "  R1"}));
    EXPECT_EQ(b.box.FindObjectNode(&price), node);
    EXPECT_EQ(b.box.FindCategory(1218)->m_strText, "En retour :");
    EXPECT_EQ(b.box.FindCategory(1066)->m_crText, RGB(0, 0, 255));
    // The second argument limits the search to the branch of that node. The price is in the box,
    // as the search without it shows, but not below this category.
    EXPECT_EQ(b.box.FindObjectNode(&price, b.box.FindCategory(1059)), nullptr);
}

TEST(UsageTreeListBoxTest, RemovingTheLastObjectRemovesItsEmptyCategories)
{
    Box b;
    CUsedObject price(CUsageTreeListBox::kProperty, "Prix", "Article");
    CUsedObject stock(CUsageTreeListBox::kProperty, "Stock", "Article");
    CUsedObject level(CUsageTreeListBox::kProperty, "Niveau", "Article");
    const auto read = Leg(TRUE, FALSE), update = Leg(FALSE, TRUE);
    b.box.AddObject(&price, read.get(), TRUE, TRUE);
    b.box.AddObject(&stock, read.get(), TRUE, TRUE);
    b.box.AddObject(&level, update.get(), TRUE, TRUE);

    // "En lecture :" still holds the stock, so removing the price takes away a single line.
    b.box.RemoveObject(&price);
    EXPECT_EQ(b.Shown(), (Lines{"Propriétés", "  En lecture :", "    Article.Stock", "  En mise à jour :",
                                "    Article.Niveau"}));
    // This empties "En lecture :", which goes with its last object. The kind above it stays,
    // because "En mise à jour :" still has one.
    b.box.RemoveObject(&stock);
    EXPECT_EQ(b.Shown(), (Lines{"Propriétés", "  En mise à jour :", "    Article.Niveau"}));
    EXPECT_EQ(b.box.FindCategory(1066), nullptr);
    // The removal now climbs two levels: the emptied category goes, then the kind that has no
    // category left.
    b.box.RemoveObject(&level);
    EXPECT_EQ(b.Shown(), Lines{});
    EXPECT_EQ(b.box.FindCategory(1061), nullptr);
    // Removing what is not shown changes nothing.
    b.box.RemoveObject(&level);
    EXPECT_EQ(b.box.GetCount(-1), 0);
}

TEST(UsageTreeListBoxTest, LabelsAndFlatLists)
{
    Box b;
    CUsedObject price(CUsageTreeListBox::kProperty, "Prix", "Article");
    CUsedObject total(CUsageTreeListBox::kInformation, "Total", "Facture");
    CUsedObject code(CUsageTreeListBox::kAttribute, "Code", "Client");
    const auto both = Leg(TRUE, TRUE);
    // The label is settled when an object is added: "Code" keeps its short form after the flag is
    // set to TRUE for the objects that follow.
    b.box.m_bQualifiedNames = FALSE;
    b.box.AddObjectFlat(&code, both.get(), TRUE);
    b.box.m_bQualifiedNames = TRUE;
    // The last argument decides on a heading for the kind: TRUE put "Code" below "Attributs",
    // FALSE puts the price at the top level.
    b.box.AddObjectFlat(&price, both.get(), FALSE);
    // Although qualified names are on, the expected label is "Total" and not "Facture.Total": an
    // information is shown without its owner.
    b.box.AddObject(&total, nullptr, FALSE, TRUE); // no leg: no access category
    EXPECT_EQ(b.Shown(), (Lines{"Article.Prix", "Attributs", "  Code", "Total"}));

    // Only an object line counts as a selected object.
    EXPECT_FALSE(b.box.HasSelectedObject());
    b.box.SetSel(1, TRUE);
    EXPECT_FALSE(b.box.HasSelectedObject());
    b.box.SetSel(2, TRUE);
    EXPECT_TRUE(b.box.HasSelectedObject());

    // A record that refers to no object must give an empty label.
    CUsageRecord empty;
    EXPECT_EQ(empty.GetDisplayName(TRUE), "");
}

} // namespace
