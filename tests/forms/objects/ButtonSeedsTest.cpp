// The fuzz seeds of the buttons, check boxes and radio groups: view parts
// of one object each, in the current layouts and the older ones (an
// untagged push button, an action button of version 1, untagged radio
// groups with and without the marker), which the run view reads back (a
// current one byte for byte). VANDREL_UPDATE_FIXTURES=1 writes them again.

#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/BtnRteOb.h"
#include "forms/objects/CheckOb.h"
#include "forms/objects/CheckRt.h"
#include "forms/objects/RadioOb.h"
#include "forms/objects/RadioRt.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the callback on a storing archive over a memory file and returns what it wrote. The archive
// is closed in an inner scope before the bytes are taken, so nothing can still be waiting in its
// buffer.
std::vector<BYTE> Part(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

void RadioChoices(CHyperOb& placed)
{
    // The cast is unchecked, so the object must be a CRadioOb or derived from it. The list is
    // emptied first because a placed group already has a choice of its own, and the check at the
    // end of the test expects exactly two.
    auto& radio = static_cast<CRadioOb&>(placed);
    radio.m_choices.RemoveAll();
    radio.m_choices.AddItem(new CChoiceRecord("&Yes", 1));
    radio.m_choices.AddItem(new CChoiceRecord("No", 0));
}

// An untagged radio group: the control part, align-left, colours, font,
// choices and, with the marker, the owner-drawn style.
std::vector<BYTE> OldRadio(CHyperOb& placed, bool marker)
{
    auto& radio = static_cast<CRadioOb&>(placed);
    return Part([&](CArchive& ar) {
        // The qualified call writes the control base's part alone; the group's own Serialize would
        // write the current layout.
        radio.CHyperCtrl::Serialize(ar);
        // Align-left comes first, then the background colour and then the text colour. The reader
        // takes the fields by position, so the order matters.
        ar << LONG(32) << DWORD(RGB(255, 255, 200)) << DWORD(0);
        radio.m_font.Serialize(ar);
        radio.m_choices.Serialize(ar);
        // The marker announces one more value, here 0. Both variants are still expected to read
        // back with an owner-drawn style of 11.
        if (marker)
            ar << DWORD(0x22222222) << LONG(0);
    });
}

} // namespace

TEST(ButtonSeeds, FuzzSeedsAreViewPartsTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;
    // Seeds in an older layout pass false for current: writing them again gives the current
    // layout, so their bytes can't be compared.
    const auto add = [&](const char* file, const char* className, std::vector<BYTE> bytes, bool current = true) {
        seeds.push_back({file, className, std::move(bytes), current, "form_controls"});
    };

    add("push-button.bin", "CBtnCtrlOb", vtest::SeedViewPart(new CBtnCtrlOb, [](CHyperOb& placed) {
            auto& button = static_cast<CBtnCtrlOb&>(placed);
            button.m_strCaption = "&Save";
            button.m_nLayout = CBtnCtrlOb::kLayoutAbove;
            button.m_nButtonShape = 1;
            button.m_nDefault = 1;
        }));
    add("push-button-untagged.bin", "CBtnCtrlOb",
        vtest::ReplacedSeedViewPart(new CBtnCtrlOb,
                                    [](CHyperOb& placed) {
                                        auto& button = static_cast<CBtnCtrlOb&>(placed);
                                        return Part([&](CArchive& ar) {
                                            button.CHyperCtrl::Serialize(ar);
                                            ar << CString("Old");
                                            button.m_font.Serialize(ar);
                                            // The default flag carries an extra high bit,
                                            // 0x08000001, of which the reader is expected to keep
                                            // 1. The two colours follow.
                                            ar << LONG(0x08000001) << DWORD(-1) << DWORD(-1);
                                            // An empty picture still takes its place in the
                                            // stream; without it the reader would take the layout
                                            // value for the start of the picture.
                                            CExtDib none;
                                            none.Serialize(ar);
                                            // Layout 6, then the marker and the shape 2 that it
                                            // announces. The check below expects that shape.
                                            ar << LONG(6) << DWORD(0x22222222) << LONG(2);
                                        });
                                    }),
        false);
    // Shared by both action button seeds, so that the current one and the version 1 one start from
    // the same settings.
    const auto action = [](CHyperOb& placed) {
        auto& button = static_cast<CBtnRteOb&>(placed);
        button.m_strCaption = "OK";
        button.m_nButtonType = CBtnRteOb::kTypeOk;
        button.m_strGotoPath = "Next.frm";
        button.m_bvAction.SetExpression("MsgBox \"Done\"");
    };
    add("action-button.bin", "CBtnRteOb", vtest::SeedViewPart(new CBtnRteOb, action));
    add("action-button-version1.bin", "CBtnRteOb",
        vtest::ReplacedSeedViewPart(new CBtnRteOb,
                                    [](CHyperOb& placed) {
                                        auto& button = static_cast<CBtnRteOb&>(placed);
                                        return Part([&](CArchive& ar) {
                                            button.CBtnCtrlOb::Serialize(ar);
                                            // The low byte of the tag is the version, here 1. Then
                                            // come type 9, an empty path, the command id and help
                                            // context 12. The id is wider than a command id:
                                            // 0x1F001 & 0xFFFF = 0xF001, which is the value
                                            // expected after reading.
                                            ar << DWORD(0xBACDCD01) << LONG(9) << CString("") << LONG(0x1F001)
                                               << LONG(12);
                                        });
                                    },
                                    action),
        false);
    add("check-box.bin", "CCheckOb", vtest::SeedViewPart(new CCheckOb, [](CHyperOb& placed) {
            auto& check = static_cast<CCheckOb&>(placed);
            check.m_strCaption = "&Active";
            check.m_nCheck = 1;
            check.m_nOwnerDrawn = 0;
            check.m_nAlignLeft = CCheckOb::kAlignLeft;
        }));
    add("check-box-data.bin", "CCheckRt", vtest::SeedViewPart(new CCheckRt, [](CHyperOb& placed) {
            auto& check = static_cast<CCheckRt&>(placed);
            check.m_nValueId = 12;
            check.m_nHelpHotButton = 1;
            check.m_pictures[0].m_nKind = CExtDib::kLinked;
            check.m_pictures[0].m_strPath = "on.bmp";
        }));
    add("radio-group.bin", "CRadioOb", vtest::SeedViewPart(new CRadioOb, RadioChoices));
    add("radio-group-untagged.bin", "CRadioOb",
        vtest::ReplacedSeedViewPart(new CRadioOb, [](CHyperOb& placed) { return OldRadio(placed, false); },
                                    RadioChoices),
        false);
    add("radio-group-untagged-marker.bin", "CRadioOb",
        vtest::ReplacedSeedViewPart(new CRadioOb, [](CHyperOb& placed) { return OldRadio(placed, true); },
                                    RadioChoices),
        false);
    add("radio-group-data.bin", "CRadioRt", vtest::SeedViewPart(new CRadioRt, [](CHyperOb& placed) {
            // A CRadioRt goes through the same helper, so value 1 below picks its first choice,
            // "&Yes".
            RadioChoices(placed);
            auto& radio = static_cast<CRadioRt&>(placed);
            radio.m_nValueId = 12;
            radio.m_nValue = 1;
        }));

    // Called with each seed's object once it is read. The older seeds have no byte comparison, so
    // their fields are checked here by file name.
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        if (seed.file == "action-button-version1.bin") {
            auto& button = static_cast<CBtnRteOb&>(read);
            EXPECT_EQ(button.m_nButtonType, CBtnRteOb::kTypeHelp);
            EXPECT_EQ(button.m_nHelpContextId, 12);
            EXPECT_EQ(button.m_bvAction.GetCommandId(), 0xF001);
        }
        // Chosen by type and not by file name, so the check covers all four radio seeds, the
        // data-bound one included.
        if (auto* radio = dynamic_cast<CRadioOb*>(&read)) {
            EXPECT_EQ(radio->GetChoiceCount(), 2);
            EXPECT_EQ(radio->m_nOwnerDrawn, 11);
        }
        if (seed.file == "push-button-untagged.bin") {
            auto& button = static_cast<CBtnCtrlOb&>(read);
            EXPECT_EQ(button.m_nDefault, 1);
            EXPECT_EQ(button.m_nButtonShape, 2);
        }
    });
}
