#pragma once
// The workspace library (workspace/): the project (here), the workspace file
// (WorkspaceFile.h), the dictionary's records (ItemDico.h), the query
// language (QueryLexer.h and the parser bison makes from QueryGrammar.y,
// QueryCompiled.h) and the stored queries (QueryDefinitions.h). Its windows
// are workspace/views.
//
// The workspace's project: the models of the workspace and the way every
// part of the program opens one of them. The explorer's workspace holds one
// project for the whole run; without a project file it is the virtual
// project, named at start-up and with no file of its own.

#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Texts the project shows from the program's string table.
inline constexpr UINT kIdsObjectInNoSubModel = 1207; // "Cet objet n'est visible dans aucun sous-modèle..."

class CArchive;
class CDocument;
class CDocumentHeader;
class CFile;
class CMessageDoc;
class CMessageObject;
class CProject;
class CProjectObject;
class CVuePartielle;

struct CObjectLocation {
    LONG lObjectId = 0;
    DWORD dwModelKey = 0;
    BOOL bSubscriber = FALSE;
    BOOL bReferent = FALSE;
    LONG lSourceObjectId = 0;
    DWORD dwSourceModelKey = 0;
    // A subscriber's followed object's name; else the model path given.
    CString strText;
};

// One model of the project: its name in the project, its file and kind.
// The path keeps its case; the project files the entry under the path's
// upper-cased form relative to the project file.
class CProjectDocument : public CObject {
    DECLARE_SERIAL(CProjectDocument)
public:
    CProjectDocument() = default;
    // From an open model: its path (its title when it has none), kind and header.
    CProjectDocument(CProject* project, CMessageDoc* document);

    // Name, path (as kept) and kind; the header is never written.
    void Serialize(CArchive& ar) override;

    CProject* GetProject() const { return m_pProject; }
    void SetProject(CProject* project) { m_pProject = project; }
    CDocumentHeader* GetHeader() const { return m_pHeader; }
    void SetHeader(CDocumentHeader* header) { m_pHeader = header; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetPathName() const { return m_strPath; }
    void SetPathName(const CString& path) { m_strPath = path; }
    WORD GetKind() const { return m_wKind; }
    void SetKind(WORD kind) { m_wKind = kind; }
    // The filter extension of the kind's template, upper-cased, without its "." ("MCD").
    CString GetKindExtension() const;
    // The entry has a header whose model is open.
    BOOL IsModelOpen() const;

private:
    CProject* m_pProject = nullptr;
    CDocumentHeader* m_pHeader = nullptr;
    CString m_strName;
    CString m_strPath;
    WORD m_wKind = 0;
};

class CProject : public CObject {
    DECLARE_SERIAL(CProject)
public:
    CProject();
    // Lets go of the project file's lock and deletes the entries; the headers
    // read from files that are still listed go with it.
    ~CProject() override;
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // --- The project file ------------------------------------------------------------
    // The project file's path, or the virtual project's name. Kept as given:
    // it may be a path that is opened again.
    void SetPath(const CString& path) { m_strPath = path; }
    const CString& GetPath() const { return m_strPath; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetName() const { return m_strName; }
    WORD GetFormatVersion() const { return m_wFormatVersion; }
    const CString& GetSignatureRead() const { return m_strSignatureRead; }
    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    // `other` becomes this project: its path, name, entries and lock (it is
    // left empty). The headers stay, since they are what the workspace knows
    // of its models; each entry takes its model's header, read from the file
    // when the project has none.
    void ReplaceWith(CProject& other);

    // Results of Load.
    enum : WORD { kLoaded = 0, kMissing = 1, kEmpty = 2, kInUse = 3, kNotAProject = 4, kOpenFailed = 5 };
    // Reads the project file (writing denied to others meanwhile) after
    // emptying the entries. A damaged file after a right signature keeps
    // what was read and answers kLoaded; kOpenFailed was reported when asked.
    WORD Load(BOOL report);
    // Writes the project file whole (its old content stays when the write
    // fails, which is reported): 1 done or nothing to do (no path), 0 failed.
    // The lock is let go first and not taken again.
    int Save();
    // "VR_PROJ", version 1, the name, then the entries by key.
    void Serialize(CArchive& ar) override;
    // The open workspace's path goes to the user's settings ("PROJET" /
    // "Chemin du projet"); nothing without a workspace file.
    void SaveWorkspacePathInProfile() const;

    // The project file held open against other users' writing. 0 held (now
    // or already), 1 failure (reported), 2 held by another user (after the
    // retry question 38156 when reopening, else 10066, said no), 3 no path.
    WORD LockFile(BOOL reopening);
    void UnlockFile();
    BOOL IsFileLockHeld() const { return m_pLockFile != nullptr; }

    // --- Entries -----------------------------------------------------------------------
    POSITION GetStartPosition() const { return m_entries.GetStartPosition(); }
    CProjectDocument* GetNextDocument(POSITION& position) const;
    int GetDocumentCount() const { return m_entries.GetCount(); }
    // The key an entry of that path is filed under: the path relative to the
    // project file, upper-cased.
    CString MakeEntryKey(const CString& path) const;
    // Null for an empty path; letters' case aside otherwise.
    CProjectDocument* FindDocument(const CString& path) const;
    // 0 when the path has an entry already; else filed (the project owns it), 1.
    int AddDocument(CProjectDocument* entry);
    // The entry leaves the map; the caller has it back.
    void RemoveDocument(CProjectDocument* entry);
    // A new entry for the open model; null when its path has one already.
    CProjectDocument* AddModel(CMessageDoc* document);
    BOOL IsModelInProject(const CDocument* document) const;
    // Another entry of the kind of `except` named `name`, letters' case aside.
    CProjectDocument* FindDocumentByName(const CString& name, const CProjectDocument* except) const;
    // The file's base name, else that name followed by "_2", "_3"... until no
    // other entry of the kind has it.
    void MakeUniqueDocumentName(CProjectDocument* entry, const CString& path) const;
    // Deletes every entry; with `removeClosedModels` the headers of the
    // closed models leave the list and the explorer, and are deleted.
    int RemoveAllDocuments(BOOL removeClosedModels);

    // --- Model-file headers ------------------------------------------------------
    // Each header once; the list does not own them (an open model's document
    // does, else whoever read it from its file).
    POSITION GetFirstModelHeaderPosition() const { return m_headers.GetHeadPosition(); }
    CDocumentHeader* GetNextModelHeader(POSITION& position) const;
    int GetModelHeaderCount() const { return m_headers.GetCount(); }
    // The header whose path is `path`, letters' case aside; null if none.
    CDocumentHeader* FindModelHeader(const CString& path) const;
    int AddModelHeader(CDocumentHeader* header);
    int RemoveModelHeader(CDocumentHeader* header);
    int RemoveModelHeaderByPath(const CString& path);
    BOOL ContainsModelHeader(const CDocumentHeader* header) const;
    // The headers of the models open in the program's windows join the list
    // (each once, replacing a header read from that model's file).
    void AddOpenModelHeaders();
    BOOL HasModelOfKind(WORD kind) const;
    // The model kind whose template's filter extension the file has (any
    // letter case); 0 for none.
    static WORD KindOfExtension(const CString& path);
    // The header of a model file read on its own, without the model: null
    // (the failed open reported) when the file cannot be read or is no
    // regular file. The caller owns it until it adds it to a project, which
    // then keeps it until the model opens or the header leaves the list.
    static CDocumentHeader* ReadModelHeader(const CString& path);
    // Below version 30, or not readable (reported as a failed open).
    static BOOL IsModelFileTooOld(const CString& path);
    // The entries of this project (just loaded) join the workspace's
    // project and explorer, each header once; 1.
    int MergeIntoCurrentProject();
    // While headers are read in bulk or one at a time, the registrations of
    // data views, links and mock-ups wait here for the names of the models
    // they designate; then they take their "path : sub-model" names.
    BOOL IsCollectingPendingRegistrations() const { return m_bLoadingHeaders || m_bRefreshPending; }
    void AddPendingRegistration(CProjectObject* registration);
    void RefreshPendingRegistrations();
    BOOL IsLoadingHeaders() const { return m_bLoadingHeaders; }
    void SetLoadingHeaders(BOOL loading) { m_bLoadingHeaders = loading; }

    // --- Shared workspace state -------------------------------------------------------
    // The workspace file's status as last read or written by this program.
    const CFileStatus& GetWorkspaceFileStatus() const { return m_workspaceStatus; }
    void SetWorkspaceFileStatus(const CFileStatus& status) { m_workspaceStatus = status; }
    BOOL IsLockedByOther() const { return m_bLockedByOther; }
    void SetLockedByOther(BOOL locked) { m_bLockedByOther = locked; }
    BOOL IsReloading() const { return m_bReloading; }
    void SetReloading(BOOL reloading) { m_bReloading = reloading; }
    // Set when changes by others wait, cleared by the refresh.
    BOOL HasChangesByOthers() const { return m_bChangedByOthers; }
    void SetChangesByOthers(BOOL changed) { m_bChangedByOthers = changed; }

    // Whether closing a model asks to keep its file in the workspace; the
    // documentation clears it while its writing opens and closes models.
    BOOL GetAskKeepFile() const { return m_bAskKeepFile; }
    void SetAskKeepFile(BOOL ask) { m_bAskKeepFile = ask; }

    // Objects of these types may be copied with a subscription between models.
    BOOL IsSubscribableType(WORD typeCode) const;

    // --- Opening models and showing objects ----------------------------------------------
    // Opens the model (or activates it when it is open) and shows the
    // sub-model of that code, else of that name; `newlyOpened` tells whether
    // this call opened it. Null when it did not open, or lacks the sub-model
    // asked for (10000 shown).
    CDocument* OpenOrActivateModel(const CString& path, BOOL& newlyOpened, WORD subModelCode,
                                   const CString& subModelName, BOOL activate);
    CDocument* OpenModel(const CString& path, WORD subModelCode, const CString& subModelName, BOOL activate);
    // The project has the header and its model is open.
    BOOL IsModelOpen(const CString& path) const;
    // Shows the registered object in the one sub-model that shows it, or in
    // the one chosen among several (1207 when none does); 1 when shown.
    int ShowRegisteredObject(const CProjectObject* registration);
    int ShowObjectInSubModel(const CProjectObject* registration, const CString& modelPath,
                             const CString& subModelName, WORD subModelCode);
    // Opens the model at that sub-model and centres and selects the object's
    // figure; 0 only when the model does not open.
    int ShowObject(WORD typeCode, const CString& name, const CString& modelPath, const CString& subModelName,
                   WORD subModelCode);
    // Kind masks of the collections: bit 1 processing, 2 conceptual, 4 logical; 0 every kind.
    static BOOL KindPasses(WORD kind, int kindMask);
    // The (model path, sub-model name, title, code) of every sub-model of
    // the project's models (of the mask) that shows the object; the count.
    int CollectSubModelsShowing(WORD typeCode, const CString& name, CStringArray& paths, CStringArray& titles,
                                CStringArray& names, CWordArray& codes, int kindMask) const;
    // The object in the open model of the path, or in the first open model
    // that has it (no path); null else.
    CMessageObject* FindObject(WORD typeCode, const CString& name, const CString& modelPath) const;
    CMessageObject* FindObjectInModel(WORD typeCode, const CString& name, const CString& modelPath) const
    {
        return FindObject(typeCode, name, modelPath);
    }

    // Finds the object of that type and name in the model of `path`, open or
    // not (a closed model is read for the lookup and let go again), and fills
    // `location`. FALSE when the model cannot be read, does not register the
    // object or it is not of the kind the location asks for.
    BOOL LocateObjectInModel(const CString& path, WORD typeCode, const CString& name,
                             CObjectLocation& location) const;

    // --- Names shown --------------------------------------------------------------------
    // The entry's name of a model file, with its kind's extension ("MCD
    // ventes") when `withKind` is set; the path itself when the project knows
    // no name for it.
    CString GetModelDisplayName(const CString& path, BOOL withKind) const;
    // The sub-model entry's type label, a blank and its name, when the entry has a label.
    CString GetSubModelDisplayName(const CString& modelPath, const CString& subModelName) const;
    // Each once: the sub-model types of the processing models, the new-file
    // names of the other models' kinds.
    void GetModelTypeNames(CStringList& names) const;

    // Mask bits of CollectModelsByKind: the kinds offered, the mock-up files
    // of the explorer instead of models, only models saved under a full name.
    enum : int {
        kCollectProcessing = 1,
        kCollectConceptual = 2,
        kCollectLogical = 4,
        kCollectMockups = 16,
        kCollectSavedOnly = 0x20
    };
    // Adds to `models` (model-type label to a CStringList of full paths, the
    // lists created here and owned by the map's owner) every model whose
    // kind is in `mask` (no kind bit: every kind). The model of the active
    // view is left out unless `includeActive`.
    void CollectModelsByKind(CMapStringToOb& models, int mask, BOOL includeActive) const;

    // --- Detail sub-models and reference objects ------------------------------------------
    // Any header may register the object (it can be shown in several models):
    // headers are read in list order and the first registration that
    // carries the link answers. A link object or null never has one.
    BOOL HasDetailSubModel(const CMessageObject* object) const;
    // Clears the outputs; 1 with the detail model's full path, the code, the
    // recorded name and the entry's title of the first registration whose
    // detail model is in the project with that sub-model, else 0.
    int GetDetailSubModel(const CMessageObject* object, CString& path, WORD& code, CString& recordedName,
                          CString& title) const;
    // Records the object's detail sub-model in its own model's header; with
    // `offerStates`, first offers (38201) to create the object's states it
    // lacks in that sub-model. FALSE for a link, or when the target does not open.
    BOOL SetDetailSubModel(CMessageObject* object, const CString& modelPath, WORD code, const CString& subModelName,
                           BOOL offerStates);
    // Opens the object's detail sub-model (a mock-up object its file).
    BOOL OpenDetailSubModel(const CMessageObject* object);
    // Whether a registration of some header is detailed by that sub-model of that model.
    BOOL IsDetailOfObject(const CString& modelPath, WORD subModelCode) const;
    BOOL IsSubModelDetailOfObject(const CVuePartielle* subModel) const;
    // Shows the object that the sub-model details; 0 when none.
    int ShowObjectDetailedBy(const CVuePartielle* subModel);
    // The explorer has an entry for the file the object is named after.
    BOOL IsObjectFileInWorkspace(const CMessageObject* object) const;
    // In one header: the objects of the registration shown in that sub-model take `kind` as link kind.
    static void SetUnitLinkKind(CDocumentHeader* header, const CMessageObject* object, WORD subModelCode, WORD kind);
    // The activities and domains of the object's detail sub-models (names
    // sorted ignoring case, equal names in arrival order) with their types,
    // detail model paths and detail codes.
    void CollectDetailUnits(WORD typeCode, const CString& name, CStringArray& names, CWordArray& types,
                            CStringArray& paths, CWordArray& codes) const;
    // The detailed activities and domains shown in no detailing sub-model; the count.
    int CollectTopLevelDetailedUnits(CStringArray& names, CWordArray& types, CStringArray& paths,
                                     CWordArray& codes) const;
    // The objects of `typeCode` whose figures are not expanded in the open
    // detail sub-model of the object; 0 when it has none open.
    int CollectDetailUnitObjects(const CMessageObject* object, WORD typeCode, CObList& list) const;
    // The objects of `typeCode` in open models detailed by a sub-model that
    // shows the object; 0 for a null object or list.
    int CollectParentUnits(const CMessageObject* object, WORD typeCode, CObList* list) const;
    // The sub-models of the project's models (of the mask, closed or saved);
    // with `skipActive`, the current view's sub-model is left out. The count.
    int CollectSubModels(CStringArray& paths, CWordArray& codes, CStringArray& names, CStringArray& titles,
                         int kindMask, BOOL skipActive) const;
    int CollectModelSubModels(const CDocumentHeader* header, CStringArray& paths, CWordArray& codes,
                              CStringArray& names, CStringArray& titles, BOOL skipActive) const;
    BOOL HasReferenceObject(const CMessageObject* object) const;
    // Clears both outputs; 1 with the (resolved) reference model path and
    // the referenced name, else 0.
    int GetReferenceObject(const CMessageObject* object, CString& referencePath, CString& referenceName) const;
    // Every header registering the object records the reference (empty texts
    // detach it); FALSE for null or a link.
    BOOL SetReferenceObject(const CMessageObject* object, const CString& referencePath,
                            const CString& referenceName);
    // The object of that type and name in the loaded model of `path`, or,
    // with an empty path, in the first loaded model that has one; null else.
    CMessageObject* FindReferencedObject(WORD typeCode, const CString& name, const CString& path) const;

    // --- Registrations across the models ------------------------------------------------------
    // Which models CollectObjectNames and the activity queries read.
    enum : int { kActiveModel = 1, kUnloadedModels = 2, kAllModels = 3 };
    // Appends each once the registrations of the selected headers that pass
    // the filters (see the definition).
    void CollectRegistrations(WORD typeCode, const CString& ownerPrefix, CObList& list,
                              const CDocumentHeader* onlyHeader, BOOL inProject, BOOL openModels,
                              BOOL unplacedOnly, const CVuePartielle* subModel, WORD kind) const;
    // The same registrations handed to `visit` in the same order, without a
    // list (each at most once: a header's, and those of each header once).
    void VisitRegistrations(WORD typeCode, const CString& ownerPrefix, const CDocumentHeader* onlyHeader,
                            BOOL inProject, BOOL openModels, BOOL unplacedOnly, const CVuePartielle* subModel,
                            WORD kind, const std::function<void(CProjectObject*)>& visit) const;
    // The paths of the models registering the object, each once.
    void CollectObjectModelPaths(WORD typeCode, const CString& name, CStringList& paths, BOOL openOnly,
                                 BOOL unplacedOnly) const;
    int CountModelsWithObject(WORD typeCode, const CString& name, BOOL openOnly, BOOL stopAtFirst) const;
    // The names of the sub-models showing the object, in the registration's order.
    void CollectObjectSubModels(WORD typeCode, const CString& name, const CString& modelPath,
                                CStringList& names) const;
    static void CollectHeaderSubModels(const CDocumentHeader* header, WORD typeCode, const CString& name,
                                       CStringList& names);
    // The same of a registration already found.
    static void CollectRegistrationSubModels(const CProjectObject* registration, CStringList& names);
    static CString GetFirstSubModelOfObject(const CDocumentHeader* header, WORD typeCode, const CString& name);
    // The distinct owners ("owner" of "owner.item") of the activities; the count.
    int CollectActivityPrefixes(CStringArray& owners, int mode) const;
    // The activities whose emission conditions can be taken over: of the
    // models of `mode` (the current one, the open ones, all), those named
    // "owner.item"; an open model's only with a condition; `exclude` left
    // out in the current model. Owner to its activity names (in arrival
    // order) and activity name to its model paths; the count of owners.
    int CollectActivitiesForConditions(std::map<CString, std::vector<CString>>& byOwner,
                                       std::map<CString, std::vector<CString>>& byName, int mode,
                                       const CString& exclude) const;
    // A header has that origin sub-model code and exactly that origin path.
    BOOL HasModelWithOrigin(WORD subModelCode, const CString& originPath) const;
    // Appends to `names` (name to a CStringList of model paths, lists made
    // here and owned by the map's owner) every registration of the type;
    // `excluded` (when not empty) is left out in the active model.
    void CollectObjectNames(WORD typeCode, CMapStringToOb& names, int models, const CString& excluded) const;
    // The display form of an object name for its type: qualified property,
    // attribute, key and index names reversed under the general options,
    // activities as "owner : item", data views and links as
    // "sub-model (model)".
    CString FormatObjectName(WORD typeCode, const CString& name) const;

private:
    // Whether the header passes the activity queries' mode.
    BOOL HeaderInMode(const CDocumentHeader* header, int mode) const;
    void DeleteEntries();
    const CProjectObject* FirstDetailRegistration(const CMessageObject* object, BOOL needEntry) const;

    int m_nState = 1;
    CFile* m_pLockFile = nullptr;
    CMapStringToOb m_entries{10}; // CProjectDocument, owned
    CObList m_headers{10};
    CString m_strPath;
    CString m_strName;
    WORD m_wFormatVersion = 1;
    CFileStatus m_workspaceStatus;
    BOOL m_bAskKeepFile = TRUE;
    BOOL m_bLockedByOther = FALSE;
    BOOL m_bLoadingHeaders = FALSE;
    BOOL m_bRefreshPending = FALSE;
    CString m_strSignatureRead;
    CObList m_pendingRegistrations{10};
    CWordArray m_subscribableTypes;
    BOOL m_bReloading = FALSE;
    BOOL m_bChangedByOthers = FALSE;
    // The headers read from files, owned here while they are listed.
    CObList m_readHeaders;
    // Where a path was last found among the headers, by the path in lower
    // case: the dictionary asks once per object it lists. A header's path
    // follows its document, so an answer is checked before it is given.
    mutable std::unordered_map<std::string, CDocumentHeader*> m_headerIndex;
};

// A base-library text with its one "%s" filled in, as the project's questions are.
CString FormatDllText(UINT id, const CString& argument);

// Who holds the open workspace: the explorer view owns its project and
// knows its file, and installs itself while it lives.
class CWorkspaceOwner {
public:
    virtual CProject& GetOwnedProject() = 0;
    virtual CString GetOpenWorkspacePath() const = 0;

    // What the project tells and asks of the explorer's entries.
    // A model of the project goes last under the workspace's root.
    virtual void AddModelEntry(CDocumentHeader* header) = 0;
    // Every entry of the model leaves the explorer.
    virtual void RemoveModelEntries(CDocumentHeader* header) = 0;
    // An open model's header takes the place of the one read from its file:
    // the model's entries move to it before the read one goes.
    virtual void ReplaceModelEntries(CDocumentHeader* oldHeader, CDocumentHeader* newHeader) = 0;
    // The workspace's mock-ups are forgotten, the closed ones' entries first when asked.
    virtual void ClearMockupEntries(BOOL removeClosed) = 0;
    // A project read from its file shows as a group named after it, last
    // under the root, where its models then go.
    virtual void AddProjectGroup(const CString& name, const CString& path) = 0;
    // The explorer's mock-up of that path: its name and its open document
    // (null when closed). FALSE when the explorer knows none.
    virtual BOOL FindMockupEntry(const CString& path, CString& name, CDocument*& document) const = 0;
    // Every mock-up file the explorer knows.
    virtual void CollectMockupPaths(CStringList& paths) const = 0;
    // The explorer's entry of that mock-up file becomes the selected one.
    virtual void SelectMockupEntry(const CString& path) = 0;

protected:
    ~CWorkspaceOwner() = default;
};
// Null uninstalls.
void SetWorkspaceOwner(CWorkspaceOwner* owner);
// The installed owner; null without an explorer.
CWorkspaceOwner* GetWorkspaceOwner();

// The workspace's project: the owner's, else (windowless runs, tests
// without the explorer) one of the run's own.
CProject& GetWorkspaceProject();
// The path of the open workspace file; empty while no workspace is open.
CString GetWorkspacePath();
