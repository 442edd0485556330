#pragma once
// The combo box of a form: a list of choices, each a text with a 32-bit
// value, shown as a drop-down combo box (with an edit field) or a drop-down
// list. Designing, it draws the image of a closed combo box; running, it
// owns a real combo box filled with the choices, and its value is the value
// of the chosen item. The data-bound combo box keeps a variable on that
// value and may show a help button at its right end.

#include "forms/kit/ChoiceFmt.h"
#include "forms/objects/ItemListOb.h"

#include "platform/core/WinDefs.h"

class CVarGet;

// "ComboBox\n..."
constexpr UINT kIdsComboTypeName = 60461;
// Property ids of the combo box's own properties (string ids of their names).
constexpr UINT kIdsPropNumDropped = 27281; // "NumDropped"
constexpr UINT kIdsPropComboType = 27236;  // "ComboType"

// Reads a variable's text as "%lu" does into 32 bits: leading blanks, an
// optional sign (a minus wraps), then decimal digits; 0 when none.
DWORD ReadUnsignedText(const char* text);

class CComboOb : public CItemListOb {
    DECLARE_SERIAL(CComboOb)
public:
    // No item chosen.
    static constexpr DWORD kNoSelection = 0xCDCDCDCDu;
    // The child control id of a drop-down combo box's edit field.
    static constexpr UINT kEditFieldId = 1001;
    static constexpr int kSortStyle = CBS_SORT;
    static constexpr int kDropDown = CBS_DROPDOWN;
    static constexpr int kDropList = CBS_DROPDOWNLIST;
    static constexpr DISPID kDispidValue = 1329;

    CComboOb();
    ~CComboOb() override;

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // At run start the window is built anew before the base's step.
    void ResetBindings(BOOL clear) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsComboTypeName); }
    // The height stays the font's: only the side handles change it.
    int OnResizing(int handle, RECT* proposed) override;
    // The window follows, with the room of its dropped list below.
    void SetPosition(const RECT* rect) override;
    // At (0, 0, 120, 24), then measured.
    void InitNew() override;
    int GetChoiceTexts(CStringArray& texts) override;
    void SetChoiceTexts(const CStringArray& texts) override;

    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    // The window is built by CreateControl alone: nothing here.
    BOOL CreateControlWindow() override { return FALSE; }
    void DrawDesignImage(CDC* dc) override;
    // A new choice of the user reads the selection and tells the view.
    int OnControlCommand(UINT id, UINT code) override;
    DWORD GetWindowStyle() override;

    // --- introduced, in slot order ---
    // The selected value; with `fromWindow` read from the window first (text
    // and value of the chosen item, or "" and kNoSelection without one).
    virtual DWORD GetSelection(BOOL fromWindow);
    // The window object of the combo box: it offers every message to this
    // object first.
    virtual IControlPeer* NewControlWnd();

    // The combo box window, null while there is none.
    IControlPeer* GetComboWindow();
    // Selects the first item holding `value` (none: no selection), reads the
    // selection back and tells the view; nothing without a window or when
    // the chosen item already holds it.
    void SetValue(DWORD value);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetValue(ScriptCall& call);
    HRESULT ScriptPutValue(ScriptCall& call);
    HRESULT ScriptAddString(ScriptCall& call);
    HRESULT ScriptDeleteString(ScriptCall& call);
    HRESULT ScriptResetContent(ScriptCall& call);
    HRESULT ScriptGetSelection(ScriptCall& call);
    HRESULT ScriptPutSelection(ScriptCall& call);
    HRESULT ScriptGetNumItems(ScriptCall& call);
    HRESULT ScriptGetTextValue(ScriptCall& call);
    HRESULT ScriptGetText(ScriptCall& call);

    // --- members, in order ---
    DWORD m_dwSelValue = kNoSelection; // as last read from the window; not archived
    CChoiceFmt m_items;
    int m_nNumDropped = 2;
    int m_nComboType = kDropList;

protected:
    // The minimum size and the item height.
    CFont* Measure() override;
    // Where the window goes in the view: the object's rectangle with the
    // room of the dropped list below it.
    CRect GetComboWindowRect();
};

// The combo box on a run-time variable (ValueID: boolean, DWORD or long)
// with an optional help button (the rightmost 25 pixels).
class CComboRt : public CComboOb {
    DECLARE_SERIAL(CComboRt)
public:
    static constexpr DISPID kDispidValueID = 1345;
    static constexpr DISPID kDispidHelpHotButton = 1346;
    static constexpr int kHelpButtonWidth = 25;
    // The help topics of variables start here.

    CComboRt() = default;

    void Serialize(CArchive& ar) override;
    // In design mode the object stays on its own drawing rectangle.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void ResetBindings(BOOL clear) override;
    // Resolves the variable, selects its value and follows its permission.
    void PrepareRun() override;
    void BuildHotSpots() override;
    // A press on the help button opens the variable's help topic.
    int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message) override;
    // The drawing rectangle less the help button's strip.
    void GetObjectRect(RECT* out, CDC* dc = nullptr) override;
    // A saving exchange writes the chosen value into the variable; answers
    // its setter bits (0 when nothing was written).
    int OnRunIdle(IDataExchange* dx) override;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetValueID(ScriptCall& call);
    HRESULT ScriptPutValueID(ScriptCall& call);
    HRESULT ScriptGetHelpHotButton(ScriptCall& call);
    HRESULT ScriptPutHelpHotButton(ScriptCall& call);

    int m_nHelpHotButton = 0;
    int m_nValueID = 0;
    CVarGet* m_pVariable = nullptr; // not owned; resolved by PrepareRun
};
