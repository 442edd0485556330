#pragma once
// Small dialogs about groups. The name and description of a group and the
// deletion of a group with or without its content serve the groups of the
// workspace and of the queries; "Rattacher la sélection" asks where the
// selected items of an external view go. None changes the model: each gives
// the user's choice back to its caller. (The question whether a group leaves
// the current external view or every view is CDialogSuppressionGroupe, 20279.)

#include "platform/core/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CDialogDescriptionGroupe : public CDialog {
public:
    enum { IDD = 20387 };
    enum : UINT { IDC_NAME = 8142, IDC_DESCRIPTION = 212 };
    explicit CDialogDescriptionGroupe(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString name;
    CString description;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // An empty name keeps the dialog open with a message.
    void OnOK() override;
};

// Template 20386. The explorer's group deletion (the name the external
// views' question 20279 already carries is kept by that one).
class CDialogSuppressionGroupeArbre : public CDialog {
public:
    enum { IDD = 20386 };
    enum : UINT { IDC_WITH_CONTENT = 20219, IDC_GROUP_ONLY = 20220 };
    explicit CDialogSuppressionGroupeArbre(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    // Read after IDOK.
    BOOL withContent = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnWithContent();
    void OnGroupOnly();
    DECLARE_MESSAGE_MAP()
};

class CDialogRattacherSelection : public CDialog {
public:
    enum { IDD = 22011 };
    enum : UINT { IDC_TO_VIEW = 8900, IDC_TO_GROUP = 8901, IDC_GROUP = 8700 };
    static constexpr int kGroupNameLimit = 32;
    explicit CDialogRattacherSelection(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    // Empty after a choice: the items go to the external view itself.
    CString groupName;
    // Not owned; the existing groups offered.
    const CStringList* groupNames = nullptr;
    BOOL attachToView = FALSE;
    // Off: only an existing group can be chosen.
    BOOL allowNewGroup = TRUE;
    // On: the view itself cannot be chosen.
    BOOL groupOnly = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnToView();
    void OnToGroup();
    void OnGroupFocus();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* Combo() const;
    CComboBox m_listOnly; // the combo remade without an edit field
};
