// The diagram view: life cycle, sub-models, drawing and refresh.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/FrameNotifier.h"
#include "diagram/ModelViewsHost.h"
#include "document/FileLockHost.h"
#include "document/TypeRegistryHost.h"
#include "records/SettingsHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/StyleTables.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/MessageOleFigure.h"
#include "diagram/view/CheckResultsWindow.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/UserTypes.h"
#include "foundation/PrinterPageHost.h"
#include "document/DocumentDialogHost.h"
#include "document/DocumentHeader.h"
#include "foundation/MessageObject.h"
#include "document/DictionaryNotifier.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/ProjectHost.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsAffichage.h"
#include "records/OptionsGenerales.h"
#include "workspace/Project.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CMessageView, CScrollView)

namespace {
constexpr UINT kFirstSubModelName = kIdsFirstSubModel; // "Sous-modèle1"

} // namespace

CMessageView* GetFirstDiagramView(const CDocument* document)
{
    return DiagramViewOf(GetFirstDiagramState(document));
}

CMessageView::CMessageView()
{
    // The view is both the state and the window the state notifies, so it registers itself before
    // the calls below work on that state.
    SetNotifier(this);
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    SetTool(1);
    // No tool was in use before the first one, so the previous tool starts as the current one
    // instead of null.
    m_pPreviousTool = m_pCurrentTool;
    InitZoomTable();
    ComputePageGrid();
}

CMessageView::~CMessageView() = default;

// Null when the view has no document or one of another class; the methods below test for it before
// they use it.
CMessageDoc* CMessageView::GetDocument() const { return dynamic_cast<CMessageDoc*>(CScrollView::GetDocument()); }

// --- Life cycle -------------------------------------------------------------------------------

BOOL CMessageView::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                            CWnd* parent, UINT id)
{
    return CScrollView::CreateEx(exStyle, className, windowName, style | WS_HSCROLL | WS_VSCROLL, rect, parent, id);
}

// The order matters: a new model gets its sub-model before one is chosen to be shown, a legacy
// model is upgraded before that choice, and the file lock is tried last, once the model is laid
// out. Each step copes with a missing document or host, so a view can open without them.
void CMessageView::OnInitialUpdate()
{
    CWaitCursor wait;
    m_dropTarget.Register(this);
    CCurrentModelHost* current = GetCurrentModelHost();
    CFileLockHost* locks = GetFileLockHost();
    CSettingsHost* settings = GetSettingsHost();
    CModelViewsHost* views = GetModelViewsHost();
    if (views)
        views->RegisterModelView(this);
    CMessageDoc* document = GetDocument();
    // A model shown in a window is one of the workspace's: its header joins
    // the project's list (once, in place of a header read from its file).
    if (document)
        GetWorkspaceProject().AddModelHeader(document->GetHeader());
    if (document)
        GetWorkspaceNotifier().AddModelToExplorer(document);
    if (document && !document->GetFirstSubModel()) {
        // A new model starts with one sub-model, and is still unchanged.
        if (CTypeRegistryHost* app = GetTypeRegistryHost())
            for (WORD kind = 1; kind <= 8; ++kind)
                if (document->GetDocTemplate() && app->GetDocTemplate(kind) == document->GetDocTemplate()) {
                    // The kind is found by comparing document templates: if the document's
                    // template is the one registered for kind 3, the model becomes kind 3. When
                    // none of the eight matches, the document keeps the kind it has.
                    document->SetModelKind(kind);
                    break;
                }
        if (COptionsAffichage* display = document->GetDisplayOptions()) {
            // The options take the kind settled by the loop above, so this block must stay after
            // it.
            display->SetKind(document->GetModelKind());
            display->LoadFromProfile();
        }
        auto* subModel = new CVuePartielle(AfxLoadString(kFirstSubModelName));
        document->AddSubModel(subModel);
        document->ApplyChosenTemplate(subModel);
        // The flag is cleared after the sub-model and its template are in place, so that neither
        // step leaves an untouched new model asking to be saved.
        document->SetModifiedFlag(FALSE);
    }
    if (document && document->IsLegacyModel())
        document->UpgradeLegacyModel();
    if (document) {
        // The document names the sub-model its first view shows (its current code when it was read).
        CVuePartielle* shown = document->GetSubModelById(static_cast<SHORT>(document->GetCurrentSubModelCode()));
        // The stored code may name no sub-model of the document; the first one is shown then.
        if (!shown)
            shown = document->GetFirstSubModel();
        if (shown)
            SetSubModelIndex(shown->GetCode());
        // Only sub-models without a view are taken. A second window on the same document therefore
        // leaves those of the first window alone, and OnDestroy gives back just the ones that
        // point to the closing view.
        for (POSITION pos = document->GetSubModels().GetHeadPosition(); pos;)
            if (auto* subModel = dynamic_cast<CVuePartielle*>(document->GetSubModels().GetNext(pos));
                subModel && !subModel->GetView())
                subModel->SetView(this);
    }
    if (current)
        current->SetCurrentModelView(this, FALSE);
    if (document)
        GetDictionaryNotifier().UpdateDictionaryModel(document->GetHeader(), document->GetModelKind(), FALSE);
    InitialLayout();
    // A model without user types of its own starts with the workspace's.
    if (CUserTypesMap* own = document ? document->GetUserTypes() : nullptr; own && own->IsEmpty()) {
        CUserTypesMap workspace;
        if (workspace.Load() && !workspace.IsEmpty())
            own->MergeFrom(workspace);
    }
    m_bBusy = FALSE;
    // A model that was never saved has no path and nothing to lock, and a file this program
    // already holds is not asked for again.
    if (document && !document->GetPathName().IsEmpty() && locks && !locks->IsFileHeld(document->GetPathName())) {
        if (IsFileHeldElsewhere(document->GetPathName())) {
            // Not while the workspace is re-read: the refresh reopens what others hold.
            if (!GetProjectHost().IsWorkspaceBusy())
                AfxMessageBox(GetDLLText(kDllModelHeldByOther), MB_OK | MB_ICONEXCLAMATION);
        } else {
            // A write-protected model is never written, so it takes no lock.
            const COptionsGenerales* options = settings ? settings->GetOptionsGenerales() : nullptr;
            if (!document->IsLocked() && options && options->GetAutoLock()) {
                const int result = locks->LockFile(document->GetPathName());
                // Results 0 and 4 pass without a message; any other one is shown with the path put
                // in place of %s. The model stays open either way.
                if (result != 0 && result != 4) {
                    CString text = GetDLLText(38143);
                    text.Replace("%s", document->GetPathName());
                    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
                }
            }
        }
    }
    m_bInitialUpdateDone = TRUE;
}

void CMessageView::InitialLayout()
{
    CMessageDoc* document = GetDocument();
    if (document) {
        document->SetTitle(CString());
    }
    if (document && document->GetRefreshFiguresAfterLoad() && document->GetObjectCount() > 0)
        UpdateAllFigures();
    // The zoom's centre starts in the middle of the drawing area: an area of 2000 by 1400 gives
    // the point (1000, 700).
    m_ptCentre = CPoint(m_sizeArea.cx / 2, m_sizeArea.cy / 2);
    // The client size stays zero when the view has no window yet.
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    SetScrollSizes(MM_TEXT, m_sizeArea, CSize(client.Width(), client.Height()));
    InitZoomTable();
    FitAllPagesZoom();
}

void CMessageView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CScrollView::OnActivateView(activate, activateView, deactiveView);
    CCurrentModelHost* current = GetCurrentModelHost();
    CFrameNotifier* notifier = GetFrameNotifier();
    CSettingsHost* settings = GetSettingsHost();
    if (activate) {
        // The visible list is rebuilt at the next drawing, since the figures may have changed
        // while another view was in front.
        SetVisibleSetDirty(TRUE);
        if (m_hWnd)
            Invalidate();
        if (current)
            current->SetCurrentModelView(this, FALSE);
        if (notifier)
            notifier->OnModelViewActivated(this, TRUE, GetActiveSubModel());
    } else if (notifier) {
        notifier->OnModelViewActivated(this, FALSE, GetActiveSubModel());
    }
    // The flag changes for activation and deactivation alike, after the hosts were told.
    m_bActive = activate;
    if (activate && m_pCheckResults)
        m_pCheckResults->TakeNavigator();
    if (activate)
        UpdatePropertiesWindow();
    // A model just opened tells at once which of its files are gone.
    if (activate && !m_bLinksChecked && settings) {
        // The flag is set before the check runs, so a message box that takes the activation away
        // and gives it back does not start a second check. A model without a path, or with the
        // option off, uses up its single turn too.
        m_bLinksChecked = TRUE;
        const COptionsGenerales* options = settings->GetOptionsGenerales();
        CDocumentDialogHost* host = GetDocumentDialogHost();
        CMessageDoc* document = GetDocument();
        if (document && !document->GetPathName().IsEmpty() && options && options->GetCheckFileLinks() && host)
            host->CheckModelLinks(this, document, TRUE);
    }
}

// Everything that points to this view is undone here: the selection, the sub-models' view, the
// results window and the registration with the frame. The member for the results window is emptied
// before that window is closed, so a call back to ForgetCheckResultsView finds nothing left to do.
void CMessageView::OnDestroy()
{
    CMessageDoc* document = GetDocument();
    if (document && document->GetSubModelCount() > 0)
        SelectFigure(nullptr);
    if (document)
        for (POSITION pos = document->GetSubModels().GetHeadPosition(); pos;)
            if (auto* subModel = dynamic_cast<CVuePartielle*>(document->GetSubModels().GetNext(pos));
                subModel && subModel->GetView() == this)
                subModel->SetView(nullptr);
    // The results of this view's runs go with it.
    if (CCheckResultsWindow* results = std::exchange(m_pCheckResults, nullptr))
        results->CloseForModelView();
    CScrollView::OnDestroy();
    if (CModelViewsHost* frame = GetModelViewsHost())
        frame->UnregisterModelView(this);
    // The model's last window closes: the model leaves the project's list.
    if (document) {
        // The header is shared by all the views of the document, so it may leave the project only
        // when no other diagram view still has a window.
        BOOL otherView = FALSE;
        for (POSITION pos = document->GetFirstViewPosition(); pos && !otherView;) {
            CDocView* view = document->GetNextView(pos);
            // A view whose window is gone already may wait to be deleted.
            const auto* other = dynamic_cast<CMessageView*>(view);
            otherView = other && other != this && other->GetSafeHwnd();
        }
        if (!otherView)
            GetWorkspaceProject().RemoveModelHeader(document->GetHeader());
    }
}

// A header counts as open when it has a document attached: five headers of which two have one give
// 2.
int CMessageView::CountOpenWorkspaceModels() const
{
    const CProject& project = GetWorkspaceProject();
    int count = 0;
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
        if (const CDocumentHeader* header = project.GetNextModelHeader(pos); header && header->GetDocument())
            ++count;
    return count;
}

BOOL CMessageView::OnEraseBkgnd(CDC*)
{
    // OnDraw fills what it repaints.
    return TRUE;
}

LRESULT CMessageView::OnFileLockQuestion(WPARAM wParam, LPARAM)
{
    if (CFileLockHost* frame = GetFileLockHost(); frame && GetDocument())
        frame->OfferFileLock(GetDocument()->GetPathName(), static_cast<UINT>(wParam));
    if (m_hWnd)
        Invalidate();
    return 0;
}

// --- Drawing --------------------------------------------------------------------------------

void CMessageView::OnDraw(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    // One more pixel on each side takes in figures that only touch the edge of the repainted area.
    clip.InflateRect(1, 1);
    // On paper there is no background to fill, and the monochrome choice of the print settings
    // applies; on screen the colours are always kept.
    if (dc->IsPrinting()) {
        DrawFigures(dc, m_bPrintMonochrome, TRUE, &clip);
        return;
    }
    const CSettingsHost* frame = GetSettingsHost();
    // The background is painted here because OnEraseBkgnd leaves it alone; without this fill,
    // moved figures would leave traces.
    dc->FillSolidRect(&clip, frame ? frame->GetViewColour(0) : RGB(255, 255, 255));
    DrawFigures(dc, FALSE, TRUE, &clip);
}

// Draws in layers: page limits, then figures, then selection handles on top. With a rectangle,
// only the figures that meet it are drawn and listed as visible; without one, all are, and the
// visible list is marked for rebuilding first.
void CMessageView::DrawFigures(CDC* dc, BOOL monochrome, BOOL decorations, const CRect* rect)
{
    CRect clip;
    if (rect) {
        // The rectangle is copied before it is normalized and widened, so the caller's own stays
        // as it was.
        clip = *rect;
        clip.NormalizeRect();
        clip.InflateRect(1, 1);
    } else {
        SetVisibleSetDirty(TRUE);
    }
    // Nothing is drawn before every figure stands where this drawing puts it.
    UpdateMarkedFigures();
    // Page limits belong to the screen only: a printer or a metafile is no raster display and gets
    // none.
    if (!dc->IsPrinting() && decorations && dc->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY)
        DrawPageLimits(dc);
    CVuePartielle* subModel = GetActiveSubModel();
    // A dirty list is normally emptied and refilled by the loop below. After a scroll it is kept
    // once and added to, because the drawing then covers just the uncovered strip; the flag is
    // dropped, so the next dirty drawing empties the list.
    if (m_bVisibleListDirty) {
        if (!m_bScrolledSinceDraw)
            ClearVisibleList();
        else
            SetScrolledFlag(FALSE);
    }
    if (subModel) {
        // Figures are drawn in drawing order, so a later one covers those before it; a negative
        // position ends the walk.
        for (int position = subModel->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;) {
            CFigure* figure = subModel->GetNextFigure(position, CVuePartielle::kDrawingOrder);
            if (!figure)
                continue;
            // The extra pixel keeps flat figures visible: a horizontal line at y = 50 has bounds
            // of height 0, which intersect nothing, while 50 to 51 can meet the clip. While
            // m_bDrawAll is set, as it is for the first drawing, the test is skipped.
            if (rect && !m_bDrawAll) {
                CRect bounds = figure->GetRect();
                bounds.NormalizeRect();
                bounds.right += 1;
                bounds.bottom += 1;
                CRect meet;
                if (!meet.IntersectRect(bounds, clip))
                    continue;
            }
            AddToVisibleList(figure);
            figure->Draw(dc, monochrome);
        }
    }
    // The full drawing is asked for once; later ones are clipped again.
    m_bDrawAll = FALSE;
    SetVisibleSetDirty(FALSE);
    // The temporary objects go only after the loop, when no figure is being drawn with them any
    // more.
    if (monochrome)
        if (CStyleTables* tables = GetStyleTables())
            tables->DeleteTemporaryGdiObjects();
    if (dc->IsPrinting() || !decorations)
        return;
    // The handles get the widened local rectangle, or null to draw them all.
    DrawSelectionHandles(dc, rect ? &clip : nullptr);
}

void CMessageView::DrawSelectionHandles(CDC* dc, const CRect* clip)
{
    CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel)
        return;
    CFigure* primary = subModel->GetPrimarySelection();
    for (int position = subModel->GetFirstSelectedPosition(); position >= 0;) {
        CFigure* figure = subModel->GetNextSelected(position);
        if (!figure)
            continue;
        if (clip) {
            CRect bounds = figure->GetRect();
            bounds.NormalizeRect();
            // The handles stand outside the figure, so its bounds grow by 8 on the left and bottom
            // and 10 on the top and right: (100, 100, 200, 150) becomes (92, 90, 210, 158).
            // Without this, handles would be missed when only they need repainting.
            bounds.InflateRect(8, 10, 10, 8);
            CRect meet;
            if (!meet.IntersectRect(bounds, *clip))
                continue;
        }
        // The primary selection gets style 2 when it can be moved; the other selected figures, and
        // a primary one that cannot move, get style 1.
        figure->DrawTracker(dc, figure == primary && figure->CanBeMoved() ? 2 : 1);
    }
}

void CMessageView::DrawPageLimits(CDC* dc)
{
    if (!m_bShowPages)
        return;
    const CSettingsHost* frame = GetSettingsHost();
    CPen pen(PS_SOLID, 1, frame ? frame->GetViewColour(1) : RGB(192, 192, 192));
    CPen* previous = dc->SelectObject(&pen);
    const CSize page = GetScreenPageSize();
    // Both loops include the last index because n pages have n + 1 borders: 3 pages across and 2
    // down give 4 vertical and 3 horizontal lines.
    for (int k = 0; k <= m_nPagesAcross; ++k) {
        dc->MoveTo(k * page.cx, 0);
        dc->LineTo(k * page.cx, m_nPagesDown * page.cy);
    }
    for (int k = 0; k <= m_nPagesDown; ++k) {
        dc->MoveTo(0, k * page.cy);
        dc->LineTo(m_nPagesAcross * page.cx, k * page.cy);
    }
    // The former pen goes back before the local one is destroyed, as GDI must not delete a pen
    // that is still selected.
    dc->SelectObject(previous);
}

// --- Visible list and refresh -------------------------------------------------------------------

void CMessageView::InvalidateWindow()
{
    if (m_hWnd)
        Invalidate();
}

void CMessageView::InvalidateClientRect(const CRect& rect)
{
    if (m_hWnd)
        InvalidateRect(&rect, TRUE);
}

void CMessageView::BringToFront()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    // Nothing is done when this view is the current one already, even if its window is minimized.
    if (!frame || frame->GetCurrentModelView() == this)
        return;
    // The frame is activated only when another one is active, and a minimized one is restored as
    // well. A view outside an MDI child skips this and still becomes the current one below.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame())) {
        CMDIFrameWnd* main = child->GetMDIFrame();
        if (main && main->MDIGetActive() != child)
            child->MDIActivate();
        if (child->GetStyle() & WS_MINIMIZE)
            child->MDIRestore();
    }
    frame->SetCurrentModelView(this, TRUE);
}

void CMessageView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    // The hint tells how much to repaint: 1 one object, 2 the selection, 3 a list of figures that
    // also leave the selection, 4 the OLE figures. Any other value, including the 0 of a plain
    // UpdateAllViews, repaints the whole window.
    switch (hint) {
    case 1:
        InvalidateObject(hintObject);
        break;
    case 2:
        for (int position = GetFirstSelectedPosition(); position >= 0;)
            InvalidateObject(GetNextSelected(position));
        break;
    case 3:
        if (auto* list = dynamic_cast<CObList*>(hintObject))
            for (POSITION pos = list->GetHeadPosition(); pos;) {
                auto* figure = dynamic_cast<CFigure*>(list->GetNext(pos));
                // The figure is marked for repainting while it is still selected, and deselected
                // afterwards.
                InvalidateObject(figure);
                DeselectFigure(figure);
            }
        break;
    case 4:
        for (int position = GetFirstFigurePosition(); position >= 0;) {
            // The cast picks out the OLE figures; those of other classes give null and are passed
            // over.
            if (auto* figure = dynamic_cast<CMessageOleFigure*>(GetNextFigure(position)))
                InvalidateObject(figure);
        }
        break;
    default:
        if (m_hWnd)
            Invalidate();
        break;
    }
}

// --- Coordinates -----------------------------------------------------------------------------

