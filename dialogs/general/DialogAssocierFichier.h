#pragma once
// CDialogAssocierFichier: the "Associer un fichier" file dialog that attaches
// a file to an object, with "&Détacher" and "&Voir" beside "Attac&her" and an
// optional "&Image" box. After an IDOK: m_bDetach set -> detach the file;
// m_bView set -> show it; neither -> attach the chosen file. m_bImage holds
// the box's state when m_bShowImage was set.

#include "platform/ui/CommonDialogs.h"

class CDialogAssocierFichier : public CFileDialog {
public:
    enum : UINT { IDD = 1536, IDC_DETACH = 8330, IDC_VIEW = 8331, IDC_IMAGE = 8950 };

    explicit CDialogAssocierFichier(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                                    DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                                    CWnd* parent = nullptr);

    BOOL m_bView = FALSE;
    BOOL m_bDetach = FALSE;
    BOOL m_bActionPending = FALSE; // "&Voir" or "&Détacher" is closing the dialog
    BOOL m_bImage = FALSE;
    BOOL m_bShowImage = TRUE;

    // The caller gives template IDD with OFN_ENABLETEMPLATE
    // (m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD)); the file dialog then runs
    // it with the buttons and box below.
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnView();
    void OnDetach();
    DECLARE_MESSAGE_MAP()
};
