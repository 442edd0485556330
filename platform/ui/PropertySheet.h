#pragma once
// CPropertySheet and CPropertyPage: a dialog of tabbed pages, each page a
// dialog of its own template. A page's window is made the first time the page
// is shown, so a page never shown keeps the values its owner gave it. Leaving
// a page validates it (OnKillActive reads its controls back); OK and Apply
// hand every page that was shown to OnApply, and any refusal keeps the sheet
// open. In wizard mode the tabs give way to Back, Next and Finish buttons.

#include "platform/ui/Dialog.h"

#include <vector>

class CPropertySheet;
class CTabCtrl;

// Sheet flags (m_psh.dwFlags) and the title style of SetTitle.
enum : DWORD { PSH_DEFAULT = 0x0, PSH_PROPTITLE = 0x1, PSH_WIZARD = 0x20, PSH_NOAPPLYNOW = 0x80, PSH_HASHELP = 0x200 };
// Wizard buttons (SetWizardButtons).
enum : DWORD { PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4, PSWIZB_DISABLEDFINISH = 0x8 };
// The sheet's own controls; a finished wizard ends with ID_WIZFINISH.
enum : UINT { AFX_IDC_TAB_CONTROL = 0x3020, ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025 };

// What the program may set before the sheet's window exists.
struct PROPSHEETHEADER {
    DWORD dwFlags = PSH_DEFAULT;
    UINT nStartPage = 0;
};

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // `captionId` names the tab's text in the string table; 0 takes the template's caption.
    explicit CPropertyPage(UINT templateId = 0, UINT captionId = 0);
    ~CPropertyPage() override;
    void Construct(UINT templateId, UINT captionId = 0);

    // The page comes to the front: its controls are filled again from the
    // members (the first time, the opening has just done it).
    virtual BOOL OnSetActive();
    // The page is left (another tab, OK, Apply, a wizard step): FALSE keeps it.
    virtual BOOL OnKillActive();
    // OK or Apply, for every page that was shown: FALSE keeps the sheet open.
    virtual BOOL OnApply();
    // Cancel, for every page that was shown.
    virtual void OnReset();
    // Cancel on the active page: FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    // Data was accepted (OnApply) or dropped (OnReset); the page closes nothing itself.
    void OnOK() override;
    void OnCancel() override;
    // Wizard steps: 0 goes to the next (previous) page, -1 stays, else the
    // template id of the page to show.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();

    // Marks the page changed (enables Apply) or unchanged.
    void SetModified(BOOL changed = TRUE);
    // After a change that cannot be undone: OK reads "Fermer" and Cancel is disabled.
    void CancelToClose();
    // The tab's text: the caption string, else the template's caption.
    CString GetCaption() const;
    // The sheet the page was added to, null before.
    CPropertySheet* GetSheet() const { return m_pSheet; }

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    DWORD TemplateStyle(const DialogTemplate& t) const override;

    CString m_strCaption;

private:
    friend class CPropertySheet;
    bool CreatePage(CPropertySheet* sheet);
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bFirstSetActive = TRUE;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT captionId = 0, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // Modal: IDOK, IDCANCEL, ID_WIZFINISH in wizard mode, -1 when it could not be made.
    INT_PTR DoModal() override;
    // Modeless, without the OK, Cancel and Apply buttons.
    BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    BOOL DestroyWindow() override;
    // A modeless sheet that ends is destroyed; the next Create makes it again.
    void EndDialog(int result);

    // Pages may be added and removed while the sheet is open; the sheet does
    // not own them.
    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // FALSE when there is no such page or the active page refuses to be left.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);

    // PSH_PROPTITLE puts the properties prefix before the text.
    void SetTitle(LPCTSTR text, UINT style = 0);
    CTabCtrl* GetTabControl() const;

    // Wizard mode, set before the sheet is shown.
    void SetWizardMode();
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD flags);

    BOOL OnInitDialog() override;
    // OK: the active page is left, then every shown page applies; Cancel: the
    // active page is asked, then every shown page is reset.
    void OnOK() override;
    void OnCancel() override;

    PROPSHEETHEADER m_psh;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnApplyNow();
    void OnWizardBack();
    void OnWizardNext();
    void OnWizardFinish();
    void OnHelp();

private:
    friend class CPropertyPage;
    void Construct(CWnd* parent, UINT selectPage);
    void BuildTemplate(bool modeless);
    bool CreatePageWindow(CPropertyPage* page);
    void ShowPage(int index);
    // Leaves the active page for `index`; false when the page refuses.
    bool ChangePage(int index);
    bool ApplyPages();
    void ResetPages();
    void PageModified();
    void Layout();
    void ApplyTitle();
    void Forget(CPropertyPage* page);
    int IndexOfTemplate(UINT templateId) const;
    bool ButtonEnabled(UINT id) const;

    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    CString m_strCaption;
    UINT m_titleStyle = 0;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    bool m_modeless = false;
    RECT m_pageArea{0, 0, 0, 0};
    DialogTemplate m_template;
};
