#pragma once
// What the combo box and the list box share: a control with a window of its
// own over a list of items, its accelerator key kept in the view's map, and
// its colours used only while UseColors holds (else the window's); the
// scripts' Accelerator, UseColors and RunChange. Files know only the two
// classes: this one registers no class of its own.

#include "forms/kit/HyperCtrl.h"

struct TEXTMETRIC;

class CItemListOb : public CHyperCtrl {
public:
    // The accelerator and UseColors, after the base's.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    BOOL HasValue() override { return m_nUseColors; }
    int GetAccelerator() override { return m_nAccelerator; }
    // The window colour unless UseColors and a colour of its own; asked
    // without a place, it only tells that it has a back colour.
    BOOL GetBackColor(COLORREF* out) override;
    // Only while the form runs.
    BOOL IsWindowNeeded() override;
    BOOL CreatesOwnWindow() override { return TRUE; }

    // Moves the accelerator key in the view's map.
    void SetAccelerator(int key);

    HRESULT ScriptGetAccelerator(ScriptCall& call);
    HRESULT ScriptPutAccelerator(ScriptCall& call);
    HRESULT ScriptGetUseColors(ScriptCall& call);
    HRESULT ScriptPutUseColors(ScriptCall& call);
    // Runs the click procedure.
    HRESULT ScriptRunChange(ScriptCall& call);

    int m_nAccelerator = 0;
    int m_nUseColors = 1;
    int m_nSort = 0;
    int m_nExtraStyle = 0;  // more style bits, no property
    int m_nItemHeight = 0;  // the font's, when measured
    CString m_strSelText;   // as last read from the window; not archived

protected:
    CItemListOb() = default;
    // UseColors and the two colours, as files from version 1 on carry them.
    void ReadColours(CArchive& ar);
    // A new font of the resolved font, measured on the screen into `tm`
    // (the caller owns the font).
    CFont* MeasureFont(TEXTMETRIC& tm);
    // Measures the resolved font on the screen (the item height, and what
    // the class keeps of it); answers the font (the caller owns it).
    virtual CFont* Measure() = 0;
    // Before a new window: the old one and its font go, and the font is
    // measured anew. Answers the site the window goes in; null without one.
    CFormSite* BeginControlWindow();
    // The window's peer; null while there is no window.
    IControlPeer* GetItemWindow() const
    {
        IControlPeer* window = m_pControlWnd.get();
        return window && window->GetSafeHwnd() ? window : nullptr;
    }
};

// The item scripts the two run alike on their window, a combo box or a list
// box, null without one (the answer is then -1, the error both give):
// AddString(text), DeleteString(index), ResetContent, Selection and
// GetNumItems.
HRESULT ScriptAddItem(ScriptCall& call, IControlPeer* window);
HRESULT ScriptDeleteItem(ScriptCall& call, IControlPeer* window);
HRESULT ScriptResetItems(ScriptCall& call, IControlPeer* window);
HRESULT ScriptGetSelectedItem(ScriptCall& call, IControlPeer* window);
HRESULT ScriptGetItemCount(ScriptCall& call, IControlPeer* window);

// A script table's entry of a member the two share.
template <HRESULT (CItemListOb::*Fn)(ScriptCall&)>
inline constexpr ScriptMemberFn ItemListMember = &ScriptMember<CItemListOb, Fn>;
