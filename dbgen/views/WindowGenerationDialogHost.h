#pragma once
// The generations' windows (dbgen/views): the script, trigger and update
// generation dialogs, the reverse dialogs, the results pane and the viewer
// of a generation's files, the driver settings sheet and its pages
// (DriverPage.h); and this answer to the generations' dialog host.
//
// The dialogs of the database generations in the program's own windows: the
// implementation of CGenerationDialogHost the program installs at start-up.

#include "dbgen/host/GenerationDialogHost.h"

class CWindowGenerationDialogHost : public CGenerationDialogHost {
public:
    BOOL EditScriptGeneration(CWnd* parent, CScriptGenerationRequest& request) override;
    BOOL EditTriggerGeneration(CWnd* parent, CTriggerGenerationRequest& request) override;
    BOOL ShowGenerationEnd(CWnd* parent, const CString& message, const CString& instructions) override;
    void ShowGeneratedText(CWnd* parent, const CString& caption, const CString& text) override;
    CModelProgress* OpenProgress(CWnd* parent, UINT line1, UINT caption, UINT line2, UINT line3,
                                 UINT line4) override;
    INT_PTR ChooseCurrentDbms(CWnd* parent, CMessageDoc* document, CString* chosenName) override;
    INT_PTR EditDrivers(CWnd* parent, CListDriverSGBD* drivers, CDriverSGBD* first) override;
    INT_PTR EditStorages(CWnd* view, CMessageObject* object) override;
    BOOL AskDatabasePassword(CWnd* parent, CString& password) override;
    // A popup progress window, modal while it is shown.
    CGenerationProgressWindow* OpenProgressWindow(CWnd* parent, UINT captionId, UINT buttonId) override;
    BOOL EditUpdateGeneration(CWnd* parent, CUpdateGenerationRequest& request) override;
    INT_PTR ChooseRenamedObject(CWnd* parent, CMapStringToOb* candidates, const CString& tableText,
                                const CString& attributeLabel, const CString& attributeText,
                                CObject** chosen) override;
    INT_PTR StartReverseEngineering(CWnd* view, CListDriverSGBD* drivers) override;
};
