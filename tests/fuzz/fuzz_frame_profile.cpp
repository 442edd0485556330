// Feeds arbitrary bytes as the user's settings file to what the main frame
// reads back from the profile when it is made: its colours, the sub-model
// memories, the explorer's options, the tool box, the link aspect, then the
// working directory and the last workspace that the start-up reads next.
// (Its bar layout, options, typologies and libraries have their own
// targets; the libraries are read from the run's own folder.) Nothing may
// crash or hang; what the frame read writes and is read back the same by
// the next frame.

#include "FuzzSettings.h"
#include "FuzzToolBox.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "shell/MainFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

BOOL SameState(CMainFrame& a, CMainFrame& b)
{
    if (a.GetTextColour() != b.GetTextColour() || a.GetBackgroundColour() != b.GetBackgroundColour())
        return FALSE;
    for (int i = 0; i < CMainFrame::kMemoryCount; ++i)
        if (a.GetMemoryPath(i) != b.GetMemoryPath(i) || a.GetMemorySubModel(i) != b.GetMemorySubModel(i))
            return FALSE;
    if (std::memcmp(&a.GetExplorerOptions(), &b.GetExplorerOptions(), sizeof(CMainFrame::CExplorerOptions)) != 0)
        return FALSE;
    return SameToolBox(a.GetToolBox(), b.GetToolBox());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What the frame reports is answered unseen.
    static const bool quiet =
        (SetMessageBoxHandler([](const MessageBoxRequest& box) { return DefaultMessageBoxAnswer(box.type); }), true);
    (void)quiet;
    UseAsSettingsFile(data, size);
    // The libraries the frame reads come from the run's own folder, whatever
    // folders the input names (one key, written once).
    const CString folder = std::filesystem::path(FuzzSettingsFile()).parent_path().c_str();
    const CString directories = GetSectionKeyPath(GetDLLText(30));
    CRegistryKey key;
    if (key.Create(HKEY_CURRENT_USER, directories))
        key.Close();
    if (key.OpenPath(HKEY_CURRENT_USER, directories)) {
        for (int kind = 0; kind < kDirKindCount; ++kind)
            key.WriteString(GetDLLText(31 + kind), folder);
        key.Close();
    }
    CMainFrame frame;
    UpdateWorkingDirectory();
    frame.ReopenLastWorkspace();

    frame.SaveColours();
    for (int i = 0; i < CMainFrame::kMemoryCount; ++i)
        frame.SaveMemories(frame.GetMemoryPath(i));
    frame.SaveExplorerOptions();
    frame.SaveToolBox();
    CMainFrame next;
    if (!SameState(frame, next))
        std::abort();
    return 0;
}
