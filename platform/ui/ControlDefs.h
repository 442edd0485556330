#pragma once
// What the standard controls share: the owner-draw records that list boxes,
// combo boxes, buttons and statics hand to their owner, the reflected
// messages through which a control answers them itself, and the search and
// sorted-insert rules of the list controls.

#include "platform/core/ListItems.h"
#include "platform/ui/Wnd.h"

#include <cstdint>

class QPainter;
class QWidget;
struct HDC__;
using HDC = HDC__*;

// The owner-draw records' control types, actions and states: platform/core/WinDefs.h.

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    UINT_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    UINT_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// itemID1 is (UINT)-1 for the item being inserted or searched for.
struct COMPAREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    HWND hwndItem = nullptr;
    UINT itemID1 = 0;
    UINT_PTR itemData1 = 0;
    UINT itemID2 = 0;
    UINT_PTR itemData2 = 0;
    DWORD dwLocaleId = 0;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

struct DELETEITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    HWND hwndItem = nullptr;
    UINT_PTR itemData = 0;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// An owner-draw message that the owner leaves to its default handling comes
// back to the control as OCM__BASE + message, and the control's virtual
// (DrawItem, MeasureItem, CompareItem, DeleteItem) answers it.
enum : UINT {
    OCM__BASE = WM_USER + 0x1C00,
    OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM,
    OCM_MEASUREITEM = OCM__BASE + WM_MEASUREITEM,
    OCM_DELETEITEM = OCM__BASE + WM_DELETEITEM,
    OCM_COMPAREITEM = OCM__BASE + WM_COMPAREITEM,
};

namespace ctl {

// Set by a control when it answers a reflected owner-draw message, so that the
// sender knows the owner's default handling reached the control.
inline bool& ReflectedFlag()
{
    static bool reflected = false;
    return reflected;
}

// Sends an owner-draw message (`record` the record's address) to the owner of
// `control`. When the owner neither handles it in its map nor reflects it back,
// the control answers it itself, as the owner's default handling would have it.
inline LRESULT SendOwnerItemMessage(CWnd* control, UINT message, void* record)
{
    const auto wParam = static_cast<WPARAM>(control->GetDlgCtrlID());
    const auto lParam = reinterpret_cast<LPARAM>(record);
    CWnd* owner = control->GetParent() ? control->GetParent() : control->GetOwner();
    if (owner) {
        bool& reflected = ReflectedFlag();
        const bool outer = reflected;
        reflected = false;
        const LRESULT result = owner->SendMessage(message, wParam, lParam);
        const bool answered = reflected;
        reflected = outer;
        if (answered || owner->FindMessageEntry(message, 0, static_cast<UINT>(wParam)))
            return result;
    }
    return control->SendMessage(OCM__BASE + message, wParam, lParam);
}

// The font the owner-drawn items of `control` are drawn in, and so measured
// with: the control's own (WM_SETFONT), else the one its widget shows text
// in (a dialog's control, the dialog's). The item's DC holds it.
LOGFONT ItemFontOf(CWnd* control);
// The height of a line of that font; 0 when it cannot be measured.
int ItemFontHeight(CWnd* control);

// Paints one owner-drawn item of `control` through `painter` (the widget or
// item view being painted, `bounds` its size in pixels): the owner receives a
// WM_DRAWITEM whose hDC draws there, `item` given in the painter's coordinates.
void DrawOwnerItem(CWnd* control, QPainter& painter, const RECT& bounds, UINT ctlType, UINT itemID, UINT action,
                   UINT state, const RECT& item, UINT_PTR itemData);

// A signed index or count as a message parameter and back (-1 stays -1).
inline WPARAM IndexParam(int index) { return static_cast<WPARAM>(static_cast<std::intptr_t>(index)); }
inline int IndexOf(WPARAM param) { return static_cast<int>(static_cast<std::intptr_t>(param)); }
// Const member functions send their queries through this; a query changes nothing.
inline int Query(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(const_cast<CWnd*>(wnd)->SendMessage(message, wParam, lParam));
}

// Control notifications come from the widget, whichever object speaks for it
// now (a dialog may have subclassed the control since it was created).
inline void Notify(HWND hWnd, UINT code)
{
    if (CWnd* wnd = CWnd::FromHandle(hWnd))
        wnd->NotifyParent(code);
}
inline DWORD StyleOf(HWND hWnd)
{
    const CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd ? wnd->GetStyle() : 0;
}

// The index at which a sorted list inserts a new item: before the first item
// that compares greater. `compareNewWith(i)` compares the new item with item i
// (-1, 0 or 1), so equal items keep the order in which they were added. The
// list being in order, a binary search finds that item.
template <class Compare>
int SortedInsertIndex(int count, Compare compareNewWith)
{
    int low = 0, high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareNewWith(middle) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The search order of the find-string messages: from the item after `start`
// to the end, then from the top back to `start` itself; the whole list when
// `start` is -1 (or out of range). -1 when nothing matches.
template <class Match>
int FindFrom(int count, WPARAM start, Match match)
{
    if (count <= 0)
        return -1;
    int first = IndexOf(start);
    first = (first < 0 || first >= count) ? 0 : first + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        if (match(i))
            return i;
    }
    return -1;
}

// Case-insensitive prefix and whole-text matches of the find-string messages
// (ASCII letters fold, accented letters keep their case).
inline bool StartsWithNoCase(const CString& text, const CString& prefix)
{
    return text.GetLength() >= prefix.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

// The colours a control's parent chooses for it (`message`: WM_CTLCOLOREDIT,
// WM_CTLCOLORSTATIC...): the text colour it sets on the DC goes to the
// palette role `textRole`, the brush it answers (its back colour when not
// solid) to `backRole` (QPalette roles). No answer gives the control its own
// colours back. `coloured` notes whether the parent's colours are applied.
// A palette is set only when it changes, so that asking before every paint
// cannot repaint forever; true when it changed.
bool ApplyParentColours(QWidget* widget, UINT message, int backRole, int textRole, bool& coloured);
} // namespace ctl
