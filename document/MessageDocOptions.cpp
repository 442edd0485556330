// The model options sheets: the "&Modèle..." command of each model kind.

#include "document/MessageDoc.h"

#include "records/ModelOptions.h"
#include "controls/ModelPreferences.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

#include <functional>

namespace {

constexpr int kDllRenameObjects = 15807;

void CopyNamingToPages(const CNamingRules& rules, CDialogPreferencesModele& sheet)
{
    CPageSyntaxe& names = sheet.m_pageNames;
    names.m_bAllChars = rules.GetNameAllChars();
    names.m_strAllowed = rules.GetNameAllowed();
    names.m_strForbidden = rules.GetNameForbidden();
    names.m_strReplacement = rules.GetNameReplacement();
    names.m_nCase = CPageSyntaxe::CaseOf(rules.GetNameUpper(), rules.GetNameLower());
    names.m_nMaxLength = rules.GetNameMaxLength();
    CPageSyntaxe& aliases = sheet.m_pageAliases;
    aliases.m_bAllChars = rules.GetAliasAllChars();
    aliases.m_strAllowed = rules.GetAliasAllowed();
    aliases.m_strForbidden = rules.GetAliasForbidden();
    aliases.m_strReplacement = rules.GetAliasReplacement();
    aliases.m_nCase = CPageSyntaxe::CaseOf(rules.GetAliasUpper(), rules.GetAliasLower());
    aliases.m_nMaxLength = rules.GetAliasMaxLength();
    aliases.m_bAutoNames = rules.GetAutoNames();
}

// Only the rules that decide what a name becomes count: the characters and
// the lengths, not the switches.
bool NamingRulesChanged(const CNamingRules& rules, const CDialogPreferencesModele& sheet)
{
    const CPageSyntaxe& names = sheet.m_pageNames;
    const CPageSyntaxe& aliases = sheet.m_pageAliases;
    return names.m_strAllowed != rules.GetNameAllowed() || names.m_strForbidden != rules.GetNameForbidden() ||
           names.m_strReplacement != rules.GetNameReplacement() || names.m_nMaxLength != rules.GetNameMaxLength() ||
           aliases.m_strAllowed != rules.GetAliasAllowed() || aliases.m_strForbidden != rules.GetAliasForbidden() ||
           aliases.m_strReplacement != rules.GetAliasReplacement() || aliases.m_nMaxLength != rules.GetAliasMaxLength();
}

void WriteNamingBack(CNamingRules& rules, const CDialogPreferencesModele& sheet)
{
    const CPageSyntaxe& names = sheet.m_pageNames;
    rules.SetNameAllowed(names.m_strAllowed);
    rules.SetNameForbidden(names.m_strForbidden);
    rules.SetNameReplacement(names.m_strReplacement);
    rules.SetNameAllChars(names.m_bAllChars);
    rules.SetNameUpper(names.IsUpper());
    rules.SetNameLower(names.IsLower());
    rules.SetNameMaxLength(names.m_nMaxLength);
    const CPageSyntaxe& aliases = sheet.m_pageAliases;
    rules.SetAliasAllowed(aliases.m_strAllowed);
    rules.SetAliasForbidden(aliases.m_strForbidden);
    rules.SetAliasReplacement(aliases.m_strReplacement);
    rules.SetAliasAllChars(aliases.m_bAllChars);
    rules.SetAliasUpper(aliases.IsUpper());
    rules.SetAliasLower(aliases.IsLower());
    rules.SetAliasMaxLength(aliases.m_nMaxLength);
    rules.SetAutoNames(aliases.m_bAutoNames);
}

void CopyTypesToPage(const CTypeSizes& sizes, CPageTypes& page)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        page.m_nLength[i] = sizes.GetTypeLength(i);
        page.m_nPrecision[i] = sizes.GetTypeDecimals(i);
    }
}

void WriteTypesBack(CTypeSizes& sizes, const CPageTypes& page)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        sizes.SetTypeLength(i, page.m_nLength[i]);
        sizes.SetTypeDecimals(i, page.m_nPrecision[i]);
    }
}

// Shows the sheet and, on OK, writes the naming rules and the kind's own
// settings (`writeOwn`) back, renaming the objects when the user asks.
// FALSE when the sheet was cancelled.
BOOL RunSheet(CMessageDoc& doc, CDialogPreferencesModele& sheet, CNamingRules& rules,
              const std::function<void()>& writeOwn)
{
    CopyNamingToPages(rules, sheet);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    int answer = IDNO;
    if (NamingRulesChanged(rules, sheet) && doc.GetObjectCount() > 0)
        answer = AfxMessageBox(GetDLLText(kDllRenameObjects), MB_YESNO | MB_ICONQUESTION);
    // The new rules apply whatever the answer; No only spares the existing names.
    WriteNamingBack(rules, sheet);
    writeOwn();
    if (answer == IDYES)
        doc.NormalizeAllNames();
    return TRUE;
}

} // namespace

void CMessageDoc::OnOptionsMCD()
{
    COptionsMCD& options = *GetOptionsMCD();
    CDialogPreferencesModele sheet(1);
    sheet.m_pageGeneralMCD.m_strConstraintName = options.GetUniqueConstraintLabel();
    sheet.m_pageGeneralMCD.m_bCheckDomains = options.GetCheckDomains();
    CopyTypesToPage(options, sheet.m_pageTypes);
    if (!RunSheet(*this, sheet, options, [&] {
            options.SetUniqueConstraintLabel(sheet.m_pageGeneralMCD.m_strConstraintName);
            options.SetCheckDomains(sheet.m_pageGeneralMCD.m_bCheckDomains);
        }))
        return;
    WriteTypesBack(options, sheet.m_pageTypes);
}

void CMessageDoc::OnOptionsMLDR()
{
    COptionsMLDR& options = *GetOptionsMLDR();
    CDialogPreferencesModele sheet(3);
    CPageGeneralMLDR& general = sheet.m_pageGeneralMLDR;
    general.m_strTriggerDriver = options.GetTriggerDriver();
    general.m_nAttributeChange = options.GetAttributeChange();
    general.m_nObjectDeletion = options.GetObjectDeletion();
    general.m_bCheckDomains = options.GetCheckDomains();
    general.m_bPrimaryKeyIndex = options.GetPrimaryKeyIndex();
    general.m_bForeignKeyIndex = options.GetForeignKeyIndex();
    CopyTypesToPage(options, sheet.m_pageTypes);
    if (!RunSheet(*this, sheet, options, [&] {
            options.SetTriggerDriver(general.m_strTriggerDriver);
            options.SetAttributeChange(general.m_nAttributeChange);
            options.SetObjectDeletion(general.m_nObjectDeletion);
            options.SetCheckDomains(general.m_bCheckDomains);
            options.SetPrimaryKeyIndex(general.m_bPrimaryKeyIndex);
            options.SetForeignKeyIndex(general.m_bForeignKeyIndex);
        }))
        return;
    WriteTypesBack(options, sheet.m_pageTypes);
    options.SaveAsDefaults();
}

void CMessageDoc::OnOptionsMGA()
{
    COptionsMGA& options = *GetOptionsMGA();
    CDialogPreferencesModele sheet(4);
    sheet.m_pageDisplayMGA.m_bConfirmActivityLinks = options.GetConfirmActivityLinks();
    if (!RunSheet(*this, sheet, options,
                  [&] { options.SetConfirmActivityLinks(sheet.m_pageDisplayMGA.m_bConfirmActivityLinks); }))
        return;
    options.SaveAsDefaults();
}
