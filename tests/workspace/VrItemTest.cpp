// Workspace tree items: the shared data and what the last item deletes, bold
// items, the documentation items of an edition, the edition index, and the
// archive of an item, its data and a group.

#include "workspace/VrItem.h"

#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/ListCtrl.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// An object that counts its deletions.
struct CCounted : CObject {
    static inline int deleted = 0;
    ~CCounted() override { ++deleted; }
};

CVrItem* Workspace(const char* label, int kind, CVrItemData* data)
{
    auto* item = new CVrItem;
    item->Set(label, kind, data);
    return item;
}

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Detach();
}

CVrItem* ReadItem(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ar.ReadObjectOf<CVrItem>();
}

} // namespace

TEST(VrItem, ASubModelSharedByThreeModelItemsGoesWithNone)
{
    CCounted subModel;
    CCounted::deleted = 0;
    auto* data = new CVrItemData(&subModel);
    CVrItem* items[3] = {Workspace("S", 104, data), nullptr, nullptr};
    for (int i = 1; i < 3; ++i) {
        data->AddRef();
        items[i] = Workspace("S", 104, data);
    }
    EXPECT_EQ(data->m_nRefCount, 3);
    delete items[0];
    delete items[1];
    EXPECT_EQ(data->m_nRefCount, 1);
    EXPECT_EQ(items[2]->GetDataObject(), &subModel);
    delete items[2]; // the data goes (the sanitizer sees a leak otherwise), the sub-model stays its model's
    EXPECT_EQ(CCounted::deleted, 0);
}

TEST(VrItem, TheLastItemDeletesTheObjectOfTheKindsThatOwnIt)
{
    for (const int kind : {102, 103, 104, 107, 109, 110, 111, 114, 118, 119}) {
        CCounted::deleted = 0;
        auto* object = new CCounted;
        auto* data = new CVrItemData(object);
        data->AddRef();
        CVrItem* first = Workspace("A", kind, data);
        CVrItem* second = Workspace("A", kind, data);
        delete first;
        EXPECT_EQ(CCounted::deleted, 0) << kind;
        delete second;
        const bool owns = kind == 102 || kind == 107 || kind == 110 || kind == 111 || kind == 114 || kind == 118;
        EXPECT_EQ(CCounted::deleted, owns ? 1 : 0) << kind;
        if (!owns)
            delete object;
    }
    // A dictionary category never lets go of its data.
    CCounted category;
    auto* shared = new CVrItemData(&category);
    delete Workspace("Entités", 106, shared);
    EXPECT_EQ(shared->m_nRefCount, 1);
    shared->Release();
}

TEST(VrItem, ItemsWithoutDataAreHarmless)
{
    CVrItem item;
    item.Set("Nu", 102, nullptr);
    EXPECT_EQ(item.GetDataObject(), nullptr);
    item.SetDataObject(&item); // no data: nothing to set
    EXPECT_EQ(item.GetVrItemData(), nullptr);
    // A documentation object is no workspace data.
    CDossier dossier("D", 1);
    CVrItem page("Index", 6, 0, kVrDataPage, &dossier);
    EXPECT_EQ(page.GetDataObject(), nullptr);
}

TEST(VrItem, BoldAndPicturesFollowTheKind)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1001));
    CVrItem root;
    root.Set("Espace de travail", 100, nullptr);
    auto* group = new CVrItem;
    group->Set("Groupe", 102, nullptr);
    root.AddChild(group);
    const HTREEITEM shown = root.InsertInTree(&tree, TVI_ROOT, TVI_LAST);
    EXPECT_EQ(root.m_hTreeItem, shown);
    EXPECT_EQ(tree.GetItemData(shown), reinterpret_cast<DWORD_PTR>(&root));
    EXPECT_TRUE(tree.GetItemState(shown, TVIS_BOLD) & TVIS_BOLD);
    ASSERT_NE(group->m_hTreeItem, nullptr);
    EXPECT_EQ(tree.GetParentItem(group->m_hTreeItem), shown);
    EXPECT_FALSE(tree.GetItemState(group->m_hTreeItem, TVIS_BOLD) & TVIS_BOLD);

    // The dossier's pages: bold when the dossier names their file.
    CDossier dossier("D", 1);
    dossier.m_strIndexFile = "INDEX.RTF";
    const struct {
        int kind;
        BOOL bold;
        int image;
        int page;
    } cases[] = {{0, TRUE, 6, 0}, {1, TRUE, 4, 0}, {2, FALSE, 2, 1}, {3, FALSE, 15, 3}, {4, FALSE, 8, 4},
                 {5, FALSE, 14, 5}, {6, TRUE, 14, 6}, {7, TRUE, 12, 2}, {9, FALSE, 15, 0}, {11, FALSE, 11, 0},
                 {12, FALSE, 12, 0}};
    for (const auto& c : cases) {
        CVrItem page("p", c.kind, 0, kVrDataPage, &dossier);
        EXPECT_EQ(page.HasContent(), c.bold) << c.kind;
        EXPECT_EQ(page.GetImage(), c.image) << c.kind;
        EXPECT_EQ(page.GetPropertyPage(), c.page) << c.kind;
        const HTREEITEM at = page.InsertInTree(&tree, TVI_ROOT, TVI_LAST);
        int image = -1, selected = -1;
        tree.GetItemImage(at, image, selected);
        EXPECT_EQ(image, c.image) << c.kind;
        EXPECT_EQ(selected, c.image) << c.kind;
        tree.DeleteItem(at);
    }
    tree.DeleteAllItems();
}

namespace {

class Editions : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), CString(m_templates.Path().c_str()));
    }
    // Gives the edition's first level a template whose compiled form is there.
    void Ready(CEdition* edition, const char* name)
    {
        static_cast<CNiveauEdition*>(edition->GetLevels().GetHead())->m_strTemplateFile = CString(name) + ".RTF";
        vtest::WriteAll(m_templates.File(std::string(name) + ".BIN"), "x");
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_templates;
};

std::vector<std::string> Tree(const CVrItem& item, int depth = 0)
{
    std::vector<std::string> lines;
    for (const CVrItem* child : item.Children()) {
        lines.push_back(std::string(static_cast<size_t>(depth), ' ') + child->m_strLabel.ToUtf8());
        for (const std::string& line : Tree(*child, depth + 1))
            lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST_F(Editions, AnEditionItemNestsItsEntriesAndRepeatsTheLastPrefix)
{
    CEdition edition;
    // (title id, label id, depth): 0 keeps the prefix before it.
    const int levels[][3] = {{0, 45022, 0}, {20253, 45022, 1}, {0, 101, 1}, {0, 100, 2}, {101, 100, 1}, {0, 45022, 4}};
    for (const auto& l : levels)
        edition.AddObject(new CNiveauEdition(1, static_cast<WORD>(l[1]), 0, static_cast<WORD>(l[0]), l[2], nullptr));
    CVrItem item("REGLE Fiche", 8, 0, kVrDataEdition, &edition);
    const CString rules = GetDLLText(20253);
    // Depth 0 is the edition's own entry; the others nest below it.
    EXPECT_EQ(Tree(item), (std::vector<std::string>{"REGLE", " " + (rules + "REGLE").ToUtf8(),
                                                    " " + (rules + "Aide").ToUtf8(), "  " + (rules + "Fermer").ToUtf8(),
                                                    " AideFermer",
                                                    // deeper than the entries before it: under the deepest there is
                                                    "  AideREGLE"}));
    ASSERT_EQ(item.Children().size(), 1u);
    for (const CVrItem* child : item.Children()[0]->Children()) {
        EXPECT_EQ(child->m_nKind, 10);
        EXPECT_EQ(child->m_nDataKind, kVrDataEntry);
    }
    EXPECT_EQ(item.Children()[0]->m_pData, edition.GetLevels().GetHead());
    EXPECT_FALSE(item.HasContent());
    // An entry is bold when its template is compiled and it is included.
    CVrItem* first = item.Children()[0];
    Ready(&edition, "REGLE");
    EXPECT_TRUE(item.HasContent());
    EXPECT_TRUE(first->HasContent());
    static_cast<CNiveauEdition*>(edition.GetLevels().GetHead())->m_bIncluded = FALSE;
    EXPECT_FALSE(first->HasContent());
}

TEST_F(Editions, TheEditionIndexCountsOnlyEditionsWithATemplate)
{
    CDossier dossier("D", 1);
    Ready(dossier.FindEdition(1), "E1");
    Ready(dossier.FindEdition(3), "E3");
    Ready(dossier.FindEdition(4), "E4");
    CVrItem item("ENTITE", 8, 0, kVrDataEdition, dossier.FindEdition(4));
    // 2 and 5 have no template, 999 is no edition: each goes, the walk goes on with the one after it.
    CWordArray order;
    for (const WORD code : {2, 5, 1, 999, 3, 4})
        order.Add(code);
    EXPECT_EQ(item.FindEditionIndex(order, &dossier), 2);
    ASSERT_EQ(order.GetSize(), 3);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 3);
    EXPECT_EQ(order[2], 4);
    CWordArray without;
    without.Add(1);
    EXPECT_EQ(item.FindEditionIndex(without, &dossier), -1);
    // Without a dossier (a plain edition keeps none) no edition can be looked up.
    CWordArray unknown;
    unknown.Add(4);
    EXPECT_EQ(item.FindEditionIndex(unknown), -1);
    EXPECT_EQ(unknown.GetSize(), 0);
}

TEST(VrItem, AGroupIsStoredAsNameDescriptionAndKind)
{
    CVrGroupe group;
    EXPECT_EQ(group.m_strName, CString("Nouveau groupe"));
    group.m_strName = "Ventes";
    group.m_strDescription = "/p/Projet.vpj";
    group.m_nGroupKind = CVrGroupe::kQuery;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { group.Serialize(ar); });
    std::vector<BYTE> expected{6, 'V', 'e', 'n', 't', 'e', 's', 13};
    for (const char c : std::string("/p/Projet.vpj"))
        expected.push_back(static_cast<BYTE>(c));
    for (const BYTE b : {5, 0, 0, 0})
        expected.push_back(b);
    EXPECT_EQ(bytes, expected);
    CVrGroupe back;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
    EXPECT_EQ(back.m_strName, group.m_strName);
    EXPECT_EQ(back.m_strDescription, group.m_strDescription);
    EXPECT_EQ(back.m_nGroupKind, CVrGroupe::kQuery);
}

TEST(VrItem, ADraggedItemFindsItsObjectOnlyInTheProgramThatWroteIt)
{
    CVrGroupe group;
    auto* data = new CVrItemData(&group);
    data->AddRef();
    data->AddRef(); // three items share it
    CVrItem item;
    item.Set("Groupe", 103, data);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&item); });

    CVrItem* back = ReadItem(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_strLabel, CString("Groupe"));
    EXPECT_EQ(back->m_nKind, 103);
    EXPECT_EQ(back->m_nDataKind, kVrDataWorkspace);
    EXPECT_EQ(back->m_hTreeItem, nullptr); // set when it is inserted
    ASSERT_NE(back->GetVrItemData(), nullptr);
    EXPECT_NE(back->GetVrItemData(), data);
    EXPECT_EQ(back->GetVrItemData()->m_nRefCount, 1); // its own, whatever the writer's count
    EXPECT_EQ(back->GetDataObject(), &group);
    delete back;

    // The same bytes with a number this program never gave: no object.
    std::vector<BYTE> foreign = bytes;
    ASSERT_GE(foreign.size(), 4u);
    for (size_t i = foreign.size() - 4; i < foreign.size(); ++i)
        foreign[i] ^= 0x5A;
    back = ReadItem(foreign);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetDataObject(), nullptr);
    delete back;
    data->m_nRefCount = 1; // the item's own reference is the last
}

TEST(VrItem, DictionaryEntriesTravelWholeAndTheReadCopyIsTheItemsOwn)
{
    for (const int kind : {107, 110, 111}) {
        auto* data = new CVrItemData(new CVrGroupe);
        static_cast<CVrGroupe*>(data->m_pObject)->m_strName = "Client";
        CVrItem item;
        item.Set("Client", kind, data);
        const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&item); });
        EXPECT_TRUE(data->m_bArchiveObject) << kind;
        CVrItem* back = ReadItem(bytes);
        ASSERT_NE(back, nullptr);
        const CObject* copy = back->GetDataObject();
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CVrGroupe)));
        EXPECT_NE(copy, data->m_pObject);
        EXPECT_EQ(static_cast<const CVrGroupe*>(copy)->m_strName, CString("Client"));
        delete back; // the copy goes with it (kinds 107, 110, 111 own their object)
    }
    // A documentation object or no object at all read with an item.
    CDossier dossier("D", 1);
    CVrItem page("Index", 6, 0, kVrDataPage, &dossier);
    CVrItem bare("Note", 101, 0, kVrDataWorkspace, nullptr);
    for (CVrItem* item : {&page, &bare}) {
        CVrItem* back = ReadItem(Store([&](CArchive& ar) { ar.WriteObject(item); }));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_nKind, item->m_nKind);
        EXPECT_EQ(back->m_pData == nullptr, item->m_pData == nullptr);
        delete back;
    }
}

// A dictionary category (kind 106) never lets go of its data, which the
// dictionary keeps; one read from a drag holds data of its own, and whatever
// object came whole with it, and lets them go with it.
TEST(VrItem, ADraggedCategoryItemLetsGoOfTheDataItRead)
{
    for (const BOOL whole : {FALSE, TRUE}) {
        SCOPED_TRACE(whole);
        CVrGroupe group;
        auto* data = new CVrItemData(&group);
        data->m_bArchiveObject = whole;
        CVrItem item;
        item.Set("Entités", 100, data);
        std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&item); });
        // Kind 100 and data kind 10 become kind 106.
        const BYTE kinds[] = {100, 0, 0, 0, 10, 0, 0, 0};
        const auto at = std::search(bytes.begin(), bytes.end(), std::begin(kinds), std::end(kinds));
        ASSERT_NE(at, bytes.end());
        *at = 106;
        CVrItem* back = ReadItem(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_nKind, 106);
        ASSERT_NE(back->GetVrItemData(), nullptr);
        // A copy when it came whole, else this program's own object, which stays.
        EXPECT_EQ(back->GetDataObject() == &group, whole == FALSE);
        EXPECT_NE(back->GetDataObject(), nullptr);
        delete back; // the leak checker sees whether its data (and the copy) went
    }
}

TEST(VrItem, ACorruptItemRaisesTheArchiveException)
{
    CVrItem item;
    item.Set("Groupe", 102, new CVrItemData(new CVrGroupe));
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&item); });
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(delete ReadItem(part), CArchiveException) << cut;
    }
}

TEST(VrItem, ADictionaryEntryItemIsWrittenByteForByte)
{
    // Handle, label, kind, data kind; the data's count and flag, then the entry itself.
    auto* entry = new CVrGroupe;
    entry->m_strName = "Client";
    entry->m_nGroupKind = 5;
    CVrItem item;
    item.Set("Client", 107, new CVrItemData(entry));
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&item); });
    CFile golden;
    ASSERT_TRUE(golden.Open(VANDREL_SOURCE_DIR "/tests/fuzz/corpus/workspace_item/dictionary-entry", CFile::modeRead));
    std::vector<BYTE> expected(static_cast<size_t>(golden.GetLength()));
    golden.Read(expected.data(), static_cast<UINT>(expected.size()));
    EXPECT_EQ(bytes, expected);
}

TEST(VrItem, ItemsGoIntoAnIconListBesideWhereTheListPutsThem)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CListCtrl lists[3];
    for (CListCtrl& list : lists)
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 300, 200), &host, 1002));
    CDossier dossier("D", 1);
    CVrItem whole("Dossier", 2, 0, kVrDataPage, &dossier);
    CVrItem index("Index", 6, 0, kVrDataPage, &dossier);
    // Where a fresh list puts its first item, and where it shows it moved 16 pixels right.
    POINT given{}, expected{};
    lists[0].InsertItem(0, "Témoin");
    ASSERT_TRUE(lists[0].GetItemPosition(0, &given));
    ASSERT_TRUE(lists[0].SetItemPosition(0, POINT{given.x + 16, given.y}));
    ASSERT_TRUE(lists[0].GetItemPosition(0, &expected));

    ASSERT_EQ(whole.InsertInList(&lists[1], 0), 0);
    POINT at{};
    ASSERT_TRUE(lists[1].GetItemPosition(0, &at));
    EXPECT_EQ(at.x, given.x); // the dossier stays where the list put it
    EXPECT_EQ(lists[1].GetItemData(0), reinterpret_cast<DWORD_PTR>(&whole));
    ASSERT_EQ(index.InsertInList(&lists[2], 0), 0);
    ASSERT_TRUE(lists[2].GetItemPosition(0, &at));
    EXPECT_EQ(at.x, expected.x);
    EXPECT_EQ(at.y, expected.y);
    EXPECT_EQ(lists[2].GetItemText(0, 0), CString("Index"));
}

// Items of a damaged drag whose data kind is not the workspace's hold the
// data itself: the object that came whole with it goes with them (inputs
// found by the fuzzer, an explorer group and a dictionary record).
TEST(VrItem, DataOfAnotherKindTakesTheObjectReadWithIt)
{
    const char* const inputs[] = {
        "FF FF 00 00 07 00 43 56 72 49 74 65 6D 00 00 00 00 06 43 6C 69 65 6E 74 00 00 00 6B 00 00 0A 00 FF FF 00 00 "
        "0B 00 43 56 72 49 74 65 6D 44 61 74 61 01 00 00 00 01 00 00 00 FF FF 00 00 09 00 43 56 72 47 72 6F 75 70 65 "
        "06 43 6D 69 65 6E 74 00 05 00 00 00",
        "FF FF 00 00 07 00 43 56 72 49 74 65 6D 00 00 00 00 06 4D 6F 64 E8 6C 65 6B 00 00 00 0A 00 06 00 FF FF 00 00 "
        "0B 00 43 56 72 49 74 65 6D 44 61 74 61 01 00 00 00 01 00 00 00 FF FF 00 00 09 00 43 49 74 65 6D 44 69 63 6F "
        "01 00 06 43 4C 49 45 4E 54 6B 00 00 00 00 00 00 00 00 00 00 00",
    };
    for (const char* input : inputs) {
        CVrItem* item = ReadItem(vtest::FromHex(input));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->m_nDataKind, kVrDataWorkspace);
        ASSERT_NE(item->m_pData, nullptr);
        EXPECT_TRUE(item->m_pData->IsKindOf(RUNTIME_CLASS(CVrItemData)));
        delete item; // the leak checker sees whether the object read went too
    }
}
