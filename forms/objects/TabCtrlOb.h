#pragma once
// The tab control of a form: tabs above, below, left or right of a page
// area, each tab standing for a page. Any other form object may lie on one
// page of one tab control (it records the control's id and the page id) and
// shows only while that page is current. The control draws itself; where
// its tabs stand comes from CTabLayout in the object's font and current
// size. At run time a left click on a tab makes its page current and runs
// Click with the previous page id.
//
// Pages are known by a 16-bit id kept in each tab, so a tab may change its
// caption or place while the objects on its page stay with it. A tab
// control's id is a random 32-bit value, unique in its form; a pasted or
// duplicated control that meets its id in the form takes a new one, and its
// pasted page objects follow it.

#include "forms/kit/HyperOb.h"
#include "forms/objects/TabLayout.h"

#include "platform/core/Collections.h"
#include "platform/core/Object.h"

#include <memory>

class CPen;

// Property ids (string ids of their names).
constexpr UINT kIdsPropStyleOnglet = 27223;   // "StyleOnglet"
constexpr UINT kIdsTabCtrlTypeName = 60475;   // "TabCtrl\nTabCtrl"

class CTabButton : public CObject {
    DECLARE_SERIAL(CTabButton)
public:
    CTabButton() = default;

    // Caption, tool-tip text and page id.
    virtual void CopyFrom(const CTabButton* other);
    // Same captions, tool-tip texts (byte for byte) and page id.
    virtual BOOL IsEqual(const CTabButton* other) const;
    virtual BOOL IsDifferent(const CTabButton* other) const { return !IsEqual(other); }

    // Caption, tool-tip text, then the page id when the tab control's
    // layout level (set by its archive) is 1 or more.
    void Serialize(CArchive& ar) override;

    WORD m_nPageId = 0;
    CString m_strCaption;
    CString m_strToolTip;

    // The level the tabs being archived are read and written at; the tab
    // control sets it around its tab list.
    class LevelScope {
    public:
        explicit LevelScope(int level);
        ~LevelScope();
        LevelScope(const LevelScope&) = delete;
        LevelScope& operator=(const LevelScope&) = delete;

    private:
        int m_nPrevious;
    };
};

class CArrayTabButton : public CObArray {
    DECLARE_SERIAL(CArrayTabButton)
public:
    CArrayTabButton() = default;
    ~CArrayTabButton() override;
    CArrayTabButton(const CArrayTabButton&) = delete;
    CArrayTabButton& operator=(const CArrayTabButton&) = delete;

    // Appends a copy of every tab of `other` (the list is not emptied first).
    virtual void CopyFrom(const CArrayTabButton* other);
    // Same count and pairwise equal tabs.
    virtual BOOL IsEqual(const CArrayTabButton* other) const;
    // The object-array form: a count, then each tab as an object; a list
    // read holds tabs only (another class is damage) and is appended.
    void Serialize(CArchive& ar) override;
    virtual BOOL IsDifferent(const CArrayTabButton* other) const { return !IsEqual(other); }

    CTabButton* GetTab(INT_PTR index) const { return static_cast<CTabButton*>(GetAt(index)); }
    // Empties the list, deleting the tabs when asked.
    void RemoveAllTabs(BOOL deleteTabs);
    // Takes `tab` off the list (by identity), deleting it when asked.
    void RemoveTab(CTabButton* tab, BOOL deleteTab);
    // The position of `tab`, -1 when absent.
    int FindTab(const CTabButton* tab) const;
    // A new tab whose caption and tool-tip text are `caption` (page id 0), appended.
    CTabButton* AddTab(const CString& caption);
};

class CTabCtrlOb : public CHyperOb {
    DECLARE_SERIAL(CTabCtrlOb)
public:
    // Layout: where the tabs stand.
    static constexpr int kLayoutTop = CTabLayout::kTop;
    static constexpr int kLayoutBottom = CTabLayout::kBottom;
    static constexpr int kLayoutLeft = CTabLayout::kLeft;
    static constexpr int kLayoutRight = CTabLayout::kRight;
    // ButtonShape: the look of the tabs.
    static constexpr int kShapeTabs = 0;
    static constexpr int kShapeButtons3D = 1;
    static constexpr int kShapeFlatButtons = 2;

    static constexpr DISPID kDispidTab = 1360;
    // Captions are drawn up to this many characters.
    static constexpr int kMaxCaption = 255;

    CTabCtrlOb();
    ~CTabCtrlOb() override;

    void Serialize(CArchive& ar) override;
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsTabCtrlTypeName); }
    int OnResizing(int handle, RECT* proposed) override;
    // A left click (code 1, the point in form coordinates in `lParam`) on a
    // tab makes its page current; a change repaints the view and, running,
    // runs Click with the previous page id. Always 0.
    int OnRunNotify(UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL IsTabContainer() override { return TRUE; }
    // Not hit where a shown object of the current page takes the point.
    int HitTest(int x, int y) override;
    void Draw(CDC* dc) override;
    // At (0, 0, 150, 100) with "Tab 1" to "Tab 3" when it has no tab.
    void InitNew() override;
    CRect RecalcRect() override;
    // The page switch of a left click, then the MouseDown procedure.
    int FireMouseDown(int button, DWORD keyState, int x, int y) override;
    // The tip of the tab under the point, else the object's.
    void GetToolTip(CString& out, int x, int y) override;

    // --- the tab control's own operations ---
    // Same id, next page id, Layout, ButtonShape, StyleOnglet, current page
    // and equal tab lists.
    virtual BOOL IsSameTabLayout(const CTabCtrlOb* other) const;
    virtual BOOL DiffersFromTabLayout(const CTabCtrlOb* other) const { return !IsSameTabLayout(other); }
    // The union of the item rectangles, in form coordinates.
    virtual void GetTabItemsRect(RECT* out);
    virtual void RecalcPageRect();
    virtual void GetPageRect(RECT* out);
    // The layout needs no window: TRUE once it is brought up to date.
    virtual BOOL EnsureTabWindow();
    // Lays the tabs out again for the tabs, font, styles, current page and
    // current size (measuring is cheap, so every caller gets a fresh layout),
    // recomputes the page and clears the pending flags. TRUE.
    virtual BOOL UpdateTabCtrl();
    // The union of the objects on all pages in `out`; TRUE when it fits in
    // the page less 4. With `grow`, `out` becomes a tab control size able
    // to hold them.
    virtual BOOL GetPagesExtent(const RECT& ignored, RECT* out, BOOL grow);
    virtual void DrawTabOutline(CDC* dc, int l, int t, int r, int b, BOOL selected);
    virtual void Draw3DRect(CDC* dc, int l, int t, int r, int b, BOOL sunken);
    virtual void Draw3DRectFlat(CDC* dc, int l, int t, int r, int b, BOOL selected);
    virtual void DrawTabCaption(CDC* dc, int position, int l, int t, int r, int b, BOOL selected);
    virtual void DrawTabFace(CDC* dc, int position, int l, int t, int r, int b, BOOL selected);
    // The rectangle lies inside the page less 2 on every side.
    BOOL IsRectInPage(RECT rect) override;
    UINT GetTabControlId() const override { return m_nTabCtrlIdent; }
    int GetCurrentPage() const override { return m_nCurrentPage; }
    // The view's objects on page `pageId` of this control, in array order.
    virtual void CollectPageObjects(WORD pageId, CObList* out, BOOL clear);
    // Those of every page in tab order; answers the tab count.
    virtual int CollectAllPageObjects(CObList* out, BOOL clear);
    virtual void FreeTabs();

    // Appends a tab with the next page id.
    CTabButton* AddTab(const CString& caption);
    // The position of the tab of the current page, -1 for none.
    int GetCurrentTabPosition() const;
    const CTabLayout& GetLayout() const { return m_layout; }
    CArrayTabButton& GetTabs() { return *m_pTabs; }
    void SetTabControlId(UINT id) { m_nTabCtrlIdent = id; }

    // A random id no tab control of `view` has (any random one without a view).
    static UINT NewTabControlId(CFormSite* site);
    // The pasted tab controls whose id the view already holds take a new
    // one, and the pasted objects on their pages follow. Before the pasted
    // objects join the view.
    static void RenewPastedIds(CFormSite* site, CObject** objects, int count);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetTab(ScriptCall& call);
    HRESULT ScriptPutTab(ScriptCall& call);

    // --- members, in their order ---
    WORD m_nCurrentPage = 1;
    UINT m_nTabCtrlIdent = 0;
    WORD m_nNextPageId = 1;
    CRect m_rcPage{0, 0, 0, 0};
    BOOL m_bItemsPending = TRUE; // the tabs changed since the last layout
    BOOL m_bStylePending = TRUE; // the styles, font or size may have changed
    std::unique_ptr<CArrayTabButton> m_pTabs;
    int m_nLayout = kLayoutTop;
    int m_nButtonShape = kShapeTabs;
    int m_nStyleOnglet = 0;

private:
    // Invalidates the view and paints it at once.
    void RepaintView();
    void MakePens();
    void DeletePens();
    CPen* Pen(int which);

    CTabLayout m_layout;
    std::unique_ptr<CPen> m_apPens[4]; // highlight, dark shadow, shadow, light: during one drawing
};
