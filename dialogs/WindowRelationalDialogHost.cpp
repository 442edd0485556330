/*
 * Runs the logical models' questions, wizard and sheets modally, passing values in through dialog
 * members or constructors and reading the results from members afterwards. Objects arrive as base
 * pointers and are narrowed here; where the main object is missing or of another class, the method
 * answers as for a cancel. The SQL view wizard and the table sheet can fail while being built, and
 * that failure is reported as a cancel too.
 */
#include "dialogs/WindowRelationalDialogHost.h"

#include "diagram/view/MessageView.h"
#include "diagram/viewers/TableFigure.h"
#include "dialogs/diagram/DialogSuppressionRattaches.h"
#include "dialogs/diagram/PasteConflictDialogs.h"
#include "dialogs/relational/AssistantVueSQL.h"
#include "dialogs/relational/AttributeUpdateDialogs.h"
#include "dialogs/relational/OngletAttribut.h"
#include "dialogs/relational/ReferenceJoinDialogs.h"
#include "dialogs/relational/TableSheet.h"
#include "foundation/DataItem.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/ui/WinApp.h"

#include <memory>

INT_PTR CWindowRelationalDialogHost::AskTablePaste(const CString& question, TablePasteChoices& choices)
{
    CDialogCollerTable dialog;
    dialog.m_strQuestion = question;
    dialog.m_choices = choices;
    const INT_PTR answer = dialog.DoModal();
    // The choices come back whatever the answer, so the caller has to look at the returned code
    // before acting on them.
    choices = dialog.m_choices;
    return answer;
}

LONG CWindowRelationalDialogHost::AskDeleteAttached(CMessageObject* deleted, CObList& attached)
{
    CDialogSuppressionRattaches dialog(deleted);
    // AddTail with a list copies its pointers: the caller's list is left as it is, and the objects
    // do not change owner.
    dialog.m_attached.AddTail(&attached);
    dialog.DoModal();
    // The result is the dialog's own answer member, not DoModal's code, so a closed or cancelled
    // dialog also reports whatever that member holds.
    return dialog.m_nAnswer;
}

CDataItem* CWindowRelationalDialogHost::ChooseMergeAttribute(CDataItem* deleted, CObList& candidates)
{
    CDialogFusionAttributs dialog(deleted, &candidates);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.m_pChosen;
}

BOOL CWindowRelationalDialogHost::AskCopyAttributeDefinition(CWnd* parent, const CString& first, const CString& second,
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

BOOL CWindowRelationalDialogHost::RunSqlViewWizard(CWnd* parent, CVueSQL* view, CFigure* viewFigure, CDiagramState* diagram)
{
    CMessageView* diagramView = dynamic_cast<CMessageView*>(diagram);
    if (!view)
        return FALSE;
    // Without its pictures the wizard is not shown: the view stays as it was.
    std::unique_ptr<CAssistantVueSQL> wizard;
    // Only the construction sits in the try block; the pointer lets the wizard outlive it. A
    // resource exception raised later, inside DoModal, would reach the caller.
    try {
        wizard = std::make_unique<CAssistantVueSQL>(view->GetDocument(), view, viewFigure, diagramView,
                                                    parent ? parent : AfxGetMainWnd());
    } catch (const CResourceException&) {
        return FALSE;
    }
    return wizard->DoModal() == IDOK;
}

INT_PTR CWindowRelationalDialogHost::EditTableDefinition(CWnd* parent, CDiagramState* state, CMessageObject* table,
                                               CFigure* tableFigure, int firstTab, const CStringList* namesToSelect)
{
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    // A null table or an object of another class ends as a cancel, whereas a state or figure of
    // another class merely reaches the sheet as null.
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
    // The names were copied into the tab before this call, so the caller's list is neither changed
    // nor needed by the tab.
    return sheet->DoModal();
}

INT_PTR CWindowRelationalDialogHost::EditReferenceJoin(CWnd* parent, CMessageObject* parentTable, CMessageObject* childTable,
                                             CMessageObject* link)
{
    auto* reference = DYNAMIC_DOWNCAST(CPatteCle, link);
    if (!reference)
        return IDCANCEL;
    // Only the link is required: a parent or child that is not a CTable is passed on as null.
    CDialogJointureReference dialog(DYNAMIC_DOWNCAST(CTable, parentTable), DYNAMIC_DOWNCAST(CTable, childTable),
                                    reference, parent);
    return dialog.DoModal();
}
