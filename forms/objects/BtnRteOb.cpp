#include "forms/objects/BtnRteOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Document.h"
#include "platform/interpreter/ValueOps.h"

IMPLEMENT_SERIAL(CBtnRteOb, CBtnCtrlOb, 0)

CBtnRteOb::CBtnRteOb() { m_bvAction.SetExpression(); }

// --- Archive -----------------------------------------------------------------------------------------

void CBtnRteOb::Serialize(CArchive& ar)
{
    CBtnCtrlOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<LONG>(m_nButtonType) << m_strGotoPath;
        m_bvAction.Serialize(ar);
        return;
    }
    const BOOL tagged = tag.Read();
    const int version = tag.GetVersion();
    LONG type = 0, command = 0;
    ar >> type >> m_strGotoPath;
    if (tagged && version >= 2)
        m_bvAction.Serialize(ar);
    if (tagged && version <= 2)
        ar >> command;
    if (tagged && (version == 1 || version == 2)) {
        LONG help = 0;
        ar >> help;
        m_nHelpContextId = help;
    }
    if (!tagged && ProbeArchiveMarker(ar, kSectionMarker2))
        ar >> command;
    m_nButtonType = type == kTypeOldEventClick ? kTypeEventClick : static_cast<int>(type);
    if (command != 0)
        m_bvAction.SetValue(CBoundValue::CommandKind(static_cast<WORD>(command & 0xFFFF)),
                            m_bvAction.GetValueText().GetString());
}

// --- Properties ------------------------------------------------------------------------------------------

CPropOb* CBtnRteOb::CreateProperty(UINT propertyId, int context)
{
    switch (propertyId) {
    case kIdsPropChange: return nullptr;
    case kIdsPropButtonType: {
        auto* prop = new CPropCombo(m_nButtonType, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsButtonTypeCancel, kTypeCancel);
            prop->AddChoiceId(kIdsButtonTypeEventClick, kTypeEventClick);
            prop->AddChoiceId(kIdsButtonTypeGoto, kTypeGoto);
            prop->AddChoiceId(kIdsButtonTypeHelp, kTypeHelp);
            prop->AddChoiceId(kIdsButtonTypeOk, kTypeOk);
            prop->AddChoiceId(kIdsButtonTypeRecord, kTypeRecord);
        }
        return prop;
    }
    case kIdsPropGotoPath: return new CPropFile(m_strGotoPath, propertyId, 0);
    case kIdsPropClick: return new CPropBasic(m_bvAction, propertyId, kBindingEventProcedure, 0);
    default: return CBtnCtrlOb::CreateProperty(propertyId, context);
    }
}

void CBtnRteOb::GetProperties(CObArray& list, int context)
{
    CBtnCtrlOb::GetProperties(list, context);
    for (UINT id : {kIdsPropButtonType, kIdsPropGotoPath, kIdsPropClick})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CBtnRteOb::CopyFrom(CHyperBaseOb* source)
{
    CBtnCtrlOb::CopyFrom(source);
    const CBtnRteOb* other = DYNAMIC_DOWNCAST(CBtnRteOb, source);
    if (!other)
        return;
    m_nButtonType = other->m_nButtonType;
    m_strGotoPath = other->m_strGotoPath;
    m_bvAction = other->m_bvAction;
}

// --- Events --------------------------------------------------------------------------------------------------

void CBtnRteOb::GetEventTable(CHyperRecordArray& records)
{
    CBtnCtrlOb::GetEventTable(records);
    auto* record = new HyperEventRecord;
    record->value = &m_bvAction;
    record->eventNameId = kIdsPropClick;
    record->returnType = kBindingEventProcedure;
    records.AddRecord(record);
}

void CBtnRteOb::PrepareRun()
{
    CBtnCtrlOb::PrepareRun();
    m_bvAction.Attach(this, kIdsPropClick);
}

// --- Enabled state -----------------------------------------------------------------------------------------

LONG CBtnRteOb::GetAutoRecord()
{
    CFormSite* site = GetSite();
    CHyperViewOb* form = site ? site->GetContent()->GetFormOb() : nullptr;
    return form ? form->m_nAutoRecord : 2;
}

BOOL CBtnRteOb::IsGotoTargetFound() const
{
    CString found;
    return !m_strGotoPath.IsEmpty() && FindFormFileToOpen(m_strGotoPath, found);
}

void CBtnRteOb::EnableWindowBy(BOOL enable)
{
    if (IControlPeer* window = GetWindow())
        window->EnableWindow(enable);
}

void CBtnRteOb::ResetBindings(BOOL clear)
{
    CBtnCtrlOb::ResetBindings(clear);
    if (clear) {
        m_bvAction.Detach();
        return;
    }
    m_bGotoMissing = m_nButtonType == kTypeGoto && !IsGotoTargetFound();
    if (RecordsData())
        EnableWindowBy(GetAutoRecord() == 2);
    else if (m_nButtonType == kTypeGoto)
        EnableWindowBy(!m_bGotoMissing);
}

BOOL CBtnRteOb::IsEnabledAndShown()
{
    BOOL enabled = CBtnCtrlOb::IsEnabledAndShown();
    // A Goto whose form was not found at the start stays disabled.
    if (m_nButtonType == kTypeGoto && m_bGotoMissing && GetWindow()) {
        EnableWindowBy(FALSE);
        return FALSE;
    }
    if (RecordsData() && GetAutoRecord() == 0) {
        CFormSite* site = GetSite();
        if (!(site && site->Is(CFormSite::kStateChanged))) {
            enabled = FALSE;
            EnableWindowBy(FALSE);
        }
    }
    return enabled;
}

int CBtnRteOb::OnRunIdle(IDataExchange* dx)
{
    CBtnCtrlOb::OnRunIdle(dx);
    if (dx && dx->m_bSaveAndValidate && RecordsData())
        EnableWindowBy(GetAutoRecord() == 2);
    return 0;
}

void CBtnRteOb::UpdateEnable()
{
    if (RecordsData() && GetAutoRecord() == 0)
        EnableWindowBy(TRUE);
}

// --- The click -------------------------------------------------------------------------------------------------

int CBtnRteOb::OnControlCommand(UINT id, UINT code)
{
    (void)id, (void)code;
    CFormSite* site = GetSite();
    if (!site)
        return 0;
    if (RecordsData() && !site->Running().RunFormCommand(CFormRunSite::kRecord, TRUE))
        return 1;
    BOOL close = m_nButtonType == kTypeOk || m_nButtonType == kTypeCancel;
    if (!m_bvAction.IsEmpty()) {
        site->Running().RunEventProcedure(&m_bvAction, nullptr);
        return 1;
    }
    if (m_nButtonType == kTypeRecord)
        return 1;
    if (close) {
        CDocument* document = site->GetFormDocument();
        if (document && !document->SaveModified())
            return 1;
        close = !site->Is(CFormSite::kStateChanged);
    }
    if (m_nButtonType == kTypeHelp && m_nHelpContextId != 0 && m_nHelpContextId != -1)
        site->Running().OpenHelpTopic(static_cast<DWORD>(m_nHelpContextId));
    site->Running().RunFormCommand(CFormRunSite::kGotoForm, close, m_strGotoPath.GetString());
    return 1;
}

// --- Script --------------------------------------------------------------------------------------------------------

namespace {

using K = ScriptMemberKind;

constexpr ScriptMemberEntry kBtnRteObMembers[] = {
    {"ButtonType", CBtnRteOb::kDispidButtonType, K::Property, VT_I4, {},
     &ScriptMember<CBtnRteOb, &CBtnRteOb::ScriptGetButtonType>,
     &ScriptMember<CBtnRteOb, &CBtnRteOb::ScriptPutButtonType>},
    {"GotoPath", CBtnRteOb::kDispidGotoPath, K::Property, VT_BSTR, {},
     &ScriptMember<CBtnRteOb, &CBtnRteOb::ScriptGetGotoPath>, &ScriptMember<CBtnRteOb, &CBtnRteOb::ScriptPutGotoPath>},
    {"RunClick", CBtnRteOb::kDispidRunClick, K::Method, VT_EMPTY, {},
     &ScriptMember<CBtnRteOb, &CBtnRteOb::ScriptRunClick>, nullptr},
};

} // namespace

const ScriptMemberTable CBtnRteOb::memberTable = {&CBtnCtrlOb::memberTable, kBtnRteObMembers};

HRESULT CBtnRteOb::ScriptGetButtonType(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nButtonType)); }

HRESULT CBtnRteOb::ScriptPutButtonType(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_nButtonType = static_cast<int>(value);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CBtnRteOb::ScriptGetGotoPath(ScriptCall& call) { return call.Return(m_strGotoPath); }

HRESULT CBtnRteOb::ScriptPutGotoPath(ScriptCall& call)
{
    const HRESULT hr = ScriptToString(call.Value(), &m_strGotoPath);
    if (SUCCEEDED(hr))
        OnUpdate(TRUE, FALSE);
    return hr;
}

HRESULT CBtnRteOb::ScriptRunClick(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvAction, nullptr);
    return S_OK;
}
