#pragma once
// Our own controls, which a form hosts where it holds an ActiveX control of
// their class id. A native control is the control without its window: the
// host object a script reaches through the form object's "X" and that the
// property adapters read and write by DISPID. It keeps its state as a block
// of bytes of its own layout (LoadState/SaveState), draws itself on any DC
// (its window, the design image, printing), sizes itself in HIMETRIC at
// 96 DPI, asks its site (the form object holding it) for the ambient user
// mode and back colour, and raises its events through the site by DISPID.
//
// On screen a control is shown by a window the form's window layer makes
// for its holder (INativeControlWindow below, CFormWindowSite::MakeNativeControlWindow):
// the window paints the control through DrawContent and hands it the
// user's input (OnWindowMessage) after offering it to the site.
//
// Fonts and pictures go in and out of a control as the kit's font and
// picture objects (CControlFont, CControlPicture below), passed as
// VT_DISPATCH values.

#include "platform/core/Guid.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/core/WinDefs.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/Variant.h"

#include <memory>
#include <vector>

class CArchive;
class CDC;
class CDib;
class CNativeControl;
struct HMETAFILE__;
using HMETAFILE = HMETAFILE__*;

// Ambient properties a control asks of its container.
inline constexpr DISPID kDispidAmbientBackColor = -701;
inline constexpr DISPID kDispidAmbientUserMode = -709;

// The container's answer to an ambient property a control asks for: user
// mode (`designing` FALSE) and the form's back colour (`formColour`; -1, the
// default, is the button face). FALSE, `out` untouched, for any other id.
BOOL AnswerAmbientProperty(DISPID id, BOOL designing, COLORREF formColour, VARIANT* out);

// A size in HIMETRIC (0.01 mm).
struct SIZEL {
    LONG cx = 0;
    LONG cy = 0;
};

// Pixels at 96 DPI <-> HIMETRIC, rounded to the nearest unit.
LONG PixelsToHimetric(LONG pixels);
LONG HimetricToPixels(LONG himetric);

// What a control asks of and tells the form object that holds it. The site
// outlives the control's window; DetachSite cuts it before the holder goes.
class INativeControlSite {
public:
    // The container's ambient property `id` into `out`; FALSE when the
    // container does not know it.
    virtual BOOL GetAmbientProperty(DISPID id, VARIANT* out) = 0;
    // The control raised event `id`; `args` in reverse order, as an invoke
    // passes them (rgvarg[0] is the last argument).
    virtual void OnControlEvent(DISPID id, DISPPARAMS& args) = 0;
    // Every message reaches the holder before the control handles it; TRUE
    // means the control must not process it (in design mode the holder
    // takes the mouse and the keys for the view).
    virtual BOOL OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The control became UI-active (it took the focus for editing) or left it.
    virtual void OnUIActivate(CNativeControl* control) = 0;
    virtual void OnUIDeactivate(CNativeControl* control) = 0;
    // A property of the control changed: its state differs from the block
    // it was loaded from.
    virtual void OnControlChanged(DISPID id) = 0;

protected:
    virtual ~INativeControlSite() = default;
};

// The window that shows a control on screen, as the control and its holder
// see it. The holder owns it; it tells the control when it goes
// (CNativeControl::AttachWindow(nullptr)).
class INativeControlWindow {
public:
    // The window's handle; null once the window is destroyed.
    virtual HWND GetHandle() const = 0;
    // Paints the window again, erasing its background.
    virtual void Repaint() = 0;
    // Moves the window to `rect` (its parent's client coordinates).
    virtual void Place(const RECT& rect, BOOL repaint) = 0;
    virtual void Show() = 0;
    virtual void TakeFocus() = 0;
    // Whether the window has the focus (`orChild`: or one of its children).
    virtual BOOL HasFocus(BOOL orChild) const = 0;
    // The control goes before its window: the window shows nothing more.
    virtual void DetachControl() = 0;

protected:
    virtual ~INativeControlWindow() = default;
};

class CNativeControl : public CScriptObjectBase {
public:
    CNativeControl();
    // The window (if any) is told the control goes.
    ~CNativeControl() override;
    CNativeControl(const CNativeControl&) = delete;
    CNativeControl& operator=(const CNativeControl&) = delete;

    // --- creation, site and window ----------------------------------------------------------------
    // The class id the registry made the control for.
    const CLSID& GetClassId() const { return m_clsid; }
    void SetClassId(const CLSID& clsid) { m_clsid = clsid; }
    INativeControlSite* GetSite() const { return m_pSite; }
    void SetSite(INativeControlSite* site) { m_pSite = site; }
    // The holder goes: the control raises nothing more and asks nothing.
    void DetachSite() { m_pSite = nullptr; }
    // The window that shows the control (not owned), set by the window
    // when it is made and cleared (null) when it goes.
    void AttachWindow(INativeControlWindow* window) { m_pWindow = window; }
    INativeControlWindow* GetWindow() const { return m_pWindow; }
    // Whether a window shows the control now.
    BOOL HasWindow() const { return m_pWindow && m_pWindow->GetHandle(); }
    // Its window was made in `rect` (pixels): the extent follows the
    // rectangle, then the control loads `count` bytes of state (InitNew
    // when 0).
    void OnWindowCreated(const RECT& rect, const BYTE* state, DWORD count);

    // --- state ------------------------------------------------------------------------------------
    // Loads a block. An empty block is InitNew. A block the control cannot
    // read (ReadState FALSE or a damaged archive) leaves the control as
    // InitNew makes it and is kept as it is: SaveState gives it back
    // unchanged until a property is set. TRUE when the control read it.
    BOOL LoadState(const BYTE* bytes, DWORD count);
    // The block of the control's current state; clears the changed flag.
    void SaveState(std::vector<BYTE>& out);
    // Whether a property was set since the last LoadState or SaveState.
    BOOL IsDirty() const { return m_bDirty; }
    // Whether the last LoadState kept a block it could not read.
    BOOL KeepsUnreadState() const { return m_bKeepsUnread; }

    // --- drawing and extent -----------------------------------------------------------------------
    // Draws the control into `bounds` of any DC (screen, memory, printer).
    void DrawOn(CDC* dc, const RECT& bounds) { DrawContent(dc, bounds); }
    // The extent in HIMETRIC; SetExtent answers FALSE when the control
    // refuses the size (it keeps its own, which GetExtent then gives).
    virtual SIZEL GetExtent() const;
    virtual BOOL SetExtent(const SIZEL& himetric);

    // --- ambient properties -----------------------------------------------------------------------
    // TRUE (running) unless the site says design mode.
    BOOL GetAmbientUserMode() const;
    // The container's back colour; the button face without one.
    COLORREF GetAmbientBackColor() const;
    // The container tells the control that ambient `id` changed
    // (DISPID_UNKNOWN: any of them). Repaints here.
    virtual void OnAmbientPropertyChange(DISPID id);

    // --- activation -------------------------------------------------------------------------------
    // Becomes UI-active: its window takes the focus and the site is told. TRUE.
    virtual BOOL UIActivate();
    // Leaves UI activation and tells the site; nothing when not active.
    virtual void UIDeactivate();
    BOOL IsUIActive() const { return m_bUIActive; }

    // --- events -----------------------------------------------------------------------------------
    // Raises event `id` through the site with `args` in call order.
    void FireEvent(DISPID id, std::vector<ScriptValue> args = {});

    // --- the control's own slots -----------------------------------------------------------------
    // A fresh control's state.
    virtual void InitNew() {}
    // Reads the control's block; FALSE when it is not the control's layout.
    virtual BOOL ReadState(CArchive& ar) = 0;
    virtual void WriteState(CArchive& ar) = 0;
    // Paints the control in `bounds`.
    virtual void DrawContent(CDC* dc, const RECT& bounds) = 0;
    // A message of its window that neither the site nor the window took;
    // TRUE when the control handled it. Nothing here.
    virtual BOOL OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // What a script or an adapter reaches: the control's proxy (counted).
    IScriptObject* GetDispatch() { return GetProxy(); }

protected:
    // A property was set: the state is changed and the site told; a block
    // kept unread is given up. Repaints.
    void SetModified(DISPID id);
    // Its window paints it again; nothing without one.
    void Repaint();
    // Its window takes the focus; nothing without one.
    void TakeFocus();

private:
    CLSID m_clsid{};
    INativeControlSite* m_pSite = nullptr;     // not owned
    INativeControlWindow* m_pWindow = nullptr; // not owned
    std::vector<BYTE> m_unread;                // a block the control could not read
    BOOL m_bKeepsUnread = FALSE;
    BOOL m_bDirty = FALSE;
    BOOL m_bUIActive = FALSE;
    SIZEL m_extent;
};

// --- the kit's font and picture objects ----------------------------------------------------------

// A font as a control takes and gives it: a LOGFONT behind the members of
// the standard font interface (Name, Size, Bold, Italic, Underline,
// Strikethrough, Weight, Charset). Counted; the last Release deletes it.
class CControlFont : public CScriptObjectBase {
public:
    explicit CControlFont(const LOGFONT& font);
    const LOGFONT& GetLogFont() const { return m_font; }
    void SetLogFont(const LOGFONT& font) { m_font = font; }
    // The font object a VT_DISPATCH value holds; null for anything else.
    static CControlFont* FromDispatch(IScriptObject* object);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

private:
    LOGFONT m_font;
};

// A picture as a control takes and gives it: none, a bitmap (a CDib), a
// metafile or an icon; its Type is 0, 1, 2 or 3. Counted. The picture owns
// what it holds.
class CControlPicture : public CScriptObjectBase {
public:
    enum Type : int { kNone = 0, kBitmap = 1, kMetafile = 2, kIcon = 3 };

    CControlPicture();
    ~CControlPicture() override;
    // Takes over the bitmap.
    void SetBitmap(std::unique_ptr<CDib> dib);
    // Takes over the metafile; `size` in HIMETRIC.
    void SetMetafile(HMETAFILE metafile, SIZEL size);
    // Takes over the icon.
    void SetIcon(HICON icon);
    void Clear();

    int GetType() const { return m_nType; }
    const CDib* GetBitmap() const { return m_pDib.get(); }
    HMETAFILE GetMetafile() const { return m_hMetafile; }
    HICON GetIcon() const { return m_hIcon; }
    // HIMETRIC.
    SIZEL GetSize() const;
    // Draws the picture stretched into `bounds`; nothing for none.
    void Render(CDC* dc, const RECT& bounds) const;
    // A new picture with a copy of what this one holds.
    CControlPicture* Duplicate() const;
    static CControlPicture* FromDispatch(IScriptObject* object);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

private:
    int m_nType = kNone;
    std::unique_ptr<CDib> m_pDib;
    HMETAFILE m_hMetafile = nullptr;
    SIZEL m_metaSize;
    HICON m_hIcon = nullptr;
};
