#pragma once
// "Suppression des objets rattachés": a deleted object lists the objects
// attached to it; the answer becomes the mode they are deleted in.

#include "platform/ui/Dialog.h"

class CMessageObject;

class CDialogSuppressionRattaches : public CDialog {
public:
    enum { IDD = 20225 };
    enum : UINT { IDC_DELETED = 8750, IDC_ATTACHED = 8650, IDC_ALL = 8800, IDC_NO = 8801, IDC_YES = 8802 };
    enum Answer : LONG { kYes = 0, kNo = 1, kAll = 2 };

    CDialogSuppressionRattaches(CMessageObject* deleted, CWnd* parent = nullptr);

    // Filled by the caller before DoModal (not owned). DoModal always gives IDOK.
    CObList m_attached;
    LONG m_nAnswer = kNo;

protected:
    BOOL OnInitDialog() override;
    // Escape and the close box keep the attached objects.
    void OnCancel() override;
    void OnYes();
    void OnNo();
    void OnAll();
    void Answer(LONG answer);

    CMessageObject* m_pDeleted = nullptr;

    DECLARE_MESSAGE_MAP()
};
