#pragma once
// One record of a record file as the record reader hands it to the program's
// callback. Both sides are this program's, so the texts are native pointers;
// the field order is the reader's. Texts are zero-terminated Windows-1252
// bytes, null where the kind uses no text; they live for one callback.

#include "platform/core/Types.h"

#include <cstdint>

struct ImportRecord {
    // 1 object, 2 object characteristic, 3 an existing object filed under
    // an id, 4 link, 5 link characteristic, 6 link check, 12 reset.
    WORD kind = 0;
    // The import run the record belongs to.
    WORD context = 0;
    // 1: object type; 2, 5: owner id; 4: link kind.
    WORD code = 0;
    // 2, 5: characteristic code; 4: type of the first object.
    WORD code2 = 0;
    // 1: object name; 2, 5: characteristic text; 4: first object's name.
    const char* text1 = nullptr;
    // 4: type of the second object.
    WORD code3 = 0;
    WORD reserved = 0;
    // 4: second object's name.
    const char* text2 = nullptr;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    // 4: link text.
    const char* text3 = nullptr;
};

// The program's answer to one record: the id of an object or link, else 0.
using ImportRecordFunction = WORD (*)(ImportRecord* record);
