/*
 * These tests hold the collections' archive forms to exact bytes, then read the bytes back to
 * check counts, object identity and refusal of bad input. Store and Load run a callback on an
 * archive tied to a document, while tests that expect a load to fail open a CMemFile and CArchive
 * and attach the document themselves. Much of the expected output depends on the archive's object
 * table: a class or object already in it is written as a short reference, and a reset makes the
 * next one appear in full. The collections hold raw pointers, so each test settles who frees what.
 * The last two tests cover the list with a 16-bit count and the 16-bit GDI records.
 */
#include "document/MessageDoc.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/Records16.h"
#include "foundation/VRCollections.h"
#include "foundation/VRObject.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using vtest::Load;
using vtest::Store;

// Objects numbered 1..n, owned by the test.
struct Objects {
    // Lists and maps under test borrow these pointers, so nothing stored from here may be deleted
    // by hand. The object at index i has ID i + 1.
    std::vector<std::unique_ptr<CVRObject>> items;
    explicit Objects(int n)
    {
        for (int i = 1; i <= n; ++i) {
            items.push_back(std::make_unique<CVRObject>());
            items.back()->SetId(i);
        }
    }
};

// Frees the objects of a loaded list, not its nodes: the pointers left in the list dangle
// afterwards. GetNext moves pos on before the delete. An object listed twice would be freed twice,
// so a repeat must be removed first.
template <class List>
void DeleteElements(List& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
}

// The archive's record for a class met for the first time, 15 bytes: the new-class tag FF FF,
// schema 0, name length 9, then the nine letters of CVRObject. The object's own data follows it.
const std::string kVRObjectClass = "FF FF 00 00 09 00 43 56 52 4F 62 6A 65 63 74";

} // namespace

TEST(VRCollections, EmptyFormsInBothDirections)
{
    CMessageDoc doc;
    VRObList list;
    VRMapStringToOb textMap;
    CMapIdToOb idMap;
    VRLongDWordArray ids;
    const auto bytes = Store(doc, [&](CArchive& ar) {
        list.Serialize(ar);
        textMap.Serialize(ar);
        idMap.Serialize(ar);
        ids.Serialize(ar);
    });
    // Four collections, each only a 32-bit zero count: 16 bytes, with no trace of the object table
    // resets.
    EXPECT_EQ(vtest::Hex(bytes), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    Load(doc, bytes, [&](CArchive& ar) {
        list.Serialize(ar);
        textMap.Serialize(ar);
        idMap.Serialize(ar);
        ids.Serialize(ar);
    });
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(textMap.IsEmpty());
    EXPECT_TRUE(idMap.IsEmpty());
}

TEST(VRCollections, ObjectListResetsEveryThousandAndAtTheEnd)
{
    // The sizes are chosen around the reset: 1001 objects put one element past the first thousand,
    // and a repeat of it shows how a reference looks in the fresh table.
    CMessageDoc doc;
    Objects objects(1001);
    VRObList list;
    for (auto& o : objects.items)
        list.AddTail(o.get());
    list.AddTail(objects.items.back().get()); // 1002nd: the 1001st again

    const auto bytes = Store(doc, [&](CArchive& ar) {
        list.Serialize(ar);
        ar.WriteObject(objects.items[0].get()); // after the final reset: written in full again
    });
    const std::string hex = vtest::Hex(bytes);
    // Count, then the first element with its class record.
    EXPECT_EQ(hex.substr(0, 12 + kVRObjectClass.size()), "EA 03 00 00 " + kVRObjectClass);
    // The 1000th element still refers to class 1; then the table is reset, so
    // the 1001st carries the class record again and the 1002nd refers to it as object 2.
    const size_t header = 4 + 15 + 4;
    // A later element is a 2-byte class reference and a 4-byte ID. The first one has the 15-byte
    // class record instead, after the 4-byte count, hence 4 + 15 + 4 = 23. The 1000th element
    // therefore ends at 23 + 999 * 6 = 6017.
    const size_t element = 6;
    const size_t after1000 = header + 999 * element;
    // 01 80 is class 1 with the high bit that marks a class reference; E8 03 00 00 is ID 1000.
    EXPECT_EQ(vtest::Hex({bytes.begin() + after1000 - element, bytes.begin() + after1000}), "01 80 E8 03 00 00");
    // 19 bytes for the 1001st element, class record and ID, then 2 for the repeat. In the fresh
    // table the class is entry 1 and the object entry 2, so the repeat is just 02 00.
    EXPECT_EQ(vtest::Hex({bytes.begin() + after1000, bytes.begin() + after1000 + 19 + 2}),
              kVRObjectClass + " E9 03 00 00 02 00");
    // Without the reset at the end of the list, the class would still be entry 1 and these bytes
    // would start with 01 80.
    EXPECT_EQ(vtest::Hex({bytes.end() - 19, bytes.end()}), kVRObjectClass + " 01 00 00 00");

    VRObList back;
    CObject* extra = nullptr;
    Load(doc, bytes, [&](CArchive& ar) {
        back.Serialize(ar);
        // The read must follow the list's, in the order of the store, so that both sides reset
        // their tables at the same places.
        extra = ar.ReadObject(RUNTIME_CLASS(CVRObject));
    });
    ASSERT_EQ(back.GetCount(), 1002);
    EXPECT_EQ(static_cast<CVRObject*>(back.GetAt(back.FindIndex(999)))->GetId(), 1000);
    // The repeat loads as the same pointer, not as a second object with the same ID.
    EXPECT_EQ(back.GetAt(back.FindIndex(1000)), back.GetTail());
    EXPECT_EQ(static_cast<CVRObject*>(back.GetTail())->GetId(), 1001);
    // Drops the repeat, so that DeleteElements frees the shared object once.
    back.RemoveTail();
    DeleteElements(back);
    // The reset made the first object load a second time, as a separate copy that the list does
    // not hold.
    delete extra;
}

TEST(VRCollections, MapsStoreCountThenPairsAndRefuseARepeatedKey)
{
    CMessageDoc doc;
    Objects objects(2);
    CMapIdToOb idMap;
    idMap.SetAt(0x10, objects.items[0].get());
    const auto bytes = Store(doc, [&](CArchive& ar) { idMap.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), "01 00 00 00 10 00 00 00 " + kVRObjectClass + " 01 00 00 00");

    // Two pairs under the same key: the load is refused. The map keeps the
    // entry read first, for its owner to free; nothing else is left behind.
    auto twice = [&](auto key) {
        // Writes by hand what a map stores: count, reset, key and object pairs, reset. The type of
        // key decides its form, so one lambda serves both the text map and the ID map.
        return Store(doc, [&](CArchive& ar) {
            ar << DWORD{2};
            ResetArchiveObjectTable(ar);
            ar << key;
            ar.WriteObject(objects.items[0].get());
            ar << key;
            ar.WriteObject(objects.items[1].get());
            ResetArchiveObjectTable(ar);
        });
    };
    VRMapStringToOb textMap;
    CMapIdToOb idBack;
    // Both maps are reached through CObject, whose virtual Serialize picks the right one.
    const std::vector<std::pair<CObject*, std::vector<BYTE>>> cases = {
        {&textMap, twice(CString("K"))},
        {&idBack, twice(LONG{7})},
    };
    for (const auto& [map, input] : cases) {
        CMemFile file(input);
        CArchive ar(&file, CArchive::load);
        doc.AttachArchive(ar);
        EXPECT_THROW(map->Serialize(ar), CArchiveException);
    }
    CObject* kept = nullptr;
    ASSERT_EQ(textMap.GetCount(), 1);
    ASSERT_TRUE(textMap.Lookup("K", kept));
    // ID 1 shows that the first pair stayed and the second did not replace it.
    EXPECT_EQ(static_cast<CVRObject*>(kept)->GetId(), 1);
    delete kept;
    ASSERT_EQ(idBack.GetCount(), 1);
    ASSERT_TRUE(idBack.Lookup(7, kept));
    EXPECT_EQ(static_cast<CVRObject*>(kept)->GetId(), 1);
    delete kept;
}

TEST(VRCollections, IdMapStoredInKeyOrderWhateverItsBuckets)
{
    CMessageDoc doc;
    Objects objects(3);
    CMapIdToOb idMap;
    // The key is its own hash, which fixes the buckets: 15001 % 15000 = 1. Walking them would give
    // both keys of bucket 1 before key 2, while key order is 1, 2, 15001.
    idMap.SetHashFunction([](LONG key) { return static_cast<UINT>(key); });
    idMap.InitHashTable(15000);
    // 15001 shares bucket 1 with 1, before the bucket of 2.
    idMap.SetAt(2, objects.items[0].get());
    idMap.SetAt(15001, objects.items[1].get());
    idMap.SetAt(1, objects.items[2].get());
    const auto bytes = Store(doc, [&](CArchive& ar) { idMap.StoreInKeyOrder(ar); });
    const auto expected = Store(doc, [&](CArchive& ar) {
        ar << DWORD{3};
        ResetArchiveObjectTable(ar);
        // Each pair is a key and the index of its object above. Key 1 comes first, so the object
        // with ID 3 carries the class record.
        for (const auto& [key, index] : {std::pair<LONG, int>{1, 2}, {2, 0}, {15001, 1}}) {
            ar << key;
            ar.WriteObject(objects.items[static_cast<size_t>(index)].get());
        }
        ResetArchiveObjectTable(ar);
    });
    EXPECT_EQ(vtest::Hex(bytes), vtest::Hex(expected));
}

TEST(VRCollections, ElementClassIsEnforcedOnLoad)
{
    CMessageDoc doc;
    CWordArray other; // a serialisable class that is not a model object
    VRObList list;
    // The storing list has no element class set, so it accepts the array; the check under test is
    // on the loading side.
    list.AddTail(&other);
    const auto bytes = Store(doc, [&](CArchive& ar) { list.Serialize(ar); });
    VRObList back;
    back.SetElementClass(RUNTIME_CLASS(CVRObject));
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    // Caught by hand, since the cause matters as well as the type of the exception.
    try {
        back.Serialize(ar);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    // The refused object never entered the list.
    EXPECT_TRUE(back.IsEmpty());
}

TEST(VRCollections, CorruptCountsAreRefusedBeforeAllocating)
{
    CMessageDoc doc;
    // Counts of 0x7FFFFFFF with two bytes behind it and 0x40000000 with none. The second, times 4
    // bytes an element, is 2^32, which wraps to 0 in 32 bits.
    const std::vector<std::vector<BYTE>> inputs = {
        {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00},
        {0x00, 0x00, 0x00, 0x40},
    };
    for (const auto& bytes : inputs) {
        // Each collection gets its own archive, because a failed load has already consumed the
        // count.
        for (int which = 0; which < 4; ++which) {
            CMemFile file(bytes);
            CArchive ar(&file, CArchive::load);
            doc.AttachArchive(ar);
            VRObList list;
            VRMapStringToOb textMap;
            CMapIdToOb idMap;
            VRLongDWordArray ids;
            CObject* const targets[] = {&list, &textMap, &idMap, &ids};
            EXPECT_THROW(targets[which]->Serialize(ar), CArchiveException) << which;
        }
    }
}

TEST(VRCollections, LongArrayReplacesItsContent)
{
    CMessageDoc doc;
    VRLongDWordArray ids;
    ids.Add(7);
    ids.Add(0xFFFFFFFF);
    const auto bytes = Store(doc, [&](CArchive& ar) { ids.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), "02 00 00 00 07 00 00 00 FF FF FF FF");
    VRLongDWordArray back;
    // Three elements against two stored: appending would leave five, and overwriting in place
    // would leave three.
    back.Add(1);
    back.Add(2);
    back.Add(3);
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], 0xFFFFFFFFu);
}

TEST(ArchiveHelpers, Count16ListResetsAfter999ThenEvery1000)
{
    CMessageDoc doc;
    // The reset falls before the 1000th and 2000th elements, so the three sizes need 1, 2 and 3
    // class records.
    for (int n : {999, 1000, 2000}) {
        Objects objects(n);
        CObList list;
        for (auto& o : objects.items)
            list.AddTail(o.get());
        const auto bytes = Store(doc, [&](CArchive& ar) { SerializeObListCount16(list, ar); });
        // Each element is 6 bytes; one after a reset carries the 13 bytes of its class record too.
        const size_t fullRecords = (bytes.size() - 2 - static_cast<size_t>(n) * 6) / 13;
        EXPECT_EQ(fullRecords, static_cast<size_t>(n == 999 ? 1 : (n == 1000 ? 2 : 3))) << n;
        EXPECT_EQ(bytes[0] | (bytes[1] << 8), n);

        CObList back;
        Load(doc, bytes, [&](CArchive& ar) { SerializeObListCount16(back, ar, RUNTIME_CLASS(CVRObject)); });
        ASSERT_EQ(back.GetCount(), n);
        EXPECT_EQ(static_cast<CVRObject*>(back.GetTail())->GetId(), n);
        DeleteElements(back);
    }
    // More than a word can count cannot be stored.
    CObList tooMany;
    CVRObject one;
    // 65536 entries, one more than a 16-bit count can hold; the same object serves for all of
    // them.
    for (int i = 0; i < 0x10000; ++i)
        tooMany.AddTail(&one);
    EXPECT_THROW(Store(doc, [&](CArchive& ar) { SerializeObListCount16(tooMany, ar); }), CArchiveException);
}

TEST(Records16, ConversionsTruncateAndExtend)
{
    RECT16 r16;
    RectToRect16(r16, RECT{70000, -1, 32768, 5});
    RECT r;
    Rect16ToRect(r, r16);
    // Only the low 16 bits survive, read back as signed: 70000 - 65536 = 4464, and 32768 becomes
    // -32768.
    EXPECT_EQ(r, (RECT{4464, -1, -32768, 5}));

    LOGPEN16 pen16{0xFFFF, {-2, 3}, 0x00FF00FF};
    LOGPEN pen;
    LogPen16ToLogPen(pen, pen16);
    EXPECT_EQ(pen.lopnStyle, 0xFFFFu); // styles are zero-extended
    EXPECT_EQ(pen.lopnWidth, (POINT{-2, 3}));

    LOGFONT font;
    font.lfHeight = -13;
    font.lfWeight = 700;
    font.lfItalic = 1;
    std::memset(font.lfFaceName, 'A', sizeof font.lfFaceName); // no terminating NUL
    LOGFONT16 font16;
    LogFontToLogFont16(font16, font);
    LOGFONT back;
    LogFont16ToLogFont(back, font16);
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_EQ(back.lfWeight, 700);
    // The unterminated name comes back as 31 characters, cut to leave room for the NUL.
    EXPECT_EQ(std::string(back.lfFaceName), std::string(31, 'A'));

    CMessageDoc doc;
    const auto bytes = Store(doc, [&](CArchive& ar) {
        ar << r16 << pen16 << LOGBRUSH16{2, 0x11223344, -1} << font16;
    });
    EXPECT_EQ(bytes.size(), size_t{kRect16Size + kLogPen16Size + kLogBrush16Size + kLogFont16Size});
    // Fields follow each other without padding, low byte first: 8 bytes of rectangle, 10 of pen, 8
    // of brush. 70 11 is the truncated 4464.
    EXPECT_EQ(vtest::Hex({bytes.begin(), bytes.begin() + 26}),
              "70 11 FF FF 00 80 05 00 FF FF FE FF 03 00 FF 00 FF 00 02 00 44 33 22 11 FF FF");
}
