#pragma once
// The dialog base of the list-valued formats: the user adds, deletes and
// reorders records in an owner-drawn list box (control 27668, the record
// object as each entry's data) while the current record is edited in fields
// beside it. Each format's dialog moves the record's values between the
// record and its fields in Transfer and draws its rows in its list box.
//
// A record whose fields are refused (the data exchange fails) stays current:
// adding, moving, choosing another row and OK wait until it is corrected;
// deleting still removes that row.

#include "platform/draw/GdiObjects.h"
#include "platform/core/Types.h"
#include "platform/ui/FlexDialog.h"
#include "platform/ui/ListBox.h"

#include <initializer_list>

class CDC;
class CHyperListFmt;

// The list box of the list dialogs: owner-drawn, without strings, the item
// data of each entry its record. Two fonts copied from the dialog's; the
// first draws.
class CHyperListBox : public CListBox {
public:
    CHyperListBox() = default;

    // Copies the font twice and sets the entries' height from the first.
    void MakeFonts(CFont* dialogFont);
    CFont* GetFirstFont() { return &m_firstFont; }
    CFont* GetSecondFont() { return &m_secondFont; }
    // The first font's text height + 2, then AdjustItemHeight.
    int ComputeItemHeight();
    CObject* GetItemObject(int index) const { return static_cast<CObject*>(GetItemDataPtr(index)); }

    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // Draws the record inside `rect` (the entry inset by one pixel), with the
    // first font selected and the window-text colour; nothing here.
    virtual void DrawEntry(CDC* dc, const CRect& rect, CObject* item) {}
    virtual void AdjustItemHeight(int& height) {}

    CFont m_firstFont;
    CFont m_secondFont;
};

class CHyperListDlg : public CFlexSizeDialog {
public:
    enum : UINT {
        IDC_LIST = 27668,
        IDC_ADD = 27681,
        IDC_DELETE = 27675,
        IDC_UP = 27682,
        IDC_DOWN = 27683,
    };

    CHyperListDlg(UINT templateId, CWnd* parent = nullptr);

    // Deletes the record of every entry, then empties the list box.
    virtual void EmptyList();
    // Selects the entry at the current index and shows it (Transfer FALSE);
    // a format fills the list box with copies of its records first.
    virtual void FillList();
    // Exchanges the entries at `index` and `index + step` (step -1 or 1) and
    // selects the moved one; step 0 only selects `index`.
    virtual void MoveItem(int index, int step);
    // save TRUE: the current record's fields go back into it; FALSE without
    // a current record or when a field is refused. save FALSE: the selection
    // becomes current and is shown, the list buttons enabled to fit; TRUE.
    virtual BOOL Transfer(BOOL save);
    // Each dialog answers its own list box; null here.
    virtual CHyperListBox* GetListBox();
    // The formats prepare their fields; the dialog start's answer.
    virtual BOOL InitControls();
    virtual void OnItemMoved(CObject* item, int newIndex) {}
    virtual void OnItemDeleting(int index) {}
    // The record "&Ajouter" adds (owned by the list box entry); null here.
    virtual CObject* NewItem();

    // Saves the current record and shows it again (the fields' handlers).
    void RefreshCurrent();
    int GetCurrentIndex() const { return m_nCurrent; }
    // The record of the current entry, or null.
    CObject* GetCurrentItem();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnSelChange();
    void OnDblClk();
    // However the dialog ends, the rows' records go with it.
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

protected:
    // TRUE when nothing stops leaving the current record: there is none, or
    // its fields were taken back. FALSE when a field was refused.
    BOOL SaveCurrent();
    // The layout every list dialog shares: OK, Cancel, the list's buttons and
    // `alsoRight` keep to the right edge, the list grows with the dialog.
    void AddListLayout(std::initializer_list<UINT> alsoRight);
    // OK of a dialog that edits `list` (may be null): the current record
    // saved, else the dialog stays; then the list box's records go into
    // `list`. FALSE when the dialog stays open.
    BOOL TakeRecordsInto(CHyperListFmt* list);
    // Cancel of a dialog that edits `list`: it holds `original` again.
    void GiveBack(CHyperListFmt* list, const CHyperListFmt& original);
    // The record at that entry, null outside the list.
    CObject* ItemAt(int index);

    int m_nCurrent = -1;
};
