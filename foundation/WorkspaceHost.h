#pragma once
// CWorkspaceHost: what model code asks of the workspace (its project, the
// explorer, the dictionary and the hierarchical navigator), which live on
// higher floors. The program installs the implementation at start-up; tests
// install doubles. Without one installed, a default answers as if no
// workspace were open: nothing is found, nothing opens, every notification
// is dropped.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <map>
#include <vector>

class CDocument;
class CDocumentHeader;
class CFigure;
class CFile;
class CMessageObject;
class CObject;
class CProjectObject;
class CWnd;
class CVuePartielle;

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

class CWorkspaceHost {
public:
    virtual ~CWorkspaceHost() = default;

    // --- The project: its models -----------------------------------------------------
    // Opens (or activates) a model of the workspace through its project,
    // showing the sub-model of that code or name when one is given; null when
    // it did not open.
    virtual CDocument* OpenModelInWorkspace(LPCTSTR path, WORD subModelCode, LPCTSTR subModelName);
    // The model's name as the project shows it, with its kind's prefix when
    // `withKind`; without a project, the path.
    virtual CString GetModelDisplayName(const CString& path, BOOL withKind) const;
    // The sub-model's name in its model as the project shows it; the name
    // itself without a project.
    virtual CString GetSubModelDisplayName(const CString& path, const CString& subModelName) const;
    // The header the open project keeps for the model at `path`; null when
    // no project knows it.
    virtual CDocumentHeader* FindProjectModelHeader(const CString& path) const;
    // The headers the open project keeps, in its order; none without a project.
    virtual std::vector<CDocumentHeader*> GetProjectModelHeaders() const;
    // The project's flag that closing a model asks to keep its file in the
    // workspace; without a project it is set and stays so.
    virtual BOOL GetProjectAskKeepFile() const;
    virtual void SetProjectAskKeepFile(BOOL ask);
    // The project's entry of a model file: its kind and name. FALSE (outputs
    // untouched) when the project has none.
    virtual BOOL FindProjectEntry(const CString& path, WORD& kind, CString& name) const;
    // The project's entry of that file takes the name.
    virtual void SetProjectEntryName(const CString& path, const CString& name);
    // Whether the project holds the model and it is open.
    virtual BOOL IsModelOpen(const CString& path) const;
    // Whether the project holds a model of that kind.
    virtual BOOL HasModelOfKind(WORD kind) const;
    // Whether another model of the workspace goes by that name (the model
    // `document` aside).
    virtual BOOL IsModelNameTaken(const CString& name, const CDocument* document) const;
    // Whether the workspace is being re-read or processed without the user:
    // questions are answered by default and reactions to loading skipped.
    virtual BOOL IsWorkspaceBusy() const;
    // A closing model outside the workspace may join it (asked once, 1058);
    // FALSE when the user cancelled: the model stays open.
    virtual BOOL OfferModelToWorkspace(CDocument* document);
    // Before a model is saved to `path`: the workspace's check for changes by
    // other users; FALSE refuses the save.
    virtual BOOL CheckBeforeSave(CDocument* document, const CString& path);
    // A model was saved, maybe under a new path: its entry, the recent files,
    // the explorer and the dictionary follow.
    virtual void OnModelSaved(CDocument* document, const CString& oldPath);
    // A registration named after its detail sub-model was read from a file:
    // while the project reads headers, it names it again at the end.
    virtual void NoteDetailRegistrationRead(CProjectObject* registration);
    // The project's subscribed objects are brought up to date (with reporting).
    virtual void UpdateSubscriptions(BOOL report);
    // Whether objects of that type can be subscribed to; every type can
    // without a project.
    virtual BOOL IsSubscribableType(WORD typeCode) const;

    // --- The project: reference objects and detail sub-models ------------------------------
    // The object's reference (model path and object name; both empty clear
    // it) in every model of the workspace's project that registers it; FALSE
    // when nothing was recorded.
    virtual BOOL SetProjectReferenceObject(CMessageObject* object, const CString& path, const CString& name);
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
    // The names of the model's sub-models that show the registered object;
    // the first of them (empty when none).
    virtual std::vector<CString> GetSubModelNamesOfObject(const CDocumentHeader* header, WORD typeCode,
                                                          const CString& name) const;
    virtual CString GetFirstSubModelNameOfObject(const CDocumentHeader* header, WORD typeCode,
                                                 const CString& name) const;
    // The paths of the project's models of the kinds in `kindMask` that
    // register the object.
    virtual std::vector<CString> CollectModelsWithObject(WORD typeCode, const CString& name, int kindMask) const;
    // The activities (66) whose emission conditions the dialog offers: scope
    // 1 the current model, 2 the open ones, 3 the project's; `exclude` left
    // out in the current model. Owner ("owner" of "owner.item") to its
    // activity names, and activity name to the paths of its models.
    virtual void CollectActivitiesForConditions(int scope, const CString& exclude,
                                                std::map<CString, std::vector<CString>>& activitiesByOwner,
                                                std::map<CString, std::vector<CString>>& pathsByActivity) const;

    // --- Re-linking: models opened for a while ---------------------------------------------
    // Opens the model (or activates it when open); `newlyOpened` tells whether
    // this call opened it, so that the caller closes it again. Null when it
    // did not open.
    virtual CDocument* OpenOrActivateModelInWorkspace(const CString& path, BOOL& newlyOpened);

    // --- The sub-model selection dialog ------------------------------------------------
    // Without windows the dialog is cancelled.
    virtual SubModelSelectionResult ChooseSubModel(const SubModelSelectionRequest& request);

    // --- The explorer -------------------------------------------------------------------
    // The path of the open workspace file; empty while none is open.
    virtual CString GetWorkspacePath() const;
    // The name the explorer gives a model file of the project; empty when none.
    virtual CString GetWorkspaceName(const CString& path) const;
    // The kind of the explorer's entry of that path (5 a mock-up file); 0 none.
    virtual int FindExplorerEntryKind(const CString& path) const;
    // The label of the explorer's mock-up entry of that path; empty when none
    // (asked by the mock-up objects of the models).
    virtual CString GetExplorerMockupLabel(const CString& path) const;
    // Whether the explorer holds that path as a workspace model.
    virtual BOOL ExplorerHoldsModel(const CString& path) const;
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

    // --- The dictionary -----------------------------------------------------------------
    // Whether the dictionary hears updates; returns the setting before (TRUE
    // without a dictionary).
    virtual BOOL SetDictionaryUpdates(BOOL on);
    // While a paste is under way objects are listed whatever the model
    // filters; returns the setting before.
    virtual BOOL SetDictionaryPasting(BOOL pasting);
    virtual void AddDictionaryItem(WORD typeCode, CProjectObject* registration, const CString& path);
    virtual void RemoveDictionaryItem(WORD typeCode, const CString& name, const CString& path);
    virtual void RenameDictionaryItem(CProjectObject* registration, const CString& upperOldName,
                                      const CString& path);
    // The registration's subscription marks changed.
    virtual void RefreshDictionaryItem(CProjectObject* registration);
    virtual void AddDictionarySubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                                            const CString& subModelName);
    virtual void RemoveDictionarySubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                                               const CString& subModelName);
    // The dictionary shows the model (null header: every model is refreshed)
    // of `kind` (0: the header's); `kindChanged` when the active model's kind changed.
    virtual void UpdateDictionaryModel(CDocumentHeader* header, WORD kind, BOOL kindChanged);
    virtual void RemoveDictionaryModel(CDocumentHeader* header);
    virtual void OnDictionaryModelRenamed(const CString& oldPath, const CString& newPath);
    virtual void OnDictionarySubModelRenamed(const CString& path, const CString& oldName, const CString& newName);
    virtual void RefreshDictionary();
    virtual void RedrawDictionary();
    // The label the dictionary shows for objects of `typeCode` ("Attribut"...);
    // empty without a dictionary.
    virtual CString GetDictionaryKindLabel(WORD typeCode) const;
    // The workspace models whose dictionary shows the registration's object
    // (references first, else plain copies); `singleReference`, when given,
    // tells whether references were found and at most one.
    virtual std::vector<CString> CollectObjectModels(CProjectObject* registration,
                                                     BOOL* singleReference = nullptr) const;
    // A new object is to be named `name`: when other workspace models hold a
    // namesake, the user may import it. TRUE with the path of the model to
    // import from; FALSE (path emptied) when the caller makes a new object.
    virtual BOOL AskImportExistingObject(WORD typeCode, const CString& name, CString& path);
    // The object was renamed to `newName`: when other workspace models use
    // that name, the user may copy their definition in or subscribe to it.
    virtual void HandleExistingObject(CMessageObject* object, const CString& newName);
    // The dictionary entry (an object in a model, 110, or in a sub-model,
    // 111) being dragged from this program's dictionary; FALSE when none is.
    virtual BOOL GetDraggedDictionaryEntry(int& kind, WORD& typeCode, CString& name, CString& path) const;
    // The dragged entry's object dropped on `target` with the move effect: a
    // copy placed at `drop` (one undo block); null when nothing was placed.
    virtual CFigure* PlaceDraggedDictionaryEntry(CVuePartielle* target, CPoint drop);
    // With the copy effect: the entry's object written into `transfer` as a
    // paste reads it; FALSE when there is nothing to copy.
    virtual BOOL CopyDraggedDictionaryEntry(CFile& transfer);
    // The frame shows its dictionary pane on the figure's object.
    virtual void ShowInDictionary(CFigure* figure, CDocument* document);

    // --- The dictionary: shared objects' subscriptions and pastes ---------------------
    // The registration has just subscribed: the reference object's definition
    // is copied into the active diagram view's model.
    virtual void CopyReferenceDefinition(CProjectObject* registration);
    // Whether the dictionary lists the header's model under its display options.
    virtual BOOL DictionaryShowsModel(CDocumentHeader* header) const;

    // --- The hierarchical navigator ------------------------------------------------------
    virtual void RefreshNavigator();
    // An activity or domain placed in, or taken out of, the sub-model `code`
    // of the model at `path` (code 0: removed from the model).
    virtual void OnNavigatorObjectAdded(const CString& path, WORD code, WORD typeCode, const CString& name);
    virtual void OnNavigatorObjectRemoved(const CString& path, WORD code, WORD typeCode, const CString& name);
    // The unit's detail link was set, changed or (empty path) dropped.
    virtual void OnNavigatorDetailChanged(WORD typeCode, const CString& name, const CString& path, WORD code);
};

// The installed host; the default "no workspace" one when none is.
CWorkspaceHost& GetWorkspaceHost();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CWorkspaceHost* SetWorkspaceHost(CWorkspaceHost* host);
