// Group records: the archive with and without its tag, the snap points that
// only a record with anchors on keeps, copies, and the descriptors.

#include "forms/kit/GroupInfo.h"

#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the record's own Serialize on a storing archive over memory. Close has to come before Data
// is read, because it pushes the archive's buffered bytes into the file.
std::vector<BYTE> Store(CGroupInfo& info)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    info.Serialize(ar);
    ar.Close();
    return file.Data();
}

// Takes the bytes by value so that a test can pass a brace list, which is then moved into the
// file. Bytes left unread are not reported here; a test that cares stores the record again and
// compares.
void Load(CGroupInfo& info, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    info.Serialize(ar);
}

} // namespace

TEST(GroupInfo, ArchivesTagRectangleCodeSymbolAndSnapPoints)
{
    CGroupInfo info;
    info.m_rect = CRect(10, -20, 300, 40);
    info.m_strCode = "Grp";
    info.m_nSymbol = 1;
    info.m_anchors.SetDefaultSnaps(kSnapMaskSides);
    const std::vector<BYTE> bytes = Store(info);
    // Little-endian throughout: the tag word 0xBACDCD00, then four 32-bit sides, where -20 is EC
    // FF FF FF and 300 is 2C 01 00 00. The code carries its length 3 in front, the symbol takes
    // four bytes, and the closing 1 is the anchors-on byte.
    const std::vector<BYTE> head{0x00, 0xCD, 0xCD, 0xBA, 10, 0, 0, 0, 0xEC, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0,
                                 40,   0,    0,    0,    3,  'G', 'r', 'p', 1, 0, 0, 0, 1};
    // Strictly greater, since the snap points have to follow the head; it also keeps the iterator
    // range below inside the vector.
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);

    CGroupInfo back;
    Load(back, bytes);
    EXPECT_EQ(back.m_rect, info.m_rect);
    EXPECT_EQ(back.m_strCode, CString("Grp"));
    EXPECT_EQ(back.GetSymbol(), 1);
    ASSERT_NE(back.GetAnchorFmt(0), nullptr);
    EXPECT_EQ(back.GetAnchorFmt(0)->GetCount(), 4);
    // Storing the loaded record again covers the snap point data, of which the checks above look
    // at just the count.
    EXPECT_EQ(Store(back), bytes);
}

TEST(GroupInfo, WithoutTagOnlyTheRectangleAndWithAnchorsOffNoSnapPoints)
{
    CGroupInfo old;
    old.m_strCode = "kept?";
    old.m_nSymbol = 1;
    // The first word is 5 and not the tag, so it is taken as the left side and the sixteen bytes
    // are used up by the rectangle.
    Load(old, {5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0});
    EXPECT_EQ(old.m_rect, CRect(5, 6, 7, 8));
    // Sides beyond what an object can have are brought within them.
    CGroupInfo wide;
    // The first two sides are 0x80000000 and the third 0x7FFFFFFF. They end at the 16-bit limits
    // -32768 and 32767, while 8 is in range and stays.
    Load(wide, {0, 0, 0, 0x80, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 8, 0, 0, 0});
    EXPECT_EQ(wide.m_rect, CRect(-32768, -32768, 32767, 8));
    CGroupInfo fresh;
    Load(fresh, {5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0});
    EXPECT_TRUE(fresh.m_strCode.IsEmpty());
    EXPECT_EQ(fresh.GetSymbol(), 0);
    // Anchors are on in a new record, and an untagged load leaves them on.
    EXPECT_NE(fresh.GetAnchorHolder(0), nullptr);

    CGroupInfo off;
    off.m_bAnchorsOn = FALSE;
    // The points are put in although the flag is off, so the null answers below come from the flag
    // and not from an empty format.
    off.m_anchors.SetDefaultSnaps(kSnapMaskSides);
    EXPECT_EQ(off.GetAnchorHolder(0), nullptr);
    EXPECT_EQ(off.GetAnchorFmt(1), nullptr);
    // Tag, rectangle, empty code, symbol, anchors-on byte: nothing after.
    const std::vector<BYTE> bytes = Store(off);
    EXPECT_EQ(bytes.size(), 4u + 16u + 1u + 4u + 1u);
    EXPECT_EQ(bytes.back(), 0);
    CGroupInfo back;
    // The zero flag byte is what turns anchors off here, as a new record starts with them on.
    Load(back, bytes);
    EXPECT_EQ(back.GetAnchorHolder(0), nullptr);
}

TEST(GroupInfo, ACopyTakesSnapPointsOnlyIntoARecordWithAnchors)
{
    CGroupInfo source;
    source.m_rect = CRect(1, 2, 3, 4);
    source.m_strCode = "G";
    source.m_bLocked = TRUE;
    source.m_bOption2 = FALSE;
    source.m_anchors.SetDefaultSnaps(kSnapMaskEllipse);

    CGroupInfo with;
    with.CopyFrom(&source);
    EXPECT_EQ(with.m_rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(with.m_strCode, CString("G"));
    EXPECT_TRUE(with.IsLocked());
    EXPECT_FALSE(with.IsUnlocked());
    EXPECT_FALSE(with.GetOption2());
    // The ellipse mask gives five points, against four for the sides mask.
    EXPECT_EQ(with.m_anchors.GetFormat()->GetCount(), 5);

    CGroupInfo without;
    // Set before the copy, because the receiver's own flag decides whether points are taken; the
    // source has five to give.
    without.m_bAnchorsOn = FALSE;
    without.CopyFrom(&source);
    EXPECT_EQ(without.m_anchors.GetFormat()->GetCount(), 0);
}

TEST(GroupInfo, TheCodeIsShownOnlyAndALockedGroupKeepsItsSymbol)
{
    for (const BOOL locked : {FALSE, TRUE}) {
        CGroupInfo info;
        info.m_bLocked = locked;
        CPropObArray list;
        info.GetProperties(list, TRUE);
        // Stops the test before the entries at 0 and 1 are fetched from a list that is too short.
        ASSERT_GE(list.GetSize(), 2);
        CPropOb* code = list.GetProp(0);
        EXPECT_EQ(code->m_nPropId, CGroupInfo::kPropGroupCode);
        EXPECT_EQ(code->m_nEditorCtrl, kPropEditorText);
        EXPECT_FALSE(code->m_bEditable);
        auto* symbol = dynamic_cast<CPropCombo*>(list.GetProp(1));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->m_nPropId, CGroupInfo::kPropSymbol);
        EXPECT_EQ(symbol->m_nEditorCtrl, kPropEditorChoice);
        EXPECT_EQ(symbol->m_bEditable, !locked);
        ASSERT_EQ(symbol->m_choices.GetSize(), 2);
        EXPECT_EQ(symbol->m_choices.GetChoice(1)->m_strText, CString("1 - Oui"));
        // The descriptor edits the record's symbol.
        symbol->m_nValue = 1;
        // The descriptor holds its value apart until Apply writes it to the record. This passes
        // for the locked group too: the lock clears m_bEditable, but Apply itself does not refuse.
        symbol->Apply();
        EXPECT_EQ(info.GetSymbol(), 1);
    }
    CGroupInfo info;
    CPropObArray plain;
    info.GetProperties(plain, FALSE);
    // With FALSE the symbol descriptor is still listed, but its choices are not filled in.
    EXPECT_EQ(static_cast<CPropCombo*>(plain.GetProp(1))->m_choices.GetSize(), 0);
}
