/*
 * Ties the selected choice of a radio group to an integer variable while a form runs. PrepareRun
 * looks the variable up, takes its value into m_nValue and checks the buttons that hold it; later
 * OnRunIdle hands m_nValue to SaveVariableInteger, so the two meet only through that member. The
 * value id names the variable and is what archive, property, copy and script carry from one object
 * to another.
 */
#include "forms/objects/RadioRt.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/objects/CheckRt.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"

IMPLEMENT_SERIAL(CRadioRt, CRadioOb, 0)

// --- Archive -------------------------------------------------------------------------------------------

void CRadioRt::Serialize(CArchive& ar)
{
    CRadioOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_nValue << static_cast<LONG>(m_nValueId);
        return;
    }
    // Value and id follow in the same order in either case, so the answer of Read is not needed.
    tag.Read();
    LONG value = 0, id = 0;
    ar >> value >> id;
    m_nValue = value;
    m_nValueId = id;
}

// --- Properties ------------------------------------------------------------------------------------------

CPropOb* CRadioRt::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CRadioOb::CreateProperty(propertyId, context))
        return made;
    if (propertyId != kIdsPropValueID)
        return nullptr;
    return NewValueIdProperty(propertyId, context);
}

void CRadioRt::GetProperties(CObArray& list, int context)
{
    CRadioOb::GetProperties(list, context);
    if (CPropOb* made = CreateProperty(kIdsPropValueID, context))
        list.Add(made);
}

void CRadioRt::CopyFrom(CHyperBaseOb* source)
{
    CRadioOb::CopyFrom(source);
    const CRadioRt* other = DYNAMIC_DOWNCAST(CRadioRt, source);
    if (!other)
        return;
    // The variable pointer stays behind; the copy looks up its own in PrepareRun.
    m_nValue = other->m_nValue;
    m_nValueId = other->m_nValueId;
}

// --- Run time ------------------------------------------------------------------------------------------------

void CRadioRt::PrepareRun()
{
    CRadioOb::PrepareRun();
    FindValueVariable();
    BOOL enabled = IsEnabledAndShown();
    // An archived value does not outlive this line: without an id or a variable, the run starts
    // with no choice selected.
    m_nValue = kNoValue;
    if (m_nValueId != 0 && m_pVariable) {
        m_nValue = GetVariableInteger(m_pVariable);
        // Both counts bound the loop, as there may be fewer windows than choices. Matching is by
        // value: with choices 1, 2, 2 and the variable at 2, the second and third buttons are both
        // checked.
        for (int i = 0; i < GetChoiceCount() && i < GetChoiceWindowCount(); ++i) {
            IControlPeer* window = GetChoiceWindow(i);
            if (window && m_choices.GetRecord(i)->m_dwValue == static_cast<DWORD>(m_nValue) &&
                window->SendMessage(BM_GETCHECK) == BST_UNCHECKED)
                window->SendMessage(BM_SETCHECK, 1);
        }
        UpdateEnable();
        // With a variable, CanUseGUI alone decides; IsEnabledAndShown counts only for a group
        // without one.
        enabled = m_pVariable->CanUseGUI();
    }
    for (int i = 0; i < GetChoiceWindowCount(); ++i)
        if (IControlPeer* window = GetChoiceWindow(i); window && window->GetSafeHwnd())
            window->EnableWindow(enabled);
    // The buttons are owner-drawn, so their new state shows only once they are painted again.
    RepaintChoices();
}

int CRadioRt::OnRunIdle(IDataExchange* dx)
{
    CRadioOb::OnRunIdle(dx);
    return SaveVariableInteger(dx, GetWindow(), m_pVariable, m_nValue);
}

// --- Script ------------------------------------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry kRadioRtMembers[] = {
    {"ValueID", CRadioRt::kDispidValueID, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CValueIdRt<CRadioOb>, &CValueIdRt<CRadioOb>::ScriptGetValueID>,
     &ScriptMember<CValueIdRt<CRadioOb>, &CValueIdRt<CRadioOb>::ScriptPutValueID>},
};

} // namespace

// Chained to the group's own table, which keeps the inherited members reachable from scripts.
const ScriptMemberTable CRadioRt::memberTable = {&CRadioOb::memberTable, kRadioRtMembers};

