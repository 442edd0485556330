#pragma once
// The check box and radio group bound to a run-time variable (ValueID): a
// run prepared takes the state from the variable, and the control is usable
// only when the variable lets the user change it; while the form runs, the
// state goes back into the variable whenever they differ. Boolean, DWORD
// and long variables are read and written as integers; other types read 0
// and are never written. The check box may show a help button at its right
// end that opens the help topic 0x30000 + ValueID.

#include "forms/objects/ValueIdRt.h"

class IDataExchange;
class CVarGet;

// The integer value of a variable: boolean, DWORD and long ones; 0 for any
// other type or none.
LONG GetVariableInteger(const CVarGet* variable);
// Sets a boolean, DWORD or long variable (TRUE); any other is left alone (FALSE).
BOOL SetVariableInteger(CVarGet* variable, LONG value);
// A saving exchange of a bound check box or radio group: `value` goes to the
// variable when the window is enabled and the two differ; answers the
// variable's save group when it was written, else 0.
int SaveVariableInteger(IDataExchange* dx, IControlPeer* window, CVarGet* variable, LONG value);

class CCheckRt : public CValueIdRt<CCheckOb> {
    DECLARE_SERIAL(CCheckRt)
public:
    // The help topics of the controls' variables.
    static constexpr DISPID kDispidValueID = 1361;
    static constexpr DISPID kDispidHelpHotButton = 1362;

    // A new data-bound check box is checked.
    CCheckRt();

    // The check box part, then the state again, the value id and the help
    // button flag; no tag.
    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // The state from the variable; enabled when the variable may be changed.
    void PrepareRun() override;
    // The draw rectangle less the help button's room (30 with the caption
    // on the left, else 20) when it is shown.
    void GetObjectRect(RECT* out, CDC* dc = nullptr) override;
    // The window keeps out of the help button's room.
    void SetPosition(const RECT* rect) override;
    void BuildHotSpots() override;
    // The help button opens its topic.
    int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message) override;
    // Loading prepares the run again; saving writes a changed state into the
    // variable and answers its group.
    int OnRunIdle(IDataExchange* dx) override;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetHelpHotButton(ScriptCall& call);
    HRESULT ScriptPutHelpHotButton(ScriptCall& call);

    int m_nHelpHotButton = 0;
};
