#pragma once
// CWindowDialogHost: the model's questions answered in the program's own
// dialogs and sheets. The program installs one at start-up
// (SetModelDialogHost).

#include "foundation/ModelDialogHost.h"

class CWindowDialogHost : public CModelDialogHost {
public:
    AssociatedFileChoice ChooseAssociatedFile(CWnd* parent, const CString& title, const CString& filter,
                                              const CString& path, const CString& folder, BOOL image) override;
    INT_PTR AskTablePaste(const CString& question, TablePasteChoices& choices) override;
    void AskPropertiesPaste(const CString& question, int& existing, int& added, BOOL& deleteMissing) override;
    void AskComponentsPaste(const CString& question, int& existing, int& added) override;
    CMessageObject* ChooseObject(const CString& caption, const CString& title, CObList& candidates) override;
    LONG AskDeleteAttached(CMessageObject* deleted, CObList& attached) override;
    CDataItem* ChooseMergeAttribute(CDataItem* deleted, CObList& candidates) override;
    BOOL AskCopyAttributeDefinition(CWnd* parent, const CString& first, const CString& second, BOOL& all) override;
    BOOL EditOptionsMCD(COptionsMCD& options) override;
    BOOL EditOptionsMLDR(COptionsMLDR& options) override;
    BOOL EditOptionsMGA(COptionsMGA& options) override;
    BOOL AskSubscription(BOOL& dontPropose) override;
    BOOL ChooseSubscriptionReference(const CStringList& candidates, WORD typeCode, const CString& objectName,
                                     const CString& targetPath, WORD modelKind, SubscriptionReference& chosen) override;
    BOOL EditDescription(CMessageDoc* document, CVuePartielle* subModel, ModelDescription& description) override;
    WORD ChooseConstraintType(CWnd* parent) override;
    WORD ChooseInheritanceType(CWnd* parent) override;
    int AskDomainReplace(const CString& domainName) override;
    BOOL EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure) override;
    // --- Sub-model creation
    BOOL AskNewSubModel(CMessageDoc* document, CString& name, CString& modelType) override;

    // --- Free icons
    BOOL ChooseLibraryIcon(CWnd* parent, CString& category, CString& icon) override;
    // --- Diagram figures, deletion and printing
    BOOL EditAnnotationText(CWnd* parent, CString& text, int captionId) override;
    INT_PTR AskDeleteObjects(CWnd* parent, LONG& choice) override;
    INT_PTR ConfirmDeletion(CWnd* parent, UINT kind, CMessageObject* object, BOOL ignoreDisabled,
                            BOOL& sameChoice) override;
    CPrintDialog* CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings) override;

    // --- SQL views
    BOOL RunSqlViewWizard(CWnd* parent, CVueSQL* view, CFigure* viewFigure, CMessageView* diagramView) override;
    // --- Automatic layout
    CModelProgress* OpenProgress(CWnd* parent, UINT line1) override;
    INT_PTR ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals) override;
    BOOL EditLayoutOptions(CWnd* parent) override;

    // --- Diagram view commands
    BOOL ChooseFillPattern(CWnd* parent, const LOGBRUSH* current, LOGBRUSH& chosen) override;
    BOOL ChooseLineStyle(CWnd* parent, const LOGPEN* current, LOGPEN& chosen) override;
    BOOL EditReliefShadow(CWnd* parent, ReliefShadowChoice& choice) override;
    BOOL ChooseKeepAspect(CWnd* parent, BOOL& keep) override;
    BOOL ChooseExitConditionsShown(CWnd* parent, BOOL& shown) override;
    BOOL EditDisplayOptions(CWnd* parent, CMessageDoc* document, int scope) override;
    BOOL AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password) override;
    int ChooseUnprotection(CWnd* parent) override;
    BOOL AskModelPassword(CWnd* parent, CMessageDoc* document) override;
    void ShowModelVolume(CWnd* parent, const ModelVolumeTexts& volumes) override;
    void EditTypologies(CWnd* parent) override;

    // --- External tools
    BOOL AskToolArguments(CWnd* parent, CString& arguments) override;

    // --- Protected files at their opening
    BOOL AskFilePassword(CWnd* parent, const CString& path, const CString& storedPassword) override;

    // --- Text editor
    BOOL EditTabWidth(CWnd* parent, UINT& width) override;
    BOOL EditPageSetup(CWnd* parent, CString& header, CString& footer) override;

    // --- Links to files
    INT_PTR CheckModelLinks(CWnd* parent, CMessageDoc* document, BOOL silent) override;

    // --- Authors
    void ChangeAuthors(CWnd* parent, CMessageDoc* document) override;

    // --- Generation of a logical model
    BOOL EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                    const CString& checkProfileName) override;
    // --- External views
    INT_PTR EditExternalViewContent(CWnd* parent, CMessageView* view, CMessageObject* externalView) override;
    // --- Rebuild of referential links
    BOOL AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes) override;

    // --- States of processing models
    BOOL ChooseState(CMessageView* view, StateChoice& choice) override;
    void EditUserTypes(CMessageView* view) override;

    // --- Domain library
    INT_PTR EditDomainLibrary(CListDomaines& working) override;

    // --- External views
    INT_PTR EditExternalViews(CMessageView* view) override;
    INT_PTR AssociateExternalView(CWnd* parent, CMessageObject* object) override;
    // --- Links between activities
    BOOL ChooseActivityLinkKind(CWnd* parent, BOOL& flow, BOOL& dontShowAgain) override;
    // --- Processing-model types
    BOOL EditProcessingTemplates(CWnd* parent, CListModelesTraitement& standard, CMessageDoc* current,
                                 BOOL standardEditable, CFile*& lockHolder) override;
    // --- Table definition
    INT_PTR EditTableDefinition(CWnd* parent, CMessageView* view, CMessageObject* table, CFigure* tableFigure,
                                int firstTab, const CStringList* namesToSelect) override;
    // --- Reference joins of logical models
    INT_PTR EditReferenceJoin(CWnd* parent, CMessageObject* parentTable, CMessageObject* childTable,
                              CMessageObject* link) override;
    INT_PTR EditRules(CMessageView* view, const RulesRequest& request) override;
    INT_PTR AssociateRule(CWnd* parent, CMessageObject* rule, CMessageObject* activity, CMessageObject* contextRule,
                          CFigure** resultFigure) override;
    // --- Properties and informations
    INT_PTR EditDataItems(CWnd* parent, CMessageView* view, CMessageDoc* document, CMessageObject* owner,
                          CFigure* ownerFigure, const CStringList* namesToSelect, CObList* created) override;
    // --- States of data objects
    INT_PTR ChooseStateTypeToFill(CWnd* parent, CDataItem* item, CObList& stateTypes, CObject*& chosen) override;
    BOOL ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models) override;
    // --- Decomposition of activities and domains
    BOOL ChooseDecomposition(CWnd* parent, CMessageDoc* document, CFigure* figure,
                             DecompositionChoice& choice) override;
    // --- Rule definition
    INT_PTR EditRuleDefinition(CWnd* parent, CMessageView* view, CMessageObject* rule, CFigure* figure,
                               CObList* rules) override;
    INT_PTR EditDataViewActions(CWnd* parent, CMessageObject* link) override;
    INT_PTR EditEmissionConditions(CWnd* parent, CMessageObject* activity, CString& name, BOOL stayOpen) override;

    // --- File dialogs
    BOOL ChooseFileToSave(const CString& title, const CString& filter, const CString& extension,
                          const CString& proposed, const CString& folder, CString& path, int& filterIndex) override;
    BOOL ChooseFileToOpen(const CString& title, const CString& filter, CString& path) override;
};
