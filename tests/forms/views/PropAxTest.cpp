// The property adapters of a hosted control, over the live test control:
// what each family reads and writes (16-bit values cut, Booleans as 0 and
// 1, system colours), the choices, fonts and pictures from files, Revert
// after Apply, and the state saved after a change.

#include "forms/kit/PropAx.h"

#include "forms/kit/ControlTypeInfo.h"
#include "forms/kit/GenericOcx.h"
#include "forms/kit/NativeControlRegistry.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "tests/support/formmodel/TestNativeControl.h"

#include "platform/draw/GdiObjects.h"
#include "platform/draw/GuiApplication.h"
#include "platform/draw/MetaFile.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vtest::CDesignViewHost;
using vtest::CTestNativeControl;

namespace {

// Checks the adapters between a property editor and a live control in both directions. The fixture
// registers a test control class, hosts one control on a form and collects its property records; a
// test builds an adapter from the host object and one record, changes its value member, calls
// Apply or Revert, and reads the control's own fields. An adapter reads the control as it is
// built, so the fields a test wants to see have to be set first. The byte builders at the top make
// the small picture files for the image adapter.
std::string Text(const CString& s) { return std::string(static_cast<const char*>(s)); }

// A little-endian 16- or 32-bit value appended to `out`.
void Put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, unsigned v)
{
    // Low half first, so 0x12345678 comes out as 78 56 34 12.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A metafile of one end record, behind a placeable header.
std::string PlaceableWmf()
{
    METAHEADER header;
    header.mtType = 1;
    header.mtHeaderSize = 9;
    header.mtVersion = 0x0300;
    // Metafile sizes count 16-bit words: 9 for the header and 3 for the end record, 12 words or 24
    // bytes.
    header.mtSize = 9 + 3;
    header.mtMaxRecord = 3;
    BYTE placeable[kPlaceableHeaderBytes];
    WritePlaceableHeader(MakePlaceableHeader(CRect(0, 0, 100, 50), 1440), placeable);
    BYTE standard[kMetaHeaderBytes];
    WriteMetaHeader(header, standard);
    std::string out(reinterpret_cast<const char*>(placeable), sizeof placeable);
    out.append(reinterpret_cast<const char*>(standard), sizeof standard);
    // Its size, 3 words, as 32 bits, then function 0 as 16 bits: 6 bytes, which are those 3 words.
    Put32(out, 3); // the end record
    Put16(out, 0);
    return out;
}

// A 16 × 16, 32-bit icon (type 1) or cursor (type 2) file, all red.
std::string IconFile(unsigned type)
{
    std::string out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, 1);
    // A 40-byte header, 16 × 16 pixels of 4 bytes and a mask of 4 bytes a row: 40 + 1024 + 64 =
    // 1128.
    const unsigned imageBytes = 40 + 16 * 16 * 4 + 16 * 4;
    out += static_cast<char>(16);
    out += static_cast<char>(16);
    out += '\0';
    out += '\0';
    Put16(out, type == 1 ? 1 : 0);  // planes, or the hot spot's x
    Put16(out, type == 1 ? 32 : 0); // depth, or the hot spot's y
    Put32(out, imageBytes);
    // Offset of the image, right behind the 6-byte file header and its single 16-byte entry.
    Put32(out, 6 + 16);
    Put32(out, 40);
    Put32(out, 16);
    // Twice the height, since an icon's header counts the colour rows and the mask rows together.
    Put32(out, 32);
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    // Stored low byte first this is blue 0, green 0, red FF, alpha FF: opaque red.
    for (int i = 0; i < 16 * 16; ++i)
        Put32(out, 0xFFFF0000u);
    // A mask row of 16 one-bit pixels takes 2 bytes, padded to 4; zero bits let the colours show.
    out.append(16 * 4, '\0');
    return out;
}

// A 4 × 2 24-bit bitmap file, all green.
std::string BmpFile()
{
    std::string bits;
    for (int y = 0; y < 2; ++y) {
        // The length is given because the text starts with a zero byte and would otherwise end
        // there. A row is 4 × 3 = 12 bytes and needs no padding.
        for (int x = 0; x < 4; ++x)
            bits += std::string("\x00\xFF\x00", 3);
    }
    std::string out = "BM";
    // 14 bytes of file header, 40 of image header and 24 of pixels make 78.
    Put32(out, static_cast<unsigned>(14 + 40 + bits.size()));
    Put32(out, 0);
    Put32(out, 14 + 40);
    Put32(out, 40);
    Put32(out, 4);
    Put32(out, 2);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<unsigned>(bits.size()));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    return out + bits;
}

// Holds one live control on a form for each test. The raw pointers are borrowed: the fixture
// deletes neither the host object nor the control.
class PropAx : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        // Before Add below, which needs the class known to make the native control.
        vtest::RegisterTestNativeControl();
        ASSERT_TRUE(host.IsCreated());
        auto* made = new CGenericOcx;
        made->SetControlInfo(CTestNativeControl::kClassId, "TestCtrl", "Vandrel Test Control");
        ocx = static_cast<CGenericOcx*>(host.Add(made, CRect(20, 20, 140, 60), "Ocx1"));
        control = dynamic_cast<CTestNativeControl*>(ocx->GetNativeControl());
        ASSERT_NE(control, nullptr);
        // The records come from the registered type information, so this too has to run while the
        // class is registered.
        GetControlProperties(CNativeControlRegistry::Get().GetTypeInfo(CTestNativeControl::kClassId), records);
    }
    // The registry is shared by the whole program, so a class left in it would still be there for
    // later tests.
    void TearDown() override { vtest::UnregisterTestNativeControl(); }

    // Looks the id up in the fixture's records. A missing one fails the test but still returns a
    // reference, to a static empty record, so the caller can go on. The reference is good as long
    // as the vector is not changed.
    const OcxPropertyInfo& Record(DISPID id)
    {
        const OcxPropertyInfo* record = FindPropertyRecord(id, records);
        EXPECT_NE(record, nullptr) << id;
        static const OcxPropertyInfo none;
        return record ? *record : none;
    }
    std::vector<BYTE> SavedState()
    {
        std::vector<BYTE> bytes;
        control->SaveState(bytes);
        return bytes;
    }

    CDesignViewHost host{400, 300};
    CGenericOcx* ocx = nullptr;
    CTestNativeControl* control = nullptr;
    std::vector<OcxPropertyInfo> records;
};

// Each choice becomes text=value, so that one comparison covers the texts, the values and their
// order.
std::vector<std::string> ChoiceTexts(const CPropCombo& combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo.m_choices.GetSize(); ++i)
        texts.push_back(Text(combo.m_choices.GetChoice(i)->m_strText) + "=" +
                        std::to_string(combo.m_choices.GetChoice(i)->m_nData));
    return texts;
}

} // namespace

TEST_F(PropAx, EachFamilyReadsAndWritesWithItsTransferType)
{
    control->m_nCount = -2;
    control->m_dRatio = 0.25;
    control->m_strCaption = "Début";
    control->m_bChecked = TRUE;
    control->m_nStyle = 2;

    CPropAxLong count(ocx, Record(CTestNativeControl::kDispidCount));
    EXPECT_EQ(count.m_nEditorCtrl, kPropEditorText);
    EXPECT_EQ(count.m_live, -2);
    EXPECT_EQ(count.m_lValue, -2);
    EXPECT_EQ(count.m_lInitial, -2);
    // A 16-bit property takes the low 16 bits.
    count.m_lValue = 70000;
    count.Apply();
    // 70000 - 65536 = 4464.
    EXPECT_EQ(control->m_nCount, 4464);
    count.m_lValue = -70000;
    count.Apply();
    // -70000 + 2 × 65536 = 61072, which as a signed 16-bit value is -4464.
    EXPECT_EQ(control->m_nCount, static_cast<SHORT>(-70000 & 0xFFFF));

    CPropAxDbl ratio(ocx, Record(CTestNativeControl::kDispidRatio));
    EXPECT_EQ(ratio.m_dValue, 0.25);
    ratio.m_dValue = 1.5;
    ratio.Apply();
    EXPECT_EQ(control->m_dRatio, 1.5);

    CPropAxStr caption(ocx, Record(DISPID_CAPTION));
    EXPECT_EQ(caption.m_strValue, CString("Début"));
    caption.m_strValue = "Fin";
    caption.Apply();
    EXPECT_EQ(control->m_strCaption, CString("Fin"));

    CPropAxCombo checked(ocx, Record(CTestNativeControl::kDispidChecked));
    EXPECT_EQ(checked.m_nEditorCtrl, kPropEditorChoice);
    EXPECT_EQ(checked.m_nValue, 1);
    EXPECT_EQ(ChoiceTexts(checked), (std::vector<std::string>{"0 - Non=0", "1 - Oui=1"}));
    checked.m_nValue = 0;
    checked.Apply();
    EXPECT_FALSE(control->m_bChecked);

    CPropAxCombo style(ocx, Record(CTestNativeControl::kDispidStyle));
    EXPECT_EQ(style.m_nValue, 2);
    EXPECT_EQ(ChoiceTexts(style), (std::vector<std::string>{"0 - tsFlat=0", "1 - tsRaised=1", "2 - tsSunken=2"}));
    style.m_nValue = 1;
    style.Apply();
    EXPECT_EQ(control->m_nStyle, 1);

    // Every adapter is labelled by its property, never equal to another, on
    // no property id of its own.
    for (CPropOb* prop : std::vector<CPropOb*>{&count, &ratio, &caption, &checked, &style}) {
        // Even compared with itself an adapter counts as different, so a comparison of two lists
        // cannot mark such a row as agreeing.
        EXPECT_FALSE(prop->IsEqual(*prop));
        EXPECT_EQ(prop->m_nPropId, 0u);
    }
    EXPECT_EQ(Text(count.GetLabel()), "Count");
    EXPECT_EQ(count.GetDispId(), CTestNativeControl::kDispidCount);
    EXPECT_EQ(Text(style.GetLabel()), "Style");
}

TEST_F(PropAx, ChoicesNumberedOnTwoPlacesOrNamedOnly)
{
    OcxPropertyInfo twelve = Record(CTestNativeControl::kDispidStyle);
    twelve.values.clear();
    for (int i = 0; i < 12; ++i)
        twelve.values.push_back({CString(i == 0 ? "_Hidden" : "V") + CString(std::to_string(i).c_str()),
                                 ScriptValue(static_cast<LONG>(i))});
    // A positive count asks for numbered texts, padded to the width of the largest number; a
    // leading underscore of the name is dropped.
    twelve.valueCount = 12;
    CPropAxCombo numbered(ocx, twelve);
    const std::vector<std::string> texts = ChoiceTexts(numbered);
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], " 0 - Hidden0=0");
    EXPECT_EQ(texts[11], "11 - V11=11");

    // Values the control offers: names only; 16-bit values sign-extended.
    OcxPropertyInfo offered = twelve;
    offered.values = {{"Auto", ScriptValue(static_cast<SHORT>(-1))}, {"Manual", ScriptValue(static_cast<SHORT>(2))}};
    // The negative count is what tells these apart from the numbered list; its size is still the
    // number of values.
    offered.valueCount = -2;
    CPropAxCombo named(ocx, offered);
    EXPECT_EQ(ChoiceTexts(named), (std::vector<std::string>{"Auto=-1", "Manual=2"}));
}

TEST_F(PropAx, ApplyThenCancelGivesTheControlItsFirstValue)
{
    control->m_nCount = 7;
    control->m_strCaption = "First";
    CPropAxLong count(ocx, Record(CTestNativeControl::kDispidCount));
    CPropAxStr caption(ocx, Record(DISPID_CAPTION));
    count.m_lValue = 9;
    caption.m_strValue = "Second";
    count.Apply();
    caption.Apply();
    ASSERT_EQ(control->m_nCount, 9);
    // Revert writes back what the adapter read when it was built, 7 here, whatever was applied
    // since.
    count.Revert();
    caption.Revert();
    EXPECT_EQ(control->m_nCount, 7);
    EXPECT_EQ(control->m_strCaption, CString("First"));
    // Reload sees what the control holds now.
    control->m_nCount = 11;
    EXPECT_TRUE(count.Reload());
    EXPECT_EQ(count.m_lValue, 11);
    // The first call took 11 over, so nothing differs any more.
    EXPECT_FALSE(count.Reload());
}

TEST_F(PropAx, AChangeSavesTheControlsStateIntoTheLinkOrTheObjectsBlock)
{
    CPropOcx link(ocx->m_ocx);
    CPropAxStr caption(ocx, Record(DISPID_CAPTION));
    caption.m_pLink = &link;
    // Copied out, so that the later comparison is with the bytes from before the edit.
    const std::vector<BYTE> block(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetBytes() + ocx->m_ocx.GetCount());
    caption.m_strValue = "Edited";
    caption.OnValueChanged();
    EXPECT_EQ(control->m_strCaption, CString("Edited"));
    const std::vector<BYTE> saved = SavedState();
    EXPECT_EQ(std::vector<BYTE>(link.m_value.GetBytes(), link.m_value.GetBytes() + link.m_value.GetCount()), saved);
    // The object's own block waits for the box to take the value back.
    EXPECT_EQ(std::vector<BYTE>(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetBytes() + ocx->m_ocx.GetCount()), block);

    // Without a link the object's block follows at once.
    CPropAxLong count(ocx, Record(CTestNativeControl::kDispidCount));
    count.m_lValue = 3;
    count.OnValueChanged();
    EXPECT_EQ(std::vector<BYTE>(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetBytes() + ocx->m_ocx.GetCount()), SavedState());
}

TEST_F(PropAx, RefusedReadDropsTheEditorAndRefusedWriteReachesTheCaller)
{
    // A read the control refuses: no editor.
    OcxPropertyInfo missing = Record(DISPID_CAPTION);
    missing.dispid = 4242;
    CPropAxStr nowhere(ocx, missing);
    EXPECT_EQ(nowhere.m_nEditorCtrl, kPropEditorNone);
    // A write the control refuses: its error, for the box to show.
    CPropAxLong locked(ocx, Record(CTestNativeControl::kDispidLocked));
    EXPECT_EQ(locked.m_lValue, 1);
    locked.m_lValue = 2;
    try {
        locked.Apply();
        ADD_FAILURE() << "the write was taken";
    } catch (const CControlDispatchException& e) {
        EXPECT_EQ(e.GetErrorMessage(), CString("Property is read-only"));
    }
    // Not editable: nothing is written.
    locked.m_bEditable = FALSE;
    // m_lValue is still the refused 2, so an attempted write would throw again.
    EXPECT_NO_THROW(locked.Apply());
}

TEST_F(PropAx, ColourReadsASystemColourAsItsValue)
{
    // The high bit marks the low part as a system colour index rather than an RGB value.
    control->m_nBackColor = static_cast<LONG>(0x80000000u | COLOR_WINDOW);
    CPropAxColor colour(ocx, Record(DISPID_BACKCOLOR));
    EXPECT_EQ(colour.m_nEditorCtrl, kPropEditorButton);
    EXPECT_EQ(colour.m_nButtonCaption, 27151);
    EXPECT_EQ(colour.m_crValue, GetSysColor(COLOR_WINDOW));
    colour.m_crValue = RGB(1, 2, 3);
    colour.Apply();
    EXPECT_EQ(control->m_nBackColor, static_cast<LONG>(RGB(1, 2, 3)));
}

TEST_F(PropAx, FontTravelsAsTheKitsFontObject)
{
    LOGFONT font{};
    font.lfHeight = -13;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "Arial");
    control->m_font = font;
    CPropAxFont adapter(ocx, Record(DISPID_FONT));
    EXPECT_EQ(adapter.m_nButtonCaption, 26653);
    EXPECT_EQ(adapter.m_value.GetFaceName(), CString("Arial"));
    EXPECT_EQ(adapter.m_value.GetLogFont()->lfHeight, -13);
    // Starts as a copy, so the height and weight reach the control unchanged.
    LOGFONT other = font;
    std::strcpy(other.lfFaceName, "Courier New");
    other.lfItalic = 1;
    adapter.m_value = other;
    adapter.Apply();
    EXPECT_EQ(std::string(control->m_font.lfFaceName), "Courier New");
    EXPECT_EQ(control->m_font.lfItalic, 1);
    EXPECT_EQ(control->m_font.lfHeight, -13);
    adapter.Revert();
    EXPECT_EQ(std::string(control->m_font.lfFaceName), "Arial");
}

TEST_F(PropAx, PictureFromAFileOfEachKind)
{
    vtest::TempDir dir;
    // Mixed-case extensions here and in green.Bmp check that the kind is found without regard to
    // case.
    vtest::WriteAll(dir.File("logo.WMF"), PlaceableWmf());
    vtest::WriteAll(dir.File("app.ico"), IconFile(1));
    vtest::WriteAll(dir.File("hand.cur"), IconFile(2));
    vtest::WriteAll(dir.File("green.Bmp"), BmpFile());
    vtest::WriteAll(dir.File("junk.bmp"), "not a picture");
    const struct {
        std::string file;
        int type;
    } cases[] = {
        {"logo.WMF", CControlPicture::kMetafile}, {"app.ico", CControlPicture::kIcon},
        {"hand.cur", CControlPicture::kIcon},     {"green.Bmp", CControlPicture::kBitmap},
        {"junk.bmp", CControlPicture::kNone},     {"missing.wmf", CControlPicture::kNone},
        {"", -1}, // nothing written
    };
    for (const auto& c : cases) {
        CPropAxImage image(ocx, Record(DISPID_PICTURE));
        EXPECT_EQ(image.m_nButtonCaption, 26654);
        EXPECT_EQ(image.m_nFilterId, kIdsAxPictureFilter);
        // The control holds a picture object, which the box shows as "...".
        CString text;
        ASSERT_TRUE(image.GetValueText(text));
        EXPECT_EQ(text, AfxLoadString(26639));
        // Drops the picture of the previous case and the control's reference to it; otherwise a
        // path that writes nothing would seem to have loaded it.
        if (control->m_pPicture)
            control->m_pPicture->Release();
        control->m_pPicture = nullptr;
        // An empty name has to stay an empty path; joined to the directory it would name the
        // directory.
        image.m_strValue = c.file.empty() ? CString() : CString(dir.File(c.file).c_str());
        image.Apply();
        const int type = control->m_pPicture ? control->m_pPicture->GetType() : CControlPicture::kNone;
        EXPECT_EQ(type, c.type < 0 ? CControlPicture::kNone : c.type) << c.file;
        // The path is not kept: the control reads back without one.
        EXPECT_TRUE(image.m_strValue.IsEmpty()) << c.file;
    }
}

TEST_F(PropAx, PictureRevertGivesBackThePictureTheControlHeld)
{
    vtest::TempDir dir;
    vtest::WriteAll(dir.File("green.bmp"), BmpFile());
    vtest::WriteAll(dir.File("logo.wmf"), PlaceableWmf());
    CPropAxImage first(ocx, Record(DISPID_PICTURE));
    first.m_strValue = CString(dir.File("green.bmp").c_str());
    first.Apply();
    ASSERT_NE(control->m_pPicture, nullptr);
    ASSERT_EQ(control->m_pPicture->GetType(), CControlPicture::kBitmap);

    // Built while the control holds the bitmap, so that is what its Revert restores; the first
    // adapter was built before there was a picture.
    CPropAxImage second(ocx, Record(DISPID_PICTURE));
    second.m_strValue = CString(dir.File("logo.wmf").c_str());
    second.Apply();
    ASSERT_EQ(control->m_pPicture->GetType(), CControlPicture::kMetafile);
    second.Revert();
    ASSERT_NE(control->m_pPicture, nullptr);
    EXPECT_EQ(control->m_pPicture->GetType(), CControlPicture::kBitmap);
    // The size tells that it is the image from green.bmp and not merely some bitmap.
    EXPECT_EQ(control->m_pPicture->GetBitmap()->GetDimensions(), CSize(4, 2));
    // The first adapter saw no picture: its revert leaves none.
    first.Revert();
    EXPECT_EQ(control->m_pPicture, nullptr);
}
