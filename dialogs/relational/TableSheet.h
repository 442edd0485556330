#pragma once
// The table definition sheet: four tabs (attributes, primary key, foreign
// keys, indexes) that change one table of a logical model directly while the
// sheet is open. Whoever opens it brackets the whole run with one undo block
// of the document, so one undo takes back everything done in it. Once a tab
// has changed the model, Cancel reads "Fermer", and every way of closing
// lays the rows of the table's figures out in the table's attribute order
// and ends with OK.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/PropertySheet.h"

#include <functional>
#include <vector>

class CComboBox;
class CFigure;
class CListBox;
class CMainDialogAttribut;
class CMessageObject;
class CMessageDoc;
class CMessageView;
class CTable;
class CViewerTable;

// What every tab of the sheet shares: the objects it works on, the three
// documentation buttons and "&Administration...", the display-mode list of
// the table figure, the edit limits and naming rules of the logical model's
// options, and the changed state.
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

    // What the tabs do alike.
    // The mode of the display entry chosen, as the tab's mode; TRUE when it
    // changed (no entry chosen: nothing).
    BOOL ReadDisplayOption();
    // Name (trimmed), alias and label read from the tab's edits.
    void ReadNames(UINT nameEdit, UINT aliasEdit, UINT labelEdit);
    // The name and alias read checked against the model's naming rules;
    // FALSE after a refusal (the refused edit shows the corrected text and
    // has the focus).
    BOOL CheckNames(UINT nameEdit, UINT aliasEdit);
    // Both of the above; with `requireName` an empty name is refused first.
    BOOL ReadCheckedNames(UINT nameEdit, UINT aliasEdit, UINT labelEdit, BOOL requireName);
    // The item takes `name` (the document's index follows), then the alias
    // and label read.
    void RenameItem(CMessageObject* item, const CString& name);
    // The deletion question; TRUE when the answer is yes.
    BOOL ConfirmDeletion(UINT questionId);
    // With a selection in `lines` and a yes to `questionId`: the change is
    // marked and `remove` runs on each line, the last first. FALSE when
    // nothing was deleted.
    BOOL DeleteLines(const std::vector<int>& lines, UINT questionId,
                     const std::function<void(CMessageDoc* document, int line)>& remove);
    // On activation a tab whose `list` has its window shows the model again
    // through `refresh`.
    BOOL ActivateRefreshing(CWnd* list, const std::function<void()>& refresh);
    // A Modify on a list tab: FALSE without a document or a selection; with
    // several `lines` `several` runs, then `list` is redrawn and the change
    // marked (FALSE too); TRUE for one line, which the caller modifies.
    BOOL ModifiesOneLine(const std::vector<int>& lines, CWnd* list, const std::function<void()>& several);
    // What the list tabs share in OnCommand: a selection change of their
    // list, a choice in their combo box `comboId` (`chosen` runs), the Clear,
    // Create, Modify and Delete buttons (the same ids on every tab); the
    // tab's other buttons go to `click`, and what it leaves (FALSE) and
    // every other notification to this base.
    template <class Tab>
    BOOL RunListCommand(Tab* tab, WPARAM wParam, LPARAM lParam, UINT comboId, const std::function<void()>& chosen,
                        const std::function<BOOL(UINT id)>& click)
    {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        if (id == Tab::IDC_LIST || id == comboId) {
            if (id == Tab::IDC_LIST && code == LBN_SELCHANGE)
                tab->OnSelectionChange();
            else if (id == comboId && code == CBN_SELCHANGE)
                chosen();
            return TRUE;
        }
        if (code == BN_CLICKED) {
            switch (id) {
            case Tab::IDC_CLEAR: tab->OnClear(); return TRUE;
            case Tab::IDC_CREATE: tab->OnCreate(); return TRUE;
            case Tab::IDC_MODIFY: tab->OnModify(); return TRUE;
            case Tab::IDC_DELETE: tab->OnDelete(); return TRUE;
            default:
                if (click(id))
                    return TRUE;
            }
        }
        return CBaseOngletTable::OnCommand(wParam, lParam);
    }
    // OK on a tab with create and modify: a name typed runs `apply` and keeps
    // the sheet open; no name closes it.
    void ApplyTypedEdit(UINT nameEdit, const std::function<void()>& apply);
    // With a 4GL target chosen in the model, the button reads the target's code.
    void CaptionTargetButton(UINT id);

    void Enable(UINT id, BOOL enable);
    void Show(UINT id, BOOL show);
    // `defaultId` becomes the default button, `otherId` a plain one.
    void SetDefaultPushButton(UINT defaultId, UINT otherId);
    // The pictures of a button family ("RTARROW": RTARROWU, RTARROWD,
    // RTARROWDIS); a missing one throws the resource exception.
    static void LoadButtonPictures(CVRBitmapButton& button, const char* family);
    // The picture button takes over the template's button and its pictures' size.
    void AttachPictureButton(CVRBitmapButton& button, UINT id);
    // Where the heading `id` starts, from the list's left edge; 0 without it.
    int HeadingOffset(const CWnd& list, UINT id) const;
    static std::vector<int> SelectedLinesOf(const CListBox& list);
    // Each selected line passes its unselected neighbour above (or below):
    // `move(from, to)` moves one line; a selected line at the end stays.
    static void MoveSelectedLines(CListBox& list, BOOL up, const std::function<void(int from, int to)>& move);
    // Lines of two kinds are not selected together: the selected lines
    // whose kind differs from the first one's are unselected; TRUE when any was.
    static BOOL UnselectOtherKinds(CListBox& list, const std::vector<int>& lines,
                                   const std::function<int(int line)>& kindOf);

    // The item the documentation buttons and "&Administration..." act on:
    // the tab's one selected item; none here.
    virtual CMessageObject* GetDocumentedObject() const { return nullptr; }
    // After the documented item changed: the tab shows it again.
    virtual void OnDocumentedObjectChanged() {}
    // Annotation and free text edited in dialog 110, the associated file
    // (outside the model: the tab is not marked changed), the administration
    // dialog; each tab routes its own administration button here.
    void OnAnnotation();
    void OnText();
    void OnDocument();
    void OnAdministration();
    DECLARE_MESSAGE_MAP()

private:
    friend class CMainDialogAttribut;
    void CommitRowOrder();
    void EditLongText(BOOL annotation);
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
