// The external view content dialog on a large model: 2,000 entities of 10
// properties each and a view of 500 entries (50 groups of 5 properties among
// them), opened and then "Dv" (every group shown). Reported against a plain
// list box filled, in the same run, with as many lines as the two lists
// then show; "ratio" is the dialog's time over the plain box's.

#include "dialogs/conceptual/DialogContenuVueExterne.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kEntities = 2000;
constexpr int kProperties = 10;
constexpr int kGroups = 50;
constexpr int kGroupSize = 5;
constexpr int kEntries = 500;

// The settings are declared before the document, so they are in place before it is built and
// outlive it.
struct Model {
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CVueExterne* view = nullptr;

    Model()
    {
        doc.SetInteractive(FALSE);
        std::vector<CPropriete*> properties;
        char name[48];
        for (int e = 0; e < kEntities; ++e) {
            auto* entity = new CEntite;
            // 7919 and 2000 have no common factor, so every entity gets a different number, but
            // out of order: 0, 1919, 1838 and so on.
            std::snprintf(name, sizeof name, "ENTITE_%04d", (e * 7919) % kEntities);
            entity->SetName(name);
            doc.AddObject(entity);
            for (int p = 0; p < kProperties; ++p) {
                auto* property = new CPropriete;
                std::snprintf(name, sizeof name, "%s.PROP_%02d", entity->GetName().GetString(), p);
                property->SetName(name);
                doc.AddObject(property);
                // The link is kept in both directions: the property knows its owner and the entity
                // lists the property.
                property->SetOwnerCode(entity);
                entity->InsertProperty(-1, property);
                properties.push_back(property);
            }
        }
        view = new CVueExterne;
        view->SetName("GRANDE");
        doc.AddObject(view);
        // Runs on through both loops below so that no property is used twice: the groups take 0 to
        // 249, the direct entries 250 to 699.
        size_t next = 0;
        for (int g = 0; g < kGroups; ++g) {
            auto* group = new CGroupe;
            std::snprintf(name, sizeof name, "GROUPE_%02d", g);
            group->SetName(name);
            doc.AddObject(group);
            for (int i = 0; i < kGroupSize; ++i, ++next)
                if (group->InsertItem(-1, properties[next], "0,1"))
                    properties[next]->InsertGroup(-1, group);
            // The link back to the view is made only when the view accepted the entry, so the two
            // sides agree.
            if (view->AddEntry(-1, group, "0,1"))
                group->InsertExternalView(-1, view);
        }
        for (int i = kGroups; i < kEntries; ++i, ++next)
            if (view->AddEntry(-1, properties[next], "0,1"))
                properties[next]->InsertExternalView(-1, view);
        doc.ClearUndo();
    }
};

// One line per entity, one per view entry and one per group member: 2,000 + 500 + 250 = 2,750. The
// entities' own properties are not counted.
constexpr int kLines = kEntities + kEntries + kGroups * kGroupSize;

CWnd& Host()
{
    static CWnd host;
    if (!host.GetSafeHwnd())
        host.CreateEx(0, "", "Bancs", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0);
    return host;
}

// Nanoseconds per iteration of the plain box, written by Plain and read by ContentDialog. It stays
// 0 when Plain has not run.
double g_plainPerRun = 0;

void Plain(benchmark::State& state)
{
    CListBox box;
    box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 500, 300), &Host(), 1);
    // Timed by hand as well, since ContentDialog needs this figure and cannot read another
    // benchmark's result. The box is created before the clock starts.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        box.SetRedraw(FALSE);
        box.ResetContent();
        char text[32];
        for (int i = 0; i < kLines; ++i) {
            std::snprintf(text, sizeof text, "ENTITE_%05d", i);
            box.AddString(text);
        }
        box.SetRedraw(TRUE);
        box.InvalidateRect(nullptr, TRUE);
    }
    g_plainPerRun = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
    state.counters["lines"] = kLines;
}

void ContentDialog(benchmark::State& state)
{
    // The library can call this function several times with different iteration counts; the static
    // model is built once, before the clock starts.
    static Model model;
    CUiTestDriver driver;
    int shown = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Must be registered before DoModal, which does not return until the dialog is closed. The
        // handler expands, counts the lines of both lists, then cancels to end the modal loop.
        driver.OnDialog(CDialogContenuVueExterne::IDD, [&shown](CDialog& d) {
            CUiTestDriver::Click(d, CDialogContenuVueExterne::IDC_EXPAND_ALL);
            auto& dialog = static_cast<CDialogContenuVueExterne&>(d);
            shown = dialog.GetSourceList().GetCount() + dialog.GetContentList().GetCount();
            CUiTestDriver::Click(d, IDCANCEL);
        });
        CDialogContenuVueExterne dialog(nullptr, nullptr);
        dialog.SetExternalView(model.view);
        dialog.DoModal();
    }
    const double perRun = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(state.iterations());
    // Still 0 if the handler never ran. Any other count than kLines would mean the plain box was
    // filled with a different amount of lines, and the ratio would compare unequal work.
    if (shown != kLines)
        state.SkipWithError("the lists do not show every line");
    state.counters["lines"] = shown;
    if (g_plainPerRun > 0)
        state.counters["ratio"] = perRun / g_plainPerRun;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string plain = "PlainListBox/" + std::to_string(kLines);
    // Registered first, so that g_plainPerRun is set by the time ContentDialog divides by it.
    benchmark::RegisterBenchmark(plain.c_str(), Plain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ContentDialog/2000x10+500", ContentDialog)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
