#pragma once
// Whether two tool boxes hold the same tools in the same order and the same
// category names: what a tool box written and read back must keep.

#include "records/Outil.h"

inline BOOL SameToolBox(const CToolBox& a, const CToolBox& b)
{
    if (a.GetCount() != b.GetCount())
        return FALSE;
    for (int i = 0; i < a.GetCount(); ++i)
        if (!a.GetAt(i)->SameAs(*b.GetAt(i)))
            return FALSE;
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        if (a.m_categories[i] != b.m_categories[i])
            return FALSE;
    return TRUE;
}
