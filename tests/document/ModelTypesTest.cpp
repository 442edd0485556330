// Model types and object types: the fixed registries, their lists and
// lookups, the document templates of the kinds.

#include "document/ModelTypes.h"
#include "platform/core/DocTemplate.h"
#include "platform/vrdll/StringTable.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

namespace {

// Checks the type registries through an application double that each test gets fresh. SetUp
// registers the object types, then the model types, and the tests look entries up through the
// application or the two registries. Expected codes and counts are fixed numbers, so adding a type
// or changing its flags means updating them here. Lookups that find nothing are covered too: null
// for a pointer, 0 for a kind.
class ModelTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
    }
    // Keeps list order, so comparing the result checks the order of the types as well as their
    // presence. The cast is unchecked, so the list must hold CObjetType entries only.
    static std::vector<int> Codes(const CObList& list)
    {
        std::vector<int> codes;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            codes.push_back(static_cast<const CObjetType*>(list.GetNext(pos))->m_wTypeCode);
        return codes;
    }
    vtest::InstalledApplication m_app;
};

TEST_F(ModelTypesTest, ObjectTypesAreRegisteredOnceWithTheirFlags)
{
    CListObjetsTypes& types = m_app.GetObjetTypes();
    EXPECT_EQ(35, types.GetList().GetCount());
    types.CreateAll(&m_app); // a second run adds nothing
    EXPECT_EQ(35, types.GetList().GetCount());

    const CObjetType* rule = m_app.GetObjetType(20);
    ASSERT_NE(nullptr, rule);
    EXPECT_EQ(21, rule->m_wLinkTypeCode);
    EXPECT_EQ(2005, m_app.GetObjetTypeNameId(20));
    EXPECT_EQ(CString("Règle"), AfxLoadString(m_app.GetObjetTypeNameId(20)));
    const CObjetType* foreignKey = m_app.GetObjetType(9);
    EXPECT_EQ(1u, foreignKey->m_bLink);
    EXPECT_EQ(0u, foreignKey->m_bStandAlone);
    EXPECT_EQ(1u, foreignKey->m_bDictionary);
    // Codes have gaps, so the 35 types are not simply codes 1 to 35: 8 finds nothing, while 36 and
    // 72 are used below.
    EXPECT_EQ(nullptr, m_app.GetObjetType(8));
    EXPECT_FALSE(types.Contains(0));
}

TEST_F(ModelTypesTest, EachKindListsItsObjectTypes)
{
    const CModeleType* mcd = m_app.GetModeleType(1);
    ASSERT_NE(nullptr, mcd);
    CObList list;
    list.AddTail(m_app.GetObjetType(5)); // emptied first
    mcd->ListObjetTypes(list, TRUE, TRUE);
    EXPECT_EQ((std::vector<int>{1, 2, 12, 13, 14, 15, 17, 18, 20, 34, 35}), Codes(list));
    mcd->ListObjetTypes(list, FALSE, FALSE);
    // With both flags FALSE the list grows from the 11 types above to 17.
    EXPECT_EQ(17, list.GetCount());

    const CListModelesTypes& models = m_app.GetModelesTypes();
    EXPECT_TRUE(models.KindHasObjetType(3, 36));
    EXPECT_FALSE(models.KindHasObjetType(1, 36));
    EXPECT_TRUE(models.KindHasObjetType(4, 72));
    // Kind 5 is registered but has no object types, whereas kind 2 is not registered at all: an
    // empty list and a null are different answers.
    EXPECT_EQ(0, models.FindByKind(5)->GetObjetTypes().GetList().GetCount());
    EXPECT_EQ(nullptr, models.FindByKind(2));

    // Collecting without reset appends only what is missing.
    CObList collected;
    m_app.GetModeleType(3)->CollectObjetTypes(collected, TRUE, TRUE);
    const int logical = collected.GetCount();
    // The expected growth depends on kind 3 being collected first, since types it already added
    // are not counted again. Type 4 appears here because the second flag is FALSE; the TRUE, TRUE
    // list of this kind leaves it out.
    m_app.GetModeleType(1)->CollectObjetTypes(collected, TRUE, FALSE);
    EXPECT_EQ(logical + 8, collected.GetCount()); // 1, 2, 4, 13, 14, 15, 17, 18 (legs are not in the dictionary)
}

TEST_F(ModelTypesTest, DocumentTemplatesAreRegisteredInKindOrder)
{
    const std::vector<CDocTemplate*>& registered = m_app.GetTemplates();
    // Stops the test on a wrong count, because the loop indexes four entries.
    ASSERT_EQ(4u, registered.size());
    const CListModelesTypes& models = m_app.GetModelesTypes();
    // Position and kind differ as kind 2 has no template: registered[1] belongs to kind 3.
    const WORD kinds[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(registered[i], m_app.GetDocTemplate(kinds[i]));
        EXPECT_EQ(kinds[i], models.GetKindOfTemplate(registered[i]));
    }
    EXPECT_EQ(nullptr, m_app.GetDocTemplate(2));
    EXPECT_EQ(0, models.GetKindOfTemplate(nullptr));

    CString name;
    registered[0]->GetDocString(name, CDocTemplate::filterName);
    EXPECT_EQ(CString("M.C.D (*.mcd)"), name);

    struct Case {
        // The dot is part of the key and case is ignored, so ".MCD" gives 1 but "mcd" gives 0.
        const char* extension;
        WORD kind;
    } cases[] = {{".mcd", 1}, {".MCD", 1}, {"mcd", 0}, {".mlr", 3}, {".mga", 4}, {".MAQ", 5}, {".xyz", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, models.GetKindOfExtension(c.extension)) << c.extension;

    CPtrList templates;
    models.CollectTemplates(templates);
    EXPECT_EQ(4, templates.GetCount());
}

} // namespace
