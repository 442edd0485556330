// The fuzz seeds of the edit boxes: view parts holding one box each, in the
// current layouts and in the older ones, which the run view reads back (a
// current one byte for byte). VANDREL_UPDATE_FIXTURES=1 writes them again.

#include "forms/kit/HyperLogFont.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/EditLongOb.h"
#include "forms/objects/MLEditOb.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/WinDefs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The box's control part, then what `write` gives of its own fields.
std::vector<BYTE> OlderControlPart(CHyperOb& object, const std::function<void(CArchive&)>& write)
{
    // The file is declared outside the inner block so that it outlives the archive, which is
    // closed and gone before the bytes are taken.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified call skips virtual dispatch, so the control layer's part is written
        // whatever class `object` has; the derived class's fields are left to `write`.
        static_cast<CHyperCtrl&>(object).CHyperCtrl::Serialize(ar);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

// The edit box's fields as files before the tag wrote them.
void UntaggedEditFields(CArchive& ar)
{
    ar << CString("Ancien");
    CHyperLogFont font;
    font.Serialize(ar);
    // Value ID 3, help button on, accelerator 'E'. Nothing follows for case, alignment, border or
    // read-only, so a reader has to keep a new box's values for those.
    ar << LONG(3) << LONG(1) << LONG('E');
}

// `current` is false for the hand-written older layouts: they are read and checked, but not held
// to the byte-for-byte comparison. The bytes are moved into the seed.
vtest::ObjectSeed ControlSeed(const char* file, const char* className, std::vector<BYTE> bytes, bool current = true)
{
    vtest::ObjectSeed seed{file, className, std::move(bytes), current};
    seed.corpus = "form_controls";
    return seed;
}

} // namespace

TEST(EditBoxSeeds, FuzzSeedsAreViewPartsTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;
    seeds.push_back(ControlSeed("edit-box.bin", "CEditCtrlOb", vtest::SeedViewPart(new CEditCtrlOb, [](CHyperOb& placed) {
        auto& box = static_cast<CEditCtrlOb&>(placed);
        box.m_strText = "Nom";
        box.m_nAlignment = 1;
        box.m_bHelpButton = 1;
        box.m_nValueId = 4;
        box.m_nAccelerator = 'N';
        placed.RecalcRect();
    })));
    seeds.push_back(ControlSeed("edit-box-untagged.bin", "CEditCtrlOb",
                                vtest::ReplacedSeedViewPart(new CEditCtrlOb, [](CHyperOb& placed) {
                                    return OlderControlPart(placed, UntaggedEditFields);
                                }),
                                false));
    seeds.push_back(ControlSeed("edit-long.bin", "CEditLongOb", vtest::SeedViewPart(new CEditLongOb, [](CHyperOb& placed) {
        static_cast<CEditLongOb&>(placed).m_bvMaximum.SetExpression("Limite + 1");
    })));
    seeds.push_back(ControlSeed("edit-long-version0.bin", "CEditLongOb",
                                vtest::ReplacedSeedViewPart(new CEditLongOb, [](CHyperOb& placed) {
                                    return OlderControlPart(placed, [](CArchive& ar) {
                                        // The edit box part at version 2: the text, then UseColors
                                        // and two colours, which version 1 lacks. After the font
                                        // come value ID, help button, accelerator, case or
                                        // password, alignment, border and read-only, so WS_BORDER
                                        // has to stay sixth of the seven LONGs.
                                        ar << DWORD(ObjectArchiveTag::kMark | 2) << CString("5") << LONG(1)
                                           << DWORD(0xFFFFFFFF) << DWORD(0xFFFFFFFF);
                                        CHyperLogFont font;
                                        font.Serialize(ar);
                                        ar << LONG(0) << LONG(0) << LONG(0) << LONG(0) << LONG(0) << LONG(WS_BORDER)
                                           << LONG(0);
                                        // The number part carries a tag of its own, here version
                                        // 0: both bounds as numbers, then both kinds, then both
                                        // texts. Kind 0 belongs to "-10" and kind -1 to "Haut()",
                                        // which is why the maximum reads back as a script.
                                        ar << DWORD(ObjectArchiveTag::kMark | 0) << LONG(-10) << LONG(10) << LONG(0)
                                           << LONG(-1) << CString("-10") << CString("Haut()");
                                    });
                                }),
                                false));
    seeds.push_back(ControlSeed("edit-double.bin", "CEditDblOb", vtest::SeedViewPart(new CEditDblOb, [](CHyperOb& placed) {
        static_cast<CEditDblOb&>(placed).m_bvMinimum.SetValue(CBoundValue::kConstant, "-0.5");
    })));
    seeds.push_back(ControlSeed("edit-multiline.bin", "CMLEditOb",
                                vtest::SeedViewPart(new CMLEditOb, [](CHyperOb& placed) {
                                    auto& box = static_cast<CMLEditOb&>(placed);
                                    box.m_strText = "Ligne 1\r\nLigne 2";
                                    box.m_nHScroll = WS_HSCROLL;
                                    box.m_nVScroll = ES_AUTOVSCROLL;
                                },
                                CRect(10, 10, 150, 90))));

    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        // Seeds are picked out by file name, so renaming one above without renaming it here would
        // skip its checks without a failure.
        if (seed.file == "edit-box-untagged.bin") {
            auto& box = static_cast<CEditCtrlOb&>(read);
            EXPECT_EQ(box.m_strText, CString("Ancien"));
            EXPECT_EQ(box.m_nAccelerator, 'E');
            // The untagged bytes hold no border, so this is the value a new box starts with.
            EXPECT_EQ(box.m_nBorderDrawn, WS_BORDER);
        }
        if (seed.file == "edit-long-version0.bin") {
            auto& box = static_cast<CEditLongOb&>(read);
            EXPECT_EQ(box.m_lMinimum, -10);
            EXPECT_TRUE(box.m_bvMaximum.IsScript());
            EXPECT_EQ(box.m_bvMaximum.GetValueText(), CString("Haut()"));
        }
    });
}
