// Colouring a script of 100,000 lines with the VBScript formatter, in one
// pass over the whole text as the editor's initial load does. The baseline,
// measured in the same run, walks the same 16-bit text once counting its line
// breaks. Prints both times (the best of a few runs) and their ratio; fails
// when the colouring misses a class it must find. Run by hand
// (bench_script_colouring [lines]); it is no test of the default run.

#include "BenchTiming.h"
#include "platform/interpreter/VBScriptFormater.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int kLines = 100000;
constexpr int kRuns = 5;

// Procedures of five lines: keywords, constants, functions, numbers,
// strings, operators and comments, as event procedures are written.
std::string BuildScript(int lines)
{
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 48);
    char line[160];
    for (int i = 0; i < lines; ++i) {
        switch (i % 5) {
        case 0: std::snprintf(line, sizeof line, "Sub Button%d_Click()\r\n", i); break;
        case 1: std::snprintf(line, sizeof line, "    Dim x%d : x%d = %d + 1.5E2 ' running total\r\n", i, i, i); break;
        case 2: std::snprintf(line, sizeof line, "    s = \"Line \" & CStr(x%d) & vbCrLf\r\n", i - 1); break;
        case 3: std::snprintf(line, sizeof line, "    If x%d > 10 And Not IsEmpty(s) Then MsgBox s, vbOKOnly, \"T\"\r\n", i - 2); break;
        default: std::snprintf(line, sizeof line, "End Sub\r\n"); break;
        }
        text += line;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kLines = std::max(5, std::atoi(argv[1]));
    const std::string script = BuildScript(kLines);
    // The editor hands its formatter 16-bit text whose line breaks are CR.
    std::vector<WORD> text;
    text.reserve(script.size());
    for (const char c : script) {
        if (c != '\n')
            text.push_back(static_cast<unsigned char>(c));
    }
    const int count = static_cast<int>(text.size());
    std::vector<WORD> classes(text.size(), 0);

    const CHHVBScriptFormater formater;
    const double colouring = vbench::BestMilliseconds(kRuns, [&] { formater.Colorize(text.data(), count, classes.data()); });

    long lineBreaks = 0;
    const double plain = vbench::BestMilliseconds(kRuns, [&] {
        long found = 0;
        for (const WORD c : text)
            found += c == 13;
        lineBreaks = found;
    });

    int seen = 0;
    for (const WORD c : classes)
        seen |= c;
    const int expected = kFmtClassKeyword | kFmtClassComment | kFmtClassOperator | kFmtClassNumber | kFmtClassString |
                         kFmtClassConstant | kFmtClassFunction;
    if (lineBreaks != kLines || seen != expected) {
        std::fprintf(stderr, "bench_script_colouring: wrong result (lines %ld, classes 0x%04x)\n", lineBreaks, seen);
        return 1;
    }
    std::printf("Colouring %d lines (%d characters): %.2f ms\n", kLines, count, colouring);
    std::printf("One pass over the characters:       %.2f ms\n", plain);
    std::printf("Ratio: %.1f\n", plain > 0 ? colouring / plain : 0.0);
    return 0;
}
