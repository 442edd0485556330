/*
 * Exercises the two links of processing models: a flow carrying a condition, and a link to a data
 * view carrying four access flags and a list of action items. A small model supplies a document
 * with two end objects, and the helpers build items, store and load objects and query
 * characteristics. The tests compare stored bytes in current and older formats, then follow how
 * flags and items decide the arrowheads. The last ones rebuild the item list from a sub-model and
 * save, reopen and save again a whole file.
 */
#include "diagram/VuePartielle.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "objects/conceptual/FlowLegs.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "support/model/ModelFixtures.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Serialize is called directly, so the bytes hold the object's content without naming its class.
// Load must therefore be given an object of the same class.
std::vector<BYTE> Store(CMessageDoc& doc, CObject& object)
{
    return vtest::Store(doc, [&](CArchive& ar) { object.Serialize(ar); });
}

void Load(CMessageDoc& doc, const std::vector<BYTE>& bytes, CObject& object)
{
    vtest::Load(doc, bytes, [&](CArchive& ar) { object.Serialize(ar); });
}

// A processing object or an object of a data view, drawn by the figure of named objects.
class CNode : public CMethodObject {
public:
    CNode(WORD type, const CString& name)
    {
        SetTypeCode(type);
        SetName(name);
    }
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// The document member exists before the constructor body runs, so Add can already use it there.
// Type 66 stands at the first end of the links made here and type 67 at the second.
struct Model {
    Model()
    {
        processing = Add(66, "SAISIR");
        view = Add(67, "VUE CLIENTS");
    }
    CNode* Add(WORD type, const CString& name)
    {
        auto* node = new CNode(type, name);
        doc.AddObject(node);
        return node;
    }
    // The link enters the document before its ends are set, the same order as in the file test at
    // the end. The document keeps it, so callers do not delete it.
    template <class T> T* Link()
    {
        auto* link = new T;
        doc.AddObject(link);
        link->SetFirstEnd(processing);
        link->SetSecondEnd(view);
        return link;
    }
    CMessageDoc doc;
    CNode* processing = nullptr;
    CNode* view = nullptr;
};

// The flags come in the order read, update, create, delete, whereas the archive and several case
// tables below use read, create, update, delete. A call with FALSE, FALSE, TRUE, FALSE thus makes
// a creating item, not an updating one.
CActionItem* Item(WORD type, const char* name, BOOL read, BOOL update, BOOL create, BOOL del, BOOL current = FALSE)
{
    auto* item = new CActionItem(type, name);
    item->SetRead(read);
    item->SetUpdated(update);
    item->SetCreated(create);
    item->SetDeleted(del);
    item->SetCurrent(current);
    return item;
}

// The object is asked under its own type code, so that it answers for itself. The kind of answer
// is handed back when the caller wants it.
CString Characteristic(CMessageObject& object, WORD code, int* kind = nullptr)
{
    CString text;
    const int result = object.GetCharacteristic(nullptr, object.GetTypeCode(), code, text, 0, FALSE);
    if (kind)
        *kind = result;
    return text;
}

// An index past the end gives null, so callers check the item count with ASSERT_EQ before they
// dereference. The item returned still belongs to the link.
CActionItem* ItemAt(const CPatteSousSchema& link, int index)
{
    POSITION pos = link.GetActions().FindIndex(index);
    return pos ? static_cast<CActionItem*>(link.GetActions().GetAt(pos)) : nullptr;
}

} // namespace

TEST(FlowLink, NewLinkArchiveCloneAndCharacteristics)
{
    Model m;
    auto* flow = m.Link<CPatteFlux>();
    EXPECT_EQ(flow->GetTypeCode(), 63);
    EXPECT_EQ(flow->GetSecondFlag(), 1) << "arrowhead at the receiving end";
    EXPECT_EQ(flow->GetFirstFlag(), 0);
    flow->SetCondition("si stock > 0");
    flow->SetLabel("commande");

    const auto bytes = Store(m.doc, *flow);
    CPatteFlux back;
    Load(m.doc, bytes, back);
    EXPECT_EQ(back.GetCondition(), CString("si stock > 0"));
    EXPECT_EQ(back.GetFirstEndId(), flow->GetFirstEndId());
    // Storing the loaded link again and comparing all bytes also catches fields that the single
    // checks do not name.
    EXPECT_EQ(Store(m.doc, back), bytes);

    CVRObject* copy = nullptr;
    // TRUE as last argument makes the clone take over the identity, here the ids of both ends. The
    // data view test passes FALSE and gets a link without ends.
    flow->Clone(&copy, 0, 0, TRUE);
    auto* clone = DYNAMIC_DOWNCAST(CPatteFlux, copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetCondition(), CString("si stock > 0"));
    EXPECT_EQ(clone->GetLabel(), CString("commande"));
    EXPECT_EQ(clone->GetSecondEndId(), flow->GetSecondEndId());
    delete clone;

    int kind = 0;
    EXPECT_EQ(Characteristic(*flow, 89, &kind), CString("si stock > 0"));
    EXPECT_EQ(kind, kCaractText);
    EXPECT_EQ(Characteristic(*flow, 42), CString("commande"));
    EXPECT_EQ(flow->GetExchangeText(89), CString("si stock > 0"));
    // Code 89 goes both ways: the export gives the condition as it stands, and the import replaces
    // it.
    flow->ImportCharacteristic(89, "toujours");
    EXPECT_EQ(flow->GetCondition(), CString("toujours"));

    UINT title = 0;
    UINT templ = 0;
    EXPECT_EQ(flow->CreatePropertyPage(0, FALSE, nullptr, &title, &templ, nullptr), 1);
    EXPECT_EQ(title, 1073u);
    EXPECT_EQ(templ, 20040u);
    EXPECT_EQ(flow->GetExtraButtonTextId(), 0u);
    EXPECT_EQ(flow->GetKindLabelId(), 20038u);
    EXPECT_EQ(flow->GetDefaultNameId(), 18502u);
}

TEST(FlowLinks, OlderFilesAttachTheirEndsByKind)
{
    Model m;
    // Created directly and not through Link, so that both ends start out empty and attaching is
    // the one thing that fills them.
    auto* flow = new CPatteFlux;
    auto* data = new CPatteSousSchema;
    m.doc.AddObject(flow);
    m.doc.AddObject(data);
    const struct {
        int kind;
        CMessageLink* link;
        CMessageObject* expectedFirst;
        // The cases build on one another, as both links live through the whole loop. Kind 40 fills
        // the first end and leaves the second null, then 41 adds the second and must keep the
        // first. Kinds 94 and 95 do the same for the data link, so the order cannot be changed.
        CMessageObject* expectedSecond;
    } cases[] = {
        {40, flow, m.processing, nullptr}, {41, flow, m.processing, m.view},
        {94, data, m.processing, nullptr}, {95, data, m.processing, m.view},
        {96, data, m.processing, m.view}, // not a kind of this link: nothing changes
    };
    for (const auto& c : cases) {
        // The parity of the kind picks the object: the even kinds 40 and 94 bring the processing,
        // the odd ones 41 and 95 the view.
        CMessageObject* end = c.kind % 2 == 0 ? m.processing : m.view;
        if (auto* f = DYNAMIC_DOWNCAST(CPatteFlux, c.link))
            f->AttachLinkedObject(c.kind, end, -1, 0, "");
        else
            static_cast<CPatteSousSchema*>(c.link)->AttachLinkedObject(c.kind, c.kind == 96 ? m.processing : end, -1,
                                                                      0, "");
        EXPECT_EQ(c.link->GetFirstEnd(), c.expectedFirst) << c.kind;
        EXPECT_EQ(c.link->GetSecondEnd(), c.expectedSecond) << c.kind;
    }
}

TEST(DataViewLink, ArchiveAtCurrentVersionKeepsFlagsAndItems)
{
    Model m;
    auto* link = m.Link<CPatteSousSchema>();
    EXPECT_EQ(link->GetTypeCode(), 68);
    link->SetRead(TRUE);
    link->SetDeleted(TRUE);
    link->AddAction(Item(1, "CLIENT", TRUE, FALSE, FALSE, FALSE, TRUE));
    // The second item is the opposite of the first in all flags, so items swapped or flags shifted
    // on reading would show.
    link->AddAction(Item(5, "COMMANDE", FALSE, TRUE, TRUE, TRUE));

    const auto bytes = Store(m.doc, *link);
    CPatteSousSchema back;
    Load(m.doc, bytes, back);
    EXPECT_TRUE(back.IsRead());
    EXPECT_FALSE(back.IsCreated());
    EXPECT_FALSE(back.IsUpdated());
    EXPECT_TRUE(back.IsDeleted());
    ASSERT_EQ(back.GetActions().GetCount(), 2);
    EXPECT_EQ(ItemAt(back, 0)->GetObjectName(), CString("CLIENT"));
    EXPECT_TRUE(ItemAt(back, 0)->IsCurrent());
    EXPECT_EQ(ItemAt(back, 1)->GetObjectType(), 5);
    EXPECT_TRUE(ItemAt(back, 1)->IsDeleted());
    EXPECT_FALSE(ItemAt(back, 1)->IsRead());
    EXPECT_EQ(Store(m.doc, back), bytes);

    // The flag words follow the link part in the order read, create, update, delete.
    CPatteSousSchema bare;
    const auto plain = Store(m.doc, bare);
    bare.SetCreated(TRUE);
    const auto created = Store(m.doc, bare);
    ASSERT_EQ(created.size(), plain.size());
    // An empty item list ends the bytes with a 2-byte count, and the four flag words of 2 bytes
    // stand just before it, hence 2 + 8 from the end. In the expected dump the second word, 01 00,
    // is the create flag, low byte first.
    const size_t flags = plain.size() - 2 - 8;
    EXPECT_EQ(vtest::Hex(std::vector<BYTE>(created.begin() + flags, created.end())),
              "00 00 01 00 00 00 00 00 00 00");
}

TEST(DataViewLink, OlderFilesReadFlagsFromVersion26)
{
    // The item list as any version writes it: one item, created by name.
    CMessageDoc writer;
    CActionItem item(2, "PASSER");
    item.SetUpdated(TRUE);
    // The list is built apart from the link so that the same bytes can follow any version's link
    // part: a count of 1, then the object with its class.
    const auto items = vtest::Store(writer, [&](CArchive& ar) {
        ar.WriteCount(1);
        ar.WriteObject(&item);
    });
    // The flag words are read, create, update, delete. For version 26, 01 00 01 00 00 00 01 00
    // gives read, create and delete without update. Version 25 has no such words, so the item list
    // follows the link part at once and all four flags stay off.
    const struct {
        WORD version;
        const char* flagWords;
        BOOL read, create, update, del;
    } cases[] = {
        {25, "", FALSE, FALSE, FALSE, FALSE},
        {26, " 01 00 01 00 00 00 01 00", TRUE, TRUE, FALSE, TRUE},
        {99, " 00 00 00 00 01 00 00 00", FALSE, FALSE, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        CMessageDoc doc;
        // Set before loading, since the version tells the link whether flag words are to be
        // expected. Were it left out, the bytes of version 25 would be read with the item list
        // taken for flags.
        doc.SetFileVersion(c.version);
        std::vector<BYTE> bytes = vtest::FromHex(vtest::LegacyLinkPart(c.version) + c.flagWords + " ");
        bytes.insert(bytes.end(), items.begin(), items.end());
        CPatteSousSchema link;
        Load(doc, bytes, link);
        EXPECT_EQ(link.IsRead(), c.read) << c.version;
        EXPECT_EQ(link.IsCreated(), c.create) << c.version;
        EXPECT_EQ(link.IsUpdated(), c.update) << c.version;
        EXPECT_EQ(link.IsDeleted(), c.del) << c.version;
        ASSERT_EQ(link.GetActions().GetCount(), 1) << c.version;
        EXPECT_EQ(ItemAt(link, 0)->GetObjectName(), CString("PASSER"));
        EXPECT_TRUE(ItemAt(link, 0)->IsUpdated());
    }
}

TEST(DataViewLink, ItemListOfAnotherClassOrTooLongIsRefused)
{
    CMessageDoc doc;
    CPatteSousSchema source;
    const auto good = Store(doc, source);
    // A list that names another class where an action item is expected.
    CPatteFlux intruder;
    // Dropping the last two bytes removes the empty list's count, so that another list can be put
    // in its place behind an otherwise valid link.
    auto bad = std::vector<BYTE>(good.begin(), good.end() - 2);
    const auto tail = vtest::Store(doc, [&](CArchive& ar) {
        ar.WriteCount(1);
        ar.WriteObject(&intruder);
    });
    bad.insert(bad.end(), tail.begin(), tail.end());
    CPatteSousSchema link;
    CMemFile file(bad);
    CArchive ar(&file, CArchive::load);
    // The archive is opened by hand here, so it must be tied to the document before reading. That
    // leaves Serialize as the one call inside EXPECT_THROW, and a failure in the setup cannot pass
    // for the expected refusal.
    doc.AttachArchive(ar);
    EXPECT_THROW(link.Serialize(ar), CArchiveException);

    // A count larger than what is left.
    auto huge = std::vector<BYTE>(good.begin(), good.end() - 2);
    // F0 7F is 0x7FF0 with the low byte first, a count of 32752 items with no byte behind it. The
    // reading has to end in an archive exception.
    huge.push_back(0xF0);
    huge.push_back(0x7F);
    CPatteSousSchema other;
    CMemFile hugeFile(huge);
    CArchive hugeAr(&hugeFile, CArchive::load);
    doc.AttachArchive(hugeAr);
    EXPECT_THROW(other.Serialize(hugeAr), CArchiveException);
}

TEST(DataViewLink, ArrowFlagsFollowCurrentItemOrOwnFlags)
{
    // Toggles of the link's own flags, without action items.
    const struct {
        // Expected arrowheads follow from the flags: reading or updating sets the first, creating
        // or updating sets the second, and deleting sets neither.
        BOOL read, create, update, del;
        int first, second;
    } cases[] = {
        {FALSE, FALSE, TRUE, FALSE, 1, 1}, // "&Modification"
        {TRUE, FALSE, FALSE, FALSE, 1, 0}, // "&Lecture"
        {FALSE, TRUE, FALSE, FALSE, 0, 1}, // "&Création"
        {FALSE, FALSE, FALSE, TRUE, 0, 0}, // "&Suppression"
    };
    for (const auto& c : cases) {
        Model m;
        auto* link = m.Link<CPatteSousSchema>();
        // Both arrowheads start set, so a case expecting 0 proves that the update clears them and
        // does not merely add.
        link->SetFirstFlag(1);
        link->SetSecondFlag(1);
        link->SetRead(c.read);
        link->SetCreated(c.create);
        link->SetUpdated(c.update);
        link->SetDeleted(c.del);
        link->UpdateArrowFlags();
        EXPECT_EQ(link->GetFirstFlag(), c.first);
        EXPECT_EQ(link->GetSecondFlag(), c.second);
    }

    // A current item decides; the link's own read flag plays no part.
    Model m;
    auto* link = m.Link<CPatteSousSchema>();
    link->SetRead(TRUE);
    link->AddAction(Item(1, "CLIENT", TRUE, TRUE, FALSE, FALSE));
    // Two items are current, and the first in list order wins. PRODUIT creates, which gives 0 and
    // 1. STOCK, or the link's own read flag, would have given 1 and 0, so the result shows which
    // source was used.
    link->AddAction(Item(1, "PRODUIT", FALSE, FALSE, TRUE, FALSE, TRUE));
    link->AddAction(Item(1, "STOCK", TRUE, FALSE, FALSE, FALSE, TRUE));
    EXPECT_EQ(link->GetCurrentAction(), ItemAt(*link, 1));
    link->UpdateArrowFlags();
    EXPECT_EQ(link->GetFirstFlag(), 0);
    EXPECT_EQ(link->GetSecondFlag(), 1);
}

// Unlike UpdateArrowFlags, placing joins the actions of all items when none is current. CLIENT
// reads and gives the first arrowhead, FACTURE creates and gives the second.
TEST(DataViewLink, PlacingCombinesTheItemsFlags)
{
    Model m;
    auto* both = m.Link<CPatteSousSchema>();
    both->AddAction(Item(1, "CLIENT", TRUE, FALSE, FALSE, FALSE));
    both->AddAction(Item(1, "FACTURE", FALSE, FALSE, TRUE, FALSE));
    both->PlaceFigures(both, nullptr);
    EXPECT_EQ(both->GetFirstFlag(), 1);
    EXPECT_EQ(both->GetSecondFlag(), 1);

    auto* none = m.Link<CPatteSousSchema>();
    // The link's own read flag would set the first arrowhead in UpdateArrowFlags. Here it must
    // count for nothing, as the list is empty.
    none->SetRead(TRUE);
    none->SetFirstFlag(1);
    none->SetSecondFlag(1);
    none->PlaceFigures(none, nullptr);
    EXPECT_EQ(none->GetFirstFlag(), 0) << "without items both arrowheads go";
    EXPECT_EQ(none->GetSecondFlag(), 0);

    // With a current item placing leaves the arrowheads alone.
    auto* current = m.Link<CPatteSousSchema>();
    // The item is current but has no action. Had placing combined the flags, the first arrowhead
    // set below would have been cleared.
    current->AddAction(Item(1, "CLIENT", FALSE, FALSE, FALSE, FALSE, TRUE));
    current->SetFirstFlag(1);
    current->PlaceFigures(current, nullptr);
    EXPECT_EQ(current->GetFirstFlag(), 1);
    EXPECT_EQ(current->GetSecondFlag(), 0);
}

TEST(DataViewLink, CharacteristicsExchangeAndClone)
{
    Model m;
    auto* link = m.Link<CPatteSousSchema>();
    link->SetDeleted(TRUE);
    link->SetLabel("maj");
    // The same flag has two texts: NON or OUI for display, 0 or 1 for the exchange. Import is fed
    // with the exchange form.
    const struct {
        WORD code;
        const char* text;
        const char* exchange;
    } cases[] = {{54, "NON", "0"}, {55, "NON", "0"}, {85, "NON", "0"}, {87, "OUI", "1"}};
    for (const auto& c : cases) {
        int kind = 0;
        EXPECT_EQ(Characteristic(*link, c.code, &kind), CString(c.text)) << c.code;
        EXPECT_EQ(kind, kCaractYesNo);
        EXPECT_EQ(link->GetExchangeText(c.code), CString(c.exchange)) << c.code;
    }
    EXPECT_EQ(Characteristic(*link, 42), CString("maj"));

    // Exported and read back by another link, with update set beforehand.
    auto* imported = m.Link<CPatteSousSchema>();
    // Set so that the imported "0" has something to clear. An import that acted on "1" alone would
    // leave the link updating.
    imported->SetUpdated(TRUE);
    for (const auto& c : cases)
        imported->ImportCharacteristic(c.code, link->GetExchangeText(c.code));
    EXPECT_TRUE(imported->IsDeleted());
    EXPECT_FALSE(imported->IsUpdated());
    EXPECT_FALSE(imported->IsRead());

    // A clone owns copies of the items; its former items are replaced.
    link->AddAction(Item(2, "PASSER", TRUE, FALSE, FALSE, FALSE, TRUE));
    auto* target = new CPatteSousSchema;
    target->AddAction(Item(1, "ANCIEN", TRUE, TRUE, TRUE, TRUE));
    CVRObject* copy = target;
    // A pointer that is already filled makes Clone write into that object, so the copy stays equal
    // to target. The ANCIEN item put there beforehand must disappear instead of being joined by
    // PASSER.
    link->Clone(&copy, 0, 0, FALSE);
    ASSERT_EQ(copy, target);
    EXPECT_TRUE(target->IsDeleted());
    EXPECT_EQ(target->GetLabel(), CString("maj"));
    ASSERT_EQ(target->GetActions().GetCount(), 1);
    EXPECT_NE(ItemAt(*target, 0), ItemAt(*link, 0));
    EXPECT_EQ(ItemAt(*target, 0)->GetObjectName(), CString("PASSER"));
    EXPECT_TRUE(ItemAt(*target, 0)->IsCurrent());
    EXPECT_EQ(target->GetFirstEndId(), 0) << "ends only with identity";
    // The target was not added to a document, so the test has to delete it.
    delete target;

    UINT title = 0;
    UINT templ = 0;
    EXPECT_EQ(link->CreatePropertyPage(0, FALSE, nullptr, &title, &templ, nullptr), 1);
    EXPECT_EQ(templ, 25222u);
    EXPECT_EQ(link->GetExtraButtonTextId(), 20208u);
    EXPECT_EQ(link->GetKindLabelId(), 20209u);
    EXPECT_EQ(link->GetDefaultNameId(), 18506u);
}

TEST(ActionItem, CharacteristicsCopyAndAnyAction)
{
    CActionItem item(5, "COMMANDE");
    EXPECT_FALSE(item.HasAnyAction());
    item.SetCreated(TRUE);
    item.SetCurrent(TRUE);
    EXPECT_TRUE(item.HasAnyAction());
    const struct {
        WORD code;
        const char* text;
    } cases[] = {{1, "COMMANDE"}, {35, "Table"}, {54, "NON"}, {55, "NON"}, {85, "OUI"}, {87, "NON"}, {88, "OUI"},
                 {89, ""}};
    for (const auto& c : cases) {
        // A text left over from before shows that the answer overwrites it, including code 89, for
        // which an item gives an empty text.
        CString text = "avant";
        item.GetCharacteristic(c.code, text);
        EXPECT_EQ(text, CString(c.text)) << c.code;
    }
    // Type 9 has no label, so code 35 answers with an empty text. The first pair spells out its
    // type, and the plain braces after it convert to that.
    for (const auto& [type, label] : {std::pair<WORD, const char*>{1, "Entité"}, {2, "Relation"}, {9, ""}}) {
        CString text;
        CActionItem(type, "X").GetCharacteristic(35, text);
        EXPECT_EQ(text, CString(label)) << type;
    }

    // With null, a new item is made with type, name and flags, and the caller owns it.
    CActionItem* copy = item.CopyTo(nullptr);
    EXPECT_EQ(copy->GetObjectType(), 5);
    EXPECT_EQ(copy->GetObjectName(), CString("COMMANDE"));
    EXPECT_TRUE(copy->IsCreated());
    EXPECT_TRUE(copy->IsCurrent());
    // Into an existing item only the flags go.
    CActionItem other(1, "CLIENT");
    other.SetRead(TRUE);
    EXPECT_EQ(item.CopyTo(&other), &other);
    EXPECT_EQ(other.GetObjectName(), CString("CLIENT"));
    // The read flag set just above is gone because the source does not read: flags are replaced,
    // not merged.
    EXPECT_FALSE(other.IsRead());
    EXPECT_TRUE(other.IsCreated());
    delete copy;

    // A link sees the actions of its items.
    CPatteSousSchema link;
    // An item without any flag does not count as an action, so a link may hold items and still
    // have none.
    link.AddAction(new CActionItem(1, "CLIENT"));
    EXPECT_FALSE(link.HasAnyAction());
    link.AddAction(item.CopyTo(nullptr));
    EXPECT_TRUE(link.HasAnyAction());
    link.RemoveAllActions();
    EXPECT_EQ(link.GetActions().GetCount(), 0);
}

TEST(DataViewLink, RefreshFollowsTheDataViewSubModel)
{
    // The style tables are set up before figures are added. Being declared ahead of the model,
    // they are also destroyed after it.
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    Model m;
    auto* sub = new CVuePartielle("VUE CLIENTS");
    sub->SetId(1);
    m.doc.AddSubModel(sub);
    CNode* client = m.Add(1, "CLIENT");
    CNode* passer = m.Add(2, "PASSER");
    CNode* rule = m.Add(20, "REGLE");
    ASSERT_NE(sub->AddFigure(client, FALSE), nullptr);
    CFigure* passerFigure = sub->AddFigure(passer, FALSE);
    ASSERT_NE(passerFigure, nullptr);
    ASSERT_NE(sub->AddFigure(rule, FALSE), nullptr);

    // CLIENT is the main object of the data view's sub-model: its item is current.
    CDocumentHeader& header = *m.doc.GetHeader();
    const CProjectObject* registration = header.FindRegistrationByName(1, "CLIENT");
    ASSERT_NE(registration, nullptr);
    auto* entries = new CProjectVue(&header);
    // The header entry carries code 1, the id given to the sub-model above, which ties the two
    // together. State 2 on CLIENT's registration then marks it as the main object.
    entries->SetCode(1);
    ASSERT_TRUE(header.AddProjectVue(entries));
    entries->AddObject(registration->GetObjectId());
    entries->FindObject(registration->GetObjectId())->SetState(2);

    auto* link = m.Link<CPatteSousSchema>();
    // Three figures give two items: REGLE, of type 20, is left out. CLIENT comes first and is
    // current, PASSER follows and is not.
    ASSERT_TRUE(link->RefreshActionsFrom(sub));
    ASSERT_EQ(link->GetActions().GetCount(), 2) << "entities, relationships and tables only";
    EXPECT_EQ(ItemAt(*link, 0)->GetObjectName(), CString("CLIENT"));
    EXPECT_TRUE(ItemAt(*link, 0)->IsCurrent());
    EXPECT_EQ(ItemAt(*link, 1)->GetObjectType(), 2);
    EXPECT_FALSE(ItemAt(*link, 1)->IsCurrent());
    // Stands for a choice made between two refreshes. The second refresh has to update the list in
    // place, since rebuilding it from scratch would lose this flag.
    ItemAt(*link, 0)->SetRead(TRUE);

    // The relationship leaves the data view, a table joins it.
    sub->RemoveFigure(passerFigure);
    CNode* table = m.Add(5, "FACTURE");
    ASSERT_NE(sub->AddFigure(table, FALSE), nullptr);
    ASSERT_TRUE(link->RefreshActionsFrom(sub));
    ASSERT_EQ(link->GetActions().GetCount(), 2);
    EXPECT_EQ(ItemAt(*link, 0)->GetObjectName(), CString("CLIENT"));
    EXPECT_TRUE(ItemAt(*link, 0)->IsRead()) << "the user's choice is kept";
    EXPECT_EQ(ItemAt(*link, 1)->GetObjectName(), CString("FACTURE"));
    EXPECT_FALSE(ItemAt(*link, 1)->HasAnyAction());

    // Without a sub-model there is nothing to follow, and the refresh reports failure.
    EXPECT_FALSE(link->RefreshActionsFrom(nullptr));
}

TEST(FlowLinks, ProcessingModelFileSavesAndReopensByteForByte)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    doc.SetInteractive(FALSE);
    auto* emitter = new CMethodObject;
    emitter->SetTypeCode(66);
    emitter->SetName("SAISIR");
    auto* receiver = new CMethodObject;
    receiver->SetTypeCode(66);
    receiver->SetName("FACTURER");
    auto* view = new CMethodObject;
    view->SetTypeCode(67);
    view->SetName("VUE");
    for (CMethodObject* object : {emitter, receiver, view})
        ASSERT_TRUE(doc.AddObject(object));
    auto* flow = new CPatteFlux;
    // Names are needed here, as the links are found again after reopening by type and name, 63
    // with F1 and 68 with L1.
    flow->SetName("F1");
    ASSERT_TRUE(doc.AddObject(flow));
    flow->SetFirstEnd(emitter);
    flow->SetSecondEnd(receiver);
    flow->SetCondition("commande validée");
    auto* data = new CPatteSousSchema;
    data->SetName("L1");
    ASSERT_TRUE(doc.AddObject(data));
    data->SetFirstEnd(emitter);
    data->SetSecondEnd(view);
    data->SetUpdated(TRUE);
    data->AddAction(Item(1, "CLIENT", TRUE, FALSE, FALSE, FALSE, TRUE));

    const std::string path = dir.File("model.mga");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // Read now, because the second save goes to the same path and overwrites this file.
    const auto saved = vtest::ReadAll(path);
    CMessageDoc copy;
    copy.SetInteractive(FALSE);
    ASSERT_TRUE(copy.OnOpenDocument(path.c_str()));
    auto* flowBack = DYNAMIC_DOWNCAST(CPatteFlux, copy.FindObject(63, "F1"));
    ASSERT_NE(flowBack, nullptr);
    EXPECT_EQ(flowBack->GetCondition(), CString("commande validée"));
    // The ends must be objects of the reopened document, so they are compared with what a lookup
    // in the copy returns, not with the pointers of the first document.
    EXPECT_EQ(flowBack->GetFirstEnd(), copy.FindObject(66, "SAISIR"));
    EXPECT_EQ(flowBack->GetSecondEnd(), copy.FindObject(66, "FACTURER"));
    auto* dataBack = DYNAMIC_DOWNCAST(CPatteSousSchema, copy.FindObject(68, "L1"));
    ASSERT_NE(dataBack, nullptr);
    EXPECT_TRUE(dataBack->IsUpdated());
    EXPECT_EQ(dataBack->GetSecondEnd(), copy.FindObject(67, "VUE"));
    ASSERT_NE(dataBack->GetCurrentAction(), nullptr);
    EXPECT_EQ(dataBack->GetCurrentAction()->GetObjectName(), CString("CLIENT"));
    ASSERT_TRUE(copy.OnSaveDocument(path.c_str()));
    // The closing record holds the time of each save.
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(vtest::ReadAll(path), "model"),
              vtest::ModelBytesBeforeClosingRecord(saved, "model"));
}
