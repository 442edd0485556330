#pragma once
// CDetailSubModelHost: the detail sub-models the workspace's project records
// for its objects (activities, domains, data views...), the units they show,
// the sub-models of its models and the dialog that chooses one. The
// workspace's adapter (workspace/views) implements it and the program
// installs it at start-up; tests install doubles. Without one installed, a
// default answers as if no workspace were open: there is no detail, the
// dialog is cancelled.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CDocument;
class CMessageObject;
class CVuePartielle;
class CWnd;

// A sub-model of a model of the workspace, as the sub-model lists give it.
struct WorkspaceSubModel {
    CString path;  // the model's path
    WORD code = 0; // 0: the model line itself
    CString name;
    CString title;
};

// An activity or a domain shown in a detail sub-model, and its own detail.
struct WorkspaceDetailUnit {
    WORD typeCode = 0;
    CString name;
    CString detailPath; // empty when the unit has no detail sub-model
    WORD detailCode = 0;
};

// What the sub-model selection dialog is asked to offer.
struct SubModelSelectionRequest {
    CWnd* owner = nullptr;              // the diagram view's window, re-activated at the end
    CDocument* ownerDocument = nullptr; // checks a typed data-view name
    CMessageObject* object = nullptr;   // shown by "Voir sous-modèle"
    std::vector<WorkspaceSubModel> subModels;
    CString caption;
    CString prompt;      // above the list; the template's own when empty
    CString okText;
    CString preselected; // the line of this sub-model name is selected
    CString currentPath; // the model of the link in place ("Détacher" needs one)
    CString typedName;   // the data-view name the edit starts with
    BOOL showDetach = FALSE;
    BOOL showNew = FALSE;
    BOOL hideDataViewEntry = TRUE;
    BOOL closeMode = FALSE;
};

struct SubModelSelectionResult {
    BOOL ok = FALSE;
    CString path;      // empty after "Détacher" or without a selected line
    WORD code = 0;     // 0: none chosen
    CString typedName; // the data-view name typed, normalised
};

class CDetailSubModelHost {
public:
    virtual ~CDetailSubModelHost() = default;

    // --- Detail sub-models ---------------------------------------------------------------------
    // The object's detail sub-model (empty path and name, code 0: none) as the
    // project records it; the navigator follows.
    virtual void SetDetailSubModel(CMessageObject* object, const CString& path, WORD code, const CString& name);
    // FALSE (outputs emptied) when the project records none.
    virtual BOOL GetDetailSubModel(const CMessageObject* object, CString& path, WORD& code, CString& name) const;
    virtual BOOL HasDetailSubModel(const CMessageObject* object) const;
    // Whether the sub-model of that code in the model is the detail of an
    // object of the project.
    virtual BOOL IsDetailSubModel(const CString& path, WORD code) const;
    // The same for a sub-model of an open model; showing the object it details
    // (FALSE when none).
    virtual BOOL IsSubModelDetailOfObject(const CVuePartielle* subModel) const;
    virtual BOOL ShowObjectDetailedBy(const CVuePartielle* subModel);
    // Opens the object's detail sub-model; FALSE when none opened.
    virtual BOOL OpenDetailSubModel(CMessageObject* object);
    // The objects of `typeCode` (0: every kind) in the object's detail sub-model.
    virtual std::vector<CMessageObject*> CollectDetailUnitObjects(const CMessageObject* object, WORD typeCode) const;
    // The activities and domains shown in the unit's detail sub-model, by name.
    virtual std::vector<WorkspaceDetailUnit> CollectDetailUnits(WORD typeCode, const CString& name) const;
    // The objects of `typeCode` in open models detailed by a sub-model that
    // shows this object.
    virtual std::vector<CMessageObject*> CollectParentUnits(const CMessageObject* object, WORD typeCode) const;
    // The sub-models of the project's models of the kinds in `kindMask` (1
    // processing, 2 conceptual, 4 logical; 0 every kind); with `skipActive`
    // the current view's sub-model is left out.
    virtual std::vector<WorkspaceSubModel> CollectSubModels(int kindMask, BOOL skipActive) const;
    // The sub-models of the project's models that show the object.
    virtual std::vector<WorkspaceSubModel> CollectSubModelsShowing(WORD typeCode, const CString& name) const;

    // --- The sub-model selection dialog --------------------------------------------------------
    // Without windows the dialog is cancelled.
    virtual SubModelSelectionResult ChooseSubModel(const SubModelSelectionRequest& request);
};

// The installed host; the default "no workspace" one when none is.
CDetailSubModelHost& GetDetailSubModelHost();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CDetailSubModelHost* SetDetailSubModelHost(CDetailSubModelHost* host);
