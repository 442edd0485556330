/*
 * Answers diagram questions from functions that a test assigns, so code that would open a dialog
 * can run without one. Construction puts the object in place as the current host and destruction
 * puts the former one back. Each override first logs the call through Ask, then runs the matching
 * function if one is set, and otherwise gives a fixed refusal. The log therefore also holds
 * questions that no function answered.
 */
#pragma once
// A stand-in for the program's diagram dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "diagram/DiagramDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class DiagramDialogDouble : public CDiagramDialogHost, public DialogLog {
public:
    // Installing hands back the host that was current, which is kept for the destructor. Doubles
    // may nest, provided they are destroyed in the reverse order of their creation; otherwise a
    // host that no longer exists could be put back.
    DiagramDialogDouble() : m_previous(SetDiagramDialogHost(this)) {}
    ~DiagramDialogDouble() override { SetDiagramDialogHost(m_previous); }
    // A copy would hold the same former host and put it back when destroyed, while the first
    // double was still meant to answer.
    DiagramDialogDouble(const DiagramDialogDouble&) = delete;
    DiagramDialogDouble& operator=(const DiagramDialogDouble&) = delete;

    std::function<BOOL(CListStylesSymbole&, int modelKind, CFigure*)> symbolStyles;
    std::function<BOOL(CString& category, CString& icon)> libraryIcon;
    std::function<BOOL(CString& text, int captionId)> annotationText;
    std::function<INT_PTR(LONG& choice)> deleteObjects;
    std::function<INT_PTR(UINT kind, CMessageObject* object, BOOL ignoreDisabled, BOOL& sameChoice)> confirmDeletion;
    std::function<BOOL(const LOGBRUSH* current, LOGBRUSH& chosen)> fillPattern;
    std::function<BOOL(const LOGPEN* current, LOGPEN& chosen)> lineStyle;
    std::function<BOOL(ReliefShadowChoice&)> reliefShadow;
    std::function<BOOL(BOOL& keep)> keepAspect;
    std::function<BOOL(UINT captionId, CString& path)> mockupFile;
    std::function<BOOL(BOOL& shown)> exitConditions;
    std::function<BOOL(CMessageDoc*, int scope)> displayOptions;
    // The volumes shown last.
    ModelVolumeTexts volumes;

    BOOL EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure) override
    {
        Ask("EditSymbolStyles", CString());
        return symbolStyles ? symbolStyles(styles, modelKind, figure) : FALSE;
    }
    BOOL ChooseLibraryIcon(CWnd*, CString& category, CString& icon) override
    {
        // The log takes its own copy before the function runs, so it keeps the icon proposed by
        // the caller even when the function then changes it.
        Ask("ChooseLibraryIcon", icon);
        return libraryIcon ? libraryIcon(category, icon) : FALSE;
    }
    BOOL EditAnnotationText(CWnd*, CString& text, int captionId) override
    {
        Ask("EditAnnotationText", text);
        return annotationText ? annotationText(text, captionId) : FALSE;
    }
    INT_PTR AskDeleteObjects(CWnd*, LONG& choice) override
    {
        Ask("AskDeleteObjects", CString());
        // This answer is a dialog result and not a BOOL, so the refusal is IDCANCEL; choice is
        // then left as the caller set it.
        return deleteObjects ? deleteObjects(choice) : static_cast<INT_PTR>(IDCANCEL);
    }
    INT_PTR ConfirmDeletion(CWnd*, UINT kind, CMessageObject* object, BOOL ignoreDisabled, BOOL& sameChoice) override
    {
        // The logged text tells the kinds apart: "26051" for kConfirmDelete and "25819" for any
        // other kind. A test can check which confirmation was asked without setting a function.
        Ask("ConfirmDeletion", kind == kConfirmDelete ? CString("26051") : CString("25819"));
        return confirmDeletion ? confirmDeletion(kind, object, ignoreDisabled, sameChoice)
                               : static_cast<INT_PTR>(IDCANCEL);
    }
    BOOL ChooseFillPattern(CWnd*, const LOGBRUSH* current, LOGBRUSH& chosen) override
    {
        Ask("ChooseFillPattern", CString());
        return fillPattern ? fillPattern(current, chosen) : FALSE;
    }
    BOOL ChooseLineStyle(CWnd*, const LOGPEN* current, LOGPEN& chosen) override
    {
        Ask("ChooseLineStyle", CString());
        return lineStyle ? lineStyle(current, chosen) : FALSE;
    }
    BOOL EditReliefShadow(CWnd*, ReliefShadowChoice& choice) override
    {
        Ask("EditReliefShadow", CString());
        return reliefShadow ? reliefShadow(choice) : FALSE;
    }
    BOOL ChooseMockupFile(CWnd*, UINT captionId, CString& path) override
    {
        Ask("ChooseMockupFile", CString());
        return mockupFile ? mockupFile(captionId, path) : FALSE;
    }
    BOOL ChooseKeepAspect(CWnd*, BOOL& keep) override
    {
        Ask("ChooseKeepAspect", CString());
        return keepAspect ? keepAspect(keep) : FALSE;
    }
    BOOL ChooseExitConditionsShown(CWnd*, BOOL& shown) override
    {
        Ask("ChooseExitConditionsShown", CString());
        return exitConditions ? exitConditions(shown) : FALSE;
    }
    BOOL EditDisplayOptions(CWnd*, CMessageDoc* document, int scope) override
    {
        Ask("EditDisplayOptions", CString());
        return displayOptions ? displayOptions(document, scope) : FALSE;
    }
    void ShowModelVolume(CWnd*, const ModelVolumeTexts& shown) override
    {
        Ask("ShowModelVolume", shown.firstEstimated);
        // Each call overwrites the last volumes, while the log keeps the first estimated text of
        // every call.
        volumes = shown;
    }

private:
    // Declared after the functions, so they are already built when the constructor installs this
    // object as host.
    CDiagramDialogHost* m_previous;
};

} // namespace vtest
