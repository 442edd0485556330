/*
 * Keeps Win32-style menus and accelerator tables in memory and shows the menus through Qt. A menu
 * handle points to a record of items, and a registry of live handles lets code check a handle
 * before following it. Opening a menu sends WM_INITMENUPOPUP to the owner window, which may change
 * the items, and then copies them into a QMenu; pop-ups are filled the same way when they open. A
 * choice from a tracked menu is checked against the menu again, then returned or delivered to the
 * owner as WM_COMMAND. Accelerators use the same delivery, and the command-update code asks the
 * owner's window chain for the state of a pop-up's items.
 */
#include "platform/ui/Menu.h"

#include "platform/draw/DC.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/Resources.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// The state bits that CWindowCmdUI::SetText carries over when it replaces an item; type bits are
// left out on purpose.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
// Answer for a missing item, (UINT)-1. GetMenuItemID also gives it for an item that opens a
// pop-up, so callers must test for it before using the value as an id or as flags.
constexpr UINT kNoItem = 0xFFFFFFFF;

// MakeItem fills either id or popup, and neither for a separator. The item owns its pop-up:
// destroying the menu, deleting the item or changing it to open something else destroys the pop-up
// too.
struct MenuItem {
    UINT flags = 0; // type and state, without MF_BYPOSITION
    UINT id = 0;
    HMENU popup = nullptr;
    CString text;
    UINT_PTR itemData = 0; // owner-drawn items
};

} // namespace

// What an HMENU points to. Two CMenu objects can refer to it: the attached one, which is not owned
// by this record, and a temporary one, which is. FromHandle prefers the attached one.
struct HMENU__ {
    std::vector<MenuItem> items;
    bool isPopup = false;
    CMenu* object = nullptr;              // the attached object
    std::unique_ptr<CMenu> temporary;     // made by FromHandle when none is attached
};

// What an HACCEL points to. Tables with fromResource set are shared between callers, so
// DestroyAcceleratorTable refuses them.
struct HACCEL__ {
    std::vector<ACCEL> entries;
    bool fromResource = false;
};

// Creates and destroys menu records and remembers which handles are alive. Every record made here
// is entered in the set and leaves it before its memory goes, so a handle can be tested by its
// pointer value without reading through it.
struct MenuRegistry {
    static std::set<HMENU>& Live()
    {
        // Never destroyed: menus held by static objects may die after it otherwise.
        static auto* live = new std::set<HMENU>;
        return *live;
    }
    static HMENU Create(bool popup)
    {
        auto* menu = new HMENU__;
        menu->isPopup = popup;
        Live().insert(menu);
        return menu;
    }
    static void Destroy(HMENU menu)
    {
        // Leaving the set comes first: from here on Valid fails for this handle, and a second
        // Destroy of the same handle returns without touching the record.
        if (!Live().erase(menu))
            return;
        for (MenuItem& item : menu->items)
            if (item.popup)
                Destroy(item.popup);
        // The attached object outlives the record, so its handle is cleared; otherwise its
        // destructor would try to destroy the menu again.
        if (menu->object)
            menu->object->m_hMenu = nullptr;
        if (menu->temporary)
            menu->temporary->m_hMenu = nullptr;
        // This also deletes the temporary CMenu, so a pointer that FromHandle gave out for an
        // unattached menu ends here.
        delete menu;
    }
    static CMenu* Temporary(HMENU menu)
    {
        // Made once and kept, so repeated FromHandle calls for the same unattached menu return the
        // same pointer.
        if (!menu->temporary) {
            menu->temporary = std::make_unique<CMenu>();
            menu->temporary->m_hMenu = menu;
            // Tells the destructor that this object does not own the menu. Without it, deleting
            // the record would call DestroyMenu from inside Destroy.
            menu->temporary->m_temporary = true;
        }
        return menu->temporary.get();
    }
};

namespace {

bool Valid(HMENU menu) { return menu && MenuRegistry::Live().count(menu) != 0; }

// The menu and position of an item: by position in `menu`, or by command
// id, searched depth first through the pop-ups.
struct ItemRef {
    // Null means that nothing was found. The pair holds a position, not a pointer to the item, so
    // after an insert or erase in that menu it may name a different item.
    HMENU menu = nullptr;
    size_t index = 0;
    MenuItem* operator->() const { return &menu->items[index]; }
    explicit operator bool() const { return menu != nullptr; }
};

// An item that opens a pop-up never matches by id; only its contents are searched. The first match
// in order wins, so a command inside the pop-up at position 0 is found before an equal id at
// position 1 of the outer menu.
ItemRef FindByCommand(HMENU menu, UINT id, int depth = 0)
{
    // Bounds the recursion; anything nested deeper counts as not found.
    if (depth > 32)
        return {};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.popup) {
            if (ItemRef inner = FindByCommand(item.popup, id, depth + 1))
                return inner;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            return {menu, i};
        }
    }
    return {};
}

// MF_BYPOSITION in flags decides how item is read: as an index into this one menu, or as a command
// id looked up in the pop-ups as well. Pop-up items and separators can therefore be reached by
// position only.
ItemRef FindItem(HMENU menu, UINT item, UINT flags)
{
    if (!Valid(menu))
        return {};
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? ItemRef{menu, item} : ItemRef{};
    return FindByCommand(menu, item);
}

// True when `inner` is `outer` or one of its pop-ups: inserting it would make a loop.
bool Contains(HMENU outer, HMENU inner, int depth = 0)
{
    if (outer == inner)
        return true;
    // Nesting this deep is reported as a loop, so MakeItem refuses the insertion instead of
    // recursing further.
    if (depth > 32)
        return true;
    for (const MenuItem& item : outer->items)
        if (item.popup && Contains(item.popup, inner, depth + 1))
            return true;
    return false;
}

// Turns the Win32 arguments into an item; idNew is a menu handle with MF_POPUP and a command id
// otherwise. On false the item may be half filled, so callers build it in a local and store it
// only on success.
bool MakeItem(HMENU menu, UINT flags, UINT_PTR idNew, LPCTSTR text, MenuItem& item)
{
    item = MenuItem{};
    // MF_BYPOSITION describes how the caller addressed the item, not the item, so it must not be
    // stored among its flags.
    item.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) {
        auto* popup = reinterpret_cast<HMENU>(idNew);
        // The check starts at the pop-up and looks for the receiving menu: adding A to B is
        // refused when B is A itself or lies somewhere below A.
        if (!Valid(popup) || Contains(popup, menu))
            return false;
        item.popup = popup;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = static_cast<UINT>(idNew);
    }
    // For owner-drawn items the text argument is not a string but the owner's own value, kept as
    // it is and later handed back in itemData when measuring and drawing.
    if (flags & MF_OWNERDRAW)
        item.itemData = reinterpret_cast<UINT_PTR>(text);
    else if (!(flags & MF_SEPARATOR) && text)
        item.text = text;
    return true;
}

// Appends the template's items in order and recurses for each pop-up. The new pop-up belongs to
// its item from the start, so destroying the top menu frees the whole tree.
void BuildFromTemplate(HMENU menu, const std::vector<MenuTemplateItem>& items)
{
    for (const MenuTemplateItem& t : items) {
        MenuItem item;
        item.flags = t.flags;
        item.id = t.id;
        item.text = t.text;
        if (t.flags & MF_POPUP) {
            item.popup = MenuRegistry::Create(true);
            BuildFromTemplate(item.popup, t.items);
        }
        menu->items.push_back(std::move(item));
    }
}

TrackPopupMenuHook& Hook()
{
    static TrackPopupMenuHook hook;
    return hook;
}

// FSHIFT, FCONTROL and FALT as last set through AfxSetKeyModifiers; TranslateAccelerator compares
// table entries with this rather than asking the keyboard.
BYTE g_keyModifiers = 0;

// The menu whose owner-drawn item is being measured: WM_MEASUREITEM names no menu.
HMENU g_measuredMenu = nullptr;

// Used with the tracking hook, where no Qt menu opens pop-ups one by one: the owner is told about
// the whole tree up front, outer menu first, so that the items are up to date before the hook sees
// them.
void SendInitPopups(CWnd* owner, HMENU menu, UINT index)
{
    owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(static_cast<WORD>(index), 0));
    if (!Valid(menu))
        return;
    // Indexed, with the size read again each round, because the handler of the message may add or
    // remove items.
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (HMENU popup = menu->items[i].popup)
            SendInitPopups(owner, popup, static_cast<UINT>(i));
}

// The text of a menu item for Qt: "&" mnemonics and the tab before the
// shortcut column are understood by Qt as they are.
QString ItemText(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }

// Closes a Qt menu and the menus it opened from.
void CloseMenuChain(QMenu* qmenu)
{
    // The chain is collected before anything closes, and through QPointer, because closing one
    // menu may delete others that are still to be visited.
    std::vector<QPointer<QMenu>> chain;
    for (QWidget* w = qmenu; w; w = w->parentWidget())
        if (auto* menu = qobject_cast<QMenu*>(w))
            chain.emplace_back(menu);
    for (const QPointer<QMenu>& menu : chain)
        if (menu)
            menu->close();
}

// An owner-drawn item inside a Qt menu: measured and painted by the owner window.
class OwnerDrawnMenuItem : public QWidget {
public:
    OwnerDrawnMenuItem(HMENU menu, size_t index, QPointer<QWidget> owner, QWidgetAction* action)
        : m_menu(menu), m_index(index), m_owner(owner), m_action(action)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

    // Returns an empty size while the owner or the item is gone, and does not remember it, so a
    // later call asks again.
    QSize sizeHint() const override
    {
        if (m_measured.isValid())
            return m_measured;
        CWnd* owner = Owner();
        const MenuItem* item = Item();
        if (!owner || !item)
            return {0, 0};
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_MENU;
        measure.itemID = item->id;
        measure.itemData = item->itemData;
        // Saved and put back rather than reset to null, so that a measurement started inside the
        // owner's handler leaves this one's menu in place.
        const HMENU outer = g_measuredMenu;
        g_measuredMenu = m_menu;
        owner->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        g_measuredMenu = outer;
        m_measured = QSize(static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight));
        return m_measured;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CWnd* owner = Owner();
        const MenuItem* item = Item();
        if (!owner || !item)
            return;
        QPainter painter(this);
        // The owner draws through a device context laid over the widget's painter. It is detached
        // at the end, while the painter still exists.
        CDC dc;
        const RECT bounds{0, 0, width(), height()};
        dc.AttachPainter(&painter, bounds);
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = item->id;
        draw.itemAction = ODA_DRAWENTIRE;
        // Hover in this widget stands for the selected state. The other bits are read from the
        // item at each paint, so a change to its flags shows at the next one.
        UINT state = m_hot ? UINT(ODS_SELECTED) : 0u;
        if (item->flags & MF_GRAYED) state |= ODS_GRAYED;
        if (item->flags & MF_DISABLED) state |= ODS_DISABLED;
        if (item->flags & MF_CHECKED) state |= ODS_CHECKED;
        draw.itemState = state;
        // For menu items the window field carries the menu handle; AfxDefaultMenuOwnerItem casts
        // it back to find the CMenu.
        draw.hwndItem = reinterpret_cast<HWND>(m_menu);
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = bounds;
        draw.itemData = item->itemData;
        owner->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        dc.DetachPainter();
    }
    void enterEvent(QEnterEvent*) override { SetHot(true); }
    void leaveEvent(QEvent*) override { SetHot(false); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        const MenuItem* item = Item();
        // A click on a disabled item or an owner-drawn separator is swallowed and the menu stays
        // open.
        if (!item || (item->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)))
            return;
        m_action->trigger();
        // A widget item does not close its menus by itself.
        if (auto* menu = qobject_cast<QMenu*>(parentWidget()))
            CloseMenuChain(menu);
    }

private:
    void SetHot(bool hot)
    {
        m_hot = hot;
        update();
    }
    // A window handle in this layer is the QWidget pointer itself. The QPointer becomes null when
    // the widget is deleted, so a dead owner gives null here instead of a stale handle.
    CWnd* Owner() const { return m_owner ? CWnd::FromHandle(reinterpret_cast<HWND>(m_owner.data())) : nullptr; }
    const MenuItem* Item() const
    {
        // Menu and index are looked up on each use, since the menu can be destroyed or shortened
        // while the widget still exists.
        return Valid(m_menu) && m_index < m_menu->items.size() ? &m_menu->items[m_index] : nullptr;
    }

    HMENU m_menu;
    size_t m_index;
    QPointer<QWidget> m_owner;
    QWidgetAction* m_action;
    bool m_hot = false;
    mutable QSize m_measured; // asked once per filling of the menu, as the system does
};

// State shared by the handlers of one top-level Qt menu and its pop-ups. The connections and the
// key filter hold it by shared_ptr, so it lives as long as any of them.
struct QtMenuContext {
    QPointer<QWidget> owner;
    std::function<void(UINT)> chosen;
    bool notify = true;
};

// Owner-drawn items have no text the Qt menu could match a typed character
// against: the owner is asked with WM_MENUCHAR, as the system asks it.
class MenuCharFilter : public QObject {
public:
    MenuCharFilter(QMenu* qmenu, HMENU menu, std::shared_ptr<QtMenuContext> context)
        : QObject(qmenu), m_qmenu(qmenu), m_menu(menu), m_context(std::move(context))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_qmenu || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a single printable character without Ctrl goes to the owner; arrows, Enter, Escape
        // and the like stay with Qt.
        if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
            return false;
        CWnd* owner = m_context->owner ? CWnd::FromHandle(reinterpret_cast<HWND>(m_context->owner.data())) : nullptr;
        if (!owner || !Valid(m_menu))
            return false;
        const LRESULT answer = owner->SendMessage(
            WM_MENUCHAR, MAKEWPARAM(static_cast<WORD>(text.at(0).unicode()), static_cast<WORD>(MF_POPUP)),
            reinterpret_cast<LPARAM>(m_menu));
        // The high word of the answer says what to do, the low word which item by position. With
        // MNC_EXECUTE above and 2 below, the third item is run.
        const WORD what = HIWORD(static_cast<DWORD>(answer));
        const int position = LOWORD(static_cast<DWORD>(answer));
        // Positions match the Win32 menu because Populate adds exactly one Qt action per item,
        // separators included. A position past the end gives no action.
        const QList<QAction*> actions = m_qmenu->actions();
        QAction* action = position < actions.size() ? actions.at(position) : nullptr;
        switch (what) {
        case MNC_CLOSE:
            CloseMenuChain(m_qmenu);
            return true;
        case MNC_SELECT:
            if (action)
                m_qmenu->setActiveAction(action);
            return true;
        case MNC_EXECUTE:
            if (!action)
                return true;
            m_qmenu->setActiveAction(action);
            if (!action->menu() && action->isEnabled()) {
                // The triggered handler may delete the Qt menu, so it is watched through a
                // QPointer and closed only if it is still there.
                const QPointer<QMenu> qmenu = m_qmenu;
                action->trigger();
                if (qmenu)
                    CloseMenuChain(qmenu);
            }
            return true;
        default:
            return false;
        }
    }

private:
    QMenu* m_qmenu;
    HMENU m_menu;
    std::shared_ptr<QtMenuContext> m_context;
};

void Populate(QMenu* qmenu, HMENU menu, const std::shared_ptr<QtMenuContext>& context);

// WM_MENUSELECT to the owner, as the system tells it what the user highlights.
void NotifySelect(const std::shared_ptr<QtMenuContext>& context, UINT item, UINT flags, HMENU menu)
{
    if (!context->notify || !context->owner)
        return;
    // Called from Qt signals, so the send goes through AfxCallFromEventLoop, as a command does in
    // AfxSendMenuCommand.
    AfxCallFromEventLoop([&] {
        if (CWnd* owner = CWnd::FromHandle(reinterpret_cast<HWND>(context->owner.data())))
            owner->SendMessage(WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(item), static_cast<WORD>(flags)),
                               reinterpret_cast<LPARAM>(menu));
    });
}

// The menu the user opened (not one of its pop-ups) tells its owner when it closes.
void NotifyWhenClosed(QMenu* qmenu, const std::shared_ptr<QtMenuContext>& context)
{
    // Flags of 0xFFFF with a null menu are the Win32 form of WM_MENUSELECT for a closed menu.
    QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [context] { NotifySelect(context, 0, 0xFFFF, nullptr); });
}

// The owner is told first and the Qt menu is filled second, so that items the handler enables,
// renames or adds are already in what the user sees. Populate tests the handle again because the
// handler may have destroyed the menu.
void NotifyAndPopulate(QMenu* qmenu, HMENU menu, UINT index, const std::shared_ptr<QtMenuContext>& context)
{
    if (!Valid(menu))
        return;
    if (context->notify && context->owner)
        if (CWnd* owner = CWnd::FromHandle(reinterpret_cast<HWND>(context->owner.data())))
            owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                               MAKELPARAM(static_cast<WORD>(index), 0));
    Populate(qmenu, menu, context);
}

void Populate(QMenu* qmenu, HMENU menu, const std::shared_ptr<QtMenuContext>& context)
{
    // The pop-ups of the previous filling go with their items.
    for (QAction* action : qmenu->actions())
        if (QMenu* sub = action->menu(); sub && sub->parent() == qmenu)
            sub->deleteLater();
    // Clearing comes before the validity test, so a Qt menu whose Win32 menu is gone ends up empty
    // rather than showing old items.
    qmenu->clear();
    if (!Valid(menu))
        return;
    const bool ownerDrawn = std::any_of(menu->items.begin(), menu->items.end(),
                                        [](const MenuItem& item) { return (item.flags & MF_OWNERDRAW) != 0; });
    // Once per Qt menu (it is filled again each time it opens).
    if (ownerDrawn && !qmenu->property("vrMenuChar").toBool()) {
        qmenu->setProperty("vrMenuChar", true);
        qmenu->installEventFilter(new MenuCharFilter(qmenu, menu, context));
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        if (item.popup) {
            // The pop-up starts empty and is filled only when it is about to show, which also
            // sends its own WM_INITMENUPOPUP at that moment.
            QMenu* sub = qmenu->addMenu(ItemText(item.text));
            sub->setEnabled(enabled);
            const HMENU popup = item.popup;
            const UINT index = static_cast<UINT>(i);
            QObject::connect(sub, &QMenu::aboutToShow, sub,
                             [sub, popup, index, context] { NotifyAndPopulate(sub, popup, index, context); });
            // Items that open a pop-up are reported by position, with MF_POPUP set, because they
            // have no command id; plain items further down are reported by id.
            const UINT popupFlags = (item.flags & 0xFFFF) | MF_POPUP | MF_HILITE;
            QObject::connect(sub->menuAction(), &QAction::hovered, qmenu,
                             [context, index, popupFlags, menu] { NotifySelect(context, index, popupFlags, menu); });
            continue;
        }
        // An owner-drawn separator is not a Qt separator: it goes on to the widget branch so that
        // the owner paints it.
        if ((item.flags & MF_SEPARATOR) && !(item.flags & MF_OWNERDRAW)) {
            qmenu->addSeparator();
            continue;
        }
        QAction* action;
        if (item.flags & MF_OWNERDRAW) {
            auto* widgetAction = new QWidgetAction(qmenu);
            widgetAction->setDefaultWidget(new OwnerDrawnMenuItem(menu, i, context->owner, widgetAction));
            qmenu->addAction(widgetAction);
            action = widgetAction;
        } else {
            action = qmenu->addAction(ItemText(item.text));
        }
        action->setEnabled(enabled);
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
            if (item.flags & MFT_RADIOCHECK) {
                // An exclusive group, even with a single member, makes Qt show the check as a
                // radio mark. The group is a child of the action and goes with it.
                auto* group = new QActionGroup(action);
                group->setExclusive(true);
                group->addAction(action);
            }
        }
        // The handlers capture copies of the id and flags, not the item: the item vector may have
        // changed by the time they run.
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, qmenu, [context, id] {
            if (context->chosen)
                context->chosen(id);
        });
        const UINT itemFlags = (item.flags & 0xFFFF) | MF_HILITE;
        QObject::connect(action, &QAction::hovered, qmenu,
                         [context, id, itemFlags, menu] { NotifySelect(context, id, itemFlags, menu); });
    }
}

// Repeats the test at the moment of the choice, since the menu may have changed while it was open.
// An unknown id counts as not choosable.
bool ItemChoosable(HMENU menu, UINT id)
{
    const ItemRef item = FindByCommand(menu, id);
    return item && !(item->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

} // namespace

// --- CMenu ------------------------------------------------------------------------------

CMenu::~CMenu()
{
    // An ordinary CMenu owns its menu and destroys it here with all its pop-ups; call Detach first
    // to keep the menu alive.
    if (!m_temporary)
        DestroyMenu();
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    m_hMenu = MenuRegistry::Create(false);
    m_hMenu->object = this;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu)
        return FALSE;
    m_hMenu = MenuRegistry::Create(true);
    m_hMenu->object = this;
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // The template is looked up before the menu is created, so an unknown id leaves the object
    // without a menu.
    const MenuTemplate* menuTemplate = AfxFindMenuTemplate(id);
    if (!menuTemplate || !CreateMenu())
        return FALSE;
    BuildFromTemplate(m_hMenu, menuTemplate->items);
    return TRUE;
}

BOOL CMenu::LoadMenu(LPCTSTR name)
{
    // Menus are found by number only.
    if (!name || !IS_INTRESOURCE(name))
        return FALSE;
    return LoadMenu(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    const HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    // A temporary object is deleted with its menu: nothing of it is used after.
    MenuRegistry::Destroy(menu);
    return TRUE;
}

// Fails if this object already holds a menu, or if another object is attached to the given one.
// After success this object's destructor destroys the menu.
BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !Valid(menu) || (menu->object && menu->object != this))
        return FALSE;
    m_hMenu = menu;
    menu->object = this;
    return TRUE;
}

// Gives up ownership: the caller must destroy the returned menu, attach it to another object or
// insert it into a menu.
HMENU CMenu::Detach()
{
    const HMENU menu = m_hMenu;
    if (Valid(menu) && menu->object == this)
        menu->object = nullptr;
    m_hMenu = nullptr;
    return menu;
}

// Returns null for a dead or null handle. For a menu without an attached object the result is the
// temporary one, which must not be kept beyond the menu's life.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!Valid(menu))
        return nullptr;
    return menu->object ? menu->object : MenuRegistry::Temporary(menu);
}

BOOL IsMenu(HMENU menu) { return Valid(menu); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNew, LPCTSTR text)
{
    if (!Valid(m_hMenu))
        return FALSE;
    MenuItem item;
    if (!MakeItem(m_hMenu, flags, idNew, text, item))
        return FALSE;
    m_hMenu->items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idNew, LPCTSTR text)
{
    if (!Valid(m_hMenu))
        return FALSE;
    // By position, a position past the end appends (as -1 does).
    HMENU menu = m_hMenu;
    size_t index = menu->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < menu->items.size())
            index = position;
    } else {
        // By command, the new item goes in front of the found one, in whichever pop-up holds it.
        // An unknown id fails here, unlike a position past the end.
        const ItemRef at = FindByCommand(menu, position);
        if (!at)
            return FALSE;
        menu = at.menu;
        index = at.index;
    }
    MenuItem item;
    if (!MakeItem(menu, flags, idNew, text, item))
        return FALSE;
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idNew, LPCTSTR text)
{
    const ItemRef at = FindItem(m_hMenu, position, flags);
    if (!at)
        return FALSE;
    // Built aside first, so a refused pop-up leaves the existing item as it was.
    MenuItem item;
    if (!MakeItem(at.menu, flags, idNew, text, item))
        return FALSE;
    // The pop-up an item opened dies when the item stops opening it.
    const HMENU old = at->popup;
    *at.operator->() = std::move(item);
    // Modifying an item while passing the pop-up it already has keeps that pop-up alive; only a
    // replaced one is destroyed.
    if (old && old != at->popup)
        MenuRegistry::Destroy(old);
    return TRUE;
}

// Takes the item out but leaves its pop-up alive, so the caller can insert it elsewhere or must
// destroy it. DeleteMenu destroys it as well.
BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    const ItemRef at = FindItem(m_hMenu, position, flags);
    if (!at)
        return FALSE;
    at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    const ItemRef at = FindItem(m_hMenu, position, flags);
    if (!at)
        return FALSE;
    // Read before the erase, because afterwards the same index names the following item or none.
    const HMENU popup = at->popup;
    at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
    if (popup)
        MenuRegistry::Destroy(popup);
    return TRUE;
}

// The enable argument carries both the addressing bit and the new state. MF_ENABLED is zero, so
// passing it clears the grayed and disabled bits. Returns the previous two bits, or kNoItem.
UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    const ItemRef at = FindItem(m_hMenu, item, enable);
    if (!at)
        return kNoItem;
    const UINT previous = at->flags & (MF_GRAYED | MF_DISABLED);
    at->flags = (at->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    const ItemRef at = FindItem(m_hMenu, item, check);
    if (!at)
        return kNoItem;
    const UINT previous = at->flags & MF_CHECKED;
    at->flags = (at->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT checkItem, UINT flags)
{
    const ItemRef target = FindItem(m_hMenu, checkItem, flags);
    if (!target)
        return FALSE;
    // The group lies in the menu that holds the checked item.
    HMENU menu = target.menu;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& item = menu->items[i];
        // The range is compared with positions or ids, as flags say. By position with first 2,
        // last 4 and checkItem 3, items 2 and 4 lose their marks and item 3 gets the radio mark. A
        // target outside the range is not marked.
        const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
        if (item.popup || (item.flags & MF_SEPARATOR) || key < first || key > last)
            continue;
        if (i == target.index)
            item.flags |= MF_CHECKED | MFT_RADIOCHECK;
        else
            item.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
    }
    return TRUE;
}

int CMenu::GetMenuItemCount() const { return Valid(m_hMenu) ? static_cast<int>(m_hMenu->items.size()) : -1; }

// Zero for a separator and kNoItem for a pop-up or a bad position; AfxUpdateMenuPopup relies on
// both to skip such items.
UINT CMenu::GetMenuItemID(int position) const
{
    if (!Valid(m_hMenu) || position < 0 || static_cast<size_t>(position) >= m_hMenu->items.size())
        return kNoItem;
    const MenuItem& item = m_hMenu->items[static_cast<size_t>(position)];
    if (item.popup)
        return kNoItem;
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const ItemRef at = FindItem(m_hMenu, item, flags);
    if (!at)
        return kNoItem;
    // For a pop-up the second byte is its item count, capped at 255: three items and no other
    // flags give 0x310, the low part being MF_POPUP.
    if (at->popup)
        return (static_cast<UINT>(std::min<size_t>(at->popup->items.size(), 0xFF)) << 8) | (at->flags & 0xFF) | MF_POPUP;
    return at->flags;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const ItemRef at = FindItem(m_hMenu, item, flags);
    // Owner-drawn items and separators have no text of the menu's own.
    if (!at || (at->flags & (MF_OWNERDRAW | MF_SEPARATOR))) {
        text.Empty();
        return 0;
    }
    text = at->text;
    return text.GetLength();
}

int CMenu::GetMenuString(UINT item, LPTSTR buffer, int maxCount, UINT flags) const
{
    CString text;
    GetMenuString(item, text, flags);
    // Without a usable buffer the full length is returned, so a caller can ask for the size first.
    // Otherwise one place is kept for the terminator: "Open" with maxCount 3 yields "Op" and 2.
    if (!buffer || maxCount <= 0)
        return text.GetLength();
    const int n = std::min(text.GetLength(), maxCount - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (!Valid(m_hMenu) || position < 0 || static_cast<size_t>(position) >= m_hMenu->items.size())
        return nullptr;
    // An item without a pop-up gives a null handle, which FromHandle turns into null.
    return FromHandle(m_hMenu->items[static_cast<size_t>(position)].popup);
}

// Shows the menu through the hook if one is set, otherwise through Qt, and returns only after it
// is dismissed. With TPM_RETURNCMD the result is the chosen id, 0 for none; without it the result
// is TRUE even when nothing was chosen.
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    if (!Valid(m_hMenu) || !owner)
        return FALSE;
    // Kept in a local because handlers run while the menu is open and may destroy it or change
    // this object; the later tests use this copy.
    const HMENU menu = m_hMenu;
    UINT chosen = 0;
    BOOL shown = FALSE;
    if (Hook()) {
        shown = TRUE;
        if (!(flags & TPM_NONOTIFY))
            SendInitPopups(owner, menu, 0);
        if (!Valid(menu))
            return FALSE;
        // Copied: the hook may replace itself.
        const TrackPopupMenuHook hook = Hook();
        chosen = hook(*FromHandle(menu), flags, CPoint(x, y), owner);
        if (!Valid(menu) || !ItemChoosable(menu, chosen))
            chosen = 0;
    } else if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        auto context = std::make_shared<QtMenuContext>();
        context->owner = owner->GetWidget();
        context->notify = !(flags & TPM_NONOTIFY);
        // Capturing a local by reference works because exec blocks until the menu closes, and the
        // Qt menu with its connections is destroyed before this function returns.
        context->chosen = [&chosen](UINT id) { chosen = id; };
        // No parent: the owner may go while the menu is open.
        QMenu qmenu;
        NotifyWhenClosed(&qmenu, context);
        // Updated and filled before it opens, so that its size is known for the alignment.
        NotifyAndPopulate(&qmenu, menu, 0, context);
        const QSize size = qmenu.sizeHint();
        QPoint at(x, y);
        // The point is moved so that the asked edge lands on it: with a menu 200 wide and x 500,
        // right alignment starts at 300 and centering at 400.
        if (flags & TPM_RIGHTALIGN) at.rx() -= size.width();
        else if (flags & TPM_CENTERALIGN) at.rx() -= size.width() / 2;
        if (flags & TPM_BOTTOMALIGN) at.ry() -= size.height();
        else if (flags & TPM_VCENTERALIGN) at.ry() -= size.height() / 2;
        qmenu.exec(at);
        shown = TRUE;
        if (!Valid(menu) || !ItemChoosable(menu, chosen))
            chosen = 0;
    }
    // (Without a screen, in headless runs, and without a hook, nobody can choose: dismissed.)
    // The owner hears that the popup's loop ended (wParam TRUE: a tracked
    // popup) before a choice reaches it.
    if (shown && !(flags & TPM_NONOTIFY) && owner->GetSafeHwnd())
        owner->SendMessage(WM_EXITMENULOOP, TRUE, 0);
    // The id goes back to the caller, and no WM_COMMAND is sent as well.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen) {
        // Delivered after the menu has closed, as the user's choice is.
        if (owner->GetWidget())
            AfxPostMenuCommand(owner, chosen);
        else
            AfxSendMenuCommand(owner, chosen, 0);
    }
    return TRUE;
}

namespace {
// True while a command sent by AfxSendMenuCommand is on its way and nobody has asked for its
// origin yet.
bool g_menuCommand = false;
} // namespace

// Sends WM_COMMAND with the id in the low word and the code in the high word: 0 for a menu choice,
// 1 for an accelerator. The result stays 0 if the handler throws.
LRESULT AfxSendMenuCommand(CWnd* target, UINT id, int code)
{
    if (!target)
        return 0;
    // Restored afterwards, so a command sent from inside another command's handler does not change
    // what the outer one sees.
    const bool outer = g_menuCommand;
    g_menuCommand = true;
    LRESULT result = 0;
    // A chosen command is the end of the command route: what it throws is reported here.
    AfxCallFromEventLoop(
        [&] { result = target->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0); });
    g_menuCommand = outer;
    return result;
}

void AfxPostMenuCommand(CWnd* target, UINT id)
{
    QWidget* widget = target ? target->GetWidget() : nullptr;
    if (!widget)
        return;
    // The queued call keeps the handle, not the CWnd pointer, and looks the window up again when
    // it runs. Qt drops the call if the widget is deleted first, because the widget is its
    // context.
    const HWND handle = target->GetSafeHwnd();
    QMetaObject::invokeMethod(
        widget, [handle, id] { AfxSendMenuCommand(CWnd::FromHandle(handle), id, 0); }, Qt::QueuedConnection);
}

// Reads the mark and clears it, so only the first caller during a command gets TRUE and a
// WM_COMMAND sent further on is not taken for a menu's.
BOOL AfxTakeMenuCommandOrigin()
{
    const bool fromMenu = g_menuCommand;
    g_menuCommand = false;
    return fromMenu;
}

// Swaps the hook and returns the old one so that the caller can put it back. An empty hook makes
// TrackPopupMenu use Qt again.
TrackPopupMenuHook AfxSetTrackPopupMenuHook(TrackPopupMenuHook hook)
{
    TrackPopupMenuHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

QMenu* AfxBuildQtMenu(HMENU menu, CWnd* owner, std::function<void(UINT)> chosen, QMenu* into)
{
    // A new QMenu has no parent, so the caller owns it; with into the given menu is filled and
    // returned.
    QMenu* qmenu = into ? into : new QMenu;
    auto context = std::make_shared<QtMenuContext>();
    context->owner = owner ? owner->GetWidget() : nullptr;
    context->chosen = std::move(chosen);
    // Each opening notifies the owner and fills the menu anew. The Populate call below only gives
    // it items before it first opens, without a message to the owner.
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu,
                     [qmenu, menu, context] { NotifyAndPopulate(qmenu, menu, 0, context); });
    NotifyWhenClosed(qmenu, context);
    Populate(qmenu, menu, context);
    return qmenu;
}

// Null except while an owner-drawn item is being measured.
HMENU AfxGetMeasuredMenu() { return g_measuredMenu; }

// Passes an owner-draw message on to the CMenu concerned. Drawing finds it through the handle in
// the structure, measuring through g_measuredMenu. Both return TRUE even when no menu is found;
// other messages return 0.
LRESULT AfxDefaultMenuOwnerItem(UINT message, LPARAM lParam)
{
    if (!lParam)
        return 0;
    if (message == WM_DRAWITEM) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(draw->hwndItem)))
            menu->DrawItem(draw);
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        if (CMenu* menu = CMenu::FromHandle(g_measuredMenu))
            menu->MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return 0;
}

// --- Command user interface -------------------------------------------------------------

void CWindowCmdUI::Enable(BOOL on)
{
    // Records that a handler decided the state itself, so that DoUpdate does not override it. It
    // is set even when there is nothing to enable.
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    } else if (m_pOther) {
        m_pOther->EnableWindow(on);
    }
}

void CWindowCmdUI::SetCheck(int check)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
}

void CWindowCmdUI::SetRadio(BOOL on)
{
    if (m_pMenu && !m_pSubMenu) {
        // The range is this one item, so it gets the radio mark while its neighbours keep theirs;
        // their own handlers have to clear them.
        if (on)
            m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        else
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
    } else {
        SetCheck(on ? 1 : 0);
    }
}

void CWindowCmdUI::SetText(LPCTSTR text)
{
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // The item becomes a text item; its state stays.
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        if (state == kNoItem)
            return;
        // ModifyMenu replaces the whole item, so the state bits read above must be passed in
        // again. The owner-drawn bit and the item data are not carried over.
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (kStateFlags | MFT_RADIOCHECK)), m_nID,
                            text);
    } else if (m_pOther) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CWindowCmdUI::DoUpdate(CWnd* target, BOOL disableIfNoHandler)
{
    if (!target)
        return FALSE;
    // Reset for each item, because AfxUpdateMenuPopup uses one object for the whole pop-up.
    m_bEnableChanged = FALSE;
    const BOOL handled = AfxRouteCmdMsg(target, m_nID, CN_UPDATE_COMMAND_UI, this);
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // No update handler set the state, so the item is enabled exactly when the route finds a
        // handler for the command itself. Passing the info structure asks, as in MFC, for the
        // handler to be looked up without running it.
        Enable(AfxRouteCmdMsg(target, m_nID, CN_COMMAND, nullptr, &info));
    }
    return handled;
}

// Offers the message to the window and then to its parents until one handles it. An update handler
// can set m_bContinueRouting to let the next parent see it too; the result is still TRUE.
BOOL AfxRouteCmdMsg(CWnd* start, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    auto* cmdUI = code == CN_UPDATE_COMMAND_UI && !handlerInfo ? static_cast<CCmdUI*>(extra) : nullptr;
    BOOL handled = FALSE;
    for (CWnd* wnd = start; wnd; wnd = wnd->GetParent()) {
        // Cleared before each window, so a request to continue counts only for the window that
        // made it.
        if (cmdUI)
            cmdUI->m_bContinueRouting = FALSE;
        if (!wnd->OnCmdMsg(id, code, extra, handlerInfo))
            continue;
        handled = TRUE;
        if (!cmdUI || !cmdUI->m_bContinueRouting)
            break;
    }
    // Left clear for the next use, as the same object may be routed again for another item.
    if (cmdUI)
        cmdUI->m_bContinueRouting = FALSE;
    return handled;
}

void AfxUpdateMenuPopup(CWnd* owner, CMenu* popup)
{
    if (!owner || !popup || !popup->GetSafeHmenu())
        return;
    CWindowCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = static_cast<UINT>(popup->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators and pop-ups have no command to update.
        if (state.m_nID == 0 || state.m_nID == kNoItem)
            continue;
        state.m_pSubMenu = nullptr;
        state.DoUpdate(owner, TRUE);
        // Destroying a menu clears the handle of its attached object, which is how the loop
        // notices that a handler destroyed this one.
        if (!popup->GetSafeHmenu())
            return;
        // A handler may have added or removed items (a list of recent files):
        // carry on after the items it put in place of its own.
        const UINT count = static_cast<UINT>(popup->GetMenuItemCount());
        if (count != state.m_nIndexMax) {
            // With 6 items, a handler at index 3 that replaces its item by 4 leaves 9. The
            // difference of 3 moves the index to 6, and the loop's step goes to 7, the first item
            // after the new ones.
            const int moved = static_cast<int>(count) - static_cast<int>(state.m_nIndexMax);
            state.m_nIndex = static_cast<UINT>(std::max(0, static_cast<int>(state.m_nIndex) + moved));
            state.m_nIndexMax = count;
        }
    }
}

// --- Accelerators -----------------------------------------------------------------------

namespace {

// Plays the part for accelerator tables that the registry plays for menus: a handle is followed
// only if it is in this set.
std::set<HACCEL>& LiveTables()
{
    static auto* live = new std::set<HACCEL>;
    return *live;
}

bool ValidTable(HACCEL table) { return table && LiveTables().count(table) != 0; }

} // namespace

// The entries are copied, so the caller's array may go afterwards. The table lives until
// DestroyAcceleratorTable.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    auto* table = new HACCEL__;
    table->entries.assign(entries, entries + count);
    LiveTables().insert(table);
    return table;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    // Tables loaded from the resources live as long as the program.
    if (!ValidTable(table) || table->fromResource)
        return FALSE;
    LiveTables().erase(table);
    delete table;
    return TRUE;
}

HACCEL AfxLoadAccelerators(UINT id)
{
    const AcceleratorTemplate* resource = AfxFindAcceleratorTemplate(id);
    if (!resource || resource->entries.empty())
        return nullptr;
    // One table per resource and language, as loading the same resource again gives the same table.
    static std::map<std::pair<int, UINT>, HACCEL> loaded;
    // A missing key creates a null entry, which the block below fills. Unknown or empty resources
    // have already returned, so they leave nothing in the map.
    HACCEL& table = loaded[{AfxGetResourceLanguage(), id}];
    if (!table) {
        table = new HACCEL__;
        table->fromResource = true;
        for (const AcceleratorTemplateEntry& e : resource->entries)
            table->entries.push_back(ACCEL{e.fVirt, e.key, e.cmd});
        LiveTables().insert(table);
    }
    return table;
}

HACCEL LoadAccelerators(HINSTANCE, LPCTSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    return AfxLoadAccelerators(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
}

// With no buffer it returns the number of entries, for sizing. Otherwise it copies at most count:
// a table of 5 and a count of 3 copy 3, and a negative count copies none.
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count)
{
    if (!ValidTable(table))
        return 0;
    const int size = static_cast<int>(table->entries.size());
    if (!entries)
        return size;
    const int n = std::clamp(count, 0, size);
    std::copy_n(table->entries.begin(), n, entries);
    return n;
}

void AfxSetKeyModifiers(BYTE modifiers) { g_keyModifiers = modifiers & (FSHIFT | FCONTROL | FALT); }
BYTE AfxGetKeyModifiers() { return g_keyModifiers; }

int TranslateAccelerator(HWND window, HACCEL table, const MSG* message)
{
    if (!ValidTable(table) || !message)
        return 0;
    CWnd* target = CWnd::FromHandle(window);
    if (!target)
        return 0;
    // WM_SYSKEYDOWN is included because Windows-style key messages use it for keys pressed with
    // Alt.
    const bool key = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    if (!key && message->message != WM_CHAR)
        return 0;
    constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
    for (const ACCEL& entry : table->entries) {
        if (key) {
            // The modifiers must match exactly: an entry for Ctrl+S does not answer to
            // Ctrl+Shift+S. Character entries below compare only Alt, since Shift is already part
            // of the character typed.
            if (!(entry.fVirt & FVIRTKEY) || entry.key != message->wParam ||
                (entry.fVirt & kModifiers) != g_keyModifiers)
                continue;
        } else {
            // A character entry: the character typed, Alt as asked.
            if ((entry.fVirt & FVIRTKEY) || entry.key != message->wParam ||
                ((entry.fVirt & FALT) != 0) != ((g_keyModifiers & FALT) != 0))
                continue;
        }
        // The first matching entry wins, so order in the table decides between duplicates. The
        // function returns right after the command, without reading the table again, as a handler
        // may have destroyed it.
        AfxSendMenuCommand(target, entry.cmd, 1);
        return 1;
    }
    return 0;
}
