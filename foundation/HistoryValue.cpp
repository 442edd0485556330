/*
 * Turns the history setting of a model element into its one-line text and back. Reading accepts
 * any text: one that does not begin with a digit gives a history that is off. Both directions take
 * the unit texts from the string table.
 */
#include "foundation/HistoryValue.h"

#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kHistoryUnits = 4;

// Unit 0 to 3: string-table texts 47013 "Année" to 47016 "Date+Heure".
CString HistoryUnit(int unit) { return AfxLoadString(47013 + static_cast<UINT>(unit)); }

BOOL IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

CHistoryValue ReadHistoryValue(const CString& value)
{
    CHistoryValue history;
    if (value.IsEmpty() || !IsDigit(value[0]))
        return history;
    history.on = TRUE;
    long long count = 0;
    // The loop stops once the total passes INT_MAX, so the 64-bit sum cannot overflow:
    // "99999999999" stops at 9999999999 and is then clamped to 2147483647.
    for (int i = 0; i < value.GetLength() && IsDigit(value[i]) && count <= INT_MAX; ++i)
        count = count * 10 + (value[i] - '0');
    history.count = static_cast<LONG>(std::min<long long>(count, INT_MAX));
    const int slash = value.Find('/');
    if (slash < 0)
        return history;
    const CString unit = value.Mid(slash + 1);
    for (int i = 0; i < kHistoryUnits; ++i)
        if (unit.CompareNoCase(HistoryUnit(i)) == 0) {
            history.unit = i;
            break;
        }
    return history;
}

CString WriteHistoryValue(const CHistoryValue& history)
{
    if (!history.on)
        return AfxLoadString(kIdsNo);
    // A unit outside 0 to 3 is written as unit 0.
    const int unit = history.unit >= 0 && history.unit < kHistoryUnits ? history.unit : 0;
    CString text;
    text.Format("%u/", static_cast<unsigned>(history.count));
    return text + HistoryUnit(unit);
}

void SetHistoryFromText(const CString& text, BOOL& on, WORD& valuesKept, WORD& datation)
{
    const CHistoryValue history = ReadHistoryValue(text);
    // "OUI" carries no count, so it switches the history on and leaves valuesKept and datation as
    // they were.
    on = history.on || text.CompareNoCase(AfxLoadString(kIdsYes)) == 0;
    if (!history.on)
        return;
    // Kept values are stored in 16 bits.
    valuesKept = static_cast<WORD>(std::min<LONG>(history.count, 0xFFFF));
    datation = static_cast<WORD>(history.unit);
}
