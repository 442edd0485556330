// The PostgreSQL creation script of a large logical model: 2,000 tables of
// 10 attributes each, with a primary key, one reference to the next table,
// two indexes (the reference's and one other) and one value check, written
// by the script run with the shipped PostgreSQL driver, headless. The
// baseline, measured in the same run, writes the same bytes, line by line,
// through the same file class. Prints both times (the best of a few runs)
// and their ratio; fails when the script lacks a table's statements. Run by
// hand (bench_sql_script [divisor], 0.5 for 4,000 tables); it is no test of
// the default run.

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "BenchTiming.h"
#include "GenerationBench.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

int kTables = 2000;
constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

} // namespace

int main(int argc, char** argv)
{
    kTables = vbench::TablesAsked(argc, argv, kTables);
    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    if (!vbench::InstallShippedDrivers(drivers))
        return 1;
    vbench::CountedMessageBoxes boxes;

    CMessageDoc doc;
    const auto built = Clock::now();
    vbench::BuildLargeModel(doc, kTables);
    std::printf("model built in %.1f ms\n", std::chrono::duration<double, std::milli>(Clock::now() - built).count());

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
    const double generation = vbench::BestMilliseconds(kRuns, [&] {
        std::remove(path.c_str()); // a script already there would be a question
        CTransformationMLDMPD run;
        run.Run(&view);
    });
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    const std::string script(bytes.begin(), bytes.end());

    // The same bytes, a line a write, through the same file class.
    const std::string copy = scripts.File("COPY.SQL");
    const double writing = vbench::BestMilliseconds(kRuns, [&] {
        CFile file;
        if (!file.Open(CString(copy.c_str()), CFile::modeCreate | CFile::modeWrite))
            return;
        for (size_t start = 0; start < script.size();) {
            size_t end = script.find('\n', start);
            end = end == std::string::npos ? script.size() : end + 1;
            file.Write(script.data() + start, static_cast<UINT>(end - start));
            start = end;
        }
        file.Close();
    });

    size_t creates = 0;
    for (size_t at = script.find("CREATE TABLE "); at != std::string::npos; at = script.find("CREATE TABLE ", at + 1))
        ++creates;
    std::printf("logical model: %d tables of %d attributes (%zu bytes of script)\n", kTables, vbench::kAttributes, script.size());
    std::printf("script generation: %.1f ms\n", generation);
    std::printf("writing the same bytes: %.1f ms\n", writing);
    std::printf("ratio generation / writing: %.1f\n", writing > 0 ? generation / writing : 0.0);
    if (creates != static_cast<size_t>(kTables) || boxes.count != 0) {
        std::fprintf(stderr, "unexpected result: %zu tables created (%d expected), %d messages\n", creates, kTables,
                     boxes.count);
        return 1;
    }
    return 0;
}
