#pragma once
// The documentation templates' surroundings in a fuzzing process: a
// templates directory in the process's settings, an application with the
// meta-model's labels and its own font and colour registries (empty at
// each input, so that they never grow from one input to the next), and
// template error dialogs and messages answered unseen.

#include "docgen/ListeStyleRTF.h"
#include "tests/docgen/TemplateApplication.h"
#include "docgen/TemplateText.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "tests/fuzz/FuzzSettings.h"

#include <filesystem>
#include <string>

// The templates directory, with the application's registries emptied.
inline const std::string& FuzzTemplatesDirectory()
{
    static vtest::TemplateApplication* app = nullptr;
    static const std::string directory = [] {
        UseOffscreenWindows();
        const std::string templates = std::filesystem::path(FuzzSettingsFile()).parent_path() / "templates";
        std::filesystem::create_directories(templates);
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), templates.c_str());
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        CDialog::SetShownHook([](CDialog& dialog) { dialog.EndDialog(IDOK); });
        app = new vtest::TemplateApplication; // lives as long as the process
        return templates;
    }();
    // No event loop runs here: the dialogs of the previous input go now.
    CUiTestDriver::DeleteClosedWindows();
    app->fonts.Clear();
    app->colours.Clear();
    std::error_code ignored;
    std::filesystem::remove(directory + "/" + kFontRegistryFile, ignored);
    std::filesystem::remove(directory + "/" + kColorRegistryFile, ignored);
    return directory;
}

inline void WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
