#pragma once
// "Administration": the administration data of the object of a list line
// (domain, status flags, free characteristics, author and dates), modal,
// on the controls of the "Admin." tab. It opens no undo block: its changes
// join the caller's block, if any. The functions below serve the tab and the
// dialog alike.

#include "platform/core/Time.h"
#include "platform/ui/Dialog.h"

class CComboBox;
class CMethodObject;

namespace AdministrationControls {
enum : UINT {
    IDC_DOMAIN = 241, IDC_CURRENT = 283, IDC_FUTURE = 284, IDC_VALIDATED = 237, IDC_FREE1 = 235, IDC_FREE2 = 233,
    IDC_FREE3 = 234, IDC_CREATED = 239, IDC_AUTHOR = 236, IDC_MODIFIED = 240,
};
// 32 characters in the free characteristics and the domain.
void SetLimits(CWnd& owner);
// Author, dates, flags and free characteristics; the domain as ShowDomain,
// the combo refilled from the domain library first when `fillDomains`.
void Load(CWnd& owner, const CMethodObject& object, BOOL fillDomains);
// The library entry of that very name (letter case aside) is selected and the
// stored text shown as it is; an empty domain empties the field.
void ShowDomain(CComboBox& combo, const CString& domain);
// The domain joins the library file: reloaded, added, saved; the combo is
// refilled with the text selected. Nothing without the library.
void AddToLibrary(CWnd& owner, const CString& domain);
// "%02d/%02d/%d": day, month, year.
CString FormatDate(const CTime& time);
} // namespace AdministrationControls

class CDialogAdministrationObjet : public CDialog {
public:
    enum { IDD = 13002 };
    // `object` may be null: the dialog then shows and changes nothing.
    explicit CDialogAdministrationObjet(CMethodObject* object, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMethodObject* m_pObject; // not owned
};
