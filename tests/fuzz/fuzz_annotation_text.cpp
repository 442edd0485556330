// Feeds arbitrary bytes as a text file to the free text dialog, through its
// window: the load button reads the file into the editor (a file up to the
// size limit gives its text up to the first zero byte, a larger one is
// refused and the text kept), then the save button writes what the editor
// holds to another file, which must then hold exactly that text. The loader
// is also fed the bytes from memory. Nothing may crash.

#include "dialogs/general/DialogAnnotation.h"
#include "platform/core/File.h"
#include "platform/ui/TestDriver.h"
#include "tests/fuzz/FuzzSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Folder() { return std::filesystem::path(FuzzSettingsFile()).parent_path().string(); }

void CheckLoader(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CString text = "before";
    try {
        const auto result = CDialogAnnotation::ReadTextFile(file, text);
        if (result == CDialogAnnotation::LoadResult::kLoaded &&
            (size > CDialogAnnotation::kLargestFile || static_cast<std::size_t>(text.GetLength()) > size))
            std::abort();
        if (result == CDialogAnnotation::LoadResult::kTooLarge && text != "before")
            std::abort();
    } catch (const CException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseOffscreenWindows();
    // No event loop runs here: the windows of the previous input go now.
    CUiTestDriver::DeleteClosedWindows();
    CheckLoader(data, size);

    static const std::string input = Folder() + "/input.txt";
    static const std::string saved = Folder() + "/saved.txt";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::error_code ignored;
    std::filesystem::remove(saved, ignored);

    // A driver per input: it records what it answers.
    CUiTestDriver driver;
    int asked = 0;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths.push_back(CString::FromUtf8(asked++ == 0 ? input : saved));
        return answer;
    });
    CString shown;
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, CDialogAnnotation::IDC_LOAD);
        shown = d.GetDlgItem(CDialogAnnotation::IDC_TEXT)->GetWindowText();
        CUiTestDriver::Click(d, CDialogAnnotation::IDC_SAVE);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogAnnotation dialog;
    dialog.SetText("before");
    if (dialog.DoModal() != IDOK)
        std::abort();
    CString kept;
    dialog.GetText(kept);
    if (size > CDialogAnnotation::kLargestFile && kept != "before")
        std::abort(); // a file too large leaves the text alone
    // What the editor held is what the file saved holds, byte for byte.
    std::ifstream back(saved, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    if (bytes != shown.Bytes())
        std::abort();
    return 0;
}
