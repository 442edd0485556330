// The form kit's settings record as the program starts: its values, and
// directories that name nothing until the program sets them.

#include "forms/script/HyperSettings.h"

#include <gtest/gtest.h>

TEST(HyperSettings, AFreshRecordHoldsItsDefaultsAndEmptyDirectories)
{
    // A record of its own, because the shared one may have been changed by other tests in the same
    // process.
    const CHyperSettings fresh;
    for (const CString* directory : {&fresh.m_strWorkingDirectory, &fresh.m_strDocumentDirectory,
                                     &fresh.m_strPictureDirectory, &fresh.m_strScriptDirectory,
                                     &fresh.m_strPictureFileDirectory, &fresh.m_strObjectDefaultsDirectory})
        EXPECT_TRUE(directory->IsEmpty());
    EXPECT_EQ(fresh.m_nUndoDepth, 20u);
    EXPECT_EQ(fresh.m_bMultiLevelUndo, 1u);
    EXPECT_EQ(fresh.m_bRunTimeControlColors, 1u);
    EXPECT_EQ(fresh.m_ptPropertyBox, CPoint(-1, 1));
    EXPECT_EQ(fresh.m_ptObjectBarFloat, CPoint(40, 40));
    EXPECT_EQ(fresh.m_ptRunFramePosition, CPoint(-1, -1));
    EXPECT_EQ(fresh.m_abFormatBarsShown[1], 1u);
    EXPECT_EQ(fresh.m_abFormatBarsShown[2], 0u);
    EXPECT_EQ(fresh.m_nTimerUnit, 30u);
    EXPECT_EQ(fresh.m_bPlainDrawing, 0u);
    // Two calls give the same address, so a setting written through one call is seen by the next.
    EXPECT_EQ(HyperSettings(), HyperSettings());
}

namespace {

// Counts its deletions.
class CCountedOb : public CObject {
public:
    // Keeps a reference to the caller's counter, which therefore has to outlive the object.
    explicit CCountedOb(int& deleted) : m_deleted(deleted) {}
    ~CCountedOb() override { ++m_deleted; }
    int& m_deleted;
};

} // namespace

TEST(HyperSettings, TheObjectClipboardIsFreedWhenEmptiedAndWhenTheRecordGoes)
{
    // Declared outside the block, since the destructor of the record still counts into it.
    int deleted = 0;
    {
        CHyperSettings settings;
        settings.m_aDesignObjects.Add(new CCountedOb(deleted));
        settings.m_aDesignObjects.Add(new CCountedOb(deleted));
        settings.EmptyDesignObjects();
        EXPECT_EQ(deleted, 2);
        // The array is emptied as well as its objects deleted; pointers left in it would be
        // deleted again with the record.
        EXPECT_EQ(settings.m_aDesignObjects.GetSize(), 0);
        settings.m_aDesignObjects.Add(new CCountedOb(deleted));
    }
    // Two from the emptying and one from the destructor.
    EXPECT_EQ(deleted, 3);
}
