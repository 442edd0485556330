#pragma once
// The multi-line edit box: an edit box whose window always holds several
// lines and takes the Enter key, with a choice of scroll bars both ways (no
// horizontal scrolling wraps the lines), bound only to string variables,
// and with script members for the lines and the caret.

#include "forms/objects/EditCtrlOb.h"

// Type name "MultiEditBox\n...".
constexpr UINT kIdsMLEditTypeName = 60468;

class CMLEditOb : public CEditCtrlOb {
    DECLARE_SERIAL(CMLEditOb)
public:
    static constexpr DISPID kDispidHorizontalScroll = 1345;
    static constexpr DISPID kDispidVerticalScroll = 1346;
    static constexpr DISPID kDispidCurrLine = 1347;
    static constexpr DISPID kDispidCurrCol = 1348;
    static constexpr DISPID kDispidGetLineCount = 1349;
    static constexpr DISPID kDispidGetLineOfText = 1350;
    static constexpr DISPID kDispidGetSelectedText = 1351;
    // The longest line GetLineOfText gives back whole.
    static constexpr int kLineBufferSize = 240;

    CMLEditOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsMLEditTypeName); }
    BOOL HasCaption() override { return TRUE; }
    BOOL IsMultiLine() override { return TRUE; }
    // Always multi-line with Enter: the scroll styles plus ES_MULTILINE | ES_WANTRETURN.
    DWORD GetScrollStyle() override;
    int GetValueType() override { return 16; }

    // The caret's line and column; -1 without a window.
    int GetCurrentLine();
    int GetCurrentColumn();
    // Put the caret at the start of `line`, or `column` characters after
    // the start of the current line (not limited to it); nothing without a window.
    void SetCurrentLine(int line);
    void SetCurrentColumn(int column);
    // -1 without a window.
    int GetLineCount();
    // At most 240 characters; empty without a window.
    CString GetLineOfText(int line);
    CString GetSelectedText();

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetHorizontalScroll(ScriptCall& call);
    HRESULT ScriptPutHorizontalScroll(ScriptCall& call);
    HRESULT ScriptGetVerticalScroll(ScriptCall& call);
    HRESULT ScriptPutVerticalScroll(ScriptCall& call);
    HRESULT ScriptGetCurrLine(ScriptCall& call);
    HRESULT ScriptPutCurrLine(ScriptCall& call);
    HRESULT ScriptGetCurrCol(ScriptCall& call);
    HRESULT ScriptPutCurrCol(ScriptCall& call);
    HRESULT ScriptGetLineCount(ScriptCall& call);
    HRESULT ScriptGetLineOfText(ScriptCall& call);
    HRESULT ScriptGetSelectedText(ScriptCall& call);

private:
    // The live edit window, or null.
    IControlPeer* LiveWindow() const;
};
