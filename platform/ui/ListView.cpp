// The list view window class (SysListView32): its widget and its messages.
#include "platform/ui/ListViewInternal.h"

#include <QHeaderView>

#include <algorithm>

namespace {

// Moves a viewport rectangle by `offset` into client coordinates and makes its far edges
// exclusive. QRect::right() is left + width - 1, so x 10 with width 50 would end at 59, where a
// RECT needs 60.
RECT ToRect(QRect r, QPoint offset)
{
    r.translate(offset);
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

// ---------------------------------------------------------------------------
// The window class

QWidget* ctl::CreateListViewWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    using namespace listview;
    ListWidget* list = ListWidget::Create(cs, parent);
    Connect(list);
    return list;
}

// Answers one message on the widget behind `wnd`. wParam is mostly a row or column number and
// lParam a value or a pointer to a structure. At() gives null for a row that doesn't exist, which
// the cases turn into FALSE, 0 or -1. `handled` tells the caller whether the result counts or the
// message should go on to the base class.
LRESULT ctl::ListViewProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    using namespace listview;
    ListWidget* list = ListWidget::ForMessage(wnd, handled);
    if (!list)
        return 0;
    // Narrowed through the signed type so that a -1 sent as WPARAM arrives as -1. Cases whose
    // wParam is not an index ignore this value and read wParam themselves.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LVM_GETITEMCOUNT:
        return list->Count();
    case LVM_INSERTITEM:
        // A missing structure gives -1 because 0 would name the first row.
        return lParam ? list->Insert(*reinterpret_cast<const LVITEM*>(lParam)) : -1;
    case LVM_DELETEITEM:
        return list->Delete(index);
    case LVM_DELETEALLITEMS:
        return list->DeleteAll();
    case LVM_SETITEMCOUNT:
        // The list always holds its items itself (no LVS_OWNERDATA): the count only reserves room.
        return TRUE;
    // Fills only the fields named in the mask. iSubItem selects the text alone; image, data, state
    // and indent are those of the whole row.
    case LVM_GETITEM: {
        auto* lv = reinterpret_cast<LVITEM*>(lParam);
        ListItem* item = lv ? list->At(lv->iItem) : nullptr;
        if (!item)
            return FALSE;
        if (lv->mask & LVIF_TEXT)
            ctl::CopyToBuffer(list->TextOf(item, lv->iSubItem), lv->pszText, lv->cchTextMax);
        if (lv->mask & LVIF_IMAGE)
            lv->iImage = item->image;
        if (lv->mask & LVIF_PARAM)
            lv->lParam = item->param;
        // Only the bits the caller asks for in stateMask come back, so a stateMask of 0 always
        // reads as state 0.
        if (lv->mask & LVIF_STATE)
            lv->state = list->FullState(item) & lv->stateMask;
        if (lv->mask & LVIF_INDENT)
            lv->iIndent = item->indent;
        return TRUE;
    }
    case LVM_SETITEM: {
        auto* lv = reinterpret_cast<const LVITEM*>(lParam);
        ListItem* item = lv ? list->At(lv->iItem) : nullptr;
        if (!item || lv->iSubItem < 0)
            return FALSE;
        list->ApplyItem(item, *lv);
        // State belongs to the row and not to a cell, so it is changed only through subitem 0. It
        // goes through SetState separately from the other fields.
        if ((lv->mask & LVIF_STATE) && lv->iSubItem == 0)
            list->SetState(item, lv->state, lv->stateMask);
        return TRUE;
    }
    // The row comes from wParam here; lv->iItem is not read, and callers such as GetItemText leave
    // it unset.
    case LVM_GETITEMTEXT: {
        auto* lv = reinterpret_cast<LVITEM*>(lParam);
        ListItem* item = lv ? list->At(index) : nullptr;
        if (!item) {
            // Leaves an empty string for a missing row, so the caller doesn't read what was in the
            // buffer before.
            if (lv && lv->pszText && lv->cchTextMax > 0)
                lv->pszText[0] = '\0';
            return 0;
        }
        const CString text = list->TextOf(item, lv->iSubItem);
        ctl::CopyToBuffer(text, lv->pszText, lv->cchTextMax);
        // Reports what fits without the terminator: 300 characters into a buffer of 256 gives 255.
        // CListCtrl::GetItemText takes this full count as the sign to retry with more room. The
        // inner max keeps a size of 0 from giving -1.
        return std::min(text.GetLength(), std::max(0, lv->cchTextMax - 1));
    }
    case LVM_SETITEMTEXT: {
        auto* lv = reinterpret_cast<const LVITEM*>(lParam);
        ListItem* item = lv ? list->At(index) : nullptr;
        if (!item || lv->iSubItem < 0)
            return FALSE;
        // A fresh structure with LVIF_TEXT alone, since the mask of the caller's structure has no
        // meaning for this message and may not be set. The item's other fields stay untouched.
        LVITEM text;
        text.mask = LVIF_TEXT;
        text.iSubItem = lv->iSubItem;
        text.pszText = lv->pszText;
        list->ApplyItem(item, text);
        return TRUE;
    }
    case LVM_GETITEMSTATE: {
        ListItem* item = list->At(index);
        return item ? static_cast<LRESULT>(list->FullState(item) & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_SETITEMSTATE: {
        auto* lv = reinterpret_cast<const LVITEM*>(lParam);
        if (!lv)
            return FALSE;
        // Row -1 addresses all items. SetState stands to the left of && so that it runs for each
        // item even after one has failed; the other way round, the first failure would stop the
        // rest from changing.
        if (index == -1) {
            bool ok = true;
            for (int i = 0; i < list->Count(); ++i)
                ok = list->SetState(list->At(i), lv->state, lv->stateMask) && ok;
            return ok;
        }
        ListItem* item = list->At(index);
        return item ? list->SetState(item, lv->state, lv->stateMask) : FALSE;
    }
    case LVM_GETNEXTITEM: {
        const UINT flags = static_cast<UINT>(LOWORD(static_cast<DWORD>(lParam)));
        const int count = list->Count();
        // ABOVE and BELOW look at the direct neighbour only and answer before any state flag is
        // considered. From row 0, ABOVE gives -1.
        if (flags & (LVNI_ABOVE | LVNI_BELOW)) {
            const int next = index + ((flags & LVNI_ABOVE) ? -1 : 1);
            return next >= 0 && next < count ? next : -1;
        }
        // Collects the states an item must have together. With no state flag it stays 0, which
        // matches any item, so the search simply returns the next row.
        UINT want = 0;
        if (flags & LVNI_SELECTED) want |= LVIS_SELECTED;
        if (flags & LVNI_FOCUSED) want |= LVIS_FOCUSED;
        if (flags & LVNI_CUT) want |= LVIS_CUT;
        if (flags & LVNI_DROPHILITED) want |= LVIS_DROPHILITED;
        // `index` itself is excluded: -1 begins at row 0 and 3 begins at row 4. The max covers
        // lower negative numbers.
        for (int i = std::max(index + 1, 0); i < count; ++i)
            if ((list->FullState(list->At(i)) & want) == want)
                return i;
        return -1;
    }
    // Counted afresh on each call by walking all items, so the cost grows with the list.
    case LVM_GETSELECTEDCOUNT: {
        int n = 0;
        for (int i = 0; i < list->Count(); ++i)
            n += list->At(i)->isSelected() ? 1 : 0;
        return n;
    }
    case LVM_GETSELECTIONMARK:
        return list->selectionMark;
    case LVM_SETSELECTIONMARK: {
        const int previous = list->selectionMark;
        list->selectionMark = static_cast<int>(lParam);
        return previous;
    }
    case LVM_FINDITEM: {
        auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
        if (!find)
            return -1;
        const int count = list->Count();
        // psz is read only when a text flag is set, so a search by item data can leave it unset.
        const CString wanted = (find->flags & (LVFI_STRING | LVFI_PARTIAL)) ? ctl::TextFromBuffer(find->psz) : CString();
        // LVFI_PARAM wins over the text flags. Otherwise the label is compared without regard to
        // case, as a prefix with LVFI_PARTIAL and as a whole without it.
        auto match = [&](int i) {
            ListItem* item = list->At(i);
            if (find->flags & LVFI_PARAM)
                return item->param == find->lParam;
            const CString text = list->TextOf(item, 0);
            if (find->flags & LVFI_PARTIAL)
                return ctl::StartsWithNoCase(text, wanted);
            return text.CompareNoCase(wanted) == 0;
        };
        // The starting row is skipped, so passing the last hit continues the search behind it.
        const int first = index < 0 ? 0 : index + 1;
        for (int i = first; i < count; ++i)
            if (match(i))
                return i;
        // Wrapping covers the rows the first loop left out, the starting row last: with 5 rows and
        // start 3 the order is 4, 0, 1, 2, 3. The min keeps a start beyond the end from running
        // past the last row.
        if (find->flags & LVFI_WRAP)
            for (int i = 0; i < std::min(first, count); ++i)
                if (match(i))
                    return i;
        return -1;
    }
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        ListItem* item = list->At(index);
        if (!rect || !item)
            return FALSE;
        // Both inputs are taken out of the rectangle before it is overwritten with the result.
        // `top` is a column only for LVM_GETSUBITEMRECT; for LVM_GETITEMRECT it is ignored.
        const int code = rect->left;
        const int sub = message == LVM_GETSUBITEMRECT ? rect->top : 0;
        QRect r;
        // Outside the report view an item has no cells, so a subitem above 0 has no rectangle.
        if (list->view != LVS_REPORT) {
            if (sub > 0)
                return FALSE;
            const auto parts = list->Geometry(index);
            r = code == LVIR_ICON ? parts.icon : code == LVIR_LABEL ? parts.label : code == LVIR_SELECTBOUNDS ? parts.Hot() : parts.bounds;
        } else if (message == LVM_GETSUBITEMRECT && sub > 0) {
            r = list->CellRect(item, sub);
            // A subitem has no icon area, which is reported as a strip of width 0 at the left edge
            // of its cell.
            if (code == LVIR_ICON)
                r.setWidth(0);
        } else if (code == LVIR_LABEL) {
            r = list->LabelRect(item);
        } else if (code == LVIR_ICON) {
            // Called for its last argument, the icon's rectangle; the label rectangle it returns
            // is dropped.
            list->LabelRect(item, nullptr, &r);
        } else {
            // The remaining codes all mean the full row, and so does subitem 0 of
            // LVM_GETSUBITEMRECT with such a code.
            r = list->RowRect(item);
        }
        // isValid() is also false for a width of 0, so the second test lets the zero-width icon
        // strip through as a real answer.
        if (!r.isValid() && r.width() != 0)
            return FALSE;
        *rect = ToRect(r, list->ClientOffset());
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        UINT flags = 0;
        int column = 0;
        // The point arrives in client coordinates and Hit works in the viewport's, so the offset
        // is subtracted here, where ToRect adds it.
        info->iItem = list->Hit(QPoint(info->pt.x, info->pt.y) - list->ClientOffset(), flags, &column);
        info->flags = flags;
        // Only LVM_SUBITEMHITTEST reports the column; a plain hit test sets 0 so that no old value
        // stays in the structure.
        info->iSubItem = message == LVM_SUBITEMHITTEST ? column : 0;
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE: {
        ListItem* item = list->At(index);
        if (!item)
            return FALSE;
        list->scrollTo(list->indexFromItem(item)); // the view's own scrolling (the tree's skips it)
        return TRUE;
    }
    case LVM_SCROLL: {
        // The distance is added to the current position, and the scroll bar itself keeps the sum
        // within its range.
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->value() + static_cast<int>(static_cast<INT_PTR>(wParam)));
        const int dy = static_cast<int>(lParam);
        if (list->view != LVS_REPORT) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + dy);
        } else if (dy != 0) {
            // In the report view the vertical bar counts rows, so pixels are converted: with rows
            // 20 high, 50 moves 2 rows. A distance below one row, such as -5, still moves one row
            // in its direction. The max avoids dividing by a height of 0.
            const int rows = dy / std::max(1, list->RowHeight());
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + (rows != 0 ? rows : (dy > 0 ? 1 : -1)));
        }
        return TRUE;
    }
    case LVM_ARRANGE:
        list->Arrange();
        return TRUE;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        // Whatever rows were named, the whole viewport is marked for repainting. update() only
        // schedules it, so several calls in a row are merged into one paint.
        list->viewport()->update();
        return TRUE;
    case LVM_GETITEMPOSITION: {
        auto* point = reinterpret_cast<POINT*>(lParam);
        ListItem* item = list->At(index);
        if (!point || !item)
            return FALSE;
        const QRect r = list->view == LVS_REPORT ? list->RowRect(item) : list->Geometry(index).bounds;
        const QPoint p = r.topLeft() + list->ClientOffset();
        *point = POINT{p.x(), p.y()};
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
        ListItem* item = list->At(index);
        POINT p;
        if (message == LVM_SETITEMPOSITION32) {
            if (!lParam)
                return FALSE;
            p = *reinterpret_cast<const POINT*>(lParam);
        } else {
            // The older message packs two signed 16-bit coordinates. The cast to SHORT keeps
            // positions left of or above the client area: 0xFFF6 is read as -10.
            p = POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))), static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)))};
        }
        return item && list->MoveItem(item, QPoint(p.x, p.y) - list->ClientOffset());
    }
    case LVM_GETTOPINDEX:
        return list->TopIndex();
    case LVM_GETCOUNTPERPAGE:
        return list->CountPerPage();
    case LVM_GETSTRINGWIDTH:
        // The width of the text alone in the list's present font, without cell margins.
        return list->fontMetrics().horizontalAdvance(ToQt(ctl::TextFromBuffer(reinterpret_cast<LPCTSTR>(lParam))));
    case LVM_EDITLABEL:
        return reinterpret_cast<LRESULT>(list->EditLabel(index));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(ctl::LabelEditorOf(list));
    case LVM_INSERTCOLUMN:
        return lParam ? list->InsertColumn(index, *reinterpret_cast<const LVCOLUMN*>(lParam)) : -1;
    case LVM_DELETECOLUMN:
        return list->DeleteColumn(index);
    case LVM_GETCOLUMN: {
        auto* info = reinterpret_cast<LVCOLUMN*>(lParam);
        if (!info || index < 0 || index >= static_cast<int>(list->columns.size()))
            return FALSE;
        // `index` is the column's number and doesn't change when its place on screen does. Width
        // and order are asked from the header, which knows what is shown; the other fields come
        // from the stored column.
        const Column& c = list->columns[static_cast<size_t>(index)];
        if (info->mask & LVCF_FMT)
            info->fmt = c.fmt;
        if (info->mask & LVCF_WIDTH)
            info->cx = list->header()->sectionSize(index);
        if (info->mask & LVCF_TEXT)
            ctl::CopyToBuffer(c.text, info->pszText, info->cchTextMax);
        if (info->mask & LVCF_SUBITEM)
            info->iSubItem = c.subItem;
        if (info->mask & LVCF_IMAGE)
            info->iImage = c.image;
        if (info->mask & LVCF_ORDER)
            info->iOrder = list->header()->visualIndex(index);
        return TRUE;
    }
    case LVM_SETCOLUMN: {
        auto* info = reinterpret_cast<const LVCOLUMN*>(lParam);
        if (!info || index < 0 || index >= static_cast<int>(list->columns.size()))
            return FALSE;
        Column& c = list->columns[static_cast<size_t>(index)];
        if (info->mask & LVCF_FMT)
            c.fmt = info->fmt;
        if (info->mask & LVCF_WIDTH)
            c.width = std::max(0, info->cx);
        if (info->mask & LVCF_TEXT)
            c.text = ctl::TextFromBuffer(info->pszText);
        if (info->mask & LVCF_SUBITEM)
            c.subItem = info->iSubItem;
        if (info->mask & LVCF_IMAGE)
            c.image = info->iImage;
        // Runs once after all given fields are stored, so the header takes them over together.
        list->ApplyColumns();
        // moveSection works with places on screen, so the column's present place has to be looked
        // up first; iOrder is the place it goes to.
        if (info->mask & LVCF_ORDER)
            list->header()->moveSection(list->header()->visualIndex(index), info->iOrder);
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < static_cast<int>(list->columns.size()) ? list->header()->sectionSize(index) : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (index < 0 || index >= static_cast<int>(list->columns.size()))
            return FALSE;
        // Read back as signed, so that 0xFFFF becomes -1, the value of LVSCW_AUTOSIZE, and not
        // 65535.
        int width = static_cast<int>(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))));
        if (width == LVSCW_AUTOSIZE) {
            width = list->AutoWidth(index, false);
        } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
            width = list->AutoWidth(index, true);
            // The last column also takes the space left over: in a viewport 500 wide whose other
            // columns use 320, it becomes at least 180. The loop adds all columns before it by
            // number.
            if (index == static_cast<int>(list->columns.size()) - 1) {
                int others = 0;
                for (int c = 0; c < index; ++c)
                    others += list->header()->sectionSize(c);
                width = std::max(width, list->viewport()->width() - others);
            }
        }
        // The width is stored first because ApplyColumns works from the stored columns. A negative
        // width that is no LVSCW_ code becomes 0.
        list->columns[static_cast<size_t>(index)].width = std::max(0, width);
        list->ApplyColumns();
        return TRUE;
    }
    case LVM_GETCOLUMNORDERARRAY:
    case LVM_SETCOLUMNORDERARRAY: {
        auto* order = reinterpret_cast<int*>(lParam);
        // Limits the count to the existing columns, so neither the caller's array nor the header
        // is used beyond them. A negative count leaves both loops with nothing to do.
        const int count = std::min(index, static_cast<int>(list->columns.size()));
        if (!order)
            return FALSE;
        if (message == LVM_GETCOLUMNORDERARRAY) {
            // Entry v receives the number of the column shown at place v, counted from the left.
            for (int v = 0; v < count; ++v)
                order[v] = list->header()->logicalIndex(v);
        } else {
            // Places are settled from left to right, and a move to place v leaves the ones before
            // it alone. For the order 2, 1, 0 the columns go from 0 1 2 to 2 0 1 and then to 2 1
            // 0. visualIndex must be asked again in each round, since every move shifts other
            // columns.
            for (int v = 0; v < count; ++v)
                list->header()->moveSection(list->header()->visualIndex(order[v]), v);
        }
        return TRUE;
    }
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(list->header());
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(list->exStyle);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD previous = list->exStyle;
        // wParam is the mask of bits to change. 0 stands for all of them, which is how
        // CListCtrl::SetExtendedStyle replaces the whole style.
        list->SetExStyle(wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF, static_cast<DWORD>(lParam));
        return static_cast<LRESULT>(previous);
    }
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
        auto fn = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!fn)
            return FALSE;
        const LPARAM data = static_cast<LPARAM>(wParam);
        // Label editing is ended before the rows change places under the editor.
        ctl::EndLabelEdit(list, false);
        // The two messages differ only in what the callback gets: the items' data here, their
        // sortIndex in the extended form. Both pass the caller's value as the third argument.
        if (message == LVM_SORTITEMS)
            list->Sort([fn, data](const ListItem& a, const ListItem& b) { return fn(a.param, b.param, data); });
        else
            list->Sort([fn, data](const ListItem& a, const ListItem& b) { return fn(a.sortIndex, b.sortIndex, data); });
        return TRUE;
    }
    case LVM_GETIMAGELIST:
        return list->ImageList(wParam);
    case LVM_SETIMAGELIST: {
        const LRESULT previous = list->SetImageList(wParam, lParam);
        // Called once the new list is in place, and the list that was set before is returned
        // afterwards.
        list->ImagesChanged();
        return previous;
    }
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(list->bkColor);
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(list->textColor);
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(list->textBkColor);
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR: {
        const auto color = static_cast<COLORREF>(lParam);
        if (message == LVM_SETBKCOLOR) {
            list->bkColor = color;
            QPalette palette = list->palette();
            // CLR_NONE is no paintable colour, so the palette then falls back to the style's
            // standard background. bkColor still keeps CLR_NONE, and LVM_GETBKCOLOR returns it as
            // set.
            palette.setColor(QPalette::Base, color == CLR_NONE ? list->style()->standardPalette().color(QPalette::Base) : ToQColor(color));
            list->setPalette(palette);
        } else if (message == LVM_SETTEXTCOLOR) {
            list->textColor = color;
        } else {
            list->textBkColor = color;
        }
        // The text colours are merely stored above, so the repaint is what brings them to the
        // screen.
        list->viewport()->update();
        return TRUE;
    }
    case WM_DESTROY:
        list->DeleteAll();
        // The items are removed here, but the message is passed on so that CWnd can do its own
        // part of the destruction.
        handled = false;
        return 0;
    default:
        // Tells DefWindowProc to ignore the 0 below and give the message to the base class.
        handled = false;
        return 0;
    }
}
