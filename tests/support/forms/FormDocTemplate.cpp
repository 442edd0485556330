/*
 * Ties the form document, frame and view classes together in a template.
 */
#include "support/forms/FormDocTemplate.h"

#include "forms/views/HyperFrame.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"

namespace vtest {

CFormDocTemplate::CFormDocTemplate()
    : CMultiDocTemplate(kFormFrameMenu, RUNTIME_CLASS(CHyperOleDoc), RUNTIME_CLASS(CHyperFrame),
                        RUNTIME_CLASS(CHyperOleView))
{
    // The fields are split by newlines and read by position: the fifth, .frm, is the file
    // extension.
    m_strDocStrings = "\nForm\nForm\nForms (*.frm)\n.frm\nVandrel.Form\nForm";
}

} // namespace vtest
