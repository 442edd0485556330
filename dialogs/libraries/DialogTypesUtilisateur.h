#pragma once
// "Types définis par l'utilisateur": the user types of a model. The dialog
// edits a copy of the document's map and writes it back at OK, then offers
// to pass each changed definition on to the items that use it, in one undo
// block. In import mode it lists another model's types so that the user can
// pick the ones to import; nothing of that model changes.

#include "controls/general/ButtonMenu.h"
#include "document/UserTypes.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/Dialog.h"
#include "controls/general/OwnerDrawListBoxes.h"

class CMessageDoc;
class CMessageView;

// One line per type: name, type text, length, in three columns; sorted by
// name with case. The lines' item data are the types, owned elsewhere.
class CUserTypeListBox : public CListBox {
public:
    CUserTypeListBox() = default;

    void SetColumns(int typeX, int lengthX) { m_nTypeX = typeX, m_nLengthX = lengthX; }
    // The type of a line; null outside the lines.
    CUserType* GetType(int line) const;
    int FindType(const CUserType* type) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

private:
    CListBoxColours m_colours;
    int m_nTypeX = 0;
    int m_nLengthX = 0;
};

class CDialogTypesUtilisateur : public CDialog {
public:
    enum { IDD = 25244 };
    enum : UINT {
        IDC_NAME_HEADING = 8751, IDC_TYPE_HEADING = 8752, IDC_LENGTH_HEADING = 8753,
        IDC_LIST = 8650, IDC_IMPORT_LIST = 8651, IDC_NAME = 8850, IDC_DESCRIPTION = 8851,
        IDC_L4G = 8806, IDC_VALUES = 8800, IDC_CLEAR = 8801, IDC_TYPE_MENU = 8802, IDC_TYPE_LABEL = 8750,
        IDC_LENGTH = 8852, IDC_PRECISION = 8853, IDC_CREATE = 8803, IDC_MODIFY = 8804, IDC_DELETE = 8805,
        IDC_IMPORT = 8807,
    };
    // The data type menu's commands: 9600 + (type - 365); "Plus..." last.
    enum : UINT { kFirstTypeCommand = kCmdFirstDataType, kLastTypeCommand = kCmdLastDataType, kMoreTypesCommand = kCmdMoreDataTypes, kImportNotice = kCmdPostedNotice };

    // The model is the view's, or `document` for a model shown in no view.
    CDialogTypesUtilisateur(CMessageView* view, BOOL importMode, CWnd* parent = nullptr,
                            CMessageDoc* document = nullptr);
    ~CDialogTypesUtilisateur() override;

    // The window title; empty keeps the template's.
    CString m_strTitle;
    // Import mode: the types picked at OK, for the importing dialog.
    CUserTypesMap m_chosenTypes;

    // The working copy, for the importing dialog and the tests.
    CUserTypesMap& GetWorkingTypes() { return m_workingTypes; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnValues();
    void OnL4G();
    void OnImport();
    void OnTypeCommand(UINT id);
    void OnMoreTypes();
    void OnSelectionChange();
    void OnNameChange();
    void OnImportNotice();
    DECLARE_MESSAGE_MAP()

private:
    CMessageDoc* GetModel() const;
    WORD ModelKind() const;
    void FillList();
    void ClearFields();
    void ShowFields();
    void ShowTypeLabel();
    void ReadFields();
    void UpdateButtons();
    void NewEditedType();
    CUserType* GetSelectedType() const;
    // Defaults of the model options for the edited type's (new) data type.
    void TakeTypeDefaults();
    void AfterTypeChange();
    BOOL Create();
    BOOL Modify();
    BOOL ValuesFit(const CUserType& type, int length, WORD dataType) const;
    void MoveSelectedToChosen();
    // The definition parts that "&Modifier" writes, compared with the selected type's.
    BOOL EditedDiffersFromSelected() const;
    void ApplyChangedTypes();

    BOOL m_bImportMode;
    CUserTypesMap m_workingTypes;
    CUserTypeListBox m_list;
    CUserType* m_pEdited = nullptr; // owned
    CMessageView* m_pView;
    CMessageDoc* m_pDocument;
    WORD m_wPreviousType = 365;
    CButtonMenu m_typeButton;
    CObList m_deletedTypes; // CUserType, owned until OK or the end
};
