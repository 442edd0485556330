// Importing a record file of 5,000 entities of 10 properties each (a label
// per object and the link of each property to its entity) into a new
// conceptual model, headless. The baseline, measured in the same run, reads
// the file's bytes. Prints both times (the best of a few runs) and their
// ratio; fails when the model is not the expected one. Run by hand
// (bench_record_import [divisor]); it is no test of the default run.

#include "BenchTiming.h"
#include "document/MessageDoc.h"
#include "exchange/ImportEchange.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

int kEntities = 5000;
constexpr int kProperties = 10;
constexpr int kRuns = 3;

std::string RecordFile()
{
    std::string text;
    char line[128];
    for (int e = 0; e < kEntities; ++e) {
        std::snprintf(line, sizeof line, "AO:1:E_%05d\r\n  UO::5:Entité %d\r\n", e, e);
        text += line;
        for (int p = 0; p < kProperties; ++p) {
            std::snprintf(line, sizeof line, "AO:4:P_%05d_%d\r\n  UO::5:Propriété %d\r\nAL:1:1:E_%05d:4:E_%05d.P_%05d_%d:\r\n",
                          e, p, p, e, e, e, p);
            text += line;
        }
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kEntities /= std::max(1, std::atoi(argv[1]));
    vtest::IsolatedSettings settings;
    int boxes = 0;
    const MessageBoxHandler previous = SetMessageBoxHandler([&boxes](const MessageBoxRequest&) {
        ++boxes;
        return IDOK;
    });
    vtest::TempDir dir;
    const std::string path = dir.File("large.exp");
    std::ofstream(path, std::ios::binary) << RecordFile();

    size_t bytes = 0;
    const double reading = vbench::ReadingMilliseconds(kRuns, path, bytes);

    // The models made are kept until the end: their destruction is not timed.
    std::vector<std::unique_ptr<CMessageDoc>> made;
    int read = 0;
    const double import = vbench::BestMilliseconds(
        kRuns,
        [&] {
            made.push_back(std::make_unique<CMessageDoc>());
            made.back()->SetInteractive(FALSE);
            made.back()->SetModelKind(CMessageDoc::kConceptual);
        },
        [&] { read = CImportEchange::ReadInto(made.back().get(), CString::FromUtf8(path)); });
    SetMessageBoxHandler(previous);

    CMessageDoc& model = *made.back();
    CObList entities, properties;
    model.CollectObjectsOfType(1, &entities);
    model.CollectObjectsOfType(4, &properties);
    std::printf("record file: %d entities x %d properties (%zu bytes)\n", kEntities, kProperties, bytes);
    std::printf("reading the bytes: %.1f ms\n", reading);
    std::printf("record file import: %.1f ms\n", import);
    std::printf("ratio import / reading: %.1f\n", reading > 0 ? import / reading : 0.0);
    const int expectedProperties = kEntities * kProperties;
    const CMessageObject* last = model.FindObject(4, "E_00000.P_00000_9");
    if (read != 1 || entities.GetCount() != kEntities || properties.GetCount() != expectedProperties || !last
        || boxes != 0) {
        std::fprintf(stderr, "unexpected result: read %d, %d entities, %d properties (%d expected), %s, %d messages\n",
                     read, static_cast<int>(entities.GetCount()), static_cast<int>(properties.GetCount()),
                     expectedProperties, last ? "qualified names" : "no qualified name", boxes);
        return 1;
    }
    return 0;
}
