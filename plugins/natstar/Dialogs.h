#pragma once
// The NatStar module's dialogs: the NatStar properties of one KX object, the
// generation options, the external databases, and the end of a generation.

#include "plugins/natstar/Drivers.h"
#include "plugins/natstar/NatstarIds.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"

#include <memory>
#include <utility>
#include <vector>

namespace natstar {

// One NatStar property of the dialog: its keyword, its value, 1 free text or
// 2 YES or NO.
struct CPropertyItem {
    CString label;
    CString value;
    int kind = 1;
};

// The properties an object kind has, id 1 (the code) first, in building order.
std::vector<std::pair<short, CPropertyItem>> BuildProperties(int objectKind);

class CNatstarPropertiesDlg : public CDialog {
public:
    // `second`: the attribute, index or foreign key of table `first`; -1 for
    // a table or a user type.
    CNatstarPropertiesDlg(int objectKind, int first, int second, CWnd* parent = nullptr);
    // 1 after OK (the values written into KX), 2 after Cancel.
    INT_PTR DoModal() override;

    enum : UINT { IDC_LIST = 1036, IDC_VALUE = 1001, IDC_CHOICE = 1038 };

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListChanged();
    void OnValueChanged();
    void OnChoiceChanged();

private:
    CPropertyItem* Selected();
    CString Read(short id) const;
    void Write(short id, const CString& value) const;
    void MarkModified() const;

    int m_kind;
    int m_first;
    int m_second;
    std::vector<std::pair<short, CPropertyItem>> m_properties;
    CListBox m_list;
    CEdit m_value;
    CComboBox m_choice;
};

class CNatstarOptionsDlg : public CDialog {
public:
    explicit CNatstarOptionsDlg(CWnd* parent = nullptr);
    enum : UINT { IDC_RESULT_FILE = 1001, IDC_LIBRARY_NAME = 1002, IDC_BROWSE = 1024, IDC_DATABASES = 1041 };

    CString m_strResultFile;
    CString m_strLibraryName;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();
    void OnDatabases();
};

class CExternalDatabasesDlg : public CDialog {
public:
    explicit CExternalDatabasesDlg(CWnd* parent = nullptr);
    enum : UINT { IDC_LIST = 1036, IDC_NAME = 1001, IDC_DRIVER = 1038, IDC_ADD = 1024, IDC_REMOVE = 1010 };

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameChanged();
    void OnAdd();
    void OnRemove();
    void OnListChanged();
    void OnDriverChanged();

private:
    CExternalDatabase* Entry(int item) const;
    void Enable(UINT id, BOOL enable);

    std::vector<std::unique_ptr<CExternalDatabase>> m_entries;
    CListBox m_list;
    CComboBox m_drivers;
};

class CNatstarEndDlg : public CDialog {
public:
    explicit CNatstarEndDlg(CWnd* parent = nullptr);
    // 1 "Voir fichiers...", 2 "&Sortir" or the close box.
    INT_PTR DoModal() override;

    enum : UINT { IDC_CLASS_SCRIPT = 1048, IDC_LIBRARY = 1049 };
    CString m_strClassScript;
    CString m_strLibrary;

protected:
    BOOL OnInitDialog() override;
};

// The filter of the file dialogs of export files.
CString ExportFilter();

// The options dialog with its answer: 1 after OK, 2 after Cancel.
int RunOptionsDialog();

} // namespace natstar
