// The tag in front of each archived class part: what storing writes, what
// loading accepts and where it leaves the stream, and the peek of a derived
// part that added its tag after files held its base's.

#include "forms/script/ObjectArchiveTag.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An object reporting a given runtime class name, as the tag hashes it; not
// registered, so it clashes with no real class of that name.
class CNamedOb : public CObject {
public:
    explicit CNamedOb(const char* name)
        : m_class{name, sizeof(CNamedOb), 0xFFFF, nullptr, &CObject::classCObject}
    {
    }
    const CRuntimeClass* GetRuntimeClass() const override { return &m_class; }

private:
    CRuntimeClass m_class;
};

std::vector<BYTE> Store(int version, DWORD field)
{
    CNamedOb ob("CRectOb");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ObjectArchiveTag tag(ar, &ob, version);
        tag.Write();
        EXPECT_EQ(tag.GetVersion(), ObjectArchiveTag::kNotRead);
        ar << field;
        ar.Close();
    }
    return file.Data();
}

} // namespace

TEST(ObjectArchiveTag, WritesMarkAndLowByteOfVersionBeforeFields)
{
    EXPECT_EQ(Store(9, 0x44332211u), (std::vector<BYTE>{0x09, 0xCD, 0xCD, 0xBA, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(Store(0x163, 0), (std::vector<BYTE>{0x63, 0xCD, 0xCD, 0xBA, 0, 0, 0, 0}));
}

TEST(ObjectArchiveTag, HashOfClassName)
{
    EXPECT_EQ(ObjectArchiveTag::HashClassName("CHyperOb"), 0x000B7C00u);
    EXPECT_EQ(ObjectArchiveTag::HashClassName(""), 0u);
    // Bytes above 127 count as negative.
    EXPECT_EQ(ObjectArchiveTag::HashClassName("\xE9"), static_cast<DWORD>(-23 * 256));
}

TEST(ObjectArchiveTag, ReadsTagOrLeavesTheStreamInPlace)
{
    struct Case {
        const char* what;
        const char* className;
        std::vector<BYTE> afterPrefix; // bytes after one byte already read
        BOOL found;
        int version;
    };
    const Case cases[] = {
        {"mark", "CRectOb", {0x05, 0xCD, 0xCD, 0xBA, 0x11, 0x22}, TRUE, 5},
        {"mark, version 0", "CRectOb", {0x00, 0xCD, 0xCD, 0xBA}, TRUE, 0},
        {"hash of the class", "CHyperOb", {0x03, 0x7C, 0x0B, 0x00, 0x11}, TRUE, 3},
        {"hash of another class", "CRectOb", {0x03, 0x7C, 0x0B, 0x00, 0x11}, FALSE, -1},
        {"mark's bytes shifted", "CRectOb", {0xCD, 0xCD, 0xBA, 0x05}, FALSE, -1},
        {"other word", "CHyperOb", {0x01, 0x02, 0x03, 0x04, 0x05}, FALSE, -1},
        {"3 bytes left", "CRectOb", {0xCD, 0xCD, 0xBA}, FALSE, -1},
        {"2 bytes left", "CRectOb", {0xCD, 0xBA}, FALSE, -1},
        {"1 byte left", "CRectOb", {0xBA}, FALSE, -1},
        {"nothing left", "CRectOb", {}, FALSE, -1},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes{0xAA};
        bytes.insert(bytes.end(), c.afterPrefix.begin(), c.afterPrefix.end());
        CNamedOb ob(c.className);
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        BYTE prefix = 0;
        ar >> prefix; // the archive reads ahead: the tag must not lose those bytes
        ObjectArchiveTag tag(ar, &ob, 7);
        EXPECT_EQ(tag.GetVersion(), ObjectArchiveTag::kNotRead) << c.what;
        EXPECT_EQ(tag.Read(), c.found) << c.what;
        EXPECT_EQ(tag.GetVersion(), c.version) << c.what;
        // What follows is exactly what the tag did not consume.
        const size_t consumed = c.found ? 4 : 0;
        std::vector<BYTE> rest(c.afterPrefix.size() - consumed);
        ar.ReadExact(rest.data(), static_cast<UINT>(rest.size()));
        EXPECT_EQ(rest, std::vector<BYTE>(c.afterPrefix.begin() + consumed, c.afterPrefix.end())) << c.what;
        EXPECT_EQ(ar.BytesRemaining(), 0u) << c.what;
    }
}

TEST(ObjectArchiveTag, DerivedPartPeeksForItsOwnTag)
{
    // A derived part writes version 99 ahead of its base's part; files from
    // before that carry the base's tag (or none) first.
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int derivedFound;
        BOOL predatesDerivedTag;
        int baseFound;
    };
    const Case cases[] = {
        {"both tags", {0x63, 0xCD, 0xCD, 0xBA, 0x04, 0xCD, 0xCD, 0xBA, 0x11, 0x22, 0x33, 0x44}, 99, FALSE, 4},
        {"derived tag, untagged base", {0x63, 0xCD, 0xCD, 0xBA, 0x11, 0x22, 0x33, 0x44}, 99, FALSE, -1},
        {"base tag only", {0x04, 0xCD, 0xCD, 0xBA, 0x11, 0x22, 0x33, 0x44}, 4, TRUE, 4},
        {"base tag 98 only", {0x62, 0xCD, 0xCD, 0xBA, 0x11, 0x22, 0x33, 0x44}, 98, TRUE, 98},
        {"no tag at all", {0x11, 0x22, 0x33, 0x44}, -1, TRUE, -1},
    };
    for (const Case& c : cases) {
        CNamedOb ob("CHyperDrawOb");
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        ObjectArchiveTag derived(ar, &ob, 99);
        const BOOL found = derived.Read();
        EXPECT_EQ(derived.GetVersion(), c.derivedFound) << c.what;
        const BOOL predates = !found || derived.GetVersion() <= 98;
        if (found && predates)
            derived.Unread();
        EXPECT_EQ(predates, c.predatesDerivedTag) << c.what;
        ObjectArchiveTag base(ar, &ob, 4);
        base.Read();
        EXPECT_EQ(base.GetVersion(), c.baseFound) << c.what;
        DWORD field = 0;
        ar >> field;
        EXPECT_EQ(field, 0x44332211u) << c.what;
        EXPECT_EQ(ar.BytesRemaining(), 0u) << c.what;
    }
}
