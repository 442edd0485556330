#pragma once
// "Desc.": the conceptual or the logical description of a constraint or a
// management rule, one at a time, with the referenced objects shown by name;
// for a management rule also whether its figure shows the description.

#include "dialogs/panes/PropertyPane.h"
#include "editor/code/CodeEditCtrl.h"
#include "foundation/SQLFormater.h"

class CRegle;

class CPaneDescriptionRegle : public PropertyPane {
    DECLARE_DYNAMIC(CPaneDescriptionRegle)
public:
    enum : UINT { IDD = 13022 };
    enum : UINT { IDC_EDITOR = 449, IDC_SHOW_DESCRIPTION = 210, IDC_CONCEPTUAL = 8494, IDC_LOGICAL = 8495 };

    CPaneDescriptionRegle();

    void Refresh() override;
    int Commit(int interactive) override;

    // IDC_CONCEPTUAL or IDC_LOGICAL: the description shown.
    UINT GetDescriptionKind() const { return m_nDescriptionKind; }
    // The code editor on 449.
    CCodeEditCtrl& GetEditor() { return m_editor; }

protected:
    BOOL OnInitDialog() override;
    void OnDescriptionKind(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CRegle* GetRule() const;
    CString GetDescription(UINT kind);
    // Stores the editor's text as that description when it differs; TRUE when it did.
    BOOL StoreDescription(UINT kind);

    CSQLFormater m_formatter;
    CCodeEditCtrl m_editor;
    UINT m_nDescriptionKind = IDC_CONCEPTUAL;
    BOOL m_bChanged = FALSE;
};
