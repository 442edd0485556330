// Feeds arbitrary bytes to the readers of the user's settings: the first
// byte chooses the reader (dock layout, tool-bar state, symbol styles,
// options, typologies), the rest becomes the user's settings file. Nothing
// may crash, hang or allocate without bound.

#include "FuzzSettings.h"
#include "records/OptionsAffichage.h"
#include "records/OptionsGenerales.h"
#include "records/ModelOptions.h"
#include "controls/frame/ToolBarEx.h"
#include "controls/frame/VrDockState.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "document/Typologies.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Registry.h"
#include "shell/MainFrame.h"
#include "shell/WorkbenchApp.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string SettingsFile()
{
    static const std::string file = [] {
        const std::string made = FuzzSettingsFile();
        SetRegistryVersion("4.2");
        return made;
    }();
    return file;
}

// One tool bar for the whole run, as the main frame holds it.
CCustToolBar& ToolBar()
{
    static CCustToolBar* bar = [] {
        auto* parent = new CWnd;
        parent->CreateEx(0, "", "Host", WS_POPUP, CRect(0, 0, 420, 200), nullptr, 0);
        auto* made = new CCustToolBar;
        if (!made->CreateEx(parent, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(0, 0, 0, 0), 59393) ||
            !made->LoadToolBarById(167))
            std::abort();
        return made;
    }();
    return *bar;
}

// The application's style tables and their list of styles, made once.
CStyleTables& Tables()
{
    static CStyleTables* tables = [] {
        auto* made = new CStyleTables;
        SetStyleTables(made);
        made->CreateDefaultPens();
        made->CreateDefaultBrushes();
        made->GetSymbolStyles()->CreateDefaults();
        return made;
    }();
    return *tables;
}

void ReadOptions()
{
    COptionsMCD conceptual;
    conceptual.LoadFromProfile();
    COptionsMLDR logical;
    logical.LoadFromProfile();
    COptionsMGA processing;
    processing.LoadFromProfile();
    COptionsGenerales general;
    general.LoadFromProfile();
    for (WORD kind : {COptionsAffichage::kConceptual, COptionsAffichage::kLogical, COptionsAffichage::kProcessing}) {
        COptionsAffichage display(kind);
        display.LoadFromProfile();
    }
}

void ReadTypologies()
{
    for (UINT id : {CTypologie::kInternalActors, CTypologie::kExternalActors, CTypologie::kMessageSupports,
                    CTypologie::kConceptualActivities, CTypologie::kOrganisationalActivities,
                    CTypologie::kLogicalActivities}) {
        CTypologie typology(id);
        typology.Load();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string path = SettingsFile();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    RegistryReloadForTests();
    switch (data[0] % 5) {
    case 0: {
        CVrDockState state;
        state.LoadState("Vandrel");
        break;
    }
    case 1:
        ToolBar().RestoreBarState("Barres", FALSE);
        break;
    case 2:
        Tables().GetSymbolStyles()->LoadFromProfile();
        break;
    case 3:
        ReadOptions();
        break;
    default:
        ReadTypologies();
        break;
    }
    return 0;
}
