#pragma once
// The radio group bound to a run-time variable (ValueID): the selected
// choice follows the variable's integer value when a run is prepared, and
// a choice the user picks goes back into the variable.

#include "forms/objects/ValueIdRt.h"

class CVarGet;

class CRadioRt : public CValueIdRt<CRadioOb> {
    DECLARE_SERIAL(CRadioRt)
public:
    static constexpr DISPID kDispidValueID = 1345;

    CRadioRt() = default;

    // The radio group part, then a tag and the value and the value id (read
    // with or without the tag).
    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void PrepareRun() override;
    int OnRunIdle(IDataExchange* dx) override;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
};
