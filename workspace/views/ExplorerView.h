#pragma once
// CExplorerView: the "Modèles" tab of the explorer pane. A view whose tree
// (a CDragTreeCtrl filling it) has the workspace as root and, below it,
// groups, models with their sub-models, mock-ups and linked files, besides
// the models and mock-ups open but not part of the workspace. It is the one
// place that knows which tree entry stands for which model-file header,
// sub-model, mock-up header or file, and it holds the state of the open
// workspace: its path, name, modified flag, lock and project.
//
// Every entry is a CVrItem; entries of one object share one CVrItemData
// whose count counts them. Kinds 100 and above keep no text or image in the
// tree: both are computed on demand, so a change of the display settings
// needs only RedrawTree.
//
// The sources: ExplorerView.cpp (creation, display, clicks, label editing,
// drag and drop), ExplorerEntries.cpp (the entry operations and the
// navigation), ExplorerCommands.cpp (the context menu and its commands),
// ExplorerWorkspace*.cpp (the workspace file, opening, saving, locking and
// sharing: the section marked below).

#include "controls/general/DragTreeCtrl.h"
#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/View.h"
#include "workspace/Project.h"

class CDocument;
class CDocumentHeader;
class CExplorerLienFichier;
class CImageList;
class CMenu;
class CMaquetteHeader;
class CMessageDoc;
class CMessageView;
class CProjectVue;
class CVrGroupe;

// Entry kinds of the explorer's tree (101 and 108 occur only in older
// workspace files and are read as groups).
enum : int {
    kExplorerWorkspace = 100,
    kExplorerGroup = 102,
    kExplorerModel = 103,
    kExplorerSubModel = 104,
    kExplorerMockup = 109,
    kExplorerLinkedFile = 118
};

// Image indexes of the explorer's list past the kinds' own (kind - 100).
enum : int {
    kExplorerImageOutsideModel = 16,
    kExplorerImageOutsideMockup = 17,
    kExplorerImageLinkedFile = 18,
    kExplorerImageMissing = 19,
    kExplorerImageWorkspaceMine = 20,
    kExplorerImageWorkspaceOther = 21,
    kExplorerImageModelMine = 22,
    kExplorerImageModelOther = 23,
    kExplorerImageSubModelMine = 24,
    kExplorerImageSubModelOther = 25,
    kExplorerImageMockupMine = 26,
    kExplorerImageMockupOther = 27,
    kExplorerImageOutsideModelMine = 28,
    kExplorerImageOutsideModelOther = 29,
    kExplorerImageOutsideSubModelMine = 30,
    kExplorerImageOutsideSubModelOther = 31,
    kExplorerImageOutsideMockupMine = 32,
    kExplorerImageOutsideMockupOther = 33,
    kExplorerImageOutsideSubModel = 34,
    // The logical and the processing model's own, each in six: in the
    // workspace, held by this user, by another; then outside it, held by this
    // user, by another (the conceptual model's are 3, 22, 23, 16, 28 and 29).
    kExplorerImageLogicalModel = 35,
    kExplorerImageProcessingModel = 41,
    kExplorerImageCount = 47 // icons of linked files' extensions come after
};

// What the explorer options page "Modèles/Sous-modèles" sets.
struct CExplorerDisplaySettings {
    BOOL bFileName = FALSE;   // "Afficher le nom du fichier du modèle"
    BOOL bModelType = FALSE;  // "Afficher le type de modèle"
    BOOL bTypeBefore = TRUE;  // "avant le nom" (else "après le nom")
    BOOL bBoldOpen = FALSE;   // "Afficher les modèles ouvert en gras"
    BOOL bColors = FALSE;     // "Afficher des couleurs différentes"
    BOOL bFileState = FALSE;  // "Afficher les icones d'état des fichiers"
    // Conceptual model, its sub-models, logical model, its sub-models,
    // processing model, its sub-models, mock-up, group, linked file.
    COLORREF colors[9] = {};
};

class CExplorerView : public CView, public CWorkspaceOwner {
    DECLARE_DYNCREATE(CExplorerView)
public:
    // The tree control's id inside the view.
    static constexpr UINT kTreeId = 1;
    // The source the click notification carries when SelectItem acts.
    static constexpr UINT kSelectSource = 25800;

    CExplorerView();
    ~CExplorerView() override;
    CExplorerView(const CExplorerView&) = delete;
    CExplorerView& operator=(const CExplorerView&) = delete;

    // The explorer view of the run (made by the explorer pane), null when
    // there is none: windowless runs and tests without the pane.
    static CExplorerView* GetInstance();

    // A child window of `parent` filling `rect` (the pane's page).
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);

    CDragTreeCtrl& GetTreeCtrl() { return m_tree; }
    const CDragTreeCtrl& GetTreeCtrl() const { return m_tree; }
    HTREEITEM GetRootItem() const { return m_hRoot; }
    CVrItem* GetVrItem(HTREEITEM item) const { return m_tree.GetVrItem(item); }

    // --- Workspace state --------------------------------------------------------------
    // The project of the open workspace; the view owns it and installs it
    // as the run's workspace project while it lives.
    CProject& GetProject() { return *m_pProject; }
    const CProject& GetProject() const { return *m_pProject; }
    // Copies; the path is empty while the workspace was never saved.
    CString GetWorkspacePath() const { return m_strWorkspacePath; }
    CString GetWorkspaceName() const { return m_strWorkspaceName; }
    void SetWorkspacePath(const CString& path) { m_strWorkspacePath = path; }
    // The root's label follows (repainted).
    void SetWorkspaceName(const CString& name);
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsOpening() const { return m_bOpening; }
    BOOL IsClosing() const { return m_bClosing; }
    BOOL IsBusy() const { return m_bBusy; }
    // The main frame's automatic-update flag, which the context menu shows.
    BOOL IsAutoUpdate() const { return m_bAutoUpdate; }
    void SetAutoUpdate(BOOL on) { m_bAutoUpdate = on; }
    // The workspace name of a model file's project entry; empty when the
    // project has none.
    CString GetWorkspaceName(const CString& modelPath) const;

    // --- Display ---------------------------------------------------------------------
    const CExplorerDisplaySettings& GetDisplaySettings() const { return m_display; }
    // Takes the settings and repaints.
    void SetDisplaySettings(const CExplorerDisplaySettings& settings);
    // The text and the image the tree shows for an entry. A model's image is
    // its kind's; models whose texts read alike add their file's name (their
    // path when that is alike too).
    CString GetEntryText(const CVrItem* item) const;
    int GetEntryImage(const CVrItem* item) const;
    BOOL IsEntryBold(const CVrItem* item) const;
    // The text colour of an entry under the colour setting (black without).
    COLORREF GetEntryColor(const CVrItem* item) const;
    // The image of a linked file by its path's extension: the desktop's icon
    // for the file's type (appended to the list once per extension), else 18.
    int GetLinkedFileImage(const CString& path);
    // Turns the tree's redrawing on and repaints it without erasing.
    void RedrawTree();
    // While a reverse run reads a model: the tree all collapsed and busy
    // (no refresh); released, it is busy as before and its selected item of
    // then opens again.
    void HoldForReverse(BOOL hold);

    // --- Entry operations ----------------------------------------------------------------
    CVrItem* AddModelItem(CDocumentHeader* header, BOOL addSubModels, HTREEITEM insertAfter = TVI_LAST);
    void RemoveModelItems(CDocumentHeader* header);
    // After a model was reloaded: its entries now stand for `newHeader`.
    void ReplaceModelHeader(CDocumentHeader* oldHeader, CDocumentHeader* newHeader);
    // A model's document is closing, its header with it: a model of the
    // workspace keeps its entries on the header read again from its file
    // (the project and the dictionary take it too); other models, and one
    // whose file cannot be read, lose their entries.
    void OnModelClosing(CDocumentHeader* header);
    // Answers the current sub-model entry.
    CVrItem* AddSubModelItems(CProjectVue* subModel, BOOL underEveryModelEntry);
    void RemoveSubModelItems(CProjectVue* subModel);
    CVrItem* AddGroupItem(CVrGroupe* group, HTREEITEM parent, BOOL makeCurrent, HTREEITEM insertAfter = TVI_LAST);
    // A linked file (or a placeholder) under `parent`; the entry takes over `link`.
    CVrItem* AddLinkedFileItem(CExplorerLienFichier* link, HTREEITEM parent, HTREEITEM insertAfter = TVI_LAST);

    // Mock-ups, by path (the maps are keyed by the upper-cased path).
    CVrItem* AddOpenMockupItem(CDocument* document, BOOL newEntry, HTREEITEM insertAfter = TVI_LAST);
    CVrItem* AddMockupItem(CMaquetteHeader* header, HTREEITEM parent, BOOL newEntry, HTREEITEM insertAfter = TVI_LAST);
    void RemoveMockupItems(const CString& path);
    void RemoveMockupDocItems(CDocument* document);
    void RenameEntryPath(const CString& oldPath, const CString& newPath);
    void AddLinkedFile(CDocument* mockupDocument, const CString& path);
    void IncludeMockup(CMaquetteHeader* header, const CString& path);
    void ExcludeMockup(const CString& path);
    BOOL IsWorkspaceMockup(const CString& path) const;
    CMaquetteHeader* FindEntryByPath(const CString& path) const;
    // The header of a mock-up file: the known one, else one read from the
    // file's mock-up part (named by the file, entered in the known mock-ups);
    // null, after the report, when the file cannot be read.
    CMaquetteHeader* ReadMockupHeader(const CString& path);
    // Closes every open mock-up (asking with 12021 when `ask`); 0 when one refuses.
    int CloseOpenMockups(BOOL ask);
    // Empties the workspace mock-ups, removing the closed ones' entries first when asked.
    void ClearWorkspaceMockups(BOOL removeClosed);
    // Whether a model (or mock-up) file belongs to the workspace.
    BOOL IsInWorkspace(const CString& path, BOOL isMockup) const;
    // A path the explorer holds as a model of the workspace project or as a mock-up.
    BOOL ContainsModelPath(const CString& path) const;
    // The automatic save: the modified workspace mock-ups.
    void SaveModifiedMockups();
    // The arrangement of groups and sub-models under `from` is given to
    // `to` (the model entry defaults to `to`, the header to its model's).
    void CopyGroupsAndSubModels(HTREEITEM from, HTREEITEM to, HTREEITEM modelEntry = nullptr,
                                CDocumentHeader* header = nullptr);
    // The selected model or mock-up entry (a sub-model's or a type-2
    // group's model; another group itself); null else.
    HTREEITEM GetSelectedModelEntry() const;

    // --- Navigation -------------------------------------------------------------------------
    // Whether a next (previous) entry exists from `start` (null: the current
    // one); with `select` it is selected with the click action.
    BOOL SelectNextModel(HTREEITEM start, BOOL select);
    BOOL SelectPreviousModel(HTREEITEM start, BOOL select);
    BOOL SelectNextSubModel(HTREEITEM start, BOOL select);
    BOOL SelectPreviousSubModel(HTREEITEM start, BOOL select);
    // 1, 0 while busy.
    int SelectSubModel(CMessageView* view);
    int SelectEntry(const CObject* object);
    BOOL SelectItem(HTREEITEM item, BOOL act);
    HTREEITEM GetModelAncestor(HTREEITEM item) const;
    // The nearest group above `item`, else the root.
    HTREEITEM GetGroupAncestor(HTREEITEM item) const;
    HTREEITEM MoveItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter);

    // Current entries (where the next models, sub-models and files go).
    HTREEITEM GetCurrentModelsParent() const { return m_hCurrentModelsParent; }
    void SetCurrentModelsParent(HTREEITEM item) { m_hCurrentModelsParent = item; }
    HTREEITEM GetCurrentSubModelsParent() const { return m_hCurrentSubModelsParent; }
    void SetCurrentSubModelsParent(HTREEITEM item) { m_hCurrentSubModelsParent = item; }
    HTREEITEM GetCurrentSubModel() const { return m_hCurrentSubModel; }
    // Root, none, none.
    void ResetCurrentEntries();

    // --- Commands and context menu ---------------------------------------------------------
    // 25900 to 25916 on the clicked entry (25907-25914 also from the frame).
    void OnCommandRange(UINT id);
    // The right-clicked entry's pop-up of menu 20385, adapted to its kind.
    void ShowContextMenu(CPoint screenPoint);
    // Adapts the pop-up (the first of menu 20385) to the clicked entry.
    void AdaptContextMenu(CMenu* popup) const;
    // What the clicked entry allows of a command: removed from the pop-up,
    // shown gray, checked (1), unchecked (0) or without a mark (-1).
    struct CommandState {
        BOOL removed = FALSE;
        BOOL grayed = FALSE;
        int checked = -1;
    };
    CommandState GetCommandState(UINT id) const;
    void OnUpdateCommandRange(CCmdUI* cmdUI);
    // Where a dragged entry lands on `target`: the parent and the position
    // (TVI_FIRST or an entry). FALSE when refused.
    BOOL CanDrop(HTREEITEM dragged, HTREEITEM target, BOOL shift, HTREEITEM* parent = nullptr,
                 HTREEITEM* insertAfter = nullptr) const;
    // Removes an entry with what it stands for.
    void DeleteEntry(HTREEITEM item);
    // The entry the context-menu commands act on.
    HTREEITEM GetClickedItem() const { return m_hClicked; }
    void SetClickedItem(HTREEITEM item) { m_hClicked = item; }

    // ==========================================================================================
    // --- Workspace file, opening, saving, locking and sharing ----------------------------------
    // (its own sources, ExplorerWorkspace*.cpp; declarations added here)
    //
    // 0 granted, 2 refused (1 and 3 from the file lock). Purpose 0 a change, 1 a save.
    enum : int { kLockForChange = 0, kLockForSave = 1 };
    WORD LockWorkspace(int purpose);
    void UnlockWorkspace();
    BOOL IsWorkspaceLocked() const { return m_pLock != nullptr; }

    // The file dialog of a workspace: mode 0 opens, 1 and 2 save; the chosen
    // path (".ws" appended when it has another extension), empty when cancelled.
    enum : int { kChooseOpen = 0, kChooseSave = 1, kChooseSaveAs = 2 };
    CString ChooseWorkspaceFile(int mode);
    // 1 closed (an empty workspace named "Espace de travail" remains), 0 cancelled.
    int CloseWorkspace();
    // An empty path asks for the file.
    void OpenWorkspace(const CString& path);
    // The workspace menu's "Nouveau": the current one closes.
    void NewWorkspace() { CloseWorkspace(); }
    void SaveWorkspace(BOOL saveAs);
    void RenameWorkspace();
    void ToggleAutoUpdate();
    // Reloads the workspace from its file as the project's refresh does.
    void UpdateWorkspace();
    // The open models and mock-ups that may be saved, then the workspace.
    void SaveAll();
    // While set, closing asks nothing and opening leaves the display as it is.
    BOOL IsQuiet() const { return m_bQuiet; }
    void SetQuiet(BOOL quiet) { m_bQuiet = quiet; }

    // The workspace file itself: results of CWorkspaceFile::Read; 1 written, 0 not.
    WORD ReadWorkspaceFile(BOOL report);
    BOOL WriteWorkspaceFile();
    CString FormatEntryLine(UINT level, const CVrItem& entry) const;

    // --- Sharing with other programs ------------------------------------------------------
    // Before a model, mock-up or workspace file of the workspace is saved:
    // FALSE when it changed on disk since it was last read or written and
    // the user cancels dialog 20128.
    BOOL CanOverwrite(const CString& path);
    // Whether another program changed the workspace file, a model or a
    // mock-up of the workspace since this one read them; once found, the
    // project's flag keeps the answer until a refresh.
    BOOL FindChangesByOthers();
    // At idle without automatic update: the status bar's pane 1 turns red
    // while changes by others wait.
    void ShowChangesByOthers();
    // Brings this program up to date: the whole workspace when its file
    // changed, else the changed models; then the subscribers. A modified
    // model is never closed: it keeps its window and changes.
    void RefreshFromOtherUsers();
    // The subscription notices of every open model are applied.
    void UpdateSubscribers();

    // The workspace menu's commands 25907 to 25914.
    void OnWorkspaceCommand(UINT id);
    // --- end of the workspace file's section -------------------------------------------------
    // ==========================================================================================

    void OnDraw(CDC*) override {}
    CProject& GetOwnedProject() override { return *m_pProject; }
    CString GetOpenWorkspacePath() const override { return m_strWorkspacePath; }
    void AddModelEntry(CDocumentHeader* header) override;
    void RemoveModelEntries(CDocumentHeader* header) override { RemoveModelItems(header); }
    void ReplaceModelEntries(CDocumentHeader* oldHeader, CDocumentHeader* newHeader) override
    {
        ReplaceModelHeader(oldHeader, newHeader);
    }
    void ClearMockupEntries(BOOL removeClosed) override { ClearWorkspaceMockups(removeClosed); }
    void AddProjectGroup(const CString& name, const CString& path) override;
    BOOL FindMockupEntry(const CString& path, CString& name, CDocument*& document) const override;
    void SelectMockupEntry(const CString& path) override;
    void CollectMockupPaths(CStringList& paths) const override;

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnBeginDrag(NMHDR* notify, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* notify, LRESULT* result);
    void OnEndLabelEdit(NMHDR* notify, LRESULT* result);
    void OnGetDispInfo(NMHDR* notify, LRESULT* result);
    void OnSetDispInfo(NMHDR* notify, LRESULT* result);
    void OnClick(NMHDR* notify, LRESULT* result);
    void OnDblClick(NMHDR* notify, LRESULT* result);
    void OnRightClick(NMHDR* notify, LRESULT* result);
    void OnGetInfoTip(NMHDR* notify, LRESULT* result);
    void OnCustomDraw(NMHDR* notify, LRESULT* result);
    void PostNcDestroy() override {} // a pane's view: its pane deletes it

    DECLARE_MESSAGE_MAP()

public:
    // The click action on `item` (the entry under the cursor, or the
    // selected one when SelectItem acts).
    void ClickEntry(HTREEITEM item);
    // The file on a linked-file entry opens with the desktop's program.
    void OpenLinkedFile(HTREEITEM item);
    // Label editing outside the tree's messages: whether an edit may begin
    // on `item`, and its end with `text` (FALSE: refused).
    BOOL CanBeginLabelEdit(HTREEITEM item);
    BOOL EndLabelEdit(HTREEITEM item, const CString& text);
    // A drag of `item` dropped on `target` (the drop's steps).
    void DropItem(HTREEITEM item, HTREEITEM target, BOOL shift);

private:
    // The next (or previous) model or mock-up entry from `start`, selected when asked.
    BOOL StepToModel(HTREEITEM start, BOOL select, BOOL forward);
    // A model entry's text as the display settings make it.
    CString ModelEntryText(const CDocumentHeader& header) const;
    // Whether the entry of another model below `from` reads `text`, and
    // whether that one's file has the name `file` too.
    BOOL FindNamesake(HTREEITEM from, const CDocumentHeader& header, const CString& text, const CString& file,
                      BOOL& sameFile) const;
    friend class CExplorerViewTestAccess;

    // The tree's drop target hands the drags to the view.
    class DropTarget : public COleDropTarget {
    public:
        explicit DropTarget(CExplorerView* owner) : m_owner(owner) {}
        DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
        void OnDragLeave(CWnd* wnd) override;
        BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;

    private:
        CExplorerView* m_owner;
    };
    DROPEFFECT OnTreeDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    BOOL OnTreeDrop(COleDataObject* data, CPoint point);

    // The item data of an object, shared with an entry that wraps it.
    CVrItemData* ShareItemData(CObject* object);
    HTREEITEM InsertEntry(CVrItem* item, HTREEITEM parent, HTREEITEM insertAfter);
    // After entries of a model or sub-model were added or removed.
    void ApplyModifiedRule(const CString& modelPath, BOOL adding);
    void ApplyMockupModifiedRule(const CString& path, BOOL adding);
    void MarkModifiedAndLock(BOOL adding);
    void DeleteItemOf(HTREEITEM item);

    // Commands.
    void OnNewGroup();
    void OnNewModel();
    void OnNewSubModel();
    void OnAddExisting();
    void OnIncludeExclude();
    void OnDelete();
    void OnDescription();
    void OnReferenceOnly();
    void OnDisplayOptions();
    // The file chosen by 25903's dialog; a test replaces the dialog.
    CString ChooseExistingFile();

    CDragTreeCtrl m_tree;
    DropTarget m_dropTarget{this};
    CImageList* m_pImages = nullptr;
    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hCurrentModelsParent = nullptr;
    HTREEITEM m_hCurrentSubModelsParent = nullptr;
    HTREEITEM m_hCurrentSubModel = nullptr;
    HTREEITEM m_hClicked = nullptr;
    CMapStringToPtr m_workspaceMockups; // upper-cased path -> CMaquetteHeader
    CMapStringToPtr m_knownMockups;     // upper-cased path -> CMaquetteHeader
    CMapStringToPtr m_extensionImages;  // upper-cased extension -> image index (as a pointer-sized int)
    BOOL m_bBusy = FALSE;
    // What a reverse run's hold puts back.
    HTREEITEM m_hKeptItem = nullptr;
    BOOL m_bBusyBeforeHold = FALSE;
    int m_nHolds = 0;
    BOOL m_bReactToClick = TRUE;
    BOOL m_bActivateOnClick = FALSE;
    CExplorerDisplaySettings m_display;

    // Drag state.
    BOOL m_bDragging = FALSE;
    HTREEITEM m_hDragItem = nullptr;
    HTREEITEM m_hDropTarget = nullptr;
    HTREEITEM m_hPrevDropItem = nullptr;
    DWORD m_dwKeyState = 0;
    UINT_PTR m_nExpandTimer = 0;
    UINT_PTR m_nScrollTimer = 0;

    // Workspace state.
    CProject* m_pProject;
    CString m_strWorkspacePath;
    CString m_strWorkspaceName;
    BOOL m_bModified = FALSE;
    BOOL m_bOpening = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bQuiet = FALSE;
    BOOL m_bAutoUpdate = FALSE;
    CFile* m_pLock = nullptr;
};
