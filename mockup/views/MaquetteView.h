#pragma once
// The design view of a mock-up: the kit's design view whose objects are
// mock-up controls. Besides the kit's editing it turns model objects dragged
// from the explorer or the dictionary into bound controls, keeps the
// document's record of the model objects its controls use in step with
// deletions, pastes, undo and redo, and adds the mock-up commands (events,
// data source, validation rule, dictionary, refresh of the sources, fit to
// contents, lock and write protection). Its members are defined in files by
// theme: MaquetteView.cpp (life cycle, commands), MaquetteViewEdit.cpp
// (clipboard, delete, undo), MaquetteViewPicture.cpp (form pictures), and
// the drops and bindings with the drops (MaquetteViewDrop.cpp).

#include "mockup/document/DesignSite.h"
#include "mockup/views/MaquetteProView.h"

#include "platform/core/CommandIds.h"

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CHyperOb;
class CItemRepeat;
class CListCtrlMAQ;
class CMaquetteDoc;
class CMaquetteViewOb;
class CMessageDoc;
class CMessageObject;
class CPropertyBoxMAQ;

// Commands of the mock-up view (menus 133, 134 and 20326) that the
// program's command ids do not name; the view also takes the ids' 25934
// (dictionary), 18238 (refresh of the sources), 32884 (lock), 20268 and
// 20269 (protection), and disables 32812, 32813 and 33018.
enum : UINT {
    kCmdMaqEvents = 32781,
    kCmdMaqDataSource = 32890,
    kCmdMaqValidationRule = 32891,
    kCmdMaqFitToContents = 25930,
};
// The context menus: on an object, on the bare form.
constexpr UINT kMenuMaqObject = 134;
constexpr UINT kMenuMaqView = 133;

// The undo label of the rule sheet a mock-up opens.
constexpr UINT kIdsMaqRuleUndoLabel = 3659;

// Model object -> 16-bit value: what a table drop placed already.
using CPlacedItemsMap = CMap<void*, void*, WORD, WORD>;

// It answers its document (CMockupDesignSite) and its controls (CMockupViewSite).
class CMaquetteView : public CMaquetteProView, public CMockupDesignSite {
    DECLARE_DYNCREATE(CMaquetteView)
public:
    // The data-source modes handed to the property box.
    static constexpr LONG kSourceAvailable = -1;
    static constexpr LONG kSourceMissing = 2;

    CMaquetteView();
    ~CMaquetteView() override;

    CMaquetteDoc* GetMaquetteDoc() const;
    CMaquetteViewOb* GetMaquetteForm() const;

    // --- the kit's and the framework's slots ---
    // The kit's archive; a loaded view starts in design mode, in run mode
    // while a running button's goto action opens the document.
    void Serialize(CArchive& ar) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // Every view container whose form file has the name of `path` (name
    // part, any case) forgets its applied form text and is updated.
    void OnObjectCodeChanged(const char* path);
    // The mock-up property box (template 27930, 4 pages from 27027, the
    // source model, the data-source mode).
    CPropertyBox* CreatePropertyBox(CWnd* parent) override;
    // A CPolyLineMAQ of the points when the kit takes them; null otherwise.
    CHyperOb* NewPolylineObject(CObArray* points) override;
    // TRUE for the polyline tool.
    BOOL IsPointTool(UINT command) override;

    // --- operations for the document, the export and the documentation ---
    // The kept objects at the head of `list` (so in reverse form order):
    // goto buttons with a target only, else the data-bound controls only,
    // else every object.
    void ListControls(CObList* list, BOOL dataBoundOnly, BOOL gotoButtonsOnly) override;
    // Whether a control (or, with none, one of the leading window-based
    // controls) uses the object id as source or validation rule. FALSE for 0.
    BOOL IsSourceIdUsed(LONG id, CHyperOb* control) override;
    // The indexes of the leading window-based controls of that class.
    void FindControlsOfClass(const CRuntimeClass* cls, CWordArray* indexes) override;
    // Selects those objects: the first becomes current, the others join
    // the multiple selection.
    void SelectControls(const CWordArray& indexes);
    // The ids of model objects an object uses: its association's source and
    // rule ids when not 0 and, for a grid, every column's source and rule ids.
    static void CollectSourceIds(CHyperOb* object, std::vector<LONG>& ids);
    // Is the object one of the data-bound mock-up controls.
    static BOOL IsDataBoundControl(const CObject* object);

    // --- form pictures (MaquetteViewPicture.cpp) ---
    // Draws the whole form into `dc` at (x, y) as the designer shows it
    // (controls drawn by their objects), without selection marks.
    void DrawFormTo(CDC* dc, int x, int y, int width, int height, int flag);
    // Writes the form as a 16-colour run-length bitmap file; nonzero when
    // the file was written and every drawing object released.
    static BOOL SaveFormPicture(CMaquetteView* view, const char* path);

    // --- drops and bindings (defined with the drops, MaquetteViewDrop.cpp) ---
    // Only model and model-object items of the dictionary and the explorer;
    // other data goes to the OLE view. (Declared for the drops' owner.)
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    CRect DropAttribute(CMessageObject* object, int x, int y, CListCtrlMAQ* grid);
    CRect DropInformation(CMessageObject* object, int x, int y, CListCtrlMAQ* grid);
    CRect DropCompoundAttribute(CMessageObject* object, int x, int y, CListCtrlMAQ* grid);
    CRect DropCompoundInformation(CMessageObject* object, int x, int y, CListCtrlMAQ* grid);
    CRect DropRule(CMessageObject* object, int x, int y, CListCtrlMAQ* grid);
    CRect DropSqlView(CMessageObject* object, int x, int y, CListCtrlMAQ* grid, BOOL ask);
    CRect DropTable(CMessageObject* object, int x, int y, CListCtrlMAQ* grid, BOOL ask);
    CRect DropGroup(CMessageObject* object, int x, int y, CItemRepeat* repetition, CListCtrlMAQ* grid);
    CRect DropExternalView(CMessageObject* object, int x, int y, CListCtrlMAQ* grid);
    void SelectCreated(CHyperOb* object);
    void RefreshControlSource(CMessageDoc* model, CHyperOb* control);
    void UnbindAllControls() override;
    void CheckAllSources(CMessageDoc* model, int subModelNumber) override;
    void OnSourceModelChanged(CMessageDoc* model, BOOL refresh) override;
    void RebindToModel(const CString& path, int kind) override;
    void PushSourceModel(const CString& path, int kind);
    void PopSourceModel();

    // --- commands ---
    void OnEvents();
    void OnDataSource();
    void OnShowInDictionary();
    void OnValidationRule();
    void OnUpdateSources();
    void OnFitToContents();
    void OnEditCut();
    void OnEditClear();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateDataSource(CCmdUI* cmdUI);
    void OnUpdateValidationRule(CCmdUI* cmdUI);
    void OnUpdateUpdateSources(CCmdUI* cmdUI);
    void OnUpdateAlwaysEnabled(CCmdUI* cmdUI);
    void OnUpdateAlwaysDisabled(CCmdUI* cmdUI);
    // Lock and write protection: the document's lock and protection (CMaquetteLock).
    void OnLockModel();
    void OnUpdateLockModel(CCmdUI* cmdUI);
    void OnProtectModel();
    void OnUnprotectModel();
    void OnUpdateProtectModel(CCmdUI* cmdUI);
    void OnUpdateUnprotectModel(CCmdUI* cmdUI);
    LRESULT OnLockPrompt(WPARAM wParam, LPARAM lParam);

    int OnCreate(CREATESTRUCT* cs);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);

    // --- state the drops and the controls' bindings read ---
    CObList& GetCreatedObjects() override { return m_createdObjects; }
    CPlacedItemsMap* GetPlacedItems() const { return m_pPlacedItems; }
    void SetPlacedItems(CPlacedItemsMap* items) { m_pPlacedItems = items; }
    LONG GetDataSourceMode() const { return m_nDataSourceMode; }
    void SetDataSourceMode(LONG mode);
    BOOL IsResizeControls() const override { return m_bResizeControls; }
    void SetResizeControls(BOOL resize) override { m_bResizeControls = resize; }
    BOOL IsApplyNamingNorm() const override { return m_bApplyNorme; }
    void SetApplyNamingNorm(BOOL apply) override { m_bApplyNorme = apply; }
    BOOL IsFirstActivationPending() const { return m_bFirstActivation; }
    const CString& GetSavedSourcePath() const { return m_strSavedSourcePath; }
    void SetSavedSource(const CString& path, int kind)
    {
        m_strSavedSourcePath = path;
        m_nSavedSourceKind = kind;
    }
    int GetSavedSourceKind() const { return m_nSavedSourceKind; }
    // The view's mock-up property box, or null.
    CPropertyBoxMAQ* GetPropertyBoxMAQ() const;
    CPropertyBox* GetMockupPropertyBox() const override;
    void UpdateFormSourceProperties() override;
    // The property box refreshes its list when it is open.
    void RefreshPropertyBox();

    // Whether the process has had its first mock-up activation (tests reset it).
    static BOOL IsFirstActivationDone();
    static void SetFirstActivationDone(BOOL done);

protected:
    DECLARE_MESSAGE_MAP()

    // The objects a paste, undo or redo is about: the multiple selection,
    // else the current object.
    void CollectSelectedIds(std::vector<LONG>& ids);
    // Reports every id to the document with that referent kind.
    void ReportReferents(const std::vector<LONG>& ids, int kind);
    // The source model found (opened when asked) and the model object of
    // the current control's association of that kind; FALSE when one is missing.
    BOOL FindCurrentSourceObject(BOOL open, BOOL rule, CMessageDoc** model, CMessageObject** object);
    // Shows the model object in its model (properties window, selection);
    // FALSE when no figure shows it.
    BOOL ShowObjectFigure(CMessageDoc* model, CMessageObject* object);
    // The rule sheet on a management rule, opened from the mock-up.
    void OpenRuleSheet(CMessageDoc* model, CMessageObject* rule);
    // The first-activation checks: password, lock, links.
    void RunFirstActivationChecks();

    CString m_strSavedSourcePath;
    CObList m_createdObjects{10};
    LONG m_nDataSourceMode = kSourceAvailable;
    CPlacedItemsMap* m_pPlacedItems = nullptr; // the drop's, while a table is dropped
    BOOL m_bFirstActivation = FALSE;
    int m_nSavedSourceKind = 0;
    BOOL m_bResizeControls = TRUE;
    BOOL m_bApplyNorme = TRUE;
};
