// The model document's registry: ids, lookups by id, type and name, the name
// index after a rename, removal and deletion, default names and figures.

#include "support/TestSupport.h"

#include "records/ModelOptions.h"
#include "diagram/Figure.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A model object that says which deletion mode reached it.
class CProbe : public CMessageObject {
public:
    // The id is left unset here. The document hands one out in AddObject, or the test calls SetId
    // before that.
    CProbe(WORD typeCode, const CString& name, UINT defaultNameId = 0) : m_defaultNameId(defaultNameId)
    {
        SetTypeCode(typeCode);
        m_strName = name;
    }
    UINT GetDefaultNameId() const override { return m_defaultNameId; }
    // The mode is noted before the base class acts on it, and the base's result is returned
    // unchanged, so the deletion runs as it would for an ordinary object.
    WORD DeleteDependents(WORD mode) override
    {
        if (m_modeSeen)
            *m_modeSeen = mode;
        return CMessageObject::DeleteDependents(mode);
    }
    // Points at a variable of the test, so the mode can be read after DeleteObject without
    // touching the probe again. Null means nobody is watching.
    WORD* m_modeSeen = nullptr;
    UINT m_defaultNameId;
};

// The settings are declared before the document, so they are built first and destroyed last: the
// document never runs outside the isolated settings.
class Registry : public ::testing::Test {
protected:
    // An id of 0 lets the document choose one; another value is set before AddObject and must be
    // free. Once accepted, the object is left to the document, so tests delete it only after
    // taking it out with RemoveObject.
    CProbe* Add(WORD typeCode, const CString& name, LONG id = 0)
    {
        auto* object = new CProbe(typeCode, name);
        object->SetId(id);
        EXPECT_TRUE(doc.AddObject(object));
        return object;
    }
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
};

} // namespace

TEST_F(Registry, IdsComeFromTheCounterSkippingIdsInUseAndAreNeverShared)
{
    CProbe* first = Add(1, "A");
    CProbe* kept = Add(1, "B", 57);
    CProbe* second = Add(1, "C");
    Add(1, "D", 4); // ahead of the counter
    CProbe* third = Add(1, "E");
    CProbe* fourth = Add(1, "F");
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(kept->GetId(), 57);
    EXPECT_EQ(second->GetId(), 2);
    EXPECT_EQ(third->GetId(), 3);
    EXPECT_EQ(fourth->GetId(), 5); // 4 is taken
    // Ids set by hand do not move the counter: it stands at 5, the last id it gave out, although
    // 57 is in use.
    EXPECT_EQ(doc.GetHeader()->GetLastObjectId(), 5);

    // An id held by another object is refused and changes nothing.
    auto* intruder = new CProbe(2, "G");
    // Type 2 and name "G" are both new to the model, so the id alone causes the refusal.
    intruder->SetId(57);
    EXPECT_FALSE(doc.AddObject(intruder));
    EXPECT_FALSE(doc.ContainsObject(intruder));
    EXPECT_EQ(doc.FindById(57), kept);
    EXPECT_EQ(doc.FindObject(2, "G"), nullptr);
    EXPECT_EQ(doc.GetObjectCount(), 6);
    // A refused object still belongs to the caller.
    delete intruder;
}

TEST_F(Registry, LookupsByIdTypeAndName)
{
    CProbe* client = Add(1, "Client");
    CProbe* order = Add(2, "Commande");
    CProbe* other = Add(1, "Produit");

    // Names match whatever their case, but the type must be exact. Type 0 finds nothing here,
    // whereas FindByIdAndType below takes 0 as any type.
    EXPECT_EQ(doc.FindObject(1, "client"), client);
    EXPECT_EQ(doc.FindObject(1, "CLIENT"), client);
    EXPECT_EQ(doc.FindObject(2, "client"), nullptr);
    EXPECT_EQ(doc.FindObject(0, "Client"), nullptr);
    EXPECT_EQ(doc.FindObject(1, ""), nullptr);

    EXPECT_EQ(doc.FindById(order->GetId()), order);
    EXPECT_EQ(doc.FindById(999), nullptr);
    EXPECT_EQ(doc.FindByIdAndType(0, order->GetId()), order);
    EXPECT_EQ(doc.FindByIdAndType(2, order->GetId()), order);
    EXPECT_EQ(doc.FindByIdAndType(1, order->GetId()), nullptr);

    // The list starts with an object of type 2 to show that collecting empties it first: otherwise
    // the count would be 3, with the order at its head.
    CObList list;
    list.AddTail(order);
    doc.CollectObjectsOfType(1, &list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead(), client);
    EXPECT_EQ(list.GetTail(), other);

    // The walk gives the objects in the order they were added, with types mixed.
    std::vector<CVRObject*> walked;
    for (POSITION pos = doc.GetFirstObjectPosition(); pos;)
        walked.push_back(doc.GetNext(pos));
    EXPECT_EQ(walked, (std::vector<CVRObject*>{client, order, other}));
}

// The lists by type are kept from one question to the next (a new model
// has them from the start): after each change of the model they are still
// what a walk of its objects finds.
TEST_F(Registry, TheObjectsOfATypeFollowEveryChangeOfTheModel)
{
    // The reference answer, worked out anew at each call from the document's object list and not
    // from the lists by type.
    const auto walked = [this](WORD typeCode) {
        std::vector<CMessageObject*> objects;
        for (CVRObject* object : doc.GetObjects())
            if (auto* model = DYNAMIC_DOWNCAST(CMessageObject, object); model && model->GetTypeCode() == typeCode)
                objects.push_back(model);
        return objects;
    };
    CProbe* a = Add(1, "A");
    CProbe* b = Add(2, "B");
    CProbe* c = Add(1, "C");
    CProbe* moved = nullptr;
    // The steps share one document and build on each other, so their order matters. For example,
    // type 1 holds A and C, then A, C and D, then C and D once A becomes type 2.
    const struct Step {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"none", [] {}},
        {"an object added", [&] { Add(1, "D"); }},
        {"a type code changed", [&] { a->SetTypeCode(2); }},
        {"a type code read from a file", [&] {
             CMemFile file;
             {
                 // The inner block ends the storing archive, which flushes its buffer into the
                 // memory file. Without that, the rewind and load below could find incomplete
                 // data.
                 CProbe source(3, "B");
                 CArchive out(&file, CArchive::store);
                 source.CMessageObject::Serialize(out);
             }
             file.SeekToBegin();
             CArchive in(&file, CArchive::load);
             b->CMessageObject::Serialize(in);
         }},
        {"an object removed", [&] {
             // RemoveObject only takes the object out, so the step deletes it itself. No later
             // step may use c.
             doc.RemoveObject(c, 4);
             delete c;
         }},
        {"the order changed", [&] {
             // The order is changed directly in the list, without telling the document through any
             // other call.
             CObList& objects = doc.GetObjectList();
             moved = static_cast<CProbe*>(objects.RemoveTail());
             objects.AddHead(moved);
         }},
        {"the model cleared", [&] { doc.ClearModel(FALSE); }},
    };
    for (const Step& step : steps) {
        step.apply();
        // Every type is asked after every step, so each change meets answers already given. Type 3
        // has no object until b is read from the file, so an empty answer has to change as well.
        for (const WORD typeCode : {1, 2, 3}) {
            EXPECT_EQ(doc.ObjectsOfType(typeCode), walked(typeCode)) << step.change << ", type " << typeCode;
            CObList list;
            doc.CollectObjectsOfType(typeCode, &list);
            std::vector<CMessageObject*> collected;
            for (POSITION pos = list.GetHeadPosition(); pos;)
                collected.push_back(static_cast<CMessageObject*>(list.GetNext(pos)));
            EXPECT_EQ(collected, walked(typeCode)) << step.change << ", type " << typeCode;
            EXPECT_EQ(doc.AnyObject([typeCode](const CMessageObject* model) { return model->GetTypeCode() == typeCode; }),
                      !walked(typeCode).empty())
                << step.change << ", type " << typeCode;
        }
    }
}

TEST_F(Registry, RenameMovesTheObjectInTheNameIndex)
{
    CProbe* object = Add(1, "Client");
    // The object takes its new name first; RenameObject is then given the old one, under which the
    // index still holds it.
    object->SetName("Fournisseur");
    doc.RenameObject(object, "Client");
    EXPECT_EQ(doc.FindObject(1, "Client"), nullptr);
    EXPECT_EQ(doc.FindObject(1, "fournisseur"), object);
    EXPECT_EQ(doc.GetHeader()->FindRegistrationById(object->GetId())->GetName(), "Fournisseur");

    // The same name again changes nothing.
    doc.RenameObject(object, "Fournisseur");
    EXPECT_EQ(doc.FindObject(1, "Fournisseur"), object);
}

TEST_F(Registry, RemovingTakesOnlyThatObjectOut)
{
    // Both probes share type and name, so a removal that went by these could take out the wrong
    // one.
    CProbe* first = Add(6, "ID");
    CProbe* twin = Add(6, "ID"); // same type and name, another owner
    const LONG firstId = first->GetId();

    // The mode passed in comes back as the result.
    EXPECT_EQ(doc.RemoveObject(first, 4), 4);
    EXPECT_FALSE(doc.ContainsObject(first));
    EXPECT_EQ(doc.FindById(firstId), nullptr);
    EXPECT_EQ(doc.FindById(twin->GetId()), twin);
    EXPECT_EQ(doc.GetHeader()->GetRegistrationCount(), 1);

    // An object no longer in the model is not unregistered again.
    doc.RemoveObject(first, 4);
    EXPECT_EQ(doc.FindById(twin->GetId()), twin);

    // Put back (as undo does), it keeps its id.
    EXPECT_TRUE(doc.AddObject(first));
    EXPECT_EQ(first->GetId(), firstId);
    EXPECT_EQ(doc.FindById(firstId), first);
}

TEST_F(Registry, DeletionModeNinetyNineFollowsTheLogicalModelsRule)
{
    const struct {
        // Only a logical model translates mode 99, following its deletion rule; a conceptual one
        // passes 99 on as it is.
        WORD kind;
        int rule;
        WORD expected;
    } cases[] = {
        {CMessageDoc::kConceptual, COptionsMLDR::kApplyAutomatically, 99},
        {CMessageDoc::kLogical, COptionsMLDR::kApplyAutomatically, 2},
        {CMessageDoc::kLogical, COptionsMLDR::kLeaveAlone, 1},
        {CMessageDoc::kLogical, COptionsMLDR::kAskFirst, 0},
    };
    for (const auto& c : cases) {
        doc.SetModelKind(c.kind);
        doc.GetOptionsMLDR()->SetObjectDeletion(c.rule);
        CProbe* object = Add(5, "T");
        // No case expects 0xFFFF, so the check also fails if DeleteDependents is never called.
        WORD seen = 0xFFFF;
        object->m_modeSeen = &seen;
        // Read beforehand, because the object must not be used after DeleteObject.
        const LONG id = object->GetId();
        doc.DeleteObject(object, 99);
        EXPECT_EQ(seen, c.expected) << "kind " << c.kind << " rule " << c.rule;
        EXPECT_EQ(doc.FindById(id), nullptr);
        EXPECT_EQ(doc.GetObjectCount(), 0);
    }
}

TEST_F(Registry, UnnamedObjectsTakeTheFirstFreeDefaultName)
{
    // For type 3 only number 2 is taken, by "acteur_2" despite its small letter. The first unnamed
    // object therefore gets 1, and the second passes over 1 and 2 to get 3.
    Add(12, "Acteur_1"); // another type: no clash
    Add(3, "acteur_2");
    auto* first = new CProbe(3, "", 18501);   // "Acteur_%d"
    auto* second = new CProbe(3, "", 18501);
    doc.AddObject(first);
    doc.AddObject(second);
    EXPECT_EQ(first->GetName(), "Acteur_1");
    EXPECT_EQ(second->GetName(), "Acteur_3");
    EXPECT_EQ(doc.FindObject(3, "ACTEUR_3"), second);
}

TEST_F(Registry, FiguresHaveTheirOwnIdsAndAreNeverReplaced)
{
    // The object takes id 1, yet the first figure also gets 1. The next one skips 2, held by a
    // figure, and gets 3.
    Add(1, "A"); // object ids do not use the figure counter
    auto* first = new CFigure;
    auto* held = new CFigure;
    held->SetId(2);
    auto* next = new CFigure;
    EXPECT_TRUE(doc.RegisterFigure(first));
    EXPECT_TRUE(doc.RegisterFigure(held));
    EXPECT_TRUE(doc.RegisterFigure(next));
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(next->GetId(), 3);
    EXPECT_EQ(doc.FindFigureById(2), held);

    auto* intruder = new CFigure;
    intruder->SetId(2);
    EXPECT_FALSE(doc.RegisterFigure(intruder));
    EXPECT_EQ(doc.FindFigureById(2), held);
    delete intruder;
    EXPECT_TRUE(doc.RegisterFigure(held)); // the same figure again is fine

    // DeleteObject takes figures too, and leaves the two others registered.
    doc.DeleteObject(held, 99);
    EXPECT_EQ(doc.FindFigureById(2), nullptr);
    int count = 0;
    for (POSITION pos = doc.GetFirstFigurePosition(); pos; doc.GetNextFigure(pos))
        ++count;
    EXPECT_EQ(count, 2);

    // Clearing empties the figures, the objects and the header's registrations together.
    doc.ClearModel(FALSE);
    EXPECT_EQ(doc.GetFirstFigurePosition(), nullptr);
    EXPECT_EQ(doc.GetObjectCount(), 0);
    EXPECT_EQ(doc.GetHeader()->GetRegistrationCount(), 0);
}
