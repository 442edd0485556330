#include "forms/objects/VariableId.h"

#include "forms/views/HyperRunView.h"

#include "platform/interpreter/ValueOps.h"

HRESULT PutVariableId(CHyperCtrl& object, ScriptCall& call, int& member)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    member = static_cast<int>(value);
    CHyperRunView* view = object.GetView();
    const int busy = view ? view->SetBusy(TRUE) : 0;
    object.PrepareRun();
    if (view)
        view->SetBusy(busy);
    return S_OK;
}
