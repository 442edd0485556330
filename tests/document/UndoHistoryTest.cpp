// Undo history: blocks and their nesting, snapshots of renamed, created and
// deleted objects, the length limit, clearing, and the menu texts.

#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "foundation/MessageObject.h"
#include "platform/vrdll/VRDLL.h"

#include <gtest/gtest.h>

namespace {

constexpr WORD kEntity = 1;
constexpr WORD kLabelA = 3644; // "Modification des propriétés"
constexpr WORD kLabelB = 3659;

// Each test builds a fresh fixture, so it starts with a new document and history. The object
// pointers are borrowed from the document: after a delete, or the undo of a creation, the tests
// look the object up again by id rather than use the old pointer.
class UndoHistoryTest : public ::testing::Test {
protected:
    // Type code and name are set before AddObject because lookups go by both. Called outside a
    // block it adds no step; called between BeginUndo and EndUndo, the creation itself becomes
    // undoable.
    CMessageObject* AddEntity(const char* name)
    {
        auto* object = new CMessageObject;
        object->SetTypeCode(kEntity);
        object->SetName(name);
        doc.AddObject(object);
        return object;
    }

    // What an editor does: the new name, then the name index follows.
    void Rename(CMessageObject* object, const CString& name)
    {
        // Copied before SetName overwrites it: RenameObject is given the old name so that the
        // index entry can move.
        const CString old = object->GetName();
        object->SetName(name);
        doc.RenameObject(object, old);
    }

    // One complete undo step. Both calls carry the same label, since EndUndo with another label
    // leaves the block open.
    void RenameStep(CMessageObject* object, const CString& name)
    {
        doc.BeginUndo(kLabelA);
        Rename(object, name);
        doc.EndUndo(kLabelA);
    }

    const CUndoHistory& History() const { return doc.GetUndoHistory(); }

    CMessageDoc doc;
};

TEST_F(UndoHistoryTest, NestedBlocksOfOtherLabelsFallIntoTheOuterOne)
{
    CMessageObject* client = AddEntity("Client");
    CMessageObject* order = AddEntity("Commande");

    EXPECT_TRUE(doc.BeginUndo(kLabelA));
    EXPECT_TRUE(doc.BeginUndo(kLabelB));
    Rename(client, "Client2");
    EXPECT_TRUE(doc.EndUndo(kLabelB)); // not the outer label: nothing closes
    EXPECT_TRUE(doc.IsRecordingUndo());
    Rename(client, "Client3");
    Rename(client, "Client4");
    Rename(order, "Commande2");
    EXPECT_TRUE(doc.EndUndo(kLabelA));
    EXPECT_FALSE(doc.IsRecordingUndo());

    ASSERT_EQ(History().GetSize(), 1);
    const CUndoBloc* block = History().GetBlock(0);
    EXPECT_EQ(block->GetLabel(), kLabelA);
    EXPECT_EQ(block->GetItemCount(), 2); // one snapshot per object, however often it changed

    // A block that recorded nothing is dropped and leaves the history as it was.
    doc.BeginUndo(kLabelB);
    EXPECT_FALSE(doc.EndUndo(kLabelB));
    EXPECT_TRUE(doc.EndUndo(kLabelB)); // none open
    EXPECT_FALSE(doc.RecordUndo(1, client));
    EXPECT_EQ(History().GetSize(), 1);
    // Position counts the steps now applied, here 1 of 1. One Undo brings it to 0, so the second
    // Undo below fails.
    EXPECT_EQ(History().GetPosition(), 1);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(client->GetName(), "Client"); // the state before the first change
    EXPECT_EQ(order->GetName(), "Commande");
    EXPECT_FALSE(doc.Undo());
    ASSERT_TRUE(doc.Redo());
    // Redo returns to the state at the end of the block, past the intermediate Client2 and
    // Client3.
    EXPECT_EQ(client->GetName(), "Client4");
    EXPECT_EQ(order->GetName(), "Commande2");
    EXPECT_FALSE(doc.Redo());
}

TEST_F(UndoHistoryTest, UndoOfARenameRestoresTheNameIndex)
{
    CMessageObject* client = AddEntity("Client");
    RenameStep(client, "Fournisseur");
    // Lookups ignore case. The old name must also be gone, otherwise the index would hold the
    // object twice.
    ASSERT_EQ(doc.FindObject(kEntity, "fournisseur"), client);
    ASSERT_EQ(doc.FindObject(kEntity, "Client"), nullptr);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.FindObject(kEntity, "client"), client);
    EXPECT_EQ(doc.FindObject(kEntity, "Fournisseur"), nullptr);

    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.FindObject(kEntity, "Fournisseur"), client);
    EXPECT_EQ(doc.FindObject(kEntity, "Client"), nullptr);
}

TEST_F(UndoHistoryTest, DeleteThenUndoBringsTheObjectBackWithItsId)
{
    CMessageObject* client = AddEntity("Client");
    const LONG id = client->GetId();
    RenameStep(client, "Acheteur"); // an older step that refers to the object

    doc.BeginUndo(kLabelB);
    doc.DeleteObject(client, 0);
    doc.EndUndo(kLabelB);
    ASSERT_EQ(doc.FindById(id), nullptr);
    ASSERT_EQ(History().GetSize(), 2);

    // Undo, redo, undo: the second pass shows that an object restored once can be deleted and
    // restored again. The loop ends after an undo, with the object present and only the rename
    // still to undo.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.Undo()) << round;
        CMessageObject* back = doc.FindById(id);
        ASSERT_NE(back, nullptr) << round;
        EXPECT_EQ(back->GetName(), "Acheteur");
        EXPECT_EQ(back->GetDocument(), &doc);
        EXPECT_EQ(doc.FindObject(kEntity, "Acheteur"), back);
        if (round == 0) {
            ASSERT_TRUE(doc.Redo());
            EXPECT_EQ(doc.FindById(id), nullptr);
        }
    }
    // The older step now works on the object that came back.
    ASSERT_TRUE(doc.Undo());
    CMessageObject* restored = doc.FindById(id);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetName(), "Client");
    EXPECT_EQ(doc.FindObject(kEntity, "Client"), restored);
}

TEST_F(UndoHistoryTest, UndoneCreationComesBackWithItsIdAndLaterSteps)
{
    doc.BeginUndo(kLabelA);
    CMessageObject* created = AddEntity("Produit");
    doc.EndUndo(kLabelA);
    const LONG id = created->GetId();
    ASSERT_NE(id, 0);
    RenameStep(created, "Article");

    // The first undo takes back the rename, the second the creation. Redo runs the other way, so
    // the creation must restore the same id before the rename can find its object.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.FindById(id), nullptr);
    EXPECT_EQ(doc.FindObject(kEntity, "Produit"), nullptr);

    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo()); // the rename applies to the object that came back
    CMessageObject* back = doc.FindById(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "Article");
    EXPECT_EQ(doc.FindObject(kEntity, "Article"), back);
}

TEST_F(UndoHistoryTest, HistoryKeepsTheLastHundredStepsAndANewStepCutsRedo)
{
    CMessageObject* client = AddEntity("N0");
    // The renames from N0 to N1 up to N100 to N101 make 101 blocks, one above the limit, so the
    // oldest is dropped and 100 remain.
    for (int step = 1; step <= 101; ++step) {
        CString name;
        name.Format("N%d", step);
        RenameStep(client, name);
    }
    ASSERT_EQ(History().GetSize(), CUndoHistory::kMaxBlocks);
    ASSERT_EQ(History().GetPosition(), 100);

    // Going back from N101 to N98 leaves position 97 with three steps to redo. The next rename
    // drops those three and adds itself: 97 + 1 = 98.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(client->GetName(), "N98");
    RenameStep(client, "Nouveau");
    EXPECT_EQ(History().GetSize(), 98);
    EXPECT_EQ(History().GetPosition(), 98);
    EXPECT_EQ(doc.GetRedoBlock(), nullptr);

    int undone = 0;
    while (doc.Undo())
        ++undone;
    EXPECT_EQ(undone, 98);
    EXPECT_EQ(client->GetName(), "N1"); // the first step was pushed out
    EXPECT_EQ(doc.GetUndoBlock(), nullptr);
}

TEST_F(UndoHistoryTest, ClearingDuringABlockLetsRecordingStartAgain)
{
    CMessageObject* client = AddEntity("Client");
    RenameStep(client, "Client2");
    doc.BeginUndo(kLabelA);
    Rename(client, "Client3");
    // Clearing drops both the finished step and the open one but leaves the object's name alone:
    // it stays Client3, which is why the undo at the end gives Client3.
    doc.ClearUndo();
    EXPECT_FALSE(doc.IsRecordingUndo());
    EXPECT_EQ(History().GetSize(), 0);
    EXPECT_EQ(doc.GetUndoBlock(), nullptr);
    EXPECT_TRUE(doc.EndUndo(kLabelA)); // the dropped block's end changes nothing

    RenameStep(client, "Client4");
    ASSERT_EQ(History().GetSize(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(client->GetName(), "Client3");
}

TEST_F(UndoHistoryTest, MenuTextsNameTheStepOrFallBack)
{
    auto text = [](int id) { return GetDLLText(id); };
    ASSERT_FALSE(text(kLabelA).IsEmpty());
    const WORD unnamed = 1; // a label without a text
    ASSERT_TRUE(text(unnamed).IsEmpty());

    CMessageObject* client = AddEntity("Client");
    CString undo, redo;
    doc.GetUndoMenuText(undo);
    doc.GetRedoMenuText(redo);
    EXPECT_EQ(undo, text(3602));
    EXPECT_EQ(redo, text(3605));

    RenameStep(client, "Client2");
    doc.GetUndoMenuText(undo);
    // The label's text stands between 3601 in front and 3600 behind; for redo, 3604 and 3603 play
    // those parts.
    EXPECT_EQ(undo, text(3601) + text(kLabelA) + text(3600));
    doc.Undo();
    doc.GetRedoMenuText(redo);
    EXPECT_EQ(redo, text(3604) + text(kLabelA) + text(3603));

    doc.BeginUndo(unnamed);
    Rename(client, "Client3");
    doc.EndUndo(unnamed);
    // This block can be undone, yet its label has no text, so the menu shows the same fallback as
    // an empty history.
    doc.GetUndoMenuText(undo);
    EXPECT_EQ(undo, text(3602));
}

} // namespace

// Undo must not revive an object whose creation lies in the same block as its deletion, and redo
// must not leave it behind. Reste, created in the same block, proves that the block itself was
// undone and redone.
TEST_F(UndoHistoryTest, ObjectCreatedAndDeletedInOneBlockLeavesNothingOnUndoAndRedo)
{
    doc.BeginUndo(kLabelA);
    CMessageObject* passing = AddEntity("Passage");
    const LONG id = passing->GetId();
    doc.DeleteObject(passing, 0);
    AddEntity("Reste");
    doc.EndUndo(kLabelA);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.Undo()) << round;
        EXPECT_EQ(doc.FindById(id), nullptr);
        EXPECT_EQ(doc.FindObject(kEntity, "Reste"), nullptr);
        ASSERT_TRUE(doc.Redo()) << round;
        EXPECT_EQ(doc.FindById(id), nullptr);
        EXPECT_NE(doc.FindObject(kEntity, "Reste"), nullptr);
    }
}
