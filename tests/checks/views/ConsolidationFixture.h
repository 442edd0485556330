#pragma once
// Models of a workspace for the tests of a consolidation run: conceptual
// model files saved in a folder, opened in diagram views as the program
// opens them (the project then lists their headers), a frame that answers
// the file locks and knows the current model, and the run's windows.

#include "checks/CheckDialogHost.h"
#include "checks/Consolidation.h"
#include "checks/views/WindowCheckDialogHost.h"
#include "diagram/Figure.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/Collections.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/PropertiesRecorder.h"
#include "support/view/ToolApplication.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vtest {

// An entity with a figure in a sub-model (code 1 "Principal", 2 "Autre").
struct EntityFigure {
    const char* name;
    WORD subModel; // 0: no figure
    CRect rect;
};

// The frame: the current model, the locks asked (each answered 0 unless the
// test gives another answer for the path) and the current model view.
class ConsolidationFrame : public BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    int LockFile(const CString& path) override
    {
        locked.push_back(path.Bytes());
        const auto answer = lockAnswers.find(path.Bytes());
        return answer == lockAnswers.end() ? 0 : answer->second;
    }
    void SetCurrentModelView(CView* view, BOOL) override { currentView = view; }
    CView* GetCurrentModelView() const override { return currentView; }

    CMessageDoc* current = nullptr;
    CView* currentView = nullptr;
    std::vector<std::string> locked;
    std::map<std::string, int> lockAnswers;
};

// The program's model choice; the consolidation dialog is stood in for:
// what the run holds when it would open is kept.
class ConsolidationDialogs : public CWindowCheckDialogHost {
public:
    ConsolidationDialogs() : m_previous(SetCheckDialogHost(this)) {}
    ~ConsolidationDialogs() override { SetCheckDialogHost(m_previous); }
    void RunConsolidationDialog(CConsolidation& run, CWnd*) override
    {
        ++shown;
        models.clear();
        for (POSITION pos = run.GetModels().GetHeadPosition(); pos;)
            models.push_back(static_cast<CDocumentHeader*>(run.GetModels().GetNext(pos)));
        extract = run.GetExtractHeader();
        reference = run.GetDefaultReference();
        kind = run.GetModelKind();
        if (during)
            during(run);
    }

    int shown = 0;
    std::vector<CDocumentHeader*> models;
    CDocumentHeader* extract = nullptr;
    CDocumentHeader* reference = nullptr;
    short kind = 0;
    std::function<void(CConsolidation&)> during;

private:
    CCheckDialogHost* m_previous;
};

class ConsolidationTest : public ::testing::Test {
protected:
    // The application opens a model file in a view of its own.
    class Application : public ApplicationWithTools {
    public:
        explicit Application(ConsolidationTest& test) : m_test(test) {}
        CDocument* OpenFile(LPCTSTR path, BOOL) override
        {
            ++opened;
            return m_test.Open(CString(path));
        }
        int opened = 0;

    private:
        ConsolidationTest& m_test;
    };

    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
    }
    void TearDown() override
    {
        CloseAll();
        // The headers read from files go with the test.
        CProject& project = GetWorkspaceProject();
        std::vector<CDocumentHeader*> left;
        for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
            left.push_back(project.GetNextModelHeader(pos));
        for (CDocumentHeader* header : left) {
            project.RemoveModelHeader(header);
            if (!header->GetDocument())
                delete header;
        }
    }

    std::string PathOf(const std::string& name) const { return m_dir.File(name); }

    // Every model window closes and its model goes.
    void CloseAll()
    {
        for (CMessageView* view : m_views)
            view->DestroyWindow();
        m_views.clear();
        m_parents.clear();
        m_docs.clear();
    }

    // A conceptual model of two sub-models with the entities; an extract
    // names its source model's path and sub-model code.
    std::string Save(const std::string& name, const std::vector<EntityFigure>& entities,
                     const std::string& originPath = std::string(), WORD originSubModel = 0)
    {
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        const char* names[] = {"Principal", "Autre"};
        for (SHORT code = 1; code <= 2; ++code) {
            auto* sub = new CVuePartielle(names[code - 1]);
            sub->SetId(code);
            doc.AddSubModel(sub);
        }
        doc.SetCurrentSubModelCode(1);
        for (const EntityFigure& entity : entities) {
            auto* object = new CEntite;
            object->SetName(entity.name);
            EXPECT_TRUE(doc.AddObject(object));
            if (entity.subModel) {
                CFigure* figure = doc.GetSubModelById(static_cast<SHORT>(entity.subModel))->AddFigure(object, FALSE);
                figure->SetRect(entity.rect.left, entity.rect.top, entity.rect.right, entity.rect.bottom);
            }
        }
        if (!originPath.empty())
            doc.GetHeader()->SetOrigin(originPath.c_str(), originSubModel);
        const std::string path = PathOf(name);
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }

    // The model open in a view (the one already open when it is).
    CMessageDoc* Open(const CString& path)
    {
        for (const auto& doc : m_docs)
            if (doc->GetPathName() == path)
                return doc.get();
        auto doc = std::make_unique<CMessageDoc>();
        doc->SetInteractive(FALSE);
        if (!doc->OnOpenDocument(path))
            return nullptr;
        doc->SetPathName(path);
        auto* view = new CMessageView; // ends with its window
        doc->AddView(view);
        auto* parent = new CWnd;
        m_parents.emplace_back(parent);
        EXPECT_TRUE(parent->CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), parent, 1));
        view->OnInitialUpdate();
        m_views.push_back(view);
        m_docs.push_back(std::move(doc));
        return m_docs.back().get();
    }
    CMessageDoc* Open(const std::string& path) { return Open(CString(path.c_str())); }
    // A closed model in the project, as the workspace reader puts it there.
    void AddClosed(const std::string& path)
    {
        GetWorkspaceProject().AddModelHeader(CProject::ReadModelHeader(path.c_str()));
    }
    static CMessageView* ViewOf(CMessageDoc* doc) { return dynamic_cast<CMessageView*>(GetFirstDiagramState(doc)); }
    CMessageDoc* Find(const std::string& path) const
    {
        for (const auto& doc : m_docs)
            if (doc->GetPathName() == CString(path.c_str()))
                return doc.get();
        return nullptr;
    }

    IsolatedSettings settings;
    TempDir m_dir;
    Application app{*this};
    InstalledStyleTables tables;
    CUiTestDriver driver;
    ConsolidationFrame frame;
    std::vector<std::unique_ptr<CMessageDoc>> m_docs;
    std::vector<std::unique_ptr<CWnd>> m_parents;
    std::vector<CMessageView*> m_views;
};

} // namespace vtest
