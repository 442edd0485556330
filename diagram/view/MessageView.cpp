// The diagram view: life cycle, sub-models, drawing and refresh.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/FrameHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/StyleTables.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/MessageOleFigure.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/UserTypes.h"
#include "foundation/ApplicationHost.h"
#include "document/DocumentDialogHost.h"
#include "foundation/MessageObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsAffichage.h"
#include "records/OptionsGenerales.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMessageView, CScrollView)

namespace {
constexpr UINT kFirstSubModelName = 3598; // "Sous-modèle1"
constexpr UINT kProgressUpdate = 1160;    // "Mise à jour du graphique"
constexpr int kFigureMapBuckets = 5000;
constexpr WORD kCategoryModelObject = 1;

int IndexOfId(const VRLongDWordArray& ids, DWORD id)
{
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids.GetAt(i) == id)
            return i;
    return -1;
}

// A figure stands for its model object; anything else for itself.
CMessageObject* ModelObjectOf(CObject* objectOrFigure)
{
    if (auto* figure = dynamic_cast<CFigure*>(objectOrFigure))
        return figure->GetModelObject();
    auto* vr = dynamic_cast<CVRObject*>(objectOrFigure);
    if (vr && vr->GetCategory() == kCategoryModelObject)
        return dynamic_cast<CMessageObject*>(vr);
    return nullptr;
}
} // namespace

CMessageView* GetFirstDiagramView(const CDocument* document)
{
    if (!document)
        return nullptr;
    for (POSITION pos = document->GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<CMessageView*>(document->GetNextView(pos)))
            return view;
    return nullptr;
}

CMessageView::CMessageView()
{
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    SetTool(1);
    m_pPreviousTool = m_pCurrentTool;
    m_figureMap.InitHashTable(kFigureMapBuckets);
    InitZoomTable();
    ComputePageGrid();
}

CMessageView::~CMessageView() = default;

CMessageDoc* CMessageView::GetDocument() const { return dynamic_cast<CMessageDoc*>(CScrollView::GetDocument()); }

// --- Sub-models ---------------------------------------------------------------------------

int CMessageView::GetSubModelCount() const
{
    const CMessageDoc* document = GetDocument();
    return document ? document->GetSubModelCount() : 0;
}

int CMessageView::GetFirstSubModelPosition() const { return GetSubModelCount() > 0 ? 0 : -1; }

CVuePartielle* CMessageView::GetNextSubModel(int& position) const
{
    const CMessageDoc* document = GetDocument();
    if (!document || position < 0 || position >= document->GetSubModelCount()) {
        position = -1;
        return nullptr;
    }
    POSITION pos = document->GetSubModels().FindIndex(position);
    auto* subModel = pos ? dynamic_cast<CVuePartielle*>(document->GetSubModels().GetAt(pos)) : nullptr;
    position = position + 1 < document->GetSubModelCount() ? position + 1 : -1;
    return subModel;
}

void CMessageView::SetSubModelIndex(int index)
{
    m_nSubModel = static_cast<SHORT>(index);
    m_bVisibleListDirty = TRUE;
    // The document writes the code its first view shows.
    if (CMessageDoc* document = GetDocument(); document && GetFirstDiagramView(document) == this)
        document->SetCurrentSubModelCode(static_cast<WORD>(index));
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->SetView(this);
}

CVuePartielle* CMessageView::GetActiveSubModel() const
{
    const CMessageDoc* document = GetDocument();
    return document ? document->GetSubModelById(m_nSubModel) : nullptr;
}

void CMessageView::ActivateSubModel(CVuePartielle* subModel)
{
    if (!subModel)
        return;
    SetSubModelIndex(subModel->GetCode());
    SetVisibleSetDirty(TRUE);
    if (CMessageDoc* document = GetDocument())
        document->SetTitle(CString());
    // PENDING: CDicoView::UpdateModel: the dictionary view follows the model shown (header, model kind).
    OnUpdate(nullptr, 0, nullptr);
}

// --- Life cycle -------------------------------------------------------------------------------

BOOL CMessageView::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                            CWnd* parent, UINT id)
{
    return CScrollView::CreateEx(exStyle, className, windowName, style | WS_HSCROLL | WS_VSCROLL, rect, parent, id);
}

void CMessageView::OnInitialUpdate()
{
    CWaitCursor wait;
    m_dropTarget.Register(this);
    CFrameHost* frame = GetFrameHost();
    if (frame)
        frame->RegisterModelView(this);
    // PENDING: CProjet: the workspace project takes the model's header (and the explorer its item).
    CMessageDoc* document = GetDocument();
    if (document && !document->GetFirstSubModel()) {
        // A new model starts with one sub-model, and is still unchanged.
        if (CApplicationHost* app = GetApplicationHost())
            for (WORD kind = 1; kind <= 8; ++kind)
                if (document->GetDocTemplate() && app->GetDocTemplate(kind) == document->GetDocTemplate()) {
                    document->SetModelKind(kind);
                    break;
                }
        if (COptionsAffichage* display = document->GetDisplayOptions()) {
            display->SetKind(document->GetModelKind());
            display->LoadFromProfile();
        }
        auto* subModel = new CVuePartielle(AfxLoadString(kFirstSubModelName));
        document->AddSubModel(subModel);
        document->ApplyChosenTemplate(subModel);
        document->SetModifiedFlag(FALSE);
    }
    if (document && document->IsLegacyModel())
        document->UpgradeLegacyModel();
    if (document) {
        // The document names the sub-model its first view shows (its current code when it was read).
        CVuePartielle* shown = document->GetSubModelById(static_cast<SHORT>(document->GetCurrentSubModelCode()));
        if (!shown)
            shown = document->GetFirstSubModel();
        if (shown)
            SetSubModelIndex(shown->GetCode());
        for (POSITION pos = document->GetSubModels().GetHeadPosition(); pos;)
            if (auto* subModel = dynamic_cast<CVuePartielle*>(document->GetSubModels().GetNext(pos));
                subModel && !subModel->GetView())
                subModel->SetView(this);
    }
    if (frame)
        frame->SetCurrentModelView(this, FALSE);
    // PENDING: CDicoView::UpdateModel: the dictionary view shows the model.
    InitialLayout();
    // A model without user types of its own starts with the workspace's.
    if (CUserTypesMap* own = document ? document->GetUserTypes() : nullptr; own && own->IsEmpty()) {
        CUserTypesMap workspace;
        if (workspace.Load() && !workspace.IsEmpty())
            own->MergeFrom(workspace);
    }
    m_bBusy = FALSE;
    if (document && !document->GetPathName().IsEmpty() && frame && !frame->IsFileHeld(document->GetPathName())) {
        if (IsFileHeldElsewhere(document->GetPathName())) {
            // PENDING: CProjet: the project's option that silences this warning.
            AfxMessageBox(GetDLLText(38126), MB_OK | MB_ICONEXCLAMATION);
        } else {
            // A write-protected model is never written, so it takes no lock.
            const COptionsGenerales* options = frame->GetOptionsGenerales();
            if (!document->IsLocked() && options && options->GetAutoLock()) {
                const int result = frame->LockFile(document->GetPathName());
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
    m_ptCentre = CPoint(m_sizeArea.cx / 2, m_sizeArea.cy / 2);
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
    CFrameHost* frame = GetFrameHost();
    if (activate) {
        SetVisibleSetDirty(TRUE);
        if (m_hWnd)
            Invalidate();
        if (frame) {
            frame->SetCurrentModelView(this, FALSE);
            frame->OnModelViewActivated(this, TRUE, GetActiveSubModel());
        }
    } else if (frame) {
        frame->OnModelViewActivated(this, FALSE, GetActiveSubModel());
    }
    m_bActive = activate;
    // PENDING: CDialogCoherence: a tied check-results view takes the modeless navigator (dialog 106).
    if (activate)
        UpdatePropertiesWindow();
    // A model just opened tells at once which of its files are gone.
    if (activate && !m_bLinksChecked && frame) {
        m_bLinksChecked = TRUE;
        const COptionsGenerales* options = frame->GetOptionsGenerales();
        CDocumentDialogHost* host = GetDocumentDialogHost();
        CMessageDoc* document = GetDocument();
        if (document && !document->GetPathName().IsEmpty() && options && options->GetCheckFileLinks() && host)
            host->CheckModelLinks(this, document, TRUE);
    }
}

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
    CScrollView::OnDestroy();
    if (CFrameHost* frame = GetFrameHost())
        frame->UnregisterModelView(this);
}

BOOL CMessageView::OnEraseBkgnd(CDC*)
{
    // OnDraw fills what it repaints.
    return TRUE;
}

LRESULT CMessageView::OnFileLockQuestion(WPARAM wParam, LPARAM)
{
    if (CFrameHost* frame = GetFrameHost(); frame && GetDocument())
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
    clip.InflateRect(1, 1);
    if (dc->IsPrinting()) {
        DrawFigures(dc, m_bPrintMonochrome, TRUE, &clip);
        return;
    }
    const CFrameHost* frame = GetFrameHost();
    dc->FillSolidRect(&clip, frame ? frame->GetViewColour(0) : RGB(255, 255, 255));
    DrawFigures(dc, FALSE, TRUE, &clip);
}

void CMessageView::DrawFigures(CDC* dc, BOOL monochrome, BOOL decorations, const CRect* rect)
{
    CRect clip;
    if (rect) {
        clip = *rect;
        clip.NormalizeRect();
        clip.InflateRect(1, 1);
    } else {
        SetVisibleSetDirty(TRUE);
    }
    if (!dc->IsPrinting() && decorations && dc->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY)
        DrawPageLimits(dc);
    CVuePartielle* subModel = GetActiveSubModel();
    if (m_bVisibleListDirty) {
        if (!m_bScrolledSinceDraw)
            ClearVisibleList();
        else
            SetScrolledFlag(FALSE);
    }
    if (subModel) {
        for (int position = subModel->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;) {
            CFigure* figure = subModel->GetNextFigure(position, CVuePartielle::kDrawingOrder);
            if (!figure)
                continue;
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
            const int marked = IndexOfId(m_markedForRefresh, static_cast<DWORD>(figure->GetId()));
            if (marked >= 0) {
                m_markedForRefresh.RemoveAt(marked);
                figure->Invalidate();
            }
            figure->Draw(dc, monochrome);
        }
    }
    m_bDrawAll = FALSE;
    SetVisibleSetDirty(FALSE);
    if (monochrome)
        if (CStyleTables* tables = GetStyleTables())
            tables->DeleteTemporaryGdiObjects();
    if (dc->IsPrinting() || !decorations)
        return;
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
            bounds.InflateRect(8, 10, 10, 8);
            CRect meet;
            if (!meet.IntersectRect(bounds, *clip))
                continue;
        }
        figure->DrawTracker(dc, figure == primary && figure->CanBeMoved() ? 2 : 1);
    }
}

void CMessageView::DrawPageLimits(CDC* dc)
{
    if (!m_bShowPages)
        return;
    const CFrameHost* frame = GetFrameHost();
    CPen pen(PS_SOLID, 1, frame ? frame->GetViewColour(1) : RGB(192, 192, 192));
    CPen* previous = dc->SelectObject(&pen);
    const CSize page = GetScreenPageSize();
    for (int k = 0; k <= m_nPagesAcross; ++k) {
        dc->MoveTo(k * page.cx, 0);
        dc->LineTo(k * page.cx, m_nPagesDown * page.cy);
    }
    for (int k = 0; k <= m_nPagesDown; ++k) {
        dc->MoveTo(0, k * page.cy);
        dc->LineTo(m_nPagesAcross * page.cx, k * page.cy);
    }
    dc->SelectObject(previous);
}

// --- Visible list and refresh -------------------------------------------------------------------

void CMessageView::SetVisibleSetDirty(BOOL dirty)
{
    m_bVisibleListDirty = dirty;
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->SetIterateAll(dirty);
}

void CMessageView::SetScrolledFlag(BOOL scrolled)
{
    m_bScrolledSinceDraw = scrolled;
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->SetScrolledSinceDrawing(scrolled);
}

void CMessageView::ClearVisibleList()
{
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->ClearVisibleList();
}

void CMessageView::AddToVisibleList(CFigure* figure)
{
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->AddVisibleFigure(figure);
}

void CMessageView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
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
                InvalidateObject(figure);
                DeselectFigure(figure);
            }
        break;
    case 4:
        for (int position = GetFirstFigurePosition(); position >= 0;) {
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

void CMessageView::InvalidateObject(CObject* objectOrFigure)
{
    if (!objectOrFigure)
        return;
    CMessageObject* object = ModelObjectOf(objectOrFigure);
    if (!object) {
        if (auto* figure = dynamic_cast<CFigure*>(objectOrFigure))
            InvalidateFigureRect(figure);
        return;
    }
    for (int position = object->GetFirstViewerPosition(); position >= 0;) {
        CFigure* figure = object->GetNextViewer(position);
        if (figure && figure->GetSubModelId() == m_nSubModel)
            InvalidateFigureRect(figure);
    }
}

void CMessageView::InvalidateFigureRect(CFigure* figure)
{
    if (figure)
        InvalidateFigureArea(figure, figure->GetRect());
}

void CMessageView::InvalidateFigureArea(const CFigure* figure, CRect rect)
{
    if (!figure || !m_hWnd)
        return;
    LogicalRectToClient(&rect);
    if (IsFigureSelected(figure))
        rect.InflateRect(8, 10, 10, 8);
    rect.InflateRect(1, 1);
    InvalidateRect(&rect, TRUE);
}

void CMessageView::RefreshObjectFigures(CObject* objectOrFigure)
{
    if (!objectOrFigure)
        return;
    CMessageObject* object = ModelObjectOf(objectOrFigure);
    if (!object) {
        if (auto* figure = dynamic_cast<CFigure*>(objectOrFigure))
            figure->Invalidate();
        return;
    }
    for (int position = object->GetFirstViewerPosition(); position >= 0;) {
        CFigure* figure = object->GetNextViewer(position);
        if (!figure)
            continue;
        // A row is redrawn with its box: the box is marked in its place.
        if (auto* row = DYNAMIC_DOWNCAST(CViewerMessageObject, figure); row && figure->IsItemViewer())
            if (CViewerMessageObject* box = row->GetOptionsHolder())
                figure = box;
        const DWORD id = static_cast<DWORD>(figure->GetId());
        if (IndexOfId(m_markedForRefresh, id) < 0)
            m_markedForRefresh.Add(id);
    }
    if (m_hWnd)
        Invalidate();
}

BOOL CMessageView::IsMarkedForRefresh(const CFigure* figure) const
{
    return figure && IndexOfId(m_markedForRefresh, static_cast<DWORD>(figure->GetId())) >= 0;
}

void CMessageView::UpdateAllFigures()
{
    CFrameHost* frame = GetFrameHost();
    if (frame)
        frame->BeginStatusProgress(AfxLoadString(kProgressUpdate), 1);
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->RecomputeFigures();
    if (frame)
        frame->StepStatusProgress();
    if (m_hWnd)
        Invalidate();
    if (frame)
        frame->EndStatusProgress();
}

void CMessageView::RebuildAllSubModels()
{
    CFrameHost* frame = GetFrameHost();
    if (frame)
        frame->BeginStatusProgress(AfxLoadString(kProgressUpdate), 2 * GetSubModelCount());
    for (int position = GetFirstSubModelPosition(); position >= 0;)
        if (CVuePartielle* subModel = GetNextSubModel(position)) {
            subModel->RecomputeFigures();
            if (frame) {
                frame->StepStatusProgress();
                frame->StepStatusProgress();
            }
        }
    if (frame)
        frame->EndStatusProgress();
}

void CMessageView::OnFigureDeleted(CFigure* figure)
{
    if (!figure)
        return;
    if (figure->GetSubModelId() == m_nSubModel)
        InvalidateFigureRect(figure);
    RemovePendingRefresh(figure);
    const int marked = IndexOfId(m_markedForRefresh, static_cast<DWORD>(figure->GetId()));
    if (marked >= 0)
        m_markedForRefresh.RemoveAt(marked);
    if (CVuePartielle* subModel = figure->GetSubModel())
        subModel->RemoveFigure(figure);
    if (GetSelectionCount() == 0)
        UpdatePropertiesWindow();
}

int CMessageView::GetFigureCount() const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetFigureCount(CVuePartielle::kDrawingOrder) : 0;
}

int CMessageView::GetFirstFigurePosition() const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetFirstFigurePosition(CVuePartielle::kDrawingOrder) : -1;
}

CFigure* CMessageView::GetNextFigure(int& position) const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel) {
        position = -1;
        return nullptr;
    }
    return subModel->GetNextFigure(position, CVuePartielle::kDrawingOrder);
}

CFigure* CMessageView::GetFigureAt(int index) const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetFigureAt(index, CVuePartielle::kDrawingOrder) : nullptr;
}

int CMessageView::AddPendingRefresh(CFigure* figure)
{
    if (!figure)
        return -1;
    const DWORD id = static_cast<DWORD>(figure->GetId());
    if (IndexOfId(m_pendingRefresh, id) >= 0)
        return -1;
    return static_cast<int>(m_pendingRefresh.Add(id));
}

int CMessageView::RemovePendingRefresh(CFigure* figure)
{
    if (!figure)
        return -1;
    const int index = IndexOfId(m_pendingRefresh, static_cast<DWORD>(figure->GetId()));
    if (index >= 0)
        m_pendingRefresh.RemoveAt(index);
    return index;
}

// --- Coordinates -----------------------------------------------------------------------------

void CMessageView::ClientToLogical(POINT* point)
{
    CClientDC dc(m_hWnd ? this : nullptr);
    OnPrepareDC(&dc);
    dc.DPtoLP(point);
}

void CMessageView::ClientRectToLogical(POINT* first, POINT* second)
{
    CClientDC dc(m_hWnd ? this : nullptr);
    OnPrepareDC(&dc);
    dc.DPtoLP(first);
    dc.DPtoLP(second);
}

// The conversions take the view's mapping on a DC that draws nothing: one
// on the window would paint it whole again when it goes, and the window may
// be painting (a figure fitted to its contents as it is drawn).
void CMessageView::LogicalToClient(POINT* point)
{
    CClientDC dc(nullptr);
    OnPrepareDC(&dc);
    dc.LPtoDP(point);
}

void CMessageView::LogicalRectToClient(RECT* rect)
{
    CClientDC dc(nullptr);
    OnPrepareDC(&dc);
    dc.LPtoDP(rect);
    reinterpret_cast<CRect*>(rect)->NormalizeRect();
}

void CMessageView::ClampToDrawingArea(POINT& point) const
{
    point.x = std::clamp<LONG>(point.x, 0, m_sizeArea.cx);
    point.y = std::clamp<LONG>(point.y, 0, m_sizeArea.cy);
}
