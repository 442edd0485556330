#pragma once
// The dialogs of a mock-up export: the target and its options (25812), the
// mock-ups of a logical model to export together (25837), the project around
// them for the first targets (25838, 25842) and the objects of a data
// environment (25844). Every choice but the last is kept in the profile
// (section VRDLL 161) and offered again; a value is written only by OK.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

#include <memory>
#include <vector>

class CMessageDoc;
class CComboBox;
class CEditableListCtrl;
class CHoverButton;
class CTreeListWnd;
class CToolTipCtrl;
class CImageList;
class CObject;
struct NMHDR;

// TRUE when `name` holds one of \ / : * ? " < > |.
BOOL HasForbiddenFileCharacter(const CString& name);

// 25812 "Exporter une maquette".
class CDialogExportMaquette : public CDialog {
public:
    enum { IDD = 25812 };
    enum : UINT { IDC_TARGET = 8700, IDC_DATA_SOURCE = 8850, IDC_EVENTS = 8950, IDC_RULES = 8951 };

    explicit CDialogExportMaquette(CWnd* parent = nullptr);

    int m_nTarget = 0;
    CString m_strExportDir; // the directory of kind 11 at construction; OK appends VRDLL 375 + target
    CString m_strDataSource;
    BOOL m_bExportEvents = TRUE;
    BOOL m_bExportRules = TRUE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnTargetChanged();
    void OnDataSourceKillFocus();
    DECLARE_MESSAGE_MAP()
};

// 25837 "Sélection des maquettes à exporter".
class CDialogSelectionMaquettes : public CDialog {
public:
    enum { IDD = 25837 };
    enum : UINT { IDC_DIRECTORY = 8700, IDC_BROWSE = 1012, IDC_LIST = 8650, IDC_COUNT = 8850 };

    explicit CDialogSelectionMaquettes(int target, CWnd* parent = nullptr);
    ~CDialogSelectionMaquettes() override;

    // The name proposed for the file generated from `path`: for target 0 the
    // file's base name, else the explorer entry's name (`entryName`, empty
    // when none) or that base name; then "." and the target's extension.
    static CString ProposedFileName(int target, const CString& path, const CString& entryName);

    int m_nTarget;
    CString m_strExportDir; // ends with a separator after OK
    // The mock-ups offered (path to object), set before DoModal.
    CMapStringToOb m_mockups;
    // Path to generated file name, in list order, filled by OK.
    std::vector<std::pair<CString, CString>> m_result;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnEndLabelEdit(NMHDR* hdr, LRESULT* result);
    void OnItemChanged(NMHDR* hdr, LRESULT* result);
    void OnBrowse();
    void AddRow(const CString& path);
    void UpdateCount();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CEditableListCtrl> m_list;
    std::unique_ptr<CHoverButton> m_browse;
    std::unique_ptr<CToolTipCtrl> m_toolTip;
    // Per row (the item data is an index here): the path and the explorer's entry, or null.
    struct Row {
        CString path;
        CObject* entry;
        CString fileName; // the last accepted name
    };
    std::vector<Row> m_rows;
};

// 25838 "Export Microsoft Visual Basic".
class CDialogExportVB : public CDialog {
public:
    enum { IDD = 25838 };
    enum : UINT {
        IDC_PROJECT_NAME = 8850,
        IDC_DESCRIPTION = 8851,
        IDC_PROJECT_FILE = 8852,
        IDC_DATA_ENV_NAME = 8853,
        IDC_DATA_ENV_FILE = 8854,
        IDC_STARTUP = 8700,
        IDC_GENERATE_PROJECT = 8950,
        IDC_GENERATE_DATA_ENV = 8951,
    };

    explicit CDialogExportVB(CMessageDoc* owner, CWnd* parent = nullptr);

    CString m_strProjectName, m_strDescription, m_strProjectFile, m_strStartupObject;
    CString m_strDataEnvName, m_strDataEnvFile;
    BOOL m_bGenerateProject = TRUE;
    BOOL m_bGenerateDataEnv = TRUE;
    CMessageDoc* m_pOwner;
    BOOL m_bLocked = FALSE; // set by a caller: the project part cannot be changed

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void EnableProject();
    void EnableDataEnv();
    void OnProjectNameKillFocus();
    void OnDataEnvNameKillFocus();
    DECLARE_MESSAGE_MAP()
};

// 25842 "Export Microsoft Visual J++".
class CDialogExportJPP : public CDialog {
public:
    enum { IDD = 25842 };
    enum : UINT {
        IDC_PROJECT_NAME = 8850,
        IDC_STARTUP = 8700,
        IDC_GENERATE_PROJECT = 8950,
        IDC_APPLET = 30053,
        IDC_WINDOWS_APP = 30054,
    };

    CDialogExportJPP(CMessageDoc* owner, BOOL eventsExported, CWnd* parent = nullptr);

    CString m_strProjectName, m_strStartupObject;
    CString m_strProjectFile; // filled at OK
    BOOL m_bGenerateProject = TRUE;
    BOOL m_bApplet = FALSE;
    CMessageDoc* m_pOwner;
    BOOL m_bLocked = FALSE;
    BOOL m_bEventsExported;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void EnableProject();
    void OnApplet();
    void OnWindowsApp();
    void OnNameKillFocus();
    DECLARE_MESSAGE_MAP()
};

// 25844 "Sélection des objets": the model objects of a data environment.
class CDialogSelectionObjets : public CDialog {
public:
    enum { IDD = 25844 };
    enum : UINT { IDC_TREE = 25846, IDB_KINDS = 25845 };

    CDialogSelectionObjets(CMessageDoc* document, CWnd* parent = nullptr);
    ~CDialogSelectionObjets() override;

    // -1 every kind; 0 tables, SQL views and rules. FALSE for another mode.
    BOOL SetKindFilter(int mode);
    BOOL AddKind(WORD code);
    int FindKind(WORD code) const;

    CMessageDoc* m_pDocument;
    CWordArray m_kinds;
    int m_nKindMode = -1;
    BOOL m_bPreCheck = FALSE;
    CObList m_selection; // the ticked objects, filled by OK

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CTreeListWnd> m_tree;
    std::unique_ptr<CImageList> m_images;
    BOOL m_bLaidOut = FALSE;
};
