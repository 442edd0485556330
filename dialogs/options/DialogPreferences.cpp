/*
 * Runs the tabbed preference dialogs: a sheet made on an options record copies it into its pages,
 * and DoModal copies the pages back after OK. The record is held by pointer, so it has to outlive
 * the sheet, and it stays untouched until the base DoModal has returned IDOK. The conceptual and
 * logical sheets share ReadPages and WritePages; the processing sheet, which has a display page
 * and no types page, makes the same kind of calls itself.
 */
#include "dialogs/options/DialogPreferences.h"

namespace {

// Sheet titles (string table).
enum : UINT {
    kTitleMCD = 275,
    kTitleMLDR = 276,
    kTitleMGA = 277,
};

// The sheets of both data models have the same four pages. On OK every
// sheet writes the naming rules back before the kind's own settings.
template <class Sheet, class Options>
void ReadPages(Sheet& sheet, const Options& options)
{
    sheet.m_ongletGeneral.ReadFrom(options);
    sheet.m_ongletSyntaxeNom.ReadFrom(options);
    sheet.m_ongletSyntaxeAlias.ReadFrom(options);
    sheet.m_ongletTypes.ReadFrom(options);
}

// Works from the members of the pages, not from their controls, so it can run once the sheet has
// closed.
template <class Sheet, class Options>
void WritePages(const Sheet& sheet, Options& options)
{
    sheet.m_ongletSyntaxeNom.WriteTo(options);
    sheet.m_ongletSyntaxeAlias.WriteTo(options);
    sheet.m_ongletGeneral.WriteTo(options);
    sheet.m_ongletTypes.WriteTo(options);
}

} // namespace

CDialogPreferencesMCD::CDialogPreferencesMCD(CWnd* parent) : CPropertySheet(kTitleMCD, parent)
{
    AddPage(&m_ongletGeneral);
    AddPage(&m_ongletSyntaxeNom);
    AddPage(&m_ongletSyntaxeAlias);
    AddPage(&m_ongletTypes);
}

CDialogPreferencesMCD::CDialogPreferencesMCD(COptionsMCD& options, CWnd* parent) : CDialogPreferencesMCD(parent)
{
    // The delegated constructor has added the pages and left this pointer null; setting it is what
    // makes DoModal write back.
    m_pOptions = &options;
    ReadPages(*this, options);
}

INT_PTR CDialogPreferencesMCD::DoModal()
{
    const INT_PTR result = CPropertySheet::DoModal();
    // After Cancel the record keeps its old values, even if page members already hold edited ones.
    if (result == IDOK && m_pOptions)
        WritePages(*this, *m_pOptions);
    return result;
}

CDialogPreferencesMGA::CDialogPreferencesMGA(CWnd* parent) : CPropertySheet(kTitleMGA, parent)
{
    AddPage(&m_ongletAffichage);
    AddPage(&m_ongletSyntaxeNom);
    AddPage(&m_ongletSyntaxeAlias);
}

CDialogPreferencesMGA::CDialogPreferencesMGA(COptionsMGA& options, CWnd* parent) : CDialogPreferencesMGA(parent)
{
    m_pOptions = &options;
    m_ongletAffichage.ReadFrom(options);
    m_ongletSyntaxeNom.ReadFrom(options);
    m_ongletSyntaxeAlias.ReadFrom(options);
}

INT_PTR CDialogPreferencesMGA::DoModal()
{
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == IDOK && m_pOptions) {
        m_ongletSyntaxeNom.WriteTo(*m_pOptions);
        m_ongletSyntaxeAlias.WriteTo(*m_pOptions);
        m_ongletAffichage.WriteTo(*m_pOptions);
    }
    return result;
}

CDialogPreferencesMLDR::CDialogPreferencesMLDR(CWnd* parent) : CPropertySheet(kTitleMLDR, parent)
{
    AddPage(&m_ongletGeneral);
    AddPage(&m_ongletSyntaxeNom);
    AddPage(&m_ongletSyntaxeAlias);
    AddPage(&m_ongletTypes);
}

CDialogPreferencesMLDR::CDialogPreferencesMLDR(COptionsMLDR& options, CWnd* parent) : CDialogPreferencesMLDR(parent)
{
    m_pOptions = &options;
    ReadPages(*this, options);
}

INT_PTR CDialogPreferencesMLDR::DoModal()
{
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == IDOK && m_pOptions)
        WritePages(*this, *m_pOptions);
    return result;
}
