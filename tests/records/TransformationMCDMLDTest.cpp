// The generation options kept in a conceptual model file, and the object's
// sharing between the conceptual and the logical model.

#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "records/TransformationMCDMLD.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Store(CTransformationMCDMLD& settings, WORD fileVersion)
{
    CMessageDoc doc;
    doc.SetFileVersion(fileVersion);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.AttachArchive(ar);
        settings.Serialize(ar);
    }
    return file.Detach();
}

// Reads and tells how many bytes were left.
DWORD Load(CTransformationMCDMLD& settings, Bytes bytes, WORD fileVersion)
{
    bytes.push_back(0xEE); // what follows in the model file
    CMessageDoc doc;
    doc.SetFileVersion(fileVersion);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    settings.Serialize(ar);
    return ar.BytesRemaining();
}

std::string Words(int count, const std::string& word)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " " + word;
    return text;
}

// The defaults as written: seven switches, the dating attribute, the
// reserved word, an empty target, no index threshold, the multi-valued
// threshold, four switches, then 31 words with words 6 and 7 set.
const std::string kDefaults = "01 00 01 00 01 00 01 00 00 00 01 00 01 00 0A 44 41 54 45 5F 48 49 53 54 4F 00 00 00 "
                               "00 00 00 00 05 00 01 00 01 00 01 00 01 00 1F 00"
    + Words(6, "00 00") + Words(2, "01 00") + Words(23, "00 00");

} // namespace

TEST(TransformationSettings, DefaultsAndRoundTrip)
{
    CTransformationMCDMLD defaults;
    EXPECT_EQ(vtest::Hex(Store(defaults, 142)), kDefaults);

    CTransformationMCDMLD changed;
    changed.keepChanges = 0;
    changed.tableForOptionalLinks = 1;
    changed.datingAttributeName = "DATE_MAJ";
    changed.targetPath = "C:\\Modèles\\Gestion.mlr";
    changed.indexThreshold = 70000;
    changed.multivaluedThreshold = 9;
    changed.transformExternalViews = 0;
    changed.updatedCharacteristics[30] = 1;
    changed.searchByName = 1; // not stored
    const Bytes written = Store(changed, 142);
    // An earlier version holds only the fields its readers know: version 100
    // ends before the external-views word and the characteristics (count, 31 words).
    EXPECT_EQ(Store(changed, 100), Bytes(written.begin(), written.end() - 2 - (2 + 2 * 31)));

    CTransformationMCDMLD read;
    EXPECT_EQ(Load(read, written, 142), 1u);
    EXPECT_EQ(read.keepChanges, 0);
    EXPECT_EQ(read.tableForOptionalLinks, 1);
    EXPECT_EQ(read.datingAttributeName, "DATE_MAJ");
    EXPECT_EQ(read.targetPath, "C:\\Modèles\\Gestion.mlr");
    EXPECT_EQ(read.indexThreshold, 70000u);
    EXPECT_EQ(read.multivaluedThreshold, 9);
    EXPECT_EQ(read.transformExternalViews, 0);
    EXPECT_EQ(read.updatedCharacteristics[30], 1);
    EXPECT_EQ(read.searchByName, 0);
    EXPECT_EQ(Store(read, 142), written);
}

TEST(TransformationSettings, OlderFilesKeepTheDefaultsOfMissingFields)
{
    CTransformationMCDMLD changed;
    changed.transformExternalViews = 0;
    for (int i = 0; i < CTransformationMCDMLD::kCharacteristicCount; ++i)
        changed.updatedCharacteristics[i] = 1;
    const Bytes all = Store(changed, 142);
    const Bytes withoutArray(all.begin(), all.end() - 64);      // count word and 31 words
    const Bytes withoutViews(withoutArray.begin(), withoutArray.end() - 2);

    struct Case {
        WORD version;
        Bytes bytes;
        int externalViews;
        WORD word0, word6;
    } const cases[] = {
        {102, withoutViews, 1, 0, 1},
        {103, withoutArray, 0, 0, 1},
        {113, withoutArray, 0, 0, 1},
        {114, all, 0, 1, 1},
    };
    for (const Case& c : cases) {
        CTransformationMCDMLD read;
        EXPECT_EQ(Load(read, c.bytes, c.version), 1u) << c.version;
        EXPECT_EQ(read.transformExternalViews, c.externalViews) << c.version;
        ASSERT_EQ(read.updatedCharacteristics.GetSize(), 31) << c.version;
        EXPECT_EQ(read.updatedCharacteristics[0], c.word0) << c.version;
        EXPECT_EQ(read.updatedCharacteristics[6], c.word6) << c.version;
    }

    // A stored array of 20 words is extended with zeros.
    Bytes shortArray(all.begin(), all.end() - 64);
    shortArray.insert(shortArray.end(), {20, 0});
    for (int i = 0; i < 20; ++i)
        shortArray.insert(shortArray.end(), {1, 0});
    CTransformationMCDMLD read;
    EXPECT_EQ(Load(read, shortArray, 142), 1u);
    ASSERT_EQ(read.updatedCharacteristics.GetSize(), 31);
    EXPECT_EQ(read.updatedCharacteristics[19], 1);
    EXPECT_EQ(read.updatedCharacteristics[20], 0);
    EXPECT_EQ(read.updatedCharacteristics[30], 0);

    // 16-bit words are read zero-extended.
    Bytes negative = all;
    negative[0] = negative[1] = 0xFF;
    EXPECT_EQ(Load(read, negative, 142), 1u);
    EXPECT_EQ(read.keepChanges, 0xFFFF);
}

// A record archived alone follows the archive's own version: the current one
// unless the archive is told another, with no model document behind it.
TEST(TransformationSettings, WithoutAModelTheArchiveVersionRules)
{
    CTransformationMCDMLD changed;
    changed.transformExternalViews = 0;
    changed.updatedCharacteristics[30] = 1;
    auto storeAlone = [&](WORD version) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            if (version)
                ar.SetFileVersion(version);
            changed.Serialize(ar);
        }
        return file.Detach();
    };
    EXPECT_EQ(storeAlone(0), Store(changed, CMessageDoc::kCurrentFileVersion));
    EXPECT_EQ(storeAlone(100), Store(changed, 100));
    EXPECT_NE(storeAlone(100), storeAlone(0));
}

TEST(TransformationSettings, TheLastOfTwoDocumentsDeletesTheSharedObject)
{
    CMessageDoc conceptual, logical;
    auto* shared = new CTransformationMCDMLD;
    shared->sourceDocument = &conceptual;
    shared->targetDocument = &logical;
    CTransformationMCDMLD* conceptualLink = shared;
    CTransformationMCDMLD* logicalLink = shared;

    CTransformationMCDMLD::Release(logicalLink, &logical); // the logical model closes first
    EXPECT_EQ(logicalLink, nullptr);
    EXPECT_EQ(shared->sourceDocument, &conceptual);
    EXPECT_EQ(shared->targetDocument, nullptr);
    EXPECT_EQ(shared->keepChanges, 1); // the options stay with the conceptual model
    CTransformationMCDMLD::Release(conceptualLink, &conceptual); // deleted (checked by the sanitizer builds)
    EXPECT_EQ(conceptualLink, nullptr);

    CTransformationMCDMLD* nothing = nullptr;
    CTransformationMCDMLD::Release(nothing, &conceptual);
}
