// Reads arbitrary bytes as a database file through KX's database-file
// reverse, with a registered driver, and empties KX after. Nothing may crash,
// hang, leak or allocate without bound; a refused file answers 0.

#include "platform/kx/KX.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
const std::string& FilePath()
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/fuzz_kx_dao-" + std::to_string(::getpid()) + ".db";
    }();
    return path;
}

void RegisterDriver()
{
    VRKXCreateInterfaceDriver("SQLite", 1, '\0', "'", '\0', ",", ",", ",", "/*", "*/");
    const char* const names[] = {"CHAR", "VARCHAR", "TEXT", "SMALLINT", "INTEGER", "DECIMAL", "NUMERIC", "REAL",
                                 "DOUBLE", "DATE", "DATETIME", "BOOLEAN", "BLOB"};
    const WORD ids[] = {50, 51, 53, 54, 55, 57, 57, 58, 59, 61, 63, 66, 68};
    for (size_t i = 0; i < sizeof ids / sizeof ids[0]; ++i)
        VRKXAddType(ids[i], names[i], i % 4 == 0 ? 1 : 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FilePath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    RegisterDriver();
    // Every table kept: no window is installed.
    VRKXInitOptionReverse(8, 2, 1, 1, 1, 1, 0);
    VRKXStartDAOReverse(path.c_str(), "Vandrel", nullptr, nullptr);
    VRKXEndDAOReverse();
    VRKXDeleteAllTables();
    VRKXDeleteAllVues();
    VRKXDeleteInterfaceDriver();
    VRKXDeleteAllExtTypes();
    ::unlink(path.c_str());
    return 0;
}
