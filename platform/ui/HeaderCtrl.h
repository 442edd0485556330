#pragma once
// CHeaderCtrl: the "SysHeader32" window class — a row of column headings
// with texts, images and widths. HDS_BUTTONS makes the headings push
// buttons that report a click (HDN_ITEMCLICK); dragging a divider between
// two headings resizes the column on its left (HDN_BEGINTRACK, HDN_TRACK,
// HDN_ENDTRACK, then HDN_ITEMCHANGING / HDN_ITEMCHANGED). An item with
// HDF_OWNERDRAW is drawn by the owner (WM_DRAWITEM, ODT_HEADER) or, when
// the owner leaves it, by the control's DrawItem.

#include "platform/ui/CommCtrl.h"

class CImageList;

inline constexpr UINT ODT_HEADER = 100;

// Styles.
inline constexpr DWORD HDS_HORZ = 0x0;
inline constexpr DWORD HDS_BUTTONS = 0x2;
inline constexpr DWORD HDS_HIDDEN = 0x8;

// Item fields (HDITEM::mask) and formats (HDITEM::fmt).
inline constexpr UINT HDI_WIDTH = 0x1;
inline constexpr UINT HDI_HEIGHT = HDI_WIDTH;
inline constexpr UINT HDI_TEXT = 0x2;
inline constexpr UINT HDI_FORMAT = 0x4;
inline constexpr UINT HDI_LPARAM = 0x8;
inline constexpr UINT HDI_IMAGE = 0x20;
inline constexpr UINT HDI_ORDER = 0x80;
inline constexpr int HDF_LEFT = 0x0;
inline constexpr int HDF_RIGHT = 0x1;
inline constexpr int HDF_CENTER = 0x2;
inline constexpr int HDF_JUSTIFYMASK = 0x3;
inline constexpr int HDF_IMAGE = 0x800;
inline constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
inline constexpr int HDF_STRING = 0x4000;
inline constexpr int HDF_OWNERDRAW = 0x8000;

struct HDITEM {
    UINT mask = 0;
    int cxy = 0;
    LPTSTR pszText = nullptr;
    void* hbm = nullptr; // bitmaps in headings are not shown
    int cchTextMax = 0;
    int fmt = 0;
    LPARAM lParam = 0;
    int iImage = 0;
    int iOrder = 0;
};
using LPHDITEM = HDITEM*;

// Messages.
inline constexpr UINT HDM_FIRST = 0x1200;
inline constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
inline constexpr UINT HDM_INSERTITEM = HDM_FIRST + 1;  // wParam index, lParam HDITEM*: the index or -1
inline constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
inline constexpr UINT HDM_GETITEM = HDM_FIRST + 3;     // wParam index, lParam HDITEM*
inline constexpr UINT HDM_SETITEM = HDM_FIRST + 4;     // wParam index, lParam HDITEM*
inline constexpr UINT HDM_HITTEST = HDM_FIRST + 6;     // lParam HDHITTESTINFO*: the item or -1
inline constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7; // wParam index, lParam RECT*
inline constexpr UINT HDM_SETIMAGELIST = HDM_FIRST + 8;
inline constexpr UINT HDM_GETIMAGELIST = HDM_FIRST + 9;

// Hit-test answers.
inline constexpr UINT HHT_NOWHERE = 0x1;
inline constexpr UINT HHT_ONHEADER = 0x2;
inline constexpr UINT HHT_ONDIVIDER = 0x4;
struct HDHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
};

// Notifications (WM_NOTIFY with an NMHEADER).
inline constexpr UINT HDN_FIRST = 0U - 300U;
inline constexpr UINT HDN_ITEMCHANGING = HDN_FIRST - 0;
inline constexpr UINT HDN_ITEMCHANGED = HDN_FIRST - 1;
inline constexpr UINT HDN_ITEMCLICK = HDN_FIRST - 2;
inline constexpr UINT HDN_BEGINTRACK = HDN_FIRST - 6;
inline constexpr UINT HDN_ENDTRACK = HDN_FIRST - 7;
inline constexpr UINT HDN_TRACK = HDN_FIRST - 8;
struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0; // 0 left
    HDITEM* pitem = nullptr;
};
using LPNMHEADER = NMHEADER*;

class CHeaderCtrl : public CWnd {
    DECLARE_DYNCREATE(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const;
    int InsertItem(int index, HDITEM* item);
    BOOL DeleteItem(int index);
    BOOL GetItem(int index, HDITEM* item) const;
    BOOL SetItem(int index, HDITEM* item);
    // The item's rectangle in client coordinates; FALSE without such an item.
    BOOL GetItemRect(int index, RECT* rect) const;
    int HitTest(HDHITTESTINFO* info) const;
    // The header only borrows the list: its owner deletes it.
    CImageList* SetImageList(CImageList* imageList);
    CImageList* GetImageList() const;

    // Draws an owner-drawn item that the owner left to the control.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem) {}

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
