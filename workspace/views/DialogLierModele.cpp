#include "workspace/views/DialogLierModele.h"

void CDialogLierModele::CollapseItem(int line)
{
    CEntreeListeModeles* entry = m_models.GetEntry(line);
    if (!entry || !entry->m_bExpanded)
        return;
    // Up to the next model, or to the end of the list after the last one.
    while (CEntreeListeModeles* below = m_models.GetEntry(line + 1)) {
        if (entry->m_nLevel == 1 && below->m_nLevel == 1)
            break;
        m_models.RemoveLine(line + 1);
    }
    entry->m_bExpanded = FALSE;
}
