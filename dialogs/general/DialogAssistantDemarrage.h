#pragma once
// The start-up assistant: eight picture buttons offer the first actions of
// a session. The dialog only records the action pressed and whether it is
// to be shown again; the main frame performs the action.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/Dialog.h"

#include <array>

class CDialogAssistantDemarrage : public CDialog {
public:
    enum { IDD = 9554 };
    enum : UINT { IDC_FIRST_ACTION = 8800, IDC_LAST_WORKSPACE = 8804, IDC_LAST_WORKSPACE_LABEL = 8750,
                  IDC_DONT_SHOW = 8950 };
    // The actions, in the order of the buttons.
    enum Choice { kOpenModel, kNewModel, kNewWorkspace, kOpenWorkspace, kLastWorkspace, kDemoWorkspace, kQuit,
                  kReverse, kChoiceCount };

    // Loads the buttons' bitmaps; a missing one raises CResourceException.
    explicit CDialogAssistantDemarrage(CWnd* parent = nullptr);

    // Whether the profile asks for the assistant.
    static BOOL IsWanted();
    // The last-workspace label for a workspace file name.
    static CString LastWorkspaceLabel(const CString& fileName);

    int m_nChoice = kQuit;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::array<CVRBitmapButton, kChoiceCount> m_buttons;
};
