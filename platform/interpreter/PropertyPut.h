#pragma once
// A property put through a dispatch interface, as a host puts one on an
// object it holds: the value is the one argument, named DISPID_PROPERTYPUT.

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/Variant.h"

// `excep` gets what the member raised.
HRESULT InvokePropertyPut(IScriptObject& object, DISPID id, const VARIANT& value, EXCEPINFO& excep);
