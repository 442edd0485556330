// The drawing of the consolidation dialogs' three lists.
#include "checks/views/DialogConsolidation.h"

#include "controls/general/OwnerDrawListBoxes.h"
#include "records/CaractConsolidation.h"

CListeConsolidationBase::CListeConsolidationBase()
    : m_window(GetSysColor(COLOR_WINDOW))
    , m_highlight(GetSysColor(COLOR_HIGHLIGHT))
    , m_windowText(GetSysColor(COLOR_WINDOWTEXT))
    , m_highlightText(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

void CListeConsolidationBase::FillLine(CDC* dc, const RECT& rect, BOOL selected) const
{
    CBrush brush(selected ? m_highlight : m_window);
    dc->FillRect(&rect, &brush);
}

void CListeConsolidationBase::MeasureItem(LPMEASUREITEMSTRUCT measureItem) { measureItem->itemHeight = 16; }

void CListeObjetsConsolidation::DrawItem(LPDRAWITEMSTRUCT) {}

int CListeObjetsConsolidation::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

CItemObjetConsolide* CListeObjetsConsolidation::GetItem(int index) const
{
    return static_cast<CItemObjetConsolide*>(GetItemDataPtr(index));
}

void CListePresencesConsolidation::DrawItem(LPDRAWITEMSTRUCT) {}

CMessageObject* CListePresencesConsolidation::GetMember(int index) const
{
    return static_cast<CMessageObject*>(GetItemDataPtr(index));
}

void CListeCaracteristiquesConsolidation::DrawItem(LPDRAWITEMSTRUCT) {}

CCaractConsolidation* CListeCaracteristiquesConsolidation::GetRecord(int index) const
{
    return static_cast<CCaractConsolidation*>(GetItemDataPtr(index));
}

CString FitConsolidationValue(CDC*, const CString& value, int) { return value; }
