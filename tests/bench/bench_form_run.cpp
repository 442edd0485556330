// A form of 1,000 objects run in its design view, each figure against a
// baseline measured in the same run:
//  - starting the run (assembling the script of 800 rectangles with a
//    three-line Click and PumpData each, compiling it, binding the named
//    items, the global code, the Initialize procedures and the first pump),
//    against compiling the same text alone in a fresh context;
//  - one PumpData(0) of the running form (800 pump procedures, 200 run-time
//    texts, gauges and graphs reading their variables and what changed
//    drawn again), against reading its 200 variables.
// Prints the times, their ratios and whether the goals (a start under 1 s, a
// pump under 20 ms) are met; fails when the run does not start or the
// pumps did not run. Run by hand (bench_form_run [divisor], 2 for a form of
// 500 objects).

#include "BenchTiming.h"

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/GaugeRt.h"
#include "forms/objects/GraphRt.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/TextOb.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/views/HyperView.h"
#include "scripthost/engine/ScriptContext.h"

#include "platform/core/EventPump.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int kRectangles = 800;
int kTexts = 100;
int kGauges = 50;
int kGraphs = 50;
int kVariables = 0; // one a text, a gauge and a graph
constexpr int kColumns = 40;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
constexpr int kRuns = 5;

CRect Cell(int i)
{
    const int x = 10 + (i % kColumns) * 24;
    const int y = 10 + (i / kColumns) * 20;
    return CRect(x, y, x + 20, y + 16);
}

struct Runner {
    Runner()
    {
        made = window.CreateEx(0, "", "Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight),
                               nullptr, 0) &&
               view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight), &window, 1);
        if (!made)
            return;
        for (int v = 0; v < kVariables; ++v) {
            auto* variable = new CVarDouble;
            variables.push_back(variable);
            const std::string name = "v" + std::to_string(v);
            server.RegisterNamedVariable(variable, static_cast<WORD>(v + 1), name.c_str(), -1, nullptr);
            // Set once registered, on a server with a clock: the texts and
            // gauges read real values, not "N/A".
            variable->SetValue(v * 0.5);
        }
        view->SetServer(&server);
        view->CreateFormOb();
        view->GetFormOb()->m_bvDeclarations.SetExpression("Dim n, m, k, p, q, r");
        int cell = 0;
        auto place = [&](CHyperOb* object, const char* prefix, int i) {
            const CRect r = Cell(cell++);
            object->AttachToView(view, &r, TRUE);
            object->m_strObjectCode.Format("%s%d", prefix, i);
            view->GetObjects().Add(object);
        };
        for (int i = 0; i < kRectangles; ++i) {
            auto* rect = new CRectOb;
            rect->m_bvClick.SetExpression("n = n + 1\r\nm = n * 2\r\nk = m - n");
            rect->m_bvPumpData.SetExpression("p = p + 1\r\nq = p * 2\r\nr = q - p");
            place(rect, "R", i);
        }
        WORD id = 1;
        for (int i = 0; i < kTexts; ++i) {
            auto* text = new CTextRt;
            text->m_bvValue.SetValue(id++);
            place(text, "T", i);
        }
        for (int i = 0; i < kGauges; ++i) {
            auto* gauge = new CGaugeRt;
            gauge->m_bvValueEq.SetValue(id++);
            place(gauge, "G", i);
        }
        for (int i = 0; i < kGraphs; ++i) {
            auto* graph = new CGraphRt;
            graph->m_bvXPointEq.SetValue(id);
            graph->m_bvYPointEq.SetValue(id++);
            place(graph, "P", i);
        }
    }
    ~Runner()
    {
        if (window.GetSafeHwnd())
            window.DestroyWindow();
    }
    CWnd window;
    CHyperView* view = new CHyperView; // deleted with its window
    struct ClockedServer : CHyperServer {
        LONG GetClock() override { return 1; }
    } server;
    std::vector<CVarDouble*> variables; // the server's
    BOOL made = FALSE;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kRectangles = vbench::SizeAsked(argc, argv, kRectangles);
    kTexts = vbench::SizeAsked(argc, argv, kTexts);
    kGauges = vbench::SizeAsked(argc, argv, kGauges);
    kGraphs = vbench::SizeAsked(argc, argv, kGraphs);
    kVariables = kTexts + kGauges + kGraphs;
    Runner runner;
    if (!runner.made) {
        std::printf("the view could not be made\n");
        return 1;
    }
    CHyperView& view = *runner.view;
    AfxPumpWaitingMessages();

    BOOL started = TRUE;
    const double startMs = vbench::BestMilliseconds(
        kRuns, [&] { view.StopRun(FALSE); }, [&] { started = started && view.StartRun(FALSE); });
    if (!started || !view.GetScriptContext()) {
        std::printf("the run did not start\n");
        return 1;
    }
    const CString text = view.GetCompiledText();
    BOOL compiled = TRUE;
    const double compileMs = vbench::BestMilliseconds(kRuns, [&] {
        CScriptContext* context = nullptr;
        compiled = compiled && CreateScriptContext(nullptr, nullptr, &context) && SetScriptSource(context, text) &&
                   !CompileScriptSource(context);
        if (context)
            DeleteScriptContext(context);
    });

    BOOL pumped = TRUE;
    const double pumpMs = vbench::BestMilliseconds(kRuns, [&] { pumped = pumped && view.PumpData(0); });
    double sum = 0;
    const double readMs = vbench::BestMilliseconds(kRuns, [&] {
        for (CVarDouble* variable : runner.variables)
            sum += variable->GetDoubleValue(FALSE);
    });
    view.StopRun(FALSE);

    auto ratio = [](double ours, double baseline) { return baseline > 0 ? ours / baseline : 0.0; };
    std::printf("form of %d objects (%d rectangles with Click and PumpData, %d texts, %d gauges, %d graphs), "
                "script of %d lines (%d bytes)\n",
                view.GetObjectCount(), kRectangles, kTexts, kGauges, kGraphs,
                static_cast<int>(std::count(text.Bytes().begin(), text.Bytes().end(), '\n')), text.GetLength());
    std::printf("starting the run: %.2f ms; compiling its text alone: %.2f ms; ratio %.2f\n", startMs, compileMs,
                ratio(startMs, compileMs));
    std::printf("one PumpData(0): %.2f ms; reading its %d variables: %.4f ms; ratio %.1f (sum %.1f)\n", pumpMs,
                kVariables, readMs, ratio(pumpMs, readMs), sum);
    std::printf("goal: a start under 1 s: %s; a pump under 20 ms: %s\n", startMs < 1000 ? "met" : "missed",
                pumpMs < 20 ? "met" : "missed");
    if (!compiled || !pumped) {
        std::printf("the text did not compile alone or a pump did not run\n");
        return 1;
    }
    return 0;
}
