// The combo boxes of the object types and of a typology.

#include "controls/libraries/ModelListFillers.h"

#include "document/ModelTypes.h"
#include "document/Typologies.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/VRDLL.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

namespace {

// Fills real combo boxes, created on a popup window, with the object types of a model type and
// with the items of a typology, then reads back the count, selection and item data. The fixture
// creates the application's object types and model types in SetUp, before a test looks a model
// type up by number. The typology test builds its own list and does without that application.
class ObjectTypeFiller : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
    }
    vtest::InstalledApplication m_app;
};

TEST_F(ObjectTypeFiller, AddsEachLabelOnceUnlessReset)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &host, 100));
    const CModeleType* logical = m_app.GetModeleType(3);
    FillObjectTypeCombo(*logical, &combo, TRUE, TRUE);
    const int count = combo.GetCount();
    EXPECT_EQ(12, count); // the rule leg is not in the dictionary
    EXPECT_EQ(0xFFFF0005u, static_cast<DWORD>(combo.GetItemData(0)));
    // Filled again without a reset, the combo keeps its 12 lines, because labels already present
    // are skipped.
    FillObjectTypeCombo(*logical, &combo, TRUE, FALSE);
    EXPECT_EQ(count, combo.GetCount());
    FillObjectTypeCombo(*m_app.GetModeleType(1), &combo, FALSE, TRUE);
    EXPECT_EQ(17, combo.GetCount());
}

TEST(TypologyFiller, ComboBoxStartsWithTheNoValueLine)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &host, 100));
    CTypologie typology(CTypologie::kMessageSupports);
    typology.AddToObList(new CTypologieItem("Fax", ""));
    typology.AddToObList(new CTypologieItem("Lettre", ""));

    // One no-value line plus two items gives 3, and an empty text selects the no-value line at
    // index 0.
    FillTypologyCombo(typology, &combo, "");
    ASSERT_EQ(3, combo.GetCount());
    EXPECT_EQ(0, combo.GetCurSel());
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(GetDLLText(10009), first);
    EXPECT_EQ(typology.GetNoValueItem(), combo.GetItemDataPtr(0));

    FillTypologyCombo(typology, &combo, "Lettre");
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_EQ(2, combo.GetCurSel());
    // The match is case-sensitive, and a text not found leaves no selection instead of falling
    // back to the no-value line.
    FillTypologyCombo(typology, &combo, "lettre");
    EXPECT_EQ(-1, combo.GetCurSel());
}

} // namespace
