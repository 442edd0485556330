#pragma once
// "Options clause storage": the options of one kind of a driver's storage
// clauses (definition mode: names and proposed values, the first the
// default), or which of them a storage or tablespace of a model uses and with
// which value (value mode). Lines are written back only at OK; Cancel leaves
// the driver's definitions and the storage as they were when the dialog
// opened, edits of existing definitions included.

#include "controls/general/VRBitmapButton.h"
#include "controls/relational/StorageOptionListBox.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <vector>

class CDriverSGBD;
class COptionsBase;
class CStorage;

class CDialogOptionsStorage : public CDialog {
public:
    enum { IDD = 20326 };
    enum : UINT {
        IDC_DEFINITIONS = 8650,
        IDC_VALUES = 8651,
        IDC_NAME = 8850,
        IDC_VALUE = 20223,
        IDC_USE = 8950,
        IDC_CLEAR = 8800,
        IDC_CREATE = 8801,
        IDC_MODIFY = 8802,
        IDC_DELETE = 8803,
        IDC_UP = 20224,
        IDC_DOWN = 20225,
        IDC_HEAD_NAME = 8750,
        IDC_HEAD_DEFAULT = 8751,
        IDC_HEAD_VALUE_DEFAULT = 8752,
        IDC_HEAD_VALUE = 8753,
        IDC_HEAD_USED = 8754,
        IDC_DEFINITION_HELP = 8755,
        IDC_VALUE_HELP = 8756,
    };
    static constexpr int kNameLimit = 32;
    static constexpr int kValueLimit = 100;

    // `kind`: 1 storage options, 2 tablespace options, 3 and 4. Throws the
    // resource exception when an arrow button's picture cannot be loaded.
    explicit CDialogOptionsStorage(int kind, CWnd* parent = nullptr);
    ~CDialogOptionsStorage() override;
    CDialogOptionsStorage(const CDialogOptionsStorage&) = delete;
    CDialogOptionsStorage& operator=(const CDialogOptionsStorage&) = delete;

    // Set before DoModal; neither is owned. Value mode unless told otherwise.
    void SetDefinitionMode(BOOL definition) { m_bDefinitionMode = definition; }
    void SetDriver(CDriverSGBD* driver) { m_pDriver = driver; }
    void SetStorage(CStorage* storage) { m_pStorage = storage; }

    // The option list, for tests.
    CStorageOptionListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    // With a selection (or a typed name in definition mode) applies the
    // fields and stays open; IDCANCEL when nothing changed.
    void OnOK() override;
    void OnCancel() override;
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnSelectionChange();
    void OnValuePicked();
    void OnUse();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Snapshot {
        COptionsBase* record;
        CString name;
        CString definition;
    };

    void FillList();
    void AddLine(CStorageOptionEntry* entry);
    CStorageOptionEntry* EntryAt(int line) const;
    std::vector<int> SelectedLines() const;
    void FillValues(const CStorageOptionEntry* entry);
    void ClearFields();
    void ShowFields();
    void ReadFields();
    BOOL ValidateName();
    void UpdateButtons();
    void DeleteLines();
    // Gives the driver's records their text of the opening again.
    void RestoreDefinitions();
    // The record is one of those the dialog made and still owns.
    BOOL OwnsRecord(const COptionsBase* record) const;
    COptionsBase* NewRecord(const CString& name, const CString& definition);

    int m_nKind;
    BOOL m_bDefinitionMode = FALSE;
    CDriverSGBD* m_pDriver = nullptr;
    CStorage* m_pStorage = nullptr;
    BOOL m_bModified = FALSE;
    CString m_strName;
    CString m_strProposed;
    CString m_strCurrent;
    CString m_strRemembered;
    BOOL m_bUse = FALSE;
    CStorageOptionListBox m_list;
    CVRBitmapButton m_up;
    CVRBitmapButton m_down;
    // Definitions made here: new ones, and in value mode those of options
    // the driver does not define. Handed to the driver at OK.
    std::vector<std::unique_ptr<COptionsBase>> m_created;
    std::vector<Snapshot> m_snapshot;
};

// Dialog 20326 in value mode on a storage (kind 1) or a tablespace (kind 2),
// with the driver's definitions; IDOK when the storage's options were written.
INT_PTR EditStorageOptions(CWnd* parent, int kind, CDriverSGBD* driver, CStorage* storage);
// Dialog 20326 in definition mode on the driver's options of `kind`; IDOK
// when the driver's definitions changed.
INT_PTR EditDriverStorageOptions(CWnd* parent, int kind, CDriverSGBD* driver);
