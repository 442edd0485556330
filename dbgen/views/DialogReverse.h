#pragma once
// "Reverse Engineering": chooses the source of a reverse (an ODBC source, a
// script, a database file), its DBMS driver and whether a new model is made,
// and starts the run (through the exchange host) with the driver registered
// in KX.

#include "platform/ui/Dialog.h"

class CDriverSGBD;
class CListDriverSGBD;
class CMessageView;

class CDialogReverse : public CDialog {
public:
    enum { IDD = 25334 };
    enum : UINT {
        IDC_ODBC_DRIVERS = 18240,
        IDC_ODBC_START = 18241,
        IDC_SCRIPT_DRIVERS = 18242,
        IDC_SCRIPT_START = 18243,
        IDC_DAO_DRIVERS = 18244,
        IDC_DAO_START = 18245,
        IDC_NEW_MODEL = 8950,
    };
    // The kinds of run: a script, an ODBC source, a database file.
    enum : int { kReverseScript = 1, kReverseOdbc = 2, kReverseDatabase = 4 };

    // `drivers` stays the caller's.
    CDialogReverse(CMessageView* targetView, BOOL newModelAllowed, CListDriverSGBD* drivers, CWnd* parent = nullptr);

    BOOL m_bNewModel = FALSE;
    CDriverSGBD* m_pDriver = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnStartOdbc();
    void OnStartScript();
    void OnStartDatabase();

    DECLARE_MESSAGE_MAP()

private:
    void Start(UINT comboId, int kind);
    void Run(int kind);

    CMessageView* m_pTargetView;
    BOOL m_bNewModelAllowed;
    CListDriverSGBD* m_pDrivers;
};
