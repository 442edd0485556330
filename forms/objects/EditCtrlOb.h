#pragma once
// The edit box of a form: a real EDIT window at run time (the site's filtered
// edit window the object sees every message of), its look drawn without a
// window in design and when printing. CEditCtrlL0 holds the text and the
// edit window's style choices (alignment, border, read-only, case or
// password, scroll styles, line count), an accelerator key, the use of the
// object's colours and a help button; it keeps its height fitted to its
// font. CEditCtrlOb binds the text to a run-time variable ("ValueID"),
// opens the help topic of its help button and checks the text at data
// exchange. The number boxes and the multi-line box derive from it.

#include "forms/kit/HyperCtrl.h"

#include <memory>

class CVarGet;

// Type name "EditBox\n...".
constexpr UINT kIdsEditTypeName = 60453;
// Property ids of the edit box (string ids of their names) not shared with
// other controls.
constexpr UINT kIdsPropCaseOrPassword = 27314; // "CaseOrPassword"
constexpr UINT kIdsPropReadOnly = 27323;       // "ReadOnly"

class CEditCtrlL0 : public CHyperCtrl {
    DECLARE_SERIAL(CEditCtrlL0)
public:
    static constexpr DISPID kDispidGetWindowText = 1329;
    static constexpr DISPID kDispidSetWindowText = 1330;
    static constexpr DISPID kDispidAccelerator = 1331;
    static constexpr DISPID kDispidUseColors = 1332;
    static constexpr DISPID kDispidBorderDrawn = 1333;
    static constexpr DISPID kDispidText = 1334;
    static constexpr DISPID kDispidRunChange = 1335;
    // The edit window's style bits the box deals in.
    static constexpr int kStyleBorder = 0x00800000;      // WS_BORDER
    static constexpr int kStyleHScroll = 0x00100000;     // WS_HSCROLL
    static constexpr int kStyleVScroll = 0x00200000;     // WS_VSCROLL
    static constexpr int kStyleMultiLine = 0x0004;       // ES_MULTILINE
    static constexpr int kStyleUpperCase = 0x0008;       // ES_UPPERCASE
    static constexpr int kStyleLowerCase = 0x0010;       // ES_LOWERCASE
    static constexpr int kStylePassword = 0x0020;        // ES_PASSWORD
    static constexpr int kStyleAutoVScroll = 0x0040;     // ES_AUTOVSCROLL
    static constexpr int kStyleAutoHScroll = 0x0080;     // ES_AUTOHSCROLL
    static constexpr int kStyleReadOnly = 0x0800;        // ES_READONLY
    static constexpr int kStyleWantReturn = 0x1000;      // ES_WANTRETURN
    // The window's filter: any printable character, no length limit.
    static constexpr WORD kFilterFormat = 7;
    // The width the help button takes at the right end of the box.
    static constexpr int kHelpButtonWidth = 30;
    // The width of a scroll bar in the box's size rules.
    static constexpr int kScrollBarSize = 17;
    // The design image's insets: the border's, then the text's inside it.
    static constexpr int kBorderInset = 3;
    static constexpr int kTextInset = 2;
    // EN_CHANGE.
    static constexpr UINT kNotifyChange = 0x0300;

    CEditCtrlL0();

    void Serialize(CArchive& ar) override;

    // --- Replaced operations, in slot order --------------------------------------------
    // In design the object is placed again on its rectangle (its height follows the font).
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Stopping keeps what the window holds as Text; starting makes the window again.
    void ResetBindings(BOOL clear) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsEditTypeName); }
    // A single-line box is never lower than its font asks.
    int OnResizing(int handle, RECT* proposed) override;
    // At (0, 0)-(100, 24), then the base's defaults, then the sizes.
    void InitNew() override;
    // The help button's hot spot when the box has one.
    void BuildHotSpots() override;
    void OnFontChanged() override;
    // The draw rectangle, 30 narrower with a help button.
    void GetObjectRect(RECT* out, CDC* dc = nullptr) override;
    // The width that shows `text` whole on one line in the box's font, its
    // border, scroll bar and help button included.
    int GetWidthForText(const CString& text);
    int GetShapeStyle() override { return m_nAlignment; }
    BOOL HasValue() override { return m_bUseColors; }
    // Text takes `text`, unless Text is empty and `text` is the object's code.
    void SetText(const char* text) override;
    BOOL GetText(CString& out) override
    {
        out = m_strText;
        return TRUE;
    }
    // BackColor while the box uses its colours and has one, else the window colour.
    BOOL GetBackColor(COLORREF* out) override;
    // Makes the control font and the sizes, then the edit window; FALSE
    // (and no window object) when the window cannot be made.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    // Only outside design mode.
    BOOL IsWindowNeeded() override;
    BOOL CreatesOwnWindow() override { return TRUE; }
    void DrawDesignImage(CDC* dc) override;
    // EN_CHANGE: Text takes the window's text and the view hears of the change.
    int OnControlCommand(UINT id, UINT code) override;
    int GetAccelerator() override { return m_nAccelerator; }
    DWORD GetWindowStyle() override;

    // --- Slots introduced, in their order ----------------------------------------------
    virtual DWORD GetScrollStyle();
    // The window object: the site's filtered edit window of this object
    // with the format word 7 (null without a site).
    virtual std::unique_ptr<IControlPeer> NewControlWnd();
    // The site's filtered edit window of this object with that format word.
    std::unique_ptr<IControlPeer> MakeEditWindow(WORD format);
    virtual BOOL HasHorizontalScroll() { return m_nHScroll == kStyleHScroll; }
    virtual BOOL HasVerticalScroll() { return m_nVScroll == kStyleVScroll; }
    // A text edited in place for display: trailing blanks removed.
    virtual CString FormatValue(const CString& text);

    // --- Plain operations ----------------------------------------------------------------
    // The control font made from the object's font on `dc` (selected into
    // it: the font it replaced is answered), the line height and the
    // minimum size taken from its metrics.
    CFont* MakeFontAndSizes(CDC* dc, CFont& font);
    // The same on a screen context with a font of its own.
    void ComputeSizes();
    // The window's text; empty without a window.
    CString GetWindowText() const;
    // Sets the window's text and tells the object as the window would; FALSE without a window.
    BOOL SetWindowText(const CString& text);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetWindowText(ScriptCall& call);
    HRESULT ScriptSetWindowText(ScriptCall& call);
    HRESULT ScriptGetAccelerator(ScriptCall& call);
    HRESULT ScriptPutAccelerator(ScriptCall& call);
    HRESULT ScriptGetUseColors(ScriptCall& call);
    HRESULT ScriptPutUseColors(ScriptCall& call);
    HRESULT ScriptGetBorderDrawn(ScriptCall& call);
    HRESULT ScriptPutBorderDrawn(ScriptCall& call);
    HRESULT ScriptPutText(ScriptCall& call);
    HRESULT ScriptRunChange(ScriptCall& call);

    // --- Members, in their order -----------------------------------------------------------
    int m_nLineHeight = -1; // the font's character height + 2
    int m_nMinHeight = -1;  // what one line needs
    CString m_strText;
    int m_nAccelerator = 0;
    int m_bUseColors = 1;
    int m_bHelpButton = 0;
    int m_nLineCount = 1;   // 2 or more: multi-line
    int m_nHScroll = kStyleAutoHScroll; // 0, WS_HSCROLL or ES_AUTOHSCROLL
    int m_nVScroll = 0;                 // 0, WS_VSCROLL or ES_AUTOVSCROLL
    int m_nBorderDrawn = kStyleBorder;  // WS_BORDER or 0
    int m_nCaseOrPassword = 0;          // 0, ES_LOWERCASE, ES_UPPERCASE or ES_PASSWORD
    int m_nAlignment = 0;               // 0 left, 1 centre, 2 right (ES_ bits too)
    int m_nReadOnly = 0;                // 0 or ES_READONLY
    int m_nValueId = 0;                 // the run-time variable of CEditCtrlOb
};

class CEditCtrlOb : public CEditCtrlL0 {
    DECLARE_SERIAL(CEditCtrlOb)
public:
    static constexpr DISPID kDispidValueID = 1343;
    // What the help button opens: this plus ValueID.

    CEditCtrlOb() = default;

    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override { CEditCtrlL0::CopyFrom(source); }
    // Stopping forgets the variable.
    void ResetBindings(BOOL clear) override;
    // Finds the variable of ValueID, shows its value and enables the window
    // as the variable allows.
    void PrepareRun() override;
    // The help button opens the topic ValueID + 0x30000.
    int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message) override;
    // Whether the text may go to the variable.
    BOOL ExchangeData(IDataExchange* dx) override;
    // A saving pass writes a changed Text into the variable and answers its group.
    int OnRunIdle(IDataExchange* dx) override;

    // The variable types ValueID may name: every scalar type.
    virtual int GetValueType() { return 31; }

    CVarGet* GetBoundVariable() const { return m_pVariable; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetValueID(ScriptCall& call);
    HRESULT ScriptPutValueID(ScriptCall& call);

protected:
    // The window when it exists and is enabled.
    BOOL IsWindowEnabledNow() const;

    CVarGet* m_pVariable = nullptr; // the server's; only while running
};
