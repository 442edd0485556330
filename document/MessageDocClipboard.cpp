// CMessageDoc: copy and paste of model objects through the private clipboard
// format, and the subscription of pasted objects to their source model.
//
// The private clipboard payload (encodings of platform/core/Archive.cpp, read as
// a model file of the current version in clipboard mode):
//   DWORD paste stamp, WORD model kind, WORD holds model objects (non-zero:
//     the kinds must match), LONG left, top, right, bottom of the copied extent
//   user types (CUserTypesMap); maps (DWORD n, n x (LONG id, object), the
//   object numbering reset around every 1000 entries):
//     copied objects, linked links, linked objects; creatable ids (DWORD n,
//     n DWORDs); maps: copied work stations, copied figures
//   figure order: count, then DWORD figure ids
//   Every held object once: one filed under two ids is refused.

#include "document/DictionaryHost.h"
#include "document/ProjectObjectsHost.h"
#include "foundation/ProjectHost.h"
#include "records/OptionsGenerales.h"
#include "diagram/DiagramState.h"
#include "records/SettingsHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/viewers/ViewerInformation.h"
#include "document/ClipboardWorkingSet.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "document/UserTypes.h"
#include "foundation/UserHost.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "document/DocumentDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Activite.h"
#include "diagram/VuePartielle.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Archive.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Clipboard.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

constexpr UINT kIdsSourceNeverSaved = 6;
constexpr UINT kIdsChangeSubscription = 7;
constexpr UINT kIdsReferentCannotSubscribe = 8;
constexpr UINT kIdsOtherModelKind = 1139;
constexpr UINT kIdsPasteFailed = 1140;
constexpr UINT kHashBuckets = 100;

CRect NormalizedRect(const CRect& rect)
{
    CRect normalized = rect;
    normalized.NormalizeRect();
    return normalized;
}

void WidenExtent(CRect& extent, const CRect& rect)
{
    const CRect normalized = NormalizedRect(rect);
    if (extent.IsRectEmpty())
        extent = normalized;
    else
        extent.UnionRect(extent, normalized);
}

BOOL ContainsId(const VRLongDWordArray& ids, LONG id)
{
    for (int i = 0; i < ids.GetSize(); ++i)
        if (static_cast<LONG>(ids[i]) == id)
            return TRUE;
    return FALSE;
}

void RemoveId(VRLongDWordArray& ids, LONG id)
{
    for (int i = ids.GetSize() - 1; i >= 0; --i)
        if (static_cast<LONG>(ids[i]) == id)
            ids.RemoveAt(i);
}

// Removes every key of the map whose value is the object (keys gathered first).
void RemoveValue(CMapIdToOb& map, CObject* object)
{
    std::vector<LONG> keys;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        LONG key = 0;
        CObject* held = nullptr;
        map.GetNextAssoc(pos, key, held);
        if (held == object)
            keys.push_back(key);
    }
    for (LONG key : keys)
        map.RemoveKey(key);
}

void DeleteDetached(CObject* object)
{
    if (auto* vr = dynamic_cast<CVRObject*>(object))
        vr->SetDocument(nullptr);
    delete object;
}

// The archive's class library count: 16 bits, or 0xFFFF and 32 bits.
void WriteFigureOrder(CArchive& ar, const VRLongDWordArray& order)
{
    const auto count = static_cast<DWORD>(order.GetSize());
    if (count < 0xFFFF) {
        ar << static_cast<WORD>(count);
    } else {
        ar << static_cast<WORD>(0xFFFF);
        ar << count;
    }
    for (int i = 0; i < order.GetSize(); ++i)
        ar << order[i];
}

void ReadFigureOrder(CArchive& ar, VRLongDWordArray& order)
{
    WORD small = 0;
    ar >> small;
    DWORD count = small;
    if (small == 0xFFFF)
        ar >> count;
    ar.CheckCount(count, 4);
    order.SetSize(static_cast<int>(count));
    for (DWORD i = 0; i < count; ++i) {
        DWORD id = 0;
        ar >> id;
        order.SetAt(static_cast<int>(i), id);
    }
}

// Whether the workspace project lets objects of this type code subscribe.
BOOL ProjectAllowsSubscription(WORD typeCode) { return GetProjectHost().IsSubscribableType(typeCode); }

// Fills the candidate list with the workspace models whose dictionary shows
// the registration's object (`single`: one reference among them); the number found.
int CollectObjectModels(CStringList& candidates, BOOL& single, CProjectObject* registration)
{
    for (const CString& path : GetDictionaryHost().CollectObjectModels(registration, &single))
        candidates.AddTail(path);
    return static_cast<int>(candidates.GetCount());
}

// The model objects of a copy map with their old ids: the map changes while
// copies merge, so merging walks this snapshot.
std::vector<std::pair<LONG, CMessageObject*>> SnapshotCopies(CMapIdToOb& map)
{
    std::vector<std::pair<LONG, CMessageObject*>> copies;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        LONG oldId = 0;
        CObject* copy = nullptr;
        map.GetNextAssoc(pos, oldId, copy);
        if (auto* model = DYNAMIC_DOWNCAST(CMessageObject, copy))
            copies.emplace_back(oldId, model);
    }
    return copies;
}

} // namespace

// --- The working set -------------------------------------------------------------------------

CClipboardWorkingSet::CClipboardWorkingSet() : pastedUserTypes(new CUserTypesMap)
{
    for (CMapIdToOb* map : {&copiedFigures, &copiedStations, &copiedObjects, &linkedLinks, &linkedObjects})
        map->InitHashTable(kHashBuckets);
    pastedUserTypes->InitHashTable(kHashBuckets);
    copiedFigures.SetElementClass(RUNTIME_CLASS(CFigure));
    copiedStations.SetElementClass(RUNTIME_CLASS(CFigure));
    copiedObjects.SetElementClass(RUNTIME_CLASS(CMessageObject));
    linkedLinks.SetElementClass(RUNTIME_CLASS(CMessageLink));
    linkedObjects.SetElementClass(RUNTIME_CLASS(CMessageObject));
}

CClipboardWorkingSet::~CClipboardWorkingSet() = default;

void CClipboardWorkingSet::CollectHeldObjects(CObList& out) const
{
    // A payload may name one object under two keys of a map: each is deleted once.
    std::set<CObject*> seen;
    for (const CMapIdToOb* map : {&copiedFigures, &copiedStations, &copiedObjects, &linkedLinks, &linkedObjects}) {
        for (POSITION pos = map->GetStartPosition(); pos;) {
            LONG key = 0;
            CObject* object = nullptr;
            map->GetNextAssoc(pos, key, object);
            if (object && seen.insert(object).second)
                out.AddTail(object);
        }
    }
}

void CMessageDoc::ClipboardSetDeleter::operator()(CClipboardWorkingSet* set) const
{
    if (!set)
        return;
    // Until the model takes it in, what a read made is the set's: the copies
    // it holds, what they still carry (the properties of an entity, the
    // components of an information, a table's items) and what a paste that
    // broke off had set aside. Each goes once; what the model took in stays,
    // the copy and its figure included.
    CObList held;
    set->CollectHeldObjects(held);
    std::set<CObject*> seen;
    std::vector<CObject*> doomed;
    const auto consider = [&](CObject* object) {
        if (object && seen.insert(object).second && !(document && document->HoldsPastedObject(object)))
            doomed.push_back(object);
    };
    for (POSITION pos = held.GetHeadPosition(); pos;)
        consider(held.GetNext(pos));
    for (POSITION pos = held.GetHeadPosition(); pos;) {
        auto* copy = DYNAMIC_DOWNCAST(CMessageObject, held.GetNext(pos));
        if (!copy)
            continue;
        CObList dependents;
        copy->CollectDependents(&dependents);
        for (POSITION at = dependents.GetHeadPosition(); at;)
            consider(dependents.GetNext(at));
    }
    for (POSITION pos = set->discarded.GetHeadPosition(); pos;)
        consider(set->discarded.GetNext(pos));
    for (CObject* object : doomed)
        DeleteDetached(object);
    delete set;
}

BOOL CMessageDoc::HoldsPastedObject(CObject* object) const
{
    if (auto* model = DYNAMIC_DOWNCAST(CMessageObject, object))
        return ContainsObject(model);
    auto* figure = DYNAMIC_DOWNCAST(CFigure, object);
    return figure && FindFigureById(figure->GetId()) == figure;
}

UINT CMessageDoc::GetClipboardFormat()
{
    // The frame registered it once; the same name gives the same number without it.
    if (const CSettingsHost* frame = GetSettingsHost(); frame && frame->GetClipboardFormat() != 0)
        return frame->GetClipboardFormat();
    return RegisterClipboardFormat(AfxLoadString(kIdsProductName));
}

void CMessageDoc::CreateClipboardMaps()
{
    // A new copy or read replaces the set; what a previous read left is not the model's.
    FreeClipboardMaps(TRUE);
    m_pClipboard = std::unique_ptr<CClipboardWorkingSet, ClipboardSetDeleter>(new CClipboardWorkingSet,
                                                                                ClipboardSetDeleter{this});
}

void CMessageDoc::FreeClipboardMaps(BOOL deleteObjects)
{
    if (!deleteObjects) {
        // After a copy the objects are the model's; after a paste they were merged or deleted.
        delete m_pClipboard.release();
        return;
    }
    m_pClipboard.reset();
}

DWORD CMessageDoc::ComputeSourceStamp() const
{
    const CUserHost* app = GetUserHost();
    return m_dwModelKey ^ (app ? app->GetStartStamp() : 0);
}

// --- Copy -------------------------------------------------------------------------------------

void CMessageDoc::CopyToClipboard(CVuePartielle* subModel, CObList* objects, int flags)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    CopyToFile(file, subModel, objects, flags);
    if (CClipboardStore* clipboard = GetClipboardStore())
        clipboard->SetData(static_cast<CLIPFORMAT>(GetClipboardFormat()), file.Detach());
}

void CMessageDoc::CopyToFile(CFile& file, CVuePartielle* subModel, CObList* objects, int flags)
{
    CArchive ar(&file, CArchive::store, 4096);
    AttachArchive(ar);
    if (subModel)
        subModel->SetIterateAll(TRUE);
    WriteClipboardData(ar, subModel, objects, flags);
    ar.Close();
}

void CMessageDoc::WriteClipboardData(CArchive& ar, CVuePartielle* subModel, CObList* objects, int flags)
{
    m_rcCopyExtent.SetRectEmpty();
    CreateClipboardMaps();
    CClipboardWorkingSet& set = *m_pClipboard;
    set.holdsModelObjects = 0;
    auto collectLinks = [&](CMessageObject* object) {
        object->CollectLinkIds(&set.linkedObjects, &set.linkedLinks, &set.creatableIds);
    };

    if (subModel) {
        BOOL iterateAll = subModel->GetIterateAll();
        for (int pos = subModel->GetFirstStationPosition(); pos >= 0;) {
            CFigure* station = subModel->GetNextStation(pos);
            if (!station || !subModel->IsSelected(station))
                continue;
            set.holdsModelObjects = 1;
            set.copiedStations.SetAt(station->GetId(), station);
            WidenExtent(m_rcCopyExtent, station->GetRect());
            if (!(flags & 1))
                continue;
            station->RegisterInView(&set.copiedFigures);
            if (station->GetAttachedIconId())
                set.figureOrder.Add(station->GetAttachedIconId());
            if (CMessageObject* object = station->GetModelObject()) {
                set.copiedObjects.SetAt(object->GetId(), object);
                if (flags & 2)
                    collectLinks(object);
            }
        }
        subModel->SetIterateAll(iterateAll);

        iterateAll = subModel->GetIterateAll();
        for (int pos = subModel->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); pos >= 0;) {
            CFigure* figure = subModel->GetNextFigure(pos, CVuePartielle::kDrawingOrder);
            if (!figure || !subModel->IsSelected(figure) || figure->IsItemViewer())
                continue;
            CMessageObject* object = figure->GetModelObject();
            if (object && object->GetTypeCode() == CPosteTravail::kTypeCode)
                continue;
            // Component lines travel with their box, which builds them again.
            if (auto* information = DYNAMIC_DOWNCAST(CViewerInformation, figure); information && !information->IsTopLevel())
                continue;
            set.copiedFigures.SetAt(figure->GetId(), figure);
            set.figureOrder.Add(static_cast<DWORD>(figure->GetId()));
            WidenExtent(m_rcCopyExtent, figure->GetRect());
            if (!(flags & 1) || !object)
                continue;
            figure->RegisterInView(&set.copiedFigures);
            for (POSITION mp = set.copiedFigures.GetStartPosition(); mp;) {
                LONG id = 0;
                CObject* held = nullptr;
                set.copiedFigures.GetNextAssoc(mp, id, held);
                if (held && held->IsKindOf(RUNTIME_CLASS(CFigure)) && !ContainsId(set.figureOrder, id))
                    set.figureOrder.Add(static_cast<DWORD>(id));
            }
            if (object->GetTypeCode() != CRegleGestion::kTypeCode)
                set.holdsModelObjects = 1;
            if (object->IsLink())
                continue;
            set.copiedObjects.SetAt(object->GetId(), object);
            if (flags & 2)
                collectLinks(object);
        }
        subModel->SetIterateAll(iterateAll);

        // A selected object is not copied a second time as a linked one.
        for (POSITION pos = set.copiedObjects.GetStartPosition(); pos;) {
            LONG id = 0;
            CObject* object = nullptr;
            set.copiedObjects.GetNextAssoc(pos, id, object);
            set.linkedObjects.RemoveKey(id);
            RemoveId(set.creatableIds, id);
        }
    } else if (objects) {
        for (POSITION pos = objects->GetHeadPosition(); pos;) {
            auto* object = DYNAMIC_DOWNCAST(CMessageObject, objects->GetNext(pos));
            if (!object || object->IsLink())
                continue;
            if (object->GetTypeCode() != CRegleGestion::kTypeCode)
                set.holdsModelObjects = 1;
            set.copiedObjects.SetAt(object->GetId(), object);
            collectLinks(object);
        }
    }

    m_dwCopyStamp = ComputeSourceStamp();
    ar << m_dwCopyStamp << m_wModelKind << set.holdsModelObjects;
    ar << static_cast<LONG>(m_rcCopyExtent.left) << static_cast<LONG>(m_rcCopyExtent.top)
       << static_cast<LONG>(m_rcCopyExtent.right) << static_cast<LONG>(m_rcCopyExtent.bottom);

    // The objects' own parts follow the current layout whatever file the model came from.
    const WORD fileVersion = m_wFileVersion;
    m_wFileVersion = kCurrentFileVersion;
    m_bClipboardMode = TRUE;
    ar.SetFileVersion(kCurrentFileVersion);
    ar.SetClipboardMode(TRUE);
    try {
        m_pUserTypes->Serialize(ar);
        set.copiedObjects.Serialize(ar);
        set.linkedLinks.Serialize(ar);
        set.linkedObjects.Serialize(ar);
        set.creatableIds.Serialize(ar);
        set.copiedStations.Serialize(ar);
        set.copiedFigures.Serialize(ar);
        WriteFigureOrder(ar, set.figureOrder);
    } catch (...) {
        m_bClipboardMode = FALSE;
        m_wFileVersion = fileVersion;
        ar.SetClipboardMode(FALSE);
        ar.SetFileVersion(fileVersion);
        FreeClipboardMaps(FALSE);
        throw;
    }
    m_bClipboardMode = FALSE;
    m_wFileVersion = fileVersion;
    ar.SetClipboardMode(FALSE);
    ar.SetFileVersion(fileVersion);
    FreeClipboardMaps(FALSE);
}

// --- Read ---------------------------------------------------------------------------------------

BOOL CMessageDoc::ReadClipboardData(CArchive& ar, CVuePartielle* subModel, POINT* origin)
{
    const WORD fileVersion = m_wFileVersion;
    try {
        WORD kind = 0;
        WORD holdsObjects = 0;
        ar >> m_dwPasteStamp >> kind >> holdsObjects;
        if (kind != m_wModelKind && holdsObjects != 0) {
            AfxMessageBox(AfxLoadString(kIdsOtherModelKind), MB_OK);
            AfxThrowUserException();
        }
        LONG left = 0, top = 0, right = 0, bottom = 0;
        ar >> left >> top >> right >> bottom;
        // Diagram coordinates are 16-bit; another program's data cannot place figures beyond them.
        const auto coordinate = [](LONG value) { return std::clamp<LONG>(value, SHRT_MIN, SHRT_MAX); };
        left = coordinate(left);
        top = coordinate(top);
        right = coordinate(right);
        bottom = coordinate(bottom);
        m_rcCopyExtent.SetRect(left, top, right, bottom);
        if (origin) {
            origin->x = left;
            origin->y = top;
        }
        CreateClipboardMaps();
        CClipboardWorkingSet& set = *m_pClipboard;
        set.holdsModelObjects = holdsObjects;
        m_wFileVersion = kCurrentFileVersion;
        m_bClipboardMode = TRUE;
        ar.SetFileVersion(kCurrentFileVersion);
        ar.SetClipboardMode(TRUE);
        set.pastedUserTypes->Serialize(ar);
        set.copiedObjects.Serialize(ar);
        set.linkedLinks.Serialize(ar);
        set.linkedObjects.Serialize(ar);
        set.creatableIds.Serialize(ar);
        set.copiedStations.Serialize(ar);
        set.copiedFigures.Serialize(ar);
        ReadFigureOrder(ar, set.figureOrder);
        // Every step of the paste takes each held object once: a payload that
        // files one object under two ids is refused.
        CObList held;
        set.CollectHeldObjects(held);
        int entries = 0;
        for (const CMapIdToOb* map : {&set.copiedFigures, &set.copiedStations, &set.copiedObjects, &set.linkedLinks,
                                      &set.linkedObjects})
            for (POSITION pos = map->GetStartPosition(); pos;) {
                LONG key = 0;
                CObject* object = nullptr;
                map->GetNextAssoc(pos, key, object);
                entries += object ? 1 : 0;
            }
        if (entries != held.GetCount())
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        m_bClipboardMode = FALSE;
        m_wFileVersion = fileVersion;
        ar.SetClipboardMode(FALSE);
        ar.SetFileVersion(fileVersion);
    } catch (...) {
        m_bClipboardMode = FALSE;
        m_wFileVersion = fileVersion;
        ar.SetClipboardMode(FALSE);
        ar.SetFileVersion(fileVersion);
        FreeClipboardMaps(TRUE);
        throw;
    }
    // A view that places pasted objects with the mouse takes the paste tool; the click pastes.
    CDiagramState* state = subModel && subModel->GetView() ? subModel->GetView() : GetFirstDiagramState(this);
    if (state && state->GetPasteWithTool()) {
        state->Notifier().SelectTool(33);
        return FALSE;
    }
    return TRUE;
}

BOOL CMessageDoc::PasteFromClipboard(CVuePartielle* subModel, const POINT* at)
{
    const UINT format = GetClipboardFormat();
    CClipboardStore* clipboard = GetClipboardStore();
    if (!clipboard || !clipboard->IsFormatAvailable(format))
        return FALSE;
    // A paste cannot be undone.
    ClearUndo();
    HGLOBAL block = clipboard->GetData(static_cast<CLIPFORMAT>(format));
    if (!block)
        return FALSE;
    auto file = std::make_unique<CSharedFile>();
    file->SetHandle(block, FALSE);
    return PasteFromFile(*file, subModel, at);
}

BOOL CMessageDoc::PasteFromFile(CFile& file, CVuePartielle* subModel, const POINT* at)
{
    POINT origin{0, 0};
    BOOL pasteNow = FALSE;
    {
        CArchive ar(&file, CArchive::load, 4096);
        AttachArchive(ar);
        pasteNow = ReadClipboardData(ar, subModel, &origin);
    }
    if (pasteNow && at)
        origin = *at;
    return pasteNow ? PasteIntoView(subModel, origin) : TRUE;
}

// --- Paste --------------------------------------------------------------------------------------

BOOL CMessageDoc::PasteIntoView(CVuePartielle* subModel, POINT point)
{
    if (!m_pClipboard)
        return FALSE;
    CMapIdToOb oldToNew;
    oldToNew.InitHashTable(kHashBuckets);
    // Kept in the working set, so that a paste that breaks off frees it too.
    CObList& deletions = m_pClipboard->discarded;
    // The dictionary lists what is pasted whatever its model filters.
    const BOOL dictionaryPasting = GetDictionaryHost().SetDictionaryPasting(TRUE);
    const BOOL dictionaryNotifications = m_bDictionaryNotifications;
    m_bDictionaryNotifications = !m_bOpening && GetDictionaryHost().DictionaryShowsModel(m_pHeader);
    m_bRedrawCollection = TRUE;
    if (subModel)
        subModel->ClearSelection();

    BOOL completed = TRUE;
    CString failure;
    try {
        MergePastedObjects(&oldToNew, &deletions);
        MergePastedLinks(&oldToNew);
        POINT offset{point.x - m_rcCopyExtent.left, point.y - m_rcCopyExtent.top};
        m_bRedrawCollection = FALSE;
        if (subModel)
            PlacePastedFigures(subModel, &oldToNew, &offset);

        CClipboardWorkingSet& set = *m_pClipboard;
        for (POSITION pos = set.copiedObjects.GetStartPosition(); pos;) {
            LONG oldId = 0;
            CObject* copy = nullptr;
            set.copiedObjects.GetNextAssoc(pos, oldId, copy);
            auto* model = DYNAMIC_DOWNCAST(CMessageObject, copy);
            if (!model)
                continue;
            CObject* standing = nullptr;
            oldToNew.Lookup(oldId, standing);
            model->AdjustPastedNames(&oldToNew, DYNAMIC_DOWNCAST(CMessageObject, standing), CString());
        }
        for (POSITION pos = set.linkedObjects.GetStartPosition(); pos;) {
            LONG oldId = 0;
            CObject* copy = nullptr;
            set.linkedObjects.GetNextAssoc(pos, oldId, copy);
            CObject* standing = nullptr;
            if (oldToNew.Lookup(oldId, standing) && standing == copy)
                static_cast<CMessageObject*>(copy)->AdjustPastedNames(&oldToNew, static_cast<CMessageObject*>(copy),
                                                                      CString());
        }
        // Surplus copies leave the working set before they are deleted, so nothing is deleted twice.
        while (!deletions.IsEmpty()) {
            auto* object = static_cast<CVRObject*>(deletions.RemoveHead());
            for (CMapIdToOb* map : {&set.copiedObjects, &set.linkedObjects, &set.linkedLinks, &set.copiedFigures,
                                    &set.copiedStations})
                RemoveValue(*map, object);
            if (ContainsObject(object))
                DeleteObject(object, 0);
            else
                DeleteDetached(object);
        }
        DiscardUnusedCopies(&oldToNew);
    } catch (const CException& error) {
        completed = FALSE;
        failure = error.GetErrorMessage();
    } catch (const std::exception& error) {
        completed = FALSE;
        failure = CString::FromUtf8(error.what());
    }
    m_bRedrawCollection = FALSE;
    if (!completed) {
        // Objects already added stay in the model; what the paste still held is not the model's.
        FreeClipboardMaps(TRUE);
        CString text = AfxLoadString(kIdsPasteFailed);
        if (!failure.IsEmpty())
            text += "\n" + failure;
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    if (CDiagramState* state = subModel && subModel->GetView() ? subModel->GetView() : GetFirstDiagramState(this)) {
        state->Notifier().SelectTool(1);
        state->Notifier().ShowLinksOfSelection();
        state->UpdatePropertiesWindow();
        state->Notifier().SetBusy(FALSE);
    }
    MarkModified(TRUE);
    UpdateAllViews(nullptr);
    m_bDictionaryNotifications = dictionaryNotifications;
    GetDictionaryHost().SetDictionaryPasting(dictionaryPasting);
    m_bForcedSubscription = FALSE;
    m_bSubscriptionDecided = FALSE;
    return completed;
}

void CMessageDoc::MergePastedObjects(CMapIdToOb* oldToNew, CObList* deletions)
{
    // In a processing model, pasted activities take the prefix of the active sub-model's template;
    // without a template they keep their names rather than gain an empty prefix.
    const CString activityPrefix = m_wModelKind == 4 ? GetActiveActivityName() : CString();
    m_mergedObjects.RemoveAll();
    m_bSubscriptionDecided = FALSE;
    m_bSubscriptionSearchDone = FALSE;
    CClipboardWorkingSet& set = *m_pClipboard;
    const auto copies = SnapshotCopies(set.copiedObjects);
    for (auto& [oldId, copy] : copies) {
        if (auto* activity = DYNAMIC_DOWNCAST(CActivite, copy); activity && !activityPrefix.IsEmpty()) {
            activity->SetNamePrefix(activityPrefix);
            activity->SetLevel(GetActiveTemplateLevel());
        }
        DecideSubscription(copy, FALSE);
        MergePastedObject(copy, oldId, oldToNew, deletions);
    }
    MergeLinkedObjects(oldToNew, deletions);
}

void CMessageDoc::DecideSubscription(CMessageObject* copy, BOOL linked)
{
    if (m_bSubscriptionSearchDone)
        return;
    const CMessageObject::Origin& origin = copy->GetOrigin();
    if (m_bForcedSubscription && !linked) {
        m_bSubscriptionSearchDone = TRUE;
        if (!origin.sourcePath.IsEmpty())
            m_bSubscriptionDecided = TRUE;
        else
            AfxMessageBox(AfxLoadString(kIdsSourceNeverSaved), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    COptionsGenerales* options = GetOptionsGenerales();
    if (m_bSubscribingInProgress || !options->GetProposeSubscription() || origin.sourcePath.IsEmpty() ||
        !ProjectAllowsSubscription(copy->GetTypeCode()) ||
        origin.sourcePath.CompareNoCase(m_pHeader->GetFullPath()) == 0)
        return;
    m_bSubscriptionSearchDone = TRUE;
    if (const CProjectObject* registration = m_pHeader->FindRegistrationByName(copy->GetTypeCode(), copy->GetName())) {
        if (registration->IsSubscribed() || (!linked && registration->IsReferent()))
            return;
    }
    CDocumentDialogHost* host = GetDocumentDialogHost();
    BOOL dontPropose = FALSE;
    if (host && host->AskSubscription(dontPropose))
        m_bSubscriptionDecided = TRUE;
    if (dontPropose) {
        options->SetProposeSubscription(FALSE);
        options->SaveToProfile();
    }
}

namespace {

void AddOriginSubscription(CProjectObject* registration, const CMessageObject::Origin& origin)
{
    registration->AddSubscription(origin.objectId, origin.modelKey, origin.modelPath);
}

// The reference of a registration chosen in dialog 25803 (or the origin
// itself when no other model of the workspace shows the object).
void ChooseReference(CMessageDoc& document, CProjectObject* registration, const CMessageObject::Origin& origin)
{
    CStringList candidates;
    BOOL single = FALSE;
    if (CollectObjectModels(candidates, single, registration) == 0) {
        AddOriginSubscription(registration, origin);
        return;
    }
    CDocumentDialogHost* host = GetDocumentDialogHost();
    SubscriptionReference chosen;
    if (host && host->ChooseSubscriptionReference(candidates, single, registration->GetTypeCode(),
                                                  registration->GetName(), document.GetPathOrTitle(),
                                                  document.GetModelKind(), chosen))
        registration->AddSubscription(chosen.objectId, chosen.modelKey, chosen.path);
}

// A pasted object that took the place of a registered one: a subscriber is
// asked to follow the new origin instead, a referent cannot subscribe, any
// other registration subscribes (choosing its reference when asked).
void SubscribeExisting(CMessageDoc& document, CProjectObject* registration, const CString& name,
                       const CMessageObject::Origin& origin)
{
    if (registration->IsSubscribed()) {
        if (registration->FindSubscription(origin.modelKey, origin.modelPath))
            return;
        CString text;
        text.Format(AfxLoadString(kIdsChangeSubscription), (LPCTSTR)name, (LPCTSTR)origin.modelPath);
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            registration->ClearSubscriptions(TRUE);
            AddOriginSubscription(registration, origin);
        }
    } else if (registration->IsReferent()) {
        CString text;
        text.Format(AfxLoadString(kIdsReferentCannotSubscribe), (LPCTSTR)registration->GetName());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    } else if (origin.flag == 0) {
        AddOriginSubscription(registration, origin);
    } else {
        ChooseReference(document, registration, origin);
    }
}

} // namespace

// The pasted copy's contents replace those of the existing object, which
// keeps its id, document and transformation codes.
void CMessageDoc::CloneIntoExisting(CMessageObject* existing, CMessageObject* copy)
{
    const LONG id = existing->GetId();
    const WORD code = existing->GetTransformCode();
    const WORD subCode = existing->GetTransformSubCode();
    // The clone writes the fields without their setters: the object's state
    // before it is recorded here, so that an undo of the paste gives it back.
    existing->PrepareModify();
    CVRObject* target = existing;
    copy->Clone(&target, 0, 0xFFFF, FALSE);
    existing->SetId(id);
    existing->SetDocument(this);
    existing->SetTransformCode(code);
    existing->SetTransformSubCode(subCode);
}

namespace {

// A management rule that came from a conceptual or logical model and is
// pasted into a processing model stands for that rule: the project records it
// as the reference of its namesakes.
void RegisterPastedRule(const CMessageDoc& target, CMessageObject* object)
{
    auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, object);
    if (!rule || target.GetModelKind() != CMessageDoc::kProcessing)
        return;
    const short kind = rule->GetSourceModelKind();
    if (kind != CMessageDoc::kConceptual && kind != CMessageDoc::kLogical)
        return;
    GetProjectObjectsHost().SetProjectReferenceObject(rule, rule->GetSourceModelPath(), rule->GetName());
}

} // namespace

void CMessageDoc::MergePastedObject(CMessageObject* copy, LONG oldId, CMapIdToOb* oldToNew, CObList* deletions)
{
    CClipboardWorkingSet& set = *m_pClipboard;
    if (CMessageObject* existing = FindObject(copy->GetTypeCode(), copy->GetName())) {
        m_mergedObjects.AddTail(existing);
        // An object of another class keeps its own contents: cloning across classes would corrupt it.
        if (m_bOverwriteOnPaste && existing->GetRuntimeClass() == copy->GetRuntimeClass())
            CloneIntoExisting(existing, copy);
        RegisterPastedRule(*this, copy);
        oldToNew->SetAt(oldId, existing);
        const BOOL subscribing = m_bSubscriptionDecided;
        if (subscribing)
            m_bSubscribingInProgress = TRUE;
        copy->RestructureItems(oldToNew, existing, deletions, set.pastedUserTypes.get());
        if (subscribing)
            m_bSubscribingInProgress = FALSE;
        if (m_bSubscriptionDecided) {
            const CMessageObject::Origin& origin = copy->GetOrigin();
            CProjectObject* registration = m_pHeader->FindRegistrationById(existing->GetId());
            if (registration)
                SubscribeExisting(*this, registration, copy->GetName(), origin);
        }
        return;
    }

    const WORD type = copy->GetTypeCode();
    if (type == CTable::kTypeCode || type == CVueSQL::kTypeCode) {
        const WORD other = type == CTable::kTypeCode ? CVueSQL::kTypeCode : CTable::kTypeCode;
        if (FindObject(other, copy->GetName())) {
            CString candidate;
            for (WORD counter = 2;; ++counter) {
                CString suffix;
                suffix.Format("_%u", static_cast<unsigned>(counter));
                candidate = copy->GetName() + suffix;
                if (!FindObject(CTable::kTypeCode, candidate) && !FindObject(CVueSQL::kTypeCode, candidate))
                    break;
                if (counter == 0xFFFF)
                    break;
            }
            copy->SetName(candidate);
        }
    }
    AddPastedCopy(copy, oldId, oldToNew, deletions);
}

void CMessageDoc::AddPastedCopy(CMessageObject* copy, LONG oldId, CMapIdToOb* oldToNew, CObList* deletions)
{
    const CMessageObject::Origin origin = copy->GetOrigin();
    copy->SetId(0);
    if (!AddObject(copy, -1))
        AfxThrowUserException();
    RegisterPastedRule(*this, copy);
    oldToNew->SetAt(oldId, copy);
    // A copy in the model carries nothing: what it brought is the model's or set aside.
    copy->RestructureItems(oldToNew, copy, deletions, m_pClipboard->pastedUserTypes.get());
    if (!m_bSubscriptionDecided)
        return;
    CProjectObject* registration = m_pHeader->FindRegistrationById(copy->GetId());
    if (!registration)
        return;
    if (origin.flag == 1)
        ChooseReference(*this, registration, origin);
    else
        AddOriginSubscription(registration, origin);
}

void CMessageDoc::MergeLinkedObjects(CMapIdToOb* oldToNew, CObList* deletions)
{
    CClipboardWorkingSet& set = *m_pClipboard;
    const auto copies = SnapshotCopies(set.linkedObjects);
    std::vector<CMessageObject*> ownedItems;
    for (auto& [oldId, copy] : copies) {
        // Taken into the model already, by the merge of an object that carried it.
        if (ContainsObject(copy))
            continue;
        if (copy->IsOwnedItem()) {
            // Its owner's RestructureItems takes care of it, also when the
            // owner is a linked copy met later.
            ownedItems.push_back(copy);
            continue;
        }
        DecideSubscription(copy, TRUE);
        CMessageObject* existing = FindObject(copy->GetTypeCode(), copy->GetName());
        const BOOL creatable = ContainsId(set.creatableIds, oldId);
        BOOL discard = TRUE;
        if (existing) {
            m_mergedObjects.AddTail(existing);
            if (m_bOverwriteOnPaste && existing->GetRuntimeClass() == copy->GetRuntimeClass())
                CloneIntoExisting(existing, copy);
            oldToNew->SetAt(oldId, existing);
            if (m_bSubscriptionDecided) {
                // The same questions as for a selected object that took an existing place.
                const CMessageObject::Origin& origin = copy->GetOrigin();
                if (CProjectObject* registration = m_pHeader->FindRegistrationById(existing->GetId()))
                    SubscribeExisting(*this, registration, copy->GetName(), origin);
            }
        } else if (creatable) {
            AddPastedCopy(copy, oldId, oldToNew, deletions);
            discard = FALSE;
        }
        if (!discard)
            continue;
        copy->CollectDependents(deletions);
        if (creatable)
            RemoveId(set.creatableIds, oldId);
        else
            DropCopiedFigureOf(oldId);
        set.linkedObjects.RemoveKey(oldId);
        // Freed with the other surplus copies, once, even when an object that
        // carries it listed it there already.
        if (!deletions->Find(copy))
            deletions->AddTail(copy);
    }
    // An owned item no owner took in goes with the surplus copies.
    for (CMessageObject* item : ownedItems)
        if (!ContainsObject(item) && !deletions->Find(item))
            deletions->AddTail(item);
}

void CMessageDoc::DropCopiedFigureOf(LONG oldObjectId)
{
    if (!m_pClipboard)
        return;
    CClipboardWorkingSet& set = *m_pClipboard;
    for (POSITION pos = set.copiedFigures.GetStartPosition(); pos;) {
        LONG figureId = 0;
        CObject* held = nullptr;
        set.copiedFigures.GetNextAssoc(pos, figureId, held);
        auto* figure = DYNAMIC_DOWNCAST(CFigure, held);
        if (!figure || figure->IsItemViewer() || figure->GetModelObjectId() != oldObjectId)
            continue;
        set.copiedFigures.RemoveKey(figureId);
        RemoveId(set.figureOrder, figureId);
        // Its pasted rows are deleted and leave the map with it.
        if (auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure))
            viewer->RemapItemFigures(&set.copiedFigures);
        DeleteDetached(figure);
        return;
    }
}

CMessageObject* CMessageDoc::FindLinkBetween(WORD typeCode, CMessageObject* first, CMessageObject* second,
                                             const CObList* processed) const
{
    CObList links;
    CollectObjectsOfType(typeCode, &links);
    for (POSITION pos = links.GetHeadPosition(); pos;) {
        auto* link = DYNAMIC_DOWNCAST(CMessageLink, links.GetNext(pos));
        if (link && link->GetFirstEnd() == first && link->GetSecondEnd() == second &&
            !(processed && processed->Find(link)))
            return link;
    }
    return nullptr;
}

void CMessageDoc::MergePastedLinks(CMapIdToOb* oldToNew)
{
    CClipboardWorkingSet& set = *m_pClipboard;
    CObList processed;
    std::vector<std::pair<LONG, CMessageLink*>> links;
    for (POSITION pos = set.linkedLinks.GetStartPosition(); pos;) {
        LONG oldId = 0;
        CObject* copy = nullptr;
        set.linkedLinks.GetNextAssoc(pos, oldId, copy);
        if (auto* link = DYNAMIC_DOWNCAST(CMessageLink, copy))
            links.emplace_back(oldId, link);
    }
    auto fromLinkedCopies = [&](LONG oldEndId) -> CMessageObject* {
        CObject* copy = nullptr;
        if (!set.linkedObjects.Lookup(oldEndId, copy))
            return nullptr;
        auto* model = DYNAMIC_DOWNCAST(CMessageObject, copy);
        return model ? FindObject(model->GetTypeCode(), model->GetName()) : nullptr;
    };
    for (auto& [oldId, copy] : links) {
        CMessageObject* first = nullptr;
        CMessageObject* second = nullptr;
        CObject* found = nullptr;
        const BOOL firstMapped = oldToNew->Lookup(copy->GetFirstEndId(), found);
        if (firstMapped) {
            first = DYNAMIC_DOWNCAST(CMessageObject, found);
            if (oldToNew->Lookup(copy->GetSecondEndId(), found))
                second = DYNAMIC_DOWNCAST(CMessageObject, found);
        } else {
            first = fromLinkedCopies(copy->GetFirstEndId());
        }
        if (!second)
            second = fromLinkedCopies(copy->GetSecondEndId());
        if (first && second) {
            first = FindObject(first->GetTypeCode(), first->GetName());
            second = FindObject(second->GetTypeCode(), second->GetName());
        }
        if (!first || !second) {
            set.linkedLinks.RemoveKey(oldId);
            DeleteDetached(copy);
            DropCopiedFigureOf(oldId);
            continue;
        }
        if (CMessageObject* existing = FindLinkBetween(copy->GetTypeCode(), first, second, &processed)) {
            if (m_bOverwriteOnPaste && existing->GetRuntimeClass() == copy->GetRuntimeClass()) {
                const LONG id = existing->GetId();
                const WORD code = existing->GetTransformCode();
                const WORD subCode = existing->GetTransformSubCode();
                const CString name = existing->GetName();
                CVRObject* target = existing;
                copy->Clone(&target, 0, 0xFFFF, FALSE);
                existing->SetId(id);
                existing->SetDocument(this);
                existing->SetTransformCode(code);
                existing->SetTransformSubCode(subCode);
                existing->SetName(name);
            }
            oldToNew->SetAt(oldId, existing);
            processed.AddTail(existing);
            copy->AdjustPastedNames(oldToNew, existing, CString());
            continue;
        }
        const CString keptName = copy->GetName();
        // The old end ids name objects of the source model: forget them without telling anyone.
        copy->SetDocument(nullptr);
        copy->SetFirstEnd(nullptr);
        copy->SetSecondEnd(nullptr);
        copy->SetId(0);
        copy->SetName(CString());
        if (!AddObject(copy, -1))
            AfxThrowUserException();
        oldToNew->SetAt(oldId, copy);
        processed.AddTail(copy);
        copy->SetFirstEnd(first);
        first->InsertReference(-1, copy, 1);
        copy->SetSecondEnd(second);
        second->InsertReference(-1, copy, 2);
        copy->AdjustPastedNames(oldToNew, copy, keptName);
    }
}

void CMessageDoc::DiscardUnusedCopies(CMapIdToOb* oldToNew)
{
    CClipboardWorkingSet& set = *m_pClipboard;
    CObList unused;
    for (CMapIdToOb* map : {&set.copiedObjects, &set.linkedLinks}) {
        for (POSITION pos = map->GetStartPosition(); pos;) {
            LONG oldId = 0;
            CObject* copy = nullptr;
            map->GetNextAssoc(pos, oldId, copy);
            CObject* standing = nullptr;
            // A copy the model took in stays, even when a damaged payload gave
            // its old id to another object as well.
            auto* object = DYNAMIC_DOWNCAST(CVRObject, copy);
            if (!(oldToNew->Lookup(oldId, standing) && standing == copy) && !(object && ContainsObject(object)) &&
                !unused.Find(copy))
                unused.AddTail(copy);
        }
    }
    // Figures the placement neither adopted nor deleted (a paste without a sub-model).
    for (CMapIdToOb* map : {&set.copiedFigures, &set.copiedStations}) {
        for (POSITION pos = map->GetStartPosition(); pos;) {
            LONG oldId = 0;
            CObject* held = nullptr;
            map->GetNextAssoc(pos, oldId, held);
            auto* figure = DYNAMIC_DOWNCAST(CFigure, held);
            if (figure && !HoldsPastedObject(figure) && !unused.Find(figure))
                unused.AddTail(figure);
        }
    }
    for (POSITION pos = unused.GetHeadPosition(); pos;)
        DeleteDetached(unused.GetNext(pos));
    FreeClipboardMaps(FALSE);
}
