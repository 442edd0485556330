#include "forms/objects/VariableId.h"

#include "forms/script/FormSite.h"

#include "platform/interpreter/ValueOps.h"

HRESULT PutVariableId(CHyperCtrl& object, ScriptCall& call, int& member)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    member = static_cast<int>(value);
    CFormSite* site = object.GetSite();
    const int busy = site ? site->Running().SetBusy(TRUE) : 0;
    object.PrepareRun();
    if (site)
        site->Running().SetBusy(busy);
    return S_OK;
}
