#pragma once
// "Choix du SGBD courant": the DBMS driver of a logical model. The choice
// becomes the workbench's current DBMS in the user's profile (for every
// later model and dialog) and the model's own: its DBMS name, archived, and
// its driver object, which the document keeps. A model with objects may
// then have its names normalised for the new DBMS at once.

#include "platform/ui/Dialog.h"

class CDriverSGBD;
class CListDriverSGBD;
class CMessageDoc;

class CDialogChoixSGBD : public CDialog {
public:
    enum { IDD = 20307 };
    enum : UINT { IDC_DRIVERS = 8700 };

    CDialogChoixSGBD(CMessageDoc* document, CWnd* parent = nullptr);
    // Releases the driver list and the drivers still in it.
    ~CDialogChoixSGBD() override;
    CDialogChoixSGBD(const CDialogChoixSGBD&) = delete;
    CDialogChoixSGBD& operator=(const CDialogChoixSGBD&) = delete;

    // The driver chosen at OK, now the document's; null before.
    CDriverSGBD* GetChosenDriver() const { return m_pChosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The name normalisation of the script generation for the chosen
    // driver, in one undo block.
    void NormalizeNames(CDriverSGBD* driver);

    CMessageDoc* m_pDocument;
    CListDriverSGBD* m_pDrivers;
    CDriverSGBD* m_pChosen = nullptr;
};

// Dialog 20307 on the document; IDOK after a choice, whose name goes to
// `chosenName` when given.
INT_PTR ChooseCurrentDbmsInDialog(CWnd* parent, CMessageDoc* document, CString* chosenName);
