// The fixture the mock-up editor's tests stand on: the source model lists
// what a mock-up binds to, and the dictionary's drag carries its entries.

#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/mockup/MockupFixture.h"
#include "workspace/ItemDico.h"
#include "workspace/VrItem.h"

#include <gtest/gtest.h>

TEST(MockupFixture, TheSourceModelIsSavedAndItsObjectsAreDraggedFromTheDictionary)
{
    vtest::TempDir dir;
    vtest::MockupSourceModel model; // outlives the workbench that opened it
    vtest::MockupWorkbench bench;
    ASSERT_TRUE(model.SaveAs(dir.File("clients.mlr")));
    bench.OpenModel(model);
    EXPECT_EQ(model.nom->GetLength(), 30);
    EXPECT_EQ(model.actif->GetDataType(), 381u);
    EXPECT_EQ(model.photo->GetDataType(), 386u);
    EXPECT_EQ(model.codeCat->GetOriginAttribute(), model.categorieCode);
    EXPECT_EQ(model.client->GetAttributeCount(), 7);

    const std::vector<BYTE> payload = bench.DictionaryItem(model.nom);
    ASSERT_FALSE(payload.empty());
    CMemFile file(payload);
    CArchive ar(&file, CArchive::load);
    CVrItem item;
    item.Serialize(ar);
    EXPECT_TRUE(item.m_nKind == kDicoModel || item.m_nKind == kDicoSubModel) << item.m_nKind;
    EXPECT_FALSE(bench.ExplorerModelItem(model).empty());
}
