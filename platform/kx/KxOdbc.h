#pragma once
// What the ODBC reverse (VRKXStartODBCReverse) makes of the types a driver's
// catalogue answers: a type name (the DBMS's own: "int4", "bpchar",
// "numeric(12,2)") and the ODBC type code of the column.

#include "platform/core/String.h"

namespace kx {

// The type text to map through the interface driver's reverse type list:
// the driver's name when the list knows it; for a DBMS's short name of a
// standard type ("int4", "float8", "timestamptz") the standard name the list
// knows, else the standard name itself (the free type, as a script writing
// it reads); for another name the standard name of the catalogue's ODBC
// type that the list knows, else the driver's name (the free type). With
// the ODBC type the column really has (a short name decides over the code).
struct CatalogueType {
    CString text;
    int sqlType = 0;
};
CatalogueType CatalogueTypeOf(const CString& typeName, int sqlType);
// Whether the catalogue's column size is the column's length (characters,
// binary and exact numbers), and its digits the decimals (exact numbers).
bool TakesLength(int sqlType);
bool TakesDecimals(int sqlType);

} // namespace kx
