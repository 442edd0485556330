#pragma once
// Setting a bound control's variable id from a script: the member takes the
// new id and the run is prepared again, the view busy meanwhile (its busy
// state is given back after).

#include "forms/kit/HyperCtrl.h"

HRESULT PutVariableId(CHyperCtrl& object, ScriptCall& call, int& member);
