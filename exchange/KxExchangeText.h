#pragma once
// What the two halves of the KX conversions share: the document of a view,
// texts in and out of KX, flags, and the extended attributes of one 4GL choice.

#include "diagram/DiagramState.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

#include <map>

namespace kxexchange {

inline CMessageDoc* DocumentOf(const CDiagramState* state) { return state ? state->GetDiagramDocument() : nullptr; }

// Setter kinds: the program's standard properties, and extended values.
constexpr int kStandard = 1;
constexpr int kExtended = 0;

// KX's texts are Windows-1252 bytes, taken as they are.
inline CString FromKx(const char* text) { return text ? CString::FromAnsi(text) : CString(); }
inline const char* Flag(BOOL on) { return on ? "T" : "F"; }
// A flag read back: "T" in either case.
inline BOOL IsTrue(const CString& text) { return text.GetLength() == 1 && (text[0] == 'T' || text[0] == 't'); }
CString Decimal(unsigned long value);
// The value of a decimal text, 0 when it holds none.
long ToNumber(const CString& text);

// The values of a map keyed "%05u%05u" (4GL choice, key) for one choice, by
// ascending key; choice 0 takes every choice, the later ones winning.
std::map<WORD, CString> ExtendedValues(const CMapStringToOb& map, WORD choice);

// The extended keys of one KX object, by a first-key and a next-key walk that
// stops at -1 (and, whatever KX answers, after every 16-bit key once).
template <class First, class Next, class Value> std::map<WORD, CString> WalkExtended(First first, Next next, Value value)
{
    std::map<WORD, CString> values;
    short key = first();
    for (int steps = 0; key != -1 && steps <= 0xFFFF; ++steps) {
        values[static_cast<WORD>(key)] = FromKx(value(key));
        key = next(key);
    }
    return values;
}

} // namespace kxexchange
