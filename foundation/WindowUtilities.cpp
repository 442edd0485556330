/*
 * Free functions that pass drawing and progress requests to two application-wide objects, the
 * status host and the style tables. Each call looks its target up afresh and holds no state, so it
 * can be made before the target exists or after it is gone.
 */
#include "foundation/WindowUtilities.h"

#include "foundation/StatusHost.h"
#include "diagram/StyleTables.h"
#include "platform/core/Collections.h"
#include "platform/draw/DC.h"

// Progress and busy state go to the frame's status bar; nothing is shown without a frame.
void StatusProgressBegin(const CString& text, int steps)
{
    if (CStatusHost* frame = GetStatusHost())
        frame->BeginStatusProgress(text, steps);
}
void StatusProgressStep()
{
    if (CStatusHost* frame = GetStatusHost())
        frame->StepStatusProgress();
}
void StatusProgressEnd()
{
    // If the frame went away after StatusProgressBegin, this does nothing, so callers can pair the
    // calls without checking.
    if (CStatusHost* frame = GetStatusHost())
        frame->EndStatusProgress();
}
void SetStatusBarBusy(BOOL busy)
{
    if (CStatusHost* frame = GetStatusHost())
        frame->SetStatusBusy(busy);
}

// The numbered styles live in the application's style tables; without them nothing is selected.
CPen* SelectNullPen(CDC* dc)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->SelectNullPen(dc) : nullptr;
}

CPen* SelectStylePen1(CDC* dc, int set)
{
    CStyleTables* tables = GetStyleTables();
    // The set number goes on unchecked; the tables decide its range. A null result can therefore
    // mean missing tables as well as a set outside 1 to 5, and leaves the caller no earlier pen to
    // select back.
    return tables ? tables->SelectSetPen1(dc, set) : nullptr;
}

CPen* SelectStylePen2(CDC* dc, int set)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->SelectSetPen2(dc, set) : nullptr;
}

CPen* SelectStylePen3(CDC* dc, int set)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->SelectSetPen3(dc, set) : nullptr;
}

CBrush* SelectStyleBrush1(CDC* dc, int set)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->SelectSetBrush1(dc, set) : nullptr;
}

CBrush* SelectStyleBrush2(CDC* dc, int set)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->SelectSetBrush2(dc, set) : nullptr;
}

CBrush* SelectStyleBrush3(CDC* dc, int set)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->SelectSetBrush3(dc, set) : nullptr;
}

CBrush* SelectBlackOrStyleBrush(CDC* dc, BOOL black)
{
    CStyleTables* tables = GetStyleTables();
    // No set is passed, so the tables themselves settle which one brush 3 comes from.
    return tables ? tables->SelectShadowBrush(dc, black) : nullptr;
}

CBrush* GetStyleBrush3(int set)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->GetSetBrush3(set) : nullptr;
}
