#include "mockup/controls/ComboMAQ.h"

#include "foundation/DataItem.h"
#include "mockup/controls/RadioMAQ.h"
#include "objects/conceptual/StateTypes.h"

#include <algorithm>

IMPLEMENT_SERIAL(CComboMAQ, CComboOb, 0)

CComboMAQ::CComboMAQ() { m_nSort = kSortStyle; }

void CComboMAQ::ApplySourceText(CObject* dropped, CObject* described)
{
    (void)dropped;
    auto* item = DYNAMIC_DOWNCAST(CDataItem, described);
    if (!item || item->GetCodedValueList().GetCount() == 0)
        return;
    m_items.RemoveAll();
    int longest = kMinCodeLength;
    BOOL codesOnly = TRUE;
    DWORD n = 0;
    const CObList& values = item->GetCodedValueList();
    for (POSITION pos = values.GetHeadPosition(); pos;) {
        auto* value = static_cast<CValeurCodee*>(values.GetNext(pos));
        CString text = value->GetMeaning();
        if (!text.IsEmpty()) {
            codesOnly = FALSE;
        } else {
            text = value->GetValue();
            longest = std::max(longest, static_cast<int>(text.GetLength()));
        }
        m_items.AddItem(new CChoiceRecord(text, n++));
    }
    m_nNumDropped = std::min(static_cast<int>(n), kMaxDropped);
    // Codes alone say nothing of the data's length but their own.
    if (codesOnly) {
        m_assoc.m_nLength = longest;
        m_nAppliedLength = longest;
    }
}

void CComboMAQ::ClearSourceText()
{
    if (!m_bBinding)
        m_items.RemoveAll();
}

int CComboMAQ::GetFittedWidth(int length, int category) const
{
    const int room = length + 4;
    const BOOL wide = category == CAssocRun::kCategoryNumeric || category == CAssocRun::kCategoryDateTime ||
                      category == CAssocRun::kCategoryBoolean;
    return room * (wide ? 9 : 7);
}

void CComboMAQ::GetChoicesText(CString* out) { *out = JoinChoiceTexts(*this); }

void CComboMAQ::BindAttribute(CObject* item, BOOL keep)
{
    m_bBinding = TRUE;
    CBoundControl::BindAttribute(item, keep);
    m_bBinding = FALSE;
}
