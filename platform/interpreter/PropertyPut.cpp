/*
 * Builds a ScriptValue from the const value, since `rgvarg` points at a writable VARIANT, and
 * hands back Invoke's status unchanged.
 */
#include "platform/interpreter/PropertyPut.h"

HRESULT InvokePropertyPut(IScriptObject& object, DISPID id, const VARIANT& value, EXCEPINFO& excep)
{
    ScriptValue argument(value);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.rgvarg = &argument;
    params.rgdispidNamedArgs = &named;
    params.cArgs = 1;
    params.cNamedArgs = 1;
    return object.Invoke(id, DISPATCH_PROPERTYPUT, params, nullptr, &excep);
}
