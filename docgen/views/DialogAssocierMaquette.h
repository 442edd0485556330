#pragma once
// The chooser of a presentation file or a documentation template (5050): the
// files of the kind's directory, to pick one by name.

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

// The chooser's titles, by the kind of file chosen.
inline constexpr UINT kIdsHeaderFooterFile = 47020; // "Fichier Entête/Pied"
inline constexpr UINT kIdsContentsFile = 47035;     // "Fichier table des matières"
inline constexpr UINT kIdsIndexFile = 47036;        // "Fichier index"
inline constexpr UINT kIdsCoverPageFile = 47037;    // "Fichier page de garde"

class CDialogAssocierMaquette : public CDialog {
public:
    enum { IDD = 5050 };
    enum : UINT { IDC_FILES = 8650 };
    // What the chosen file is for.
    enum FileKind : int {
        kFileCoverPage = 1,
        kFileIndex = 2,
        kFileContents = 4,
        kFileHeaderFooter = 8,
        kFileEditionCover = 16,
        kFileTemplate = 32,
    };

    explicit CDialogAssocierMaquette(int fileKind, CWnd* parent = nullptr);

    // IDCANCEL at once, shown to nobody, when the kind's directory is not configured.
    INT_PTR DoModal() override;

    // Preset by the caller (the first entry that begins with it is selected);
    // the chosen name after IDOK.
    CString m_strFileName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChange();
    DECLARE_MESSAGE_MAP()

    int m_nFileKind;
    CString m_strDirectory;
    CListBox m_files;
};
