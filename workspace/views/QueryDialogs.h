#pragma once
// The small dialogs of the queries tab: a stored query's description (its
// name, description and text), the value of one of a query's parameters,
// and the choices of a result's export. Each gives the user's answer back
// to its caller.

#include "platform/ui/Dialog.h"

// "Description d'une requête": OK or "Exécuter" (which the caller then
// runs) end it once the name and the text are given.
class CDialogDescriptionRequete : public CDialog {
public:
    enum { IDD = 26027 };
    enum : UINT { IDC_NAME = 8142, IDC_DESCRIPTION = 212, IDC_TEXT = 26003, IDC_RUN = 26004 };
    explicit CDialogDescriptionRequete(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strName;
    CString m_strDescription;
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnRun();
    DECLARE_MESSAGE_MAP()

private:
    // Trims the name and the text; an empty one keeps the dialog open.
    void EndWith(int result);
};

// "Paramètre [name]": the value of one parameter, typed with or without
// single quotes around it.
class CDialogParametreRequete : public CDialog {
public:
    enum { IDD = 25809 };
    enum : UINT { IDC_VALUE = 8850 };
    CDialogParametreRequete(const CString& name, CWnd* parent = nullptr) : CDialog(IDD, parent), m_strName(name) {}

    // The value typed, its surrounding quotes removed (read after IDOK).
    CString m_strValue;
    // The quotes a value may be typed with come off.
    static CString Unquote(const CString& typed);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_strName;
};

// "Export du résultat d'une requête": delimiter, separator and escape
// characters (one each at most) and which rows go.
class CDialogExportRequete : public CDialog {
public:
    enum { IDD = 25808 };
    enum : UINT { IDC_DELIMITER = 26011, IDC_SEPARATOR = 26010, IDC_ESCAPE = 26012, IDC_ALL = 8900,
                  IDC_SELECTED = 8901 };
    explicit CDialogExportRequete(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strDelimiter = "'";
    CString m_strSeparator = ";";
    CString m_strEscape = "'";
    // 0 every row, 1 the selected rows.
    int m_nRows = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
