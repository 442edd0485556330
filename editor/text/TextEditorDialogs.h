#pragma once
// Small dialogs of text editing: the printed page's header and footer (and
// the field codes put into them), the tab width, and the query editor's
// insertion options. The page setup and the tab width are also kept in the
// profile, so that the next editor window starts with them.

#include "platform/ui/Dialog.h"

struct LOGFONT;

// Header and footer of printed pages (20291).
class CDialogConfigurationPage : public CDialog {
public:
    enum { IDD = 20291 };
    enum : UINT { IDC_HEADER = 8850, IDC_FOOTER = 8851, IDC_INSERT_HEADER = 8800, IDC_INSERT_FOOTER = 8801 };

    explicit CDialogConfigurationPage(CWnd* parent = nullptr);

    // In and out.
    CString m_strHeader;
    CString m_strFooter;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnInsertHeader();
    void OnInsertFooter();
    void InsertField(BOOL forHeader, UINT editId);

    CString m_strHeaderAtOpening;
    CString m_strFooterAtOpening;

    DECLARE_MESSAGE_MAP()
};

// One field code for a header or a footer (1542).
class CDialogInsererEntete : public CDialog {
public:
    enum { IDD = 1542 };
    enum : UINT {
        IDC_PAGE = 8900, IDC_FILE = 8901, IDC_DATE = 8902, IDC_TIME = 8903, IDC_AUTHOR = 8904, IDC_ORGANISATION = 8905,
    };

    explicit CDialogInsererEntete(BOOL forHeader, CWnd* parent = nullptr);

    BOOL m_bForHeader;
    // The code of the chosen field, after IDOK; empty when none is checked.
    CString m_strCode;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Tab width in characters (20288).
class CDialogTabulation : public CDialog {
public:
    enum { IDD = 20288 };
    enum : UINT { IDC_WIDTH = 8850 };
    static constexpr UINT kWidest = 16;

    explicit CDialogTabulation(CWnd* parent = nullptr);

    // In and out.
    UINT m_nTabWidth = 4;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    UINT m_nWidthAtOpening = 4;
};

// The query editor's insertion options (22016).
class CDialogOptionsInsertion : public CDialog {
public:
    enum { IDD = 22016 };
    enum : UINT { IDC_SPACE_BEFORE = 8950, IDC_SPACE_AFTER = 8951, IDC_FONT = 8800 };

    explicit CDialogOptionsInsertion(CWnd* parent = nullptr);

    // In and out.
    BOOL m_bSpaceBefore = FALSE;
    BOOL m_bSpaceAfter = FALSE;
    // The caller's, changed in place by the font dialog.
    LOGFONT* m_pFont = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnFont();

    DECLARE_MESSAGE_MAP()
};
