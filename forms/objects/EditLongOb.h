#pragma once
// The number edit boxes: edit boxes whose window lets only the characters
// of a number be typed, and whose text must lie in a range when the form
// validates its controls. The bounds are bindings (a constant, a script
// expression or a run-time variable), evaluated again at every exchange.
// CEditLongOb takes whole numbers (32 bits), CEditDblOb decimal ones; the
// two differ only in their value type.

#include "forms/objects/EditCtrlOb.h"

// Type names.
constexpr UINT kIdsEditLongTypeName = 60456; // "EditLongBox\n..."
constexpr UINT kIdsEditDblTypeName = 60457;  // "EditDblBox\n..."

class CEditLongOb : public CEditCtrlOb {
    DECLARE_SERIAL(CEditLongOb)
public:
    static constexpr DISPID kDispidMinimumEq = 1345;
    static constexpr DISPID kDispidMaximumEq = 1346;
    // Signed digits, at most 12 characters.
    static constexpr WORD kFilterFormat = 0xC1;
    // What the bound expressions yield (a long) and the editor's code.
    static constexpr int kScriptType = 3;
    static constexpr int kEditorCode = 8;
    // The most of the window's text the check reads.
    static constexpr int kMaxCheckedText = 131;

    CEditLongOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Stopping detaches the bounds.
    void ResetBindings(BOOL clear) override;
    // The box's binding, then both bounds.
    void PrepareRun() override;
    void GetEventTable(CHyperRecordArray& records) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsEditLongTypeName); }
    // A saving and validating exchange refuses a number outside the bounds
    // (message 61714, the focus kept on the box).
    BOOL ExchangeData(IDataExchange* dx) override;
    std::unique_ptr<IControlPeer> NewControlWnd() override;
    int GetValueType() override { return 8; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetMinimumEq(ScriptCall& call);
    HRESULT ScriptPutMinimumEq(ScriptCall& call);
    HRESULT ScriptGetMaximumEq(ScriptCall& call);
    HRESULT ScriptPutMaximumEq(ScriptCall& call);

    LONG m_lMinimum = 0;   // as last computed from MinimumEq
    LONG m_lMaximum = 100; // as last computed from MaximumEq
    CBoundValue m_bvMinimum;
    CBoundValue m_bvMaximum;
};

class CEditDblOb : public CEditCtrlOb {
    DECLARE_SERIAL(CEditDblOb)
public:
    static constexpr DISPID kDispidMinimumEq = 1345;
    static constexpr DISPID kDispidMaximumEq = 1346;
    // Signed decimals, at most 17 characters.
    static constexpr WORD kFilterFormat = 0x113;
    static constexpr int kScriptType = 5;
    static constexpr int kEditorCode = 2;
    static constexpr int kMaxCheckedText = 131;

    CEditDblOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    void GetEventTable(CHyperRecordArray& records) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsEditDblTypeName); }
    // As the integer box, with message 61715.
    BOOL ExchangeData(IDataExchange* dx) override;
    std::unique_ptr<IControlPeer> NewControlWnd() override;
    // The trailing zeros of the decimals go, one digit after the point stays.
    CString FormatValue(const CString& text) override;
    int GetValueType() override { return 2; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetMinimumEq(ScriptCall& call);
    HRESULT ScriptPutMinimumEq(ScriptCall& call);
    HRESULT ScriptGetMaximumEq(ScriptCall& call);
    HRESULT ScriptPutMaximumEq(ScriptCall& call);

    double m_dMinimum = 0.0;
    double m_dMaximum = 100.0;
    CBoundValue m_bvMinimum;
    CBoundValue m_bvMaximum;
};
