#pragma once
// The readable listing of a DBMS driver that the driver editor exports:
// every setting with its label, then the text of every section that has
// one, block by block in the order of the editor's pages. Nothing reads it
// back. Windows-1252 text with CR LF line ends.

#include "platform/core/String.h"

#include <vector>

class CDriverSGBD;
class CTime;

// A kind of DBMS a driver may declare, with the text it is shown under
// (a program string, or a base-library text where `dll`).
struct DbmsKind {
    SHORT code;
    UINT textId;
    bool dll;
};
// In the order the driver editor offers them.
const std::vector<DbmsKind>& DbmsKinds();
// The text of a kind: the table's, else the program string that follows
// "Reverse non disponible" by the code (empty when there is none).
CString DbmsKindName(SHORT code);

// The texts of a trigger code item's scope (1 to 3) and condition (0 to 12); empty otherwise.
CString CodeItemScopeText(WORD scope);
CString CodeItemConditionText(WORD condition);

// A driver's date as the editor and the listing show it: "%d/%d/%d", day, month, year.
CString DriverDateText(const CTime& time);
// A one-character field as text: empty for 0.
CString DriverCharacterText(BYTE character);

// The whole listing of `driver`.
CString FormatDriverListing(const CDriverSGBD& driver);
// Writes the listing to `path` whole (a file already there is replaced
// only once the new one is complete); a failure is reported and gives FALSE.
BOOL WriteDriverListing(const CDriverSGBD& driver, const CString& path);
