#pragma once
// The model's questions answered in the program's own dialogs and sheets:
// one class per host of the model and its services. The program installs
// them all at start-up (CWindowDialogHosts); tests make the one they try.

#include "diagram/DiagramDialogHost.h"
#include "diagram/view/ViewDialogHost.h"
#include "document/DocumentDialogHost.h"
#include "document/LibraryDialogHost.h"
#include "editor/EditorDialogHost.h"
#include "foundation/ObjectDialogHost.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "objects/conceptual/RuleDialogHost.h"
#include "objects/relational/RelationalDialogHost.h"
#include "records/ToolDialogHost.h"
#include "transform/TransformDialogHost.h"

#include <memory>

class CWindowObjectDialogHost : public CObjectDialogHost {
public:
    AssociatedFileChoice ChooseAssociatedFile(CWnd* parent, const CString& title, const CString& filter,
                                              const CString& path, const CString& folder, BOOL image) override;
};

class CWindowToolDialogHost : public CToolDialogHost {
public:
    BOOL AskToolArguments(CWnd* parent, CString& arguments) override;
};

class CWindowConceptualDialogHost : public CConceptualDialogHost {
public:
    void AskPropertiesPaste(const CString& question, int& existing, int& added, BOOL& deleteMissing) override;
    void AskComponentsPaste(const CString& question, int& existing, int& added) override;
    CMessageObject* ChooseObject(const CString& caption, const CString& title, CObList& candidates) override;
    WORD ChooseConstraintType(CWnd* parent) override;
    WORD ChooseInheritanceType(CWnd* parent) override;
    INT_PTR EditExternalViewContent(CWnd* parent, CDiagramState* view, CMessageObject* externalView) override;
    INT_PTR EditExternalViews(CDiagramState* view) override;
    INT_PTR AssociateExternalView(CWnd* parent, CMessageObject* object) override;
    INT_PTR EditDataItems(CWnd* parent, CDiagramState* view, CMessageDoc* document, CMessageObject* owner,
                          CFigure* ownerFigure, const CStringList* namesToSelect, CObList* created) override;
    INT_PTR ChooseStateTypeToFill(CWnd* parent, CDataItem* item, CObList& stateTypes, CObject*& chosen) override;
    BOOL ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models) override;
};

class CWindowRuleDialogHost : public CRuleDialogHost {
public:
    INT_PTR EditRules(CDiagramState* view, const RulesRequest& request) override;
    INT_PTR AssociateRule(CWnd* parent, CMessageObject* rule, CMessageObject* activity, CMessageObject* contextRule,
                          CFigure** resultFigure) override;
    INT_PTR EditRuleDefinition(CWnd* parent, CDiagramState* view, CMessageObject* rule, CFigure* figure,
                               CObList* rules) override;
};

class CWindowProcessingDialogHost : public CProcessingDialogHost {
public:
    BOOL AskNewSubModel(CMessageDoc* document, CString& name, CString& modelType) override;
    BOOL ChooseState(CDiagramState* view, StateChoice& choice) override;
    BOOL ChooseActivityLinkKind(CWnd* parent, BOOL& flow, BOOL& dontShowAgain) override;
    BOOL EditProcessingTemplates(CWnd* parent, CListModelesTraitement& standard, CMessageDoc* current,
                                 BOOL standardEditable, CFile*& lockHolder) override;
    BOOL ChooseDecomposition(CWnd* parent, CMessageDoc* document, CFigure* figure,
                             DecompositionChoice& choice) override;
    INT_PTR EditDataViewActions(CWnd* parent, CMessageObject* link) override;
    INT_PTR EditEmissionConditions(CWnd* parent, CMessageObject* activity, CString& name, BOOL stayOpen) override;
};

class CWindowRelationalDialogHost : public CRelationalDialogHost {
public:
    INT_PTR AskTablePaste(const CString& question, TablePasteChoices& choices) override;
    LONG AskDeleteAttached(CMessageObject* deleted, CObList& attached) override;
    CDataItem* ChooseMergeAttribute(CDataItem* deleted, CObList& candidates) override;
    BOOL AskCopyAttributeDefinition(CWnd* parent, const CString& first, const CString& second, BOOL& all) override;
    BOOL RunSqlViewWizard(CWnd* parent, CVueSQL* view, CFigure* viewFigure, CDiagramState* diagramView) override;
    INT_PTR EditTableDefinition(CWnd* parent, CDiagramState* view, CMessageObject* table, CFigure* tableFigure,
                                int firstTab, const CStringList* namesToSelect) override;
    INT_PTR EditReferenceJoin(CWnd* parent, CMessageObject* parentTable, CMessageObject* childTable,
                              CMessageObject* link) override;
};

class CWindowLibraryDialogHost : public CLibraryDialogHost {
public:
    BOOL EditOptionsMCD(COptionsMCD& options) override;
    BOOL EditOptionsMLDR(COptionsMLDR& options) override;
    BOOL EditOptionsMGA(COptionsMGA& options) override;
    int AskDomainReplace(const CString& domainName) override;
    void EditTypologies(CWnd* parent) override;
    void EditUserTypes(CDiagramState* view) override;
    INT_PTR EditDomainLibrary(CListDomaines& working) override;
};

class CWindowDocumentDialogHost : public CDocumentDialogHost {
public:
    BOOL AskSubscription(BOOL& dontPropose) override;
    BOOL ChooseSubscriptionReference(const CStringList& candidates, WORD typeCode, const CString& objectName,
                                     const CString& targetPath, WORD modelKind, SubscriptionReference& chosen) override;
    BOOL EditDescription(CMessageDoc* document, CVuePartielle* subModel, ModelDescription& description) override;
    BOOL AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password) override;
    int ChooseUnprotection(CWnd* parent) override;
    BOOL AskModelPassword(CWnd* parent, CMessageDoc* document) override;
    BOOL AskFilePassword(CWnd* parent, const CString& path, const CString& storedPassword) override;
    INT_PTR CheckModelLinks(CWnd* parent, CMessageDoc* document, BOOL silent) override;
    void ChangeAuthors(CWnd* parent, CMessageDoc* document) override;
    BOOL ChooseFileToSave(const CString& title, const CString& filter, const CString& extension,
                          const CString& proposed, const CString& folder, CString& path, int& filterIndex) override;
    BOOL ChooseFileToOpen(const CString& title, const CString& filter, CString& path) override;
};

class CWindowDiagramDialogHost : public CDiagramDialogHost {
public:
    BOOL EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure) override;
    BOOL ChooseLibraryIcon(CWnd* parent, CString& category, CString& icon) override;
    BOOL EditAnnotationText(CWnd* parent, CString& text, int captionId) override;
    INT_PTR AskDeleteObjects(CWnd* parent, LONG& choice) override;
    INT_PTR ConfirmDeletion(CWnd* parent, UINT kind, CMessageObject* object, BOOL ignoreDisabled,
                            BOOL& sameChoice) override;
    BOOL ChooseFillPattern(CWnd* parent, const LOGBRUSH* current, LOGBRUSH& chosen) override;
    BOOL ChooseLineStyle(CWnd* parent, const LOGPEN* current, LOGPEN& chosen) override;
    BOOL EditReliefShadow(CWnd* parent, ReliefShadowChoice& choice) override;
    BOOL ChooseKeepAspect(CWnd* parent, BOOL& keep) override;
    BOOL ChooseExitConditionsShown(CWnd* parent, BOOL& shown) override;
    BOOL EditDisplayOptions(CWnd* parent, CMessageDoc* document, int scope) override;
    void ShowModelVolume(CWnd* parent, const ModelVolumeTexts& volumes) override;
};

class CWindowViewDialogHost : public CViewDialogHost {
public:
    CPrintDialog* CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings) override;
    CModelProgress* OpenProgress(CWnd* parent, UINT line1) override;
    INT_PTR ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals) override;
    BOOL EditLayoutOptions(CWnd* parent) override;
};

class CWindowTransformDialogHost : public CTransformDialogHost {
public:
    BOOL EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                    const CString& checkProfileName) override;
    BOOL AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes) override;
};

class CWindowEditorDialogHost : public CEditorDialogHost {
public:
    BOOL EditTabWidth(CWnd* parent, UINT& width) override;
    BOOL EditPageSetup(CWnd* parent, CString& header, CString& footer) override;
};

// Every host above, installed while it lives; each is put back as it was
// when this one goes, if it is still the one installed.
class CWindowDialogHosts {
public:
    CWindowDialogHosts();
    ~CWindowDialogHosts();
    CWindowDialogHosts(const CWindowDialogHosts&) = delete;
    CWindowDialogHosts& operator=(const CWindowDialogHosts&) = delete;

private:
    struct Installed;
    std::unique_ptr<Installed> m_installed;
};
