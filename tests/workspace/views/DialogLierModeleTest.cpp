// The expandable list of models: entries link to their neighbours, and
// collapsing a model removes its items up to the next model.

#include "platform/ui/TestDriver.h"
#include "workspace/views/DialogLierModele.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Host : public CWnd {
public:
    Host() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
};

// A dialog whose expansion inserts two items under a model.
class Linker : public CDialogLierModele {
public:
    Linker() : CDialogLierModele(0, nullptr) {}
    void ExpandItem(int line) override
    {
        CEntreeListeModeles* model = m_models.GetEntry(line);
        for (int i = 2; i >= 1; --i)
            m_models.InsertEntry(line + 1, new CEntreeListeModeles(model->m_strText + "." + CString(char('0' + i)),
                                                                   model->m_strText, i));
        model->m_bExpanded = TRUE;
        ++expansions;
    }
    void ValidateChoice() override { ++validations; }
    int expansions = 0;
    int validations = 0;
};

struct Fixture {
    Host host;
    Linker dialog;
    Fixture()
    {
        EXPECT_TRUE(dialog.m_models.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 300, 200), &host, 10));
        dialog.m_models.SetOwner(&dialog);
        for (const char* model : {"a.mcd", "b.mcd", "c.mcd"})
            dialog.m_models.InsertEntry(-1, new CEntreeListeModeles(model, "", 0));
    }
    std::vector<CString> Lines() const
    {
        std::vector<CString> lines;
        for (int i = 0; i < dialog.m_models.GetCount(); ++i)
            lines.push_back(dialog.m_models.GetEntry(i)->m_strText);
        return lines;
    }
};

} // namespace

TEST(ExpandableModelList, CollapsingRemovesTheItemsUpToTheNextModel)
{
    Fixture f;
    CExpandListBox& list = f.dialog.m_models;
    list.DoubleClickLine(2); // the last model
    list.ClickLine(0, 10);   // on the glyph of the first: 3 to 15
    EXPECT_EQ(f.Lines(), (std::vector<CString>{"a.mcd", "a.mcd.1", "a.mcd.2", "b.mcd", "c.mcd", "c.mcd.1", "c.mcd.2"}));
    EXPECT_EQ(f.dialog.expansions, 2);

    // Items know their model and their neighbours; models theirs.
    const CEntreeListeModeles* item1 = list.GetEntry(1);
    EXPECT_EQ(item1->m_nLevel, 2);
    EXPECT_EQ(item1->m_pParent, list.GetEntry(0));
    EXPECT_EQ(item1->m_pNext, list.GetEntry(2));
    EXPECT_EQ(list.GetEntry(2)->m_pPrevious, item1);
    EXPECT_EQ(list.GetEntry(2)->m_pNext, nullptr);
    EXPECT_EQ(list.GetEntry(0)->m_pNext, list.GetEntry(3));
    EXPECT_EQ(list.GetEntry(3)->m_pPrevious, list.GetEntry(0));

    list.ClickLine(0, 16); // beside the glyph: nothing
    EXPECT_EQ(list.GetCount(), 7);
    list.ClickLine(0, 3); // an expanded model collapses
    EXPECT_EQ(f.Lines(), (std::vector<CString>{"a.mcd", "b.mcd", "c.mcd", "c.mcd.1", "c.mcd.2"}));
    EXPECT_FALSE(list.GetEntry(0)->m_bExpanded);
    EXPECT_EQ(list.GetEntry(0)->m_pNext, list.GetEntry(1));

    f.dialog.CollapseItem(1); // not expanded: nothing
    EXPECT_EQ(list.GetCount(), 5);
    list.DoubleClickLine(3); // an item validates
    EXPECT_EQ(f.dialog.validations, 1);
    list.DoubleClickLine(2); // the last model: every line below goes
    EXPECT_EQ(f.Lines(), (std::vector<CString>{"a.mcd", "b.mcd", "c.mcd"}));
    EXPECT_EQ(f.dialog.expansions, 2);
}
