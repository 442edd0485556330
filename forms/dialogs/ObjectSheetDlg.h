#pragma once
// The objects box, "Object Sheet (Tab Order)" (template 27922): every object
// of the form being designed, the window controls first in tab order (the
// last control of the array first, numbered 1), then the other objects from
// the front to the back. The user picks one (it becomes the view's current
// and only selected object), renames it, deletes it or moves it up and down
// within its band; moving a control sets the tab order, moving another
// object its stacking order. Every change is made on the view's objects at
// once: the caller takes a "Tab Order" step before and, on Cancel, puts the
// form back from it (RunObjectSheet does both).

#include "forms/dialogs/HyperListDlg.h"
#include "forms/dialogs/LocalVarsDlg.h"

#include "platform/core/String.h"

class CHyperBaseOb;
class CHyperOb;
class CHyperRunView;
class CHyperVBPSOb;
class CObjectSheetDlg;
class CPropObArray;

// Rows of the objects box: the code at the indent, the type name right-
// aligned in bold, and for a window control its tab number in a box.
class CObjectSheetListBox : public CHyperListBox {
public:
    explicit CObjectSheetListBox(CObjectSheetDlg& owner) : m_owner(owner) {}

    // Two rows compare as different unless they hold the same object.
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;
    // The number box's place and the text indent from the list's font.
    void SetupMetrics(CDC* dc);
    void DrawObjectItem(CDC* dc, const CRect& rect, CHyperBaseOb* object);
    // -1: the list's client width. TRUE when the split moved (by 6 or more).
    BOOL UpdateSplit(int width);

    int GetIndent() const { return m_nIndent; }
    int GetSplit() const { return m_nSplit; }

protected:
    void DrawEntry(CDC* dc, const CRect& rect, CObject* item) override;

private:
    CObjectSheetDlg& m_owner;
    int m_nNumberLeft = 4;
    int m_nIndent = 24;
    int m_nSplit = 0;
};

class CObjectSheetDlg : public CHyperListDlg {
public:
    enum : UINT {
        IDD = 27922,
        IDC_CODE = 27669,
        IDC_CODE_LABEL = 27720,
        IDC_PROPERTIES = 27652,
        IDC_FORM = 27737,
        IDC_CODE_HEADER = 27729,
        IDC_TYPE_HEADER = 27731,
    };
    static constexpr int kMaxCodeLength = 80;
    // The code edit's characters: letters and ":\~$." and the digits.
    static constexpr const char* kCodeCharacters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ:\\~$.0123456789";

    // On the view's objects, current index, form object and frame object
    // (none owned). Without a current object, the first row's band choice
    // (the front-most other object, else the last control) becomes current
    // and selected.
    explicit CObjectSheetDlg(CHyperRunView* view, CWnd* parent = nullptr);

    // Row <-> array index with n window controls among c objects: the
    // controls from the last to the first, then the others front first.
    static int RowToIndex(int row, int controlCount, int objectCount);
    static int IndexToRow(int index, int controlCount, int objectCount);
    // The leading window controls of the view's array.
    int CountControls() const;
    int GetControlCount() const { return m_nControlCount; }
    // The view's object array (empty without a view).
    const CObArray& GetListObjects() const;
    CHyperOb* ObjectAtRow(int row) const;
    // The tab number a control's row shows (1 on the first row); 0 for
    // any other object.
    int TabNumberOf(CHyperBaseOb* object) const;

    void DoDataExchange(CDataExchange* dx) override;
    void EmptyList() override;
    void FillList() override;
    void MoveItem(int index, int step) override;
    BOOL Transfer(BOOL save) override;
    CHyperListBox* GetListBox() override { return &m_list; }
    BOOL InitControls() override;
    void OnItemMoved(CObject* item, int newIndex) override {}
    void OnItemDeleting(int index) override;
    CObject* NewItem() override { return nullptr; }
    // The view's tab-order marks at the current control, or hidden.
    virtual void ShowTabOrder();
    virtual void HideTabOrder();

    void OnOK() override;
    void OnCancel() override;
    void OnCodeChanged();
    void OnProperties();
    void OnForm();
    // A double click on a row opens its property dialog, as Properties does.
    void OnRowDblClk();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The row's object becomes the view's current and only selected one.
    void MakeCurrent(int index);
    BOOL IsControl(CHyperOb* object) const;
    // The view's property dialog, modal, on one object's list or on the
    // form's and frame's (`list` taken over); its result, IDCANCEL when it
    // could not run or there was nothing to show.
    INT_PTR RunPropertyDialog(CPropObArray* list, CHyperVBPSOb* object, CHyperVBPSOb* form, CHyperVBPSOb* frame,
                              const CString& caption);

    CHyperRunView* m_pView; // not owned
    CObjectSheetListBox m_list;
    CFilteredEdit m_codeEdit;
    CString m_strCode;
    int m_nControlCount = 0;
    BOOL m_bBusy = FALSE;
    BOOL m_bFilling = FALSE; // the code edit is being set, not typed in
    BOOL m_bPropertiesRunning = FALSE;
};

// The whole objects box on `view`: a "Tab Order" step of the form as it is,
// the box, then on OK the step recorded as one undo step (IDOK), on Cancel
// the form put back from it (IDCANCEL).
int RunObjectSheet(CHyperRunView* view, CWnd* parent);
