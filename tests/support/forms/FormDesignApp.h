#pragma once
// The form designer at work in tests: an MDI main window that carries the
// main frame's design bars (the layout bar 28545, the script bar 28548 and
// the status bar 59393, all made as the program's main frame makes them) and
// the kit's document template (CHyperOleDoc, CHyperFrame, CHyperOleView,
// ".frm"), which the program itself does not register. Forms are opened
// through the template as the Open command does; the kit's forms directory
// is a fresh folder of the test, which the working directory never is.

#include "forms/views/HyperBars.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "support/forms/FormDocTemplate.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vtest {

// A status bar that keeps the design messages (0x8100) it hears: the first
// argument and, for the form size (1), the rectangle sent.
class CFormStatusBar : public CStatusBar {
public:
    struct Heard {
        WPARAM code;
        LPARAM value; // the flag of codes 0 and 2
        CRect rect;   // code 1
    };
    std::vector<Heard> heard;
    LRESULT OnDesignMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The main window: bars as the program's main frame makes them, hidden
// until a design frame shows them.
class CFormMainWnd : public CMDIFrameWnd {
public:
    CHyperLayoutBar m_layoutBar;
    CHyperScriptBar m_scriptBar;
    CFormStatusBar m_statusBar;
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()
};

class FormDesignApp {
public:
    FormDesignApp();
    ~FormDesignApp();
    FormDesignApp(const FormDesignApp&) = delete;
    FormDesignApp& operator=(const FormDesignApp&) = delete;

    CFormMainWnd& Main() { return *m_pMain; }
    CFormDocTemplate& Template() { return *m_pTemplate; }
    // The forms directory of the kit's settings (a folder of the test).
    const TempDir& FormsDir() const { return m_forms; }
    std::string FormFile(const std::string& name) const { return m_forms.File(name); }

    // A new form as File New makes it, or a file as Open reads it; null on failure.
    CHyperOleDoc* NewForm();
    CHyperOleDoc* OpenForm(const std::string& path);
    // The frame and the design view of a document (its first form view).
    static CHyperFrame* FrameOf(CDocument* doc);
    static CHyperOleView* ViewOf(CDocument* doc);
    CHyperFrame* ActiveFrame();
    // Lets the events through (layouts, posted messages).
    static void Pump();

private:
    IsolatedSettings m_settings;
    TempDir m_forms;
    CString m_previousForms;
    CWinApp m_app{"Vandrel"};
    CFormMainWnd* m_pMain = nullptr;
    CFormDocTemplate* m_pTemplate = nullptr; // the application's
};

// Reads `bytes` as a file of a fresh document of class Doc (a form, a
// mock-up) with one view of class View, as the fuzz targets do; `check`
// then looks at the view, and both go. TRUE when the read threw.
template <class Doc, class View>
bool ReadIntoFreshDocument(const std::vector<BYTE>& bytes, const std::function<void(View&)>& check)
{
    Doc document;
    auto* view = new View;
    view->CreateFormOb();
    view->RegisterObjectClasses();
    document.AddView(view);
    bool threw = false;
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        document.AttachArchive(ar);
        try {
            document.Serialize(ar);
        } catch (const CException&) {
            threw = true;
        }
    }
    check(*view);
    document.RemoveView(view);
    delete view;
    return threw;
}

} // namespace vtest
