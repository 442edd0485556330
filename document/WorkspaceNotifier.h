#pragma once
// CWorkspaceNotifier: what happened to the models and their sub-models,
// told to the workspace's explorer and hierarchical navigator so that they
// follow. The workspace's adapter (workspace/views) implements it and the
// program installs it at start-up; tests install doubles. Without one
// installed, a default drops every notification.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocument;

class CWorkspaceNotifier {
public:
    virtual ~CWorkspaceNotifier() = default;

    // --- The project ---------------------------------------------------------------------------
    // A model was saved, maybe under a new path: its entry, the recent files,
    // the explorer and the dictionary follow.
    virtual void OnModelSaved(CDocument* document, const CString& oldPath);

    // --- The explorer --------------------------------------------------------------------------
    virtual void RedrawExplorer();
    // While a reverse run reads a model (`hold`), the explorer's tree is all
    // collapsed and refreshes nothing; then the item it had selected opens again.
    virtual void HoldExplorer(BOOL hold);
    // The model's items are made again (its objects changed).
    virtual void RefreshExplorerModel(CDocument* document);
    // A model shown in a window takes its item; a closing model leaves.
    virtual void AddModelToExplorer(CDocument* document);
    virtual void RemoveModelFromExplorer(CDocument* document);
    // Sub-model entries of a model join, leave or are renamed.
    virtual void OnSubModelAdded(CDocument* document, WORD code, const CString& name);
    virtual void OnSubModelRemoved(CDocument* document, WORD code, const CString& name);
    virtual void OnSubModelRenamed(CDocument* document, const CString& oldName, const CString& newName);
    // A logical model made from a conceptual one takes its groups; the
    // explorer then selects the sub-model shown.
    virtual void PlaceDerivedModel(CDocument* source, CDocument* derived);

    // --- The hierarchical navigator ------------------------------------------------------------
    virtual void RefreshNavigator();
    // An activity or domain placed in, or taken out of, the sub-model `code`
    // of the model at `path` (code 0: removed from the model).
    virtual void OnNavigatorObjectAdded(const CString& path, WORD code, WORD typeCode, const CString& name);
    virtual void OnNavigatorObjectRemoved(const CString& path, WORD code, WORD typeCode, const CString& name);
    // The unit's detail link was set, changed or (empty path) dropped.
    virtual void OnNavigatorDetailChanged(WORD typeCode, const CString& name, const CString& path, WORD code);
};

// The installed host; the default "no workspace" one when none is.
CWorkspaceNotifier& GetWorkspaceNotifier();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CWorkspaceNotifier* SetWorkspaceNotifier(CWorkspaceNotifier* host);
