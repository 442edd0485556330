#pragma once
// "Sélection du type d'objet": whether a storage definition works on the
// tables or on the indexes.

#include "platform/ui/Dialog.h"

class CDialogTypeObjet : public CDialog {
public:
    enum { IDD = 25818 };
    enum : UINT { IDC_TABLES = 8900, IDC_INDEXES = 8901 };

    explicit CDialogTypeObjet(CWnd* parent = nullptr);

    // The type code chosen: a table's or an index's.
    WORD GetTypeCode() const { return m_wTypeCode; }

protected:
    BOOL OnInitDialog() override;
    void OnTables();
    void OnIndexes();
    DECLARE_MESSAGE_MAP()

private:
    WORD m_wTypeCode;
};
