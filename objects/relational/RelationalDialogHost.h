#pragma once
// CRelationalDialogHost: the dialogs the objects of logical models open
// (paste and deletion questions about tables and keys, the table
// definition sheet, SQL views, reference joins), which the windows define.
// The program installs the implementation that opens them, tests install
// doubles. With no host installed every question gets the answer its
// dialog gives when it is closed without OK (told at each function).

#include "platform/core/Collections.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

class CDataItem;
class CDiagramState;
class CFigure;
class CMessageObject;
class CVueSQL;
class CWnd;

// The six choices of a table pasted over another one, in the dialog's order.
struct TablePasteChoices {
    BOOL addAttributes = TRUE;
    BOOL replaceAttributes = TRUE;
    BOOL replaceKey = TRUE;
    BOOL addIndexes = TRUE;
    BOOL modifyIndexes = TRUE;
    BOOL deleteMissing = FALSE;
};

class CRelationalDialogHost {
public:
    // The answers about the objects attached to a deleted one; they are
    // also the deletion modes the attached objects go with.
    enum AttachedAnswer : LONG { kDeleteAttached = 0, kKeepAttached = 1, kDeleteAllAttached = 2 };

    virtual ~CRelationalDialogHost() = default;

    // A table pasted over another: `choices` come in as proposed and go out
    // as chosen; IDOK or IDCANCEL. No host: IDCANCEL, choices unchanged.
    virtual INT_PTR AskTablePaste(const CString& question, TablePasteChoices& choices) = 0;

    // What becomes of the objects attached to a deleted one. No host:
    // kKeepAttached.
    virtual LONG AskDeleteAttached(CMessageObject* deleted, CObList& attached) = 0;
    // The attribute of the candidates that replaces a deleted one in the
    // referential links. No host: null.
    virtual CDataItem* ChooseMergeAttribute(CDataItem* deleted, CObList& candidates) = 0;
    // Whether the definition of `first` is copied to the joined `second`;
    // `all` set when every other one is copied too. No host: FALSE.
    virtual BOOL AskCopyAttributeDefinition(CWnd* parent, const CString& first, const CString& second, BOOL& all) = 0;

    // --- SQL views
    // The SQL view wizard on `view`, opened from its figure `viewFigure` (may
    // be null) shown in `diagramView` (may be null). TRUE when it ended with
    // OK: the view then holds the new definition, written in one undo block.
    // No host: FALSE, the view unchanged.
    virtual BOOL RunSqlViewWizard(CWnd* parent, CVueSQL* view, CFigure* viewFigure, CDiagramState* diagramView)
    {
        (void)parent;
        (void)view;
        (void)viewFigure;
        (void)diagramView;
        return FALSE;
    }

    // --- Table definition
    // The table definition sheet on `table`, opened from `tableFigure` (may
    // be null) shown by `state`, on tab `firstTab` (0 attributes, 1 primary
    // key, 2 foreign keys, 3 indexes; -1 the first); `namesToSelect` (may be
    // null) names the attributes to select on the attribute tab. The tabs
    // change the model at once, inside the caller's undo block. IDOK once
    // something changed or on OK, else IDCANCEL. No host: IDCANCEL.
    virtual INT_PTR EditTableDefinition(CWnd* parent, CDiagramState* state, CMessageObject* table, CFigure* tableFigure,
                                        int firstTab, const CStringList* namesToSelect)
    {
        (void)parent;
        (void)state;
        (void)table;
        (void)tableFigure;
        (void)firstTab;
        (void)namesToSelect;
        return IDCANCEL;
    }

    // --- Reference joins of logical models
    // The manual pairing of the link's couples: the parent table's key
    // attributes with the child table's (tables and link as CTable and
    // CPatteCle). IDOK when the couples were applied or needed nothing.
    // No host: IDCANCEL, nothing changed.
    virtual INT_PTR EditReferenceJoin(CWnd* parent, CMessageObject* parentTable, CMessageObject* childTable,
                                      CMessageObject* link)
    {
        (void)parent;
        (void)parentTable;
        (void)childTable;
        (void)link;
        return IDCANCEL;
    }
};

// Null when none is installed.
CRelationalDialogHost* GetRelationalDialogHost();
// Returns the previous one.
CRelationalDialogHost* SetRelationalDialogHost(CRelationalDialogHost* host);
