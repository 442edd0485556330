#pragma once
// The progress dialog of long operations, with the program-wide cancel flag:
// the SQL run's and every other service's progress window.

#include "diagram/ModelProgress.h"
#include "platform/ui/Dialog.h"

#include <array>

// The modeless progress dialog: four lines the caller changes as it works.
class ProgressDialog : public CDialog {
public:
    enum { IDD = 5112 };
    enum : UINT { IDC_LINE1 = 8500 };

    // Made at once; each id (0: empty) is a string of the program's table;
    // caption 0 takes the application's name. Clears the cancel flag.
    ProgressDialog(CWnd* parent, UINT line1, UINT caption = 0, UINT line2 = 0, UINT line3 = 0, UINT line4 = 0);
    ~ProgressDialog() override;

    std::array<CString, 4> m_strLines;
    CString m_strCaption;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // "Annuler": sets the cancel flag and hides the dialog.
    void OnCancel() override;
};

// The progress dialog behind the model's progress interface (same ids as
// ProgressDialog's constructor); the caller deletes it to close it.
CModelProgress* OpenProgressDialog(CWnd* parent, UINT line1, UINT caption = 0, UINT line2 = 0, UINT line3 = 0,
                                   UINT line4 = 0);
