#pragma once
// Run-time variables: small script objects with a type, a 16-bit id under
// which a variable server registers them, and a value scripts read and
// write through "Value". The read-only classes (CGet*) hold no value: a host
// derives from them to compute one. The settable classes (CVar*) store it,
// remember when it was last set by the server's clock, and belong to a save
// group. Every variable formats its value with a short format ("8.3", "5$")
// and reads it back from text; only the value is archived.

#include "platform/core/CmdTarget.h"
#include "platform/core/String.h"
#include "platform/interpreter/HostObject.h"

#include <deque>
#include <memory>

class CArchive;
class CHyperServer;

// A server operation a variable or a command runs under the server's lock.
using VarServerCallback = BOOL (CHyperServer::*)();

// Type codes; they are bits, so callers select variables with masks.
enum : int {
    kVarTypeNone = 0,
    kVarTypeBool = 1,
    kVarTypeDouble = 2,
    kVarTypeDword = 4,
    kVarTypeLong = 8,
    kVarTypeString = 16,
    kVarTypeBinary = 32,
};

// "N/A": a value or a place that cannot be shown.
constexpr UINT kIdsNotAvailable = 26624;
// The group of a form object's local variables.
constexpr LONG kLocalVariableGroup = static_cast<LONG>(0x80000000u);

// The script member ids of every variable.
enum : DISPID {
    kDispidGetVarID = 1281,
    kDispidIsSetWithin = 1282,
    kDispidCanSet = 1283,
    kDispidCanUseGUI = 1284,
    kDispidTimeSinceTouch = 1288,
    kDispidValue = 1297,
    kDispidValueByGUI = 1299,
};

class CVarGet : public CCmdTarget, public CScriptObjectBase {
    DECLARE_SERIAL(CVarGet)
public:
    CVarGet() = default;

    virtual CHyperServer* GetServer() const { return m_pServer; }
    virtual LONG GetVarID() const { return m_nID; }
    virtual LONG GetGroup() const { return 0; }
    virtual int GetVarType() const { return kVarTypeNone; }
    // FALSE when the value does not count as current (never set, or set
    // longer ago than the variable's time window); `check` FALSE: TRUE.
    virtual BOOL IsSetWithin(BOOL check) const;
    virtual BOOL CanSet() const { return FALSE; }
    // TRUE while no value was ever stored; a read-only variable computes
    // its value, so it never is.
    virtual BOOL IsUnset() const { return FALSE; }
    virtual BOOL LacksGUICallback() const { return TRUE; }
    virtual BOOL CanUseGUI() { return FALSE; }
    // The value as display text; `format` is the middle of a C conversion
    // (flags, width, precision), optionally followed by "$".
    virtual CString* FormatValue(CString* out, const char* format) const;
    virtual BOOL GetBoolValue(BOOL check) const;
    virtual DWORD GetDwordValue(BOOL check) const;
    virtual LONG GetLongValue(BOOL check) const;
    virtual double GetDoubleValue(BOOL check) const;
    virtual double GetValueByGUI(BOOL check) const { return GetDoubleValue(check); }
    // What a control's data exchange answers once it set the variable: the
    // save group to record (0 for a read-only variable).
    virtual LONG GetSetterCookie() const { return 0; }
    virtual CString* GetStringValue(CString* out, BOOL check) const;

    // What a script put to "Value" or "ValueByGUI" does: nothing in the
    // read-only classes.
    virtual HRESULT PutScriptValue(const VARIANT& value);
    virtual HRESULT PutScriptValueByGUI(const VARIANT& value);

    // Set by the server when it registers the variable.
    void SetRegistration(CHyperServer* server, LONG id)
    {
        m_pServer = server;
        m_nID = id;
    }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT ScriptGetVarID(ScriptCall& call);
    HRESULT ScriptIsSetWithin(ScriptCall& call);
    HRESULT ScriptCanSet(ScriptCall& call);
    HRESULT ScriptCanUseGUI(ScriptCall& call);
    HRESULT ScriptGetBool(ScriptCall& call);
    HRESULT ScriptGetDword(ScriptCall& call);
    HRESULT ScriptGetLong(ScriptCall& call);
    HRESULT ScriptGetDouble(ScriptCall& call);
    HRESULT ScriptGetValueByGUI(ScriptCall& call);
    HRESULT ScriptGetString(ScriptCall& call);
    HRESULT ScriptPut(ScriptCall& call) { return PutScriptValue(call.Value()); }
    HRESULT ScriptPutByGUI(ScriptCall& call) { return PutScriptValueByGUI(call.Value()); }

protected:
    CHyperServer* m_pServer = nullptr; // not owned
    LONG m_nID = -1;
};

class CGetBool : public CVarGet {
    DECLARE_SERIAL(CGetBool)
public:
    int GetVarType() const override { return kVarTypeBool; }
    CString* FormatValue(CString* out, const char* format) const override;
    virtual BOOL GetValue(BOOL check) const { return GetBoolValue(check); }
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
};

class CGetDword : public CVarGet {
    DECLARE_SERIAL(CGetDword)
public:
    int GetVarType() const override { return kVarTypeDword; }
    CString* FormatValue(CString* out, const char* format) const override;
    virtual DWORD GetValue(BOOL check) const { return GetDwordValue(check); }
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
};

class CGetLong : public CVarGet {
    DECLARE_SERIAL(CGetLong)
public:
    int GetVarType() const override { return kVarTypeLong; }
    CString* FormatValue(CString* out, const char* format) const override;
    virtual LONG GetValue(BOOL check) const { return GetLongValue(check); }
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
};

class CGetDouble : public CVarGet {
    DECLARE_SERIAL(CGetDouble)
public:
    int GetVarType() const override { return kVarTypeDouble; }
    CString* FormatValue(CString* out, const char* format) const override;
    double GetValueByGUI(BOOL check) const override { return GetDoubleValue(check) * m_dScale; }
    virtual void SetScale(double scale) { m_dScale = scale; }
    virtual double GetValue(BOOL check) const { return GetDoubleValue(check); }
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

protected:
    double m_dScale = 1.0;
};

class CGetString : public CVarGet {
    DECLARE_SERIAL(CGetString)
public:
    int GetVarType() const override { return kVarTypeString; }
    CString* FormatValue(CString* out, const char* format) const override;
    virtual CString* GetValue(CString* out, BOOL check) const { return GetStringValue(out, check); }
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
};

class CVarSet : public CVarGet {
    DECLARE_SERIAL(CVarSet)
public:
    LONG GetGroup() const override { return m_nGroup; }
    BOOL IsSetWithin(BOOL check) const override;
    BOOL CanSet() const override { return TRUE; }
    // Kept apart from the touch time, which stays -1 under a server
    // without a clock even once a value was stored.
    BOOL IsUnset() const override { return !m_bSet; }
    BOOL LacksGUICallback() const override { return m_pfnGUI == nullptr; }
    BOOL CanUseGUI() override;
    LONG GetSetterCookie() const override { return m_nGroup; }

    // Copies the value of a variable of the same type.
    virtual void SetFrom(CVarGet* source);
    // -1 when never touched, else the server's clock minus the touch time.
    virtual LONG TimeSinceTouch() const;
    virtual BOOL ParseValue(const char* text);
    virtual void* GetValueAddress() { return nullptr; }
    // Records the server's clock as the time of the last change.
    virtual void Touch();

    void SetBinding(CHyperServer* server, LONG id, LONG group, LONG timeWindow, VarServerCallback gui);
    LONG GetTimeWindow() const { return m_nTimeWindow; }
    LONG GetTouched() const { return m_nTouched; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptTimeSinceTouch(ScriptCall& call);

protected:
    LONG m_nGroup = 0;
    LONG m_nTimeWindow = -1;
    VarServerCallback m_pfnGUI = nullptr;
    LONG m_nTouched = -1;
    BOOL m_bSet = FALSE; // a value was stored (Touch)
};

class CVarBool : public CVarSet {
    DECLARE_SERIAL(CVarBool)
public:
    int GetVarType() const override { return kVarTypeBool; }
    CString* FormatValue(CString* out, const char* format) const override;
    BOOL GetBoolValue(BOOL) const override { return m_bValue; }
    void SetFrom(CVarGet* source) override;
    BOOL ParseValue(const char* text) override;
    void* GetValueAddress() override { return &m_bValue; }
    void Serialize(CArchive& ar) override;
    HRESULT PutScriptValue(const VARIANT& value) override;

    virtual BOOL GetValue(BOOL) const { return m_bValue; }
    virtual void SetValue(BOOL value);
    virtual void AssignValue(BOOL value) { SetValue(value); }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

protected:
    BOOL m_bValue = 0;
};

class CVarDword : public CVarSet {
    DECLARE_SERIAL(CVarDword)
public:
    int GetVarType() const override { return kVarTypeDword; }
    CString* FormatValue(CString* out, const char* format) const override;
    DWORD GetDwordValue(BOOL) const override { return m_dwValue; }
    void SetFrom(CVarGet* source) override;
    BOOL ParseValue(const char* text) override;
    void* GetValueAddress() override { return &m_dwValue; }
    void Serialize(CArchive& ar) override;
    HRESULT PutScriptValue(const VARIANT& value) override;

    virtual DWORD GetValue(BOOL) const { return m_dwValue; }
    virtual void SetValue(DWORD value);
    virtual void AssignValue(DWORD value) { SetValue(value); }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

protected:
    DWORD m_dwValue = 0;
};

class CVarLong : public CVarSet {
    DECLARE_SERIAL(CVarLong)
public:
    int GetVarType() const override { return kVarTypeLong; }
    CString* FormatValue(CString* out, const char* format) const override;
    LONG GetLongValue(BOOL) const override { return m_lValue; }
    void SetFrom(CVarGet* source) override;
    BOOL ParseValue(const char* text) override;
    void* GetValueAddress() override { return &m_lValue; }
    void Serialize(CArchive& ar) override;
    HRESULT PutScriptValue(const VARIANT& value) override;

    virtual LONG GetValue(BOOL) const { return m_lValue; }
    virtual void SetValue(LONG value);
    virtual void AssignValue(LONG value) { SetValue(value); }
    // The value a control shows, and the one it sets (touching the variable).
    virtual LONG GetLongByGUI(BOOL check) const { return GetValue(check); }
    virtual void SetLongByGUI(LONG value) { SetValue(value); }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

protected:
    LONG m_lValue = 0;
};

class CVarDouble : public CVarSet {
    DECLARE_SERIAL(CVarDouble)
public:
    int GetVarType() const override { return kVarTypeDouble; }
    CString* FormatValue(CString* out, const char* format) const override;
    double GetDoubleValue(BOOL) const override { return m_dValue; }
    double GetValueByGUI(BOOL) const override { return m_dValue * m_dScale; }
    void SetFrom(CVarGet* source) override;
    BOOL ParseValue(const char* text) override;
    void* GetValueAddress() override { return &m_dValue; }
    void Serialize(CArchive& ar) override;
    HRESULT PutScriptValue(const VARIANT& value) override;
    HRESULT PutScriptValueByGUI(const VARIANT& value) override;

    virtual void SetScale(double scale) { m_dScale = scale; }
    virtual double GetValue(BOOL) const { return m_dValue; }
    virtual void SetValue(double value);
    virtual void SetValueByGUI(double value) { SetValue(value / m_dScale); }
    virtual double* GetScaleAddress() { return &m_dScale; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

protected:
    double m_dValue = 0.0;
    double m_dScale = 1.0;
};

// A double that keeps a bounded history of its values, for graphs.
class CVarDoubleArray : public CVarDouble {
    DECLARE_SERIAL(CVarDoubleArray)
public:
    struct Entry {
        LONG clock;
        double value;
    };
    // Whether a value is recorded; 0 (or no callback) records nothing.
    using RecordCallback = BOOL (CHyperServer::*)();

    void SetValue(double value) override;
    virtual void SetHistoryOptions(LONG capacity, LONG resetVarID, RecordCallback record);
    // TRUE when the server's reset variable is a boolean that is set.
    virtual BOOL IsResetRequested() const;

    void ClearHistory() { m_history.clear(); }
    // Replay: saves the value and answers the position of the oldest entry;
    // each NextReplay answers the entry there and moves on (apply: writes
    // its value without touching or recording); EndReplay restores the value.
    size_t BeginReplay();
    const Entry* NextReplay(size_t& position, BOOL apply);
    void EndReplay();
    int GetHistoryLength() const { return static_cast<int>(m_history.size()); }
    const std::deque<Entry>& GetHistory() const { return m_history; }

protected:
    LONG m_nCapacity = 100;
    LONG m_nResetVarID = 0;
    RecordCallback m_pfnRecord = nullptr;
    std::deque<Entry> m_history; // oldest first
    double m_dSaved = 0.0;
};

class CVarString : public CVarSet {
    DECLARE_SERIAL(CVarString)
public:
    int GetVarType() const override { return kVarTypeString; }
    CString* FormatValue(CString* out, const char* format) const override;
    CString* GetStringValue(CString* out, BOOL) const override
    {
        *out = m_strValue;
        return out;
    }
    void SetFrom(CVarGet* source) override;
    BOOL ParseValue(const char* text) override;
    void* GetValueAddress() override { return &m_strValue; }
    void Serialize(CArchive& ar) override;
    HRESULT PutScriptValue(const VARIANT& value) override;

    virtual BOOL CheckValue(LONG, LONG) { return TRUE; }
    virtual CString* GetValue(CString* out, BOOL) const { return GetStringValue(out, FALSE); }
    virtual void SetValue(const CString& value);
    // `text` is taken byte for byte.
    virtual void AssignValue(const char* text);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

protected:
    CString m_strValue;
};

// A fixed-length byte buffer; shown and read as two hexadecimal digits a byte.
class CVarBinary : public CVarSet {
    DECLARE_SERIAL(CVarBinary)
public:
    int GetVarType() const override { return kVarTypeBinary; }
    CString* FormatValue(CString* out, const char* format) const override;
    void SetFrom(CVarGet* source) override;
    BOOL ParseValue(const char* text) override;
    void* GetValueAddress() override { return m_pData.get(); }
    void Serialize(CArchive& ar) override;

    virtual BYTE* GetData(BOOL) const { return m_pData.get(); }
    virtual BYTE* GetValue(BOOL check) const { return GetData(check); }
    // A new zeroed buffer of `length` bytes; the previous one is freed.
    virtual void Allocate(LONG length);
    // Takes over `buffer` (allocated with new[]) of `length` bytes.
    virtual void Attach(BYTE* buffer, LONG length);
    // Copies the variable's length of bytes from `bytes`, and touches.
    virtual void SetData(const BYTE* bytes);
    virtual void SetValue(const BYTE* bytes) { SetData(bytes); }
    LONG GetLength() const { return m_nLength; }

protected:
    std::unique_ptr<BYTE[]> m_pData;
    LONG m_nLength = 0;
};
