// Feeds arbitrary bytes to KX's SQL script reverse as a script written for a
// driver like the shipped PostgreSQL one. Nothing may crash or hang, and what
// it leaves in KX must hold together.

#include "FuzzKxSql.h"

#include <cstddef>
#include <cstdint>

namespace {

bool Registered()
{
    VRKXCreateInterfaceDriver("PostgreSQL", 33, '\0', "'", '\0', ",", ", ", ", ", "/*", "*/");
    const struct {
        WORD id;
        const char* name;
        int defaultSize;
    } types[] = {{50, "CHAR", 0},    {51, "VARCHAR", 0}, {51, "CHARACTER VARYING", 0}, {53, "TEXT", 0},
                 {54, "SMALLINT", 0}, {55, "INTEGER", 0}, {57, "NUMERIC", 0},          {59, "DOUBLE PRECISION", 0},
                 {61, "DATE", 0},     {63, "TIMESTAMP", 1}, {66, "BOOLEAN", 0},         {73, "BYTEA", 0}};
    for (const auto& type : types)
        VRKXAddType(type.id, type.name, type.defaultSize);
    VRKXInitOptionReverse(8, 2, 1, 1, 1, 0, 0);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = Registered();
    (void)registered;
    fuzzkx::ReadAndWalk(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
