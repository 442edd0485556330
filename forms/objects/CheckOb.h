#pragma once
// The check box of a form: a box with its caption beside it, two-state or
// three-state, in the system look or with the base's two pictures. At run
// time it is an automatic check box of the system, or an owner-drawn button
// the object paints from its state. The state (0 unchecked, 1 checked, 2 the
// third state, drawn as checked) is what scripts read as Check or Value.

#include "forms/objects/CaptionBoxOb.h"

// "CheckButton\nCase à cocher"
constexpr UINT kIdsCheckTypeName = 60466;
constexpr UINT kIdsPropTriState = 27339;      // "TriState"

class CCheckOb : public CCaptionBoxOb {
    DECLARE_SERIAL(CCheckOb)
public:
    static constexpr int kTwoState = 3;   // BS_AUTOCHECKBOX
    static constexpr int kThreeState = 6; // BS_AUTO3STATE
    static constexpr DISPID kDispidCheck = 1345;
    static constexpr DISPID kDispidValue = 1346;
    static constexpr DISPID kDispidIncrValue = 1347;
    static constexpr DISPID kDispidText = 1348;
    static constexpr DISPID kDispidAlignTextLeft = 1349;
    static constexpr DISPID kDispidRunChange = 1350;

    // The caption is the type name.
    CCheckOb();

    // The bitmap button part, the state, the align-left style, the caption;
    // no tag. TriState is not kept.
    void Serialize(CArchive& ar) override;
    // In design mode the window goes first.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    // Not the state.
    void CopyFrom(CHyperBaseOb* source) override;
    // Starting makes the window; stopping takes its text back.
    void ResetBindings(BOOL clear) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsCheckTypeName); }
    // The system look keeps the height of the text.
    int OnResizing(int handle, RECT* proposed) override;
    // 100 × 24, then the base's defaults.
    void InitNew() override;
    void SetText(const char* text) override;
    BOOL GetText(CString& out) override;
    BOOL HasCaption() override { return TRUE; }

    // The window with the caption, the state and the button font.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    // The control base's creation, then the state.
    BOOL CreateControlWindow() override;
    void DrawDesignImage(CDC* dc) override;
    // A click advances the state.
    int OnControlCommand(UINT id, UINT code) override;
    int GetAccelerator() override;
    // The base style | the align-left style | 3 when owner-drawn, else the button style.
    DWORD GetWindowStyle() override;
    // The base's font; the text's metrics give the geometry's minimum size.
    CFont* SelectButtonFont(CDC* dc, CFont* font) override;

    // --- Slots introduced, in their order --------------------------------------------
    virtual void DrawCheck(CDC* dc, const CRect& box);
    virtual int GetCheckState() { return m_nCheck; }
    virtual IControlPeer* NewControlWnd();

    // 3 for a three-state box that the system draws, else 2.
    int GetStateCount() const;
    // The state becomes `value` modulo the state count (taken unsigned);
    // with a window it is shown and the view is told.
    void SetCheckState(LONG value);
    // (state + 1) modulo the state count, shown and told (with a window).
    void AdvanceState();

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetValue(ScriptCall& call);
    HRESULT ScriptPutValue(ScriptCall& call);
    HRESULT ScriptIncrValue(ScriptCall& call);
    HRESULT ScriptGetText(ScriptCall& call);
    HRESULT ScriptPutText(ScriptCall& call);

    int m_nCheck = 0;
    int m_nButtonStyle = kTwoState;
    CString m_strCaption;

protected:
    // Shows the state in the window, repaints it and tells the view.
    void ShowStateChange();
};
