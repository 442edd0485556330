/*
 * Checks what a model object gets from its base class: modification marks, an ID and document on
 * registration, archiving of the ID by file version, and cloning. A small derived class stands for
 * the model classes, and each test gives it a fresh document, since marks, IDs and file version
 * all depend on one.
 */
#include "document/MessageDoc.h"
#include "foundation/VRObject.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

namespace {

// A model object with one setter, as every model class writes them.
class CTestItem : public CVRObject {
    DECLARE_SERIAL(CTestItem)
public:
    void SetValue(int value)
    {
        // Marks the object and its document only while an undo block is open; the value changes
        // either way.
        PrepareModify();
        m_value = value;
    }
    int m_value = 0;
};
IMPLEMENT_SERIAL(CTestItem, CVRObject, 0)

} // namespace

TEST(VRObject, SettersMarkOnlyInsideAnUndoBlock)
{
    CMessageDoc doc;
    auto* item = new CTestItem;
    doc.AddObject(item);
    // Clears any mark left by the registration, so that the checks below see the setter alone.
    doc.SetModifiedFlag(FALSE);

    item->SetValue(1);
    EXPECT_EQ(item->m_value, 1);
    EXPECT_FALSE(item->IsModified());
    EXPECT_FALSE(doc.IsModified());

    doc.BeginUndo(100);
    item->SetValue(2);
    doc.EndUndo(100);
    EXPECT_TRUE(item->IsModified());
    EXPECT_TRUE(doc.IsModified());

    // Clearing the object's flag leaves the document as it is.
    item->SetModified(FALSE);
    EXPECT_TRUE(doc.IsModified());
}

TEST(VRObject, RegistrationGivesIdsFromOneAndKeepsExistingOnes)
{
    CMessageDoc doc;
    auto* a = new CTestItem;
    auto* b = new CTestItem;
    auto* kept = new CTestItem;
    kept->SetId(40);
    doc.AddObject(a);
    // Its ID of 40 does not move the numbering: b, added next, still gets 2.
    doc.AddObject(kept);
    doc.AddObject(b);
    EXPECT_EQ(a->GetId(), 1);
    EXPECT_EQ(b->GetId(), 2);
    EXPECT_EQ(kept->GetId(), 40);
    EXPECT_EQ(b->GetDocument(), &doc);
}

TEST(VRObject, IdIsArchivedFromVersion100)
{
    CMessageDoc doc;
    CTestItem item;
    item.SetId(0x01020304);
    CMemFile file;
    {
        // The inner scope closes the archive, which flushes its buffer into the file before Data()
        // is read.
        CArchive ar(&file, CArchive::store);
        doc.AttachArchive(ar);
        item.Serialize(ar);
    }
    ASSERT_EQ(file.Data(), (std::vector<BYTE>{0x04, 0x03, 0x02, 0x01}));

    // 100 and 99 sit on either side of the limit. At 99 the ID stays 0 and its four bytes remain
    // unread.
    for (WORD version : {WORD{142}, WORD{100}, WORD{99}}) {
        doc.SetFileVersion(version);
        CMemFile in(file.Data());
        CArchive ar(&in, CArchive::load);
        doc.AttachArchive(ar);
        CTestItem back;
        back.Serialize(ar);
        // The document comes from the archive, whatever the version.
        EXPECT_EQ(back.GetDocument(), &doc);
        EXPECT_EQ(back.GetId(), version >= 100 ? 0x01020304 : 0) << version;
        EXPECT_EQ(ar.BytesRemaining(), version >= 100 ? 0u : 4u);
    }
}

TEST(VRObject, CloneCopiesDocumentAndIdWhateverTheIdentityFlag)
{
    CMessageDoc doc;
    auto* item = new CTestItem;
    doc.AddObject(item);
    for (BOOL identity : {TRUE, FALSE}) {
        CVRObject* copy = nullptr;
        item->Clone(&copy, 0, 0, identity);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetId(), item->GetId());
        EXPECT_EQ(copy->GetDocument(), &doc);
        // The copy belongs to the caller.
        delete copy;
    }
    EXPECT_EQ(item->EchoCode(77, 5), 77);
    EXPECT_EQ(item->DeleteDependents(3), 3);
}
