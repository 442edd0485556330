/*
 * These tests pin down how state types, states, coded values and extended attributes are archived,
 * byte for byte, and how a state list is edited. Objects are stored into memory files and compared
 * as hexadecimal text, then loaded back to show that nothing archived is lost. The editing test
 * works on one list throughout, so each step depends on the one before it.
 */
#include "objects/conceptual/StateTypes.h"

#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<BYTE> StoreObject(const CObject* object)
{
    // The archive buffers its output and flushes when destroyed. The inner block ends it before
    // the bytes are read; without it the data could be incomplete.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
    }
    return file.Data();
}

template <class T>
std::unique_ptr<T> LoadObject(const std::vector<BYTE>& bytes)
{
    // The object is created by the archive from the class tag in the bytes, and the caller owns it
    // through the returned pointer.
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<T>(ar.ReadObjectOf<T>());
}

std::vector<CString> StateNames(const CTypeEtat& type)
{
    std::vector<CString> names;
    for (POSITION pos = type.GetStates().GetHeadPosition(); pos;)
        names.push_back(static_cast<const CEtatItem*>(type.GetStates().GetNext(pos))->GetName());
    return names;
}

} // namespace

// Classes and objects share one numbering in the archive: CTypeEtat is 1, the state type itself 2,
// CEtatItem 3. That is why the second state's tag is 0x8003, stored low byte first as 03 80. Each
// text is preceded by its length, so "Cmd" is 03 43 6D 64 and an empty text is a single 00.
TEST(StateTypes, StateTypeArchivesItsTextsThenItsStatesByClass)
{
    CTypeEtat type;
    type.SetName("Cmd");
    type.SetDescription("D");
    type.AddState(new CEtatItem("A", "x"));
    type.AddState(new CEtatItem("B", ""));

    const std::vector<BYTE> bytes = StoreObject(&type);
    // CTypeEtat tag and schema; "Cmd", "D"; two states; the first carries the
    // CEtatItem class, the second refers back to it (0x8000 + class number 3).
    EXPECT_EQ(vtest::Hex(bytes),
              "FF FF 00 00 09 00 43 54 79 70 65 45 74 61 74 03 43 6D 64 01 44 02 00 "
              "FF FF 00 00 09 00 43 45 74 61 74 49 74 65 6D 01 41 01 78 "
              "03 80 01 42 00");
    const auto loaded = LoadObject<CTypeEtat>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(StateNames(*loaded), (std::vector<CString>{"A", "B"}));
    EXPECT_EQ(StoreObject(loaded.get()), bytes);
}

TEST(StateTypes, AStateListRefusesAnythingButStates)
{
    // The same layout with a coded value where a state belongs.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Name, description and count are written by hand, with no class tag in front, because
        // Serialize is called directly below and reads only the contents.
        ar << CString("T") << CString("");
        ar.WriteCount(1);
        CValeurCodee value("1", "un");
        ar.WriteObject(&value);
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    CTypeEtat type;
    EXPECT_THROW(type.Serialize(ar), CArchiveException);
    // The refused object must not stay in the list, where callers cast each entry to CEtatItem
    // without a check.
    EXPECT_TRUE(type.GetStates().IsEmpty());
}

TEST(StateTypes, StateListEditing)
{
    auto* a = new CEtatItem("Ouverte", "");
    auto* b = new CEtatItem("Close", "");
    auto* c = new CEtatItem("Payee", "");
    auto* d = new CEtatItem("Annulee", "");
    CObList given;
    given.AddTail(a);
    CTypeEtat type("Commande", "cycle", given); // takes `a` over

    struct Case {
        CEtatItem* state;
        int position;
        BOOL result;
        std::vector<CString> after;
    } const cases[] = {
        {b, -1, TRUE, {"Ouverte", "Close"}},
        {c, 1, TRUE, {"Ouverte", "Payee", "Close"}},
        {b, 0, FALSE, {"Ouverte", "Payee", "Close"}}, // already listed
        {d, 3, TRUE, {"Ouverte", "Payee", "Close", "Annulee"}}, // the count appends
    };
    // The rows run in order on the same list. Payee at position 1 goes in front of Close, so the
    // later insertion at 3 meets a list of exactly three.
    for (const Case& k : cases) {
        EXPECT_EQ(type.AddState(k.state, k.position), k.result) << k.state->GetName();
        EXPECT_EQ(StateNames(type), k.after) << k.state->GetName();
    }
    // Names compare without regard to case, and the state passed in is left out of the search.
    // Payee is thus found when asking for Close, but not when asking for Payee itself; null leaves
    // nobody out.
    EXPECT_TRUE(type.HasOtherStateNamed(b, "payee"));
    EXPECT_FALSE(type.HasOtherStateNamed(c, "PAYEE"));
    EXPECT_FALSE(type.HasOtherStateNamed(nullptr, "Inconnue"));

    EXPECT_TRUE(type.RemoveState(c));
    EXPECT_FALSE(type.RemoveState(c));
    EXPECT_EQ(StateNames(type), (std::vector<CString>{"Ouverte", "Close", "Annulee"}));
    delete c; // a removed state is the caller's again
}

TEST(StateTypes, CodedValuesAndExtendedAttributes)
{
    // A coded value is laid out as a state is.
    CValeurCodee value("1", "un");
    CEtatItem state("1", "un");
    CMemFile valueFile, stateFile;
    {
        CArchive a(&valueFile, CArchive::store), b(&stateFile, CArchive::store);
        value.Serialize(a);
        state.Serialize(b);
    }
    EXPECT_EQ(vtest::Hex(valueFile.Data()), "01 31 02 75 6E");
    EXPECT_EQ(valueFile.Data(), stateFile.Data());

    CExtendedAttributeItem item;
    item.SetValue("V");
    // 0x12345 is cut to 0x2345 and stored as 45 23; 0xFFFE fits and is stored as FE FF. The value
    // read back therefore differs from the one set.
    item.SetFirstCode(0x12345); // only the low 16 bits are archived
    item.SetSecondCode(0xFFFE);
    item.SetTransientWord(7);   // never archived
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        item.Serialize(ar);
    }
    EXPECT_EQ(vtest::Hex(file.Data()), "01 56 45 23 FE FF");
    CExtendedAttributeItem back;
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    back.Serialize(ar);
    EXPECT_EQ(back.GetValue(), "V");
    EXPECT_EQ(back.GetFirstCode(), 0x2345u);
    EXPECT_EQ(back.GetSecondCode(), 0xFFFEu);
    EXPECT_EQ(back.GetTransientWord(), 0u);
}
