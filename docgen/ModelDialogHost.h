#pragma once
// The documentation's dialogs, which the windows define (docgen/views): the
// list of descriptive texts and the dossier dialog that a model window opens,
// and the two the generation shows, a template's fault and the generation's
// end. The program installs the implementation, tests install doubles or the
// windows' own. With no host installed nothing opens.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CMessageDoc;
class CView;
class CWnd;

class CModelDialogHost {
public:
    virtual ~CModelDialogHost() = default;

    // "Liste des textes descriptifs" (14044) over the view's model; the
    // caller holds the undo block the edits fall in.
    virtual void EditDescriptiveTexts(CView* view, CMessageDoc* document)
    {
        (void)view;
        (void)document;
    }
    // The dossier dialog (25730): the documentation of the view's model.
    virtual void GenerateDocumentation(CView* view, CMessageDoc* document)
    {
        (void)view;
        (void)document;
    }
    // A fault found while a template compiles (5055): the template, the block,
    // the faulty placeholder, the last one read well and the text of
    // `messageId`, the likely cause.
    virtual void ShowTemplateError(const CString& templatePath, const CString& blockName, const CString& placeholder,
                                   const CString& last, UINT messageId)
    {
        (void)templatePath;
        (void)blockName;
        (void)placeholder;
        (void)last;
        (void)messageId;
    }
    // The generation's end (5108) over `parent`, with its message: TRUE when
    // the document is to be shown.
    virtual BOOL AskShowGeneratedDocument(CWnd* parent, const CString& message)
    {
        (void)parent;
        (void)message;
        return FALSE;
    }
};

// Null when none is installed.
CModelDialogHost* GetModelDialogHost();
// Returns the previous one.
CModelDialogHost* SetModelDialogHost(CModelDialogHost* host);
