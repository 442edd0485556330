#pragma once
// The "VBScript" engine: ActiveScript.h's interfaces over our own
// interpreter. Create it with CreateScriptEngine("VBScript", &engine).

#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/ScriptInterpreter.h"

// Bounds of the engine's runs (depth, sizes, steps, poll interval);
// E_INVALIDARG for an engine that is not ours.
HRESULT SetScriptEngineLimits(IActiveScript* engine, const ScriptLimits& limits);
