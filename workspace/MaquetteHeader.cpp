/*
 * Detaches the header from its mock-up document when destroyed, if a host exists.
 */
#include "workspace/MaquetteHeader.h"

#include "objects/mockup/MockupHost.h"

IMPLEMENT_SERIAL(CMaquetteHeader, CObject, 0)

CMaquetteHeader::~CMaquetteHeader()
{
    if (m_pDocument)
        if (CMockupHost* host = GetMockupHost())
            host->AttachHeader(m_pDocument, nullptr);
}
