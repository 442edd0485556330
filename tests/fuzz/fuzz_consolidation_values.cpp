// Feeds arbitrary bytes to the readers of the structured values that the
// consolidation dialog edits: the history, the coded values and the data
// type. Nothing may crash, and what a writer gives back must read back to
// the same value.

#include "checks/ConsolidationValues.h"
#include "objects/conceptual/StateTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void DeleteAll(CObArray& values)
{
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        delete values[i];
    values.RemoveAll();
}

void CheckHistory(const CString& value)
{
    const CHistoryValue read = ReadHistoryValue(value);
    if (read.count < 0 || read.unit < 0 || read.unit > 3)
        std::abort();
    const CHistoryValue again = ReadHistoryValue(WriteHistoryValue(read));
    if (again.on != read.on || again.count != read.count || again.unit != read.unit)
        std::abort();
}

void CheckCodedValues(const CString& value)
{
    CObArray values;
    ReadCodedValues(value, values);
    const CString written = WriteCodedValues(values);
    CObArray again;
    ReadCodedValues(written, again);
    // Written once, the text stands: reading and writing it gives it back.
    const BOOL same = WriteCodedValues(again) == written;
    DeleteAll(values);
    DeleteAll(again);
    if (!same)
        std::abort();
}

void CheckDataType(const CString& value)
{
    CDataTypeState read;
    ReadDataTypeValue(value, read);
    if (read.index < 365 || read.index > 388 || read.occurrences < 0)
        std::abort();
    CDataTypeState again;
    ReadDataTypeValue(WriteDataTypeValue(read), again);
    if (again.index != read.index || again.freeName != read.freeName || again.multiValued != read.multiValued ||
        again.occurrences != read.occurrences)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString value(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CheckHistory(value);
    CheckCodedValues(value);
    CheckDataType(value);
    ToggledYesNo(value);
    return 0;
}
