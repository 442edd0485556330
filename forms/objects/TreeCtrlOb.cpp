#include "forms/objects/TreeCtrlOb.h"

#include "forms/script/FormSite.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/TreeCtrl.h"

#include <array>

IMPLEMENT_SERIAL(CTreeCtrlOb, CHyperCtrl, 0)

namespace {

// The tree window: its owner sees every message first, and a message the
// owner takes never reaches the tree view.
class CTreeCtrlWnd : public CTreeCtrl {
public:
    explicit CTreeCtrlWnd(CHyperCtrl* owner) : m_pOwner(owner) {}

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (m_pOwner && !m_pOwner->IsClosing() && m_pOwner->ControlWindowProc(message, wParam, lParam))
            return TRUE;
        return CTreeCtrl::OnWndMsg(message, wParam, lParam, result);
    }

private:
    CHyperCtrl* m_pOwner; // not owned
};

} // namespace

void CTreeCtrlOb::ResetBindings(BOOL clear)
{
    if (!clear)
        RecreateControl();
    CHyperCtrl::ResetBindings(clear);
}

BOOL CTreeCtrlOb::GetLogFont(LOGFONT* out, BOOL resolved)
{
    (void)out, (void)resolved;
    return FALSE;
}

BOOL CTreeCtrlOb::GetForeColor(COLORREF* out)
{
    (void)out;
    return FALSE;
}

BOOL CTreeCtrlOb::GetBackColor(COLORREF* out)
{
    (void)out;
    return FALSE;
}

std::unique_ptr<CTreeCtrl> CTreeCtrlOb::NewControlWnd() { return std::make_unique<CTreeCtrlWnd>(this); }

BOOL CTreeCtrlOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    DestroyControlWindow();
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    std::unique_ptr<CTreeCtrl> tree = NewControlWnd();
    const UINT id = site->AllocControlId(this);
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    if (!tree || !tree->Create(style, GetWindowRectInView(), site->GetSiteWindow(), id))
        return FALSE;
    m_pControlWnd = std::move(tree);
    return TRUE;
}

BOOL CTreeCtrlOb::CreateControlWindow()
{
    const BOOL made = CHyperCtrl::CreateControlWindow();
    if (m_pControlWnd && m_pControlWnd->GetSafeHwnd())
        InsertSampleTree();
    return made;
}

void CTreeCtrlOb::InsertSampleTree()
{
    auto* tree = static_cast<CTreeCtrl*>(m_pControlWnd.get());
    std::array<HTREEITEM, std::size(kSampleTree)> items{};
    for (size_t i = 0; i < items.size(); ++i) {
        const SampleRow& row = kSampleTree[i];
        const HTREEITEM parent = row.parent < 0 ? TVI_ROOT : items[static_cast<size_t>(row.parent)];
        items[i] = tree->InsertItem(row.text, parent, TVI_LAST);
    }
    for (HTREEITEM item : items)
        if (item)
            tree->Expand(item, TVE_EXPAND);
    if (HTREEITEM collapsed = items[kCollapsedRow])
        tree->Expand(collapsed, TVE_COLLAPSE);
}

DWORD CTreeCtrlOb::GetWindowStyle() { return CHyperCtrl::GetWindowStyle() | kTreeStyle; }

namespace {

constexpr ScriptMemberEntry kTreeCtrlObMembers[] = {
    {"RunChange", CTreeCtrlOb::kDispidRunChange, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CTreeCtrlOb, &CTreeCtrlOb::ScriptRunChange>, nullptr},
};

} // namespace

const ScriptMemberTable CTreeCtrlOb::memberTable = {&CHyperCtrl::memberTable, kTreeCtrlObMembers};

HRESULT CTreeCtrlOb::ScriptRunChange(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}
