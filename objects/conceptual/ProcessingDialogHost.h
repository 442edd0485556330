#pragma once
// CProcessingDialogHost: the dialogs the objects of processing models open
// (states, activity links, emission conditions, data-view actions, the
// processing-model types, new and detail sub-models), which the windows
// define. The program installs the implementation that opens them, tests
// install doubles. With no host installed every question gets the answer
// its dialog gives when it is closed without OK (told at each function).

#include "platform/core/Collections.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

class CDiagramState;
class CFigure;
class CFile;
class CListModelesTraitement;
class CMessageDoc;
class CMessageObject;
class CVuePartielle;
class CWnd;

class CProcessingDialogHost {
public:
    virtual ~CProcessingDialogHost() = default;

    // --- States of processing models
    // What the state choice is given and gives back: the three parts of the
    // state's name ("object.state type.state"), its description, the kind of
    // its object (0 free object, 1 entity, 2 relationship, 5 table) and the
    // two display flags of its figure.
    struct StateChoice {
        CString object;
        CString stateType;
        CString state;
        CString description;
        short objectKind = 1;
        BOOL allowExisting = FALSE; // an existing state of the model is an answer
        BOOL showType = FALSE;
        BOOL showDescription = FALSE;
        CMessageObject* found = nullptr; // the model's state of the chosen name, if any
    };
    // The state choice dialog over the state's model; TRUE on OK with
    // `choice` as chosen. No host: FALSE, unchanged.
    virtual BOOL ChooseState(CDiagramState* state, StateChoice& choice)
    {
        (void)state;
        (void)choice;
        return FALSE;
    }

    // --- Links between activities
    // Whether a link drawn between two activities is a chaining or a flow:
    // `flow` comes preset and goes back as chosen, `dontShowAgain` starts
    // clear and goes back ticked or not. TRUE on OK. No host: FALSE (the
    // link is abandoned), unchanged.
    virtual BOOL ChooseActivityLinkKind(CWnd* parent, BOOL& flow, BOOL& dontShowAgain)
    {
        (void)parent;
        (void)flow;
        (void)dontShowAgain;
        return FALSE;
    }

    // --- Processing-model types
    // The types dialog on the standard list (edited only when
    // `standardEditable`) and on `current`'s own list (null: none); the lock
    // holder goes through it and back. TRUE when the standard list changed
    // (the caller then saves it). No host: FALSE.
    virtual BOOL EditProcessingTemplates(CWnd* parent, CListModelesTraitement& standard, CMessageDoc* current,
                                         BOOL standardEditable, CFile*& lockHolder)
    {
        (void)parent;
        (void)standard;
        (void)current;
        (void)standardEditable;
        (void)lockHolder;
        return FALSE;
    }

    // --- Sub-model creation (the new-sub-model dialog of processing models)
    // The name and the template (its name in `modelType`) of a new sub-model
    // of `document`; `name` comes in as proposed, `modelType` as the template
    // proposed (empty: the shown sub-model's). No host: FALSE, unchanged.
    virtual BOOL AskNewSubModel(CMessageDoc* document, CString& name, CString& modelType)
    {
        (void)document;
        (void)name;
        (void)modelType;
        return FALSE;
    }

    // --- Decomposition of activities and domains
    // What the decomposition dialog gives back on OK.
    struct DecompositionChoice {
        CMessageDoc* target = nullptr;      // none: a new processing model of the project
        CString modelType;                  // the chosen processing-model type's name
        CString subModelName;               // for a new detail sub-model
        CVuePartielle* existing = nullptr;  // the existing sub-model chosen, or none
        CStringList activities;             // the detail activities to generate
    };
    // The decomposition of the object of `figure`, shown in `document`; the
    // dialog may remove an existing decomposition itself. TRUE on OK with
    // `choice` filled. No host: FALSE.
    virtual BOOL ChooseDecomposition(CWnd* parent, CMessageDoc* document, CFigure* figure, DecompositionChoice& choice)
    {
        (void)parent;
        (void)document;
        (void)figure;
        (void)choice;
        return FALSE;
    }

    // --- Activities
    // The actions of an activity on the objects of a data view, on the
    // data-view link (a CPatteSousSchema), inside the caller's undo block.
    // Not shown when the link cannot reach its data view. IDOK when the
    // items went back to the link. No host: IDCANCEL.
    virtual INT_PTR EditDataViewActions(CWnd* parent, CMessageObject* link)
    {
        (void)parent;
        (void)link;
        return IDCANCEL;
    }
    // The emission conditions of an activity (a CActivite), written back in
    // one undo block on OK. `name` comes in as the condition to select and
    // goes out as the name field's text at OK; with `stayOpen`, an OK that
    // creates or renames from the typed name keeps the dialog open. IDOK or
    // IDCANCEL. No host: IDCANCEL, `name` unchanged.
    virtual INT_PTR EditEmissionConditions(CWnd* parent, CMessageObject* activity, CString& name, BOOL stayOpen)
    {
        (void)parent;
        (void)activity;
        (void)name;
        (void)stayOpen;
        return IDCANCEL;
    }
};

// Null when none is installed.
CProcessingDialogHost* GetProcessingDialogHost();
// Returns the previous one.
CProcessingDialogHost* SetProcessingDialogHost(CProcessingDialogHost* host);
