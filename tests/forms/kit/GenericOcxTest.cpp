// The generic ActiveX object's archive: the part behind the window-control
// part and the state block, its older layouts, and the event counts a file
// may not hold; its copy; and the native control base's state handling.

#include "forms/kit/GenericOcx.h"

#include "forms/kit/NativeControlRegistry.h"
#include "support/TestSupport.h"
#include "tests/support/formmodel/TestNativeControl.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using vtest::CTestNativeControl;

namespace {

using Bytes = std::vector<unsigned char>;

// The archive is closed and destroyed before the bytes are taken from the file, so nothing is left
// in its buffer.
Bytes Write(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Detach();
}

// Reads `bytes` into `object`; FALSE when the archive refused them; the
// bytes left over in `left`.
BOOL Read(CObject& object, const Bytes& bytes, DWORD* left = nullptr)
{
    // The file gets its own copy, so the caller can read the same bytes again.
    CMemFile file{Bytes(bytes)};
    CArchive ar(&file, CArchive::load);
    // Archive damage alone turns into FALSE. An exception of another type passes through and fails
    // the test.
    try {
        object.Serialize(ar);
    } catch (const CArchiveException&) {
        return FALSE;
    }
    // The rest is reported after a successful read. Callers start it at 1, so a 0 proves both that
    // it was set and that the object consumed its whole part.
    if (left)
        *left = ar.BytesRemaining();
    return TRUE;
}

// The fields are written one by one as 4, 2 and 2 bytes and then 8 raw ones, 16 in all. The offset
// of the event count further down relies on that size.
void WriteClsid(CArchive& ar, const CLSID& clsid)
{
    ar << static_cast<DWORD>(clsid.Data1) << static_cast<WORD>(clsid.Data2) << static_cast<WORD>(clsid.Data3);
    ar.Write(clsid.Data4, sizeof clsid.Data4);
}

// The id given here is what GetSignatureFlag returns later; the tests use it to recognise a
// binding.
CBoundValue Binding(DISPID id, const char* name, const char* params, const char* body)
{
    CBoundValue binding;
    binding.SetExpression(body);
    binding.SetSignature(id, name, params);
    return binding;
}

// An object of the test class with two events, as a form holds it.
void FillTwoEvents(CGenericOcx& ocx)
{
    ocx.m_clsid = CTestNativeControl::kClassId;
    ocx.m_nBackColorDispid = DISPID_BACKCOLOR;
    // The bindings and their count are separate members, so whoever changes one by hand has to set
    // the other as well.
    ocx.m_events = {Binding(DISPID_CLICK, "Click", "(X, Y)", "Beep"), Binding(1, "Changed", "", "")};
    ocx.m_nEventCount = 2;
    ocx.m_crBack = RGB(1, 2, 3);
    ocx.m_strTypeName = "TestCtrl";
    ocx.m_strDisplayName = "Vandrel Test Control";
    ocx.m_strClassText = "kept";
    const BYTE state[] = {1, 2, 3, 4, 5};
    ocx.m_ocx.SetBytes(state, 5);
}

// Where the generic part starts: right behind the ActiveX part.
size_t GenericPartOffset(CGenericOcx& ocx) { return Write([&](CArchive& ar) { ocx.CHyperOcx::Serialize(ar); }).size(); }

} // namespace

TEST(GenericOcx, TwoEventsWriteTheTagClassIdDispidCountBindingsColourAndThreeStrings)
{
    CGenericOcx ocx;
    FillTwoEvents(ocx);
    const Bytes bytes = vtest::Store(ocx);
    // The expected bytes are built by hand in file order, so a change of order or width in
    // Serialize shows up here, even if reading and writing still agree with each other.
    const Bytes expected = Write([&](CArchive& ar) {
        // The low byte of the tag is the layout version, here 3. The archive writes it low byte
        // first, which gives 03 CD CD BA.
        ar << static_cast<DWORD>(0xBACDCD03u);
        WriteClsid(ar, CTestNativeControl::kClassId);
        ar << static_cast<LONG>(DISPID_BACKCOLOR) << static_cast<SHORT>(2);
        ocx.m_events[0].Serialize(ar);
        ocx.m_events[1].Serialize(ar);
        ar << static_cast<DWORD>(RGB(1, 2, 3));
        ar << CString("TestCtrl") << CString("Vandrel Test Control") << CString("kept");
    });
    const size_t offset = GenericPartOffset(ocx);
    // The size must match before the slices below are compared, because they cut the stored bytes
    // at this offset.
    ASSERT_EQ(bytes.size(), offset + expected.size());
    EXPECT_EQ(vtest::Hex(Bytes(bytes.begin() + static_cast<long>(offset), bytes.end())), vtest::Hex(expected));
    EXPECT_EQ(vtest::Hex(Bytes(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset) + 4)),
              "03 CD CD BA");

    CGenericOcx back;
    DWORD left = 1;
    // The bytes are read into a fresh object, so the values below can come from the archive or the
    // defaults, not from the source object.
    ASSERT_TRUE(Read(back, bytes, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(back.m_clsid, CTestNativeControl::kClassId);
    EXPECT_EQ(back.GetEventCount(), 2);
    EXPECT_EQ(back.m_events[0].GetSignatureFlag(), DISPID_CLICK);
    EXPECT_EQ(back.m_events[0].GetEventNameMember(), CString("Click"));
    EXPECT_EQ(back.m_events[0].GetValueText(), CString("Beep"));
    EXPECT_EQ(back.m_ocx.GetCount(), 5u);
    // Writing the object read back must give the same bytes, which also covers the fields not
    // checked one by one.
    EXPECT_EQ(vtest::Store(back), bytes) << "rewrites identical";
}

TEST(GenericOcx, EventCountsOutsideMinusOneTo32OrBeyondTheBytesAreDamage)
{
    CGenericOcx ocx;
    FillTwoEvents(ocx);
    ocx.m_events.clear();
    // -1 is stored like an ordinary count with no bindings behind it, and it differs from 0, which
    // must come back as 0.
    ocx.m_nEventCount = -1;
    const Bytes never = vtest::Store(ocx);
    // The count stands behind the tag, the class id and the DISPID.
    const size_t countAt = GenericPartOffset(ocx) + 4 + 16 + 4;
    // -1 in a SHORT is FF FF, so these two checks confirm that the computed offset really hits the
    // count before it is patched.
    ASSERT_EQ(never[countAt], 0xFF);
    ASSERT_EQ(never[countAt + 1], 0xFF);

    // 32 lies within the permitted range, but the bytes behind the count are just a colour and
    // three strings, too few for 32 bindings. 33 and -2 are the first values past either end of
    // the range.
    const struct {
        SHORT count;
        BOOL read;
    } cases[] = {{-1, TRUE}, {0, TRUE}, {-2, FALSE}, {33, FALSE}, {-32768, FALSE}, {32, FALSE}};
    for (const auto& c : cases) {
        Bytes bytes = never;
        // The count is patched in low byte first: 33 becomes 21 00 and -2 becomes FE FF.
        bytes[countAt] = static_cast<BYTE>(c.count & 0xFF);
        bytes[countAt + 1] = static_cast<BYTE>((c.count >> 8) & 0xFF);
        CGenericOcx back;
        EXPECT_EQ(Read(back, bytes), c.read) << c.count;
        if (c.read) {
            EXPECT_EQ(back.GetEventCount(), c.count);
            EXPECT_TRUE(back.m_events.empty());
        }
    }
    CGenericOcx back;
    ASSERT_TRUE(Read(back, never));
    EXPECT_EQ(vtest::Store(back), never) << "-1 round-trips without bindings";
}

TEST(GenericOcx, OlderLayoutsReadWhatTheirVersionHeld)
{
    CGenericOcx model;
    FillTwoEvents(model);
    const Bytes head = Write([&](CArchive& ar) { model.CHyperOcx::Serialize(ar); });
    // Each version keeps the fields of the one before and adds its own behind them: 1 brings the
    // DISPID and the events, 2 the colour and two names, 3 the class text. Without a tag the
    // layout is that of version 0.
    const struct {
        int version; // -1: no tag
        BOOL events;
        BOOL names;
        BOOL classText;
    } cases[] = {{-1, FALSE, FALSE, FALSE}, {0, FALSE, FALSE, FALSE}, {1, TRUE, FALSE, FALSE},
                 {2, TRUE, TRUE, FALSE},    {3, TRUE, TRUE, TRUE}};
    for (const auto& c : cases) {
        Bytes bytes = head;
        const Bytes part = Write([&](CArchive& ar) {
            // Version 2 gives the tag 0xBACDCD02. For -1 nothing is written, so the class id comes
            // first and the reader must tell its leading four bytes from a tag.
            if (c.version >= 0)
                ar << static_cast<DWORD>(0xBACDCD00u | static_cast<DWORD>(c.version));
            WriteClsid(ar, CTestNativeControl::kClassId);
            if (c.events) {
                ar << static_cast<LONG>(DISPID_BACKCOLOR) << static_cast<SHORT>(1);
                model.m_events[0].Serialize(ar);
            }
            if (c.names)
                ar << static_cast<DWORD>(RGB(9, 8, 7)) << CString("TestCtrl") << CString("Shown");
            if (c.classText)
                ar << CString("text");
        });
        bytes.insert(bytes.end(), part.begin(), part.end());
        CGenericOcx back;
        DWORD left = 1;
        ASSERT_TRUE(Read(back, bytes, &left)) << c.version;
        // Nothing may be left over, and a reader asking for a field of a later version would run
        // past the end and fail.
        EXPECT_EQ(left, 0u) << c.version;
        EXPECT_EQ(back.m_clsid, CTestNativeControl::kClassId) << c.version;
        // A layout without events leaves the count at -1 and not at 0, so an unknown event list
        // stays distinct from an empty one.
        EXPECT_EQ(back.GetEventCount(), c.events ? 1 : -1) << "read again from the control: " << c.version;
        EXPECT_EQ(back.m_nBackColorDispid, c.events ? DISPID_BACKCOLOR : 0) << c.version;
        EXPECT_EQ(back.m_strTypeName, CString(c.names ? "TestCtrl" : "")) << c.version;
        // A colour the file did not hold reads as -1, with all bits set, which no RGB value can
        // equal.
        EXPECT_EQ(back.m_crBack, c.names ? RGB(9, 8, 7) : static_cast<COLORREF>(-1)) << c.version;
        EXPECT_EQ(back.m_strClassText, CString(c.classText ? "text" : "")) << c.version;
        EXPECT_EQ(back.m_ocx.GetCount(), 5u) << c.version;
    }
}

TEST(GenericOcx, ACopyTakesTheBlockClassAndBindings)
{
    CGenericOcx ocx;
    FillTwoEvents(ocx);
    CGenericOcx copy;
    // The source and the copy are compared member by member first, so a failure names the part
    // that was missed before whole archives are compared.
    copy.CopyFrom(&ocx);
    EXPECT_TRUE(copy.m_ocx.IsEqual(ocx.m_ocx));
    EXPECT_EQ(copy.m_clsid, ocx.m_clsid);
    ASSERT_EQ(copy.m_events.size(), 2u);
    EXPECT_TRUE(copy.m_events[0].IsEqual(ocx.m_events[0]));
    EXPECT_EQ(copy.m_events[0].GetSignatureFlag(), DISPID_CLICK);
    // The object code is set by hand, so the byte comparison does not depend on whether CopyFrom
    // carries it over.
    copy.m_strObjectCode = ocx.m_strObjectCode;
    EXPECT_EQ(vtest::Store(copy), vtest::Store(ocx));
    // The type name stands for the class everywhere the designer names it.
    CString type, code;
    copy.GetTypeName(type);
    copy.GetClassCode(code);
    EXPECT_EQ(type, CString("TestCtrl"));
    EXPECT_EQ(code, CString("TestCtrl"));
    // An object without a type name falls back to a general word, so the designer has something to
    // show.
    CGenericOcx plain;
    plain.GetTypeName(type);
    EXPECT_EQ(type, CString("ActiveX"));
}

TEST(GenericOcx, TypesEditedAsText)
{
    CGenericOcx ocx;
    // The exact type code decides, not its width: VT_INT is edited as text while VT_I4 is not.
    const VARTYPE text[] = {VT_CY, VT_DATE, VT_VARIANT, VT_DECIMAL, VT_I1, VT_UI1, VT_I8, VT_UI8, VT_INT, VT_UINT,
                            VT_LPSTR, VT_LPWSTR};
    const VARTYPE other[] = {VT_I2, VT_I4, VT_R4, VT_R8, VT_BSTR, VT_BOOL, VT_DISPATCH, VT_VOID, VT_EMPTY};
    for (VARTYPE vt : text)
        EXPECT_TRUE(ocx.IsEditedAsText(vt)) << vt;
    for (VARTYPE vt : other)
        EXPECT_FALSE(ocx.IsEditedAsText(vt)) << vt;
}

// --- the native control base ---------------------------------------------------------------------

TEST(NativeControl, ABlockItCannotReadGoesBackUnchangedUntilAPropertyIsSet)
{
    CTestNativeControl control;
    control.m_strCaption = "Saved";
    control.m_nCount = -2;
    std::vector<BYTE> good;
    // The saved block serves twice: as proof that a good block can be read, and as the raw
    // material for two of the damaged ones below.
    control.SaveState(good);

    CTestNativeControl other;
    EXPECT_TRUE(other.LoadState(good.data(), static_cast<DWORD>(good.size())));
    EXPECT_EQ(other.m_strCaption, CString("Saved"));
    EXPECT_EQ(other.m_nCount, -2);

    const std::vector<std::vector<BYTE>> unreadable = {
        {1, 2, 3, 4, 5},                           // no mark
        std::vector<BYTE>(good.begin(), good.end() - 3), // cut short
        [&] { auto b = good; b[4] = 9; return b; }(),    // another version
    };
    // A control that cannot read its block behaves as new but keeps the bytes, so opening and
    // saving a form does not destroy the state.
    for (const auto& block : unreadable) {
        CTestNativeControl reader;
        EXPECT_FALSE(reader.LoadState(block.data(), static_cast<DWORD>(block.size())));
        EXPECT_EQ(reader.m_strCaption, CString("Test")) << "as new";
        std::vector<BYTE> out;
        reader.SaveState(out);
        EXPECT_EQ(out, block);
        // A property set gives the control's own block.
        ScriptValue caption("Mine");
        // A property put passes the new value as one argument that is also named
        // DISPID_PROPERTYPUT, hence both counts are 1.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params;
        params.rgvarg = &caption;
        params.rgdispidNamedArgs = &named;
        params.cArgs = params.cNamedArgs = 1;
        ASSERT_EQ(reader.Invoke(DISPID_CAPTION, DISPATCH_PROPERTYPUT, params, nullptr, nullptr), S_OK);
        EXPECT_TRUE(reader.IsDirty());
        // Once a property is set, the kept block gives way to one written from the control's
        // present values. Reading it with another control shows that it is complete.
        reader.SaveState(out);
        EXPECT_NE(out, block);
        CTestNativeControl again;
        EXPECT_TRUE(again.LoadState(out.data(), static_cast<DWORD>(out.size())));
        EXPECT_EQ(again.m_strCaption, CString("Mine"));
    }
}

// Face names are Windows-1252 bytes: saved, read back and saved again, and
// through the font object's Name, they stay the bytes they were, also those
// that happen to form UTF-8 ("\xDD\x9D").
TEST(NativeControl, AFaceNameKeepsItsBytes)
{
    // The faces cover plain ASCII, two bytes that form valid UTF-8, a lone high byte that does
    // not, and a UTF-8 pair followed by a letter. Code that guesses the encoding would change at
    // least one of them.
    for (const char* face : {"Serif", "\xDD\x9D", "Caf\xE9", "\xC3\xA9t"}) {
        // The trace shows the bytes in hex, as the names themselves may not print.
        SCOPED_TRACE(vtest::Hex(std::vector<unsigned char>(face, face + std::strlen(face))));
        CTestNativeControl control;
        std::strcpy(control.m_font.lfFaceName, face);
        std::vector<BYTE> saved;
        control.SaveState(saved);
        CTestNativeControl read;
        ASSERT_TRUE(read.LoadState(saved.data(), static_cast<DWORD>(saved.size())));
        EXPECT_STREQ(read.m_font.lfFaceName, face);
        std::vector<BYTE> again;
        read.SaveState(again);
        EXPECT_EQ(again, saved);

        // The font object is reference counted: it is made with new and given up with Release, not
        // delete.
        auto* font = new CControlFont(read.m_font);
        DISPID id = 0;
        ScriptValue name;
        DISPPARAMS none;
        ASSERT_EQ(font->GetIDsOfNames("Name", &id), S_OK);
        ASSERT_EQ(font->Invoke(id, DISPATCH_PROPERTYGET, none, &name, nullptr), S_OK);
        // The expected name is converted from the same Windows-1252 bytes, so the check holds for
        // the high characters too.
        EXPECT_EQ(VariantString(name), CString::FromAnsi(face));
        font->Release();
    }
}

TEST(NativeControl, HimetricAt96Dpi)
{
    // An inch is 96 pixels or 2540 units, and both directions round to the nearest. One pixel is
    // 26.46 units and gives 26; back again that is 0.98 pixels, which truncation would turn into
    // 0.
    const struct {
        LONG pixels;
        LONG himetric;
    } cases[] = {{0, 0}, {96, 2540}, {1, 26}, {100, 2646}, {-96, -2540}};
    for (const auto& c : cases) {
        EXPECT_EQ(PixelsToHimetric(c.pixels), c.himetric) << c.pixels;
        EXPECT_EQ(HimetricToPixels(c.himetric), c.pixels) << c.pixels;
    }
}

TEST(NativeControl, FontsTravelAsTheKitsFontObject)
{
    LOGFONT lf{};
    // A negative height is the character height in pixels: 16 * 72 / 96 gives the 12 points
    // expected below.
    lf.lfHeight = -16;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Serif");
    auto* font = new CControlFont(lf);
    DISPID id = 0;
    ScriptValue size;
    DISPPARAMS none;
    // The property is asked for in lower case here and as "Bold" further down, so the lookup has
    // to accept both spellings.
    ASSERT_EQ(font->GetIDsOfNames("size", &id), S_OK);
    ASSERT_EQ(font->Invoke(id, DISPATCH_PROPERTYGET, none, &size, nullptr), S_OK);
    EXPECT_DOUBLE_EQ(size.dblVal, 12.0) << "16 pixels at 96 DPI";
    ScriptValue bold;
    ASSERT_EQ(font->GetIDsOfNames("Bold", &id), S_OK);
    ASSERT_EQ(font->Invoke(id, DISPATCH_PROPERTYGET, none, &bold, nullptr), S_OK);
    // The Automation value for true is -1, not 1, and a weight of 700 counts as bold.
    EXPECT_EQ(bold.boolVal, VARIANT_TRUE);
    // The control takes it through its Font property and gives a new one back.
    CTestNativeControl control;
    ScriptValue value(static_cast<IScriptObject*>(font));
    // The test gives up its own reference here, so from now on the value has to keep the font
    // alive until the control has taken it.
    font->Release();
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put;
    put.rgvarg = &value;
    put.rgdispidNamedArgs = &named;
    put.cArgs = put.cNamedArgs = 1;
    ASSERT_EQ(control.Invoke(DISPID_FONT, DISPATCH_PROPERTYPUT, put, nullptr, nullptr), S_OK);
    ScriptValue got;
    ASSERT_EQ(control.Invoke(DISPID_FONT, DISPATCH_PROPERTYGET, none, &got, nullptr), S_OK);
    ASSERT_EQ(got.vt, VT_DISPATCH);
    // FromDispatch recognises the kit's own font behind a general interface. An object of another
    // kind gives null, as the picture check at the end shows.
    CControlFont* back = CControlFont::FromDispatch(got.pdispVal);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->GetLogFont().lfFaceName, "Serif");
    // The height comes back as -16, so the trip through the property keeps the pixel height as
    // well as the face.
    EXPECT_EQ(back->GetLogFont().lfHeight, -16);
    EXPECT_EQ(CControlPicture::FromDispatch(got.pdispVal), nullptr);
}
