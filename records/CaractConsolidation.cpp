/*
 * Gives the records run-time creation and two constructors, and frees a list of them in two
 * stages, since emptying a CObList drops its nodes but not the objects they point to.
 */
#include "records/CaractConsolidation.h"

#include "platform/core/Collections.h"

IMPLEMENT_DYNCREATE(CCaractConsolidation, CObject)

CCaractConsolidation::CCaractConsolidation(short code, short kind) : m_nCode(code), m_nKind(kind) {}

CCaractConsolidation::CCaractConsolidation(short code, short kind, const CString& value, CMessageObject* object)
    : m_nCode(code), m_nKind(kind), m_strValue(value), m_pObject(object)
{
}

void DeleteConsolidationList(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}
