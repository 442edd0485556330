#pragma once
// "Informations sur l'objet consolidé" (20200): the administrative data of
// one member of a consolidation group, read-only; "&Détail..." of the
// consolidation dialog opens it.

#include "platform/ui/Dialog.h"

class CMessageObject;

class CDialogInfoObjetConsolide : public CDialog {
public:
    enum { IDD = 20200 };
    enum : UINT {
        IDC_KIND = 8750,
        IDC_CODE = 8751,
        IDC_AUTHOR = 8752,
        IDC_CREATED = 8753,
        IDC_MODIFIED = 8754,
        IDC_DOMAIN = 8755,
        IDC_MODEL = 8756,
        IDC_VALIDATED = 8757
    };

    // The eight texts are taken from the object here.
    explicit CDialogInfoObjetConsolide(CMessageObject* object, CWnd* parent = nullptr);

    CString m_strKind;
    CString m_strCode;
    CString m_strAuthor;
    CString m_strValidated;
    CString m_strCreated;
    CString m_strModified;
    CString m_strDomain;
    CString m_strModel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
