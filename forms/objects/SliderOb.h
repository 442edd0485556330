#pragma once
// The slider of the form designer's palette: a track bar over the fixed
// range 0 to 100 at run time, drawn as an image of one in the design view
// and when printed. It stands horizontally or vertically (the largest value
// at the top), with tick marks on either side, both or none. The slider
// makes its window when a run starts; in the design view it has none.

#include "forms/objects/RangeCtrlOb.h"


// Property ids (string ids of their names).
inline constexpr UINT kIdsPropAutoTicks = 27303;         // "AutoTicks"
// "Slider\nSlider"
inline constexpr UINT kIdsSliderTypeName = 60464;

class CSliderOb : public CRangeCtrlOb {
    DECLARE_SERIAL(CSliderOb)
public:
    static constexpr DISPID kDispidTickStyle = 1331;
    static constexpr DISPID kDispidAutoTicks = 1332;
    static constexpr DISPID kDispidRunChange = 1333;
    static constexpr DISPID kDispidTickFrequency = 1334;

    // Made 100 × 30 (at least 6 × 6), the value 50.
    // Made 100 × 30 (at least 6 × 6), the value 50.
    CSliderOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Any rectangle will do.
    int OnResizing(int handle, RECT* proposed) override;
    // The track bar over the object's rectangle: range, position and tick
    // interval set. FALSE when the window could not be made.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    // The base's creation; the position is set once more afterwards.
    BOOL CreateControlWindow() override;
    // Only while the form runs.
    BOOL IsWindowNeeded() override;
    BOOL CreatesOwnWindow() override { return TRUE; }
    void DrawDesignImage(CDC* dc) override;
    // The track bar moved: Value follows and the view hears of the change.
    int OnControlCommand(UINT id, UINT code) override;
    DWORD GetWindowStyle() override;

    // A new track-bar window object that offers this slider every message first.
    virtual IControlPeer* NewControlWnd();

    BOOL IsVertical() const { return (m_nOrientation & kVertical) != 0; }
    // A position on the track bar from a value and back (the same mapping:
    // a vertical slider shows the largest value at the top), kept in range.
    int ToTrackPosition(long long value) const;
    int FromTrackPosition(int position) const { return ToTrackPosition(position); }
    // The track bar; null without a window.
    IControlPeer* GetTrackBar() const;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetTickStyle(ScriptCall& call);
    HRESULT ScriptPutTickStyle(ScriptCall& call);
    HRESULT ScriptGetAutoTicks(ScriptCall& call);
    HRESULT ScriptPutAutoTicks(ScriptCall& call);
    HRESULT ScriptGetTickFrequency(ScriptCall& call);
    HRESULT ScriptPutTickFrequency(ScriptCall& call);

    // The style bits the properties hold.
    static constexpr int kHorizontal = 0x0;
    static constexpr int kVertical = 0x2;
    static constexpr int kTicksTopLeft = 0x4;
    static constexpr int kTicksBoth = 0x8;
    static constexpr int kTicksBottomRight = 0x0;
    static constexpr int kAutoTicksOn = 0x1;
    static constexpr int kAutoTicksOff = 0x10;

    int m_nTickStyle = kTicksBoth;
    int m_nAutoTicks = kAutoTicksOff;
    int m_nTickFrequency = 10;

protected:
    // The track bar's tick interval: the range over the frequency, a
    // frequency below 1 counting as 1.
    int TickInterval() const;
};
