// A mock-up of 2,000 controls (1,000 edits bound to attributes of the source
// model, 1,000 texts) saved to its ".maq" file and opened again by the
// mock-up document, each against the same 2,000 objects of the form kit's
// own classes saved and opened by the kit's form document, in the same run.
// Prints the four times, the two ratios and whether the goal (each file step
// under 0.5 s) is met; fails when the reopened mock-up lost a control or a
// binding. Run by hand (bench_mockup [divisor], 2 for 1,000 controls).

#include "BenchTiming.h"

#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/TextOb.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/TextMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"

#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Wnd.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Main scales both counts before any desk is filled. FillMockup and FillKit read the same two
// values, so the two forms hold equally many objects and their times can be compared.
int kBound = 1000;
int kTexts = 1000;
constexpr int kRuns = 3;
constexpr int kColumns = 20;

// A form document with its view in a top-level window.
template <class Doc, class View> struct Desk {
    Desk()
    {
        // The && skips the view when the window could not be made. With made left false, the rest
        // of the setup and the matching RemoveView in the destructor are skipped too.
        made = window.CreateEx(0, "", "Bench", WS_POPUP, CRect(0, 0, 1200, 900), nullptr, 0) &&
               view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 900), &window, 1);
        if (!made)
            return;
        view->CreateFormOb();
        view->RegisterObjectClasses();
        doc.AddView(view);
    }
    ~Desk()
    {
        // The view must leave the document first: destroying the window deletes the view, while
        // doc, a member, is still alive until this body ends and would keep a pointer to a deleted
        // view.
        if (made)
            doc.RemoveView(view);
        if (window.GetSafeHwnd())
            window.DestroyWindow();
    }
    // Places the object in a grid filled row by row, 50 by 10 cells on a pitch of 55 by 12. Index
    // 25 falls in column 5 of row 1, so its rectangle is (285, 22, 335, 32).
    void Add(CHyperOb* object, int index)
    {
        const CRect place(10 + (index % kColumns) * 55, 10 + (index / kColumns) * 12, 60 + (index % kColumns) * 55,
                          20 + (index / kColumns) * 12);
        object->AttachToView(view, &place, TRUE);
        view->MakeCodeFor(object);
        // The view picks the position in its own object list, so an object need not land at the
        // end.
        view->GetObjects().InsertAt(view->GetInsertionIndex(object), object);
        object->RecalcBounds();
    }
    CWnd window;
    View* view = new View; // the window deletes it
    Doc doc;
    BOOL made = FALSE;
};

using MockupDesk = Desk<CMaquetteDoc, CMaquetteView>;
using KitDesk = Desk<CHyperOleDoc, CHyperOleView>;

void FillMockup(MockupDesk& desk)
{
    for (int i = 0; i < kBound; ++i) {
        auto* edit = new CEditCtrlMAQ;
        CString name;
        name.Format("CLIENT.A%04d", i);
        edit->m_assoc.m_strSourceName = name;
        // Ids start at 1000 and so are never 0, the value BoundEdits takes for an unbound edit.
        edit->m_assoc.m_nSourceId = 1000 + i;
        edit->m_assoc.m_nKind = CAssocRun::kKindAttribute;
        edit->m_assoc.m_nLength = 10 + i % 20;
        desk.Add(edit, i);
    }
    // The texts carry on the grid index after the edits, so that no text covers an edit: with
    // 1,000 edits the first text opens row 50.
    for (int i = 0; i < kTexts; ++i)
        desk.Add(new CTextMAQ, kBound + i);
}

// Same counts, same order and same places as FillMockup, which leaves the classes and the bindings
// as the difference between the two forms.
void FillKit(KitDesk& desk)
{
    for (int i = 0; i < kBound; ++i)
        desk.Add(new CEditCtrlL0, i);
    for (int i = 0; i < kTexts; ++i)
        desk.Add(new CTextOb, kBound + i);
}

int BoundEdits(CHyperRunView& view)
{
    int count = 0;
    // The cast gives null for the texts, which drops them from the count; an edit whose source id
    // came back as 0 is left out as well.
    for (int i = 0; i < view.GetObjectCount(); ++i)
        if (auto* edit = dynamic_cast<CEditCtrlMAQ*>(view.GetObjectAt(i)); edit && edit->m_assoc.m_nSourceId != 0)
            ++count;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment, so the bench can still
    // be run on a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kBound = vbench::SizeAsked(argc, argv, kBound);
    kTexts = vbench::SizeAsked(argc, argv, kTexts);
    // Questions get their default answer at once; a box waiting for a click would stall the run
    // and spoil the times.
    SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vandrel-bench-mockup";
    std::filesystem::create_directories(folder);
    const CString mockupPath((folder / "big.maq").string().c_str());
    const CString formPath((folder / "big.frm").string().c_str());

    MockupDesk mockup;
    KitDesk kit;
    if (!mockup.made || !kit.made) {
        std::printf("the design views could not be made\n");
        return 1;
    }
    FillMockup(mockup);
    FillKit(kit);
    // The runs write to one path, and the file they leave is the one opened below, so the saves
    // have to come before the opens.
    const double saveMockupMs = vbench::BestMilliseconds(kRuns, [&] { mockup.doc.OnSaveDocument(mockupPath); });
    const double saveKitMs = vbench::BestMilliseconds(kRuns, [&] { kit.doc.OnSaveDocument(formPath); });

    std::unique_ptr<MockupDesk> reopened;
    std::unique_ptr<KitDesk> reopenedKit;
    // A new desk for each run makes the open start from an empty document. The desk of the last
    // run stays in reopened and is the one counted next.
    const double openMockupMs = vbench::BestMilliseconds(
        kRuns, [&] { reopened = std::make_unique<MockupDesk>(); }, [&] { reopened->doc.OnOpenDocument(mockupPath); });
    const double openKitMs = vbench::BestMilliseconds(
        kRuns, [&] { reopenedKit = std::make_unique<KitDesk>(); }, [&] { reopenedKit->doc.OnOpenDocument(formPath); });
    // Counted before the reset below, which destroys the desk along with its view.
    const int objects = reopened ? reopened->view->GetObjectCount() : 0;
    const int bound = reopened ? BoundEdits(*reopened->view) : 0;
    reopened.reset();
    reopenedKit.reset();
    AfxPumpWaitingMessages();
    std::filesystem::remove_all(folder);

    std::printf("a mock-up of %d controls (%d bound edits): saved %.2f ms, opened %.2f ms\n", kBound + kTexts, kBound,
                saveMockupMs, openMockupMs);
    std::printf("the same kit objects: saved %.2f ms, opened %.2f ms\n", saveKitMs, openKitMs);
    std::printf("ratios: save %.2f, open %.2f\n", saveKitMs > 0 ? saveMockupMs / saveKitMs : 0.0,
                openKitMs > 0 ? openMockupMs / openKitMs : 0.0);
    // The kit's times have no part in the goal. A missed goal is only printed; the exit code
    // depends on the counts checked below.
    const bool met = saveMockupMs < 500.0 && openMockupMs < 500.0;
    std::printf("goal: each file step under 0.5 s: %s\n", met ? "met" : "missed");
    if (objects != kBound + kTexts || bound != kBound) {
        std::printf("the reopened mock-up holds %d objects, %d bound edits\n", objects, bound);
        return 1;
    }
    return 0;
}
