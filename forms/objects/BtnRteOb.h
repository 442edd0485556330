#pragma once
// The push button that carries a form action: OK (record, then close),
// Cancel (close), Record, Goto (open another form), Help (the help topic of
// HelpContextID) or EventClick (only its Click binding). A Click binding
// that is not empty runs in place of the closing, opening and help steps.
// Record and OK buttons follow the form's AutoRecord setting in their
// enabled state; a Goto button whose form cannot be found stays disabled.

#include "forms/objects/BtnCtrlOb.h"
#include "forms/script/BoundValue.h"

constexpr UINT kIdsPropButtonType = 27248; // "ButtonType"
constexpr UINT kIdsPropGotoPath = 27260;   // "GotoPath"
constexpr UINT kIdsButtonTypeCancel = 27249;     // "0 - Cancel"
constexpr UINT kIdsButtonTypeEventClick = 27250; // "1 - EventClick"
constexpr UINT kIdsButtonTypeGoto = 27251;       // "2 - Goto"
constexpr UINT kIdsButtonTypeHelp = 27252;       // "3 - Help"
constexpr UINT kIdsButtonTypeOk = 27253;         // "4 - OK"
constexpr UINT kIdsButtonTypeRecord = 27254;     // "5 - Record"

class CBtnRteOb : public CBtnCtrlOb {
    DECLARE_SERIAL(CBtnRteOb)
public:
    // Button types (the values kept and archived); any other acts as EventClick.
    static constexpr int kTypeOk = 1;
    static constexpr int kTypeCancel = 2;
    static constexpr int kTypeRecord = 6;
    static constexpr int kTypeGoto = 7;
    static constexpr int kTypeHelp = 9;
    static constexpr int kTypeEventClick = 11;
    // An older value that now reads as EventClick.
    static constexpr int kTypeOldEventClick = 5;
    static constexpr int kArchiveVersion = 3;
    static constexpr DISPID kDispidButtonType = 1344;
    static constexpr DISPID kDispidGotoPath = 1345;
    static constexpr DISPID kDispidRunClick = 1346;

    CBtnRteOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // After the push button's start: the enabled state by the button type;
    // at stop the Click binding is detached.
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    void GetEventTable(CHyperRecordArray& records) override;
    // A Record or OK button of a form whose AutoRecord is 0 is disabled
    // while no data waits; a Goto whose form was not found, always.
    BOOL IsEnabledAndShown() override;
    int OnControlCommand(UINT id, UINT code) override;
    int OnRunIdle(IDataExchange* dx) override;
    void UpdateEnable() override;

    // TRUE for an OK or Record button.
    BOOL RecordsData() const { return m_nButtonType == kTypeOk || m_nButtonType == kTypeRecord; }
    // The form's AutoRecord value; 2 without a form object.
    LONG GetAutoRecord();
    // A Goto button's form can be opened (its path, then its file name in
    // the forms directory, found without regard to case).
    BOOL IsGotoTargetFound() const;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetButtonType(ScriptCall& call);
    HRESULT ScriptPutButtonType(ScriptCall& call);
    HRESULT ScriptGetGotoPath(ScriptCall& call);
    HRESULT ScriptPutGotoPath(ScriptCall& call);
    HRESULT ScriptRunClick(ScriptCall& call);

    int m_nButtonType = kTypeEventClick;
    CString m_strGotoPath;
    CBoundValue m_bvAction; // the "Click" binding: a script, a command or nothing

private:
    void EnableWindowBy(BOOL enable);
    BOOL m_bGotoMissing = FALSE; // found at the run's start
};
