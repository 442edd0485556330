// The list boxes that show model objects: trees of filters and of external
// view contents, the index lists and the edition levels.

#include "controls/conceptual/FilterTreeListBox.h"
#include "controls/conceptual/ModelObjectListBoxes.h"
#include "controls/conceptual/ViewContentListBox.h"
#include "controls/relational/IndexListBoxes.h"

#include "docgen/EditionLevel.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"

#include "DrawnLine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
const COLORREF kWhite = RGB(255, 255, 255);

// Its constructor uses EXPECT_TRUE because the ASSERT macros return from the function, which a
// constructor does not allow. Declared before the boxes, the host is destroyed after them.
struct Host {
    CWnd window;
    Host() { EXPECT_TRUE(window.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
};

// Type code and name are set before the item joins the document. The result comes back as
// CDataItem, so a caller that needs the group behind it casts it down again.
template <typename Item> CDataItem* AddItem(CMessageDoc& doc, WORD type, const char* name)
{
    auto* item = new Item;
    item->SetTypeCode(type);
    item->SetName(name);
    doc.AddObject(item);
    return item;
}

} // namespace

TEST(FilterTreeListBox, ChildrenKeepTheListOrderAndFlatListsNeverToggle)
{
    Host host;
    CMessageDoc doc;
    AddItem<CDataItem>(doc, 4, "total")->SetComputed(TRUE);
    AddItem<CDataItem>(doc, 4, "date");
    CFilterTreeListBox box;
    // Children are qualified names. The first two appear without "Commande." and a computed one
    // gains " (C)", while "Commande.*tout" is shown whole.
    box.m_itemsByName["Commande"] = {"Commande.total", "Commande.date", "Commande.*tout"};
    box.m_itemsByName["Client"] = {};
    box.m_pDocument = &doc;
    box.m_bMarkComputed = TRUE;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_OWNERDRAWFIXED, CRect(0, 0, 250, 180),
        &host.window, 8652));
    box.AddNameLine("Commande");
    box.AddNameLine("Client");
    const int height = box.GetItemHeight(0);
    // Presses on a line two pixels below its top. Both x positions are given because press and
    // release are tested apart.
    const auto press = [&](int line, int down, int up) {
        CUiTestDriver::SendMouse(box, Mouse::LeftDown, CPoint(down, line * height + 2));
        CUiTestDriver::SendMouse(box, Mouse::LeftUp, CPoint(up, line * height + 2));
    };
    const auto texts = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i)
            out.push_back(box.GetLineText(*static_cast<CFilterTreeLine*>(TreeRecordAt(box, i))).ToUtf8());
        return out;
    };
    press(1, 2, 10); // x = 2 is left of the zone: an ordinary press
    EXPECT_EQ(box.GetCount(), 2);
    press(1, 3, 15);
    // LBS_SORT puts Client before Commande although it was added second, yet the children keep the
    // order of their list and stay under their parent.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Client", "Commande", "total (C)", "date", "Commande.*tout"}));
    // Pressing at 15 and releasing at 3 works as well as the reverse, so both ends belong to the
    // toggle zone, while a press at 2 does not.
    press(1, 15, 3);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Client", "Commande"}));

    // Alphabetical mode: by the whole qualified name.
    box.m_bAlphabetical = TRUE;
    box.Expand(1);
    // The names compared are "Commande.*tout", "Commande.date" and "Commande.total". An asterisk
    // sorts before letters, so the entry shown whole comes first.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Client", "Commande", "Commande.*tout", "date", "total (C)"}));
    box.DeleteLines();

    // The flat list of informations: names that carry the mark and never open.
    AddItem<CDataItem>(doc, 12, "Montant")->SetComputed(TRUE);
    box.m_wItemType = 12;
    // Montant is given a child so that staying closed comes from the flat mode and not from having
    // nothing to open.
    box.m_itemsByName["Montant"] = {"x.y"};
    box.AddNameLine("Montant");
    press(0, 10, 10);
    EXPECT_EQ(box.GetCount(), 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Montant (C)"}));
}

TEST(ViewContentListBox, GroupsOpenOntoTheirEntriesAndEmptyGroupsInsertNothing)
{
    Host host;
    CMessageDoc doc;
    auto* view = new CVueExterne;
    view->SetName("SAISIE");
    doc.AddObject(view);
    auto* adresse = static_cast<CGroupe*>(AddItem<CGroupe>(doc, 35, "ADRESSE"));
    auto* vide = static_cast<CGroupe*>(AddItem<CGroupe>(doc, 35, "VIDE"));
    auto* ville = static_cast<CGroupe*>(AddItem<CGroupe>(doc, 35, "VILLE"));
    CDataItem* rue = AddItem<CDataItem>(doc, 12, "RUE");
    CDataItem* cp = AddItem<CDataItem>(doc, 12, "CP");
    cp->SetComputed(TRUE);
    // Position -1 appends, so RUE comes before VILLE when the group opens.
    ASSERT_NE(adresse->InsertItem(-1, rue, "1,n"), nullptr);
    ASSERT_NE(adresse->InsertItem(-1, ville, "0,1"), nullptr);
    ASSERT_NE(ville->InsertItem(-1, cp, "1,1"), nullptr);
    ASSERT_NE(view->AddEntry(-1, adresse, "0,1"), nullptr);
    ASSERT_NE(view->AddEntry(-1, vide, "1,1"), nullptr);

    CViewContentListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 250, 180), &host.window, 8651));
    for (int i = 0; i < view->GetEntryCount(); ++i)
        box.InsertEntryLine(view->GetEntryAt(i), -1);
    const auto texts = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i) {
            const auto* line = static_cast<CViewContentLine*>(TreeRecordAt(box, i));
            // The level is put in front of the text, so "3CP (C) [1,1]" is a line at level 3 and
            // one comparison covers depth, order and wording.
            out.push_back(std::to_string(line->level) + CViewContentListBox::GetLineText(*line).ToUtf8());
        }
        return out;
    };
    // An empty group: marked expanded, nothing inserted, the index before the insert position.
    EXPECT_EQ(box.Expand(1, 2, TRUE), 1);
    EXPECT_TRUE(TreeRecordAt(box, 1)->expanded);
    EXPECT_EQ(box.GetCount(), 2);

    EXPECT_EQ(box.Expand(0, 1, TRUE), 3);
    // The cardinality "0,1" is not written, so ADRESSE and VILLE have no brackets, while "1,n" and
    // "1,1" are shown.
    EXPECT_EQ(texts(), (std::vector<std::string>{"1ADRESSE", "2RUE [1,n]", "2VILLE", "3CP (C) [1,1]", "1VIDE [1,1]"}));
    EXPECT_EQ(TreeRecordAt(box, 3)->parent, TreeRecordAt(box, 2));
    EXPECT_EQ(TreeRecordAt(box, 1)->next, TreeRecordAt(box, 2));
    EXPECT_EQ(TreeRecordAt(box, 0)->next, TreeRecordAt(box, 4));
    CString tip;
    box.GetTipText(tip, 3);
    EXPECT_EQ(tip, CString("CP (C) [1,1]"));

    // Only groups take a press on their expander.
    const int height = box.GetItemHeight(0);
    CUiTestDriver::SendMouse(box, Mouse::LeftDown, CPoint(20, 1 * height + 2));
    CUiTestDriver::SendMouse(box, Mouse::LeftUp, CPoint(20, 1 * height + 2));
    EXPECT_EQ(box.GetCount(), 5);
    // Closing ADRESSE removes its three lines, the nested CP included.
    CUiTestDriver::SendMouse(box, Mouse::LeftDown, CPoint(10, 0 * height + 2));
    CUiTestDriver::SendMouse(box, Mouse::LeftUp, CPoint(10, 0 * height + 2));
    EXPECT_EQ(texts(), (std::vector<std::string>{"1ADRESSE", "1VIDE [1,1]"}));
}

TEST(IndexListBox, MarksFollowTheFlagsAndNothingIsDrawnLeftOfTheIndexWithoutAnnotation)
{
    CIndexListBox box;
    // These are the left edges of the mark columns. The pixels tested lie two to the right of
    // them, at 122, 152 and 177, and nine rows down.
    box.m_nUniqueX = 120;
    box.m_nAscendingX = 150;
    box.m_nDescendingX = 175;
    CIndex index;
    index.SetName("IDX_CLIENT");
    CAttribut attribute;
    attribute.SetName("NOM");
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);

    // A line without an attribute stands for the index itself, and one with an attribute for a
    // column of that index.
    CIndexLine indexLine{&index, nullptr, TRUE};
    auto picture = DrawnLine(box, &indexLine);
    EXPECT_FALSE(DrawnBetween(picture, 0, 21, window));
    EXPECT_TRUE(DrawnBetween(picture, 21, 129, window));
    EXPECT_NE(picture.Pixel(122, 9), text);
    index.SetUnique(TRUE);
    EXPECT_EQ(DrawnLine(box, &indexLine).Pixel(122, 9), text);
    // The strip from 0 to 21, blank so far, is where the annotation shows.
    index.SetAnnotation("revue");
    EXPECT_TRUE(DrawnBetween(DrawnLine(box, &indexLine), 0, 21, window));

    CIndexLine column{&index, &attribute, TRUE};
    picture = DrawnLine(box, &column);
    EXPECT_EQ(picture.Pixel(152, 9), text);
    EXPECT_NE(picture.Pixel(177, 9), text);
    // The order is read from the line at each drawing, so changing the flag moves the mark from
    // the ascending column to the descending one.
    column.ascending = FALSE;
    picture = DrawnLine(box, &column);
    EXPECT_NE(picture.Pixel(152, 9), text);
    EXPECT_EQ(picture.Pixel(177, 9), text);
}

TEST(EditionLevelListBox, ALevelNotGeneratedIsGreyWithoutBitmap)
{
    CEditionLevelListBox box;
    CNiveauEdition level;
    // The level is drawn straight from this object, which belongs to no document, so its fields
    // can be changed between two drawings.
    level.m_nDepth = 1;
    level.m_bIncluded = FALSE;
    auto picture = DrawnLine(box, &level);
    EXPECT_FALSE(DrawnBetween(picture, 0, 21, GetSysColor(COLOR_WINDOW)));
    level.m_bIncluded = TRUE;
    EXPECT_TRUE(DrawnBetween(DrawnLine(box, &level), 0, 20, GetSysColor(COLOR_WINDOW)));
    // Without the bitmap mode a level that names a template shows a mark.
    box.m_bBitmapMode = FALSE;
    level.m_strTemplateFile = "ENTITE.TPL";
    EXPECT_EQ(DrawnLine(box, &level).Pixel(9, 9), GetSysColor(COLOR_WINDOWTEXT));
}

TEST(IndexDialogLists, ColumnsMarkTheirOrderAndAttributesAlreadyUsedAreSilver)
{
    CMessageDoc doc;
    auto* nom = new CAttribut;
    nom->SetName("NOM");
    doc.AddObject(nom);
    auto* age = new CAttribut;
    age->SetName("AGE");
    doc.AddObject(age);
    auto* index = new CIndex;
    index->SetName("IDX");
    doc.AddObject(index);
    // Order 0 means descending and 1 ascending: the mark is first found at 172, in the column
    // starting at 170, and at 152 once SetOrder(1) is called.
    ASSERT_NE(index->InsertColumn(-1, nom, 0), nullptr);

    CIndexColumnListBox columns;
    columns.m_nAscendingX = 150;
    columns.m_nDescendingX = 170;
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    CItemIndex* column = index->FindColumn(nom);
    auto picture = DrawnLine(columns, column);
    EXPECT_EQ(picture.Pixel(172, 9), text);
    EXPECT_NE(picture.Pixel(152, 9), text);
    // The name ends 21 pixels before the "A" heading.
    EXPECT_TRUE(DrawnBetween(picture, 0, 20, kWhite));
    // The heading starts at 150, so the name may reach 150 - 21 = 129 and the pixels from there to
    // the heading stay blank.
    EXPECT_FALSE(DrawnBetween(picture, 129, 150, kWhite));
    column->SetOrder(1);
    EXPECT_EQ(DrawnLine(columns, column).Pixel(152, 9), text);

    CIndexAttributeListBox attributes;
    attributes.m_pIndex = index;
    EXPECT_TRUE(attributes.IsColumn(nom));
    EXPECT_FALSE(attributes.IsColumn(age));
    // Collects the colours present anywhere on the line, so the checks do not depend on where the
    // letters fall.
    const auto colours = [&](const CAttribut* attribute) {
        std::set<COLORREF> seen;
        const auto drawn = DrawnLine(attributes, attribute);
        for (COLORREF pixel : drawn.pixels)
            seen.insert(pixel);
        return seen;
    };
    // NOM is already a column of the index, so its line holds silver and no pixel of the normal
    // text colour. AGE is not one and keeps that colour.
    EXPECT_TRUE(colours(nom).count(kListSilver));
    EXPECT_FALSE(colours(nom).count(text));
    EXPECT_TRUE(colours(age).count(text));
    // Nothing right of the fixed edge.
    EXPECT_FALSE(DrawnBetween(DrawnLine(attributes, age), 179, 200, GetSysColor(COLOR_WINDOW)));
}
