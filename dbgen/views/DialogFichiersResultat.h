#pragma once
// "Fichiers générés": the files a generation wrote, as the model-exchange
// library lists them; the one chosen opens in the program's own text editor.

#include "platform/ui/Dialog.h"

#include <vector>

class CDialogFichiersResultat : public CDialog {
public:
    enum { IDD = 13069 };
    enum : UINT { IDC_DIRECTORY = 8750, IDC_FILES = 8650 };

    // `directory`: where the files were written, shown above them; a file in
    // it is listed by its name alone.
    CDialogFichiersResultat(std::vector<CString> files, const CString& directory, CWnd* parent = nullptr);

    // The file chosen at OK or by a double click; empty before.
    const CString& GetChosenFile() const { return m_strChosen; }

    // The library's viewer: the listed files in the dialog owned by
    // `mainWindow` (a window handle), the chosen one then opened.
    static void Show(const char* applicationName, void* mainWindow, const char* directory,
                     const char* editorProgram);
    // Makes VRKXShowResultFiles show this dialog.
    static void Install();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CString> m_files;
    CString m_strDirectory;
    CString m_strChosen;
};
