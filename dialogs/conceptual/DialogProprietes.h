#pragma once
// The property and information list: the properties of one entity or
// relationship, or without an owner the informations of the whole model,
// listed, created, modified, ordered, composed and deleted in one place. The
// dialog changes the model objects command by command; whoever opens it
// brackets the whole run with one undo block of the document. After the
// first change Cancel reads "Fermer" and closing ends with OK. In import mode
// it lists another model's informations for the user to pick.

#include "controls/conceptual/PropertyListBox.h"
#include "controls/general/ButtonMenu.h"
#include "controls/general/VRBitmapButton.h"
#include "dialogs/dataitems/DataItemEditing.h"
#include "platform/core/Collections.h"
#include "platform/core/CommandIds.h"
#include "platform/core/MenuIds.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

#include <vector>

class CConceptualData;
class CDataItem;
class CFigure;
class CMessageDoc;
class CMessageView;
class CNoeudDataItem;
class CUserType;
class CViewerConceptualData;

class CDialogProprietes : public CDialog, public CDataTypeFields {
public:
    enum { IDD = 156 };
    enum : UINT {
        IDC_LIST = 8650, IDC_HEAD_NAME = 8516, IDC_HEAD_ALIAS = 20174, IDC_HEAD_TYPE = 457,
        IDC_HEAD_LENGTH = 8163, IDC_HEAD_MANDATORY = 8130, IDC_HEAD_FIGURE = 8131, IDC_HEAD_TEXT = 8161,
        IDC_HEAD_FILE = 20175, IDC_SORTED = 8950, IDC_ANNOTATION = 454, IDC_TEXT = 455, IDC_DOCUMENT = 456,
        IDC_HISTORY = 404, IDC_ADMINISTRATION = 120, IDC_VALUES = 121, IDC_CLEAR = 353, IDC_UP = 343,
        IDC_OUT = 342, IDC_IN = 341, IDC_DOWN = 344, IDC_COUNT_LABEL = 8750, IDC_COUNT = 8754, IDC_NAME = 225,
        IDC_ALIAS = 224, IDC_LABEL = 223, IDC_IDENTIFIER = 210, IDC_RELATIVE = 306, IDC_MANDATORY = 300,
        IDC_TYPE_MENU = 390, IDC_TYPE_LABEL = 391, IDC_LENGTH = 215, IDC_PRECISION_LABEL = 8090,
        IDC_PRECISION = 216, IDC_COMPUTED = 8091, IDC_DISPLAY_LABEL = 8751, IDC_DISPLAY = 8701,
        IDC_USER_TYPE = 8700, IDC_DISPLAYED = 214, IDC_ATTACH = 358, IDC_DETACH = 359, IDC_IMPORT = 8800,
        IDC_CREATE = 405, IDC_MODIFY = 361, IDC_DELETE = 263,
        // The labels of the user type and length fields.
        IDC_USER_TYPE_LABEL = 8752, IDC_LENGTH_LABEL = 8164,
    };
    // The data type menu: 9600 + (type - 365); "Plus..." last. The context
    // menu of the list: "Insérer", "Copier".
    enum : UINT {
        kTypeMenu = kMenuDataTypes, kFirstTypeCommand = kCmdFirstDataType, kLastTypeCommand = kCmdLastDataType, kMoreTypesCommand = kCmdMoreDataTypes,
        kImportNotice = kCmdPostedNotice, kContextMenu = kMenuDataItemList, kInsertCommand = kCmdInsertDataItem, kCopyCommand = kCmdCopyDataItem,
    };
    // The undo labels of the callers' blocks: an owner's properties, the informations.
    enum : WORD { kPropertiesUndo = kUndoObjectProperties, kInformationsUndo = kUndoInformations };
    // Display modes of an item in the owner's figure; -1 not computed, -2 mixed.
    enum { kDisplayByOptions = 0, kDisplayAlways = 1, kDisplayHidden = 2, kDisplayUnknown = -1, kDisplayMixed = -2 };

    // The model is the view's, or `document` for a model shown in no view.
    // Throws a resource exception when a button's pictures are missing.
    CDialogProprietes(CMessageView* view, CWnd* parent = nullptr, CMessageDoc* document = nullptr);
    ~CDialogProprietes() override;

    // Before the modal run: the entity or relationship whose properties are
    // listed and its figure (both may be null: the model's informations).
    void SetOwner(CConceptualData* owner, CFigure* ownerFigure);

    // Names of items selected at opening (the caller's).
    CStringList m_namesToSelect;
    // Handed on to the value-controls dialog.
    int m_nValueControlContext = 0;
    // Every item created while the dialog ran, in creation order; a deleted
    // one leaves it. The model owns them.
    CObList m_createdItems;

    // The edit state of the fields (with the data type part of the base).
    CString m_strName;
    CString m_strLabel;
    CString m_strAlias;
    int m_nIdentifier = 0; // 0, 1, 2 mixed
    int m_nMandatory = 0;
    BOOL m_bSeveralSelected = FALSE;
    BOOL m_bRepetitionAllowed = TRUE;
    int m_nDisplayed = 0;
    int m_nDisplayMode = kDisplayByOptions;
    BOOL m_bChanged = FALSE;

    // The operations the commands share.
    void ClearFields();
    void MarkChanged();
    void UpdateSelectionState();
    void ShowFields();
    void ShowTypeLabel();
    // One new item from the edit state at `position` of the list (-1 appends).
    CDataItem* CreateItem(int position);
    void ApplyDisplayMode(CDataItem* item);
    void UpdateInformationFigure(CDataItem* item);

    // The import of informations from `source` (shown by `sourceView`, may be
    // null): the source's list in import mode, then copies of the picked
    // informations here. What "&Importer" runs once the model is open.
    void ImportFrom(CMessageDoc* source, CMessageView* sourceView);

    CMessageDoc* GetDocument() const { return m_pDocument; }
    CConceptualData* GetOwner() const { return m_pOwner; }
    CPropertyListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    // Enter on the default button: "&Créer" or "&Modifier".
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The menus' commands (the type menu, the list's right-click menu).
    void OnTypeCommand(UINT id);
    void OnMoreTypes();
    void OnInsert() { OnInsertOrCopy(FALSE); }
    void OnCopy() { OnInsertOrCopy(TRUE); }
    DECLARE_MESSAGE_MAP()

private:
    // --- Fields and state
    WORD ModelKind() const;
    BOOL HasOwnerFigure() const;
    void Show(UINT id, BOOL shown);
    void Enable(UINT id, BOOL enabled);
    void SetCheck(UINT id, int state);
    int GetCheck(UINT id) const;
    void SetThreeState(BOOL threeState);
    void SetEditLimits();
    void FillUserTypes();
    void SelectDisplayEntry();
    void ReadFields();
    void SetNumberField(UINT id, WORD value);
    void TypeDefaults(DWORD type, int& length, int& precision) const;
    void LoadItem(CDataItem* item);
    void MergeSelected();
    void ApplyIdentifierRule();
    void UpdateIdentifierEnabling();
    std::vector<CDataItem*> SelectedItems() const;
    CDataItem* FirstSelected() const;
    CDataItem* ItemAt(int line) const;
    int ComputeDisplayMode(CDataItem* item) const;
    void RedrawOwnerFigures();
    CUserType* FindUserType(WORD code) const;
    BOOL IsNameTaken(const CString& qualified) const;
    CString Qualified(const CString& shortName) const;
    // The typed name (IDC_NAME) or alias (IDC_ALIAS) checked by the model's
    // naming rules; when refused, the corrected text shown and focused.
    BOOL CheckTypedName(UINT id, CString& text);
    void ReportNameTaken();
    // The lengths of the top-level items computed again from their components.
    void ComputeTopLengths();

    // --- Commands
    void OnSelectionChange();
    void OnClear();
    void OnCreate();
    void OnModify();
    void ModifyOne(CDataItem* item);
    void ModifySeveral();
    void OnDelete();
    void AfterTypeChange();
    void OnUserType();
    void OnDisplayMode();
    void OnIdentifierClicked();
    void OnDisplayedClicked();
    void OnLongText(BOOL annotation);
    void OnAssociatedFile();
    void OnAdministration();
    void OnValueControls();
    void OnHistory();
    void OnInsertOrCopy(BOOL copy);
    void OnListRightClick(CPoint point);
    void OnSorted();
    void OnMove(int direction);
    void OnCompose(int direction);
    void OnAttach();
    void OnDetach();
    void OnImport();
    void OnImportNotice();

    // --- Order and composition
    CNoeudDataItem* BuildTree() const;
    void WriteBack(const CNoeudDataItem& root);
    void CollectFigures(int direction, BOOL composing, CObList& figures) const;
    // The item's figures, a box's line as its box, each once.
    static void CollectItemFigures(const CDataItem* item, CObList& figures);
    void RebuildFigures(const CObList& figures);
    // --- Detach
    // A new information like the property, null when a namesake is kept; when
    // asked its components are converted too, and a new component information
    // becomes a component of a new one.
    CDataItem* ConvertProperty(CDataItem* property, BOOL compositions, BOOL replace);
    // The property leaves the model; its views, groups and rule links go to
    // `information` (the new one, or the namesake kept), its components' to theirs.
    void RemoveConverted(CDataItem* property, CDataItem* information, BOOL compositions);

    CPropertyListBox m_list;
    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_textButton;
    CVRBitmapButton m_documentButton;
    CVRBitmapButton m_downButton;
    CVRBitmapButton m_upButton;
    CVRBitmapButton m_outButton;
    CVRBitmapButton m_inButton;
    CButtonMenu m_typeButton;

    BOOL m_bImportMode = FALSE;
    CObList* m_pImportTarget = nullptr;
    CMessageDoc* m_pDocument;
    CMessageView* m_pView;
    CConceptualData* m_pOwner = nullptr;
    CViewerConceptualData* m_pOwnerFigure = nullptr;
    CPoint m_nextFigurePosition{5, 5};
    BOOL m_bInitialised = FALSE;
};
