#include "objects/conceptual/PosteTravail.h"

#include "records/ResultatControle.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/Activite.h"

#include <algorithm>

IMPLEMENT_SERIAL(CPosteTravail, CMethodObject, 0)

namespace {

constexpr WORD kStationActivityLink = 137;

} // namespace

CPosteTravail::CPosteTravail() { m_wTypeCode = kTypeCode; }

CPosteTravail::~CPosteTravail() = default;

void CPosteTravail::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    if (ar.IsStoring() || ar.GetFileVersion() >= kFileVersion100)
        return;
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
    // PENDING: CViewerPosteTravail: the figure takes m_nLegacyDisplayWord as its display word.
    const CRect rect = figure->GetRect();
    figure->SetRect(rect.left, rect.top, rect.right - 1, rect.bottom);
}

std::vector<CMessageObject*> CPosteTravail::GetActivities() const
{
    std::vector<CMessageObject*> activities;
    for (int position = GetFirstViewerPosition(); position >= 0;) {
        CFigure* figure = GetNextViewer(position);
        if (!figure)
            continue;
        // PENDING: CViewerPosteTravail: each member figure adds its object unless already listed.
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
    // PENDING: CPanePosteTravail: the panes 25223 and CPaneAdministration on the parent window.
    return DescribePage(page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

int CPosteTravail::RunChecks(CResultatControle* run)
{
    const int result = CMethodObject::RunChecks(run);
    if (!run || !run->IsCheckActive(81, kTypeCode, static_cast<short>(GetActivityKind())))
        return result;
    // A station without figures holds no activity figure at all.
    // PENDING: CViewerPosteTravail: a station whose figures hold no member figure fails too.
    BOOL hasFigure = FALSE;
    for (int position = GetFirstViewerPosition(); position >= 0 && !hasFigure;)
        hasFigure = GetNextViewer(position) != nullptr;
    if (!hasFigure)
        run->AddMessage(this, 81, CString());
    return result;
}

void CPosteTravail::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    // PENDING: CImpexpTarget::AddObject: the station's exchange record handle.
    const LPARAM handle = 0;
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, handle);
}

void CPosteTravail::ExportLinks(CImpexpTarget* receiver, LPARAM)
{
    for (CMessageObject* activity : GetActivities()) {
        // PENDING: CImpexpTarget::AddLink: link 137 from the station to each activity.
        (void)receiver;
        (void)activity;
    }
}

void CPosteTravail::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (linkKind != kStationActivityLink || !object)
        return;
    // PENDING: CViewerPosteTravail: in every sub-model where both have figures, the activity's figure joins the station figure's members (appended).
}

CFigure* CPosteTravail::CreateViewer()
{
    // PENDING: CViewerPosteTravail: the station's figure.
    return nullptr;
}
