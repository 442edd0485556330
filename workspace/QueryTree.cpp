/*
 * Deletes a node's whole subtree through the children's destructors, and finds a child by index,
 * null outside the list.
 */
#include "workspace/QueryTree.h"

CNoeudRequete::~CNoeudRequete()
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        delete m_children.GetNext(pos);
}

CNoeudRequete* CNoeudRequete::GetChild(int index) const
{
    if (index < 0)
        return nullptr;
    POSITION pos = m_children.FindIndex(index);
    return pos ? static_cast<CNoeudRequete*>(m_children.GetAt(pos)) : nullptr;
}
