/*
 * Turns a radio button choice into a document template. The kind passed in picks the button
 * checked at first; OK reads the buttons back and asks the application for the matching template,
 * which the caller fetches once the dialog has closed.
 */
#include "workspace/views/DialogNouveauModele.h"

#include "document/TypeRegistryHost.h"

namespace {

struct KindButton {
    WORD kind;
    UINT id;
};
constexpr KindButton kKindButtons[] = {{1, CDialogNouveauModele::IDC_CONCEPTUAL},
                                       {3, CDialogNouveauModele::IDC_LOGICAL},
                                       {4, CDialogNouveauModele::IDC_PROCESSING},
                                       {5, CDialogNouveauModele::IDC_MOCKUP}};

} // namespace

// An unknown kind, say 2, matches no row of the table, so the defaults stand: kind 1 with the
// conceptual button.
CDialogNouveauModele::CDialogNouveauModele(WORD kind, CWnd* parent) : CDialog(IDD, parent), m_wKind(1)
{
    for (const KindButton& button : kKindButtons)
        if (button.kind == kind) {
            m_wKind = kind;
            m_nCheckedId = button.id;
        }
}

BOOL CDialogNouveauModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template has every kind disabled: the dialog offers those it knows.
    for (UINT id = IDC_CONCEPTUAL; id <= IDC_TEXT; ++id)
        if (CWnd* button = GetDlgItem(static_cast<int>(id)))
            button->EnableWindow(TRUE);
    CenterWindow();
    CheckRadioButton(IDC_CONCEPTUAL, IDC_PRESENTATION, static_cast<int>(m_nCheckedId));
    return TRUE;
}

void CDialogNouveauModele::OnOK()
{
    CTypeRegistryHost* app = GetTypeRegistryHost();
    m_pChosenTemplate = nullptr;
    // The text choice has no row in the table, so m_wKind keeps its earlier value here and only
    // the template reflects the choice.
    if (IsDlgButtonChecked(IDC_TEXT)) {
        m_nCheckedId = IDC_TEXT;
        m_pChosenTemplate = app ? app->GetEditorTemplate() : nullptr;
    } else {
        for (const KindButton& button : kKindButtons)
            if (IsDlgButtonChecked(static_cast<int>(button.id))) {
                m_wKind = button.kind;
                m_nCheckedId = button.id;
            }
        m_pChosenTemplate = app ? app->GetDocTemplate(m_wKind) : nullptr;
    }
    CDialog::OnOK();
}
