// Filling a check tree of 5,000 check nodes under 50 expanded parents,
// against a plain list box filled with as many lines, in the same run; the
// ratio of the two is printed at the end.

#include "controls/CheckTreeListBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Each parent takes a line of its own besides its children, so the total is 50 + 50 * 100 = 5,050.
constexpr int kParents = 50;
constexpr int kChildren = 100;
constexpr int kLines = kParents + kParents * kChildren;
// Without LBS_SORT, AddString in the plain box appends at the end and spends no time on comparing.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;

struct Host {
    Host() { window.CreateEx(0, "", "Banc", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400), nullptr, 0); }
    CWnd window;
};

// Built on the first call, which comes after main has set the platform variable; a namespace-scope
// window would be created before main runs.
Host& SharedHost()
{
    static Host host;
    return host;
}

// The text is cut at 31 characters. The zero padding in the formats makes text order match number
// order: "Option 009" sorts before "Option 010".
CString Label(const char* format, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

void FillCheckTree(benchmark::State& state)
{
    Host& host = SharedHost();
    // Creating and destroying the box is part of the timed loop, here as in the plain benchmark,
    // so both carry that cost.
    for (auto _ : state) {
        CCheckTreeListBox box(&host.window);
        box.Create(kStyle | LBS_OWNERDRAWFIXED, CRect(0, 0, 380, 380), &host.window, 8650);
        box.SetRedraw(FALSE);
        // Parents and children come in reverse order: each lands at its sorted place.
        for (int p = kParents - 1; p >= 0; --p) {
            CCheckTreeListItem* parent = box.AddItem(nullptr, Label("Groupe %02d", p), nullptr, TRUE);
            for (int c = kChildren - 1; c >= 0; --c)
                box.AddCheckItem(parent, Label("Option %03d", c), c % 3, TRUE);
        }
        box.EndUpdate();
        // An error flagged here sets error_occurred on the run, and RatioReporter then leaves that
        // run out of the ratio.
        if (box.GetCount() != kLines)
            state.SkipWithError("wrong line count");
        box.DestroyWindow();
    }
    state.counters["lines"] = kLines;
}

void FillPlainListBox(benchmark::State& state)
{
    Host& host = SharedHost();
    for (auto _ : state) {
        CListBox box;
        box.Create(kStyle, CRect(0, 0, 380, 380), &host.window, 8650);
        box.SetRedraw(FALSE);
        for (int i = 0; i < kLines; ++i)
            box.AddString(Label("Ligne %04d", i));
        box.SetRedraw(TRUE);
        box.UpdateWindow();
        if (box.GetCount() != kLines)
            state.SkipWithError("wrong line count");
        box.DestroyWindow();
    }
    state.counters["lines"] = kLines;
}

// Remembers the time of each benchmark to print the check tree's ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Later entries overwrite earlier ones: repetitions of 10, 12 and 14 ms leave 14, then their
    // mean puts 12 in its place.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, their mean.
        for (const Run& run : runs)
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean"))
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    // No ratio is printed when a filter has dropped one of the two benchmarks.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto tree = m_times.find("FillCheckTree");
        const auto plain = m_times.find("FillPlainListBox");
        if (tree != m_times.end() && plain != m_times.end() && plain->second > 0)
            std::printf("check tree / plain list box: %.2f\n", tree->second / plain->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

// Both benchmarks must keep the same unit, because the adjusted times are divided without
// conversion.
BENCHMARK(FillCheckTree)->Unit(benchmark::kMillisecond);
BENCHMARK(FillPlainListBox)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The last argument 0 keeps a value already present in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
