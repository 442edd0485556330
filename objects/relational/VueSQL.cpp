#include "objects/relational/VueSQL.h"

IMPLEMENT_SERIAL(CVueSQL, CTable, 0)

CVueSQL::CVueSQL()
{
    m_wTypeCode = kViewTypeCode;
}

void CVueSQL::DropAttribute(CAttribut* attribute)
{
    // PENDING: outline — filled in with the SQL view class.
    (void)attribute;
}
