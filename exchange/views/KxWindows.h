#pragma once
// The windows of the model-exchange library KX, which shows none itself:
// the choice of the 4GL target, the ODBC source of a reverse run with its
// user and password, and the choice of the tables a reverse run keeps.
// InstallKxWindows makes KX ask through them.

#include "platform/ui/Dialog.h"

#include <vector>

// The 4GL target: one radio button per target, the proposal preselected.
class CDialogChoixL4G : public CDialog {
public:
    enum { IDD = 31501 };
    // In the order of the choices 1 to 4.
    enum : UINT { IDC_PROGRESS = 8901, IDC_MAGIC = 8902, IDC_MAGIC7 = 8903, IDC_NATSTAR = 8904 };

    // `proposal` 1 to 4 is checked; none for another value.
    CDialogChoixL4G(int proposal, CWnd* parent = nullptr);
    // The choice at OK: 1 to 4.
    int GetChoice() const { return m_nChoice; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nChoice;
};

// The ODBC source of a reverse run. The password is typed hidden and goes
// straight to the caller's buffer: the dialog keeps no copy.
class CDialogSourceODBC : public CDialog {
public:
    enum { IDD = 31502 };
    enum : UINT { IDC_SOURCE = 8910, IDC_USER = 8911, IDC_PASSWORD = 8912 };

    // The buffers of KX's odbcSource window: 256, 129 and 129 bytes.
    CDialogSourceODBC(char* dataSource, char* user, char* password, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    char* m_pSource;
    char* m_pUser;
    char* m_pPassword;
};

// The tables a reverse run read, each with a check box; those left checked
// at OK are kept.
class CDialogChoixObjets : public CDialog {
public:
    enum { IDD = 31503 };
    enum : UINT { IDC_OBJECTS = 8920 };

    CDialogChoixObjets(std::vector<CString> names, std::vector<int> keep, CWnd* parent = nullptr);
    const std::vector<int>& GetKeep() const { return m_keep; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<CString> m_names;
    std::vector<int> m_keep;
};

// Makes KX's windows these dialogs (VRKXSetWindowHook).
void InstallKxWindows();
