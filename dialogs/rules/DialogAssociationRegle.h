#pragma once
// "Association d'une règle de gestion": a rule of a processing model stands
// for a rule of the same name defined in a conceptual or logical model of
// the project. The dialog lists those rule names, each opening onto the
// models that define it, and sets the rule's reference. Opened on an
// activity or a rule instead (context mode), it only shows the references
// of the rules linked to it.

#include "controls/libraries/ModelTreeListBox.h"
#include "platform/ui/Dialog.h"

class CActivite;
class CFigure;
class CRegleGestion;

class CDialogAssociationRegle : public CDialog {
public:
    enum { IDD = 20306 };
    enum : UINT { IDC_RULES = 8650, IDC_CREATE = 8800, IDC_COMPOSITION = 8802, IDC_HELP = 57670 };

    explicit CDialogAssociationRegle(CWnd* parent = nullptr);

    // Rule mode: the rule to associate.
    CRegleGestion* m_pRule = nullptr;
    // Context mode: the activity or the rule whose linked rules are shown.
    CActivite* m_pActivity = nullptr;
    CRegleGestion* m_pContextRule = nullptr;
    // Rule mode result: the figure of an existing rule chosen instead, or null.
    CFigure* m_pResultFigure = nullptr;

protected:
    BOOL OnInitDialog() override;
    // "A&ssocier": the rule takes the chosen name and reference.
    void OnOK() override;
    // Ends the pending reopen requests of the reference rules shown.
    void OnCancel() override;
    void OnSelchange();
    void OnDblclk();
    void OnCreate();
    void OnComposition();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsContextMode() const { return m_pActivity || m_pContextRule; }
    // Whether the rule `name` of the model at `path` is offered.
    BOOL Offered(const CString& name, const CString& path) const;
    void FillList();
    void UpdateButtons();
    // The selected model line's rule name and model path; FALSE unless a
    // model line is selected.
    BOOL GetSelectedModel(CString& name, CString& path) const;
    // Context mode: each rule made in the model at `path` gets a namesake in
    // the processing model that references it, tied to the activity or the
    // context rule by a rule leg.
    void LinkCreatedRules(const CObList& created, const CString& path);

    CModelTreeListBox m_list;
};
