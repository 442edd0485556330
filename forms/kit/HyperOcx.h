#pragma once
// The window control whose window is a hosted control (one of our native
// controls, NativeControl.h, standing for an ActiveX control of its class
// id). It keeps the control's state as an opaque block (CExtOcx), so a form
// is archived, copied and re-created without the control being alive; it
// saves the block from the live control and hands it back when the control
// is made; it draws the control's picture through the control itself when
// no live window paints it (design mode, printing, off-screen drawing); and
// it offers the block as "(OCXProperties)" in the properties box. It is the
// control's site: the control's messages, events, ambient questions and
// activation come back through it.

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
    // The hosted control's window (it is the control's host object too);
    // null without a live control.
    CWnd* GetControlWindow(BOOL wantUnknown) override;
    // CreateControl(0, 0): the control is made visible at once.
    BOOL CreateControlWindow() override;
    BOOL IsWindowNeeded() override { return FALSE; }
    // The placeholder without a live control; else the control draws
    // itself in design mode, on a printer (through a metafile) and when the
    // view draws off screen; a live control in a running form paints its
    // own window.
    void DrawDesignImage(CDC* dc) override;
    // The control goes before the window part: it must not call back.
    void DestroyControlWindow() override;

    // --- Slots introduced ---------------------------------------------------------------
    virtual int GetOcxIndex() { return -1; }
    // The window object that will host the control: none here, the
    // subclasses make it (a native control of their class id).
    virtual std::unique_ptr<CNativeControl> NewControlWnd() { return nullptr; }

    // --- Plain operations ---------------------------------------------------------------
    // The live control; null without one.
    CNativeControl* GetNativeControl() const;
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
};
