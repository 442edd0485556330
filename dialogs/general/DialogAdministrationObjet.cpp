/*
 * Carries the administration data of one object to the controls and back. Load fills the controls
 * from the object, and OnOK compares each control with the object, marks it modified where a flag
 * or a free text differs, and stores the values. The domain takes a second path as well:
 * AddToLibrary puts it in the shared library file and refills the combo. The functions of the
 * namespace keep no state and take the owning window, so any window with the same control ids can
 * use them.
 */
#include "dialogs/general/DialogAdministrationObjet.h"

#include "controls/libraries/ModelListFillers.h"
#include "document/LibrariesHost.h"
#include "document/Domains.h"
#include "foundation/MethodObject.h"
#include "foundation/SharedUtilities.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

namespace AdministrationControls {

namespace {
constexpr int kTextLimit = 32;

// Null when the control is absent or is not a combo box, so each caller tests the result.
CComboBox* DomainCombo(CWnd& owner) { return DYNAMIC_DOWNCAST(CComboBox, owner.GetDlgItem(IDC_DOMAIN)); }

void FillDomains(CComboBox& combo)
{
    CLibrariesHost* frame = GetLibrariesHost();
    CListDomaines* library = frame ? frame->GetDomaines() : nullptr;
    if (!library) {
        combo.ResetContent();
        return;
    }
    // Whatever comes back in this pointer is dropped: both callers choose the entry afterwards
    // with ShowDomain.
    CDomaine* selected = nullptr;
    FillDomainCombo(*library, &combo, selected);
}
} // namespace

void SetLimits(CWnd& owner)
{
    // The limit binds typing only. A longer text already stored is still shown whole, and so
    // compares equal at OK if left alone.
    for (UINT id : {IDC_FREE1, IDC_FREE2, IDC_FREE3})
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, owner.GetDlgItem(id)))
            edit->LimitText(kTextLimit);
    if (CComboBox* combo = DomainCombo(owner))
        combo->LimitText(kTextLimit);
}

CString FormatDate(const CTime& time)
{
    // Day 5 of month 3 is shown as 05/03, followed by the year without padding.
    CString text;
    text.Format("%02d/%02d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

void ShowDomain(CComboBox& combo, const CString& domain)
{
    if (domain.IsEmpty()) {
        combo.SetCurSel(-1);
        combo.SetWindowText("");
        return;
    }
    // Only an entry of that very name: a prefix match would show, and a
    // commit would then store, another domain.
    int found = -1;
    // The search stops at the first match. With "vente" stored, the entry "VENTE" is selected but
    // "Ventes" is not; without a match found stays -1, which clears the selection.
    for (int i = 0; i < combo.GetCount() && found < 0; ++i) {
        CString entry;
        combo.GetLBText(i, entry);
        if (CompareTextNoCase(entry, domain) == 0)
            found = i;
    }
    // The selection comes before the text, because selecting an entry overwrites the edit field
    // with that entry's spelling.
    combo.SetCurSel(found);
    // The stored text as it is, so that an unchanged commit changes nothing.
    combo.SetWindowText(domain);
}

void Load(CWnd& owner, const CMethodObject& object, BOOL fillDomains)
{
    owner.SetDlgItemText(IDC_AUTHOR, object.GetAuteur());
    CTime created;
    CTime modified;
    object.GetCreationTime(created);
    object.GetModificationTime(modified);
    owner.SetDlgItemText(IDC_CREATED, FormatDate(created));
    owner.SetDlgItemText(IDC_MODIFIED, FormatDate(modified));
    if (CComboBox* combo = DomainCombo(owner)) {
        // The list is filled before the domain is shown, since the entry to select must already be
        // in it.
        if (fillDomains)
            FillDomains(*combo);
        ShowDomain(*combo, object.GetDomaine());
    }
    owner.CheckDlgButton(IDC_CURRENT, object.GetActuelFlag() ? BST_CHECKED : BST_UNCHECKED);
    owner.CheckDlgButton(IDC_FUTURE, object.GetFuturFlag() ? BST_CHECKED : BST_UNCHECKED);
    owner.CheckDlgButton(IDC_VALIDATED, object.GetValideFlag() ? BST_CHECKED : BST_UNCHECKED);
    owner.SetDlgItemText(IDC_FREE1, object.GetCaractLibre1());
    owner.SetDlgItemText(IDC_FREE2, object.GetCaractLibre2());
    owner.SetDlgItemText(IDC_FREE3, object.GetCaractLibre3());
}

void AddToLibrary(CWnd& owner, const CString& domain)
{
    CLibrariesHost* frame = GetLibrariesHost();
    CListDomaines* library = frame ? frame->GetDomaines() : nullptr;
    if (!library)
        return;
    // Another program may have changed the file since it was read.
    library->Load();
    frame->AddDomaineName(domain);
    library->Save();
    // Refilling can disturb the selection and the text, so the domain is shown again afterwards.
    if (CComboBox* combo = DomainCombo(owner)) {
        FillDomains(*combo);
        ShowDomain(*combo, domain);
    }
}

} // namespace AdministrationControls

using namespace AdministrationControls;

CDialogAdministrationObjet::CDialogAdministrationObjet(CMethodObject* object, CWnd* parent)
    : CDialog(IDD, parent), m_pObject(object)
{
}

BOOL CDialogAdministrationObjet::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    AdministrationControls::SetLimits(*this);
    if (m_pObject) {
        SetWindowText(m_pObject->GetDisplayName(CString(), TRUE));
        Load(*this, *m_pObject, TRUE);
    }
    return TRUE;
}

void CDialogAdministrationObjet::OnOK()
{
    if (!m_pObject) {
        CDialog::OnOK();
        return;
    }
    CMethodObject& object = *m_pObject;
    // Letter case counts in this comparison, unlike in the search of the combo: changing "vente"
    // to "VENTE" is stored.
    const CString domain = GetDlgItemText(IDC_DOMAIN);
    if (domain != object.GetDomaine())
        object.SetDomaine(domain);
    // The library file is written at every OK with a domain, known or not.
    if (!domain.IsEmpty())
        AddToLibrary(*this, domain);

    // A row joins a check box to its getter and setter, so one loop serves the three flags.
    struct Flag {
        UINT id;
        BOOL (CMethodObject::*get)() const;
        void (CMethodObject::*set)(BOOL);
    };
    static constexpr Flag kFlags[] = {
        {IDC_CURRENT, &CMethodObject::GetActuelFlag, &CMethodObject::SetActuelFlag},
        {IDC_FUTURE, &CMethodObject::GetFuturFlag, &CMethodObject::SetFuturFlag},
        {IDC_VALIDATED, &CMethodObject::GetValideFlag, &CMethodObject::SetValideFlag},
    };
    for (const Flag& flag : kFlags) {
        // This gives exactly 0 or 1, and so must the getter: another nonzero value would count as
        // a change.
        const BOOL checked = IsDlgButtonChecked(static_cast<int>(flag.id)) == BST_CHECKED;
        // The comparison must precede the setter; after it the two values would agree and no
        // change would be seen.
        if (checked != (object.*flag.get)())
            object.SetModified(TRUE);
        (object.*flag.set)(checked);
    }

    struct Free {
        UINT id;
        CString (CMethodObject::*get)() const;
        void (CMethodObject::*set)(const CString&);
    };
    static constexpr Free kFree[] = {
        {IDC_FREE1, &CMethodObject::GetCaractLibre1, &CMethodObject::SetCaractLibre1},
        {IDC_FREE2, &CMethodObject::GetCaractLibre2, &CMethodObject::SetCaractLibre2},
        {IDC_FREE3, &CMethodObject::GetCaractLibre3, &CMethodObject::SetCaractLibre3},
    };
    // The same order as for the flags: compare, mark, store. The setter runs even for an unchanged
    // text, but only a difference marks the object here.
    for (const Free& free : kFree) {
        const CString text = GetDlgItemText(static_cast<int>(free.id));
        if (text != (object.*free.get)())
            object.SetModified(TRUE);
        (object.*free.set)(text);
    }
    CDialog::OnOK();
}
