#pragma once
// The questions and sheets of the logical models' objects in the program's own windows: the
// implementation of CRelationalDialogHost the program installs (CWindowDialogHosts).

#include "objects/relational/RelationalDialogHost.h"

class CWindowRelationalDialogHost : public CRelationalDialogHost {
public:
    INT_PTR AskTablePaste(const CString& question, TablePasteChoices& choices) override;
    LONG AskDeleteAttached(CMessageObject* deleted, CObList& attached) override;
    CDataItem* ChooseMergeAttribute(CDataItem* deleted, CObList& candidates) override;
    BOOL AskCopyAttributeDefinition(CWnd* parent, const CString& first, const CString& second, BOOL& all) override;
    BOOL RunSqlViewWizard(CWnd* parent, CVueSQL* view, CFigure* viewFigure, CDiagramState* diagramView) override;
    INT_PTR EditTableDefinition(CWnd* parent, CDiagramState* state, CMessageObject* table, CFigure* tableFigure,
                                int firstTab, const CStringList* namesToSelect) override;
    INT_PTR EditReferenceJoin(CWnd* parent, CMessageObject* parentTable, CMessageObject* childTable,
                              CMessageObject* link) override;
};
