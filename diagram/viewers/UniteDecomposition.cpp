// The decomposition commands of the active-unit figures and the layout that
// copies a unit's context into its decomposition sub-model: five groups
// (senders above, leg partners left and right, sub-activities in the
// middle, receivers below) filled, centred on one another and put at an
// origin below what the sub-model already shows.

#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerUniteActive.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/FrameNotifier.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "document/ProcessingTemplates.h"
#include "document/ProjectMembership.h"
#include "foundation/MessageObject.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "foundation/DetailSubModelHost.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/UniteActive.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int kBandGap = 20;
constexpr int kInnerGap = 20;
// Room added under the sub-activities in the group's bounds only; no figure is stretched by it.
constexpr int kMiddleBottom = 40;
constexpr LONG kLargest = std::numeric_limits<LONG>::max();

// UnionRect leaves an empty rectangle out of the result, so a group without figures does not
// stretch the union to the point (0, 0). Two empty operands give an empty rectangle.
CRect UnionOf(const CRect& a, const CRect& b)
{
    CRect u;
    u.UnionRect(a, b);
    return u;
}

// The link figures ending (end 2) or starting (end 1) on the figure, in its own sub-model.
std::vector<CViewerMessageLink*> LinksAt(CFigure* figure, int end)
{
    std::vector<CViewerMessageLink*> links;
    CVuePartielle* subModel = figure ? figure->GetSubModel() : nullptr;
    if (!subModel)
        return links;
    for (int position = subModel->GetFirstOtherPosition(); position >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, subModel->GetNextOther(position));
        if (link && (end == 1 ? link->GetFirstEndFigure() : link->GetSecondEndFigure()) == figure)
            links.push_back(link);
    }
    return links;
}

// The link figures of an id array, resolved before anything is placed.
std::vector<CViewerMessageLink*> LinksOf(const CMessageDoc* document, const VRLongDWordArray& ids)
{
    std::vector<CViewerMessageLink*> links;
    for (int i = 0; document && i < ids.GetSize(); ++i)
        if (auto* link =
                DYNAMIC_DOWNCAST(CViewerMessageLink, modeldoc::FindFigureById(document, static_cast<LONG>(ids[i]))))
            links.push_back(link);
    return links;
}

// A figure moved by the layout keeps its station rules as after a refit.
void MoveLaidOut(CFigure* figure, const CRect& rect)
{
    // Through MoveTo with a null state an activity would take kMoveInPlace; kMoveRefit is asked
    // for so that MoveWithMode can make its station grow or let it join one.
    if (auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, figure))
        activity->MoveWithMode(rect, CViewerActivite::kMoveRefit);
    else
        figure->MoveTo(rect, nullptr);
}

} // namespace

// --- Commands --------------------------------------------------------------------------------

void CViewerUniteActive::UpdateDecomposition(CDiagramState* state)
{
    if (!IsDecomposed())
        return;
    // The decomposition opens (its model too when needed) in the main frame's current view.
    if (!GetDetailSubModelHost().OpenDetailSubModel(GetModelObject()))
        return;
    // Read only after the decomposition has opened, because opening may change the current
    // document and its active sub-model, and that sub-model is where the layout goes.
    CCurrentModelHost* currentModel = GetCurrentModelHost();
    CFrameNotifier* notifier = GetFrameNotifier();
    CMessageDoc* currentDocument = currentModel ? currentModel->GetCurrentModelDocument() : nullptr;
    CDiagramState* current = currentDocument ? GetFirstDiagramState(modeldoc::AsDocument(currentDocument)) : nullptr;
    CVuePartielle* target = current ? current->GetActiveSubModel() : nullptr;
    if (!target)
        return;
    if (state && state == current) {
        state->SetSubModelIndex(target->GetCode());
        if (notifier)
            notifier->RefreshCurrentModel();
        state->Notifier().ResetScrollAndZoom();
    }
    const CPoint origin = target->GetDecompositionStart();
    CStringList names;
    const auto* unit = DYNAMIC_DOWNCAST(CUniteActive, GetModelObject());
    // Only an activity hands its detail lines on as names; for another unit the list stays empty.
    // PlaceInnerItems makes sub-activities only for lines it finds in this list.
    if (unit && unit->GetTypeCode() == CActivite::kTypeCode)
        SplitTextAtLineBreaks(unit->GetDetailText(), names);
    LayoutDecomposition(target, origin, &names);
}

void CViewerUniteActive::DetachDecomposition(CDiagramState* state)
{
    if (!IsDecomposed())
        return;
    CMessageObject* object = GetModelObject();
    // The navigator drops the unit's decomposition; the project's record is emptied too.
    if (object)
        GetDetailSubModelHost().SetDetailSubModel(object, CString(), 0, CString());
    CDocumentHeader* header = m_pDocument ? modeldoc::GetHeader(m_pDocument) : nullptr;
    if (header && object)
        header->SetDetailSubModel(object->FindRegistration(), CString(), 0, CString());
    if (state)
        state->InvalidateObject(object);
}

// --- Layout ----------------------------------------------------------------------------------

void CViewerUniteActive::ClearGroups()
{
    // The lists hold borrowed pointers, so emptying them deletes no figure. The zeroed rectangles
    // are what ArrangeGroups later recognises as groups without figures.
    for (int g = 0; g < kGroupCount; ++g) {
        m_groups[g].RemoveAll();
        m_groupRects[g].SetRectEmpty();
    }
}

void CViewerUniteActive::AddToGroup(int group, CFigure* figure)
{
    m_groups[group].AddTail(figure);
    const CRect r = figure->GetRect();
    if (m_groups[group].GetCount() == 1)
        m_groupRects[group] = r;
    else
        m_groupRects[group] = UnionOf(m_groupRects[group], r);
}

void CViewerUniteActive::LayoutDecomposition(CVuePartielle* target, POINT origin, CStringList* names)
{
    if (!target)
        return;
    // The order of these steps matters. A figure joins a group only when it is created, so an
    // object wanted by two groups stays in the one filled first once the target already shows it:
    // one that both sends and receives is laid out with the senders. ArrangeGroups needs the final
    // bounds and therefore runs last. Groups are cleared beforehand to drop leftovers and
    // afterwards so that no pointers to the target's figures are kept.
    ClearGroups();
    PlaceSources(target);
    PlaceTargets(target);
    PlaceRuleLinks(target);
    PlaceSubSchemaLinks(target);
    PlaceInnerItems(target, names);
    ArrangeGroups(origin);
    ClearGroups();
}

// A plain unit has neither sub-activities nor side partners to place, so these steps are empty
// here; CViewerActivite fills them in.
void CViewerUniteActive::PlaceInnerItems(CVuePartielle*, CStringList*) {}
void CViewerUniteActive::PlaceRuleLinks(CVuePartielle*) {}
void CViewerUniteActive::PlaceSubSchemaLinks(CVuePartielle*) {}

// Takes messages with their own senders, but a direct activity-to-activity link only when this
// unit is itself an activity. PlaceTargets is wider and accepts whatever object stands at the
// receiving end.
void CViewerUniteActive::PlaceSources(CVuePartielle* target)
{
    const CMessageObject* own = GetModelObject();
    const BOOL activity = own && own->GetTypeCode() == CActivite::kTypeCode;
    for (CViewerMessageLink* link : LinksOf(m_pDocument, m_incomingLinks)) {
        const CFigure* first = link->GetFirstEndFigure();
        const CMessageObject* object = first ? first->GetModelObject() : nullptr;
        if (!object)
            continue;
        if (object->IsMessage())
            PlaceMessageSources(target, link);
        else if (activity && object->GetTypeCode() == CActivite::kTypeCode)
            PlaceLinkedFigure(target, kGroupSources, link, 1, FALSE, nullptr);
    }
}

void CViewerUniteActive::PlaceTargets(CVuePartielle* target)
{
    for (CViewerMessageLink* link : LinksOf(m_pDocument, m_outgoingLinks)) {
        const CFigure* second = link->GetSecondEndFigure();
        const CMessageObject* object = second ? second->GetModelObject() : nullptr;
        if (!object)
            continue;
        if (object->IsMessage())
            PlaceMessageTargets(target, link);
        else
            PlaceLinkedFigure(target, kGroupTargets, link, 2, FALSE, nullptr);
    }
}

void CViewerUniteActive::PlaceMessageSources(CVuePartielle* target, CViewerMessageLink* link)
{
    // No link is copied for the message itself, since its other end is this unit and there is no
    // placed figure to join it to. When the target already shows the message, the figure found is
    // returned and the senders are still linked to it.
    CFigure* message = PlaceLinkedFigure(target, kGroupSources, link, 1, FALSE, nullptr);
    if (!message)
        return;
    // The senders of the message, each linked to the copied message.
    for (CViewerMessageLink* sender : LinksAt(link->GetFirstEndFigure(), 2))
        PlaceLinkedFigure(target, kGroupSources, sender, 1, TRUE, message);
}

void CViewerUniteActive::PlaceMessageTargets(CVuePartielle* target, CViewerMessageLink* link)
{
    CFigure* message = PlaceLinkedFigure(target, kGroupTargets, link, 2, FALSE, nullptr);
    if (!message)
        return;
    for (CViewerMessageLink* receiver : LinksAt(link->GetSecondEndFigure(), 1))
        PlaceLinkedFigure(target, kGroupTargets, receiver, 2, TRUE, message);
}

// Shows the object at one end of a link in the target and returns its figure, whether found or
// newly made. Null means that there was nothing to show or that it could not be copied. Only a new
// figure enters the group, so figures that the target already had are not moved by the layout.
CFigure* CViewerUniteActive::PlaceLinkedFigure(CVuePartielle* target, int group, CViewerMessageLink* link, int end,
                                               BOOL copyLink, CFigure* other)
{
    CFigure* source = link ? (end == 1 ? link->GetFirstEndFigure() : link->GetSecondEndFigure()) : nullptr;
    CMessageObject* object = source ? source->GetModelObject() : nullptr;
    CMessageDoc* document = target ? target->GetDocument() : nullptr;
    if (!object || !document)
        return nullptr;

    // The target's model gets a copy of an object it does not have yet.
    CMessageObject* shown = modeldoc::FindObject(document, object->GetTypeCode(), object->GetName());
    if (!shown) {
        CVRObject* copy = nullptr;
        object->Clone(&copy, 0, 0, FALSE);
        shown = DYNAMIC_DOWNCAST(CMessageObject, copy);
        if (!shown) {
            delete copy;
            return nullptr;
        }
        // Reset before the object enters the document, so that no id from the source model comes
        // along.
        shown->SetId(0);
        modeldoc::AddObject(document, shown);
    }

    CPoint centre = source->GetCenter();
    CFigure* placed = target->FindFigureOf(shown, &centre, nullptr);
    if (!placed) {
        auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, source);
        POINT none{0, 0};
        placed = viewer ? viewer->CopyToView(target, &none, shown) : nullptr;
        if (!placed)
            return nullptr;
        const WORD type = shown->GetTypeCode();
        if (type == CActivite::kTypeCode || type == CDomaineObject::kTypeCode)
            if (auto* unit = DYNAMIC_DOWNCAST(CViewerUniteActive, placed))
                unit->SetExpanded(TRUE);
        placed->Invalidate();
        // Comes after the changes to the figure, because AddToGroup reads the rectangle it has at
        // this moment.
        AddToGroup(group, placed);
    }

    if (copyLink && other) {
        CMessageObject* linkObject = link->GetModelObject();
        CVRObject* made = nullptr;
        if (linkObject)
            linkObject->Clone(&made, 0, 0, FALSE);
        CMessageObject* copy = DYNAMIC_DOWNCAST(CMessageObject, made);
        auto* placedObject = DYNAMIC_DOWNCAST(CMethodObject, placed->GetModelObject());
        auto* otherObject = DYNAMIC_DOWNCAST(CMethodObject, other->GetModelObject());
        auto* placedViewer = DYNAMIC_DOWNCAST(CViewerMessageObject, placed);
        auto* otherViewer = DYNAMIC_DOWNCAST(CViewerMessageObject, other);
        if (!copy || !placedObject || !otherObject || !placedViewer || !otherViewer) {
            delete made;
            return placed;
        }
        copy->SetId(0);
        copy->SetName(CString());
        // A link the two objects already have is shown instead of a second one.
        BOOL reuse = TRUE;
        CViewerMessageLink* figure = nullptr;
        // The sender goes first. With end 1 the placed figure is the sender of the copied message;
        // with end 2 the message, passed as other, sends to the placed figure.
        if (end == 1) {
            ConnectLink(copy, placedObject, otherObject, reuse);
            figure = CreateLinkViewer(copy, placedViewer, otherViewer);
        } else {
            ConnectLink(copy, otherObject, placedObject, reuse);
            figure = CreateLinkViewer(copy, otherViewer, placedViewer);
        }
        if (figure) {
            figure->ClearPoints();
            figure->AddPoints(link->GetPoints(), link->GetPointCount(), FALSE);
            figure->Invalidate();
        }
    }
    return placed;
}

// Figures and bounds shift by the same amount, which lets ArrangeGroups go on calculating from the
// bounds alone. For a group without figures only the rectangle shifts.
void CViewerUniteActive::MoveGroup(int group, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (POSITION pos = m_groups[group].GetHeadPosition(); pos;) {
        auto* figure = static_cast<CFigure*>(m_groups[group].GetNext(pos));
        CRect r = figure->GetRect();
        r.OffsetRect(dx, dy);
        MoveLaidOut(figure, r);
    }
    m_groupRects[group].OffsetRect(dx, dy);
}

void CViewerUniteActive::ArrangeGroups(POINT origin)
{
    CRect* R = m_groupRects;
    // Without sub-activities the middle band is the unit's own height, and 20 more each way.
    if (R[kGroupMiddle].IsRectNull()) {
        R[kGroupMiddle] = m_rect;
        R[kGroupMiddle].top -= kBandGap;
        R[kGroupMiddle].bottom += kBandGap;
    }
    const CRect band = UnionOf(UnionOf(R[kGroupLeft], R[kGroupMiddle]), R[kGroupRight]);
    const LONG width = std::max({band.Width(), R[kGroupSources].Width(), R[kGroupTargets].Width()});
    // x serves only as a common reference, so an empty group counting with left 0 does not show in
    // the result: the last step shifts everything to the origin.
    const LONG x = std::min({R[kGroupSources].left, band.left, R[kGroupTargets].left});

    // With x 50 and width 400, a group 200 wide gets its left edge at 50 + 100 = 150. The vertical
    // place stays as it came from the source sub-model.
    MoveGroup(kGroupSources, x + (width - R[kGroupSources].Width()) / 2 - R[kGroupSources].left, 0);

    // The band is centred as a whole; inside it the middle group is centred,
    // the side groups each centred in the room left on their side.
    const LONG shift = x + (width - band.Width()) / 2 - band.left;
    const LONG middleDx = band.left + (band.Width() - R[kGroupMiddle].Width()) / 2 - R[kGroupMiddle].left;
    // Moves only the rectangle, to work out the side groups from the middle's final place, and is
    // undone below so that MoveGroup can shift figures and bounds together. With shift 0, a band
    // from 0 to 300 and a middle 100 wide, the middle lands on 100 to 200, a left group 60 wide on
    // 20 to 80, and a right group 40 wide on 230 to 270.
    R[kGroupMiddle].OffsetRect(middleDx, 0);
    const LONG leftDx = band.left + ((R[kGroupMiddle].left - band.left) - R[kGroupLeft].Width()) / 2 + shift -
                        R[kGroupLeft].left;
    const LONG rightDx = shift + band.right - R[kGroupRight].right -
                         ((band.right - R[kGroupMiddle].right) - R[kGroupRight].Width()) / 2;
    R[kGroupMiddle].OffsetRect(-middleDx, 0);
    MoveGroup(kGroupLeft, leftDx, 0);
    MoveGroup(kGroupMiddle, middleDx + shift, 0);
    MoveGroup(kGroupRight, rightDx, 0);

    MoveGroup(kGroupTargets, x + (width - R[kGroupTargets].Width()) / 2 - R[kGroupTargets].left, 0);

    // Vertically each side of the band is centred in its height, the middle 20 lower.
    LONG y = R[kGroupLeft].top != 0 && R[kGroupLeft].top != kLargest ? R[kGroupLeft].top : kLargest;
    // y becomes the top of the band. A side group with top 0 counts as empty: ClearGroups left
    // zeros there, and the moves so far were purely horizontal. The middle takes part without a
    // test because an empty one was given the unit's height above.
    if (R[kGroupMiddle].top < y)
        y = R[kGroupMiddle].top;
    if (R[kGroupRight].top != 0 && R[kGroupRight].top < y)
        y = R[kGroupRight].top;
    const LONG height = band.Height();
    MoveGroup(kGroupLeft, 0, y + (height - R[kGroupLeft].Height()) / 2 - R[kGroupLeft].top);
    // With y 100, height 200 and a middle 80 high, the top is 100 + 60 + 20 = 180.
    MoveGroup(kGroupMiddle, 0, y + (height - R[kGroupMiddle].Height()) / 2 - R[kGroupMiddle].top + kBandGap);
    MoveGroup(kGroupRight, 0, y + (height - R[kGroupRight].Height()) / 2 - R[kGroupRight].top);
    CRect laidOut;
    // Uses the figures and not the group bounds, since the middle's bounds include padding, or a
    // band without a single figure.
    for (int g : {kGroupLeft, kGroupMiddle, kGroupRight})
        for (POSITION pos = m_groups[g].GetHeadPosition(); pos;)
            laidOut = UnionOf(laidOut, NormalizedRect(static_cast<CFigure*>(m_groups[g].GetNext(pos))->GetRect()));
    // With no figure in the band, a strip 20 high under the senders takes its place: senders
    // ending at 80 put the receivers' top at 80 + 20 + 20 = 120.
    if (laidOut.IsRectEmpty())
        laidOut = CRect(R[kGroupSources].left, R[kGroupSources].bottom, R[kGroupSources].right,
                        R[kGroupSources].bottom + kBandGap);
    MoveGroup(kGroupTargets, 0, laidOut.bottom - R[kGroupTargets].top + kBandGap);

    // The arrangement's top-left corner lands on the origin.
    BOOL any = FALSE;
    LONG left = 0;
    LONG top = 0;
    for (int g = 0; g < kGroupCount; ++g)
        for (POSITION pos = m_groups[g].GetHeadPosition(); pos;) {
            const CRect r = static_cast<CFigure*>(m_groups[g].GetNext(pos))->GetRect();
            left = any ? std::min(left, r.left) : r.left;
            top = any ? std::min(top, r.top) : r.top;
            any = TRUE;
        }
    if (!any)
        return;
    // One offset for all groups keeps their relative places: a corner at (120, 80) and an origin
    // at (20, 500) shift everything by (-100, 420).
    for (int g = 0; g < kGroupCount; ++g)
        MoveGroup(g, origin.x - left, origin.y - top);
}

// --- The activity's groups -------------------------------------------------------------------

void CViewerActivite::PlaceLegPartners(CVuePartielle* target, const VRLongDWordArray& legs)
{
    const CPoint centre = GetCenter();
    for (CViewerMessageLink* link : LinksOf(m_pDocument, legs)) {
        const CFigure* partner = link->GetSecondEndFigure();
        if (!partner)
            continue;
        // The partner keeps the side it has in the source sub-model; one exactly above or below
        // the unit's centre goes to the right.
        const int group = partner->GetCenter().x < centre.x ? kGroupLeft : kGroupRight;
        PlaceLinkedFigure(target, group, link, 2, FALSE, nullptr);
    }
}

void CViewerActivite::PlaceRuleLinks(CVuePartielle* target) { PlaceLegPartners(target, m_ruleLinks); }

void CViewerActivite::PlaceSubSchemaLinks(CVuePartielle* target) { PlaceLegPartners(target, m_subSchemaLinks); }

// Turns lines of the unit's detail text into activities of the target's model and stacks their
// figures in the middle group. Only lines contained in names are used, so a null list makes none.
void CViewerActivite::PlaceInnerItems(CVuePartielle* target, CStringList* names)
{
    const auto* own = DYNAMIC_DOWNCAST(CUniteActive, GetModelObject());
    CMessageDoc* document = target ? target->GetDocument() : nullptr;
    if (!own || !document || own->GetDetailText().IsEmpty())
        return;
    // The template of the target's model type gives the prefix and the level
    // of the new activities; without one they get neither.
    const CListModelesTraitement* templates = modeldoc::GetProcessingTemplates(document);
    const CModeleTraitement* model = templates ? templates->FindByName(target->GetModelType()) : nullptr;
    const CString prefix = model ? model->GetActivityName() : CString();
    const int level = model ? model->GetLevel() : 0;

    CRect r = m_rect;
    CStringList lines;
    SplitTextAtLineBreaks(own->GetDetailText(), lines);
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        CString line = lines.GetNext(pos);
        TrimString(line);
        if (!names || !names->Find(line))
            continue;
        CString name = line;
        // Only the name is cut to the model's limit; the full line survives as the label. A limit
        // of 0 or less means no cut.
        const int maxLength = modeldoc::GetNameMaxLength(document);
        if (maxLength > 0 && name.GetLength() > maxLength)
            name = name.Left(maxLength);
        modeldoc::CheckObjectName(document, modeldoc::kProcessing, nullptr, &name, FALSE);
        if (name.IsEmpty())
            continue;
        auto* made = new CActivite;
        made->SetName(name);
        if (!prefix.IsEmpty())
            made->SetNamePrefix(prefix);
        made->SetLevel(level);
        made->SetLibelle(line);
        // Searches by the name the new object reports once its prefix is set, not by the raw line.
        // If the model has such an activity, it is used and the new one deleted, so a repeated
        // line does not create a second object.
        CMessageObject* activity = modeldoc::FindObject(document, CActivite::kTypeCode, made->GetName());
        if (activity) {
            delete made;
        } else {
            modeldoc::AddObject(document, made);
            activity = made;
        }

        CPoint centre = r.CenterPoint();
        if (target->FindFigureOf(activity, &centre, nullptr))
            continue;
        CFigure* figure = target->AddFigure(activity, FALSE);
        if (!figure)
            continue;
        figure->SetRect(r.left, r.top, r.right, r.bottom);
        figure->Invalidate();
        AddToGroup(kGroupMiddle, figure);
        // Read back from the figure, whose size may differ from the one asked for. A figure from
        // 100 to 160 puts the next top at 160 + 20 = 180.
        r = figure->GetRect();
        r.OffsetRect(0, r.Height() + kInnerGap);
    }
    if (!m_groups[kGroupMiddle].IsEmpty())
        m_groupRects[kGroupMiddle].bottom += kMiddleBottom;
}
