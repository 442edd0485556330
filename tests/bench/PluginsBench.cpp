// The Magic v7 and Progress generations of a large KX model (2,000 tables of
// 10 attributes and 2 indexes each), through the modules' exports as the
// program calls them, against writing the same bytes with one fwrite; and
// their reverse into an empty KX, against reading the file line by line.
// Prints the times (the best of a few runs) and their ratios; fails when a
// run answers otherwise than the program expects or the reverse lacks a
// table. Run by hand (bench_plugins [divisor]); it is no test of the default run.

#include "BenchTiming.h"
#include "platform/core/DynamicLibrary.h"
#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

int kTables = 2000;
constexpr int kAttributes = 10;
constexpr int kRuns = 3;

void BuildModel()
{
    VRKXDeleteAll();
    VRKXSetCurrentListe(0);
    char text[64];
    for (int t = 0; t < kTables; ++t) {
        const int table = VRKXCreateTable();
        std::snprintf(text, sizeof text, "TABLE_%d", t);
        VRKXSetTableExtAttValue(table, 1, text, 1);
        VRKXSetTableExtAttValue(table, 3, text, 1);
        for (int a = 0; a < kAttributes; ++a) {
            const int attribute = VRKXCreateAttribute(table);
            std::snprintf(text, sizeof text, "COL_%d_%d", t, a);
            VRKXSetAttributeExtAttValue(table, attribute, 1, text, 1);
            VRKXSetAttributeExtAttValue(table, attribute, 3, text, 1);
            // Numbers, texts and dates in turn (logical types 365 on).
            const bool number = a % 3 == 0;
            VRKXSetAttributeExtAttValue(table, attribute, 109, number ? "369" : a % 3 == 1 ? "365" : "374", 1);
            VRKXSetAttributeExtAttValue(table, attribute, 107, number ? "10" : "30", 1);
            VRKXSetAttributeExtAttValue(table, attribute, 108, number ? "2" : "", 1);
            VRKXSetAttributeExtAttValue(table, attribute, 102, a == 0 ? "T" : "F", 1);
            VRKXSetAttributeInTable(table, attribute);
        }
        VRKXCreatePK(table);
        std::snprintf(text, sizeof text, "COL_%d_0", t);
        VRKXAddAttributeInPK(table, text);
        for (int i = 0; i < 2; ++i) {
            const int index = VRKXCreateIndex(table);
            std::snprintf(text, sizeof text, "IDX_%d_%d", t, i);
            VRKXSetIndexExtAttValue(table, index, 1, text, 1);
            VRKXSetIndexExtAttValue(table, index, 201, i == 0 ? "T" : "F", 1);
            std::snprintf(text, sizeof text, "COL_%d_%d", t, i + 1);
            VRKXAddAttributeIndex(table, index, text, 1);
            VRKXSetIndexInTable(table, index);
        }
    }
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

struct Figures {
    double generation = 0, writing = 0, reverse = 0, reading = 0;
    std::size_t bytes = 0;
    bool sound = true;
};

Figures Measure(const char* module, const std::string& path, CUiTestDriver& driver)
{
    Figures figures;
    const CString folder = CString::FromAnsi(VRKXGetPluginsDirectory());
    HMODULE library = LoadLibrary(folder + module);
    if (!library) {
        std::fprintf(stderr, "%s: %s\n", module, GetLibraryError().ToUtf8().c_str());
        figures.sound = false;
        return figures;
    }
    const auto generate = GetProcAddressAs<VRL4GGenerateProc>(library, "VRL4GGenerate");
    const auto reverse = GetProcAddressAs<VRL4GReverseProc>(library, "VRL4GReverse");
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths.push_back(CString::FromUtf8(path));
        return answer;
    });
    // Every other dialog (the end of the generation, "&Sortir") is cancelled by the driver.
    const int document = VRKXCreateDocument();
    char resultPath[260] = {};
    figures.generation = vbench::BestMilliseconds(kRuns, [&] {
        if (generate(nullptr, resultPath, document) != 2)
            figures.sound = false;
    });
    const std::string bytes = ReadAll(path);
    figures.bytes = bytes.size();
    const std::string copy = path + ".copy";
    figures.writing = vbench::BestMilliseconds(kRuns, [&] {
        std::FILE* out = std::fopen(copy.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    });
    figures.reverse = vbench::BestMilliseconds(kRuns, [] { VRKXDeleteAll(); }, [&] {
        if (reverse(nullptr) == 0)
            figures.sound = false;
    });
    if (VRKXGetTablesCount() != kTables) {
        std::fprintf(stderr, "%s: %d tables read back of %d\n", module, VRKXGetTablesCount(), kTables);
        figures.sound = false;
    }
    std::size_t lines = 0;
    figures.reading = vbench::BestMilliseconds(kRuns, [&] {
        std::ifstream in(path, std::ios::binary);
        lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
    });
    FreeLibrary(library);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::atof(argv[1]) > 0)
        kTables = static_cast<int>(kTables / std::atof(argv[1]));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vtest::IsolatedSettings settings;
    vtest::TempDir scripts;
    CWinApp app("bench_plugins");
    CUiTestDriver driver;
    bool sound = true;
    const struct {
        const char* module;
        const char* file;
    } runs[] = {{"vrmagic7.so", "BIG.EXP"}, {"vrprog73.so", "BIG.DF"}};
    for (const auto& run : runs) {
        BuildModel();
        const Figures f = Measure(run.module, scripts.File(run.file), driver);
        sound = sound && f.sound;
        std::printf("%s, %d tables, %zu bytes: generation %.1f ms, fwrite %.2f ms (x%.1f); "
                    "reverse %.1f ms, reading by line %.2f ms (x%.1f)\n",
                    run.module, kTables, f.bytes, f.generation, f.writing, f.generation / f.writing, f.reverse,
                    f.reading, f.reverse / f.reading);
    }
    VRKXDeleteAll();
    return sound ? 0 : 1;
}
