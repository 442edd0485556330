#pragma once
// What the program installs for the model, made for a test: style tables and
// the frame's, the application's and the workspace's hosts, each installed
// while it lives.

#include "diagram/DiagramState.h"
#include "diagram/FrameHosts.h"
#include "diagram/LayoutHost.h"
#include "diagram/StyleTables.h"
#include "document/ApplicationHosts.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/WorkspaceHosts.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Collections.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/DocTemplate.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vtest {

// Style tables installed as the application's.
class InstalledStyleTables : public CStyleTables {
public:
    InstalledStyleTables() : m_previous(SetStyleTables(this)) {}
    ~InstalledStyleTables() { SetStyleTables(m_previous); }

private:
    CStyleTables* m_previous;
};

// A frame that keeps the bubble's lines, the text it last showed and the
// tracking state. Its bubble window is the one a test gives it, if any. It
// also keeps the results window's lines, each with its colour and weight.
// It is each of the frame's hosts, installed while it lives; its other
// answers are those of no frame.
class BubbleFrame : public CBubbleHost,
                    public CStatusHost,
                    public CLibrariesHost,
                    public CSettingsHost,
                    public CModelViewsHost,
                    public CCurrentModelHost,
                    public CFileLockHost,
                    public CFrameBarsHost,
                    public CFrameNotifier {
public:
    BubbleFrame() : m_installed(this) {}

    void ClearBubbleLines() override { lines.RemoveAll(); }
    void AddBubbleLine(const CString& text) override { lines.AddTail(text); }
    int GetBubbleLineCount() const override { return static_cast<int>(lines.GetCount()); }
    void ShowBubbleAt(int x, int y, const CString& text, int width) override
    {
        shown = text;
        shownAt = CPoint(x, y);
        wrapWidth = width;
        visible = TRUE;
        ++shows;
    }
    void HideBubbleWindow() override { visible = FALSE; }
    CWnd* GetBubbleWindow() override { return bubbleWindow; }
    BOOL IsBubbleTracking() const override { return tracking; }
    void SetBubbleTracking(BOOL value) override { tracking = value; }
    void EndBubbleTracking() override
    {
        lines.RemoveAll();
        if (tracking)
            ReleaseMouse();
        tracking = FALSE;
        visible = FALSE;
    }

    void ShowResultsWindow(BOOL clear) override
    {
        ++resultsShown;
        if (clear)
            results.clear();
    }
    BOOL HasResultsText() const override { return hasResultsText; }
    void AddResultsText(const CString& text, COLORREF colour, BOOL bold) override
    {
        results.push_back({text, colour, bold});
    }

    struct ResultsLine {
        CString text;
        COLORREF colour;
        BOOL bold;
    };
    std::vector<ResultsLine> results;
    int resultsShown = 0;
    BOOL hasResultsText = TRUE;

    CStringList lines;
    CString shown;
    CPoint shownAt;
    int wrapWidth = 0;
    int shows = 0;
    BOOL visible = FALSE;
    BOOL tracking = FALSE;
    CWnd* bubbleWindow = nullptr;

protected:
    // The mouse captured for a bubble: a frame of windows releases it (WindowBubbleFrame, support/view).
    virtual void ReleaseMouse() {}

private:
    CFrameHostsInstallation m_installed;
};

// An application that holds the registries of object and model types, and
// keeps (and deletes) the document templates registered with it, in order.
// It has no drawing tools (they are windows: ApplicationWithTools, in
// support/view, adds them). Its other answers are those of no application.
// It is each of the application's hosts of the model floor.
class InstalledApplication : public CUserHost,
                             public CPrinterPageHost,
                             public CMetaModelHost,
                             public CTypeRegistryHost,
                             public CTemplateChoiceHost,
                             public CTextEditorNotifier {
public:
    InstalledApplication() : m_installed(std::in_place, this) {}
    ~InstalledApplication() override
    {
        m_installed.reset();
        m_objetTypes.DeleteEntries();
        for (CDocTemplate* docTemplate : m_templates)
            delete docTemplate;
    }
    InstalledApplication(const InstalledApplication&) = delete;
    InstalledApplication& operator=(const InstalledApplication&) = delete;

    CListObjetsTypes& GetObjetTypes() { return m_objetTypes; }
    CListModelesTypes& GetModelesTypes() { return m_modelesTypes; }
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templates; }

    const CString& GetUserName() const override { return m_userName; }
    DWORD GetStartStamp() const override { return 0; }
    CModeleTraitement* GetChosenTemplate() const override { return nullptr; }
    int GetTemplateSource() const override { return kStandardTemplates; }
    void ForgetChosenTemplate() override {}
    WORD FindMetaObjectCode(const CString&) const override { return 0; }
    CString GetMetaObjectLabel(WORD) const override { return CString(); }
    CObjetType* GetObjetType(WORD code) const override { return m_objetTypes.FindByCode(code); }
    WORD GetObjetTypeNameId(WORD code) const override { return m_objetTypes.GetLabelId(code); }
    CModeleType* GetModeleType(WORD kind) const override { return m_modelesTypes.FindByKind(kind); }
    CDocTemplate* GetDocTemplate(WORD kind) const override { return m_modelesTypes.GetDocTemplate(kind); }
    CDrawingTool* GetDrawingTool(int) const override { return nullptr; }
    void AddDocTemplate(CDocTemplate* docTemplate) override { m_templates.push_back(docTemplate); }
    // An A4 page at 96 DPI unless a test sets another.
    CSize GetPageSize(int unit) const override
    {
        return unit == 3 ? m_screenPage : unit == 2 ? m_printerPage : CSize(210, 297);
    }
    CSize m_screenPage{794, 1123}; // unit 3: screen pixels
    CSize m_printerPage{210, 297}; // unit 2: printer pixels

private:
    std::optional<CApplicationHostsInstallation> m_installed;
    CString m_userName;
    CListObjetsTypes m_objetTypes;    // owns its entries
    CListModelesTypes m_modelesTypes; // shares them
    std::vector<CDocTemplate*> m_templates;
};

// A workspace, each of its hosts, installed while it lives; its answers are
// those of no workspace until a test overrides them.
class InstalledWorkspace : public CProjectHost,
                           public CWorkspaceNamesHost,
                           public CDetailSubModelHost,
                           public CProjectObjectsHost,
                           public CDictionaryHost,
                           public CWorkspaceNotifier,
                           public CDictionaryNotifier {
public:
    InstalledWorkspace() : m_installed(this) {}
    InstalledWorkspace(const InstalledWorkspace&) = delete;
    InstalledWorkspace& operator=(const InstalledWorkspace&) = delete;

private:
    CWorkspaceHostsInstallation m_installed;
};

// A layout installed while it lives that notes the views it was asked to
// lay out anew.
class RecordingLayout : public CLayoutHost {
public:
    RecordingLayout() : m_previous(SetLayoutHost(this)) {}
    ~RecordingLayout() override { SetLayoutHost(m_previous); }
    RecordingLayout(const RecordingLayout&) = delete;
    RecordingLayout& operator=(const RecordingLayout&) = delete;
    void ArrangeTables(CDiagramState* state, BOOL anew) override
    {
        arranged.push_back(state);
        anews.push_back(anew);
        documents.push_back(state ? state->GetDiagramDocument() : nullptr);
    }
    void ArrangeReversedModel(CDiagramState* state, BOOL optimise) override
    {
        reversed.push_back(state);
        optimised.push_back(optimise);
    }

    std::vector<CDiagramState*> reversed; // the reversed models laid out
    std::vector<BOOL> optimised;          // with or without the optimisation
    std::vector<CDiagramState*> arranged;
    std::vector<BOOL> anews; // the mode asked, for each view
    std::vector<CMessageDoc*> documents; // of the views, which may not outlive the import

private:
    CLayoutHost* m_previous;
};

// The application's list of document templates while it lives, as a window
// application installs its own; it deletes the templates added to it.
class InstalledTemplates : public CDocManager {
public:
    InstalledTemplates() : m_previous(SetDocManager(this)) {}
    ~InstalledTemplates() { SetDocManager(m_previous); }
    InstalledTemplates(const InstalledTemplates&) = delete;
    InstalledTemplates& operator=(const InstalledTemplates&) = delete;

private:
    CDocManager* m_previous;
};

// The clipboard while it lives, in memory, as the window layer's system
// clipboard is: one block, which a copy replaces.
class InstalledClipboard : public CClipboardStore {
public:
    InstalledClipboard() : m_previous(SetClipboardStore(this)) {}
    ~InstalledClipboard() override
    {
        SetClipboardStore(m_previous);
        GlobalFree(m_block);
    }
    InstalledClipboard(const InstalledClipboard&) = delete;
    InstalledClipboard& operator=(const InstalledClipboard&) = delete;

    void SetData(CLIPFORMAT format, HGLOBAL block) override
    {
        GlobalFree(m_block);
        m_format = format;
        m_block = block;
    }
    BOOL IsFormatAvailable(UINT format) const override { return m_block && format == m_format; }
    HGLOBAL GetData(CLIPFORMAT format) const override
    {
        if (!IsFormatAvailable(format))
            return nullptr;
        const size_t size = GlobalSize(m_block);
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
        if (copy && size) {
            std::memcpy(GlobalLock(copy), GlobalLock(m_block), size);
            GlobalUnlock(copy);
            GlobalUnlock(m_block);
        }
        return copy;
    }

private:
    CClipboardStore* m_previous;
    CLIPFORMAT m_format = 0;
    HGLOBAL m_block = nullptr;
};

// A template of models of one kind that records what it was asked to open
// and owns the models it made.
class OwningModelTemplate : public CDocTemplate {
public:
    explicit OwningModelTemplate(WORD kind) : CDocTemplate(0, nullptr, nullptr, nullptr), m_kind(kind) {}
    POSITION GetFirstDocPosition() const override { return nullptr; }
    CDocument* GetNextDoc(POSITION&) const override { return nullptr; }
    void SetDefaultTitle(CDocument*) override {}
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL) override
    {
        asked.push_back(path ? std::string(CString(path).ToUtf8()) : std::string("(new)"));
        auto model = std::make_unique<CMessageDoc>();
        model->SetModelKind(m_kind);
        if (path)
            model->SetPathName(path);
        made.push_back(std::move(model));
        return made.back().get();
    }
    std::vector<std::string> asked;
    std::vector<std::unique_ptr<CMessageDoc>> made;

private:
    WORD m_kind;
};

// An application whose template of one model kind is such a template, and
// which has none while `hasTemplate` is FALSE.
class ModelTemplateApplication : public InstalledApplication {
public:
    explicit ModelTemplateApplication(WORD kind) : models(kind), m_kind(kind) {}
    CDocTemplate* GetDocTemplate(WORD kind) const override
    {
        return kind == m_kind && hasTemplate ? &models : nullptr;
    }
    mutable OwningModelTemplate models;
    BOOL hasTemplate = TRUE;

private:
    WORD m_kind;
};

} // namespace vtest
