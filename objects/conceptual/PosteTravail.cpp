/*
 * Derives a station's activities from the diagrams instead of keeping a list: an activity belongs
 * to the station when its figure is a member of one of the station's figures. Linked-object
 * collection, edition and link export all read that membership through GetActivities, while the
 * check walks the figures itself. AttachLinkedObject goes the other way and turns a link into
 * membership, so the figures of both objects must exist before it is called.
 */
#include "objects/conceptual/PosteTravail.h"
#include "foundation/ImpexpTarget.h"

#include "records/ResultatControle.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/Activite.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerPosteTravail.h"

#include <algorithm>

IMPLEMENT_SERIAL(CPosteTravail, CMethodObject, 0)

namespace {

// ExportLinks writes this kind, AttachLinkedObject accepts it and CollectLinkedObjects matches it
// as a role, so the three must keep the same value.
constexpr WORD kStationActivityLink = 137;

} // namespace

CPosteTravail::CPosteTravail() { m_wTypeCode = kTypeCode; }

CPosteTravail::~CPosteTravail() = default;

void CPosteTravail::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    if (ar.IsStoring() || ar.GetFileVersion() >= kFirstVersionWithObjectIds)
        return;
    // Read through a WORD so that exactly two bytes leave the archive, after the base part.
    // Storing never writes them back.
    WORD word = 0;
    ar >> word;
    m_nLegacyDisplayWord = word;
}

void CPosteTravail::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPosteTravail;
    CMethodObject::Clone(copy, a, b, withIdentity);
}

void CPosteTravail::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    if (!figure)
        return;
    figure->PrepareModify();
    // The station figure's display word is its header height.
    if (auto* station = DYNAMIC_DOWNCAST(CViewerPosteTravail, figure))
        station->SetHeaderHeight(m_nLegacyDisplayWord);
    // Only the right edge moves: 200 becomes 199. Each further call on the same figure would
    // narrow it again.
    const CRect rect = figure->GetRect();
    figure->SetRect(rect.left, rect.top, rect.right - 1, rect.bottom);
}

// Goes through the figures in viewer order and keeps the first occurrence of each activity:
// members A, B in one figure and B, C in another give A, B, C. Empty members and figures without a
// model object are skipped.
std::vector<CMessageObject*> CPosteTravail::GetActivities() const
{
    std::vector<CMessageObject*> activities;
    for (int position = GetFirstViewerPosition(); position >= 0;) {
        const auto* station = DYNAMIC_DOWNCAST(CViewerPosteTravail, GetNextViewer(position));
        if (!station)
            continue;
        for (int member = station->GetFirstMemberPosition(); member >= 0;) {
            const CFigure* figure = station->GetNextMember(member);
            CMessageObject* activity = figure ? figure->GetModelObject() : nullptr;
            if (activity && std::find(activities.begin(), activities.end(), activity) == activities.end())
                activities.push_back(activity);
        }
    }
    return activities;
}

void CPosteTravail::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link || link->m_wRole != kStationActivityLink || link->m_wTargetKind != CActivite::kTypeCode)
        return;
    for (CMessageObject* activity : GetActivities())
        results->InsertSorted(activity);
}

// The activities go into the query, each with this station as its companion; the return value is 0
// even when some were added.
int CPosteTravail::EnumerateForEdition(int kind, int&, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results || kind != CActivite::kTypeCode)
        return 0;
    for (CMessageObject* activity : GetActivities())
        results->InsertSorted(activity, this);
    return 0;
}

int CPosteTravail::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId,
                                      UINT* templateId, CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1075};
    static constexpr UINT kTemplates[] = {25223, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

int CPosteTravail::RunChecks(CResultatControle* run)
{
    // The inherited checks run first and their result is returned unchanged; a failure of check 81
    // shows only as a message in the run.
    const int result = CMethodObject::RunChecks(run);
    if (!run || !run->IsCheckActive(81, kTypeCode, static_cast<short>(GetActivityKind())))
        return result;
    // The check fails when none of the station's figures holds a member figure.
    BOOL holdsMember = FALSE;
    // A station without figures fails too. Unlike GetActivities, a member figure counts here even
    // without a model object.
    for (int position = GetFirstViewerPosition(); position >= 0 && !holdsMember;) {
        const auto* station = DYNAMIC_DOWNCAST(CViewerPosteTravail, GetNextViewer(position));
        // A viewer of another class gives -1, which skips the loop before the null pointer is
        // used.
        for (int member = station ? station->GetFirstMemberPosition() : -1; member >= 0 && !holdsMember;)
            holdsMember = station->GetNextMember(member) != nullptr;
    }
    if (!holdsMember)
        run->AddMessage(this, 81, CString());
    return result;
}

void CPosteTravail::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    // The handle must exist before the characteristics, which are exported under it.
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, handle);
}

void CPosteTravail::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    for (CMessageObject* activity : GetActivities())
        receiver->AddLink(kStationActivityLink, this, activity, -1, 0, -1, CString());
}

void CPosteTravail::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (linkKind != kStationActivityLink || !object)
        return;
    // In every sub-model where both have figures, the activity's figure joins
    // the station figure's members; the activity's side may tell the same
    // link again, which then changes nothing.
    for (int position = GetFirstViewerPosition(); position >= 0;) {
        auto* station = DYNAMIC_DOWNCAST(CViewerPosteTravail, GetNextViewer(position));
        if (!station)
            continue;
        for (int other = object->GetFirstViewerPosition(); other >= 0;) {
            auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, object->GetNextViewer(other));
            // With station figures in sub-models 3 and 5 and activity figures in 5 and 7, only the
            // pair in 5 is joined.
            if (!activity || activity->GetSubModelId() != station->GetSubModelId())
                continue;
            if (station->FindMember(activity) < 0)
                station->InsertMember(-1, activity);
            // Tested apart from membership, so a figure that is already a member still receives a
            // missing station id, while a nonzero id is kept.
            if (activity->GetStationId() == 0)
                activity->SetStationId(station);
        }
    }
}

CFigure* CPosteTravail::CreateViewer()
{
    return new CViewerPosteTravail;
}
