#pragma once
// What happens to the contents of an object that a pasted one replaces: a
// table's attributes, key and indexes (14043), an entity's or relationship's
// properties (13049), a composite information's components (25734). The
// dialogs only collect the choices; the replaced object applies them.

#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/relational/RelationalDialogHost.h"
#include "platform/ui/Dialog.h"

// "Coller une table". No Cancel: closing without OK keeps the members as
// they were before.
class CDialogCollerTable : public CDialog {
public:
    enum { IDD = 14043 };
    enum : UINT { IDC_QUESTION = 18230, IDC_ADD_ATTRIBUTES = 8950, IDC_REPLACE_ATTRIBUTES = 8951,
                  IDC_REPLACE_KEY = 8952, IDC_ADD_INDEXES = 8953, IDC_MODIFY_INDEXES = 8954,
                  IDC_DELETE_MISSING = 8955 };

    explicit CDialogCollerTable(CWnd* parent = nullptr);

    TablePasteChoices m_choices;
    CString m_strQuestion;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// The two radio groups shared by 13049 and 25734: existing items (0 keep,
// 1 take the pasted description, 2 delete) and new items (0 ignore, 1 add).
// No Cancel: closing without OK keeps the choices as they were before.
class CDialogCollerItems : public CDialog {
public:
    enum : UINT { IDC_QUESTION = 8341, IDC_KEEP = 8342, IDC_IGNORE = 8345 };

    CString m_strQuestion;
    ItemPasteChoices m_choices{-1, -1, FALSE};

protected:
    CDialogCollerItems(UINT templateId, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// "Coller des propriétés".
class CDialogCollerProprietes : public CDialogCollerItems {
public:
    enum { IDD = 13049 };
    enum : UINT { IDC_DELETE_MISSING = 8950 };

    explicit CDialogCollerProprietes(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// "Coller des informations composées".
class CDialogCollerInformations : public CDialogCollerItems {
public:
    enum { IDD = 25734 };

    explicit CDialogCollerInformations(CWnd* parent = nullptr);
};
