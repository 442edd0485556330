#pragma once
// Drives dialogs and message boxes without a user, for tests: an action runs
// when a dialog of a given template appears (set controls by id, press a
// button), message boxes and common dialogs (file, colour, font, folder, print) are
// answered, and every dialog and text shown is recorded. A dialog that nobody answers is cancelled, and one that is still
// open after its action is ended with IDABORT, so a test never hangs.

#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"

class CPropertySheet;
class CPropertyPage;

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CUiTestDriver {
public:
    CUiTestDriver();
    ~CUiTestDriver();
    CUiTestDriver(const CUiTestDriver&) = delete;
    CUiTestDriver& operator=(const CUiTestDriver&) = delete;

    // Queues an action for the next dialog of that template.
    void OnDialog(UINT templateId, std::function<void(CDialog&)> action);
    // Queues an action for the next property sheet that holds a page of that
    // template (a sheet nobody answers is cancelled, as a dialog is).
    void OnPropertySheet(UINT pageTemplateId, std::function<void(CPropertySheet&)> action);
    // Brings the sheet's page of that template to the front (as a click on its
    // tab) and returns it; null when the sheet has none or the active page refuses.
    static CPropertyPage* ShowPage(CPropertySheet& sheet, UINT templateId);
    // How message boxes are answered (by default: their default button).
    void AnswerMessageBoxes(std::function<int(const MessageBoxRequest&)> answer);

    // How file, colour, font, folder and print dialogs are answered (by default: cancelled).
    void AnswerCommonDialogs(CCommonDialogHook answer);

    const std::vector<MessageBoxRequest>& MessageBoxes() const { return m_boxes; }
    const std::vector<CommonDialogRequest>& CommonDialogs() const { return m_common; }
    // Template ids of the dialogs shown; a property sheet by the template of its active page.
    const std::vector<UINT>& DialogsShown() const { return m_dialogs; }

    // Presses the button `id` of a window (BM_CLICK).
    static void Click(CWnd& window, UINT id);
    // Lets the time of every timer of the window run out now: each gets its
    // WM_TIMER, as from the event loop. Answers how many did.
    static int ElapseTimers(CWnd& window);
    // Saves what the window shows as a PNG; FALSE when it cannot.
    static BOOL SaveImage(CWnd& window, const std::string& path);

private:
    void OnShown(CDialog& dialog);

    void OnSheetShown(CPropertySheet& sheet);

    std::map<UINT, std::deque<std::function<void(CDialog&)>>> m_actions;
    std::map<UINT, std::deque<std::function<void(CPropertySheet&)>>> m_sheetActions;
    std::function<int(const MessageBoxRequest&)> m_answer;
    std::vector<MessageBoxRequest> m_boxes;
    std::vector<UINT> m_dialogs;
    CCommonDialogHook m_commonAnswer;
    std::vector<CommonDialogRequest> m_common;
    CDialog::ShownHook m_previousHook;
    MessageBoxHandler m_previousHandler;
    CCommonDialogHook m_previousCommonHook;
};
