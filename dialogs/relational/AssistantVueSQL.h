#pragma once
// CAssistantVueSQL: the SQL view wizard, "Assistant de définition de Vue
// SQL". The tree lists the instances of tables and views the query reads,
// with their columns; below, the joins and, on two pages, the result columns
// or the selection conditions. Everything is edited on the private copy of
// CSqlViewDraft; OK writes it into the view in one undo block.

#include "controls/general/VRBitmapButton.h"
#include "controls/relational/SqlViewWizardLists.h"
#include "objects/relational/SqlViewDraft.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

#include <memory>

class CCheckTreeListBox;
class CCheckTreeListItem;
class CFigure;
class CMessageView;

class CAssistantVueSQL : public CDialog, public CSqlViewDraft {
public:
    enum { IDD = 20283 };
    enum : UINT {
        IDC_TREE = 8650, IDC_JOINS = 8651, IDC_RESULTS = 8652, IDC_SELECTIONS = 8653,
        IDC_ADD_TABLES = 8800, IDC_REMOVE_TABLES = 8801, IDC_ALIAS = 8802,
        IDC_ADD_JOIN = 8803, IDC_REMOVE_JOINS = 8804, IDC_EDIT_JOIN = 8805,
        IDC_ADD_COLUMN = 8806, IDC_COLUMN_UP = 8807, IDC_COLUMN_DOWN = 8808, IDC_REMOVE_COLUMNS = 8809,
        IDC_EDIT_COLUMN = 8810, IDC_PREVIEW = 8811, IDC_JOIN_UP = 8812, IDC_JOIN_DOWN = 8813,
        IDC_ADD_ENTRIES = 8814, IDC_ADD_SELECTION = 8815, IDC_REMOVE_SELECTIONS = 8816, IDC_EDIT_SELECTION = 8817,
        IDC_SELECTION_UP = 8818, IDC_SELECTION_DOWN = 8819, IDC_AND = 8820, IDC_OR = 8821, IDC_OPEN = 8822,
        IDC_CLOSE = 8823, IDC_DISPLAY = 8700, IDC_DISPLAY_LABEL = 8750, IDC_PAGE_RESULTS = 8900,
        IDC_PAGE_SELECTIONS = 8901,
    };
    enum : UINT { kUserSqlNotice = 15820, kDisplayTexts = kDllFirstDisplayMode };

    // Throws a resource exception when a button's pictures are missing.
    CAssistantVueSQL(CMessageDoc* document, CVueSQL* view, CFigure* viewFigure, CMessageView* diagramView,
                     CWnd* parent = nullptr);
    ~CAssistantVueSQL() override;

    // Shows the SQL text of the copy.
    void GetPreviewSql();
    // The text the preview shows.
    CString GetPreviewText() const { return BuildPreviewSql(); }
    int GetPage() const { return m_nPage; }
    CCheckTreeListBox* GetTree() const { return m_pTree.get(); }
    CJoinListBox& GetJoinList() { return m_joinList; }
    CViewColumnListBox& GetResultList() { return m_resultList; }
    CSelectionConditionListBox& GetSelectionList() { return m_selectionList; }
    void UpdateButtons();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnTableAdded(CSqlTable& instance) override;
    void OnEntryAdded(CSqlTable& instance, CSqlAttribut& entry) override;
    void OnTableRemoved(CSqlTable& instance) override;
    void Warn(UINT textId) override;
    BOOL AskYesNo(UINT textId) override;
    LONG GetDisplayState(CAttribut* column) override;
    void ApplyDisplayState(CAttribut* column, LONG state) override;
    void RedrawViewFigure() override;

    void OnAddTables();
    void OnRemoveTables();
    void OnAlias();
    void OnAddJoin();
    void OnRemoveJoins();
    void OnEditJoin();
    void OnJoinUp() { MoveJoins(true); }
    void OnJoinDown() { MoveJoins(false); }
    void OnAddEntries();
    void OnAddColumn();
    void OnRemoveColumns();
    void OnEditColumn();
    void OnColumnUp() { MoveColumns(true); }
    void OnColumnDown() { MoveColumns(false); }
    void OnPageResults() { ShowPage(0); }
    void OnPageSelections() { ShowPage(1); }
    void OnAddSelection();
    void OnRemoveSelections();
    void OnEditSelection();
    void OnSelectionUp() { MoveSelections(true); }
    void OnSelectionDown() { MoveSelections(false); }
    void OnAnd() { SetConnector(CString()); }
    void OnOr() { SetConnector("OR"); }
    void OnOpen() { ToggleParenthesis(true); }
    void OnClose() { ToggleParenthesis(false); }
    void OnDisplayState();
    void OnSelectionChange();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPage(int page);
    // Fills the three lists again from the copy, keeping the selected records selected.
    void RefillLists();
    template <class Box, class T> void Refill(Box& box, const std::vector<T*>& records);
    template <class T> std::vector<T*> SelectedRecords(const CListBox& box) const;
    std::vector<bool> SelectionFlags(const CListBox& box) const;
    // The record a new line goes before: the last selected one, unless it is the last line.
    void* InsertionPoint(const CListBox& box) const;
    std::vector<CSqlAttribut*> ResultColumns();
    void MoveJoins(bool up);
    void MoveColumns(bool up);
    void MoveSelections(bool up);
    void SetConnector(const CString& connector);
    void ToggleParenthesis(bool open);
    void ShowDisplayState();
    BOOL Confirm(UINT textId);
    // The alias dialog, preset with `alias`; TRUE on OK with the new one.
    BOOL AskAlias(CString& alias);

    CFigure* m_pViewFigure;
    CMessageView* m_pDiagramView;
    int m_nPage = 0;
    CCheckTreeListItem* m_pTableGroup = nullptr;
    CCheckTreeListItem* m_pViewGroup = nullptr;
    std::unique_ptr<CCheckTreeListBox> m_pTree;
    CJoinListBox m_joinList;
    CViewColumnListBox m_resultList;
    CSelectionConditionListBox m_selectionList;
    CComboBox m_display;
    struct Picture {
        CVRBitmapButton button;
        UINT id;
    };
    std::unique_ptr<Picture[]> m_pictures;
    int m_nPictures = 0;
};
