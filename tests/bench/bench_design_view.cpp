// The design view on a form of 2,000 rectangles, all selected, each figure
// against a baseline measured in the same run:
//  - ten arrow nudges typed on the view, each taking its undo snapshot of the
//    whole form and the repaint it asks for, against writing the form into a
//    CMemFile ten times (what the snapshots alone cost);
//  - the design repaint of the whole form (objects, then every selection
//    mark) on a memory DC, against the same rectangles drawn straight on that
//    DC with a pen and a brush.
// Prints the times, their ratios and whether the goals (a nudge under 100 ms,
// a repaint under 200 ms) are met; fails when the nudges did not move the
// selection as one block or did not merge into one undo step. Run by hand
// (bench_design_view [divisor], 2 for 1,000 rectangles).

#include "BenchSurface.h"
#include "BenchTiming.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperView.h"

#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Wnd.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int kObjects = 2000;
constexpr int kColumns = 50;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;
constexpr int kMargin = 10;
// Room on the right for the nudges: the block stays inside the form.
constexpr int kWidth = kColumns * kCellWidth + 2 * kMargin + 40;
int kHeight = 0; // the rows the rectangles take, and the margins
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
constexpr int kNudges = 10;
constexpr int kRuns = 5;

CRect Cell(int i)
{
    const int x = kMargin + (i % kColumns) * kCellWidth;
    const int y = kMargin + (i / kColumns) * kCellHeight;
    return CRect(x + 2, y + 2, x + kCellWidth - 2, y + kCellHeight - 2);
}

// A design view in a top-level window, as the form designer's frame holds it.
struct Designer {
    Designer()
    {
        made = window.CreateEx(0, "", "Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight),
                               nullptr, 0) &&
               view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight), &window, 1);
        if (!made)
            return;
        view->CreateFormOb();
        view->RegisterObjectClasses();
        // A scrolling form: its rectangle is its own size, not the window's.
        view->GetFormOb()->m_nScrollBars = 3;
        view->GetFormOb()->SetScrollSize(kWidth, kHeight);
        view->SetFormExtent(kWidth, kHeight);
        for (int i = 0; i < kObjects; ++i) {
            const CRect place = Cell(i);
            auto* rect = new CRectOb;
            rect->AttachToView(view, &place, TRUE);
            rect->m_strObjectCode.Format("R%d", i);
            rect->m_crBack = RGB(200, 220, 240);
            view->GetObjects().Add(rect);
            rect->RecalcBounds();
        }
        view->OnEditSelectAll();
        view->ClearUndoHistory();
    }
    ~Designer()
    {
        if (window.GetSafeHwnd())
            window.DestroyWindow();
    }
    CWnd window;
    CHyperView* view = new CHyperView; // deleted with its window
    BOOL made = FALSE;
};

std::vector<BYTE> Store(CHyperView& view)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        view.Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kObjects = vbench::SizeAsked(argc, argv, kObjects);
    kHeight = (kObjects + kColumns - 1) / kColumns * kCellHeight + 2 * kMargin;
    Designer designer;
    if (!designer.made) {
        std::printf("the design view could not be made\n");
        return 1;
    }
    CHyperView& view = *designer.view;
    if (view.GetSelection().GetSize() != kObjects) {
        std::printf("not every rectangle is selected\n");
        return 1;
    }
    AfxPumpWaitingMessages();
    view.UpdateWindow();

    // Ten nudges to the right, then ten back, so that every run starts alike.
    int moved = 0;
    BOOL merged = TRUE;
    const double nudgesMs = vbench::BestMilliseconds(
        kRuns,
        [&] {
            for (int i = 0; i < kNudges; ++i)
                CUiTestDriver::SendKey(view, VK_LEFT);
            view.UpdateWindow();
            view.ClearUndoHistory();
        },
        [&] {
            const LONG before = view.GetPrimaryObject()->GetDrawRect().left;
            for (int i = 0; i < kNudges; ++i) {
                CUiTestDriver::SendKey(view, VK_RIGHT);
                view.UpdateWindow();
            }
            moved = view.GetPrimaryObject()->GetDrawRect().left - before;
            merged = merged && view.GetUndoCount() == 1;
        });
    std::vector<BYTE> bytes;
    const double storesMs = vbench::BestMilliseconds(kRuns, [&] {
        for (int i = 0; i < kNudges; ++i)
            bytes = Store(view);
    });

    vbench::Surface surface(kWidth, kHeight); // the size of the form
    const CRect all(0, 0, kWidth, kHeight);
    const double repaintMs =
        vbench::BestMilliseconds(kRuns, [&] { surface.Clear(); }, [&] { view.DrawForm(&surface.dc, all); });
    CBrush brush;
    brush.CreateSolidBrush(RGB(200, 220, 240));
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    const double drawMs = vbench::BestMilliseconds(kRuns, [&] { surface.Clear(); }, [&] {
        CBrush* oldBrush = surface.dc.SelectObject(&brush);
        CPen* oldPen = surface.dc.SelectObject(&pen);
        for (int i = 0; i < kObjects; ++i) {
            CObject* object = view.GetObjects().GetAt(i);
            const CRect place = static_cast<CHyperOb*>(object)->GetDrawRect();
            surface.dc.Rectangle(&place);
        }
        surface.dc.SelectObject(oldPen);
        surface.dc.SelectObject(oldBrush);
    });

    auto ratio = [](double ours, double baseline) { return baseline > 0 ? ours / baseline : 0.0; };
    std::printf("form of %d rectangles, all selected, %zu bytes\n", kObjects, bytes.size());
    std::printf("%d arrow nudges (a snapshot and a repaint each): %.2f ms (%.2f ms a nudge); writing the form to "
                "memory %d times: %.2f ms; ratio %.2f\n",
                kNudges, nudgesMs, nudgesMs / kNudges, kNudges, storesMs, ratio(nudgesMs, storesMs));
    std::printf("design repaint of the form on a memory DC: %.2f ms; the %d rectangles drawn straight on the DC: "
                "%.2f ms; ratio %.2f\n",
                repaintMs, kObjects, drawMs, ratio(repaintMs, drawMs));
    std::printf("goal: a nudge under 100 ms: %s; a repaint under 200 ms: %s\n",
                nudgesMs / kNudges < 100 ? "met" : "missed", repaintMs < 200 ? "met" : "missed");

    if (moved != kNudges || !merged) {
        std::printf("the nudges moved the selection by %d (not %d) or were not one undo step\n", moved, kNudges);
        return 1;
    }
    return 0;
}
