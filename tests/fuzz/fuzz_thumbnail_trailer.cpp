// Feeds arbitrary bytes as the end of a form file to the thumbnail reader:
// it finds the signature, the length before it and the picture that length
// names. A trailer that lies is no thumbnail; one that is read writes itself
// back. Nothing may crash, read outside the file, or allocate without bound.

#include "platform/draw/Dib.h"
#include "forms/views/Thumbnail.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        char name[] = "/tmp/vandrel-thumbnail-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        return std::string(name);
    }();
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    CThumbnail thumbnail;
    if (!thumbnail.ReadFromFile(path.c_str())) {
        if (thumbnail.GetPicture())
            std::abort();
        return 0;
    }
    if (!thumbnail.GetPicture() || thumbnail.GetPicture()->GetSize() == 0)
        std::abort();
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    thumbnail.GetPicture()->Serialize(ar);
    ar.Close();
    return 0;
}
