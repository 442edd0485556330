#pragma once
// The spinner that steps a long variable of the form while it runs: its
// range comes from two bounds (each a constant, a script expression or a
// run-time variable), evaluated when the run is prepared; the window starts
// at the variable's value and the form's data exchange writes each stepped
// position back.

#include "forms/objects/RangeRt.h"

class CVarGet;

class CSpinnerRt : public CRangeRt<CSpinnerOb> {
    DECLARE_SERIAL(CSpinnerRt)
public:
    static constexpr DISPID kDispidValueID = 1345;
    static constexpr DISPID kDispidMinimumEq = 1346;
    static constexpr DISPID kDispidMaximumEq = 1347;
    // The script editor code handed on with the bounds.
    static constexpr int kEditorLong = 12;
    // What the help topic of a variable adds to its id.

    CSpinnerRt();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Finds the variable, evaluates the bounds into the range and puts the
    // position at the variable's value; the window is enabled while the
    // variable may be changed through controls.
    void PrepareRun() override;
    // A saving exchange writes the window's position into the variable
    // when it differs; answers the variable's save group then, else 0.
    int OnRunIdle(IDataExchange* dx) override;

    // The window's position: the low word of its answer, signed; Value
    // without a window.
    int GetWindowPosition();

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetMinimumEq(ScriptCall& call);
    HRESULT ScriptPutMinimumEq(ScriptCall& call);
    HRESULT ScriptGetMaximumEq(ScriptCall& call);
    HRESULT ScriptPutMaximumEq(ScriptCall& call);

private:
    HRESULT PutBound(ScriptCall& call, CBoundValue& bound);
};
