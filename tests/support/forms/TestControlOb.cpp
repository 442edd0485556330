#include "support/forms/TestControlOb.h"

#include "forms/views/HyperRunView.h"
#include "platform/core/Archive.h"
#include "platform/draw/DC.h"

namespace vtest {

IMPLEMENT_SERIAL(CTestControlOb, CHyperOb, 0)

CTestControlOb::CTestControlOb()
{
    // Window-based: the control band at the front, tab order.
    m_nClassFlag = 1;
}

void CTestControlOb::RegisterWith(CHyperRunView& view)
{
    view.RegisterObjectClass(kPaletteTool, RUNTIME_CLASS(CTestControlOb));
}

void CTestControlOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
    m_nClassFlag = 1;
}

void CTestControlOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    if (const auto* other = DYNAMIC_DOWNCAST(CTestControlOb, source))
        m_strText = other->m_strText;
    m_nClassFlag = 1;
}

void CTestControlOb::InitNew()
{
    const CRect place(0, 0, 80, 24);
    SetPosition(&place);
    CHyperOb::InitNew();
}

void CTestControlOb::Draw(CDC* dc)
{
    const CRect r = GetDrawRect(dc);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    dc->Draw3dRect(&r, RGB(128, 128, 128), RGB(224, 224, 224));
    CRect text = r;
    text.DeflateRect(3, 2);
    const int mode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_strText, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(mode);
}

} // namespace vtest
