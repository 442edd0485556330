#include "objects/mockup/PatteMaquette.h"

#include "diagram/viewers/ViewerMaquetteMGA.h"

IMPLEMENT_SERIAL(CPatteMaquette, CMessageLink, 0)

namespace {

constexpr int kFirstEndLink = 101;
constexpr int kSecondEndLink = 102;

} // namespace

CPatteMaquette::CPatteMaquette() { m_wTypeCode = kTypeCode; }

CPatteMaquette::~CPatteMaquette() = default;

void CPatteMaquette::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPatteMaquette;
    CMessageLink::Clone(copy, a, b, withIdentity);
}

void CPatteMaquette::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (linkKind == kFirstEndLink)
        SetFirstEnd(object);
    else if (linkKind == kSecondEndLink)
        SetSecondEnd(object);
}

CFigure* CPatteMaquette::CreateViewer() { return new CViewerPatteMaquette; }
