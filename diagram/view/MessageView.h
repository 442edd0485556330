#pragma once
// The diagram view: one view class for every diagram model kind. It shows
// the active sub-model of its document (figures in drawing order, the
// printer-page grid, the selection handles), keeps the zoom, the current
// drawing tool and the print settings, hands every mouse message to the
// current tool and answers the commands of the model menus through one
// command table (id, handler, update rule). What it shows apart from the
// window (sub-model, selection, mapping, refresh) is its CDiagramState; it is
// that state's notifier. The drawing area is cut into whole printer pages.

#include "diagram/view/ModelPrint.h"
#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "foundation/VRCollections.h"
#include "platform/core/Collections.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/View.h"

#include <functional>

class CCheckResultsWindow;
class CCmdUI;
class CControle;
class CResultatControle;
class CDrawingTool;
class CFigure;
class CFile;
class CMessageDoc;
class CMessageObject;
class CVRObject;
class CVuePartielle;

class CMessageView : public CScrollView,
                     public CDiagramState,
                     public CDiagramNotifier,
                     public CModelPrintSource,
                     public CDropHandler {
    DECLARE_DYNCREATE(CMessageView)
public:
    CMessageView();
    ~CMessageView() override;

    CMessageDoc* GetDocument() const;

    CMessageDoc* GetDiagramDocument() const override { return GetDocument(); }

    // --- Drawing ------------------------------------------------------------------------
    // Draws the active sub-model; without `rect`, every figure.
    void DrawFigures(CDC* dc, BOOL monochrome, BOOL decorations, const CRect* rect = nullptr);
    void DrawPageLimits(CDC* dc);
    // --- Zoom, pages, printing -------------------------------------------------------------
    void InitZoomTable();
    void FitAllPagesZoom();
    void ComputePageGrid();
    void SetZoom(int index, int flags);
    void ApplyZoom(int flags);
    int GetPreviousZoom() const { return m_nPreviousZoom; }
    // Zoom factor / factor at 1:1.
    float GetZoomRatio() const;
    CSize GetZoomedAreaSize() const;
    int FindZoomForSize(const RECT& rect);
    void CenterOnFigure(CFigure* figure, int flags) override;
    void ResetScrollAndZoom() override;
    void CollectPagesForRect(const RECT& rect);
    const CWordArray& GetUsedPages() const { return m_usedPages; }
    void OnPrinterChanged();
    CPoint GetCentre() const { return m_ptCentre; }
    // Raw setters for the zoom tool, which changes the zoom as "Pages utilisées" does.
    void SetCentre(POINT centre) { m_ptCentre = centre; }
    void SetZoomIndex(int index) { m_nZoom = index; }
    void SetPreviousZoom(int index) { m_nPreviousZoom = index; }
    int GetPagesAcross() const { return m_nPagesAcross; }
    int GetPagesDown() const { return m_nPagesDown; }
    BOOL GetShowPages() const { return m_bShowPages; }
    // The file dialog, then ExportMetafile.
    void ExportPicture(BOOL monochrome);
    // Writes the active sub-model as a placeable metafile; FALSE when nothing was written.
    BOOL ExportMetafile(const CString& path, BOOL monochrome) override;
    // The models among the workspace project's headers that are open.
    int CountOpenWorkspaceModels() const override;

    // --- Tools and mouse -------------------------------------------------------------------
    // The registry's tool with that id (null when none); going back to the
    // selection tool (1) keeps the tool left as the previous one.
    CDrawingTool* SetTool(int toolId);
    CDrawingTool* GetCurrentTool() const { return m_pCurrentTool; }
    CDrawingTool* GetPreviousTool() const { return m_pPreviousTool; }
    void SetCurrentTool(CDrawingTool* tool) { m_pCurrentTool = tool; }
    BOOL IsActive() const { return m_bActive; }
    void SetActive(BOOL active) { m_bActive = active; }
    BOOL IsBusy() const { return m_bBusy; }
    void SetBusy(BOOL busy) override { m_bBusy = busy; }

    // --- Selection ------------------------------------------------------------------------
    // 1 when the figure was already selected (nothing done), else 0.
    int SelectFigure(CFigure* figure, BOOL add = FALSE) override;
    // Null empties the selection.
    void DeselectFigure(CFigure* figure) override;
    void SelectFiguresInRect(const CRect& rect);
    void SelectAll();
    BOOL IsSelected(const CObject* object) const override { return IsObjectSelected(object); }

    // --- What the state tells its window ----------------------------------------------------
    void InvalidateWindow() override;
    void InvalidateClientRect(const CRect& rect) override;
    CPoint GetScrollOrigin() const override { return GetDeviceScrollPosition(); }
    void SelectTool(int toolId) override { SetTool(toolId); }
    void ShowLinksOfSelection() override { OnShowLinks(kCmdShowLinks); }
    void PostNotice(UINT message, WPARAM wParam) override { PostMessage(message, wParam); }
    void BringToFront() override;
    CView* GetWindowView() override { return this; }
    CWnd* GetDiagramWindow() override { return this; }
    CMessageView* GetDiagramView() override { return this; }

    // --- Drops of workspace tree items ---------------------------------------------------
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    // What a model object of a workspace model (tree item kind 110 or 111,
    // its type code and name, the model file's path) may do when dropped here:
    // move (right button), copy, or nothing.
    DROPEFFECT GetObjectDropEffect(int itemKind, WORD typeCode, const CString& name, const CString& modelPath,
                                   DWORD keyState);
    // Pastes the program's own clipboard contents at once at the logical
    // point, as a drop of objects does; FALSE when there was nothing to paste.
    BOOL PasteClipboardAt(POINT point);

    // --- Clipboard and editing --------------------------------------------------------------
    void Copy();
    void Paste();
    void DeleteSelection();
    // Command 33058: a picture file becomes a figure of the active sub-model.
    void InsertPicture();
    // The same without the file dialog; FALSE when the file was refused.
    BOOL InsertPictureFile(const CString& path);

    // --- Window overrides -------------------------------------------------------------------
    // The window always has its two scroll bars, whoever creates it (the
    // frame gives its views none): they show when the drawing area is larger.
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE) override;
    BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE) override;
    void InitialLayout();

    // Commands and their update rules go through the command table.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

    // Window messages.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    LRESULT OnRButtonDblClk(WPARAM wParam, LPARAM lParam);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    LRESULT OnFileLockQuestion(WPARAM wParam, LPARAM lParam);

    // One row of the command table: a command id (or range), its handler
    // (null: update rule only) and its update rule (null: enabled).
    struct CommandRow {
        UINT id;
        UINT lastId;
        void (CMessageView::*handler)(UINT id);
        void (CMessageView::*update)(CCmdUI* cmdUI);
    };
    static const CommandRow* FindCommandRow(UINT id);

    // Command handlers (the id is the command's).
    void OnToolCommand(UINT id);
    void OnZoomOut(UINT id);
    void OnZoomIn(UINT id);
    void OnPreviousZoom(UINT id);
    void OnUsedPages(UINT id);
    void OnAllPages(UINT id);
    void OnFixedZoom(UINT id);
    void OnWindowColour(UINT id);
    void OnPageColour(UINT id);
    void OnShowPages(UINT id);
    void OnExportPicture(UINT id);
    void OnPrint(UINT id);
    void OnRedraw(UINT id);
    void OnEditCopy(UINT id);
    void OnEditCut(UINT id);
    void OnEditPaste(UINT id);
    void OnEditDelete(UINT id);
    void OnEditSelectAll(UINT id);
    void OnEditUndo(UINT id);
    void OnEditRedo(UINT id);
    void OnInsertObject(UINT id);
    void OnCloseInPlace(UINT id);
    void OnShowOleObjects(UINT id);
    void OnDuplicate(UINT id);
    void OnDefinition(UINT id);
    void OnLinkEnd(UINT id);
    void OnInsertPicture(UINT id);
    // Link figures: ends back to the centres, a single segment, the leg's arrowhead.
    void OnAdjustToCentres(UINT id);
    void OnSingleSegment(UINT id);
    void OnShowArrow(UINT id);
    // "A&ssistant..." (20286) and "E&diteur..." (35055) of an SQL view's figure.
    void OnSqlViewEditor(UINT id);
    void OnAutoLayout(UINT id);
    void OnAutoLayoutOptions(UINT id);
    // Arrangement: alignment, even spacing, equal size, z-order.
    void OnAlign(UINT id);
    void OnSpaceEvenly(UINT id);
    void OnSameSize(UINT id);
    void OnZOrder(UINT id);
    // Appearance: symbol style members, relief and shadow, standard style, style sheet.
    void OnStyleCommand(UINT id);
    void OnReliefShadow(UINT id);
    void OnDefaultStyle(UINT id);
    void OnSymbolStyles(UINT id);
    void OnNameLines(UINT id);
    void OnNameAlignment(UINT id);
    void ChangeSelectedFigures(WORD undoLabel, const std::function<void()>& change);
    void OnConditionLines(UINT id);
    void OnKeepAspect(UINT id);
    void OnAttachIcon(UINT id);
    // Display options: the dialog in a scope, and the own options dropped.
    void OnDisplayOptions(UINT id);
    void OnResetSubModelOptions(UINT id);
    void OnResetFigureOptions(UINT id);
    // 33021: the links of the selected figures' objects that have no figure here get one.
    void OnShowLinks(UINT id);
    void OnHideLinks(UINT id);
    void OnAddTitleBlock(UINT id);
    void OnTitleBlockZone(UINT id);
    void OnDataViewAction(UINT id);
    void OnLiaisonNames(UINT id);
    void OnStateType(UINT id);
    void OnExitConditions(UINT id);
    void OnEmissionConditions(UINT id);
    void OnKindDefinition(UINT id);
    // Model, database, checks, workspace.
    void OnGenerateModel(UINT id);
    void OnSelectDbms(UINT id);
    void OnDriverSettings(UINT id);
    void OnReverseEngineering(UINT id);
    void OnRebuildReferences(UINT id);
    void OnModelVolume(UINT id);
    void OnCheckModel(UINT id);
    void OnCheckMessage(UINT id);
    void OnModelDialog(UINT id);
    void OnUpdateObjectCodes(UINT id);
    void OnProcessingTemplates(UINT id);
    void OnDocumentation(UINT id);
    void OnProtectModel(UINT id);
    void OnUnprotectModel(UINT id);
    void OnFileLock(UINT id);
    void OnExchangeExport(UINT id);
    // The 4GL generator bridge: "&Sélection L4G...", "&Associations de
    // types...", "&Options L4G...", "&Génération script...", "Générer script
    // de &mise à jour..." and "&Reverse engineering ...".
    void OnSelectionL4G(UINT id);
    void OnAssociationsTypes(UINT id);
    void OnOptionsL4G(UINT id);
    void OnGenerationScript(UINT id);
    void OnGenerationMiseAJour(UINT id);
    void OnReverseL4G(UINT id);
    // The document's 4GL generator plug-in, loaded for its choice (asked
    // when there is none, always with `ask`): the choice 1 to 4 once a
    // plug-in is loaded, 0 when the user cancelled.
    WORD LoadGeneratorPlugin(BOOL ask);
    void OnToggleToolBar(UINT id);
    void OnObjectRules(UINT id);
    void OnGeneratedTriggers(UINT id);
    void OnObjectStorage(UINT id);
    void OnUpdateStates(UINT id);
    void OnDecomposition(UINT id);
    void OnDetachReference(UINT id);
    void OnSubscription(UINT id);
    void OnShowDictionary(UINT id);

    // Update rules.
    void OnUpdateTool(CCmdUI* cmdUI);
    void OnUpdateZoomOut(CCmdUI* cmdUI);
    void OnUpdateZoomIn(CCmdUI* cmdUI);
    void OnUpdatePreviousZoom(CCmdUI* cmdUI);
    void OnUpdateShowPages(CCmdUI* cmdUI);
    void OnUpdateCopy(CCmdUI* cmdUI);
    void OnUpdatePaste(CCmdUI* cmdUI);
    void OnUpdateSelection(CCmdUI* cmdUI);
    void OnUpdateFigures(CCmdUI* cmdUI);
    void OnUpdateUndo(CCmdUI* cmdUI);
    void OnUpdateRedo(CCmdUI* cmdUI);
    void OnUpdateShowOleObjects(CCmdUI* cmdUI);
    void OnUpdateDisabled(CCmdUI* cmdUI);
    void OnUpdateShowArrow(CCmdUI* cmdUI);
    // Enabled while the model has objects.
    void OnUpdateObjects(CCmdUI* cmdUI);
    // More than one figure selected; more than two; exactly one.
    void OnUpdateSeveralSelected(CCmdUI* cmdUI);
    void OnUpdateMoreThanTwoSelected(CCmdUI* cmdUI);
    void OnUpdateOneSelected(CCmdUI* cmdUI);
    void OnUpdateZOrder(CCmdUI* cmdUI);
    void OnUpdateStyleCommand(CCmdUI* cmdUI);
    void OnUpdateReliefShadow(CCmdUI* cmdUI);
    void OnUpdateNameLines(CCmdUI* cmdUI);
    void OnUpdateNameAlignment(CCmdUI* cmdUI);
    void OnUpdateConditionLines(CCmdUI* cmdUI);
    void OnUpdateKeepAspect(CCmdUI* cmdUI);
    void OnUpdateAttachIcon(CCmdUI* cmdUI);
    void OnUpdateTitleBlockZone(CCmdUI* cmdUI);
    void OnUpdateDataViewAction(CCmdUI* cmdUI);
    void OnUpdateLiaisonNames(CCmdUI* cmdUI);
    void OnUpdateStateType(CCmdUI* cmdUI);
    void OnUpdateActivityCommand(CCmdUI* cmdUI);
    void OnUpdateCheckMessage(CCmdUI* cmdUI);
    void OnUpdateProtectModel(CCmdUI* cmdUI);
    void OnUpdateUnprotectModel(CCmdUI* cmdUI);
    void OnUpdateFileLock(CCmdUI* cmdUI);
    // Enabled while the model has objects.
    void OnUpdateGenerationMiseAJour(CCmdUI* cmdUI);
    void OnUpdateToggleToolBar(CCmdUI* cmdUI);
    void OnUpdateStatesCommand(CCmdUI* cmdUI);
    void OnUpdateDecomposition(CCmdUI* cmdUI);
    void OnUpdateDetachReference(CCmdUI* cmdUI);
    void OnUpdateSubscription(CCmdUI* cmdUI);

    // --- Model checks -------------------------------------------------------------------------
    // Runs the profile over the model or the selected objects and hands the
    // results to the tied results window.
    void RunCheck(CControle* profile);
    void ShowCheckResults(CResultatControle* results) override;
    // An object that leaves the model leaves the tied results window's list too.
    void ForwardToCheckResults(CMessageObject* object) override;
    CCheckResultsWindow* GetCheckResultsView() const { return m_pCheckResults; }
    // The results window closes first: the view forgets it, the next run opens another.
    void ForgetCheckResultsView(const CCheckResultsWindow* window)
    {
        if (m_pCheckResults == window)
            m_pCheckResults = nullptr;
    }

    // Print settings taken back from the print dialog.
    int m_nPrintFrame = 163;
    BOOL m_bPrintShadow = FALSE;
    int m_nPrintScale = 1000;
    int m_nPrintPagesMode = 166;
    CPoint m_ptPrintFrom{0, 0};
    CPoint m_ptPrintTo{0, 0};
    CWordArray m_printPages;
    int m_nPrintColumns = 1;
    int m_nPrintRows = 1;
    BOOL m_bPrintMonochrome = TRUE;

    // The viewport of printed page `page` (a number of the print grid) for
    // pages of `screen` and `printer` pixels: window and viewport extents and
    // the viewport origin, as OnPrepareDC applies them.
    struct PrintedPageMapping {
        CSize windowExtent;
        CSize viewportExtent;
        CPoint viewportOrigin;
    };
    PrintedPageMapping MapPrintedPage(int page, CSize screen, CSize printer) const;
    // What the print set-up dialog asks of the view.
    CRect GetPrintBounds() override;
    void DrawPrintPreview(CDC* dc, BOOL blackAndWhite) override;
    // The frame of printed page `page` on a DC in printer pixels.
    void DrawPageFrame(CDC* dc, int page, CSize printer);

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    DECLARE_MESSAGE_MAP()

private:
    // The page size in screen pixels, A4 when the printer gives none.
    CSize GetScreenPageSize() const;
    CSize GetPrinterPageSize() const;
    // Erases the handles of the whole selection and empties it.
    void ClearSelectionHandles(CDC* dc);
    // The clipboard's own format pasted, at `at` at once when given; with a
    // `transfer`, a copy read from it instead (the clipboard left alone).
    BOOL PasteClipboard(const POINT* at, CFile* transfer = nullptr);
    void DrawSelectionHandles(CDC* dc, const CRect* clip);
    void DoScroll(UINT code);
    // The logical point at the window's centre becomes the zoom's centre.
    void RememberClientCentre();

    COleDropTarget m_dropTarget;
    BOOL m_bDragRightButton = FALSE;
    DWORD m_dwDragKeyState = 0;
    BOOL m_bInitialUpdateDone = FALSE;
    BOOL m_bLinksChecked = FALSE; // the silent link check runs at the first activation
    CDrawingTool* m_pCurrentTool = nullptr;
    CDrawingTool* m_pPreviousTool = nullptr;
    int m_nPreviousZoom = -1;
    CPoint m_ptCentre{0, 0};
    BOOL m_bActive = FALSE;
    CCheckResultsWindow* m_pCheckResults = nullptr; // borrowed: the results window's own
    BOOL m_bBusy = FALSE;
    BOOL m_bShowPages = TRUE;
    int m_nPagesAcross = 0;
    int m_nPagesDown = 0;
    CWordArray m_usedPages;
    CSize m_sizeLastClient{0, 0};
    BOOL m_bDrawAll = TRUE;
    // Handed to the print set-up dialog, which outlives OnPreparePrinting.
    ModelPrintSettings m_printSettings;
};

// Runs a command's work; an exception ends it with its cause shown (what
// was done stays), except a user exception, which was reported already.
void RunCommandReportingFailure(const std::function<void()>& work);

// The document's first diagram view, null when it has none (headless models).
CMessageView* GetFirstDiagramView(const CDocument* document);
