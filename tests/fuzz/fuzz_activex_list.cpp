// Feeds arbitrary bytes as the user's settings file to the object palette's
// reader of its ActiveX controls (section "ActiveX": "HowMany" and the
// "Ctrl<n>" values "{clsid}||name||TDB||code||"). Nothing may crash, hang or
// read past a value; the palette never holds more controls than it has
// commands, its tips stay within their buffers, and the list it writes back
// is read again the same by the next palette.

#include "FuzzSettings.h"
#include "forms/views/PaletteBar.h"

#include "platform/core/Profile.h"
#include "platform/ui/Frame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// The combo box's place, then two standard tools.
constexpr UINT kButtons[] = {0, 60447, 60451};

struct Palette {
    CDragObjectBar* bar = nullptr;
    explicit Palette(CFrameWnd* frame)
    {
        // No owner to re-select the current command: nothing is posted.
        bar = new CDragObjectBar(&bar, kCmdToggleObjectBar, nullptr);
        if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, kPaletteBarId))
            std::abort();
        bar->SetButtons(kButtons, 3);
        bar->CreateControls();
        bar->SetSizes(28, 28, 20, 21);
        bar->LoadControls(kButtons, 3);
    }
    ~Palette() { delete bar; }
};

BOOL SameEntries(const CObjectBar& a, const CObjectBar& b)
{
    if (a.GetEntryCount() != b.GetEntryCount())
        return FALSE;
    for (int i = 0; i < a.GetEntryCount(); ++i) {
        const CActiveXEntry* x = a.GetEntry(i);
        const CActiveXEntry* y = b.GetEntry(i);
        if (x->clsid != y->clsid || x->name != y->name || x->baseCode != y->baseCode)
            return FALSE;
    }
    return TRUE;
}

void CheckTips(CObjectBar& bar)
{
    for (int i = 0; i < bar.GetEntryCount(); ++i) {
        const UINT command = kCmdFirstActiveXControl + static_cast<UINT>(i);
        TOOLTIPTEXTA a;
        std::memset(&a, 0x55, sizeof a);
        a.hdr.code = TTN_NEEDTEXTA;
        a.hdr.idFrom = command;
        LRESULT result = 1;
        if (!bar.GetToolTipText(command, &a.hdr, &result) || result != 0 ||
            strnlen(a.szText, sizeof a.szText) > 79)
            std::abort();
        TOOLTIPTEXTW w;
        std::memset(&w, 0x55, sizeof w);
        w.hdr.code = TTN_NEEDTEXTW;
        w.hdr.idFrom = command;
        if (!bar.GetToolTipText(command, &w.hdr, &result))
            std::abort();
        size_t length = 0;
        while (length < std::size(w.szText) && w.szText[length] != 0)
            ++length;
        if (length > 79)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFrameWnd* frame = [] {
        UseOffscreenWindows();
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\4.2");
        auto* made = new CFrameWnd;
        if (!made->Create(nullptr, "Palette", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)))
            std::abort();
        return made;
    }();
    UseAsSettingsFile(data, size);
    auto first = std::make_unique<Palette>(frame);
    CDragObjectBar& bar = *first->bar;
    if (bar.GetEntryCount() > kMaxActiveXControls)
        std::abort();
    // Each control has its button and its command, in order from the first.
    for (int i = 0; i < bar.GetEntryCount(); ++i) {
        const UINT command = kCmdFirstActiveXControl + static_cast<UINT>(i);
        CString code;
        if (bar.CommandToIndex(command) < 0 || !bar.GetControlName(command, &code) ||
            code != bar.GetEntry(i)->baseCode)
            std::abort();
    }
    CheckTips(bar);
    bar.SaveControls();
    const Palette second(frame);
    if (!SameEntries(bar, *second.bar))
        std::abort();
    return 0;
}
