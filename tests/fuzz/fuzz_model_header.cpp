// Feeds arbitrary bytes, as a model file, to the project's reader of a model
// file's header alone (the version word, the fields before the header and
// the header of that version). Nothing may crash, hang, leak or allocate
// without bound; a header that reads is let go as its caller would.

#include "document/DocumentHeader.h"
#include "platform/core/MessageBox.h"
#include "workspace/Project.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& InputPath()
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/fuzz_model_header-" + std::to_string(::getpid()) +
               ".mcd";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A file that does not read is reported: nobody is there to answer.
    static const MessageBoxHandler quiet = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    (void)quiet;
    {
        std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    delete CProject::ReadModelHeader(InputPath().c_str());
    return 0;
}
