#include "diagram/viewers/ViewerActivite.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CViewerActivite, CViewerUniteActive, 0)

void CViewerActivite::Serialize(CArchive& ar) { CViewerUniteActive::Serialize(ar); }
WORD CViewerActivite::DeleteDependents(WORD mode) { return CViewerUniteActive::DeleteDependents(mode); }
void CViewerActivite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerActivite;
    CViewerUniteActive::Clone(copy, a, b, withIdentity);
}
void CViewerActivite::UpdateLinks() {}
UINT CViewerActivite::GetContextMenuId() const { return 20066; }
BOOL CViewerActivite::CanAlignNameCentre() const { return FALSE; }
BOOL CViewerActivite::CanAlignNameBottom() const { return FALSE; }
void CViewerActivite::EditProperties(CWnd* view, const POINT* point) { CViewerUniteActive::EditProperties(view, point); }
void CViewerActivite::MoveTo(const CRect& rect, CMessageView* view) { MoveWithMode(rect, view ? kMoveChangeStation : kMoveInPlace, view); }
void CViewerActivite::ClipPointToBody(CPoint& point) const { CViewerUniteActive::ClipPointToBody(point); }
void CViewerActivite::Draw(CDC* pDC, BOOL monochrome) { CViewerUniteActive::Draw(pDC, monochrome); }
void CViewerActivite::Invalidate() { CViewerUniteActive::Invalidate(); }
int CViewerActivite::ApplyDefaultStyle() { return CViewerUniteActive::ApplyDefaultStyle(); }
BOOL CViewerActivite::IsDetailShown() const { return GetDisplayOption(41, FALSE); }
void CViewerActivite::RemapLinkIds(CVuePartielle* target, CMapIdToOb* map) { CViewerUniteActive::RemapLinkIds(target, map); }
CRect* CViewerActivite::GetLinkAnchorRect(CRect* out, int end, LONG id, BOOL body) { return CViewerUniteActive::GetLinkAnchorRect(out, end, id, body); }
int CViewerActivite::AddLinkFigure(CFigure* link, int end) { return CViewerUniteActive::AddLinkFigure(link, end); }
int CViewerActivite::RemoveLinkFigure(CFigure* link, int end) { return CViewerUniteActive::RemoveLinkFigure(link, end); }
void CViewerActivite::OpenEditor(CWnd*, int) {}
BOOL CViewerActivite::FillBubbleAt(POINT*) { return FALSE; }
void CViewerActivite::FitToContents() {}
CString CViewerActivite::GetNameText() const { return CString(); }
void CViewerActivite::DrawOutline(CDC*, const RECT*, BOOL) {}
CFigure* CViewerActivite::GetStationFigure() const { return nullptr; }
void CViewerActivite::SetStationId(CFigure*) {}
BOOL CViewerActivite::SetStationFigure(CFigure*, BOOL) { return FALSE; }
BOOL CViewerActivite::FitIntoStation(CFigure*, BOOL) { return FALSE; }
void CViewerActivite::PlaceBelowStation() {}
BOOL CViewerActivite::MoveWithMode(const CRect& rect, int, CMessageView* view)
{
    CViewerUniteActive::MoveTo(rect, view);
    return TRUE;
}
CString CViewerActivite::ConditionAt(POINT) const { return CString(); }
CRect CViewerActivite::GetConditionRect(const CString&) const { return CRect(); }
CRect CViewerActivite::GetConditionsArea() const { return CRect(); }
CSize CViewerActivite::MeasureCondition(CDC*, POSITION&, int&) { return CSize(); }
void CViewerActivite::DrawConditionCell(CDC*, POSITION&, const CRect&, CRect&, int) {}
void CViewerActivite::GetConditionLines(const CRegleEmission&, CStringList&) const {}
CActivite* CViewerActivite::GetActivity() const { return nullptr; }
void CViewerActivite::GetCharacteristicCells(CString&, CString&, CString&, int& count) const { count = 0; }
CString CViewerActivite::GetSynchronisationText() const { return CString(); }
void CViewerActivite::GetDetailLines(CStringList&) const {}
BOOL CViewerActivite::AreConditionsShown() const { return FALSE; }
CRect CViewerActivite::GetDetailMarkerRect() const { return CRect(); }
void CViewerActivite::DrawRelief(CDC*, CRect&) {}
void CViewerActivite::SetConditionNameLines(int lines) { m_nConditionNameLines = lines; }
void CViewerActivite::SetShowDetailText(BOOL show) { m_bShowDetailText = show; }
void CViewerActivite::SetShowConditions(BOOL show) { m_bShowConditions = show; }
void CViewerActivite::SetLabelAsName(BOOL on) { m_bLabelAsName = on; }
void CViewerActivite::TakeLegacyWords(const WORD*, int, int, int) {}
VRLongDWordArray* CViewerActivite::ArrayFor(CFigure*) { return nullptr; }
