// Importing an AMC*Designor logical file of 2,000 tables of 10 attributes
// each (every attribute shown in its table's box, the first one the key),
// without graphics, into a new logical model, headless: the tables are laid
// out on the grid. The baseline, measured in the same run, reads the file's
// bytes. Prints both times (the best of a few runs) and their ratio; fails
// when the model is not the expected one. Run by hand (bench_amc_import
// [divisor]); it is no test of the default run.

#include "BenchTiming.h"
#include "diagram/DiagramState.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "exchange/AmcReader.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

int kTables = 2000;
constexpr int kAttributes = 10;
constexpr int kRuns = 3;

std::string Word(int id) { return GetDLLText(id).GetString(); }

// A section of the kind with the columns, `records` writing its records.
template <class Records> std::string Section(int kind, std::initializer_list<int> columns, Records&& records)
{
    std::string text = Word(50000) + " " + Word(kind) + "\r\n";
    for (int column : columns)
        text += Word(column) + "\r\n";
    text += Word(50002) + "\r\n";
    records(text, Word(50001) + "\r\n");
    return text + Word(50000) + " " + Word(kind) + "\r\n";
}

std::string AmcFile()
{
    std::string text;
    text += Section(50003, {50034}, [](std::string& t, const std::string& record) { t += record + "6.0\r\n"; });
    text += Section(50004, {50033}, [](std::string& t, const std::string& record) { t += record + "GRAND\r\n"; });
    char line[256];
    text += Section(50006, {50074, 50057, 50033, 50037},
                    [&](std::string& t, const std::string& record) {
                        for (int n = 0; n < kTables; ++n) {
                            std::snprintf(line, sizeof line, "O%d\r\nT%d\r\nTable %d\r\nTABLE_%05d\r\n", n, n, n, n);
                            t += record + line;
                        }
                    });
    text += Section(50007, {50074, 50064, 50033, 50037, 50057, 50045, 50046, 50058, 50059, 50061},
                    [&](std::string& t, const std::string& record) {
                        for (int n = 0; n < kTables; ++n)
                            for (int a = 0; a < kAttributes; ++a) {
                                std::snprintf(line, sizeof line,
                                              "A%d_%d\r\nA%d_%d\r\nColonne %d\r\nCOL_%d\r\nT%d\r\n%s\r\n%s\r\n1\r\n1\r\n%d\r\n",
                                              n, a, n, a, a, a, n, a == 0 ? "I" : "VA40", a == 0 ? "0" : "40",
                                              a == 0 ? 1 : 0);
                                t += record + line;
                            }
                    });
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kTables /= std::max(1, std::atoi(argv[1]));
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    int boxes = 0;
    const MessageBoxHandler previous = SetMessageBoxHandler([&boxes](const MessageBoxRequest& request) {
        if (std::getenv("VANDREL_BENCH_VERBOSE"))
            std::fprintf(stderr, "%s\n", request.text.ToUtf8().c_str());
        ++boxes;
        return IDNO;
    });
    vtest::TempDir dir;
    const std::string path = dir.File("LARGE.MCD");
    std::ofstream(path, std::ios::binary) << AmcFile();

    size_t bytes = 0;
    const double reading = vbench::ReadingMilliseconds(kRuns, path, bytes);

    // The models made are kept until the end: their destruction is not timed.
    struct Target {
        CMessageDoc doc;
        CDiagramState view{&doc};
        CFile file;
    };
    std::vector<std::unique_ptr<Target>> made;
    int result = 0;
    const double import = vbench::BestMilliseconds(
        kRuns,
        [&] {
            if (!made.empty())
                made.back()->file.Close(); // the file is opened alone
            made.push_back(std::make_unique<Target>());
            CMessageDoc& doc = made.back()->doc;
            doc.SetInteractive(FALSE);
            doc.SetModelKind(CMessageDoc::kLogical);
            auto* sub = new CVuePartielle("Principal");
            sub->SetId(1);
            doc.AddSubModel(sub);
            doc.SetCurrentSubModelCode(1);
            if (!made.back()->file.Open(CString::FromUtf8(path), CFile::modeRead))
                std::fprintf(stderr, "cannot open %s\n", path.c_str());
        },
        [&] {
            CAmcReaderMLR reader(CString::FromUtf8(path), &made.back()->file);
            reader.SetTarget(&made.back()->view);
            result = reader.Run();
        });
    SetMessageBoxHandler(previous);

    CMessageDoc& model = *&made.back()->doc;
    CObList tablesRead, attributes;
    model.CollectObjectsOfType(5, &tablesRead);
    model.CollectObjectsOfType(6, &attributes);
    std::printf("AMC logical file: %d tables x %d attributes (%zu bytes)\n", kTables, kAttributes, bytes);
    std::printf("reading the bytes: %.1f ms\n", reading);
    std::printf("AMC import: %.1f ms\n", import);
    std::printf("ratio import / reading: %.1f\n", reading > 0 ? import / reading : 0.0);
    const int expectedAttributes = kTables * kAttributes;
    CVuePartielle* sub = model.GetFirstSubModel();
    const int figures = sub ? sub->GetFigureCount(CVuePartielle::kDrawingOrder) : 0;
    // Two questions a run, both answered "Non": the automatic layout, and
    // rebuilding the references the file does not give.
    if (result != 1 || tablesRead.GetCount() != kTables || attributes.GetCount() != expectedAttributes ||
        figures != kTables || boxes != 2 * kRuns || !model.FindObject(6, "TABLE_00000.COL_9")) {
        std::fprintf(stderr, "unexpected result: run %d, %d tables, %d attributes (%d expected), %d figures, %d messages\n",
                     result, static_cast<int>(tablesRead.GetCount()), static_cast<int>(attributes.GetCount()),
                     expectedAttributes, figures, boxes);
        return 1;
    }
    return 0;
}
