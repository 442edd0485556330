// Filling the owner-drawn list boxes, each against a plain list box filled
// with as many text lines in the same run: every case of the table reports
// its time per fill and, as "ratio", that time over the plain box's.
// A case is a fixture that builds its box and model once and fills the box
// at each iteration.

#include "controls/general/CheckTreeListBox.h"
#include "controls/relational/DataItemListBox.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/ui/ListBox.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace {

// The window every box of the run lives in.
CWnd& Host()
{
    static CWnd host;
    if (!host.GetSafeHwnd())
        host.CreateEx(0, "", "Bancs", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0);
    return host;
}

class CListBoxCase {
public:
    virtual ~CListBoxCase() = default;
    // Refills the box with its lines.
    virtual void Fill() = 0;
    virtual int Count() const = 0;
};

// The baseline: text lines in a plain box, with redrawing off as the others fill.
class CPlainCase : public CListBoxCase {
public:
    explicit CPlainCase(int lines) : m_lines(lines)
    {
        m_box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 500, 300), &Host(), 1);
    }
    void Fill() override
    {
        m_box.SetRedraw(FALSE);
        m_box.ResetContent();
        char text[32];
        for (int i = 0; i < m_lines; ++i) {
            std::snprintf(text, sizeof text, "T.ATTRIBUT_%05d", i);
            m_box.AddString(text);
        }
        m_box.SetRedraw(TRUE);
        m_box.InvalidateRect(nullptr, TRUE);
    }
    int Count() const override { return m_box.GetCount(); }

private:
    int m_lines;
    CListBox m_box;
};

// The attributes of one table, in table order or by name.
class CDataItemCase : public CListBoxCase {
public:
    CDataItemCase(int attributes, BOOL sorted)
    {
        m_doc.SetInteractive(FALSE);
        auto* table = new CTable;
        table->SetName("T");
        m_doc.AddObject(table);
        char name[32];
        for (int i = 0; i < attributes; ++i) {
            // Names out of table order, so that sorting has work to do.
            std::snprintf(name, sizeof name, "T.ATTRIBUT_%05d", (i * 7919) % attributes);
            auto* attribute = new CAttribut;
            attribute->SetName(name);
            attribute->SetLength(10);
            m_doc.AddObject(attribute);
            table->InsertAttribute(-1, attribute);
            attribute->SetTable(table);
        }
        m_box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL,
            CRect(0, 0, 500, 300), &Host(), 2);
        m_box.m_pOwner = table;
        m_box.m_bSorted = sorted;
    }
    void Fill() override { m_box.Refresh(); }
    int Count() const override { return m_box.GetCount(); }

private:
    vtest::IsolatedSettings m_settings;
    CMessageDoc m_doc;
    CDataItemListBox m_box;
};

// A check tree of `parents` expanded groups, each with `children` three-state
// check nodes; added in reverse order so that each lands at its sorted place.
class CCheckTreeCase : public CListBoxCase {
public:
    CCheckTreeCase(int parents, int children) : m_parents(parents), m_children(children), m_box(&Host())
    {
        m_box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED,
            CRect(0, 0, 500, 300), &Host(), 3);
    }
    void Fill() override
    {
        m_box.SetRedraw(FALSE);
        m_box.RemoveAll();
        char text[32];
        for (int p = m_parents - 1; p >= 0; --p) {
            std::snprintf(text, sizeof text, "Groupe %02d", p);
            CCheckTreeListItem* parent = m_box.AddItem(nullptr, text, nullptr, TRUE);
            for (int c = m_children - 1; c >= 0; --c) {
                std::snprintf(text, sizeof text, "Option %03d", c);
                m_box.AddCheckItem(parent, text, c % 3, TRUE);
            }
        }
        m_box.EndUpdate();
    }
    int Count() const override { return m_box.GetCount(); }

private:
    int m_parents;
    int m_children;
    CCheckTreeListBox m_box;
};

struct CaseRow {
    const char* name;
    int lines;
    std::function<std::unique_ptr<CListBoxCase>()> make;
};

const CaseRow kCases[] = {
    {"DataItemListBox", 2000, [] { return std::make_unique<CDataItemCase>(2000, FALSE); }},
    {"DataItemListBox/sorted", 2000, [] { return std::make_unique<CDataItemCase>(2000, TRUE); }},
    {"CheckTreeListBox/50x100", 5050, [] { return std::make_unique<CCheckTreeCase>(50, 100); }},
};

// Nanoseconds per fill of the plain box, by line count, from its last run.
std::map<int, double>& PlainTimes()
{
    static std::map<int, double> times;
    return times;
}

// Fills the box at each iteration; a case with a baseline reports its ratio.
void RunCase(benchmark::State& state, CListBoxCase& box, int lines, bool baseline)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        box.Fill();
    const double perFill =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    if (box.Count() != lines)
        state.SkipWithError("the box does not hold every line");
    state.counters["lines"] = lines;
    if (baseline) {
        PlainTimes()[lines] = perFill;
    } else if (const auto plain = PlainTimes().find(lines); plain != PlainTimes().end() && plain->second > 0) {
        state.counters["ratio"] = perFill / plain->second;
    }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The fixtures live for the whole run; each baseline once per line count,
    // registered before the cases that are measured against it.
    std::map<int, std::unique_ptr<CListBoxCase>> plains;
    std::vector<std::unique_ptr<CListBoxCase>> cases;
    for (const CaseRow& row : kCases) {
        if (!plains.count(row.lines)) {
            CListBoxCase* plain = (plains[row.lines] = std::make_unique<CPlainCase>(row.lines)).get();
            const std::string name = "PlainListBox/" + std::to_string(row.lines);
            benchmark::RegisterBenchmark(name.c_str(), [plain, lines = row.lines](benchmark::State& state) {
                RunCase(state, *plain, lines, true);
            })->Unit(benchmark::kMillisecond);
        }
        CListBoxCase* box = cases.emplace_back(row.make()).get();
        benchmark::RegisterBenchmark(row.name, [box, lines = row.lines](benchmark::State& state) {
            RunCase(state, *box, lines, false);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
