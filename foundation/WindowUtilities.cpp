#include "foundation/WindowUtilities.h"

#include "diagram/FrameHost.h"
#include "diagram/StyleTables.h"
#include "platform/core/Collections.h"
#include "platform/draw/DC.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinDefs.h"
#include "platform/ui/WindowSupport.h"

void CenterOnScreen(CWnd* window)
{
    if (!window)
        return;
    RECT rect{};
    window->GetWindowRect(&rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int x = width > screenWidth ? 0 : (screenWidth - width) / 2;
    const int y = height > screenHeight ? 0 : (screenHeight - height) / 2;
    window->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
}

int HeadingOffset(const CWnd& dialog, const CWnd& list, UINT heading)
{
    const CWnd* control = dialog.GetDlgItem(static_cast<int>(heading));
    if (!control)
        return 0;
    CRect listRect, rect;
    list.GetWindowRect(&listRect);
    control->GetWindowRect(&rect);
    return rect.left - listRect.left;
}

int SaveListBoxSelection(CListBox* listBox, CObList& selection, int& topIndex)
{
    selection.RemoveAll();
    topIndex = listBox->GetTopIndex();
    const int count = listBox->GetCount();
    for (int i = 0; i < count; ++i) {
        auto* data = static_cast<CObject*>(listBox->GetItemDataPtr(i));
        if (listBox->GetSel(i) > 0 && data)
            selection.AddTail(data);
    }
    return count;
}

void RestoreListBoxSelection(CListBox* listBox, const CObList& selection, int topIndex)
{
    listBox->SetRedraw(FALSE);
    const int count = listBox->GetCount();
    for (int i = 0; i < count; ++i) {
        auto* data = static_cast<CObject*>(listBox->GetItemDataPtr(i));
        if (data) // lines without data keep their state
            listBox->SetSel(i, selection.Find(data) != nullptr);
    }
    listBox->SetTopIndex(topIndex);
    listBox->SetRedraw(TRUE);
    listBox->Invalidate(TRUE);
    listBox->UpdateWindow();
}

// Progress and busy state go to the frame's status bar; nothing is shown without a frame.
void StatusProgressBegin(const CString& text, int steps)
{
    if (CFrameHost* frame = GetFrameHost())
        frame->BeginStatusProgress(text, steps);
}
void StatusProgressStep()
{
    if (CFrameHost* frame = GetFrameHost())
        frame->StepStatusProgress();
}
void StatusProgressEnd()
{
    if (CFrameHost* frame = GetFrameHost())
        frame->EndStatusProgress();
}
void SetStatusBarBusy(BOOL busy)
{
    if (CFrameHost* frame = GetFrameHost())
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
    return tables ? tables->SelectShadowBrush(dc, black) : nullptr;
}

CBrush* GetStyleBrush3(int set)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->GetSetBrush3(set) : nullptr;
}
