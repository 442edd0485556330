/*
 * Gives the logical model's mock-up object what sets it apart from CMaquetteObject: copies of its
 * own class, the form's controls as documentation records, and no link ever found.
 */
#include "objects/mockup/MaquetteMLR.h"

IMPLEMENT_SERIAL(CMaquetteMLR, CMaquetteObject, 0)

namespace {

constexpr int kLegacyMockupLink = 102;

} // namespace

CMaquetteMLR::CMaquetteMLR() : CMaquetteObject(kDefaultDetailKind) {}

CMaquetteMLR::CMaquetteMLR(const CString& name) : CMaquetteMLR() { m_strName = name; }

CMaquetteMLR::~CMaquetteMLR() = default;

void CMaquetteMLR::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A copy is created only when the caller brings none; the base then fills whichever object is
    // there.
    if (!*copy)
        *copy = new CMaquetteMLR;
    CMaquetteObject::Clone(copy, a, b, withIdentity);
}

int CMaquetteMLR::EnumerateForEdition(int kind, int& position, CObject* query)
{
    // Here position is not a cursor: it carries the holder tab control, cut to 16 bits, so -1
    // arrives as 65535.
    mockupobject::EnumerateControls(m_strName, kind, static_cast<WORD>(position), query);
    return 0;
}

void CMaquetteMLR::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString&)
{
    if (linkKind == kLegacyMockupLink)
        InsertReference(position, object, side);
}

void CMaquetteMLR::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
}

BOOL CMaquetteMLR::FindLinkWith(CMethodObject*, CMessageObject** link)
{
    if (link)
        *link = nullptr;
    return FALSE;
}
