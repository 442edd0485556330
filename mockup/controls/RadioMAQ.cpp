/*
 * Turns the coded values of a described data item into the choices of a radio group. Each path
 * that changes the choices then passes the group's own rectangle back to SetPosition, so that the
 * layout follows the new count. BindAttribute raises m_bBinding around the base binding, and
 * ClearSourceText reads it to leave the choices alone.
 */
#include "mockup/controls/RadioMAQ.h"

#include "foundation/DataItem.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_SERIAL(CRadioMAQ, CRadioOb, 0)

CString JoinChoiceTexts(CHyperOb& object)
{
    CStringArray texts;
    object.GetChoiceTexts(texts);
    CString joined;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        if (i > 0)
            joined += "\r\n";
        joined += texts.GetAt(i);
    }
    return joined;
}

CRadioMAQ::CRadioMAQ() { m_nValue = 0; }

void CRadioMAQ::ApplySourceText(CObject* dropped, CObject* described)
{
    (void)dropped;
    auto* item = DYNAMIC_DOWNCAST(CDataItem, described);
    // A null object, one of another class or an item without coded values leaves the present
    // choices as they are.
    if (!item || item->GetCodedValueList().GetCount() == 0)
        return;
    m_choices.RemoveAll();
    DWORD n = 0;
    const CObList& values = item->GetCodedValueList();
    for (POSITION pos = values.GetHeadPosition(); pos;) {
        auto* value = static_cast<CValeurCodee*>(values.GetNext(pos));
        const CString label = value->GetMeaning();
        m_choices.AddItem(new CChoiceRecord(label.IsEmpty() ? value->GetValue() : label, n++));
    }
    // The rows follow the new number of choices.
    const CRect place = GetDrawRect();
    SetPosition(&place);
}

void CRadioMAQ::ClearSourceText()
{
    // During a binding the clearing is skipped, so an attribute without coded values keeps the
    // choices the group had.
    if (m_bBinding)
        return;
    m_choices.RemoveAll();
    m_choices.AddItem(new CChoiceRecord(m_strObjectCode, 0));
    const CRect place = GetDrawRect();
    SetPosition(&place);
}

int CRadioMAQ::GetFittedWidth(int length, int category) const
{
    (void)length, (void)category;
    return -1;
}

void CRadioMAQ::InitNew()
{
    CRadioOb::InitNew();
    if (m_choices.GetCount() != 1)
        return;
    m_choices.AddItem(new CChoiceRecord(AfxLoadString(kIdsSecondChoice), 1));
    const CRect place = GetDrawRect();
    SetPosition(&place);
}

void CRadioMAQ::GetChoicesText(CString* out) { *out = JoinChoiceTexts(*this); }

void CRadioMAQ::BindAttribute(CObject* item, BOOL keep)
{
    // The flag must be up before the base call, which is where the clearing comes from.
    m_bBinding = TRUE;
    CBoundControl::BindAttribute(item, keep);
    m_bBinding = FALSE;
}
