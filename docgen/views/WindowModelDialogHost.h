#pragma once
// The documentation's windows (docgen/views): the dossier dialog and the
// edition sheet, the descriptive texts, the template dialogs, a template's
// fault and the generation's end; and this answer to its dialog host.
//
// The documentation's dialogs in the program's own windows: the
// implementation of CModelDialogHost the program installs.

#include "docgen/ModelDialogHost.h"

class CWindowModelDialogHost : public CModelDialogHost {
public:
    void EditDescriptiveTexts(CView* view, CMessageDoc* document) override;
    void GenerateDocumentation(CView* view, CMessageDoc* document) override;
    void ShowTemplateError(const CString& templatePath, const CString& blockName, const CString& placeholder,
                           const CString& last, UINT messageId) override;
    BOOL AskShowGeneratedDocument(CWnd* parent, const CString& message) override;
};
