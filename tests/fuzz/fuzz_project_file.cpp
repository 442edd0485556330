// Feeds arbitrary bytes to the project file's reader and the merge that
// follows it: the first two bytes give the length of a model file written
// beside the project file as "M.MCD", the rest is the project file, whose
// entries may name that model (or anything else: only regular files are
// read, as model headers). Nothing may crash, hang, leak or allocate
// without bound; the workspace's project is emptied after each input.

#include "platform/core/MessageBox.h"
#include "workspace/Project.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string path = std::string(base && *base ? base : "/tmp") + "/fuzz_project_file-" + std::to_string(::getpid());
        ::mkdir(path.c_str(), 0700);
        return path;
    }();
    return folder;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A file that does not read is reported: nobody is there to answer.
    static const MessageBoxHandler quiet = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    (void)quiet;
    std::size_t modelSize = size >= 2 ? static_cast<std::size_t>(data[0] | (data[1] << 8)) : 0;
    const std::size_t rest = size >= 2 ? size - 2 : 0;
    if (modelSize > rest)
        modelSize = rest;
    Write(Folder() + "/M.MCD", data + (size >= 2 ? 2 : 0), modelSize);
    const std::string project = Folder() + "/P.PRJ";
    Write(project, data + (size >= 2 ? 2 : 0) + modelSize, rest - modelSize);
    {
        CProject read;
        read.SetPath(project.c_str());
        if (read.Load(TRUE) == CProject::kLoaded)
            read.MergeIntoCurrentProject();
    }
    CProject& workspace = GetWorkspaceProject();
    workspace.RemoveAllDocuments(TRUE);
    while (POSITION pos = workspace.GetFirstModelHeaderPosition()) {
        CDocumentHeader* header = workspace.GetNextModelHeader(pos);
        workspace.RemoveModelHeader(header);
    }
    return 0;
}
