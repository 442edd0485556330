/*
 * Stores, copies and compares the text and value pairs of a choice list, while the list handling
 * itself comes from CHyperListFmt.
 */
#include "forms/kit/ChoiceFmt.h"

#include "platform/core/Archive.h"

// Text and value must be read in the order they were written.
void CChoiceRecord::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strText << m_dwValue;
    else
        ar >> m_strText >> m_dwValue;
}

IMPLEMENT_SERIAL(CChoiceFmt, CHyperListFmt, 0)

CObject* CChoiceFmt::NewItem() const { return new CChoiceRecord; }

void CChoiceFmt::CopyItem(CObject* destination, const CObject* source) const
{
    auto* to = static_cast<CChoiceRecord*>(destination);
    const auto* from = static_cast<const CChoiceRecord*>(source);
    to->m_strText = from->m_strText;
    to->m_dwValue = from->m_dwValue;
}

BOOL CChoiceFmt::ItemEquals(const CObject* item, const CObject* other) const
{
    // Two nulls are equal; a null and a record are not.
    if (!item || !other)
        return item == other;
    const auto* a = static_cast<const CChoiceRecord*>(item);
    const auto* b = static_cast<const CChoiceRecord*>(other);
    return a->m_strText == b->m_strText && a->m_dwValue == b->m_dwValue;
}
