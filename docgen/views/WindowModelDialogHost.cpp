#include "docgen/views/WindowModelDialogHost.h"

#include "docgen/ListDossiers.h"
#include "docgen/views/DialogDossier.h"
#include "docgen/views/DialogErreurMaquette.h"
#include "docgen/views/DialogFinGenerationDossier.h"
#include "docgen/views/DialogTextesDescriptifs.h"
#include "document/MessageDoc.h"
#include "platform/ui/View.h"

void CWindowModelDialogHost::EditDescriptiveTexts(CView* view, CMessageDoc* document)
{
    CDialogTextesDescriptifs dialog(document, view);
    dialog.DoModal();
}

void CWindowModelDialogHost::GenerateDocumentation(CView* view, CMessageDoc* document)
{
    CListDossiers dossiers;
    dossiers.Load(static_cast<SHORT>(document->GetModelKind()));
    CDialogDossier dialog(&dossiers, document, view);
    dialog.DoModal();
}

void CWindowModelDialogHost::ShowTemplateError(const CString& templatePath, const CString& blockName,
                                               const CString& placeholder, const CString& last, UINT messageId)
{
    ::ShowTemplateError(templatePath, blockName, placeholder, last, messageId);
}

BOOL CWindowModelDialogHost::AskShowGeneratedDocument(CWnd* parent, const CString& message)
{
    CDialogFinGenerationDossier done(parent);
    done.m_strMessage = message;
    return done.DoModal() == IDOK;
}
