#pragma once
// The properties box of the form designer (dialog 27930): the two-column
// property list with editors placed over the value of the current row, the
// object combo, the page tabs, the pin button and the "&1 par 1" check box.
// The design view makes it modeless as its property box and hears what it
// does through private messages; the same class runs modal for one object.
//
// Messages to the parent: 0x8102 (posted) the box closes; 0x8103 (posted)
// an object was chosen in the combo (1, index; -1 the form) or drill multi
// was switched on (0, -1); 0x8104 (sent) before the current property is
// applied (the view records an undo step). Received: 0x8100 takes and
// applies the value being edited.

#include "forms/dialogs/PropertyDlgBase.h"
#include "forms/views/PropListBox.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"

// Private messages of the application range (0x8100, 0x8103, 0x8104).
inline constexpr UINT kMsgBoxApplyValue = WM_APP + 0x100;
inline constexpr UINT kMsgBoxObjectChosen = WM_APP + 0x103;
inline constexpr UINT kMsgBoxBeforeApply = WM_APP + 0x104;
inline constexpr UINT kIdsMultiSelection = 26636; // "Multi-Selection"
inline constexpr UINT kPropertiesMenu = 27926;

// The pin button: bitmap "PIND" while pinned, else "PINU"; the box turns
// it over on each click.
class CPinButton : public CButton {
public:
    CPinButton() = default;
    BOOL IsPinned() const { return m_bPinned; }
    void SetPinned(BOOL pinned);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    BOOL m_bPinned = FALSE;
};

class CPropertyBox : public CPropertyBoxBase {
public:
    enum {
        IDD = 27930,
        IDC_OBJECTS = 27648,
        IDC_COLOURS = 27649,
        IDC_EDIT = 27650,
        IDC_EDIT2 = 27653,
        IDC_CHOICES = 27651,
        IDC_BUTTON = 27652,
        IDC_LIST = 27654,
        IDC_GROUP = 27655,
        IDC_TABS = 27656,
        IDC_ONE_BY_ONE = 27677,
        IDC_PIN = 27682,
    };
    // Menu commands of the properties menu (27926).
    enum { ID_DRILL_MULTI = 27677, ID_SAVE_DEFAULT = 27676, ID_CLEAR_DEFAULT = 27674, ID_DELETE = 27675, ID_SORT = 27678 };

    CPropertyBox(void* context, CWnd* parent, UINT templateId = IDD);
    ~CPropertyBox() override;

    // --- in slot order ---
    virtual CWnd* GetEditorWindow();
    virtual void OnPropertySelected() {}
    virtual BOOL ShowCustomEditor(RECT* cell, CString* text, BOOL dropDown)
    {
        (void)cell, (void)text, (void)dropDown;
        return FALSE;
    }
    virtual int DrawColourSwatch(CDC* dc, int item, RECT cell, BOOL edited);
    virtual void DrawValueText(CDC* dc, int item, RECT cell, BOOL edited);
    virtual RECT* DrawEditorButton(RECT* out, CDC* dc, RECT cell);
    virtual void DrawEditorGlyph(CDC* dc, int item, RECT cell, BOOL edited);
    virtual BOOL IsPropertyEditable(int item);
    virtual CString* GetPropertyName(CString* out, int item);
    virtual BOOL IsNameHighlighted(int item);
    virtual CString* GetValueText(CString* out, int item);
    virtual BOOL IsValueMixed(int index);
    // `index` 26636 marks a multi-selection; else the object's index in
    // `objects`, -1 for the form.
    virtual void FillObjectCombo(CObArray* objects, CHyperVBPSOb* form, int index, BOOL autoDrill);
    virtual void RefreshChangedProperties();
    virtual void FillPropertyList();
    virtual BOOL IsPinned() const { return m_pin.IsPinned(); }
    virtual void SetPinned(BOOL pinned) { m_pin.SetPinned(pinned); }
    virtual void OnListKey(UINT key) { (void)key; }

    // Opens the editor of the current property (a combo dropped down when asked).
    using CPropertyBoxBase::ShowEditor;
    void ShowEditor(BOOL dropDown);
    // The list passes a typed character to the editor shown.
    void OnListChar(UINT ch);
    void RefreshEditor();
    void SetDrillMulti(BOOL drill);
    BOOL GetDrillMulti() const { return m_bDrill; }
    // Repaints the value of that descriptor's row (null: the selected row).
    void RedrawProperty(CPropOb* prop);
    UINT GetCurrentEditor() const { return m_nCurrentEditor; }
    CPropListBox& GetListBox() { return m_list; }
    CTabStatic& GetTabs() { return m_tabs; }
    CPinButton& GetPin() { return m_pin; }
    void* GetContext() const { return m_pContext; }

    // The base layer's hooks.
    CListBox* GetPropertyList() override;
    CComboBox* GetChoiceList() override;
    CComboBox* GetColourList() override;
    int ListIndexToProperty(int line) override;
    void HideEditor() override;
    // The undo step first (modeless), the applied value, a renamed code's
    // combo entry, the rows that changed.
    void ApplyAndUpdate() override;

    // Set by the creator before the window is made.
    CString m_strDefaultCaption;
    int m_nPageCount = 0;
    UINT m_nFirstPageString = static_cast<UINT>(-1);
    // The form designer's page labels: "Normal", then "Evènements", "Données"...
    static constexpr UINT kFormPageStrings = 27027;
    BOOL m_bModal = TRUE;
    // Flags the list sets and reads as it passes keys and clicks on.
    BOOL m_bNoEditor = FALSE;
    BOOL m_bJustCommitted = FALSE;
    CString m_strValueText;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Shared by all boxes, not saved: the last page chosen.
    static int s_nLastPage;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnClose();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    LRESULT OnApplyValue(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void CommitEditor(UINT id);
    void OnEditChange();
    void OnChoiceChange();
    void OnColourChange();
    void OnListSelChange();
    void OnListDblClk();
    void OnObjectChosen();
    void OnButtonClicked();
    void ShowPropertiesMenu(CPoint clientPoint, BOOL fromButton);
    void RunMenuCommand(UINT id);
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
    // The row of the list whose item is `index` + 1; -1 when not shown.
    int RowOfProperty(int index);
    int IndexOf(CPropOb* prop) const;
    CRect ValueCellOfRow(int row);
    void PlaceEditor(CWnd* editor, CRect cell, UINT id);

    CWnd* m_pParent;
    void* m_pContext;
    CPinButton m_pin;
    CTabStatic m_tabs;
    CPropListBox m_list;
    CFont m_boldFont;
    UINT m_nCurrentEditor = 0;
    BOOL m_bSettingText = FALSE;
    BOOL m_bUpdatingCombo = FALSE;
    BOOL m_bDrill = FALSE;
    BOOL m_bDrilling = FALSE;
    BOOL m_bCommitting = FALSE;
    CRect m_rcButton;
};
