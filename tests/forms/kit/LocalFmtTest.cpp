// A form's local variables at run time: one variable per entry in a block
// of the server's ids, declared once, removed with the block, persistent
// values taken back; and the layers' queries.

#include "forms/kit/LayerFmt.h"
#include "forms/kit/LocalFmt.h"
#include "forms/script/Variables.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include <gtest/gtest.h>

namespace {

// Checks how a form's list of local variables becomes live variables on a server, and how a layer
// list answers questions about its records. DeclareVariables reserves a block of ids on the view's
// server and registers an entry under the block's first id plus the entry's index. SaveValues
// copies values from the run back into the list, and RemoveVariables releases the block, so saving
// must come before removing. CLocalsView counts the modified events a save raises and passes every
// event on to the site double, whose own handling stays in force.
class CLocalsView : public vtest::CFormSiteDouble {
public:
    void OnObjectEvent(Event event, CHyperBaseOb* object) override
    {
        modifiedCalls += event == kModified ? 1 : 0;
        CFormSiteDouble::OnObjectEvent(event, object);
    }
    int modifiedCalls = 0;
};

// Five entries whose indexes equal their positions, so the tests can reach an entry's variable as
// first id plus position. Four have a known type, and that is the number of variables expected
// after declaring.
void Locals(CLocalFmt& list)
{
    list.AddItem(new CLocalVarRecord(0, kVarTypeLong, "count", "42", TRUE));
    list.AddItem(new CLocalVarRecord(1, kVarTypeDouble, "ratio", "0.5", TRUE));
    list.AddItem(new CLocalVarRecord(2, kVarTypeString, "label", "abc", FALSE));
    list.AddItem(new CLocalVarRecord(3, kVarTypeBool, "flag", "1", FALSE));
    list.AddItem(new CLocalVarRecord(4, 64, "odd", "x", FALSE)); // no such type: no variable
}

} // namespace

TEST(LocalFmt, DeclaresOneVariablePerEntryOnceAndRemovesThemWithTheBlock)
{
    vartest::CStampServer server;
    CLocalsView view;
    view.SetServer(&server);
    const int before = server.GetVariableCount();
    CLocalFmt list;
    Locals(list);
    ASSERT_TRUE(list.DeclareVariables(&view, FALSE));
    ASSERT_TRUE(list.IsBound());
    const WORD first = list.GetFirstId();
    EXPECT_EQ(first, 0x8001); // right after the server's first fixed range
    // Five entries but four new variables: the one of type 64 is skipped without making the call
    // fail, and its id, first + 4, finds nothing.
    EXPECT_EQ(server.GetVariableCount(), before + 4);
    CVarGet* count = server.FindVariable(first, 0);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetVarType(), kVarTypeLong);
    EXPECT_EQ(count->GetLongValue(FALSE), 42);
    EXPECT_EQ(count->GetGroup(), kLocalVariableGroup);
    EXPECT_TRUE(count->CanUseGUI());
    EXPECT_DOUBLE_EQ(server.FindVariable(static_cast<WORD>(first + 1), 0)->GetDoubleValue(FALSE), 0.5);
    CString text;
    EXPECT_EQ(*server.FindVariable(static_cast<WORD>(first + 2), 0)->GetStringValue(&text, FALSE), "abc");
    EXPECT_TRUE(server.FindVariable(static_cast<WORD>(first + 3), 0)->GetBoolValue(FALSE));
    EXPECT_EQ(server.FindVariable(static_cast<WORD>(first + 4), 0), nullptr);

    // Bound already: nothing more.
    EXPECT_TRUE(list.DeclareVariables(&view, FALSE));
    EXPECT_EQ(server.GetVariableCount(), before + 4);
    // Two blocks are there before anything is declared, and this list adds the third. A repeated
    // declaration must not reserve another.
    EXPECT_EQ(server.GetIdBlocks().size(), 3u);

    EXPECT_TRUE(list.RemoveVariables());
    EXPECT_FALSE(list.IsBound());
    EXPECT_EQ(server.GetVariableCount(), before);
    EXPECT_EQ(server.GetIdBlocks().size(), 2u);
    // The block is free again.
    EXPECT_TRUE(list.DeclareVariables(&view, FALSE));
    EXPECT_EQ(list.GetFirstId(), first);
    list.RemoveVariables();
}

TEST(LocalFmt, NothingToDeclareOrNoRoomForTheBlock)
{
    vartest::CStampServer server;
    CLocalsView view;
    CLocalFmt empty;
    // An empty list counts as success even before the view has a server, so callers needn't check
    // for entries first. It stays unbound because there is nothing to reserve.
    EXPECT_TRUE(empty.DeclareVariables(&view, FALSE)); // no server either
    view.SetServer(&server);
    EXPECT_TRUE(empty.DeclareVariables(&view, FALSE));
    EXPECT_FALSE(empty.IsBound());

    // Every id between the fixed ranges taken: FALSE, nothing registered.
    int blocker = 0;
    // 0xFFFF - 0x8001 is 32766 ids, which starting at 0x8001 reach up to 0xFFFE. An answer of 0
    // would mean that no block was given, and the test would prove nothing.
    ASSERT_NE(server.AllocateIdBlock(&blocker, static_cast<WORD>(0xFFFF - 0x8001)), 0);
    const int before = server.GetVariableCount();
    CLocalFmt list;
    Locals(list);
    EXPECT_FALSE(list.DeclareVariables(&view, FALSE));
    EXPECT_FALSE(list.IsBound());
    EXPECT_EQ(server.GetVariableCount(), before);
    // 0 is what a refused block returns. If declaring went on regardless, the first entry would
    // turn up under id 0.
    EXPECT_EQ(server.FindVariable(0, 0), nullptr);
}

TEST(LocalFmt, AnIndexOutsideTheListReachesNoOtherVariable)
{
    vartest::CStampServer server;
    CLocalsView view;
    view.SetServer(&server);
    auto* other = new CVarLong;
    server.RegisterVariable(other, 0x9000, 0, -1, nullptr);
    CLocalFmt list;
    list.AddItem(new CLocalVarRecord(0, kVarTypeLong, "a", "1", FALSE));
    // The index works out as 4095, and 0x8001 + 4095 is 0x9000, the id of the variable registered
    // above. With two entries only the indexes 0 and 1 are valid, so this one must be skipped.
    list.AddItem(new CLocalVarRecord(0x9000 - 0x8001, kVarTypeLong, "b", "2", TRUE)); // as a damaged file may hold
    ASSERT_TRUE(list.DeclareVariables(&view, FALSE));
    // Compares the pointer, not just its presence, so a replaced variable would be noticed too.
    EXPECT_EQ(server.FindVariable(0x9000, 0), other);
    list.RemoveVariables();
    // Removal goes through the same entries and needs the same index check. Without it the stray
    // index would delete a variable the list never declared.
    EXPECT_EQ(server.FindVariable(0x9000, 0), other);
    EXPECT_EQ(server.FindVariable(0x8001, 0), nullptr);
}

TEST(LocalFmt, PersistentEntriesTakeBackWhatTheRunSetNow)
{
    vartest::CStampServer server;
    CLocalsView view;
    view.SetServer(&server);
    CLocalFmt list;
    Locals(list);
    list.GetRecord(2)->m_bPersistent = FALSE;
    ASSERT_TRUE(list.DeclareVariables(&view, FALSE));
    const WORD first = list.GetFirstId();
    server.m_clock = 200;
    // The casts rely on the types given in Locals: position 0 is a long, 1 a double and 2 a
    // string. Reordering the entries there makes these casts invalid.
    static_cast<CVarLong*>(server.FindVariable(first, 0))->SetValue(-7);
    static_cast<CVarString*>(server.FindVariable(static_cast<WORD>(first + 2), 0))->SetValue("set");
    server.m_clock = 201;
    static_cast<CVarDouble*>(server.FindVariable(static_cast<WORD>(first + 1), 0))->SetValue(2.25);
    // Only the double was set at the current stamp.
    EXPECT_TRUE(list.SaveValues());
    EXPECT_EQ(list.GetRecord(0)->m_strValue, "42");
    EXPECT_EQ(list.GetRecord(1)->m_strValue, "2.25");
    EXPECT_EQ(list.GetRecord(2)->m_strValue, "abc"); // not persistent
    EXPECT_EQ(view.modifiedCalls, 1);
    // Turning the clock back makes stamp 200 current, and the long is now taken over. The string
    // has the same stamp but is still passed over, because its entry isn't persistent.
    server.m_clock = 200;
    EXPECT_TRUE(list.SaveValues());
    EXPECT_EQ(list.GetRecord(0)->m_strValue, "-7");
    server.m_clock = 300;
    // No value carries stamp 300, so nothing is copied. FALSE means only that no entry was saved.
    EXPECT_FALSE(list.SaveValues());
    list.RemoveVariables();
    EXPECT_FALSE(list.SaveValues()); // unbound
}

TEST(LocalFmt, TypeNames)
{
    EXPECT_EQ(CLocalFmt::TypeName(kVarTypeBool), "bool");
    EXPECT_EQ(CLocalFmt::TypeName(kVarTypeDouble), "double");
    EXPECT_EQ(CLocalFmt::TypeName(kVarTypeString), "string");
    EXPECT_EQ(CLocalFmt::TypeName(0), "bool");
}

TEST(LayerFmt, NewFormLayerAndQueries)
{
    CLayerFmt layers;
    layers.AddDefaultLayer();
    ASSERT_EQ(layers.GetCount(), 1);
    EXPECT_EQ(layers.GetRecord(0)->m_nId, 0);
    EXPECT_EQ(layers.GetRecord(0)->m_strName, "Default");
    EXPECT_TRUE(layers.GetRecord(0)->m_bVisible);
    EXPECT_FALSE(layers.GetRecord(0)->m_bLocked);
    EXPECT_EQ(layers.GetNextId(), 1);

    // The ids 5 and 6 land at positions 1 and 2, so id and index differ from here on and a mix-up
    // of the two shows.
    layers.AddItem(new CLayerRecord(5, "Hidden", FALSE, FALSE));
    layers.AddItem(new CLayerRecord(6, "Locked", TRUE, TRUE));
    EXPECT_EQ(layers.IndexOfId(6), 2);
    EXPECT_EQ(layers.IndexOfId(9), -1);
    EXPECT_EQ(layers.FindLayer(0), layers.GetRecord(0));
    // -1 stands for the insertion layer rather than a real id. That is index 0 in a new list, and
    // the same call finds record 1 once the insertion layer has moved.
    EXPECT_EQ(layers.FindLayer(-1), layers.GetRecord(0));
    EXPECT_EQ(layers.FindLayer(9), nullptr);
    EXPECT_TRUE(layers.GetLayerVisible(0));
    EXPECT_FALSE(layers.GetLayerVisible(5));
    EXPECT_FALSE(layers.GetLayerVisible(9)); // no such layer
    EXPECT_TRUE(layers.GetLayerLocked(6));
    // An unknown id is reported as neither visible nor locked, so FALSE here doesn't prove that
    // the layer exists.
    EXPECT_FALSE(layers.GetLayerLocked(9));

    // Lock others with the insertion layer at index 1: all but id 5 locked.
    layers.SetInsertionLayer(1);
    layers.SetLockOthers(TRUE);
    EXPECT_EQ(layers.GetInsertionLayerId(), 5);
    EXPECT_EQ(layers.FindLayer(-1), layers.GetRecord(1));
    // The record's own m_bLocked is still FALSE. The lock is worked out when asked, from the
    // list's setting and the insertion layer, so code that reads the flag directly gets a
    // different answer.
    EXPECT_TRUE(layers.GetLayerLocked(0));
    EXPECT_FALSE(layers.GetLayerLocked(5));
    EXPECT_TRUE(layers.GetLayerLocked(6));
    EXPECT_TRUE(layers.GetRecordLocked(layers.GetRecord(0)));
    EXPECT_FALSE(layers.GetRecordLocked(layers.GetRecord(1)));
}
