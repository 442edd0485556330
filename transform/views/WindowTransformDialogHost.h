#pragma once
// The transformation's windows (transform/views): the logical model's
// generation dialog and the references' assistant; and this answer to the
// transformation's dialog host.
//
// The dialogs of the model transformations in the program's own windows: the
// implementation of CTransformDialogHost the program installs at start-up.

#include "transform/TransformDialogHost.h"

class CWindowTransformDialogHost : public CTransformDialogHost {
public:
    BOOL EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                    const CString& checkProfileName) override;
    BOOL AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes) override;
};
