// The reverse run of a script (kind 1) on the PostgreSQL creation script of
// a large logical model: 2,000 tables of 10 attributes each, with a primary
// key, a reference to the next table and two indexes, read into KX with the
// shipped PostgreSQL driver and back into a new logical model, names checked.
// The baseline, measured in the same run, reads the script's bytes into
// memory. Prints both times (the best of a few runs) and their ratio; fails
// when the model read back lacks a table or a reference. Run by hand
// (bench_kx_reverse [divisor], 0.5 for 4,000 tables); it is no test of the
// default run.

#include "BenchTiming.h"
#include "GenerationBench.h"
#include "ReverseBench.h"
#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "exchange/ReverseEngineering.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/ReverseFixtures.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

int kTables = 2000;
constexpr int kRuns = 3;

} // namespace

int main(int argc, char** argv)
{
    kTables = vbench::TablesAsked(argc, argv, kTables);
    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    if (!vbench::InstallShippedDrivers(drivers))
        return 1;
    // The layout question is answered No; any other message is a fault.
    vbench::CountedMessageBoxes messages{true};

    CMessageDoc doc;
    vbench::BuildLargeModel(doc, kTables);
    CDiagramState view(&doc);
    CControle profile("Contrôle", 3, "");
    vtest::GenerationDialogDouble dialogs;
    const std::string path = scripts.File("BIG.SQL");
    dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
        request.driver = request.drivers->FindDriver("PostgreSQL");
        request.tablesScriptPath = CString(path.c_str());
        request.rulesScriptName = "BIGRUL.SQL";
        request.checkProfile = &profile;
        request.tables->RemoveAll();
        doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
        request.options.CreateDatabase = request.options.DropDatabase = 0;
        request.options.OpenDatabase = request.options.CloseDatabase = 0;
        request.options.PrimaryKeyIndexes = 0;
        request.options.DeclarativeConstraints = 1;
        return request.driver != nullptr;
    };
    CTransformationMLDMPD generation;
    generation.Run(&view);

    size_t bytes = 0;
    const double reading = vbench::ReadingMilliseconds(kRuns, path, bytes);

    vtest::RegisteredDriver driver("postgresql.txt");
    vbench::ReversedModel reversed = vbench::ReverseMilliseconds(kRuns, CReverseEngineering::kScript, path);
    const double reverse = reversed.milliseconds;
    CMessageDoc* target = reversed.model.get();

    CObList tables;
    target->CollectObjectsOfType(CTable::kTypeCode, &tables);
    CObList links;
    target->CollectObjectsOfType(CPatteCle::kTypeCode, &links);
    std::printf("logical model: %d tables of %d attributes (%zu bytes of script)\n", kTables, vbench::kAttributes, bytes);
    std::printf("reverse of the script: %.1f ms\n", reverse);
    std::printf("reading the script's bytes: %.1f ms\n", reading);
    std::printf("ratio reverse / reading: %.1f\n", reading > 0 ? reverse / reading : 0.0);
    reversed.view.reset();
    reversed.model.reset();
    if (tables.GetCount() != kTables || links.GetCount() < kTables - 1 || messages.count != 0) {
        std::fprintf(stderr, "unexpected result: %d tables (%d expected), %d references, %d messages\n",
                     static_cast<int>(tables.GetCount()), kTables, static_cast<int>(links.GetCount()), messages.count);
        return 1;
    }
    return 0;
}
