#pragma once
// The export of mock-ups through KX, whose writers make the files
// (platform/kx/KxMockup*): one mock-up exports itself
// (CMaquetteDoc::ExportMaquette, MaquetteExport.cpp); a logical model
// exports its mock-ups as a project of a target language, with the project
// and the data environment around them (ProjectExport.cpp). The export's
// dialogs are in ExportDialogs.h; what they chose comes back as the choices
// below (ExportChoices.cpp).

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CMessageDoc;
class CObList;
class CStringList;
class CWnd;

// What dialog 25812 chose: the target (0 to 3), the language directory text
// (the directory of kind 11 + VRDLL 375 + target), the data source and the
// two generation options.
struct CMockupExportChoice {
    int target = 0;
    CString directoryText;
    CString dataSource;
    BOOL events = TRUE;
    BOOL rules = TRUE;
};
// Dialog 25812; FALSE on Cancel.
BOOL ChooseMockupExport(CWnd* parent, CMockupExportChoice& choice);
// Dialog 25837 over the mock-up files `mockups`: the export directory
// (ending with a separator) and the (path, file name) pairs ticked, in list
// order; FALSE on Cancel.
BOOL ChooseMockupsToExport(CWnd* parent, int target, const CStringList& mockups, CString& exportDir,
                           CStringList& paths, CStringList& fileNames);

// Dialog 25838 for the logical model `model`, its data-environment name
// preset to `dataEnvName`.
struct CVBProjectChoice {
    BOOL generateProject = FALSE;
    CString projectName, description, projectFile, startupObject;
    BOOL generateDataEnv = FALSE;
    CString dataEnvName, dataEnvFile;
    // Set by the caller: only the data environment is asked for, the project part is locked.
    BOOL dataEnvironmentOnly = FALSE;
};
BOOL ChooseVBProject(CWnd* parent, CMessageDoc* model, CVBProjectChoice& choice);

// Dialog 25842.
struct CJavaProjectChoice {
    BOOL generateProject = FALSE;
    CString projectName, projectFile, startupObject;
    BOOL applet = FALSE;
};
BOOL ChooseJavaProject(CWnd* parent, CMessageDoc* model, BOOL eventsExported, CJavaProjectChoice& choice);

// Dialog 25844 over the tables, SQL views and rules of `model`, those
// already used ticked; the ticked objects in tree order.
BOOL ChooseDataEnvironmentObjects(CWnd* parent, CMessageDoc* model, CObList& objects);

// The export of a logical model's mock-ups as a project of a language
// (nothing for another kind of model).
void ExportMockupProject(CMessageDoc& model);
// The data environment of `model` written at `path` under `name`, its
// objects chosen in dialog 25844.
void ExportDataEnvironment(CMessageDoc& model, int language, const CString& directoryText, const CString& path,
                           const CString& name);
// The name of a generated file: the language's extension when it has none.
CString GetMockupExportFileName(const CString& fileName, int language);
