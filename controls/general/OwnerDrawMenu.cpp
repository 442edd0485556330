/*
 * Draws menu items from text records that the menu object owns. Appending or modifying an item
 * gives the system the record's address as item data, and MeasureItem and DrawItem get it back
 * through itemData, while m_items keeps the records alive. LoadMenu builds a tree of such menus
 * from a template, aligns their accelerators and hands the top bar back to the system. A
 * process-wide list of pop-up handles answers IsRegisteredMenu. RebuildFromMenu matches the
 * records to the menu's present items again, and FindMnemonic calls it when the counts differ.
 */
#include "controls/general/OwnerDrawMenu.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>

namespace {

// Every pop-up that an owner-drawn menu created or adopted; a handle may be
// there more than once. Never destroyed: menus held by static objects may die after it.
std::vector<HMENU>& Registered()
{
    static auto* registered = new std::vector<HMENU>;
    return *registered;
}

// Erases every entry equal to the handle, because the same pop-up can be registered repeatedly; a
// handle not in the list changes nothing.
void Unregister(HMENU menu)
{
    auto& registered = Registered();
    registered.erase(std::remove(registered.begin(), registered.end(), menu), registered.end());
}

// A screen DC of the main window with the menu font selected.
class MenuFontDC {
public:
    MenuFontDC() : m_dc(AfxGetMainWnd())
    {
        NONCLIENTMETRICS metrics;
        // When the metrics or the font cannot be had, m_old stays null and texts are measured in
        // the font the DC already has.
        if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) &&
            m_font.CreateFontIndirect(&metrics.lfMenuFont))
            m_old = m_dc.SelectObject(&m_font);
    }
    ~MenuFontDC()
    {
        // The font has to leave the DC here, before the members are destroyed: GDI does not delete
        // a font that is still selected.
        if (m_old)
            m_dc.SelectObject(m_old);
    }
    int Width(const CString& text) const { return m_dc.GetTextExtent(text).cx; }

private:
    CClientDC m_dc;
    CFont m_font;
    CFont* m_old = nullptr;
};

// The check mark, set pixel by pixel from the cell's origin.
constexpr POINT kTick[] = {{0, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 4}, {1, 5}, {2, 4}, {2, 5}, {2, 6}, {3, 3}, {3, 4},
                           {3, 5}, {4, 2}, {4, 3}, {4, 4}, {5, 1}, {5, 2}, {5, 3}, {6, 0}, {6, 1}, {6, 2}};

// The text of a character as the menu texts hold it (UTF-8).
CString CharText(UINT ch)
{
    // The lead byte carries the top bits and each following byte six more: 0xE9 gives 0xC3 (0xC0 |
    // 3) and 0xA9 (0x80 | 0x29).
    std::string utf8;
    if (ch < 0x80) {
        utf8 += static_cast<char>(ch);
    } else if (ch < 0x800) {
        utf8 += static_cast<char>(0xC0 | (ch >> 6));
        utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (ch >> 12));
        utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return CString(utf8.c_str());
}

} // namespace

COwnerDrawMenu::COwnerDrawMenu() = default;

// Releases the sub-menus and records along with the menu handle, so an owner need not call
// DestroyMenu first.
COwnerDrawMenu::~COwnerDrawMenu() { DestroyMenu(); }

BOOL COwnerDrawMenu::IsRegisteredMenu(HMENU menu)
{
    const auto& registered = Registered();
    return menu && std::find(registered.begin(), registered.end(), menu) != registered.end();
}

BOOL COwnerDrawMenu::LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCE(id)); }

// Takes integer resource identifiers only; a null or a real string name fails before any menu is
// created.
BOOL COwnerDrawMenu::LoadMenu(LPCTSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return FALSE;
    const MenuTemplate* resource = AfxFindMenuTemplate(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
    if (!resource || !CreateMenu())
        return FALSE;

    // Each level is aligned once its last item is in, innermost first.
    struct Builder {
        // Fills one level and recurses into pop-ups. A sub-menu is complete before it is appended
        // to its parent, and an item that cannot be added is skipped without stopping the rest.
        static void Fill(COwnerDrawMenu& menu, const std::vector<MenuTemplateItem>& items)
        {
            for (const MenuTemplateItem& t : items) {
                if (t.flags & MF_POPUP) {
                    auto sub = std::make_unique<COwnerDrawMenu>();
                    if (!sub->CreatePopupMenu())
                        continue;
                    const HMENU handle = sub->GetSafeHmenu();
                    Fill(*sub, t.items);
                    // A successful append has just added an m_subMenus entry with the handle but
                    // no object, so back() is the entry that takes ownership. If the append fails,
                    // `sub` goes out of scope and destroys its menu.
                    if (menu.AppendOwnerDrawItem(t.text, t.flags, reinterpret_cast<UINT_PTR>(handle)))
                        menu.m_subMenus.back().menu = std::move(sub);
                } else {
                    menu.AppendOwnerDrawItem(t.text, t.flags, (t.flags & MF_SEPARATOR) ? 0 : t.id);
                }
            }
            menu.AlignAccelerators();
        }
    };
    Builder::Fill(*this, resource->items);

    // Only the items of the sub-menus stay owner-drawn: the bar is the system's.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const COwnerDrawMenuData& item = *m_items[i];
        const UINT position = static_cast<UINT>(i);
        if (item.flags & MF_POPUP)
            ModifyMenu(position, MF_BYPOSITION | MF_POPUP, item.id, item.text);
        else if (item.id == 0)
            ModifyMenu(position, MF_BYPOSITION | MF_SEPARATOR);
        else
            ModifyMenu(position, MF_BYPOSITION | MF_STRING, item.id, item.text);
    }
    return TRUE;
}

// Sub-menus go before their parent, last one first; resetting an entry runs that menu's own
// DestroyMenu. An entry without an object only has its handle unregistered here.
BOOL COwnerDrawMenu::DestroyMenu()
{
    Unregister(GetSafeHmenu());
    for (auto it = m_subMenus.rbegin(); it != m_subMenus.rend(); ++it) {
        Unregister(it->handle);
        it->menu.reset();
    }
    m_subMenus.clear();
    m_items.clear();
    return CMenu::DestroyMenu();
}

// Adds an item at the end together with its record. For a pop-up, `id` is the menu handle; an id
// of 0 makes a separator whatever the other flags say. Without a menu handle, or when the system
// refuses the item, nothing is kept.
BOOL COwnerDrawMenu::AppendOwnerDrawItem(const CString& text, UINT flags, UINT_PTR id)
{
    if (!GetSafeHmenu())
        return FALSE;
    auto record = std::make_unique<COwnerDrawMenuData>();
    record->text = text;
    record->id = id;
    if (id == 0)
        flags = MF_OWNERDRAW | MF_SEPARATOR | (flags & MF_BYPOSITION);
    else
        flags |= MF_OWNERDRAW;
    record->flags = flags;
    // The system stores the record's address, not its text. Records are held by unique_ptr, so
    // growth of m_items moves the pointers but leaves this address valid.
    if (!AppendMenu(flags, id, reinterpret_cast<LPCTSTR>(record.get())))
        return FALSE;
    if (flags & MF_POPUP) {
        const auto handle = reinterpret_cast<HMENU>(id);
        Registered().push_back(handle);
        m_subMenus.push_back(SubMenu{handle, nullptr});
    }
    m_items.push_back(std::move(record));
    return TRUE;
}

// Points an existing item at a newly made record. The caller owns the returned record and must
// keep it as long as the menu item refers to it; on failure the record is freed and null is
// returned.
COwnerDrawMenuData* COwnerDrawMenu::ModifyToNewRecord(UINT position, UINT flags, UINT_PTR id, const CString& text)
{
    auto record = std::make_unique<COwnerDrawMenuData>();
    record->text = text;
    record->flags = flags | MF_OWNERDRAW;
    record->id = id;
    if (!ModifyToRecord(position, record.get()))
        return nullptr;
    // A pop-up made owner-drawn here is adopted: its handle is registered.
    if (flags & MF_POPUP)
        Registered().push_back(reinterpret_cast<HMENU>(id));
    return record.release();
}

BOOL COwnerDrawMenu::ModifyToRecord(UINT position, COwnerDrawMenuData* record)
{
    return ModifyMenu(position, record->flags | MF_OWNERDRAW | MF_BYPOSITION, record->id,
                      reinterpret_cast<LPCTSTR>(record));
}

BOOL COwnerDrawMenu::ModifyOwnerDrawItem(UINT position, UINT flags, UINT_PTR id, const CString& text)
{
    // The menu item already refers to the new record when the assignment below frees the old one,
    // so that order must stay. A position beyond the records appends instead.
    std::unique_ptr<COwnerDrawMenuData> record(ModifyToNewRecord(position, flags, id, text));
    if (!record)
        return FALSE;
    if (position < m_items.size())
        m_items[position] = std::move(record);
    else
        m_items.push_back(std::move(record));
    return TRUE;
}

// Pads each label that has an accelerator with blanks up to a common width, so that MeasureItem,
// which measures the whole text, leaves room for both columns. With labels of 24 and 42 pixels and
// a blank of 6, the width is 48: the first gets four blanks, the second one. Labels without a tab
// count towards the width but are not padded. A further run measures the padded labels and adds
// another blank, so it belongs after the last item.
void COwnerDrawMenu::AlignAccelerators()
{
    const MenuFontDC dc;
    int widest = 0;
    for (const auto& item : m_items) {
        const int tab = item->text.Find('\t');
        widest = std::max(widest, dc.Width((tab < 0 ? item->text : item->text.Left(tab)) + " "));
    }
    for (const auto& item : m_items) {
        const int tab = item->text.Find('\t');
        if (tab < 0)
            continue;
        CString label = item->text.Left(tab);
        for (int width = dc.Width(label); width < widest;) {
            label += " ";
            const int wider = dc.Width(label);
            if (wider <= width)
                break; // a font without a width for the blank: nothing to pad with
            width = wider;
        }
        // The menu needs no update, because its item data is the address of this same record.
        item->text = label + item->text.Mid(tab);
    }
}

void COwnerDrawMenu::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    const auto* item = reinterpret_cast<const COwnerDrawMenuData*>(measure->itemData);
    const int barHeight = GetSystemMetrics(SM_CYMENU);
    // An item without a record is measured like a separator: half a bar height, so 10 pixels when
    // SM_CYMENU is 20.
    if (!item || (item->flags & MF_SEPARATOR)) {
        measure->itemWidth = 0;
        measure->itemHeight = static_cast<UINT>(barHeight / 2);
        return;
    }
    const MenuFontDC dc;
    // Room for the text and a check column on both sides: a 100 pixel text with a check width of
    // 13 gives 127.
    measure->itemWidth = static_cast<UINT>(dc.Width(item->text) + 2 * m_nCheckWidth + 1);
    measure->itemHeight = static_cast<UINT>(std::max(barHeight, m_nCheckHeight + 4));
}

void COwnerDrawMenu::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    const auto* item = reinterpret_cast<const COwnerDrawMenuData*>(draw->itemData);
    if (!dc || !item)
        return;
    CRect r(draw->rcItem);
    if (item->flags & MF_SEPARATOR) {
        CRect line = r;
        line.top += r.Height() / 2;
        dc->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const bool checked = (draw->itemState & ODS_CHECKED) != 0;
    const bool grayed = (draw->itemState & ODS_GRAYED) != 0;
    const COLORREF menuColour = GetSysColor(COLOR_MENU);
    COLORREF textColour = GetSysColor(COLOR_MENUTEXT);

    if (selected) {
        CRect fill = r;
        if (checked)
            fill.left += m_nCheckWidth + 5; // the check column keeps the menu colour
        dc->FillSolidRect(&fill, GetSysColor(COLOR_HIGHLIGHT));
        textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        dc->FillSolidRect(&r, menuColour);
        CBrush frame(menuColour);
        dc->FrameRect(&r, &frame);
    }

    // Centres the check cell vertically. With a line height of 20 and a check height of 13, dy is
    // 1 and the cell runs from 3 to 16 below the top.
    const int dy = std::max(0, (r.Height() - m_nCheckHeight - 4) / 2);
    if (checked) {
        CRect cell(r.left + 1, r.top + dy + 2, r.left + m_nCheckWidth + 1, r.top + dy + m_nCheckHeight + 2);
        dc->FillSolidRect(&cell, selected ? menuColour : GetSysColor(COLOR_3DLIGHT));
        dc->DrawEdge(&cell, BDR_SUNKENOUTER, BF_RECT);
        const COLORREF mark = GetSysColor(COLOR_MENUTEXT);
        if (item->flags & MFT_RADIOCHECK) {
            // A radio item's own checked mark: a round dot instead of the tick.
            CBrush brush(mark);
            CPen pen(PS_SOLID, 1, mark);
            CBrush* oldBrush = dc->SelectObject(&brush);
            CPen* oldPen = dc->SelectObject(&pen);
            dc->Ellipse(cell.left + 5, cell.top + 4, cell.left + 11, cell.top + 10);
            // Both old objects go back before the local pen and brush are destroyed, since a
            // selected GDI object cannot be deleted.
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
        } else {
            for (const POINT& p : kTick)
                dc->SetPixel(cell.left + 4 + p.x, cell.top + 4 + p.y, mark);
        }
    }

    CRect area(r.left + m_nCheckWidth + 9, r.top - 1, r.right, r.bottom - 1);
    const int tab = item->text.Find('\t');
    const CString label = tab < 0 ? item->text : item->text.Left(tab);
    // The label ends at the first tab and the accelerator starts after the last one, so
    // "Open\tCtrl+O" is drawn as "Open" on the left and "Ctrl+O" on the right.
    const CString accelerator = tab < 0 ? CString() : item->text.Mid(item->text.ReverseFind('\t') + 1);
    if (tab >= 0)
        area.right -= m_nCheckWidth;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->GetTextColor();
    // Takes the rectangle by value, so the shifted copy for the embossed look does not disturb
    // `area`.
    auto drawTexts = [&](CRect at, COLORREF colour) {
        dc->SetTextColor(colour);
        dc->DrawText(label, &at, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (tab >= 0)
            dc->DrawText(accelerator, &at, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    };
    if (!grayed) {
        drawTexts(area, textColour);
    } else if (selected) {
        // On the highlight a grayed item is drawn once in the menu colour, without the embossed
        // copy.
        drawTexts(area, menuColour);
    } else {
        // Embossed: a light copy one pixel right and down under the gray text.
        CRect light = area;
        light.OffsetRect(1, 1);
        drawTexts(light, GetSysColor(COLOR_BTNHIGHLIGHT));
        drawTexts(area, GetSysColor(COLOR_GRAYTEXT));
    }
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}

// Brings m_items into line with the menu as it is now. Each position takes an unused record with
// the same id, or gets a new one; records that no position claims are freed at the end.
void COwnerDrawMenu::RebuildFromMenu()
{
    if (!GetSafeHmenu())
        return;
    for (const auto& item : m_items)
        item->reused = FALSE;
    // Marking a record as taken lets duplicates pair up in order: separators all have id 0, so the
    // second separator takes the second such record.
    auto takeUnmarked = [this](UINT_PTR id) -> COwnerDrawMenuData* {
        for (const auto& item : m_items)
            if (!item->reused && item->id == id) {
                item->reused = TRUE;
                return item.get();
            }
        return nullptr;
    };

    // `used` only points at records in position order; ownership stays in m_items or `made` until
    // the final collection.
    std::vector<COwnerDrawMenuData*> used;
    std::vector<std::unique_ptr<COwnerDrawMenuData>> made;
    const int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        const UINT position = static_cast<UINT>(i);
        const UINT state = GetMenuState(position, MF_BYPOSITION);
        CString text;
        GetMenuString(position, text, MF_BYPOSITION);
        COwnerDrawMenuData* record = nullptr;
        // Pop-ups must be tested first. For them GetMenuState puts the item count in the high
        // byte, so a pop-up of 8 items gives 0x0810, whose 0x0800 bit would pass for MF_SEPARATOR.
        if (state & MF_POPUP) {
            const auto handle = reinterpret_cast<UINT_PTR>(GetSubMenu(i)->GetSafeHmenu());
            record = takeUnmarked(handle);
            if (record) {
                // An empty string, as owner-drawn items can give, leaves the record's own text in
                // place.
                if (!text.IsEmpty())
                    record->text = text;
            } else {
                // The mask removes the item count from the high byte, so it is not stored as
                // flags: 0x0510 becomes 0x0010.
                record = ModifyToNewRecord(position, (state & ~0xFF00u) | MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP,
                                           handle, text);
                made.emplace_back(record);
            }
        } else if (state & MF_SEPARATOR) {
            record = takeUnmarked(0);
            if (record) {
                ModifyToRecord(position, record);
            } else {
                record = ModifyToNewRecord(position, MF_BYPOSITION | MF_OWNERDRAW | MF_SEPARATOR, 0, CString());
                made.emplace_back(record);
            }
        } else {
            const UINT id = GetMenuItemID(i);
            record = takeUnmarked(id);
            if (record) {
                // The record takes over the item's present state, such as checked or grayed,
                // before it is written back to the menu.
                record->flags = state | MF_OWNERDRAW | MF_BYPOSITION;
                if (!text.IsEmpty())
                    record->text = text;
                ModifyToRecord(position, record);
            } else {
                record = ModifyToNewRecord(position, state | MF_OWNERDRAW | MF_BYPOSITION, id, text);
                made.emplace_back(record);
            }
        }
        // An item whose modification failed has no record and is left out of the new list.
        if (record)
            used.push_back(record);
    }

    // The records used, in position order, become the items; the others go.
    std::vector<std::unique_ptr<COwnerDrawMenuData>> items;
    // A record occurs in `used` once at most, thanks to the reused mark, so each is moved out only
    // once; one not found in m_items must be in `made`.
    for (COwnerDrawMenuData* record : used) {
        auto owned = std::find_if(m_items.begin(), m_items.end(), [record](const auto& p) { return p.get() == record; });
        if (owned != m_items.end()) {
            items.push_back(std::move(*owned));
        } else {
            auto fresh = std::find_if(made.begin(), made.end(), [record](const auto& p) { return p.get() == record; });
            items.push_back(std::move(*fresh));
        }
    }
    m_items = std::move(items);
}

// Answers in the form WM_MENUCHAR expects: high word 2 (MNC_EXECUTE) with the item's position in
// the low word, or 0 when nothing matches. A match at position 3 returns 0x00020003. Menus other
// than pop-ups are left to the system.
LRESULT COwnerDrawMenu::FindMnemonic(UINT ch, UINT flags, CMenu* menu)
{
    if (!(flags & MF_POPUP))
        return 0;
    // The answer is an index into m_items used as a menu position, so a differing count calls for
    // a rebuild first.
    if (menu && menu->GetMenuItemCount() != static_cast<int>(m_items.size()))
        RebuildFromMenu();
    // Both sides are lowered, so "F" finds "&File"; the first item that contains the marked letter
    // wins.
    CString key = "&" + CharText(ch);
    key.MakeLower();
    for (size_t i = 0; i < m_items.size(); ++i) {
        CString text = m_items[i]->text;
        text.MakeLower();
        if (text.Find(key) >= 0)
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(i), 2));
    }
    return 0;
}

// By position, only this menu is consulted. By id, the search goes depth first through the
// sub-menus, in item order; separators never match, and a pop-up is entered rather than compared.
// The text comes back as stored, with the tab and any alignment blanks.
BOOL COwnerDrawMenu::GetItemTextAt(UINT item, CString& text, BOOL byPosition)
{
    if (byPosition) {
        if (item >= m_items.size())
            return FALSE;
        text = m_items[item]->text;
        return TRUE;
    }
    for (const auto& record : m_items) {
        if (record->flags & MF_POPUP) {
            if (COwnerDrawMenu* sub = SubMenuOf(reinterpret_cast<HMENU>(record->id)); sub && sub->GetItemTextAt(item, text, FALSE))
                return TRUE;
        } else if (record->id != 0 && record->id == item) {
            text = record->text;
            return TRUE;
        }
    }
    return FALSE;
}

// Null also for a handle that was appended without a menu object, or adopted by ModifyToNewRecord,
// which adds no m_subMenus entry. The returned menu remains owned by this one.
COwnerDrawMenu* COwnerDrawMenu::SubMenuOf(HMENU handle) const
{
    for (const SubMenu& sub : m_subMenus)
        if (sub.handle == handle && sub.menu)
            return sub.menu.get();
    return nullptr;
}
