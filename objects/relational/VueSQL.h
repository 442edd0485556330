#pragma once
// CVueSQL: the SQL view of a relational model — a table whose attributes are
// the view's columns, built on source tables and views, with join and
// selection conditions, and its SQL text (generated or the user's).
//
// PENDING: outline — the rest of the SQL view class and its conditions.

#include "objects/relational/Table.h"

class CVueSQL : public CTable {
    DECLARE_SERIAL(CVueSQL)
public:
    static constexpr WORD kViewTypeCode = 36;

    CVueSQL();

    // Run when an attribute of a table the view uses is deleted: the views
    // built on this one first, then the columns, joins and selections that
    // use the attribute go.
    void DropAttribute(CAttribut* attribute);
};
