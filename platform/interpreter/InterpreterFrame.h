#pragma once
// The interpreter's frames and resolved names, shared by the walk of the
// syntax tree and the compiled expressions.

#include "platform/interpreter/ScriptInterpreter.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

struct ScriptInterpreter::Frame {
    const ScriptProcedure* proc = nullptr; // null: module code
    int chunk = 0;
    std::vector<ScriptValue> own;
    std::vector<VARIANT*> slots;
    std::vector<char> created; // implicit slots given a value
    std::vector<ScriptObjectPtr> withObjects; // open With blocks' objects, innermost last; null: no object
    ScriptInstance* me = nullptr; // a class's procedure: its instance, held by the caller
    bool resumeNext = false;
    // Variables Execute makes in a running procedure, by upper-cased name.
    std::deque<ScriptValue> extra;
    std::unordered_map<std::string, VARIANT*> extraIndex;

    void Init(const ScriptProcedure* p)
    {
        proc = p;
        size_t n = p ? p->slotNames.size() : 0;
        own.resize(n);
        slots.resize(n);
        for (size_t i = 0; i < n; ++i)
            slots[i] = &own[i];
        created.assign(p ? n - static_cast<size_t>(p->declaredSlots) : 0, 0);
    }
};

struct ScriptInterpreter::NamedItem {
    CString name;
    std::string key;
    DWORD flags = 0;
    bool fetched = false;
    ScriptObjectPtr object;
};

struct ScriptInterpreter::Resolved {
    // Method: a procedure or property of the running instance's class (dispid).
    enum Kind : std::uint8_t { None, Var, Proc, Object, GlobalMember, Builtin, Err, Me, Method } kind = None;
    VARIANT* var = nullptr;
    int index = 0;
    DISPID dispid = 0;
};


// An element stored this heavy makes the whole array weighed against the
// size bound; lighter ones only count towards the run's total.
constexpr std::uint64_t kWeighArrayFrom = 4096;

// An entry of the compiled expressions' stack: a value of its own, or a
// variable or literal read in place (`in`), never a reference.
struct ScriptInterpreter::CodeSlot {
    const VARIANT* in = nullptr;
    VARIANT own;
    const VARIANT& Value() const { return in ? *in : own; }
};

inline VARIANT* ScriptInterpreter::Variable(ScriptNameExpr& n)
{
    if (n.bind == ScriptNameBind::Local)
        return m_frame->slots[static_cast<size_t>(n.slot)];
    if (n.bind == ScriptNameBind::Global)
        return &m_globals[static_cast<size_t>(n.slot)];
    return VariableOf(n);
}

// Lets go of the compiled expressions' stack entries from `base` up; most
// often there is one, its value taken or a number.
inline void ScriptInterpreter::ReleaseCode(size_t base)
{
    if (m_codeTop == base)
        return;
    CodeSlot& last = m_codeStack[base];
    // A number, a date, a Boolean or an error code owns nothing.
    if (m_codeTop == base + 1 && (last.own.vt < VT_BSTR || last.own.vt == VT_BOOL || last.own.vt == VT_ERROR)) {
        last.in = nullptr;
        last.own.vt = VT_EMPTY;
        m_codeTop = base;
        if (m_frozenTo > base)
            m_frozenTo = base;
        return;
    }
    ReleaseCodeFrom(base);
}
