// The export's dialogs, as the choices the export takes.
#include "mockup/export/MockupExport.h"

#include "document/MessageDoc.h"
#include "mockup/export/ExportDialogs.h"

// On Cancel the choice is left untouched. On OK directoryText already ends with the subdirectory
// of the chosen target, which the dialog appends itself.
BOOL ChooseMockupExport(CWnd* parent, CMockupExportChoice& choice)
{
    CDialogExportMaquette dialog(parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.target = dialog.m_nTarget;
    choice.directoryText = dialog.m_strExportDir;
    choice.dataSource = dialog.m_strDataSource;
    choice.events = dialog.m_bExportEvents;
    choice.rules = dialog.m_bExportRules;
    return TRUE;
}

// On OK, paths and fileNames are parallel lists: the nth file name belongs to the nth path. On
// Cancel the outputs keep their contents.
BOOL ChooseMockupsToExport(CWnd* parent, int target, const CStringList& mockups, CString& exportDir,
                           CStringList& paths, CStringList& fileNames)
{
    CDialogSelectionMaquettes dialog(target, parent);
    // The paths serve as map keys, so a duplicate in the list gives one row, and the order of the
    // list is not kept.
    for (POSITION pos = mockups.GetHeadPosition(); pos;)
        dialog.m_mockups.SetAt(mockups.GetNext(pos), nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    exportDir = dialog.m_strExportDir;
    paths.RemoveAll();
    fileNames.RemoveAll();
    for (const auto& [path, fileName] : dialog.m_result) {
        paths.AddTail(path);
        fileNames.AddTail(fileName);
    }
    return TRUE;
}

BOOL ChooseVBProject(CWnd* parent, CMessageDoc* model, CVBProjectChoice& choice)
{
    CDialogExportVB dialog(model, parent);
    // These two go in before DoModal because OnInitDialog reads them: a preset name replaces the
    // stored one, and the lock disables the project part.
    dialog.m_strDataEnvName = choice.dataEnvName;
    dialog.m_bLocked = choice.dataEnvironmentOnly;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.generateProject = dialog.m_bGenerateProject;
    choice.projectName = dialog.m_strProjectName;
    choice.description = dialog.m_strDescription;
    choice.projectFile = dialog.m_strProjectFile;
    choice.startupObject = dialog.m_strStartupObject;
    choice.generateDataEnv = dialog.m_bGenerateDataEnv;
    choice.dataEnvName = dialog.m_strDataEnvName;
    choice.dataEnvFile = dialog.m_strDataEnvFile;
    return TRUE;
}

// eventsExported makes the dialog open on the Windows application choice and warn if the user then
// picks the applet.
BOOL ChooseJavaProject(CWnd* parent, CMessageDoc* model, BOOL eventsExported, CJavaProjectChoice& choice)
{
    CDialogExportJPP dialog(model, eventsExported, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.generateProject = dialog.m_bGenerateProject;
    choice.projectName = dialog.m_strProjectName;
    choice.projectFile = dialog.m_strProjectFile;
    choice.startupObject = dialog.m_strStartupObject;
    choice.applet = dialog.m_bApplet;
    return TRUE;
}

// Returns FALSE without a dialog when there is no model. On OK the old contents of objects are
// replaced by pointers to the model's own objects, so the list must not outlive them.
BOOL ChooseDataEnvironmentObjects(CWnd* parent, CMessageDoc* model, CObList& objects)
{
    CMessageDoc* document = model;
    if (!document)
        return FALSE;
    CDialogSelectionObjets dialog(document, parent);
    // The filter and the pre-check flag must be set before DoModal, since the tree is filled once,
    // in OnInitDialog.
    dialog.SetKindFilter(0);
    dialog.m_bPreCheck = TRUE;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    objects.RemoveAll();
    objects.AddTail(&dialog.m_selection);
    return TRUE;
}
