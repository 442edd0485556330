/*
 * Keeps one sub-model of a diagram: its descriptive texts, its display options, and the ids of its
 * figures in drawing order, visible order, item, station, unit and other lists. Figures belong to
 * the document, so stored ids are resolved again on use and may name nothing. AddFigure and
 * RemoveFigure keep the lists in step and tell the document which objects are shown here. Changes
 * to the visible list are reported through VisibleListChanged, because hit searches run on a
 * cached copy of the bounds. Link figures are drawn under their ends, and work stations are
 * handled as one horizontal row.
 */
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"

#include "diagram/CurrentModelHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "records/OptionsAffichage.h"
#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "document/MessageDoc.h"
#include "foundation/UserHost.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/Polylines.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/UniteActive.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

IMPLEMENT_SERIAL(CVuePartielle, CVRObject, 0)

namespace {

// New stations get this width, and existing ones are shifted by the same amount to make room, so
// the row neither overlaps nor gains a gap.
constexpr int kStationWidth = 200;
// Undo label of the exchange of two work stations (base-library text).
constexpr UINT kUndoSwapStations = 20225;
// The inner margin a resized station keeps.
constexpr int kStationMargin = 10;

// Linear search returning the first match, or -1 when the id is absent; callers use the negative
// result as their membership test.
int IndexOf(const CDWordArray& list, DWORD id)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == id)
            return i;
    return -1;
}

// Figure rectangles may be stored with swapped edges. The station code compares left with left and
// right with left, which only means something once left <= right and top <= bottom.
CRect Normalized(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return r;
}

// Answers 0 when the figure shows no object, so the result can be compared with type codes without
// a null test.
WORD ShownTypeCode(const CFigure* figure)
{
    const CMessageObject* object = figure->GetModelObject();
    return object ? object->GetTypeCode() : 0;
}

// A station's frame alone moves; what it holds stays.
void MoveStationFrame(CFigure* figure, const CRect& rect)
{
    if (auto* station = DYNAMIC_DOWNCAST(CViewerPosteTravail, figure))
        station->MoveFrameTo(rect);
    else
        figure->MoveTo(rect);
}

constexpr LONG kLowestCoordinate = std::numeric_limits<LONG>::min();
constexpr LONG kHighestCoordinate = std::numeric_limits<LONG>::max();

// The edge moved by `by`, kept within the coordinates' range.
LONG MovedEdge(LONG edge, LONG by)
{
    return static_cast<LONG>(
        std::clamp<long long>(static_cast<long long>(edge) + by, kLowestCoordinate, kHighestCoordinate));
}

// An item answers its owner's figure, which is the one that stands in the drawing order; a figure
// that is no object viewer answers itself.
CFigure* OptionsHolderOf(CFigure* figure)
{
    auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
    return viewer ? viewer->GetOptionsHolder() : figure;
}

// The default record a sub-model of a document-less model reads from.
const COptionsAffichage& BuiltInOptions()
{
    // Built on first use and shared afterwards, so the reference handed out stays valid for the
    // rest of the run.
    static const COptionsAffichage options;
    return options;
}

} // namespace

// --- Construction and texts ----------------------------------------------------------------

CVuePartielle::CVuePartielle()
    : m_timeCreated(CTime::GetCurrentTime()), m_timeModified(m_timeCreated), m_strVersion("1")
{
    // Without a user host the author simply stays empty.
    if (const CUserHost* app = GetUserHost())
        m_strAuthor = app->GetUserName();
}

CVuePartielle::CVuePartielle(const CString& name) : CVuePartielle() { m_strName = name; }

// Only the own options are released here. The figures belong to the document and are removed
// through DeleteDependents.
CVuePartielle::~CVuePartielle() { delete m_pOptions; }

void CVuePartielle::SetAnnotation(const CString& text)
{
    m_timeModified = CTime::GetCurrentTime();
    m_strAnnotation = text;
}

void CVuePartielle::SetNotes(const CString& text)
{
    m_timeModified = CTime::GetCurrentTime();
    m_strNotes = text;
}

// Both forms get the path as given; the relative one is worked out against the model's location
// when the sub-model is stored.
void CVuePartielle::SetLinkedFile(const CString& path, int kind)
{
    m_timeModified = CTime::GetCurrentTime();
    m_nLinkedKind = kind;
    m_strLinkedAbsolute = path;
    m_strLinkedRelative = path;
}

// The workspace's name wins when the document's path yields one; without a view, or with an empty
// answer, the stored project name is used.
CString CVuePartielle::GetProjectName() const
{
    // A sub-model of a model of the workspace's project is of the workspace's project.
    const CMessageDoc* document = m_pView ? m_pView->GetDiagramDocument() : nullptr;
    const CString workspace = document ? GetWorkspaceNamesHost().GetWorkspaceName(document->GetPathName()) : CString();
    return workspace.IsEmpty() ? m_strProject : workspace;
}

// Sets one property from its numeric code; unknown codes are ignored. Code 7 appends, so an
// annotation can arrive in several pieces, while code 8 replaces the notes. Codes 7, 8 and 9 go
// through setters that stamp the modification time with the current time, so a date given by code
// 12 stands only when it comes after them.
void CVuePartielle::SetCharacteristic(short code, const CString& value)
{
    // "dd/mm/yy": only the last two characters count as the year.
    const auto date = [&value]() {
        const int day = std::atoi(value.Left(2));
        const int month = std::atoi(value.Mid(3, 2));
        int year = std::atoi(value.Right(2));
        if (year <= 99)
            year += 1900;
        return CTime(year, month, day, 0, 0, 0);
    };
    switch (code) {
    case 5: SetLabel(value); break;
    case 7: SetAnnotation(m_strAnnotation + value); break;
    case 8: SetNotes(value); break;
    case 9: SetLinkedFile(value, 0); break;
    case 10: SetAuthor(value); break;
    case 11: m_timeCreated = date(); break;
    case 12: m_timeModified = date(); break;
    default: break;
    }
}

// --- Display options --------------------------------------------------------------------

void CVuePartielle::SetOwnDisplayOptions(COptionsAffichage* options)
{
    if (options != m_pOptions)
        delete m_pOptions;
    m_pOptions = options;
}

// Looks in the own record first, then in the document's, then in the built-in one, so a sub-model
// without a document still gets an answer.
int CVuePartielle::GetDisplayOption(int index, int raw) const
{
    if (m_pOptions)
        return m_pOptions->GetOption(index, raw);
    const COptionsAffichage* options = m_pDocument ? m_pDocument->GetDisplayOptions() : nullptr;
    return (options ? *options : BuiltInOptions()).GetOption(index, raw);
}

// Merges the options of the selected figures into one record, created here when the caller passes
// a null pointer; the caller then holds it. With nothing selected, the output is left untouched. A
// value of 2 in the result marks an option on which the figures differ.
void CVuePartielle::CollectSelectionDisplayOptions(COptionsAffichage** out)
{
    if (!out || m_selection.GetSize() == 0)
        return;
    if (!*out)
        *out = new COptionsAffichage;
    BOOL first = TRUE;
    for (int position = GetFirstSelectedPosition(); position >= 0;) {
        const CFigure* figure = GetNextSelected(position);
        if (!figure)
            continue;
        for (int n = 0; n < COptionsAffichage::kOptionCount; ++n) {
            const WORD value = static_cast<WORD>(figure->GetDisplayOption(n, TRUE));
            // The first figure that resolves sets the values, later ones are compared with them.
            // Once an option is 2 it stays 2: values 1, 0, 0 give 1, then 2 at the second figure,
            // and 2 again at the third because 0 differs from 2.
            if (first)
                (*out)->SetOption(n, value);
            else if ((*out)->GetOption(n, TRUE) != value)
                (*out)->SetOption(n, 2);
        }
        first = FALSE;
    }
}

// Counterpart of CollectSelectionDisplayOptions: options marked 2 are left as each figure has
// them, the others are written. A null record drops the figures' own options. Figures without a
// model object are passed over.
void CVuePartielle::ApplyDisplayOptionsToSelection(COptionsAffichage* options)
{
    for (int position = GetFirstSelectedPosition(); position >= 0;) {
        auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, GetNextSelected(position));
        if (!viewer || !viewer->GetModelObjectId())
            continue;
        if (options) {
            viewer->PrepareModify();
            for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
                if (options->GetOption(n, TRUE) != 2)
                    viewer->SetDisplayOption(n, options->GetOption(n, TRUE));
        } else if (viewer->GetOwnOptions()) {
            // Called before the record is deleted, and only for figures that have one, so figures
            // that do not change are left alone.
            viewer->PrepareModify();
            viewer->DeleteOwnOptions();
        }
    }
}

// Works on the whole drawing order, not just the visible figures, by switching m_bIterateAll on
// and restoring it afterwards. Positions depend on that flag, so it must not change in the middle
// of a loop.
void CVuePartielle::SyncAllItemFigures()
{
    const BOOL all = m_bIterateAll;
    m_bIterateAll = TRUE;
    for (int position = GetFirstFigurePosition(kDrawingOrder); position >= 0;) {
        if (CFigure* figure = GetNextFigure(position, kDrawingOrder))
            figure->SyncItemFigures();
        StatusProgressStep();
    }
    // Comes after the loop, so that sizes and link routes are computed with the item figures
    // already in step.
    RecomputeFigures();
    m_bIterateAll = all;
}

// --- Figures ------------------------------------------------------------------------------

CFigure* CVuePartielle::Resolve(DWORD id) const
{
    return m_pDocument ? m_pDocument->FindFigureById(static_cast<LONG>(id)) : nullptr;
}

// Returns the figure at the position and advances it, setting it to -1 after the last entry. A
// null result does not mean the end: an id without a figure also gives null while the position
// moves on. Loops must therefore test the position and skip nulls.
CFigure* CVuePartielle::NextFigure(const VRLongDWordArray& list, int& position) const
{
    if (position < 0 || position >= list.GetSize()) {
        position = -1;
        return nullptr;
    }
    CFigure* figure = Resolve(list[position]);
    if (++position >= list.GetSize())
        position = -1;
    return figure;
}

int CVuePartielle::InsertId(VRLongDWordArray& list, int index, CFigure* figure)
{
    PrepareModify();
    // An index outside 0 to the list's size means append; the index really used is returned.
    if (index < 0 || index > list.GetSize())
        index = list.GetSize();
    list.InsertAt(index, static_cast<DWORD>(figure->GetId()));
    return index;
}

int CVuePartielle::RemoveId(VRLongDWordArray& list, CFigure* figure)
{
    const int index = IndexOf(list, static_cast<DWORD>(figure->GetId()));
    // PrepareModify is called only when the id is present, and before the list changes, so a call
    // that finds nothing has no effect.
    if (index >= 0) {
        PrepareModify();
        list.RemoveAt(index);
    }
    return index;
}

// Item figures have a list of their own. For any other request the flag m_bIterateAll chooses
// between the full drawing order and the visible part, so the same call can answer differently
// depending on that mode.
const VRLongDWordArray& CVuePartielle::IterationList(int list) const
{
    if (list == kItemFigures)
        return m_itemFigures;
    return m_bIterateAll ? m_drawingOrder : m_visible;
}

void CVuePartielle::MoveIdTo(VRLongDWordArray& list, DWORD id, int index)
{
    const int from = IndexOf(list, id);
    if (from < 0)
        return;
    list.RemoveAt(from);
    // The index counts after the removal. With four ids, asking for index 4 leaves three in the
    // list, is clamped to 3 and so appends. An id that is not in the list is never inserted.
    index = std::clamp(index, 0, list.GetSize());
    list.InsertAt(index, id);
}

// Creates the object's figure and files its id twice: by kind (units, stations or others) and by
// drawing place (items, or drawing order and visible list). Returns null when there is no object
// or it makes no figure.
CFigure* CVuePartielle::AddFigure(CVRObject* object, BOOL atBottom)
{
    if (!object)
        return nullptr;
    CFigure* figure = object->CreateFigure(m_pDocument);
    if (!figure)
        return nullptr;
    // The figure learns its sub-model and its object before it is filed, because the choice of
    // lists below asks it for its kind and state.
    figure->SetSubModelId(GetCode());
    auto* shown = DYNAMIC_DOWNCAST(CMessageObject, object);
    if (auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure); viewer && shown)
        viewer->SetObject(shown);
    PrepareModify();

    const WORD kind = shown ? shown->GetTypeCode() : ShownTypeCode(figure);
    const DWORD id = static_cast<DWORD>(figure->GetId());
    // An expanded domain object or activity does not count as a unit and goes to the other
    // figures.
    if ((kind == CDomaineObject::kTypeCode || kind == CActivite::kTypeCode) && !figure->IsExpanded())
        m_units.Add(id);
    else if (kind == CPosteTravail::kTypeCode)
        m_stations.Add(id);
    else
        m_others.Add(id);

    // Items stay out of the drawing order and the visible list, which is why code that orders
    // figures works with an item's owner instead.
    if (figure->IsItemViewer()) {
        m_itemFigures.Add(id);
    } else if (kind == CPosteTravail::kTypeCode) {
        // After the stations already there, before every other figure.
        const int index = m_stations.GetSize() - 1;
        // The new id is already in m_stations, so size - 1 is the number of earlier stations. With
        // two stations present the size is 3 and the new one goes in at index 2, right after them.
        // The minimum keeps the index valid when a list is shorter, as the visible one can be.
        m_drawingOrder.InsertAt(std::min(index, m_drawingOrder.GetSize()), id);
        m_visible.InsertAt(std::min(index, m_visible.GetSize()), id);
    } else if (atBottom) {
        m_drawingOrder.InsertAt(0, id);
        m_visible.InsertAt(0, id);
    } else {
        m_drawingOrder.Add(id);
        m_visible.Add(id);
    }
    VisibleListChanged();

    if (CMessageObject* model = shown ? shown : figure->GetModelObject(); model && m_pDocument)
        m_pDocument->NoteObjectInSubModel(model, this);
    return figure;
}

// Takes the figure out of the lists without deleting it. Returns its former index in the item list
// or the drawing order, or -1 when it was in neither.
int CVuePartielle::RemoveFigure(CFigure* figure)
{
    if (!figure)
        return -1;
    const DWORD id = static_cast<DWORD>(figure->GetId());
    const BOOL item = IndexOf(m_itemFigures, id) >= 0;
    const int drawn = IndexOf(m_drawingOrder, id);
    if (!item && drawn < 0 && IndexOf(m_stations, id) < 0 && IndexOf(m_units, id) < 0 && IndexOf(m_others, id) < 0)
        return -1; // not a figure of this sub-model

    RemoveFromSelection(figure);
    PrepareModify();
    if (IndexOf(m_stations, id) >= 0) {
        // The gap must be closed while the station is still listed, because CloseStationGap does
        // nothing for a figure that is not in m_stations.
        CloseStationGap(figure);
        RemoveStation(figure);
    } else if (RemoveUnit(figure) < 0) {
        RemoveOther(figure);
    }
    int index = -1;
    if (item) {
        index = RemoveId(m_itemFigures, figure);
    } else {
        index = RemoveId(m_drawingOrder, figure);
        RemoveId(m_visible, figure);
        VisibleListChanged();
    }
    if (CMessageObject* model = figure->GetModelObject(); model && m_pDocument) {
        // Still shown here by another figure? This one is out of the lists already.
        if (!FindFigureOf(model, nullptr, nullptr))
            m_pDocument->NoteObjectOutOfSubModel(model, this);
    }
    return index;
}

// Finds a figure of the object in this sub-model, hidden ones included. With a point, the figure
// whose centre is nearest wins and `excluded` is skipped; without one, the first in the list is
// taken. An object with id 0 has no figure to find.
CFigure* CVuePartielle::FindFigureOf(CVRObject* object, POINT* near, CFigure* excluded)
{
    if (!object || object->GetId() == 0)
        return nullptr;
    const auto* model = DYNAMIC_DOWNCAST(CMessageObject, object);
    const VRLongDWordArray& list = model && model->IsOwnedItem() ? m_itemFigures : m_drawingOrder;
    const LONG objectId = object->GetId();

    CFigure* nearest = nullptr;
    if (near) {
        long long best = 0;
        for (int i = 0; i < list.GetSize(); ++i) {
            CFigure* figure = Resolve(list[i]);
            if (!figure || figure == excluded || figure->GetModelObjectId() != objectId)
                continue;
            const CPoint centre = figure->GetCenter();
            const long long dx = static_cast<long long>(centre.x) - near->x;
            const long long dy = static_cast<long long>(centre.y) - near->y;
            // Squared distances suffice for comparing and need no root. They are held in 64 bits
            // because an offset of 50000 squared is 2500000000, beyond a 32-bit signed value.
            const long long distance = dx * dx + dy * dy;
            if (!nearest || distance < best) {
                nearest = figure;
                best = distance;
            }
        }
        if (nearest)
            return nearest;
    }
    // This search does not look at `excluded`: when the excluded figure is the only one, it is the
    // one returned. Callers that must not get it back have to compare the result.
    for (int i = 0; i < list.GetSize(); ++i)
        if (CFigure* figure = Resolve(list[i]); figure && figure->GetModelObjectId() == objectId)
            return figure;
    return nullptr;
}

// Returns the visible figures with their hit bounds, widened by the band, from bottom to top. The
// result is kept until the document, its figure map, some figure's shape or the band changes. The
// visible list itself is not part of that comparison, so code that alters it must call
// VisibleListChanged. The reference is valid until the next rebuild.
const std::vector<CVuePartielle::VisibleFigure>& CVuePartielle::VisibleFigures(LONG band)
{
    VisibleFigureCache& cache = m_visibleCache;
    const UINT mapChanges = m_pDocument ? m_pDocument->GetFigureMapChangeCount() : 0;
    const UINT shapeChanges = CFigure::GetShapeChangeCount();
    if (cache.valid && cache.document == m_pDocument && cache.figureMapChanges == mapChanges &&
        cache.shapeChanges == shapeChanges && cache.band == band)
        return cache.figures;
    cache.figures.clear();
    for (int i = 0; i < m_visible.GetSize(); ++i) {
        CFigure* figure = Resolve(m_visible[i]);
        if (!figure)
            continue; // an id without its figure is passed over
        CRect bounds;
        if (figure->GetHitBounds(bounds))
            cache.figures.push_back({MovedEdge(bounds.left, -band), MovedEdge(bounds.top, -band),
                                     MovedEdge(bounds.right, band), MovedEdge(bounds.bottom, band), figure});
        else
            cache.figures.push_back({kLowestCoordinate, kLowestCoordinate, kHighestCoordinate, kHighestCoordinate,
                                     figure});
    }
    cache.document = m_pDocument;
    cache.figureMapChanges = mapChanges;
    cache.shapeChanges = shapeChanges;
    cache.band = band;
    cache.valid = true;
    return cache.figures;
}

// Returns the topmost visible figure at the point. Unless `whole` is set, a link that the figure
// finds at that point is preferred to the figure itself.
CFigure* CVuePartielle::FindFigureAt(POINT* point, BOOL whole)
{
    if (!point)
        return nullptr;
    const CPoint at = *point;
    // Where a figure cannot be hit, its own test is not asked.
    const std::vector<VisibleFigure>& figures = VisibleFigures(CFigure::GetWidestHitBand());
    // The list runs from back to front, so it is searched from its end to meet the topmost figure
    // first. The bounds only rule figures out; a point inside them still has to pass the figure's
    // own test.
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
        if (at.x < it->left || at.x > it->right || at.y < it->top || at.y > it->bottom)
            continue;
        CFigure* figure = it->figure;
        if (!figure->ContainsPoint(at))
            continue;
        if (!whole)
            if (CFigure* link = figure->FindLinkAt(*point))
                return link;
        return figure;
    }
    return nullptr;
}

int CVuePartielle::GetFigureCount(int list) const { return IterationList(list).GetSize(); }
int CVuePartielle::GetFirstFigurePosition(int list) const { return FirstPosition(IterationList(list)); }

CFigure* CVuePartielle::GetNextFigure(int& position, int list) const
{
    return NextFigure(IterationList(list), position);
}

// An index outside the list answers null, as does an id that names no figure.
CFigure* CVuePartielle::GetFigureAt(int index, int list) const
{
    const VRLongDWordArray& ids = IterationList(list);
    return index >= 0 && index < ids.GetSize() ? Resolve(ids[index]) : nullptr;
}

// Index 0 is drawn first and so lies under everything else. Both lists are changed, so that the
// order stays the same whether all or only the visible figures are iterated.
void CVuePartielle::SendToBack(CFigure* figure)
{
    PrepareModify();
    MoveIdTo(m_drawingOrder, static_cast<DWORD>(figure->GetId()), 0);
    MoveIdTo(m_visible, static_cast<DWORD>(figure->GetId()), 0);
    VisibleListChanged();
}

void CVuePartielle::BringToFront(CFigure* figure)
{
    PrepareModify();
    // The size is read before the id is taken out; MoveIdTo clamps it to the shortened list, which
    // makes this an append.
    MoveIdTo(m_drawingOrder, static_cast<DWORD>(figure->GetId()), m_drawingOrder.GetSize());
    MoveIdTo(m_visible, static_cast<DWORD>(figure->GetId()), m_visible.GetSize());
    VisibleListChanged();
}

void CVuePartielle::SwapFigureOrder(CFigure* figure, CFigure* other)
{
    PrepareModify();
    const DWORD a = static_cast<DWORD>(figure->GetId());
    const DWORD b = static_cast<DWORD>(other->GetId());
    for (VRLongDWordArray* list : {&m_drawingOrder, &m_visible}) {
        const int ia = IndexOf(*list, a);
        const int ib = IndexOf(*list, b);
        // A list in which one of the two is missing is left as it is, as happens when a figure is
        // not visible at the moment.
        if (ia >= 0 && ib >= 0) {
            list->SetAt(ia, b);
            list->SetAt(ib, a);
        }
    }
    VisibleListChanged();
}

// Moves the link below the lower of its two ends if it lies above either. From A, B, L the places
// are 0, 1 and 2, so L goes to 0 and the order becomes L, A, B. The target stays right after the
// removal because the link stood above it. A link already under both ends is not moved.
void CVuePartielle::PutLinkUnderEnds(CFigure* link, CFigure* endA, CFigure* endB)
{
    if (!link || !endA || !endB)
        return;
    const DWORD id = static_cast<DWORD>(link->GetId());
    const DWORD a = static_cast<DWORD>(endA->GetId());
    const DWORD b = static_cast<DWORD>(endB->GetId());

    const int la = IndexOf(m_drawingOrder, a);
    const int lb = IndexOf(m_drawingOrder, b);
    const int ll = IndexOf(m_drawingOrder, id);
    if (la >= 0 && lb >= 0 && ll >= 0 && (ll > la || ll > lb))
        MoveIdTo(m_drawingOrder, id, std::min(la, lb));

    const int va = IndexOf(m_visible, a);
    const int vb = IndexOf(m_visible, b);
    const int vl = IndexOf(m_visible, id);
    if (vl < 0)
        return;
    VisibleListChanged();
    // The visible list may hold only one of the ends; the link then goes under that one. With
    // neither present it keeps its place.
    if (va >= 0 && vb >= 0) {
        if (vl > va || vl > vb)
            MoveIdTo(m_visible, id, std::min(va, vb));
    } else if (va >= 0 && vl > va) {
        MoveIdTo(m_visible, id, va);
    } else if (vb >= 0 && vl > vb) {
        MoveIdTo(m_visible, id, vb);
    }
}

void CVuePartielle::ClearVisibleList()
{
    m_visible.RemoveAll();
    VisibleListChanged();
}

void CVuePartielle::AddVisibleFigure(CFigure* figure)
{
    // A figure already in the list is not added twice.
    if (!figure || IndexOf(m_visible, static_cast<DWORD>(figure->GetId())) >= 0)
        return;
    m_visible.Add(static_cast<DWORD>(figure->GetId()));
    VisibleListChanged();
    // The link has just been appended, on top of everything, so it is moved under its ends at
    // once. An end that is an item is replaced by its owner's figure, since items are not in these
    // lists.
    if (auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, figure)) {
        CFigure* first = link->GetFirstEndFigure();
        CFigure* second = link->GetSecondEndFigure();
        PutLinkUnderEnds(link, first ? OptionsHolderOf(first) : nullptr, second ? OptionsHolderOf(second) : nullptr);
    }
}

BOOL CVuePartielle::HasShapeFigures() const
{
    // The whole drawing order, whatever the view currently iterates.
    for (int i = 0; i < m_drawingOrder.GetSize(); ++i) {
        const CFigure* figure = Resolve(m_drawingOrder.GetAt(i));
        if (figure && !figure->IsLinkViewer())
            return TRUE;
    }
    return FALSE;
}

// The point lies 50 below the lowest figure at a fixed left margin. If the lowest bounds end at
// 300, GetShapesBounds answers 301 and the start is (50, 351); with no figures it is (50, 50).
CPoint CVuePartielle::GetDecompositionStart()
{
    CRect bounds;
    CPoint topLeft;
    GetShapesBounds(&bounds, &topLeft);
    return CPoint(50, bounds.bottom + 50);
}

// Unites the draw bounds of all figures in the drawing order, links included and whether visible
// or not. Either output may be null. Right and bottom are raised by 1 for each figure before they
// are compared.
void CVuePartielle::GetShapesBounds(RECT* bounds, POINT* topLeft)
{
    const BOOL all = m_bIterateAll;
    m_bIterateAll = TRUE;
    CRect total;
    CPoint corner;
    BOOL first = TRUE;
    for (int position = GetFirstFigurePosition(kDrawingOrder); position >= 0;) {
        const CFigure* figure = GetNextFigure(position, kDrawingOrder);
        if (!figure)
            continue;
        CRect r = figure->GetDrawBounds();
        r.right += 1;
        r.bottom += 1;
        // The first figure sets the rectangle. Starting from an empty one would always pull the
        // origin (0, 0) into the result.
        if (first) {
            total = r;
            corner = CPoint(r.left, r.top);
            first = FALSE;
        } else {
            total.left = std::min(total.left, r.left);
            total.top = std::min(total.top, r.top);
            total.right = std::max(total.right, r.right);
            total.bottom = std::max(total.bottom, r.bottom);
            corner.x = std::min(corner.x, r.left);
            corner.y = std::min(corner.y, r.top);
        }
    }
    if (bounds)
        *bounds = total;
    if (topLeft)
        *topLeft = corner;
    m_bIterateAll = all;
}

// Recomputes the shapes first and the links second. Links take their end points from the end
// figures, so routing them earlier would use outdated rectangles.
void CVuePartielle::RecomputeFigures()
{
    // Link updates are off while the shapes are recomputed, so that the links are handled once, in
    // the second loop. They must be on again before that loop starts.
    if (m_pDocument)
        m_pDocument->SetLinkUpdate(FALSE);
    std::vector<CFigure*> links;
    for (int i = 0; i < m_drawingOrder.GetSize(); ++i) {
        CFigure* figure = Resolve(m_drawingOrder[i]);
        if (!figure)
            continue;
        if (figure->IsLinkViewer()) {
            links.push_back(figure);
            continue;
        }
        figure->Invalidate();
        StatusProgressStep();
    }
    if (m_pDocument)
        m_pDocument->SetLinkUpdate(TRUE);
    for (CFigure* link : links) {
        link->Invalidate();
        StatusProgressStep();
    }
}

void CVuePartielle::DeleteAllFigures()
{
    // The selection holds ids of figures about to be deleted, so it is emptied first.
    ClearSelection();
    const BOOL all = m_bIterateAll;
    m_bIterateAll = TRUE;
    // Items go before the figures of the drawing order, among which are the figures that own them.
    for (VRLongDWordArray* list : {&m_itemFigures, &m_drawingOrder}) {
        DeleteFigures(m_pDocument, *list);
        list->RemoveAll(); // the ids that named no figure
    }
    m_visible.RemoveAll();
    VisibleListChanged();
    m_bIterateAll = all;
}

// --- Links --------------------------------------------------------------------------------

void CVuePartielle::ShowObjectLinks(CMessageObject* object, CFigure* figure, BOOL all)
{
    if (!m_pDocument)
        return;
    const BOOL objectIsLink = object && object->IsLink();
    auto* given = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
    const CPoint centre = figure ? figure->GetCenter() : CPoint();
    for (CVRObject* candidate : m_pDocument->GetObjects()) {
        auto* link = DYNAMIC_DOWNCAST(CMessageLink, candidate);
        if (!link || (objectIsLink && link != object))
            continue;
        if (!all && FindFigureOf(link, nullptr, nullptr))
            continue;
        CMessageObject* first = link->GetFirstEnd();
        CMessageObject* second = link->GetSecondEnd();
        if (!object || object == link) {
            link->ShowInSubModel(this, FALSE);
        } else if (object == first || object == second) {
            if (!figure) {
                link->ShowInSubModel(this, FALSE);
                continue;
            }
            // From the given figure to the nearest figure of the other end.
            CPoint near = centre;
            // For a link from the object to itself, the other end is the object again. The given
            // figure lies at distance 0 from its own centre, so the search normally returns it and
            // the link becomes a loop on that figure.
            CMessageObject* other = object == first ? second : first;
            CFigure* nearest = other ? FindFigureOf(other, &near, nullptr) : nullptr;
            auto* otherFigure = DYNAMIC_DOWNCAST(CViewerMessageObject, nearest);
            if (!given || !otherFigure)
                continue;
            // The given figure is placed at the end its object has in the model, so the direction
            // of the link is kept.
            if (object == first)
                CreateLinkViewer(link, given, otherFigure);
            else
                CreateLinkViewer(link, otherFigure, given);
        }
    }
}

// Hands the links of one figure over to the nearest other figure of the same object in this
// sub-model. Does nothing for link figures, for figures without an object or when no other figure
// exists.
void CVuePartielle::ReattachLinksToNearest(CFigure* figure)
{
    auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
    if (!viewer || figure->IsLinkViewer() || !viewer->GetModelObjectId())
        return;
    CMessageObject* model = viewer->GetModelObject();
    CPoint centre = figure->GetCenter();
    auto* other = DYNAMIC_DOWNCAST(CViewerMessageObject, FindFigureOf(model, &centre, figure));
    // The figure itself never takes its own links back: they would name a deleted figure.
    if (!other || other == viewer)
        return;

    // The links are gathered before any is changed, because PutLinkUnderEnds reorders
    // m_drawingOrder, and a loop over that list could then skip or repeat entries.
    std::vector<CViewerMessageLink*> links;
    for (int i = 0; i < m_drawingOrder.GetSize(); ++i)
        if (auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, Resolve(m_drawingOrder[i])))
            links.push_back(link);
    for (CViewerMessageLink* link : links) {
        BOOL moved = FALSE;
        if (link->GetFirstEndFigure() == figure) {
            viewer->RemoveLinkFigure(link, 1);
            link->SetFirstEndFigure(nullptr);
            link->SetFirstEndFigure(other);
            other->AddLinkFigure(link, 1);
            moved = TRUE;
        }
        // Not an alternative to the first test: a link from the figure to itself has both ends to
        // move.
        if (link->GetSecondEndFigure() == figure) {
            viewer->RemoveLinkFigure(link, 2);
            link->SetSecondEndFigure(nullptr);
            link->SetSecondEndFigure(other);
            other->AddLinkFigure(link, 2);
            moved = TRUE;
        }
        if (!moved)
            continue;
        CFigure* first = link->GetFirstEndFigure();
        CFigure* second = link->GetSecondEndFigure();
        PutLinkUnderEnds(link, first ? OptionsHolderOf(first) : nullptr, second ? OptionsHolderOf(second) : nullptr);
        link->Invalidate();
    }
}

// Deletes the figures of the links that concern the object; when a figure is given, only those
// attached to it. The link figures come from each link object's own viewer list, not from the
// lists of this sub-model.
void CVuePartielle::DeleteObjectLinkFigures(CMessageObject* object, CFigure* figure)
{
    if (!object || !m_pDocument)
        return;
    // A link concerns the object when the object is one of its ends; a link
    // object without ends of its own, when one of its figures shows the object.
    const LONG objectId = object->GetId();
    const auto shows = [objectId](const CFigure* end) { return end && end->GetModelObjectId() == objectId; };
    CDWordArray doomed;
    for (CVRObject* candidate : m_pDocument->GetObjects()) {
        auto* link = DYNAMIC_DOWNCAST(CMessageObject, candidate);
        if (!link || !link->IsLink())
            continue;
        std::vector<CViewerMessageLink*> figures;
        const auto* modelLink = DYNAMIC_DOWNCAST(CMessageLink, link);
        // A link with ends of its own is judged by the model, even when it has no figure. Only for
        // other link objects do the ends of the figures decide, in the loop below.
        BOOL concerned = modelLink && (modelLink->GetFirstEndId() == objectId || modelLink->GetSecondEndId() == objectId);
        for (int position = link->GetFirstViewerPosition(); position >= 0;) {
            auto* linkFigure = DYNAMIC_DOWNCAST(CViewerMessageLink, link->GetNextViewer(position));
            if (!linkFigure)
                continue;
            figures.push_back(linkFigure);
            if (!modelLink)
                concerned = concerned || shows(linkFigure->GetFirstEndFigure()) || shows(linkFigure->GetSecondEndFigure());
        }
        if (!concerned)
            continue;
        for (CViewerMessageLink* linkFigure : figures)
            if (!figure || linkFigure->GetFirstEndFigure() == figure || linkFigure->GetSecondEndFigure() == figure)
                doomed.Add(static_cast<DWORD>(linkFigure->GetId()));
    }
    // Deletion waits until the search is over, so the document's objects and the viewer lists are
    // not changed while they are being walked. Ids are kept instead of pointers, and each is
    // resolved again, because an earlier deletion may have taken a later figure with it.
    for (int i = 0; i < doomed.GetSize(); ++i)
        if (CFigure* linkFigure = Resolve(doomed[i]))
            m_pDocument->DeleteObject(linkFigure, 99);
}

// Direction counts: a link drawn from `second` to `first` is not included.
int CVuePartielle::CountLinkFiguresBetween(CFigure* first, CFigure* second) const
{
    int count = 0;
    for (int i = 0; i < m_drawingOrder.GetSize(); ++i)
        if (auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, Resolve(m_drawingOrder[i])))
            if (link->GetFirstEndFigure() == first && link->GetSecondEndFigure() == second)
                ++count;
    return count;
}

// --- The row of work stations -------------------------------------------------------------

BOOL CVuePartielle::HasStationToRight(CFigure* station) const
{
    const LONG left = Normalized(station->GetRect()).left;
    for (int i = 0; i < m_stations.GetSize(); ++i)
        if (CFigure* other = Resolve(m_stations[i]); other && other != station &&
                                                     Normalized(other->GetRect()).left > left)
            return TRUE;
    return FALSE;
}

BOOL CVuePartielle::HasStationToLeft(CFigure* station) const
{
    const LONG left = Normalized(station->GetRect()).left;
    for (int i = 0; i < m_stations.GetSize(); ++i)
        if (CFigure* other = Resolve(m_stations[i]); other && other != station &&
                                                     Normalized(other->GetRect()).left < left)
            return TRUE;
    return FALSE;
}

// Union of the stored rectangles of the stations except `excluded`; empty when no station remains.
// The first station sets the rectangle, so the origin is not drawn in.
CRect CVuePartielle::GetStationsRect(CFigure* excluded) const
{
    CRect total;
    BOOL first = TRUE;
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* station = Resolve(m_stations[i]);
        if (!station || station == excluded)
            continue;
        const CRect r = Normalized(station->GetRect());
        if (first) {
            total = r;
            first = FALSE;
        } else {
            total.left = std::min(total.left, r.left);
            total.top = std::min(total.top, r.top);
            total.right = std::max(total.right, r.right);
            total.bottom = std::max(total.bottom, r.bottom);
        }
    }
    return total;
}

// Same union as GetStationsRect but over the display rectangles, which GetDisplayRect fills in for
// each station.
CRect CVuePartielle::GetStationsExtent() const
{
    CRect total;
    BOOL first = TRUE;
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* station = Resolve(m_stations[i]);
        if (!station)
            continue;
        CRect r;
        station->GetDisplayRect(r);
        r = Normalized(r);
        if (first) {
            total = r;
            first = FALSE;
        } else {
            total.left = std::min(total.left, r.left);
            total.top = std::min(total.top, r.top);
            total.right = std::max(total.right, r.right);
            total.bottom = std::max(total.bottom, r.bottom);
        }
    }
    return total;
}

// Answers where a new station goes, moving others aside when needed. The first station keeps the
// requested rectangle. Later ones take the row's top and bottom and the fixed width, and only the
// requested upper left corner matters. AddFigure may already have listed the station, so it is
// left out of the comparisons.
CRect CVuePartielle::PlaceNewStation(CFigure* station, const CRect& requested)
{
    if (m_stations.GetSize() <= 1 && (m_stations.GetSize() == 0 || Resolve(m_stations[0]) == station))
        return requested;
    const CRect row = GetStationsRect(station);
    const CPoint corner(std::min(requested.left, requested.right), std::min(requested.top, requested.bottom));
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* other = Resolve(m_stations[i]);
        if (!other || other == station)
            continue;
        const CRect r = Normalized(other->GetRect());
        if (r.PtInRect(corner)) {
            // The corner fell on a station: that one and those to its right make room. With a
            // corner at x = 250 over a station from 200 to 400, it moves to 400 to 600 and the new
            // one gets 200 to 400. The rectangle r was copied before the shift and still names the
            // old place.
            ShiftStations(r.left, kStationWidth, 0);
            return CRect(r.left, r.top, r.left + kStationWidth, r.bottom);
        }
    }
    // Dropped outside the stations, the new one is appended at the right end of the row.
    return CRect(row.right, row.top, row.right + kStationWidth, row.bottom);
}

// Moves the stations whose left edge is at x or beyond, along with what they hold. The moved lists
// are cleared before and after, so that marks of one operation do not affect the next.
void CVuePartielle::ShiftStations(int x, int dx, int dy)
{
    ClearMovedLists();
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* station = Resolve(m_stations[i]);
        if (!station)
            continue;
        CRect r = Normalized(station->GetRect());
        if (r.left < x)
            continue;
        r.OffsetRect(dx, dy);
        station->MoveTo(r);
    }
    ClearMovedLists();
}

// The neighbour is the station whose right edge lies exactly on this one's left edge. Nothing
// happens when the station is the leftmost or when there is a gap between the two.
void CVuePartielle::SwapStationLeft(CFigure* station)
{
    const CRect own = Normalized(station->GetRect());
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* neighbour = Resolve(m_stations[i]);
        if (neighbour && neighbour != station && Normalized(neighbour->GetRect()).right == own.left) {
            SwapAdjacentStations(neighbour, station);
            return;
        }
    }
}

void CVuePartielle::SwapStationRight(CFigure* station)
{
    const CRect own = Normalized(station->GetRect());
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* neighbour = Resolve(m_stations[i]);
        if (neighbour && neighbour != station && Normalized(neighbour->GetRect()).left == own.right) {
            SwapAdjacentStations(station, neighbour);
            return;
        }
    }
}

// Exchanges two touching stations of possibly different widths as one undo step. Both rectangles
// are read before anything moves, because each new place depends on both old ones.
void CVuePartielle::SwapAdjacentStations(CFigure* left, CFigure* right)
{
    const CRect first = Normalized(left->GetRect());
    const CRect second = Normalized(right->GetRect());
    ClearMovedLists();
    if (m_pDocument)
        m_pDocument->BeginUndo(kUndoSwapStations);
    left->PrepareModify();
    right->PrepareModify();
    // The right one takes the left one's place; the left one follows it.
    right->MoveTo(CRect(first.left, second.top, first.left + second.Width(), second.bottom));
    // With the left station at 0 to 200 and the right one at 200 to 350, the right one goes to 0
    // to 150 and the left one to 150 to 350. Together they still cover 0 to 350, so the other
    // stations need not move.
    left->MoveTo(CRect(first.left + second.Width(), first.top, first.right + second.Width(), first.bottom));
    if (m_pDocument)
        m_pDocument->EndUndo(kUndoSwapStations);
    ClearMovedLists();
}

// Reduces the move in place until the stations fit. In an area 1000 wide, a station ending at 900
// cuts a move of 150 to 100. For each station left and top are tested after right and bottom, so
// they win when both cannot be met.
void CVuePartielle::ClampStationRowMove(POINT* delta) const
{
    // The row stays within the view's drawing area (without a view only its left and top edges bind).
    const CDiagramState* state = m_pView ? m_pView : GetFirstDiagramState(m_pDocument);
    const CSize area = state ? state->GetDrawingAreaSize() : CSize(0, 0);
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* station = Resolve(m_stations[i]);
        if (!station)
            continue;
        const CRect r = Normalized(station->GetRect());
        if (state && r.right + delta->x > area.cx)
            delta->x = area.cx - r.right;
        if (state && r.bottom + delta->y > area.cy)
            delta->y = area.cy - r.bottom;
        if (r.left + delta->x < 0)
            delta->x = -r.left;
        if (r.top + delta->y < 0)
            delta->y = -r.top;
    }
}

// Applies edge offsets to a station and adapts the row. Top and bottom change for all stations
// except `excluded`, so the row keeps a common height. Left and right change only the given
// station's size and push the ones on that side. The offsets are taken as they are;
// ClampStationResize limits them.
void CVuePartielle::ResizeStations(CFigure* station, const RECT& deltas, CFigure* excluded)
{
    // Read once before anything moves: the station's own left edge may change during the loop, and
    // the others must still be compared with the old one.
    const LONG anchor = Normalized(station->GetRect()).left;
    ClearMovedLists();
    // A taller or shorter row: the stations' frames alone, what they hold stays.
    if (deltas.top || deltas.bottom)
        for (int i = 0; i < m_stations.GetSize(); ++i) {
            CFigure* other = Resolve(m_stations[i]);
            if (!other || other == excluded)
                continue;
            CRect r = Normalized(other->GetRect());
            r.top += deltas.top;
            r.bottom += deltas.bottom;
            MoveStationFrame(other, r);
        }
    // A wider or narrower station: the ones it pushes carry what they hold.
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* other = Resolve(m_stations[i]);
        if (!other)
            continue;
        const CRect old = Normalized(other->GetRect());
        CRect r = old;
        // With stations at 0 to 200, 200 to 400 and 400 to 600, widening the middle one by 50 on
        // the right gives 200 to 450 and pushes the last to 450 to 650; the first stays. On the
        // left side, an offset of -30 gives 170 to 400 and pushes the first by -30.
        if (deltas.right && old.left >= anchor) {
            r.right += deltas.right;
            if (other != station)
                r.left += deltas.right;
        }
        if (deltas.left && old.left <= anchor) {
            r.left += deltas.left;
            if (other != station)
                r.right += deltas.left;
        }
        if (r == old)
            continue;
        if (other == station)
            MoveStationFrame(other, r);
        else
            other->MoveTo(r);
    }
    ClearMovedLists();
}

// Limits the offsets in place so that no station leaves the drawing area and the resized one does
// not collapse. Vertical limits are checked against all stations since they all change height;
// horizontal ones only against those the resize would push.
void CVuePartielle::ClampStationResize(CFigure* station, RECT* deltas) const
{
    const CRect own = Normalized(station->GetRect());
    const LONG anchor = own.left;
    // The drawing area bounds the right and bottom edges too (without a view only the left and top bind).
    const CDiagramState* state = m_pView ? m_pView : GetFirstDiagramState(m_pDocument);
    const CSize area = state ? state->GetDrawingAreaSize() : CSize(0, 0);
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* other = Resolve(m_stations[i]);
        if (!other)
            continue;
        const CRect r = Normalized(other->GetRect());
        if (state && r.bottom + deltas->bottom > area.cy)
            deltas->bottom = area.cy - r.bottom;
        if (state && deltas->right && r.left >= anchor && r.right + deltas->right > area.cx)
            deltas->right = area.cx - r.right;
        if (r.top + deltas->top < 0)
            deltas->top = -r.top;
        if (deltas->left && r.left <= anchor && r.left + deltas->left < 0)
            deltas->left = -r.left;
    }
    // The resized station keeps an inner margin.
    if (own.Width() + deltas->right - deltas->left < kStationMargin) {
        // The edge being dragged gives way. A station 200 wide with a right offset of -195 would
        // be left with 5, so the offset becomes 10 - 200 = -190 and the width 10. When only the
        // left edge moves, its offset is capped at 190.
        if (deltas->right)
            deltas->right = kStationMargin - own.Width() + deltas->left;
        else
            deltas->left = own.Width() - kStationMargin;
    }
    if (own.Height() + deltas->bottom - deltas->top < kStationMargin) {
        if (deltas->bottom)
            deltas->bottom = kStationMargin - own.Height() + deltas->top;
        else
            deltas->top = own.Height() - kStationMargin;
    }
}

// Moves the stations to the right of the given one left by its width, so that its removal leaves
// no hole. It must be called while the station is still in m_stations and has its rectangle.
void CVuePartielle::CloseStationGap(CFigure* station)
{
    if (IndexOf(m_stations, static_cast<DWORD>(station->GetId())) < 0)
        return;
    const CRect own = Normalized(station->GetRect());
    ClearMovedLists();
    for (int i = 0; i < m_stations.GetSize(); ++i) {
        CFigure* other = Resolve(m_stations[i]);
        if (!other || other == station)
            continue;
        CRect r = Normalized(other->GetRect());
        if (r.left <= own.left)
            continue;
        r.OffsetRect(-own.Width(), 0);
        other->MoveTo(r);
    }
    ClearMovedLists();
}

// PtInRect leaves out the right and bottom edges, so a point on the border shared by two stations
// belongs to the right-hand one. With stations at 0 to 200 and 200 to 400, x = 200 finds the
// second.
CFigure* CVuePartielle::FindStationAt(POINT point) const
{
    for (int i = 0; i < m_stations.GetSize(); ++i)
        if (CFigure* station = Resolve(m_stations[i]); station && Normalized(station->GetRect()).PtInRect(point))
            return station;
    return nullptr;
}

void CVuePartielle::AddMovedPair(CObject* a, CObject* b)
{
    m_movedFirst.AddTail(a);
    m_movedSecond.AddTail(b);
}

BOOL CVuePartielle::HasMovedPair(CObject* a, CObject* b) const
{
    POSITION first = m_movedFirst.GetHeadPosition();
    POSITION second = m_movedSecond.GetHeadPosition();
    while (first && second)
        if (m_movedFirst.GetNext(first) == a && m_movedSecond.GetNext(second) == b)
            return TRUE;
    return FALSE;
}

void CVuePartielle::AddMovedFigure(CObject* figure) { m_movedFigures.AddTail(figure); }

BOOL CVuePartielle::HasMovedFigure(CObject* figure) const { return m_movedFigures.Find(figure) != nullptr; }

// A point of a link is identified by its figure together with the point's index, so several points
// of one link can be recorded separately.
void CVuePartielle::AddMovedPoint(const CFigure* link, int index) { m_movedPoints.emplace_back(link, index); }

BOOL CVuePartielle::HasMovedPoint(const CFigure* link, int index) const
{
    return std::find(m_movedPoints.begin(), m_movedPoints.end(), std::make_pair(link, index)) != m_movedPoints.end();
}

// The lists hold plain pointers to figures and are meant for a single move; leftover entries would
// make later moves take figures for already moved.
void CVuePartielle::ClearMovedLists()
{
    m_movedFigures.RemoveAll();
    m_movedFirst.RemoveAll();
    m_movedSecond.RemoveAll();
    m_movedPoints.clear();
}

// --- Selection ------------------------------------------------------------------------------

CFigure* CVuePartielle::GetNextSelected(int& position) const { return NextFigure(m_selection, position); }

CFigure* CVuePartielle::GetPrevSelected(int& position) const
{
    if (position < 0 || position >= m_selection.GetSize()) {
        position = -1;
        return nullptr;
    }
    // Stepping back from position 0 gives -1, the same end mark the forward iteration uses.
    CFigure* figure = Resolve(m_selection[position]);
    --position;
    return figure;
}

// The figure selected last in the list is the primary one.
CFigure* CVuePartielle::GetPrimarySelection() const
{
    return m_selection.GetSize() > 0 ? Resolve(m_selection[m_selection.GetSize() - 1]) : nullptr;
}

// Returns the index taken, or -1 for a null or already selected figure. The selection is not part
// of the drawing lists, and no PrepareModify is called for it.
int CVuePartielle::AddToSelection(CFigure* figure)
{
    if (!figure)
        return -1;
    const DWORD id = static_cast<DWORD>(figure->GetId());
    if (IndexOf(m_selection, id) >= 0)
        return -1;
    // A figure that cannot be moved, such as a link, goes in before the last entry so that the
    // primary selection does not change. With A, B selected, adding link L gives A, L, B and
    // returns 1. In an empty selection it becomes the primary one until another figure is
    // appended.
    if (!figure->CanBeMoved() && m_selection.GetSize() > 0) {
        const int index = m_selection.GetSize() - 1;
        m_selection.InsertAt(index, id);
        return index;
    }
    return m_selection.Add(id);
}

int CVuePartielle::RemoveFromSelection(CFigure* figure)
{
    if (!figure)
        return -1;
    const int index = IndexOf(m_selection, static_cast<DWORD>(figure->GetId()));
    if (index >= 0)
        m_selection.RemoveAt(index);
    return index;
}

BOOL CVuePartielle::IsSelected(const CFigure* figure) const
{
    return figure && IndexOf(m_selection, static_cast<DWORD>(figure->GetId())) >= 0;
}

// Answers null when the primary figure cannot be moved; it does not look for a movable one further
// down the selection.
CFigure* CVuePartielle::GetPrimaryMovable() const
{
    CFigure* primary = GetPrimarySelection();
    return primary && primary->CanBeMoved() ? primary : nullptr;
}

// The rectangle is written only when TRUE is returned.
BOOL CVuePartielle::GetPrimaryMovableRect(RECT* rect) const
{
    const CFigure* primary = GetPrimaryMovable();
    if (!primary)
        return FALSE;
    *rect = Normalized(primary->GetRect());
    return TRUE;
}

// --- Root object ----------------------------------------------------------------------------

WORD CVuePartielle::DeleteDependents(WORD mode)
{
    DeleteAllFigures();
    return mode;
}

WORD CVuePartielle::GetCategory() const { return 3; }

// Creates the target when the caller passes a null pointer; otherwise the one given must be a
// CVuePartielle, since the cast is not checked.
void CVuePartielle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withLists)
{
    if (!*copy)
        *copy = new CVuePartielle;
    CVRObject::Clone(copy, a, b, withLists);
    auto* target = static_cast<CVuePartielle*>(*copy);
    target->m_strProject = m_strProject;
    target->m_strName = m_strName;
    target->m_strLabel = m_strLabel;
    target->m_timeCreated = m_timeCreated;
    target->m_timeModified = m_timeModified;
    target->m_strVersion = m_strVersion;
    target->m_strAuthor = m_strAuthor;
    target->m_strAnnotation = m_strAnnotation;
    target->m_strNotes = m_strNotes;
    target->m_strLinkedRelative = m_strLinkedRelative;
    target->m_strLinkedAbsolute = m_strLinkedAbsolute;
    target->m_strModelType = m_strModelType;
    target->m_nExtraWord = m_nExtraWord;
    target->m_nLinkedKind = m_nLinkedKind;
    target->m_nFlag = m_nFlag;
    if (m_pOptions)
        m_pOptions->CopyTo(target->m_pOptions);
    // The lists are copied as ids, so the copy names the same figures as the original and no
    // figure is duplicated. Without this flag, the list members of the target are not touched.
    if (withLists) {
        target->m_drawingOrder.Copy(m_drawingOrder);
        target->m_itemFigures.Copy(m_itemFigures);
        target->m_visible.Copy(m_visible);
        target->VisibleListChanged();
        target->m_stations.Copy(m_stations);
        target->m_units.Copy(m_units);
        target->m_others.Copy(m_others);
    }
}

// Enters the sub-model into the document and shows it, or takes it out again. Without a document
// nothing happens.
void CVuePartielle::Attach(BOOL attach)
{
    if (!m_pDocument)
        return;
    if (attach) {
        m_pDocument->AddSubModel(this);
        if (CCurrentModelHost* frame = GetCurrentModelHost())
            frame->SetCurrentSubModel(this);
        if (CDiagramState* state = GetFirstDiagramState(m_pDocument))
            state->ActivateSubModel(this);
    } else {
        // Removed first, so that the search for a replacement runs on the document's remaining
        // sub-models.
        m_pDocument->RemoveSubModel(this);
        // A view that showed it goes back to the document's current sub-model, which the frame records.
        CDiagramState* state = GetFirstDiagramState(m_pDocument);
        if (state && state->GetSubModelIndex() == GetCode()) {
            CVuePartielle* current = m_pDocument->GetShownSubModel();
            // The document may have no shown sub-model or still name this one; its first sub-model
            // is then used. If there is none at all, the view is left as it is.
            if (!current || current == this)
                current = m_pDocument->GetFirstSubModel();
            if (current) {
                state->ActivateSubModel(current);
                if (CCurrentModelHost* frame = GetCurrentModelHost())
                    frame->SetCurrentSubModel(current);
            }
        }
    }
}

// Fixes the linked file's two paths after loading. The relative form has priority, so a model
// copied together with its file finds the copy, even if the original still exists at the absolute
// path.
void CVuePartielle::ResolveLinkedFile(const CString& modelPath, const CString& storedAbsolute)
{
    // A file moved with the model is found through the relative form; one
    // left in place through the stored absolute path.
    const CString rebuilt = ResolveRelativePath(modelPath, m_strLinkedRelative);
    if (!rebuilt.IsEmpty() && FileExists(rebuilt)) {
        m_strLinkedAbsolute = rebuilt;
    } else if (!storedAbsolute.IsEmpty() && FileExists(storedAbsolute)) {
        m_strLinkedAbsolute = storedAbsolute;
        m_strLinkedRelative = MakeRelativePath(modelPath, storedAbsolute);
    } else {
        // Neither file exists. The rebuilt path is kept all the same and the relative form is left
        // alone, so the link is not lost.
        m_strLinkedAbsolute = rebuilt;
    }
}

// Reading and writing must keep the same field order and the same version tests, or all later data
// is misread. The visible list and the selection are not archived.
void CVuePartielle::Serialize(CArchive& ar)
{
    CVRObject::Serialize(ar);
    const WORD version = ar.GetFileVersion();

    if (ar.IsStoring()) {
        ar << m_strProject << m_strName << m_strLabel;
        ar << m_timeCreated << m_timeModified;
        ar << m_strVersion << m_strAuthor << m_strAnnotation << m_strNotes;
        if (version >= kFirstVersionWithCounters)
            ar << m_strLinkedAbsolute;
        // Worked out again at each save, because the archive's path may differ from the one the
        // model was loaded from.
        m_strLinkedRelative = MakeRelativePath(CMessageDoc::GetArchivePath(ar), m_strLinkedAbsolute);
        ar << m_strLinkedRelative << m_strModelType;
        // Both values are stored in 16 bits, so anything beyond that range would not survive
        // saving.
        ar << static_cast<WORD>(m_nExtraWord) << static_cast<WORD>(m_nLinkedKind);
        // Own display options exist from version 102 on.
        if (version >= kFirstVersionWithDisplayOptions) {
            // The word tells the reader whether an options record follows.
            ar << static_cast<WORD>(m_pOptions ? 1 : 0);
            if (m_pOptions)
                m_pOptions->Serialize(ar);
        }
        m_drawingOrder.Serialize(ar);
        m_itemFigures.Serialize(ar);
        m_stations.Serialize(ar);
        m_units.Serialize(ar);
        m_others.Serialize(ar);
        return;
    }

    WORD word = 0;
    if (version < kFirstVersionWithObjectIds) {
        // Old files number their sub-models from 0 and carry no figure lists.
        ar >> word;
        // Ids start at 1 here: the sub-model stored as number 0 gets id 1.
        m_lId = static_cast<LONG>(word) + 1;
        ar >> m_strProject >> m_strName >> m_strLabel;
        // Read as the current layout reads them, so that the save of the
        // upgraded model reads back as itself.
        m_timeCreated = ReadStoredTime(ar);
        m_timeModified = ReadStoredTime(ar);
        ar >> m_strVersion >> m_strAuthor >> m_strAnnotation >> m_strNotes >> m_strLinkedRelative;
        // These two fields exist only within this range of versions. They have to be read to reach
        // the ones after them, even though the store branch does not write them.
        if (version >= kFirstVersionWithSubModelType && version < kFirstVersionWithoutLinkedObjectNames) {
            ar >> m_nLegacyWord >> m_strLegacyText;
        }
        if (version >= kFirstVersionWithSubModelType)
            ar >> m_strModelType;
        if (version >= kFirstVersionWithSubModelWord) {
            ar >> word;
            m_nExtraWord = word;
        }
        if (version >= kFirstVersionWithLinkedKind) {
            ar >> word;
            m_nLinkedKind = word;
        }
        // This layout has no absolute path, so only the relative form can locate the file.
        ResolveLinkedFile(CMessageDoc::GetArchivePath(ar), CString());
        return;
    }

    ar >> m_strProject >> m_strName >> m_strLabel;
    m_timeCreated = ReadStoredTime(ar);
    m_timeModified = ReadStoredTime(ar);
    ar >> m_strVersion >> m_strAuthor >> m_strAnnotation >> m_strNotes;
    // Held in a local variable, since ResolveLinkedFile decides whether this path or the one
    // rebuilt from the relative form is kept.
    CString storedAbsolute;
    if (version >= kFirstVersionWithCounters)
        ar >> storedAbsolute;
    ar >> m_strLinkedRelative;
    ResolveLinkedFile(CMessageDoc::GetArchivePath(ar), storedAbsolute);
    ar >> m_strModelType;
    ar >> word;
    m_nExtraWord = word;
    ar >> word;
    m_nLinkedKind = word;
    if (version >= kFirstVersionWithDisplayOptions) {
        ar >> word;
        if (word) {
            // An existing record is reused and overwritten, which avoids leaking it when the
            // sub-model already has one.
            if (!m_pOptions)
                m_pOptions = new COptionsAffichage;
            m_pOptions->Serialize(ar);
        }
    }
    // Same order as in the store branch. Only ids are read, so figures are looked up when they are
    // first needed.
    m_drawingOrder.Serialize(ar);
    m_itemFigures.Serialize(ar);
    m_stations.Serialize(ar);
    m_units.Serialize(ar);
    m_others.Serialize(ar);
}
