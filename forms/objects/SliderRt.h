#pragma once
// The slider that edits a double variable of the form while it runs: the
// track bar keeps its positions 0 to 100 and maps them linearly onto the
// range of two bounds (each a constant, a script expression or a run-time
// variable). The thumb starts at the variable's value; moving it updates a
// second, display variable at once, and the form's data exchange writes the
// value variable. A help button at the right end opens the variable's help
// topic.

#include "forms/objects/RangeRt.h"

class CVarDouble;
class CVarGet;

// Property ids (string ids of their names).
inline constexpr UINT kIdsPropDisplayID = 27305;      // "DisplayID"

class CSliderRt : public CRangeRt<CSliderOb> {
    DECLARE_SERIAL(CSliderRt)
public:
    static constexpr DISPID kDispidValue = 1345;
    static constexpr DISPID kDispidValueID = 1346;
    static constexpr DISPID kDispidMinimumEq = 1347;
    static constexpr DISPID kDispidMaximumEq = 1348;
    static constexpr DISPID kDispidDisplayID = 1349;
    static constexpr DISPID kDispidHelpHotButton = 1350;
    // The script editor code handed on with the bounds.
    static constexpr int kEditorValue = 2;
    // The room the help button takes at the right end.
    static constexpr int kHelpButtonRoom = 25;
    // What the help topic of a variable adds to its id.

    CSliderRt();

    void Serialize(CArchive& ar) override;
    // In design mode the hot spots follow the rectangle.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Stopping forgets the display variable too.
    void ResetBindings(BOOL clear) override;
    // Finds the variables, attaches the bounds and puts the thumb at the
    // variable's value; the window is enabled while the variable may be
    // changed through controls.
    void PrepareRun() override;
    // The drawing rectangle, less the help button's room when it is on.
    void GetObjectRect(RECT* out, CDC* dc = nullptr) override;
    // The thumb moved: Value follows, the view hears of it and the display
    // variable takes the value at once.
    int OnControlCommand(UINT id, UINT code) override;
    // A saving exchange writes the value of the thumb into the variables
    // when it differs; answers the variable's save group then, else 0.
    int OnRunIdle(IDataExchange* dx) override;

    // The mapping between track-bar positions and values over the bounds
    // `low` to `high`. Equal bounds (or a value that is no number) put every
    // value at the first position and read it back as the lower bound; a
    // position stays within the range.
    double ValueOfPosition(int position, double low, double high) const;
    int PositionOfValue(double value, double low, double high) const;
    // The same with the bounds as they are now.
    double ValueOfPosition(int position);
    int PositionOfValue(double value);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetValue(ScriptCall& call);
    HRESULT ScriptPutValue(ScriptCall& call);
    HRESULT ScriptGetMinimumEq(ScriptCall& call);
    HRESULT ScriptPutMinimumEq(ScriptCall& call);
    HRESULT ScriptGetMaximumEq(ScriptCall& call);
    HRESULT ScriptPutMaximumEq(ScriptCall& call);
    HRESULT ScriptGetDisplayID(ScriptCall& call);
    HRESULT ScriptPutDisplayID(ScriptCall& call);
    HRESULT ScriptGetHelpHotButton(ScriptCall& call);
    HRESULT ScriptPutHelpHotButton(ScriptCall& call);

    int m_nDisplayID = 0;
    CVarDouble* m_pDisplayVar = nullptr; // not owned

private:
    // The track bar's position read back as a slider position (Value
    // without a window).
    int CurrentPosition();
    HRESULT PutBound(ScriptCall& call, CBoundValue& bound);
};
