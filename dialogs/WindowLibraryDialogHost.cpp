#include "dialogs/WindowLibraryDialogHost.h"

#include "diagram/FrameHost.h"
#include "diagram/view/MessageView.h"
#include "dialogs/libraries/DialogImportDomaine.h"
#include "dialogs/libraries/DialogTypesUtilisateur.h"
#include "dialogs/libraries/DomainDialogs.h"
#include "dialogs/libraries/TypologyDialogs.h"
#include "dialogs/options/DialogPreferences.h"
#include "document/Typologies.h"
#include "platform/ui/WinApp.h"
#include "records/ModelOptions.h"

#include <functional>
#include <vector>

namespace {

// The naming rules go to the sheet's two syntax pages and back.
template <class Sheet>
void CopyNamingToPages(const CNamingRules& rules, Sheet& sheet)
{
    COngletSyntaxeNom& names = sheet.m_ongletSyntaxeNom;
    names.m_bAllChars = rules.GetNameAllChars();
    names.m_strAllowed = rules.GetNameAllowed();
    names.m_strForbidden = rules.GetNameForbidden();
    names.m_strReplacement = rules.GetNameReplacement();
    names.m_nCase = COngletSyntaxe::CaseOf(rules.GetNameUpper(), rules.GetNameLower());
    names.m_nMaxLength = rules.GetNameMaxLength();
    COngletSyntaxeAlias& aliases = sheet.m_ongletSyntaxeAlias;
    aliases.m_bAllChars = rules.GetAliasAllChars();
    aliases.m_strAllowed = rules.GetAliasAllowed();
    aliases.m_strForbidden = rules.GetAliasForbidden();
    aliases.m_strReplacement = rules.GetAliasReplacement();
    aliases.m_nCase = COngletSyntaxe::CaseOf(rules.GetAliasUpper(), rules.GetAliasLower());
    aliases.m_nMaxLength = rules.GetAliasMaxLength();
    aliases.m_bAutoNames = rules.GetAutoNames();
}

template <class Sheet>
void WriteNamingBack(CNamingRules& rules, const Sheet& sheet)
{
    const COngletSyntaxeNom& names = sheet.m_ongletSyntaxeNom;
    rules.SetNameAllowed(names.m_strAllowed);
    rules.SetNameForbidden(names.m_strForbidden);
    rules.SetNameReplacement(names.m_strReplacement);
    rules.SetNameAllChars(names.m_bAllChars);
    rules.SetNameUpper(names.IsUpper());
    rules.SetNameLower(names.IsLower());
    rules.SetNameMaxLength(names.m_nMaxLength);
    const COngletSyntaxeAlias& aliases = sheet.m_ongletSyntaxeAlias;
    rules.SetAliasAllowed(aliases.m_strAllowed);
    rules.SetAliasForbidden(aliases.m_strForbidden);
    rules.SetAliasReplacement(aliases.m_strReplacement);
    rules.SetAliasAllChars(aliases.m_bAllChars);
    rules.SetAliasUpper(aliases.IsUpper());
    rules.SetAliasLower(aliases.IsLower());
    rules.SetAliasMaxLength(aliases.m_nMaxLength);
    rules.SetAutoNames(aliases.m_bAutoNames);
}

void CopyTypesToPage(const CTypeSizes& sizes, COngletTypes& page)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        page.m_nTypeLength[i] = sizes.GetTypeLength(i);
        page.m_nTypeDecimals[i] = sizes.GetTypeDecimals(i);
    }
}

void WriteTypesBack(CTypeSizes& sizes, const COngletTypes& page)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        sizes.SetTypeLength(i, page.m_nTypeLength[i]);
        sizes.SetTypeDecimals(i, page.m_nTypeDecimals[i]);
    }
}

// Shows the sheet with the naming rules; on OK writes them back, then the
// kind's own settings (`writeOwn`).
template <class Sheet>
BOOL RunSheet(Sheet& sheet, CNamingRules& rules, const std::function<void()>& writeOwn)
{
    CopyNamingToPages(rules, sheet);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    WriteNamingBack(rules, sheet);
    writeOwn();
    return TRUE;
}

} // namespace

BOOL CWindowLibraryDialogHost::EditOptionsMCD(COptionsMCD& options)
{
    CDialogPreferencesMCD sheet;
    COngletPrefGeneralMCD& general = sheet.m_ongletGeneral;
    general.m_strUniqueConstraintLabel = options.GetUniqueConstraintLabel();
    general.m_bCheckDomains = options.GetCheckDomains();
    CopyTypesToPage(options, sheet.m_ongletTypes);
    if (!RunSheet(sheet, options, [&] {
            options.SetUniqueConstraintLabel(general.m_strUniqueConstraintLabel);
            options.SetCheckDomains(general.m_bCheckDomains);
        }))
        return FALSE;
    WriteTypesBack(options, sheet.m_ongletTypes);
    return TRUE;
}

BOOL CWindowLibraryDialogHost::EditOptionsMLDR(COptionsMLDR& options)
{
    CDialogPreferencesMLDR sheet;
    COngletPrefGeneralMLDR& general = sheet.m_ongletGeneral;
    general.m_strTriggerDriver = options.GetTriggerDriver();
    general.m_nAttributeChange = options.GetAttributeChange();
    general.m_nObjectDeletion = options.GetObjectDeletion();
    general.m_bCheckDomains = options.GetCheckDomains();
    general.m_bPrimaryKeyIndex = options.GetPrimaryKeyIndex();
    general.m_bForeignKeyIndex = options.GetForeignKeyIndex();
    CopyTypesToPage(options, sheet.m_ongletTypes);
    if (!RunSheet(sheet, options, [&] {
            options.SetTriggerDriver(general.m_strTriggerDriver);
            options.SetAttributeChange(general.m_nAttributeChange);
            options.SetObjectDeletion(general.m_nObjectDeletion);
            options.SetCheckDomains(general.m_bCheckDomains);
            options.SetPrimaryKeyIndex(general.m_bPrimaryKeyIndex);
            options.SetForeignKeyIndex(general.m_bForeignKeyIndex);
        }))
        return FALSE;
    WriteTypesBack(options, sheet.m_ongletTypes);
    return TRUE;
}

BOOL CWindowLibraryDialogHost::EditOptionsMGA(COptionsMGA& options)
{
    CDialogPreferencesMGA sheet;
    COngletPrefAffichageMGA& display = sheet.m_ongletAffichage;
    display.m_bConfirmActivityLinks = options.GetConfirmActivityLinks();
    return RunSheet(sheet, options, [&] { options.SetConfirmActivityLinks(display.m_bConfirmActivityLinks); });
}

int CWindowLibraryDialogHost::AskDomainReplace(const CString& domainName)
{
    CDialogImportDomaine question(AfxGetMainWnd());
    question.m_strDomainName = domainName;
    return static_cast<int>(question.DoModal());
}

void CWindowLibraryDialogHost::EditTypologies(CWnd* parent)
{
    CFrameHost* frame = GetFrameHost();
    if (!frame)
        return;
    std::vector<CTypologie*> typologies;
    for (UINT id : {CTypologie::kInternalActors, CTypologie::kExternalActors, CTypologie::kMessageSupports,
                    CTypologie::kConceptualActivities, CTypologie::kOrganisationalActivities,
                    CTypologie::kLogicalActivities})
        if (CTypologie* typology = frame->GetTypologie(id))
            typologies.push_back(typology);
    if (typologies.size() != 6)
        return;
    CDialogTypologies dialog(typologies, parent);
    dialog.DoModal();
}

INT_PTR CWindowLibraryDialogHost::EditDomainLibrary(CListDomaines& working)
{
    CDialogGestionDomaines dialog(working);
    return dialog.DoModal();
}

void CWindowLibraryDialogHost::EditUserTypes(CDiagramState* state)
{
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    CDialogTypesUtilisateur dialog(view, FALSE, view);
    dialog.DoModal();
}
