#pragma once
// The two questions of a subscription: whether to subscribe a pasted object
// to the changes of its source (25802), and which model holds the reference
// object (25803).

#include "document/DocumentDialogHost.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

// "Abonnement aux modifications": Yes (IDOK) subscribes; both buttons read
// the "don't propose again" box, so its state is known whichever closed it.
class CDialogConfirmationAbonnement : public CDialog {
public:
    enum { IDD = 25802 };
    enum : UINT { IDC_DONT_PROPOSE = 8950 };

    explicit CDialogConfirmationAbonnement(CWnd* parent = nullptr);

    int m_bDontPropose = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
};

// "Abonnement aux modifications": chooses the reference model of an object
// among candidate models, another model file, or a search of a directory.
// OK reports the reference as object id, model key and model path.
class CDialogAbonnement : public CDialog {
public:
    enum { IDD = 25803 };
    enum : UINT { IDC_MODELS = 8650, IDC_OTHER_MODEL = 8800, IDC_SEARCH = 8801 };

    // The object (type code and name) whose reference is looked for among
    // the candidate model files; `targetPath` is the model that receives the
    // subscription, `modelKind` the kind of the files offered.
    CDialogAbonnement(const CStringList& candidates, WORD typeCode, const CString& objectName,
                      const CString& targetPath, WORD modelKind, CWnd* parent = nullptr);

    CStringList m_candidates;
    BOOL m_bSingleReference = FALSE;
    WORD m_wTypeCode = 0;
    CString m_strObjectName;
    CString m_strTargetPath;
    WORD m_wModelKind = 1;
    // The reference chosen.
    SubscriptionReference m_chosen;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnOtherModel();
    void OnSearch();
    DECLARE_MESSAGE_MAP()

    CListBox m_list;
};
