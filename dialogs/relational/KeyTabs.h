#pragma once
// The key tabs of the table definition sheet: the primary key with its
// composition, the foreign keys with their attributes, and the indexes with
// their columns. Each writes into the model at once, inside the sheet's undo
// block, and marks itself changed after each change.

#include "controls/general/VRBitmapButton.h"
#include "dialogs/relational/TableSheet.h"

#include <memory>
#include <vector>

class CAttribut;
class CCheckTreeListBox;
class CClePrimaire;
class CForeignKeyListBox;
class CIndex;
class CIndexListBox;
struct CIndexLine;
class CListBox;
class CMessageLink;
class CPatteCle;

// --- Primary key ------------------------------------------------------------------------------

class COngletClePrimaire : public CBaseOngletTable {
    DECLARE_DYNCREATE(COngletClePrimaire)
public:
    enum { IDD = 5176 };
    enum : UINT {
        IDC_CANDIDATES = 18157, IDC_KEY_LIST = 363, IDC_ADD = 315, IDC_REMOVE = 316, IDC_UP = 318, IDC_DOWN = 317,
        IDC_ADMINISTRATION = 18231, IDC_NAME = 226, IDC_ALIAS = 227, IDC_LABEL = 228, IDC_DISPLAY = 8702,
        IDC_CREATE = 405, IDC_MODIFY = 361, IDC_DELETE = 263,
    };
    COngletClePrimaire();
    // Throws a resource exception when a button picture is missing.
    COngletClePrimaire(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure, CMessageView* view);
    ~COngletClePrimaire() override;

    CCheckTreeListBox& GetCandidates() { return *m_pCandidates; }
    CListBox& GetKeyList();

    void OnAdd();
    void OnRemove();
    void OnMove(BOOL up);
    void OnCreate();
    void OnModify();
    void OnDelete();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillCandidates();
    void FillKeyList();
    void LoadFields();
    void UpdateButtons();
    void RefreshAll();
    // After a composition change: the links that carry the key, down the
    // chain of identifying links, follow the key's order.
    void UpdateReferencingLinks(BOOL refreshFigures);
    void ApplyKeyDisplayMode();
    // The documentation buttons act on the primary key.
    CMessageObject* GetDocumentedObject() const override;
    std::vector<int> SelectedKeyLines() const;

    std::unique_ptr<CCheckTreeListBox> m_pCandidates;
    std::unique_ptr<CListBox> m_pKeyList;
    CVRBitmapButton m_add, m_remove, m_up, m_down;
};

// --- Foreign keys -----------------------------------------------------------------------------

class COngletCleEtrangere : public CBaseOngletTable {
    DECLARE_DYNCREATE(COngletCleEtrangere)
public:
    enum { IDD = 5177 };
    enum : UINT {
        IDC_LIST = 18165, IDC_TABLES = 18163, IDC_JOIN = 8804, IDC_ADMINISTRATION = 18232, IDC_NAME = 18158,
        IDC_ALIAS = 18159, IDC_LABEL = 18160, IDC_MANDATORY = 18200, IDC_HINT = 18199, IDC_CLEAR = 353,
        IDC_CREATE = 405, IDC_MODIFY = 361, IDC_DELETE = 263,
        IDC_MARK_NAME = 8751, IDC_MARK_ITEM = 8756, IDC_MARK_REFERENCE = 8752, IDC_MARK_TARGET = 8755,
    };
    COngletCleEtrangere();
    COngletCleEtrangere(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure, CMessageView* view);
    ~COngletCleEtrangere() override;

    CForeignKeyListBox& GetList() { return *m_pList; }

    void OnSelectionChange();
    void OnTableChosen();
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnJoin();

    // 0, 1, or 2 when the selected links differ.
    int m_nMandatory = 1;
    CTable* m_pReferencedTable = nullptr;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillTables();
    void FillList();
    void ReadFields();
    void UpdateStates();
    void ShowFields();
    CMessageObject* CurrentObject() const;
    std::vector<int> SelectedLines() const;
    void SetLinkMandatory(CPatteCle* link, BOOL mandatory);
    CMessageObject* GetDocumentedObject() const override;
    void OnDocumentedObjectChanged() override;

    std::unique_ptr<CForeignKeyListBox> m_pList;
};

// --- Indexes ----------------------------------------------------------------------------------

class COngletIndex : public CBaseOngletTable {
    DECLARE_DYNCREATE(COngletIndex)
public:
    enum { IDD = 5178 };
    enum : UINT {
        IDC_LIST = 18170, IDC_UNIQUE_HEADING = 18229, IDC_ASC_HEADING = 18190, IDC_DESC_HEADING = 18191,
        IDC_UP = 8800, IDC_DOWN = 8801, IDC_COMPOSITION = 18173, IDC_ADMINISTRATION = 18233, IDC_L4G = 8803,
        IDC_NAME = 18166, IDC_ALIAS = 18167, IDC_LABEL = 18168, IDC_ASCENDING = 18177, IDC_DESCENDING = 18178,
        IDC_DISPLAY_LABEL = 8760, IDC_DISPLAY = 8703, IDC_UNIQUE = 18185, IDC_OPTION_LABEL = 18189,
        IDC_OPTION = 18188, IDC_KIND = 8805, IDC_KIND_TEXT = 8757, IDC_ALTERNATE = 8950, IDC_CREATE = 405,
        IDC_MODIFY = 361, IDC_DELETE = 263, IDC_CLEAR = 353, IDC_STORAGE = 20223,
    };
    enum : int { kOptionLimit = 32 };
    COngletIndex();
    // Throws a resource exception when a button picture is missing.
    COngletIndex(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure, CMessageView* view);
    ~COngletIndex() override;

    CIndexListBox& GetList() { return *m_pList; }

    void OnSelectionChange();
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnMove(BOOL up);
    void OnComposition();
    void OnKind();
    void OnAlternate();
    // "L4G...": the generator plug-in's dialog for the selected index.
    void OnL4G();

    // The edit state (see the tab's template for the controls).
    int m_nUnique = 0;
    WORD m_wKind = 3;
    CMessageObject* m_pKeyObject = nullptr;
    int m_nAlternate = 0;
    int m_nOrder = 0;
    CString m_strOption;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The line records go with the list's lines.
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void InsertColumnLines(int indexLine, CIndex* index);
    void RemoveColumnLines(int indexLine);
    void ResetState();
    void ShowKindText(BOOL withFields);
    void ReadFields();
    void AttachToKeyObject(CIndex* index, int line);
    std::vector<int> SelectedLines() const;
    CIndexLine* LineAt(int line) const;
    int LineOf(const CIndex* index) const;
    // The one selected line's index or attribute.
    CMessageObject* GetDocumentedObject() const override;
    void OnDocumentedObjectChanged() override;

    std::unique_ptr<CIndexListBox> m_pList;
    CVRBitmapButton m_up, m_down;
};
