#pragma once
// The table definition sheet: four tabs (attributes, primary key, foreign
// keys, indexes) that change one table of a logical model directly while the
// sheet is open. Whoever opens it brackets the whole run with one undo block
// of the document, so one undo takes back everything done in it. Once a tab
// has changed the model, Cancel reads "Fermer", and every way of closing
// lays the rows of the table's figures out in the table's attribute order
// and ends with OK.

#include "controls/VRBitmapButton.h"
#include "platform/ui/PropertySheet.h"

#include <vector>

class CComboBox;
class CFigure;
class CMainDialogAttribut;
class CMessageObject;
class CMessageDoc;
class CMessageView;
class CTable;
class CViewerTable;

// What every tab of the sheet shares: the objects it works on, the three
// documentation buttons, the display-mode list of the table figure, the edit
// limits of the logical model's options and the changed state.
class CBaseOngletTable : public CPropertyPage {
    DECLARE_DYNCREATE(CBaseOngletTable)
public:
    enum : UINT { IDC_ANNOTATION = 454, IDC_TEXT = 455, IDC_DOCUMENT = 456 };
    enum : UINT { IDC_LENGTH = 215, IDC_PRECISION = 216 };
    // The display modes of an item in the table figure; -1 not computed,
    // -2 mixed or no table figure (no entry shown, nothing written).
    enum { kDisplayByOptions = 0, kDisplayAlways = 1, kDisplayHidden = 2, kDisplayUnknown = -1, kDisplayMixed = -2 };

    // No objects and no pictures: for creation by name.
    CBaseOngletTable();
    // Throws a resource exception when a picture of the three buttons is missing.
    CBaseOngletTable(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure, CMessageView* view,
                     int tabIndex, UINT templateId, UINT captionId);
    ~CBaseOngletTable() override;

    // The three display texts with item data 0, 1, 2, then the current mode.
    void FillDisplayOptions();
    // The entry of the current mode, none for -1 or a mode without entry.
    void SelectDisplayOption();
    // Name and alias edits from the logical model's naming rules, the label
    // edit 100 characters; on the attribute tab also length and precision.
    void SetEditLimits(UINT nameEdit, UINT aliasEdit, UINT labelEdit);
    // The display mode of the items (attributes, indexes or the primary key)
    // in the table figure, stored as the tab's mode.
    void ComputeDisplayMode(const std::vector<CMessageObject*>& items);
    // The tab's mode written for one item into the table figure, then every
    // figure of the table re-synchronised; nothing for a negative mode or
    // without a table figure.
    void ApplyDisplayMode(CMessageObject* item);
    // After each change to the model: the first one turns Cancel into
    // "Fermer" and marks the document modified.
    void SetModified();

    CMessageDoc* GetDocument() const;
    BOOL IsChanged() const { return m_bChanged; }
    int GetTabIndex() const { return m_nTabIndex; }

    CMessageView* m_pView = nullptr;
    CTable* m_pTable = nullptr;
    CViewerTable* m_pTableFigure = nullptr;
    int m_nTabIndex = 0;
    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_textButton;
    CVRBitmapButton m_documentButton;
    CString m_strName;
    CString m_strAlias;
    CString m_strLabel;
    LONG m_bChanged = 0;
    LONG m_bApplyResult = 1;
    CMainDialogAttribut* m_pMainSheet = nullptr;
    int m_nDisplayMode = -1;
    // Each tab points it at its own list before the base's opening runs.
    CComboBox* m_pDisplayCombo = nullptr;

protected:
    BOOL OnInitDialog() override;
    // Hands over to the tab's OnCancel; the tabs apply their edit instead.
    void OnOK() override;
    // Unchanged: nothing. Changed: the figures' rows follow the attribute order.
    void OnCancel() override;
    // OK and Apply: the tab's OnOK, then the apply result (0 keeps the sheet open).
    BOOL OnApply() override;

private:
    friend class CMainDialogAttribut;
    void CommitRowOrder();
    // The item's figure in the table figure, or null.
    CFigure* FindItemFigure(CMessageObject* item) const;
    CFigure* CreateItemFigure(CMessageObject* item);
};

class CMainDialogAttribut : public CPropertySheet {
    DECLARE_DYNAMIC(CMainDialogAttribut)
public:
    enum { kAttributeTab = 0, kPrimaryKeyTab = 1, kForeignKeyTab = 2, kIndexTab = 3, kTabCount = 4 };
    // `firstTab` -1 shows the attribute tab. Throws a resource exception when
    // a tab lacks its pictures.
    CMainDialogAttribut(CTable* table, CViewerTable* tableFigure, CMessageView* view, int firstTab,
                        CWnd* parent = nullptr);
    ~CMainDialogAttribut() override;

    // The first tab for an object the user acted on: 3 for an index, 1 for
    // a primary key, else 0.
    static int FirstTabFor(WORD typeCode);

    BOOL OnInitDialog() override;
    // Once changed, Cancel and Escape close as "Fermer" does.
    void OnCancel() override;
    // Whether any tab changed the model.
    BOOL IsChanged() const;
    CBaseOngletTable* GetTab(int index) const { return m_tabs[index]; }

    CTable* m_pTable = nullptr;

private:
    CBaseOngletTable* m_tabs[kTabCount] = {};
};
