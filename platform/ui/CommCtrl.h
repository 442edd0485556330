#pragma once
// The common controls of the program's dialogs and views — tree, report list,
// tab, progress bar, up-down, track bar, scroll bar and rich edit — under the
// message, style, notification and record names of the original: the member
// functions of CTreeCtrl, CListCtrl... send these messages, the control's
// DefWindowProc answers them, and the controls report to their parent with
// WM_NOTIFY (the records below, each starting with an NMHDR), WM_COMMAND, or
// WM_HSCROLL / WM_VSCROLL. Plain numbers and records: no Qt here.
//
// Notifications a control sends are first offered to the control itself
// (ON_NOTIFY_REFLECT, ON_CONTROL_REFLECT in its map), then to its parent.

#include "platform/draw/KeyState.h"
#include "platform/core/CommonControlDefs.h"
#include "platform/ui/ControlDefs.h"

#include <functional>

class QWidget;
class QTreeWidget;
class QModelIndex;
class QRect;
class CImageList;
class CScrollBar;

// Image lists belong to the drawing layer; the controls keep the handle they
// are given and the image indexes of their items.
struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;
using LPBYTE = BYTE*;

// ---------------------------------------------------------------------------
// Notifications common to the controls (WM_NOTIFY codes).

inline constexpr UINT NM_FIRST = 0U;
inline constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1;
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_RETURN = NM_FIRST - 4;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5;
inline constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
inline constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;
inline constexpr UINT NM_HOVER = NM_FIRST - 13;
using LPNMHDR = NMHDR*;

// Custom draw: the stages, the item states and the answers.
inline constexpr DWORD CDDS_PREPAINT = 0x1;
inline constexpr DWORD CDDS_POSTPAINT = 0x2;
inline constexpr DWORD CDDS_PREERASE = 0x3;
inline constexpr DWORD CDDS_POSTERASE = 0x4;
inline constexpr DWORD CDDS_ITEM = 0x10000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr DWORD CDDS_SUBITEM = 0x20000;
inline constexpr UINT CDIS_SELECTED = 0x1;
inline constexpr UINT CDIS_GRAYED = 0x2;
inline constexpr UINT CDIS_DISABLED = 0x4;
inline constexpr UINT CDIS_CHECKED = 0x8;
inline constexpr UINT CDIS_FOCUS = 0x10;
inline constexpr UINT CDIS_DEFAULT = 0x20;
inline constexpr UINT CDIS_HOT = 0x40;
inline constexpr LRESULT CDRF_DODEFAULT = 0x0;
inline constexpr LRESULT CDRF_NEWFONT = 0x2;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYPOSTERASE = 0x40;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr; // tree and list: null (their owners only choose colours) but at CDDS_POSTPAINT
    RECT rc;
    DWORD_PTR dwItemSpec = 0; // tree: the item handle; list: the item index
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// ---------------------------------------------------------------------------
// Tree view ("SysTreeView32", CTreeCtrl).

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<UINT_PTR>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<UINT_PTR>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<UINT_PTR>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<UINT_PTR>(-0x0FFFD));
// Texts, images and child counts the parent gives on request (TVN_GETDISPINFO, LVN_GETDISPINFO).
inline const LPTSTR LPSTR_TEXTCALLBACK = reinterpret_cast<LPTSTR>(static_cast<UINT_PTR>(-1));
inline constexpr int I_IMAGECALLBACK = -1;
inline constexpr int I_IMAGENONE = -2;
inline constexpr int I_CHILDRENCALLBACK = -1;

inline constexpr DWORD TVS_HASBUTTONS = 0x1;
inline constexpr DWORD TVS_HASLINES = 0x2;
inline constexpr DWORD TVS_LINESATROOT = 0x4;
inline constexpr DWORD TVS_EDITLABELS = 0x8;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x10;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x20;
inline constexpr DWORD TVS_RTLREADING = 0x40;
inline constexpr DWORD TVS_NOTOOLTIPS = 0x80;
inline constexpr DWORD TVS_CHECKBOXES = 0x100;
inline constexpr DWORD TVS_TRACKSELECT = 0x200;
inline constexpr DWORD TVS_SINGLEEXPAND = 0x400;
inline constexpr DWORD TVS_INFOTIP = 0x800;
inline constexpr DWORD TVS_FULLROWSELECT = 0x1000;
inline constexpr DWORD TVS_NOSCROLL = 0x2000;
inline constexpr DWORD TVS_NONEVENHEIGHT = 0x4000;
inline constexpr DWORD TVS_NOHSCROLL = 0x8000;
inline constexpr UINT TVIF_TEXT = 0x1;
inline constexpr UINT TVIF_IMAGE = 0x2;
inline constexpr UINT TVIF_PARAM = 0x4;
inline constexpr UINT TVIF_STATE = 0x8;
inline constexpr UINT TVIF_HANDLE = 0x10;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x20;
inline constexpr UINT TVIF_CHILDREN = 0x40;
inline constexpr UINT TVIF_INTEGRAL = 0x80;
inline constexpr UINT TVIF_DI_SETITEM = 0x1000;
inline constexpr UINT TVIS_SELECTED = 0x2;
inline constexpr UINT TVIS_CUT = 0x4;
inline constexpr UINT TVIS_DROPHILITED = 0x8;
inline constexpr UINT TVIS_BOLD = 0x10;
inline constexpr UINT TVIS_EXPANDED = 0x20;
inline constexpr UINT TVIS_EXPANDEDONCE = 0x40;
inline constexpr UINT TVIS_EXPANDPARTIAL = 0x80;
inline constexpr UINT TVIS_OVERLAYMASK = 0xF00;
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT TVIS_USERMASK = 0xF000;
// Which item TVM_GETNEXTITEM and TVM_SELECTITEM mean.
inline constexpr UINT TVGN_ROOT = 0x0;
inline constexpr UINT TVGN_NEXT = 0x1;
inline constexpr UINT TVGN_PREVIOUS = 0x2;
inline constexpr UINT TVGN_PARENT = 0x3;
inline constexpr UINT TVGN_CHILD = 0x4;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x5;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x6;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x7;
inline constexpr UINT TVGN_DROPHILITE = 0x8;
inline constexpr UINT TVGN_CARET = 0x9;
inline constexpr UINT TVGN_LASTVISIBLE = 0xA;
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
inline constexpr UINT TVE_TOGGLE = 0x3;
inline constexpr UINT TVE_EXPANDPARTIAL = 0x4000;
inline constexpr UINT TVE_COLLAPSERESET = 0x8000;
// How a selection changed (NMTREEVIEW::action of TVN_SELCHANGING / TVN_SELCHANGED).
inline constexpr UINT TVC_UNKNOWN = 0x0;
inline constexpr UINT TVC_BYMOUSE = 0x1;
inline constexpr UINT TVC_BYKEYBOARD = 0x2;
inline constexpr UINT TVHT_NOWHERE = 0x1;
inline constexpr UINT TVHT_ONITEMICON = 0x2;
inline constexpr UINT TVHT_ONITEMLABEL = 0x4;
inline constexpr UINT TVHT_ONITEMINDENT = 0x8;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x10;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x20;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x40;
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
inline constexpr UINT TVHT_ABOVE = 0x100;
inline constexpr UINT TVHT_BELOW = 0x200;
inline constexpr UINT TVHT_TORIGHT = 0x400;
inline constexpr UINT TVHT_TOLEFT = 0x800;
inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;

inline constexpr UINT TV_FIRST = 0x1100;
inline constexpr UINT TVM_INSERTITEM = TV_FIRST + 0;
inline constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
inline constexpr UINT TVM_EXPAND = TV_FIRST + 2;
inline constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
inline constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
inline constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
inline constexpr UINT TVM_SETINDENT = TV_FIRST + 7;
inline constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
inline constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
inline constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
inline constexpr UINT TVM_GETITEM = TV_FIRST + 12;
inline constexpr UINT TVM_SETITEM = TV_FIRST + 13;
inline constexpr UINT TVM_EDITLABEL = TV_FIRST + 14;
inline constexpr UINT TVM_GETEDITCONTROL = TV_FIRST + 15;
inline constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
inline constexpr UINT TVM_HITTEST = TV_FIRST + 17;
inline constexpr UINT TVM_CREATEDRAGIMAGE = TV_FIRST + 18;
inline constexpr UINT TVM_SORTCHILDREN = TV_FIRST + 19;
inline constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
inline constexpr UINT TVM_SORTCHILDRENCB = TV_FIRST + 21;
inline constexpr UINT TVM_ENDEDITLABELNOW = TV_FIRST + 22;
inline constexpr UINT TVM_SETITEMHEIGHT = TV_FIRST + 27;
inline constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
inline constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;
inline constexpr UINT TVM_SETTEXTCOLOR = TV_FIRST + 30;
inline constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;
inline constexpr UINT TVM_GETTEXTCOLOR = TV_FIRST + 32;
inline constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;
inline constexpr UINT TVN_FIRST = 0U - 400U;
inline constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;
inline constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
inline constexpr UINT TVN_GETDISPINFO = TVN_FIRST - 3;
inline constexpr UINT TVN_SETDISPINFO = TVN_FIRST - 4;
inline constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;
inline constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
inline constexpr UINT TVN_BEGINDRAG = TVN_FIRST - 7;
inline constexpr UINT TVN_BEGINRDRAG = TVN_FIRST - 8;
inline constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;
inline constexpr UINT TVN_BEGINLABELEDIT = TVN_FIRST - 10;
inline constexpr UINT TVN_ENDLABELEDIT = TVN_FIRST - 11;
inline constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;
inline constexpr UINT TVN_GETINFOTIP = TVN_FIRST - 13;

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};
using LPTVITEM = TVITEM*;
using TV_ITEM = TVITEM;

struct TVINSERTSTRUCT {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEM item;
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;
using TV_INSERTSTRUCT = TVINSERTSTRUCT;

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;
using NM_TREEVIEW = NMTREEVIEW;

struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};
using LPNMTVDISPINFO = NMTVDISPINFO*;
using TV_DISPINFO = NMTVDISPINFO;

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
using LPNMTVKEYDOWN = NMTVKEYDOWN*;

constexpr int INFOTIPSIZE = 1024;
struct NMTVGETINFOTIP {
    NMHDR hdr;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    HTREEITEM hItem = nullptr;
    LPARAM lParam = 0;
};
using LPNMTVGETINFOTIP = NMTVGETINFOTIP*;

struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iLevel = 0;
};
using LPNMTVCUSTOMDRAW = NMTVCUSTOMDRAW*;

struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

// The comparison of TVM_SORTCHILDRENCB and LVM_SORTITEMS: the item data of the
// two items and the caller's value; negative, zero or positive.
using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB {
    HTREEITEM hParent = nullptr;
    PFNTVCOMPARE lpfnCompare = nullptr;
    LPARAM lParam = 0;
};
using LPTVSORTCB = TVSORTCB*;

// State image index (check boxes: 1 unchecked, 2 checked) to and from the state bits.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
constexpr UINT STATEIMAGEMASKTOINDEX(UINT state) { return (state >> 12) & 0xF; }
constexpr UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }

// ---------------------------------------------------------------------------
// List view ("SysListView32", CListCtrl; the report view is the one shown).

inline constexpr DWORD LVS_ICON = 0x0;
inline constexpr DWORD LVS_REPORT = 0x1;
inline constexpr DWORD LVS_SMALLICON = 0x2;
inline constexpr DWORD LVS_LIST = 0x3;
inline constexpr DWORD LVS_TYPEMASK = 0x3;
inline constexpr DWORD LVS_SINGLESEL = 0x4;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x8;
inline constexpr DWORD LVS_SORTASCENDING = 0x10;
inline constexpr DWORD LVS_SORTDESCENDING = 0x20;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x40;
inline constexpr DWORD LVS_NOLABELWRAP = 0x80;
inline constexpr DWORD LVS_AUTOARRANGE = 0x100;
inline constexpr DWORD LVS_EDITLABELS = 0x200;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x400;
inline constexpr DWORD LVS_ALIGNLEFT = 0x800;
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOSCROLL = 0x2000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x2;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x4;
inline constexpr DWORD LVS_EX_TRACKSELECT = 0x8;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x10;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
inline constexpr DWORD LVS_EX_ONECLICKACTIVATE = 0x40;
inline constexpr DWORD LVS_EX_TWOCLICKACTIVATE = 0x80;
inline constexpr DWORD LVS_EX_FLATSB = 0x100;
inline constexpr DWORD LVS_EX_INFOTIP = 0x400;
inline constexpr DWORD LVS_EX_LABELTIP = 0x4000;
inline constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x10000;
inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_PARAM = 0x4;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr UINT LVIF_INDENT = 0x10;
inline constexpr UINT LVIF_NORECOMPUTE = 0x800;
inline constexpr UINT LVIF_DI_SETITEM = 0x1000;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIS_CUT = 0x4;
inline constexpr UINT LVIS_DROPHILITED = 0x8;
inline constexpr UINT LVIS_OVERLAYMASK = 0xF00;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr UINT LVNI_CUT = 0x4;
inline constexpr UINT LVNI_DROPHILITED = 0x8;
inline constexpr UINT LVNI_ABOVE = 0x100;
inline constexpr UINT LVNI_BELOW = 0x200;
inline constexpr UINT LVNI_TOLEFT = 0x400;
inline constexpr UINT LVNI_TORIGHT = 0x800;
inline constexpr UINT LVCF_FMT = 0x1;
inline constexpr UINT LVCF_WIDTH = 0x2;
inline constexpr UINT LVCF_TEXT = 0x4;
inline constexpr UINT LVCF_SUBITEM = 0x8;
inline constexpr UINT LVCF_IMAGE = 0x10;
inline constexpr UINT LVCF_ORDER = 0x20;
inline constexpr int LVCFMT_LEFT = 0x0;
inline constexpr int LVCFMT_RIGHT = 0x1;
inline constexpr int LVCFMT_CENTER = 0x2;
inline constexpr int LVCFMT_JUSTIFYMASK = 0x3;
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;
inline constexpr UINT LVHT_NOWHERE = 0x1;
inline constexpr UINT LVHT_ONITEMICON = 0x2;
inline constexpr UINT LVHT_ONITEMLABEL = 0x4;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x8;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVHT_ABOVE = 0x8;
inline constexpr UINT LVHT_BELOW = 0x10;
inline constexpr UINT LVHT_TORIGHT = 0x20;
inline constexpr UINT LVHT_TOLEFT = 0x40;
inline constexpr UINT LVFI_PARAM = 0x1;
inline constexpr UINT LVFI_STRING = 0x2;
inline constexpr UINT LVFI_PARTIAL = 0x8;
inline constexpr UINT LVFI_WRAP = 0x20;
inline constexpr UINT LVFI_NEARESTXY = 0x40;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;

inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_GETITEM = LVM_FIRST + 5;
inline constexpr UINT LVM_SETITEM = LVM_FIRST + 6;
inline constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_FINDITEM = LVM_FIRST + 13;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_SETITEMPOSITION = LVM_FIRST + 15; // lParam MAKELPARAM(x, y)
inline constexpr UINT LVM_GETITEMPOSITION = LVM_FIRST + 16; // lParam POINT*
inline constexpr UINT LVM_GETSTRINGWIDTH = LVM_FIRST + 17;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_ARRANGE = LVM_FIRST + 22;
inline constexpr UINT LVM_EDITLABEL = LVM_FIRST + 23;
inline constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
inline constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
inline constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
inline constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
inline constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
inline constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
inline constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_UPDATE = LVM_FIRST + 42;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;
inline constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
inline constexpr UINT LVM_SETITEMPOSITION32 = LVM_FIRST + 49; // lParam POINT*
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
inline constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
inline constexpr UINT LVM_SETCOLUMNORDERARRAY = LVM_FIRST + 58;
inline constexpr UINT LVM_GETCOLUMNORDERARRAY = LVM_FIRST + 59;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
inline constexpr UINT LVM_SORTITEMSEX = LVM_FIRST + 81;
inline constexpr UINT LVN_FIRST = 0U - 100U;
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
inline constexpr UINT LVN_BEGINLABELEDIT = LVN_FIRST - 5;
inline constexpr UINT LVN_ENDLABELEDIT = LVN_FIRST - 6;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr UINT LVN_BEGINDRAG = LVN_FIRST - 9;
inline constexpr UINT LVN_BEGINRDRAG = LVN_FIRST - 11;
inline constexpr UINT LVN_ITEMACTIVATE = LVN_FIRST - 14;
inline constexpr UINT LVN_GETDISPINFO = LVN_FIRST - 50;
inline constexpr UINT LVN_SETDISPINFO = LVN_FIRST - 51;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
inline constexpr UINT LVN_GETINFOTIP = LVN_FIRST - 57;

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};
using LPLVITEM = LVITEM*;
using LV_ITEM = LVITEM;

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;
    int iOrder = 0;
};
using LPLVCOLUMN = LVCOLUMN*;
using LV_COLUMN = LVCOLUMN;

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = 0;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = 0;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
using LPNMLVDISPINFO = NMLVDISPINFO*;
using LV_DISPINFO = NMLVDISPINFO;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iSubItem = 0;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

struct NMLVGETINFOTIP {
    NMHDR hdr;
    DWORD dwFlags = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iItem = 0;
    int iSubItem = 0;
    LPARAM lParam = 0;
};
using LPNMLVGETINFOTIP = NMLVGETINFOTIP*;

struct LVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

struct LVFINDINFO {
    UINT flags = 0;
    LPCTSTR psz = nullptr;
    LPARAM lParam = 0;
    POINT pt;
    UINT vkDirection = 0;
};
using LPLVFINDINFO = LVFINDINFO*;

using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// ---------------------------------------------------------------------------
// Tab control ("SysTabControl32", CTabCtrl).

inline constexpr DWORD TCS_SCROLLOPPOSITE = 0x1;
inline constexpr DWORD TCS_BOTTOM = 0x2;
inline constexpr DWORD TCS_RIGHT = 0x2;
inline constexpr DWORD TCS_MULTISELECT = 0x4;
inline constexpr DWORD TCS_FLATBUTTONS = 0x8;
inline constexpr DWORD TCS_FORCEICONLEFT = 0x10;
inline constexpr DWORD TCS_FORCELABELLEFT = 0x20;
inline constexpr DWORD TCS_HOTTRACK = 0x40;
inline constexpr DWORD TCS_VERTICAL = 0x80;
inline constexpr DWORD TCS_TABS = 0x0;
inline constexpr DWORD TCS_BUTTONS = 0x100;
inline constexpr DWORD TCS_SINGLELINE = 0x0;
inline constexpr DWORD TCS_MULTILINE = 0x200;
inline constexpr DWORD TCS_RIGHTJUSTIFY = 0x0;
inline constexpr DWORD TCS_FIXEDWIDTH = 0x400;
inline constexpr DWORD TCS_RAGGEDRIGHT = 0x800;
inline constexpr DWORD TCS_FOCUSONBUTTONDOWN = 0x1000;
inline constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
inline constexpr DWORD TCS_TOOLTIPS = 0x4000;
inline constexpr DWORD TCS_FOCUSNEVER = 0x8000;
inline constexpr UINT TCIF_TEXT = 0x1;
inline constexpr UINT TCIF_IMAGE = 0x2;
inline constexpr UINT TCIF_RTLREADING = 0x4;
inline constexpr UINT TCIF_PARAM = 0x8;
inline constexpr UINT TCIF_STATE = 0x10;
inline constexpr DWORD TCIS_BUTTONPRESSED = 0x1;
inline constexpr DWORD TCIS_HIGHLIGHTED = 0x2;
inline constexpr UINT TCHT_NOWHERE = 0x1;
inline constexpr UINT TCHT_ONITEMICON = 0x2;
inline constexpr UINT TCHT_ONITEMLABEL = 0x4;
inline constexpr UINT TCHT_ONITEM = 0x6;
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
inline constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
inline constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
inline constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
inline constexpr UINT TCM_SETITEMEXTRA = TCM_FIRST + 14;
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
inline constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41;
inline constexpr UINT TCM_REMOVEIMAGE = TCM_FIRST + 42;
inline constexpr UINT TCM_SETPADDING = TCM_FIRST + 43;
inline constexpr UINT TCM_GETROWCOUNT = TCM_FIRST + 44;
inline constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47;
inline constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48;
inline constexpr UINT TCM_SETMINTABWIDTH = TCM_FIRST + 49;
inline constexpr UINT TCM_DESELECTALL = TCM_FIRST + 50;
inline constexpr UINT TCM_HIGHLIGHTITEM = TCM_FIRST + 51;
inline constexpr UINT TCN_FIRST = 0U - 550U;
inline constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
using LPTCITEM = TCITEM*;
using TC_ITEM = TCITEM;

struct TCHITTESTINFO {
    POINT pt;
    UINT flags = 0;
};
using LPTCHITTESTINFO = TCHITTESTINFO*;

struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

// ---------------------------------------------------------------------------
// Progress bar ("msctls_progress32", CProgressCtrl).

inline constexpr DWORD PBS_SMOOTH = 0x1;
inline constexpr DWORD PBS_VERTICAL = 0x4;
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;
inline constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
inline constexpr UINT PBM_SETBKCOLOR = 0x2001;
struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};
using PPBRANGE = PBRANGE*;

// ---------------------------------------------------------------------------
// Up-down control ("msctls_updown32", CSpinButtonCtrl): its styles, messages
// and acceleration record are in platform/core/CommonControlDefs.h.

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;
using NM_UPDOWN = NMUPDOWN;

// Track bar ("msctls_trackbar32", CSliderCtrl): its styles, messages and
// scroll codes are plain numbers of platform/core/CommonControlDefs.h.

// ---------------------------------------------------------------------------
// Scroll bars ("SCROLLBAR", CScrollBar); the scroll codes of WM_HSCROLL /
// WM_VSCROLL and SCROLLINFO are the window's (Wnd.h).

inline constexpr DWORD SBS_HORZ = 0x0;
inline constexpr DWORD SBS_VERT = 0x1;
inline constexpr DWORD SBS_TOPALIGN = 0x2;
inline constexpr DWORD SBS_LEFTALIGN = 0x2;
inline constexpr DWORD SBS_BOTTOMALIGN = 0x4;
inline constexpr DWORD SBS_RIGHTALIGN = 0x4;
inline constexpr DWORD SBS_SIZEBOX = 0x8;
inline constexpr DWORD SBS_SIZEGRIP = 0x10;
inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
inline constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
inline constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// WM_HSCROLL / WM_VSCROLL in message maps: void OnHScroll(UINT code, UINT pos, CScrollBar* bar),
// bar being the control that scrolled (a track bar or up-down too), null for a window's own bar.
#ifndef ON_WM_HSCROLL
#define ON_WM_HSCROLL() \
    VR_MSG_ENTRY(WM_HSCROLL, 0, 0, 0, \
                 VR_MSG_TARGET->OnHScroll(LOWORD(static_cast<DWORD>(wParam_)), HIWORD(static_cast<DWORD>(wParam_)), \
                                          reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)))); \
                 return 0;)
#endif
#ifndef ON_WM_VSCROLL
#define ON_WM_VSCROLL() \
    VR_MSG_ENTRY(WM_VSCROLL, 0, 0, 0, \
                 VR_MSG_TARGET->OnVScroll(LOWORD(static_cast<DWORD>(wParam_)), HIWORD(static_cast<DWORD>(wParam_)), \
                                          reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)))); \
                 return 0;)
#endif

// ---------------------------------------------------------------------------
// Rich edit ("RichEdit20A", and "RICHEDIT" of the first version; CRichEditCtrl).
// Positions count a line break as two characters (CR LF), as the first
// version does and as the program's editors expect. The edit messages shared
// with the "EDIT" class (EM_GETSEL, EM_LINEINDEX...) keep their numbers.

inline constexpr DWORD ES_NOOLEDRAGDROP = 0x8;
inline constexpr DWORD ES_DISABLENOSCROLL = 0x2000;
inline constexpr DWORD ES_SUNKEN = 0x4000;
inline constexpr DWORD ES_SAVESEL = 0x8000;
inline constexpr DWORD ES_SELECTIONBAR = 0x01000000;
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_SETRECT = 0x00B3;
inline constexpr UINT EM_LINESCROLL = 0x00B6;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;
inline constexpr UINT EM_CANPASTE = WM_USER + 50;
inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
inline constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_FINDTEXT = WM_USER + 56;
inline constexpr UINT EM_FORMATRANGE = WM_USER + 57;
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
inline constexpr UINT EM_GETSELTEXT = WM_USER + 62;
inline constexpr UINT EM_HIDESELECTION = WM_USER + 63;
inline constexpr UINT EM_PASTESPECIAL = WM_USER + 64;
inline constexpr UINT EM_SELECTIONTYPE = WM_USER + 66;
inline constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
inline constexpr UINT EM_SETTARGETDEVICE = WM_USER + 72;
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_STREAMOUT = WM_USER + 74;
inline constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
inline constexpr UINT EM_SETOPTIONS = WM_USER + 77;
inline constexpr UINT EM_GETOPTIONS = WM_USER + 78;
inline constexpr UINT EM_FINDTEXTEX = WM_USER + 79;
inline constexpr UINT EM_SETUNDOLIMIT = WM_USER + 82;
inline constexpr UINT EM_REDO = WM_USER + 84;
inline constexpr UINT EM_CANREDO = WM_USER + 85;
inline constexpr UINT EM_STOPGROUPTYPING = WM_USER + 88;
// Rich edit notifications: EN_CHANGE and EN_UPDATE come with WM_COMMAND, these with WM_NOTIFY.
inline constexpr UINT EN_MSGFILTER = 0x0700;
inline constexpr UINT EN_REQUESTRESIZE = 0x0701;
inline constexpr UINT EN_SELCHANGE = 0x0702;
inline constexpr UINT EN_DROPFILES = 0x0703;
inline constexpr UINT EN_PROTECTED = 0x0704;
inline constexpr UINT EN_CORRECTTEXT = 0x0705;
inline constexpr UINT EN_STOPNOUNDO = 0x0706;
inline constexpr UINT EN_SAVECLIPBOARD = 0x0708;
inline constexpr UINT EN_LINK = 0x070B;
inline constexpr DWORD ENM_NONE = 0x0;
inline constexpr DWORD ENM_CHANGE = 0x1;
inline constexpr DWORD ENM_UPDATE = 0x2;
inline constexpr DWORD ENM_SCROLL = 0x4;
inline constexpr DWORD ENM_KEYEVENTS = 0x10000;
inline constexpr DWORD ENM_MOUSEEVENTS = 0x20000;
inline constexpr DWORD ENM_REQUESTRESIZE = 0x40000;
inline constexpr DWORD ENM_SELCHANGE = 0x80000;
inline constexpr DWORD ENM_DROPFILES = 0x100000;
inline constexpr DWORD ENM_PROTECTED = 0x200000;
inline constexpr DWORD ENM_CORRECTTEXT = 0x400000;
inline constexpr DWORD ENM_LINK = 0x4000000;
inline constexpr DWORD CFM_BOLD = 0x1;
inline constexpr DWORD CFM_ITALIC = 0x2;
inline constexpr DWORD CFM_UNDERLINE = 0x4;
inline constexpr DWORD CFM_STRIKEOUT = 0x8;
inline constexpr DWORD CFM_PROTECTED = 0x10;
inline constexpr DWORD CFM_LINK = 0x20;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_OFFSET = 0x10000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;
inline constexpr DWORD CFM_ALL = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK | CFM_SIZE |               CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
inline constexpr DWORD CFE_BOLD = 0x1;
inline constexpr DWORD CFE_ITALIC = 0x2;
inline constexpr DWORD CFE_UNDERLINE = 0x4;
inline constexpr DWORD CFE_STRIKEOUT = 0x8;
inline constexpr DWORD CFE_PROTECTED = 0x10;
inline constexpr DWORD CFE_LINK = 0x20;
inline constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
inline constexpr UINT SCF_DEFAULT = 0x0;
inline constexpr UINT SCF_SELECTION = 0x1;
inline constexpr UINT SCF_WORD = 0x2;
inline constexpr UINT SCF_ALL = 0x4;
inline constexpr DWORD PFM_STARTINDENT = 0x1;
inline constexpr DWORD PFM_RIGHTINDENT = 0x2;
inline constexpr DWORD PFM_OFFSET = 0x4;
inline constexpr DWORD PFM_ALIGNMENT = 0x8;
inline constexpr DWORD PFM_TABSTOPS = 0x10;
inline constexpr DWORD PFM_NUMBERING = 0x20;
inline constexpr DWORD PFM_OFFSETINDENT = 0x80000000;
inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;
inline constexpr WORD PFN_BULLET = 1;
constexpr int MAX_TAB_STOPS = 32;
inline constexpr UINT SF_TEXT = 0x1;
inline constexpr UINT SF_RTF = 0x2;
inline constexpr UINT SF_RTFNOOBJS = 0x3;
inline constexpr UINT SF_TEXTIZED = 0x4;
inline constexpr UINT SFF_PLAINRTF = 0x4000;
inline constexpr UINT SFF_SELECTION = 0x8000;
inline constexpr WORD SEL_EMPTY = 0x0;
inline constexpr WORD SEL_TEXT = 0x1;
inline constexpr WORD SEL_MULTICHAR = 0x4;
inline constexpr UINT FR_DOWN = 0x1;
inline constexpr UINT FR_WHOLEWORD = 0x2;
inline constexpr UINT FR_MATCHCASE = 0x4;
inline constexpr DWORD ECO_AUTOWORDSELECTION = 0x1;
inline constexpr DWORD ECO_AUTOVSCROLL = 0x40;
inline constexpr DWORD ECO_AUTOHSCROLL = 0x80;
inline constexpr DWORD ECO_NOHIDESEL = 0x100;
inline constexpr DWORD ECO_READONLY = 0x800;
inline constexpr DWORD ECO_WANTRETURN = 0x1000;
inline constexpr DWORD ECO_SAVESEL = 0x8000;
inline constexpr DWORD ECO_SELECTIONBAR = 0x01000000;
inline constexpr UINT ECOOP_SET = 1;
inline constexpr UINT ECOOP_OR = 2;
inline constexpr UINT ECOOP_AND = 3;
inline constexpr UINT ECOOP_XOR = 4;

struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};
struct TEXTRANGE {
    CHARRANGE chrg;
    LPTSTR lpstrText = nullptr; // room for the range and a terminating zero
};
struct FINDTEXT {
    CHARRANGE chrg;
    LPCTSTR lpstrText = nullptr;
};
struct FINDTEXTEX {
    CHARRANGE chrg;
    LPCTSTR lpstrText = nullptr;
    CHARRANGE chrgText;
};

struct CHARFORMAT {
    UINT cbSize = sizeof(CHARFORMAT);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0; // twips
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[LF_FACESIZE] = {};
};
using CHARFORMATA = CHARFORMAT;

struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wReserved = 0;
    LONG dxStartIndent = 0; // twips
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = 0;
    SHORT cTabCount = 0;
    LONG rgxTabs[MAX_TAB_STOPS] = {};
};

// The stream callback: fills (EM_STREAMIN) or takes (EM_STREAMOUT) up to `cb`
// bytes, tells how many in *pcb; a non-zero answer stops the stream and becomes dwError.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM {
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp = 0;
};
// A change of protected text about to happen: the message that causes it and the range.
struct ENPROTECTED {
    NMHDR nmhdr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};
struct MSGFILTER {
    NMHDR nmhdr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// ---------------------------------------------------------------------------
// The style names of these controls, for the dialog templates' parser:
// VANDREL_COMMCTRL_STYLES(X) expands to X(TVS_HASBUTTONS), X(TVS_HASLINES), ...
#define VANDREL_COMMCTRL_STYLES(X) \
    X(TVS_HASBUTTONS), X(TVS_HASLINES), X(TVS_LINESATROOT), X(TVS_EDITLABELS), X(TVS_DISABLEDRAGDROP), \
    X(TVS_SHOWSELALWAYS), X(TVS_RTLREADING), X(TVS_NOTOOLTIPS), X(TVS_CHECKBOXES), X(TVS_TRACKSELECT), \
    X(TVS_SINGLEEXPAND), X(TVS_INFOTIP), X(TVS_FULLROWSELECT), X(TVS_NOSCROLL), X(TVS_NONEVENHEIGHT), \
    X(TVS_NOHSCROLL), X(LVS_ICON), X(LVS_REPORT), X(LVS_SMALLICON), X(LVS_LIST), X(LVS_SINGLESEL), \
    X(LVS_SHOWSELALWAYS), X(LVS_SORTASCENDING), X(LVS_SORTDESCENDING), X(LVS_SHAREIMAGELISTS), X(LVS_NOLABELWRAP), \
    X(LVS_AUTOARRANGE), X(LVS_EDITLABELS), X(LVS_OWNERDRAWFIXED), X(LVS_ALIGNLEFT), X(LVS_OWNERDATA), \
    X(LVS_NOSCROLL), X(LVS_NOCOLUMNHEADER), X(LVS_NOSORTHEADER), X(TCS_SCROLLOPPOSITE), X(TCS_BOTTOM), X(TCS_RIGHT), \
    X(TCS_MULTISELECT), X(TCS_FLATBUTTONS), X(TCS_FORCEICONLEFT), X(TCS_FORCELABELLEFT), X(TCS_HOTTRACK), \
    X(TCS_VERTICAL), X(TCS_TABS), X(TCS_BUTTONS), X(TCS_SINGLELINE), X(TCS_MULTILINE), X(TCS_RIGHTJUSTIFY), \
    X(TCS_FIXEDWIDTH), X(TCS_RAGGEDRIGHT), X(TCS_FOCUSONBUTTONDOWN), X(TCS_OWNERDRAWFIXED), X(TCS_TOOLTIPS), \
    X(TCS_FOCUSNEVER), X(PBS_SMOOTH), X(PBS_VERTICAL), X(UDS_WRAP), X(UDS_SETBUDDYINT), X(UDS_ALIGNRIGHT), \
    X(UDS_ALIGNLEFT), X(UDS_AUTOBUDDY), X(UDS_ARROWKEYS), X(UDS_HORZ), X(UDS_NOTHOUSANDS), X(UDS_HOTTRACK), \
    X(TBS_AUTOTICKS), X(TBS_VERT), X(TBS_HORZ), X(TBS_TOP), X(TBS_BOTTOM), X(TBS_LEFT), X(TBS_RIGHT), X(TBS_BOTH), \
    X(TBS_NOTICKS), X(TBS_ENABLESELRANGE), X(TBS_FIXEDLENGTH), X(TBS_NOTHUMB), X(TBS_TOOLTIPS), X(SBS_HORZ), \
    X(SBS_VERT), X(SBS_TOPALIGN), X(SBS_LEFTALIGN), X(SBS_BOTTOMALIGN), X(SBS_RIGHTALIGN), X(SBS_SIZEBOX), \
    X(SBS_SIZEGRIP), X(ES_NOOLEDRAGDROP), X(ES_DISABLENOSCROLL), X(ES_SUNKEN), X(ES_SAVESEL), X(ES_SELECTIONBAR)

// What a control asks of the dialog's keyboard handling (WM_GETDLGCODE).
#ifndef VANDREL_DLGCODES
#define VANDREL_DLGCODES
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT DLGC_WANTARROWS = 0x1;
inline constexpr UINT DLGC_WANTTAB = 0x2;
inline constexpr UINT DLGC_WANTALLKEYS = 0x4;
inline constexpr UINT DLGC_WANTMESSAGE = 0x4;
inline constexpr UINT DLGC_HASSETSEL = 0x8;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x10;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x20;
inline constexpr UINT DLGC_RADIOBUTTON = 0x40;
inline constexpr UINT DLGC_WANTCHARS = 0x80;
inline constexpr UINT DLGC_STATIC = 0x100;
inline constexpr UINT DLGC_BUTTON = 0x2000;
#endif

// ---------------------------------------------------------------------------
// Reflected notifications: a control's own map takes the notifications it
// sends before its parent does.
//   ON_NOTIFY_REFLECT(code, fn)     void fn(NMHDR*, LRESULT*); the parent does not see it
//   ON_NOTIFY_REFLECT_EX(code, fn)  BOOL fn(NMHDR*, LRESULT*); FALSE lets the parent see it too
//   ON_CONTROL_REFLECT(code, fn)    void fn(); WM_COMMAND notifications (EN_CHANGE...)
//   ON_CONTROL_REFLECT_EX(code, fn) BOOL fn()

inline constexpr UINT OCM_COMMAND = static_cast<UINT>(OCM__BASE) + static_cast<UINT>(WM_COMMAND);
inline constexpr UINT OCM_NOTIFY = static_cast<UINT>(OCM__BASE) + static_cast<UINT>(WM_NOTIFY);

namespace ctl {
// What a reflected WM_NOTIFY handler receives: the notification and its answer.
struct ReflectedNotify {
    NMHDR* hdr = nullptr;
    LRESULT result = 0;
};
} // namespace ctl

#ifndef ON_NOTIFY_REFLECT
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    VR_MSG_ENTRY(OCM_NOTIFY, code, 0, 0, { \
        auto* r_ = reinterpret_cast<ctl::ReflectedNotify*>(lParam_); \
        VR_MSG_TARGET->memberFxn(r_->hdr, &r_->result); \
        return 1; \
    })
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    VR_MSG_ENTRY(OCM_NOTIFY, code, 0, 0, { \
        auto* r_ = reinterpret_cast<ctl::ReflectedNotify*>(lParam_); \
        return VR_MSG_TARGET->memberFxn(r_->hdr, &r_->result) ? 1 : 0; \
    })
#define ON_CONTROL_REFLECT(code, memberFxn) VR_MSG_ENTRY(OCM_COMMAND, code, 0, 0, VR_MSG_TARGET->memberFxn(); return 1;)
#define ON_CONTROL_REFLECT_EX(code, memberFxn) VR_MSG_ENTRY(OCM_COMMAND, code, 0, 0, return VR_MSG_TARGET->memberFxn() ? 1 : 0;)
#endif

namespace ctl {

// Sends a WM_NOTIFY notification from `control` (hdr's sender fields are
// filled in): to the control's own reflected handler first, then, unless that
// handler kept it, to the parent. The answer of whichever took it last.
LRESULT SendNotify(CWnd* control, NMHDR* hdr, UINT code);
// The same from the widget of a control, whichever object speaks for it now.
LRESULT SendNotify(HWND hWnd, NMHDR* hdr, UINT code);
// Sends WM_COMMAND (`code`) to the parent, after the control's own reflected handler.
void SendCommandNotify(HWND hWnd, UINT code);
// WM_HSCROLL or WM_VSCROLL from a control to its parent.
void SendScroll(HWND hWnd, bool vertical, UINT code, int pos);

// Mouse events of an inner widget of a control (the viewport of a list or a
// tree, the bar of a tab control) arrive at the control as mouse messages in
// the control's client coordinates: a message its map takes without asking
// for the default is consumed; otherwise the widget handles the event and
// `after` (when set) runs once it has.
void ForwardMouse(QWidget* inner, QWidget* control, std::function<void(UINT message, POINT point)> after = {});
// Called by the DefWindowProc of the controls above for every message, so
// that a forwarded mouse message knows it reached the default handling.
void NoteDefault(UINT message);

// In-place label editing of the items of a tree or list (both item views):
// `begin` is asked once the editor exists (TVN_BEGINLABELEDIT...) and says
// whether the edit may go on; `end` receives the edited text, or null when the
// edit was cancelled; `text` gives the text the editor starts with. The editor
// is an "EDIT" window when that class is registered (LabelEditorOf).
struct LabelEditHooks {
    std::function<bool(const QModelIndex& index)> begin;
    std::function<void(const QModelIndex& index, const CString* text)> end;
    std::function<CString(const QModelIndex& index)> text;
    // (optional) Where the editor goes, in viewport coordinates, given the item's
    // cell: the label without its picture. Without it the editor covers the cell.
    std::function<QRect(const QModelIndex& index, const QRect& cell)> place;
};
void InstallLabelEditing(QTreeWidget* view, LabelEditHooks hooks);
// Whether a view had the focus before a press came: the focus a press gives
// arrives just ahead of the press itself. The view tells it each focus-in
// (`mouse`: given by a press) and each press (`focused`: it has the focus).
class PressFocus {
public:
    void FocusIn(bool mouse) { m_givenByPress = mouse; }
    void Press(bool focused) { m_hadFocus = focused && !m_givenByPress; m_givenByPress = false; }
    bool HadFocus() const { return m_hadFocus; }

private:
    bool m_givenByPress = false;
    bool m_hadFocus = false;
};
// Whether the delayed label edit a click on the selected item started may
// open now: only when the view had the focus before the click came (the click
// that gives it the focus edits nothing, as with the system's controls) and
// still has it, so that a window that took it meanwhile (one the click or a
// double-click opened) keeps it; an edit the program asked for (`asked`)
// always opens.
bool MayOpenDelayedLabelEdit(const QTreeWidget* view, bool asked, const PressFocus& press);
// Drops the hooks of a view going away: an editor closed by its destruction
// must not call back into the half-destroyed view.
void DetachLabelEditing(QTreeWidget* view);
HWND LabelEditorOf(QTreeWidget* view);
// Ends the open label edit of `view`, keeping the text or, with `cancel`, dropping it.
bool EndLabelEdit(QTreeWidget* view, bool cancel);

// Texts in messages are the program's bytes (Windows-1252).
inline CString TextFromBuffer(LPCTSTR text) { return CString::FromAnsi(text ? text : ""); }
// Copies `text` into a buffer of `size` bytes, cut to fit, with its terminating zero.
void CopyToBuffer(const CString& text, LPTSTR buffer, int size);
// The text a member function was given: literals of the source are UTF-8, as CString takes them.
inline CString TextArg(LPCTSTR text) { return text ? CString(text) : CString(); }

} // namespace ctl

// ---------------------------------------------------------------------------
// Tool bar control (CToolBar answers these messages; ControlBars.h).

// A button of the control: 20 bytes, as the saved button blocks hold them.
struct TBBUTTON {
    int iBitmap = 0;   // image index; the width of a separator (0: the usual gap)
    int idCommand = 0; // 0 for a plain separator
    BYTE fsState = 0;  // TBSTATE_
    BYTE fsStyle = 0;  // TBSTYLE_ (button part)
    BYTE bReserved[2] = {0, 0};
    DWORD dwData = 0;
    int iString = 0;
};
static_assert(sizeof(TBBUTTON) == 20, "saved button records are 20 bytes");
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;

inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
inline constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
inline constexpr BYTE TBSTATE_WRAP = 0x20;
inline constexpr BYTE TBSTATE_ELLIPSES = 0x40;
inline constexpr BYTE TBSTATE_MARKED = 0x80;

inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;
inline constexpr BYTE TBSTYLE_CHECK = 0x02;
inline constexpr BYTE TBSTYLE_GROUP = 0x04;
inline constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
inline constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
inline constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
inline constexpr BYTE TBSTYLE_NOPREFIX = 0x20;

// Common control styles of the tool bar window (its low word; the TBSTYLE_
// window styles are in ControlBars.h).
inline constexpr DWORD CCS_TOP = 0x01;
inline constexpr DWORD CCS_NOMOVEY = 0x02;
inline constexpr DWORD CCS_BOTTOM = 0x03;
inline constexpr DWORD CCS_NORESIZE = 0x04;
inline constexpr DWORD CCS_NOPARENTALIGN = 0x08;
inline constexpr DWORD CCS_ADJUSTABLE = 0x20;
inline constexpr DWORD CCS_NODIVIDER = 0x40;

inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;  // (id, enable)
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;   // (id, check)
inline constexpr UINT TB_PRESSBUTTON = WM_USER + 3;   // (id, press)
inline constexpr UINT TB_HIDEBUTTON = WM_USER + 4;    // (id, hide)
inline constexpr UINT TB_INDETERMINATE = WM_USER + 5; // (id, on)
inline constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
inline constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
inline constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
inline constexpr UINT TB_ISBUTTONHIDDEN = WM_USER + 12;
inline constexpr UINT TB_ISBUTTONINDETERMINATE = WM_USER + 13;
inline constexpr UINT TB_SETSTATE = WM_USER + 17; // (id, state)
inline constexpr UINT TB_GETSTATE = WM_USER + 18; // (id) -> state, -1 when none
inline constexpr UINT TB_ADDBUTTONS = WM_USER + 20;   // (count, TBBUTTON*)
inline constexpr UINT TB_INSERTBUTTON = WM_USER + 21; // (index, TBBUTTON*); index past the end appends
inline constexpr UINT TB_DELETEBUTTON = WM_USER + 22; // (index)
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;    // (index, TBBUTTON*)
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
inline constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25; // (id) -> index, -1 when none
inline constexpr UINT TB_CUSTOMIZE = WM_USER + 27;      // runs the customise dialog
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;    // (index, RECT*)
inline constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
inline constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31; // (0, MAKELONG(cx, cy))
inline constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32; // (0, MAKELONG(cx, cy))
inline constexpr UINT TB_AUTOSIZE = WM_USER + 33;
inline constexpr UINT TB_SETCMDID = WM_USER + 42;  // (index, id)
inline constexpr UINT TB_SETIMAGELIST = WM_USER + 48; // (0, HIMAGELIST) -> the previous one
inline constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
inline constexpr UINT TB_GETRECT = WM_USER + 51; // (id, RECT*)
inline constexpr UINT TB_GETBUTTONSIZE = WM_USER + 58; // -> MAKELONG(cx, cy)
inline constexpr UINT TB_GETHOTITEM = WM_USER + 71;

// Notifications of the tool bar (NMTOOLBAR), sent to its notify window after
// the bar's own reflected handlers.
inline constexpr UINT TBN_FIRST = 0U - 700U;
inline constexpr UINT TBN_GETBUTTONINFO = TBN_FIRST - 0;
inline constexpr UINT TBN_BEGINDRAG = TBN_FIRST - 1;
inline constexpr UINT TBN_ENDDRAG = TBN_FIRST - 2;
inline constexpr UINT TBN_BEGINADJUST = TBN_FIRST - 3;
inline constexpr UINT TBN_ENDADJUST = TBN_FIRST - 4;
inline constexpr UINT TBN_RESET = TBN_FIRST - 5;
inline constexpr UINT TBN_QUERYINSERT = TBN_FIRST - 6;
inline constexpr UINT TBN_QUERYDELETE = TBN_FIRST - 7;
inline constexpr UINT TBN_TOOLBARCHANGE = TBN_FIRST - 8;
inline constexpr UINT TBN_CUSTHELP = TBN_FIRST - 9;

struct NMTOOLBAR {
    NMHDR hdr;
    int iItem = 0; // an index, or the command of the button concerned
    TBBUTTON tbButton;
    int cchText = 0;       // size of pszText (TBN_GETBUTTONINFO)
    LPTSTR pszText = nullptr;
    RECT rcButton{};
};
using LPNMTOOLBAR = NMTOOLBAR*;
using TBNOTIFY = NMTOOLBAR;

// Tool tips: the text of a tool (a tool bar button: idFrom is its command)
// is asked with TTN_NEEDTEXT.
inline constexpr UINT TTN_FIRST = 0U - 520U;
inline constexpr UINT TTN_NEEDTEXTA = TTN_FIRST - 0;
inline constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTA;
inline constexpr UINT TTN_GETDISPINFO = TTN_NEEDTEXTA;
inline constexpr UINT TTN_SHOW = TTN_FIRST - 1;
inline constexpr UINT TTN_POP = TTN_FIRST - 2;
inline constexpr UINT TTN_NEEDTEXTW = TTN_FIRST - 10;
inline constexpr UINT TTF_IDISHWND = 0x0001;

// What a window's tool hit test (CWnd::OnToolHitTest) tells of the tool under
// the mouse: the window asked for its text (hwnd), the tool's id (a window
// handle with TTF_IDISHWND), and its text, or LPSTR_TEXTCALLBACK to ask hwnd
// for it with TTN_NEEDTEXTA.
struct TOOLINFO {
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    void* hinst = nullptr;
    LPTSTR lpszText = nullptr;
    LPARAM lParam = 0;
};

// An answer goes to lpszText (a text that lives on) or into szText (80
// characters with the terminator).
struct TOOLTIPTEXTA {
    NMHDR hdr;
    LPTSTR lpszText = nullptr;
    char szText[80] = {};
    void* hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
struct TOOLTIPTEXTW {
    NMHDR hdr;
    char16_t* lpszText = nullptr;
    char16_t szText[80] = {};
    void* hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
using TOOLTIPTEXT = TOOLTIPTEXTA;
using NMTTDISPINFO = TOOLTIPTEXTA;
// The tool a TTN_NEEDTEXTA or TTN_NEEDTEXTW request is about: its id, or the
// control id of the window it names (TTF_IDISHWND); 0 for another request.
UINT GetToolTipRequestId(const NMHDR* header);
// Answers such a request in its own text field, cut to 79 characters.
void SetToolTipRequestText(NMHDR* header, const CString& text);

// The customise dialog of the tool bar control: its template id and the ids of its controls.
inline constexpr UINT IDD_TOOLBAR_CUSTOMIZE = 0x7E10;
enum : UINT {
    IDC_TBC_AVAILABLE = 201, // list of the buttons that may be added
    IDC_TBC_CURRENT = 202,   // list of the bar's buttons
    IDC_TBC_ADD = 203,
    IDC_TBC_REMOVE = 204,
    IDC_TBC_MOVEUP = 205,
    IDC_TBC_MOVEDOWN = 206,
    IDC_TBC_RESET = 207,
    IDC_TBC_HELP = 208,
};

// The state of the modifier keys (GetKeyState) is platform/draw/KeyState.h.
// Keys as WM_KEYDOWN gives them.
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_DELETE = 0x2E;
// The keys that move editors and selections.
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
