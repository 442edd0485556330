#pragma once
// The window control that hosts a control (one of our native controls,
// NativeControl.h, standing for an ActiveX control of its class id). It
// owns the live control, and its control window is the window the site
// made to show it. It keeps the control's state as an opaque block
// (CExtOcx), so a form is archived, copied and re-created without the
// control being alive; it saves the block from the live control and hands
// it back when the control is made; it draws the control's picture through
// the control itself when no live window paints it (design mode, printing,
// off-screen drawing); and it offers the block as "(OCXProperties)" in the
// properties box. It is the control's site: the control's messages,
// events, ambient questions and activation come back through it.

#include "forms/kit/ExtOcx.h"
#include "forms/kit/HyperCtrl.h"
#include "forms/kit/NativeControl.h"

#include <memory>

class CMemFile;

// "ActiveX\n..." : the type name of every ActiveX object.
inline constexpr UINT kIdsActiveXTypeName = 60469;

class CHyperOcx : public CHyperCtrl, public INativeControlSite {
    DECLARE_SERIAL(CHyperOcx)
public:
    CHyperOcx();
    ~CHyperOcx() override;

    // The window-control part, then the block in its own archive form (a
    // live control's state, saved into the block first).
    void Serialize(CArchive& ar) override;

    // --- Replaced operations of the bases, in slot order -------------------------------
    // The window-control list; with a non-zero context "(OCXProperties)".
    void GetProperties(CObArray& list, int context) override;
    // The window-control copy, then the block byte for byte.
    void CopyFrom(CHyperBaseOb* source) override;
    // "ActiveX".
    void GetTypeName(CString& out) const override;
    // The window that shows the hosted control; null without a live control.
    CWnd* GetControlWindow(BOOL wantUnknown) override;
    // CreateControl(0, 0): the control is made visible at once.
    BOOL CreateControlWindow() override;
    BOOL IsWindowNeeded() override { return FALSE; }
    // The placeholder without a live control; else the control draws
    // itself in design mode, on a printer (through a metafile) and when the
    // view draws off screen; a live control in a running form paints its
    // own window.
    void DrawDesignImage(CDC* dc) override;
    // The control's site goes first (it must not call back), then its
    // window, then the control.
    void DestroyControlWindow() override;

    // --- Slots introduced ---------------------------------------------------------------
    virtual int GetOcxIndex() { return -1; }
    // The control the object will host (without its window): none here,
    // the subclasses make it (a native control of their class id).
    virtual std::unique_ptr<CNativeControl> NewNativeControl() { return nullptr; }

    // --- Plain operations ---------------------------------------------------------------
    // The live control (a window shows it); null without one.
    CNativeControl* GetNativeControl() const;
    // Makes `control`'s window through the site (a child of the site's
    // window with `style` in `rect`, view client coordinates, control id
    // `id`), which becomes the object's control window, then hands the
    // control the object's block; the object owns the control from then
    // on. FALSE (the control dropped) without a windowed site or when the
    // window could not be made.
    BOOL HostControl(std::unique_ptr<CNativeControl> control, DWORD style, const RECT& rect, UINT id);
    // Saves the live control's state into `block` (null: the object's own).
    // FALSE without a live control.
    BOOL SaveControlState(CExtOcx* block = nullptr);
    // Hands `block` (null: the object's own) to the live control and moves
    // its window to the object's place. An empty block is a success that
    // changes nothing; FALSE without a live control.
    BOOL LoadControlState(CExtOcx* block = nullptr);
    // A memory file holding the block's bytes, at its start (the caller's);
    // null for an empty block.
    std::unique_ptr<CMemFile> OpenStateStream() const;

    // --- The control's site ----------------------------------------------------------------
    // The view's ambient answers (user mode, back colour).
    BOOL GetAmbientProperty(DISPID id, VARIANT* out) override;
    // Running: the event reaches the object (FireControlEvent).
    void OnControlEvent(DISPID id, DISPPARAMS& args) override;
    // ControlWindowProc, unless the control is active in place in design
    // mode: then it keeps its own input.
    BOOL OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnUIActivate(CNativeControl* control) override;
    void OnUIDeactivate(CNativeControl* control) override;
    // In design mode the object is redrawn (its picture changed), unless
    // the control is active in place.
    void OnControlChanged(DISPID id) override;

    // An event of the control with its arguments (reverse order); nothing here.
    virtual void FireControlEvent(DISPID id, DISPPARAMS& args)
    {
        (void)id;
        (void)args;
    }

    // The persisted block.
    CExtOcx m_ocx;

private:
    // The hosted control while it lives; its window is the control window.
    std::unique_ptr<CNativeControl> m_pNative;
};
