#pragma once
// The graph that plots data while a form runs: at each pump it reads its
// four axis ranges and the coordinates of a new point from bindings (a
// constant, a script expression or a run-time variable), adds the point
// unless it is too close to the last one or off the x range, and clears
// the plot on demand. While both y-range bindings are constants a small
// button on the graph halves or doubles the y range.

#include "forms/objects/GraphOb.h"

// Property ids of the data-bound graph (string ids of their names).
constexpr UINT kIdsPropXDivisions = 27217;    // "XDivisions"
constexpr UINT kIdsPropYDivisions = 27218;    // "YDivisions"
constexpr UINT kIdsPropEnablePoint = 27241;   // "EnablePoint"
constexpr UINT kIdsPropClearAllPoint = 27242; // "ClearAllPoint"
constexpr UINT kIdsPropXPointEq = 27220;      // "XPointEq"
constexpr UINT kIdsPropYPointEq = 27222;      // "YPointEq"
constexpr UINT kIdsPropXMinEq = 27224;        // "XMinEq"
constexpr UINT kIdsPropYMinEq = 27226;        // "YMinEq"
constexpr UINT kIdsPropXMaxEq = 27228;        // "XMaxEq"
constexpr UINT kIdsPropYMaxEq = 27230;        // "YMaxEq"
// "Graph\nGraph"
constexpr UINT kIdsGraphTypeName = 60458;

// "%lf" in the C locale: the text of a range constant.
CString FormatRangeConstant(double value);

class CGraphRt : public CGraphOb {
    DECLARE_SERIAL(CGraphRt)
public:
    static constexpr DISPID kDispidXMinEq = 1345;
    static constexpr DISPID kDispidXMaxEq = 1346;
    static constexpr DISPID kDispidYMinEq = 1347;
    static constexpr DISPID kDispidYMaxEq = 1348;
    // Script editor codes handed on with the bindings.
    static constexpr int kEditorValue = 2;
    static constexpr int kEditorCondition = 5;

    CGraphRt();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Ranges refreshed, the plot cleared, a point added or dropped; TRUE
    // when the graph must be redrawn.
    BOOL FirePumpData(int pumpFlag) override;
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    // Exchanges the four range bindings with the other graph's.
    BOOL CompareRunData(CHyperBaseOb* other) override;
    void GetEventTable(CHyperRecordArray& records) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsGraphTypeName); }
    // The zoom button while both y-range bindings are constants.
    void BuildHotSpots() override;
    // A left press on the zoom button: its upper half narrows the y range
    // to the next nice number, the lower half widens it.
    int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message) override;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetXMinEq(ScriptCall& call);
    HRESULT ScriptPutXMinEq(ScriptCall& call);
    HRESULT ScriptGetXMaxEq(ScriptCall& call);
    HRESULT ScriptPutXMaxEq(ScriptCall& call);
    HRESULT ScriptGetYMinEq(ScriptCall& call);
    HRESULT ScriptPutYMinEq(ScriptCall& call);
    HRESULT ScriptGetYMaxEq(ScriptCall& call);
    HRESULT ScriptPutYMaxEq(ScriptCall& call);

    CBoundValue m_bvEnablePoint;   // constant "1"
    CBoundValue m_bvClearAllPoint; // constant "0"
    CBoundValue m_bvXPointEq;      // no variable
    CBoundValue m_bvYPointEq;      // no variable
    CBoundValue m_bvXMinEq;        // constant "0.0"
    CBoundValue m_bvYMinEq;        // constant "-0.5"
    CBoundValue m_bvXMaxEq;        // constant "1.0"
    CBoundValue m_bvYMaxEq;        // constant "0.5"

private:
    HRESULT PutRange(ScriptCall& call, CBoundValue& binding);
};
