// The dictionary's records and indexes: a record archived for a drag names
// its model and sub-model only in the run that wrote it and while the
// registry keeps the entry; the category table and the model-path registry
// compare as the dictionary needs.

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "workspace/ItemDico.h"
#include "workspace/VrItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<BYTE> Archived(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

std::unique_ptr<CItemDico> ReadBack(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    auto read = std::make_unique<CItemDico>();
    read->m_bSubscribed = TRUE;
    read->m_bReference = TRUE;
    read->Serialize(ar);
    return read;
}

TEST(ItemDico, ArchivedRecordKeepsItsPositionsInThisRunAndClearsTheMarks)
{
    CListeModelesDico registry;
    CModeleDico* model = registry.FindOrAdd("/w/Ventes.mcd");
    model->AddSubModel("Principal");
    CItemDico record(4, "CLIENT.NOM", kDicoSubModel);
    record.m_pModel = model;
    record.m_subModel = model->AddSubModel("Détail");
    record.m_bSubscribed = TRUE;
    record.m_bReference = TRUE;

    const std::vector<BYTE> bytes = Archived(record);
    // Type (16 bits), name, kind, then two 32-bit keys: no address goes out.
    ASSERT_EQ(bytes.size(), 2u + 1u + 10u + 4u + 4u + 4u);

    const auto read = ReadBack(bytes);
    EXPECT_EQ(read->m_nTypeCode, 4);
    EXPECT_EQ(read->m_strName, "CLIENT.NOM");
    EXPECT_EQ(read->m_nEntryKind, kDicoSubModel);
    EXPECT_EQ(read->m_pModel, model);
    EXPECT_EQ(read->m_subModel, record.m_subModel);
    EXPECT_EQ(read->GetSubModelName(), "Détail");
    EXPECT_FALSE(read->m_bSubscribed);
    EXPECT_FALSE(read->m_bReference);
}

TEST(ItemDico, StaleOrForeignKeysNameNothing)
{
    CListeModelesDico registry;
    CModeleDico* model = registry.FindOrAdd("/w/Ventes.mcd");
    CItemDico record(1, "CLIENT", kDicoSubModel);
    record.m_pModel = model;
    record.m_subModel = model->AddSubModel("Principal");
    const std::vector<BYTE> bytes = Archived(record);

    // Another program's keys: the same bytes with other numbers in them.
    std::vector<BYTE> foreign = bytes;
    for (size_t i = foreign.size() - 8; i < foreign.size() - 4; ++i)
        foreign[i] ^= 0x5A;
    const auto fromElsewhere = ReadBack(foreign);
    EXPECT_EQ(fromElsewhere->m_pModel, nullptr);
    EXPECT_EQ(fromElsewhere->m_subModel, nullptr);
    EXPECT_EQ(fromElsewhere->GetModelPath(), "");

    // A sub-model index beyond the entry's names names no sub-model.
    std::vector<BYTE> beyond = bytes;
    beyond[beyond.size() - 4] = 9;
    EXPECT_EQ(ReadBack(beyond)->m_subModel, nullptr);

    // Once the registry let the entry go, the key it had names nothing.
    registry.Remove("/W/VENTES.MCD");
    EXPECT_EQ(registry.GetCount(), 0);
    const auto stale = ReadBack(bytes);
    EXPECT_EQ(stale->m_pModel, nullptr);
    EXPECT_EQ(stale->m_subModel, nullptr);
}

TEST(ItemDico, DraggedTreeItemCarriesTheRecordWhole)
{
    CListeModelesDico registry;
    auto* record = new CItemDico(1, "CLIENT", kDicoModel);
    record->m_pModel = registry.FindOrAdd("/w/a.mcd");
    CVrItem item;
    item.Set("Modèle", kDicoModel, new CVrItemData(record));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&item);
        ar.Close();
    }
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CVrItem> read(ar.ReadObjectOf<CVrItem>());
    ASSERT_NE(read, nullptr);
    const auto* carried = dynamic_cast<const CItemDico*>(read->GetDataObject());
    ASSERT_NE(carried, nullptr);
    EXPECT_NE(carried, record);
    EXPECT_EQ(carried->m_strName, "CLIENT");
    EXPECT_EQ(carried->GetModelPath(), "/w/a.mcd");
}

TEST(ItemDico, CategoryRecordArchivesItsFourFields)
{
    CCategorieItemDico category;
    EXPECT_EQ(category.m_lValue, -1);
    category.m_nTypeCode = 66;
    category.m_strLabel = "Activité";
    category.m_nValue = 3;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        category.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(file.Data().size(), 2u + 1u + 8u + 4u + 2u);
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    CCategorieItemDico read;
    read.Serialize(ar);
    EXPECT_EQ(read.m_nTypeCode, 66);
    EXPECT_EQ(read.m_strLabel, "Activité");
    EXPECT_EQ(read.m_lValue, -1);
    EXPECT_EQ(read.m_nValue, 3);
}

TEST(CategoryTable, NamesAreOneWhateverTheirCaseAndEqualLabelsShareTheFirstCount)
{
    CTableCategoriesDico table;
    table.Append(1, "Entité");
    table.Append(2, "ENTITÉ"); // accented letters keep their case: another label
    table.Append(3, "entité");
    auto* first = reinterpret_cast<HTREEITEM>(0x10);
    auto* third = reinterpret_cast<HTREEITEM>(0x30);
    table.AttachNode(1, first);
    table.AttachNode(3, third);
    auto* entry = reinterpret_cast<HTREEITEM>(0x100);
    table.RegisterName(first, "Client", entry);
    table.RegisterName(first, "CLIENT", entry);
    EXPECT_EQ(table.LookupName(first, "client"), entry);
    EXPECT_EQ(table.GetNameCount(first), 1);
    // Labels equal ignoring case: the count shown is the first entry's.
    EXPECT_EQ(table.GetNameCount(CString("ENTITé")), 1);
    EXPECT_EQ(table.GetNameCount(third), 0);
    EXPECT_TRUE(table.RemoveName(first, "cLiEnT"));
    EXPECT_FALSE(table.RemoveName(first, "CLIENT"));
    EXPECT_EQ(table.GetNodeOfCode(3), third);
    table.DetachAll();
    EXPECT_EQ(table.GetNodeOfCode(1), nullptr);
}

TEST(ModelRegistry, PathsCompareIgnoringCaseAndRenameEverySpelling)
{
    CListeModelesDico registry;
    CModeleDico* a = registry.FindOrAdd("/w/Ventes.mcd");
    EXPECT_EQ(registry.FindOrAdd("/W/VENTES.MCD"), a);
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(a->AddSubModel("Principal"), a->AddSubModel("Principal"));
    EXPECT_NE(a->AddSubModel("principal"), a->FindSubModel("Principal")); // names compare exactly
    EXPECT_TRUE(registry.RenameSubModel("/w/ventes.MCD", "Principal", "Général"));
    EXPECT_EQ(a->GetSubModel(a->FindSubModel("Général")), "Général");

    registry.RenamePath("/W/ventes.mcd", "/w/Achats.mcd");
    EXPECT_EQ(a->GetPath(), "/w/Achats.mcd");
    EXPECT_EQ(registry.Find("/w/Ventes.mcd"), nullptr);
    EXPECT_EQ(registry.Find("/W/ACHATS.MCD"), a);

    // Renamed onto a path listed already: the first listed answers, and the
    // other one once the first is gone.
    CModeleDico* b = registry.FindOrAdd("/w/Stock.mcd");
    registry.RenamePath("/w/achats.mcd", "/w/STOCK.mcd");
    EXPECT_EQ(registry.Find("/w/stock.mcd"), a);
    registry.Remove("/W/Stock.mcd");
    EXPECT_EQ(registry.Find("/w/STOCK.MCD"), b);
    registry.Remove("/w/stock.mcd");
    EXPECT_EQ(registry.Find("/w/Stock.mcd"), nullptr);
    EXPECT_EQ(registry.GetCount(), 0);
}

} // namespace
