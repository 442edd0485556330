#include "dialogs/WindowTransformDialogHost.h"

#include "dialogs/DialogAssistantReferences.h"
#include "dialogs/DialogGenerationMLD.h"
#include "records/TransformationMCDMLD.h"

#include <algorithm>

BOOL CWindowTransformDialogHost::EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                                   const CString& checkProfileName)
{
    CDialogGenerationMLD dialog(parent);
    dialog.m_bKeepChanges = options.keepChanges;
    dialog.m_bShowHistoryTables = options.showHistoryTables;
    dialog.m_bComposedProperties = options.generateComposedProperties;
    dialog.m_bLinkRoles = options.generateLinkRoles;
    dialog.m_bTableForCardinality = options.tableForOptionalLinks;
    dialog.m_bUpdateFreeTexts = options.updateFreeTexts;
    dialog.m_bUseLogicalNames = options.useLogicalNames;
    dialog.m_strDatingAttributeName = options.datingAttributeName;
    dialog.m_strDestination = options.targetPath;
    dialog.m_bTransformInformations = options.transformInformations;
    dialog.m_bTransformRules = options.transformRules;
    dialog.m_bAttributePrefixes = options.attributePrefixes;
    dialog.m_bTransformExternalViews = options.transformExternalViews;
    dialog.m_bRelationCodeInForeignKeys = options.relationCodeInForeignKeys;
    dialog.m_bSearchByCodes = options.searchByName ? 0 : 1;
    dialog.m_dwIndexThreshold = options.indexThreshold;
    dialog.m_nMultivaluedThreshold = static_cast<UINT>(std::max(options.multivaluedThreshold, 0));
    dialog.m_strCheckProfileName = checkProfileName;
    // "&Sauf..." edits a copy: the flags reach the options with OK only.
    CWordArray kept;
    kept.Copy(options.updatedCharacteristics);
    dialog.m_pKeptCharacteristics = &kept;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    options.keepChanges = dialog.m_bKeepChanges;
    options.showHistoryTables = dialog.m_bShowHistoryTables;
    options.generateComposedProperties = dialog.m_bComposedProperties;
    options.generateLinkRoles = dialog.m_bLinkRoles;
    options.tableForOptionalLinks = dialog.m_bTableForCardinality;
    options.updateFreeTexts = dialog.m_bUpdateFreeTexts;
    options.useLogicalNames = dialog.m_bUseLogicalNames;
    options.datingAttributeName = dialog.m_strDatingAttributeName;
    options.targetPath = dialog.m_strDestination;
    options.transformInformations = dialog.m_bTransformInformations;
    options.transformRules = dialog.m_bTransformRules;
    options.attributePrefixes = dialog.m_bAttributePrefixes;
    options.transformExternalViews = dialog.m_bTransformExternalViews;
    options.relationCodeInForeignKeys = dialog.m_bRelationCodeInForeignKeys;
    options.searchByName = dialog.m_bSearchByCodes ? 0 : 1;
    options.indexThreshold = dialog.m_dwIndexThreshold;
    options.multivaluedThreshold = static_cast<int>(dialog.m_nMultivaluedThreshold);
    options.updatedCharacteristics.Copy(kept);
    options.checkProfile = dialog.m_pCheckProfile;
    return TRUE;
}

BOOL CWindowTransformDialogHost::AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes)
{
    CDialogAssistantReferences dialog(CDialogAssistantReferences::kLoadAndStore, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    match = dialog.m_nMatch;
    keepCodes = dialog.m_bKeepCodes;
    return TRUE;
}
