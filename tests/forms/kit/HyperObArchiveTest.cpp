// The positioned object's part of every form object's archive: the layout
// written, the version written for older documents, what each older layout
// restores, the repairs of files before version 8, damaged input; and the
// class defaults files.

#include "forms/kit/HyperOb.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "forms/script/HyperSettings.h"
#include "tests/support/TestSupport.h"
#include "tests/support/formmodel/FormSiteDouble.h"
#include "tests/support/formmodel/TestLine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Runs any writing function on a storing archive and answers the bytes. Expected layouts and real
// objects both go through it, so they are compared under the same conditions.
Bytes Written(const std::function<void(CArchive&)>& write, WORD fileVersion = kCurrentFileVersion)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Has to be set before writing, since the object picks the version of its layout from the
        // archive's file version.
        ar.SetFileVersion(fileVersion);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

Bytes Store(CHyperOb& ob, WORD fileVersion = kCurrentFileVersion)
{
    return Written([&](CArchive& ar) { ob.Serialize(ar); }, fileVersion);
}

// Reads `bytes` into `ob`; answers the bytes left over.
DWORD Load(CHyperOb& ob, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ob.Serialize(ar);
    // Zero means that the layout was read to its end. A reader that stops early would otherwise go
    // unnoticed here and shift whatever follows in a real document.
    return ar.BytesRemaining();
}

void Rect(CArchive& ar, const RECT& r)
{
    // Sides are stored as 16-bit values, so a rectangle takes eight bytes.
    ar << static_cast<SHORT>(r.left) << static_cast<SHORT>(r.top) << static_cast<SHORT>(r.right)
       << static_cast<SHORT>(r.bottom);
}

// Makes a value that holds an expression, as opposed to a constant.
CBoundValue Script(const char* text)
{
    CBoundValue value;
    value.SetExpression(text);
    return value;
}

// An object with a value in every archived member.
void Fill(CHyperOb& ob)
{
    // Has to come first, because the rectangle set below lives in the geometry.
    ob.EnsureGeometry();
    ob.m_strObjectCode = "Ob1";
    ob.GetGeometry()->m_rect = CRect(10, 20, 110, 70);
    ob.m_bvPumpData = Script("Pump");
    ob.m_bvClick = Script("Click");
    ob.m_nCursor = 3;
    ob.m_strToolTip = "tip";
    ob.m_nHelpContextId = 77;
    // A constant among the expressions, so that both kinds of value pass through the archive.
    ob.m_bvEnable.SetValue(CBoundValue::kConstant, "0");
    ob.m_bvVisible = Script("IsShown()");
    ob.m_bvInitialize = Script("Init");
    ob.m_nGroupId = 4;
    ob.m_nLayerId = 6;
    ob.m_nFlexHorizontal = 2;
    ob.m_nFlexVertical = 3;
    ob.m_strTag = "tag";
    ob.m_bvDblClick = Script("Dbl");
    ob.m_bvMouseDown = Script("Down");
    ob.m_bvMouseMove = Script("MoveIt");
    ob.m_bvMouseUp = Script("Up");
    ob.m_bvDragOver = Script("Over");
    ob.m_bvDragDrop = Script("Drop");
    ob.m_nTabCtrlId = 9;
    ob.m_nTabPage = 2;
}

// The fields of version `v` of a filled object, as that version laid them
// out; `extension` replaces the extension block of versions 6 and later.
Bytes OldLayout(CHyperOb& ob, int v, const Bytes& extension = {4, 2, 0, 3, 0})
{
    return Written([&](CArchive& ar) {
        // The version sits in the low byte of the tag word, which is why tests can read or change
        // it as byte 0 of the stored bytes.
        ar << (ObjectArchiveTag::kMark | static_cast<DWORD>(v));
        ar << ob.m_strObjectCode;
        Rect(ar, ob.GetGeometry()->m_rect);
        // Version 1 held the pump data as a bare text; from version 2 it is a bound value that
        // serializes itself.
        if (v == 1)
            ar << CString("PumpText");
        if (v >= 2)
            ob.m_bvPumpData.Serialize(ar);
        if (v >= 3) {
            ob.m_bvClick.Serialize(ar);
            ar << static_cast<LONG>(ob.m_nCursor) << ob.m_strToolTip << static_cast<LONG>(ob.m_nHelpContextId);
            ob.m_bvEnable.Serialize(ar);
            ob.m_bvVisible.Serialize(ar);
        }
        if (v >= 4)
            ob.m_bvInitialize.Serialize(ar);
        // The closing 0.0 is the angle. Being zero, it is not followed by a reference rectangle.
        if (v >= 5)
            ar << static_cast<SHORT>(ob.m_nGroupId) << static_cast<BYTE>(0) << static_cast<SHORT>(ob.m_nLayerId)
               << 0.0;
        // The block starts with its own length in one byte. The default {4, 2, 0, 3, 0} is four
        // bytes holding the 16-bit flex values 2 and 3.
        if (v >= 6)
            ar.Write(extension.data(), static_cast<UINT>(extension.size()));
        if (v >= 7) {
            // The byte after the tag text says that the four mouse procedures follow; a second one
            // further down does the same for the two drag procedures.
            ar << ob.m_strTag << static_cast<BYTE>(1);
            for (CBoundValue* b : {&ob.m_bvDblClick, &ob.m_bvMouseDown, &ob.m_bvMouseMove, &ob.m_bvMouseUp})
                b->Serialize(ar);
            ar << static_cast<BYTE>(1);
            ob.m_bvDragOver.Serialize(ar);
            ob.m_bvDragDrop.Serialize(ar);
        }
        // Version 8 has no field of its own in this layout, so versions 7 and 8 differ in the tag
        // byte alone.
        if (v >= 9)
            ar << static_cast<LONG>(ob.m_nTabCtrlId) << static_cast<SHORT>(ob.m_nTabPage);
    });
}

} // namespace

TEST(HyperObArchive, CurrentLayoutAndItsRoundTrip)
{
    CHyperOb ob;
    Fill(ob);
    // Field by field, in order.
    const Bytes expected = Written([&](CArchive& ar) {
        // Plain fields are written as literals and not taken from the object, so a change in
        // either Fill or Serialize breaks the comparison.
        ar << (ObjectArchiveTag::kMark | 9u) << CString("Ob1");
        Rect(ar, CRect(10, 20, 110, 70));
        ob.m_bvPumpData.Serialize(ar);
        ob.m_bvClick.Serialize(ar);
        ar << static_cast<LONG>(3) << CString("tip") << static_cast<LONG>(77);
        ob.m_bvEnable.Serialize(ar);
        ob.m_bvVisible.Serialize(ar);
        ob.m_bvInitialize.Serialize(ar);
        ar << static_cast<SHORT>(4) << static_cast<BYTE>(0) << static_cast<SHORT>(6) << 0.0;
        ar << static_cast<BYTE>(4) << static_cast<SHORT>(2) << static_cast<SHORT>(3);
        ar << CString("tag") << static_cast<BYTE>(1);
        for (CBoundValue* b : {&ob.m_bvDblClick, &ob.m_bvMouseDown, &ob.m_bvMouseMove, &ob.m_bvMouseUp})
            b->Serialize(ar);
        ar << static_cast<BYTE>(1);
        ob.m_bvDragOver.Serialize(ar);
        ob.m_bvDragDrop.Serialize(ar);
        ar << static_cast<LONG>(9) << static_cast<SHORT>(2);
    });
    const Bytes stored = Store(ob);
    EXPECT_EQ(stored, expected);

    CHyperOb back;
    EXPECT_EQ(Load(back, stored), 0u);
    // Compares the whole object at once: a field that was stored but not restored would come out
    // different the second time.
    EXPECT_EQ(Store(back), stored);
    EXPECT_EQ(back.GetGeometry()->m_rectReference, CRect(10, 20, 110, 70)) << "no angle: the rectangle";
    EXPECT_TRUE(back.m_bvDragDrop.IsEqual(ob.m_bvDragDrop));
    EXPECT_EQ(back.m_nTabPage, 2);

    // A document older than 140 gets version 8, without the tab control and page.
    const Bytes older = Store(ob, 139);
    // The six bytes are the 32-bit tab control id and the 16-bit page.
    ASSERT_EQ(older.size(), stored.size() - 6);
    EXPECT_EQ(older[0], 8);
    // Byte 0 is left out because it holds the version, 8 against 9. The rest must be identical up
    // to where the shorter one ends.
    EXPECT_TRUE(std::equal(older.begin() + 1, older.end(), stored.begin() + 1));
    // 140 is the first file version that gets the tab fields, and 139 above is the last without
    // them.
    EXPECT_EQ(Store(ob, 140)[0], 9);

    // An angle adds the reference rectangle right after it.
    ob.GetGeometry()->m_dAngle = 30.0;
    ob.GetGeometry()->m_rectReference = CRect(20, 25, 100, 65);
    const Bytes turned = Store(ob);
    // Eight bytes more: four 16-bit sides. The angle itself is there in both cases.
    ASSERT_EQ(turned.size(), stored.size() + 8);
    const Bytes reference = Written([](CArchive& ar) { ar << 30.0; Rect(ar, CRect(20, 25, 100, 65)); });
    // Searching for the angle and the rectangle as one run of bytes proves that they are adjacent,
    // without fixing the offset.
    EXPECT_NE(std::search(turned.begin(), turned.end(), reference.begin(), reference.end()), turned.end());
    CHyperOb turnedBack;
    EXPECT_EQ(Load(turnedBack, turned), 0u);
    EXPECT_EQ(turnedBack.GetGeometry()->m_dAngle, 30.0);
    EXPECT_EQ(turnedBack.GetGeometry()->m_rectReference, CRect(20, 25, 100, 65));
}

// Writing an object (a save of its form) changes nothing of it: it stays
// selected as the screen shows it, with the minimum size it was given.
TEST(HyperObArchive, StoringKeepsTheSelectionAndTheMinimumSize)
{
    CHyperOb ob;
    Fill(ob);
    ob.GetGeometry()->m_nStyle = 16;
    // Neither style nor minimum size has a place in the archived layout, so a store that altered
    // them would leave no trace in the bytes; the object itself has to be checked.
    ob.GetGeometry()->m_sizeMin = CSize(30, 21);
    const Bytes stored = Store(ob);
    EXPECT_EQ(ob.GetGeometry()->m_nStyle, 16u);
    EXPECT_EQ(ob.GetGeometry()->m_sizeMin, CSize(30, 21));
    // A second store must give the same bytes, which shows that the first left the archived
    // members alone too.
    EXPECT_EQ(Store(ob), stored);
}

TEST(HyperObArchive, EachOlderLayoutRestoresWhatItHolds)
{
    CHyperOb model;
    Fill(model);
    for (int v = 1; v <= 9; ++v) {
        CHyperOb ob;
        // Each version must be read exactly to its end: one that expects a later field would run
        // short, one that omits a field would leave bytes over.
        ASSERT_EQ(Load(ob, OldLayout(model, v)), 0u) << "version " << v << " read whole";
        EXPECT_EQ(ob.m_strObjectCode, CString("Ob1")) << v;
        EXPECT_EQ(ob.GetDrawRect(), CRect(10, 20, 110, 70)) << v;
        if (v == 1)
            EXPECT_TRUE(ob.m_bvPumpData.IsEqual(Script("PumpText"))) << "a bare text";
        else
            EXPECT_TRUE(ob.m_bvPumpData.IsEqual(model.m_bvPumpData)) << v;
        // Comparing with v >= 3 tests both directions. The value must arrive from version 3 on,
        // and must not appear in versions 1 and 2. The lines below do the same with the version
        // that introduced each field.
        EXPECT_EQ(ob.m_bvClick.IsEqual(model.m_bvClick), v >= 3) << v;
        EXPECT_EQ(ob.m_strToolTip == CString("tip"), v >= 3) << v;
        EXPECT_EQ(ob.m_nHelpContextId == 77, v >= 3) << v;
        EXPECT_EQ(ob.m_bvVisible.IsEqual(model.m_bvVisible), v >= 3) << v;
        EXPECT_EQ(ob.m_bvInitialize.IsEqual(model.m_bvInitialize), v >= 4) << v;
        EXPECT_EQ(ob.m_nGroupId == 4, v >= 5) << v;
        EXPECT_EQ(ob.m_nLayerId == 6, v >= 5) << v;
        EXPECT_EQ(ob.m_nFlexVertical == 3, v >= 6) << v;
        EXPECT_EQ(ob.m_strTag == CString("tag"), v >= 7) << v;
        EXPECT_EQ(ob.m_bvDragDrop.IsEqual(model.m_bvDragDrop), v >= 7) << v;
        EXPECT_EQ(ob.m_nTabCtrlId == 9, v >= 9) << v;
    }

    // No tag at all: the rectangle only.
    CHyperOb bare;
    // The first word does not carry the mark, so the eight bytes are the rectangle itself.
    EXPECT_EQ(Load(bare, Written([](CArchive& ar) { Rect(ar, CRect(1, 2, 30, 40)); })), 0u);
    EXPECT_EQ(bare.GetDrawRect(), CRect(1, 2, 30, 40));
    EXPECT_TRUE(bare.m_strObjectCode.IsEmpty());
    EXPECT_TRUE(bare.m_strToolTip.IsEmpty());
    // -1 means no group, since 0 is a valid group id.
    EXPECT_EQ(bare.m_nGroupId, -1);
    EXPECT_TRUE(bare.m_bvVisible.IsEqual(CHyperOb().m_bvVisible));

    // The extension block: a longer one is skipped past the flex values, a
    // shorter one holds none of them.
    CHyperOb longer;
    // The length 10 covers the two flex values, 1 and 2, and six more bytes. These must be skipped
    // by the length, or the next field would start among the 9s.
    EXPECT_EQ(Load(longer, OldLayout(model, 6, {10, 1, 0, 2, 0, 9, 9, 9, 9, 9, 9})), 0u);
    EXPECT_EQ(longer.m_nFlexHorizontal, 1);
    EXPECT_EQ(longer.m_nFlexVertical, 2);
    CHyperOb shorter;
    // Two bytes would be enough for the horizontal value 1, but it is not taken: the flex values
    // are read as a pair or not at all.
    EXPECT_EQ(Load(shorter, OldLayout(model, 6, {2, 1, 0})), 0u);
    EXPECT_EQ(shorter.m_nFlexHorizontal, 0);
    CHyperOb none;
    EXPECT_EQ(Load(none, OldLayout(model, 6, {0})), 0u);
    EXPECT_EQ(none.m_nFlexVertical, 0);

    // Version 7 without mouse and drag procedures.
    Bytes noProcedures = Written([&](CArchive& ar) {
        ar << (ObjectArchiveTag::kMark | 7u) << CString("P");
        Rect(ar, CRect(0, 0, 10, 10));
        for (CBoundValue* b : {&model.m_bvPumpData, &model.m_bvClick})
            b->Serialize(ar);
        ar << static_cast<LONG>(0) << CString() << static_cast<LONG>(0);
        model.m_bvEnable.Serialize(ar);
        model.m_bvVisible.Serialize(ar);
        model.m_bvInitialize.Serialize(ar);
        // No group, layer 0, no angle, and an extension block of length 0.
        ar << static_cast<SHORT>(-1) << static_cast<BYTE>(0) << static_cast<SHORT>(0) << 0.0 << static_cast<BYTE>(0);
        // Both presence bytes are 0, so no bound value follows. A reader that ignored them would
        // run past the end.
        ar << CString("t") << static_cast<BYTE>(0) << static_cast<BYTE>(0);
    });
    CHyperOb plain;
    EXPECT_EQ(Load(plain, noProcedures), 0u);
    EXPECT_EQ(plain.m_strTag, CString("t"));
    EXPECT_TRUE(plain.m_bvMouseUp.IsEqual(CHyperOb().m_bvMouseUp));
}

TEST(HyperObArchive, FilesBeforeVersion8AreRepaired)
{
    // A line attached at both ends: older files drop the attachments.
    CTestLineOb line;
    line.EnsureGeometry();
    line.GetGeometry()->m_rect = CRect(0, 0, 50, 20);
    line.m_link.GetEnd(0).code = "A";
    line.m_link.GetEnd(0).snapId = 1;
    line.m_link.GetEnd(1).code = "B";
    line.m_link.GetEnd(1).snapId = 3;
    // File version 139 makes the object write layout 8, the newest one that shares its fields with
    // layout 7.
    Bytes bytes = Store(line, 139);
    ASSERT_EQ(bytes[0], 8);
    CTestLineOb kept;
    EXPECT_EQ(Load(kept, bytes), 0u);
    EXPECT_EQ(kept.m_link.GetEnd(1).code, CString("B"));
    // Changing this one byte turns the same content into a version 7 file, so the difference in
    // the result comes from the repair and not from the data.
    bytes[0] = 7;
    CTestLineOb repaired;
    EXPECT_EQ(Load(repaired, bytes), 0u);
    EXPECT_TRUE(repaired.m_link.GetEnd(0).code.IsEmpty());
    // -1 stands for no snap point; the code and the point of an end are cleared together.
    EXPECT_EQ(repaired.m_link.GetEnd(1).snapId, -1);

    // A group member with points of its own: older files turn the group's off.
    CTestShapeOb shape;
    shape.EnsureGeometry();
    // Both conditions of the repair are set up here: the shape has points of its own, and its
    // group has anchors on as well.
    shape.m_anchors.SetDefaultSnaps(kSnapMaskSides);
    shape.m_nGroupId = 0;
    shape.m_pGroupInfo = shape.CreateGroupInfo();
    shape.m_pGroupInfo->m_bAnchorsOn = TRUE;
    bytes = Store(shape, 139);
    CTestShapeOb groupKept;
    EXPECT_EQ(Load(groupKept, bytes), 0u);
    // The group record has to exist before its flag can be read, hence the assertion that stops
    // the test.
    ASSERT_NE(groupKept.m_pGroupInfo, nullptr);
    EXPECT_TRUE(groupKept.m_pGroupInfo->m_bAnchorsOn);
    EXPECT_EQ(groupKept.m_anchors.GetCount(), 4);
    bytes[0] = 7;
    CTestShapeOb groupRepaired;
    EXPECT_EQ(Load(groupRepaired, bytes), 0u);
    ASSERT_NE(groupRepaired.m_pGroupInfo, nullptr);
    EXPECT_FALSE(groupRepaired.m_pGroupInfo->m_bAnchorsOn);
    // The repair touches the group's flag; the member keeps its own four side points.
    EXPECT_EQ(groupRepaired.m_anchors.GetCount(), 4);
}

TEST(HyperObArchive, DamagedInputIsTheArchivesError)
{
    CTestShapeOb shape;
    Fill(shape);
    shape.m_anchors.SetDefaultSnaps(kSnapMaskEllipse);
    shape.m_pGroupInfo = shape.CreateGroupInfo();
    // Filled members, snap points and a group record are all present, so the cuts below fall into
    // as many kinds of field as possible.
    const Bytes whole = Store(shape);
    // Cut anywhere, the object's part is short.
    for (size_t n = 0; n < whole.size(); ++n) {
        // A fresh object for each cut, so that nothing read by the run before can influence the
        // next.
        CTestShapeOb ob;
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        // The cuts run from an empty file to one byte short of the whole. Each must end in the
        // archive's exception, even when it falls exactly between two fields.
        EXPECT_THROW(Load(ob, cut), CArchiveException) << "cut at " << n;
    }

    // Lengths beyond the file are refused before anything is allocated.
    const Bytes hostile[] = {
        // An object code said to hold 4 GB.
        Written([](CArchive& ar) {
            // A text length is one byte. 0xFF says that a 16-bit length follows, and 0xFFFF there
            // says that a 32-bit one follows, here 0xFFFFFFFE. The reader has to check this
            // against the bytes left before it makes room for the text.
            ar << (ObjectArchiveTag::kMark | 9u) << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF)
               << static_cast<DWORD>(0xFFFFFFFE);
        }),
        // An extension block longer than the file.
        OldLayout(shape, 6, {0xFF, 1, 0, 2, 0}),
    };
    for (const Bytes& bytes : hostile) {
        CHyperOb ob;
        EXPECT_THROW(Load(ob, bytes), CArchiveException);
    }
}

namespace {

// Points the defaults directory at a fresh folder for one test.
class HyperObDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings object is shared by the whole test program, so the old directory is kept
        // and put back in TearDown.
        m_saved = HyperSettings()->m_strObjectDefaultsDirectory;
        // This is just a path inside the temporary folder. Nothing creates it here, so a test that
        // writes the file by itself must make the folder first.
        m_dir = CString(m_temp.File("defaults").c_str());
        HyperSettings()->m_strObjectDefaultsDirectory = m_dir;
    }
    void TearDown() override { HyperSettings()->m_strObjectDefaultsDirectory = m_saved; }
    std::string File() const { return m_temp.File("defaults") + "/Hyper.Ob"; }

    vtest::TempDir m_temp;
    CString m_dir;
    CString m_saved;
};

BOOL Exists(const std::string& path)
{
    std::error_code e;
    // symlink_status looks at the link itself. With a check that follows links, a link whose
    // target is gone would count as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(path, e));
}

} // namespace

TEST_F(HyperObDefaults, SaveLoadAskAndDelete)
{
    CHyperOb ob;
    ob.EnsureGeometry();
    ob.GetGeometry()->m_rect = CRect(40, 50, 140, 80);
    ob.m_strToolTip = "default tip";
    ob.m_crBack = RGB(9, 8, 7);
    ob.m_strObjectCode = "Mine";
    EXPECT_EQ(ob.GetDefaultsPath(), m_dir + "/Hyper.Ob");
    // The argument selects the action: -2 asks whether there is a file, -1 deletes it, 0 saves and
    // 1 loads.
    EXPECT_FALSE(ob.SerializeDefaults(-2));

    // Saved at the origin, into a folder made for it; the object stays in place.
    ob.SaveAsDefault();
    ASSERT_TRUE(Exists(File()));
    // The file holds the rectangle moved to the origin, but after the save the object must be back
    // where it was.
    EXPECT_EQ(ob.GetDrawRect(), CRect(40, 50, 140, 80));
    EXPECT_TRUE(ob.SerializeDefaults(-2));

    // A new object takes the defaults and the size, and keeps its own code.
    vtest::CFormSiteDouble view;
    // The view's colours apply once this flag is set. They differ from the saved object's RGB(9,
    // 8, 7), so it is clear which source won.
    view.m_format.bSet = TRUE;
    view.m_format.crBack = RGB(1, 1, 1);
    view.m_format.crFore = RGB(2, 2, 2);
    auto* fresh = new CHyperOb;
    fresh->m_strObjectCode = "Fresh";
    view.AddObject(fresh, nullptr);
    // The object has its code before it is attached, which lets the check below show that the
    // saved code "Mine" does not replace it.
    fresh->AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(fresh->m_strToolTip, CString("default tip"));
    EXPECT_EQ(fresh->m_crBack, RGB(1, 1, 1)) << "the view's colours: this part holds none";
    EXPECT_EQ(fresh->m_crFore, RGB(2, 2, 2));
    // The saved rectangle 40..140 by 50..80 becomes 100 by 30 at the origin.
    EXPECT_EQ(fresh->GetDrawRect(), CRect(0, 0, 100, 30));
    EXPECT_EQ(fresh->m_strObjectCode, CString("Fresh"));

    EXPECT_TRUE(ob.SerializeDefaults(-1));
    EXPECT_FALSE(Exists(File()));
    EXPECT_FALSE(ob.SerializeDefaults(-2));
    // The result says that no file is left, not that one was removed.
    EXPECT_TRUE(ob.SerializeDefaults(-1)) << "nothing to delete";
    // Loading without a file fails; the caller sees this from the result and not from an
    // exception.
    EXPECT_FALSE(ob.SerializeDefaults(1));

    // Without a file a new object takes the view's colours only.
    auto* plain = new CHyperOb;
    view.AddObject(plain, nullptr);
    plain->AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(plain->m_crBack, RGB(1, 1, 1));
    EXPECT_EQ(plain->m_crFore, RGB(2, 2, 2));
}

TEST_F(HyperObDefaults, ABadFileChangesNothing)
{
    // The test writes the file without SaveAsDefault, which would have made the folder.
    std::filesystem::create_directories(m_temp.File("defaults"));
    CHyperOb ob;
    ob.m_strToolTip = "kept";
    ob.m_nCursor = 4;
    {
        CHyperOb model;
        Fill(model);
        const Bytes whole = Store(model);
        // The stream is a temporary, destroyed at the end of the statement, so the half file is
        // closed and complete on disk before it is loaded.
        std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char*>(whole.data()),
                                                      static_cast<std::streamsize>(whole.size() / 2));
    }
    // Asking looks at the file's presence and kind, not at its content, so a TRUE here does not
    // promise that loading will work.
    EXPECT_TRUE(ob.SerializeDefaults(-2));
    // The archive's exception must not reach the caller; a damaged file is reported as FALSE.
    EXPECT_FALSE(ob.SerializeDefaults(1));
    EXPECT_EQ(ob.m_strToolTip, CString("kept"));
    EXPECT_EQ(ob.m_nCursor, 4);
    // The code "Ob1" stands near the start of the file, well before the cut. An empty code here
    // shows that fields read before the failure do not stay in the object.
    EXPECT_TRUE(ob.m_strObjectCode.IsEmpty());
}

TEST_F(HyperObDefaults, OnlyAPlainFileIsADefaultsFile)
{
    std::filesystem::create_directories(m_temp.File("defaults"));
    CHyperOb model;
    model.m_strToolTip = "from elsewhere";
    // A complete, loadable image, so a refusal below is due to the kind of file and not to its
    // content.
    const Bytes image = Store(model);
    const std::string elsewhere = m_temp.File("elsewhere");
    std::ofstream(elsewhere, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                      static_cast<std::streamsize>(image.size()));

    // A link, a folder, a pipe: not read, not written through, not removed.
    const std::function<void()> makers[] = {
        [&] { std::filesystem::create_symlink(elsewhere, File()); },
        [&] { std::filesystem::create_directory(File()); },
        [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); },
    };
    for (const auto& make : makers) {
        // Each round puts one kind of entry at the defaults path. The pipe has no writer, so
        // simply opening it for reading would block; its kind has to be found out first.
        make();
        CHyperOb ob;
        ob.m_strToolTip = "mine";
        EXPECT_FALSE(ob.SerializeDefaults(-2));
        EXPECT_FALSE(ob.SerializeDefaults(1));
        EXPECT_EQ(ob.m_strToolTip, CString("mine"));
        // Saving must refuse as well. Opening the link for writing would overwrite the file it
        // points to.
        EXPECT_FALSE(ob.SerializeDefaults(0));
        EXPECT_FALSE(ob.SerializeDefaults(-1));
        EXPECT_TRUE(Exists(File()));
        // Clears the path for the next round. For the link this removes the link itself and leaves
        // its target, which is compared at the end.
        std::filesystem::remove(File());
    }
    std::ifstream in(elsewhere, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const Bytes after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, image) << "the link's target untouched";
}

TEST(HyperObArchiveDefaults, NoDirectoryNoDefaultsFile)
{
    const CString saved = HyperSettings()->m_strObjectDefaultsDirectory;
    // An empty directory setting turns the defaults file off.
    HyperSettings()->m_strObjectDefaultsDirectory.Empty();
    vtest::TempDir work;
    const std::filesystem::path before = std::filesystem::current_path();
    // Moves into an empty folder, because a file name joined to an empty directory would be a
    // relative path and end up in the current folder. Any such file would then be found below.
    std::filesystem::current_path(work.Path());

    CHyperOb ob;
    EXPECT_TRUE(ob.GetDefaultsPath().IsEmpty());
    ob.SaveAsDefault();
    EXPECT_FALSE(ob.SerializeDefaults(0));
    EXPECT_FALSE(ob.SerializeDefaults(-2));
    EXPECT_FALSE(ob.SerializeDefaults(1));
    // As with an absent file, deleting succeeds because there is nothing to remove, while saving,
    // asking and loading answer FALSE.
    EXPECT_TRUE(ob.SerializeDefaults(-1));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path())) << "nothing written into the current folder";

    // Goes back before the temporary folder object ends, so that the process does not stay in a
    // folder about to be cleared away and later tests start from the usual place.
    std::filesystem::current_path(before);
    HyperSettings()->m_strObjectDefaultsDirectory = saved;
}
