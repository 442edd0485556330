/*
 * Creates a tree view for a form object and fills it with sample rows for design mode.
 * CreateControl makes the bare window, and CreateControlWindow adds the sample on top, so a window
 * made by CreateControl alone stays empty. Starting a run recreates the control before the base
 * resets its bindings.
 */
#include "forms/objects/TreeCtrlOb.h"

#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"

#include <array>

IMPLEMENT_SERIAL(CTreeCtrlOb, CHyperCtrl, 0)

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

std::unique_ptr<IControlPeer> CTreeCtrlOb::NewControlWnd() { return MakeControlPeer(CFormWindowSite::kTreeWindow, 0); }

BOOL CTreeCtrlOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    // The old window goes first, before the checks, so a failed call leaves no earlier tree
    // behind.
    DestroyControlWindow();
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    std::unique_ptr<IControlPeer> tree = NewControlWnd();
    const UINT id = site->Running().AllocControlId(this);
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    if (!tree || !tree->Create(0, style, GetWindowRectInView(), id))
        return FALSE;
    // Handed to the member only once the window exists; on failure the local pointer discards the
    // peer.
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
    IControlPeer* tree = m_pControlWnd.get();
    std::array<_TREEITEM*, std::size(kSampleTree)> items{};
    for (size_t i = 0; i < items.size(); ++i) {
        const SampleRow& row = kSampleTree[i];
        // A parent must stand before its children in the table, because its handle is looked up
        // here: row 5 uses items[4].
        items[i] = tree->InsertItem(row.text, row.parent < 0 ? nullptr : items[static_cast<size_t>(row.parent)]);
    }
    // Expanding waits until the rows are in, since an item without children has nothing to expand.
    for (_TREEITEM* item : items)
        if (item)
            tree->Expand(item, TRUE);
    if (_TREEITEM* collapsed = items[kCollapsedRow])
        tree->Expand(collapsed, FALSE);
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
    // The script's RunChange runs the procedure bound to the click event; without a site it does
    // nothing and still succeeds.
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}
