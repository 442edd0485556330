#pragma once
// CRequetesTreeView: the queries tab of the explorer pane, a tree of stored
// queries in groups under the root "Requêtes". The user makes, describes,
// renames, moves (by dragging) and deletes groups and queries, and runs a
// query over the models of a scope: the query is compiled, its scope and
// parameters asked, and the results window runs it. The tree lives in
// "Requete.dat" of the configured directory of kind 1, read at creation and
// when that directory changes, and written when the tab is hidden or
// destroyed after a change. The root shows even where no folder is
// configured (the tree is then never saved).

#include "controls/general/DragTreeCtrl.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ImageList.h"
#include "workspace/QueryDefinitions.h"

#include <memory>

class CDialogChampRequete;
class CMenu;
class CDialogResultatRequete;

class CRequetesTreeView : public CDragTreeCtrl, public CDropHandler {
    DECLARE_DYNCREATE(CRequetesTreeView)
public:
    // The commands of its right-click menu.
    enum : UINT { kCmdNewQuery = 25922, kCmdNewGroup = 25923, kCmdDeleteQueryItem = 25924,
                  kCmdDescribeQueryItem = 25925, kCmdRunQuery = 25926 };
    static constexpr UINT kQueriesMenu = 25806;
    // The tree's styles, which the view takes whatever it is created with.
    static constexpr DWORD kTreeStyles =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_INFOTIP;

    CRequetesTreeView();
    ~CRequetesTreeView() override;

    // A new query (null: a new one, not yet described) or group (null: a new
    // one) inserted under `parent`; the new tree item.
    HTREEITEM InsertQuery(CVrRequete* query, HTREEITEM parent, HTREEITEM insertAfter);
    HTREEITEM InsertGroup(CVrGroupe* group, HTREEITEM parent, HTREEITEM insertAfter);
    // Deletes a group (with everything below it) or a query; FALSE for an item without data.
    BOOL DeleteQueryItem(HTREEITEM item);

    // Reads the tree from the file (only the root when it cannot be read).
    void Load();
    // Writes the file when the tree changed. A file another program changed
    // since it was read asks first; a refusal or a failed write keeps the
    // tree marked changed.
    void Save();
    BOOL IsModified() const { return m_bModified; }
    // The configured folder changed: the tree is read from the new one. A
    // tree with changes nowhere saved keeps them, for the new folder.
    void FollowQueryFolder();

    // Compiles the query, asks its scope and parameters and hands it to the
    // results window, which runs it.
    void Execute(CVrRequete* query);
    CDialogResultatRequete* GetResultsWindow() const { return m_pResults; }
    CDialogChampRequete* GetScopeDialog() const { return m_pScope.get(); }
    // The results window tells the view it is gone.
    void ForgetResultsWindow(CDialogResultatRequete* window);

    HTREEITEM GetQueriesRoot() const { return m_hRoot; }
    // The item the menu commands work on (the last right-clicked or double-clicked one).
    void SetCurrentItem(HTREEITEM item) { m_pCurrent = item ? GetVrItem(item) : nullptr; }
    // The menu of the current item, its entries removed as the item asks.
    void PrepareMenu(CMenu& popup) const;

    // Where a dragged item of `sourceKind` lands on `target`: its new parent
    // and the item it goes after (TVI_FIRST: first). FALSE when it may not drop there.
    BOOL PlaceDrop(HTREEITEM source, HTREEITEM target, BOOL shift, HTREEITEM& parent, HTREEITEM& after) const;
    // Moves the source with its subtree to where PlaceDrop says; the moved item, null when refused.
    HTREEITEM MoveItem(HTREEITEM source, HTREEITEM target, BOOL shift);

    // --- Drops of dragged items ----------------------------------------------------------
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;

    // The menu commands.
    void OnNewQuery();
    void OnNewGroup();
    void OnDeleteItem();
    void OnDescribeItem();
    void OnRunQuery();

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    LRESULT OnShowWindowMessage(WPARAM show, LPARAM status);
    void OnTimer(UINT_PTR id);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnGetInfoTip(NMHDR* header, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnBeginDrag(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // Texts and pictures come from the view (its name may change).
    void UseCallbacks(HTREEITEM item);
    void UseCallbacksBelow(HTREEITEM item);
    HTREEITEM InsertRoot(HTREEITEM parent);
    // A group's or a query's item, its object held by new shared data.
    HTREEITEM InsertObjectItem(int kind, CObject* object, const CString& name, HTREEITEM parent,
                               HTREEITEM insertAfter);
    // The parent of an item made by the menu: the root, the current group,
    // or the current query's parent.
    HTREEITEM NewItemParent() const;
    // The name (and description, text) of a group or a query.
    CString NameOf(const CVrItem* item) const;
    // The items the file holds, from the root.
    void CollectFileItems(std::vector<CQueryFileItem>& items) const;
    // The item that `point` is on, null when on none.
    HTREEITEM ItemAt(CPoint point) const;
    void StopDragTimers();

    std::unique_ptr<CDialogChampRequete> m_pScope;
    CDialogResultatRequete* m_pResults = nullptr;
    CVrItem* m_pCurrent = nullptr;
    HTREEITEM m_hRoot = nullptr;
    BOOL m_bModified = FALSE;
    CImageList m_images;
    COleDropTarget m_dropTarget;
    CQueryFile m_file;

    // A drag of this view.
    HTREEITEM m_hDragSource = nullptr;
    HTREEITEM m_hDragTarget = nullptr;
    HTREEITEM m_hFirstHighlight = nullptr;
    UINT_PTR m_nExpandTimer = 0;
    UINT_PTR m_nScrollTimer = 0;
    DWORD m_dwKeyState = 0;
};
