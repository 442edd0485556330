// Feeds arbitrary bytes as a file to the built-in text editor: the file is
// opened through the editor's template, as the open command does, into its
// frame and view, then closed. A plain file within the editor's limit must
// open, holding no more than its bytes, in the encoding they read in; saved
// unchanged, a file without a NUL (where the edit control's text ends) whose
// characters the text could all hold gets its bytes back as they were.
// The text reader is also fed the
// bytes with a small limit taken from the first byte: what fits is read
// whole, what does not leaves nothing. Nothing may crash or hang.

#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "platform/core/Archive.h"
#include "platform/core/CodePage.h"
#include "platform/core/File.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "tests/fuzz/FuzzSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Editor {
    CWinApp app{"Vandrel"};
    CMDIFrameWnd* main = new CMDIFrameWnd;
    CDocTemplate* editTemplate = nullptr;
    Editor()
    {
        if (!main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)))
            std::abort();
        app.m_pMainWnd = main;
        editTemplate = CEditDocument::CreateTemplate();
        app.AddDocTemplate(editTemplate);
    }
};

void CheckReader(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return;
    const std::size_t limit = data[0];
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    CArchive ar(&file, CArchive::load);
    std::string read = "before";
    const BOOL fits = CEditDocument::ReadText(ar, read, limit);
    if (fits != (size - 1 <= limit))
        std::abort();
    if (fits ? read != std::string(reinterpret_cast<const char*>(data + 1), size - 1) : !read.empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseOffscreenWindows();
    // No event loop runs here: the windows of the previous input go now.
    CUiTestDriver::DeleteClosedWindows();
    CheckReader(data, size);

    static Editor* editor = new Editor; // lives as long as the process
    static const std::string path =
        (std::filesystem::path(FuzzSettingsFile()).parent_path() / "fuzzed.txt").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CUiTestDriver driver; // answers whatever the editor asks with its default
    CDocument* document = editor->editTemplate->OpenDocumentFile(path.c_str());
    auto* text = dynamic_cast<CEditDocument*>(document);
    if (!text || !text->GetEditView())
        std::abort();
    if (static_cast<std::size_t>(text->GetEditView()->GetText().GetLength()) > size)
        std::abort();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (text->GetEncoding() != GuessTextEncoding(bytes))
        std::abort();
    std::size_t replaced = 0;
    DecodeFileText(bytes, text->GetEncoding(), &replaced);
    if (replaced == 0 && bytes.find('\0') == std::string_view::npos) {
        static const std::string saved = path + ".saved";
        if (!text->OnSaveDocument(saved.c_str()))
            std::abort();
        std::ifstream in(saved, std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), {}) != bytes)
            std::abort();
    }
    text->OnCloseDocument();
    return 0;
}
