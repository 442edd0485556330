#pragma once
// The structured characteristic values that the consolidation dialog edits
// through dialogs of their own: the history ("NON", or "n/unit"), the coded
// values ("(code:label,...)") and the data type ("TYPE" or "TYPE[n]"). The
// values come from model files and from the user, so every reader takes any
// text; each writer gives the text the model objects read back.

#include "foundation/HistoryValue.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

// --- History ------------------------------------------------------------------------------
// ReadHistoryValue and WriteHistoryValue (foundation/HistoryValue.h): the
// model objects read the same text.

// --- Coded values -------------------------------------------------------------------------

// The text without its first and last characters, split at every "," and
// each part at its first ":" into code and label (no ":": no label). Each
// pair is appended to `values` as a new CValeurCodee, the caller's to
// delete. An empty value gives none.
void ReadCodedValues(const CString& value, CObArray& values);
// "(" then each CValeurCodee's code, with ":" and its label when it has one,
// "," between them, then ")"; empty for none.
CString WriteCodedValues(const CObArray& values);

// --- Data type ----------------------------------------------------------------------------

// What the data type menu edits: the index of one of the 23 type codes
// (365 to 387, string kIdsFirstShortType + index) or 388 for a type given by
// name, that name, and the occurrence count of a multi-valued type.
struct CDataTypeState {
    int index = 365;
    CString freeName;
    int occurrences = 0;
    int multiValued = FALSE;
};

// The type text is the part before "[" (when there is one, the text after
// it without its last character is the occurrence count, and the type is
// multi-valued); the index is the type code's equal to it exactly, else 388
// with the text as the free name. Without "[", the count and the
// multi-valued flag are left as they were: the dialog remembers them.
void ReadDataTypeValue(const CString& value, CDataTypeState& state);
// The type code of the index, or the free name for 388 (and for an index
// outside the codes), then "[%d]" of the count when multi-valued.
CString WriteDataTypeValue(const CDataTypeState& state);
// Chooses type code k (0 to 22) of the menu; FALSE, changing nothing, for
// any other k.
BOOL ChooseDataType(CDataTypeState& state, int k);

// --- Yes/no -------------------------------------------------------------------------------

// "NON" for "OUI" (letters' case aside), "OUI" for anything else.
CString ToggledYesNo(const CString& value);
