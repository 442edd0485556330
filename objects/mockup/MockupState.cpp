/*
 * Links a mock-up document and its workspace header both ways, and copies source model, sub-model
 * and form identifier into the header.
 */
#include "objects/mockup/MockupState.h"

#include "objects/mockup/MaquetteHeader.h"

#include "platform/core/Document.h"

CMockupState::~CMockupState()
{
    // A header that meanwhile points to another document keeps that link.
    if (m_pHeader && m_pHeader->m_pDocument == &m_document)
        m_pHeader->m_pDocument = nullptr;
}

void CMockupState::SetHeader(CMaquetteHeader* header)
{
    // Setting the same header again copies nothing; InformHeader passes on later changes.
    if (m_pHeader == header)
        return;
    if (m_pHeader && m_pHeader->m_pDocument == &m_document)
        m_pHeader->m_pDocument = nullptr;
    m_pHeader = header;
    if (!header)
        return;
    header->m_pDocument = &m_document;
    header->m_strSourceModelPath = m_part.m_strSourceModelPath;
    header->m_strSourceObjectName = m_part.m_strSourceObjectName;
    header->m_strIdentifier = m_part.m_strFormIdentifier;
}

// The form identifier is not passed on here, only when the header is linked.
void CMockupState::InformHeader()
{
    if (!m_pHeader)
        return;
    m_pHeader->m_strSourceModelPath = m_part.m_strSourceModelPath;
    m_pHeader->m_strSourceObjectName = m_part.m_strSourceObjectName;
}

CString CMockupState::GetPathOrTitle() const
{
    return m_document.GetPathName().IsEmpty() ? m_document.GetTitle() : m_document.GetPathName();
}

// A null document gives null, as dynamic_cast does.
CMockupState* MockupStateOf(CDocument* doc) { return dynamic_cast<CMockupState*>(doc); }

const CMockupState* MockupStateOf(const CDocument* doc) { return dynamic_cast<const CMockupState*>(doc); }
