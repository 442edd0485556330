// The database-file reverse (kind 4) of a large file: the model of
// GenerationBench.h (2,000 tables) made directly with the shipped driver
// "SQLite direct" (untimed), then read into KX with that driver registered,
// and the whole reverse run into a new logical model, names checked. The
// baseline, measured in the same run, is the SQLite library reading the same
// catalogue: every table's columns, indexes with their columns, and
// references. Prints the times (the best of a few runs) and their ratios;
// fails when KX or the model read back lacks a table. Run by hand
// (bench_dao_reverse [divisor], 0.4 for 5,000 tables); it is no test of the
// default run.

#include "BenchTiming.h"
#include "GenerationBench.h"
#include "ReverseBench.h"
#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "exchange/ReverseEngineering.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/ReverseFixtures.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

int kTables = 2000;
constexpr int kRuns = 3;

// Steps through every row of `sql` (one value bound when `bound` is set);
// the number of rows.
int Rows(sqlite3* db, const char* sql, const std::string* bound = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    int rows = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        if (bound)
            sqlite3_bind_text(statement, 1, bound->c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// The catalogue read with the SQLite library alone; the number of tables.
int ReadCatalogue(const std::string& path)
{
    sqlite3* db = nullptr;
    std::vector<std::string> tables;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name LIKE 'T\\_%' ESCAPE '\\'",
                               -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        for (const std::string& table : tables) {
            Rows(db, "SELECT * FROM pragma_table_info(?)", &table);
            Rows(db, "SELECT * FROM pragma_foreign_key_list(?)", &table);
            sqlite3_stmt* indexes = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_index_list(?)", -1, &indexes, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(indexes, 1, table.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(indexes) == SQLITE_ROW) {
                    const std::string index = reinterpret_cast<const char*>(sqlite3_column_text(indexes, 0));
                    Rows(db, "SELECT * FROM pragma_index_xinfo(?)", &index);
                }
            }
            sqlite3_finalize(indexes);
        }
    }
    sqlite3_close(db);
    return static_cast<int>(tables.size());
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
    // The layout question is answered No; any other message is a fault.
    vbench::CountedMessageBoxes messages{true};

    const std::string path = files.File("BIG.db");
    {
        CMessageDoc doc;
        vbench::BuildLargeModel(doc, kTables);
        CDiagramState view(&doc);
        CControle profile("Contrôle", 3, "");
        vtest::GenerationDialogDouble dialogs;
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            request.driver = request.drivers->FindDriver("SQLite direct");
            request.tablesScriptPath = CString(path.c_str());
            request.checkProfile = &profile;
            request.tables->RemoveAll();
            doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
            request.options.PrimaryKeyIndexes = 0;
            request.options.CreateRules = request.options.CreateProcedures = 0;
            return request.driver != nullptr;
        };
        CTransformationMLDMPD generation;
        generation.Run(&view);
    }

    int catalogueTables = 0;
    const double catalogue = vbench::BestMilliseconds(kRuns, [&] { catalogueTables = ReadCatalogue(path); });

    vtest::RegisteredDriver driver("sqlite-direct.txt");
    VRKXInitOptionReverse(8, 1, 1, 1, 1, 1, 0);
    int kxTables = 0;
    int kxResult = 0;
    const double kx = vbench::BestMilliseconds(
        kRuns, [] { VRKXDeleteAllTables(); },
        [&] {
            VRKXStartDAOReverse(path.c_str(), "Vandrel", nullptr, nullptr);
            kxResult = VRKXEndDAOReverse();
            kxTables = VRKXGetTablesCount();
        });
    VRKXDeleteAllTables();
    VRKXDeleteAllVues();

    vbench::ReversedModel reversed = vbench::ReverseMilliseconds(kRuns, CReverseEngineering::kDatabase, path);
    const double reverse = reversed.milliseconds;
    CMessageDoc* target = reversed.model.get();
    CObList tables;
    target->CollectObjectsOfType(CTable::kTypeCode, &tables);

    std::printf("database file: %d tables of %d attributes\n", kTables, vbench::kAttributes);
    std::printf("KX reading the file: %.1f ms\n", kx);
    std::printf("reverse run into a new model: %.1f ms\n", reverse);
    std::printf("the SQLite library reading the catalogue: %.1f ms\n", catalogue);
    std::printf("ratio KX / catalogue: %.1f\n", catalogue > 0 ? kx / catalogue : 0.0);
    std::printf("ratio reverse / catalogue: %.1f\n", catalogue > 0 ? reverse / catalogue : 0.0);
    reversed.view.reset();
    reversed.model.reset();
    if (catalogueTables != kTables || kxResult != 1 || kxTables != kTables || tables.GetCount() != kTables ||
        messages.count != 0) {
        std::fprintf(stderr, "unexpected result: %d, %d and %d tables (%d expected), %d messages\n", catalogueTables,
                     kxTables, static_cast<int>(tables.GetCount()), kTables, messages.count);
        return 1;
    }
    return 0;
}
