#pragma once
// The dialogs of the objects of processing models in the program's own windows: the
// implementation of CProcessingDialogHost the program installs (CWindowDialogHosts).

#include "objects/conceptual/ProcessingDialogHost.h"

class CWindowProcessingDialogHost : public CProcessingDialogHost {
public:
    BOOL AskNewSubModel(CMessageDoc* document, CString& name, CString& modelType) override;
    BOOL ChooseState(CDiagramState* state, StateChoice& choice) override;
    BOOL ChooseActivityLinkKind(CWnd* parent, BOOL& flow, BOOL& dontShowAgain) override;
    BOOL EditProcessingTemplates(CWnd* parent, CListModelesTraitement& standard, CMessageDoc* current,
                                 BOOL standardEditable, CFile*& lockHolder) override;
    BOOL ChooseDecomposition(CWnd* parent, CMessageDoc* document, CFigure* figure,
                             DecompositionChoice& choice) override;
    INT_PTR EditDataViewActions(CWnd* parent, CMessageObject* link) override;
    INT_PTR EditEmissionConditions(CWnd* parent, CMessageObject* activity, CString& name, BOOL stayOpen) override;
};
