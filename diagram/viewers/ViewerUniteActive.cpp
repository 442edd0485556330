#include "diagram/viewers/ViewerUniteActive.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CViewerUniteActive, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerDomaineObject, CViewerUniteActive, 0)

CViewerUniteActive::CViewerUniteActive() { m_nNameAlignment = 0; }

void CViewerUniteActive::Serialize(CArchive& ar) { CViewerMethodObject::Serialize(ar); }
WORD CViewerUniteActive::DeleteDependents(WORD mode) { return CViewerMethodObject::DeleteDependents(mode); }
void CViewerUniteActive::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerUniteActive;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
}
void CViewerUniteActive::UpdateLinks() {}
UINT CViewerUniteActive::GetContextMenuId() const { return 20064; }
BOOL CViewerUniteActive::CanAlignNameCentre() const { return TRUE; }
BOOL CViewerUniteActive::CanAlignNameBottom() const { return TRUE; }
void CViewerUniteActive::MoveTo(const CRect& rect, CMessageView* view) { CViewerMethodObject::MoveTo(rect, view); }
void CViewerUniteActive::Draw(CDC* pDC, BOOL monochrome) { CViewerMethodObject::Draw(pDC, monochrome); }
void CViewerUniteActive::Invalidate() { CViewerMethodObject::Invalidate(); }
BOOL CViewerUniteActive::IsExpanded() const { return FALSE; }
int CViewerUniteActive::ApplyDefaultStyle() { return CViewerMethodObject::ApplyDefaultStyle(); }
BOOL CViewerUniteActive::IsDetailShown() const { return GetDisplayOption(35, FALSE); }
void CViewerUniteActive::RemapLinkIds(CVuePartielle*, CMapIdToOb*) {}
int CViewerUniteActive::AddLinkFigure(CFigure*, int) { return -1; }
int CViewerUniteActive::RemoveLinkFigure(CFigure*, int) { return -1; }
void CViewerUniteActive::SetExpanded(BOOL) {}
void CViewerUniteActive::FitToContents() {}
CString CViewerUniteActive::GetNameText() const { return CString(); }
int CViewerUniteActive::GetReliefSet() const { return 0; }
BOOL CViewerUniteActive::HasShadow() const { return FALSE; }
void CViewerUniteActive::DrawRelief(CDC*, CRect&) {}
void CViewerUniteActive::DrawNameLines(CDC*, BOOL, const CRect&, const CStringList&) const {}
BOOL CViewerUniteActive::IsDecomposed() const { return FALSE; }
void CViewerUniteActive::OpenOrDecompose(CWnd*) {}
BOOL CViewerUniteActive::FillDecompositionBubble(const CRect&, const POINT&) { return FALSE; }
CString CViewerUniteActive::FormatDecompositionUnit(WORD, const CString& name) { return name; }
void CViewerUniteActive::DeleteLinkFigures(VRLongDWordArray&) {}
void CViewerUniteActive::InvalidateLinkFigures(const VRLongDWordArray&) {}
void CViewerUniteActive::SplitName(const CString&, CStringList&) {}

CViewerDomaineObject::CViewerDomaineObject() { m_nNameAlignment = 1; }
void CViewerDomaineObject::Serialize(CArchive& ar) { CViewerUniteActive::Serialize(ar); }
void CViewerDomaineObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerDomaineObject;
    CViewerUniteActive::Clone(copy, a, b, withIdentity);
}
UINT CViewerDomaineObject::GetContextMenuId() const { return 20067; }
void CViewerDomaineObject::EditProperties(CWnd* view, const POINT* point) { CViewerUniteActive::EditProperties(view, point); }
void CViewerDomaineObject::Draw(CDC* pDC, BOOL monochrome) { CViewerUniteActive::Draw(pDC, monochrome); }
int CViewerDomaineObject::ApplyDefaultStyle() { return CViewerUniteActive::ApplyDefaultStyle(); }
BOOL CViewerDomaineObject::IsDetailShown() const { return GetDisplayOption(36, FALSE); }
BOOL CViewerDomaineObject::FillBubbleAt(POINT*) { return FALSE; }
BOOL CViewerDomaineObject::DrawShape(CDC* pDC, const RECT* rect) { return CViewerUniteActive::DrawShape(pDC, rect); }
void CViewerDomaineObject::FitToContents() {}
CString CViewerDomaineObject::GetNameText() const { return CString(); }
void CViewerDomaineObject::DrawRelief(CDC*, CRect&) {}
CRect CViewerDomaineObject::GetDetailMarkerRect() const { return CRect(); }
void CViewerDomaineObject::SetLabelAsName(BOOL on) { m_bLabelAsName = on; }
