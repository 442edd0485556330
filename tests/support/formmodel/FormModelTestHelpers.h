#pragma once
// Small helpers the form model's tests share, with or without a window:
// archive bytes, script calls on an object, objects and a server that count
// what they are asked, a property's shown text, and an ActiveX object with
// two event bindings.

#include "forms/kit/GenericOcx.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/HyperServer.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/HostObject.h"

#include <functional>
#include <vector>

class CPropOb;

namespace vtest {

// The bytes `write` stores in an archive.
std::vector<BYTE> Written(const std::function<void(CArchive&)>& write);

// The shared Load, answering also how many bytes it left unread.
DWORD LoadLeft(CObject& object, std::vector<BYTE> bytes);

DISPID IdOf(CScriptObjectBase& object, const char* name);

// A get (or a method call) with up to one argument.
HRESULT Get(CScriptObjectBase& object, const char* name, ScriptValue* out, const ScriptValue* arg = nullptr,
            WORD flags = DISPATCH_PROPERTYGET | DISPATCH_METHOD);

// A put of `value`, with up to one argument before it.
HRESULT Put(CScriptObjectBase& object, const char* name, const ScriptValue& value,
            const ScriptValue* arg = nullptr);

BOOL AsBool(const VARIANT& v);

// The text the property list shows for `prop` (which must have one).
CString ValueText(const CPropOb& prop);

// An object that counts the refreshes it is asked for.
class CUpdateCountingOb : public CHyperOb {
public:
    void OnUpdate(BOOL redraw, int modified) override
    {
        (void)redraw, (void)modified;
        ++m_nUpdates;
    }
    int m_nUpdates = 0;
};

// An object that records the run-time commands its hot spots hand it.
class CCommandOb : public CHyperOb {
public:
    int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message) override
    {
        m_calls.push_back({id, x, y, static_cast<int>(message)});
        (void)hotSpot;
        return m_nAnswer;
    }
    struct Call {
        int id, x, y, message;
    };
    std::vector<Call> m_calls;
    int m_nAnswer = 42;
};

// Gives `object` its geometry and puts it at `r`.
void PlaceOb(CHyperOb& object, RECT r);

// A server that counts its lock.
class CLockCountingServer : public CHyperServer {
public:
    void Lock() override { ++m_locks; }
    void Unlock() override { ++m_unlocks; }
    int m_locks = 0;
    int m_unlocks = 0;
};

// The class of an ActiveX control nobody hosts.
constexpr CLSID kUnknownClassId = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}};

// Binds two events of `ocx`: Click (X, Y) to a script, Done to nothing, and
// names its back colour property.
void BindClickAndDone(CGenericOcx& ocx);

} // namespace vtest
