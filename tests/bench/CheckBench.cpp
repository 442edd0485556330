// The check of a large logical model: the model of the generation
// benchmarks (2,000 tables of 10 attributes, a key, indexes and one
// reference each), every object type controlled, checked once with the
// default criteria and once with every criterion at level 3 (more messages
// than a 16-bit count holds). Each run checks the model, sorts the messages
// and fills the results list. The baseline, measured in the same run, writes
// the model to a memory file and reads it back into a new document. Prints
// the times (the best of a few runs) and their ratios; fails when a run finds
// nothing, when its counts disagree with its messages or when a message box
// is shown. Run by hand (bench_check [divisor], 0.5 for 4,000 tables); it is
// no test of the default run.

#include "BenchTiming.h"
#include "GenerationBench.h"
#include "checks/views/CheckLists.h"
#include "checks/views/CheckMessageListBox.h"
#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int kTables = 2000;
constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

// The default logical criteria, every object and link type controlled; with
// `allAtInformation` each criterion is set to level 3 (a mandatory one stays an error).
void BuildProfile(CControle& profile, bool allAtInformation)
{
    profile.BuildDefaults();
    const CWordArray& excluded = profile.GetExcludedKinds();
    while (excluded.GetSize() > 0)
        profile.SetKindControlled(static_cast<short>(excluded[0]), TRUE);
    if (!allAtInformation)
        return;
    const CObList& items = profile.GetItems();
    for (POSITION pos = items.GetHeadPosition(); pos;)
        static_cast<CControleItem*>(items.GetNext(pos))->SetLevel(kCheckInformation);
}

struct CheckFigures {
    double milliseconds = 0;
    // The phases of the last pass: the check, the sort, the fill.
    double checking = 0, sorting = 0, filling = 0;
    int messages = 0;
    int lines = 0;
    int errors = 0, alerts = 0, informations = 0;
};

// Checks, sorts by criterion and fills the box, as the results window does.
CheckFigures TimeCheck(CMessageDoc& doc, CControle& profile, CCheckMessageListBox& box)
{
    CheckFigures figures;
    figures.milliseconds = vbench::BestMilliseconds(kRuns, [&] {
        box.FreeHeadings();
        box.SetResult(nullptr);
        CResultatControle run(&profile);
        run.SetTitle("BIG");
        const auto start = Clock::now();
        doc.CheckModel(&run);
        const auto checked = Clock::now();
        run.Sort(1);
        const auto sorted = Clock::now();
        box.SetResult(&run);
        FillCheckMessageList(run, &box);
        const auto filled = Clock::now();
        figures.checking = std::chrono::duration<double, std::milli>(checked - start).count();
        figures.sorting = std::chrono::duration<double, std::milli>(sorted - checked).count();
        figures.filling = std::chrono::duration<double, std::milli>(filled - sorted).count();
        figures.messages = run.GetMessages().GetSize();
        figures.lines = box.GetCount();
        figures.errors = run.GetErrorCount();
        figures.alerts = run.GetAlertCount();
        figures.informations = run.GetInformationCount();
        // The run goes with this pass: the box keeps no message of it.
        box.FreeHeadings();
        box.SetResult(nullptr);
    });
    return figures;
}

bool Plausible(const CheckFigures& figures)
{
    return figures.messages > 0 && figures.errors + figures.alerts + figures.informations == figures.messages &&
        figures.lines > figures.messages;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kTables = vbench::TablesAsked(argc, argv, kTables);
    vtest::IsolatedSettings settings;
    vbench::CountedMessageBoxes boxes;

    CMessageDoc doc;
    const auto built = Clock::now();
    vbench::BuildLargeModel(doc, kTables);
    std::printf("model built in %.1f ms\n", std::chrono::duration<double, std::milli>(Clock::now() - built).count());

    CWnd host;
    CCheckMessageListBox box;
    if (!host.CreateEx(0, "", "Contrôle", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0) ||
        !box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED, CRect(0, 0, 580, 380), &host, 1)) {
        std::fprintf(stderr, "the results list cannot be made\n");
        return 1;
    }

    CControle defaults("Défaut", CMessageDoc::kLogical, "");
    BuildProfile(defaults, false);
    CControle everything("Tout", CMessageDoc::kLogical, "");
    BuildProfile(everything, true);
    const CheckFigures atDefaults = TimeCheck(doc, defaults, box);
    const CheckFigures atLevel3 = TimeCheck(doc, everything, box);

    // The baseline: the model written to memory and read back.
    size_t bytes = 0;
    size_t objects = 0;
    const double fileRoundTrip = vbench::BestMilliseconds(kRuns, [&] {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            doc.AttachArchive(ar);
            doc.Serialize(ar);
            ar.Close();
        }
        bytes = file.Data().size();
        CMemFile source(file.Detach());
        CMessageDoc copy;
        copy.SetInteractive(FALSE);
        CArchive ar(&source, CArchive::load);
        copy.AttachArchive(ar);
        copy.Serialize(ar);
        ar.Close();
        objects = copy.GetObjects().size();
    });

    std::printf("logical model: %d tables of %d attributes (%zu objects, %zu bytes)\n", kTables,
                vbench::kAttributes, objects, bytes);
    const auto print = [&](const char* name, const CheckFigures& f) {
        std::printf("%s: %.1f ms, %d messages (%d errors, %d alerts, %d informations), %d lines; ratio to the file: %.2f\n",
                    name, f.milliseconds, f.messages, f.errors, f.alerts, f.informations, f.lines,
                    fileRoundTrip > 0 ? f.milliseconds / fileRoundTrip : 0.0);
        std::printf("  last pass: check %.1f ms, sort %.1f ms, fill %.1f ms\n", f.checking, f.sorting, f.filling);
    };
    print("check at the default levels", atDefaults);
    print("check with every criterion at level 3", atLevel3);
    std::printf("writing and reading the model in memory: %.1f ms\n", fileRoundTrip);
    std::printf("both checks: %.1f ms, ratio to the file: %.2f\n", atDefaults.milliseconds + atLevel3.milliseconds,
                fileRoundTrip > 0 ? (atDefaults.milliseconds + atLevel3.milliseconds) / fileRoundTrip : 0.0);
    if (!Plausible(atDefaults) || !Plausible(atLevel3) || objects != doc.GetObjects().size() || boxes.count != 0) {
        std::fprintf(stderr, "unexpected result (%zu objects read back, %d messages shown)\n", objects, boxes.count);
        return 1;
    }
    return 0;
}
