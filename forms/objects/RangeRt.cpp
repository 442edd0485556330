/*
 * Carries the value variable and the two bounds of a range control through archive, copy and run.
 * AttachBounds finds the variable and attaches the bounds, and ResetBindings with `clear` set
 * undoes both. In between, a script that changes the value id has the run prepared again. The
 * bodies are compiled here for the two bases named at the end.
 */
#include "forms/objects/RangeRt.h"

#include "forms/kit/HotSpot.h"
#include "forms/script/HyperServer.h"
#include "forms/script/HyperVBPSOb.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"

#include <utility>

template <class Base>
CRangeRt<Base>::CRangeRt(VARTYPE boundType)
    : m_vtBound(boundType)
{
    // The starting texts are the same whatever `boundType` is, so an integer control also begins
    // with "100.0".
    m_bvMinimumEq.SetValue(CBoundValue::kConstant, "0.0");
    m_bvMaximumEq.SetValue(CBoundValue::kConstant, "100.0");
}

template <class Base>
void CRangeRt<Base>::SerializeBounds(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nHelpButton) << static_cast<LONG>(m_nValueID);
    } else {
        // Read in the order written above; the bounds follow in both directions, so one pair of
        // calls serves storing and loading.
        LONG help = 0, valueId = 0;
        ar >> help >> valueId;
        m_nHelpButton = help;
        m_nValueID = valueId;
    }
    m_bvMinimumEq.Serialize(ar);
    m_bvMaximumEq.Serialize(ar);
}

template <class Base>
void CRangeRt<Base>::CopyBoundsFrom(const CRangeRt& other)
{
    // The range members belong to a base that depends on the template argument, so they are found
    // only through `this`.
    this->m_nMinimum = other.m_nMinimum;
    this->m_nMaximum = other.m_nMaximum;
    this->m_nValue = other.m_nValue;
    m_nHelpButton = other.m_nHelpButton;
    m_nValueID = other.m_nValueID;
    m_bvMinimumEq = other.m_bvMinimumEq;
    m_bvMaximumEq = other.m_bvMaximumEq;
}

template <class Base>
CHyperServer* CRangeRt<Base>::AttachBounds()
{
    CHyperServer* server = this->GetServer();
    // Without a server the pointer keeps what it held, yet the bounds are still attached.
    if (server)
        m_pValueVar = server->FindVariable(static_cast<WORD>(m_nValueID), this->GetLocalsBase());
    m_bvMinimumEq.Attach(this, kIdsPropMinimumEq);
    m_bvMaximumEq.Attach(this, kIdsPropMaximumEq);
    return server;
}

template <class Base>
void CRangeRt<Base>::ResetBindings(BOOL clear)
{
    Base::ResetBindings(clear);
    if (!clear)
        return;
    // Only forgotten, not deleted, as the variable is not owned. The pointer must not be used
    // again until AttachBounds has run.
    m_pValueVar = nullptr;
    m_bvMinimumEq.Detach();
    m_bvMaximumEq.Detach();
}

template <class Base>
void CRangeRt<Base>::GetEventTable(CHyperRecordArray& records)
{
    Base::GetEventTable(records);
    // Each record points at this object's own binding and uses the same id the binding is attached
    // under.
    for (auto [binding, id] : {std::pair{&m_bvMinimumEq, kIdsPropMinimumEq}, std::pair{&m_bvMaximumEq, kIdsPropMaximumEq}}) {
        auto* record = new HyperEventRecord;
        record->value = binding;
        record->eventNameId = id;
        record->returnType = m_vtBound;
        records.AddRecord(record);
    }
}

template <class Base>
void CRangeRt<Base>::BuildHotSpots()
{
    this->ResetHelpHotSpot(m_nHelpButton);
    Base::BuildHotSpots();
}

template <class Base>
int CRangeRt<Base>::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)hotSpot, (void)x, (void)y;
    return this->OpenValueHelp(id, message, m_nValueID);
}

template <class Base>
HRESULT CRangeRt<Base>::ScriptGetValueID(ScriptCall& call)
{
    return call.Return(static_cast<LONG>(m_nValueID));
}

template <class Base>
HRESULT CRangeRt<Base>::ScriptPutValueID(ScriptCall& call)
{
    LONG id = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &id);
    if (FAILED(hr))
        return hr;
    // The id is stored before PrepareRun, which has to see the new one. The site is fetched once,
    // so busy is set and cleared on the same view; without a site the run is prepared all the
    // same.
    m_nValueID = id;
    CFormSite* site = this->GetSite();
    if (site)
        site->Running().SetBusy(1);
    this->PrepareRun();
    if (site)
        site->Running().SetBusy(0);
    return S_OK;
}

// A further base needs its line here and an `extern template` in the header, or its methods will
// not link.
template class CRangeRt<CSliderOb>;
template class CRangeRt<CSpinnerOb>;
