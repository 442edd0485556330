// The imports that place figures, run into a model that a window shows: what
// they make does not depend on when the window's events went through during
// the run (at every check, never, or at one check only, as a run that lets
// them through now and then does).

#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/ViewerPatte.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "exchange/AmcReader.h"
#include "exchange/Import430MCD.h"
#include "exchange/Import430MGA.h"
#include "exchange/Import430MLR.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "transform/ReferenceRebuild.h"
#include "transform/TransformDialogHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kImports = std::string(VANDREL_TEST_DATA_DIR) + "/import/";

// The window's events go through at every call of the pump (0), or at the
// given call only.
int g_deliverAt = 0;
int g_calls = 0;
MessagePumpHandler g_windowPump = nullptr;
BOOL GatedPump()
{
    ++g_calls;
    if (g_deliverAt != 0 && g_calls != g_deliverAt)
        return TRUE;
    return g_windowPump ? g_windowPump() : TRUE;
}

class Frame : public vtest::BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CMessageDoc* current = nullptr;
};

class ReferencesAnswered : public CTransformDialogHost {
public:
    BOOL AskReverseReferences(CWnd*, int& match, BOOL& keepCodes) override
    {
        match = CReverseReferences::kNoAffix;
        keepCodes = TRUE;
        return TRUE;
    }
};

std::string Text(const RECT& r)
{
    CRect n(r);
    n.NormalizeRect();
    std::ostringstream out;
    out << n.left << ',' << n.top << ',' << n.right << ',' << n.bottom;
    return out.str();
}

// Every figure of the sub-model the window shows: its kind and place, a
// link's points and text rectangles.
std::vector<std::string> Figures(CDiagramState& state)
{
    std::vector<std::string> figures;
    CVuePartielle* subModel = state.GetActiveSubModel();
    if (!subModel)
        return figures;
    const BOOL all = subModel->GetIterateAll();
    subModel->SetIterateAll(TRUE);
    for (int list : {CVuePartielle::kItemFigures, CVuePartielle::kDrawingOrder})
        for (int position = subModel->GetFirstFigurePosition(list); position >= 0;) {
            CFigure* figure = subModel->GetNextFigure(position, list);
            if (!figure)
                continue;
            std::ostringstream out;
            out << figure->GetRuntimeClass()->m_lpszClassName << ' ' << Text(figure->GetRect());
            if (auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, figure)) {
                for (int i = 0; i < link->GetPointCount(); ++i)
                    out << " (" << link->GetPoints()[i].x << ',' << link->GetPoints()[i].y << ')';
                out << " label " << Text(link->GetLabelRect());
            }
            if (auto* leg = DYNAMIC_DOWNCAST(CViewerPatte, figure))
                out << " cardinality " << Text(leg->GetCardinalityRect()) << " marks "
                    << Text(leg->GetRelativeMarkRect()) << ' ' << Text(leg->GetStateMarkRect());
            figures.push_back(out.str());
        }
    subModel->SetIterateAll(all);
    return figures;
}

// One import into the model of `kind` that a small window shows (some
// figures lie beyond it), the events let through as `deliverAt` says, or
// never; the figures it leaves and the number of pump calls it made.
struct Imported {
    std::vector<std::string> figures;
    int calls = 0;
};

Imported Import(WORD kind, const std::function<void(CMessageView&)>& import, bool never, int deliverAt)
{
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    Frame frame;
    ReferencesAnswered references;
    CTransformDialogHost* previousReferences = SetTransformDialogHost(&references);
    // Yes to every question but the offer to arrange the tables.
    const MessageBoxHandler previousBoxes = SetMessageBoxHandler([](const MessageBoxRequest& request) {
        return request.text.ToUtf8().find("optimise le placement") == std::string::npos ? IDYES : IDNO;
    });
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    doc.SetModelKind(kind);
    auto* view = new CMessageView; // ends with its window
    doc.AddView(view);
    CWnd parent;
    EXPECT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 260, 180), nullptr, 0));
    EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 240, 160),
                             &parent, 1));
    view->OnInitialUpdate();
    frame.current = &doc;
    // The window has painted, and its model holds an object that the import
    // empties first: the figures it draws are the ones it shows from then on.
    auto* held = new CRegleGestion;
    held->SetName("ANCIENNE");
    doc.AddObject(held);
    AfxPumpWaitingMessages();

    const int interval = SetPumpIntervalForTests(never ? -1 : 0);
    g_windowPump = SetMessagePumpHandler(GatedPump);
    g_deliverAt = deliverAt;
    g_calls = 0;
    import(*view);
    Imported run{Figures(*view), g_calls};
    SetMessagePumpHandler(g_windowPump);
    SetPumpIntervalForTests(interval);

    parent.DestroyWindow();
    SetMessageBoxHandler(previousBoxes);
    SetTransformDialogHost(previousReferences);
    return run;
}

void ImportPorvel(CImport430&& import) { EXPECT_TRUE(import.Run()); }

template <typename Reader>
void ImportAmc(CMessageView& view, const std::string& file)
{
    const CString path = CString::FromUtf8(kImports + "amc/" + file);
    CFile opened;
    ASSERT_TRUE(opened.Open(path, CFile::modeRead | CFile::shareDenyWrite)); // others read the fixtures meanwhile
    Reader reader(path, &opened);
    reader.SetTarget(&view);
    EXPECT_EQ(reader.Run(), 1);
}

} // namespace

TEST(ImportEvents, TheFiguresAreTheSameWhenTheWindowsEventsGoThroughAtAnyCheckOrNever)
{
    struct Case {
        const char* what;
        WORD kind;
        std::function<void(CMessageView&)> import;
    };
    const Case cases[] = {
        {"Porvel conceptual", CMessageDoc::kConceptual,
         [](CMessageView&) { ImportPorvel(CImport430MCD(CString::FromUtf8(kImports + "porvel/MCD.EXP"))); }},
        {"Porvel logical", CMessageDoc::kLogical,
         [](CMessageView&) { ImportPorvel(CImport430MLR(CString::FromUtf8(kImports + "porvel/CLES.EXP"))); }},
        // Into the model the window shows: it follows the file's template.
        {"Porvel processing", CMessageDoc::kProcessing,
         [](CMessageView& view) {
             auto* standard = new CModeleTraitement;
             standard->SetName("STANDARD");
             view.GetDiagramDocument()->GetProcessingTemplates()->AddOnce(standard);
             ImportPorvel(CImport430MGA(CString::FromUtf8(kImports + "porvel/MGA.EXP")));
         }},
        {"AMC conceptual", CMessageDoc::kConceptual,
         [](CMessageView& view) { ImportAmc<CAmcReaderMCD>(view, "CONCEPTG.MCD"); }},
        {"AMC logical", CMessageDoc::kLogical,
         [](CMessageView& view) { ImportAmc<CAmcReaderMLR>(view, "LOGIQUEG.MCD"); }},
    };
    for (const Case& c : cases) {
        const Imported never = Import(c.kind, c.import, true, 0);
        EXPECT_FALSE(never.figures.empty()) << c.what;
        const Imported always = Import(c.kind, c.import, false, 0);
        EXPECT_EQ(always.figures, never.figures) << c.what << ", at every check";
        for (int at = 1; at <= always.calls; ++at)
            EXPECT_EQ(Import(c.kind, c.import, false, at).figures, never.figures) << c.what << ", at check " << at;
    }
}
