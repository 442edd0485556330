#pragma once
// The workspace's project: the models of the workspace and the way every
// part of the program opens one of them. The explorer's workspace holds one
// project for the whole run; without a project file it is the virtual
// project, named at start-up and with no file of its own.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CDocument;
class CDocumentHeader;
class CMessageObject;

// Where an object of a model was found. On the way in the two flags say
// which object is wanted (a subscriber, a referent, neither: any); on the
// way out they say which it is. The source is the object a subscriber
// follows, else the object itself.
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

class CProject : public CObject {
    DECLARE_DYNAMIC(CProject)
public:
    CProject() = default;
    ~CProject() override;
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // The name the project goes by: its file's path, or the virtual project's
    // name. Kept as given: it may be a path that is opened again.
    void SetPath(const CString& path) { m_strPath = path; }
    const CString& GetPath() const { return m_strPath; }

    // Whether closing a model asks to keep its file in the workspace; the
    // documentation clears it while its writing opens and closes models.
    BOOL GetAskKeepFile() const { return m_bAskKeepFile; }
    void SetAskKeepFile(BOOL ask) { m_bAskKeepFile = ask; }

    // Opens the model (or activates it when it is open) through the
    // application and shows the sub-model of that code, else of that name;
    // `newlyOpened` tells whether this call opened it. Null when it did not open.
    CDocument* OpenOrActivateModel(const CString& path, BOOL& newlyOpened, WORD subModelCode,
                                   const CString& subModelName, BOOL activate);
    CDocument* OpenModel(const CString& path, WORD subModelCode, const CString& subModelName, BOOL activate);

    // --- Model-file headers ------------------------------------------------------
    // Each header once; the list does not own them (an open model's document
    // does, else whoever read it from its file).
    POSITION GetFirstModelHeaderPosition() const { return m_headers.GetHeadPosition(); }
    CDocumentHeader* GetNextModelHeader(POSITION& position) const;
    // The header whose path is `path`, letters' case aside; null if none.
    CDocumentHeader* FindModelHeader(const CString& path) const;
    int AddModelHeader(CDocumentHeader* header);
    int RemoveModelHeader(CDocumentHeader* header);
    // The headers of the models open in the program's windows join the list
    // (each once, replacing a header read from that model's file).
    void AddOpenModelHeaders();
    // The header of a model file read on its own, without the model: null
    // (the failed open reported) when the file cannot be read. The caller
    // owns it until it adds it to a project, which then keeps it until the
    // model opens or the header leaves the list.
    static CDocumentHeader* ReadModelHeader(const CString& path);

    // Finds the object of that type and name in the model of `path`, open or
    // not (a closed model is read for the lookup and let go again), and fills
    // `location`. FALSE when the model cannot be read, does not register the
    // object or it is not of the kind the location asks for.
    BOOL LocateObjectInModel(const CString& path, WORD typeCode, const CString& name,
                             CObjectLocation& location) const;

    // The name a model file goes by in lists, with its kind's extension
    // ("MCD ventes") when `withKind` is set; the path itself when the
    // workspace knows no name for it.
    CString GetModelDisplayName(const CString& path, BOOL withKind) const;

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

    // --- Reference objects ----------------------------------------------------------
    // Any header may register the object (it can be shown in several models):
    // headers are read in list order and the first registration with a
    // reference name answers. A link object or null never has a reference.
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

    // --- Names across the models ----------------------------------------------------
    // Which models CollectObjectNames reads.
    enum : int { kActiveModel = 1, kUnloadedModels = 2, kAllModels = 3 };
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
    CString m_strPath;
    BOOL m_bAskKeepFile = TRUE;
    CObList m_headers{10};
    // The headers read from files, owned here while they are listed.
    CObList m_readHeaders;
};

// Who holds the open workspace: the explorer view owns its project and
// knows its file, and installs itself while it lives.
class CWorkspaceOwner {
public:
    virtual CProject& GetOwnedProject() = 0;
    virtual CString GetOpenWorkspacePath() const = 0;

protected:
    ~CWorkspaceOwner() = default;
};
// Null uninstalls.
void SetWorkspaceOwner(CWorkspaceOwner* owner);

// The workspace's project: the owner's, else (windowless runs, tests
// without the explorer) one of the run's own.
CProject& GetWorkspaceProject();
// The path of the open workspace file; empty while no workspace is open.
CString GetWorkspacePath();
