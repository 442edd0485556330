#pragma once
// CComboBox: the "COMBOBOX" window class — simple, drop-down (with an edit
// field) and drop-down list, sorted or in insertion order, with item data,
// and owner-drawn lists whose items are the item data, ordered by CompareItem.
// CBN_SELCHANGE reports the user's choices only, never CB_SETCURSEL.

#include "platform/ui/ControlDefs.h"

class CComboBox : public CWnd, public IListItems {
    DECLARE_DYNCREATE(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const override;
    int GetCurSel() const;
    int SetCurSel(int select) override;
    int GetLBText(int index, LPTSTR buffer) const;
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const override;
    int SetItemData(int index, DWORD_PTR data) override;
    void* GetItemDataPtr(int index) const override;
    int SetItemDataPtr(int index, void* data) override;

    // For owner-drawn lists without CBS_HASSTRINGS, `item` is the item data.
    int AddString(LPCTSTR item) override;
    int InsertString(int index, LPCTSTR item);
    int DeleteString(UINT index);
    void ResetContent() override;
    int FindString(int startAfter, LPCTSTR item) const;
    int FindStringExact(int startAfter, LPCTSTR item) const;
    int SelectString(int startAfter, LPCTSTR item);

    // The edit field: most characters the user may type, and its selection.
    BOOL LimitText(int maxChars);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;

    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem) {}
    // -1, 0 or 1 as item 1 sorts before, with or after item 2.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT compareItem) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT deleteItem) {}

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void ConnectWidget() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyText(const CString& text) override;
    CString ReadText() const override;

private:
    BOOL HasStrings() const;
    LPARAM ItemParam(LPCTSTR item, CString& bytes) const;
    int InsertAt(int index, LPARAM item);
    void SendDeleteItem(int index);
};
