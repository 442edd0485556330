/*
 * Lets code that knows only the base interface put questions about conceptual objects to the user.
 * The class has no fields, and answers travel back as return values or through the reference and
 * pointer parameters.
 */
#pragma once
// The questions of the conceptual objects in the program's own windows: the
// implementation of CConceptualDialogHost the program installs (CWindowDialogHosts).

#include "objects/conceptual/ConceptualDialogHost.h"

class CWindowConceptualDialogHost : public CConceptualDialogHost {
public:
    void AskPropertiesPaste(const CString& question, ItemPasteChoices& choices) override;
    void AskComponentsPaste(const CString& question, ItemPasteChoices& choices) override;
    CMessageObject* ChooseObject(const CString& caption, const CString& title, CObList& candidates) override;
    // Returns 0 when the user cancels, as ChooseInheritanceType does.
    WORD ChooseConstraintType(CWnd* parent) override;
    WORD ChooseInheritanceType(CWnd* parent) override;
    INT_PTR EditExternalViewContent(CWnd* parent, CDiagramState* state, CMessageObject* externalView) override;
    INT_PTR EditExternalViews(CDiagramState* state) override;
    INT_PTR AssociateExternalView(CWnd* parent, CMessageObject* object) override;
    // A null created means the caller does not want the new items; a given list is appended to,
    // not emptied first.
    INT_PTR EditDataItems(CWnd* parent, CDiagramState* state, CMessageDoc* document, CMessageObject* owner,
                          CFigure* ownerFigure, const CStringList* namesToSelect, CObList* created) override;
    // On IDOK chosen can still be null; on IDCANCEL it is always null.
    INT_PTR ChooseStateTypeToFill(CWnd* parent, CDataItem* item, CObList& stateTypes, CObject*& chosen) override;
    BOOL ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models) override;
};
