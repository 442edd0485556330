#pragma once
// The list box of a form. Its items are one text, a line each (lines end
// with a carriage return and a line feed), edited as the object's Text.
// Designing, it draws that text with inactive scroll bars where they are
// set; running, it owns a real list box filled from the text, and its value
// is the text of the chosen item. The data-bound list box takes its items
// and its choice from two string variables and writes the choice back (and,
// when asked, the list without it).

#include "forms/objects/ItemListOb.h"

#include "platform/core/WinDefs.h"

class CVarGet;

// "ListBox\n..."
constexpr UINT kIdsListBoxTypeName = 60467;
// Property ids of the list boxes' own properties (string ids of their names).
constexpr UINT kIdsPropUseTabstops = 27333;     // "UseTabstops"
constexpr UINT kIdsPropWantKeyInput = 27334;    // "WantKeyInput"
constexpr UINT kIdsPropRemoveSelection = 27336; // "RemoveSelection"
constexpr UINT kIdsPropDoLbnChange = 27337;     // "DoLBN_CHANGE" (no descriptor)
constexpr UINT kIdsPropListID = 27338;          // "ListID"

// Where the item starting at `start` of a list text ends (its carriage
// return, or the text's end); -1 when `start` lies at or past the end. The
// next item starts two characters further.
int FindListItemEnd(const CString& text, int start);
// Removes the first item equal to `item` from a list text, with its line
// break (a last item without one leaves the break before it); TRUE when one
// went. An empty first line ends the search.
BOOL RemoveListItem(CString& text, const CString& item);

class CListBoxOb : public CItemListOb {
    DECLARE_SERIAL(CListBoxOb)
public:
    static constexpr int kSortStyle = LBS_SORT;
    static constexpr int kTabStopsStyle = LBS_USETABSTOPS;
    static constexpr int kWantKeysStyle = LBS_WANTKEYBOARDINPUT;
    static constexpr int kBorderStyle = static_cast<int>(WS_BORDER);
    static constexpr int kHScrollStyle = static_cast<int>(WS_HSCROLL);
    static constexpr int kVScrollStyle = static_cast<int>(WS_VSCROLL);

    CListBoxOb() = default;

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // At run start the window is built anew and, unless the class fills it
    // itself, filled from the text.
    void ResetBindings(BOOL clear) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsListBoxTypeName); }
    // At (0, 0, 100, 80), then measured.
    void InitNew() override;
    int GetShapeStyle() override { return 0; }
    BOOL HasCaption() override { return TRUE; }
    // A new list box does not take its own code as its first item.
    void SetText(const char* text) override;
    BOOL GetText(CString& out) override;

    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    BOOL CreateControlWindow() override;
    // With WantKeyInput added.
    BOOL RecreateControl() override;
    void DrawDesignImage(CDC* dc) override;
    // A new choice of the user reads the selection and tells the view,
    // while the class reports its changes.
    int OnControlCommand(UINT id, UINT code) override;
    DWORD GetWindowStyle() override;

    // --- introduced, in slot order ---
    // FALSE: the window is filled from the text at run start.
    virtual BOOL HasStoredSelection() { return FALSE; }
    // Fills the window from the text and selects the first item beginning
    // with the selected text.
    virtual void FillListWindow();
    virtual void GetSelectedText(CString* out, BOOL fromWindow);
    // TRUE: selection changes are reported to the view.
    virtual BOOL GetListKind() { return TRUE; }
    // The window object of the list box: it offers every message to this
    // object first.
    virtual IControlPeer* NewControlWnd();

    IControlPeer* GetListWindow();

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetValue(ScriptCall& call);
    HRESULT ScriptGetText(ScriptCall& call);
    HRESULT ScriptAddString(ScriptCall& call);
    HRESULT ScriptDeleteString(ScriptCall& call);
    HRESULT ScriptResetContent(ScriptCall& call);
    HRESULT ScriptGetSelection(ScriptCall& call);
    HRESULT ScriptPutSelection(ScriptCall& call);
    HRESULT ScriptGetNumItems(ScriptCall& call);
    HRESULT ScriptInsertString(ScriptCall& call);
    HRESULT ScriptGetCurSel(ScriptCall& call);
    HRESULT ScriptSetCurSel(ScriptCall& call);

    // --- members, in order ---
    CString m_strItems;   // "Text"
    int m_nSpare = 1;     // archived and copied only
    int m_nHorizontalScroll = 0;
    int m_nVerticalScroll = 0;
    int m_nUseTabstops = 0;
    int m_nWantKeyInput = kWantKeysStyle;
    int m_nBorderDrawn = kBorderStyle;

protected:
    // The item height.
    CFont* Measure() override;
};

// The list box on two string variables: ListID gives the items, ValueID
// holds the chosen one.
class CListBoxRt : public CListBoxOb {
    DECLARE_SERIAL(CListBoxRt)
public:
    CListBoxRt() = default;

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    // A saving exchange writes the chosen item into the value variable and,
    // with RemoveSelection, the rest of the list into the list variable;
    // answers their setter bits.
    int OnRunIdle(IDataExchange* dx) override;
    BOOL HasStoredSelection() override { return TRUE; }
    BOOL GetListKind() override { return m_nDoLbnChange; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetRemoveSelection(ScriptCall& call);
    HRESULT ScriptPutRemoveSelection(ScriptCall& call);
    HRESULT ScriptGetListID(ScriptCall& call);
    HRESULT ScriptPutListID(ScriptCall& call);
    HRESULT ScriptGetValueID(ScriptCall& call);
    HRESULT ScriptPutValueID(ScriptCall& call);
    HRESULT ScriptGetDoLbnChange(ScriptCall& call);
    HRESULT ScriptPutDoLbnChange(ScriptCall& call);

    int m_nSpareValue = 0; // archived and copied only
    int m_nRemoveSelection = 0;
    int m_nDoLbnChange = 1;
    int m_nListID = 0;
    int m_nValueID = 0;
    CVarGet* m_pListVar = nullptr;  // not owned; resolved by PrepareRun
    CVarGet* m_pValueVar = nullptr; // not owned
};
