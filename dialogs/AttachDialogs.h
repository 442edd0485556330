#pragma once
// Moving or copying data items into one object: the options of a transfer
// (include compositions, keep the originals, replace existing items), and
// the two attach dialogs that use them.

#include "platform/ui/Dialog.h"

// "Transformer des propriétés en informations": three options whose texts
// follow the direction of the transfer. The caller presets the options and
// reads them after IDOK; Cancel leaves the presets.
class CDialogTransformerProprietes : public CDialog {
public:
    enum { IDD = 5105 };
    enum : UINT { IDC_KEEP = 8481, IDC_REPLACE = 8483, IDC_COMPOSITIONS = 8484 };

    // `modelKind` 1 conceptual, 3 logical; at most one of the three
    // directions is meant.
    CDialogTransformerProprietes(int modelKind, BOOL towardsDataItems, BOOL propertyDuplication,
                                 BOOL attributeDuplication, CWnd* parent = nullptr);

    int m_bIncludeCompositions = FALSE;
    int m_bKeepOriginals = FALSE;
    int m_bReplaceExisting = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    int m_nModelKind;
    BOOL m_bTowardsDataItems;
    BOOL m_bPropertyDuplication;
    BOOL m_bAttributeDuplication;
};
