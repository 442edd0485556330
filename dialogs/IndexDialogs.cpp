/*
 * Lets the user choose what a table's index is built on, and shows generated SQL in a second,
 * plain dialog. The choice passes through four radio buttons and a list of foreign keys:
 * OnInitDialog derives the starting button from m_lSource and m_wKind, OnCommand keeps buttons and
 * list in step, and OnOK turns their state back into the same two members. UpdateStates has to
 * follow a change of button or list selection, because it decides whether OK is available.
 */
#include "dialogs/IndexDialogs.h"

#include "document/MessageDoc.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"

// --- Index kind ------------------------------------------------------------------------------

CDialogTypeIndex::CDialogTypeIndex(CTable* table, LONG source, CWnd* parent)
    : CDialog(IDD, parent), m_lSource(source), m_pTable(table)
{
}

BOOL CDialogTypeIndex::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    if (combo && m_pTable) {
        for (int position = m_pTable->GetFirstForeignKeyPos(); position >= 0;) {
            CMessageLink* link = m_pTable->GetNextForeignKey(position);
            if (!link)
                continue;
            // The link is attached at the index AddString returns, which in a sorted list need not
            // be the last.
            const int item = combo->AddString(link->GetName());
            combo->SetItemDataPtr(item, link);
        }
    }

    UINT radio = IDC_SIMPLE;
    CMessageDoc* document = m_pTable ? m_pTable->GetDocument() : nullptr;
    if (m_lSource != 0 && document) {
        CMessageObject* source = document->FindById(m_lSource);
        if (source && source->GetTypeCode() == CClePrimaire::kTypeCode) {
            radio = IDC_PRIMARY_KEY;
            // An index on the primary key cannot become an alternate key.
            if (CWnd* alternate = GetDlgItem(static_cast<int>(IDC_ALTERNATE_KEY)))
                alternate->EnableWindow(FALSE);
        } else {
            // A source that is not the primary key, or an id the document does not find, counts as
            // a foreign key. If the list has no link with that id, nothing is selected and
            // UpdateStates disables OK.
            radio = IDC_FOREIGN_KEY;
        }
    }
    // The stored kind outranks what the source suggests.
    if (m_wKind == kAlternateKey)
        radio = IDC_ALTERNATE_KEY;
    CheckRadio(radio);
    if (radio == IDC_FOREIGN_KEY && combo)
        for (int i = 0; i < combo->GetCount(); ++i) {
            auto* link = static_cast<CMessageObject*>(combo->GetItemDataPtr(i));
            if (link && link->GetId() == m_lSource)
                combo->SetCurSel(i);
        }
    UpdateStates();
    return TRUE;
}

// The loops here and in CheckedRadio need the four button ids to be consecutive, 8900 to 8903.
void CDialogTypeIndex::CheckRadio(UINT id)
{
    for (UINT radio = IDC_SIMPLE; radio <= IDC_ALTERNATE_KEY; ++radio)
        CheckDlgButton(static_cast<int>(radio), radio == id ? BST_CHECKED : BST_UNCHECKED);
}

UINT CDialogTypeIndex::CheckedRadio() const
{
    for (UINT radio = IDC_SIMPLE; radio <= IDC_ALTERNATE_KEY; ++radio)
        if (IsDlgButtonChecked(static_cast<int>(radio)) == BST_CHECKED)
            return radio;
    return IDC_SIMPLE;
}

void CDialogTypeIndex::UpdateStates()
{
    const BOOL hasPrimaryKey = m_pTable && m_pTable->GetPrimaryKey();
    const BOOL hasForeignKey = m_pTable && m_pTable->GetFirstForeignKeyPos() >= 0;
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    enable(IDC_PRIMARY_KEY, hasPrimaryKey);
    enable(IDC_FOREIGN_KEY, hasForeignKey);
    enable(IDC_FOREIGN_KEYS, hasForeignKey);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    const BOOL noKeyChosen = !combo || combo->GetCurSel() < 0;
    // OK is withheld in one case: the foreign key button is checked and the list has no selection.
    enable(IDOK, !(CheckedRadio() == IDC_FOREIGN_KEY && noKeyChosen));
}

BOOL CDialogTypeIndex::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    if (code == BN_CLICKED && id >= IDC_SIMPLE && id <= IDC_ALTERNATE_KEY) {
        CheckRadio(id);
        // Leaving the foreign key button clears the list; choosing it with a single entry selects
        // that entry, so OK is available at once. With two or more the user must pick. SetCurSel
        // sends no CBN_SELCHANGE, so UpdateStates has to be called below.
        if (combo) {
            if (id != IDC_FOREIGN_KEY)
                combo->SetCurSel(-1);
            else if (combo->GetCount() == 1)
                combo->SetCurSel(0);
        }
        UpdateStates();
        return TRUE;
    }
    if (id == IDC_FOREIGN_KEYS && code == CBN_SELCHANGE) {
        CheckRadio(IDC_FOREIGN_KEY);
        UpdateStates();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogTypeIndex::OnOK()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    // The kinds do not follow the order of the buttons: button 8900 gives kind 3 and 8901 gives
    // kind 1, hence a case for each. Simple and alternate-key indexes have no source, so m_lSource
    // becomes 0.
    switch (CheckedRadio()) {
    case IDC_PRIMARY_KEY: {
        CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
        m_lSource = key ? key->GetId() : 0;
        m_wKind = kPrimaryKey;
        break;
    }
    case IDC_FOREIGN_KEY: {
        const int item = combo ? combo->GetCurSel() : -1;
        auto* link = item >= 0 ? static_cast<CMessageObject*>(combo->GetItemDataPtr(item)) : nullptr;
        if (!link)
            return; // OK is disabled without a chosen key
        m_lSource = link->GetId();
        m_wKind = kForeignKey;
        break;
    }
    case IDC_ALTERNATE_KEY:
        m_lSource = 0;
        m_wKind = kAlternateKey;
        break;
    default:
        m_lSource = 0;
        m_wKind = kSimple;
        break;
    }
    CDialog::OnOK();
}

// --- SQL text --------------------------------------------------------------------------------

CDialogVisualisationSQL::CDialogVisualisationSQL(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogVisualisationSQL::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // The texts go straight to the controls without a data exchange, so the members must be set
    // before the dialog runs.
    SetDlgItemText(static_cast<int>(IDC_TEXT), m_strText);
    SetDlgItemText(static_cast<int>(IDC_TITLE), m_strTitle);
    return TRUE;
}
