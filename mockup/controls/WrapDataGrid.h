#pragma once
// The data grid that a mock-up's list control shows: our own native control
// registered under the grid's class id, so that a form holding that class
// gets it live. It draws a caption bar, a header row with one cell per
// column (its caption, its width) and a few empty record rows behind a
// record selector. What the mock-up drives is its automation surface: the
// grid's "Columns" collection (count, items by index, add and remove at an
// index, For Each), each column's caption, width, bound field and visibility, the
// grid's caption and its re-bind and refresh methods. Its state block keeps
// the caption and the columns.
//
// CDataGridRef, CDataGridColumnsRef and CDataGridColumnRef call that
// surface through the control's dispatch interface by DISPID, as a caller
// of any hosted control does; they hold a counted reference.

#include "forms/kit/NativeControl.h"

#include "platform/core/Guid.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/HostObject.h"

#include <memory>
#include <vector>

class CControlTypeInfo;
class CDataGridColumn;
class CDataGridColumns;

class CWrapDataGrid : public CNativeControl {
public:
    // {CDE57A43-8B86-11D0-B3C6-00A0C90AEA82}
    static constexpr CLSID kClassId = {0xCDE57A43, 0x8B86, 0x11D0, {0xB3, 0xC6, 0x00, 0xA0, 0xC9, 0x0A, 0xEA, 0x82}};
    // The short name a form object of the class gets.
    static constexpr const char* kShortName = "List";
    // Its display name (the registry's description, the object's display name).
    static const char* const kDisplayName;
    static constexpr DWORD kStateMark = 0x44524744; // "DGRD"
    static constexpr WORD kStateVersion = 1;
    // Most columns a state block may hold.
    static constexpr int kMaxColumns = 1024;

    enum : DISPID {
        // the grid
        kDispidColumns = 105,
        kDispidReBind = 107,
        kDispidRefresh = -550, // DISPID_REFRESH
        kDispidCaption = -518, // DISPID_CAPTION, the grid's and each column's
        // the collection
        kDispidItem = 0,       // DISPID_VALUE: Item(index)
        kDispidCount = 1,
        kDispidAdd = 2,        // Add(index): a new column at that index
        kDispidRemove = 3,     // Remove(index)
        // a column
        kDispidWidth = 15,     // single-precision
        kDispidDataField = 6,
        kDispidVisible = 10,
    };

    CWrapDataGrid();
    ~CWrapDataGrid() override;

    // One untitled column, no caption.
    void InitNew() override;
    BOOL ReadState(CArchive& ar) override;
    void WriteState(CArchive& ar) override;
    void DrawContent(CDC* dc, const RECT& bounds) override;

    // The column width that shows `caption` whole in the header row.
    static float GetWidthForCaption(const CString& caption);

    // --- the control's own view of its state (tests, drawing) --------------------------------
    const CString& GetCaption() const { return m_strCaption; }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Null outside 0 .. count - 1.
    CDataGridColumn* GetColumn(int index) const;
    // How many times ReBind and Refresh ran.
    int GetReBindCount() const { return m_nReBinds; }
    int GetRefreshCount() const { return m_nRefreshes; }

    // --- automation -------------------------------------------------------------------------------
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT Caption(ScriptCall& call);
    HRESULT Columns(ScriptCall& call);
    HRESULT ReBind(ScriptCall& call);
    HRESULT Refresh(ScriptCall& call);

    // What the collection and the columns change (they tell the grid).
    CDataGridColumn* InsertColumn(int index);
    BOOL RemoveColumn(int index);
    void ColumnChanged(DISPID id);

private:
    CString m_strCaption;
    std::vector<std::unique_ptr<CDataGridColumn>> m_columns;
    std::unique_ptr<CDataGridColumns> m_pColumns;
    int m_nReBinds = 0;
    int m_nRefreshes = 0;
};

// One column of the grid: owned by the grid, reached by scripts through its
// proxy (cut when the column goes).
class CDataGridColumn : public CScriptObjectBase {
public:
    explicit CDataGridColumn(CWrapDataGrid* grid) : m_pGrid(grid) {}

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT Caption(ScriptCall& call);
    HRESULT Width(ScriptCall& call);
    HRESULT DataField(ScriptCall& call);
    HRESULT Visible(ScriptCall& call);

    CString m_strCaption;
    float m_fWidth = 0.0F;
    CString m_strDataField;
    BOOL m_bVisible = TRUE;

private:
    CWrapDataGrid* m_pGrid; // not owned: the grid owns the column
};

// The grid's "Columns": owned by the grid, reached through its proxy.
class CDataGridColumns : public CScriptObjectBase {
public:
    explicit CDataGridColumns(CWrapDataGrid* grid) : m_pGrid(grid) {}

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT Item(ScriptCall& call);
    HRESULT Count(ScriptCall& call);
    HRESULT Add(ScriptCall& call);
    HRESULT Remove(ScriptCall& call);
    HRESULT NewEnum(ScriptCall& call);

private:
    CWrapDataGrid* m_pGrid; // not owned
};

// The class's type information, as a type library would declare it.
std::shared_ptr<const CControlTypeInfo> MakeDataGridTypeInfo();
// Registers the grid in the native-control registry (again when a test
// took it out); TRUE when it is registered.
BOOL RegisterWrapDataGrid();

// --- calling the grid through its dispatch interface ---------------------------------------------

// A counted reference to a dispatch object (null allowed).
class CDispatchRef {
public:
    CDispatchRef() = default;
    // Takes a new reference on `object`.
    explicit CDispatchRef(IScriptObject* object) : m_pObject(object) {}
    // Takes over a reference the caller already holds.
    static CDispatchRef Adopt(IScriptObject* object);

    IScriptObject* Get() const { return m_pObject.get(); }
    explicit operator bool() const { return static_cast<bool>(m_pObject); }

    // A property get (with arguments in call order); FALSE on failure.
    BOOL GetProperty(DISPID id, ScriptValue* out, std::vector<ScriptValue> args = {}) const;
    BOOL PutProperty(DISPID id, const ScriptValue& value) const;
    BOOL CallMethod(DISPID id, std::vector<ScriptValue> args = {}, ScriptValue* out = nullptr) const;

private:
    ScriptObjectPtr m_pObject;
};

class CDataGridColumnRef : public CDispatchRef {
public:
    using CDispatchRef::CDispatchRef;
    explicit CDataGridColumnRef(const CDispatchRef& ref) : CDispatchRef(ref) {}
    CString GetCaption() const;
    void SetCaption(const CString& caption) const;
    float GetWidth() const;
    void SetWidth(float width) const;
    CString GetDataField() const;
    void SetDataField(const CString& field) const;
    BOOL GetVisible() const;
    void SetVisible(BOOL visible) const;
};

class CDataGridColumnsRef : public CDispatchRef {
public:
    using CDispatchRef::CDispatchRef;
    explicit CDataGridColumnsRef(const CDispatchRef& ref) : CDispatchRef(ref) {}
    // 0 without a collection.
    long GetCount() const;
    CDataGridColumnRef GetItem(long index) const;
    CDataGridColumnRef Add(long index) const;
    void Remove(long index) const;
};

class CDataGridRef : public CDispatchRef {
public:
    using CDispatchRef::CDispatchRef;
    // The grid's dispatch interface; empty for none.
    static CDataGridRef Of(CWrapDataGrid* grid);
    CDataGridColumnsRef GetColumns() const;
    CString GetCaption() const;
    void SetCaption(const CString& caption) const;
    void ReBind() const;
    void Refresh() const;
};
