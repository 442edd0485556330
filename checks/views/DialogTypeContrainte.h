#pragma once
// "Contraintes/Héritages": the constraint type of a constraint or an
// inheritance, for the characteristic editor of the checks. The choice is an
// index: 0 none, 1 exclusivity, 2 totality, 3 partition, 4 simultaneity, 5
// inclusion; which of them are offered depends on the kind of object.

#include "platform/ui/Dialog.h"

class CDialogTypeContrainte : public CDialog {
public:
    enum { IDD = 25248 };
    enum : UINT { IDC_NONE = 8900, IDC_EXCLUSIVITY, IDC_TOTALITY, IDC_PARTITION, IDC_SIMULTANEITY, IDC_INCLUSION };
    // Answered when no offered button is selected at OK.
    static constexpr int kNoChoice = -1;

    // `kind`: the type code of the object whose constraint type is chosen.
    explicit CDialogTypeContrainte(short kind, CWnd* parent = nullptr);

    // In: the index selected at opening; out after IDOK: the chosen index, or kNoChoice.
    int m_nIndex = 0;

    // The characteristic editor's text of an index ("X", "T", "XT", "S", "I";
    // empty for 0, kNoChoice and anything else).
    static CString IndexText(int index);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The buttons offered for the kind: first and last id of the range.
    UINT FirstButton() const;
    UINT LastButton() const;

    short m_nKind;
};
