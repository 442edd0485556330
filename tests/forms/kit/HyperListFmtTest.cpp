// The list formats: archives byte for byte and back, damage refused before
// anything is allocated, copies and comparisons; the long wrapper scripts
// use; the duplicate-code check.

#include "forms/kit/ChoiceFmt.h"
#include "forms/kit/HyperListFmt.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/LocalFmt.h"
#include "forms/script/HyperVBPSOb.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// The records differ in number, type, name and value, one has an empty value and one is
// persistent, so a field that is lost or swapped shows up in a comparison.
void ThreeLocals(CLocalFmt& list)
{
    list.AddItem(new CLocalVarRecord(0, 8, "count", "42", TRUE));
    list.AddItem(new CLocalVarRecord(1, 2, "ratio", "0.5", FALSE));
    list.AddItem(new CLocalVarRecord(2, 16, "label", "", FALSE));
}

} // namespace

TEST(HyperListFmt, EmptyFormatWritesOnlyItsCount)
{
    CChoiceFmt choices;
    // The count is a 16-bit word, so an empty format takes two bytes.
    EXPECT_EQ(Store(choices), (std::vector<BYTE>{0, 0}));
}

TEST(HyperListFmt, RecordsArchiveByteForByteAndBack)
{
    CChoiceFmt choices;
    choices.AddItem(new CChoiceRecord("Oui", 1));
    choices.AddItem(new CChoiceRecord("Non", 0xFFFFFFFFu));
    // The count 2 comes first, then for each record a text with its length in front and a 32-bit
    // number. 0xFFFFFFFF shows that all 32 bits are kept.
    EXPECT_EQ(Store(choices), (std::vector<BYTE>{2, 0, 3, 'O', 'u', 'i', 1, 0, 0, 0, 3, 'N', 'o', 'n', 0xFF, 0xFF,
                                                 0xFF, 0xFF}));
    CChoiceFmt choicesBack;
    Load(choicesBack, Store(choices));
    EXPECT_TRUE(choicesBack.IsEqual(&choices));

    CLocalFmt locals;
    locals.AddItem(new CLocalVarRecord(0, 8, "n", "42", TRUE));
    // After the count come two 32-bit numbers, 0 and 8, then the name and the value, each with its
    // length, and one byte for the persistent flag.
    EXPECT_EQ(Store(locals), (std::vector<BYTE>{1, 0, 0, 0, 0, 0, 8, 0, 0, 0, 1, 'n', 2, '4', '2', 1}));
    CLocalFmt three;
    ThreeLocals(three);
    CLocalFmt localsBack;
    Load(localsBack, Store(three));
    EXPECT_TRUE(localsBack.IsEqual(&three));
    ASSERT_EQ(localsBack.GetCount(), 3);
    EXPECT_EQ(localsBack.GetRecord(0)->m_strValue, "42");
    EXPECT_TRUE(localsBack.GetRecord(0)->m_bPersistent);

    CLayerFmt layers;
    layers.AddDefaultLayer();
    // The default layer has used id 0, so this one takes 1 and leaves 2 as the next id.
    layers.AddItem(new CLayerRecord(layers.TakeNextId(), "Fond", FALSE, TRUE));
    layers.SetInsertionLayer(1);
    layers.SetLockOthers(TRUE);
    // Tag with version 1 in its low byte, insertion layer 1, next id 2, lock-others 1, count 2.
    // Each record is then a 16-bit id, the name, and its two flags as 32-bit words.
    EXPECT_EQ(Store(layers), (std::vector<BYTE>{0x01, 0xCD, 0xCD, 0xBA, 1, 0, 2, 0, 1, 2, 0,
                                                0, 0, 7, 'D', 'e', 'f', 'a', 'u', 'l', 't', 1, 0, 0, 0, 0, 0, 0, 0,
                                                1, 0, 4, 'F', 'o', 'n', 'd', 0, 0, 0, 0, 1, 0, 0, 0}));
    CLayerFmt layersBack;
    Load(layersBack, Store(layers));
    EXPECT_TRUE(layersBack.IsEqual(&layers));
    EXPECT_EQ(layersBack.GetNextId(), 2);
    EXPECT_EQ(layersBack.GetInsertionLayer(), 1);
    EXPECT_TRUE(layersBack.GetLockOthers());
    EXPECT_EQ(layersBack.GetRecord(1)->m_nId, 1);
}

TEST(HyperListFmt, OlderLayerArchivesReadWithTheirDefaults)
{
    // Version 0: no lock-others byte. No tag: no next id either.
    const std::vector<BYTE> version0{0x00, 0xCD, 0xCD, 0xBA, 0, 0, 5, 0, 1, 0, 3, 0, 1, 'A', 1, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<BYTE> untagged{0, 0, 1, 0, 3, 0, 1, 'A', 1, 0, 0, 0, 0, 0, 0, 0};
    for (int tagged = 1; tagged >= 0; --tagged) {
        CLayerFmt layers;
        // Set to TRUE first, so that FALSE afterwards proves the load resets what the older
        // layouts do not carry.
        layers.SetLockOthers(TRUE);
        Load(layers, tagged ? version0 : untagged);
        EXPECT_FALSE(layers.GetLockOthers());
        ASSERT_EQ(layers.GetCount(), 1);
        EXPECT_EQ(layers.GetRecord(0)->m_nId, 3);
        EXPECT_EQ(layers.GetRecord(0)->m_strName, "A");
        // The tagged bytes hold 5 in the word before the count. The untagged ones go from the
        // insertion layer straight to the count, and the next id is 0 even though the record read
        // has id 3.
        EXPECT_EQ(layers.GetNextId(), tagged ? 5 : 0);
    }
}

TEST(HyperListFmt, CountsBeyondTheBytesLeftAreDamage)
{
    // 65535 records announced, a few bytes present: refused before any is made.
    std::vector<std::unique_ptr<CHyperListFmt>> formats;
    // Held through the base class so that the same damaged bytes go through each format's own
    // record reading.
    formats.push_back(std::make_unique<CChoiceFmt>());
    formats.push_back(std::make_unique<CLocalFmt>());
    for (auto& format : formats)
        EXPECT_THROW(Load(*format, {0xFF, 0xFF, 1, 'a', 0, 0, 0, 0}), CArchiveException);
    CLayerFmt layers;
    // The count sits behind the tag, insertion layer, next id and lock byte, so the refusal has to
    // happen after these were read.
    EXPECT_THROW(Load(layers, {0x01, 0xCD, 0xCD, 0xBA, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0}), CArchiveException);
    // A record cut short: what was read is freed with the format.
    CChoiceFmt cut;
    // The first record is whole. The second announces three characters and has one.
    EXPECT_THROW(Load(cut, {2, 0, 1, 'a', 0, 0, 0, 0, 3, 'b'}), CArchiveException);
    // The base has no record class: its entries stay null and read nothing.
    CHyperListFmt base;
    // The count is taken at its word here, because a null entry needs no bytes; the two 9s stay
    // unread.
    Load(base, {2, 0, 9, 9});
    EXPECT_EQ(base.GetCount(), 2);
    EXPECT_EQ(base.GetItem(0), nullptr);
}

TEST(HyperListFmt, CopiesAndComparisons)
{
    CLocalFmt three;
    ThreeLocals(three);
    CLocalFmt copy;
    // A record of its own beforehand shows that copying replaces the list and does not append to
    // it.
    copy.AddItem(new CLocalVarRecord(9, 1, "old", "1", FALSE));
    EXPECT_EQ(copy.CopyFrom(&three), &copy);
    EXPECT_TRUE(copy.IsEqual(&three));
    // If the copy shared its records with the source, this change would reach both and they would
    // still compare equal.
    copy.GetRecord(2)->m_bPersistent = TRUE;
    EXPECT_FALSE(copy.IsEqual(&three));
    copy.RemoveAll();
    EXPECT_FALSE(copy.IsEqual(&three));
    const CLocalFmt none;
    EXPECT_TRUE(copy.IsEqual(&none));

    // Layers compare without their ids; the copy takes the three fields.
    CLayerFmt a;
    a.AddItem(new CLayerRecord(1, "X", TRUE, FALSE));
    a.SetNextId(7);
    a.SetInsertionLayer(0);
    CLayerFmt b;
    b.AddItem(new CLayerRecord(4, "X", TRUE, FALSE));
    // Ids 1 and 4 differ, and so do the next ids, yet the layers count as equal: equality does not
    // mean that the ids can be exchanged.
    EXPECT_TRUE(a.IsEqual(&b));
    b.CopyFrom(&a);
    EXPECT_EQ(b.GetNextId(), 7);
    // The copy does carry the ids, so b's former id 4 has become 1.
    EXPECT_EQ(b.GetRecord(0)->m_nId, 1);

    CChoiceFmt c1;
    c1.AddItem(new CChoiceRecord("a", 1));
    CChoiceFmt c2;
    c2.AddItem(new CChoiceRecord("A", 1));
    EXPECT_FALSE(c1.IsEqual(&c2)); // texts compare exactly
}

TEST(LongObject, ValueReachesTheOwnersLongAndIsTheDefaultMember)
{
    LONG effect = 2;
    // The first argument points at the owner's long, which reads and writes go through; the second
    // is the proposed default, held separately.
    CLongObject object(&effect, 2);
    DISPID id = 0;
    ASSERT_EQ(object.GetIDsOfNames("value", &id), S_OK);
    EXPECT_EQ(id, CLongObject::kDispidValue);
    ASSERT_EQ(object.GetIDsOfNames("Default", &id), S_OK);
    EXPECT_EQ(id, CLongObject::kDispidDefault);

    DISPPARAMS none{};
    ScriptValue result;
    // DISPID_VALUE is what automation uses when the object itself stands as a value, and it reads
    // the same long as Value.
    ASSERT_EQ(object.Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, none, &result, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 2);

    VARIANT put;
    VariantInit(&put);
    // A 16-bit integer is put on purpose: the object has to convert it to the owner's LONG.
    put.vt = VT_I2;
    put.iVal = 0;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&put, &named, 1, 1};
    ASSERT_EQ(object.Invoke(CLongObject::kDispidValue, DISPATCH_PROPERTYPUT, params, nullptr, nullptr), S_OK);
    EXPECT_EQ(effect, 0);
    // The object standing as a value is written as Value.
    put.iVal = 1;
    // params still points at put, so changing put.iVal is enough to send another value.
    ASSERT_EQ(object.Invoke(DISPID_VALUE, DISPATCH_PROPERTYPUT, params, nullptr, nullptr), S_OK);
    EXPECT_EQ(effect, 1);
    ScriptValue proposed;
    ASSERT_EQ(object.Invoke(CLongObject::kDispidDefault, DISPATCH_PROPERTYGET, none, &proposed, nullptr), S_OK);
    // The default is still 2 after the value went from 2 to 0 and then to 1.
    EXPECT_EQ(proposed.lVal, 2);

    // Without a value: reads 0, writes go nowhere.
    CLongObject loose;
    ScriptValue zero;
    ASSERT_EQ(loose.Invoke(CLongObject::kDispidValue, DISPATCH_PROPERTYGET, none, &zero, nullptr), S_OK);
    EXPECT_EQ(zero.lVal, 0);
    // The write reports success although there is no long to change, so a script does not stop on
    // it.
    EXPECT_EQ(loose.Invoke(CLongObject::kDispidValue, DISPATCH_PROPERTYPUT, params, nullptr, nullptr), S_OK);
    EXPECT_EQ(loose.GetValue(), 0);
}

namespace {

// Supplies a fixed code through the virtual GetObjectCode, which is how the check learns an
// object's code.
class CCodedOb : public CHyperVBPSOb {
public:
    explicit CCodedOb(const char* code) : m_code(code) {}
    CString GetObjectCode() const override { return m_code; }
    CString m_code;
};

} // namespace

TEST(CheckObjectCodes, ReportsEveryObjectOfADuplicatedCodeAndTheCodeOnce)
{
    struct Case {
        std::vector<const char*> codes;
        // Objects are grouped by code, and inside a group they keep array order. For B, A, A, B
        // the group of A comes first, giving 1, 2, 0, 3, even though a B opens the array.
        std::vector<int> reported; // indices into the objects
        const char* text;
    };
    const Case cases[] = {
        {{"A", "B", "A", "A"}, {0, 2, 3}, " \"A\""},
        {{"A", "B", "C"}, {}, ""},
        {{"", "X", ""}, {0, 2}, " \"\""},
        {{"B", "A", "A", "B"}, {1, 2, 0, 3}, " \"A\" \"B\""},
        {{"a", "A"}, {}, ""}, // exact comparison
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CCodedOb>> objects;
        // The array holds plain pointers. The vector above owns the objects, and each has its own
        // allocation, so the pointers stay valid while the vector grows.
        CObArray array;
        for (const char* code : c.codes) {
            objects.push_back(std::make_unique<CCodedOb>(code));
            array.Add(objects.back().get());
        }
        CString text;
        CObArray duplicates;
        // TRUE means that no code occurs twice. An empty code counts like the others, so two
        // objects without a code are duplicates.
        EXPECT_EQ(CheckObjectCodes(array, text, duplicates), c.reported.empty()) << c.text;
        EXPECT_EQ(text, c.text);
        // Has to stop the test on a mismatch, as the loop below indexes the result by the expected
        // size.
        ASSERT_EQ(duplicates.GetSize(), static_cast<INT_PTR>(c.reported.size())) << c.text;
        for (size_t i = 0; i < c.reported.size(); ++i)
            EXPECT_EQ(duplicates.GetAt(static_cast<INT_PTR>(i)), objects[static_cast<size_t>(c.reported[i])].get());
    }
}
