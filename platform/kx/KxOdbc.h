#pragma once
// What the ODBC reverse (VRKXStartODBCReverse) makes of the types a driver's
// catalogue answers: a type name (the DBMS's own: "int4", "bpchar",
// "numeric(12,2)") and the ODBC type code of the column.

#include "platform/core/String.h"

namespace kx {

// The type text to map through the interface driver's reverse type list:
// the driver's name when the list knows it, else the standard name of the
// same type the list knows ("int4" is INTEGER, "float8" DOUBLE PRECISION),
// else the driver's name (which maps to the free type); with the ODBC type
// the column really has (a DBMS's short name decides over the code).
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
