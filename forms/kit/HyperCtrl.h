#pragma once
// The base of every form object a real control window shows at run time
// (buttons, check boxes, radio groups, combo and list boxes, edits,
// sliders, spinners, trees, ActiveX controls): the control window's
// creation, its place, visibility, enabled state and style kept in line
// with the object, its messages reaching the object and the script events,
// the Group and TabStop style words, accelerator keys, and the look drawn
// in design mode and when printing.
//
// A concrete class creates its own window in CreateControl (destroying the
// previous one, taking a control id from the view, creating the window in
// the object's rectangle with GetWindowStyle combined with the bits asked)
// and draws its look in DrawDesignImage. The object holds its window
// through a peer the site's window layer makes (forms/kit/ControlPeer.h);
// the window offers every message to ControlWindowProc first.

#include "forms/kit/ControlPeer.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/FormSite.h"

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/core/WinDefs.h"

#include <memory>

class CDC;
class IDataExchange;
class CPropCombo;
class CWnd;

// Window styles the control base deals in.
inline constexpr DWORD kCtrlStyleChild = 0x40000000;   // WS_CHILD
inline constexpr DWORD kCtrlStyleVisible = 0x10000000; // WS_VISIBLE
inline constexpr DWORD kCtrlStyleGroup = 0x00020000;   // WS_GROUP
inline constexpr DWORD kCtrlStyleTabStop = 0x00010000; // WS_TABSTOP

// The placeholder's text, "Embedded Win/OCX Control:" and a line feed.
inline constexpr UINT kIdsEmbeddedControl = 27010;

// addStyle OR (base AND NOT removeStyle).
inline DWORD CombineStyle(DWORD base, DWORD removeStyle, DWORD addStyle) { return addStyle | (base & ~removeStyle); }

// The mnemonic letter of a caption as StripMnemonic finds it (the character
// after the first single "&"); 0 when there is none.
int GetCaptionAccelerator(const char* caption);

// The choices of an accelerator property: " " (0), then every character
// from "!" (33) to the grave accent (96) and from "{" (123) to "~" (126),
// each with its code as value (no lower-case letters). Answers 69.
int FillAcceleratorChoices(CPropCombo* choices);

// Inactive scroll bars drawn inside `rect` (the horizontal one along the
// bottom, the vertical one along the right, a button-face corner with both),
// sized by the system metrics; `rect` shrinks by them.
void DrawScrollBarImages(CDC* dc, RECT* rect, BOOL horizontal, BOOL vertical);

class CHyperCtrl : public CHyperOb {
    DECLARE_SERIAL(CHyperCtrl)
public:
    // Script ids, following those of the form-object base.
    static constexpr DISPID kDispidOnUpdateStyle = 1313;
    static constexpr DISPID kDispidSetFocus = 1314;
    static constexpr DISPID kDispidGetDlgCtrlID = 1315;
    static constexpr DISPID kDispidTabStop = -516; // the stock tab stop
    static constexpr DISPID kDispidGroup = 1316;

    CHyperCtrl();
    // Destroys the control window before the form-object part goes.
    ~CHyperCtrl() override;

    // The form-object part, then Group and TabStop (32 bits each); no tag of its own.
    void Serialize(CArchive& ar) override;

    // --- Replaced operations of the bases, in slot order ------------------------------
    void OnUpdate(BOOL redraw, int hint) override;
    // The base's descriptors, "Group" and "Tabstop" (choices only with a
    // non-zero context).
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Stopping (`clear`) destroys the window; starting maps the accelerator
    // key to the object.
    void ResetBindings(BOOL clear) override;
    // The base's step; then the window's enabled and shown states follow the object.
    void PrepareRun() override;
    // Design mode makes a missing window first; a live window that paints
    // the object itself is left to do it, unless the view draws off screen or
    // the DC prints: then DrawDesignImage, with the view busy.
    void Draw(CDC* dc) override;
    // The base's step; then the window moves to the object's rectangle.
    void SetPosition(const RECT* rect) override;
    // The base's answer; the window is enabled (shown) to match.
    BOOL IsEnabledAndShown() override;
    BOOL IsShown() override;
    BOOL IsMultiLine() override;
    BOOL IsDefaultButton() override;
    // The control's own command (id, notification); nothing here.
    int OnControlCommand(UINT id, UINT code) override;
    BOOL ExchangeData(IDataExchange* dx) override;
    // A loading exchange prepares the window again from the object.
    int OnRunIdle(IDataExchange* dx) override;
    void UpdateEnable() override;
    CWnd* GetControlWindow(BOOL flag) override;

    // --- Slots introduced, in their order --------------------------------------------
    // Creates the real control with CombineStyle(GetWindowStyle(),
    // removeStyle, addStyle); TRUE when created. Nothing here: FALSE.
    virtual BOOL CreateControl(DWORD removeStyle, DWORD addStyle);
    // Unless CreatesOwnWindow: creates the window hidden (ActiveX controls
    // visible), places it and then shows it. Answers CreateControl's result.
    virtual BOOL CreateControlWindow();
    // CreateControl(0, 0).
    virtual BOOL RecreateControl();
    // Destroys and deletes the window and forgets it; the view forgets its handle.
    virtual void DestroyControlWindow();
    // TRUE: the live window shows the object on screen.
    virtual BOOL IsWindowNeeded();
    // FALSE; TRUE when the class makes its window by its own operations.
    virtual BOOL CreatesOwnWindow();
    // The placeholder: a window-coloured box framed in the button-text
    // colour with string 27010 and the type name centred in it.
    virtual void DrawDesignImage(CDC* dc);
    // The accelerator key; 0 for none.
    virtual int GetAccelerator();
    // Appends GetAccelerator when it is > 0; answers the array's size.
    virtual int CollectAccelerators(CWordArray* keys);
    // The run-time variable of "ValueID" when the object has one, else 0.
    virtual LONG GetValueId();
    // TabStop | Group | WS_CHILD | WS_VISIBLE.
    virtual DWORD GetWindowStyle();
    // The hook in front of the window's own handling; TRUE: the window must
    // not process the message.
    virtual BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The caption beside a check box or radio box; answers the text rectangle
    // in `textRect` (may be null).
    virtual void DrawCaptionText(CDC* dc, const RECT& control, const RECT& box, const CString& text,
                                 BOOL rightAligned, RECT* textRect);
    // The check-box and radio look: the background (unless `backColour` is
    // -1), the box of `boxSize` at the left (right) vertically centred, or
    // centred when `text` is empty, and the caption. `box` receives the box,
    // one pixel up.
    virtual void DrawBoxAndCaption(RECT* box, CDC* dc, COLORREF backColour, const RECT& control, int boxSize,
                                   const CString& text, BOOL rightAligned, UINT flags);

    // --- Plain operations ----------------------------------------------------------------
    // Brings the window's style to GetWindowStyle | WS_CHILD, repainting it
    // when anything changed (the change notice of the style properties).
    void OnUpdateStyle();
    // The peer of the control window; null while there is none.
    IControlPeer* GetWindow() const { return m_pControlWnd.get(); }
    // Takes a new window's peer (the previous window is destroyed first).
    void SetControlWindow(std::unique_ptr<IControlPeer> window);
    // A new peer of that kind from the site, its window not made yet; null
    // without a site.
    std::unique_ptr<IControlPeer> MakeControlPeer(CFormWindowSite::ControlWindow kind, WORD option);
    // The rectangle the window takes in the view: the object rectangle (a
    // help button keeps its room), in the view's client coordinates.
    CRect GetWindowRectInView();
    // A rectangle of the form, normalised, in the view's client coordinates
    // (as given without a view window).
    CRect FormRectInView(const CRect& formRect);
    // Whether the owning view is in design mode (FALSE without a view).
    BOOL IsInDesignMode() const;
    // TRUE while the object is being deleted: its window's last messages
    // are not the object's (its view may be going too).
    BOOL IsClosing() const { return m_bClosing; }

    // --- Members, in their order -----------------------------------------------------------
    int m_nGroup = 0;                      // 0 or WS_GROUP
    int m_nTabStop = 0x10000;              // 0 or WS_TABSTOP
    std::unique_ptr<IControlPeer> m_pControlWnd; // the real control's peer
    int m_nDrawingCtrlId = 0;              // while the owner-drawn button paints; -1 after
    UINT m_nDrawingItemState = 0;          // ODS_ flags of the last paint request

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptOnUpdateStyle(ScriptCall& call);
    HRESULT ScriptSetFocus(ScriptCall& call);
    HRESULT ScriptGetDlgCtrlID(ScriptCall& call);
    HRESULT ScriptGetTabStop(ScriptCall& call);
    HRESULT ScriptPutTabStop(ScriptCall& call);
    HRESULT ScriptGetGroup(ScriptCall& call);
    HRESULT ScriptPutGroup(ScriptCall& call);

    // The help topic of a control bound to a variable: its ValueID over this base.
    static constexpr DWORD kHelpTopicBase = 0x30000;
    // A press on the control's help button (hot spot kHelpBitmapId) opens the
    // topic of `valueId` through the site; TRUE when the press was that one.
    BOOL OpenValueHelp(int hotSpotId, UINT message, LONG valueId);
    // Empties the object's hot spots and, when `helpButton` is 1, adds the
    // help button at the middle of the right side.
    void ResetHelpHotSpot(LONG helpButton);

protected:
    // Tells the view that `before` (a window handle it may hold) is gone
    // when the window changed since.
    void ForgetOldHandle(HWND before);

private:
    BOOL m_bClosing = FALSE;
};
