// A workspace of 50 conceptual models of 2,000 objects each (1,000 entities
// of one property), written to a temporary folder with the ".ws" that lists
// them. Timed, each the best of a few runs in the same run:
//  - reading the 50 files' bytes (the baseline), in rounds alternating with
//    the opening;
//  - opening the workspace through the explorer view (the file, every
//    model's header) and filling the dictionary from those headers, until
//    the waiting messages are handled;
//  - then opening the dictionary's category of entities (once);
//  - loading the 50 models alone, as the results window loads a closed model;
//  - the query "select ENTITE.NOM from ENTITE" over the workspace's models,
//    compiled once and run by the results window (each closed model loaded,
//    searched, released; its rows listed).
// Prints the times and their ratios to the baseline, and the query's to the
// loading alone; fails when a run finds nothing, when a count is wrong or
// when a message box is shown. Run by hand (bench_workspace [divisor], 2 for
// 500 entities a model); it is no test of the default run.

#include "BenchTiming.h"
#include "GenerationBench.h"
#include "controls/general/DragTreeCtrl.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "tests/workspace/QueryFixtures.h"
#include "workspace/ItemDico.h"
#include "workspace/Project.h"
#include "workspace/QueryParser.h"
#include "workspace/views/DialogResultatRequete.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kModels = 50;
int kEntities = 1000;
constexpr int kRuns = 3;
constexpr int kRounds = 7; // of the baseline and the opening, alternated (the first opening meets fresh memory)

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Model `index` saved as "Mnn.mcd" in `dir`: kEntities entities named after
// the model, one property each. Its path; its sub-models' names in `subModels`.
std::string SaveModel(const vtest::TempDir& dir, int index, std::vector<std::string>& subModels, int& registered)
{
    char name[32];
    std::snprintf(name, sizeof name, "M%02d.mcd", index);
    const std::string path = dir.File(name);
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    doc.SetModelKind(CMessageDoc::kConceptual);
    vtest::ConceptualBuilder model{doc};
    for (int i = 0; i < kEntities; ++i) {
        std::snprintf(name, sizeof name, "E%02d_%04d", index, i);
        model.Entity(name, {"ID"});
    }
    registered = doc.GetHeader()->GetRegistrationCount();
    if (!doc.OnSaveDocument(path.c_str()))
        return std::string();
    const CObList& entries = doc.GetHeader()->GetProjectVues();
    for (POSITION pos = entries.GetHeadPosition(); pos;)
        subModels.push_back(static_cast<CProjectVue*>(entries.GetNext(pos))->GetName().ToUtf8());
    return path;
}

int ChildCount(const CDragTreeCtrl& tree, HTREEITEM node)
{
    int count = 0;
    for (HTREEITEM child = node ? tree.GetChildItem(node) : nullptr; child; child = tree.GetNextSiblingItem(child))
        ++count;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kEntities = vbench::TablesAsked(argc, argv, kEntities);
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    vtest::QueryApplication app; // the meta-model's labels, which the query names
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);
    CUiTestDriver driver;
    vbench::CountedMessageBoxes boxes; // after the driver: its messages are counted here

    // The models and the workspace file listing them under its root.
    const auto built = Clock::now();
    std::vector<std::string> paths;
    std::string text = "@vernum 2\r\n@code VR_WORKSPACE\r\n@nom \"Banc\"\r\n";
    bool saved = true;
    int objectsPerModel = 0;
    for (int m = 0; m < kModels; ++m) {
        std::vector<std::string> subModels;
        int registered = 0;
        const std::string path = SaveModel(dir, m, subModels, registered);
        saved = saved && !path.empty() && (m == 0 || registered == objectsPerModel);
        objectsPerModel = registered;
        paths.push_back(path);
        const std::string file = path.substr(path.rfind('/') + 1);
        const std::string model = file.substr(0, file.size() - 4);
        text += "@i 1 @t 103 @f \"" + file + "\" @n \"" + model + "\" @o 0\r\n";
        for (const std::string& subModel : subModels)
            text += "@i 2 @t 104 @f \"" + file + "\" @n \"" + subModel + "\"\r\n";
    }
    const std::string workspace = dir.File("Banc.ws");
    vtest::WriteAll(workspace, text);
    if (!saved || objectsPerModel != 2 * kEntities) {
        std::fprintf(stderr, "the models could not be written (%d objects registered a model, %d expected)\n",
                     objectsPerModel, 2 * kEntities);
        return 1;
    }
    std::printf("workspace built in %.1f ms\n", Since(built));

    // (a) The baseline: the 50 files' bytes read through the program's file class.
    size_t bytes = 0;
    const auto readFiles = [&] {
        bytes = 0;
        std::vector<unsigned char> buffer;
        for (const std::string& path : paths) {
            CFile file;
            if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
                continue;
            buffer.resize(static_cast<size_t>(file.GetLength()));
            bytes += file.Read(buffer.data(), static_cast<UINT>(buffer.size()));
        }
    };

    // The explorer and the dictionary as the explorer pane holds them.
    CWnd frame;
    if (!frame.CreateEx(0, "", "Vandrel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0)) {
        std::fprintf(stderr, "the frame cannot be made\n");
        return 1;
    }
    auto* explorer = new CExplorerView;
    auto* dictionary = new CDicoView;
    if (!explorer->Create(&frame, CRect(0, 0, 300, 300), 1) ||
        !dictionary->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 300, 300, 600), &frame, 2)) {
        std::fprintf(stderr, "the explorer or the dictionary cannot be made\n");
        return 1;
    }
    dictionary->BuildCategoryTable();
    // Every kind of every model of the workspace, with no diagram view active.
    CDicoView::Options options = dictionary->GetOptions();
    options.bSameKind = FALSE;
    dictionary->SetOptions(options);

    // (b) Opening the workspace: its file and headers, then the dictionary,
    // until the waiting messages are handled (what the user waits for before
    // the tree shows). The baseline and the opening alternate, round by
    // round, so that both meet the machine as it is at that moment; each
    // side keeps its best round.
    double reading = 0, opening = 0, headers = 0, filling = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double read = vbench::BestMilliseconds(1, readFiles);
        const double open = vbench::BestMilliseconds(
            1,
            [&] {
                explorer->CloseWorkspace();
                dictionary->ResetTree(0, TRUE);
                AfxPumpWaitingMessages();
            },
            [&] {
                const auto start = Clock::now();
                explorer->OpenWorkspace(CString(workspace.c_str()));
                const auto headersRead = Clock::now();
                dictionary->UpdateModel(nullptr, 0, FALSE);
                AfxPumpWaitingMessages();
                const double h = std::chrono::duration<double, std::milli>(headersRead - start).count();
                const double f = Since(headersRead);
                if (round == 0 || h + f < headers + filling) {
                    headers = h;
                    filling = f;
                }
            });
        reading = round == 0 ? read : std::min(reading, read);
        opening = round == 0 ? open : std::min(opening, open);
    }
    // (b') Closing it, the dictionary emptied of its items, then opening it again for what follows.
    const auto closeStart = Clock::now();
    explorer->CloseWorkspace();
    dictionary->ResetTree(0, TRUE);
    const double closing = Since(closeStart);
    explorer->OpenWorkspace(CString(workspace.c_str()));
    dictionary->UpdateModel(nullptr, 0, FALSE);
    CProject& project = explorer->GetProject();
    const int headerCount = project.GetModelHeaderCount();
    const int entryCount = project.GetDocumentCount();
    CDragTreeCtrl& tree = dictionary->GetTreeCtrl();
    const HTREEITEM entityCategory = dictionary->GetCategoryTable().GetNodeOfCode(CEntite::kTypeCode);
    const HTREEITEM propertyCategory = dictionary->GetCategoryTable().GetNodeOfCode(CPropriete::kTypeCode);
    // (b'') The first opening of the entities' category, which sorts its
    // entries and makes those left to be made (what a click on it waits for).
    const auto expandStart = Clock::now();
    tree.Expand(entityCategory, TVE_EXPAND);
    AfxPumpWaitingMessages();
    const double expanding = Since(expandStart);
    const int entities = ChildCount(tree, entityCategory);
    const int properties = ChildCount(tree, propertyCategory);
    const int treeItems = static_cast<int>(tree.GetCount());

    // The workspace's models as the query's scope "modèles de l'espace de travail" lists them.
    CStringList scope;
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
        if (CDocumentHeader* header = project.GetNextModelHeader(pos))
            scope.AddTail(header->GetPathName());

    // (c) Loading the 50 models alone, as the results window loads a closed one.
    size_t loadedObjects = 0;
    int loadedModels = 0;
    const double loading = vbench::BestMilliseconds(kRuns, [&] {
        loadedObjects = 0;
        loadedModels = 0;
        for (POSITION pos = scope.GetHeadPosition(); pos;) {
            int loaded = 0;
            if (CMessageDoc* model = CMessageDoc::GetOrLoadModel(scope.GetNext(pos), &loaded, FALSE)) {
                ++loadedModels;
                loadedObjects += model->GetObjects().size();
                if (loaded) {
                    model->ClearModel(FALSE);
                    delete model;
                }
            }
        }
    });

    // (d) The query over the workspace's models, run by the results window;
    // each run compiles it once (untimed), as the queries tab does before it
    // hands it to the window, which drops the previous run's rows then.
    auto* results = new CDialogResultatRequete(nullptr, nullptr); // ends with its window
    if (!results->CreateWindow(&frame)) {
        std::fprintf(stderr, "the results window cannot be made\n");
        return 1;
    }
    bool compiled = true;
    int rows = 0;
    CString shownCount;
    const double querying = vbench::BestMilliseconds(
        kRuns,
        [&] {
            QueryCompileError error;
            std::unique_ptr<CRequeteCompilee> query = CompileQuery("select ENTITE.NOM from ENTITE", error);
            if (!query) {
                std::fprintf(stderr, "the query does not compile: %s\n", error.message.ToUtf8().c_str());
                compiled = false;
                return;
            }
            query->SetName("Entités");
            results->SetQuery(std::move(query));
        },
        [&] {
            results->Run(scope);
            rows = results->GetList().GetItemCount();
            shownCount = results->GetDlgItemText(CDialogResultatRequete::IDC_COUNT);
        });
    const CString firstRow = rows > 0 ? results->GetList().GetItemText(0, 0) : CString();
    const CString lastModel = rows > 0 ? results->GetList().GetItemText(rows - 1, 1) : CString();

    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("workspace: %d models of %d objects (%d entities of one property), %zu bytes\n", kModels,
                objectsPerModel, kEntities, bytes);
    std::printf("reading the %d files' bytes: %.1f ms\n", kModels, reading);
    std::printf("opening the workspace (headers and dictionary): %.1f ms, ratio to reading: %.1f\n", opening,
                ratio(opening, reading));
    std::printf("  best round: headers %.1f ms, dictionary %.1f ms; %d headers, %d entries, %d entities, %d properties, "
                "%d tree items\n",
                headers, filling, headerCount, entryCount, entities, properties, treeItems);
    std::printf("opening the category of the %d entities: %.1f ms\n", entities, expanding);
    std::printf("closing the workspace (the dictionary emptied): %.1f ms, ratio to reading: %.1f\n", closing,
                reading > 0 ? closing / reading : 0.0);
    std::printf("loading the %d models alone: %.1f ms (%zu objects), ratio to reading: %.1f\n", loadedModels, loading,
                loadedObjects, ratio(loading, reading));
    std::printf("query over every entity: %.1f ms, %d rows, ratio to reading: %.1f, ratio to loading: %.2f\n", querying,
                rows, ratio(querying, reading), ratio(querying, loading));
    std::printf("goals: open under 1 s: %s; query within 2x of loading: %s\n", opening < 1000 ? "yes" : "no",
                querying <= 2 * loading ? "yes" : "no");

    const int expected = kModels * kEntities;
    const bool right = bytes > 0 && headerCount == kModels && entryCount == kModels && entities == expected &&
                       properties == expected && loadedModels == kModels &&
                       loadedObjects == static_cast<size_t>(kModels * objectsPerModel) && rows == expected &&
                       shownCount == CString(std::to_string(expected).c_str()) && firstRow == "E00_0000" &&
                       lastModel == CString(paths.back().c_str()) && compiled && boxes.count == 0;
    results->DestroyWindow();
    explorer->DestroyWindow();
    delete explorer;
    dictionary->DestroyWindow();
    delete dictionary;
    frame.DestroyWindow();
    if (!right) {
        std::fprintf(stderr,
                     "unexpected result: %d headers, %d entries, %d entities, %d properties, %d models loaded, "
                     "%d rows (%d expected), count \"%s\", first row \"%s\", %d messages\n",
                     headerCount, entryCount, entities, properties, loadedModels, rows, expected,
                     shownCount.ToUtf8().c_str(), firstRow.ToUtf8().c_str(), boxes.count);
        return 1;
    }
    return 0;
}
