#pragma once
// What the program installs for the model, made for a test: style tables, a
// frame host and an application host, each installed while it lives.

#include "diagram/FrameHost.h"
#include "diagram/StyleTables.h"
#include "document/ModelTypes.h"
#include "foundation/ApplicationHost.h"
#include "platform/core/Collections.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Wnd.h"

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
// tracking state. Its bubble window is the one a test gives it, if any.
class BubbleFrame : public CFrameHost {
public:
    BubbleFrame() : m_previous(SetFrameHost(this)) {}
    ~BubbleFrame() override { SetFrameHost(m_previous); }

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
            CWnd::ReleaseCapture();
        tracking = FALSE;
        visible = FALSE;
    }

    CStringList lines;
    CString shown;
    CPoint shownAt;
    int wrapWidth = 0;
    int shows = 0;
    BOOL visible = FALSE;
    BOOL tracking = FALSE;
    CWnd* bubbleWindow = nullptr;

private:
    CFrameHost* m_previous;
};

// An application that holds the registries of object and model types, and
// keeps (and deletes) the document templates registered with it, in order.
// It has no drawing tools (they are windows: ApplicationWithTools, in
// support/view, adds them). Its other answers are those of no application.
class InstalledApplication : public CApplicationHost {
public:
    InstalledApplication() : m_previous(SetApplicationHost(this)) {}
    ~InstalledApplication() override
    {
        SetApplicationHost(m_previous);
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
    CApplicationHost* m_previous;
    CString m_userName;
    CListObjetsTypes m_objetTypes;    // owns its entries
    CListModelesTypes m_modelesTypes; // shares them
    std::vector<CDocTemplate*> m_templates;
};

} // namespace vtest
