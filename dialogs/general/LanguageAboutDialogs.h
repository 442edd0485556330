#pragma once
// The language of the interface at the next start (25829) and the About box
// (100) with its web link.

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

// "Choix de la langue": the language the next start uses ("Langue" of the
// "Vandrel" section, 0 French, 1 English).
class CDialogChoixLangue : public CDialog {
public:
    enum { IDD = 25829 };
    enum : UINT { IDC_LANGUAGE = 8700 };

    explicit CDialogChoixLangue(CWnd* parent = nullptr);

    int m_nCurrentLanguage = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_combo;
};

// Opens `address` in the user's browser through the desktop's opener, the
// address its one argument; only http and https addresses are opened.
// Otherwise, or when the opener cannot start, message 38099 is shown.
// 1 when the opener started, else 0.
int OpenWebAddress(CWnd* window, const CString& address);

// A button drawn as an underlined blue link; its caption is the label
// "Site internet : " followed by the address it opens.
class CBoutonLienInternet : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // The address: the caption after its 16-character label.
    CString GetAddress();
    // A click: the address opened, reported to the button's owner, else its parent.
    void OpenLink();
};

// "A propos de Vandrel".
class CDialogAPropos : public CDialog {
public:
    enum { IDD = 100 };
    enum : UINT { IDC_VERSION = 8754, IDC_LINK = 8800 };

    CDialogAPropos();

protected:
    BOOL OnInitDialog() override;
    void OnLink();
    DECLARE_MESSAGE_MAP()

private:
    CBoutonLienInternet m_link;
};
