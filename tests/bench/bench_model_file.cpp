// Saving and opening a model of 10,000 objects, each drawn once in a
// sub-model, against a plain write and read of as many bytes. Run by hand:
// bench_model_file [divisor] [benchmark flags], 0.5 for 20,000 objects.

#include "BenchTiming.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Read when Shared() builds the fixture, so main has to scale it before the first benchmark runs.
int kObjects = 10000;

struct Fixture {
    Fixture()
    {
        doc.SetInteractive(FALSE);
        auto* subModel = new CVuePartielle("Vue 1");
        subModel->SetId(1);
        doc.AddSubModel(subModel);
        for (int i = 0; i < kObjects; ++i) {
            auto* entity = new CConceptualData;
            entity->SetTypeCode(1);
            char name[24];
            std::snprintf(name, sizeof name, "ENTITE_%05d", i);
            entity->SetName(name);
            doc.AddObject(entity);
            // One figure per entity, so the file holds the drawing of each object as well as the
            // object.
            subModel->AddFigure(entity, FALSE);
        }
        model = dir.File("model.mcd");
        plain = dir.File("plain.bin");
        // This first save gives the size that the plain file copies, and leaves a model on disk
        // for OpenModel even when a benchmark filter leaves SaveModel out.
        doc.OnSaveDocument(model.c_str());
        size = static_cast<size_t>(vtest::ReadAll(model).size());
        bytes.assign(size, 0x5A);
        CFile file(plain.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    // Members are destroyed in reverse order, so the settings and the folder outlive the document.
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CMessageDoc doc;
    std::string model;
    std::string plain;
    size_t size = 0;
    std::vector<BYTE> bytes;
};

Fixture& Shared()
{
    // Built on the first call and then shared by the benchmarks. Each of them calls Shared() ahead
    // of its loop, which keeps the building of the model out of the measured time.
    static Fixture fixture;
    return fixture;
}

void SaveModel(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        if (!f.doc.OnSaveDocument(f.model.c_str()))
            state.SkipWithError("save failed");
    // Total bytes over all iterations, from which the library derives a throughput comparable with
    // the plain write and read.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
    state.counters["objects"] = kObjects;
}

void OpenModel(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        // A new document at each iteration, so that objects do not pile up. Its destruction falls
        // inside the loop and is part of the measured time.
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        if (!doc.OnOpenDocument(f.model.c_str()) || doc.GetObjects().size() != kObjects)
            state.SkipWithError("open failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

void PlainWrite(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        CFile file(f.plain.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(f.bytes.data(), static_cast<UINT>(f.bytes.size()));
        // Closing inside the loop makes it part of the measured write.
        file.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

void PlainRead(benchmark::State& state)
{
    Fixture& f = Shared();
    // Allocated once outside the loop, so the time is that of the file and not of the memory.
    std::vector<BYTE> buffer(f.size);
    for (auto _ : state) {
        CFile file(f.plain.c_str(), CFile::modeRead);
        benchmark::DoNotOptimize(file.Read(buffer.data(), static_cast<UINT>(buffer.size())));
        file.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

} // namespace

BENCHMARK(SaveModel)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenModel)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The divisor goes before the benchmark library reads its own flags.
    if (argc > 1 && argv[1][0] != '-') {
        kObjects = vbench::SizeAsked(argc, argv, kObjects);
        // Drops the divisor, which the library would refuse as an unrecognized argument: {bench,
        // 2, --flag} becomes {bench, --flag} and argc goes from 3 to 2. The program name moves up
        // because the library expects it in first place.
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
