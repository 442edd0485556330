#pragma once
// CVrFileDialog: the open dialog of models and mock-ups, whose read-only box
// reads "Inclure dans l'espace de travail": the caller finds the answer in
// the read-only flag (GetReadOnlyPref) and adds what was opened to the
// workspace.

#include "platform/ui/CommonDialogs.h"

class CVrFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(CVrFileDialog)
public:
    explicit CVrFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                           DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                           CWnd* parent = nullptr);

    // How much wider the box is than the template made it, for its longer text.
    static constexpr int kBoxWidening = 100;

protected:
    // A template's box takes the text and grows to the right.
    BOOL OnInitDialog() override;
};
