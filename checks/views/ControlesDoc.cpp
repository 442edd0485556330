/*
 * Owns the run shown in a results window and builds the template that joins document, frame and
 * view.
 */
#include "checks/views/ControlesDoc.h"

#include "checks/views/ControlesView.h"
#include "platform/core/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "records/ResultatControle.h"

IMPLEMENT_DYNCREATE(CControlesDoc, CDocument)

CControlesDoc::CControlesDoc() = default;

CControlesDoc::~CControlesDoc() = default;

void CControlesDoc::SetResult(CResultatControle* result)
{
    // Resetting to the pointer already held would delete the run and keep a dangling pointer.
    if (m_pResult.get() != result)
        m_pResult.reset(result);
}

CDocTemplate* CControlesDoc::CreateTemplate()
{
    return new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CControlesDoc), RUNTIME_CLASS(CMDIChildWnd),
                                 RUNTIME_CLASS(CControlesView));
}
