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

class CProject : public CObject {
    DECLARE_DYNAMIC(CProject)
public:
    CProject() = default;
    ~CProject() override = default;
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // The name the project goes by: its file's path, or the virtual project's
    // name. Kept as given: it may be a path that is opened again.
    void SetPath(const CString& path) { m_strPath = path; }
    const CString& GetPath() const { return m_strPath; }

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

private:
    CString m_strPath;
    CObList m_headers{10};
};

// The workspace's project: one for the whole run.
// PENDING: CExplorerView: owns the project of the open workspace.
CProject& GetWorkspaceProject();
// The path of the open workspace file; empty while no workspace is open.
// PENDING: CExplorerView::GetWorkspacePath: the explorer's open workspace.
CString GetWorkspacePath();
