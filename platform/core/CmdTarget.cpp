/*
 * Finds the handler for a message by walking the maps from the object's own class towards its
 * bases, and routes commands through that search. The first match wins, so a derived class's entry
 * hides its base's.
 */
#include "platform/core/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map has no base, which ends the walk; the null handler ends its entries.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->handler; ++e) {
            if (e->nMessage != message || e->nCode != code)
                continue;
            // Messages without an id (ON_MESSAGE) match whatever id is asked.
            if ((e->nID == 0 && e->nLastID == 0) || (id >= e->nID && id <= e->nLastID))
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // CN_UPDATE_COMMAND_UI (-1) becomes 0xFFFFFFFF here, as it does in the map macros, so the two
    // compare equal.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (!entry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    entry->handler(this, nID, 0, reinterpret_cast<LPARAM>(pExtra));
    return TRUE;
}

CCmdUI::~CCmdUI() = default;
void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void CCmdUI::SetCheck(int) {}
// Goes through the virtual SetCheck, so overriding that one serves both.
void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }
void CCmdUI::SetText(LPCTSTR) {}
