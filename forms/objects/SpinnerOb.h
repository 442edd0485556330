#pragma once
// The spinner of the form designer's palette: an up-down control (two
// arrows) that steps a whole number over a range, vertically or
// horizontally, wrapping at the ends or not, optionally writing the number
// into the window made just before it (its buddy) in decimal or hexadecimal,
// stepping faster while held. Its window shows it in the design view as well
// as in a running form; printing draws its image.

#include "forms/objects/RangeCtrlOb.h"


// Property ids (string ids of their names).
inline constexpr UINT kIdsPropEditBuddy = 27308;          // "EditBuddy"
inline constexpr UINT kIdsPropDecimalBase = 27309;        // "DecimalBase"
inline constexpr UINT kIdsPropWrapAround = 27310;         // "WrapAround"
inline constexpr UINT kIdsPropIncrAccelerator = 27311;    // "IncrAccelerator"
// "Spinner\nSpinner"
inline constexpr UINT kIdsSpinnerTypeName = 60465;

class CSpinnerOb : public CRangeCtrlOb {
    DECLARE_SERIAL(CSpinnerOb)
public:
    static constexpr DISPID kDispidWrapAround = 1331;
    static constexpr DISPID kDispidEditBuddy = 1332;
    static constexpr DISPID kDispidDecimalBase = 1333;
    static constexpr DISPID kDispidRunChange = 1334;
    static constexpr DISPID kDispidIncrAccelerator = 1335;

    // The style bits the properties hold.
    static constexpr int kVertical = 0x0;
    static constexpr int kHorizontal = 0x40; // UDS_HORZ
    static constexpr int kWrap = 0x1;        // UDS_WRAP
    static constexpr int kBuddy = 0x12;      // UDS_SETBUDDYINT | UDS_AUTOBUDDY
    // The acceleration table's room.
    static constexpr int kMaxAccelEntries = 10;

    // Made 13 × 22 (at least 13 × 13), the value 0.
    // Made 13 × 22 (at least 13 × 13), the value 0.
    CSpinnerOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // A vertical spinner keeps the minimum width: the dragged edge snaps
    // back to it (FALSE then); a horizontal one takes any rectangle.
    int OnResizing(int handle, RECT* proposed) override;
    // The up-down control over the object's rectangle with its range,
    // position, base and acceleration. FALSE when the window could not be made.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    void DrawDesignImage(CDC* dc) override;
    DWORD GetWindowStyle() override;

    // A new up-down window object that offers this spinner every message first.
    virtual IControlPeer* NewControlWnd();

    BOOL IsHorizontal() const { return (m_nOrientation & kHorizontal) != 0; }
    // The up-down control; null without a window.
    IControlPeer* GetUpDown() const;
    // Sends the range as the control takes it: 16-bit ends, the upper one in
    // the low word.
    void SendRange(int lower, int upper);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetWrapAround(ScriptCall& call);
    HRESULT ScriptPutWrapAround(ScriptCall& call);
    HRESULT ScriptGetEditBuddy(ScriptCall& call);
    HRESULT ScriptPutEditBuddy(ScriptCall& call);
    HRESULT ScriptGetDecimalBase(ScriptCall& call);
    HRESULT ScriptPutDecimalBase(ScriptCall& call);
    HRESULT ScriptGetIncrAccelerator(ScriptCall& call);
    HRESULT ScriptPutIncrAccelerator(ScriptCall& call);

    int m_nWrapAround = kWrap;
    int m_nEditBuddy = 0;
    int m_nDecimalBase = 10;
    int m_nIncrAccelerator = 1;
};
