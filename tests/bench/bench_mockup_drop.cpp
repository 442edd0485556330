// A table of 300 attributes dropped with Shift on a mock-up's design view
// (every attribute placed as a bound edit with its label, one under the
// other), against the same 300 edits inserted with the palette command
// alone, in the same run. Prints both times, their ratio and whether the
// goal (the drop under 2 s) is met; fails when the drop did not bind one
// edit per attribute. Run by hand (bench_mockup_drop [divisor], 2 for 150
// attributes).

#include "BenchTiming.h"

#include "document/MessageDoc.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/PaletteMap.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"

#include "platform/core/EventPump.h"
#include "platform/ui/Wnd.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

int kAttributes = 300;
constexpr int kRuns = 3;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;

// The logical model: one table of 300 alphanumeric attributes.
struct Model {
    Model()
    {
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kLogical);
        table = new CTable;
        table->SetName("CLIENT");
        doc.AddObject(table);
        for (int i = 0; i < kAttributes; ++i) {
            auto* attribute = new CAttribut;
            CString name;
            name.Format("CLIENT.A%03d", i);
            attribute->SetName(name);
            attribute->SetTypeText("A");
            attribute->SetLength(static_cast<WORD>(10 + i % 20));
            doc.AddObject(attribute);
            table->InsertAttribute(-1, attribute);
            attribute->SetTable(table);
        }
    }
    CMessageDoc doc;
    CTable* table = nullptr;
};

// A mock-up's design view in a top-level window, with its document.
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
        doc.AddView(view);
    }
    ~Designer()
    {
        if (made)
            doc.RemoveView(view);
        if (window.GetSafeHwnd())
            window.DestroyWindow();
    }
    int BoundEdits() const
    {
        int count = 0;
        for (int i = 0; i < view->GetObjectCount(); ++i)
            if (auto* edit = dynamic_cast<CEditCtrlMAQ*>(view->GetObjectAt(i)); edit && edit->m_assoc.m_nSourceId != 0)
                ++count;
        return count;
    }

    CWnd window;
    CMaquetteView* view = new CMaquetteView; // the window deletes it
    CMaquetteDoc doc;
    BOOL made = FALSE;
};

} // namespace

// The palette command of the mock-up edit.
UINT EditCommand()
{
    for (const MaquettePaletteEntry& entry : kMaquettePaletteMap)
        if (CString(entry.className) == "CEditCtrlMAQ")
            return entry.command;
    return 0;
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kAttributes = vbench::SizeAsked(argc, argv, kAttributes);
    Model model;
    std::unique_ptr<Designer> designer;
    int bound = 0;
    const double dropMs = vbench::BestMilliseconds(
        kRuns, [&] { designer = std::make_unique<Designer>(); },
        [&] {
            designer->view->DropTable(model.table, 20, 20, nullptr, FALSE);
            AfxPumpWaitingMessages();
        });
    if (designer && designer->made)
        bound = designer->BoundEdits();
    const double paletteMs = vbench::BestMilliseconds(
        kRuns, [&] { designer = std::make_unique<Designer>(); },
        [&] {
            for (int i = 0; i < kAttributes; ++i)
                designer->view->InsertObjectAt(200, 20 + (i % 20) * 30, EditCommand(), FALSE, TRUE);
            AfxPumpWaitingMessages();
        });
    designer.reset();
    const double ratio = paletteMs > 0 ? dropMs / paletteMs : 0.0;
    std::printf("a table of %d attributes dropped with Shift: %.2f ms; %d palette insertions: %.2f ms; ratio %.2f\n",
                kAttributes, dropMs, kAttributes, paletteMs, ratio);
    std::printf("goal: the drop under 2 s: %s\n", dropMs < 2000.0 ? "met" : "missed");
    if (bound != kAttributes) {
        std::printf("the drop bound %d edits, not %d\n", bound, kAttributes);
        return 1;
    }
    return 0;
}
