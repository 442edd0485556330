/*
 * Runs the file association dialog modally and turns its outcome into an AssociatedFileChoice: a
 * detach, an attach with path and options, or the default-constructed value when the user cancels.
 */
#include "dialogs/WindowObjectDialogHost.h"

#include "dialogs/general/DialogAssocierFichier.h"
#include "platform/draw/ResourcePictures.h"

AssociatedFileChoice CWindowObjectDialogHost::ChooseAssociatedFile(CWnd* parent, const CString& title,
                                                             const CString& filter, const CString& path,
                                                             const CString& folder, BOOL image)
{
    CDialogAssocierFichier dialog(TRUE, "DOC", path, OFN_HIDEREADONLY | OFN_ENABLETEMPLATE, filter, parent);
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(CDialogAssocierFichier::IDD);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    dialog.m_bImage = image;
    AssociatedFileChoice choice;
    if (dialog.DoModal() != IDOK)
        return choice;
    // A detach also closes the dialog with IDOK, so this flag is tested before the path is read;
    // path, image and view then keep their defaults.
    if (dialog.m_bDetach) {
        choice.action = AssociatedFileChoice::kDetach;
        return choice;
    }
    choice.action = AssociatedFileChoice::kAttach;
    choice.path = dialog.GetPathName();
    choice.image = dialog.m_bImage;
    choice.view = dialog.m_bView;
    return choice;
}
