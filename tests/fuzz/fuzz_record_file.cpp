// Feeds arbitrary bytes as a record file through the record file library
// into a model's importer, links put aside replayed; then the model is
// exported as text. Nothing may crash, hang or allocate without bound.

#include "diagram/DiagramState.h"
#include "exchange/ImpexpTextWriter.h"
#include "exchange/ImportEchange.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One file per fuzzing process, rewritten for each input.
const std::string& InputPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_record_file_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        std::atexit([] { std::remove(InputPath().c_str()); });
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CMessageDoc& document = NewFuzzDocument();
    document.SetModelKind(CMessageDoc::kConceptual);
    CImportEchange::ReadInto(&document, FromNativePath(InputPath()));
    CMemFile out;
    CImpexpTextWriter writer("out.exp", &out, &document);
    writer.ExportModel(nullptr);
    return 0;
}
