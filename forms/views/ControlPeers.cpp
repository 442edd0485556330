/*
 * Wraps the platform window behind a control object in a peer that answers IControlPeer by
 * forwarding to that window. MakeControlPeer pairs a window class with a peer class by kind; it
 * builds the objects only, and the platform window comes into being when Create is called on the
 * result. CWindowPeer holds the window object and the common operations, while the templates over
 * it add how the window is created and the item helpers. Messages run the other way: a hooked
 * window offers them to its owning object before handling them itself.
 */
#include "forms/views/ControlPeers.h"

#include "forms/kit/HyperCtrl.h"
#include "forms/views/FilterEdit.h"
#include "forms/views/HyperButtonWnd.h"
#include "forms/views/SliderWnd.h"
#include "forms/views/SpinnerWnd.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/Wnd.h"

namespace {

// A control window whose object sees every message first; a message the
// object takes never reaches the control. The tree view's object is not
// asked any more once it is being deleted.
template <class Window, bool kQuietWhileClosing = false>
class CHookedWindow : public Window {
public:
    explicit CHookedWindow(CHyperCtrl* owner) : m_pOwner(owner) {}

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // A null owner leaves a plain control. IsClosing is consulted only where the template flag
        // is set, and it must come before the hook, since the point is not to call into an object
        // being deleted. When the owner takes the message, *result keeps the value the caller gave
        // it.
        if (m_pOwner && !(kQuietWhileClosing && m_pOwner->IsClosing()) &&
            m_pOwner->ControlWindowProc(message, wParam, lParam))
            return TRUE;
        return Window::OnWndMsg(message, wParam, lParam, result);
    }

private:
    // Fixed at construction and used on each message, so the object has to outlive the window's
    // last message.
    CHyperCtrl* m_pOwner; // not owned
};

// The window operations every peer answers on its window object.
class CWindowPeer : public IControlPeer {
public:
    // `window` must not be null, as the forwarding methods use it unchecked; `parent` may be null.
    CWindowPeer(std::unique_ptr<CWnd> window, CWnd* parent) : m_pWindow(std::move(window)), m_pParent(parent) {}

    BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, UINT id) override
    {
        (void)exStyle, (void)style, (void)rect, (void)id;
        // Reached by peers from MakeWindowPeer; the peers MakeControlPeer builds override it.
        return FALSE; // made by its maker
    }
    // Ends the platform window only: the peer goes on holding the window object until it is
    // deleted itself.
    BOOL DestroyWindow() override { return m_pWindow->DestroyWindow(); }
    HWND GetSafeHwnd() const override { return m_pWindow->GetSafeHwnd(); }
    CWnd* GetWindowObject() const override { return m_pWindow.get(); }
    int GetDlgCtrlID() const override { return m_pWindow->GetDlgCtrlID(); }
    BOOL ShowWindow(int command) override { return m_pWindow->ShowWindow(command); }
    BOOL IsWindowVisible() const override { return m_pWindow->IsWindowVisible(); }
    BOOL EnableWindow(BOOL enable) override { return m_pWindow->EnableWindow(enable); }
    BOOL IsWindowEnabled() const override { return m_pWindow->IsWindowEnabled(); }
    void MoveWindow(const RECT& rect, BOOL repaint) override { m_pWindow->MoveWindow(rect, repaint); }
    void Invalidate(BOOL erase) override { m_pWindow->Invalidate(erase); }
    DWORD GetStyle() const override { return m_pWindow->GetStyle(); }
    BOOL ModifyStyle(DWORD remove, DWORD add) override { return m_pWindow->ModifyStyle(remove, add); }
    void SetFocus() override { m_pWindow->SetFocus(); }
    void SetFont(CFont* font, BOOL redraw) override { m_pWindow->SetFont(font, redraw); }
    CString GetWindowText() const override { return m_pWindow->GetWindowText(); }
    void SetWindowText(const char* text) override { m_pWindow->SetWindowText(text); }
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return m_pWindow->SendMessage(message, wParam, lParam);
    }
    CPoint MapToSite(POINT point) const override
    {
        // Goes by way of screen coordinates. With this window's client origin at screen (300,200)
        // and the parent's at (100,50), the point (5,5) becomes (305,205) and then (205,155).
        // Without a parent the screen point is the answer.
        CPoint p(point);
        m_pWindow->ClientToScreen(&p);
        if (m_pParent)
            m_pParent->ScreenToClient(&p);
        return p;
    }

protected:
    std::unique_ptr<CWnd> m_pWindow;
    CWnd* m_pParent; // the site's window, not owned
};

// A peer over a window of a known class.
template <class Window>
class CTypedPeer : public CWindowPeer {
public:
    CTypedPeer(std::unique_ptr<Window> window, CWnd* parent) : CWindowPeer(std::move(window), parent) {}

protected:
    // The unchecked cast holds because the constructor accepts nothing but a unique_ptr<Window>,
    // and the base never replaces the pointer.
    Window& Get() const { return static_cast<Window&>(*m_pWindow); }
};

class CButtonPeer : public CTypedPeer<CButton> {
public:
    using CTypedPeer::CTypedPeer;
    BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, UINT id) override
    {
        (void)exStyle;
        // The caption starts empty; SetWindowText supplies it later. The button's Create has no
        // parameter for an extended style, so that one is dropped.
        return Get().Create("", style, rect, m_pParent, id);
    }
};

// Edit and list boxes are made by class name, with an extended style.
template <class Window>
class CNamedClassPeer : public CTypedPeer<Window> {
public:
    CNamedClassPeer(std::unique_ptr<Window> window, CWnd* parent, const char* className)
        : CTypedPeer<Window>(std::move(window), parent), m_className(className)
    {
    }
    BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, UINT id) override
    {
        // For the edit box this virtual call lands in CFilterEdit::CreateEx, which sets the length
        // limit once the window exists. `this->` is needed because the base depends on the
        // template parameter.
        return this->Get().CreateEx(exStyle, m_className, "", style, rect, this->m_pParent, id);
    }

private:
    // The pointer is kept, not the text, so it must stay valid until Create; MakeControlPeer
    // passes string literals.
    const char* m_className;
};

// The common controls are made with their style alone.
template <class Window, class Base = CTypedPeer<Window>>
class CStyledPeer : public Base {
public:
    using Base::Base;
    BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, UINT id) override
    {
        (void)exStyle;
        // Base may be any peer that offers Get and m_pParent, which lets a further layer such as
        // CItemListPeer be stacked on top.
        return this->Get().Create(style, rect, this->m_pParent, id);
    }
};

// The item helpers of list and combo boxes.
template <class Window, class Base>
class CItemListPeer : public Base {
public:
    using Base::Base;
    // Only list and combo box peers override these helpers; a peer of another kind answers with
    // IControlPeer's own versions. Indexes and return codes pass through unchanged, so a negative
    // result is the control's error code.
    int AddString(const char* text) override { return this->Get().AddString(text); }
    int InsertString(int index, const char* text) override { return this->Get().InsertString(index, text); }
    int DeleteString(UINT index) override { return this->Get().DeleteString(index); }
    void ResetContent() override { this->Get().ResetContent(); }
    int GetCount() const override { return this->Get().GetCount(); }
    int GetCurSel() const override { return this->Get().GetCurSel(); }
    int SetCurSel(int index) override { return this->Get().SetCurSel(index); }
    int SelectString(int startAfter, const char* text) override { return this->Get().SelectString(startAfter, text); }
    UINT_PTR GetItemData(int index) const override { return this->Get().GetItemData(index); }
    int SetItemData(int index, UINT_PTR data) override { return this->Get().SetItemData(index, data); }
    void GetItemText(int index, CString& text) const override
    {
        // The choice is made at compile time because each class has just one of the two getters:
        // an ordinary `if` would have to compile both branches and fail.
        if constexpr (std::is_base_of_v<CComboBox, Window>)
            this->Get().GetLBText(index, text);
        else
            this->Get().GetText(index, text);
    }
};

using CListBoxPeer = CItemListPeer<CListBox, CNamedClassPeer<CListBox>>;
using CComboBoxPeer = CItemListPeer<CComboBox, CStyledPeer<CComboBox>>;

class CTreePeer : public CStyledPeer<CTreeCtrl> {
public:
    using CStyledPeer::CStyledPeer;
    _TREEITEM* InsertItem(const char* text, _TREEITEM* parent) override
    {
        // A null parent means a top-level item. TVI_LAST puts the item after its siblings, so they
        // stand in the order they were inserted.
        return Get().InsertItem(text, parent ? parent : TVI_ROOT, TVI_LAST);
    }
    BOOL Expand(_TREEITEM* item, BOOL expand) override
    {
        // The flag cannot be handed on as it is: TRUE is 1, which is the value of TVE_COLLAPSE.
        return Get().Expand(item, expand ? TVE_EXPAND : TVE_COLLAPSE);
    }
};

} // namespace

// The caller owns the peer, and the peer owns the window object. `option` matters to the button
// and the edit box alone; the other kinds ignore it.
std::unique_ptr<IControlPeer> MakeControlPeer(ControlPeerKind kind, CHyperCtrl* owner, CWnd* parent, WORD option)
{
    switch (kind) {
    case ControlPeerKind::kButton:
        return std::make_unique<CButtonPeer>(std::make_unique<CHyperButtonWnd>(owner, option != 0), parent);
    case ControlPeerKind::kEdit:
        // CFilterEdit is stored as a CEdit, so the peer reaches its additions only through virtual
        // calls; code needing the class itself gets it with ControlWindowOf.
        return std::make_unique<CNamedClassPeer<CEdit>>(std::make_unique<CFilterEdit>(owner, option), parent, "EDIT");
    case ControlPeerKind::kListBox:
        return std::make_unique<CListBoxPeer>(std::make_unique<CHookedWindow<CListBox>>(owner), parent, "LISTBOX");
    case ControlPeerKind::kComboBox:
        return std::make_unique<CComboBoxPeer>(std::make_unique<CHookedWindow<CComboBox>>(owner), parent);
    case ControlPeerKind::kSlider:
        return std::make_unique<CStyledPeer<CSliderCtrl>>(std::make_unique<CSliderWnd>(owner), parent);
    case ControlPeerKind::kSpinner:
        return std::make_unique<CStyledPeer<CSpinButtonCtrl>>(std::make_unique<CSpinnerWnd>(owner), parent);
    case ControlPeerKind::kTree:
        // The one kind that turns on the closing check in CHookedWindow.
        return std::make_unique<CTreePeer>(std::make_unique<CHookedWindow<CTreeCtrl, true>>(owner), parent);
    }
    // Reached only by a value outside the enumeration. With no default label, a compiler can warn
    // when a new kind lacks its case.
    return nullptr;
}

// A null window gives a null peer, which keeps the rule that a peer always has a window object.
std::unique_ptr<IControlPeer> MakeWindowPeer(std::unique_ptr<CWnd> window, CWnd* parent)
{
    return window ? std::make_unique<CWindowPeer>(std::move(window), parent) : nullptr;
}

// The pointer is borrowed and ends with the peer.
CWnd* WindowOf(const IControlPeer* peer) { return peer ? peer->GetWindowObject() : nullptr; }
