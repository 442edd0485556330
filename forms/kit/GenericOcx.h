#pragma once
// The generic ActiveX form object: a hosted control of any class, named by
// its class id. A class that a native control registered for
// (NativeControlRegistry.h) gets its live control: its events become event
// bindings ("Event1" ... "Event32" named by the events), its properties
// adapters in the properties box, and the script reaches it through "X". A
// class nobody registered gets no window: the object draws the control
// placeholder, "X" is Nothing, and the block and the bindings stay as they
// were read, so the file keeps them byte for byte.

#include "forms/kit/HyperOcx.h"
#include "forms/script/BoundValue.h"

#include "platform/core/Guid.h"
#include "platform/core/String.h"

#include <memory>
#include <vector>

class CPropOb;
class CPropOcx;
class CView;

struct OcxPropertyInfo;

// At most 32 event bindings, "Event1" ... "Event32" (kIdsFirstGenericEvent on).
inline constexpr int kMaxOcxEvents = 32;
// The undo step of an in-place edit, "OLE In-Place".
inline constexpr UINT kIdsOleInPlaceUndo = 26682;
// The binding kind of an ActiveX event in the event records.
inline constexpr int kOcxEventRecordKind = 24;
// The DISPID of "X".
inline constexpr DISPID kDispidOcxControl = -2;

class CGenericOcx : public CHyperOcx {
    DECLARE_SERIAL(CGenericOcx)
public:
    CGenericOcx();
    ~CGenericOcx() override;

    // The ActiveX part, then behind a tag of version 3: the class id; the
    // BackColor DISPID, a 16-bit event count and the bindings (version 1);
    // the back colour, type and display names (2); the class text (3). A
    // count below -1 or above 32, or more than the bytes left can hold, is
    // damage.
    void Serialize(CArchive& ar) override;

    // --- Replaced operations ---------------------------------------------------------------
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    void GetEventTable(CHyperRecordArray& records) override;
    void GetTypeName(CString& out) const override;
    BOOL IsOleControl() const override { return TRUE; }
    void GetClassCode(CString& out) override;
    void Draw(CDC* dc) override;
    void RestoreControlState() override;
    CRect InvalidateSelection(RECT* out = nullptr) override;
    void SetPosition(const RECT* rect) override;
    BOOL OnInsertNew() override;
    BOOL HitTestRun(int x, int y, UINT message) override;
    void Select(BOOL primary) override;
    BOOL HasControlDispatch() override { return m_bHasControlDispatch; }
    IScriptObject* GetObjectDispatch(BOOL addRef) override;
    void SetBackColor(COLORREF colour) override;
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override;
    BOOL GetForeColor(COLORREF* out) override;
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    BOOL CreateControlWindow() override;
    BOOL IsWindowNeeded() override { return m_bWindowNeeded; }
    std::unique_ptr<CNativeControl> NewNativeControl() override;
    // The event of that DISPID runs its binding's procedure, with the
    // arguments unless the binding takes none.
    void FireControlEvent(DISPID id, DISPPARAMS& args) override;

    // --- Slots introduced ---------------------------------------------------------------
    // Types whose properties are edited as text.
    virtual BOOL IsEditedAsText(VARTYPE vt);
    // The descriptor of a property no rule covers; none here.
    virtual CPropOb* CreateOtherProperty(const OcxPropertyInfo& property);
    // Reads the events and the BackColor DISPID from the live control, once.
    virtual void LoadEventList();

    // --- In-place editing in the design view ------------------------------------------------
    BOOL IsUIActive() const;
    // Records "OLE In-Place" in design mode, then the control takes the focus.
    void BeginInPlaceEdit();
    // Leaves UI activation, saves the control's state into the block, and
    // gives the focus back to the view when the control had it.
    void EndInPlaceEdit();

    // The class, its script type name and its display name at once (the
    // palette and the insert dialog); the type name becomes an identifier.
    void SetControlInfo(const CLSID& clsid, const CString& typeName, const CString& displayName);

    int GetEventCount() const { return m_nEventCount; }
    CBoundValue* GetEventBinding(int index);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetControl(ScriptCall& call);

    // --- Members, in their order ------------------------------------------------------------
    CLSID m_clsid{};
    CString m_strClassText;
    LONG m_nBackColorDispid = 0;
    int m_nEventCount = -1;               // -1: the events were never read
    std::vector<CBoundValue> m_events;    // one per event, at most 32
    BOOL m_bVerifySettable = TRUE;
    BOOL m_bHasControlDispatch = TRUE;
    BOOL m_bWindowNeeded = FALSE;
    CString m_strTypeName;
    CString m_strDisplayName;
    int m_nOffscreenToggle = 0;
    LONG m_nBackColorRead = -1;

private:
    // The adapter of one property of the control, linked to the state
    // descriptor; null when no rule covers the property.
    CPropOb* MakeAdapter(const OcxPropertyInfo& property, CPropOcx* link);
    // The installed chooser on the site's window: FALSE on Cancel (or
    // without a chooser), else the class is taken.
    BOOL RunInsertControlDialog();

    class Extender;
    // What the script's named item of the object is: the object's members,
    // then the control's.
    std::unique_ptr<Extender> m_pExtender;
};
