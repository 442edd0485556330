/*
 * Hosts a native control, chosen by its class id, as an object on a form, and offers its
 * properties, events and members to property pages, archive and script. The live control may be
 * destroyed and made again, while class id, names, colour and event bindings stay in the object.
 * CreateControl hosts the control, then LoadEventList fills the bindings from its type description
 * if they were not read before, and the back colour is read last. Event i goes by property id
 * kIdsFirstGenericEvent + i in several methods, so the order of m_events matters. Fired events are
 * matched by dispatch id instead.
 */
#include "forms/kit/GenericOcx.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/ControlTypeInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/NativeControlRegistry.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropAx.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropertyIds.h"
#include "forms/script/FormSite.h"
#include "forms/script/IdentifierRules.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/interpreter/PropertyPut.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CGenericOcx, CHyperOcx, 0)

namespace {

// Version 0 holds the class id alone; 1 adds the BackColor id and the event bindings, 2 the colour
// with the type and display names, 3 the class text. A new field needs a higher number and its own
// version test at the end of the reading branch.
constexpr int kArchiveVersion = 3;
// Every binding writes at least its tag, kind and text length.
constexpr UINT kMinBindingBytes = 12;

// All sixteen bytes zero means that no control class has been chosen yet; OnInsertNew then asks
// for one.
BOOL IsZeroClsid(const CLSID& clsid)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(&clsid);
    return std::all_of(bytes, bytes + sizeof(CLSID), [](BYTE b) { return b == 0; });
}

// A property of the live control, read through its dispatch interface.
BOOL GetControlProperty(CNativeControl* control, DISPID id, VARIANT* out)
{
    // Without a live control the answer is FALSE, the same as for a failed call, so callers need
    // only one test before they use the value.
    if (!control)
        return FALSE;
    DISPPARAMS none;
    EXCEPINFO excep;
    return SUCCEEDED(control->Invoke(id, DISPATCH_PROPERTYGET, none, out, &excep));
}

BOOL PutControlProperty(CNativeControl* control, DISPID id, const VARIANT& value)
{
    if (!control)
        return FALSE;
    EXCEPINFO excep;
    return SUCCEEDED(InvokePropertyPut(*control, id, value, excep));
}

} // namespace

// --- What the script's named item is ---------------------------------------------------------------

// The object's own members first, then those of the live control; the
// control may be made again between two calls, so its members are looked up
// by their ids at each call.
class CGenericOcx::Extender : public CScriptObjectBase {
public:
    // The owner is held by reference and owns this extender through m_pExtender, so the extender
    // must not be used after the owner is gone.
    explicit Extender(CGenericOcx& owner) : m_owner(owner) {}

    // Answers an id of the extender's own, not the one of the member found. The first new member
    // gets 0x40000000, the next 0x40000001; a name that leads to a known member gets the id given
    // before. A name known to both owner and control goes to the owner, which is asked first.
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override
    {
        if (!id)
            return E_POINTER;
        DISPID found = 0;
        BOOL own = SUCCEEDED(m_owner.GetIDsOfNames(name, &found));
        if (!own) {
            CNativeControl* control = m_owner.GetNativeControl();
            if (!control || FAILED(control->GetIDsOfNames(name, &found)))
                return DISP_E_UNKNOWNNAME;
        }
        // Both parts are compared because the owner and the control number their members
        // independently: the same id can stand for a different member in each.
        for (size_t i = 0; i < m_members.size(); ++i)
            if (m_members[i].own == own && m_members[i].id == found) {
                *id = static_cast<DISPID>(kFirstId + i);
                return S_OK;
            }
        m_members.push_back({own, found});
        *id = static_cast<DISPID>(kFirstId + m_members.size() - 1);
        return S_OK;
    }

    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override
    {
        // Ids below the range, such as the default member's id 0, and ids not handed out yet go to
        // the owner unchanged. The lower bound is tested first, so the subtraction cannot give a
        // negative index.
        if (id < kFirstId || static_cast<size_t>(id - kFirstId) >= m_members.size())
            return m_owner.Invoke(id, flags, params, result, excep);
        const Member& member = m_members[static_cast<size_t>(id - kFirstId)];
        if (member.own)
            return m_owner.Invoke(member.id, flags, params, result, excep);
        CNativeControl* control = m_owner.GetNativeControl();
        if (!control)
            return ScriptErrorCode(424); // "Object required"
        return control->Invoke(member.id, flags, params, result, excep);
    }

private:
    // Start of the range of ids handed out; an id minus this is the index in m_members.
    static constexpr DISPID kFirstId = 0x40000000;
    struct Member {
        BOOL own;
        DISPID id;
    };
    CGenericOcx& m_owner;
    // Only grows: removing or reordering entries would make ids the script already holds point to
    // other members.
    std::vector<Member> m_members;
};

// --- Construction and archive ------------------------------------------------------------------------

CGenericOcx::CGenericOcx() = default;

CGenericOcx::~CGenericOcx()
{
    // The control goes first: it must not call back into a half-gone object.
    DestroyControlWindow();
    // Scripts reach this object through the extender, which keeps a reference to it, so it must
    // not outlive the object.
    m_pExtender.reset();
}

// The base class part comes first, then the tag with the version, then the fields in the order of
// the versions that brought them. Storing writes the newest layout; loading stops at what the
// stored version holds, and later fields keep their values.
void CGenericOcx::Serialize(CArchive& ar)
{
    CHyperOcx::Serialize(ar);
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<DWORD>(m_clsid.Data1) << static_cast<WORD>(m_clsid.Data2) << static_cast<WORD>(m_clsid.Data3);
        ar.Write(m_clsid.Data4, sizeof m_clsid.Data4);
        ar << static_cast<LONG>(m_nBackColorDispid);
        // The -1 is kept apart from 0: after loading, -1 lets LoadEventList still ask the control
        // for its events, while 0 says it was asked and has none.
        const int count = m_nEventCount < 0 ? -1 : static_cast<int>(m_events.size());
        ar << static_cast<SHORT>(count);
        for (CBoundValue& binding : m_events)
            binding.Serialize(ar);
        ar << static_cast<DWORD>(m_crBack);
        ar << m_strTypeName << m_strDisplayName << m_strClassText;
        return;
    }
    tag.Read();
    const int version = tag.GetVersion();
    DWORD data1 = 0;
    WORD data2 = 0, data3 = 0;
    ar >> data1 >> data2 >> data3;
    m_clsid.Data1 = data1;
    m_clsid.Data2 = data2;
    m_clsid.Data3 = data3;
    ar.ReadExact(m_clsid.Data4, sizeof m_clsid.Data4);
    if (version > 0) {
        LONG dispid = 0;
        SHORT count = 0;
        ar >> dispid >> count;
        // -1: the events were never read; more than 32 bindings cannot be.
        if (count < -1 || count > kMaxOcxEvents)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        // Checked before the vector is made, so a damaged count is refused before any binding is
        // read: 5 bindings need at least 60 bytes.
        if (count > 0)
            ar.CheckCount(static_cast<DWORD>(count), kMinBindingBytes);
        // The bindings are read into a local vector and swapped in afterwards, so an exception
        // halfway leaves the old bindings, their count and the BackColor id matching each other. A
        // count of -1 gives an empty vector.
        std::vector<CBoundValue> bindings(static_cast<size_t>(std::max<SHORT>(count, 0)));
        for (CBoundValue& binding : bindings)
            binding.Serialize(ar);
        m_nBackColorDispid = dispid;
        m_events.swap(bindings);
        m_nEventCount = count;
    }
    if (version > 1) {
        DWORD back = 0;
        ar >> back;
        m_crBack = back;
        ar >> m_strTypeName >> m_strDisplayName;
    }
    if (version > 2)
        ar >> m_strClassText;
}

// --- Replaced operations -------------------------------------------------------------------------------

void CGenericOcx::OnUpdate(BOOL redraw, int hint)
{
    // All bits set means that no colour is held; the control then keeps its own.
    if (m_crBack != static_cast<COLORREF>(-1))
        SetBackColor(m_crBack);
    CHyperOcx::OnUpdate(redraw, hint);
}

// The base class is asked first, then the range of event ids. With three events the ids
// kIdsFirstGenericEvent to kIdsFirstGenericEvent + 2 give a property, and + 3 gives null.
CPropOb* CGenericOcx::CreateProperty(UINT propertyId, int context)
{
    CPropOb* made = CHyperOcx::CreateProperty(propertyId, context);
    if (propertyId == kIdsPropBackColor && m_nBackColorDispid == 0) {
        // A control without BackColor shows none.
        delete made;
        return nullptr;
    }
    if (made)
        return made;
    if (propertyId >= kIdsFirstGenericEvent && propertyId < kIdsFirstGenericEvent + static_cast<UINT>(m_events.size()))
        return new CPropBasic(m_events[propertyId - kIdsFirstGenericEvent], propertyId, kOcxEventRecordKind, 0);
    return nullptr;
}

// The list is built in three steps: the base class's properties, one per event binding, and, with
// a live control and a context other than 0, adapters for the properties found in the control's
// type description.
void CGenericOcx::GetProperties(CObArray& list, int context)
{
    CHyperOcx::GetProperties(list, context);
    for (size_t i = 0; i < m_events.size(); ++i)
        if (CPropOb* made = CreateProperty(kIdsFirstGenericEvent + static_cast<UINT>(i), context))
            list.Add(made);
    CNativeControl* control = GetNativeControl();
    if (context == 0 || !control)
        return;
    CPropOcx* state = nullptr;
    // Looks for the entry for the control's properties as a whole, which the adapters get as their
    // link. It may be missing; the adapters then get a null link.
    for (INT_PTR i = list.GetSize() - 1; i >= 0 && !state; --i)
        if (auto* prop = DYNAMIC_DOWNCAST(CPropOcx, list.GetAt(i)); prop && prop->m_nPropId == kIdsPropOcxProperties)
            state = prop;
    if (state)
        state->m_nPage = kPropPageActiveX;
    std::vector<OcxPropertyInfo> records;
    GetControlProperties(CNativeControlRegistry::Get().GetTypeInfo(m_clsid), records);
    std::vector<CPropOb*> added;
    for (const OcxPropertyInfo& record : records) {
        // Left out are records without a name, names with a leading underscore, those of type void
        // and those not editable.
        if (record.name.IsEmpty() || record.name[0] == '_' || record.type == VT_VOID || !record.editable)
            continue;
        CPropOb* adapter = MakeAdapter(record, state);
        if (!adapter)
            continue;
        if (adapter->m_nEditorCtrl == 0) {
            delete adapter; // its value could not be read
            continue;
        }
        adapter->m_nPage = kPropPageActiveX;
        list.Add(adapter);
        // Remembered apart from the list, so that the check below tries only these adapters and
        // not the properties added before them.
        added.push_back(adapter);
    }
    if (!m_bVerifySettable)
        return;
    // Only what the control takes back stays.
    for (CPropOb* adapter : added) {
        BOOL settable = TRUE;
        // Apply is the test itself: an adapter that throws is dropped, and the exception goes no
        // further, so one refusing property does not cost the others.
        try {
            adapter->Apply();
        } catch (const CException&) {
            settable = FALSE;
        }
        if (settable)
            continue;
        for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
            if (list.GetAt(i) == adapter) {
                // Taken out of the list before it is deleted, or the caller would be left with a
                // dangling pointer. The search runs from the end because the adapters were added
                // last.
                list.RemoveAt(i);
                break;
            }
        delete adapter;
    }
}

// A source of another class gives only what the base class copies. Copying from itself must stop
// early, since clearing m_events would empty the source too.
void CGenericOcx::CopyFrom(CHyperBaseOb* source)
{
    CHyperOcx::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CGenericOcx, source);
    if (!other || other == this)
        return;
    m_clsid = other->m_clsid;
    m_strClassText = other->m_strClassText;
    m_nBackColorDispid = other->m_nBackColorDispid;
    m_nEventCount = other->m_nEventCount;
    // Cleared before resizing, so each binding is a new one and nothing of the old bindings
    // remains where the source has as many events.
    m_events.clear();
    m_events.resize(other->m_events.size());
    for (size_t i = 0; i < m_events.size(); ++i)
        m_events[i] = other->m_events[i];
    m_strTypeName = other->m_strTypeName;
    m_strDisplayName = other->m_strDisplayName;
}

// Clearing removes the control before its bindings are detached, so it cannot fire into a detached
// one; otherwise the control is made anew. The base class follows in both cases.
void CGenericOcx::ResetBindings(BOOL clear)
{
    if (clear) {
        DestroyControlWindow();
        for (CBoundValue& binding : m_events)
            binding.Detach();
    } else {
        RecreateControl();
    }
    CHyperOcx::ResetBindings(clear);
}

void CGenericOcx::PrepareRun()
{
    CHyperOcx::PrepareRun();
    // Attaches each binding under the id that CreateProperty and GetEventTable use for the same
    // index; the three must stay in step.
    for (size_t i = 0; i < m_events.size(); ++i)
        m_events[i].Attach(this, static_cast<int>(kIdsFirstGenericEvent + i));
}

void CGenericOcx::GetEventTable(CHyperRecordArray& records)
{
    CHyperOcx::GetEventTable(records);
    for (size_t i = 0; i < m_events.size(); ++i) {
        auto* record = new HyperEventRecord;
        // Points into m_events, so the records hold only until the vector is filled anew by
        // loading, CopyFrom or LoadEventList.
        record->value = &m_events[i];
        record->eventNameId = kIdsFirstGenericEvent + static_cast<UINT>(i);
        record->returnType = kOcxEventRecordKind;
        records.AddRecord(record);
    }
}

void CGenericOcx::GetTypeName(CString& out) const
{
    if (!m_strTypeName.IsEmpty())
        out = m_strTypeName;
    else
        CHyperOcx::GetTypeName(out);
}

void CGenericOcx::GetClassCode(CString& out)
{
    if (!m_strTypeName.IsEmpty())
        out = m_strTypeName;
    else
        CHyperOcx::GetClassCode(out);
}

// In design mode the control is made on first drawing. Where that fails, the next drawing tries
// again; for an unregistered class the attempt ends at the registry lookup.
void CGenericOcx::Draw(CDC* dc)
{
    if (!m_pControlWnd && IsInDesignMode())
        CreateControlWindow();
    CHyperOcx::Draw(dc);
}

// Refreshes the parameter lists of the bindings from the control's type description. When no
// binding has a parameter list the description is not read at all, and a binding whose event is
// not found keeps what it has.
void CGenericOcx::RestoreControlState()
{
    const BOOL wanted =
        std::any_of(m_events.begin(), m_events.end(), [](const CBoundValue& b) { return !b.GetArgumentListMember().IsEmpty(); });
    if (!wanted || !GetNativeControl())
        return;
    std::vector<OcxEventInfo> events;
    GetControlEvents(CNativeControlRegistry::Get().GetTypeInfo(m_clsid), events);
    for (CBoundValue& binding : m_events)
        if (const OcxEventInfo* event = FindEventRecord(binding.GetSignatureFlag(), events))
            binding.SetSignature(binding.GetSignatureFlag(), binding.GetEventNameMember(), event->paramList);
}

CRect CGenericOcx::InvalidateSelection(RECT* out) { return CHyperOb::InvalidateSelection(out); }

// Without a rectangle, a site, a form object or a live control only the base class moves the
// object. Otherwise the control is asked about the size first, and the rectangle it settles on is
// used for both its window and the object.
void CGenericOcx::SetPosition(const RECT* rect)
{
    CFormSite* site = GetSite();
    CNativeControl* control = GetNativeControl();
    if (!rect || !site || !site->GetContent()->GetFormOb() || !control) {
        CHyperOcx::SetPosition(rect);
        return;
    }
    CRect r(*rect);
    // The control may keep a size of its own.
    const SIZEL wanted{PixelsToHimetric(r.Width()), PixelsToHimetric(r.Height())};
    if (!control->SetExtent(wanted)) {
        const SIZEL kept = control->GetExtent();
        // Only the right and bottom edges give way. Asked for (10, 10, 110, 60), a control that
        // keeps 80 by 40 pixels ends up at (10, 10, 90, 50).
        r.right = r.left + HimetricToPixels(kept.cx);
        r.bottom = r.top + HimetricToPixels(kept.cy);
    }
    if (m_bWindowNeeded) {
        // A copy, because the window is placed in client coordinates while the object's own
        // position stays in document coordinates.
        CRect client(r);
        client.NormalizeRect();
        if (site->Is(CFormSite::kWindowed))
            site->DocToClientRect(&client);
        INativeControlWindow* window = control->GetWindow();
        window->Place(client, FALSE);
        if (site->Is(CFormSite::kDesigning))
            site->OnObjectEvent(CFormSite::kInPlaceEditEnded, nullptr);
        CHyperOb::SetPosition(&r);
        window->Repaint();
        return;
    }
    // A control kept off screen (drawn through the object only).
    const int a = site->GetZoom() / 100 + 2;
    // Moves the window up and left by a multiple of its size that grows with the zoom. At zoom 100
    // the factor is 3, so an 80 by 40 control goes to x -240 or -241 and y -120; at 250 the
    // division drops the remainder and the factor is 4.
    const CPoint away(-a * r.Width() - m_nOffscreenToggle, -a * r.Height());
    INativeControlWindow* window = control->GetWindow();
    window->Place(CRect(away, r.Size()), FALSE);
    // Flips between two values, so two placements in a row with the same size and zoom differ by
    // one pixel in x.
    m_nOffscreenToggle ^= 1;
    window->TakeFocus();
    CHyperOb::SetPosition(&r);
}

BOOL CGenericOcx::OnInsertNew()
{
    // A class set beforehand through SetControlInfo skips the dialog. A dialog that ends without a
    // choice stops the insertion.
    if (IsZeroClsid(m_clsid) && !RunInsertControlDialog())
        return FALSE;
    CString identifier;
    MakeBasicIdentifier(&identifier, m_strTypeName);
    return TRUE;
}

BOOL CGenericOcx::HitTestRun(int x, int y, UINT message)
{
    if (HitTest(x, y) == 8) {
        SetViewCursor(kCursorRotatedBody);
        return TRUE;
    }
    return CHyperOcx::HitTestRun(x, y, message);
}

void CGenericOcx::Select(BOOL primary)
{
    CHyperOcx::Select(primary);
    if (IsInDesignMode() && !m_pControlWnd)
        CreateControlWindow();
}

// The extender is made on first use and then kept, so the ids it has given out stay valid even
// when the control is made again. Without `addRef` the caller gets a plain pointer that stays
// owned by this object.
IScriptObject* CGenericOcx::GetObjectDispatch(BOOL addRef)
{
    if (!m_bHasControlDispatch)
        return CHyperOcx::GetObjectDispatch(addRef);
    if (!m_pExtender)
        m_pExtender = std::make_unique<Extender>(*this);
    return addRef ? m_pExtender->GetProxy() : m_pExtender.get();
}

// The colour is kept even without a control or BackColor property. The control is written to only
// when the colour differs from the one last read from it, which spares a put on each OnUpdate.
void CGenericOcx::SetBackColor(COLORREF colour)
{
    m_crBack = colour;
    CNativeControl* control = GetNativeControl();
    if (!control || m_nBackColorDispid == 0)
        return;
    if (static_cast<LONG>(colour) != m_nBackColorRead)
        PutControlProperty(control, m_nBackColorDispid, ScriptValue(static_cast<LONG>(colour)));
    // Read back because the control may settle on another value than the one put; a failed read
    // leaves the last known value in place.
    ScriptValue read;
    if (GetControlProperty(control, m_nBackColorDispid, &read) && SUCCEEDED(read.ChangeType(VT_I4)))
        m_nBackColorRead = read.lVal;
    SaveControlState();
}

// Answers FALSE and leaves `out` untouched: no font is reported for the control here. GetForeColor
// does the same for the text colour.
BOOL CGenericOcx::GetLogFont(LOGFONT* out, BOOL resolved)
{
    (void)out, (void)resolved;
    return FALSE;
}

BOOL CGenericOcx::GetForeColor(COLORREF* out)
{
    (void)out;
    return FALSE;
}

std::unique_ptr<CNativeControl> CGenericOcx::NewNativeControl()
{
    std::unique_ptr<CNativeControl> control = CNativeControlRegistry::Get().CreateControl(m_clsid);
    if (control)
        control->SetClassId(m_clsid);
    return control;
}

// The old control goes first, so after a FALSE answer the object has none. Hosting needs a site
// with a window.
BOOL CGenericOcx::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    DestroyControlWindow();
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    std::unique_ptr<CNativeControl> control = NewNativeControl();
    if (!control)
        return FALSE;
    const DWORD style = CombineStyle(GetWindowStyle() | kCtrlStyleChild, removeStyle, addStyle);
    const CRect r = GetWindowRectInView();
    const UINT id = site->Running().AllocControlId(this);
    // Ownership of the control passes on here; the local pointer is empty afterwards, and the code
    // below goes through GetNativeControl.
    if (!HostControl(std::move(control), style, r, id))
        return FALSE;
    m_bWindowNeeded = TRUE;
    // Must come before the colour is read, since it may be what finds the BackColor id.
    LoadEventList();
    if (m_nBackColorDispid != 0) {
        ScriptValue read;
        if (GetControlProperty(GetNativeControl(), m_nBackColorDispid, &read) && SUCCEEDED(read.ChangeType(VT_I4))) {
            // Both fields take the value just read, so the next OnUpdate finds no difference and
            // puts nothing.
            m_nBackColorRead = read.lVal;
            m_crBack = static_cast<COLORREF>(read.lVal);
        }
    }
    return TRUE;
}

// Makes the control, fits it to the object, then shows it. The window is shown only after it has
// been placed, so it does not appear in a passing position.
BOOL CGenericOcx::CreateControlWindow()
{
    // A class nobody hosts gets no window: the placeholder shows it, and
    // nothing is moved or repainted for it.
    if (!CNativeControlRegistry::Get().Find(m_clsid))
        return FALSE;
    const BOOL made = RecreateControl();
    if (!made)
        return FALSE;
    CRect r = GetDrawRect(nullptr);
    SetPosition(&r);
    // The rectangle is asked for again, since SetPosition may have settled on a size the control
    // insists on.
    if (CHyperTracker* geometry = GetGeometry())
        geometry->m_rect = GetDrawRect(nullptr);
    StorePosition();
    if (CNativeControl* control = GetNativeControl()) {
        if (CFormSite* site = GetSite(); site && site->Is(CFormSite::kWindowed)) {
            CRect bounds;
            GetBoundingRect(&bounds);
            site->InvalidateClient(&bounds, FALSE);
        }
        control->GetWindow()->Show();
        EndInPlaceEdit();
    }
    return made;
}

// Finds the binding by dispatch id; an event without one, for instance beyond the limit on
// bindings, is ignored, as is any event while the object has no site.
void CGenericOcx::FireControlEvent(DISPID id, DISPPARAMS& args)
{
    CFormSite* site = GetSite();
    if (!site)
        return;
    auto binding = std::find_if(m_events.begin(), m_events.end(),
                                [id](const CBoundValue& b) { return b.GetSignatureFlag() == id; });
    if (binding == m_events.end())
        return;
    DISPPARAMS none;
    // The view locks the server, runs the procedure and ends the run when
    // the procedure asked for it.
    site->Running().RunEventProcedure(&*binding, binding->GetArgumentListMember().IsEmpty() ? &none : &args);
}

// --- Introduced slots --------------------------------------------------------------------------------

BOOL CGenericOcx::IsEditedAsText(VARTYPE vt)
{
    switch (vt & 0xFFFF) {
    case VT_CY:
    case VT_DATE:
    case VT_VARIANT:
    case VT_DECIMAL:
    case VT_I1:
    case VT_UI1:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_LPSTR:
    case VT_LPWSTR:
        return TRUE;
    default:
        return FALSE;
    }
}

// Last resort of MakeAdapter for types it has no editor for. Null means that GetProperties leaves
// the property out.
CPropOb* CGenericOcx::CreateOtherProperty(const OcxPropertyInfo& property)
{
    (void)property;
    return nullptr;
}

// Runs only while the count is negative, so bindings loaded from the archive or copied, with the
// procedures in them, are not replaced by empty ones when the control is made again.
void CGenericOcx::LoadEventList()
{
    if (m_nEventCount >= 0 || !GetNativeControl())
        return;
    const CControlTypeInfo* info = CNativeControlRegistry::Get().GetTypeInfo(m_clsid);
    std::vector<OcxPropertyInfo> properties;
    GetControlProperties(info, properties);
    if (FindPropertyRecord(DISPID_BACKCOLOR, properties))
        m_nBackColorDispid = DISPID_BACKCOLOR;
    std::vector<OcxEventInfo> events;
    m_nEventCount = GetControlEvents(info, events);
    // A count of 0 is kept, so a control without events is not asked again.
    if (m_nEventCount < 1)
        return;
    // A control with 40 events keeps the first 32. Serialize refuses a larger count on loading, so
    // more could be stored but not read back.
    m_nEventCount = std::min(m_nEventCount, kMaxOcxEvents);
    m_events.clear();
    m_events.resize(static_cast<size_t>(m_nEventCount));
    for (int i = 0; i < m_nEventCount; ++i) {
        const OcxEventInfo& event = events[static_cast<size_t>(i)];
        m_events[static_cast<size_t>(i)].SetExpression();
        m_events[static_cast<size_t>(i)].SetSignature(event.dispid, event.name, event.paramList);
    }
}

// --- In-place editing -----------------------------------------------------------------------------------

BOOL CGenericOcx::IsUIActive() const
{
    CNativeControl* control = GetNativeControl();
    return control && control->GetSite() == this && control->IsUIActive();
}

void CGenericOcx::BeginInPlaceEdit()
{
    CNativeControl* control = GetNativeControl();
    if (!control)
        return;
    // Recorded before the control is activated, so the undo step holds the state from before the
    // edit. In a run nothing is recorded.
    if (CFormSite* site = GetSite(); site && site->Is(CFormSite::kDesigning))
        site->Design().PushUndo(new CHyperUndoState(site, static_cast<int>(kIdsOleInPlaceUndo)), FALSE);
    control->UIActivate();
}

// Does nothing unless the control is active, so CreateControlWindow can call it without asking.
// The state is saved after deactivation, and the site gets the focus back only if the control's
// window still had it.
void CGenericOcx::EndInPlaceEdit()
{
    if (!IsUIActive())
        return;
    CNativeControl* control = GetNativeControl();
    control->UIDeactivate();
    SaveControlState();
    if (INativeControlWindow* window = control->GetWindow(); window && window->HasFocus(TRUE))
        if (CFormSite* site = GetSite(); site && site->Is(CFormSite::kWindowed))
            site->Window().FocusSiteWindow();
}

void CGenericOcx::SetControlInfo(const CLSID& clsid, const CString& typeName, const CString& displayName)
{
    m_clsid = clsid;
    m_strTypeName = typeName;
    m_strDisplayName = displayName;
    CString identifier;
    MakeBasicIdentifier(&identifier, m_strTypeName);
}

// Null when the index is out of range. The pointer leads into m_events and becomes invalid when
// the bindings are rebuilt.
CBoundValue* CGenericOcx::GetEventBinding(int index)
{
    return index >= 0 && index < static_cast<int>(m_events.size()) ? &m_events[static_cast<size_t>(index)] : nullptr;
}

// --- Automation ------------------------------------------------------------------------------------------

namespace {

const ScriptMemberEntry kGenericOcxMembers[] = {
    {"X", kDispidOcxControl, ScriptMemberKind::Property, VT_DISPATCH, {},
     ScriptMember<CGenericOcx, &CGenericOcx::ScriptGetControl>, nullptr},
};

} // namespace

const ScriptMemberTable CGenericOcx::memberTable = {&CHyperOcx::memberTable, kGenericOcxMembers};

// Without a live control the script gets an empty object reference, not an error.
HRESULT CGenericOcx::ScriptGetControl(ScriptCall& call)
{
    CNativeControl* control = GetNativeControl();
    if (!control)
        return call.Return(ScriptValue(static_cast<IScriptObject*>(nullptr)));
    IScriptObject* dispatch = control->GetDispatch();
    ScriptValue value(dispatch);
    // Gives back the reference that GetDispatch handed over; it must follow the making of the
    // value, which still needs the object.
    dispatch->Release();
    return call.Return(std::move(value));
}

// --- Adapters and the insert dialog ------------------------------------------------------------------

CPropOb* CGenericOcx::MakeAdapter(const OcxPropertyInfo& property, CPropOcx* link)
{
    const VARTYPE vt = property.type;
    CPropOb* made = nullptr;
    CPropAxLink* adapter = nullptr;
    // Stores the same new object under both its base types, since the link is set through one and
    // the rest of the setup goes through the other.
    const auto make = [&](auto* descriptor) {
        made = descriptor;
        adapter = descriptor;
    };
    BOOL choice = FALSE;
    if (vt == VT_BOOL || property.valueCount != 0) {
        make(new CPropAxCombo(this, property));
        choice = TRUE;
    } else if (property.typeGuid == kGuidOleColor) {
        make(new CPropAxColor(this, property));
        choice = TRUE;
    } else if (property.typeGuid == kIidFontDisp) {
        make(new CPropAxFont(this, property));
    } else if (property.typeGuid == kIidPictureDisp) {
        make(new CPropAxImage(this, property));
    } else if (vt == VT_I2 || vt == VT_UI2 || vt == VT_I4 || vt == VT_UI4) {
        make(new CPropAxLong(this, property));
    } else if (vt == VT_R4 || vt == VT_R8) {
        make(new CPropAxDbl(this, property));
    } else if (vt == VT_BSTR || IsEditedAsText(vt)) {
        make(new CPropAxStr(this, property));
    } else {
        return CreateOtherProperty(property);
    }
    adapter->m_pLink = link;
    // A choice or a colour takes effect as soon as it is picked.
    if (choice)
        made->m_bApplyOnChange = TRUE;
    return made;
}

// On success the site has filled in the class id and both names directly; without a site the
// answer is FALSE.
BOOL CGenericOcx::RunInsertControlDialog()
{
    CFormSite* site = GetSite();
    return site && site->Design().ChooseControlClass(&m_clsid, &m_strTypeName, &m_strDisplayName);
}
