/*
 * Converts between the text of a characteristic and the form its dialog edits, for coded values
 * and data types, and flips yes/no texts. The readers report no error: text that does not fit
 * still gives a result.
 */
#include "checks/ConsolidationValues.h"

#include "objects/conceptual/StateTypes.h"
#include "platform/core/DataTypes.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <climits>

namespace {

BOOL IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading digits as a number, held to what 32 bits keep.
LONG LeadingNumber(const CString& text)
{
    // The limit is tested after each digit, so the 64-bit number cannot overflow however long the
    // text is. "12ab" gives 12, "ab" gives 0 and "2147483648" gives INT_MAX.
    long long number = 0;
    for (int i = 0; i < text.GetLength() && IsDigit(text[i]); ++i)
        if ((number = number * 10 + (text[i] - '0')) > INT_MAX)
            return INT_MAX;
    return static_cast<LONG>(number);
}

// Relies on the type codes being consecutive in the string table, in index order.
CString TypeCode(int index) { return AfxLoadString(kIdsFirstShortType + static_cast<UINT>(index)); }

BOOL IsTypeCodeIndex(int index)
{
    return index >= static_cast<int>(kDataTypeCharacter) && index <= static_cast<int>(kDataTypeSound);
}

} // namespace

// --- Coded values -------------------------------------------------------------------------

void ReadCodedValues(const CString& value, CObArray& values)
{
    if (value.IsEmpty())
        return;
    const CString inner = value.Mid(1, value.GetLength() - 2);
    // The bound is inclusive so that an empty last part still counts: "(A:Man,B)" gives A with
    // label Man and B without label, "(A,)" gives A and an empty pair, "()" one empty pair.
    for (int start = 0; start <= inner.GetLength();) {
        int end = inner.Find(',', start);
        if (end < 0)
            end = inner.GetLength();
        const CString part = inner.Mid(start, end - start);
        const int colon = part.Find(':');
        values.Add(colon < 0 ? new CValeurCodee(part, CString())
                             : new CValeurCodee(part.Left(colon), part.Mid(colon + 1)));
        start = end + 1;
    }
}

CString WriteCodedValues(const CObArray& values)
{
    // "()" would be read back as one empty pair, so no values must give an empty text.
    if (values.GetSize() == 0)
        return CString();
    CString text = "(";
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        const auto* coded = static_cast<const CValeurCodee*>(values[i]);
        if (i > 0)
            text += ",";
        text += coded->GetValue();
        if (!coded->GetMeaning().IsEmpty())
            text += ":" + coded->GetMeaning();
    }
    return text + ")";
}

// --- Data type ----------------------------------------------------------------------------

void ReadDataTypeValue(const CString& value, CDataTypeState& state)
{
    CString type = value;
    // For "A[12]" the bracket is at 1: the type is "A" and Mid(2, 2) gives the count "12".
    if (const int bracket = value.Find('['); bracket >= 0) {
        type = value.Left(bracket);
        // After the "[", without the closing character.
        const CString count = value.Mid(bracket + 1, value.GetLength() - bracket - 2);
        state.occurrences = LeadingNumber(count);
        state.multiValued = TRUE;
    }
    // Starts as a free name; an exact, case-sensitive match with a type code then replaces the
    // index and empties the name.
    state.index = static_cast<int>(kDataTypeOther);
    state.freeName = type;
    for (int index = static_cast<int>(kDataTypeCharacter); index <= static_cast<int>(kDataTypeSound); ++index)
        if (type == TypeCode(index)) {
            state.index = index;
            state.freeName.Empty();
            break;
        }
}

CString WriteDataTypeValue(const CDataTypeState& state)
{
    CString text = IsTypeCodeIndex(state.index) ? TypeCode(state.index) : state.freeName;
    if (state.multiValued) {
        CString count;
        count.Format("[%d]", state.occurrences);
        text += count;
    }
    return text;
}

// The free name is left alone, as WriteDataTypeValue ignores it once the index is a type code's.
BOOL ChooseDataType(CDataTypeState& state, int k)
{
    const int index = static_cast<int>(kDataTypeCharacter) + k;
    if (k < 0 || !IsTypeCodeIndex(index))
        return FALSE;
    state.index = index;
    return TRUE;
}

// --- Yes/no -------------------------------------------------------------------------------

CString ToggledYesNo(const CString& value)
{
    // An empty or unknown text is not "yes", so it becomes "yes".
    return AfxLoadString(value.CompareNoCase(AfxLoadString(kIdsYes)) == 0 ? kIdsNo : kIdsYes);
}
