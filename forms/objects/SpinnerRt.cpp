/*
 * Runs a spinner bound to a form variable. PrepareRun attaches and evaluates the two bounds, sends
 * the range to the up-down window and shows the variable's value there; OnRunIdle later carries a
 * changed position the other way. Both read the window through GetWindowPosition. The archive,
 * property and script parts work on the same bounds, which stay expressions until PrepareRun turns
 * them into numbers.
 */
#include "forms/objects/SpinnerRt.h"

#include "forms/kit/HotSpot.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/HyperServer.h"
#include "forms/script/VariableText.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/CommonControlDefs.h"
#include "platform/core/DataExchange.h"
#include "platform/interpreter/ValueOps.h"

#include <utility>

IMPLEMENT_SERIAL(CSpinnerRt, CSpinnerOb, 0)

CSpinnerRt::CSpinnerRt()
    : CRangeRt(VT_I4)
{
}

// --- Archive ------------------------------------------------------------------------------------

void CSpinnerRt::Serialize(CArchive& ar)
{
    CSpinnerOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    // One layout, tagged or not.
    if (ar.IsStoring())
        tag.Write();
    else
        tag.Read();
    // The bounds follow the base data and the tag in both directions; moving this call would shift
    // whatever is read after it.
    SerializeBounds(ar);
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CSpinnerRt::CreateProperty(UINT propertyId, int context)
{
    // The base class answers first, so the ids below count only when it returns null.
    if (CPropOb* made = CSpinnerOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropValueID:
        // The property gets the site only for a nonzero context; with 0 it is built with a null
        // site.
        return new CPropRtDb(m_nValueID, propertyId, context ? GetSite() : nullptr, m_nClassFlag, kVarTypeLong);
    case kIdsPropMinimumEq: return new CPropBasic(m_bvMinimumEq, propertyId, VT_I4, kEditorLong);
    case kIdsPropMaximumEq: return new CPropBasic(m_bvMaximumEq, propertyId, VT_I4, kEditorLong);
    default: return nullptr;
    }
}

void CSpinnerRt::GetProperties(CObArray& list, int context)
{
    CSpinnerOb::GetProperties(list, context);
    for (UINT id : {kIdsPropValueID, kIdsPropMinimumEq, kIdsPropMaximumEq})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CSpinnerRt::CopyFrom(CHyperBaseOb* source)
{
    CSpinnerOb::CopyFrom(source);
    // The base part is copied from whatever source is given, but the bounds need another
    // CSpinnerRt; a different class or the object itself ends here.
    const CSpinnerRt* other = DYNAMIC_DOWNCAST(CSpinnerRt, source);
    if (!other || other == this)
        return;
    CopyBoundsFrom(*other);
}

// --- Run ----------------------------------------------------------------------------------------

int CSpinnerRt::GetWindowPosition()
{
    IControlPeer* spin = GetUpDown();
    if (!spin)
        return m_nValue;
    // Going through SHORT keeps negative positions: a low word of 0xFFFB reads as -5, not 65531.
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(spin->SendMessage(UDM_GETPOS, 0, 0))));
}

void CSpinnerRt::PrepareRun()
{
    CSpinnerOb::PrepareRun();
    AttachBounds();
    // The bounds are evaluated only after AttachBounds, and the results are kept as plain numbers
    // for this run.
    m_nMinimum = m_bvMinimumEq.GetLong();
    m_nMaximum = m_bvMaximumEq.GetLong();
    IControlPeer* spin = GetUpDown();
    if (spin) {
        const DWORD range = static_cast<DWORD>(spin->SendMessage(UDM_GETRANGE, 0, 0));
        // UDM_GETRANGE answers with the maximum in the low word and the minimum in the high word,
        // so the wanted range is packed the same way: -5 to 10 gives 0xFFFB000A. An equal range is
        // not sent again.
        const DWORD wanted = MAKELONG(static_cast<WORD>(m_nMaximum), static_cast<WORD>(m_nMinimum));
        if (range != wanted)
            SendRange(m_nMinimum, m_nMaximum);
    }
    // This is the state for a spinner without a variable; when one is attached, its CanUseGUI
    // replaces the answer below.
    BOOL enabled = IsEnabledAndShown();
    auto* variable = dynamic_cast<CVarLong*>(m_pValueVar);
    if (m_nValueID != 0 && m_pValueVar) {
        m_nValue = variable ? variable->GetLongByGUI(TRUE) : m_pValueVar->GetLongValue(TRUE);
        // The value is cut to 16 signed bits to match what GetWindowPosition returns: -3 is sent
        // as 0xFFFD and comes back as -3.
        if (spin && GetWindowPosition() != static_cast<SHORT>(m_nValue))
            spin->SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(m_nValue), 0));
        enabled = m_pValueVar->CanUseGUI();
    }
    if (spin)
        spin->EnableWindow(enabled);
}

int CSpinnerRt::OnRunIdle(IDataExchange* dx)
{
    CSpinnerOb::OnRunIdle(dx);
    IControlPeer* spin = GetUpDown();
    auto* variable = dynamic_cast<CVarLong*>(m_pValueVar);
    // Only a CVarLong is written back; a variable of another type is shown by PrepareRun but ends
    // here, as does a disabled window.
    if (!dx || !dx->m_bSaveAndValidate || !variable || !spin || !spin->IsWindowEnabled())
        return 0;
    const int position = GetWindowPosition();
    if (position == variable->GetLongByGUI(TRUE))
        return 0;
    variable->SetLongByGUI(position);
    return variable->GetSetterCookie();
}

// --- Script members -----------------------------------------------------------------------------

namespace {

// Builds a table row from one name: MinimumEq gives the script name "MinimumEq", kDispidMinimumEq
// and the pair ScriptGetMinimumEq and ScriptPutMinimumEq, so those names must keep this pattern.
#define SPINNER_RT_MEMBER(Name)                                                                                        \
    {#Name, CSpinnerRt::kDispid##Name, ScriptMemberKind::Property, VT_I4, {},                                          \
     &ScriptMember<CSpinnerRt, &CSpinnerRt::ScriptGet##Name>, &ScriptMember<CSpinnerRt, &CSpinnerRt::ScriptPut##Name>}

// ValueID is spelled out because its accessors belong to the CRangeRt base, which the macro cannot
// name.
constexpr ScriptMemberEntry kSpinnerRtMembers[] = {
    {"ValueID", CSpinnerRt::kDispidValueID, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRangeRt<CSpinnerOb>, &CRangeRt<CSpinnerOb>::ScriptGetValueID>,
     &ScriptMember<CRangeRt<CSpinnerOb>, &CRangeRt<CSpinnerOb>::ScriptPutValueID>},
    SPINNER_RT_MEMBER(MinimumEq),
    SPINNER_RT_MEMBER(MaximumEq),
};

#undef SPINNER_RT_MEMBER

} // namespace

const ScriptMemberTable CSpinnerRt::memberTable = {&CSpinnerOb::memberTable, kSpinnerRtMembers};

// Converts before it stores, so a value that is not a number leaves the bound as it was. A success
// replaces any expression or variable with a constant held as text. This method does not touch
// m_nMinimum, m_nMaximum or the window's range; PrepareRun derives them.
HRESULT CSpinnerRt::PutBound(ScriptCall& call, CBoundValue& bound)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    bound.SetValue(CBoundValue::kConstant, FormatVarNumber("", "ld", static_cast<long>(value)).GetString());
    return S_OK;
}

// The getters return the evaluated bound, not the text it was entered as.
HRESULT CSpinnerRt::ScriptGetMinimumEq(ScriptCall& call) { return call.Return(m_bvMinimumEq.GetLong()); }
HRESULT CSpinnerRt::ScriptPutMinimumEq(ScriptCall& call) { return PutBound(call, m_bvMinimumEq); }
HRESULT CSpinnerRt::ScriptGetMaximumEq(ScriptCall& call) { return call.Return(m_bvMaximumEq.GetLong()); }
HRESULT CSpinnerRt::ScriptPutMaximumEq(ScriptCall& call) { return PutBound(call, m_bvMaximumEq); }
