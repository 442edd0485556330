#pragma once
// CTreeCtrl: the "SysTreeView32" window class — a tree of items with texts,
// item data, image indexes, states (bold, check boxes, expanded...), label
// editing and sorting. HTREEITEM handles stay valid until their item is
// deleted, and name no item after (nor in another tree). Items added at the
// end of a branch reach the Qt view together, at the tree's next question
// about its structure or next event; the items of a branch never opened
// reach it only when the branch opens or one of them is shown.
// The tree keeps everything in its window, so a view over the same window
// class answers the same messages (ctl::TreeViewProc). WM_PAINT with a device
// context as wParam paints the tree into that DC, shifted to its viewport origin.

#include "platform/ui/CommCtrl.h"

#include <functional>
#include <type_traits>
#include <typeinfo>

class CEdit;

class CTreeCtrl : public CWnd {
    DECLARE_DYNCREATE(CTreeCtrl)
public:
    CTreeCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    // --- Items ---------------------------------------------------------------
    HTREEITEM InsertItem(LPTVINSERTSTRUCT insert);
    HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                         LPARAM param, HTREEITEM parent, HTREEITEM insertAfter);
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM insertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    BOOL GetItem(TVITEM* item) const;
    BOOL SetItem(TVITEM* item);
    BOOL SetItem(HTREEITEM item, UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                 LPARAM param);
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    UINT GetItemState(HTREEITEM item, UINT stateMask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT stateMask);
    // Check boxes (TVS_CHECKBOXES): state image 2 is checked, 1 unchecked.
    BOOL GetCheck(HTREEITEM item) const;
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);
    BOOL ItemHasChildren(HTREEITEM item) const;

    // --- Walking ---------------------------------------------------------------
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }

    // --- Selection, expansion, visibility -------------------------------------
    BOOL Select(HTREEITEM item, UINT code);
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
    // TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE (| TVE_COLLAPSERESET).
    BOOL Expand(HTREEITEM item, UINT code);
    BOOL EnsureVisible(HTREEITEM item);
    UINT GetVisibleCount() const;
    // The item's rectangle in client coordinates; `textOnly` gives its label's. FALSE when not shown.
    BOOL GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const;
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* info) const;
    UINT GetIndent() const;
    void SetIndent(UINT indent);
    int GetItemHeight() const;
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF color);

    // --- Sorting -----------------------------------------------------------------
    // By the items' texts (without regard to ASCII case); `recurse` sorts every level below.
    BOOL SortChildren(HTREEITEM item, BOOL recurse = FALSE);
    BOOL SortChildrenCB(LPTVSORTCB sort);

    // --- Children made when first needed ---------------------------------------------
    // An item marked by DeferChildren shows its button and has its children
    // made by the maker (which inserts them) the first time anything reads
    // or shows them: the first child asked for, the item opened, sorted or
    // the items counted. What the owner keeps for them goes with the item
    // (TVN_DELETEITEM). While making is suspended (a walk that deletes),
    // nothing is made: a marked item's first child is none.
    void SetChildrenMaker(std::function<void(HTREEITEM)> maker);
    BOOL DeferChildren(HTREEITEM item);
    void SuspendChildrenMaking(BOOL suspend);

    // --- Insertions without a message round ---------------------------------------
    // Declares that the windows of the class `Tree` (exactly that class) take
    // insertions as the tree's own handling does: its window procedures are
    // the tree's (checked where the declaration is compiled) and, checked at
    // insertion, none of its message maps handles TVM_INSERTITEM.
    // InsertItem then hands an insertion to that handling straight away, as
    // the message would reach it, rather than sending one message each: a
    // fill of a hundred thousand items spent an eighth of its time in the
    // rounds. A sorted insertion (which may ask the owner for texts) and
    // every other class, a class derived from a declared one among them,
    // keep the message.
    template <class Tree>
    static bool DeclareDirectInsertions()
    {
        static_assert(std::is_same_v<decltype(&Tree::WindowProc), LRESULT (CWnd::*)(UINT, WPARAM, LPARAM)> &&
                          std::is_same_v<decltype(&Tree::OnWndMsg), BOOL (CWnd::*)(UINT, WPARAM, LPARAM, LRESULT*)> &&
                          std::is_same_v<decltype(&Tree::DefWindowProc), LRESULT (CTreeCtrl::*)(UINT, WPARAM, LPARAM)>,
                      "a class with window procedures of its own takes insertions by message");
        AddDirectInsertions(typeid(Tree));
        return true;
    }

    // --- Label editing -----------------------------------------------------------
    CEdit* EditLabel(HTREEITEM item);
    CEdit* GetEditControl() const;
    BOOL EndEditLabelNow(BOOL cancel);

    // --- Images --------------------------------------------------------------------
    // TVSIL_NORMAL gives each item its picture (the selected image while it is
    // the caret). The tree only borrows the list: its owner deletes it.
    CImageList* GetImageList(int which) const;
    CImageList* SetImageList(CImageList* imageList, int which);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static void AddDirectInsertions(const std::type_info& tree);
    bool TakesDirectInsertions() const;
};

namespace ctl {
// The widget of a "SysTreeView32" window and its message handling, for window
// classes that show a tree without being a CTreeCtrl (views). `handled` tells
// whether the message was one of the tree's.
QWidget* CreateTreeViewWidget(const CREATESTRUCT& cs, QWidget* parent);
LRESULT TreeViewProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
} // namespace ctl
