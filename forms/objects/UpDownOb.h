#pragma once
// The level indicators: one value shown as a percentage of a range along
// the object, horizontally or vertically, in either direction. CUpDownOb
// holds the level, the orientation and whether the percentage is printed;
// CUpDownRt binds the level to a value and a range (each a constant, an
// expression or a run-time variable) and recomputes it at every pump.
// Neither draws: the gauge and the pointer (GaugeRt.h) give the look.

#include "forms/kit/HyperOb.h"

// Property ids (string ids of their names).
constexpr UINT kIdsPropShowExtra = 27145; // "ShowExtra"

class CUpDownOb : public CHyperOb {
    DECLARE_SERIAL(CUpDownOb)
public:
    // Orientations: the gauge fills from the left, right, top or bottom
    // edge; the pointer points up, down, left or right.
    static constexpr int kFromLeft = 0;
    static constexpr int kFromRight = 1;
    static constexpr int kFromTop = 2;
    static constexpr int kFromBottom = 3;
    // The orientation is archived in 16 signed bits: a value set is kept
    // within them, so that it reads back as saved.
    static constexpr int kMinOrientation = -0x8000;
    static constexpr int kMaxOrientation = 0x7FFF;

    static constexpr DISPID kDispidShowExtra = 1329;
    static constexpr DISPID kDispidRunClick = 1330;
    static constexpr DISPID kDispidOrientation = 1331;

    CUpDownOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void Draw(CDC* dc) override { (void)dc; }
    // At (0, 0, 40, 80).
    void InitNew() override;
    // A rectangle turned inside out is put right, and the orientation
    // follows the shape: vertical or horizontal, flipped with it.
    CRect RecalcRect() override;

    // The level right-aligned in three characters and a percent sign.
    virtual void FormatValueText(CString& out);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetShowExtra(ScriptCall& call);
    HRESULT ScriptPutShowExtra(ScriptCall& call);
    HRESULT ScriptRunClick(ScriptCall& call);
    HRESULT ScriptGetOrientation(ScriptCall& call);
    HRESULT ScriptPutOrientation(ScriptCall& call);

    CString m_strDisplay;   // the text last drawn
    int m_nLevel = 50;      // percent, 0 to 100
    int m_nOrientation = 0;
    int m_nShowExtra = 1;
};

class CUpDownRt : public CUpDownOb {
    DECLARE_SERIAL(CUpDownRt)
public:
    static constexpr DISPID kDispidMinimum = 1337;
    static constexpr DISPID kDispidMaximum = 1338;
    static constexpr DISPID kDispidValue = 1339;
    // The script editor code handed on with the bindings.
    static constexpr int kEditorValue = 2;

    CUpDownRt();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // The level from the value and range; TRUE when it changed (or the
    // PumpData procedure asks for a redraw).
    BOOL FirePumpData(int pumpFlag) override;
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    void GetEventTable(CHyperRecordArray& records) override;
    // Blue for the default.
    BOOL GetForeColor(COLORREF* out) override;

    // The level of `value` in [minimum, maximum], rounded, within 0 to 100;
    // 0 for an empty range or a value or range that is no number.
    static int ComputeLevel(double value, double minimum, double maximum);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetMinimum(ScriptCall& call);
    HRESULT ScriptPutMinimum(ScriptCall& call);
    HRESULT ScriptGetMaximum(ScriptCall& call);
    HRESULT ScriptPutMaximum(ScriptCall& call);
    HRESULT ScriptGetValue(ScriptCall& call);
    HRESULT ScriptPutValue(ScriptCall& call);

    double m_dMinimum = 0.0;
    double m_dMaximum = 100.0;
    CBoundValue m_bvValueEq;   // no variable
    CBoundValue m_bvMinimumEq; // constant "0.0"
    CBoundValue m_bvMaximumEq; // constant "100.0"

private:
    HRESULT GetConstant(ScriptCall& call, CBoundValue& binding);
    HRESULT PutConstant(ScriptCall& call, CBoundValue& binding);
};
