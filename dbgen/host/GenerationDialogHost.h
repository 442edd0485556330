#pragma once
// CGenerationDialogHost: the dialogs the database generations open (the
// options of a script or trigger generation, the end of a generation, the
// generated text, the progress window, the choice of the current DBMS),
// which the windows define. The program installs the implementation that
// opens them, tests install doubles. With no host installed the
// generations do not run (every question answers Cancel).

#include "dbgen/host/ScriptOptions.h"
#include "platform/core/Collections.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

class CControle;
class CDriverSGBD;
class CMapStringToOb;
class CListDriverSGBD;
class CMessageDoc;
class CMessageObject;
class CModelProgress;
class CWnd;

// What the script generation sheet shows and gives back.
struct CScriptGenerationRequest {
    // Given, not owned.
    CListDriverSGBD* drivers = nullptr;
    CMessageDoc* document = nullptr;
    CObList* tables = nullptr; // filled on OK: every table, or the chosen ones
    BOOL rulesAllowed = FALSE;
    // In: the driver used last time; out: the chosen driver's name.
    CString driverName;
    // Out: the chosen driver, an entry of `drivers`.
    CDriverSGBD* driver = nullptr;
    CString tablesScriptPath;
    BOOL derivedPath = FALSE; // the path still lacks the driver's extension
    CString rulesScriptName;  // out
    CString databaseCode;
    CString checkProfileName;          // in: the profile to select first
    CControle* checkProfile = nullptr; // out
    CScriptGenerationOptions options;
};

// What the trigger generation dialog shows and gives back.
struct CTriggerGenerationRequest {
    CListDriverSGBD* drivers = nullptr;
    CMessageDoc* document = nullptr;
    CObList* tables = nullptr; // filled on OK
    CString driverName;
    CDriverSGBD* driver = nullptr; // out
    CString outputPath;
    BOOL pathProposed = FALSE;
    BOOL ansi = FALSE;
    BOOL closing = FALSE;
    BOOL lowerCase = FALSE;
    BOOL opening = FALSE;
    BOOL upperCase = FALSE;
    BOOL drops = FALSE;
    BOOL deleteTriggers = FALSE;
    BOOL insertTriggers = FALSE;
    BOOL updateTriggers = FALSE;
    BOOL userTriggers = FALSE;
    int tableScope = 0;   // 0 all tables, 1 the chosen ones
    BOOL preview = FALSE; // out: closed by "A&perçu..."
};

// What the update dialog shows and gives back.
struct CUpdateGenerationRequest {
    CListDriverSGBD* drivers = nullptr; // given, not owned
    CMessageDoc* document = nullptr;
    CString driverName;            // in and out
    CDriverSGBD* driver = nullptr; // out, an entry of `drivers`
    BOOL upperCase = FALSE;
    BOOL lowerCase = FALSE;
    BOOL ansi = FALSE;
    CString path; // the update script, or the database a driver that accepts DAO updates
    BOOL derivedPath = FALSE;
    CString archivePath;
    CString databaseCode;
    CString checkProfileName;          // in
    CControle* checkProfile = nullptr; // out
};

// The popup progress window of a direct generation or update: a line, a
// bar, a cancel button and the percentage in its caption. The main window
// takes no input while it is shown; deleting it closes it.
class CGenerationProgressWindow {
public:
    virtual ~CGenerationProgressWindow() = default;
    virtual void SetRange(int lower, int upper, int step) = 0;
    virtual void SetText(const CString& text) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void Advance() = 0;
    // Lets the waiting messages through: Escape or the button cancels.
    virtual void PumpMessages() = 0;
    virtual BOOL Cancelled() const = 0;
};

class CGenerationDialogHost {
public:
    virtual ~CGenerationDialogHost() = default;

    // Sheet 273; TRUE after OK with the request's outputs filled.
    virtual BOOL EditScriptGeneration(CWnd* parent, CScriptGenerationRequest& request)
    {
        (void)parent;
        (void)request;
        return FALSE;
    }
    // Dialog 13062; TRUE after OK or "A&perçu...".
    virtual BOOL EditTriggerGeneration(CWnd* parent, CTriggerGenerationRequest& request)
    {
        (void)parent;
        (void)request;
        return FALSE;
    }
    // Dialog 5101 with the message and the execution instructions; TRUE
    // when the user chose "&Voir script".
    virtual BOOL ShowGenerationEnd(CWnd* parent, const CString& message, const CString& instructions)
    {
        (void)parent;
        (void)message;
        (void)instructions;
        return FALSE;
    }
    // Dialog 110 showing `text` under `caption`; nothing is taken back.
    virtual void ShowGeneratedText(CWnd* parent, const CString& caption, const CString& text)
    {
        (void)parent;
        (void)caption;
        (void)text;
    }
    // The progress dialog 5112 (ids of the program's strings, 0 for an empty
    // line, caption 0 the program's name); clears the cancel flag. Null
    // without a host.
    virtual CModelProgress* OpenProgress(CWnd* parent, UINT line1, UINT caption, UINT line2, UINT line3, UINT line4)
    {
        (void)parent;
        (void)line1;
        (void)caption;
        (void)line2;
        (void)line3;
        (void)line4;
        return nullptr;
    }
    // The driver settings sheet on `drivers` (not owned), `first` shown first
    // (null: the profile's last driver); IDOK or IDCANCEL. After IDCANCEL the
    // list holds the drivers read again from their files.
    virtual INT_PTR EditDrivers(CWnd* parent, CListDriverSGBD* drivers, CDriverSGBD* first)
    {
        (void)parent;
        (void)drivers;
        (void)first;
        return IDCANCEL;
    }
    // Dialog 20307: the current DBMS of the document and of the profile;
    // IDOK or IDCANCEL.
    virtual INT_PTR ChooseCurrentDbms(CWnd* parent, CMessageDoc* document, CString* chosenName)
    {
        (void)parent;
        (void)document;
        (void)chosenName;
        return IDCANCEL;
    }
    // Dialog 25334 for the model of the diagram view `view`, a new model
    // allowed, over `drivers` (the caller's): chooses the source and starts
    // the reverse run. IDOK once a run was started, else IDCANCEL.
    virtual INT_PTR StartReverseEngineering(CWnd* view, CListDriverSGBD* drivers)
    {
        (void)view;
        (void)drivers;
        return IDCANCEL;
    }
    // Dialog 25246; TRUE after OK with the request's outputs filled.
    virtual BOOL EditUpdateGeneration(CWnd* parent, CUpdateGenerationRequest& request)
    {
        (void)parent;
        (void)request;
        return FALSE;
    }
    // Dialog 20121 over `candidates` (generated names to objects, not owned):
    // IDOK with `chosen` a candidate or null for "delete", IDCANCEL (chosen null).
    virtual INT_PTR ChooseRenamedObject(CWnd* parent, CMapStringToOb* candidates, const CString& tableText,
                                        const CString& attributeLabel, const CString& attributeText,
                                        CObject** chosen)
    {
        (void)parent;
        (void)candidates;
        (void)tableText;
        (void)attributeLabel;
        (void)attributeText;
        *chosen = nullptr;
        return IDCANCEL;
    }
    // Dialog 131 "Paramètres d'accès à la base de données": TRUE after OK
    // with the password (may be empty), which nobody keeps.
    virtual BOOL AskDatabasePassword(CWnd* parent, CString& password)
    {
        (void)parent;
        (void)password;
        return FALSE;
    }
    // Dialog 20327 "Storage / Tablespace" on the view's model, or on `object`
    // (a table or an index of it); IDOK or IDCANCEL.
    virtual INT_PTR EditStorages(CWnd* view, CMessageObject* object)
    {
        (void)view;
        (void)object;
        return IDCANCEL;
    }
    // The progress window (texts of the string table), shown; null without a host.
    virtual CGenerationProgressWindow* OpenProgressWindow(CWnd* parent, UINT captionId, UINT buttonId)
    {
        (void)parent;
        (void)captionId;
        (void)buttonId;
        return nullptr;
    }
};

// Null when none is installed.
CGenerationDialogHost* GetGenerationDialogHost();
// Returns the previous one.
CGenerationDialogHost* SetGenerationDialogHost(CGenerationDialogHost* host);
