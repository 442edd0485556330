#pragma once
// The two layers under every property dialog of the form designer.
//
// CPropertyDlgBase holds what is edited (one object, the form with its
// frame, or a multiple selection), the descriptor list or lists, and the
// operations that write the edited values to the objects, put the first
// values back and refresh the objects.
//
// CPropertyBoxBase adds one editing member per value kind, moves the value
// of the selected property between its descriptor and those members (with
// the range checks of the data exchange), and opens the dialogs behind the
// "..." button. The full properties box (forms/views/PropertyBox.h)
// supplies the hooks: its list, combos and in-place editors.
//
// CTabStatic is the page tab strip of the full box.

#include "forms/dialogs/HyperColorCombo.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ChoiceFmt.h"
#include "forms/kit/ExtDib.h"
#include "forms/kit/ExtOcx.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/LocalFmt.h"
#include "forms/kit/PropOb.h"
#include "forms/script/BoundValue.h"

#include "platform/ui/FlexDialog.h"
#include "platform/ui/Static.h"

#include <vector>

class CComboBox;
class CHyperRunView;
class CHyperVBPSOb;
class CListBox;

// The colour popup's control id and its two notifications (WM_NOTIFY).
inline constexpr UINT kColourPopupId = 9989;
inline constexpr UINT kColourPopupAccepted = 1978;
inline constexpr UINT kColourPopupAutomatic = 1980;
// Texts of the property dialogs.
inline constexpr UINT kIdsCodeRequired = 27008;       // "Non-Empty Object Code Required"
inline constexpr UINT kIdsDefaultFileFilter = 26641;  // "All Files (*.*)|*.*||"
inline constexpr UINT kIdsMoreColours = 26691;        // "More Colors..."
// The kinds the box has a current-descriptor slot for (0 .. 16).
inline constexpr int kPropKindSlots = 17;

class CPropertyDlgBase : public CNSFlexDialog, public IPropertyBox {
public:
    CPropertyDlgBase(UINT templateId, CWnd* parent);
    ~CPropertyDlgBase() override;

    // The dialog edits one object's list (taken over); the rest is reset.
    void InitForObject(CPropObArray* list, CHyperVBPSOb* object, const CString& caption);
    // A multiple selection: one list per object (taken over with the flags,
    // one per property of the first list); the first list is the one shown.
    void InitForSelection(CPropObArraySet* set, int* flags, CObArray* selection, const CString& caption);
    // The form and its frame through one list holding both objects' descriptors.
    void InitForForm(CPropObArray* list, CHyperVBPSOb* form, CHyperVBPSOb* frame, const CString& caption);

    // --- in slot order ---
    // FALSE loads the selected property into the editors, TRUE takes it back.
    virtual BOOL ExchangeCurrent(BOOL save) = 0;
    // The object; else the form object; else the frame object; else the
    // first object of the selection; else null.
    virtual CHyperVBPSOb* GetFirstObject() const;
    virtual UINT GetCurrentPropertyId() const { return 0; }
    virtual DISPID GetCurrentDispId() const { return -1; }
    virtual void OnPropertyApplied(CPropOb* prop) { (void)prop; }
    // Frees the flags and the list (or the list set); forgets them.
    virtual void FreeObjects();
    virtual void ApplyAll();
    // Only once something was applied: every edited object gets back the
    // values the lists were built with.
    virtual void RevertAll();
    // Applies as ApplyAll does (without releasing the owners) and refreshes
    // the edited objects.
    virtual void ApplyAndUpdate();
    virtual void ApplyAndSaveDefault();
    virtual void RevertObject();

    CPropObArray* GetPropList() const { return m_pList; }
    CPropObArraySet* GetListSet() const { return m_pListSet; }
    int* GetChangedFlags() const { return m_pChanged; }
    CObArray* GetSelection() const { return m_pSelection; }
    CHyperVBPSOb* GetEditedObject() const { return m_pObject; }
    CHyperVBPSOb* GetFormObject() const { return m_pFormOb; }
    CHyperVBPSOb* GetFrameObject() const { return m_pFrameOb; }
    const CString& GetCaption() const { return m_strCaption; }
    BOOL IsApplied() const { return m_bApplied; }
    int GetPropCount() const { return m_pList ? static_cast<int>(m_pList->GetSize()) : 0; }
    CPropOb* GetProp(int index) const;
    // The view of the first object; null when it has none.
    CHyperRunView* GetFirstView() const;
    CFormSite* GetFirstSite() const override;

protected:
    // The selection forwards the current property id and then the update to
    // each of its objects.
    void ForwardEdited(CObArray* selection, UINT propertyId, BOOL redraw);
    // Apply of every descriptor (with a set: the set's flagged apply).
    void ApplyLists();

    CObArray* m_pSelection = nullptr;    // the view's, not owned
    CHyperVBPSOb* m_pObject = nullptr;   // not owned
    CHyperVBPSOb* m_pFormOb = nullptr;   // not owned
    CHyperVBPSOb* m_pFrameOb = nullptr;  // not owned
    CPropObArray* m_pList = nullptr;     // owned unless it is the set's first list
    CPropObArraySet* m_pListSet = nullptr; // owned
    int* m_pChanged = nullptr;           // owned (new[])
    CString m_strCaption;
    BOOL m_bApplied = FALSE;
};

class CPropertyBoxBase : public CPropertyDlgBase {
public:
    CPropertyBoxBase(UINT templateId, CWnd* parent);
    ~CPropertyBoxBase() override = default;

    BOOL ExchangeCurrent(BOOL save) override;
    UINT GetCurrentPropertyId() const override;
    DISPID GetCurrentDispId() const override;
    void ApplyAndUpdate() override;
    void FreeObjects() override;

    // --- hooks of the full box, in slot order ---
    virtual BOOL EditPicture(CExtDib& picture, CHyperRunView* view);
    virtual CListBox* GetPropertyList() { return nullptr; }
    virtual CComboBox* GetChoiceList() { return nullptr; }
    virtual CComboBox* GetColourList() { return nullptr; }
    virtual void ExchangeOtherKind(BOOL save) { (void)save; }
    virtual void HideEditor() {}
    virtual void ShowEditor() {}
    virtual int MarkChanged();
    virtual int ListIndexToProperty(int line) { return line; }
    virtual void Browse();
    virtual void BrowseFont();
    virtual void BrowseFile();
    virtual void BrowseColourPopup();
    virtual void BrowseColour() { BrowseColourPopup(); }
    virtual void BrowsePicture();
    virtual void BrowseLocals();
    virtual void BrowseChoices();
    virtual void BrowseScript();
    virtual void BrowseAnchors();
    virtual void BrowseLayers();

    // Selects a line of the property list; the selected line (-1: none).
    void SelectLine(int line);
    int GetListSelection();
    // The index of the descriptor of that property id; -1 when absent.
    int FindProperty(UINT propertyId) const;
    // The window's screen rectangle less its frame and caption.
    static void GetClientScreenRect(CWnd* window, RECT& out);
    // Places the box beside its single object (its height first reduced
    // by `shrink`), else centres it on its parent.
    void PlaceNearObject(int shrink);

    CPropOb* GetSelectedProp() const { return m_pSelectedProp; }
    int GetSelectedLine() const { return m_nSelectedLine; }
    CPropOb* GetCurrentOfKind(int kind) const;

    // The editing members.
    int m_nValue = 0;
    LONG m_lValue = 0;
    double m_dValue = 0.0;
    CString m_strValue;
    COLORREF m_crColour = static_cast<COLORREF>(-1);
    CHyperColorCombo m_colourList;
    CHyperLogFont m_font;
    CExtDib m_picture;
    CLocalFmt m_locals;
    CChoiceFmt m_choices;
    CBoundValue m_binding;
    CExtOcx m_ocx;
    CAnchorFmt m_anchors;
    CLayerFmt m_layers;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override;
    // The editing member of the descriptor's kind from (Load) or into
    // (Save) its working value.
    void LoadCurrent(CPropOb* prop);
    void SaveCurrent(CPropOb* prop);

    int m_nSelectedLine = -1;
    CRect m_rcSelectedLine;
    CPropOb* m_pSelectedProp = nullptr;
    CPropOb* m_pCurrent[kPropKindSlots] = {};
};

// The page tabs of the properties box: equal parts of the width.
class CTabStatic : public CStatic {
public:
    CTabStatic() = default;

    void SetCaptions(const std::vector<CString>& captions);
    // Every tab shown, tab 0 current.
    void Reset(BOOL redraw);
    // The tab at x (client coordinates) becomes current, as the click
    // rules say; answers the current tab, -1 with no tab shown.
    int Click(int x);
    int GetCurrent() const { return m_nCurrent; }
    void SetCurrent(int tab) { m_nCurrent = tab; }
    int GetShown() const { return m_nShown; }
    void SetShown(int count) { m_nShown = count; }
    int GetMaxTabs() const { return static_cast<int>(m_captions.size()); }
    void SetToggleTab(int tab) { m_nToggle = tab; }
    // The widths of the shown tabs for a strip `width` pixels wide: equal
    // parts, the remainder one pixel each to the first tabs.
    static std::vector<int> TabWidths(int width, int count);

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CString> m_captions;
    int m_nCurrent = 0;
    int m_nShown = 0;
    int m_nToggle = -1;
};
