/*
 * Keeps a form window's title, size, style choices and local variables, and brings changes to the
 * real window. Script puts store a member and call OnUpdate, which hands title and placement to
 * the installed IFrameWindowOps and then informs the site. Window work needs both an operations
 * object and a frame window, which comes from SetSite, SetFrameWnd or CopyFrom; without them only
 * the members change. SerializeFrame also reads older layouts and turns their variable id into the
 * legacy binding, which waits for a caller to take it.
 */
#include "forms/kit/HyperFrameOb.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/core/WinDefs.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <limits>

IMPLEMENT_SERIAL(CHyperFrameOb, CHyperBaseOb, 0)

namespace {

template <HRESULT (CHyperFrameOb::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn M = &ScriptMember<CHyperFrameOb, Fn>;

// OnUpdateResize and OnUpdate are two names with separate ids for one handler, so they do the
// same. Methods have a null put slot.
constexpr ScriptMemberEntry kFrameObMembers[] = {
    {"OnUpdateResize", CHyperFrameOb::kDispidOnUpdateResize, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperFrameOb::ScriptOnUpdate>, nullptr},
    {"OnUpdate", CHyperFrameOb::kDispidOnUpdate, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperFrameOb::ScriptOnUpdate>, nullptr},
    {"PumpDataAll", CHyperFrameOb::kDispidPumpDataAll, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperFrameOb::ScriptPumpDataAll>, nullptr},
    {"GUIEventAll", CHyperFrameOb::kDispidGUIEventAll, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperFrameOb::ScriptGUIEventAll>, nullptr},
    {"ClearDataAll", CHyperFrameOb::kDispidClearDataAll, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CHyperFrameOb::ScriptClearDataAll>, nullptr},
    {"Title", CHyperFrameOb::kDispidTitle, ScriptMemberKind::Property, VT_BSTR, {},
     M<&CHyperFrameOb::ScriptGetTitle>, M<&CHyperFrameOb::ScriptPutTitle>},
    {"MinimizeBox", CHyperFrameOb::kDispidMinimizeBox, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperFrameOb::ScriptGetMinimizeBox>, M<&CHyperFrameOb::ScriptPutMinimizeBox>},
    {"MaximizeBox", CHyperFrameOb::kDispidMaximizeBox, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperFrameOb::ScriptGetMaximizeBox>, M<&CHyperFrameOb::ScriptPutMaximizeBox>},
    {"BorderStyle", CHyperFrameOb::kDispidBorderStyle, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperFrameOb::ScriptGetBorderStyle>, M<&CHyperFrameOb::ScriptPutBorderStyle>},
    {"WhatsThisHelp", CHyperFrameOb::kDispidWhatsThisHelp, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperFrameOb::ScriptGetWhatsThisHelp>, M<&CHyperFrameOb::ScriptPutWhatsThisHelp>},
    {"Width", CHyperFrameOb::kDispidWidth, ScriptMemberKind::Property, VT_I4, {}, M<&CHyperFrameOb::ScriptGetWidth>,
     M<&CHyperFrameOb::ScriptPutWidth>},
    {"Height", CHyperFrameOb::kDispidHeight, ScriptMemberKind::Property, VT_I4, {},
     M<&CHyperFrameOb::ScriptGetHeight>, M<&CHyperFrameOb::ScriptPutHeight>},
};

} // namespace

const ScriptMemberTable CHyperFrameOb::memberTable = {&CHyperBaseOb::memberTable, kFrameObMembers};

CHyperFrameOb::CHyperFrameOb() : m_strTitle(AfxLoadString(kIdsEmptyTitle)) {}

CHyperFrameOb::~CHyperFrameOb() = default;

void CHyperFrameOb::GetTypeName(CString& out) const { LoadTypeName(out, kIdsFrameTypeName); }

// The frame window is looked up only for a windowed site; with another site, or null, m_pFrameWnd
// keeps the value it had, for example from SetFrameWnd.
void CHyperFrameOb::SetSite(CFormSite* site)
{
    m_pSite = site;
    if (site && site->Is(CFormSite::kWindowed))
        m_pFrameWnd = site->Window().GetFrameWindow();
    GetTypeName(m_strObjectCode);
}

// Keeps both values within what the archive's WORD fields can hold: 70000 becomes 65535 and -5
// becomes 0. Unclamped, 65536 would be written as 0.
void CHyperFrameOb::SetSize(LONG width, LONG height)
{
    m_nWidth = std::clamp<LONG>(width, 0, kMaxSize);
    m_nHeight = std::clamp<LONG>(height, 0, kMaxSize);
}

// Compares nothing: the copy goes from this object to `other`, the reverse of CopyFrom. The test
// against this keeps the list from being copied onto itself, and the answer is TRUE even if
// nothing was copied.
BOOL CHyperFrameOb::CompareRunData(CHyperBaseOb* other)
{
    if (auto* frame = dynamic_cast<CHyperFrameOb*>(other); frame && frame != this) {
        frame->m_locals.CopyFrom(&m_locals);
        frame->m_locals.CopyBindings(m_locals);
    }
    return TRUE;
}

// --- local variables ---

BOOL CHyperFrameOb::DeclareLocals(CFormSite* site, BOOL reset) { return m_locals.DeclareVariables(site, reset); }

BOOL CHyperFrameOb::ReleaseLocals() { return m_locals.RemoveVariables(); }

BOOL CHyperFrameOb::SaveLocals() { return m_locals.SaveValues(); }

// --- copies ---

void CHyperFrameOb::CopyFrom(const CHyperFrameOb* other)
{
    if (!other || other == this)
        return;
    m_strTitle = other->m_strTitle;
    m_nWidth = other->m_nWidth;
    m_nHeight = other->m_nHeight;
    m_dwMinimizeBox = other->m_dwMinimizeBox;
    m_dwMaximizeBox = other->m_dwMaximizeBox;
    m_dwBorderStyle = other->m_dwBorderStyle;
    m_locals.CopyFrom(&other->m_locals);
    m_locals.CopyBindings(other->m_locals);
    m_dwWhatsThisHelp = other->m_dwWhatsThisHelp;
    // SetSite can replace m_pFrameWnd with the site's own window, so the source's pointer has to
    // be assigned after it or it would be lost.
    SetSite(other->GetSite());
    m_pFrameWnd = other->m_pFrameWnd;
    m_dwLocalsBase = other->m_dwLocalsBase;
}

CHyperFrameOb* CHyperFrameOb::Clone() const
{
    // Creating through the run-time class gives a derived object a copy of its own class, provided
    // that class declares its run-time information. The caller owns the result.
    CObject* made = GetRuntimeClass()->CreateObject();
    auto* copy = DYNAMIC_DOWNCAST(CHyperFrameOb, made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->CopyFrom(this);
    return copy;
}

// --- archive ---

void CHyperFrameOb::SerializeFrame(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        // Order and widths must match the reading code below; a change to them needs a new
        // kArchiveVersion and a branch for it there.
        ar << m_strTitle << static_cast<WORD>(m_nWidth) << static_cast<WORD>(m_nHeight);
        ar << m_dwMinimizeBox << m_dwMaximizeBox << m_dwBorderStyle;
        m_locals.Serialize(ar);
        ar << m_dwWhatsThisHelp;
        return;
    }
    const BOOL tagged = tag.Read();
    const int version = tag.GetVersion();
    // Read as WORD because two bytes were stored; the assignment to LONG then extends with zeros,
    // so 65535 comes back as 65535 and not as -1.
    WORD width = 0;
    WORD height = 0;
    ar >> m_strTitle >> width >> height;
    m_nWidth = width;
    m_nHeight = height;
    ar >> m_dwMinimizeBox >> m_dwMaximizeBox >> m_dwBorderStyle;
    DWORD legacyId = 0;
    // In tagged data the locals come next. Version 2 and up then has the help setting, version 1 a
    // variable id and a whole binding, version 0 the id alone. Below version 2, m_dwWhatsThisHelp
    // stays as it was.
    if (tagged) {
        m_locals.Serialize(ar);
        if (version >= 2) {
            ar >> m_dwWhatsThisHelp;
        } else {
            ar >> legacyId;
            if (version == 1) {
                // Read completely before it is stored, so an exception from the archive frees it
                // and leaves m_pLegacyBinding unchanged.
                auto binding = std::make_unique<CBoundValue>();
                binding->Serialize(ar);
                m_pLegacyBinding = std::move(binding);
            }
        }
    } else {
        // Without a tag, each section is read only if its marker is found, the locals before the
        // variable. If the second is absent, the id stays 0 and no binding is made.
        if (ProbeArchiveMarker(ar, kMarkerLocals))
            m_locals.Serialize(ar);
        if (ProbeArchiveMarker(ar, kMarkerLegacyVariable))
            ar >> legacyId;
    }
    ApplyLegacyVariable(legacyId);
}

// Id 0 means that the data named no variable. Version 1 may already have read a binding; its text
// is then kept and only its link changes. Id 5 gives 0xFFFE0005, and since only the low word
// counts, 0x10005 gives the same.
void CHyperFrameOb::ApplyLegacyVariable(DWORD id)
{
    if (id == 0)
        return;
    if (!m_pLegacyBinding)
        m_pLegacyBinding = std::make_unique<CBoundValue>();
    // A link to the run-time variable: -2 above, the id's low word below.
    const LONG kind = static_cast<LONG>((static_cast<DWORD>(CBoundValue::kUnbound) << 16) | (id & 0xFFFF));
    m_pLegacyBinding->SetValue(kind, m_pLegacyBinding->GetValueText());
}

// --- the window ---

namespace {

// Shared by all frame objects and not owned: the installed object has to live until another, or
// null, replaces it.
IFrameWindowOps* installedFrameWindowOps = nullptr;

} // namespace

IFrameWindowOps* SetFrameWindowOps(IFrameWindowOps* ops)
{
    IFrameWindowOps* previous = installedFrameWindowOps;
    installedFrameWindowOps = ops;
    return previous;
}

void CHyperFrameOb::ApplyPlacement(UINT flags)
{
    if (m_pFrameWnd && installedFrameWindowOps)
        installedFrameWindowOps->ApplyPlacement(m_pFrameWnd, *this, flags);
}

void CHyperFrameOb::OnUpdate(BOOL redraw, int hint)
{
    (void)hint;
    if (m_pFrameWnd && installedFrameWindowOps)
        installedFrameWindowOps->SetDocumentTitle(m_pFrameWnd, m_strTitle);
    // The flags leave the window's position and activation alone, while its size may change. The
    // title above is passed on even without `redraw`.
    if (redraw)
        ApplyPlacement(SWP_NOMOVE | SWP_NOACTIVATE);
    CFormSite* site = GetSite();
    if (!site)
        return;
    // Returning here keeps a running form from reaching SetModifiedFlag below when a script
    // changes the frame.
    if (!site->Is(CFormSite::kDesigning)) {
        site->OnObjectEvent(CFormSite::kUnmodified, nullptr);
        return;
    }
    // A design frame's rulers take the form's new size.
    site->Design().MarkRulers(nullptr);
    if (CDocument* document = site->GetFormDocument(); document && site->Is(CFormSite::kRecordingChanges))
        document->SetModifiedFlag(TRUE);
}

// --- properties ---

CPropOb* CHyperFrameOb::CreateProperty(UINT propertyId, int context)
{
    // Both choices store a nonzero value: for the minimize box, yes is 0x20000 and no is its
    // complement 0xFFFDFFFF, so test the member against the bit and not for zero. For context help
    // the complement of 0x400 is -1025, the member's starting value, so it begins at no. The cast
    // lets an int descriptor work on a DWORD of the same size.
    auto combo = [&](DWORD& member, UINT noId, UINT yesId, DWORD bit) {
        auto* prop = new CPropCombo(reinterpret_cast<int&>(member), propertyId);
        if (context) {
            prop->AddChoiceId(noId, static_cast<int>(~bit));
            prop->AddChoiceId(yesId, static_cast<int>(bit));
        }
        prop->m_bApplyOnChange = TRUE;
        return prop;
    };
    switch (propertyId) {
    case kIdsTitle:
        return new CPropStr(m_strTitle, propertyId, FALSE, 0);
    case kIdsWidth:
        // Archived in 16 bits: what is set must read back.
        return new CPropInt(m_nWidth, propertyId, TRUE, 0, kMaxSize);
    case kIdsHeight:
        return new CPropInt(m_nHeight, propertyId, TRUE, 0, kMaxSize);
    case kIdsMinimizeBox:
        return combo(m_dwMinimizeBox, kIdsChoiceNo, kIdsChoiceYes, kMinimizeBox);
    case kIdsMaximizeBox:
        return combo(m_dwMaximizeBox, kIdsChoiceNo, kIdsChoiceYes, kMaximizeBox);
    case kIdsBorderStyle:
        return combo(m_dwBorderStyle, kIdsChoiceThin, kIdsChoiceResizing, kThickFrame);
    case kIdsWhatsThisHelp:
        return combo(m_dwWhatsThisHelp, kIdsChoiceNo, kIdsChoiceYes, kContextHelp);
    case kIdsLocalVariables:
        return new CPropLocal(m_locals, propertyId);
    default:
        return nullptr;
    }
}

void CHyperFrameOb::GetProperties(CObArray& list, int context)
{
    // ApplyPlacement does not give a maximized window the client size, so the two size rows are
    // dropped then. With no window or operations they stay.
    const BOOL maximized = m_pFrameWnd && installedFrameWindowOps && installedFrameWindowOps->IsMaximized(m_pFrameWnd);
    auto add = [&](UINT id) {
        if (CPropOb* prop = CreateProperty(id, context))
            list.Add(prop);
    };
    add(kIdsTitle);
    if (!maximized) {
        add(kIdsWidth);
        add(kIdsHeight);
    }
    add(kIdsMinimizeBox);
    add(kIdsMaximizeBox);
    add(kIdsBorderStyle);
    add(kIdsWhatsThisHelp);
    // The variables row needs a site with a server; the other rows do not depend on the site.
    if (GetSite() && GetSite()->GetServer())
        add(kIdsLocalVariables);
}

// --- the designer-wide steps ---

void CHyperFrameOb::PumpDataAll(int value)
{
    // Works on the shared list of running views, not on one object's site. Entries that are not a
    // CFormSite are skipped, and the size is read again on each pass, so the index stays in range
    // if a command shortens the list.
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i)
        if (auto* site = dynamic_cast<CFormSite*>(views.GetAt(i)))
            site->Running().RunFormCommand(CFormRunSite::kPumpData, value);
}

void CHyperFrameOb::GUIEventAll(int value)
{
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i)
        if (auto* site = dynamic_cast<CFormSite*>(views.GetAt(i)))
            site->Running().RunFormCommand(CFormRunSite::kGUIEvent, value);
}

void CHyperFrameOb::ClearDataAll()
{
    // The same walk as the two above, but this command is sent without a value.
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i)
        if (auto* site = dynamic_cast<CFormSite*>(views.GetAt(i)))
            site->Running().RunFormCommand(CFormRunSite::kClearData);
}

// --- script members ---

HRESULT CHyperFrameOb::ScriptOnUpdate(ScriptCall& call)
{
    (void)call;
    OnUpdate(TRUE, 0);
    return S_OK;
}

HRESULT CHyperFrameOb::ScriptPumpDataAll(ScriptCall& call)
{
    (void)call;
    // The script call's arguments are not read; the value sent is 0.
    PumpDataAll(0);
    return S_OK;
}

HRESULT CHyperFrameOb::ScriptGUIEventAll(ScriptCall& call)
{
    (void)call;
    GUIEventAll(0);
    return S_OK;
}

HRESULT CHyperFrameOb::ScriptClearDataAll(ScriptCall& call)
{
    (void)call;
    ClearDataAll();
    return S_OK;
}

HRESULT CHyperFrameOb::ScriptGetTitle(ScriptCall& call)
{
    return call.Return(m_strTitle);
}

HRESULT CHyperFrameOb::ScriptPutTitle(ScriptCall& call)
{
    // Converts straight into the member; a failed conversion returns its error without OnUpdate.
    const HRESULT hr = ScriptToString(call.Value(), &m_strTitle);
    if (SUCCEEDED(hr))
        OnUpdate(TRUE, 0);
    return hr;
}

// Each set of a window setting applies the placement again.
#define FRAME_OB_MEMBER(Name, member, minimum, maximum)                                                                \
    HRESULT CHyperFrameOb::ScriptGet##Name(ScriptCall& call) { return call.Return(static_cast<LONG>(member)); }        \
    HRESULT CHyperFrameOb::ScriptPut##Name(ScriptCall& call)                                                           \
    {                                                                                                                  \
        LONG value = 0;                                                                                                \
        const HRESULT hr = ScriptToLong(call.Value(), &value);                                                         \
        if (FAILED(hr))                                                                                                \
            return hr;                                                                                                 \
        member = static_cast<decltype(member)>(std::clamp<LONG>(value, minimum, maximum));                             \
        OnUpdate(TRUE, 0);                                                                                             \
        return S_OK;                                                                                                   \
    }

// Limits that clamp nothing, for the style settings, whose "no" values are negative as LONG:
// -131073 goes into m_dwMinimizeBox as 0xFFFDFFFF and reads back as -131073. A minimum of 0 would
// lose it.
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();
// Width and Height below are clamped as in SetSize, so a put of 70000 stores 65535 and still
// succeeds. In all six, a value that does not convert leaves the member unchanged and skips
// OnUpdate.
FRAME_OB_MEMBER(MinimizeBox, m_dwMinimizeBox, kLongMin, kLongMax)
FRAME_OB_MEMBER(MaximizeBox, m_dwMaximizeBox, kLongMin, kLongMax)
FRAME_OB_MEMBER(BorderStyle, m_dwBorderStyle, kLongMin, kLongMax)
FRAME_OB_MEMBER(WhatsThisHelp, m_dwWhatsThisHelp, kLongMin, kLongMax)
FRAME_OB_MEMBER(Width, m_nWidth, 0, kMaxSize)
FRAME_OB_MEMBER(Height, m_nHeight, 0, kMaxSize)

#undef FRAME_OB_MEMBER
