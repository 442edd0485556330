#pragma once
// What the Magic module tests share: a module loaded as the program loads
// it, a caller's window, the test driver answering its file dialog and its
// end dialog, the settings and the files in folders of the test's own, and
// the small model of the golden files.

#include "tests/plugins/PluginHarness.h"

#include "platform/kx/KX.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Wnd.h"
#include "tests/support/TestSupport.h"
#include "tests/support/kx/KxDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace magictest {

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string DataFile(const char* name)
{
    return std::string(VANDREL_TEST_DATA_DIR) + "/plugins/magic/" + name;
}

// Compares `actual` with the golden file; what differs is left in the test
// output folder for a look.
inline void ExpectGolden(const std::string& actual, const char* golden)
{
    const std::string expected = FileBytes(DataFile(golden));
    if (actual != expected) {
        std::filesystem::create_directories(VANDREL_TEST_OUTPUT_DIR);
        WriteBytes(std::string(VANDREL_TEST_OUTPUT_DIR) + "/" + golden, actual);
    }
    EXPECT_EQ(actual, expected) << golden << " differs (see " << VANDREL_TEST_OUTPUT_DIR << ")";
}

// Logical type codes of the shared list.
inline constexpr const char* kCaractere = "365";
inline constexpr const char* kEntierLong = "371";
inline constexpr const char* kDecimal = "372";
inline constexpr const char* kDate = "376";
inline constexpr const char* kBooleen = "381";
inline constexpr const char* kTexte = "384";
inline constexpr const char* kImage = "386";

// One user type, a table of two fields (the first numeric) and a key of one
// segment.
inline void FillGoldenModel()
{
    const int type = KxAddUserType("TNOM", {{109, kCaractere}, {107, "30"}});
    VRKXAddTypeValeurCodee(type, "DUPONT");
    VRKXAddTypeValeurCodee(type, "DURAND");
    const int table = KxAddTable("CLIENT");
    VRKXSetTableExtAttValue(table, 2, "Client", 1);
    KxAddAttribute(table, "NUM", {{109, kDecimal}, {107, "8"}, {108, "2"}, {103, "1"}, {104, "999999"}, {102, "T"}});
    KxAddAttribute(table, "NOM", {{2, "Nom du client"}, {109, kCaractere}, {107, "30"}, {117, "TNOM"}});
    KxAddIndex(table, "PK_CLIENT", {"NUM"}, TRUE);
}

class MagicModuleTest : public ::testing::Test {
protected:
    explicit MagicModuleTest(const char* module = "vrmagic7") : m_module(module) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_module.IsLoaded()) << m_module.GetError().ToUtf8();
        ASSERT_TRUE(m_parent.CreateEx(0, "", "Programme", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
        m_generate = m_module.Export<VRL4GGenerateProc>("VRL4GGenerate");
        m_reverse = m_module.Export<VRL4GReverseProc>("VRL4GReverse");
        ASSERT_TRUE(m_generate && m_reverse);
    }

    // The file dialog answers `path` (empty: cancelled).
    void ChooseFile(const std::string& path)
    {
        m_driver.AnswerCommonDialogs([path](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            if (!path.empty()) {
                answer.result = IDOK;
                answer.paths = {CString::FromAnsi(path)};
            }
            return answer;
        });
    }

    // VRL4GGenerate into `path`, the end dialog left with `endButton`.
    int Generate(const std::string& path, char* buffer, int endButton = IDCANCEL)
    {
        ChooseFile(path);
        m_driver.OnDialog(115, [endButton](CDialog& dialog) { CUiTestDriver::Click(dialog, endButton); });
        return m_generate(m_parent.GetSafeHwnd(), buffer, -1);
    }
    std::string GenerateFile(const char* name = "export.txt")
    {
        char buffer[260] = "";
        const std::string path = m_dir.File(name);
        EXPECT_EQ(Generate(path, buffer), 2);
        return FileBytes(path);
    }

    // VRL4GReverse of `bytes` into an emptied KX.
    int Reverse(const std::string& bytes)
    {
        const std::string path = m_dir.File("source.txt");
        WriteBytes(path, bytes);
        ResetKx();
        ChooseFile(path);
        return m_reverse(m_parent.GetSafeHwnd());
    }

    vtest::IsolatedSettings m_settings;
    CPluginHarness m_module;
    vtest::TempDir m_dir;
    CUiTestDriver m_driver;
    CWnd m_parent;
    VRL4GGenerateProc m_generate = nullptr;
    VRL4GReverseProc m_reverse = nullptr;
};

} // namespace magictest
