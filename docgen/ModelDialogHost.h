#pragma once
// The documentation's dialogs that a model window opens, which the windows
// define (docgen/views): the list of descriptive texts and the dossier
// dialog. The program installs the implementation, tests install doubles.
// With no host installed nothing opens.

#include "platform/core/Types.h"

class CMessageDoc;
class CView;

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
};

// Null when none is installed.
CModelDialogHost* GetModelDialogHost();
// Returns the previous one.
CModelDialogHost* SetModelDialogHost(CModelDialogHost* host);
