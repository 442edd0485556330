#pragma once
// Two small choices among three radio buttons: what becomes of a new object
// named like an existing object of the workspace, and how a rule's text and
// its composition are brought into line.

#include "platform/ui/Dialog.h"

class CDialogObjetExistant : public CDialog {
public:
    enum { IDD = 25825 };
    enum : UINT { IDC_COPY = 8900, IDC_SUBSCRIBE = 8901, IDC_NOTHING = 8902 };
    enum : int { kCopy = 0, kSubscribe = 1, kNothing = 2 };

    CDialogObjetExistant(WORD typeCode, BOOL subscribeAllowed, CWnd* parent = nullptr);

    WORD m_wTypeCode;
    BOOL m_bSubscribeAllowed;
    int m_nChoice = kCopy;

protected:
    BOOL OnInitDialog() override;
    // Escape answers with the choice as it stands.
    void OnCancel() override { EndDialog(IDOK); }
    void OnCopy() { m_nChoice = kCopy; }
    void OnSubscribe() { m_nChoice = kSubscribe; }
    void OnNothing() { m_nChoice = kNothing; }
    DECLARE_MESSAGE_MAP()
};

class CDialogMiseEnCoherence : public CDialog {
public:
    enum { IDD = 25827 };
    enum : UINT { IDC_UPDATE = 8900, IDC_ADD_SYMBOLS = 8901, IDC_DELETE = 8902, IDC_TABLE_NAMES = 8950 };

    explicit CDialogMiseEnCoherence(CWnd* parent = nullptr);

    BOOL m_bIncludeTableNames = FALSE;
    BOOL m_bDelete = FALSE;
    BOOL m_bUpdateComposition = TRUE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnUpdate() { Choose(FALSE, TRUE, FALSE); }
    void OnAddSymbols() { Choose(FALSE, FALSE, TRUE); }
    void OnDelete() { Choose(TRUE, FALSE, FALSE); }
    DECLARE_MESSAGE_MAP()

private:
    // Only the symbol search looks at the table names.
    void Choose(BOOL deleteInfo, BOOL updateComposition, BOOL tableNamesOffered);
};
