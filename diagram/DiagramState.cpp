// The diagram's state apart from its window: sub-models, refresh, mapping, selection.
#include "diagram/DiagramState.h"

#include "diagram/Figure.h"
#include "foundation/StatusHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/MessageItem.h"
#include "foundation/MessageObject.h"
#include "document/DictionaryNotifier.h"
#include "platform/vrdll/StringIds.h"
#include "records/ResultatControle.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <vector>

namespace {
constexpr UINT kProgressUpdate = kIdsUpdatingDrawing; // "Mise à jour du graphique"
constexpr int kFigureMapBuckets = 5000;
constexpr int kFigureMapBucketsForCopies = 97;
constexpr WORD kCategoryModelObject = 1;
// Only ratios between entries count in the mapping: a factor of 200 against a 1:1 entry of 100
// doubles lengths. The list must have kZoomCount values, as a shorter one would leave zero factors
// at its end.
constexpr int kZoomFactors[CDiagramState::kZoomCount] = {25, 50, 100, 200, 330, 500, 750, 1000, 1250, 1500, 1750, 2000};

// Linear search giving the index or -1. The methods that add to the refresh lists ask it first,
// which keeps an id from being added twice.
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
    // A model object is a figure too: it is asked first, as itself.
    auto* vr = dynamic_cast<CVRObject*>(objectOrFigure);
    // The category decides, not the class alone. An object of this category that is no
    // CMessageObject gives null at once, without being tried as a figure.
    if (vr && vr->GetCategory() == kCategoryModelObject)
        return dynamic_cast<CMessageObject*>(vr);
    // A figure without a model object gives null too; callers then treat the figure by itself.
    if (auto* figure = dynamic_cast<CFigure*>(objectOrFigure))
        return figure->GetModelObject();
    return nullptr;
}

// Every state alive, so that a window handed to the model as a window alone
// leads back to the diagram it shows; kept to the end of the run, for states
// that go after the statics.
std::vector<CDiagramState*>& LiveStates()
{
    static auto* states = new std::vector<CDiagramState*>;
    return *states;
}

// The live state whose notifier answers `window` through `get`, null for none.
template <class W> CDiagramState* StateShowing(const W* window, W* (CDiagramNotifier::*get)())
{
    // Null has to be refused first: a state without a window answers null as well and would match.
    if (!window)
        return nullptr;
    for (CDiagramState* state : LiveStates())
        if ((state->Notifier().*get)() == window)
            return state;
    return nullptr;
}
} // namespace

CDiagramState* DiagramStateOfWindow(const CWnd* window)
{
    // A pointer to a virtual method still calls the override, so each state's own notifier
    // answers.
    return StateShowing(window, &CDiagramNotifier::GetDiagramWindow);
}
CDiagramState* DiagramStateOfView(const CView* view) { return StateShowing(view, &CDiagramNotifier::GetWindowView); }

CDiagramState* GetFirstDiagramState(const CDocument* document)
{
    if (!document)
        return nullptr;
    // The cast finds a state only where the view object is itself a CDiagramState; other views of
    // the document are passed over.
    for (POSITION pos = document->GetFirstViewPosition(); pos;)
        if (auto* state = dynamic_cast<CDiagramState*>(document->GetNextView(pos)))
            return state;
    return nullptr;
}

CDiagramState::CDiagramState(CMessageDoc* document) : m_pStateDocument(document)
{
    ResetZoomTable();
    // The map gets its bucket count here, before its first entry.
    m_figureMap.InitHashTable(kFigureMapBuckets);
    // Listed from construction to destruction, so that a window lookup meets live states only.
    LiveStates().push_back(this);
}

CDiagramState::~CDiagramState() { std::erase(LiveStates(), this); }

void CDiagramState::ResetZoomTable() { std::copy(std::begin(kZoomFactors), std::end(kZoomFactors), m_zoomTable); }

CDiagramNotifier& CDiagramState::Notifier() const
{
    // One do-nothing notifier shared by the states that have no window, so callers use the result
    // without a null test.
    static CDiagramNotifier none;
    return m_pNotifier ? *m_pNotifier : none;
}

// --- Sub-models ---------------------------------------------------------------------------

int CDiagramState::GetSubModelCount() const
{
    const CMessageDoc* document = GetDiagramDocument();
    return document ? document->GetSubModelCount() : 0;
}

// Positions are indexes from 0, and -1 means the end of the walk or nothing to walk.
int CDiagramState::GetFirstSubModelPosition() const { return GetSubModelCount() > 0 ? 0 : -1; }

// Returns the sub-model at `position` and moves on: with three sub-models the position goes 0, 1,
// 2, then -1. An entry of another class gives null while the walk continues, so callers test the
// pointer as well as the position.
CVuePartielle* CDiagramState::GetNextSubModel(int& position) const
{
    const CMessageDoc* document = GetDiagramDocument();
    if (!document || position < 0 || position >= document->GetSubModelCount()) {
        position = -1;
        return nullptr;
    }
    POSITION pos = document->GetSubModels().FindIndex(position);
    auto* subModel = pos ? dynamic_cast<CVuePartielle*>(document->GetSubModels().GetAt(pos)) : nullptr;
    position = position + 1 < document->GetSubModelCount() ? position + 1 : -1;
    return subModel;
}

// `index` is a sub-model's code, not its place in the list: GetActiveSubModel looks it up by id.
// It must fit a SHORT. A code that matches nothing leaves no active sub-model, and the figure and
// selection queries then answer as if empty.
void CDiagramState::SetSubModelIndex(int index)
{
    m_nSubModel = static_cast<SHORT>(index);
    m_bVisibleListDirty = TRUE;
    // The document writes the code its first diagram shows.
    if (CMessageDoc* document = GetDiagramDocument(); document && GetFirstDiagramState(document) == this)
        document->SetCurrentSubModelCode(static_cast<WORD>(index));
    // Works on the new sub-model because m_nSubModel was stored first.
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->SetView(this);
}

CVuePartielle* CDiagramState::GetActiveSubModel() const
{
    const CMessageDoc* document = GetDiagramDocument();
    return document ? document->GetSubModelById(m_nSubModel) : nullptr;
}

void CDiagramState::ActivateSubModel(CVuePartielle* subModel)
{
    if (!subModel)
        return;
    SetSubModelIndex(subModel->GetCode());
    // Has to follow SetSubModelIndex: the flag is passed to whichever sub-model is active, which
    // must be the new one.
    SetVisibleSetDirty(TRUE);
    if (CMessageDoc* document = GetDiagramDocument()) {
        document->SetTitle(CString());
        GetDictionaryNotifier().UpdateDictionaryModel(document->GetHeader(), document->GetModelKind(), FALSE);
    }
    Notifier().InvalidateWindow();
}

// --- Visible list and refresh -------------------------------------------------------------------

void CDiagramState::SetVisibleSetDirty(BOOL dirty)
{
    // The flag lives in the state and in the active sub-model; setting it through this method
    // keeps the two in step.
    m_bVisibleListDirty = dirty;
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->SetIterateAll(dirty);
}

void CDiagramState::SetScrolledFlag(BOOL scrolled)
{
    m_bScrolledSinceDraw = scrolled;
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->SetScrolledSinceDrawing(scrolled);
}

void CDiagramState::ClearVisibleList()
{
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->ClearVisibleList();
}

void CDiagramState::AddToVisibleList(CFigure* figure)
{
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->AddVisibleFigure(figure);
}

// Repaints without any new layout. A figure that stands for a model object repaints all of that
// object's figures in the shown sub-model, not just itself.
void CDiagramState::InvalidateObject(CObject* objectOrFigure)
{
    if (!objectOrFigure)
        return;
    CMessageObject* object = ModelObjectOf(objectOrFigure);
    // Without a model object only the figure itself is repainted, and an object that is no figure
    // is ignored.
    if (!object) {
        if (auto* figure = dynamic_cast<CFigure*>(objectOrFigure))
            InvalidateFigureRect(figure);
        return;
    }
    for (int position = object->GetFirstViewerPosition(); position >= 0;) {
        CFigure* figure = object->GetNextViewer(position);
        // Figures of other sub-models are not in this window, so their rectangles would mark
        // unrelated areas.
        if (figure && figure->GetSubModelId() == m_nSubModel)
            InvalidateFigureRect(figure);
    }
}

void CDiagramState::InvalidateFigureRect(CFigure* figure)
{
    if (figure)
        InvalidateFigureArea(figure, figure->GetRect());
}

void CDiagramState::InvalidateFigureArea(const CFigure* figure, CRect rect)
{
    if (!figure)
        return;
    // Converted before the margins are added, so the margins keep the same size in window units at
    // any zoom.
    LogicalRectToClient(&rect);
    // The margins are left, top, right, bottom. A selected figure at (100, 100, 200, 150) grows to
    // (92, 90, 210, 158), and the next step makes it (91, 89, 211, 159).
    if (IsFigureSelected(figure))
        rect.InflateRect(8, 10, 10, 8);
    rect.InflateRect(1, 1);
    Notifier().InvalidateClientRect(rect);
}

void CDiagramState::RefreshObjectFigures(CObject* objectOrFigure)
{
    if (!objectOrFigure)
        return;
    // Unlike InvalidateObject this asks for a new layout and covers every sub-model: figures are
    // marked here and laid out later by UpdateMarkedFigures. A figure without a model object is
    // invalidated at once, with no mark.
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
        // Ids are kept rather than pointers, because a figure may be gone by the time the marks
        // are handled.
        const DWORD id = static_cast<DWORD>(figure->GetId());
        // Several rows can lead to the same box, which is marked once.
        if (IndexOfId(m_markedForRefresh, id) < 0)
            m_markedForRefresh.Add(id);
    }
    Notifier().InvalidateWindow();
}

BOOL CDiagramState::IsMarkedForRefresh(const CFigure* figure) const
{
    return figure && IndexOfId(m_markedForRefresh, static_cast<DWORD>(figure->GetId())) >= 0;
}

void CDiagramState::UpdateMarkedFigures()
{
    const CMessageDoc* document = GetDiagramDocument();
    // Without a document the marks stay for a later call.
    if (m_markedForRefresh.GetSize() == 0 || !document)
        return;
    std::vector<CFigure*> boxes;
    std::vector<CFigure*> links;
    // The index moves only past marks that stay, since a removal brings the next one to the same
    // place. With marks 7, 8, 9 and 8 in another sub-model, 7 and 9 are taken out and 8 waits
    // until its sub-model is shown.
    for (int i = 0; i < m_markedForRefresh.GetSize();) {
        CFigure* figure = document->FindFigureById(static_cast<LONG>(m_markedForRefresh.GetAt(i)));
        if (figure && figure->GetSubModelId() != m_nSubModel) {
            ++i;
            continue;
        }
        // An id whose figure no longer exists is dropped here too. The marks go before any
        // Invalidate runs, so a mark added during that work is not lost.
        m_markedForRefresh.RemoveAt(i);
        if (figure)
            (figure->IsLinkViewer() ? links : boxes).push_back(figure);
    }
    // A box that refits moves the ends of its links at once; a marked link
    // is laid out once every box it may join has its new size.
    for (CFigure* box : boxes)
        box->Invalidate();
    for (CFigure* link : links)
        link->Invalidate();
}

void CDiagramState::UpdateAllFigures()
{
    // The status host may be null; the figures are then recomputed without progress.
    CStatusHost* frame = GetStatusHost();
    if (frame)
        frame->BeginStatusProgress(AfxLoadString(kProgressUpdate), 1);
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->RecomputeFigures();
    if (frame)
        frame->StepStatusProgress();
    Notifier().InvalidateWindow();
    if (frame)
        frame->EndStatusProgress();
}

void CDiagramState::RebuildAllSubModels()
{
    CStatusHost* frame = GetStatusHost();
    // The total counts two steps per sub-model, matched by the two steps in the loop: three
    // sub-models make 6.
    if (frame)
        frame->BeginStatusProgress(AfxLoadString(kProgressUpdate), 2 * GetSubModelCount());
    // Recomputes the hidden sub-models as well as the shown one. Unlike UpdateAllFigures, this
    // method does not itself ask the window to repaint.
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

void CDiagramState::OnFigureDeleted(CFigure* figure)
{
    if (!figure)
        return;
    // Comes before the removal, while the sub-model can still say whether the figure is selected,
    // which widens the repainted area.
    if (figure->GetSubModelId() == m_nSubModel)
        InvalidateFigureRect(figure);
    // The id leaves both refresh lists, so neither keeps an entry for a figure that is gone. The
    // figure itself is not deleted here.
    RemovePendingRefresh(figure);
    const int marked = IndexOfId(m_markedForRefresh, static_cast<DWORD>(figure->GetId()));
    if (marked >= 0)
        m_markedForRefresh.RemoveAt(marked);
    if (CVuePartielle* subModel = figure->GetSubModel())
        subModel->RemoveFigure(figure);
    // Counted after the removal: the properties change here only when nothing is left selected.
    if (GetSelectionCount() == 0)
        UpdatePropertiesWindow();
}

// This and the three methods below use the same drawing order, so counts, positions and indexes
// agree. Without an active sub-model they answer 0, -1 or null.
int CDiagramState::GetFigureCount() const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetFigureCount(CVuePartielle::kDrawingOrder) : 0;
}

int CDiagramState::GetFirstFigurePosition() const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetFirstFigurePosition(CVuePartielle::kDrawingOrder) : -1;
}

CFigure* CDiagramState::GetNextFigure(int& position) const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel) {
        // Ends the caller's walk: a loop that tests for position >= 0 would otherwise never stop.
        position = -1;
        return nullptr;
    }
    return subModel->GetNextFigure(position, CVuePartielle::kDrawingOrder);
}

CFigure* CDiagramState::GetFigureAt(int index) const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetFigureAt(index, CVuePartielle::kDrawingOrder) : nullptr;
}

// Returns the new entry's index, or -1 when the figure is null or already waiting; -1 is therefore
// not always an error.
int CDiagramState::AddPendingRefresh(CFigure* figure)
{
    if (!figure)
        return -1;
    const DWORD id = static_cast<DWORD>(figure->GetId());
    if (IndexOfId(m_pendingRefresh, id) >= 0)
        return -1;
    return static_cast<int>(m_pendingRefresh.Add(id));
}

int CDiagramState::RemovePendingRefresh(CFigure* figure)
{
    if (!figure)
        return -1;
    const int index = IndexOfId(m_pendingRefresh, static_cast<DWORD>(figure->GetId()));
    if (index >= 0)
        m_pendingRefresh.RemoveAt(index);
    // The index the entry had before its removal, -1 when it was not waiting.
    return index;
}

// --- Coordinates -----------------------------------------------------------------------------
// The window's mapping: logical units scaled by the zoom's factor over the
// factor at 1:1, the scroll origin at the window's top left.

void CDiagramState::ClientToLogical(POINT* point) const
{
    // The scroll origin is in client units, so it is added before scaling. With factors 100 at 1:1
    // and 200 now, origin 50 and client x 30, the sum 80 becomes logical 40. The sum is made in 64
    // bits so that it cannot overflow a LONG.
    const CPoint origin = Notifier().GetScrollOrigin();
    const int logical = m_zoomTable[kZoomOneToOne];
    const int client = m_zoomTable[m_nZoom];
    point->x = ScaleRound(static_cast<long long>(point->x) + origin.x, logical, client);
    point->y = ScaleRound(static_cast<long long>(point->y) + origin.y, logical, client);
}

void CDiagramState::ClientRectToLogical(POINT* first, POINT* second) const
{
    // The points are converted one by one and not put in order: a rectangle dragged backwards
    // stays reversed.
    ClientToLogical(first);
    ClientToLogical(second);
}

void CDiagramState::LogicalToClient(POINT* point) const
{
    // The inverse order: scale first, then subtract the origin, so logical 40 at factor 200 with
    // origin 50 gives 30 again. Rounding makes the return trip inexact when zoomed out: at factor
    // 50, logical 41 falls between 20 and 21 and comes back as 40 or 42.
    const CPoint origin = Notifier().GetScrollOrigin();
    const int logical = m_zoomTable[kZoomOneToOne];
    const int client = m_zoomTable[m_nZoom];
    point->x = ScaleRound(point->x, client, logical) - origin.x;
    point->y = ScaleRound(point->y, client, logical) - origin.y;
}

void CDiagramState::LogicalRectToClient(RECT* rect) const
{
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    LogicalToClient(&corners[0]);
    LogicalToClient(&corners[1]);
    *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    // Corners given in reverse come out ordered, so the rectangle has no negative width or height.
    reinterpret_cast<CRect*>(rect)->NormalizeRect();
}

void CDiagramState::ClampToDrawingArea(POINT& point) const
{
    // Both edges are allowed values. The area's size must not be negative, as std::clamp needs its
    // lower bound at or below its upper one.
    point.x = std::clamp<LONG>(point.x, 0, m_sizeArea.cx);
    point.y = std::clamp<LONG>(point.y, 0, m_sizeArea.cy);
}

// --- Selection ------------------------------------------------------------------------------

int CDiagramState::GetSelectionCount() const
{
    // The selection belongs to the sub-model, not to this state, so activating another sub-model
    // changes what these methods answer.
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetSelectedCount() : 0;
}

int CDiagramState::GetFirstSelectedPosition() const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetFirstSelectedPosition() : -1;
}

CFigure* CDiagramState::GetNextSelected(int& position) const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel) {
        position = -1;
        return nullptr;
    }
    return subModel->GetNextSelected(position);
}

CFigure* CDiagramState::GetPrevSelected(int& position) const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel) {
        position = -1;
        return nullptr;
    }
    return subModel->GetPrevSelected(position);
}

CFigure* CDiagramState::GetFirstSelected() const
{
    int position = GetFirstSelectedPosition();
    // The position is a local copy that GetNextSelected moves, so no walk of a caller is
    // disturbed.
    return position >= 0 ? GetNextSelected(position) : nullptr;
}

CFigure* CDiagramState::GetPrimarySelection() const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->GetPrimarySelection() : nullptr;
}

int CDiagramState::AddToSelection(CFigure* figure)
{
    CVuePartielle* subModel = GetActiveSubModel();
    return subModel ? subModel->AddToSelection(figure) : -1;
}

BOOL CDiagramState::IsFigureSelected(const CFigure* figure) const
{
    const CVuePartielle* subModel = GetActiveSubModel();
    return subModel && figure && subModel->IsSelected(figure);
}

BOOL CDiagramState::IsObjectSelected(const CObject* object) const
{
    // An embedded object's item stands for its figure.
    if (const auto* item = dynamic_cast<const CMessageItem*>(object))
        return IsFigureSelected(item->GetFigure());
    // Anything that is neither an item nor a figure casts to null and counts as not selected.
    return IsFigureSelected(dynamic_cast<const CFigure*>(object));
}

void CDiagramState::DuplicateSelection(CVuePartielle* target)
{
    if (!target)
        return;
    // Leads from an original figure's id to its copy in the target.
    CMapIdToOb copies;
    copies.InitHashTable(kFigureMapBucketsForCopies);
    // The selection is gathered before anything is copied, so the copying cannot disturb the walk
    // through it.
    std::vector<CFigure*> selected;
    for (int position = GetFirstSelectedPosition(); position >= 0;)
        if (CFigure* figure = GetNextSelected(position))
            selected.push_back(figure);
    // First pass: the boxes alone. Links are left out of both passes, and rows are copied with
    // their box in the second.
    for (CFigure* figure : selected)
        if (!figure->IsLinkViewer() && !figure->IsItemViewer())
            if (CFigure* copy = figure->CopyToView(target))
                copies.SetAt(figure->GetId(), copy);
    // Runs once every box has been tried, because CopyItemFiguresFrom is handed the whole map of
    // copies.
    for (CFigure* figure : selected) {
        if (figure->IsLinkViewer() || !figure->GetModelObject())
            continue;
        CObject* copy = nullptr;
        // Selected rows and boxes that gave no copy are not in the map and are passed over here.
        // The cast to CFigure holds because the first pass puts nothing else in.
        if (copies.Lookup(figure->GetId(), copy))
            if (auto* owner = dynamic_cast<CViewerMessageObject*>(figure))
                owner->CopyItemFiguresFrom(&copies, static_cast<CFigure*>(copy), nullptr, nullptr);
    }
}

void CDiagramState::UpdatePropertiesWindow()
{
    CPropertiesHost* properties = GetPropertiesHost();
    if (!properties)
        return;
    // A hidden window shows the empty selection's pane.
    const int count = properties->IsPropertiesWindowVisible() ? GetSelectionCount() : 0;
    // If the single selected figure cannot be fetched, the code falls through to the pane for no
    // selection.
    if (count == 1)
        if (CFigure* figure = GetFirstSelected()) {
            figure->ShowInPropertiesWindow();
            return;
        }
    if (count > 1)
        properties->ShowMultipleSelectionProperties();
    else
        properties->ShowNoSelectionProperties();
}

// Defined here because the header only declares CResultatControle, and delete needs the complete
// type to run its destructor. Null results are accepted.
void CDiagramNotifier::ShowCheckResults(CResultatControle* results) { delete results; }
