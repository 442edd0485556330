#include "dialogs/WindowDialogHost.h"
#include "document/MessageDoc.h"

#include "diagram/view/MessageView.h"
#include "dialogs/ArrangementDialogs.h"
#include "dialogs/AssistantVueSQL.h"
#include "dialogs/DeletionDialogs.h"
#include "dialogs/ExternalViewContentLink.h"
#include "objects/conceptual/VueExterne.h"
#include "dialogs/WorkspaceDialogs.h"
#include "controls/StyleDialogs.h"
#include "dialogs/DialogAnnotation.h"
#include "dialogs/DialogGenerationMLD.h"
#include "dialogs/DialogAssistantReferences.h"
#include "dialogs/DialogLiensModele.h"
#include "dialogs/ProtectionDialogs.h"
#include "dialogs/SmallEntryDialogs.h"
#include "dialogs/TypologyDialogs.h"
#include "dialogs/UserTypesDialog.h"
#include "dialogs/VolumeDialog.h"
#include "document/Typologies.h"
#include "controls/DialogOptionsAffichage.h"
#include "dialogs/DialogImpressionModele.h"

#include "dialogs/TextEditorDialogs.h"
#include "dialogs/ToolBoxDialogs.h"

#include "checks/SubscriptionDialogs.h"
#include "controls/DialogAssocierFichier.h"
#include "records/ModelOptions.h"
#include "records/TransformationMCDMLD.h"
#include "controls/DialogPreferences.h"
#include "controls/DialogStylesSymboles.h"
#include "dbgen/DialogListeObjets.h"
#include "dialogs/ConstraintTypeDialogs.h"
#include "dialogs/DialogImportDomaine.h"
#include "dialogs/DialogDescriptionSousModele.h"
#include "dialogs/DialogSuppressionRattaches.h"
#include "dialogs/IconLibraryDialogs.h"
#include "diagram/FrameHost.h"
#include "dialogs/AttributeUpdateDialogs.h"
#include "dialogs/PasteConflictDialogs.h"
#include "dialogs/ProcessingDialogs.h"
#include "dialogs/ProcessingTypesDialogs.h"
#include "dialogs/SubModelDialogs.h"
#include "document/ProcessingTemplates.h"
#include "dialogs/DomainDialogs.h"
#include "dialogs/RulesDialog.h"
#include "objects/conceptual/Regle.h"
#include "dialogs/StateRuleDialogs.h"
#include "dialogs/ReferenceJoinDialogs.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "dialogs/DecompositionDialog.h"
#include "dialogs/ObjectStatesDialogs.h"
#include "dialogs/RuleSheet.h"
#include "dialogs/DataActionsDialog.h"
#include "dialogs/EmissionConditionsDialogs.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Message.h"
#include "foundation/DataItem.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/WinApp.h"
#include "dialogs/ExternalViewAssociationDialog.h"
#include "dialogs/RuleAssociationDialog.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/RegleGestion.h"
#include "dialogs/ExternalViewDialogs.h"
#include "dialogs/AttributeTab.h"
#include "dialogs/TableSheet.h"
#include "diagram/viewers/TableFigure.h"
#include "objects/relational/Table.h"
#include "dialogs/PropertyListDialog.h"
#include "foundation/ConceptualData.h"

#include <algorithm>
#include <functional>
#include <memory>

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

AssociatedFileChoice CWindowDialogHost::ChooseAssociatedFile(CWnd* parent, const CString& title,
                                                             const CString& filter, const CString& path,
                                                             const CString& folder, BOOL image)
{
    CDialogAssocierFichier dialog(TRUE, "DOC", path, OFN_HIDEREADONLY | OFN_ENABLETEMPLATE, filter, parent);
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(CDialogAssocierFichier::IDD);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    dialog.m_bImage = image;
    AssociatedFileChoice choice;
    if (dialog.DoModal() != IDOK)
        return choice;
    if (dialog.m_bDetach) {
        choice.action = AssociatedFileChoice::kDetach;
        return choice;
    }
    choice.action = AssociatedFileChoice::kAttach;
    choice.path = dialog.GetPathName();
    choice.image = dialog.m_bImage;
    choice.view = dialog.m_bView;
    return choice;
}

INT_PTR CWindowDialogHost::AskTablePaste(const CString& question, TablePasteChoices& choices)
{
    CDialogCollerTable dialog;
    dialog.m_strQuestion = question;
    dialog.m_bAddAttributes = choices.addAttributes;
    dialog.m_bReplaceAttributes = choices.replaceAttributes;
    dialog.m_bReplaceKey = choices.replaceKey;
    dialog.m_bAddIndexes = choices.addIndexes;
    dialog.m_bModifyIndexes = choices.modifyIndexes;
    dialog.m_bDeleteMissing = choices.deleteMissing;
    const INT_PTR answer = dialog.DoModal();
    choices = {dialog.m_bAddAttributes, dialog.m_bReplaceAttributes, dialog.m_bReplaceKey,
               dialog.m_bAddIndexes,    dialog.m_bModifyIndexes,     dialog.m_bDeleteMissing};
    return answer;
}

void CWindowDialogHost::AskPropertiesPaste(const CString& question, int& existing, int& added, BOOL& deleteMissing)
{
    CDialogCollerProprietes dialog;
    dialog.m_strQuestion = question;
    dialog.m_nExisting = existing;
    dialog.m_nNew = added;
    dialog.m_bDeleteMissing = deleteMissing;
    dialog.DoModal();
    existing = dialog.m_nExisting;
    added = dialog.m_nNew;
    deleteMissing = dialog.m_bDeleteMissing;
}

void CWindowDialogHost::AskComponentsPaste(const CString& question, int& existing, int& added)
{
    CDialogCollerInformations dialog;
    dialog.m_strQuestion = question;
    dialog.m_nExisting = existing;
    dialog.m_nNew = added;
    dialog.DoModal();
    existing = dialog.m_nExisting;
    added = dialog.m_nNew;
}

CMessageObject* CWindowDialogHost::ChooseObject(const CString& caption, const CString& title, CObList& candidates)
{
    CDialogListeObjets dialog;
    dialog.m_strCaption = caption;
    dialog.m_strTitle = title;
    dialog.m_objects.AddTail(&candidates);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.m_pChosen;
}

LONG CWindowDialogHost::AskDeleteAttached(CMessageObject* deleted, CObList& attached)
{
    CDialogSuppressionRattaches dialog(deleted);
    dialog.m_attached.AddTail(&attached);
    dialog.DoModal();
    return dialog.m_nAnswer;
}

CDataItem* CWindowDialogHost::ChooseMergeAttribute(CDataItem* deleted, CObList& candidates)
{
    CDialogFusionAttributs dialog(deleted, &candidates);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.m_pChosen;
}

BOOL CWindowDialogHost::AskCopyAttributeDefinition(CWnd* parent, const CString& first, const CString& second,
                                                   BOOL& all)
{
    CDialogModificationAttribut question(parent);
    question.m_strFirst = first;
    question.m_strSecond = second;
    if (question.DoModal() != IDOK)
        return FALSE;
    all = question.m_bAll != 0;
    return TRUE;
}

BOOL CWindowDialogHost::EditOptionsMCD(COptionsMCD& options)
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

BOOL CWindowDialogHost::EditOptionsMLDR(COptionsMLDR& options)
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

BOOL CWindowDialogHost::EditOptionsMGA(COptionsMGA& options)
{
    CDialogPreferencesMGA sheet;
    COngletPrefAffichageMGA& display = sheet.m_ongletAffichage;
    display.m_bConfirmActivityLinks = options.GetConfirmActivityLinks();
    return RunSheet(sheet, options, [&] { options.SetConfirmActivityLinks(display.m_bConfirmActivityLinks); });
}

BOOL CWindowDialogHost::AskSubscription(BOOL& dontPropose)
{
    CDialogConfirmationAbonnement dialog;
    const BOOL subscribe = dialog.DoModal() == IDOK;
    dontPropose = dialog.m_bDontPropose;
    return subscribe;
}

BOOL CWindowDialogHost::ChooseSubscriptionReference(const CStringList& candidates, WORD typeCode,
                                                    const CString& objectName, const CString& targetPath,
                                                    WORD modelKind, SubscriptionReference& chosen)
{
    CDialogAbonnement dialog;
    for (POSITION pos = candidates.GetHeadPosition(); pos;)
        dialog.m_candidates.AddTail(candidates.GetNext(pos));
    dialog.m_wTypeCode = typeCode;
    dialog.m_strObjectName = objectName;
    dialog.m_strTargetPath = targetPath;
    dialog.m_wModelKind = modelKind;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = {dialog.m_strResultPath, dialog.m_lResultObjectId, dialog.m_dwResultModelKey};
    return TRUE;
}

BOOL CWindowDialogHost::EditDescription(CMessageDoc* document, CVuePartielle* subModel,
                                        ModelDescription& description)
{
    CDialogDescriptionSousModele dialog(document, subModel);
    dialog.m_strPath = description.path;
    dialog.m_strModelType = description.modelType;
    dialog.m_bNew = description.isNew;
    dialog.m_strModified = CDialogDescriptionSousModele::FormatDate(description.modified);
    dialog.m_strCreated = CDialogDescriptionSousModele::FormatDate(description.created);
    dialog.m_strVersion = description.version;
    dialog.m_strLabel = description.label;
    dialog.m_strAuthor = description.author;
    dialog.m_strName = description.name;
    dialog.m_strProject = description.project;
    dialog.m_strAnnotation = description.annotation;
    dialog.m_strNotes = description.notes;
    dialog.m_strDocument = description.document;
    dialog.m_strFormerName = dialog.m_strName;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    description.version = dialog.m_strVersion;
    description.label = dialog.m_strLabel;
    description.author = dialog.m_strAuthor;
    description.name = dialog.m_strName;
    description.project = dialog.m_strProject;
    description.annotation = dialog.m_strAnnotation;
    description.notes = dialog.m_strNotes;
    description.document = dialog.m_strDocument;
    return TRUE;
}

WORD CWindowDialogHost::ChooseConstraintType(CWnd* parent)
{
    CDialogTypeNouvelleContrainte dialog(parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    return dialog.m_wTypeCode;
}

WORD CWindowDialogHost::ChooseInheritanceType(CWnd* parent)
{
    CDialogTypeHeritage dialog(parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    return dialog.m_wTypeCode;
}

int CWindowDialogHost::AskDomainReplace(const CString& domainName)
{
    CDialogImportDomaine question(AfxGetMainWnd());
    question.m_strDomainName = domainName;
    return static_cast<int>(question.DoModal());
}

BOOL CWindowDialogHost::EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure)
{
    CDialogStylesSymboles sheet(styles, modelKind, figure, AfxGetMainWnd());
    if (sheet.DoModal() != IDOK)
        return FALSE;
    styles.CopyValuesFrom(sheet.GetStyles());
    return TRUE;
}

// --- Sub-model creation -------------------------------------------------------------------------

BOOL CWindowDialogHost::AskNewSubModel(CMessageDoc* document, CString& name, CString& modelType)
{
    CDialogNouveauSousModele dialog(document, modelType, AfxGetMainWnd());
    dialog.m_strName = name;
    if (dialog.DoModal() != IDOK || !dialog.m_pChosen)
        return FALSE;
    name = dialog.m_strName;
    modelType = dialog.m_pChosen->GetName();
    return TRUE;
}

// --- External tools

// --- Free icons ----------------------------------------------------------------------------------

BOOL CWindowDialogHost::ChooseLibraryIcon(CWnd* parent, CString& category, CString& icon)
{
    CFrameHost* frame = GetFrameHost();
    CBibliothequeIcones* library = frame ? frame->GetIconLibrary() : nullptr;
    if (!library)
        return FALSE;
    CDialogBibliothequeIcones choose(*library, parent ? parent : AfxGetMainWnd());
    choose.m_strCategoryName = category;
    choose.m_strIconName = icon;
    if (choose.DoModal() != IDOK)
        return FALSE;
    category = choose.m_strCategoryName;
    icon = choose.m_strIconName;
    return TRUE;
}

// --- Automatic layout ---------------------------------------------------------------------

namespace {

// The workspace's progress dialog behind the model's progress interface.
class CProgressWindow : public CModelProgress {
public:
    CProgressWindow(CWnd* parent, UINT line1) : m_dialog(parent, line1) {}
    void SetLine(int line, const CString& text) override
    {
        if (line < 0 || line >= 4)
            return;
        m_dialog.m_strLines[static_cast<size_t>(line)] = text;
        if (m_dialog.GetSafeHwnd())
            m_dialog.SetDlgItemText(static_cast<int>(ProgressDialog::IDC_LINE1) + line, text);
    }

private:
    ProgressDialog m_dialog;
};

} // namespace

CModelProgress* CWindowDialogHost::OpenProgress(CWnd* parent, UINT line1)
{
    return new CProgressWindow(parent, line1);
}

INT_PTR CWindowDialogHost::ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals)
{
    // Without its pictures the wizard is not shown: the layout does not run.
    std::unique_ptr<CDialogArrangementSousModeles> wizard;
    try {
        wizard = std::make_unique<CDialogArrangementSousModeles>(mode, proposals, view, view);
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    return wizard->DoModal();
}

BOOL CWindowDialogHost::EditLayoutOptions(CWnd* parent)
{
    CDialogArrangementAuto dialog(parent);
    return dialog.DoModal() == IDOK;
}

BOOL CWindowDialogHost::AskToolArguments(CWnd* parent, CString& arguments)
{
    CDialogSaisieArguments dialog(parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    arguments = dialog.m_strArguments;
    return TRUE;
}

BOOL CWindowDialogHost::EditAnnotationText(CWnd* parent, CString& text, int captionId)
{
    // Without its pictures the dialog is not shown: the text stays as it was.
    std::unique_ptr<CDialogAnnotation> made;
    try {
        made = std::make_unique<CDialogAnnotation>(parent);
    } catch (const CResourceException&) {
        return FALSE;
    }
    CDialogAnnotation& dialog = *made;
    dialog.SetText(text);
    dialog.SetCaptionId(captionId);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetText(text);
    return TRUE;
}

BOOL CWindowDialogHost::RunSqlViewWizard(CWnd* parent, CVueSQL* view, CFigure* viewFigure, CMessageView* diagramView)
{
    if (!view)
        return FALSE;
    // Without its pictures the wizard is not shown: the view stays as it was.
    std::unique_ptr<CAssistantVueSQL> wizard;
    try {
        wizard = std::make_unique<CAssistantVueSQL>(view->GetDocument(), view, viewFigure, diagramView,
                                                    parent ? parent : AfxGetMainWnd());
    } catch (const CResourceException&) {
        return FALSE;
    }
    return wizard->DoModal() == IDOK;
}

INT_PTR CWindowDialogHost::AskDeleteObjects(CWnd* parent, LONG& choice)
{
    CDialogSuppressionObjets dialog(parent);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        choice = dialog.m_nChoice;
    return result == IDOK ? IDOK : IDCANCEL;
}

INT_PTR CWindowDialogHost::ConfirmDeletion(CWnd* parent, UINT kind, CMessageObject* object, BOOL ignoreDisabled,
                                           BOOL& sameChoice)
{
    CDialogConfirmerSuppression dialog(kind == kConfirmDelete ? CDialogConfirmerSuppression::IDD_DELETE
                                                              : CDialogConfirmerSuppression::IDD_REMOVE,
                                       object, ignoreDisabled, parent);
    const INT_PTR answer = dialog.DoModal();
    sameChoice = dialog.m_bSameChoice;
    if (answer == kDeleteObject || answer == kRemoveFigure || answer == kIgnoreObject)
        return answer;
    return IDCANCEL;
}

CPrintDialog* CWindowDialogHost::CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings)
{
    return new CDialogImpressionModele(view, &settings);
}

// --- Diagram view commands ------------------------------------------------------------------

BOOL CWindowDialogHost::ChooseFillPattern(CWnd* parent, const LOGBRUSH* current, LOGBRUSH& chosen)
{
    CDialogSelectionMotif dialog(parent);
    if (current)
        dialog.SetBrush(*current);
    if (dialog.DoModal() != IDOK || dialog.GetSelectedCell() < 0)
        return FALSE;
    chosen.lbStyle = dialog.GetBrush().lbStyle;
    chosen.lbHatch = dialog.GetBrush().lbHatch;
    return TRUE;
}

BOOL CWindowDialogHost::ChooseLineStyle(CWnd* parent, const LOGPEN* current, LOGPEN& chosen)
{
    CDialogStyleTrait dialog(parent);
    dialog.SetPen(current);
    if (dialog.DoModal() != IDOK || dialog.GetSelectedSample() < 0)
        return FALSE;
    chosen.lopnStyle = dialog.GetPen().lopnStyle;
    chosen.lopnWidth = dialog.GetPen().lopnWidth;
    return TRUE;
}

BOOL CWindowDialogHost::EditReliefShadow(CWnd* parent, ReliefShadowChoice& choice)
{
    CDialogReliefOmbrage dialog(parent);
    dialog.m_bShadowAllowed = choice.shadowAllowed;
    dialog.m_nShadow = choice.shadowMixed ? 2 : choice.shadow;
    dialog.m_bShadowMixed = choice.shadowMixed;
    dialog.m_bReliefAllowed = choice.reliefAllowed;
    dialog.m_nRelief = choice.relief;
    dialog.m_bReliefMixed = choice.reliefMixed;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // A shadow left mixed keeps each figure's own.
    choice.shadowMixed = dialog.m_nShadow == 2;
    choice.shadow = dialog.m_nShadow == 1 ? 1 : 0;
    choice.relief = dialog.m_nRelief;
    return TRUE;
}

BOOL CWindowDialogHost::ChooseKeepAspect(CWnd* parent, BOOL& keep)
{
    CDialogConserverAspect dialog(parent);
    dialog.m_bKeep = keep;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    keep = dialog.m_bKeep;
    return TRUE;
}

BOOL CWindowDialogHost::ChooseExitConditionsShown(CWnd* parent, BOOL& shown)
{
    CDialogConditionsSortie dialog(parent);
    dialog.m_nShown = shown ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    shown = dialog.m_nShown == 1;
    return TRUE;
}

BOOL CWindowDialogHost::EditDisplayOptions(CWnd* parent, CMessageDoc* document, int scope)
{
    CDialogOptionsAffichage dialog(document, scope, parent);
    return dialog.DoModal() == IDOK;
}

BOOL CWindowDialogHost::AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password)
{
    CDialogProtegerModele dialog(modelName, parent);
    const BOOL ok = dialog.DoModal() == IDOK;
    if (ok)
        password = dialog.m_strPassword;
    // The typed text lives no longer than needed.
    dialog.m_strPassword.Empty();
    dialog.m_strConfirmation.Empty();
    return ok;
}

int CWindowDialogHost::ChooseUnprotection(CWnd* parent)
{
    CDialogTypeDeprotection dialog(parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    return dialog.m_nForGood ? 2 : 1;
}

BOOL CWindowDialogHost::AskModelPassword(CWnd* parent, CMessageDoc* document)
{
    CDialogDeprotegerModele dialog(CDialogDeprotegerModele::kModel, document, parent);
    const BOOL ok = dialog.DoModal() == IDOK;
    dialog.m_strPassword.Empty();
    return ok;
}

void CWindowDialogHost::ShowModelVolume(CWnd* parent, const ModelVolumeTexts& volumes)
{
    CDialogVolumeModele dialog(volumes.tablesOnly ? CDialogVolumeModele::kLogical : CDialogVolumeModele::kConceptual,
                               parent);
    dialog.m_strFirstEstimated = volumes.firstEstimated;
    dialog.m_strFirstComputed = volumes.firstComputed;
    dialog.m_strSecondEstimated = volumes.secondEstimated;
    dialog.m_strSecondComputed = volumes.secondComputed;
    dialog.m_strTotalEstimated = volumes.totalEstimated;
    dialog.m_strTotalComputed = volumes.totalComputed;
    dialog.DoModal();
}

void CWindowDialogHost::EditTypologies(CWnd* parent)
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

BOOL CWindowDialogHost::AskFilePassword(CWnd* parent, const CString& path, const CString& storedPassword)
{
    CDialogDeprotection dialog(parent);
    dialog.m_strPath = path;
    dialog.m_strProtectionPassword = storedPassword;
    return dialog.DoModal() == IDOK;
}

BOOL CWindowDialogHost::EditTabWidth(CWnd* parent, UINT& width)
{
    CDialogTabulation dialog(parent);
    dialog.m_nTabWidth = width;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    width = dialog.m_nTabWidth;
    return TRUE;
}

BOOL CWindowDialogHost::EditPageSetup(CWnd* parent, CString& header, CString& footer)
{
    CDialogConfigurationPage dialog(parent);
    dialog.m_strHeader = header;
    dialog.m_strFooter = footer;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    header = dialog.m_strHeader;
    footer = dialog.m_strFooter;
    return TRUE;
}

INT_PTR CWindowDialogHost::CheckModelLinks(CWnd* parent, CMessageDoc* document, BOOL silent)
{
    CDialogLiensModele dialog(CDialogLiensModele::kAll, silent, parent, document);
    return dialog.VerifyLinks();
}

void CWindowDialogHost::ChangeAuthors(CWnd* parent, CMessageDoc* document)
{
    CDialogChangementAuteur dialog(document, parent);
    dialog.DoModal();
}

BOOL CWindowDialogHost::EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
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

INT_PTR CWindowDialogHost::EditExternalViewContent(CWnd* parent, CMessageView* view, CMessageObject* externalView)
{
    return RunExternalViewContent(parent, view, DYNAMIC_DOWNCAST(CVueExterne, externalView));
}
BOOL CWindowDialogHost::AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes)
{
    CDialogAssistantReferences dialog(CDialogAssistantReferences::kLoadAndStore, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    match = dialog.m_nMatch;
    keepCodes = dialog.m_bKeepCodes;
    return TRUE;
}

INT_PTR CWindowDialogHost::EditDomainLibrary(CListDomaines& working)
{
    CDialogGestionDomaines dialog(working);
    return dialog.DoModal();
}

INT_PTR CWindowDialogHost::EditRules(CMessageView* view, const RulesRequest& request)
{
    CDialogRegles dialog(view);
    if (request.object) {
        dialog.m_nFilter = CRuleListBox::kUsing;
        dialog.m_pFilterObject = request.object;
        dialog.m_wObjectType = request.object->GetTypeCode();
    }
    dialog.m_bTriggers = request.triggers;
    dialog.m_bCheckConstraints = request.checkConstraints;
    dialog.m_pSelectRule = dynamic_cast<CRegle*>(request.selected);
    return dialog.DoModal();
}

BOOL CWindowDialogHost::ChooseState(CMessageView* view, StateChoice& choice)
{
    CDialogChoixEtat dialog(view, view);
    dialog.m_strObject = choice.object;
    dialog.m_strStateType = choice.stateType;
    dialog.m_strState = choice.state;
    dialog.m_strDescription = choice.description;
    dialog.m_nObjectKind = choice.objectKind;
    dialog.m_bAllowExisting = choice.allowExisting;
    dialog.m_bShowType = choice.showType;
    dialog.m_bShowDescription = choice.showDescription;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.object = dialog.m_strObject;
    choice.stateType = dialog.m_strStateType;
    choice.state = dialog.m_strState;
    choice.description = dialog.m_strDescription;
    choice.objectKind = dialog.m_nObjectKind;
    choice.showType = dialog.m_bShowType;
    choice.showDescription = dialog.m_bShowDescription;
    choice.found = dialog.m_pFound;
    return TRUE;
}

// --- External views -------------------------------------------------------------------------------

INT_PTR CWindowDialogHost::EditExternalViews(CMessageView* view)
{
    CDialogVuesExternes dialog(view, view);
    return dialog.DoModal();
}

INT_PTR CWindowDialogHost::AssociateExternalView(CWnd* parent, CMessageObject* object)
{
    CDialogAssociationVueExterne dialog(object, parent);
    return dialog.DoModal();
}

BOOL CWindowDialogHost::ChooseActivityLinkKind(CWnd* parent, BOOL& flow, BOOL& dontShowAgain)
{
    CDialogTraceLien dialog(parent);
    dialog.m_nChoice = flow ? CDialogTraceLien::kFlow : CDialogTraceLien::kChaining;
    dialog.m_bDontShowAgain = dontShowAgain ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    flow = dialog.m_nChoice == CDialogTraceLien::kFlow;
    dontShowAgain = dialog.m_bDontShowAgain != 0;
    return TRUE;
}

BOOL CWindowDialogHost::EditProcessingTemplates(CWnd* parent, CListModelesTraitement& standard, CMessageDoc* current,
                                                BOOL standardEditable, CFile*& lockHolder)
{
    CDialogParametrageModelesTraitement dialog(standard, current, standardEditable, lockHolder, parent);
    dialog.DoModal();
    lockHolder = dialog.GetLockHolder();
    if (current && dialog.IsCurrentChanged())
        current->SetModifiedFlag();
    return dialog.IsStandardChanged();
}

INT_PTR CWindowDialogHost::EditTableDefinition(CWnd* parent, CMessageView* view, CMessageObject* table,
                                               CFigure* tableFigure, int firstTab, const CStringList* namesToSelect)
{
    auto* edited = DYNAMIC_DOWNCAST(CTable, table);
    if (!edited)
        return IDCANCEL;
    // Without its pictures the sheet is not shown: the table stays as it was.
    std::unique_ptr<CMainDialogAttribut> sheet;
    try {
        sheet = std::make_unique<CMainDialogAttribut>(edited, DYNAMIC_DOWNCAST(CViewerTable, tableFigure), view,
                                                      firstTab, parent ? parent : AfxGetMainWnd());
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    // The names given are selected on the attribute tab each time it is shown.
    if (auto* tab = DYNAMIC_DOWNCAST(COngletAttribut, sheet->GetTab(CMainDialogAttribut::kAttributeTab));
        tab && namesToSelect)
        for (POSITION pos = namesToSelect->GetHeadPosition(); pos;)
            tab->m_namesToSelect.AddTail(namesToSelect->GetNext(pos));
    return sheet->DoModal();
}

INT_PTR CWindowDialogHost::EditReferenceJoin(CWnd* parent, CMessageObject* parentTable, CMessageObject* childTable,
                                             CMessageObject* link)
{
    auto* reference = DYNAMIC_DOWNCAST(CPatteCle, link);
    if (!reference)
        return IDCANCEL;
    CDialogJointureReference dialog(DYNAMIC_DOWNCAST(CTable, parentTable), DYNAMIC_DOWNCAST(CTable, childTable),
                                    reference, parent);
    return dialog.DoModal();
}

void CWindowDialogHost::EditUserTypes(CMessageView* view)
{
    CDialogTypesUtilisateur dialog(view, FALSE, view);
    dialog.DoModal();
}

INT_PTR CWindowDialogHost::AssociateRule(CWnd* parent, CMessageObject* rule, CMessageObject* activity,
                                         CMessageObject* contextRule, CFigure** resultFigure)
{
    CDialogAssociationRegle dialog(parent);
    dialog.m_pRule = DYNAMIC_DOWNCAST(CRegleGestion, rule);
    dialog.m_pActivity = DYNAMIC_DOWNCAST(CActivite, activity);
    dialog.m_pContextRule = DYNAMIC_DOWNCAST(CRegleGestion, contextRule);
    const INT_PTR answer = dialog.DoModal();
    if (resultFigure)
        *resultFigure = answer == IDOK ? dialog.m_pResultFigure : nullptr;
    return answer;
}

INT_PTR CWindowDialogHost::EditDataItems(CWnd* parent, CMessageView* view, CMessageDoc* document,
                                         CMessageObject* owner, CFigure* ownerFigure,
                                         const CStringList* namesToSelect, CObList* created)
{
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner);
    if (owner && !data)
        return IDCANCEL;
    // Without its pictures the dialog is not shown: the model stays as it was.
    std::unique_ptr<CDialogProprietes> dialog;
    try {
        dialog = std::make_unique<CDialogProprietes>(view, parent ? parent : AfxGetMainWnd(), document);
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    dialog->SetOwner(data, ownerFigure);
    if (namesToSelect)
        dialog->m_namesToSelect.AddTail(const_cast<CStringList*>(namesToSelect));
    const INT_PTR answer = dialog->DoModal();
    if (created)
        created->AddTail(&dialog->m_createdItems);
    return answer;
}

INT_PTR CWindowDialogHost::ChooseStateTypeToFill(CWnd* parent, CDataItem* item, CObList& stateTypes,
                                                 CObject*& chosen)
{
    chosen = nullptr;
    CDialogCreationEtats dialog(CDialogCreationEtats::kOneStateType, parent);
    dialog.m_pObject = item;
    dialog.m_entries.AddTail(&stateTypes);
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    if (!dialog.m_result.IsEmpty())
        chosen = dialog.m_result.GetHead();
    return IDOK;
}

BOOL CWindowDialogHost::ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models)
{
    CDialogMiseAJourEtats dialog(object, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    models.AddTail(&dialog.m_result);
    return TRUE;
}

BOOL CWindowDialogHost::ChooseDecomposition(CWnd* parent, CMessageDoc* document, CFigure* figure,
                                            DecompositionChoice& choice)
{
    CDialogDecomposition dialog(document, figure, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.target = dialog.m_pTarget;
    choice.modelType = dialog.m_pChosenType ? dialog.m_pChosenType->GetName() : CString();
    choice.subModelName = dialog.m_strProposedName;
    choice.existing = dialog.m_pExistingSubModel;
    choice.activities.RemoveAll();
    choice.activities.AddTail(&dialog.m_activities);
    return TRUE;
}

INT_PTR CWindowDialogHost::EditRuleDefinition(CWnd* parent, CMessageView* view, CMessageObject* rule, CFigure* figure,
                                              CObList* rules)
{
    return RunRuleDefinitionSheet(parent, view, DYNAMIC_DOWNCAST(CRegleGestion, rule), figure, rules, 0, nullptr);
}

INT_PTR CWindowDialogHost::EditDataViewActions(CWnd* parent, CMessageObject* link)
{
    auto* dataViewLink = DYNAMIC_DOWNCAST(CPatteSousSchema, link);
    if (!dataViewLink)
        return IDCANCEL;
    CDialogActionsVueDonnees dialog(dataViewLink, parent);
    return dialog.IsSynchronised() ? dialog.DoModal() : IDCANCEL;
}

INT_PTR CWindowDialogHost::EditEmissionConditions(CWnd* parent, CMessageObject* activity, CString& name,
                                                  BOOL stayOpen)
{
    auto* owner = DYNAMIC_DOWNCAST(CActivite, activity);
    if (!owner)
        return IDCANCEL;
    CDialogConditionsEmission dialog(owner, name, GetFirstDiagramView(owner->GetDocument()), parent);
    dialog.m_bStayOpen = stayOpen;
    const INT_PTR answer = dialog.DoModal();
    if (answer == IDOK)
        name = dialog.m_strName;
    return answer;
}
