#pragma once
// The documentation's dialogs that a model window opens, in the program's
// own windows: the implementation of CModelDialogHost the program installs.

#include "docgen/ModelDialogHost.h"

class CWindowModelDialogHost : public CModelDialogHost {
public:
    void EditDescriptiveTexts(CView* view, CMessageDoc* document) override;
    void GenerateDocumentation(CView* view, CMessageDoc* document) override;
};
