/*
 * Ties a check box's state to the variable its value id names. PrepareRun finds the variable,
 * copies its integer into m_nCheck and the window, and lets it decide whether the window is
 * enabled; OnRunIdle later passes m_nCheck to SaveVariableInteger, which writes back a differing
 * state. The help flag works through GetObjectRect: window creation, SetPosition and the design
 * image take their rectangle from it, so the help button's room stays free.
 */
#include "forms/objects/CheckRt.h"

#include "forms/kit/HotSpot.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/DataExchange.h"
#include "platform/interpreter/ValueOps.h"

IMPLEMENT_SERIAL(CCheckRt, CCheckOb, 0)

LONG GetVariableInteger(const CVarGet* variable)
{
    if (!variable)
        return 0;
    switch (variable->GetVarType()) {
    case kVarTypeBool: return variable->GetBoolValue(FALSE);
    // A DWORD above 0x7FFFFFFF reads as negative, 0xFFFFFFFF as -1; SetVariableInteger casts the
    // other way, so the bits survive the round trip.
    case kVarTypeDword: return static_cast<LONG>(variable->GetDwordValue(FALSE));
    case kVarTypeLong: return variable->GetLongValue(FALSE);
    default: return 0;
    }
}

BOOL SetVariableInteger(CVarGet* variable, LONG value)
{
    // A null variable fails all three casts and ends in FALSE, so callers need no check of their
    // own.
    if (auto* boolean = dynamic_cast<CVarBool*>(variable))
        boolean->SetValue(value != 0);
    else if (auto* dword = dynamic_cast<CVarDword*>(variable))
        dword->SetValue(static_cast<DWORD>(value));
    else if (auto* integer = dynamic_cast<CVarLong*>(variable))
        integer->SetValue(value);
    else
        return FALSE;
    return TRUE;
}

int SaveVariableInteger(IDataExchange* dx, IControlPeer* window, CVarGet* variable, LONG value)
{
    // PrepareRun disables the window when the variable refuses changes by the user, so the test
    // for an enabled window also keeps such a variable from being overwritten here.
    if (!dx || !dx->m_bSaveAndValidate || !variable || !window || !window->IsWindowEnabled())
        return 0;
    // Comparing first keeps an unchanged state from setting the variable and reporting its group
    // at each idle pass.
    if (GetVariableInteger(variable) == value)
        return 0;
    // A variable of another type (a text, a double) takes no state: nothing changed.
    if (!SetVariableInteger(variable, value))
        return 0;
    return variable->GetSetterCookie();
}

CCheckRt::CCheckRt() { m_nCheck = 1; }

// --- Archive -------------------------------------------------------------------------------------------

void CCheckRt::Serialize(CArchive& ar)
{
    CCheckOb::Serialize(ar);
    if (ar.IsStoring()) {
        // The state is in the stream twice, once from CCheckOb and once here, and on reading the
        // second one stands. Dropping it would make the id and the help flag read from the wrong
        // place.
        ar << static_cast<LONG>(m_nCheck) << static_cast<LONG>(m_nValueId) << static_cast<LONG>(m_nHelpHotButton);
        return;
    }
    LONG check = 0, id = 0, help = 0;
    ar >> check >> id >> help;
    m_nCheck = check;
    m_nValueId = id;
    m_nHelpHotButton = help;
}

// --- Properties ------------------------------------------------------------------------------------------

CPropOb* CCheckRt::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CCheckOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropHelpHotButton: {
        auto* prop = new CPropCombo(m_nHelpHotButton, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsChoiceNo, 0);
            prop->AddChoiceId(kIdsChoiceYes, 1);
        }
        return prop;
    }
    case kIdsPropValueID: return NewValueIdProperty(propertyId, context);
    default: return nullptr;
    }
}

void CCheckRt::GetProperties(CObArray& list, int context)
{
    CCheckOb::GetProperties(list, context);
    for (UINT id : {kIdsPropHelpHotButton, kIdsPropValueID})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CCheckRt::CopyFrom(CHyperBaseOb* source)
{
    CCheckOb::CopyFrom(source);
    const CCheckRt* other = DYNAMIC_DOWNCAST(CCheckRt, source);
    if (!other)
        return;
    // The state goes along here, though CCheckOb::CopyFrom leaves it out. The variable pointer is
    // not touched: PrepareRun looks it up from the id.
    m_nCheck = other->m_nCheck;
    m_nHelpHotButton = other->m_nHelpHotButton;
    m_nValueId = other->m_nValueId;
}

// --- The help button --------------------------------------------------------------------------------------

void CCheckRt::GetObjectRect(RECT* out, CDC* dc)
{
    GetDrawRect(out, dc);
    // A draw rectangle from 0 to 100 leaves the control 0 to 80, or 0 to 70 with the caption on
    // the left.
    if (m_nHelpHotButton == 1)
        out->right -= (m_nAlignLeft & kAlignLeft) ? 30 : 20;
}

void CCheckRt::SetPosition(const RECT* rect)
{
    CCheckOb::SetPosition(rect);
    IControlPeer* window = GetWindow();
    if (!window || !window->GetSafeHwnd() || !GetSite())
        return;
    // The base has stored the new place by now, so GetObjectRect answers from it; the window gets
    // that narrower rectangle, not the whole one passed in.
    CRect r;
    GetObjectRect(&r);
    window->MoveWindow(FormRectInView(r), TRUE);
}

void CCheckRt::BuildHotSpots()
{
    ResetHelpHotSpot(m_nHelpHotButton);
    CCheckOb::BuildHotSpots();
}

int CCheckRt::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)hotSpot, (void)x, (void)y;
    return OpenValueHelp(id, message, m_nValueId);
}

// --- Run time ------------------------------------------------------------------------------------------------

void CCheckRt::PrepareRun()
{
    CCheckOb::PrepareRun();
    FindValueVariable();
    // This answer stands for a box without a variable; a bound one replaces it with CanUseGUI
    // below.
    BOOL enabled = IsEnabledAndShown();
    IControlPeer* window = GetWindow();
    if (m_nValueId != 0 && m_pVariable) {
        m_nCheck = GetVariableInteger(m_pVariable);
        // The window is told only when its mark differs. BM_SETCHECK raises no BN_CLICKED, so
        // loading a state does not come back through OnControlCommand as a click.
        if (window && window->SendMessage(BM_GETCHECK) != m_nCheck)
            window->SendMessage(BM_SETCHECK, static_cast<WPARAM>(m_nCheck));
        enabled = m_pVariable->CanUseGUI();
    }
    if (window && window->GetSafeHwnd())
        window->EnableWindow(enabled);
}

int CCheckRt::OnRunIdle(IDataExchange* dx)
{
    // The base goes first, so a loading exchange can renew the state; the save below then answers
    // 0, as m_bSaveAndValidate is off.
    CCheckOb::OnRunIdle(dx);
    return SaveVariableInteger(dx, GetWindow(), m_pVariable, m_nCheck);
}

// --- Script ------------------------------------------------------------------------------------------------------

namespace {

using K = ScriptMemberKind;

constexpr ScriptMemberEntry kCheckRtMembers[] = {
    {"ValueID", CCheckRt::kDispidValueID, K::Property, VT_I4, {}, &ScriptMember<CValueIdRt<CCheckOb>, &CValueIdRt<CCheckOb>::ScriptGetValueID>,
     &ScriptMember<CValueIdRt<CCheckOb>, &CValueIdRt<CCheckOb>::ScriptPutValueID>},
    {"HelpHotButton", CCheckRt::kDispidHelpHotButton, K::Property, VT_I4, {},
     &ScriptMember<CCheckRt, &CCheckRt::ScriptGetHelpHotButton>,
     &ScriptMember<CCheckRt, &CCheckRt::ScriptPutHelpHotButton>},
};

} // namespace

const ScriptMemberTable CCheckRt::memberTable = {&CCheckOb::memberTable, kCheckRtMembers};


HRESULT CCheckRt::ScriptGetHelpHotButton(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nHelpHotButton)); }

HRESULT CCheckRt::ScriptPutHelpHotButton(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    // An unchanged flag ends here with the conversion's success and spares the move and the
    // repaint.
    if (FAILED(hr) || value == m_nHelpHotButton)
        return hr;
    m_nHelpHotButton = static_cast<int>(value);
    // Setting the same place again makes the window take the width that GetObjectRect now gives.
    // It must be the full draw rectangle: feeding back a control already narrowed from 100 to 80
    // would leave it 60.
    const CRect r = GetDrawRect(nullptr);
    SetPosition(&r);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}
