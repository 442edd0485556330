#pragma once
// "Storage / Tablespace": the storage clauses and tablespaces of a logical
// model, their option values, the storage a tablespace uses, and the tables
// and indexes placed in them. In the general context every one of the
// model's is listed; for a table or an index only its own two, and the
// association buttons choose them. Every change reaches the model at once,
// inside one undo block that Cancel undoes.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CCheckTreeListBox;
class CCheckTreeListItem;
class CDriverSGBD;
class CIndex;
class CListDriverSGBD;
class CMessageDoc;
class CMessageObject;
class CMessageView;
class CStorage;
class CTable;

class CDialogStorage : public CDialog {
public:
    enum { IDD = 20327 };
    enum : UINT {
        IDC_TREE = 8650,
        IDC_NAME = 8850,
        IDC_ALIAS = 8851,
        IDC_LABEL = 8852,
        IDC_ANNOTATION = 454,
        IDC_TEXT = 455,
        IDC_FILE = 456,
        IDC_ADMINISTRATION = 120,
        IDC_OPTIONS = 8804,
        IDC_CLEAR = 8800,
        IDC_STORAGE_KIND = 8900,
        IDC_TABLESPACE_KIND = 8901,
        IDC_USED_STORAGE_TEXT = 8750,
        IDC_USED_STORAGE = 8700,
        IDC_ASSOCIATE = 8805,
        IDC_DISSOCIATE = 8809,
        IDC_TABLESPACE = 8808,
        IDC_CREATE = 8801,
        IDC_MODIFY = 8802,
        IDC_DELETE = 8803,
        IDC_UP = 8806,
        IDC_DOWN = 8807,
    };
    static constexpr int kNameLimit = 32;
    static constexpr int kLabelLimit = 100;

    // Throws the resource exception when a button's picture cannot be loaded.
    explicit CDialogStorage(CMessageView* view, CWnd* parent = nullptr);
    ~CDialogStorage() override;
    CDialogStorage(const CDialogStorage&) = delete;
    CDialogStorage& operator=(const CDialogStorage&) = delete;

    // The context, set before DoModal: none for the whole model.
    void SetTable(CTable* table) { m_pTable = table; }
    void SetIndex(CIndex* index) { m_pIndex = index; }

    CCheckTreeListBox* GetTree() const { return m_pTree.get(); }

protected:
    BOOL OnInitDialog() override;
    // Applies the fields while a line is selected or a name typed; closes
    // when every listed object has option values.
    void OnOK() override;
    void OnCancel() override;
    void OnSelectionChange();
    void OnDoubleClick();
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnStorageKind();
    void OnTablespaceKind();
    void OnAssociate();
    void OnDissociate();
    void OnChooseTablespace();
    void OnOptions();
    void OnUp();
    void OnDown();
    void OnAnnotation();
    void OnText();
    void OnAssociateFile();
    void OnAdministration();
    DECLARE_MESSAGE_MAP()

private:
    enum class Line { None, Header, Object, Option };

    BOOL IsContext() const { return m_pTable || m_pIndex; }
    CMessageObject* ContextObject() const;
    BOOL TablespacesAccepted() const;
    void FillTree();
    CCheckTreeListItem* AddObjectLine(CStorage* storage);
    void AddOptionLines(CCheckTreeListItem* node, CStorage* storage);
    CString OptionText(const CString& name, const CString& value) const;
    CCheckTreeListItem* Selected() const;
    Line KindOf(const CCheckTreeListItem* node) const;
    CStorage* SelectedStorage() const;
    void RemoveEmptyHeaders();
    void ClearFields(BOOL selection, BOOL focus);
    void ShowFields();
    void ReadFields();
    BOOL ValidateFields();
    void UpdateControls();
    void ShowUsedStorage(BOOL tablespace);
    BOOL ModelHas(BOOL storages) const;
    // Sets or clears the context object's storage (or tablespace).
    void PlaceContext(CStorage* storage, BOOL asStorage);
    void Associate(BOOL associate);
    void MoveOption(BOOL up);
    void ReleaseDrivers();

    CMessageView* m_pView;
    CMessageDoc* m_pDocument;
    CTable* m_pTable = nullptr;
    CIndex* m_pIndex = nullptr;
    std::unique_ptr<CListDriverSGBD> m_pDrivers;
    CDriverSGBD* m_pDriver = nullptr;
    BOOL m_bOwnUndo = FALSE;
    CString m_strName;
    CString m_strAlias;
    CString m_strLabel;
    BOOL m_bStorage = TRUE;
    std::unique_ptr<CCheckTreeListBox> m_pTree;
    CCheckTreeListItem* m_pStorageHeader = nullptr;
    CCheckTreeListItem* m_pTablespaceHeader = nullptr;
    CVRBitmapButton m_annotation;
    CVRBitmapButton m_text;
    CVRBitmapButton m_file;
    CVRBitmapButton m_up;
    CVRBitmapButton m_down;
};

// Dialog 20327 for the view's model, or for a table or an index of it.
INT_PTR EditStorages(CMessageView* view, CWnd* parent, CTable* table, CIndex* index);
