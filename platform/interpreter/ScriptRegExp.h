#pragma once
// Regular expressions as script objects, as the language has them:
// `Set re = New RegExp`, its Pattern, IgnoreCase, Global and Multiline,
// Test(s), Replace(s, replacement) and Execute(s), which gives a Matches
// collection of Match objects (Value, FirstIndex, Length, SubMatches).
// Matches and SubMatches have Count and Item (their default member) and
// offer their items to For Each.
//
// The pattern is the language's (ECMAScript-like): it is translated into
// PCRE2's syntax, which matches it. Texts are the program's
// Windows-1252 bytes, one character each; they are matched as the
// characters they stand for (so IgnoreCase folds é and É), and indexes and
// lengths count characters as Len and Mid do. A pattern the language
// refuses is refused when it is first used: 5017 "Syntax error in regular
// expression", 5018 an unexpected quantifier, 5019 and 5020 a missing ']'
// or ')', 5021 a range out of order.
//
// Bounds keep a hostile pattern from hanging or exhausting the program:
// the backtracking at one start position (steps, depth, memory), the work
// of one call over all its start positions, and the work of all the calls
// an interpreter's expressions make. Reaching one is run-time error 28
// ("Out of stack space"); a collection larger than an array may be is 7.

#include "platform/interpreter/HostObject.h"

#include <cstdint>
#include <memory>

struct ScriptRegExpLimits {
    // Backtracking steps at one start position (PCRE2's match limit).
    std::uint32_t matchLimit = 10'000'000;
    // Backtracking points held at once at one start position (its depth limit).
    std::uint32_t depthLimit = 1'000'000;
    // Memory those points may take, in KiB (its heap limit).
    std::uint32_t heapLimitKiB = 64 * 1024;
    // Pattern items tried by one Test, Execute or Replace over all its
    // start positions: a second or two of matching.
    std::uint64_t callWork = 50'000'000;
    // Items tried by all the calls of one interpreter's expressions; 0: no bound.
    std::uint64_t totalWork = 0;
};

// What the regular expressions one interpreter makes share: their bounds
// (which the interpreter keeps up to date) and the work done so far.
struct ScriptRegExpBudget {
    ScriptRegExpLimits limits;
    std::uint64_t used = 0;
};

// A new RegExp object (empty pattern, every flag off), with one reference,
// the caller's. `budget` null: the default bounds, counted by the object alone.
IScriptObject* CreateScriptRegExp(std::shared_ptr<ScriptRegExpBudget> budget);
