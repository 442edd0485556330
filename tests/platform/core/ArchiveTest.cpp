/*
 * Writes values and objects to memory or to a file through CArchive, compares the exact bytes,
 * then reads them back. Store and StoredHex produce the bytes, and ExpectArchiveError feeds
 * damaged ones to a reader and checks the cause of the exception. Three small serial classes
 * supply the objects: one with a number as its body, one with no body, and one with a schema other
 * than 0. Classes and objects share one numbering that starts at 1 and grows in the order of
 * writing, so a reader must take things in the same order for references to resolve.
 */
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small archived class: a number and an optional reference to another node.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    // Needed by the serial macros: the reader creates the object without arguments, and Serialize
    // then fills it.
    CTestNode() = default;
    explicit CTestNode(LONG value) : m_value(value) {}
    // The body is this one number, 4 bytes in the file. Both branches must keep the same width and
    // order.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    LONG m_value = 0;
};
IMPLEMENT_SERIAL(CTestNode, CObject, 0)

class CTestOther : public CObject {
    // Without a Serialize of its own this class adds no body bytes, so its objects are stored as
    // tags only.
    DECLARE_SERIAL(CTestOther)
};
IMPLEMENT_SERIAL(CTestOther, CObject, 0)

// Registered with schema 3, to meet files that say otherwise.
class CTestSchema3 : public CObject {
    DECLARE_SERIAL(CTestSchema3)
};
IMPLEMENT_SERIAL(CTestSchema3, CObject, 3)

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Values wait in the archive's buffer until Close, so the file's bytes may be taken only
        // after it.
        ar.Close();
    }
    return file.Data();
}

std::string StoredHex(const std::function<void(CArchive&)>& write) { return vtest::Hex(Store(write)); }

// Runs the read on the bytes and passes only if a CArchiveException with this cause comes out.
// FAIL returns from the function it stands in, which is why this is a void function.
template <class T>
void ExpectArchiveError(std::vector<BYTE> bytes, int cause, const std::function<void(CArchive&)>& read)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, cause);
    }
}

} // namespace

TEST(Archive, TextLengthPrefixes)
{
    struct Case { DWORD length; std::string prefix; };
    // Up to 254 the length is one byte. From 255 to 0xFFFD it is FF and two bytes, and from 0xFFFE
    // on it is FF FF FF and four bytes. The cases stand on both sides of these limits.
    const Case cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF 00"},
        {0xFFFD, "FF FD FF"},
        {0xFFFE, "FF FF FF FE FF 00 00"},
        {0x10000, "FF FF FF 00 00 01 00"},
    };
    for (const auto& c : cases) {
        const CString text('x', static_cast<int>(c.length));
        const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << text; });
        // Two digits and a space for each byte, with no space at the end: "FF FF 00" has 8
        // characters, and (8 + 1) / 3 = 3 bytes.
        const size_t prefixLength = (c.prefix.size() + 1) / 3;
        // Must stop the test on failure, since the next line takes iterators up to the prefix
        // length.
        ASSERT_EQ(bytes.size(), prefixLength + c.length) << c.length;
        EXPECT_EQ(vtest::Hex({bytes.begin(), bytes.begin() + static_cast<long>(prefixLength)}), c.prefix) << c.length;

        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, text) << c.length;
        EXPECT_EQ(ar.BytesRemaining(), 0u);
    }
    // Characters travel as their Windows-1252 bytes.
    EXPECT_EQ(StoredHex([](CArchive& ar) { ar << CString("Générer"); }), "07 47 E9 6E E9 72 65 72");
}

TEST(Archive, NumbersAreLittleEndian)
{
    EXPECT_EQ(StoredHex([](CArchive& ar) {
                  ar << BYTE{0x12} << WORD{0x3456} << LONG{-2} << DWORD{0x89ABCDEF} << 1.5f;
                  // A count below 0xFFFF takes two bytes, here FE FF. 0xFFFF itself serves as the
                  // mark for the long form, so it is written as FF FF followed by the four bytes
                  // FF FF 00 00.
                  ar.WriteCount(0xFFFE);
                  ar.WriteCount(0xFFFF);
              }),
              "12 56 34 FE FF FF FF EF CD AB 89 00 00 C0 3F FE FF FF FF FF FF 00 00");
}

// Numbers and texts read from the buffer in place, and those that straddle
// its end, come back as they were written.
TEST(Archive, ValuesAcrossTheBufferComeBackWhole)
{
    // Lengths run from 0 to 39, so a record takes 8 to 47 bytes and values of different widths
    // fall on different offsets in the buffer.
    auto text = [](int i) { return CString(static_cast<char>('a' + i % 26), i % 40); };
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        for (int i = 0; i < 3000; ++i)
            ar << static_cast<BYTE>(i) << static_cast<WORD>(i * 7) << static_cast<DWORD>(i * 100003) << text(i);
    });
    // Ensures that the data is long enough for the buffer to be refilled several times; the 3000
    // records come to 82500 bytes.
    ASSERT_GT(bytes.size(), 3u * 4096);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    for (int i = 0; i < 3000; ++i) {
        BYTE b = 0;
        WORD w = 0;
        DWORD d = 0;
        CString t;
        ar >> b >> w >> d >> t;
        ASSERT_EQ(b, static_cast<BYTE>(i)) << i;
        ASSERT_EQ(w, static_cast<WORD>(i * 7)) << i;
        ASSERT_EQ(d, static_cast<DWORD>(i * 100003)) << i;
        ASSERT_EQ(t, text(i)) << i;
    }
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

TEST(Archive, ObjectReferenceForms)
{
    CTestNode a(1), b(2);
    const std::string hex = StoredHex([&](CArchive& ar) {
        ar.WriteObject(nullptr);
        ar.WriteObject(&a); // new class (index 1), object index 2
        ar.WriteObject(&b); // known class: 0x8001, object index 3
        ar.WriteObject(&a); // back-reference to object 2
    });
    // The new class is written as FF FF, schema, name length and name. The known class is 0x8000
    // plus its index 1, and the repeated object is its bare index 2. Numbers are stored low byte
    // first, hence 01 80 and 02 00.
    EXPECT_EQ(hex,
              "00 00 "
              "FF FF 00 00 09 00 43 54 65 73 74 4E 6F 64 65 01 00 00 00 "
              "01 80 02 00 00 00 "
              "02 00");

    CMemFile file(Store([&](CArchive& ar) {
        ar.WriteObject(nullptr);
        ar.WriteObject(&a);
        ar.WriteObject(&b);
        ar.WriteObject(&a);
    }));
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestNode)), nullptr);
    auto* ra = ar.ReadObjectOf<CTestNode>();
    auto* rb = ar.ReadObjectOf<CTestNode>();
    // The back-reference yields the same pointer and no second copy, so there are only two objects
    // to delete.
    EXPECT_EQ(ar.ReadObjectOf<CTestNode>(), ra);
    EXPECT_EQ(ra->m_value, 1);
    EXPECT_EQ(rb->m_value, 2);
    delete ra;
    delete rb;
}

TEST(Archive, AReferenceToAnObjectTheReaderDeletedIsRefused)
{
    CTestNode a(1);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&a);
    });
    ExpectArchiveError<CTestNode>(bytes, CArchiveException::badIndex, [](CArchive& ar) {
        CObject* first = ar.ReadObject(RUNTIME_CLASS(CTestNode));
        // The second reference is stored as index 2, whose object is about to be deleted.
        // Forgetting it first makes the reader raise badIndex where it would otherwise hand out a
        // dangling pointer.
        ar.ForgetObject(first);
        delete first;
        ar.ReadObject(RUNTIME_CLASS(CTestNode));
    });
}

TEST(Archive, LongFormsPastIndex0x7FFE)
{
    // Class 1 and objects 2..0x7FFE fill the short range.
    std::vector<std::unique_ptr<CTestNode>> nodes;
    // The value stored in a node equals its object index, so the node at position k in the vector
    // holds k + 2.
    for (int i = 2; i <= 0x7FFE; ++i)
        nodes.push_back(std::make_unique<CTestNode>(i));
    CTestOther other1, other2;
    std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        for (auto& n : nodes)
            ar.WriteObject(n.get());
        ar.WriteObject(nodes.back().get()); // object 0x7FFE: short form
        ar.WriteObject(&other1);            // new class takes 0x7FFF, object 0x8000
        ar.WriteObject(&other2);            // class 0x7FFF: long class form
        ar.WriteObject(&other1);            // object 0x8000: long object form
    });
    // The last 30 bytes cover the four final writes: 2 for the short reference, 16 for the new
    // class, 6 for the long class form and 6 for the long object form. The long forms are the mark
    // 0x7FFF and a four-byte index, with the top bit set for a class.
    const std::string tail = vtest::Hex({bytes.end() - 30, bytes.end()});
    EXPECT_EQ(tail,
              "FE 7F "
              "FF FF 00 00 0A 00 43 54 65 73 74 4F 74 68 65 72 "
              "FF 7F FF 7F 00 80 "
              "FF 7F 00 80 00 00");

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::vector<std::unique_ptr<CObject>> owned;
    for (size_t i = 0; i < nodes.size(); ++i)
        owned.emplace_back(ar.ReadObjectOf<CTestNode>());
    // Compared but not added to the owners, since the last node already has one and would be
    // deleted twice.
    EXPECT_EQ(ar.ReadObjectOf<CTestNode>(), owned.back().get());
    CObject* o1 = ar.ReadObjectOf<CTestOther>();
    CObject* o2 = ar.ReadObjectOf<CTestOther>();
    EXPECT_NE(o1, o2);
    EXPECT_EQ(ar.ReadObjectOf<CTestOther>(), o1);
    EXPECT_EQ(static_cast<CTestNode*>(owned[100].get())->m_value, 102);
    delete o1;
    delete o2;
}

TEST(Archive, ResetStartsTheNumberingAgain)
{
    CTestNode a(7);
    const std::string hex = StoredHex([&](CArchive& ar) {
        ar.WriteObject(&a);
        // Classes are forgotten along with objects, so the class name is written a second time as
        // well.
        ar.ResetObjectTable();
        ar.WriteObject(&a); // written in full again, not as a back-reference
    });
    const std::string one = "FF FF 00 00 09 00 43 54 65 73 74 4E 6F 64 65 07 00 00 00";
    EXPECT_EQ(hex, one + " " + one);
}

TEST(Archive, CorruptInputRaisesTheCause)
{
    // 19 bytes: FF FF, the schema at 2, the name length at 4, the name from 6 to 14, and the value
    // in the last four. The changes below rely on these offsets.
    const std::vector<BYTE> good = Store([](CArchive& ar) {
        CTestNode n(5);
        ar.WriteObject(&n);
    });
    auto readNode = [](CArchive& ar) { delete ar.ReadObjectOf<CTestNode>(); };

    // Unknown class name.
    std::vector<BYTE> unknown = good;
    unknown[6] = 'X';
    ExpectArchiveError<CTestNode>(unknown, CArchiveException::badClass, readNode);
    // Schema different from the class's own.
    std::vector<BYTE> schema = good;
    schema[2] = 1;
    ExpectArchiveError<CTestNode>(schema, CArchiveException::badSchema, readNode);
    // Back-reference past the table, and a class reference to nothing.
    ExpectArchiveError<CTestNode>({0x05, 0x00}, CArchiveException::badIndex, readNode);
    // 0x8001 names class 1 while the table is still empty. The next case does the same in the long
    // form, with class 9.
    ExpectArchiveError<CTestNode>({0x01, 0x80}, CArchiveException::badIndex, readNode);
    ExpectArchiveError<CTestNode>({0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}, CArchiveException::badIndex, readNode);
    // Truncated at every possible point.
    for (size_t n = 0; n < good.size(); ++n)
        ExpectArchiveError<CTestNode>({good.begin(), good.begin() + static_cast<long>(n)},
                                      CArchiveException::endOfFile, readNode);
    // An object of another class than the reader expects.
    ExpectArchiveError<CTestNode>(good, CArchiveException::badClass,
                                  [](CArchive& ar) { delete ar.ReadObjectOf<CTestOther>(); });
    // A class name longer than 63 characters.
    ExpectArchiveError<CTestNode>({0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00}, CArchiveException::badClass, readNode);
    // A class known under that name but with another schema.
    std::vector<BYTE> s3 = Store([](CArchive& ar) {
        CTestSchema3 o;
        ar.WriteObject(&o);
    });
    // Position 2 is the low byte of the schema, 3 as stored; the name still matches the registered
    // class.
    s3[2] = 0;
    ExpectArchiveError<CTestNode>(s3, CArchiveException::badSchema,
                                  [](CArchive& ar) { delete ar.ReadObjectOf<CTestSchema3>(); });
    // A text longer than the rest of the input: refused before any allocation.
    ExpectArchiveError<CTestNode>({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, CArchiveException::endOfFile,
                                  [](CArchive& ar) {
                                      CString s;
                                      // The prefix announces 0x7FFFFFFF characters and a single
                                      // byte follows.
                                      ar >> s;
                                  });
}

TEST(Archive, FlushLeavesTheFileAtTheBytesConsumed)
{
    // Two archives one after the other on the same file, as library files do.
    vtest::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("two.bin"));
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive first(&file, CArchive::store);
        first << CString("one") << DWORD{1};
        first.Close();
        CArchive second(&file, CArchive::store);
        second << CString("two");
        second.Close();
    }
    CFile file(path, CFile::modeRead);
    CString s;
    DWORD n = 0;
    {
        CArchive first(&file, CArchive::load);
        first >> s >> n;
        // The archive reads ahead into its buffer, so Close has to move the file back to the first
        // byte not consumed. Otherwise the second archive would start too far on.
        first.Close();
    }
    // "one" takes 1 + 3 bytes and the number 4, which makes 8.
    EXPECT_EQ(file.GetPosition(), 8u);
    CArchive second(&file, CArchive::load);
    second >> s;
    EXPECT_EQ(s, CString("two"));
    EXPECT_EQ(n, 1u);
}
