#pragma once
// "Suppression de groupe": a group (or another item) taken out of an external
// view leaves either the view being edited or every view that uses it. The
// external view's dialog fills the three pointers before DoModal and, after
// IDOK, reads m_nRemoveEverywhere.

#include "platform/ui/Dialog.h"

class CMessageObject;
class CVueExterne;

class CDialogSuppressionGroupe : public CDialog {
public:
    enum { IDD = 20279 };
    enum : UINT {
        IDC_WARNING = 8750,
        IDC_VIEWS = 8650,
        IDC_QUESTION = 8751,
        IDC_CURRENT_VIEW = 8900,
        IDC_EVERY_VIEW = 8901
    };
    // 0 a group (the template's texts); 1 and 2 other items, with texts of the base library.
    CDialogSuppressionGroupe(SHORT kind, CWnd* parent = nullptr);

    // Not owned.
    CMessageObject* m_pRemoved = nullptr;
    CObList* m_pViews = nullptr; // every view that uses the removed object
    CVueExterne* m_pCurrentView = nullptr;
    // 1 when the object leaves every view.
    LONG m_nRemoveEverywhere = 0;
    SHORT m_nKind = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
