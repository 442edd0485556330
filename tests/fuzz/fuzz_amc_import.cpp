// Feeds arbitrary bytes as an AMC*Designor export file, and as the DBMS
// definition file beside it, through both readers of the import into a
// headless model. The part before the first NUL byte is the export file, the
// rest the definition file "SGBD.DEF"; the first byte's low bits answer the
// questions. Nothing may crash, hang or allocate without bound.

#include "diagram/DiagramState.h"
#include "exchange/AmcReader.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

unsigned g_answers = 0;
unsigned g_asked = 0;

// A folder per fuzzing process, its two files rewritten for each input.
const std::string& Folder()
{
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_amc_import_XXXXXX";
        const char* made = ::mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return path;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        SetMessageBoxHandler([](const MessageBoxRequest& request) {
            if ((request.type & MB_TYPEMASK) == MB_YESNO)
                return static_cast<int>((g_answers >> (g_asked++ % 8)) & 1 ? IDYES : IDNO);
            return DefaultMessageBoxAnswer(request.type);
        });
        // Registered once the folder's name is made, so it runs before that goes.
        Folder();
        std::atexit([] {
            std::remove((Folder() + "/M.MCD").c_str());
            std::remove((Folder() + "/SGBD.DEF").c_str());
            ::rmdir(Folder().c_str());
        });
        return true;
    }();
    (void)quiet;
    std::size_t split = 0;
    while (split < size && data[split] != 0)
        ++split;
    const std::string path = Folder() + "/M.MCD";
    if (!WriteFile(path, data, split) ||
        !WriteFile(Folder() + "/SGBD.DEF", data + (split < size ? split + 1 : size), size - std::min(size, split + 1)))
        return 0;
    g_answers = size ? data[0] : 0;
    g_asked = 0;
    for (const short kind : {CMessageDoc::kConceptual, CMessageDoc::kLogical}) {
        CMessageDoc& document = NewFuzzDocument();
        document.SetModelKind(kind);
        CDiagramState view(&document);
        CFile file;
        if (!file.Open(FromNativePath(path), CFile::modeRead))
            return 0;
        std::unique_ptr<CAmcReader> reader;
        if (kind == CMessageDoc::kConceptual)
            reader = std::make_unique<CAmcReaderMCD>(FromNativePath(path), &file);
        else
            reader = std::make_unique<CAmcReaderMLR>(FromNativePath(path), &file);
        reader->SetTarget(&view);
        reader->Run();
    }
    return 0;
}
