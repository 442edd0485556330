#pragma once
// What the SQL script reverse's fuzz targets share: one run of the reader
// over bytes, KX walked afterwards and emptied.

#include "platform/kx/KX.h"
#include "platform/kx/KxSqlReader.h"
#include "platform/kx/ReverseSession.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzkx {

// Reads the script file's bytes with the registered driver, in the encoding
// it writes its scripts in, then reads everything back as the program's
// read-back would and empties KX.
inline void ReadAndWalk(std::string_view bytes)
{
    const VRKXInterfaceDriver* driver = VRKXGetInterfaceDriver();
    if (driver == nullptr)
        std::abort();
    {
        kx::ReverseSession session("Vandrel", nullptr, nullptr);
        const std::string script = kx::ScriptText(session, *driver, bytes);
        // The program's text never holds more characters than the file bytes.
        if (script.size() > bytes.size())
            std::abort();
        kx::ReadSqlScript(session, *driver, script);
        session.Finish(true);
    }
    for (int t = 0; t < VRKXGetTablesCount(); ++t) {
        for (int a = 0; a < VRKXGetTableAttributesCount(t); ++a)
            for (short key = VRKXGetFirstAttributeExtAttKey(t, a); key != -1; key = VRKXGetNextAttributeExtAttKey(t, a, key))
                (void)VRKXGetAttributeExtAttValue(t, a, key, 0);
        for (int k = 0; k < VRKXGetTableFKCount(t); ++k) {
            // A key's couples pair up, or it names no referenced column.
            const int referenced = VRKXGetFKRefAttributesCount(t, k);
            if (referenced != 0 && referenced != VRKXGetFKAttributesCount(t, k))
                std::abort();
        }
        for (int i = 0; i < VRKXGetTableIndexesCount(t); ++i)
            if (VRKXGetIndexAttributesCount(t, i) == 0)
                std::abort();
    }
    for (int v = 0; v < VRKXGetVuesCount(); ++v)
        (void)VRKXGetCodeSqlVue(v);
    VRKXDeleteAllTables();
    VRKXDeleteAllVues();
}

} // namespace fuzzkx
