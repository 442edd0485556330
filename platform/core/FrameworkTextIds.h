#pragma once
// Ids of the framework's own prompts in the program's string table
// (resources/strings), named once for the layers that show them.

#include "platform/core/Types.h"

enum : UINT {
    AFX_IDP_PARSE_INT = 61700,
    AFX_IDP_PARSE_REAL = 61701,
    AFX_IDP_PARSE_INT_RANGE = 61702,
    AFX_IDP_PARSE_STRING_SIZE = 61703,
    AFX_IDP_FAILED_TO_OPEN_DOC = 61704,
    AFX_IDP_FAILED_TO_SAVE_DOC = 61705,
    // The save question asked before a modified document closes.
    AFX_IDP_ASK_TO_SAVE = 61706,
    AFX_IDP_FAILED_TO_PRINT = 61707,
    // The settings registry's report of a settings file it could not write.
    AFX_IDP_SETTINGS_NOT_SAVED = 61712,
    // An integer outside its range ("%1" the minimum, "%2" the maximum).
    AFX_IDP_PARSE_LONG_RANGE = 61714,
    // A number outside its range ("%1" the minimum, "%2" the maximum).
    AFX_IDP_PARSE_REAL_RANGE = 61715,
    // The caption of a property sheet's help button, "Aide".
    AFX_IDS_HELP_CAPTION = 61963,
};
