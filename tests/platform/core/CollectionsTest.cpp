#include "platform/core/Collections.h"
#include "platform/core/Archive.h"
#include "platform/core/FixedAlloc.h"
#include "platform/core/IdSet.h"
#include "platform/core/PointerSet.h"
#include "platform/core/TextIndex.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>

#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// An archived element: one 32-bit value.
class CCollItem : public CObject {
    DECLARE_SERIAL(CCollItem)
public:
    CCollItem() = default;
    explicit CCollItem(LONG value) : m_value(value) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    LONG m_value = 0;
};
IMPLEMENT_SERIAL(CCollItem, CObject, 0)

namespace {

// "FF FF 00 00 09 00 CCollItem": first object of the class (class 1, object 2).
const std::string kItemClass = "FF FF 00 00 09 00 43 43 6F 6C 6C 49 74 65 6D";

std::string StoreHex(CObject& collection)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        collection.Serialize(ar);
        ar.Close();
    }
    return vtest::Hex(file.Data());
}

std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<BYTE>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Loads the collection from the bytes and checks that all of them were used.
void Load(CObject& collection, const std::string& hex)
{
    CMemFile file(FromHex(hex));
    CArchive ar(&file, CArchive::load);
    collection.Serialize(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u) << hex;
}

LONG ValueOf(CObject* ob)
{
    auto* item = DYNAMIC_DOWNCAST(CCollItem, ob);
    return item ? item->m_value : -1;
}

std::string Join(const CStringList& list)
{
    std::string out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        out += list.GetNext(pos).Bytes();
        if (pos)
            out += ',';
    }
    return out;
}

template <class ARRAY>
std::string Join(const ARRAY& array)
{
    std::string out;
    for (int i = 0; i < array.GetSize(); ++i)
        out += std::to_string(array[i]) + (i < array.GetUpperBound() ? "," : "");
    return out;
}

template <class MAP, class KEY, class VALUE>
std::vector<KEY> KeysInOrder(const MAP& map)
{
    std::vector<KEY> keys;
    KEY key;
    VALUE value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

} // namespace

// ---------------------------------------------------------------------------
// Archive forms

TEST(CollectionArchive, ObListGoldenAndRoundTrip)
{
    CObList empty;
    EXPECT_EQ(StoreHex(empty), "00 00");

    CCollItem a(1), b(2);
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(nullptr);
    list.AddTail(&a);
    const std::string hex = StoreHex(list);
    EXPECT_EQ(hex, "04 00 " + kItemClass + " 01 00 00 00 01 80 02 00 00 00 00 00 02 00");

    // Loading appends to what the list holds; the repeated reference is one object.
    CCollItem keep(9);
    CObList back;
    back.AddTail(&keep);
    Load(back, hex);
    ASSERT_EQ(back.GetCount(), 5);
    POSITION pos = back.GetHeadPosition();
    EXPECT_EQ(back.GetNext(pos), &keep);
    CObject* first = back.GetNext(pos);
    CObject* second = back.GetNext(pos);
    EXPECT_EQ(back.GetNext(pos), nullptr);
    EXPECT_EQ(back.GetNext(pos), first);
    EXPECT_EQ(ValueOf(first), 1);
    EXPECT_EQ(ValueOf(second), 2);
    delete first;
    delete second;
}

TEST(CollectionArchive, ObArrayGoldenAndLoadReplaces)
{
    CCollItem a(5);
    CObArray array;
    array.Add(&a);
    array.Add(nullptr);
    const std::string hex = StoreHex(array);
    EXPECT_EQ(hex, "02 00 " + kItemClass + " 05 00 00 00 00 00");

    CObArray back;
    back.Add(&a);
    back.Add(&a);
    back.Add(&a);
    Load(back, hex);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(ValueOf(back[0]), 5);
    EXPECT_NE(back[0], &a);
    EXPECT_EQ(back[1], nullptr);
    delete back[0];
}

TEST(CollectionArchive, TextAndNumberForms)
{
    CStringList emptyList;
    CWordArray emptyWords;
    CDWordArray emptyDWords;
    CStringArray emptyTexts;
    for (CObject* empty : std::initializer_list<CObject*>{&emptyList, &emptyWords, &emptyDWords, &emptyTexts})
        EXPECT_EQ(StoreHex(*empty), "00 00");

    // Texts are Windows-1252 bytes after a length prefix.
    CStringList texts;
    texts.AddTail("a");
    texts.AddTail("Générer");
    const std::string textsHex = "02 00 01 61 07 47 E9 6E E9 72 65 72";
    EXPECT_EQ(StoreHex(texts), textsHex);

    CWordArray words;
    words.Add(1);
    words.Add(0xABCD);
    EXPECT_EQ(StoreHex(words), "02 00 01 00 CD AB");

    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0x89ABCDEF);
    EXPECT_EQ(StoreHex(dwords), "02 00 01 00 00 00 EF CD AB 89");

    CByteArray bytes;
    bytes.Add(0x7F);
    bytes.Add(0x80);
    EXPECT_EQ(StoreHex(bytes), "02 00 7F 80");

    CStringArray textArray;
    textArray.Add("");
    textArray.Add("é");
    EXPECT_EQ(StoreHex(textArray), "02 00 00 01 E9");

    // A text list loads by appending, an array by replacing its content.
    CStringList listBack;
    listBack.AddTail("z");
    Load(listBack, textsHex);
    EXPECT_EQ(Join(listBack), "z,a,G\xE9n\xE9rer"); // Windows-1252 bytes

    CWordArray wordsBack;
    wordsBack.Add(7);
    wordsBack.Add(7);
    wordsBack.Add(7);
    Load(wordsBack, "02 00 01 00 CD AB");
    EXPECT_EQ(Join(wordsBack), "1,43981");

    CDWordArray dwordsBack;
    Load(dwordsBack, "02 00 01 00 00 00 EF CD AB 89");
    EXPECT_EQ(Join(dwordsBack), "1,2309737967");

    CByteArray bytesBack;
    Load(bytesBack, "02 00 7F 80");
    EXPECT_EQ(Join(bytesBack), "127,128");

    CStringArray textArrayBack;
    textArrayBack.Add("old");
    Load(textArrayBack, "02 00 00 01 E9");
    ASSERT_EQ(textArrayBack.GetSize(), 2);
    EXPECT_EQ(textArrayBack[0], CString());
    EXPECT_EQ(textArrayBack[1], CString("é"));
}

TEST(CollectionArchive, MapsInBucketOrder)
{
    CMapStringToOb empty;
    EXPECT_EQ(StoreHex(empty), "00 00");

    // "a" and "r" share bucket 12 of 17 ("r" is newer, so first), "b" is in bucket 13.
    CCollItem a(1), r(2);
    CMapStringToOb map;
    map.SetAt("a", &a);
    map.SetAt("r", &r);
    map.SetAt("b", nullptr);
    EXPECT_EQ(StoreHex(map), "03 00 01 72 " + kItemClass + " 02 00 00 00 01 61 01 80 01 00 00 00 01 62 00 00");

    // Word keys hash to key >> 4: 3 and 5 share bucket 0, 17 is in bucket 1.
    CMapWordToOb words;
    words.SetAt(17, &a);
    words.SetAt(5, &r);
    words.SetAt(3, &a);
    EXPECT_EQ(StoreHex(words), "03 00 03 00 " + kItemClass + " 01 00 00 00 05 00 01 80 02 00 00 00 11 00 02 00");
}

TEST(CollectionArchive, MapLoadRefusesARepeatedKey)
{
    // A saved map names each key once: a repeat is damage, refused before
    // its object is read, so that every object read stays in the map for
    // its owner to free. k -> A, j -> A (back-reference), k -> B.
    CMapStringToOb map;
    EXPECT_THROW(Load(map, "03 00 01 6B " + kItemClass + " 01 00 00 00 01 6A 02 00 01 6B 01 80 02 00 00 00"),
                 CArchiveException);
    ASSERT_EQ(map.GetCount(), 2);
    CObject* k = nullptr;
    CObject* j = nullptr;
    ASSERT_TRUE(map.Lookup("k", k));
    ASSERT_TRUE(map.Lookup("j", j));
    EXPECT_EQ(k, j);
    EXPECT_EQ(ValueOf(k), 1);
    delete k;

    // 7 -> A, 7 -> B.
    CMapWordToOb words;
    EXPECT_THROW(Load(words, "02 00 07 00 " + kItemClass + " 01 00 00 00 07 00 01 80 02 00 00 00"),
                 CArchiveException);
    ASSERT_EQ(words.GetCount(), 1);
    CObject* seven = nullptr;
    ASSERT_TRUE(words.Lookup(7, seven));
    EXPECT_EQ(ValueOf(seven), 1);
    delete seven;
}

TEST(CollectionArchive, CountBeyondInputRaisesEndOfFile)
{
    // Count 0x7FFFFFFF (escaped dword form), then a few bytes only.
    const std::string hugeCount = "FF FF FF FF FF 7F 01 00 00 00";
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CObject>()> make;
    };
    const Case cases[] = {
        {"CObList", [] { return std::make_unique<CObList>(); }},
        {"CStringList", [] { return std::make_unique<CStringList>(); }},
        {"CObArray", [] { return std::make_unique<CObArray>(); }},
        {"CByteArray", [] { return std::make_unique<CByteArray>(); }},
        {"CWordArray", [] { return std::make_unique<CWordArray>(); }},
        {"CDWordArray", [] { return std::make_unique<CDWordArray>(); }},
        {"CStringArray", [] { return std::make_unique<CStringArray>(); }},
        {"CMapStringToOb", [] { return std::make_unique<CMapStringToOb>(); }},
        {"CMapWordToOb", [] { return std::make_unique<CMapWordToOb>(); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CObject> collection = c.make();
        try {
            Load(*collection, hugeCount);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.name;
        }
    }

    // The bound is exact: two dwords need eight bytes.
    CDWordArray dwords;
    EXPECT_THROW(Load(dwords, "02 00 01 00 00 00 02 00 00"), CArchiveException);
    EXPECT_EQ(dwords.GetSize(), 0);
    Load(dwords, "02 00 01 00 00 00 02 00 00 00");
    EXPECT_EQ(Join(dwords), "1,2");
}

TEST(CollectionArchive, SerialClassesAreCreatableByName)
{
    for (const char* name : {"CObList", "CStringList", "CObArray", "CByteArray", "CWordArray", "CDWordArray",
                             "CStringArray", "CMapStringToOb", "CMapWordToOb"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->m_wSchema, 0u) << name;
        std::unique_ptr<CObject> ob(cls->CreateObject());
        EXPECT_STREQ(ob->GetRuntimeClass()->m_lpszClassName, name);
    }
}

// ---------------------------------------------------------------------------
// Hash maps

TEST(CollectionMap, HashValues)
{
    EXPECT_EQ(HashKey<const CString&>(CString()), 0u);
    EXPECT_EQ(HashKey<const CString&>("ab"), 97u * 33 + 98);
    EXPECT_EQ(HashKey<const CString&>(CString::FromAnsi("\xE9\xE9")), 233u * 33 + 233); // bytes are unsigned
    EXPECT_EQ(HashKey<LPCTSTR>("é"), 233u); // a literal hashes as the key it becomes
    EXPECT_EQ(HashKey<LONG>(0x123), 0x12u);
    EXPECT_EQ(HashKey<LONG>(-1), 0x0FFFFFFFu);
    EXPECT_EQ(HashKey<WORD>(0xFFFF), 0x0FFFu);
}

TEST(CollectionMap, IterationFollowsBucketsAndChains)
{
    // Buckets of 17: "ab" 1; "a", "é", "r" 12 (newest first); "b" 13.
    CMapStringToString texts;
    EXPECT_EQ(texts.GetHashTableSize(), 17u);
    EXPECT_EQ(texts.GetStartPosition(), nullptr);
    for (const char* key : {"a", "é", "b", "r", "ab"})
        texts[key] = CString(key) + "!";
    EXPECT_EQ((KeysInOrder<CMapStringToString, CString, CString>(texts)),
              (std::vector<CString>{"ab", "r", "é", "a", "b"}));

    // Replacing a value keeps the entry's place; removing one leaves the others in order.
    texts.SetAt("é", "x");
    EXPECT_TRUE(texts.RemoveKey("r"));
    EXPECT_FALSE(texts.RemoveKey("r"));
    EXPECT_EQ((KeysInOrder<CMapStringToString, CString, CString>(texts)),
              (std::vector<CString>{"ab", "é", "a", "b"}));
    CString value;
    EXPECT_TRUE(texts.Lookup("é", value));
    EXPECT_EQ(value, CString("x"));
    EXPECT_FALSE(texts.Lookup("zz", value));
    EXPECT_EQ(texts.GetCount(), 4);

    // The id-keyed form: key >> 4 modulo the table size; -16 becomes 0x0FFFFFFF, bucket 0 of 5.
    CMap<LONG, LONG, CObject*, CObject*> ids;
    ids.InitHashTable(5);
    CCollItem item;
    for (LONG key : {16, 0, 81, 32, -16})
        ids.SetAt(key, &item);
    EXPECT_EQ((KeysInOrder<CMap<LONG, LONG, CObject*, CObject*>, LONG, CObject*>(ids)),
              (std::vector<LONG>{-16, 81, 0, 16, 32}));
    EXPECT_EQ(ids[99], nullptr); // operator[] enters an absent key
    EXPECT_EQ(ids.GetCount(), 6);

    ids.RemoveAll();
    EXPECT_TRUE(ids.IsEmpty());
    EXPECT_EQ(ids.GetStartPosition(), nullptr);
    ids.InitHashTable(1);
    for (LONG key : {1, 2, 3})
        ids.SetAt(key, nullptr);
    EXPECT_EQ((KeysInOrder<CMap<LONG, LONG, CObject*, CObject*>, LONG, CObject*>(ids)), (std::vector<LONG>{3, 2, 1}));
}

TEST(CollectionMap, OwnHashAndChangeCount)
{
    // Given while the map holds entries, an own hash moves them to its
    // buckets (each to the head of its chain, in the former order).
    CMap<LONG, LONG, CObject*, CObject*> ids;
    ids.InitHashTable(5);
    CCollItem item;
    for (LONG key : {1, 2, 3, 7}) // all in bucket 0 of key >> 4
        ids.SetAt(key, &item);
    ids.SetHashFunction([](LONG key) { return static_cast<UINT>(key); });
    EXPECT_EQ((KeysInOrder<CMap<LONG, LONG, CObject*, CObject*>, LONG, CObject*>(ids)),
              (std::vector<LONG>{1, 2, 7, 3}));
    CObject* value = nullptr;
    for (LONG key : {1, 2, 3, 7})
        EXPECT_TRUE(ids.Lookup(key, value)) << key;

    // Every change of the entries counts; looking up does not.
    UINT count = ids.GetChangeCount();
    const auto changed = [&] {
        const UINT now = ids.GetChangeCount();
        return std::exchange(count, now) != now;
    };
    ids.Lookup(2, value);
    EXPECT_FALSE(changed());
    EXPECT_FALSE(ids.RemoveKey(99));
    EXPECT_FALSE(changed());
    ids.SetAt(9, &item);
    EXPECT_TRUE(changed());
    ids[2] = nullptr; // a value replaced
    EXPECT_TRUE(changed());
    EXPECT_TRUE(ids.RemoveKey(9));
    EXPECT_TRUE(changed());
    ids.RemoveAll();
    EXPECT_TRUE(changed());
}

TEST(CollectionMap, EmptiedMapIsANewMapAgain)
{
    // Few entries, many (past a quarter of the buckets), and entries removed
    // and entered again before the map is emptied.
    for (int entries : {3, 300}) {
        CMapStringToString texts;
        texts.InitHashTable(1024);
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < entries; ++i) {
                CString key;
                key.Format("k%d", i);
                texts[key] = key;
            }
            EXPECT_TRUE(texts.RemoveKey("k1"));
            texts["k1"] = "again";
            texts.RemoveAll();
            EXPECT_TRUE(texts.IsEmpty());
            EXPECT_EQ(texts.GetStartPosition(), nullptr);
            CString value;
            EXPECT_FALSE(texts.Lookup("k0", value));
            EXPECT_FALSE(texts.Lookup("k1", value));
        }
        CMapStringToString fresh;
        fresh.InitHashTable(1024);
        for (const char* key : {"a", "ab", "b", "k7", "r"}) {
            texts[key] = key;
            fresh[key] = key;
        }
        EXPECT_EQ(texts.GetHashTableSize(), 1024u);
        EXPECT_EQ((KeysInOrder<CMapStringToString, CString, CString>(texts)),
                  (KeysInOrder<CMapStringToString, CString, CString>(fresh)))
            << entries;
    }
}

TEST(CollectionMap, PointerKeysAndRehash)
{
    int slots[40];
    CMapPtrToPtr map;
    for (int& slot : slots)
        map.SetAt(&slot, &slot + 1);
    // A table resized while it holds entries keeps every entry reachable.
    map.InitHashTable(7);
    EXPECT_EQ(map.GetCount(), 40);
    EXPECT_EQ(map.GetHashTableSize(), 7u);
    int seen = 0;
    for (POSITION pos = map.GetStartPosition(); pos; ++seen) {
        void* key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, static_cast<int*>(key) + 1);
    }
    EXPECT_EQ(seen, 40);
    for (int& slot : slots) {
        void* value = nullptr;
        EXPECT_TRUE(map.Lookup(&slot, value));
        EXPECT_EQ(value, &slot + 1);
    }
}

TEST(CollectionMap, AGrowingTableKeepsEveryEntryReachable)
{
    CMapStringToString texts;
    texts.InitHashTable(7);
    texts.SetGrowing(TRUE);
    for (int i = 0; i < 7; ++i) {
        CString key;
        key.Format("k%d", i);
        texts[key] = key;
    }
    EXPECT_EQ(texts.GetHashTableSize(), 7u) << "one entry a bucket is no reason to grow";
    // The entry that makes the table grow keeps the reference it is given.
    CString& added = texts["k7"];
    added = "after the growth";
    EXPECT_GT(texts.GetHashTableSize(), 7u);
    for (int i = 8; i < 2000; ++i) {
        CString key;
        key.Format("k%d", i);
        texts[key] = key;
    }
    EXPECT_GE(texts.GetHashTableSize(), 1000u);
    for (int i = 0; i < 2000; i += 2)
        EXPECT_TRUE(texts.RemoveKey(CString(std::to_string(i).insert(0, "k").c_str())));
    EXPECT_EQ(texts.GetCount(), 1000);
    CString value;
    for (int i = 0; i < 2000; ++i) {
        const CString key(std::to_string(i).insert(0, "k").c_str());
        EXPECT_EQ(texts.Lookup(key, value) != FALSE, i % 2 == 1) << i;
    }
    EXPECT_TRUE(texts.Lookup("k999", value));
    EXPECT_EQ(value, CString("k999"));
    int walked = 0;
    for (POSITION pos = texts.GetStartPosition(); pos; ++walked) {
        CString key;
        texts.GetNextAssoc(pos, key, value);
    }
    EXPECT_EQ(walked, 1000);

    // A map that does not grow keeps its table.
    CMapStringToString fixed;
    fixed.InitHashTable(7);
    for (int i = 0; i < 100; ++i)
        fixed[CString(std::to_string(i).c_str())] = "x";
    EXPECT_EQ(fixed.GetHashTableSize(), 7u);
}

// ---------------------------------------------------------------------------
// Pointer sets

// The set answers as a node set does, through growth, erasures and slots
// taken again, for addresses that differ only in high bits or only in low
// ones, and for the two addresses it holds apart.
TEST(CollectionPointerSet, AnswersAsANodeSetDoes)
{
    std::vector<const void*> addresses{nullptr, reinterpret_cast<const void*>(~std::uintptr_t{0})};
    for (std::uintptr_t i = 1; i <= 3000; ++i) {
        addresses.push_back(reinterpret_cast<const void*>(i * 16));
        addresses.push_back(reinterpret_cast<const void*>(i << 32));
        addresses.push_back(reinterpret_cast<const void*>(0x10000 + i));
    }
    CPointerSet<void> set;
    std::unordered_set<const void*> model;
    std::uint32_t random = 12345;
    auto next = [&random] { return random = random * 1103515245u + 12345u; };
    for (int step = 0; step < 60000; ++step) {
        const void* address = addresses[(next() >> 8) % addresses.size()];
        switch ((next() >> 16) % 3) {
        case 0: ASSERT_EQ(set.insert(address), model.insert(address).second) << step; break;
        case 1: ASSERT_EQ(set.erase(address), model.erase(address) != 0) << step; break;
        default: ASSERT_EQ(set.contains(address), model.count(address) != 0) << step; break;
        }
        ASSERT_EQ(set.size(), model.size()) << step;
    }
    for (const void* address : addresses)
        EXPECT_EQ(set.count(address), model.count(address));
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(nullptr));
    EXPECT_FALSE(set.contains(addresses[5]));
    EXPECT_TRUE(set.insert(addresses[5]));

    // A small set emptied over and over, tombstones and the two held-apart addresses among its entries.
    CPointerSet<void> small;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(small.insert(addresses[static_cast<std::size_t>(i)])) << round << " " << i;
        EXPECT_TRUE(small.erase(addresses[3]));
        EXPECT_EQ(small.size(), 7u);
        small.clear();
        EXPECT_TRUE(small.empty());
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(small.contains(addresses[static_cast<std::size_t>(i)])) << round << " " << i;
    }
}

// An id set answers as a hashed set of the same ids does, for ids handed
// out after its start, before it, far beyond it and at the ends of the range.
TEST(CollectionIdSet, AnswersAsAHashedSetDoes)
{
    const LONG last = 1000;
    std::vector<LONG> ids{0, -5, last, last + 1, last + 64, last + 65, 0x7FFFFFFF, -0x7FFFFFFF - 1,
                          last + (LONG{1} << 25), last + (LONG{1} << 25) + 1};
    for (LONG i = 1; i <= 500; ++i) {
        ids.push_back(last + i);
        ids.push_back(last - i);
    }
    CIdSet set;
    set.StartAfter(last);
    std::unordered_set<LONG> model;
    std::uint32_t random = 54321;
    auto next = [&random] { return random = random * 1103515245u + 12345u; };
    for (int step = 0; step < 20000; ++step) {
        const LONG id = ids[(next() >> 8) % ids.size()];
        switch ((next() >> 16) % 3) {
        case 0: ASSERT_EQ(set.insert(id), model.insert(id).second) << step; break;
        case 1: ASSERT_EQ(set.erase(id), model.erase(id) != 0) << step; break;
        default: ASSERT_EQ(set.contains(id), model.count(id) != 0) << step; break;
        }
        ASSERT_EQ(set.size(), model.size()) << step;
    }
    set.StartAfter(0);
    EXPECT_TRUE(set.empty());
    for (const LONG id : ids)
        EXPECT_FALSE(set.contains(id)) << id;
}

// ---------------------------------------------------------------------------
// Text indexes

// Which texts an index that folds case takes for one key: ASCII letters in
// either case, nothing else (accented letters keep their case, digits and
// signs stay apart); a key in two parts is the text they make together.
TEST(CollectionTextIndex, FoldedKeysAreTheSameTextInAsciiCaseOnly)
{
    CTextIndex index(TRUE);
    int value = 0;
    index.SetAt(CString("Client.Nom"), &value);
    index.SetAt(CString("\xC9t\xE9"), &value); // Windows-1252 "Été"
    index.SetAt(CString("a\0b", 3), &value);
    struct Case {
        std::string first;
        std::string second;
        bool found;
    } cases[] = {
        {"CLIENT.NOM", "", true},
        {"client.nom", "", true},
        {"cLiEnT.", "nOm", true},
        {"", "Client.Nom", true},
        {"Client.No", "", false},
        {"Client.Nomm", "", false},
        {"Client,Nom", "", false},  // ',' is no '.' whatever the case
        {"\xC9T\xE9", "", true},   // the ASCII letter folds
        {"\xE9t\xE9", "", false},  // an accented one does not
        {std::string("A\0B", 3), "", true},
        {std::string("A\0", 2), "", false},
        {"A", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.Find({c.first, c.second}) != nullptr, c.found) << c.first << "|" << c.second;

    // Without folding the case counts.
    CTextIndex exact;
    exact.SetAt(CString("Client"), &value);
    EXPECT_EQ(exact.Find(CString("Client")), &value);
    EXPECT_EQ(exact.Find(CString("CLIENT")), nullptr);
}

// A key filed whole is found in two parts split anywhere, and the other
// way round, whatever its length (whole words, a word and some bytes, a
// short key), folding case or not.
TEST(CollectionTextIndex, AKeyIsTheTextItsPartsMakeAtEveryLengthAndSplit)
{
    int value = 0;
    for (const BOOL fold : {TRUE, FALSE}) {
        CTextIndex whole(fold);
        CTextIndex parts(fold);
        std::vector<std::string> texts;
        for (std::size_t length = 0; length <= 80; ++length) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>(i % 2 ? 'a' + (length + i) % 26 : '0' + i % 10);
            texts.push_back(text);
            whole.SetAt(std::string_view(texts.back()), &value);
            const std::string_view view(texts.back());
            parts.SetAt({view.substr(0, length / 3), view.substr(length / 3)}, &value);
        }
        for (const std::string& text : texts) {
            const std::string_view view(text);
            for (std::size_t split = 0; split <= text.size(); ++split)
                ASSERT_EQ(whole.Find({view.substr(0, split), view.substr(split)}), &value) << text << "|" << split;
            EXPECT_EQ(parts.Find(view), &value) << text;
        }
    }
}

// The index answers as an ordered map of the folded keys does, through
// growth, replacements, removals, removals of an entry only while it holds
// a value, keys entered again after their removal and emptying; a place
// taken holds its value while other entries come and go. A walk gives every
// entry once, with its key as it was filed, also when each entry it gives
// is removed at once. Room asked ahead changes none of it.
TEST(CollectionTextIndex, AnswersAsAnOrderedMapThroughGrowthAndRemovals)
{
    std::vector<CString> names{CString(), CString("A"), CString("a"), CString("AB"), CString("a\0b", 3),
                               CString(std::string(20000, 'x').c_str()),
                               CString((std::string(20000, 'X') + "y").c_str())};
    for (int i = 0; i < 3000; ++i)
        names.push_back(CString(((i % 2 ? "Name_" : "NAME_") + std::to_string(i)).c_str()));
    const auto folded = [](const CString& text) {
        CString upper = text;
        upper.MakeUpper();
        return upper.Bytes();
    };
    int values[3]{};
    CTextIndex index(TRUE);
    index.Prefetch(CString("none")); // a hint, even before there is a table
    std::map<std::string, void*> model;
    std::map<std::string, std::string> spelling; // the key as first filed
    void** kept = &index.Place(CString("kept"));
    *kept = &values[2];
    std::uint32_t random = 2024;
    auto next = [&random] { return (random = random * 1103515245u + 12345u) >> 8; };
    for (int step = 0; step < 60000; ++step) {
        const CString& name = names[next() % names.size()];
        const std::string key = folded(name);
        void* value = &values[next() % 2];
        index.Prefetch(name); // changes nothing the steps see
        if (step % 15000 == 7) // room asked ahead, removed entries among those held: nothing the steps see either
            index.Reserve(static_cast<std::size_t>(index.GetCount()) + static_cast<std::size_t>(step) / 2);
        switch (next() % 6) {
        case 0:
        case 1:
            ASSERT_EQ(index.SetAt(name, value), model.count(key) ? model[key] : nullptr) << step;
            model[key] = value;
            spelling.emplace(key, name.Bytes());
            break;
        case 2:
            ASSERT_EQ(index.RemoveKey(name) != FALSE, model.erase(key) != 0) << step;
            spelling.erase(key);
            break;
        case 3: {
            const auto found = model.find(key);
            const bool holds = found != model.end() && found->second == value;
            ASSERT_EQ(index.RemoveKeyIfHolds(name, value) != FALSE, holds) << step;
            if (holds) {
                model.erase(found);
                spelling.erase(key);
            }
            break;
        }
        default: {
            const auto found = model.find(key);
            void* held = nullptr;
            ASSERT_EQ(index.Lookup(name, held) != FALSE, found != model.end()) << step;
            if (found != model.end())
                ASSERT_EQ(held, found->second) << step;
        }
        }
        ASSERT_EQ(index.GetCount(), static_cast<int>(model.size()) + 1) << step;
    }
    EXPECT_EQ(*kept, &values[2]);
    EXPECT_EQ(index.Find(CString("KEPT")), &values[2]);
    ASSERT_TRUE(index.RemoveKey(CString("kept")));

    // The walk, each entry removed as soon as it is given.
    std::map<std::string, void*> walked;
    for (POSITION pos = index.GetStartPosition(); pos;) {
        CString key;
        void* value = nullptr;
        index.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key.Bytes(), spelling[folded(key)]);
        EXPECT_TRUE(walked.emplace(folded(key), value).second);
        EXPECT_TRUE(index.RemoveKey(key));
    }
    EXPECT_EQ(walked, model);
    EXPECT_TRUE(index.IsEmpty());
    EXPECT_EQ(index.GetStartPosition(), nullptr);

    // Emptied, it takes entries again.
    index.SetAt(CString("Again"), &values[0]);
    index.RemoveAll();
    EXPECT_EQ(index.GetCount(), 0);
    EXPECT_EQ(index.Find(CString("again")), nullptr);
    EXPECT_EQ(index.SetAt(CString("again"), &values[1]), nullptr);
    EXPECT_EQ(index.Find(CString("AGAIN")), &values[1]);
}

// ---------------------------------------------------------------------------
// Lists

TEST(CollectionList, ChangeCountFollowsEveryEdit)
{
    CStringList list;
    list.AddTail("a");
    const std::function<void()> edits[] = {
        [&] { list.AddTail("b"); },
        [&] { list.AddHead("c"); },
        [&] { list.InsertBefore(list.GetTailPosition(), "d"); },
        [&] { list.InsertAfter(list.GetHeadPosition(), "e"); },
        [&] { list.SetAt(list.GetHeadPosition(), "f"); },
        [&] { list.RemoveAt(list.GetTailPosition()); },
        [&] { list.RemoveHead(); },
        [&] { list.RemoveAll(); },
    };
    for (const auto& edit : edits) {
        const UINT before = list.GetChangeCount();
        edit();
        EXPECT_NE(list.GetChangeCount(), before);
    }
    list.AddTail("g");
    const UINT before = list.GetChangeCount();
    POSITION pos = list.GetHeadPosition();
    list.GetNext(pos);
    list.Find("g");
    list.FindIndex(0);
    EXPECT_EQ(list.GetChangeCount(), before) << "reading changes nothing";
}

TEST(CollectionList, PositionsSurviveEditsWhileIterating)
{
    CStringList list;
    for (const char* s : {"a", "b", "c", "d"})
        list.AddTail(s);

    // Remove "b", insert after "c" and before "a", while walking forward.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION cur = pos;
        const CString s = list.GetNext(pos);
        if (s == "b")
            list.RemoveAt(cur);
        else if (s == "c")
            list.InsertAfter(cur, "c2");
        else if (s == "a")
            list.InsertBefore(cur, "0");
    }
    EXPECT_EQ(Join(list), "0,a,c,c2,d");
    EXPECT_EQ(list.GetCount(), 5);

    // Backwards; removing head and tail moves them.
    std::string reversed;
    for (POSITION pos = list.GetTailPosition(); pos;)
        reversed += list.GetPrev(pos).Bytes();
    EXPECT_EQ(reversed, "dc2ca0");
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(list.GetHead(), CString("a"));
    EXPECT_EQ(list.GetTail(), CString("c2"));
    EXPECT_EQ(list.RemoveHead(), CString("a"));
    EXPECT_EQ(list.RemoveTail(), CString("c2"));
    EXPECT_EQ(list.RemoveHead(), CString("c"));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);

    // Null positions insert at the ends.
    list.InsertAfter(nullptr, "y");
    list.InsertBefore(nullptr, "x");
    list.InsertAfter(list.GetTailPosition(), "z");
    EXPECT_EQ(Join(list), "x,y,z");
}

// The nodes come from blocks the list reuses: a long mix of insertions and
// removals anywhere, emptied now and then, keeps the same elements in the
// same order as a node-per-element list, and every text is freed (leaks are
// the sanitizer's to report).
TEST(CollectionList, ReusedNodesKeepTheOrderOfANodeList)
{
    CStringList list;
    std::list<std::string> model;
    std::uint32_t random = 4321;
    auto next = [&random] { return (random = random * 1103515245u + 12345u) >> 8; };
    // The position of the model's element i in the list.
    auto at = [&list](size_t i) { return list.FindIndex(static_cast<int>(i)); };
    for (int step = 0; step < 20000; ++step) {
        const std::string text = "t" + std::to_string(step);
        const size_t index = model.empty() ? 0 : next() % model.size();
        auto it = std::next(model.begin(), static_cast<long>(index));
        switch (next() % 9) {
        case 0: list.AddHead(text.c_str()); model.push_front(text); break;
        case 1: case 2: list.AddTail(text.c_str()); model.push_back(text); break;
        case 3:
            list.InsertBefore(model.empty() ? nullptr : at(index), text.c_str());
            model.insert(it, text);
            break;
        case 4:
            list.InsertAfter(model.empty() ? nullptr : at(index), text.c_str());
            model.insert(model.empty() ? model.end() : std::next(it), text);
            break;
        case 5: case 6:
            if (!model.empty()) {
                list.RemoveAt(at(index));
                model.erase(it);
            }
            break;
        case 7:
            if (!model.empty()) {
                EXPECT_EQ(list.RemoveHead(), model.front().c_str());
                model.pop_front();
            }
            break;
        default:
            if (next() % 400 == 0) {
                list.RemoveAll();
                model.clear();
            }
            break;
        }
        ASSERT_EQ(list.GetCount(), static_cast<int>(model.size())) << step;
    }
    ASSERT_FALSE(model.empty());
    POSITION pos = list.GetHeadPosition();
    for (const std::string& text : model)
        ASSERT_EQ(list.GetNext(pos), text.c_str());
    EXPECT_EQ(pos, nullptr);
    pos = list.GetTailPosition();
    for (auto it = model.rbegin(); it != model.rend(); ++it)
        ASSERT_EQ(list.GetPrev(pos), it->c_str());
}

// A map's entries come from blocks too: removals and refills keep every
// entry reachable under its key with its own value.
TEST(CollectionMap, ReusedEntriesAnswerAsAStandardMap)
{
    CMapStringToString map;
    map.SetGrowing(TRUE);
    std::map<std::string, std::string> model;
    std::uint32_t random = 99;
    auto next = [&random] { return (random = random * 1103515245u + 12345u) >> 8; };
    for (int step = 0; step < 30000; ++step) {
        const std::string key = "k" + std::to_string(next() % 3000);
        switch (next() % 5) {
        case 0: case 1: {
            const std::string value = "v" + std::to_string(step);
            map.SetAt(key.c_str(), value.c_str());
            model[key] = value;
            break;
        }
        case 2: ASSERT_EQ(map.RemoveKey(key.c_str()), model.erase(key) != 0) << step; break;
        case 3:
            if (next() % 2000 == 0) {
                map.RemoveAll();
                model.clear();
            }
            break;
        default: {
            CString value;
            const auto found = model.find(key);
            ASSERT_EQ(map.Lookup(key.c_str(), value), found != model.end()) << step;
            if (found != model.end())
                ASSERT_EQ(value, found->second.c_str()) << step;
            break;
        }
        }
        ASSERT_EQ(map.GetCount(), static_cast<int>(model.size())) << step;
    }
    for (const auto& [key, value] : model) {
        CString held;
        ASSERT_TRUE(map.Lookup(key.c_str(), held)) << key;
        EXPECT_EQ(held, value.c_str());
    }
}

TEST(CollectionList, FindAndIndex)
{
    CCollItem a, b;
    CObList list;
    const POSITION first = list.AddTail(&a);
    list.AddTail(&b);
    const POSITION third = list.AddTail(&a);

    EXPECT_EQ(list.Find(&a), first);
    EXPECT_EQ(list.Find(&a, first), third);
    EXPECT_EQ(list.Find(&a, third), nullptr);
    EXPECT_EQ(list.Find(nullptr), nullptr);
    EXPECT_EQ(list.FindIndex(2), third);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.SetAt(third, &b);
    EXPECT_EQ(list.GetAt(third), &b);
    EXPECT_EQ(list.GetSize(), 3);

    CStringList texts;
    texts.AddTail("Nom");
    EXPECT_NE(texts.Find("Nom"), nullptr); // texts compare by value
    EXPECT_EQ(texts.Find("nom"), nullptr);
}

TEST(CollectionList, AddListsKeepOrder)
{
    CStringList list, other;
    list.AddTail("m");
    other.AddTail("a");
    other.AddTail("b");
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ(Join(list), "a,b,m,a,b");
    list.AddTail(&list);
    EXPECT_EQ(Join(list), "a,b,m,a,b,a,b,m,a,b");
    list.RemoveAll();
    list.AddTail("p");
    list.AddTail("q");
    list.AddHead(&list);
    EXPECT_EQ(Join(list), "p,q,p,q");
    EXPECT_EQ(list.GetCount(), 4);
}

// ---------------------------------------------------------------------------
// Arrays

TEST(CollectionArray, GrowInsertRemove)
{
    CWordArray a;
    a.SetSize(2);
    EXPECT_EQ(Join(a), "0,0");
    a[0] = 1;
    a.SetAt(1, 2);
    a.SetAtGrow(4, 5); // the gap is zero
    EXPECT_EQ(Join(a), "1,2,0,0,5");
    EXPECT_EQ(a.GetUpperBound(), 4);

    a.InsertAt(1, 9, 2);
    EXPECT_EQ(Join(a), "1,9,9,2,0,0,5");
    a.RemoveAt(2, 3);
    EXPECT_EQ(Join(a), "1,9,0,5");
    a.InsertAt(6, 7); // beyond the end
    EXPECT_EQ(Join(a), "1,9,0,5,0,0,7");
    a.SetSize(3);
    EXPECT_EQ(Join(a), "1,9,0");
    a.SetSize(4);
    EXPECT_EQ(Join(a), "1,9,0,0");

    EXPECT_EQ(a.Append(a), 4);
    EXPECT_EQ(Join(a), "1,9,0,0,1,9,0,0");
    a.RemoveAll();
    a.Add(1);
    a.Add(2);
    a.InsertAt(1, &a);
    EXPECT_EQ(Join(a), "1,1,2,2");

    CWordArray b;
    b.Add(8);
    b.Copy(a);
    EXPECT_EQ(Join(b), "1,1,2,2");
    EXPECT_EQ(b.Add(3), 4);

    // Adding an element of the array itself while it grows.
    CStringArray texts;
    texts.Add("x");
    for (int i = 0; i < 20; ++i)
        texts.Add(texts[0]);
    texts.SetAtGrow(40, texts[1]);
    EXPECT_EQ(texts[20], CString("x"));
    EXPECT_EQ(texts[40], CString("x"));
    EXPECT_EQ(texts[39], CString());
}

TEST(CollectionArray, DerivedArrayArchivesItsOwnWay)
{
    // Later code derives from the archived arrays and replaces their form.
    class CLongArray : public CDWordArray {
    public:
        void Serialize(CArchive& ar) override
        {
            ar << static_cast<DWORD>(GetSize());
            for (int i = 0; i < GetSize(); ++i)
                ar << GetAt(i);
        }
    };
    CLongArray a;
    a.Add(3);
    EXPECT_EQ(StoreHex(a), "01 00 00 00 03 00 00 00");
}

// Objects of a class kept in blocks: each keeps its own place whatever the
// order they come and go in, blocks emptied serve again, and a derived class
// of another size goes to the general allocator.
class CPooledItem {
    VR_DECLARE_FIXED_ALLOC(CPooledItem)
public:
    explicit CPooledItem(int value) : m_value(value) {}
    virtual ~CPooledItem() = default;
    int m_value;
    char m_padding[52] = {};
};
VR_IMPLEMENT_FIXED_ALLOC(CPooledItem)

class CLargerPooledItem : public CPooledItem {
public:
    explicit CLargerPooledItem(int value) : CPooledItem(value) {}
    std::string m_more = std::string(40, 'x');
};

TEST(FixedAlloc, ObjectsKeepTheirPlacesWhateverTheOrderTheyGoIn)
{
    std::vector<std::unique_ptr<CPooledItem>> items;
    for (int round = 0; round < 3; ++round) {
        for (int i = static_cast<int>(items.size()); i < 5000; ++i)
            items.push_back(i % 97 == 0 ? std::make_unique<CLargerPooledItem>(i) : std::make_unique<CPooledItem>(i));
        std::unordered_set<const void*> places;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_TRUE(places.insert(items[i].get()).second);
            items[i]->m_value = static_cast<int>(i);
        }
        // Every third goes, in a scattered order; the rest keep their values.
        std::vector<std::unique_ptr<CPooledItem>> kept;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::size_t at = (i * 7919) % items.size();
            if (at % 3 != 0)
                kept.push_back(std::move(items[at]));
        }
        items.clear();
        for (auto& item : kept)
            if (item)
                items.push_back(std::move(item));
        for (const auto& item : items)
            EXPECT_NE(item->m_value % 3, 0);
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->m_value = static_cast<int>(i);
        for (std::size_t i = 0; i < items.size(); ++i)
            ASSERT_EQ(items[i]->m_value, static_cast<int>(i));
    }
    items.clear();
    auto again = std::make_unique<CPooledItem>(7);
    EXPECT_EQ(again->m_value, 7);
}
