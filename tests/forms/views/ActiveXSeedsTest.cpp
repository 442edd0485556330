// The fuzz seeds of the ActiveX objects (view parts of one object each: a
// class nobody hosts with its bindings and block, the test control's class,
// the older layouts) and of the test control's state block, which its
// LoadState reads back. VANDREL_UPDATE_FIXTURES=1 writes them again.

#include "forms/kit/GenericOcx.h"
#include "support/TestSupport.h"
#include "tests/support/forms/ObjectSeeds.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"
#include "tests/support/formmodel/TestNativeControl.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using vtest::CTestNativeControl;

namespace {

using vtest::kUnknownClassId;

// Gives a control everything the newest layout keeps: class id, both names, two event bindings and
// a state block of five bytes. The older seeds are set up by it too, so whatever is absent after
// reading one of them was absent from its bytes, not from the object.
void TwoEvents(CGenericOcx& ocx, const CLSID& clsid)
{
    ocx.m_clsid = clsid;
    ocx.m_strTypeName = "Mystery";
    ocx.m_strDisplayName = "Mystery control";
    vtest::BindClickAndDone(ocx);
    const BYTE state[] = {1, 2, 3, 4, 5};
    ocx.m_ocx.SetBytes(state, 5);
}

// Writes by hand what an older layout held: the base class's part, a tag if there is one, and the
// class id as 4 + 2 + 2 + 8 = 16 bytes. Names, bindings and state are left out. A version of 0 or
// more goes into the low bits of the tag, so 0 gives 0xBACDCD00; -1 writes no tag.
std::vector<BYTE> OlderPart(CHyperOb& placed, int version)
{
    auto& ocx = static_cast<CGenericOcx&>(placed);
    std::vector<BYTE> bytes;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified call writes the base class's part alone; a virtual call would add the
        // current layout of the control.
        ocx.CHyperOcx::Serialize(ar);
        if (version >= 0)
            ar << static_cast<DWORD>(0xBACDCD00u | static_cast<DWORD>(version));
        ar << static_cast<DWORD>(ocx.m_clsid.Data1) << static_cast<WORD>(ocx.m_clsid.Data2)
           << static_cast<WORD>(ocx.m_clsid.Data3);
        ar.Write(ocx.m_clsid.Data4, sizeof ocx.m_clsid.Data4);
        // Closing flushes the archive's buffer, so the file is complete before its bytes are
        // detached.
        ar.Close();
    }
    return file.Detach();
}

} // namespace

TEST(ActiveXSeeds, FuzzSeedsAreViewPartsTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;
    const auto add = [&](const char* file, std::vector<BYTE> bytes, bool current = true) {
        seeds.push_back({file, "CGenericOcx", std::move(bytes), current, "form_controls"});
    };
    add("activex-unknown-two-events.bin", vtest::SeedViewPart(new CGenericOcx, [](CHyperOb& placed) {
            TwoEvents(static_cast<CGenericOcx&>(placed), kUnknownClassId);
        }));
    // No bindings and no state block are set here, only a class id and a type name.
    add("activex-never-read-events.bin", vtest::SeedViewPart(new CGenericOcx, [](CHyperOb& placed) {
            auto& ocx = static_cast<CGenericOcx&>(placed);
            ocx.m_clsid = CTestNativeControl::kClassId;
            ocx.m_strTypeName = "TestCtrl";
        }));
    // Both older parts end with the same class id and differ only in the tag before it, so the
    // reader has to tell them apart by that tag.
    for (int version : {0, -1}) {
        add(version == 0 ? "activex-version0.bin" : "activex-untagged.bin",
            vtest::ReplacedSeedViewPart(new CGenericOcx, [version](CHyperOb& placed) { return OlderPart(placed, version); },
                                        [](CHyperOb& placed) {
                                            TwoEvents(static_cast<CGenericOcx&>(placed), kUnknownClassId);
                                        }),
            false);
    }
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        auto& ocx = static_cast<CGenericOcx&>(read);
        if (seed.file == "activex-unknown-two-events.bin") {
            EXPECT_EQ(ocx.GetEventCount(), 2);
            EXPECT_EQ(ocx.m_ocx.GetCount(), 5u);
        }
        // Without bindings in the bytes the count reads as -1, which differs from a count of 0.
        if (!seed.current) {
            EXPECT_EQ(ocx.m_clsid, kUnknownClassId);
            EXPECT_EQ(ocx.GetEventCount(), -1);
        }
    });
}

TEST(ActiveXSeeds, TestControlStateSeedsLoadAsTheyWere)
{
    const std::string dir = std::string(VANDREL_TEST_DATA_DIR) + "/../fuzz/corpus/native_control_state/";
    // Being set is enough: the value of the variable is not looked at.
    const bool update = std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr;
    CTestNativeControl fresh;
    CTestNativeControl edited;
    edited.SetEditedValues();
    const struct {
        const char* file;
        CTestNativeControl* control;
    } seeds[] = {{"new.bin", &fresh}, {"edited.bin", &edited}};
    for (const auto& seed : seeds) {
        std::vector<BYTE> bytes;
        seed.control->SaveState(bytes);
        // Writing comes before reading, so an update run compares the file it has just written.
        if (update)
            vtest::WriteAll(dir + seed.file, std::string(bytes.begin(), bytes.end()));
        const std::vector<unsigned char> stored = vtest::ReadAll(dir + seed.file);
        EXPECT_EQ(std::vector<BYTE>(stored.begin(), stored.end()), bytes) << seed.file << ": the layout changed";
        CTestNativeControl reader;
        // The second half is a round trip: a new control loads the bytes and must save exactly the
        // same ones.
        EXPECT_TRUE(reader.LoadState(bytes.data(), static_cast<DWORD>(bytes.size()))) << seed.file;
        std::vector<BYTE> again;
        reader.SaveState(again);
        EXPECT_EQ(again, bytes) << seed.file;
    }
}
