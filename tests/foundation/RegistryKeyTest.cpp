/*
 * Exercises the registry key wrapper with the user and machine roots directed to two temporary
 * directories. The helpers bypass the wrapper: SetBytes stores exact bytes under a chosen type,
 * and Dump turns a whole tree into one text, so that two trees compare in a single expectation.
 * The wrapper leaves its last result, type and size in members that the tests read after a call,
 * so the order of calls matters. The last test plays a first run, copying the machine's defaults
 * to the user and reloading.
 */
#include "foundation/RegistryKey.h"
#include "platform/core/Path.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoot = "Software\\Talmir\\Vandrel\\4.2";

class RegistryKeyTest : public ::testing::Test {
protected:
    // The second reload has to follow the redirection, so that the tests start from the temporary
    // directories and not from content loaded earlier.
    void SetUp() override
    {
        RegistryReloadForTests();
        ::setenv("VANDREL_CONFIG_DIR", m_user.Path().c_str(), 1);
        OverrideProgramDataDirectory(CString(m_machine.Path().c_str()));
        RegistryReloadForTests();
    }
    // Runs while both temporary directories still exist, since the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { RegistryReloadForTests(); }

    // The size comes from the string, so embedded NULs and texts without a final NUL are stored as
    // given. Missing keys along the path are created. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    static void SetBytes(HKEY root, const char* path, const char* name, DWORD type, const std::string& bytes)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                                nullptr, &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                               static_cast<DWORD>(bytes.size())));
        RegCloseKey(key);
    }
    // "name=type:size" for every value, then "[sub]" and its content, recursively.
    static std::string Dump(HKEY root, const std::string& path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "missing";
        std::string out;
        char name[300];
        // One buffer serves the recursion too, because the bytes are already in out before a
        // sub-key is visited. A value above 8192 bytes would end the loop as if no more values
        // followed.
        static BYTE data[8192];
        for (DWORD i = 0;; ++i) {
            // The call overwrites the sizes with the lengths found, so they are set again for each
            // value.
            DWORD chars = sizeof name, size = sizeof data, type = 0;
            if (RegEnumValue(key, i, name, &chars, nullptr, &type, data, &size) != ERROR_SUCCESS)
                break;
            out += std::string(name) + "=" + std::to_string(type) + ":" +
                   std::string(reinterpret_cast<const char*>(data), size) + ";";
        }
        for (DWORD i = 0;; ++i) {
            DWORD chars = sizeof name;
            if (RegEnumKeyEx(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            // The sub-key is opened relative to key, which therefore stays open until this loop
            // ends.
            out += "[" + std::string(name) + "]" + Dump(key, name);
        }
        RegCloseKey(key);
        return out;
    }

    vtest::TempDir m_user;
    vtest::TempDir m_machine;
};

TEST_F(RegistryKeyTest, OpenCreateAndOpenPath)
{
    CRegistryKey key;
    // Leftover values, so that the zeros below prove that a failed Open clears the type and size.
    key.m_lResult = 99;
    key.m_dwType = 7;
    key.m_dwSize = 7;
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, "Software\\Missing"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.m_lResult);
    EXPECT_EQ(0u, key.m_dwType);
    EXPECT_EQ(0u, key.m_dwSize);
    EXPECT_EQ(nullptr, key.m_hKey);

    // Create makes the key, and opens it when it exists, but only to add sub-keys.
    EXPECT_TRUE(key.Create(HKEY_CURRENT_USER, kRoot));
    EXPECT_TRUE(key.Create(HKEY_CURRENT_USER, kRoot));
    EXPECT_EQ(ERROR_SUCCESS, key.m_lResult);
    EXPECT_FALSE(key.WriteDword("Langue", 1));
    EXPECT_EQ(ERROR_ACCESS_DENIED, key.m_lResult);

    // A successful Open leaves the last result alone; OpenPath records it.
    key.m_dwType = 7;
    EXPECT_TRUE(key.Open(HKEY_CURRENT_USER, kRoot));
    EXPECT_EQ(ERROR_ACCESS_DENIED, key.m_lResult);
    EXPECT_EQ(7u, key.m_dwType);
    EXPECT_TRUE(key.OpenPath(HKEY_CURRENT_USER, kRoot));
    EXPECT_EQ(ERROR_SUCCESS, key.m_lResult);
    EXPECT_EQ(0u, key.m_dwType);
    EXPECT_EQ(CString(kRoot), key.m_strPath);
    EXPECT_TRUE(key.WriteDword("Langue", 1));

    key.Close();
    EXPECT_EQ(nullptr, key.m_hKey);
    EXPECT_FALSE(key.WriteDword("Langue", 2)); // no key held: a failure, not a crash
    EXPECT_EQ(ERROR_INVALID_HANDLE, key.m_lResult);
}

TEST_F(RegistryKeyTest, ReadAndWriteValues)
{
    SetBytes(HKEY_CURRENT_USER, kRoot, "Short text", REG_SZ, std::string("ab\0", 3));
    SetBytes(HKEY_CURRENT_USER, kRoot, "Five", REG_BINARY, "12345");
    SetBytes(HKEY_CURRENT_USER, kRoot, "Text 199", REG_SZ, std::string(199, 'x') + '\0');
    SetBytes(HKEY_CURRENT_USER, kRoot, "Text 249", REG_SZ, std::string(249, 'y') + '\0');

    CRegistryKey key;
    ASSERT_TRUE(key.OpenPath(HKEY_CURRENT_USER, kRoot));
    // Four different bytes, so a wrong byte order would show when the value is read back.
    EXPECT_TRUE(key.WriteDword("Langue", 0x01020304));
    EXPECT_EQ(REG_DWORD, key.m_dwType);
    EXPECT_EQ(4u, key.m_dwSize);
    EXPECT_TRUE(key.WriteString("Nom", "Zoé"));
    EXPECT_EQ(REG_SZ, key.m_dwType);
    EXPECT_EQ(4u, key.m_dwSize); // three Windows-1252 bytes and the NUL

    struct DwordCase {
        const char* name;
        BOOL ok;
        LONG result;
        DWORD type, size, value;
    };
    // ReadDword goes by the size, not the type. The bytes 61 62 00 of the text "ab" read as
    // 0x00006261, with the fourth byte zero rather than left over from 0xDEADBEEF. Five bytes
    // exceed the four available: the call fails, reports the real size 5 and leaves the variable
    // alone. For a missing value the type is 0 and the size stays at the 4 offered.
    for (const DwordCase& c : {DwordCase{"Langue", TRUE, ERROR_SUCCESS, REG_DWORD, 4, 0x01020304},
                               DwordCase{"Short text", TRUE, ERROR_SUCCESS, REG_SZ, 3, 0x00006261},
                               DwordCase{"Five", FALSE, ERROR_MORE_DATA, REG_BINARY, 5, 0xDEADBEEF},
                               DwordCase{"Missing", FALSE, ERROR_FILE_NOT_FOUND, 0, 4, 0xDEADBEEF}}) {
        DWORD value = 0xDEADBEEF;
        EXPECT_EQ(c.ok, key.ReadDword(c.name, value)) << c.name;
        EXPECT_EQ(c.result, key.m_lResult) << c.name;
        EXPECT_EQ(c.type, key.m_dwType) << c.name;
        EXPECT_EQ(c.size, key.m_dwSize) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
    }

    CString text = "unchanged";
    EXPECT_TRUE(key.ReadString("Nom", text));
    EXPECT_EQ(CString("Zoé"), text);
    EXPECT_TRUE(key.ReadString("Text 199", text));
    EXPECT_EQ(199, text.GetLength());
    // A long text reads whole.
    EXPECT_TRUE(key.ReadString("Text 249", text));
    EXPECT_EQ(249, text.GetLength());
    EXPECT_EQ(250u, key.m_dwSize);
    // A failed read must leave the caller's text as it was, so a default can be set beforehand.
    text = "unchanged";
    EXPECT_FALSE(key.ReadString("Missing", text));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.m_lResult);
    EXPECT_EQ(CString("unchanged"), text);
}

TEST_F(RegistryKeyTest, CopyKeyTreeCreatesThenChangesNothing)
{
    SetBytes(HKEY_LOCAL_MACHINE, "Src", "a", REG_DWORD, std::string("\1\0\0\0", 4));
    SetBytes(HKEY_LOCAL_MACHINE, "Src", "b", REG_SZ, std::string("texte\0", 6));
    SetBytes(HKEY_LOCAL_MACHINE, "Src\\One\\Two", "c", REG_BINARY, "xyz");
    // The empty name stands for the key's default value, which holds only a NUL here.
    SetBytes(HKEY_LOCAL_MACHINE, "Src\\Empty", "", REG_SZ, std::string("\0", 1));
    const std::string source = Dump(HKEY_LOCAL_MACHINE, "Src");

    ASSERT_TRUE(CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, "Src", HKEY_CURRENT_USER, "Dst\\Deep"));
    EXPECT_EQ(source, Dump(HKEY_CURRENT_USER, "Dst\\Deep"));
    ASSERT_TRUE(CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, "Src", HKEY_CURRENT_USER, "Dst\\Deep"));
    EXPECT_EQ(source, Dump(HKEY_CURRENT_USER, "Dst\\Deep"));

    // The source's values win; what only the destination has stays.
    SetBytes(HKEY_CURRENT_USER, "Dst\\Deep", "a", REG_DWORD, std::string("\7\0\0\0", 4));
    SetBytes(HKEY_CURRENT_USER, "Dst\\Deep", "mine", REG_DWORD, std::string("\7\0\0\0", 4));
    SetBytes(HKEY_CURRENT_USER, "Dst\\Deep\\Own", "x", REG_DWORD, std::string("\7\0\0\0", 4));
    ASSERT_TRUE(CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, "Src", HKEY_CURRENT_USER, "Dst\\Deep"));
    const std::string merged = Dump(HKEY_CURRENT_USER, "Dst\\Deep");
    // The explicit length is needed because the text contains NULs: four characters, four data
    // bytes and the semicolon make 9. Finding it at position 0 shows the source's 1 in place of
    // the 7.
    EXPECT_EQ(0u, merged.find(std::string("a=4:\1\0\0\0;", 9)));
    EXPECT_NE(std::string::npos, merged.find("mine=4:"));
    EXPECT_NE(std::string::npos, merged.find("[Own]x=4:"));

    // None of the three failures may leave the key X behind, which the dump below confirms.
    EXPECT_FALSE(CRegistryKey::CopyKeyTree(nullptr, "Src", HKEY_CURRENT_USER, "X"));
    EXPECT_FALSE(CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, "Src", nullptr, "X"));
    EXPECT_FALSE(CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, "Missing", HKEY_CURRENT_USER, "X"));
    EXPECT_EQ("missing", Dump(HKEY_CURRENT_USER, "X"));
}

TEST_F(RegistryKeyTest, CopyKeyTreeStopsValuesAtOneBeyondTheBuffers)
{
    // 2048 bytes still fit and 2049 do not. Values come in the order they were written, so "big"
    // ends the copying of values before "after" is reached, small as that one is. The sub-keys are
    // copied all the same and the result is TRUE.
    SetBytes(HKEY_LOCAL_MACHINE, "Src", "before", REG_BINARY, std::string(2048, 'b'));
    SetBytes(HKEY_LOCAL_MACHINE, "Src", "big", REG_BINARY, std::string(2049, 'g'));
    SetBytes(HKEY_LOCAL_MACHINE, "Src", "after", REG_DWORD, std::string(4, '\0'));
    SetBytes(HKEY_LOCAL_MACHINE, "Src\\Sub", "s", REG_DWORD, std::string(4, '\0'));

    ASSERT_TRUE(CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, "Src", HKEY_CURRENT_USER, "Dst"));
    EXPECT_EQ("before=3:" + std::string(2048, 'b') + ";[Sub]s=4:" + std::string(4, '\0') + ";",
              Dump(HKEY_CURRENT_USER, "Dst"));
}

TEST_F(RegistryKeyTest, FirstRunCopiesTheShippedMachineDefaults)
{
    // The defaults shipped with the program, as installed; the user has an empty file.
    const auto shipped = vtest::ReadAll(std::string(VANDREL_SOURCE_DIR) + "/resources/registry/machine.reg");
    ASSERT_FALSE(shipped.empty());
    vtest::WriteAll(m_machine.File("machine.reg"), std::string(shipped.begin(), shipped.end()));
    vtest::WriteAll(m_user.File("registry.reg"), "");
    // The two files were written directly, so a reload is needed before the registry functions see
    // their content.
    RegistryReloadForTests();

    CRegistryKey user;
    EXPECT_FALSE(user.Open(HKEY_CURRENT_USER, CString(kRoot) + "\\Vandrel"));
    ASSERT_TRUE(CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, kRoot, HKEY_CURRENT_USER, kRoot));
    const std::string copied = Dump(HKEY_CURRENT_USER, kRoot);
    EXPECT_EQ(Dump(HKEY_LOCAL_MACHINE, kRoot), copied);

    // The dump after this reload shows that the copy was kept and did not exist only in memory.
    RegistryReloadForTests(); // the next start
    EXPECT_EQ(copied, Dump(HKEY_CURRENT_USER, kRoot));
    ASSERT_TRUE(user.OpenPath(HKEY_CURRENT_USER, CString(kRoot) + "\\Vandrel"));
    // Starts at 99 so that the expected 0 can only come from the registry.
    DWORD langue = 99;
    EXPECT_TRUE(user.ReadDword("Langue", langue));
    EXPECT_EQ(0u, langue);
    EXPECT_EQ(REG_DWORD, user.m_dwType);
}

} // namespace
