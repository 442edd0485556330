// Feeds arbitrary bytes, as a Porvel 4.30 export file, to the reader's exports
// in the order an import calls them. Nothing may crash, hang, write past the
// caller's buffers or let a failure cross the library.

#include "importers/porvel/PvReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& ExportPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_porvel_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        std::atexit([] { std::remove(ExportPath().c_str()); });
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = ExportPath();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (!StartImport430(path.c_str(), "fuzz", nullptr))
        return 0;
    // Sub-types as an import of processing models sets them, from the first bytes.
    SetSousType(0, size > 0 && data[0] & 1 ? "TACHE" : "");
    SetSousType(1, "SOUS");
    static char text[kImport430TextBufferSize];
    Import430LinkRecord link;
    short type = 0;
    // Every step consumes a line or ends the file; the bound is a safety net.
    for (int steps = 0; steps < 100000 && !EndOfImport430(); ++steps) {
        GetIdObject();
        if (IsObject()) {
            ReadObject(&type, text);
        } else if (IsLink()) {
            ReadLink(&type, &link);
        } else {
            ReadCaract(&type, text);
            EndOfObject();
            EndOfLink();
        }
        GetCurrentSousType();
    }
    EndImport430();
    return 0;
}
