#pragma once
// The workspace's windows (workspace/views): this explorer pane with its
// explorer, dictionary and queries views, the cross-references pane, the
// query windows, the hierarchical navigator, the project dialogs, the
// workspace's model and file dialogs and lists; WorkspaceHostAdapter
// answers the workspace's hosts (document/WorkspaceHosts.h).
//
// The explorer pane: the main frame's docking pane that shows, on three tabs
// along its bottom edge, the workspace explorer, the dictionary and the
// queries tree. Its tabs are an owner-drawn tab bar (CBarreOnglets, one
// CElementOnglet per tab: an icon and a text); the tab window
// (CFenetreOnglets) keeps one borderless page dialog (CPageOnglet) per tab,
// each holding one view. The explorer options sheet reaches the views
// through the pane's accessors.
//
// Files: PanneauExplorateur.cpp (the pane and its pages),
// PanneauExplorateurOnglets.cpp (the tab bar and its tabs).

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <vector>

class CBarreOnglets;
class CDC;
class CDicoView;
class CExplorerView;
class CFeuilleOptionsExplorateur;
class CRequetesTreeView;

// The window's client area less `inset` pixels on every side, never inside out.
CRect InsetClientRect(const CWnd& window, int inset);

// One tab: its text, the bar it belongs to, a value of the caller's, its
// icon (may be null; the bar does not own it) and where the layout put it.
class CElementOnglet {
public:
    CElementOnglet(CBarreOnglets* bar, const CString& text, DWORD value, HICON icon);
    virtual ~CElementOnglet() = default;

    // (x, top, x + width, top + tab height): top is the client top for tabs
    // on top, else the client bottom less the tab height and one pixel.
    virtual CRect GetRect() const;
    virtual void SetIcon(HICON icon) { m_hIcon = icon; }
    virtual BOOL HitTest(CPoint point) const { return GetRect().PtInRect(point); }
    virtual void DrawText(CDC& dc, BOOL selected, BOOL focused);
    // Draws the icon at 16 x 16 at the left of `content`; the x where the text may begin.
    virtual int DrawIcon(CDC& dc, BOOL selected);
    virtual void DrawFrame(CDC& dc, BOOL selected);
    // The width the tab needs with the font selected in `dc`.
    virtual int Measure(CDC& dc);
    virtual void Draw(CDC& dc, BOOL selected, BOOL focused);

    // The rectangle the icon and the text go in.
    CRect GetContentRect(BOOL selected) const;
    // `text` as it fits in `width` pixels: one character fewer of it followed
    // by "..." at each step; once under two characters are kept, the last
    // character of what is shown goes at each step instead.
    static CString FitText(CDC& dc, const CString& text, int width);

    CString m_strText;
    CBarreOnglets* m_pBar = nullptr;
    DWORD m_dwValue = 0;
    HICON m_hIcon = nullptr;
    int m_nWidth = 0;
    int m_nX = 0;
};

// The tab bar: owner-drawn tabs along the top or the bottom edge, which
// tell the parent window of clicks (NM_CLICK) and of selection changes
// (TCN_SELCHANGING before, TCN_SELCHANGE after).
class CBarreOnglets : public CWnd {
public:
    enum : DWORD { kTabsOnTop = 1 };
    static constexpr int kMargin = 3;
    static constexpr int kIconSize = 16;

    CBarreOnglets();
    ~CBarreOnglets() override;

    virtual CElementOnglet* GetItem(int index) const;
    // 22 pixels with the tabs on top, 24 along the bottom.
    virtual int GetTabHeight() const { return (m_dwPosition & kTabsOnTop) ? 22 : 24; }
    virtual DWORD GetTabStyle() const { return m_dwPosition; }
    virtual int GetCurSel() const { return m_nSelected; }
    virtual int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // (that tab's width, tab height); out of range, (every tab's width, tab height).
    virtual CSize GetItemExtent(int index) const;
    virtual void RemoveItem(int index);
    // The index of the new tab.
    virtual int AddItem(const CString& text, DWORD value, HICON icon);
    // The low two bits of `style` place the tabs (bit 0: on top); 0 stands for on top.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void OnSelChange(int oldIndex, int newIndex) {}
    // The client area less 2 pixels on each side and less the tab row.
    virtual CRect GetPageRect() const;
    virtual int HitTest(CPoint point) const;
    virtual void FitItems(int totalWidth, int clientWidth);
    virtual CFont* PrepareDC(CDC& dc);
    virtual void RestoreDC(CDC& dc, CFont* oldFont);
    virtual void RecalcLayout();

    // Selects the tab; out of range or already selected, nothing happens.
    void SelectItem(int index);
    CFont& GetTabFont() { return m_font; }
    BOOL HasFocus() const;

    // The font of the text "height,width,escapement,orientation,weight,
    // italic,underline,strike-out,charset,out precision,clip precision,
    // quality,pitch and family,face"; FALSE when the text is not such a list.
    static BOOL ParseFontText(const CString& text, LOGFONT& font);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnDestroy();
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    void Notify(UINT code);

    std::vector<std::unique_ptr<CElementOnglet>> m_items;
    DWORD m_dwPosition = kTabsOnTop;
    int m_nSelected = -1;
    CFont m_font;
};

class CFenetreOnglets;

// A page of the tab window: a dialog of its own template with its title
// (a string of the string table) and the view it holds. With the fill-child
// flag, its first child window fills it.
class CPageOnglet : public CDialog {
public:
    CPageOnglet(UINT templateId, UINT titleId, BOOL fillChild = TRUE);

    const CString& GetTitle() const { return m_strTitle; }
    BOOL IsCreated() const { return m_bCreated; }
    CWnd* GetView() const { return m_pView; }
    void SetView(CWnd* view) { m_pView = view; }
    // Created from its template inside the tab window, without its frame, on the page rectangle.
    BOOL CreatePage(CFenetreOnglets* tabs);
    // Moves the page to its tab window's page rectangle and stretches its first child.
    void FitToParent();

    // Enter and Escape never close the page; the paging and arrow keys are
    // its own; any other key goes first to the main window's accelerators.
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nTemplate = 0;
    CString m_strTitle;
    BOOL m_bCreated = FALSE;
    BOOL m_bFillChild = TRUE;
    CWnd* m_pView = nullptr;
};

// The tab window: a tab bar whose tabs come with their pages. Its tabs are
// added only with AddPage; the plain AddItem refuses.
class CFenetreOnglets : public CBarreOnglets {
public:
    CFenetreOnglets() = default;

    virtual CPageOnglet* GetPage(int index) const;
    int AddItem(const CString& text, DWORD value, HICON icon) override;
    // Adds a tab with the page's title, creates the page, selects the new
    // tab and fits the pages; the new tab, or null when the page cannot be made.
    CElementOnglet* AddPage(CPageOnglet* page, HICON icon, DWORD value);
    void OnSelChange(int oldIndex, int newIndex) override;
    void RecalcLayout() override;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

private:
    std::vector<CPageOnglet*> m_pages; // owned by the pane
};

// The explorer pane (template 20381): the tab window with its three pages
// "Explorateur", "Dictionnaire" and "Requêtes" and their views.
class CPanneauExplorateur : public CDialog {
public:
    enum : UINT { IDD = 20381, kTabWindowId = 1001 };
    enum Tab { kExplorerTab = 0, kDictionaryTab = 1, kQueriesTab = 2 };
    static constexpr int kTabInset = 5;

    explicit CPanneauExplorateur(CWnd* parent = nullptr);
    ~CPanneauExplorateur() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    CFenetreOnglets& GetTabWindow() { return m_tabs; }
    CPageOnglet* GetPage(int tab) const { return m_tabs.GetPage(tab); }
    int GetSelectedTab() const { return m_tabs.GetCurSel(); }
    void SelectTab(int tab) { m_tabs.SelectItem(tab); }
    // The views of the three pages; null before the pane's initialisation.
    CExplorerView* GetExplorerView() const;
    CDicoView* GetDicoView() const;
    CRequetesTreeView* GetRequetesView() const;
    CWnd* GetTabView(int tab) const;
    // Shown: repaints and gives the focus to the selected page's view.
    void OnShown();

    // The explorer options sheet (the main frame's) that the views' "Options
    // d'affichage" show, on the page of their tab.
    void SetOptionsSheet(CFeuilleOptionsExplorateur* sheet) { m_pOptionsSheet = sheet; }
    // Modal; TRUE when the sheet ended with OK, FALSE without a sheet.
    BOOL ShowDisplayOptions(int tab);
    // The pane that holds `window` (a view of one of its pages); null when none.
    static CPanneauExplorateur* OfWindow(const CWnd* window);

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceTabWindow();
    // The view of the tab, made in its page; null when it cannot be made.
    static CWnd* CreateTabView(int tab, CPageOnglet* page);
    void ReleaseViews();

    CFenetreOnglets m_tabs;
    std::unique_ptr<CPageOnglet> m_pages[3];
    CWnd* m_views[3] = {}; // each ends with its window
    HICON m_icons[3] = {};
    CFeuilleOptionsExplorateur* m_pOptionsSheet = nullptr;
    BOOL m_bInitialised = FALSE;
};
