#pragma once
// "Nouveau modèle": the kind of the new document (conceptual, logical or
// processing model, empty mock-up, or a text in the built-in editor). OK
// gives the document template that makes it.

#include "platform/ui/Dialog.h"

class CDocTemplate;

class CDialogNouveauModele : public CDialog {
public:
    enum { IDD = 5131 };
    enum : UINT {
        IDC_CONCEPTUAL = 8612,
        IDC_LOGICAL = 8613,
        IDC_PROCESSING = 8614,
        IDC_MOCKUP = 8615,
        IDC_TEXT = 8616,
        IDC_PRESENTATION = 8617 // not offered
    };

    // Kinds 1, 3, 4 and 5 check their button; any other kind becomes 1.
    explicit CDialogNouveauModele(WORD kind, CWnd* parent = nullptr);

    WORD GetKind() const { return m_wKind; }
    // After OK: the template of the kind chosen (the application's), null
    // when the application has none for it.
    CDocTemplate* GetChosenTemplate() const { return m_pChosenTemplate; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    WORD m_wKind;
    UINT m_nCheckedId = IDC_CONCEPTUAL;
    CDocTemplate* m_pChosenTemplate = nullptr;
};
