#pragma once
// CConceptualDialogHost: the dialogs the conceptual objects open (their
// paste questions, new constraints and inheritances, properties and
// informations, state types, external views), which the windows define.
// The program installs the implementation that opens them, tests install
// doubles. With no host installed every question gets the answer its dialog
// gives when it is closed without OK (told at each function).

#include "platform/core/Collections.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

class CDataItem;
class CDiagramState;
class CFigure;
class CMessageDoc;
class CMessageObject;
class CWnd;

// What becomes of the items of an object a pasted one replaces: the
// existing ones (0 keep, 1 take the pasted description, 2 delete), the new
// ones (0 ignore, 1 add) and, for properties only, whether those the pasted
// object lacks are deleted.
struct ItemPasteChoices {
    int existing = 1;
    int added = 1;
    BOOL deleteMissing = FALSE;
};

class CConceptualDialogHost {
public:
    virtual ~CConceptualDialogHost() = default;

    // An entity or relationship pasted over another: `choices` come in as
    // proposed and go out as chosen. No host: unchanged.
    virtual void AskPropertiesPaste(const CString& question, ItemPasteChoices& choices) = 0;
    // The same about the components of a composite information (its
    // `deleteMissing` is not asked).
    virtual void AskComponentsPaste(const CString& question, ItemPasteChoices& choices) = 0;

    // One object of the candidates (not owned). No host: null.
    virtual CMessageObject* ChooseObject(const CString& caption, const CString& title, CObList& candidates) = 0;

    // The type code of a new constraint (13 uniqueness, 14 inter-relationship,
    // 15 on a specialisation). No host: 0.
    virtual WORD ChooseConstraintType(CWnd* parent) = 0;
    // The type code of a new inheritance (17 on entities, 18 on
    // relationships). No host: 0.
    virtual WORD ChooseInheritanceType(CWnd* parent)
    {
        (void)parent;
        return 0;
    }

    // --- Properties and informations
    // The property and information list over `document` shown by `state`
    // (may be null): the properties of `owner` (an entity or relationship)
    // shown by `ownerFigure` (may be null), or without an owner the model's
    // informations; the items named in `namesToSelect` (may be null) are
    // selected at opening and those created come back in `created` (may be
    // null). It changes the model at once, inside the caller's undo block.
    // IDOK once something changed, else IDCANCEL. No host: IDCANCEL.
    virtual INT_PTR EditDataItems(CWnd* parent, CDiagramState* state, CMessageDoc* document, CMessageObject* owner,
                                  CFigure* ownerFigure, const CStringList* namesToSelect, CObList* created)
    {
        (void)parent;
        (void)state;
        (void)document;
        (void)owner;
        (void)ownerFigure;
        (void)namesToSelect;
        (void)created;
        return IDCANCEL;
    }

    // --- States of data objects
    // The state type of `item`'s owner to fill from the item's coded values,
    // among `stateTypes` (CTypeEtat, not owned), the one named like the item
    // proposed. IDOK with `chosen` (null when none was selected), else
    // IDCANCEL. No host: IDCANCEL.
    virtual INT_PTR ChooseStateTypeToFill(CWnd* parent, CDataItem* item, CObList& stateTypes, CObject*& chosen)
    {
        (void)parent;
        (void)item;
        (void)stateTypes;
        chosen = nullptr;
        return IDCANCEL;
    }
    // The processing models of the workspace's project that `object`'s
    // states are updated from: TRUE on OK with `models` (the project's
    // CDocumentHeader, not owned). No host: FALSE.
    virtual BOOL ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models)
    {
        (void)parent;
        (void)object;
        (void)models;
        return FALSE;
    }

    // --- External views
    // The external views dialog of the state's model. IDOK when
    // something changed there. No host: IDCANCEL.
    virtual INT_PTR EditExternalViews(CDiagramState* state)
    {
        (void)state;
        return IDCANCEL;
    }
    // The content dialog of the external view `externalView`, its model shown
    // by `state` (may be null); the changes are made at once and undone by
    // Cancel. IDOK or IDCANCEL. No host: IDCANCEL, nothing changed.
    virtual INT_PTR EditExternalViewContent(CWnd* parent, CDiagramState* state, CMessageObject* externalView)
    {
        (void)parent;
        (void)state;
        (void)externalView;
        return IDCANCEL;
    }
    // The external view a processing-model object (message, state, return
    // link) stands for, in the association dialog; IDOK when its reference
    // was set or cleared. No host: IDCANCEL.
    virtual INT_PTR AssociateExternalView(CWnd* parent, CMessageObject* object)
    {
        (void)parent;
        (void)object;
        return IDCANCEL;
    }
};

// Null when none is installed.
CConceptualDialogHost* GetConceptualDialogHost();
// Returns the previous one.
CConceptualDialogHost* SetConceptualDialogHost(CConceptualDialogHost* host);
