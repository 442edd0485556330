/*
 * Arranges the figures of a model's objects on a grid by simulated annealing, trying to shorten
 * the links between them. RunAutoLayout drives the work: objects become records, one per figure,
 * records are gathered into groups, one group per sub-model, and the groups are then laid out in
 * turn. For a group, InitGroupLayout deals the records onto grid cells, AnnealingLoop moves or
 * swaps them, and PlaceOnGrid turns cells into drawing coordinates. These steps share m_pGroup,
 * the grid and the record coordinates, so they must run in that order. Records belong to the
 * engine's linked and isolated lists; groups point to them, and several groups may share one
 * record.
 */
#include "diagram/tools/Recuit.h"

#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "diagram/view/ViewDialogHost.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsAffichage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Program strings.
constexpr UINT kIdsPhase = 38048;
constexpr UINT kIdsOptimising = 38049;
constexpr UINT kIdpDetailsHidden = 25237;
// Base-library texts: the names of the sub-models a new arrangement makes.
constexpr int kTextMainSubModel = 38167;
constexpr int kTextIsolatedSubModel = 38107;

constexpr int kDefaultSpacing = 20;
constexpr int kCrowdedGroup = 50;
constexpr int kWideTable = 25;
constexpr int kHubLinks = 3;
constexpr int kDrawingArea = 16000;
constexpr int kMargin = 100;

// A value outside 1 to 999 is replaced, not clamped: 1000 gives 20, not 999, and so does 0.
int SpacingOrDefault(int value) { return value >= 1 && value <= 999 ? value : kDefaultSpacing; }

float Distance(int x1, int y1, int x2, int y2)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// Membership is compared by sub-model code, not by pointer. A null figure or sub-model gives
// FALSE, so a record without a figure lies in no sub-model.
BOOL FigureLiesIn(const CFigure* figure, const CVuePartielle* subModel)
{
    return figure && subModel && figure->GetSubModelId() == subModel->GetCode();
}

// Whether the link object has a figure in the sub-model (any sub-model for null).
BOOL LinkShownIn(CMessageObject* link, const CVuePartielle* subModel)
{
    if (!subModel)
        return TRUE;
    // The negative position ends the walk. Null figures need no test here because FigureLiesIn
    // refuses them.
    for (int position = link->GetFirstViewerPosition(); position >= 0;)
        if (CFigure* figure = link->GetNextViewer(position); FigureLiesIn(figure, subModel))
            return TRUE;
    return FALSE;
}

// Compares pointers and keeps the order of insertion. That order matters later, since
// InitGroupLayout deals records onto the grid in list order.
void AddOnce(CObList& list, CObject* item)
{
    if (!list.Find(item))
        list.AddTail(item);
}

// The position moves on before f runs, so f may take the current record out of the list. Taking
// out the following one would leave the walk on a dead position. The cast is unchecked: the list
// must hold nothing but CRecuitObject.
template <class F> void ForEach(const CObList& list, F f)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        f(static_cast<CRecuitObject*>(list.GetNext(pos)));
}

} // namespace

// ======================================================================================
// Records and groups

CRecuitObject::~CRecuitObject()
{
    // A record owns its link entries, and CObList does not delete its elements itself. The records
    // at the other ends of the links are only pointed to and belong to the engine.
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
        delete m_links.GetNext(pos);
}

// Compares model objects rather than records, because an object with figures in several sub-models
// has several records.
BOOL CRecuitGroupe::Holds(const CMessageObject* object) const
{
    for (const CObList* list : {&m_added, &m_members, &m_singles})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (static_cast<CRecuitObject*>(list->GetNext(pos))->m_pObject == object)
                return TRUE;
    return FALSE;
}

// Takes the record out of the first list that has it and stops. The record itself is not deleted,
// as the engine's lists own it.
void CRecuitGroupe::RemoveRecord(CRecuitObject* record)
{
    for (CObList* list : {&m_added, &m_members, &m_singles})
        if (POSITION pos = list->Find(record)) {
            list->RemoveAt(pos);
            return;
        }
}

// ======================================================================================
// The engine

CRecuit::CRecuit(CMessageView* view, int mode, BOOL noOptimisation)
    : m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr), m_nNoOptimisation(noOptimisation ? 1 : 0),
      m_nMode(mode)
{
    const CString section = AfxLoadString(kIdsArrangementSection);
    m_nHorizontalSpacing = SpacingOrDefault(GetRegInt(section, AfxLoadString(kIdsHorizontalKey), kDefaultSpacing));
    m_nVerticalSpacing = SpacingOrDefault(GetRegInt(section, AfxLoadString(kIdsVerticalKey), kDefaultSpacing));
    // The factor multiplies the temperature after a phase, so a smaller one cools faster and
    // leaves fewer phases for the search. From 20, the next temperature is 2 with degree 0, 10
    // with degree 1 and 18 with degree 2. An unknown degree counts as 1.
    switch (GetRegInt(section, AfxLoadString(kIdsDegreeKey), 1)) {
    case 0: m_fCooling = 0.1f; break;
    case 2: m_fCooling = 0.9f; break;
    default: m_fCooling = 0.5f; break;
    }
}

CRecuit::~CRecuit()
{
    for (POSITION pos = m_groups.GetHeadPosition(); pos;)
        delete m_groups.GetNext(pos);
    // A record must be in exactly one of these two lists, or it would be deleted twice. Moves
    // between them therefore remove before they add.
    for (CObList* list : {&m_linked, &m_isolated})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            delete list->GetNext(pos);
}

// The order of these calls sets the order of collection, and through it the starting cells of the
// records.
void CRecuit::AddLayoutType(short typeCode) { m_typeCodes.Add(static_cast<WORD>(typeCode)); }

// A linear congruential generator with the constants of the Microsoft C runtime's rand; the result
// lies in 0 to 32767. From state 1 the new state is 2745024, whose upper half gives 41. Having its
// own state keeps the sequence independent of other users of rand.
int CRecuit::Random()
{
    m_nRandomState = m_nRandomState * 214013u + 2531011u;
    return static_cast<int>((m_nRandomState >> 16) & 0x7FFF);
}

// --- Collection ----------------------------------------------------------------------------------

CRecuitObject* CRecuit::FindRecordIn(CVuePartielle* subModel, CMessageObject* object) const
{
    // An object without any figure has one record, which serves for whichever sub-model is asked.
    // An object with figures needs the record whose figure lies in subModel, so a null subModel
    // then finds nothing.
    const BOOL withFigures = object->GetFirstViewerPosition() >= 0;
    for (const CObList* list : {&m_linked, &m_isolated})
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* record = static_cast<CRecuitObject*>(list->GetNext(pos));
            if (record->m_pObject != object)
                continue;
            if (!withFigures)
                return record;
            if (record->m_pFigure && FigureLiesIn(record->m_pFigure, subModel))
                return record;
        }
    return nullptr;
}

void CRecuit::CollectLayoutObjects()
{
    if (!m_pDocument)
        return;
    for (int t = 0; t < m_typeCodes.GetSize(); ++t) {
        CObList objects;
        m_pDocument->CollectObjectsOfType(m_typeCodes[t], &objects);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            auto* object = static_cast<CMessageObject*>(objects.GetNext(pos));
            // An object shown in three sub-models gets three records, one per figure; an object
            // shown nowhere gets a single record with a null figure, which PlaceOnGrid fills in.
            if (object->GetFirstViewerPosition() < 0) {
                m_linked.AddTail(new CRecuitObject(object, nullptr));
                continue;
            }
            for (int position = object->GetFirstViewerPosition(); position >= 0;)
                if (CFigure* figure = object->GetNextViewer(position))
                    m_linked.AddTail(new CRecuitObject(object, figure));
        }
    }

    // A walk over a copy: records without reference pairs leave for the isolated list.
    std::vector<CRecuitObject*> records;
    ForEach(m_linked, [&](CRecuitObject* r) { records.push_back(r); });
    // Links are resolved in a second pass because FindRecordIn can only find records that already
    // exist. It searches both lists, so moving a record to the isolated list meanwhile does not
    // hide it.
    for (CRecuitObject* record : records) {
        CObList ends, links;
        record->m_pObject->CollectReferencePairs(&ends, &links);
        if (ends.IsEmpty()) {
            m_linked.RemoveAt(m_linked.Find(record));
            m_isolated.AddTail(record);
            continue;
        }
        POSITION e = ends.GetHeadPosition();
        POSITION l = links.GetHeadPosition();
        while (e && l) {
            auto* end = static_cast<CMessageObject*>(ends.GetNext(e));
            auto* link = static_cast<CMessageObject*>(links.GetNext(l));
            // The two lists run in parallel, so both positions must advance before a pair is
            // skipped. A link from an object to itself has no length to shorten and is left out.
            if (!end || end == record->m_pObject)
                continue;
            // A link joins records of the same sub-model. If the end has figures, but this record
            // has none or the end is not shown beside it, no entry is made. A record can thus stay
            // in m_linked with an empty link list; InitGroupLayout treats it as unlinked.
            CRecuitObject* found = nullptr;
            if (end->GetFirstViewerPosition() < 0)
                found = FindRecordIn(nullptr, end);
            else if (record->m_pFigure)
                found = FindRecordIn(record->m_pFigure->GetSubModel(), end);
            if (found)
                record->m_links.AddTail(new CRecuitLink(found, link));
        }
    }
}

// --- Groups --------------------------------------------------------------------------------------

void CRecuit::CollectNeighbours(CRecuitObject* record, CVuePartielle* subModel, CObList& found) const
{
    for (POSITION pos = record->m_links.GetHeadPosition(); pos;) {
        auto* link = static_cast<CRecuitLink*>(record->m_links.GetNext(pos));
        if (LinkShownIn(link->m_pLink, subModel))
            AddOnce(found, link->m_pOther);
    }
}

// Follows links in one direction: only those whose first end is this record's object. Called on
// the neighbours of a record, it adds what they refer to in turn.
void CRecuit::CollectReferenced(CRecuitObject* record, CVuePartielle* subModel, CObList& found) const
{
    for (POSITION pos = record->m_links.GetHeadPosition(); pos;) {
        auto* link = static_cast<CRecuitLink*>(record->m_links.GetNext(pos));
        auto* modelLink = DYNAMIC_DOWNCAST(CMessageLink, link->m_pLink);
        if (modelLink && modelLink->GetFirstEnd() == record->m_pObject && LinkShownIn(modelLink, subModel))
            AddOnce(found, link->m_pOther);
    }
}

CRecuitGroupe* CRecuit::NewGroup(const CString& name, CVuePartielle* subModel)
{
    auto* group = new CRecuitGroupe;
    group->m_strName = name;
    group->m_pSubModel = subModel;
    m_groups.AddTail(group);
    return group;
}

// Both limits must be passed: 51 records with one table of 26 attributes hide the details, while
// 50 records, or tables of at most 25 attributes, leave them alone.
void CRecuit::HideDetailsWhenCrowded(CRecuitGroupe* group)
{
    if (!group->m_pSubModel || group->m_members.GetCount() + group->m_singles.GetCount() <= kCrowdedGroup)
        return;
    BOOL wide = FALSE;
    for (const CObList* list : {&group->m_members, &group->m_singles})
        ForEach(*list, [&](CRecuitObject* r) {
            if (auto* table = DYNAMIC_DOWNCAST(CTable, r->m_pObject); table && table->GetAttributeCount() > kWideTable)
                wide = TRUE;
        });
    if (wide)
        HideTableColumnDetails(group->m_pSubModel);
}

BOOL CRecuit::BuildLayoutGroups()
{
    CWaitCursor wait;
    try {
        CVuePartielle* shown = m_pView ? m_pView->GetActiveSubModel() : nullptr;
        // Rearranging makes one group per existing sub-model and adds no sub-models, unless there
        // is none to make a group from; the branch for a new arrangement then takes over.
        if (m_nMode == kRearrange && m_pDocument) {
            for (POSITION pos = m_pDocument->GetFirstSubModelPosition(); pos;) {
                auto* subModel = static_cast<CVuePartielle*>(m_pDocument->GetNext(pos));
                if (!subModel)
                    continue;
                CRecuitGroupe* group = NewGroup(subModel->GetName(), subModel);
                group->m_bCurrent = subModel == shown;
                CObList& members = group->m_members;
                ForEach(m_linked, [&](CRecuitObject* record) {
                    // Every linked record shown in the sub-model gets in sooner or later, so
                    // following neighbours here changes the order, not the set. Related records
                    // end up side by side in the list and start on nearby cells.
                    if (!FigureLiesIn(record->m_pFigure, subModel) || members.Find(record))
                        return;
                    members.AddTail(record);
                    CObList neighbours;
                    CollectNeighbours(record, subModel, neighbours);
                    CObList referenced;
                    ForEach(neighbours, [&](CRecuitObject* n) { CollectReferenced(n, subModel, referenced); });
                    for (const CObList* list : {&neighbours, &referenced})
                        ForEach(*list, [&](CRecuitObject* r) {
                            if (FigureLiesIn(r->m_pFigure, subModel))
                                AddOnce(members, r);
                        });
                });
                ForEach(m_isolated, [&](CRecuitObject* record) {
                    if (FigureLiesIn(record->m_pFigure, subModel))
                        group->m_singles.AddTail(record);
                });
            }
        }
        if (m_nMode == kNewArrangement || m_groups.IsEmpty()) {
            // The shown sub-model becomes the main one and holds every linked record.
            const CString mainName = GetDLLText(kTextMainSubModel);
            if (shown) {
                m_pDocument->RenameSubModel(shown->GetName(), mainName);
                m_pDocument->RefreshTitleBlocks();
            }
            CRecuitGroupe* main = NewGroup(mainName, shown);
            main->m_bMain = TRUE;
            main->m_bCurrent = TRUE;
            ForEach(m_linked, [&](CRecuitObject* r) { main->m_members.AddTail(r); });
            HideDetailsWhenCrowded(main);

            // A filled isolated list implies a document, since records are collected from one. The
            // group holds singles and no members, so LayoutGroup places it without annealing.
            if (!m_isolated.IsEmpty()) {
                auto* subModel = new CVuePartielle(GetDLLText(kTextIsolatedSubModel));
                m_pDocument->AddSubModel(subModel);
                CRecuitGroupe* isolated = NewGroup(subModel->GetName(), subModel);
                isolated->m_bIsolated = TRUE;
                isolated->m_bCreated = TRUE;
                isolated->m_bCurrent = TRUE;
                ForEach(m_isolated, [&](CRecuitObject* r) { isolated->m_singles.AddTail(r); });
                HideDetailsWhenCrowded(isolated);
            }
            if (!m_nNoOptimisation) {
                ForEach(m_linked, [&](CRecuitObject* hub) {
                    // Four links are the least that make a hub. Its sub-model shows the hub, its
                    // neighbours and what those refer to, using the same records as the main
                    // group.
                    if (hub->m_links.GetCount() <= kHubLinks)
                        return;
                    auto* subModel = new CVuePartielle(hub->m_pObject->GetName());
                    m_pDocument->AddSubModel(subModel);
                    CRecuitGroupe* group = NewGroup(subModel->GetName(), subModel);
                    group->m_pHub = hub;
                    group->m_bCreated = TRUE;
                    group->m_members.AddTail(hub);
                    CObList neighbours;
                    CollectNeighbours(hub, nullptr, neighbours);
                    CObList referenced;
                    ForEach(neighbours, [&](CRecuitObject* n) { CollectReferenced(n, nullptr, referenced); });
                    for (const CObList* list : {&neighbours, &referenced})
                        ForEach(*list, [&](CRecuitObject* r) { AddOnce(group->m_members, r); });
                    HideDetailsWhenCrowded(group);
                });
            }
        }
    } catch (...) {
        // On failure the caller must find no half-built groups. The records stay, as their own
        // lists hold them.
        for (POSITION pos = m_groups.GetHeadPosition(); pos;)
            delete m_groups.GetNext(pos);
        m_groups.RemoveAll();
        return FALSE;
    }
    return TRUE;
}

void CRecuit::HideTableColumnDetails(CVuePartielle* subModel)
{
    // A sub-model without options of its own first gets a set copied from the document, so that
    // the change stays within this sub-model. The pointer is read again after the setter, so the
    // options changed below are the ones the sub-model really holds.
    COptionsAffichage* options = subModel->GetOwnDisplayOptions();
    if (!options) {
        if (const COptionsAffichage* model = m_pDocument ? m_pDocument->GetDisplayOptions() : nullptr)
            model->CopyTo(options);
        else
            options = new COptionsAffichage(CMessageDoc::kLogical);
        subModel->SetOwnDisplayOptions(options);
        options = subModel->GetOwnDisplayOptions();
    }
    for (int index : {11, 12, 13})
        options->SetOption(index, 0);
    // Remembered for the whole run, so that RunAutoLayout tells the user once, however many
    // sub-models were changed.
    m_bOptionsChanged = TRUE;
}

BOOL CRecuit::PrepareLayoutGroups()
{
    CollectLayoutObjects();
    if (!BuildLayoutGroups())
        return FALSE;
    if (!m_nNoOptimisation) {
        // With optimisation on, the groups must be confirmed first: without a host, or with any
        // answer but OK, the run ends before a figure is moved.
        CViewDialogHost* host = GetViewDialogHost();
        if (!host || host->ReviewLayoutProposals(m_pView, m_nMode, m_groups) != IDOK)
            return FALSE;
        PumpWaitingMessages();
    }
    // A table the user added to a group is placed there among the unlinked
    // ones: its record of that sub-model when it has one, else a new record
    // that gets its figure when the group is placed.
    for (POSITION pos = m_groups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CRecuitGroupe*>(m_groups.GetNext(pos));
        ForEach(group->m_added, [&](CRecuitObject* added) {
            CRecuitObject* record = FindRecordIn(group->m_pSubModel, added->m_pObject);
            // A record whose figure is null or lies elsewhere is not reused. The new one goes into
            // m_isolated, which makes the engine its owner, and into the singles unless the group
            // already has the record as a member.
            if (!record || !FigureLiesIn(record->m_pFigure, group->m_pSubModel)) {
                record = new CRecuitObject(added->m_pObject, nullptr);
                m_isolated.AddTail(record);
            }
            if (!group->m_members.Find(record))
                AddOnce(group->m_singles, record);
        });
        group->m_added.RemoveAll();
    }
    return TRUE;
}

// --- The run -------------------------------------------------------------------------------------

void CRecuit::LayoutGroup(CRecuitGroupe* group)
{
    // The view is switched to the group's sub-model for the layout; RunAutoLayout puts the former
    // index back.
    if (group->m_pSubModel && m_pView)
        m_pView->SetSubModelIndex(group->m_pSubModel->GetCode());
    InitGroupLayout();
    // The members are tested after InitGroupLayout because that call moves unlinked ones to the
    // singles and may leave none. Without annealing, the cells dealt there are the final ones.
    if (!m_nNoOptimisation && group->m_bAnneal && !group->m_members.IsEmpty())
        AnnealingLoop();
    PlaceOnGrid();
}

int CRecuit::RunAutoLayout()
{
    // The seed is a constant, not a clock value, so it brings no difference between two runs on
    // the same model.
    SeedRandom(1);
    if (!PrepareLayoutGroups())
        return 0;
    const SHORT shown = m_pView ? m_pView->GetSubModelIndex() : 0;
    try {
        for (POSITION pos = m_groups.GetHeadPosition(); pos;) {
            auto* group = static_cast<CRecuitGroupe*>(m_groups.GetNext(pos));
            m_pGroup = group;
            // The main group has no sub-model when no view shows one; there is then nothing to
            // draw it in.
            if (!group->m_pSubModel)
                continue;
            // The one case left out is an optimised run in rearrange mode on a group not marked
            // for annealing: that sub-model keeps its present drawing. In a new arrangement such a
            // group is still placed, from its dealt cells.
            if ((m_nMode == kNewArrangement && !group->m_bAnneal) || m_nNoOptimisation || group->m_bAnneal)
                LayoutGroup(group);
        }
    } catch (...) {
        if (m_pView)
            m_pView->SetSubModelIndex(shown);
        m_pGroup = nullptr;
        throw;
    }
    m_pGroup = nullptr;
    if (m_pView)
        m_pView->SetSubModelIndex(shown);
    if (m_pDocument)
        m_pDocument->UpdateAllViews(nullptr, 0, nullptr);
    if (m_bOptionsChanged)
        AfxMessageBox(AfxLoadString(kIdpDetailsHidden), MB_OK | MB_ICONINFORMATION);
    return 1;
}

// --- Grid and annealing ----------------------------------------------------------------------------

BOOL CRecuit::IsGroupMember(const CRecuitObject* record) const { return record->m_bInGroup; }

void CRecuit::InitGroupLayout()
{
    try {
        m_pChosen = nullptr;
        m_pTarget = nullptr;
        m_nTargetX = m_nTargetY = 0;
        CRecuitGroupe* group = m_pGroup;
        if (!group)
            return;

        const int n = group->m_members.GetCount();
        // The square has about three cells per member, which leaves room for moves. With 12
        // members the side is 6, and deal fills columns 0 to 4, leaving the last column free at
        // the start.
        const int side = static_cast<int>(std::sqrt(3.0 * n) + 0.5);
        m_nRows = m_nColumns = side;
        int x = 0;
        int y = 0;
        auto deal = [&](CRecuitObject* record) {
            record->m_nX = x;
            record->m_nY = y;
            if (++x > side - 2) {
                x = 0;
                ++y;
            }
        };
        ForEach(group->m_singles, deal);
        // Unlinked members are gathered first and moved afterwards, so the list is not changed
        // while it is walked. From here on, each member has at least one link, which RandomMove
        // relies on to end its first loop.
        std::vector<CRecuitObject*> unlinked;
        ForEach(group->m_members, [&](CRecuitObject* r) {
            if (r->m_links.IsEmpty())
                unlinked.push_back(r);
        });
        for (CRecuitObject* record : unlinked) {
            deal(record);
            group->m_members.RemoveAt(group->m_members.Find(record));
            group->m_singles.AddTail(record);
        }
        // The rows filled by the singles are added, so the members keep their own space. Dealing
        // then carries on from the cell where the singles stopped.
        m_nRows += y;
        ForEach(group->m_members, deal);

        // Flags are cleared on all records, not just this group's, because a record may still be
        // marked from an earlier group.
        for (const CObList* list : {&m_linked, &m_isolated})
            ForEach(*list, [](CRecuitObject* r) { r->m_bInGroup = FALSE; });
        m_memberIndex.clear();
        ForEach(group->m_members, [&](CRecuitObject* r) {
            r->m_bInGroup = TRUE;
            m_memberIndex.push_back(r);
        });
        m_nGridWidth = 0;
        m_nGridHeight = 0;
        for (const CObList* list : {&group->m_singles, &group->m_members})
            ForEach(*list, [&](CRecuitObject* r) {
                // The grid covers at least m_nColumns by m_nRows, the range from which RandomMove
                // draws its targets, and any dealt cell beyond it. ApplyMove indexes it without a
                // bounds test.
                m_nGridWidth = std::max({m_nGridWidth, r->m_nX + 1, m_nColumns});
                m_nGridHeight = std::max({m_nGridHeight, r->m_nY + 1, m_nRows});
            });
        m_grid.assign(static_cast<size_t>(m_nGridWidth) * static_cast<size_t>(m_nGridHeight), nullptr);
        // Members over singles would be a fault of the dealing; each record has its own cell.
        for (const CObList* list : {&group->m_members, &group->m_singles})
            ForEach(*list, [&](CRecuitObject* r) {
                m_grid[static_cast<size_t>(r->m_nY) * static_cast<size_t>(m_nGridWidth) + static_cast<size_t>(r->m_nX)] = r;
            });

        float sum = 0;
        ForEach(group->m_members, [&](CRecuitObject* r) {
            for (POSITION pos = r->m_links.GetHeadPosition(); pos;) {
                auto* link = static_cast<CRecuitLink*>(r->m_links.GetNext(pos));
                if (IsGroupMember(link->m_pOther))
                    sum += Distance(r->m_nX, r->m_nY, link->m_pOther->m_nX, link->m_pOther->m_nY);
            }
        });
        // A link recorded at both ends is met twice in the sum, so half of it counts the link's
        // length once. That matches CostOfMove, which looks at a link from the moving record
        // alone.
        m_fCurrentCost = m_fBestCost = 0.5f * sum;
        // The dealt cells are the first best solution, so AnnealingLoop has valid positions to
        // restore even if no phase improves on them.
        ForEach(group->m_members, [](CRecuitObject* r) {
            r->m_nBestX = r->m_nX;
            r->m_nBestY = r->m_nY;
        });
        InitialTemperature();
    } catch (...) {
        // The run ends: no group is laid out after this.
        for (CObList* list : {&m_linked, &m_isolated}) {
            for (POSITION pos = list->GetHeadPosition(); pos;)
                delete list->GetNext(pos);
            // The lists must be emptied after the deletes, since the destructor deletes whatever
            // they still hold.
            list->RemoveAll();
        }
        throw;
    }
}

// Counts link ends between members, so a link recorded at both ends counts twice. With 50 ends the
// temperature starts at 50 * 0.08 + 20 = 24. The count also sets the length of a phase.
void CRecuit::InitialTemperature()
{
    m_nLinkEnds = 0;
    if (m_pGroup)
        ForEach(m_pGroup->m_members, [&](CRecuitObject* r) {
            for (POSITION pos = r->m_links.GetHeadPosition(); pos;)
                if (IsGroupMember(static_cast<CRecuitLink*>(r->m_links.GetNext(pos))->m_pOther))
                    ++m_nLinkEnds;
        });
    m_fTemperature = static_cast<float>(m_nLinkEnds) * 0.08f + 20.0f;
}

// Gives the change in total link length if record went to (x, y) while the others stayed; negative
// is better. Nothing is moved, and links to records outside the group do not count.
float CRecuit::CostOfMove(CRecuitObject* record, int x, int y) const
{
    float after = 0;
    float before = 0;
    for (POSITION pos = record->m_links.GetHeadPosition(); pos;) {
        CRecuitObject* other = static_cast<CRecuitLink*>(record->m_links.GetNext(pos))->m_pOther;
        if (!IsGroupMember(other))
            continue;
        after += Distance(x, y, other->m_nX, other->m_nY);
        before += Distance(record->m_nX, record->m_nY, other->m_nX, other->m_nY);
    }
    return after - before;
}

CRecuitObject* CRecuit::RecordAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nGridWidth || y >= m_nGridHeight)
        return nullptr;
    return m_grid[static_cast<size_t>(y) * static_cast<size_t>(m_nGridWidth) + static_cast<size_t>(x)];
}

float CRecuit::RandomMove()
{
    // The member index must not be empty, or the modulo divides by zero; AnnealingLoop turns such
    // groups away beforehand.
    const int count = static_cast<int>(m_memberIndex.size());
    do
        m_pChosen = m_memberIndex[static_cast<size_t>(Random() % count)];
    while (m_pChosen->m_links.IsEmpty());
    // A target is an empty cell or another linked record to swap with. Records without links keep
    // their cells, so the search does not disturb the block of singles.
    do {
        m_nTargetX = Random() % m_nColumns;
        m_nTargetY = Random() % m_nRows;
        m_pTarget = RecordAt(m_nTargetX, m_nTargetY);
    } while (m_pTarget && (m_pTarget == m_pChosen || m_pTarget->m_links.IsEmpty()));

    if (!m_pTarget)
        return CostOfMove(m_pChosen, m_nTargetX, m_nTargetY);
    // Each partial change counts a link between the two as shortened to
    // nothing; a swap keeps their distance, so it is put back twice.
    float between = 0;
    for (POSITION pos = m_pChosen->m_links.GetHeadPosition(); pos;)
        if (static_cast<CRecuitLink*>(m_pChosen->m_links.GetNext(pos))->m_pOther == m_pTarget)
            between += Distance(m_pChosen->m_nX, m_pChosen->m_nY, m_pTarget->m_nX, m_pTarget->m_nY);
    // Example: two linked records 3 cells apart. Each partial change is 0 - 3 = -3, together -6;
    // adding 2 * 3 gives 0, as it should for a swap that leaves their distance unchanged.
    return CostOfMove(m_pChosen, m_pTarget->m_nX, m_pTarget->m_nY) +
           CostOfMove(m_pTarget, m_pChosen->m_nX, m_pChosen->m_nY) + 2 * between;
}

void CRecuit::ApplyMove(float delta)
{
    auto cell = [this](int x, int y) -> CRecuitObject*& {
        return m_grid[static_cast<size_t>(y) * static_cast<size_t>(m_nGridWidth) + static_cast<size_t>(x)];
    };
    // The order matters: both cells and the swapped record use the chosen record's old
    // coordinates, so those are overwritten last. Without a target record, the old cell becomes
    // empty.
    cell(m_pChosen->m_nX, m_pChosen->m_nY) = m_pTarget;
    cell(m_nTargetX, m_nTargetY) = m_pChosen;
    if (m_pTarget) {
        m_pTarget->m_nX = m_pChosen->m_nX;
        m_pTarget->m_nY = m_pChosen->m_nY;
    }
    m_pChosen->m_nX = m_nTargetX;
    m_pChosen->m_nY = m_nTargetY;
    m_fCurrentCost += delta;
}

void CRecuit::KeepBest()
{
    ForEach(m_pGroup->m_members, [](CRecuitObject* r) {
        r->m_nBestX = r->m_nX;
        r->m_nBestY = r->m_nY;
    });
}

// Runs one phase at a constant temperature and returns TRUE when it is frozen, that is, when no
// worsening move was accepted. With 100 link ends b is 73: the phase stops after 7300 tries or 876
// accepted worsening moves, whichever comes first.
BOOL CRecuit::AnnealingPhase()
{
    const int b = static_cast<int>(static_cast<float>(m_nLinkEnds) * 0.73f);
    int tries = 0;
    int accepted = 0;
    // With fewer than two link ends b is 0: one try ends the phase rather
    // than waiting for a count that is already passed.
    do {
        const float delta = RandomMove();
        ++tries;
        if (delta <= 0) {
            ApplyMove(delta);
        } else {
            // The draw u runs from 0.001 to 1, so a probability of 0 is never accepted. A move
            // that costs 10 at temperature 20 has p = exp(-0.5), about 0.61, and passes roughly
            // six times in ten. The same move at temperature 1 has practically no chance, which is
            // how cooling ends the search.
            const double u = (Random() % 1000 + 1) * 0.001;
            const double ratio = delta / m_fTemperature;
            const double p = ratio > 87 ? 0.0 : std::exp(-ratio);
            if (u <= p) {
                ApplyMove(delta);
                // Improving and neutral moves are not counted, so they neither shorten a phase nor
                // keep the search from freezing.
                ++accepted;
            }
        }
        // Worsening moves may lead away from a good layout, so the best one is saved as soon as it
        // is reached.
        if (m_fCurrentCost > 0 && m_fCurrentCost < m_fBestCost) {
            m_fBestCost = m_fCurrentCost;
            KeepBest();
        }
    } while (tries < 100 * b && accepted < 12 * b);
    return accepted == 0;
}

void CRecuit::AnnealingLoop()
{
    if (!m_pGroup || m_pGroup->m_members.IsEmpty() || m_nLinkEnds <= 0)
        return;
    // The progress window clears the cancel flag; without one it is cleared here.
    SetCancelRequested(FALSE);
    CViewDialogHost* host = GetViewDialogHost();
    std::unique_ptr<CModelProgress> progress(host ? host->OpenProgress(m_pView, kIdsOptimising) : nullptr);
    if (progress && m_pGroup->m_pSubModel)
        progress->SetLine(1, m_pGroup->m_pSubModel->GetName());
    {
        CWaitCursor wait;
        BOOL frozen = AnnealingPhase();
        if (!PumpMessagesCheckCancel()) {
            for (int n = 1;; ++n) {
                if (progress) {
                    CString text;
                    text.Format(AfxLoadString(kIdsPhase), n);
                    progress->SetLine(2, text);
                }
                m_fTemperature *= m_fCooling;
                if (frozen)
                    break;
                frozen = AnnealingPhase();
                if (PumpMessagesCheckCancel())
                    break;
            }
        }
        // Cancelling also ends up here, so the best layout found so far is used. Only the
        // coordinates are restored, not the grid; PlaceOnGrid reads just the coordinates, and
        // InitGroupLayout rebuilds the grid for the next group.
        ForEach(m_pGroup->m_members, [](CRecuitObject* r) {
            r->m_nX = r->m_nBestX;
            r->m_nY = r->m_nBestY;
        });
    }
    progress.reset();
    PumpWaitingMessages();
}

void CRecuit::PlaceOnGrid()
{
    CRecuitGroupe* group = m_pGroup;
    if (!group || !group->m_pSubModel || !m_pDocument)
        return;
    CVuePartielle* subModel = group->m_pSubModel;
    CWaitCursor wait;
    m_pDocument->ClearUndo();

    const int records = group->m_members.GetCount() + group->m_singles.GetCount();
    // Three steps per record is an upper bound: singles take no step when placed, and a record
    // without a figure takes none when measured.
    StatusProgressBegin(AfxLoadString(kIdsUpdatingDrawing), 3 * records + m_pDocument->GetObjectCount());
    for (const CObList* list : {&group->m_members, &group->m_singles})
        ForEach(*list, [&](CRecuitObject* r) {
            // A record shared with another group may hold a figure of that group's sub-model. It
            // is replaced here by one in this sub-model, so m_pFigure is valid for the group being
            // placed. It can stay null, hence the tests below.
            if (!FigureLiesIn(r->m_pFigure, subModel))
                r->m_pFigure = subModel->AddFigure(r->m_pObject, FALSE);
            StatusProgressStep();
        });
    // This comes before the measuring, so that the cell size is taken from synchronised figures.
    for (int t = 0; t < m_typeCodes.GetSize(); ++t) {
        CObList figures;
        m_pDocument->CollectFiguresOfType(m_typeCodes[t], &figures);
        for (POSITION pos = figures.GetHeadPosition(); pos;)
            static_cast<CFigure*>(figures.GetNext(pos))->SyncItemFigures();
    }

    // The cell: the largest natural size met.
    int width = 0;
    int height = 0;
    int minColumn = 0, minRow = 0, maxColumn = 0, maxRow = 0;
    for (const CObList* list : {&group->m_members, &group->m_singles})
        ForEach(*list, [&](CRecuitObject* r) {
            if (!r->m_pFigure)
                return;
            r->m_pFigure->SetRect(0, 0, 0, 0);
            r->m_pFigure->Invalidate();
            const CRect rect = r->m_pFigure->GetRect();
            width = std::max(width, std::abs(rect.Width()));
            height = std::max(height, std::abs(rect.Height()));
            minColumn = std::min(minColumn, r->m_nX);
            minRow = std::min(minRow, r->m_nY);
            maxColumn = std::max(maxColumn, r->m_nX);
            maxRow = std::max(maxRow, r->m_nY);
            StatusProgressStep();
        });

    // Centres a figure in its cell. With a cell width of 120 and a spacing of 20, column 2 starts
    // at 2 * 140 + 100 = 380; a figure 80 wide at the origin moves 20 further, to 400. The cell
    // size is captured by reference, so later changes to it apply.
    auto place = [&](CFigure* figure, int column, int row) {
        CRect rect = figure->GetRect();
        rect.OffsetRect(column * (width + m_nHorizontalSpacing) + kMargin, row * (height + m_nVerticalSpacing) + kMargin);
        rect.OffsetRect((width - rect.Width()) / 2, (height - rect.Height()) / 2);
        figure->MoveTo(rect, m_pView);
    };

    const int perRow = static_cast<int>(std::sqrt(static_cast<double>(group->m_singles.GetCount())));
    int column = 0;
    int row = 0;
    int lastSingleRow = -1;
    ForEach(group->m_singles, [&](CRecuitObject* r) {
        lastSingleRow = std::max(lastSingleRow, r->m_nY);
        if (!r->m_pFigure)
            return;
        place(r->m_pFigure, column, row);
        // The test follows the placing, so a row holds perRow + 2 figures: nine singles give
        // perRow 3 and rows of five and four. The cells dealt to the singles are not used for
        // their position.
        if (column > perRow) {
            column = 0;
            ++row;
        } else {
            ++column;
        }
    });

    const int across = std::max(maxColumn - minColumn, perRow);
    const int down = perRow + (maxRow - minRow);
    if (across && down) {
        // Limits the cell so that the cells alone fit the drawing area; spacing and margin come on
        // top. With down at 39, the height is at most 16000 / 40 = 400.
        height = std::min(height, kDrawingArea / (down + 1));
        width = std::min(width, kDrawingArea / (across + 1));
    }

    if (!group->m_members.IsEmpty()) {
        int firstColumn = INT_MAX;
        int firstRow = INT_MAX;
        ForEach(group->m_members, [&](CRecuitObject* r) {
            firstColumn = std::min(firstColumn, r->m_nX);
            firstRow = std::min(firstRow, r->m_nY);
        });
        const int columnShift = std::min(firstColumn, m_nColumns);
        const int free = group->m_singles.IsEmpty() ? 0 : lastSingleRow + 1;
        // Closes empty rows above the members, down to the first row after those dealt to the
        // singles. If that is row 2 and the first member is in row 4, the members move up by 2.
        // The shift is never negative, so members are not pushed down.
        const int rowShift = std::max(0, std::min(m_nRows, firstRow - free));
        ForEach(group->m_members, [&](CRecuitObject* r) {
            r->m_nX -= columnShift;
            r->m_nY -= rowShift;
            if (r->m_pFigure)
                place(r->m_pFigure, r->m_nX, r->m_nY);
            StatusProgressStep();
        });
    }

    // Routes are reset once the figures they join have their final places.
    for (POSITION pos = m_pDocument->GetFirstFigurePosition(); pos;)
        if (auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, m_pDocument->GetNextFigure(pos))) {
            link->ResetRoute();
            link->Invalidate();
        }
    for (CVRObject* object : m_pDocument->GetObjects()) {
        if (auto* link = DYNAMIC_DOWNCAST(CMessageLink, object))
            link->ShowInOtherSubModels(TRUE, nullptr);
        StatusProgressStep();
    }
    StatusProgressEnd();
}
