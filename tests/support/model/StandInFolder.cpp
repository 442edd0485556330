// The test programs that load generator plug-ins load the stand-ins from the
// test build's own folder: the program's plug-ins folder holds only what it ships.

#include "document/GeneratorPlugin.h"

namespace {

const bool g_standInFolder = [] {
    OverrideGeneratorPluginsFolder(CString(VANDREL_STANDIN_DIR));
    return true;
}();

} // namespace
