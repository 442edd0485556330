#pragma once
// COngletAttribut: the attribute tab of the table definition sheet. It lists
// the table's attributes with their components and edits them one at a time
// or several at once: create, modify, delete, type, document, order,
// compose, copy, attach and turn into informations. Every command writes
// into the model at once; the sheet's caller holds the undo block.

#include "controls/general/ButtonMenu.h"
#include "controls/general/VRBitmapButton.h"
#include "controls/relational/DataItemListBox.h"
#include "dialogs/dataitems/DataItemEditing.h"
#include "dialogs/relational/TableSheet.h"
#include "platform/core/CommandIds.h"
#include "platform/core/MenuIds.h"

#include <functional>

class CAttribut;
class CDataItem;
class CInformation;
class CNoeudDataItem;
class CUserType;

class COngletAttribut : public CBaseOngletTable {
    DECLARE_DYNCREATE(COngletAttribut)
public:
    enum { IDD = 5175 };
    enum : UINT {
        IDC_LIST = 8650, IDC_SORTED = 8950, IDC_ADMINISTRATION = 120, IDC_VALUES = 121, IDC_L4G = 8802,
        IDC_CLEAR = 353, IDC_UP = 343, IDC_LEFT = 342, IDC_RIGHT = 341, IDC_DOWN = 344, IDC_COUNT = 8754,
        IDC_NAME = 225, IDC_ALIAS = 224, IDC_LABEL = 223, IDC_MANDATORY = 300, IDC_TYPE_MENU = 390,
        IDC_TYPE_LABEL = 391, IDC_PRECISION_LABEL = 8090, IDC_COMPUTED_LENGTH = 8091, IDC_DISPLAY = 8701,
        IDC_USER_TYPE = 8700, IDC_ATTACH = 358, IDC_DETACH = 359, IDC_CREATE = 405, IDC_MODIFY = 361,
        IDC_DELETE = 263,
    };
    // The data type menu: 9600 + (type - 365); "Plus..." last. The list's context menu.
    enum : UINT {
        kFirstTypeCommand = kCmdFirstDataType, kLastTypeCommand = kCmdLastDataType, kMoreTypesCommand = kCmdMoreDataTypes,
        kContextMenu = kMenuDataItemList, kInsertCommand = kCmdInsertDataItem, kCopyCommand = kCmdCopyDataItem,
    };

    COngletAttribut();
    // Throws a resource exception when a picture of the buttons is missing.
    COngletAttribut(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure, CMessageView* view);
    ~COngletAttribut() override;

    // Names of attributes (full names) selected each time the tab is shown.
    CStringList m_namesToSelect;
    // When set, every attribute the tab creates is appended here; one
    // deleted again in the same run is taken out.
    CObList* m_pCreated = nullptr;

    // The edit state: what the fields show and what create and modify write.
    int m_nMandatory = 0;   // 0, 1, 2 mixed
    WORD m_wLength = 0;
    WORD m_wPrecision = 0;
    int m_nDataType = 365;  // 0 mixed
    int m_nPreviousDataType = 365;
    CString m_strOtherTypeName;
    CString m_strPreviousOtherTypeName;
    int m_nOccurrences = 0;
    int m_nRepeated = 0;    // 0, 1, 2 mixed
    WORD m_wUserType = 0;
    int m_bSeveralSelected = 0;
    int m_bCounter = 0;
    int m_nInitialValue = 1;
    int m_nIncrement = 1;
    int m_bSorted = 0;

    CDataItemListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnSetActive() override;

    void OnSelectionChange();
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnTypeCommand(UINT id);
    void OnMoreTypes();
    void OnUserTypeChange();
    void OnDisplayChange();
    CMessageObject* GetDocumentedObject() const override;
    void OnDocumentedObjectChanged() override;
    void OnValues();
    void OnL4G();
    void OnUp();
    void OnDown();
    void OnRight();
    void OnLeft();
    void OnSorted();
    void OnAttach();
    void OnDetach();
    void OnInsert();
    void OnCopy();
    // The list forwards its right-button presses and the Insert key here
    // (wParam the list's id); the held up and down arrows report here with
    // their id in wParam.
    LRESULT OnListRightButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnListKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnRepeat(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CAttribut* AttributeAt(int line) const;
    std::vector<int> SelectedLines() const;
    std::vector<CMessageObject*> SelectedAttributes() const;
    CAttribut* FirstSelected() const;

    void FillList();
    void FillUserTypes();
    void ShowSelection();
    void LoadAttribute(CAttribut* attribute);
    void MergeSelection(const std::vector<int>& lines);
    void ShowFields();
    void ShowNumber(UINT id, int value);
    void ShowTypeLabel();
    CString TypeLabel() const;
    void SelectUserType();
    void ClearFields();
    // After a menu choice or "Plus...": the label, defaults, the focus.
    void AfterTypeChange();
    // The data type fields handed to and taken from the shared editing.
    CDataTypeFields TypeFields() const;
    void SetTypeFields(const CDataTypeFields& fields);

    // Name, alias, label, mandatory, length and precision from the fields.
    void ReadFields();
    WORD ReadNumber(UINT id) const;
    CAttribut* CreateAttribute(int position);
    // The edited data type and other-type name written; TRUE when either changed.
    BOOL WriteDataType(CAttribut* attribute) const;
    void ModifyOne(CAttribut* attribute);
    void ModifySeveral(const std::vector<int>& lines);
    int PropagationMode() const;
    void SelectNames();

    // The working tree of the order and composition commands.
    CNoeudDataItem* BuildTree() const;
    void WriteTreeBack(CNoeudDataItem* root);
    // The selection's tree rearranged by `move` and written back to the
    // table; FALSE (nothing done) without a selection to move.
    BOOL RearrangeSelection(const std::function<void(CNoeudDataItem&)>& move);
    void MoveVertically(int direction);
    void MoveLevel(int direction);
    CString FirstFreeName(const CString& base) const;
    // The information of the attribute's name, made from the attribute (or
    // the one kept under that name); with its components' when asked.
    CInformation* ConvertToInformation(CAttribut* attribute, BOOL compositions, BOOL replace, BOOL& madeNew);
    void RemoveWithComponents(CAttribut* attribute, BOOL compositions);
    void ForgetCreated(CMessageObject* object);

    CDataItemListBox m_list;
    CVRBitmapButton m_upButton;
    CVRBitmapButton m_downButton;
    CVRBitmapButton m_leftButton;
    CVRBitmapButton m_rightButton;
    CButtonMenu m_typeButton;
};
