// What the model document asks of the mock-up editor for an export: the
// dialogs, and a mock-up's own export.
#include "mockup/WindowMockupHost.h"

#include "document/MessageDoc.h"
#include "mockup/dialogs/ExportDialogs.h"
#include "mockup/document/MaquetteDoc.h"

// Runs the dialog and copies its answers out only after OK. On Cancel it returns FALSE and choice
// keeps what the caller put there. The other Choose methods follow the same rule.
BOOL CWindowMockupHost::ChooseExport(CWnd* parent, ExportChoice& choice) const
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

// Passes the paths through a map, so a path listed twice is offered once and the caller's order is
// not kept. After OK, paths and fileNames are parallel lists: the nth file name belongs to the nth
// path, in the order of the dialog's list.
BOOL CWindowMockupHost::ChooseMockupsToExport(CWnd* parent, int target, const CStringList& mockups, CString& exportDir,
                                              CStringList& paths, CStringList& fileNames) const
{
    CDialogSelectionMaquettes dialog(target, parent);
    // Only the paths are known here, so each key gets a null object.
    for (POSITION pos = mockups.GetHeadPosition(); pos;)
        dialog.m_mockups.SetAt(mockups.GetNext(pos), nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    exportDir = dialog.m_strExportDir;
    // Emptied only after OK, so a cancelled dialog leaves the caller's lists whole.
    paths.RemoveAll();
    fileNames.RemoveAll();
    for (const auto& [path, fileName] : dialog.m_result) {
        paths.AddTail(path);
        fileNames.AddTail(fileName);
    }
    return TRUE;
}

// The choice is partly input: dataEnvName is the name first offered and is overwritten after OK,
// while dataEnvironmentOnly locks the project part and is never written back. Both must reach the
// dialog before DoModal, which returns only once it is closed.
BOOL CWindowMockupHost::ChooseVBProject(CWnd* parent, CDocument* model, VBProjectChoice& choice) const
{
    CDialogExportVB dialog(dynamic_cast<CMessageDoc*>(model), parent);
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

// eventsExported goes in through the constructor and is not among the answers; projectFile is read
// after OK because the dialog fills it there.
BOOL CWindowMockupHost::ChooseJavaProject(CWnd* parent, CDocument* model, BOOL eventsExported,
                                          JavaProjectChoice& choice) const
{
    CDialogExportJPP dialog(dynamic_cast<CMessageDoc*>(model), eventsExported, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.generateProject = dialog.m_bGenerateProject;
    choice.projectName = dialog.m_strProjectName;
    choice.projectFile = dialog.m_strProjectFile;
    choice.startupObject = dialog.m_strStartupObject;
    choice.applet = dialog.m_bApplet;
    return TRUE;
}

// A model that is not a CMessageDoc is refused before any dialog is shown.
BOOL CWindowMockupHost::ChooseDataEnvironmentObjects(CWnd* parent, CDocument* model, CObList& objects) const
{
    auto* document = dynamic_cast<CMessageDoc*>(model);
    if (!document)
        return FALSE;
    CDialogSelectionObjets dialog(document, parent);
    // Mode 0 limits the tree to tables, SQL views and rules; like the pre-check flag, it has to be
    // set before DoModal.
    dialog.SetKindFilter(0);
    dialog.m_bPreCheck = TRUE;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    objects.RemoveAll();
    // This appends the selection's pointers, not copies of the objects, so the caller's list
    // refers to the model's own objects after the dialog is gone.
    objects.AddTail(&dialog.m_selection);
    return TRUE;
}

// FALSE when doc is not a mock-up, or when its own export could not be started.
BOOL CWindowMockupHost::ExportMockup(CDocument* doc, int target, const CString& exportDir, const CString& filePath,
                                     const CString& dataSource, BOOL exportForm, BOOL single) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    return mockup && mockup->ExportMaquette(target, exportDir, filePath, dataSource, exportForm, single);
}

// The model comes first: if SetSourceModel refuses the path, the sub-model is not touched. An
// empty subModelName means the mock-up is tied to the model as a whole.
BOOL CWindowMockupHost::AttachToModel(CDocument* doc, const CString& modelPath, const CString& subModelName,
                                      WORD subModelCode) const
{
    CMaquetteDoc* mockup = AsMockup(doc);
    if (!mockup || !mockup->SetSourceModel(modelPath, FALSE))
        return FALSE;
    if (!subModelName.IsEmpty())
        mockup->SetSourceSubModel(modelPath, subModelName, subModelCode, FALSE);
    return TRUE;
}
