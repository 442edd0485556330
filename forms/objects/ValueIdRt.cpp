#include "forms/objects/ValueIdRt.h"

#include "forms/kit/PropExtended.h"
#include "forms/objects/VariableId.h"
#include "forms/script/HyperServer.h"


template <class Base>
void CValueIdRt<Base>::ResetBindings(BOOL clear)
{
    Base::ResetBindings(clear);
    if (clear)
        m_pVariable = nullptr;
}

template <class Base>
CPropOb* CValueIdRt<Base>::NewValueIdProperty(UINT propertyId, int context)
{
    return new CPropRtDb(m_nValueId, propertyId, context ? this->GetSite() : nullptr, this->HasValue(), kValueTypes);
}

template <class Base>
void CValueIdRt<Base>::FindValueVariable()
{
    m_pVariable = nullptr;
    if (CHyperServer* server = this->GetServer())
        m_pVariable = server->FindVariable(static_cast<WORD>(m_nValueId), this->GetLocalsBase());
}

template <class Base>
HRESULT CValueIdRt<Base>::ScriptGetValueID(ScriptCall& call)
{
    return call.Return(static_cast<LONG>(m_nValueId));
}

template <class Base>
HRESULT CValueIdRt<Base>::ScriptPutValueID(ScriptCall& call)
{
    return PutVariableId(*this, call, m_nValueId);
}

template class CValueIdRt<CCheckOb>;
template class CValueIdRt<CRadioOb>;
