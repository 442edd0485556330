/*
 * Runs KX's script reverse with no dialog, through global recorders that stand in for the message
 * sink and the objects window. SetUp empties KX, parses the shipped driver's text form, registers
 * it, sets the options and installs both callbacks. Reverse() then writes a script to disk and
 * runs Start and End on it, while the callbacks fill g_messages and g_objects for the test to
 * inspect. TearDown puts the earlier callbacks back and clears KX, because all this state is
 * global and outlives each fixture object.
 */
#pragma once
// What the SQL script reverse's tests share: the shipped PostgreSQL driver
// registered as the reverse dialog registers it, the messages the run sends,
// the objects window answered in the user's place, a script run from a file.

#include "platform/kx/KX.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtest::kxsql {


struct Message {
    std::string line;
    // 0 for information, 1 for a warning, 2 for an error; Lines() filters on it.
    int level = 0;
};
inline std::vector<Message> g_messages;
// Only its address matters: Reverse() passes it as the control and RecordingSink checks that the
// same pointer comes back.
inline int g_control = 0;

inline void RecordingSink(void* control, const char* line, int level)
{
    EXPECT_EQ(control, &g_control);
    // KX's lines are in the code page; the tests' texts are UTF-8.
    g_messages.push_back({AnsiToUtf8(line), level});
}

// The values the reverse dialog registers for a driver.
struct DriverValues {
    std::string name;
    WORD kind = 0;
    std::string continuation, delimiter, separator, indexSeparator, keySeparator, commentStart, commentEnd;
    char escape = '\0';
    struct Type {
        WORD id;
        std::string name;
        int defaultSize;
    };
    std::vector<Type> types;
};

// Drops the first and last characters without checking that they are quotes, and keeps the
// character after a backslash as it stands: "a\"b" gives a"b. The i + 2 bound stops a final
// backslash from taking the closing quote, so "\" gives one backslash. Fewer than two characters
// give an empty string.
inline std::string Unquoted(const std::string& value)
{
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

// The shipped driver's text form, read as the reverse dialog takes it.
inline DriverValues ShippedPostgreSql()
{
    std::ifstream in(std::string(VANDREL_SOURCE_DIR) + "/resources/drivers/postgresql.txt", std::ios::binary);
    EXPECT_TRUE(in.good());
    DriverValues driver;
    std::string line, list, id;
    // Null until the first section header, so body lines ahead of it are ignored.
    std::vector<std::string>* text = nullptr;
    std::vector<std::string> body;
    // Stores the section just read. Its body is complete only when the next header or the end of
    // the file is reached, so this must run before list and id are overwritten.
    auto flush = [&] {
        if (list == "0" && id == "34" && !body.empty())
            driver.commentStart = body[0];
        if (list == "0" && id == "35" && !body.empty())
            driver.commentEnd = body[0];
        if (list == "14") {
            std::string name = body.empty() ? "" : body[0];
            int flag = 0;
            // Angle brackets mark a type of default size: <MONEY> is stored as MONEY with flag 1.
            if (name.size() >= 2 && name.front() == '<' && name.back() == '>') {
                name = name.substr(1, name.size() - 2);
                flag = 1;
            }
            name.erase(0, name.find_first_not_of(' '));
            // For a name made only of spaces the erase above has emptied it, and npos + 1 wraps to
            // 0, a valid position.
            name.erase(name.find_last_not_of(' ') + 1);
            driver.types.push_back({static_cast<WORD>(std::stoi(id)), name, flag});
        }
        body.clear();
        list.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("section ", 0) == 0) {
            flush();
            const size_t colon = line.find(':');
            // "section 14:50 x" has its colon at 10, which gives list "14" and id "50". With no
            // space after the id, the count is huge and substr stops at the end of the line.
            list = line.substr(8, colon - 8);
            id = line.substr(colon + 1, line.find(' ', colon) - colon - 1);
            text = &body;
        } else if (line.rfind("| ", 0) == 0 && text) {
            body.push_back(line.substr(2));
        } else if (line.rfind("m_", 0) == 0) {
            const std::string key = line.substr(0, line.find(' '));
            const std::string value = line.substr(line.find(" = ") + 3);
            if (key == "m_strName")
                driver.name = Unquoted(value);
            else if (key == "m_nType")
                driver.kind = static_cast<WORD>(std::stoi(value));
            else if (key == "m_strContinuation")
                driver.continuation = Unquoted(value);
            else if (key == "m_strStringDelimiter")
                driver.delimiter = Unquoted(value);
            else if (key == "m_cEscape")
                driver.escape = static_cast<char>(std::stoi(value));
            else if (key == "m_strAttributeSeparator")
                driver.separator = Unquoted(value);
            else if (key == "m_strIndexAttributeSeparator")
                driver.indexSeparator = Unquoted(value);
            else if (key == "m_strConstraintAttributeSeparator")
                driver.keySeparator = Unquoted(value);
        }
    }
    // No header follows the last section, so it is stored here.
    flush();
    return driver;
}

inline void Register(const DriverValues& d)
{
    // KX takes a single continuation character: the first one, or NUL when the driver has none.
    VRKXCreateInterfaceDriver(d.name.c_str(), d.kind, d.continuation.empty() ? '\0' : d.continuation[0],
                              d.delimiter.c_str(), d.escape, d.separator.c_str(), d.indexSeparator.c_str(),
                              d.keySeparator.c_str(), d.commentStart.c_str(), d.commentEnd.c_str());
    for (const DriverValues::Type& type : d.types)
        VRKXAddType(type.id, type.name.c_str(), type.defaultSize);
}

inline void EmptyKx()
{
    VRKXDeleteAllTables();
    VRKXDeleteAllVues();
    VRKXDeleteAllRegles();
    VRKXDeleteAllTablespaces();
}

// The objects window a test answers in the user's place.
struct ObjectsAnswer {
    int calls = 0;
    std::vector<std::string> names;
    std::vector<int> dropped; // positions the user unticks
    // 0 answers as a cancelled window, which makes the run answer 0.
    int result = 1;
};
inline ObjectsAnswer g_objects;

// Each entry of keep arrives as 1, and clearing one leaves that object out: dropped = {1} on A, B,
// C keeps A and C. Positions in dropped must be below count.
inline int AnswerObjects(const char* application, void*, int count, const char* const* names, int* keep)
{
    EXPECT_STREQ(application, "Vandrel");
    ++g_objects.calls;
    g_objects.names.assign(names, names + count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(keep[i], 1);
    for (int position : g_objects.dropped)
        keep[position] = 0;
    return g_objects.result;
}

class SqlReverse : public ::testing::Test {
public:
    void SetUp() override
    {
        EmptyKx();
        Register(ShippedPostgreSql());
        // After the first value come the detail, warnings, errors, global and local temporary
        // tables, and the object choice. The choice is off here, so a test that wants the window
        // must set the options again.
        VRKXInitOptionReverse(8, 2, 1, 1, 1, 1, 0);
        m_sink = VRKXSetTextSink(&RecordingSink);
        m_hook = VRKXSetWindowHook(VRKXWindowHook{nullptr, nullptr, &AnswerObjects});
        g_messages.clear();
        g_objects = ObjectsAnswer{};
    }
    void TearDown() override
    {
        VRKXSetTextSink(m_sink);
        VRKXSetWindowHook(m_hook);
        EmptyKx();
        VRKXDeleteInterfaceDriver();
        VRKXDeleteAllExtTypes();
        VRKXInitOptionReverse(8, 1, 1, 1, 1, 1, 1);
    }

    // Start and End on the script written to a file; End's answer.
    int Reverse(const std::string& script)
    {
        // The name is fixed because a test rebuilds this path to check the opening message.
        const std::string path = m_dir.File("script.sql");
        vtest::WriteAll(path, script);
        const int started = VRKXStartSQLReverse(path.c_str(), "Vandrel", nullptr, &g_control);
        // End is called even after a failed Start, and must then give the same 0.
        const int ended = VRKXEndSQLReverse();
        EXPECT_EQ(started, ended);
        return ended;
    }

    static std::vector<std::string> Lines(int level)
    {
        std::vector<std::string> lines;
        for (const Message& m : g_messages)
            if (m.level == level)
                lines.push_back(m.line);
        return lines;
    }

    // Names in KX's order, so an index here is the table position the other getters take.
    static std::vector<std::string> Tables()
    {
        std::vector<std::string> names;
        for (int t = 0; t < VRKXGetTablesCount(); ++t)
            names.emplace_back(VRKXGetTableExtAttValue(t, 1, 0));
        return names;
    }

    vtest::TempDir m_dir;
    VRKXTextSink m_sink = nullptr;
    VRKXWindowHook m_hook{};
};

using Names = std::vector<std::string>;

} // namespace vtest::kxsql
