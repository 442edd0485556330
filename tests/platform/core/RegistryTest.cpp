/*
 * Tests the registry calls against settings kept in a text file per root, here inside temporary
 * folders. The fixture points both roots at those folders, and its helpers wrap the calls so that
 * tests can work with strings and lists of names. Changes are made in memory and reach the file
 * when a key is closed, a root is flushed or the outermost batch ends. RegistryReloadForTests
 * drops the state in memory and all open handles, so a test calls it to play the next run of the
 * program. The later tests put broken files, links, a second process and unusable folders in the
 * way of loading and writing.
 */
#include "platform/core/Registry.h"
#include "platform/core/Path.h"

#include "platform/core/MessageBox.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Every test runs against fresh settings folders, as a new installation would.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { UseFolders(m_user.Path(), m_machine.Path()); }
    void TearDown() override { RegistryReloadForTests(); }

    // Also called in the middle of a test to move to other folders. The reload on each side of the
    // change keeps keys loaded from the old folders from being used with the new ones.
    static void UseFolders(const std::string& user, const std::string& machine)
    {
        RegistryReloadForTests();
        ::setenv("VANDREL_CONFIG_DIR", user.c_str(), 1);
        OverrideProgramDataDirectory(CString(machine.c_str()));
        RegistryReloadForTests();
    }
    std::string UserFile() const { return m_user.File("registry.reg"); }
    std::string UserText() const
    {
        const auto bytes = vtest::ReadAll(UserFile());
        return std::string(bytes.begin(), bytes.end());
    }

    // A failure is recorded but doesn't end the test, so the caller may get a null handle. The
    // caller has to close the key, and that close is often the step that writes the file.
    static HKEY Create(HKEY parent, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS,
                  RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                 disposition));
        return key;
    }
    static HKEY Open(HKEY parent, const char* path, REGSAM access = KEY_ALL_ACCESS)
    {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyEx(parent, path, 0, access, &key));
        return key;
    }
    static LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes)
    {
        return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size()));
    }
    static LONG Get(HKEY key, const char* name, DWORD& type, std::string& bytes)
    {
        // A value above 4096 bytes would give ERROR_MORE_DATA here. On any failure the result
        // string is emptied, so a test can't mistake leftover buffer contents for data.
        BYTE buffer[4096];
        DWORD size = sizeof buffer;
        const LONG rc = RegQueryValueEx(key, name, nullptr, &type, buffer, &size);
        bytes.assign(reinterpret_cast<const char*>(buffer), rc == ERROR_SUCCESS ? size : 0);
        return rc;
    }
    static std::vector<std::string> ValueNames(HKEY key)
    {
        std::vector<std::string> names;
        char name[256];
        for (DWORD i = 0;; ++i) {
            // Set anew for each call, because the call takes the buffer's capacity here and
            // replaces it with the length of the name. Without this, a short name would leave too
            // little room for a longer one after it.
            DWORD chars = sizeof name;
            if (RegEnumValue(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name, chars);
        }
        return names;
    }
    static std::vector<std::string> KeyNames(HKEY key)
    {
        std::vector<std::string> names;
        char name[256];
        for (DWORD i = 0;; ++i) {
            // Capacity going in and length coming out, as in ValueNames, so it has to be restored
            // for each key.
            DWORD chars = sizeof name;
            if (RegEnumKeyEx(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name, chars);
        }
        return names;
    }

    vtest::TempDir m_user;
    vtest::TempDir m_machine;
};

// One registry value with its raw bytes. Nothing is added to them: a string ends in a NUL only if
// the bytes include one.
struct StoredValue {
    const char* name; // as a source literal (UTF-8)
    DWORD type;
    std::string bytes;
};

// Values whose bytes must survive the text file: escapes, Windows-1252 bytes,
// the unassigned 0x81, NULs, a string without its NUL, an empty default value.
const std::vector<StoredValue>& AwkwardValues()
{
    // Lengths are given where the bytes hold NULs, since a plain literal would stop at the first
    // one. The bytes of "Count" are in little-endian order and make the number 0x8000002A. "Short
    // dword" has only two bytes and must come back as two, not padded to four.
    static const std::vector<StoredValue> values = {
        {"Count", REG_DWORD, std::string("\x2a\x00\x00\x80", 4)},
        {"Texte", REG_SZ, std::string("Cr\xE9\xE9r \"C:\\Temp\\\"\n\ttab\x81\x01") + '\0'},
        {"Inner NUL", REG_SZ, std::string("a\0b\0", 4)},
        {"No NUL", REG_SZ, "abc"},
        {"Blob", REG_BINARY, std::string("\x00\xFF\x10", 3)},
        {"Short dword", REG_DWORD, std::string("\x01\x02", 2)},
        {"Expand", REG_EXPAND_SZ, std::string("%HOME%\0", 7)},
        {"Empty", REG_BINARY, ""},
        {"Modèle \"x\" \\ y", REG_DWORD, std::string("\x01\x00\x00\x00", 4)},
        {"", REG_SZ, std::string("default\0", 8)},
    };
    return values;
}

TEST_F(RegistryTest, ValuesAndKeysPersistAcrossRuns)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Talmir\\Vandrel\\4.2\\Réglages");
    for (const StoredValue& v : AwkwardValues())
        ASSERT_EQ(ERROR_SUCCESS, Set(key, v.name, v.type, v.bytes)) << v.name;
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Empty\\Leaf"));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    ASSERT_TRUE(std::filesystem::exists(UserFile())); // closing a handle of a modified root writes it

    RegistryReloadForTests();
    // Opens the key with other ASCII case in each part of the path. The "é" stays in lower case,
    // as accented letters are not folded and "É" would name another key.
    key = Open(HKEY_CURRENT_USER, "SOFTWARE\\talmir\\VANDREL\\4.2\\RéGLAGES");
    std::vector<std::string> expectedNames;
    for (const StoredValue& v : AwkwardValues()) {
        DWORD type = 0;
        std::string bytes;
        ASSERT_EQ(ERROR_SUCCESS, Get(key, v.name, type, bytes)) << v.name;
        EXPECT_EQ(v.type, type) << v.name;
        EXPECT_EQ(vtest::Hex({v.bytes.begin(), v.bytes.end()}), vtest::Hex({bytes.begin(), bytes.end()})) << v.name;
        // The table's names are UTF-8, while the registry calls return one byte per character. The
        // name goes through CString to make the two comparable.
        expectedNames.push_back(CString(v.name).Bytes());
    }
    EXPECT_EQ(expectedNames, ValueNames(key)); // creation order and case kept
    RegCloseKey(key);
    RegCloseKey(Open(HKEY_CURRENT_USER, "Software\\Empty\\Leaf")); // an empty key survives too

    // Writing what was read gives the same file: nothing drifts from run to run.
    const std::string first = UserText();
    key = Open(HKEY_CURRENT_USER, "Software\\Empty");
    // Adding a value and deleting it again leaves the content as it was but modifies the root, so
    // the flush has something to write. The deletion also finds "x" under the name "X".
    ASSERT_EQ(ERROR_SUCCESS, Set(key, "x", REG_DWORD, std::string(4, '\0')));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteValue(key, "X"));
    ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(key));
    RegCloseKey(key);
    EXPECT_EQ(first, UserText());
}

TEST_F(RegistryTest, FileFormatIsReadableText)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Talmir");
    // The four bytes 2a 00 00 00 are written as one number, 0000002a, with the lowest byte last.
    Set(key, "Langue", REG_DWORD, std::string("\x2a\0\0\0", 4));
    // The closing NUL doesn't show in the file, while the byte 0x01 inside the string is written
    // as an escape. The single byte 0xE9 becomes the two UTF-8 bytes of "é".
    Set(key, "Nom", REG_SZ, std::string("Andr\xE9 \"A\\B\"\x01") + '\0');
    Set(key, "Bin", REG_BINARY, "\x01\xAB");
    // In key names the percent sign and control characters are written as % and two hex digits, so
    // "100%", tab, "x" becomes 100%25%09x. This key has no values but still gets a section, as it
    // would be lost otherwise. "Software" gets none, because the path of its sub-key implies it.
    RegCloseKey(Create(key, "100%\tx"));
    RegCloseKey(key);
    EXPECT_EQ("; Vandrel settings, UTF-8\n"
              "\n[Software\\Talmir]\n"
              "\"Langue\"=dword:0000002a\n"
              "\"Nom\"=sz:\"André \\\"A\\\\B\\\"\\x01\"\n"
              "\"Bin\"=hex(3):01,ab\n"
              "\n[Software\\Talmir\\100%25%09x]\n",
              UserText());
}

TEST_F(RegistryTest, NamesFoldAsciiCaseOnly)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Éditeur");
    Set(key, "b", REG_DWORD, std::string(4, '\1'));
    Set(key, "Nom", REG_DWORD, std::string(4, '\2'));
    Set(key, "a", REG_DWORD, std::string(4, '\3'));
    ASSERT_EQ(ERROR_SUCCESS, Set(key, "NOM", REG_SZ, std::string("x\0", 2))); // replaces in place
    // The second write changed type and data, but the value keeps its place and its first
    // spelling, "Nom". Values are listed in the order of their creation, not by name.
    EXPECT_EQ((std::vector<std::string>{"b", "Nom", "a"}), ValueNames(key));
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_SUCCESS, Get(key, "nOm", type, bytes));
    EXPECT_EQ(REG_SZ, type);
    RegCloseKey(key);

    HKEY same = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Éditeur", 0, KEY_READ, &same));
    RegCloseKey(same);
    // Accented letters keep their case: "É" and "é" are different names.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\éditeur", 0, KEY_READ, &same));

    // Unlike values, sub-keys are listed in alphabetical order without regard to ASCII case.
    // "ALPHA" opens the existing "alpha", so five calls leave four keys, and "beta" comes before
    // the longer "Beta2".
    HKEY parent = Create(HKEY_CURRENT_USER, "Order");
    for (const char* name : {"beta", "Gamma", "alpha", "Beta2", "ALPHA"})
        RegCloseKey(Create(parent, name));
    EXPECT_EQ((std::vector<std::string>{"alpha", "beta", "Beta2", "Gamma"}), KeyNames(parent));
    RegCloseKey(parent);
}

TEST_F(RegistryTest, OpenCreateAndPathErrors)
{
    // Starts as a made-up handle that is not null, so that the check below shows a failed open
    // clears it.
    HKEY key = reinterpret_cast<HKEY>(std::uintptr_t{1});
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key));
    EXPECT_EQ(nullptr, key);
    // A path may not begin with a separator; it is refused and not read as "Software".
    EXPECT_EQ(ERROR_BAD_PATHNAME, RegOpenKeyEx(HKEY_CURRENT_USER, "\\Software", 0, KEY_READ, &key));
    // A single name of 256 characters is too long for a key, and creating it fails as a bad
    // parameter.
    const std::string longName(256, 'n');
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyEx(HKEY_CURRENT_USER, longName.c_str(), 0, nullptr, 0,
                                                      KEY_ALL_ACCESS, nullptr, &key, nullptr));

    DWORD disposition = 0;
    RegCloseKey(Create(HKEY_CURRENT_USER, "A\\B\\C", &disposition));
    EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
    // "A\\B" was made on the way to "C" by the call above, so this finds it existing, in spite of
    // the other case.
    RegCloseKey(Create(HKEY_CURRENT_USER, "a\\b", &disposition));
    EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);

    // A sub-key path is taken relative to an opened key, and reads never create keys.
    HKEY a = Open(HKEY_CURRENT_USER, "A", KEY_READ);
    // The rights asked for here are not limited by those of the parent handle, which was opened
    // for reading only.
    RegCloseKey(Open(a, "B\\C"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(a, "B\\D", 0, KEY_READ, &key));
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, Get(a, "nothing", type, bytes));
    RegCloseKey(a);
    HKEY b = Open(HKEY_CURRENT_USER, "A\\B");
    EXPECT_EQ((std::vector<std::string>{"C"}), KeyNames(b));
    RegCloseKey(b);
}

TEST_F(RegistryTest, HandlesAndAccessRights)
{
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    Set(key, "v", REG_DWORD, std::string(4, '\0'));
    RegCloseKey(Create(key, "Sub"));
    RegCloseKey(key);

    // Rights belong to the handle and not to the key: the same key was just written through
    // another one. This right covers reading values, but not changing them or listing sub-keys.
    HKEY readOnly = Open(HKEY_CURRENT_USER, "K", KEY_QUERY_VALUE);
    EXPECT_EQ(ERROR_ACCESS_DENIED, Set(readOnly, "v", REG_DWORD, std::string(4, '\1')));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValue(readOnly, "v"));
    char name[16];
    DWORD chars = sizeof name;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegEnumKeyEx(readOnly, 0, name, &chars, nullptr, nullptr, nullptr, nullptr));
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_SUCCESS, Get(readOnly, "v", type, bytes));
    // Still zero, so the refused write above changed nothing before it failed.
    EXPECT_EQ(std::string(4, '\0'), bytes);
    RegCloseKey(readOnly);

    // The opposite case: a handle that may set values can't read them, not even "v", which exists.
    HKEY writeOnly = Open(HKEY_CURRENT_USER, "K", KEY_SET_VALUE);
    EXPECT_EQ(ERROR_ACCESS_DENIED, Get(writeOnly, "v", type, bytes));
    EXPECT_EQ(ERROR_SUCCESS, Set(writeOnly, "w", REG_DWORD, std::string(4, '\2')));
    RegCloseKey(writeOnly);

    // Predefined roots are always valid and closing them changes nothing.
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(HKEY_CURRENT_USER));
    EXPECT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "top", REG_DWORD, std::string(4, '\3')));
    EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER));

    // A closed handle has to be recognised as such by every later call, including a second close,
    // and give an error code.
    HKEY stale = Open(HKEY_CURRENT_USER, "K");
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(stale));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(stale));
    EXPECT_EQ(ERROR_INVALID_HANDLE, Get(stale, "v", type, bytes));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(nullptr));

    stale = Open(HKEY_CURRENT_USER, "K");
    RegistryReloadForTests(); // a new run knows no handle of the previous one
    EXPECT_EQ(ERROR_INVALID_HANDLE, Get(stale, "v", type, bytes));
}

TEST_F(RegistryTest, BufferSizes)
{
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    // Six bytes with no NUL, so the sizes below count exactly the data that was stored.
    Set(key, "Name", REG_BINARY, "123456");
    RegCloseKey(Create(key, "Child"));

    BYTE data[8];
    std::memset(data, 'z', sizeof data);
    DWORD type = 0;
    // One byte too few. The call reports the 6 bytes needed and leaves the buffer as it was, so a
    // caller can enlarge it and ask again.
    DWORD size = 5;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(key, "Name", nullptr, &type, data, &size));
    EXPECT_EQ(6u, size);
    EXPECT_EQ(std::string(8, 'z'), std::string(reinterpret_cast<char*>(data), 8)); // nothing copied
    // Without a data buffer the call only asks for the size, and then a size of 0 is no error.
    size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "Name", nullptr, &type, nullptr, &size));
    EXPECT_EQ(6u, size);
    // A buffer without a size is refused, as the call couldn't know how much may be written to it.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegQueryValueEx(key, "Name", nullptr, &type, data, nullptr));

    // Sizes passed in and expected back for the value "Name" with 6 bytes. The name size counts
    // the NUL going in but not coming out: 5 is just enough and returns as 4. With room for 5 data
    // bytes the call fails, leaves the name size at 5 and reports the 6 bytes needed.
    struct Case {
        DWORD nameChars, dataBytes;
        LONG result;
        DWORD nameCharsAfter, dataBytesAfter;
    };
    for (const Case& c : {Case{5, 6, ERROR_SUCCESS, 4, 6}, Case{4, 6, ERROR_MORE_DATA, 4, 6},
                          Case{5, 5, ERROR_MORE_DATA, 5, 6}, Case{5, 8, ERROR_SUCCESS, 4, 6}}) {
        // Filled with a pattern, to show that a call failing on either size copies no part of the
        // name, even when the name alone would fit.
        char name[8] = "zzzzzzz";
        DWORD nameChars = c.nameChars;
        DWORD dataBytes = c.dataBytes;
        EXPECT_EQ(c.result, RegEnumValue(key, 0, name, &nameChars, nullptr, &type, data, &dataBytes)) << c.nameChars;
        EXPECT_EQ(c.nameCharsAfter, nameChars) << c.nameChars << "/" << c.dataBytes;
        EXPECT_EQ(c.dataBytesAfter, dataBytes) << c.nameChars << "/" << c.dataBytes;
        EXPECT_STREQ(c.result == ERROR_SUCCESS ? "Name" : "zzzzzzz", name);
    }
    char name[8];
    DWORD chars = sizeof name;
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValue(key, 1, name, &chars, nullptr, nullptr, nullptr, nullptr));

    // "Child" takes 5 characters and its NUL a sixth, so 5 is too small and 6 is just enough.
    chars = 5;
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyEx(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr));
    chars = 6;
    EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyEx(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(5u, chars);
    EXPECT_STREQ("Child", name);
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyEx(key, 1, name, &chars, nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(key);
}

TEST_F(RegistryTest, InfoOfAKeyCountsItsSubKeysAndValues)
{
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    Set(key, "Name", REG_BINARY, "123456");
    Set(key, "Longer name", REG_DWORD, std::string(4, '\0'));
    RegCloseKey(Create(key, "Child"));
    RegCloseKey(Create(key, "Second child"));
    // The security size starts at 9, so that the 0 expected below must have been stored by the
    // call.
    DWORD subKeys = 0, longestKey = 0, values = 0, longestName = 0, longestData = 0, security = 9;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &longestKey, nullptr, &values,
                                             &longestName, &longestData, &security, nullptr));
    EXPECT_EQ(2u, subKeys);
    // Lengths leave out the NUL: 12 for "Second child" and 11 for "Longer name". The longest data,
    // 6 bytes, belong to the other value, so each maximum is taken on its own.
    EXPECT_EQ(12u, longestKey);
    EXPECT_EQ(2u, values);
    EXPECT_EQ(11u, longestName);
    EXPECT_EQ(6u, longestData);
    EXPECT_EQ(0u, security);
    // Counting needs the right to query values; every result may be left out.
    HKEY listOnly = Open(HKEY_CURRENT_USER, "K", KEY_ENUMERATE_SUB_KEYS);
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegQueryInfoKey(listOnly, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(listOnly);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingKeysAndValues)
{
    // Stays open while the key it refers to is deleted below.
    HKEY key = Create(HKEY_CURRENT_USER, "P\\Q\\R");
    Set(key, "v", REG_DWORD, std::string(4, '\0'));
    HKEY parent = Open(HKEY_CURRENT_USER, "P");

    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(parent, "Q")); // it has a sub-key
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKey(parent, "Q\\Missing"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(parent, "q\\r"));
    // A handle to the deleted key fails cleanly and can still be closed.
    EXPECT_EQ(ERROR_KEY_DELETED, Set(key, "v", REG_DWORD, std::string(4, '\1')));
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    // With "R" gone, "Q" has no sub-key left and the deletion refused above succeeds.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(parent, "Q"));

    Set(parent, "keep", REG_DWORD, std::string(4, '\0'));
    Set(parent, "drop", REG_DWORD, std::string(4, '\0'));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(parent, "DROP"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(parent, "drop"));
    RegCloseKey(parent);

    // The deletions must also hold in the file: after a reload neither "Q" nor "drop" may come
    // back.
    RegistryReloadForTests();
    parent = Open(HKEY_CURRENT_USER, "P");
    EXPECT_TRUE(KeyNames(parent).empty());
    EXPECT_EQ((std::vector<std::string>{"keep"}), ValueNames(parent));
    RegCloseKey(parent);
}

TEST_F(RegistryTest, MachineRootWithoutWritableFolderIsReadOnly)
{
    // This folder is never created. For the machine's root a missing folder means read-only,
    // whereas the user's folder is made when it is first written.
    const std::string absent = m_machine.Path() + "/absent";
    UseFolders(m_user.Path(), absent);
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                                  nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_ACCESS_DENIED, Set(HKEY_LOCAL_MACHINE, "v", REG_DWORD, std::string(4, '\0')));
    // Reading still works on such a root, which simply looks empty: the error is "not found" and
    // not "access denied".
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key));
    RegistryReloadForTests();
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST_F(RegistryTest, FailedWritesAreReportedAndNothingIsLost)
{
    // A settings file that exists but cannot be read is never replaced.
    std::filesystem::create_directory(UserFile());
    RegistryReloadForTests();
    // The write is refused at once and not at the flush, as the root couldn't be loaded and saving
    // it would replace contents nobody has seen.
    EXPECT_EQ(ERROR_ACCESS_DENIED, Set(HKEY_CURRENT_USER, "v", REG_DWORD, std::string(4, '\0')));
    RegistryReloadForTests();
    EXPECT_TRUE(std::filesystem::is_directory(UserFile()));
    // Nor is one that is no plain file, which is not read either: a pipe
    // nobody writes would hold the start up, a device never ends.
    for (const bool pipe : {true, false}) {
        // Removes what the step before left: first the folder, then the pipe. For a link, this
        // removes the link itself and not the device it points to.
        std::filesystem::remove(UserFile());
        if (pipe)
            ASSERT_EQ(::mkfifo(UserFile().c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", UserFile());
        // The load runs in a child process, so that one stuck on the pipe or the endless device
        // can't hold up the whole test program.
        EXPECT_EQ(vtest::RunInChild(
                      [&] {
                          RegistryReloadForTests();
                          return Set(HKEY_CURRENT_USER, "v", REG_DWORD, std::string(4, '\0')) == ERROR_ACCESS_DENIED ? 0
                                                                                                                 : 1;
                      },
                      5),
                  0);
        RegistryReloadForTests();
    }
    std::filesystem::remove(UserFile());

    // A folder that cannot be made: the flush says so, the data stay to
    // retry, and the user is told once for a run of failed writes.
    std::vector<std::string> boxes;
    // The handler records each message in the local list and answers OK. It refers to that list,
    // so it must not be called after the test has returned, and the last line puts the previous
    // handler back.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& box) {
        boxes.push_back(box.text.ToUtf8());
        return IDOK;
    });
    // A plain file stands where the parent folder should be, so the settings folder below it can't
    // be made.
    vtest::WriteAll(m_user.File("plain"), "x");
    const std::string folder = m_user.File("plain") + "/sub";
    UseFolders(folder, m_machine.Path());
    // Succeeds, since only the memory changes; the missing folder shows up when the file is
    // written.
    EXPECT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "v", REG_DWORD, std::string(4, '\0')));
    EXPECT_EQ(ERROR_REGISTRY_IO_FAILED, RegFlushKey(HKEY_CURRENT_USER));
    // Fails again because the change is still pending. A first flush that had dropped it would
    // leave nothing to write and report success.
    EXPECT_EQ(ERROR_REGISTRY_IO_FAILED, RegFlushKey(HKEY_CURRENT_USER));
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Vandrel");
    EXPECT_EQ(ERROR_SUCCESS, Set(key, "w", REG_DWORD, std::string(4, '\1')));
    // Closing reports success even though the write behind it failed, as the handle itself is
    // closed. This is the third failed write, still with a single message.
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key)); // its write fails too
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(folder + "/registry.reg"), std::string::npos) << boxes[0];

    // Once a write succeeds, a later failure is a new run, told again.
    std::filesystem::remove(m_user.File("plain"));
    // Creates the folder, now that nothing blocks it, and writes all the changes kept since the
    // first failure.
    EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER));
    // The lock file (left by the last write) becomes a folder: the lock cannot be taken.
    std::filesystem::remove(folder + "/.registry.reg.lock");
    std::filesystem::create_directory(folder + "/.registry.reg.lock");
    EXPECT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "v", REG_DWORD, std::string(4, '\2')));
    EXPECT_EQ(ERROR_REGISTRY_IO_FAILED, RegFlushKey(HKEY_CURRENT_USER));
    EXPECT_EQ(boxes.size(), 2u);
    std::filesystem::remove(folder + "/.registry.reg.lock");
    UseFolders(m_user.Path(), m_machine.Path());
    SetMessageBoxHandler(previous);
}

// The settings file and its lock are replaced by their own names: a link
// planted at either is refused and reported, and what it points to is left
// as it was (or not made).
TEST_F(RegistryTest, ALinkAtTheSettingsFileOrItsLockIsNeverWrittenThrough)
{
    std::vector<std::string> boxes;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& box) {
        boxes.push_back(box.text.ToUtf8());
        return IDOK;
    });
    // The target lies in the other temporary folder, outside the one the settings are written to.
    const std::string victim = m_machine.File("victim"), lock = m_user.File(".registry.reg.lock");
    const struct {
        const char* name;
        std::string link;
        std::string pointsTo;
    } cases[] = {{"the file to another", UserFile(), victim},
                 {"the file to nothing", UserFile(), m_machine.File("made")},
                 {"the lock to nothing", lock, m_machine.File("made")}};
    // Each round starts with the target restored and both names cleared, so that exactly one link
    // is in place. Removing a name that is missing is no error, and removing a link leaves its
    // target alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vtest::WriteAll(victim, "export PATH=/usr/bin\n");
        std::filesystem::remove(UserFile());
        std::filesystem::remove(lock);
        std::filesystem::create_symlink(c.pointsTo, c.link);
        RegistryReloadForTests();
        boxes.clear();
        // Unlike with an unreadable file, the change is accepted in memory, and the refusal comes
        // with the flush.
        EXPECT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "v", REG_DWORD, std::string(4, '\1')));
        EXPECT_EQ(ERROR_REGISTRY_IO_FAILED, RegFlushKey(HKEY_CURRENT_USER));
        EXPECT_EQ(boxes.size(), 1u);
        // The link has to be still there: it is neither followed nor replaced by a new file.
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
        const auto bytes = vtest::ReadAll(victim);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "export PATH=/usr/bin\n");
        EXPECT_FALSE(std::filesystem::exists(m_machine.File("made")));
    }
    std::filesystem::remove(UserFile());
    std::filesystem::remove(lock);
    RegistryReloadForTests();
    SetMessageBoxHandler(previous);
}

// Two running programs keep one settings file: each write merges what the
// writer changed into the file as it is then, so nobody's values vanish, and
// a value one program deleted does not come back from the other's older copy.
TEST_F(RegistryTest, RunningProgramsMergeTheirChanges)
{
    // Both values reach the file before the fork, so each process starts with "gone" in its
    // memory.
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Shared");
    ASSERT_EQ(ERROR_SUCCESS, Set(key, "gone", REG_SZ, std::string("old\0", 4)));
    ASSERT_EQ(ERROR_SUCCESS, Set(key, "kept", REG_SZ, std::string("old\0", 4)));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    // Both programs have read the file now; each writes many times, at the same time.
    constexpr int kWrites = 40;
    const auto writeAll = [&](const char* prefix) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string name = prefix + std::to_string(i);
            HKEY k = Create(HKEY_CURRENT_USER, "Software\\Shared");
            // The four bytes all equal the counter, so "child7" holds 07 07 07 07, which is
            // checked at the end.
            Set(k, name.c_str(), REG_DWORD, std::string(4, static_cast<char>(i)));
            RegCloseKey(k); // writes the file
        }
    };
    // The fork copies the loaded registry, which gives two processes that have read the same file
    // and from then on change only their own memory.
    const pid_t pid = ::fork();
    // The child ends through _exit, so neither the fixture's teardown nor its destructors run
    // there while the parent still uses the folders. Its exit status carries the result, and the
    // alarm ends a child that got stuck, so that the parent's wait returns.
    if (pid == 0) {
        ::alarm(60);
        HKEY k = Open(HKEY_CURRENT_USER, "Software\\Shared");
        const bool deleted = RegDeleteValue(k, "gone") == ERROR_SUCCESS;
        RegCloseKey(k);
        writeAll("child");
        ::_exit(deleted && RegFlushKey(HKEY_CURRENT_USER) == ERROR_SUCCESS ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    writeAll("parent");
    int status = 0;
    // A signal can interrupt the wait before the child has ended; only then is it repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A last write from the parent's copy, which still holds "gone".
    key = Open(HKEY_CURRENT_USER, "Software\\Shared");
    ASSERT_EQ(ERROR_SUCCESS, Set(key, "last", REG_SZ, std::string("x\0", 2)));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));

    RegistryReloadForTests(); // a third program reads the file
    key = Open(HKEY_CURRENT_USER, "Software\\Shared");
    // The two processes take turns in no fixed order, so the order of the names varies and both
    // lists are sorted before they are compared.
    std::vector<std::string> names = ValueNames(key);
    std::sort(names.begin(), names.end());
    // With 40 names from each process these make 82. "gone" is not among them, though the parent
    // never deleted it.
    std::vector<std::string> expected = {"kept", "last"};
    for (const char* prefix : {"child", "parent"})
        for (int i = 0; i < kWrites; ++i)
            expected.push_back(prefix + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_SUCCESS, Get(key, "child7", type, bytes));
    EXPECT_EQ(bytes, std::string(4, '\7'));
    RegCloseKey(key);
}

// Settings saved together (a generation's options) make one write of the
// file, when the outermost batch ends; until then they are read from memory.
TEST_F(RegistryTest, ABatchWritesItsChangesOnceWhenTheLastOneEnds)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Batch");
    ASSERT_EQ(ERROR_SUCCESS, Set(key, "first", REG_SZ, std::string("1\0", 2)));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    // Identifies the present file, or gives 0 if there is none. As a write puts a new file in
    // place of the old one, a changed number shows that a write took place.
    const auto inode = [this] {
        struct stat info {};
        return ::stat(UserFile().c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    const ino_t written = inode();
    ASSERT_NE(written, ino_t{0});
    {
        // The batches are tied to their scopes. The inner one ends first, while the outer one is
        // still open, so its end must not write yet.
        CRegistryWriteBatch outer;
        {
            CRegistryWriteBatch inner;
            for (const char* name : {"second", "third"}) {
                key = Open(HKEY_CURRENT_USER, "Software\\Batch");
                ASSERT_EQ(ERROR_SUCCESS, Set(key, name, REG_SZ, std::string("2\0", 2)));
                // Outside a batch this close would write the file; here it leaves the change in
                // memory.
                ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
            }
        }
        key = Open(HKEY_CURRENT_USER, "Software\\Batch");
        EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"first", "second", "third"}));
        RegCloseKey(key);
        // Each write replaces the file by a new one: none happened yet.
        EXPECT_EQ(inode(), written);
        EXPECT_EQ(UserText().find("second"), std::string::npos);
    }
    // The outer batch has just gone out of scope, and that wrote the collected changes.
    EXPECT_NE(inode(), written);
    RegistryReloadForTests(); // another program reads the file
    key = Open(HKEY_CURRENT_USER, "Software\\Batch");
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"first", "second", "third"}));
    RegCloseKey(key);
}

TEST_F(RegistryTest, CorruptFileLoadsWhatItCan)
{
    // Each bad line is dropped alone and loading goes on with the next. The byte order mark is
    // skipped, and a value before the first section has no key to go to. "a" is accepted despite
    // spaces and a carriage return, while a bad number, an unclosed string, an unknown or cut
    // escape and a trailing comma each lose their line.
    static const char raw[] = "\xEF\xBB\xBF"
                              "garbage without meaning\n"
                              "\"orphan\"=dword:00000001\n"
                              "[Good]\r\n"
                              "  \"a\"=dword:0000002a  \r\n"
                              "\"b\"=dword:xyz\n"
                              "\"c\"=sz:\"unterminated\n"
                              "\"d\"=hex(3):01,0\n"
                              "\"e\"=hex(99999999999):01\n"
                              "\"f\"=sz:\"ok\\x41\\q\"\n"
                              "\"g\"=sz:\"ok\\x4\"\n"
                              "\"h\"=hex(3):01,02,\n"
                              "\"i\"=sz:\"\xFF\xFE\"\n"
                              "[Bad\\\\Key]\n\"x\"=dword:1\n"
                              "[%zz]\n\"x\"=dword:1\n"
                              "[Trunc%4]\n\"x\"=dword:1\n"
                              "[Sep%5Cin%5cname]\n\"x\"=dword:1\n"
                              "[Nul%00in]\n\"x\"=dword:1\n"
                              "[Unclosed\n\"x\"=dword:1\n"
                              "[good]\n"
                              "\"j\"=sz:\"tail\"\n"
                              "\0\x01\x02 binary\n";
    // The text contains a NUL, so its length comes from the array, less the one NUL the compiler
    // adds at the end.
    std::string text(raw, sizeof raw - 1);
    text += "[" + std::string(300, 'k') + "]\n\"x\"=dword:1\n"; // a name too long
    text += "[d";
    // Makes a path of 601 parts, which is refused as a whole: no key "d" appears at the root.
    for (int i = 0; i < 600; ++i) // deeper than a tree may be
        text += "\\d";
    text += "]\n\"x\"=dword:1\n";
    vtest::WriteAll(UserFile(), text);
    RegistryReloadForTests();
    // "[Good]" and "[good]" are the same key under its first spelling, so "j" joins the values
    // read earlier.
    EXPECT_EQ((std::vector<std::string>{"Good"}), KeyNames(HKEY_CURRENT_USER));
    HKEY key = Open(HKEY_CURRENT_USER, "Good");
    EXPECT_EQ((std::vector<std::string>{"a", "i", "j"}), ValueNames(key));
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_SUCCESS, Get(key, "i", type, bytes));
    // The two bytes 0xFF and 0xFE are replaced one by one, so the value is kept, with two question
    // marks.
    EXPECT_EQ("??", bytes.substr(0, 2)); // malformed UTF-8 becomes "?"
    RegCloseKey(key);
}

// Random mixtures of the format's tokens: loading never crashes, and what was
// loaded, once written, reads back to the very same file.
TEST_F(RegistryTest, HostileFilesLoadAndRewriteStably)
{
    // Pieces of valid syntax mixed with stray bytes, such as a lone 0xE9, which is not valid
    // UTF-8. They reach deeper into the parser than purely random bytes would.
    const char* tokens[] = {"[", "]", "\\", "\"", "=", "dword:", "sz:", "hex(", "3", "):", ",", "0a", "ff", "%",
                            "%41", "\\x", "\\\"", "\n", "\r\n", "a", "B", "\xC3\xA9", "\xE9", ";", " ", "\0"};
    // A fixed seed gives the same texts on each run, so a round number in a failure message is
    // enough to repeat it.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 400);
        for (int i = 0; i < count; ++i) {
            // The last token reads as an empty C string, so it is replaced by a string that really
            // holds one NUL byte.
            const auto t = random() % std::size(tokens);
            text += t == std::size(tokens) - 1 ? std::string(1, '\0') : std::string(tokens[t]);
        }
        vtest::WriteAll(UserFile(), text);
        RegistryReloadForTests();
        // Changing a value makes the root modified, so that the flush writes a file even if
        // nothing could be loaded from the text.
        ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "mark", REG_DWORD, std::string(4, '\0'))) << round;
        ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER)) << round;
        // The comparison starts from this first written file and not from the random text, because
        // loading has already dropped what it couldn't understand.
        const std::string written = UserText();
        RegistryReloadForTests();
        // Changing the mark and setting it back modifies the root without altering its content.
        // The value is replaced in place, so its position in the file stays the same too.
        ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "mark", REG_DWORD, std::string(4, '\1'))) << round;
        ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "mark", REG_DWORD, std::string(4, '\0'))) << round;
        ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER)) << round;
        ASSERT_EQ(written, UserText()) << round;
    }
}

} // namespace
