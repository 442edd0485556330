#pragma once
// The documentation templates' surroundings in a fuzzing process: a
// templates directory in the process's settings, an application with the
// meta-model's labels and its own font and colour registries (empty at
// each input, so that they never grow from one input to the next), and
// template error dialogs and messages answered unseen.

#include "docgen/ListeStyleRTF.h"
#include "docgen/TemplateText.h"
#include "document/MetaModel.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "tests/fuzz/FuzzSettings.h"
#include "tests/support/model/HostDoubles.h"

#include <filesystem>
#include <string>

class FuzzTemplateApplication : public vtest::InstalledApplication {
public:
    FuzzTemplateApplication() { m_meta.Init(); }
    WORD FindMetaObjectCode(const CString& label) const override { return m_meta.FindKindByLabel(label); }
    CString GetMetaObjectLabel(WORD code) const override { return m_meta.GetKindLabel(code); }
    WORD FindMetaCaractCode(const CString& label, LONG& maxLength) const override
    {
        return m_meta.FindCaractByLabel(label, maxLength);
    }
    CString GetMetaCaractLabel(WORD code) const override { return m_meta.GetCaractLabel(code); }
    CListeStyleRTF* GetFontList() override { return &fonts; }
    CListeStyleRTF* GetColorList() override { return &colours; }

    CListeStyleRTF fonts;
    CListeStyleRTF colours;

private:
    CMetaModele m_meta;
};

// The templates directory, with the application's registries emptied.
inline const std::string& FuzzTemplatesDirectory()
{
    static FuzzTemplateApplication* app = nullptr;
    static const std::string directory = [] {
        UseOffscreenWindows();
        const std::string templates = std::filesystem::path(FuzzSettingsFile()).parent_path() / "templates";
        std::filesystem::create_directories(templates);
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), templates.c_str());
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        CDialog::SetShownHook([](CDialog& dialog) { dialog.EndDialog(IDOK); });
        app = new FuzzTemplateApplication; // lives as long as the process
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
