#pragma once
// The history of an entity, a relationship or a data item as one text: "NON"
// when it keeps no history, else the number of values kept, "/" and the
// dating unit ("12/Mois+Année"), as the characteristic lists and the
// consolidation show and write it. Read from model files and from the user,
// so any text reads.

#include "platform/core/String.h"

// Whether the history is on, how many values it keeps and its unit, 0 to 3
// (strings 47013 "Année" to 47016 "Date+Heure").
struct CHistoryValue {
    BOOL on = FALSE;
    LONG count = 0;
    int unit = 0;
};

// On when the text starts with a digit: the number before the first "/",
// and the unit whose text (letters' case aside) follows it, 0 when none
// does. Off otherwise, with count and unit 0.
CHistoryValue ReadHistoryValue(const CString& value);
// "%u/" of the count and the unit's text as the string table has it; "NON"
// (the string table's) when off.
CString WriteHistoryValue(const CHistoryValue& history);

// The history characteristic set from its text: "OUI" (letters' case aside)
// turns it on and a whole history sets all three; anything else turns it off.
void SetHistoryFromText(const CString& text, BOOL& on, WORD& valuesKept, WORD& datation);
