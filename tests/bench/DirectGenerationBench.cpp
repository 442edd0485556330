// The database file of a large logical model made directly: the model of
// GenerationBench.h (2,000 tables) generated with the shipped driver
// "SQLite direct" into a new SQLite file, headless. Two baselines, measured in
// the same run: the SQLite library running that model's creation script
// (written once, untimed, with the shipped driver "SQLite") into a new file;
// and the floor, the sqlite3 program reading the direct file's own schema
// (its dump: every table with its references in its CREATE TABLE, in one
// transaction) into a new file. Prints the times (the best of a few runs) and
// their ratios; fails when a file lacks a table. Run by hand
// (bench_direct_generation [divisor], 10 for 200 tables); it is no test of
// the default run.

#include "BenchTiming.h"
#include "GenerationBench.h"
#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/Programs.h"
#include "support/TestSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int kTables = 2000;
constexpr int kRuns = 3;

// The number of tables the file holds; -1 when it cannot be read.
int TableCount(const std::string& path)
{
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'T\\_%' ESCAPE '\\'",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    kTables = vbench::TablesAsked(argc, argv, kTables);
    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir files;
    if (!vbench::InstallShippedDrivers(drivers))
        return 1;
    vbench::CountedMessageBoxes boxes;

    CMessageDoc doc;
    vbench::BuildLargeModel(doc, kTables);
    CDiagramState view(&doc);
    CControle profile("Contrôle", 3, "");
    vtest::GenerationDialogDouble dialogs;
    const char* driverName = "SQLite";
    std::string target;
    dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
        request.driver = request.drivers->FindDriver(driverName);
        request.tablesScriptPath = CString(target.c_str());
        request.rulesScriptName = "BIGRUL.SQL";
        request.checkProfile = &profile;
        request.tables->RemoveAll();
        doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
        request.options.CreateDatabase = request.options.DropDatabase = 0;
        request.options.OpenDatabase = request.options.CloseDatabase = 0;
        request.options.DropTables = request.options.DropIndexes = 0;
        request.options.PrimaryKeyIndexes = 0;
        request.options.CreateRules = request.options.CreateProcedures = 0;
        return request.driver != nullptr;
    };

    // The script, once.
    target = files.File("BIG.SQL");
    {
        CTransformationMLDMPD run;
        run.Run(&view);
    }
    const std::vector<unsigned char> bytes = vtest::ReadAll(target);
    const std::string script(bytes.begin(), bytes.end());

    const std::string scripted = files.File("SCRIPTED.db");
    BOOL scriptFailed = FALSE;
    const double running = vbench::BestMilliseconds(kRuns, [&] {
        std::remove(scripted.c_str());
        sqlite3* db = nullptr;
        char* error = nullptr;
        if (sqlite3_open(scripted.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "the script stopped: %s\n", error ? error : sqlite3_errmsg(db));
            scriptFailed = TRUE;
        }
        sqlite3_free(error);
        sqlite3_close(db);
    });

    driverName = "SQLite direct";
    target = files.File("DIRECT.db");
    const double direct = vbench::BestMilliseconds(kRuns, [&] {
        std::remove(target.c_str()); // a file already there would be a question
        CTransformationMLDMPD run;
        run.Run(&view);
    });

    // The floor: the same schema, written whole by the sqlite3 program.
    const std::string sqlite3 = vtest::FindProgram("sqlite3");
    const std::string dump = files.File("DIRECT.sql");
    const vtest::ProgramRun dumped = vtest::RunProgram(sqlite3, {target, ".dump"});
    vtest::WriteAll(dump, dumped.output);
    const std::string floorFile = files.File("FLOOR.db");
    BOOL floorFailed = dumped.exitCode != 0;
    const double floor = vbench::BestMilliseconds(
        kRuns, [&] { std::remove(floorFile.c_str()); },
        [&] {
            const vtest::ProgramRun run = vtest::RunProgram(sqlite3, {"-bail", floorFile}, dump);
            if (run.exitCode != 0) {
                std::fprintf(stderr, "the sqlite3 program stopped: %s\n", run.output.c_str());
                floorFailed = TRUE;
            }
        });

    const int directTables = TableCount(target);
    const int scriptedTables = TableCount(scripted);
    const int floorTables = TableCount(floorFile);
    std::printf("logical model: %d tables of %d attributes (%zu bytes of SQLite script)\n", kTables,
                vbench::kAttributes, script.size());
    std::printf("direct generation into an SQLite file: %.1f ms\n", direct);
    std::printf("the SQLite library running the script: %.1f ms\n", running);
    std::printf("the sqlite3 program writing the direct file's schema (floor): %.1f ms\n", floor);
    std::printf("ratio direct / script: %.1f\n", running > 0 ? direct / running : 0.0);
    std::printf("ratio direct / floor: %.2f\n", floor > 0 ? direct / floor : 0.0);
    if (directTables != kTables || scriptedTables != kTables || floorTables != kTables || scriptFailed || floorFailed ||
        boxes.count != 0) {
        std::fprintf(stderr, "unexpected result: %d, %d and %d tables (%d expected), %d messages\n", directTables,
                     scriptedTables, floorTables, kTables, boxes.count);
        return 1;
    }
    return 0;
}
