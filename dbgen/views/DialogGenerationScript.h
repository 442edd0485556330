#pragma once
// "Génération d'un script de base de données": the sheet a database script
// generation opens before it writes anything. "Général" chooses the driver,
// the files, the database code, the tables and the check profile the model
// must pass; "Options" chooses the statements written. The sheet works on
// the copies its caller gives it and hands them back on OK only; a page never
// shown keeps the caller's values.

#include "dbgen/host/ScriptOptions.h"
#include "platform/core/Collections.h"
#include "platform/ui/PropertySheet.h"

class CControle;
class CDialogGenerationScript;
class CDriverSGBD;
class CListDriverSGBD;
class CMessageDoc;

class COngletGenerationGeneral : public CPropertyPage {
public:
    enum { IDD = 20357 };
    enum : UINT {
        IDC_DRIVER = 8441,
        IDC_DRIVER_OPTIONS = 8459,
        IDC_DATABASE_CODE = 8852,
        IDC_SCRIPT_LABEL = 8751,
        IDC_SCRIPT_PATH = 18186,
        IDC_BROWSE = 313,
        IDC_RULES_SCRIPT = 8508,
        IDC_ALL_TABLES = 8586,
        IDC_SELECTED_TABLES = 8587,
        IDC_CHOOSE_TABLES = 8588,
        IDC_PROFILES = 8650,
        IDC_VIEW_PROFILE = 8367,
    };
    static constexpr int kMaxScriptPath = 260;
    static constexpr int kMaxRulesScriptName = 12;

    COngletGenerationGeneral();

    // The rules script name a tables script path proposes: its file name's
    // base cut to leave room for the suffix, the suffix, then its extension
    // (the whole name is the extension when it has no ".").
    static CString RulesScriptName(const CString& tablesScriptPath);

    // Given by the caller; the texts and the profile come back on OK.
    CString m_strTablesScriptPath;
    CString m_strRulesScriptName;
    CString m_strDatabaseCode;
    CControle* m_pCheckProfile = nullptr; // out
    BOOL m_bDerivedPath = FALSE;          // the path still lacks the driver's extension
    int m_nTableScope = 0;                // 0 every table, 1 the chosen ones
    CString m_strCheckProfileName;        // the profile selected first
    CMessageDoc* m_pDocument = nullptr;
    CObList* m_pTables = nullptr; // the caller's, filled on OK

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnDriverChanged();
    void OnDriverOptions();
    void OnBrowse();
    void OnAllTables();
    void OnSelectedTables();
    void OnChooseTables();
    void OnProfileChanged();
    void OnViewProfile();
    DECLARE_MESSAGE_MAP()

private:
    CDialogGenerationScript* Sheet() const;
    void FillDrivers();
    void UpdateControls();
    void FocusOk();
    void Refuse(UINT messageId, UINT focusId);
};

class COngletGenerationOptions : public CPropertyPage {
public:
    enum { IDD = 20358 };
    enum : UINT {
        IDC_CREATE_DATABASE = 18184,
        IDC_DROP_DATABASE = 18185,
        IDC_OPEN_DATABASE = 8442,
        IDC_CLOSE_DATABASE = 8443,
        IDC_CREATE_TABLES = 8444,
        IDC_DROP_TABLES = 8445,
        IDC_TABLE_COMMENTS = 8462,
        IDC_ATTRIBUTE_COMMENTS = 8463,
        IDC_CREATE_VIEWS = 8952,
        IDC_DROP_VIEWS = 8953,
        IDC_PRIMARY_KEYS = 8448,
        IDC_ALTERNATE_KEYS = 8458,
        IDC_FOREIGN_KEYS = 8449,
        IDC_VALUE_CONSTRAINTS = 8450,
        IDC_DECLARATIVE = 8950,
        IDC_PRIMARY_KEY_INDEXES = 8451,
        IDC_ALTERNATE_KEY_INDEXES = 8459,
        IDC_FOREIGN_KEY_INDEXES = 8452,
        IDC_OTHER_INDEXES = 8453,
        IDC_DROP_INDEXES = 8454,
        IDC_CREATE_PROCEDURES = 8954,
        IDC_DROP_PROCEDURES = 8955,
        IDC_UPPER_CASE = 8455,
        IDC_LOWER_CASE = 8456,
        IDC_ANSI = 8457,
        IDC_SEVERAL_FILES = 8951,
        IDC_CREATE_RULES = 8510,
        IDC_CREATE_TABLESPACES = 8956,
        IDC_DROP_TABLESPACES = 8960,
        IDC_CREATE_STORAGES = 8957,
        IDC_DROP_STORAGES = 8959,
        IDC_CREATE_USER_TYPES = 8961,
        IDC_DROP_USER_TYPES = 8962,
        IDC_CREATE_SEQUENCES = 8958,
    };

    COngletGenerationOptions();

    // The options as the sheet opens on them: the rules and procedure boxes
    // only when rules are allowed, "Déclaratives" only with the foreign keys.
    void SetOptions(const CScriptGenerationOptions& options, BOOL rulesAllowed);
    const CScriptGenerationOptions& GetOptions() const { return m_options; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnCaseOrForeignKeys();
    DECLARE_MESSAGE_MAP()

private:
    CDialogGenerationScript* Sheet() const;
    // Enables the boxes the driver allows, clearing those it does not.
    void ApplyEnablingRules();
    // The options the driver's capabilities decide, from the driver.
    void ResetFromDriver();

    CScriptGenerationOptions m_options;
};

class CDialogGenerationScript : public CPropertySheet {
public:
    static constexpr UINT kCaption = 273;

    // The drivers, the model and the caller's table list are not owned.
    CDialogGenerationScript(CListDriverSGBD* drivers, CMessageDoc* document, CObList* tables, BOOL rulesAllowed,
                            CWnd* parent = nullptr);

    // Without a driver that generates, tells so and answers IDCANCEL unshown.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    CDriverSGBD* GetDriver() const { return m_pDriver; }
    void SetDriver(CDriverSGBD* driver) { m_pDriver = driver; }
    CListDriverSGBD* GetDriverList() const { return m_pDrivers; }
    BOOL IsRulesAllowed() const { return m_bRulesAllowed; }
    // The driver used last time, then the one the user picks.
    const CString& GetDriverName() const { return m_strDriverName; }
    void SetDriverName(const CString& name) { m_strDriverName = name; }

    COngletGenerationGeneral m_general;
    COngletGenerationOptions m_optionsPage;

private:
    CListDriverSGBD* m_pDrivers;
    CDriverSGBD* m_pDriver = nullptr;
    CString m_strDriverName;
    BOOL m_bRulesAllowed;
};
