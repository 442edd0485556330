#pragma once
// "Assistant de reverse de références": before the referential links of a
// logical model are rebuilt from the names of key attributes, whether a
// prefix or a suffix common to a table's attribute names is looked for and
// whether the stripped names are put back afterwards. The mode tells
// whether the last choices are read from the profile and the new ones kept.

#include "platform/ui/Dialog.h"

class CDialogAssistantReferences : public CDialog {
public:
    enum { IDD = 20212 };
    enum : UINT { IDC_PREFIXES = 8900, IDC_SUFFIXES = 8901, IDC_NO_AFFIX = 8902, IDC_KEEP_CODES = 8950 };
    // Mode bits.
    enum : int { kLoad = 1, kStore = 2, kLoadAndStore = kLoad | kStore };

    explicit CDialogAssistantReferences(int mode, CWnd* parent = nullptr);

    // 0 prefixes, 1 suffixes, 2 neither.
    int m_nMatch = 2;
    BOOL m_bKeepCodes = TRUE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nMode;
};
