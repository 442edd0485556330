// The hand-over of a large logical model to KX and its read-back: 2,000
// tables of 10 attributes each, with a primary key, one reference to the
// next table and two indexes (the reference's and one other). The hand-over
// copies the user types, the tables and a generation document into KX; the
// read-back takes every table back, each marked changed. The baseline,
// measured in the same run, writes the model's file. Prints the three times
// (the best of a few runs) and the two ratios; fails when KX does not hold
// the whole model. Run by hand (bench_kx_exchange [divisor], 0.5 for 4,000
// tables); it is no test of the default run.

#include "BenchTiming.h"
#include "GenerationBench.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "exchange/KxExchange.h"
#include "platform/kx/KX.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <string>

namespace {

int kTables = 2000;
constexpr int kRuns = 3;
constexpr UINT kProgressText = 38037;

void EmptyKx(int document)
{
    VRKXDeleteAllTables();
    VRKXDeleteAllExtTypes();
    if (document >= 0)
        VRKXDeleteDocument(document);
}

} // namespace

int main(int argc, char** argv)
{
    kTables = vbench::TablesAsked(argc, argv, kTables);
    vtest::IsolatedSettings settings;
    vtest::TempDir files;
    vbench::CountedMessageBoxes boxes;

    CMessageDoc doc;
    vbench::BuildLargeModel(doc, kTables);
    doc.SetGeneratorChoice(1);
    CDiagramState view(&doc);

    int document = -1;
    auto handOver = [&] {
        HandOverUserTypes(&view, kProgressText);
        HandOverTables(&view, kProgressText);
        document = CreateGenerationDocument(&view, kProgressText);
    };
    const double handOverTime = vbench::BestMilliseconds(kRuns, [&] { EmptyKx(document); }, handOver);
    const int tables = VRKXGetTablesCount();
    int attributes = 0;
    for (int t = 0; t < tables; ++t)
        attributes += VRKXGetTableAttributesCount(t);

    const double readBackTime = vbench::BestMilliseconds(
        kRuns,
        [&] {
            for (int t = 0; t < tables; ++t)
                VRKXSetTableModified(t, 1);
        },
        [&] { ReadBackModifiedTables(&view); });
    EmptyKx(document);

    const std::string path = files.File("BIG.mlr");
    const double saveTime = vbench::BestMilliseconds(kRuns, [&] { doc.OnSaveDocument(path.c_str()); });

    std::printf("%d tables: hand-over %.1f ms, read-back %.1f ms, model file written in %.1f ms\n", kTables,
                handOverTime, readBackTime, saveTime);
    std::printf("hand-over / file %.2f, read-back / file %.2f\n", handOverTime / saveTime, readBackTime / saveTime);
    if (tables != kTables || attributes != kTables * vbench::kAttributes || boxes.count != 0) {
        std::fprintf(stderr, "KX held %d tables and %d attributes, %d messages shown\n", tables, attributes,
                     boxes.count);
        return 1;
    }
    return 0;
}
