#include "platform/ui/TreeCtrl.h"

#include "platform/core/FixedAlloc.h"
#include "platform/core/Module.h"
#include "platform/draw/DC.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ItemViewSupport.h"
#include "platform/ui/QtBridge.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CTreeCtrl, CWnd)

namespace {

using ctl::ToQColor;
using ctl::ToQt;

// The item states the tree keeps itself; selection and expansion come from the view.
constexpr UINT kKeptStates = TVIS_CUT | TVIS_DROPHILITED | TVIS_BOLD | TVIS_EXPANDEDONCE | TVIS_EXPANDPARTIAL |
                             TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK | TVIS_SELECTED;
constexpr int kNoChildrenGiven = -2;

class TreeWidget;
class ShownItem;

// An item of the tree. The tree keeps its items itself, in blocks (see
// TreeWidget::Register), apart from their painting: the view holds an item
// of its own (ShownItem) only for those it may show. The children of an
// item that is collapsed and has never shown any stay in its list
// (`staged`), without an item of the view, until it is expanded or one of
// them must be shown, selected or expanded (see TreeWidget::Materialise).
// The branches of a large tree that nobody opens then cost the toolkit
// nothing: each item it holds costs it an object, allocations and a walk at
// its insertion, and the dictionary of a workspace holds hundreds of
// thousands under collapsed categories. The tree's messages reach the
// children the same in both states (Count, At).
struct TreeItem {
    // Null while the slot is free or the item is going (see TreeWidget::Unregister).
    HTREEITEM Handle() const { return handle; }

    HTREEITEM handle = nullptr;
    std::uint32_t generation = 0; // of the item's slot (see TreeWidget::ItemOf)
    bool textCallback = false;
    bool childrenToMake = false; // see CTreeCtrl::DeferChildren
    CString text;
    int image = 0;
    int selectedImage = 0;
    UINT state = 0;
    int children = kNoChildrenGiven;
    LPARAM param = 0;
    TreeItem* parent = nullptr;  // the tree's root for the top level
    ShownItem* shown = nullptr;  // the view's item; null while the item is staged
    std::vector<TreeItem*> staged; // the children the view has not taken yet
};

// The view's item of a tree item, which answers the view from it.
class ShownItem : public QTreeWidgetItem {
    VR_DECLARE_FIXED_ALLOC(ShownItem)
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;
    explicit ShownItem(TreeItem* item) : QTreeWidgetItem(kType), node(item) {}
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;
    void Changed() { emitDataChanged(); }
    TreeWidget* Tree() const;

    TreeItem* const node;
};

VR_IMPLEMENT_FIXED_ALLOC(ShownItem)

// The comparison of the sort running now (ShownItem::operator<).
thread_local const std::function<int(const TreeItem&, const TreeItem&)>* g_compare = nullptr;

class TreeWidget : public ctl::ItemViewWidget<TreeWidget, NMTVCUSTOMDRAW> {
public:
    explicit TreeWidget(QWidget* parent) : ItemViewWidget(parent)
    {
        setColumnCount(1);
        header()->hide();
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformRowHeights(true);
        setExpandsOnDoubleClick(true);
        setDragEnabled(false);
        setMouseTracking(false);
        root = invisibleRootItem();
    }
    ~TreeWidget() override
    {
        // Waiting items belong to no container yet (see Flush).
        for (const auto& [container, items] : pending)
            qDeleteAll(items);
        // The view's items read the tree's: they go first.
        ++quiet;
        clear();
    }

    // A handle carries the index of its item's slot (plus one) in its low
    // 32 bits and the slot's generation in the high ones. The generation
    // changes when the item goes, so that the handles of deleted items, the
    // insertion markers (TVI_LAST, ...: generation 0xFFFFFFFF) and null name
    // no item, without a set of the items' addresses to look up.
    TreeItem* ItemOf(HTREEITEM h) const
    {
        const auto value = reinterpret_cast<std::uintptr_t>(h);
        const std::size_t index = static_cast<std::uint32_t>(value) - std::size_t{1};
        if (index >= slotCount)
            return nullptr;
        TreeItem& item = SlotAt(index);
        return item.handle == h ? &item : nullptr;
    }

    // The item made of `made` in a free slot, with its handle. The slots lie
    // in blocks that stay with the tree: an item costs no allocation of its
    // own, and a tree filled again after a deletion finds its memory there.
    TreeItem* Register(TreeItem&& made)
    {
        std::size_t index = slotCount;
        if (freeSlotCount > 0) {
            index = TakeFreeSlot();
        } else {
            if (index / kItemsPerBlock >= itemBlocks.size())
                itemBlocks.push_back(std::make_unique<TreeItem[]>(kItemsPerBlock));
            ++slotCount;
            SlotAt(index).generation = NextGeneration(firstGeneration);
        }
        TreeItem& item = SlotAt(index);
        const std::uint32_t generation = item.generation;
        item = std::move(made);
        item.generation = generation;
        item.handle = reinterpret_cast<HTREEITEM>((static_cast<std::uintptr_t>(generation) << 32) |
                                                  static_cast<std::uintptr_t>(index + 1));
        ++liveCount;
        return &item;
    }

    void Unregister(TreeItem* item)
    {
        if (!item->handle)
            return;
        const std::size_t index = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item->handle)) - 1;
        if (item->childrenToMake) {
            item->childrenToMake = false;
            --childrenToMakeCount;
        }
        item->generation = NextGeneration(item->generation);
        GiveFreeSlot(index);
        item->handle = nullptr;
        --liveCount;
    }
    // What a deleted item held goes, once the view's item is gone; its slot keeps its generation.
    static void Release(TreeItem* item)
    {
        const std::uint32_t generation = item->generation;
        *item = TreeItem();
        item->generation = generation;
    }

    // Generations stay in 1..0x7FFFFFFF. Each tree starts its slots at a
    // generation of its own, so that a handle of another tree is none here.
    static std::uint32_t NextGeneration(std::uint32_t generation)
    {
        return generation >= 0x7FFFFFFFu ? 1u : generation + 1u;
    }
    static std::uint32_t FirstGeneration()
    {
        static std::uint32_t trees = 0;
        const std::uint32_t first = (++trees * 0x9E3779B1u) & 0x7FFFFFFFu;
        return first ? first : 1u;
    }
    TreeItem* ContainerOf(HTREEITEM h)
    {
        if (!h || h == TVI_ROOT)
            return &rootItem;
        return ItemOf(h);
    }
    static TreeItem* NodeOf(QTreeWidgetItem* shown)
    {
        return shown && shown->type() == ShownItem::kType ? static_cast<ShownItem*>(shown)->node : nullptr;
    }
    TreeItem* FromIndex(const QModelIndex& index) const { return NodeOf(itemFromIndex(index)); }
    // The view's root, asked once: the view finds it through its model at each call.
    QTreeWidgetItem* root = nullptr;
    // The tree's root, the container of the top level: the view's root shows it.
    TreeItem rootItem;

    // A container as an item of the tree's; null for the root.
    TreeItem* AsItem(TreeItem* container) const { return container == &rootItem ? nullptr : container; }
    // The view's item of a container (null while it is staged).
    QTreeWidgetItem* ViewOf(const TreeItem* container) const
    {
        return container == &rootItem ? root : container->shown;
    }
    // A container's children, staged or in the view; an item's parent (null: the top level).
    int Count(const TreeItem* container) const
    {
        if (!container->staged.empty())
            return static_cast<int>(container->staged.size());
        const QTreeWidgetItem* view = ViewOf(container);
        return view ? view->childCount() : 0;
    }
    TreeItem* At(const TreeItem* container, int index) const
    {
        if (!container->staged.empty())
            return container->staged[static_cast<std::size_t>(index)];
        return NodeOf(ViewOf(container)->child(index));
    }
    TreeItem* ParentOf(const TreeItem* item) const { return AsItem(item->parent); }
    static bool IsExpanded(const TreeItem* item) { return item->shown && item->shown->isExpanded(); }
    static void Changed(TreeItem* item)
    {
        if (item->shown)
            item->shown->Changed();
    }
    // The button of an item the view holds, from what the program gave of its children.
    static void ApplyChildren(TreeItem* item)
    {
        ShownItem* shown = item->shown;
        if (!shown)
            return;
        if (item->children == I_CHILDRENCALLBACK || item->children > 0 || item->childrenToMake ||
            (item->children == kNoChildrenGiven && !item->staged.empty()))
            shown->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        else if (item->children == 0)
            shown->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        else
            shown->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    // The view's item of an item, made when the view is to take it.
    static ShownItem* Show(TreeItem* item)
    {
        auto* shown = new ShownItem(item);
        item->shown = shown;
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        ApplyChildren(item);
        return shown;
    }

    // Whether an item takes a child in its own list: staged itself, or
    // collapsed with no child in the view nor waiting for it.
    bool Stages(const TreeItem* container) const
    {
        if (!container->staged.empty() || !container->shown)
            return true;
        if (container->shown->childCount() > 0 || container->shown->isExpanded())
            return false;
        for (const auto& [held, items] : pending)
            if (held == container)
                return false;
        return true;
    }
    static void Stage(TreeItem* container, TreeItem* item, int index)
    {
        container->staged.insert(container->staged.begin() + index, item);
        if (container->staged.size() == 1)
            ApplyChildren(container);
    }
    void Unstage(TreeItem* item)
    {
        TreeItem* container = item->parent;
        if (item->shown || !container)
            return;
        auto& staged = container->staged;
        // From the end: a branch is emptied from its last child.
        const auto found = std::find(staged.rbegin(), staged.rend(), item);
        if (found != staged.rend())
            staged.erase(std::next(found).base());
        if (staged.empty())
            ApplyChildren(container);
    }
    // The item's staged children into the view.
    void Attach(TreeItem* container)
    {
        if (container->staged.empty())
            return;
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(container->staged.size()));
        for (TreeItem* child : container->staged)
            items.push_back(Show(child));
        std::vector<TreeItem*>().swap(container->staged);
        ++quiet;
        ApplyChildren(container);
        QTreeWidgetItem* view = ViewOf(container);
        view->insertChildren(view->childCount(), items);
        --quiet;
    }
    // The children the owner has yet to make (CTreeCtrl::DeferChildren), made
    // before anything reads them.
    void MakeChildren(TreeItem* container)
    {
        TreeItem* item = AsItem(container);
        if (!item || !item->childrenToMake || makingSuspended)
            return;
        item->childrenToMake = false;
        --childrenToMakeCount;
        ApplyChildren(item);
        if (childrenMaker)
            childrenMaker(item->Handle());
    }
    void MakeEveryChildren()
    {
        for (std::size_t i = 0; childrenToMakeCount > 0 && i < slotCount; ++i)
            if (TreeItem& item = SlotAt(i); item.handle)
                MakeChildren(&item);
    }
    std::function<void(HTREEITEM)> childrenMaker;
    std::size_t childrenToMakeCount = 0;
    bool makingSuspended = false;

    // The item among the view's items, with its own children: each staged
    // list above it goes in, from the top.
    void Materialise(TreeItem* item)
    {
        std::vector<TreeItem*> holders;
        for (TreeItem* at = item; at != &rootItem && !at->shown; at = at->parent)
            holders.push_back(at->parent);
        for (auto it = holders.rbegin(); it != holders.rend(); ++it)
            Attach(*it);
        Attach(item);
    }
    TreeItem* Caret() const { return caret; }

    // A child's position in its container. A walk asks for the neighbour of
    // its last answer in each container it goes through, and a walk down a
    // tree goes back and forth between a branch and the branches above it:
    // the positions last answered in a few containers, checked against the
    // container before use, spare the linear search that makes such a walk
    // over a long list quadratic.
    int IndexInContainer(const TreeItem* container, const TreeItem* item) const
    {
        // The hints in the order of their last use, so that the containers a
        // walk comes back to keep theirs while it goes through short ones.
        for (int h = 0; h < kHints; ++h) {
            if (hints[h].container != container)
                continue;
            const int last = hints[h].index;
            for (const int i : {last, last + 1, last - 1}) {
                if (i >= 0 && i < Count(container) && At(container, i) == item) {
                    std::rotate(hints, hints + h, hints + h + 1);
                    hints[0].index = i;
                    return i;
                }
            }
            break;
        }
        int index = -1;
        if (!container->staged.empty()) {
            const auto found = std::find(container->staged.begin(), container->staged.end(), item);
            index = found == container->staged.end() ? -1 : static_cast<int>(found - container->staged.begin());
        } else if (const QTreeWidgetItem* view = ViewOf(container); view && item->shown) {
            index = view->indexOfChild(item->shown);
        }
        if (index >= 0) {
            int h = 0;
            while (h < kHints - 1 && hints[h].container != container)
                ++h;
            std::rotate(hints, hints + h, hints + h + 1);
            hints[0] = {container, index};
        }
        return index;
    }

    void ApplyStyle(DWORD style)
    {
        appliedStyle = style;
        setRootIsDecorated((style & TVS_LINESATROOT) != 0);
        setEditTriggers((style & TVS_EDITLABELS) ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers);
        setHorizontalScrollBarPolicy((style & (TVS_NOHSCROLL | TVS_NOSCROLL)) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy((style & TVS_NOSCROLL) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        // Lines (TVS_HASLINES) and expand buttons (TVS_HASBUTTONS) are drawn by drawBranches.
        viewport()->update();
    }

    UINT FullState(const TreeItem* item) const
    {
        UINT state = item->state;
        if (item == caret)
            state |= TVIS_SELECTED;
        if (IsExpanded(item))
            state |= TVIS_EXPANDED;
        return state;
    }
    CString TextOf(const TreeItem* item) const
    {
        if (!item->textCallback)
            return item->text;
        return CallbackText<NMTVDISPINFO>(TVN_GETDISPINFO, [&](NMTVDISPINFO& info) {
            info.item.mask = TVIF_TEXT;
            info.item.hItem = item->Handle();
            info.item.state = FullState(item);
            info.item.lParam = item->param;
        });
    }

    void FillItem(TVITEM& tv, const TreeItem* item) const
    {
        tv.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        if (!item)
            return;
        tv.hItem = item->Handle();
        tv.state = FullState(item);
        tv.stateMask = 0xFFFF;
        tv.lParam = item->param;
        tv.iImage = item->image;
        tv.iSelectedImage = item->selectedImage;
    }

    // --- Selection ---------------------------------------------------------
    // Moves the caret with TVN_SELCHANGING (which may refuse) and TVN_SELCHANGED.
    bool ChangeCaret(TreeItem* item, UINT action, bool mayRefuse = true)
    {
        if (item == caret)
            return true;
        NMTREEVIEW nm;
        nm.action = action;
        FillItem(nm.itemOld, caret);
        FillItem(nm.itemNew, item);
        if (Notify(nm.hdr, TVN_SELCHANGING) && mayRefuse) {
            ShowCaret();
            return false;
        }
        if (caret) {
            caret->state &= ~TVIS_SELECTED;
            Changed(caret);
        }
        caret = item;
        if (caret)
            caret->state &= ~TVIS_SELECTED; // the caret's selection is the view's
        ShowCaret();
        NMTREEVIEW done;
        done.action = action;
        FillItem(done.itemOld, nullptr);
        if (nm.itemOld.hItem && ItemOf(nm.itemOld.hItem))
            FillItem(done.itemOld, ItemOf(nm.itemOld.hItem));
        else
            done.itemOld = nm.itemOld;
        FillItem(done.itemNew, caret);
        Notify(done.hdr, TVN_SELCHANGED);
        return true;
    }

    void ShowCaret()
    {
        ++quiet;
        if (caret) {
            Materialise(caret);
            setCurrentItem(caret->shown);
        } else {
            setCurrentItem(nullptr);
            clearSelection();
        }
        --quiet;
    }

    void OnCurrentChanged(QTreeWidgetItem* current)
    {
        if (quiet)
            return;
        TreeItem* item = NodeOf(current);
        if (item && !item->Handle())
            item = nullptr;
        ChangeCaret(item, pendingAction);
    }

    // --- Expansion -----------------------------------------------------------
    LRESULT NotifyExpand(UINT code, TreeItem* item, UINT action, bool expandedNow)
    {
        NMTREEVIEW nm;
        nm.action = action;
        FillItem(nm.itemNew, item);
        nm.itemNew.state = expandedNow ? (nm.itemNew.state | TVIS_EXPANDED) : (nm.itemNew.state & ~TVIS_EXPANDED);
        return Notify(nm.hdr, code);
    }

    void OnUserExpand(QTreeWidgetItem* shown, bool expanded)
    {
        if (quiet)
            return;
        TreeItem* item = NodeOf(shown);
        const HTREEITEM handle = item ? item->Handle() : nullptr;
        if (!handle)
            return;
        const UINT action = expanded ? TVE_EXPAND : TVE_COLLAPSE;
        if (expanded) {
            MakeChildren(item);
            if (!ItemOf(handle))
                return;
            Attach(item);
        }
        if (NotifyExpand(TVN_ITEMEXPANDING, item, action, !expanded)) {
            if (!ItemOf(handle))
                return;
            ++quiet;
            shown->setExpanded(!expanded);
            --quiet;
            return;
        }
        if (!ItemOf(handle))
            return;
        if (expanded)
            item->state |= TVIS_EXPANDEDONCE;
        NotifyExpand(TVN_ITEMEXPANDED, item, action, expanded);
    }

    // TVM_EXPAND: notifies only until the item has been expanded once, as Windows does.
    BOOL Expand(TreeItem* item, UINT code)
    {
        if (!item)
            return FALSE;
        const UINT action = code & TVE_TOGGLE;
        const bool expanded = IsExpanded(item);
        bool expand = action == TVE_EXPAND || (action == TVE_TOGGLE && !expanded);
        if (action == 0)
            return FALSE;
        if (code & TVE_COLLAPSERESET)
            expand = false;
        if (expand == expanded && !(code & TVE_COLLAPSERESET))
            return TRUE;
        if (expand || (code & TVE_COLLAPSERESET)) {
            const HTREEITEM before = item->Handle();
            MakeChildren(item);
            if (!ItemOf(before))
                return FALSE;
        }
        const bool notify = !(item->state & TVIS_EXPANDEDONCE);
        const UINT notified = expand ? TVE_EXPAND : TVE_COLLAPSE;
        const HTREEITEM handle = item->Handle();
        if (notify && NotifyExpand(TVN_ITEMEXPANDING, item, notified, expanded))
            return FALSE;
        if (!ItemOf(handle))
            return FALSE;
        if (expand && Count(item) == 0 && item->children != I_CHILDRENCALLBACK && item->children <= 0)
            return FALSE;
        if (expand)
            Materialise(item);
        ++quiet;
        if (item->shown)
            item->shown->setExpanded(expand);
        --quiet;
        if (code & TVE_COLLAPSERESET) {
            DeleteChildren(item);
            item->state &= ~TVIS_EXPANDEDONCE;
        } else if (expand) {
            item->state |= TVIS_EXPANDEDONCE;
        }
        if (notify)
            NotifyExpand(TVN_ITEMEXPANDED, item, notified, expand);
        return TRUE;
    }

    void EnsureVisible(TreeItem* item)
    {
        std::vector<TreeItem*> ancestors;
        for (TreeItem* p = ParentOf(item); p; p = ParentOf(p))
            ancestors.push_back(p);
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
            if (!IsExpanded(*it))
                Expand(*it, TVE_EXPAND);
        if (item->shown)
            scrollToItem(item->shown);
    }

    // --- Insertion and deletion ------------------------------------------------
    HTREEITEM Insert(const TVINSERTSTRUCT& insert)
    {
        TreeItem* container = ContainerOf(insert.hParent);
        if (!container)
            return nullptr;
        TreeItem made;
        const TVITEM& tv = insert.item;
        if (tv.mask & TVIF_TEXT) {
            if (tv.pszText == LPSTR_TEXTCALLBACK)
                made.textCallback = true;
            else
                made.text = ctl::TextFromBuffer(tv.pszText);
        }
        if (tv.mask & TVIF_IMAGE)
            made.image = tv.iImage;
        if (tv.mask & TVIF_SELECTEDIMAGE)
            made.selectedImage = tv.iSelectedImage;
        if (tv.mask & TVIF_PARAM)
            made.param = tv.lParam;
        if (tv.mask & TVIF_CHILDREN)
            made.children = tv.cChildren;
        if (tv.mask & TVIF_STATE)
            made.state = tv.state & tv.stateMask & (kKeptStates & ~TVIS_SELECTED);
        if ((SyncedStyle() & TVS_CHECKBOXES) && !(made.state & TVIS_STATEIMAGEMASK))
            made.state |= INDEXTOSTATEIMAGEMASK(1);
        made.parent = container;

        const bool expanded = (tv.mask & TVIF_STATE) && (tv.stateMask & TVIS_EXPANDED) && (tv.state & TVIS_EXPANDED);
        const bool last = insert.hInsertAfter == TVI_LAST || !insert.hInsertAfter;
        TreeItem* holder = AsItem(container);
        const bool staging = holder && !expanded && Stages(holder);
        const QTreeWidgetItem* view = ViewOf(container);
        if (last && !expanded && !staging && view && view->treeWidget()) {
            // At the end of a container the view shows: the item waits (see Flush).
            TreeItem* item = Register(std::move(made));
            Waiting(container).push_back(Show(item));
            return item->Handle();
        }
        if (holder && expanded)
            Materialise(holder); // an expanded item is one of the view's
        view = ViewOf(container);
        if (!staging && ((view && view->treeWidget()) || expanded))
            Flush(); // a place among the container's children, or an expansion, needs them there
        const int count = Count(container);
        int index = count;
        if (insert.hInsertAfter == TVI_FIRST) {
            index = 0;
        } else if (insert.hInsertAfter == TVI_SORT) {
            const CString text = TextOf(&made);
            index = ctl::SortedInsertIndex(count, [&](int i) {
                const int c = text.CompareNoCase(TextOf(At(container, i)));
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            });
        } else if (TreeItem* after = ItemOf(insert.hInsertAfter); after && after->parent == container) {
            index = IndexInContainer(container, after) + 1;
        }
        TreeItem* item = Register(std::move(made));
        if (staging) {
            Stage(holder, item, index);
            return item->Handle();
        }
        ++quiet;
        ViewOf(container)->insertChild(index, Show(item));
        if (expanded)
            item->shown->setExpanded(true);
        --quiet;
        return item->Handle();
    }

    // Items added at the end of a container that the view shows wait, in
    // order, until the tree is next asked about its structure or handles an
    // event; then each container takes its waiting items in one insertion.
    // One at a time, each insertion is answered by the model and the view at
    // length, which made filling a large tree slow. A waiting item is outside
    // the view, so that its own children go straight in.
    QList<QTreeWidgetItem*>& Waiting(const TreeItem* container)
    {
        for (auto& [held, items] : pending)
            if (held == container)
                return items;
        pending.emplace_back(container, QList<QTreeWidgetItem*>());
        return pending.back().second;
    }

    void Flush()
    {
        if (pending.empty())
            return;
        const auto waiting = std::move(pending);
        pending.clear();
        ++quiet;
        for (const auto& [container, items] : waiting) {
            QTreeWidgetItem* view = ViewOf(container);
            view->insertChildren(view->childCount(), items);
        }
        --quiet;
    }

    // Whether the message may be answered with items still waiting: it adds
    // an item, reads or sets an item's own fields (not its expansion) or counts them.
    static bool LeavesWaiting(UINT message, LPARAM lParam)
    {
        switch (message) {
        case TVM_INSERTITEM:
        case TVM_GETITEM:
        case TVM_GETITEMSTATE:
        case TVM_GETCOUNT:
            return true;
        case TVM_SETITEM: {
            const auto* tv = reinterpret_cast<const TVITEM*>(lParam);
            return tv && !((tv->mask & TVIF_STATE) && (tv->stateMask & TVIS_EXPANDED));
        }
        default:
            return false;
        }
    }

    void CollectPostOrder(const TreeItem* container, std::vector<TreeItem*>& out)
    {
        for (int i = 0, n = Count(container); i < n; ++i)
            CollectPostOrder(At(container, i), out);
        if (container != &rootItem)
            out.push_back(const_cast<TreeItem*>(container));
    }

    bool Contains(const TreeItem* branch, const TreeItem* item) const
    {
        if (branch == &rootItem)
            return true;
        for (const TreeItem* p = item; p && p != &rootItem; p = p->parent)
            if (p == branch)
                return true;
        return false;
    }

    void DeleteChildren(TreeItem* item)
    {
        while (Count(item) > 0)
            Delete(At(item, Count(item) - 1), false);
    }

    // Deletes `item` (null: every item) with TVN_DELETEITEM for it and each descendant, children first.
    BOOL Delete(TreeItem* item, bool all)
    {
        TreeItem* branch = all ? &rootItem : item;
        if (!branch)
            return FALSE;
        EndLabelEdit(true);
        if (!all && caret && Contains(branch, caret)) {
            const TreeItem* container = item->parent;
            const int index = IndexInContainer(container, item);
            TreeItem* next = index + 1 < Count(container) ? At(container, index + 1)
                             : index > 0                  ? At(container, index - 1)
                                                          : ParentOf(item);
            ChangeCaret(next, TVC_UNKNOWN, false);
        } else if (all) {
            if (caret) {
                caret = nullptr;
                ShowCaret();
            }
        }
        std::vector<TreeItem*> doomed;
        CollectPostOrder(branch, doomed);
        // A deleted item is told by its handle and data only: its state would
        // have the view look for its row, one search of its siblings per item.
        for (TreeItem* d : doomed) {
            NMTREEVIEW nm;
            nm.action = 0;
            nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
            nm.itemOld.hItem = d->Handle();
            nm.itemOld.lParam = d->param;
            Notify(nm.hdr, TVN_DELETEITEM);
        }
        ++quiet;
        for (TreeItem* d : doomed) {
            Unregister(d);
            if (d == dropHilite)
                dropHilite = nullptr;
            if (d == pressItem)
                pressItem = nullptr;
            if (d == caret)
                caret = nullptr;
        }
        // The view's items go with their descendants', then the tree's.
        if (all) {
            clear();
        } else if (item->shown) {
            delete item->shown;
        } else {
            Unstage(item);
        }
        for (TreeItem* d : doomed)
            Release(d);
        --quiet;
        return TRUE;
    }

    // --- Items' states -----------------------------------------------------------
    void SetState(TreeItem* item, UINT state, UINT mask)
    {
        const UINT kept = mask & kKeptStates;
        if (kept & TVIS_DROPHILITED) {
            if (state & TVIS_DROPHILITED) {
                if (dropHilite && dropHilite != item) {
                    dropHilite->state &= ~TVIS_DROPHILITED;
                    Changed(dropHilite);
                }
                dropHilite = item;
            } else if (dropHilite == item) {
                dropHilite = nullptr;
            }
        }
        item->state = (item->state & ~kept) | (state & kept);
        if (item == caret)
            item->state &= ~TVIS_SELECTED;
        if (mask & TVIS_EXPANDED) {
            if (state & TVIS_EXPANDED) {
                const HTREEITEM before = item->Handle();
                MakeChildren(item);
                if (!ItemOf(before))
                    return;
                Materialise(item);
            }
            ++quiet;
            if (item->shown)
                item->shown->setExpanded((state & TVIS_EXPANDED) != 0);
            --quiet;
        }
        Changed(item);
    }

    // --- Images ----------------------------------------------------------------------
    // The index of the picture an item shows: its selected image while it is
    // the caret, else its image; I_IMAGECALLBACK asks the parent, which may
    // have the answer kept (TVIF_DI_SETITEM).
    int ImageIndexOf(TreeItem* item) const
    {
        const bool selected = item == caret;
        int index = selected ? item->selectedImage : item->image;
        if (index != I_IMAGECALLBACK || !Wnd())
            return index;
        NMTVDISPINFO info;
        info.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
        info.item.hItem = item->Handle();
        info.item.state = FullState(item);
        info.item.lParam = item->param;
        info.item.iImage = I_IMAGECALLBACK;
        info.item.iSelectedImage = I_IMAGECALLBACK;
        const HTREEITEM handle = item->Handle();
        const_cast<TreeWidget*>(this)->Notify(info.hdr, TVN_GETDISPINFO);
        if (!ItemOf(handle))
            return I_IMAGENONE;
        if (info.item.mask & TVIF_DI_SETITEM) {
            if (info.item.mask & TVIF_IMAGE)
                item->image = info.item.iImage;
            if (info.item.mask & TVIF_SELECTEDIMAGE)
                item->selectedImage = info.item.iSelectedImage;
        }
        return selected ? info.item.iSelectedImage : info.item.iImage;
    }

    // The picture of the normal image list for an item; an index the list
    // does not hold keeps the room of an image blank, so labels stay aligned.
    QVariant Decoration(TreeItem* item) const
    {
        HIMAGELIST list = images[TVSIL_NORMAL];
        int cx = 0, cy = 0;
        if (!ImageList_GetIconSize(list, &cx, &cy))
            return {};
        QImage picture = ImageList_Picture(list, ImageIndexOf(item), ILD_TRANSPARENT);
        if (picture.isNull()) {
            picture = QImage(cx, cy, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        const QPixmap pixmap = QPixmap::fromImage(picture);
        QIcon icon;
        // The same picture in every mode: the style must not tint the selected image.
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
        icon.addPixmap(pixmap, QIcon::Active);
        return icon;
    }

    void ImagesChanged()
    {
        int cx = 0, cy = 0;
        if (ImageList_GetIconSize(images[TVSIL_NORMAL], &cx, &cy))
            setIconSize(QSize(cx, cy));
        scheduleDelayedItemsLayout();
        viewport()->update();
    }

    // --- Geometry ------------------------------------------------------------------
    // The label of an item, in viewport coordinates; `check` gets its check box.
    QRect LabelRect(TreeItem* item, QRect* check = nullptr) const
    {
        if (!item->shown)
            return {};
        const QRect cell = visualItemRect(item->shown);
        if (!cell.isValid())
            return {};
        QStyleOptionViewItem opt;
        initViewItemOption(&opt);
        opt.rect = cell;
        opt.index = indexFromItem(item->shown);
        opt.text = item->shown->data(0, Qt::DisplayRole).toString();
        opt.features |= QStyleOptionViewItem::HasDisplay;
        if (ImageList_IsValid(images[TVSIL_NORMAL])) {
            opt.features |= QStyleOptionViewItem::HasDecoration;
            opt.decorationSize = iconSize();
        }
        const bool boxes = (Style() & TVS_CHECKBOXES) != 0;
        if (boxes)
            opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
        if (check)
            *check = boxes ? style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this) : QRect();
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        QFont f = font();
        if (item->state & TVIS_BOLD)
            f.setBold(true);
        const int width = QFontMetrics(f).horizontalAdvance(opt.text) + 2 * margin;
        text.setWidth(std::min(width, std::max(0, cell.right() - text.left() + 1)));
        return text;
    }

    TreeItem* Hit(QPoint p, UINT& flags) const
    {
        const QRect area = viewport()->rect();
        flags = 0;
        if (p.y() < area.top()) flags |= TVHT_ABOVE;
        if (p.y() > area.bottom()) flags |= TVHT_BELOW;
        if (p.x() < area.left()) flags |= TVHT_TOLEFT;
        if (p.x() > area.right()) flags |= TVHT_TORIGHT;
        if (flags)
            return nullptr;
        TreeItem* item = NodeOf(itemAt(p));
        if (!item) {
            flags = TVHT_NOWHERE;
            return nullptr;
        }
        const QRect cell = visualItemRect(item->shown);
        if (p.x() < cell.left()) {
            const bool button =
                Count(item) > 0 || item->shown->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
            flags = (button && p.x() >= cell.left() - indentation()) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
            return item;
        }
        QRect check;
        const QRect label = LabelRect(item, &check);
        if (check.isValid() && check.adjusted(-2, 0, 2, 0).contains(p.x(), check.center().y()))
            flags = TVHT_ONITEMSTATEICON;
        else if (p.x() < label.left())
            flags = TVHT_ONITEMICON;
        else if (p.x() <= label.right())
            flags = TVHT_ONITEMLABEL;
        else
            flags = TVHT_ONITEMRIGHT;
        return item;
    }

    // --- Sorting -------------------------------------------------------------------
    void Sort(TreeItem* container, const std::function<int(const TreeItem&, const TreeItem&)>& compare, bool recurse)
    {
        MakeChildren(container);
        if (!container->staged.empty()) {
            std::stable_sort(container->staged.begin(), container->staged.end(),
                             [&](const TreeItem* a, const TreeItem* b) { return compare(*a, *b) < 0; });
        } else if (QTreeWidgetItem* view = ViewOf(container)) {
            const auto* previous = g_compare;
            g_compare = &compare;
            ++quiet;
            view->sortChildren(0, Qt::AscendingOrder);
            --quiet;
            g_compare = previous;
        }
        if (recurse)
            for (int i = 0, n = Count(container); i < n; ++i)
                Sort(At(container, i), compare, true);
    }

    // --- Label editing ---------------------------------------------------------------
    HWND EditLabel(TreeItem* item)
    {
        EndLabelEdit(false);
        if (!item)
            return nullptr;
        ChangeCaret(item, TVC_UNKNOWN);
        setFocus();
        labelEditAsked = true;
        if (item->shown)
            editItem(item->shown, 0);
        labelEditAsked = false;
        return ctl::LabelEditorOf(this);
    }
    // A click on the selected item edits its label a moment later.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        if (trigger == QAbstractItemView::AllEditTriggers && !event && !ctl::MayOpenDelayedLabelEdit(this, labelEditAsked, pressFocus))
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }
    bool EndLabelEdit(bool cancel) { return ctl::EndLabelEdit(this, cancel); }

    // --- Custom draw -----------------------------------------------------------------
    // The caret shows as selected, and the program's colours apply to it too.
    static constexpr bool kColorsOnSelection = true;
    void DescribeRow(const TreeItem* item, NMTVCUSTOMDRAW& cd) const
    {
        cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item->Handle());
        if (FullState(item) & TVIS_SELECTED)
            cd.nmcd.uItemState |= CDIS_SELECTED;
        if (item == caret && hasFocus())
            cd.nmcd.uItemState |= CDIS_FOCUS;
        int level = 0;
        for (const TreeItem* p = item->parent; p && p != &rootItem; p = p->parent)
            ++level;
        cd.iLevel = level;
    }

    // The items, by their handle's slot (see ItemOf), in blocks of a fixed
    // size that never move; the slots of deleted items, to be used again.
    static constexpr std::size_t kItemsPerBlock = 1024;
    std::vector<std::unique_ptr<TreeItem[]>> itemBlocks;
    std::size_t slotCount = 0;
    TreeItem& SlotAt(std::size_t index) const { return itemBlocks[index / kItemsPerBlock][index % kItemsPerBlock]; }
    // The free slots, one bit each, taken lowest first: a tree filled again
    // after a large deletion then goes through the slots in order, where
    // taking them in the order they were freed sent each insertion to a
    // place of the table out of the cache.
    std::vector<std::uint64_t> freeSlotBits;
    std::size_t freeSlotCount = 0;
    std::size_t freeSlotWord = 0; // no free slot in the words before it
    std::size_t TakeFreeSlot()
    {
        while (freeSlotBits[freeSlotWord] == 0)
            ++freeSlotWord;
        std::uint64_t& word = freeSlotBits[freeSlotWord];
        const int bit = std::countr_zero(word);
        word &= word - 1;
        --freeSlotCount;
        return freeSlotWord * 64 + static_cast<std::size_t>(bit);
    }
    void GiveFreeSlot(std::size_t index)
    {
        const std::size_t w = index / 64;
        if (w >= freeSlotBits.size())
            freeSlotBits.resize(std::max(w + 1, slotCount / 64 + 1), 0);
        freeSlotBits[w] |= std::uint64_t{1} << (index % 64);
        ++freeSlotCount;
        freeSlotWord = std::min(freeSlotWord, w);
    }
    std::size_t liveCount = 0;
    const std::uint32_t firstGeneration = FirstGeneration();
    // The containers with waiting items (see Flush), in the order they got their first.
    std::vector<std::pair<const TreeItem*, QList<QTreeWidgetItem*>>> pending;
    int quiet = 0;
    UINT pendingAction = TVC_UNKNOWN;
    TreeItem* caret = nullptr;
    // Only compared, never followed: the positions IndexInContainer last answered.
    struct Hint {
        const TreeItem* container = nullptr;
        int index = -1;
    };
    static constexpr int kHints = 8;
    mutable Hint hints[kHints];
    TreeItem* dropHilite = nullptr;
    COLORREF bkColor = static_cast<COLORREF>(-1);
    COLORREF textColor = static_cast<COLORREF>(-1);
    TreeItem* pressItem = nullptr;
    // Set while EditLabel opens the label editor.
    bool labelEditAsked = false;
    // Whether the view had the focus before the last press came.
    ctl::PressFocus pressFocus;

protected:
    // The classic look: dotted lines joining an item to its parent and its
    // siblings (TVS_HASLINES), and a boxed plus or minus on items that have
    // children (TVS_HASBUTTONS). The column nearest the item is its own.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override
    {
        const TreeItem* node = FromIndex(index);
        if (!node || rect.width() <= 0)
            return;
        const QTreeWidgetItem* item = node->shown;
        const DWORD style = Style();
        const int indent = std::max(1, indentation());
        const int midY = rect.top() + rect.height() / 2;
        auto hasNextSibling = [this](const QTreeWidgetItem* shown) {
            const QTreeWidgetItem* parent = shown->parent() ? shown->parent() : root;
            return parent->indexOfChild(const_cast<QTreeWidgetItem*>(shown)) < parent->childCount() - 1;
        };
        painter->save();
        if (style & TVS_HASLINES) {
            QPen pen(QColor(128, 128, 128));
            pen.setCosmetic(true);
            pen.setDashPattern({1.0, 1.0});
            painter->setPen(pen);
            int x = rect.right() + 1 - indent / 2 - 1;
            const bool firstRoot = !item->parent() && root->indexOfChild(const_cast<QTreeWidgetItem*>(item)) == 0;
            painter->drawLine(x, midY, rect.right(), midY);
            painter->drawLine(x, firstRoot ? midY : rect.top(), x, hasNextSibling(item) ? rect.bottom() : midY);
            for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
                x -= indent;
                if (x < rect.left())
                    break;
                if (hasNextSibling(up))
                    painter->drawLine(x, rect.top(), x, rect.bottom());
            }
        }
        const bool children = Count(node) > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        if ((style & TVS_HASBUTTONS) && children) {
            const int cx = rect.right() + 1 - indent / 2 - 1;
            const QRect box(cx - 4, midY - 4, 8, 8); // 9 × 9 pixels with its border
            painter->setPen(QColor(128, 128, 128));
            painter->setBrush(Qt::white);
            painter->drawRect(box);
            painter->setPen(Qt::black);
            painter->drawLine(cx - 2, midY, cx + 2, midY);
            if (!item->isExpanded())
                painter->drawLine(cx, midY - 2, cx, midY + 2);
        }
        painter->restore();
    }

    void focusInEvent(QFocusEvent* e) override
    {
        pressFocus.FocusIn(e->reason() == Qt::MouseFocusReason);
        QTreeWidget::focusInEvent(e);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        NotePress(e);
        pressFocus.Press(hasFocus());
        pressItem = NodeOf(itemAt(pressPos));
        if (e->button() == Qt::RightButton) {
            // A right click does not move the selection; the parent decides (NM_RCLICK).
            e->accept();
            return;
        }
        pendingAction = TVC_BYMOUSE;
        QTreeWidget::mousePressEvent(e);
        pendingAction = TVC_UNKNOWN;
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (dragStarted)
            return;
        if (pressItem && DragDistanceReached(e)) {
            if (!(Style() & TVS_DISABLEDRAGDROP)) {
                dragStarted = true;
                NMTREEVIEW nm;
                FillItem(nm.itemNew, pressItem);
                nm.ptDrag = DragPoint();
                Notify(nm.hdr, pressButton == Qt::RightButton ? TVN_BEGINRDRAG : TVN_BEGINDRAG);
                return;
            }
        }
        if (pressButton == Qt::RightButton)
            return;
        QTreeWidget::mouseMoveEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        pressItem = nullptr;
        if (e->button() == Qt::RightButton)
            return;
        QTreeWidget::mouseReleaseEvent(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        NotifyKey<NMTVKEYDOWN>(e, TVN_KEYDOWN);
        pendingAction = TVC_BYKEYBOARD;
        QTreeWidget::keyPressEvent(e);
        pendingAction = TVC_UNKNOWN;
    }

    bool event(QEvent* e) override
    {
        Flush();
        return QTreeWidget::event(e);
    }

    bool viewportEvent(QEvent* e) override
    {
        Flush();
        if (e->type() == QEvent::ToolTip && (Style() & TVS_INFOTIP) && Wnd()) {
            auto* help = static_cast<QHelpEvent*>(e);
            TreeItem* item = NodeOf(itemAt(help->pos()));
            if (item)
                ShowInfoTip<NMTVGETINFOTIP>(help, TVN_GETINFOTIP, [item](NMTVGETINFOTIP& tip) {
                    tip.hItem = item->Handle();
                    tip.lParam = item->param;
                });
            return true;
        }
        return QTreeWidget::viewportEvent(e);
    }
};

TreeWidget* ShownItem::Tree() const { return static_cast<TreeWidget*>(treeWidget()); }

QVariant ShownItem::data(int column, int role) const
{
    const TreeWidget* tree = Tree();
    const TreeItem& item = *node;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return tree ? ToQt(tree->TextOf(node)) : ToQt(item.text);
    case Qt::FontRole:
        if ((item.state & TVIS_BOLD) && tree) {
            QFont f = tree->font();
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::CheckStateRole:
        if (tree && (tree->Style() & TVS_CHECKBOXES))
            return STATEIMAGEMASKTOINDEX(item.state) == 2 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (tree && (item.state & (TVIS_SELECTED | TVIS_DROPHILITED)) && node != tree->Caret())
            return tree->palette().brush(QPalette::Highlight);
        if (tree && tree->bkColor != static_cast<COLORREF>(-1))
            return QBrush(ToQColor(tree->bkColor));
        return {};
    case Qt::ForegroundRole:
        if (tree && (item.state & (TVIS_SELECTED | TVIS_DROPHILITED)) && node != tree->Caret())
            return tree->palette().brush(QPalette::HighlightedText);
        if (tree && tree->textColor != static_cast<COLORREF>(-1))
            return QBrush(ToQColor(tree->textColor));
        if (item.state & TVIS_CUT)
            return QBrush(Qt::gray);
        return {};
    case Qt::DecorationRole:
        // Check boxes are the view's own indicator; other state images (TVSIL_STATE) are not shown.
        return tree ? tree->Decoration(node) : QVariant();
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void ShownItem::setData(int column, int role, const QVariant& value)
{
    if (role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        node->state = (node->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
        Changed();
        return;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        node->text = CString::FromUtf8(value.toString().toUtf8().toStdString());
        node->textCallback = false;
        Changed();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

bool ShownItem::operator<(const QTreeWidgetItem& other) const
{
    const TreeItem& b = *static_cast<const ShownItem&>(other).node;
    if (g_compare)
        return (*g_compare)(*node, b) < 0;
    return node->text.CompareNoCase(b.text) < 0;
}

void Connect(TreeWidget* tree)
{
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [tree](QTreeWidgetItem* current, QTreeWidgetItem*) { tree->OnCurrentChanged(current); });
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [tree](QTreeWidgetItem* item) { tree->OnUserExpand(item, true); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [tree](QTreeWidgetItem* item) { tree->OnUserExpand(item, false); });
    ctl::ForwardMouse(tree->viewport(), tree, [tree](UINT message, POINT) {
        if (!tree->Wnd())
            return;
        switch (message) {
        case WM_LBUTTONUP: tree->NotifyPlain(NM_CLICK); break;
        case WM_RBUTTONUP: tree->NotifyPlain(NM_RCLICK); break;
        case WM_LBUTTONDBLCLK: tree->NotifyPlain(NM_DBLCLK); break;
        case WM_RBUTTONDBLCLK: tree->NotifyPlain(NM_RDBLCLK); break;
        default: break;
        }
    });
    ctl::LabelEditHooks hooks;
    hooks.begin = [tree](const QModelIndex& index) {
        TreeItem* item = tree->FromIndex(index);
        if (!item)
            return false;
        NMTVDISPINFO info;
        const CString text = tree->TextOf(item);
        std::string buffer = text.Bytes();
        info.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
        info.item.hItem = item->Handle();
        info.item.state = tree->FullState(item);
        info.item.lParam = item->param;
        info.item.pszText = buffer.data();
        info.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
        return tree->Notify(info.hdr, TVN_BEGINLABELEDIT) == 0;
    };
    hooks.end = [tree](const QModelIndex& index, const CString* text) {
        TreeItem* item = tree->FromIndex(index);
        const HTREEITEM handle = item ? item->Handle() : nullptr;
        if (!handle)
            return;
        NMTVDISPINFO info;
        std::string buffer = text ? text->Bytes() : std::string();
        info.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
        info.item.hItem = item->Handle();
        info.item.lParam = item->param;
        info.item.pszText = text ? buffer.data() : nullptr;
        info.item.cchTextMax = text ? static_cast<int>(buffer.size()) + 1 : 0;
        const LRESULT keep = tree->Notify(info.hdr, TVN_ENDLABELEDIT);
        if (text && keep && tree->ItemOf(handle) && !item->textCallback) {
            item->text = *text;
            TreeWidget::Changed(item);
        }
    };
    hooks.text = [tree](const QModelIndex& index) {
        TreeItem* item = tree->FromIndex(index);
        return item ? tree->TextOf(item) : CString();
    };
    ctl::InstallLabelEditing(tree, std::move(hooks));
}

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("SysTreeView32", [] { return static_cast<CWnd*>(new CTreeCtrl); }), true);
[[maybe_unused]] const bool directInsertions = CTreeCtrl::DeclareDirectInsertions<CTreeCtrl>();

} // namespace

// ---------------------------------------------------------------------------
// The window class

QWidget* ctl::CreateTreeViewWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    TreeWidget* tree = TreeWidget::Create(cs, parent);
    Connect(tree);
    return tree;
}

LRESULT ctl::TreeViewProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    TreeWidget* tree = TreeWidget::ForMessage(wnd, handled);
    if (!tree)
        return 0;
    if (!TreeWidget::LeavesWaiting(message, lParam))
        tree->Flush();
    auto handle = [](LPARAM l) { return reinterpret_cast<HTREEITEM>(l); };
    switch (message) {
    case TVM_INSERTITEM:
        return lParam ? reinterpret_cast<LRESULT>(tree->Insert(*reinterpret_cast<TVINSERTSTRUCT*>(lParam))) : 0;
    case TVM_DELETEITEM: {
        const HTREEITEM h = handle(lParam);
        if (!h || h == TVI_ROOT)
            return tree->Delete(nullptr, true);
        TreeItem* item = tree->ItemOf(h);
        return item ? tree->Delete(item, false) : FALSE;
    }
    case TVM_EXPAND:
        return tree->Expand(tree->ItemOf(handle(lParam)), static_cast<UINT>(wParam));
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        TreeItem* item = tree->ItemOf(*reinterpret_cast<HTREEITEM*>(lParam));
        if (!item)
            return FALSE;
        if (!item->shown)
            return FALSE; // in a branch never opened
        for (const TreeItem* p = item->parent; p && p != &tree->rootItem; p = p->parent)
            if (!TreeWidget::IsExpanded(p))
                return FALSE;
        QRect r = wParam ? tree->LabelRect(item) : tree->visualItemRect(item->shown);
        if (!r.isValid())
            return FALSE;
        if (!wParam)
            r = QRect(0, r.top(), tree->viewport()->width(), r.height());
        r.translate(tree->ClientOffset());
        *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    case TVM_GETCOUNT:
        tree->MakeEveryChildren();
        return static_cast<LRESULT>(tree->liveCount);
    case TVM_GETINDENT:
        return tree->indentation();
    case TVM_SETINDENT:
        tree->setIndentation(static_cast<int>(wParam));
        return 0;
    case TVM_GETIMAGELIST:
        return tree->ImageList(wParam);
    case TVM_SETIMAGELIST: {
        const LRESULT previous = tree->SetImageList(wParam, lParam);
        tree->ImagesChanged();
        return previous;
    }
    case TVM_GETNEXTITEM: {
        TreeItem* item = tree->ItemOf(handle(lParam));
        TreeItem* result = nullptr;
        switch (static_cast<UINT>(wParam)) {
        case TVGN_ROOT: result = TreeWidget::NodeOf(tree->topLevelItem(0)); break;
        case TVGN_CARET: result = tree->caret; break;
        case TVGN_DROPHILITE: result = tree->dropHilite; break;
        case TVGN_FIRSTVISIBLE: result = TreeWidget::NodeOf(tree->itemAt(QPoint(1, 1))); break;
        case TVGN_LASTVISIBLE: {
            QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
            while (last && last->isExpanded() && last->childCount() > 0)
                last = last->child(last->childCount() - 1);
            result = TreeWidget::NodeOf(last);
            break;
        }
        case TVGN_CHILD: {
            TreeItem* container = tree->ContainerOf(handle(lParam));
            if (container)
                tree->MakeChildren(container);
            container = tree->ContainerOf(handle(lParam));
            result = container && tree->Count(container) > 0 ? tree->At(container, 0) : nullptr;
            break;
        }
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
            if (!item)
                break;
            const TreeItem* container = item->parent;
            const int i = tree->IndexInContainer(container, item) + (wParam == TVGN_NEXT ? 1 : -1);
            result = i >= 0 && i < tree->Count(container) ? tree->At(container, i) : nullptr;
            break;
        }
        case TVGN_PARENT: result = item ? tree->ParentOf(item) : nullptr; break;
        case TVGN_NEXTVISIBLE: result = item && item->shown ? TreeWidget::NodeOf(tree->itemBelow(item->shown)) : nullptr; break;
        case TVGN_PREVIOUSVISIBLE: result = item && item->shown ? TreeWidget::NodeOf(tree->itemAbove(item->shown)) : nullptr; break;
        default: break;
        }
        return reinterpret_cast<LRESULT>(result ? result->Handle() : nullptr);
    }
    case TVM_SELECTITEM: {
        const HTREEITEM h = handle(lParam);
        TreeItem* item = tree->ItemOf(h);
        if (h && !item)
            return FALSE;
        switch (static_cast<UINT>(wParam)) {
        case TVGN_CARET:
            if (item)
                tree->EnsureVisible(item);
            return tree->ChangeCaret(item, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
            if (item)
                tree->SetState(item, TVIS_DROPHILITED, TVIS_DROPHILITED);
            else if (tree->dropHilite)
                tree->SetState(tree->dropHilite, 0, TVIS_DROPHILITED);
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (item && item->shown)
                tree->scrollToItem(item->shown, QAbstractItemView::PositionAtTop);
            return item != nullptr;
        default:
            return FALSE;
        }
    }
    case TVM_GETITEM: {
        auto* tv = reinterpret_cast<TVITEM*>(lParam);
        TreeItem* item = tv ? tree->ItemOf(tv->hItem) : nullptr;
        if (!item)
            return FALSE;
        if (tv->mask & TVIF_TEXT)
            ctl::CopyToBuffer(tree->TextOf(item), tv->pszText, tv->cchTextMax);
        if (tv->mask & TVIF_IMAGE)
            tv->iImage = item->image;
        if (tv->mask & TVIF_SELECTEDIMAGE)
            tv->iSelectedImage = item->selectedImage;
        if (tv->mask & TVIF_PARAM)
            tv->lParam = item->param;
        if (tv->mask & TVIF_STATE)
            tv->state = tree->FullState(item) & (tv->stateMask ? tv->stateMask : 0xFFFF);
        if (tv->mask & TVIF_CHILDREN)
            tv->cChildren = item->childrenToMake ? 1
                            : item->children != kNoChildrenGiven ? item->children
                                                                 : (tree->Count(item) > 0 ? 1 : 0);
        return TRUE;
    }
    case TVM_SETITEM: {
        auto* tv = reinterpret_cast<TVITEM*>(lParam);
        TreeItem* item = tv ? tree->ItemOf(tv->hItem) : nullptr;
        if (!item)
            return FALSE;
        if (tv->mask & TVIF_TEXT) {
            item->textCallback = tv->pszText == LPSTR_TEXTCALLBACK;
            item->text = item->textCallback ? CString() : ctl::TextFromBuffer(tv->pszText);
        }
        if (tv->mask & TVIF_IMAGE)
            item->image = tv->iImage;
        if (tv->mask & TVIF_SELECTEDIMAGE)
            item->selectedImage = tv->iSelectedImage;
        if (tv->mask & TVIF_PARAM)
            item->param = tv->lParam;
        if (tv->mask & TVIF_CHILDREN) {
            item->children = tv->cChildren;
            TreeWidget::ApplyChildren(item);
        }
        if (tv->mask & TVIF_STATE)
            tree->SetState(item, tv->state, tv->stateMask);
        // The view shows nothing of an item's data: telling it would make it
        // look for the item's row, one search of its siblings per item.
        if (tv->mask & ~(TVIF_PARAM | TVIF_HANDLE))
            TreeWidget::Changed(item);
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        TreeItem* item = tree->ItemOf(reinterpret_cast<HTREEITEM>(wParam));
        return item ? static_cast<LRESULT>(tree->FullState(item) & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EDITLABEL:
        return reinterpret_cast<LRESULT>(tree->EditLabel(tree->ItemOf(handle(lParam))));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(ctl::LabelEditorOf(tree));
    case TVM_ENDEDITLABELNOW:
        return tree->EndLabelEdit(wParam != 0) ? TRUE : FALSE;
    case TVM_GETVISIBLECOUNT:
        return std::max(0, tree->viewport()->height() / std::max(1, tree->RowHeight()));
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        UINT flags = 0;
        TreeItem* item = tree->Hit(QPoint(info->pt.x, info->pt.y) - tree->ClientOffset(), flags);
        info->flags = flags;
        info->hItem = item ? item->Handle() : nullptr;
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_CREATEDRAGIMAGE:
        // The tree makes no drag images: a drag shows the cursor only.
        return 0;
    case TVM_SORTCHILDREN:
    case TVM_SORTCHILDRENCB: {
        std::function<int(const TreeItem&, const TreeItem&)> compare;
        TreeItem* container = nullptr;
        bool recurse = false;
        if (message == TVM_SORTCHILDREN) {
            container = tree->ContainerOf(handle(lParam));
            recurse = wParam != 0;
            compare = [tree](const TreeItem& a, const TreeItem& b) { return tree->TextOf(&a).CompareNoCase(tree->TextOf(&b)); };
        } else {
            auto* sort = reinterpret_cast<TVSORTCB*>(lParam);
            if (!sort || !sort->lpfnCompare)
                return FALSE;
            container = tree->ContainerOf(sort->hParent);
            const PFNTVCOMPARE fn = sort->lpfnCompare;
            const LPARAM data = sort->lParam;
            compare = [fn, data](const TreeItem& a, const TreeItem& b) { return fn(a.param, b.param, data); };
        }
        if (!container)
            return FALSE;
        tree->Sort(container, compare, recurse);
        return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
        TreeItem* item = tree->ItemOf(handle(lParam));
        if (!item)
            return FALSE;
        tree->EnsureVisible(item);
        return TRUE;
    }
    case TVM_GETITEMHEIGHT:
        return tree->RowHeight();
    case TVM_SETITEMHEIGHT:
        // Rows keep the height of the font and images; the answer is that height.
        return tree->RowHeight();
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(tree->bkColor);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
        COLORREF& slot = message == TVM_SETBKCOLOR ? tree->bkColor : tree->textColor;
        const COLORREF previous = slot;
        slot = static_cast<COLORREF>(lParam);
        tree->viewport()->update();
        return static_cast<LRESULT>(previous);
    }
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(tree->textColor);
    case WM_PAINT: {
        // Without a device context the window paints as usual. With one, the
        // tree paints its client area into it (background, rows, lines,
        // buttons, check boxes), inside the DC's clipping, its top-left corner
        // at the DC's viewport origin: a window drawing over the tree shifts
        // it by setting that origin.
        if (!wParam) {
            handled = false;
            return 0;
        }
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        QPainter* painter = dc->GetClippedPainter();
        if (!painter)
            return 0;
        POINT origin{0, 0};
        dc->LPtoDP(&origin);
        tree->viewport()->render(painter, QPoint(origin.x, origin.y), QRegion(),
                                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return 0;
    }
    case WM_DESTROY:
        tree->Delete(nullptr, true);
        handled = false;
        return 0;
    default:
        handled = false;
        return 0;
    }
}

// ---------------------------------------------------------------------------
// CTreeCtrl

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "SysTreeView32", "", style | WS_CHILD, rect, parent, id);
}

BOOL CTreeCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(exStyle, "SysTreeView32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CTreeCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent) { return ctl::CreateTreeViewWidget(cs, parent); }

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ctl::NoteDefault(message);
    bool handled = false;
    const LRESULT result = ctl::TreeViewProc(this, message, wParam, lParam, handled);
    return handled ? result : CWnd::DefWindowProc(message, wParam, lParam);
}

namespace {
template <class T>
LRESULT Send(const CTreeCtrl* tree, UINT message, WPARAM wParam, T lParam)
{
    return const_cast<CTreeCtrl*>(tree)->SendMessage(message, wParam, (LPARAM)(lParam));
}
} // namespace

namespace {
// The classes that take insertions without a message round (see
// CTreeCtrl::DeclareDirectInsertions), with the module that declared each:
// a library's go before its code is unmapped.
struct DirectInsertions {
    const std::type_info* tree;
    ModuleId module;
};
std::vector<DirectInsertions>& DirectInsertionClasses()
{
    static auto* classes = new std::vector<DirectInsertions>;
    return *classes;
}
// Changes with the list, so that an answer kept for a class is asked again.
std::atomic<unsigned> g_directInsertionsChanges{0};
void ForgetDirectInsertions(ModuleId module)
{
    std::erase_if(DirectInsertionClasses(), [module](const DirectInsertions& c) { return c.module == module; });
    ++g_directInsertionsChanges;
}
} // namespace

void CTreeCtrl::AddDirectInsertions(const std::type_info& tree)
{
    AfxAddModuleUnloadHook(ForgetDirectInsertions);
    DirectInsertionClasses().push_back(DirectInsertions{&tree, AfxGetLoadingModule()});
    ++g_directInsertionsChanges;
}

bool CTreeCtrl::TakesDirectInsertions() const
{
    // The answer for the last class asked: a fill asks for one tree again
    // and again. A class's message maps are its own and never change. Trees
    // live in the window system's thread alone.
    static const std::type_info* lastClass = nullptr;
    static unsigned lastChanges = 0;
    static bool lastAnswer = false;
    const std::type_info* type = &typeid(*this);
    const unsigned changes = g_directInsertionsChanges.load(std::memory_order_relaxed);
    if (type == lastClass && changes == lastChanges)
        return lastAnswer;
    bool answer = false;
    for (const DirectInsertions& declared : DirectInsertionClasses())
        if (*declared.tree == *type) {
            answer = FindMessageEntry(TVM_INSERTITEM, 0, 0) == nullptr;
            break;
        }
    lastClass = type;
    lastChanges = changes;
    lastAnswer = answer;
    return answer;
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert)
{
    // What the message would do where nothing but the tree's handling takes
    // it; a sorted insertion may ask the owner for texts, inside the message.
    if (insert && insert->hInsertAfter != TVI_SORT && TakesDirectInsertions()) {
        ctl::NoteDefault(TVM_INSERTITEM);
        bool handled = false;
        return reinterpret_cast<HTREEITEM>(
            ctl::TreeViewProc(this, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert), handled));
    }
    return reinterpret_cast<HTREEITEM>(Send(this, TVM_INSERTITEM, 0, insert));
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM param, HTREEITEM parent, HTREEITEM insertAfter)
{
    // The callback marker is no text to read.
    const CString bytes = text == LPSTR_TEXTCALLBACK ? CString() : ctl::TextArg(text);
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = mask;
    insert.item.pszText = text == LPSTR_TEXTCALLBACK ? LPSTR_TEXTCALLBACK : const_cast<LPTSTR>(bytes.GetString());
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = param;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM insertAfter)
{
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, insertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM insertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent, insertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) { return static_cast<BOOL>(Send(this, TVM_DELETEITEM, 0, item)); }
BOOL CTreeCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(this, TVM_DELETEITEM, 0, TVI_ROOT)); }
UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(Send(this, TVM_GETCOUNT, 0, 0)); }

BOOL CTreeCtrl::GetItem(TVITEM* item) const { return static_cast<BOOL>(Send(this, TVM_GETITEM, 0, item)); }
BOOL CTreeCtrl::SetItem(TVITEM* item) { return static_cast<BOOL>(Send(this, TVM_SETITEM, 0, item)); }

BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                        UINT stateMask, LPARAM param)
{
    const CString bytes = text == LPSTR_TEXTCALLBACK ? CString() : ctl::TextArg(text);
    TVITEM tv;
    tv.hItem = item;
    tv.mask = mask;
    tv.pszText = text == LPSTR_TEXTCALLBACK ? LPSTR_TEXTCALLBACK : const_cast<LPTSTR>(bytes.GetString());
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    tv.state = state;
    tv.stateMask = stateMask;
    tv.lParam = param;
    return SetItem(&tv);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = TVIF_TEXT;
    CString text;
    int size = 256;
    for (;;) {
        tv.pszText = text.GetBuffer(size);
        tv.cchTextMax = size;
        if (!GetItem(&tv)) {
            text.ReleaseBuffer(0);
            return CString();
        }
        text.ReleaseBuffer();
        if (text.GetLength() < size - 1)
            return text;
        size *= 4;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) { return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0); }

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = TVIF_PARAM;
    return GetItem(&tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    if (!GetItem(&tv))
        return FALSE;
    image = tv.iImage;
    selectedImage = tv.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    return SetItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT stateMask) const
{
    return static_cast<UINT>(const_cast<CTreeCtrl*>(this)->SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), stateMask));
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT stateMask)
{
    return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, stateMask, 0);
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const
{
    return static_cast<BOOL>(STATEIMAGEMASKTOINDEX(GetItemState(item, TVIS_STATEIMAGEMASK))) - 1;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check)
{
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}

void CTreeCtrl::SetChildrenMaker(std::function<void(HTREEITEM)> maker)
{
    if (TreeWidget* tree = TreeWidget::Of(this))
        tree->childrenMaker = std::move(maker);
}

BOOL CTreeCtrl::DeferChildren(HTREEITEM item)
{
    TreeWidget* tree = TreeWidget::Of(this);
    TreeItem* node = tree ? tree->ItemOf(item) : nullptr;
    if (!node)
        return FALSE;
    if (!node->childrenToMake) {
        node->childrenToMake = true;
        ++tree->childrenToMakeCount;
        TreeWidget::ApplyChildren(node);
    }
    return TRUE;
}

void CTreeCtrl::SuspendChildrenMaking(BOOL suspend)
{
    if (TreeWidget* tree = TreeWidget::Of(this))
        tree->makingSuspended = suspend != FALSE;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = TVIF_CHILDREN;
    return GetItem(&tv) ? (tv.cChildren != 0) : FALSE;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    return reinterpret_cast<HTREEITEM>(Send(this, TVM_GETNEXTITEM, code, item));
}

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) { return static_cast<BOOL>(Send(this, TVM_SELECTITEM, code, item)); }
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(Send(this, TVM_EXPAND, code, item)); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(Send(this, TVM_ENSUREVISIBLE, 0, item)); }
UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(Send(this, TVM_GETVISIBLECOUNT, 0, 0)); }

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const
{
    if (!rect)
        return FALSE;
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    return static_cast<BOOL>(Send(this, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), rect));
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    TVHITTESTINFO info;
    info.pt = point;
    HTREEITEM item = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* info) const { return reinterpret_cast<HTREEITEM>(Send(this, TVM_HITTEST, 0, info)); }
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(Send(this, TVM_GETINDENT, 0, 0)); }
void CTreeCtrl::SetIndent(UINT indent) { Send(this, TVM_SETINDENT, indent, 0); }
int CTreeCtrl::GetItemHeight() const { return static_cast<int>(Send(this, TVM_GETITEMHEIGHT, 0, 0)); }
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(Send(this, TVM_GETBKCOLOR, 0, 0)); }
COLORREF CTreeCtrl::SetBkColor(COLORREF color) { return static_cast<COLORREF>(Send(this, TVM_SETBKCOLOR, 0, color)); }
COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(Send(this, TVM_GETTEXTCOLOR, 0, 0)); }
COLORREF CTreeCtrl::SetTextColor(COLORREF color) { return static_cast<COLORREF>(Send(this, TVM_SETTEXTCOLOR, 0, color)); }

BOOL CTreeCtrl::SortChildren(HTREEITEM item, BOOL recurse)
{
    return static_cast<BOOL>(Send(this, TVM_SORTCHILDREN, static_cast<WPARAM>(recurse), item));
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB sort) { return static_cast<BOOL>(Send(this, TVM_SORTCHILDRENCB, 0, sort)); }

CEdit* CTreeCtrl::EditLabel(HTREEITEM item)
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, TVM_EDITLABEL, 0, item))));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, TVM_GETEDITCONTROL, 0, 0))));
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL cancel) { return static_cast<BOOL>(Send(this, TVM_ENDEDITLABELNOW, static_cast<WPARAM>(cancel), 0)); }

CImageList* CTreeCtrl::GetImageList(int which) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TVM_GETIMAGELIST, static_cast<WPARAM>(which), 0)));
}

CImageList* CTreeCtrl::SetImageList(CImageList* imageList, int which)
{
    HIMAGELIST list = imageList ? imageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TVM_SETIMAGELIST, static_cast<WPARAM>(which), list)));
}
