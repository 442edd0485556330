#pragma once
// CDicoView: the dictionary, second tab of the explorer pane. One tree: the
// root "Dictionnaire"; one category per object kind (and one per prefix of
// the activities' qualified names); under a category one entry per object
// name; under it one entry per model file that registers the object; under
// that one entry per sub-model of the model that shows it.
//
// The tree is built from the object registrations of the model-file headers
// that the workspace project holds (the workspace's models, read from their
// files, and the open ones), not from the models themselves. A full rebuild
// (UpdateModel) follows the display options; the model document keeps the
// tree in step between rebuilds with the incremental operations (AddObject,
// RemoveObject, RefreshObject, the sub-model entries, the subscription
// marks). While the view is frozen none of them changes the tree.
//
// The view holds a tree control filling it; the control's notifications come
// to the view. It has no document of its own.

#include "platform/ui/View.h"
#include "workspace/ItemDico.h"

#include <memory>

class CCmdUI;
class CDocumentHeader;
class CFile;
class CDragTreeCtrl;
class CFigure;
class CImageList;
class CMessageDoc;
class CMessageObject;
class CMessageView;
class CObjetType;
class CProjectObject;
class CStringList;
class CVrItem;
class CVuePartielle;

// What the dictionary asks of its cross-references pane. The pane implements
// it and attaches itself (SetCrossReferences).
class CDicoCrossReferences {
public:
    virtual ~CDicoCrossReferences() = default;
    // Fills the list again for the selected entry; with `keep`, a list that
    // already shows that object stays.
    virtual void Refresh(BOOL keep) = 0;
    // Turns the list's redrawing back on and repaints it.
    virtual void RedrawList() = 0;
    // Whether the pane's bar shows; showing or hiding it.
    virtual BOOL IsBarVisible() const = 0;
    virtual void ShowBar(BOOL show) = 0;
};

// With a mock-up active, the open model it takes its data from (its source
// model's path); null otherwise. The dictionary stands it for the active
// diagram's model when no diagram view is active.
CMessageDoc* GetActiveMockupModel();

class CDicoView : public CView {
    DECLARE_DYNCREATE(CDicoView)
public:
    // The tree control's id inside the view.
    static constexpr UINT kTreeId = 0xE901;
    // The id with which the cross-references pane sends a click to the tree
    // (the selected entry is then the one clicked).
    static constexpr UINT kCrossReferencesId = 25800;

    // Display options (what the tree lists).
    struct Options {
        BOOL bActiveSubModel = FALSE; // "du sous-modèle actif"
        BOOL bActiveModel = FALSE;    // "du modèle actif"
        BOOL bOpenModels = TRUE;      // "des modèles ouverts"
        BOOL bWorkspaceModels = TRUE; // "des modèles de l'espace de travail"
        BOOL bSameKind = TRUE;        // "de type identique au modèle actif"
        BOOL bInvisibleOnly = FALSE;  // "uniquement les objets invisibles"
        BOOL bEmptyKinds = FALSE;     // "les types d'objets sans occurence"
    };
    // Colours: 0 entries of the active model, 1 model entries of other open
    // models, 2 model entries of closed models.
    static constexpr COLORREF kDefaultColours[3] = {RGB(0, 0, 255), RGB(0, 0, 0), RGB(0, 128, 128)};

    CDicoView();
    ~CDicoView() override;

    CDragTreeCtrl& GetTreeCtrl() const { return *m_pTree; }
    HTREEITEM GetRootNode() const { return m_hRoot; }
    HTREEITEM GetCurrentNode() const { return m_hCurrent; }
    // The record of a node of kind 107, 110 or 111; null for others.
    CItemDico* GetItemDico(HTREEITEM node) const;
    // The tree item of a node; null without.
    CVrItem* GetVrItem(HTREEITEM node) const;
    // The text the tree shows for the node.
    CString GetEntryText(HTREEITEM node);
    // The colour a node's text takes, or CLR_INVALID for the control's own.
    COLORREF EntryColour(HTREEITEM node) const;

    const Options& GetOptions() const { return m_options; }
    // The option page's values; the caller rebuilds (ResetTree / UpdateModel).
    void SetOptions(const Options& options) { m_options = options; }
    COLORREF GetColour(int index) const { return m_colours[index]; }
    void SetColour(int index, COLORREF colour) { m_colours[index] = colour; }

    // While frozen every change of the tree is ignored; returns the old setting.
    BOOL IsFrozen() const { return m_bFrozen; }
    BOOL SetFrozen(BOOL frozen);
    // While a paste is under way AddObject skips the model filters; returns the old setting.
    BOOL SetPasting(BOOL pasting);
    // Set while an activity is being handled under its prefix category.
    BOOL IsPrefixPass() const { return m_bPrefixPass; }

    const CTableCategoriesDico& GetCategoryTable() const { return m_categories; }
    const CListeModelesDico& GetModelRegistry() const { return m_registry; }

    // --- Tree maintenance ---------------------------------------------------------
    // Once, after the main window exists: one category entry per object kind
    // that any model kind lists, then one per processing-model template.
    void BuildCategoryTable();
    // Before a full rebuild, and when an option changed: with `clear` the
    // tree, the category nodes and the registry are emptied; then the kinds
    // of model kind `kind` (0: all kinds, or none with `clear`) are registered.
    void ResetTree(int kind, BOOL clear);
    // The full rebuild for a model header (none: every listed model) of that
    // kind (0: the header's, else the active model's), `kindChanged` when the
    // active view's model kind differs from the previous one's.
    void UpdateModel(CDocumentHeader* header, int kind, BOOL kindChanged);
    // The tree as the options list it, rebuilt from the project's headers.
    void RefreshTree();
    // The same, the registered kinds reset first (the workspace changed).
    void Rebuild();
    // A registration listed (type, registration, its model's path: empty for
    // every model registering it; `force` lists it whatever the
    // invisible-only option). Answers the object entry, null when not listed
    // (and during a rebuild, whose entries are made when first read).
    HTREEITEM AddObject(WORD typeCode, CProjectObject* registration, const CString& path, BOOL force);
    // The entry of (type, name) goes from the model of `path`, or whole when
    // it is its last model. FALSE when nothing was found.
    BOOL RemoveObject(WORD typeCode, const CString& name, const CString& path);
    // A registration renamed from `upperOldName` (upper case) in the model of `path`.
    void RefreshObject(WORD typeCode, CProjectObject* registration, const CString& upperOldName, const CString& path);
    // An object got a figure in the sub-model `subModel`.
    HTREEITEM AddSubModelEntry(WORD typeCode, const CString& name, const CString& path, const CString& subModel);
    // An object's last figure left `subModel`; `remaining` sub-models still show it.
    BOOL RemoveSubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                             const CString& subModel, int remaining);
    // Every registration of the header goes, then its registry entry.
    void RemoveModelEntries(CDocumentHeader* header);
    void RenameModelPath(const CString& oldPath, const CString& newPath);
    void RenameSubModel(const CString& path, const CString& oldName, const CString& newName);
    // The entry of the registration's model takes its subscription marks.
    void UpdateSubscriptionMarks(CProjectObject* registration, BOOL repaint);
    // The label of the kind's category, empty when it has none in the tree.
    CString GetKindLabel(WORD typeCode) const;
    // Repaints the tree when the view shows.
    void RedrawTree();

    // Whether the header's model may contribute objects under the options.
    BOOL PassesModelFilters(CDocumentHeader* header, WORD typeCode) const;

    // --- Finding and selecting ---------------------------------------------------------
    // The object entry of (type, name): for an activity, under the prefix
    // category of its text before the first "." (none without a ".").
    HTREEITEM FindObjectEntry(WORD typeCode, const CString& name) const;
    // The first child of `parent` of that kind whose model path (110) or
    // sub-model name (111) is `text` ignoring case; 107 looks the name up.
    HTREEITEM FindChildEntry(HTREEITEM parent, const CString& text, int entryKind) const;
    // The node a dragged record stands for: the entry of its type, name,
    // model and sub-model; null when the record names none of this run.
    HTREEITEM FindEntryOfRecord(const CItemDico& record) const;
    // Selects the deepest of the object's entry, its model entry of `path`
    // and that one's sub-model entry `subModel`.
    void SelectObjectEntry(const CMessageObject* object, const CString& path, const CString& subModel);
    // The figure's object in its model (`document`) and sub-model (command 25934).
    void ShowObjectInDictionary(CFigure* figure, const CMessageDoc* document);
    // The candidate reference models of the registration's object: the
    // paths (lower case) of the models holding references, else of those
    // holding plain copies; TRUE when references were seen and at most one.
    BOOL CollectObjectModels(CStringList& paths, CProjectObject* registration);
    // Opens the explorer display options on the dictionary page; TRUE after OK.
    BOOL ShowDisplayOptions();

    // --- Sorting ---------------------------------------------------------------------------
    void SortChildren(HTREEITEM node, BOOL force);
    // Children of `node` (null: the root) and below; `onlyExpanded` stops at
    // collapsed nodes.
    void SortBranch(HTREEITEM node, BOOL onlyExpanded, BOOL force);

    // --- The cross-references pane -------------------------------------------------------
    void SetCrossReferences(CDicoCrossReferences* pane) { m_pCrossReferences = pane; }
    CDicoCrossReferences* GetCrossReferences() const { return m_pCrossReferences; }
    void RefreshCrossReferences(BOOL keep);
    void RedrawCrossReferences();
    // The view is shown or hidden (its page of the pane): the pane's bar
    // follows when it showed as the view was last hidden.
    void OnShown(BOOL show);
    // Whether the pane's bar showed when the view was last hidden.
    BOOL m_bCrossReferencesShown = FALSE;

    // ==== Shared objects through the dictionary ==========================================
    // (The operations of the subscription commands, the "Objet existant"
    // handling, the import question and the copy and placement of an
    // entry's object go here, in their own source file.)
    // DicoShared.cpp: an entry's object copied or placed in another model.
    // Copies go through the private transfer (a memory file): the user's
    // clipboard stays as it is.
    // The undo label of a placement.
    static constexpr WORD kUndoPlaceEntry = 10173;
    // The path of the record's registry entry.
    static CString GetEntryModelPath(const CItemDico& record) { return record.GetModelPath(); }
    // The object of the record's type and name in the model of `path`: the
    // open one, else one read without a window, handed to `*loaded` (the
    // caller empties and deletes it). Null for an empty path, while frozen,
    // or when the model cannot be read or lacks the object.
    CMessageObject* FindEntryObject(const CItemDico& record, const CString& path, CMessageDoc** loaded);
    // Writes the object of a model (110) or sub-model (111) entry into
    // `transfer`, as a paste reads it; FALSE when there is nothing to copy.
    // With the invisible-only option, the model's entry of the object goes.
    BOOL CopyEntryObject(HTREEITEM node, CFile& transfer);
    // Places a copy of the entry's object in `target` (a sub-model of another
    // model) at `drop`, in one undo block (10173) of the target's model: the
    // object under a name of its own there and a new figure, selected.
    // The new figure; null when the entry's object is missing or owned.
    CFigure* PlaceEntryObject(HTREEITEM node, CVuePartielle* target, CPoint drop);
    // "Objet existant" (template 25825): what to do with a namesake of
    // other workspace models. The radio buttons, in their order.
    enum : UINT { kIddExistingObject = 25825, kIdcCopyExisting = 8900, kIdcSubscribeExisting = 8901,
                  kIdcLeaveExisting = 8902 };
    // The question asked when a new object is named after one of the workspace.
    static constexpr UINT kIdsImportExisting = 7124;
    // `object` was renamed to `newName`: with the workspace look-up option on,
    // when other models of the workspace use that name for an unowned object
    // of its type, the user copies their definition into the object's model,
    // subscribes to it, or leaves it.
    void HandleExistingObject(CMessageObject* object, const CString& newName);
    // A new object of (type, name) is about to be made: when the workspace
    // knows that name, the user may import it. TRUE with the path of the
    // model chosen to import from; FALSE, `path` emptied, otherwise.
    BOOL AskImportExistingObject(WORD typeCode, const CString& name, CString& path);
    // The reference model's path of the first subscription of the header's
    // registration of (type, name); empty when it has none.
    static CString GetSubscriptionReferencePath(const CDocumentHeader* header, WORD typeCode, const CString& name);
    // The model entry (110) of that path under an object entry; null when none.
    HTREEITEM FindModelEntryByPath(HTREEITEM objectEntry, const CString& path) const;
    // The subscription commands act on a model entry of the active model: its
    // registration of the entry's object; null (record untouched) otherwise.
    CProjectObject* GetActiveRegistration(HTREEITEM node, CItemDico** record) const;
    // "Désabonner aux modifications": the active model's object no longer
    // follows its reference. "Désabonner tous les objets": the reference
    // object drops every subscriber. Both mark the model modified and redraw it.
    void Unsubscribe(HTREEITEM node);
    void UnsubscribeAll(HTREEITEM node);
    // "Abonner aux modifications": the active model's object subscribes to a
    // reference the user picks, whose definition is then copied in.
    void Subscribe(HTREEITEM node);
    // "Changer le chemin de l'objet de référence".
    void ChangeReferencePath(HTREEITEM node);
    // The registration has just subscribed: the object of its first
    // subscription (the open reference model's, else one read for this) is
    // pasted into the active diagram view's model, taking the place of its
    // namesake there. Nothing without an active diagram view.
    void CopyReferenceDefinition(CProjectObject& registration);
    // The entry being dragged from this dictionary (null when none is).
    HTREEITEM GetDraggedEntry() const { return m_bDragging ? m_hDragged : nullptr; }
    // ==== End of shared objects ========================================================

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override {}

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    LRESULT OnShowWindowMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnCrossReferences();
    void OnSortBranch();
    void OnDisplayOptions();
    void OnUnsubscribe() { Unsubscribe(m_hCurrent); }
    void OnUnsubscribeAll() { UnsubscribeAll(m_hCurrent); }
    void OnUpdateUnsubscribe(CCmdUI* cmdUI);
    void OnUpdateUnsubscribeAll(CCmdUI* cmdUI);
    void OnSubscribe() { Subscribe(m_hCurrent); }
    void OnChangeReferencePath() { ChangeReferencePath(m_hCurrent); }
    void OnUpdateSubscribe(CCmdUI* cmdUI);
    void PostNcDestroy() override {} // a pane's view: its pane deletes it

    DECLARE_MESSAGE_MAP()

private:
    // The model filters and rebuild steps.
    HTREEITEM CreateCategory(const CObjetType* type);
    HTREEITEM CreatePrefixCategory(const CString& prefix);
    void BuildPrefixCategories();
    void RemoveEmptyCategories();
    void FillEntries(CDocumentHeader* header, int kind);
    HTREEITEM AddObjectPass(WORD typeCode, CProjectObject* registration, const CString& path, BOOL force,
                            BOOL prefixPass);
    // `registration`, when given, is the object's in the model of `path`.
    void AddModelEntry(HTREEITEM objectEntry, WORD typeCode, const CString& name, const CString& path,
                       BOOL subscribed, BOOL reference, const CProjectObject* registration = nullptr);
    // An object entry is filed under `key` (its name when empty) unless `filed`.
    HTREEITEM InsertEntry(CItemDico* record, HTREEITEM parent, const CString& key, BOOL filed = FALSE);
    // The registry entry and header of `path`, remembered through a fill.
    CModeleDico* ModelOfPath(const CString& path, CDocumentHeader*& header);
    // The model entries a fill left to an object entry (CItemDico::DeferModel).
    void MakeModelEntries(HTREEITEM objectEntry);
    // A fill's place of the key in the category's names, its pending entries
    // left pending.
    void** FillSlot(HTREEITEM category, const CString& key);
    // Files the model for the pending entry of the place, made when the place
    // is empty; FALSE, nothing filed, when the place holds an entry made or
    // the category shows open.
    BOOL FilePending(HTREEITEM category, void** place, WORD typeCode, const CString& name,
                     const CItemDico::DeferredModel& model);
    // The object entries a fill left to a category (CIndexCategorieDico::m_pending).
    void MakeCategoryEntries(CIndexCategorieDico& category);
    BOOL RemoveObjectPass(WORD typeCode, const CString& name, const CString& path, BOOL prefixPass);
    void RefreshObjectPass(WORD typeCode, CProjectObject* registration, const CString& upperOldName,
                           const CString& path, BOOL prefixPass);
    HTREEITEM AddSubModelEntryPass(WORD typeCode, const CString& name, const CString& path, const CString& subModel,
                                   BOOL prefixPass);
    BOOL RemoveSubModelEntryPass(WORD typeCode, const CString& name, const CString& path, const CString& subModel,
                                 BOOL prefixPass);
    void UpdateSubscriptionMarksPass(CProjectObject* registration, BOOL prefixPass);
    // The category node and key of (type, name) in the normal or the prefix pass.
    HTREEITEM CategoryOf(WORD typeCode, const CString& name, BOOL prefixPass) const;
    CString KeyOf(WORD typeCode, const CString& name, BOOL prefixPass) const;
    // The object entry registered under that category and key; null when none.
    HTREEITEM KeyedEntry(WORD typeCode, const CString& name, BOOL prefixPass) const;
    // Inserts the item (taken over) first under `parent`; null, the item
    // deleted, when the tree refuses it.
    HTREEITEM InsertNode(CVrItem* item, HTREEITEM parent);
    // Deletes a node and the records below it.
    void DeleteNode(HTREEITEM node);
    void DeleteChildren(HTREEITEM node);
    void SetSortedFlag(HTREEITEM node, BOOL sorted);
    BOOL IsSorted(HTREEITEM node) const;

    // Display and interaction.
    void OnGetDispInfo(NMHDR* header);
    void OnGetInfoTip(NMHDR* header);
    LRESULT OnCustomDraw(NMHDR* header);
    void OnClick(HTREEITEM node);
    void OnDoubleClick(HTREEITEM node);
    void OnRightClick();
    void OnItemExpanding(NMHDR* header);
    void OnBeginDrag(NMHDR* header);
    void ShowContextMenu(CPoint screenPoint);
    // The node under the cursor (icon, label or state icon), null elsewhere.
    HTREEITEM NodeUnderCursor() const;

    std::unique_ptr<CDragTreeCtrl> m_pTree;
    std::unique_ptr<CImageList> m_pImages;
    // Drag state.
    BOOL m_bDragging = FALSE;
    HTREEITEM m_hDragged = nullptr;
    Options m_options;
    BOOL m_bPrefixPass = FALSE;
    // Registered kinds by type code (not owned: the application's records).
    CMapWordToPtr m_registeredKinds{10};
    HTREEITEM m_hCurrent = nullptr;
    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hCurrentCategory = nullptr;
    CListeModelesDico m_registry;
    CDicoCrossReferences* m_pCrossReferences = nullptr;
    COLORREF m_colours[3] = {kDefaultColours[0], kDefaultColours[1], kDefaultColours[2]};
    BOOL m_bBatch = FALSE;
    // What a rebuild's fill looks up once per model rather than once per
    // object, and the parents it has marked unsorted (see FillEntries).
    struct FillMemo;
    FillMemo* m_pFill = nullptr;
    CTableCategoriesDico m_categories;
    BOOL m_bSorting = FALSE;
    BOOL m_bFrozen = FALSE;
    BOOL m_bPasting = FALSE;
};
