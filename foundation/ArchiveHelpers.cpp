/*
 * Frames object lists in the model archive so that writer and reader clear the object table at the
 * same points, and turns stored seconds into a time.
 */
#include "foundation/ArchiveHelpers.h"

#include "platform/core/Collections.h"

void ResetArchiveObjectTable(CArchive& ar) { ar.ResetObjectTable(); }

CTime ReadStoredTime(CArchive& ar)
{
    LONG value = 0;
    ar >> value;
    // Zero is a valid stored time, the start of the count; only values below it are replaced.
    return value < 0 ? CTime::GetCurrentTime() : CTime(value);
}

void SerializeObListCount16(CObList& list, CArchive& ar, const CRuntimeClass* expected)
{
    // The first block holds 999 objects, every further block 1000.
    auto resetAfter = [](DWORD written) { return written % 1000 == 999; };

    ResetArchiveObjectTable(ar);
    if (ar.IsStoring()) {
        const auto count = static_cast<DWORD>(list.GetCount());
        // The test comes before the cast to a word, which would turn 65536 into 0.
        if (count > 0xFFFF)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        ar << static_cast<WORD>(count);
        DWORD written = 0;
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            ar.WriteObject(list.GetNext(pos));
            ++written;
            // A list of exactly 999 objects is not reset here: the final reset after the loop
            // already does it.
            if (resetAfter(written) && written < count)
                ResetArchiveObjectTable(ar);
        }
    } else {
        WORD count;
        ar >> count;
        ar.CheckCount(count, 2);
        for (DWORD read = 1; read <= count; ++read) {
            list.AddTail(ar.ReadObject(expected));
            if (resetAfter(read) && read < count)
                ResetArchiveObjectTable(ar);
        }
    }
    ResetArchiveObjectTable(ar);
}
