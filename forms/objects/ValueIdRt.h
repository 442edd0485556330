#pragma once
// What the check box and the radio group bound to a run-time variable share
// over their form objects: the variable's id (ValueID, of a boolean, DWORD
// or long variable), the variable found when a run is prepared and
// forgotten when it stops, and the scripts' ValueID. Files know only the
// two classes: this one registers no class of its own.

#include "forms/objects/CheckOb.h"
#include "forms/objects/RadioOb.h"

class CVarGet;

template <class Base>
class CValueIdRt : public Base {
public:
    // Boolean, DWORD and long variables.
    static constexpr DWORD kValueTypes = 13;

    // Stopping forgets the variable.
    void ResetBindings(BOOL clear) override;

    CVarGet* GetVariable() const { return m_pVariable; }

    HRESULT ScriptGetValueID(ScriptCall& call);
    // A new variable: the run is prepared again, the view busy meanwhile.
    HRESULT ScriptPutValueID(ScriptCall& call);

    int m_nValueId = 0;

protected:
    CValueIdRt() = default;
    // ValueID's choice of the form's variables.
    CPropOb* NewValueIdProperty(UINT propertyId, int context);
    // The variable of ValueID in the running form (none without a server).
    void FindValueVariable();

    CVarGet* m_pVariable = nullptr; // the server's; between PrepareRun and the stop
};

extern template class CValueIdRt<CCheckOb>;
extern template class CValueIdRt<CRadioOb>;
