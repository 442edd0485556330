/*
 * Implements a form object whose text lives in m_strText and can also be shown in a live edit
 * window. Archiving, copying and design drawing work from that string alone. CreateControl puts
 * the string into a new edit window, and OnControlCommand reads it back on a change notice.
 */
#include "support/forms/TestControlOb.h"

#include "forms/views/ControlPeers.h"
#include "forms/views/FilterEdit.h"
#include "forms/views/HyperRunView.h"
#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/ui/Edit.h"

#include <memory>

namespace vtest {

IMPLEMENT_SERIAL(CTestControlOb, CHyperCtrl, 0)

CTestControlOb::CTestControlOb()
{
    // Its procedure is named Click, as a button's is.
    m_bHasChangeEvent = 0;
}

void CTestControlOb::RegisterWith(CHyperRunView& view)
{
    view.RegisterObjectClass(kPaletteTool, RUNTIME_CLASS(CTestControlOb));
}

void CTestControlOb::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    // The base part comes first in both directions; the text must keep its place after it.
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}

void CTestControlOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    // A source of another class hands over its base part alone, and the text stays as it was.
    if (const auto* other = DYNAMIC_DOWNCAST(CTestControlOb, source))
        m_strText = other->m_strText;
}

void CTestControlOb::InitNew()
{
    const CRect place(0, 0, 80, 24);
    SetPosition(&place);
    CHyperCtrl::InitNew();
}

void CTestControlOb::DrawDesignImage(CDC* dc)
{
    const CRect r = GetDrawRect(dc);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    dc->Draw3dRect(&r, RGB(128, 128, 128), RGB(224, 224, 224));
    CRect text = r;
    text.DeflateRect(3, 2);
    // The background mode is put back below, since the DC belongs to the caller.
    const int mode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_strText, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(mode);
}

int CTestControlOb::GetAccelerator() { return GetCaptionAccelerator(m_strText); }

BOOL CTestControlOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    CHyperRunView* view = RunViewOf(this);
    if (!m_bLiveWindow || !view || !view->GetSafeHwnd())
        return FALSE;
    DestroyControlWindow();
    auto edit = std::make_unique<CFilterEdit>(this, static_cast<WORD>(CFilterEdit::kPrintable));
    const UINT id = view->AllocControlId(this);
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    // The old window is already gone here. On failure the unique_ptr frees the edit and no new
    // peer is set.
    if (!edit->Create(style, GetWindowRectInView(), view, id))
        return FALSE;
    edit->SetWindowText(m_strText);
    m_pControlWnd = MakeWindowPeer(std::move(edit), view);
    return TRUE;
}

int CTestControlOb::OnControlCommand(UINT id, UINT code)
{
    (void)id;
    ++m_nCommands;
    // Every command is counted, but the text follows a change notice only while a peer exists.
    if (code == EN_CHANGE && m_pControlWnd)
        m_strText = m_pControlWnd->GetWindowText();
    return 0;
}

} // namespace vtest
