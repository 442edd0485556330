#pragma once
// "PROGRESS : Options de génération": whether a field without a column
// label takes its label as one, kept in the options file of the document's folder.

#include "platform/ui/Dialog.h"

namespace progress {

class CDialogOptionsGeneration : public CDialog {
public:
    CDialogOptionsGeneration(int document, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_document;
};

} // namespace progress
