#include "dialogs/options/DialogPreferences.h"

namespace {

// Sheet titles (string table).
enum : UINT {
    kTitleMCD = 275,
    kTitleMLDR = 276,
    kTitleMGA = 277,
};

} // namespace

CDialogPreferencesMCD::CDialogPreferencesMCD(CWnd* parent) : CPropertySheet(kTitleMCD, parent)
{
    AddPage(&m_ongletGeneral);
    AddPage(&m_ongletSyntaxeNom);
    AddPage(&m_ongletSyntaxeAlias);
    AddPage(&m_ongletTypes);
}

CDialogPreferencesMGA::CDialogPreferencesMGA(CWnd* parent) : CPropertySheet(kTitleMGA, parent)
{
    AddPage(&m_ongletAffichage);
    AddPage(&m_ongletSyntaxeNom);
    AddPage(&m_ongletSyntaxeAlias);
}

CDialogPreferencesMLDR::CDialogPreferencesMLDR(CWnd* parent) : CPropertySheet(kTitleMLDR, parent)
{
    AddPage(&m_ongletGeneral);
    AddPage(&m_ongletSyntaxeNom);
    AddPage(&m_ongletSyntaxeAlias);
    AddPage(&m_ongletTypes);
}
