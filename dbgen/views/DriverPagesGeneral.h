#pragma once
// The first pages of the driver settings sheet: "Driver", which chooses the
// current driver and creates, renames, deletes and exports drivers, and the
// pages of the driver's general syntax, database, table, attribute,
// constraint and index settings. Each of the latter binds its own controls
// to fields of the current driver, described by a table of fields.

#include "controls/general/EllipsisStatic.h"
#include "controls/general/VRBitmapButton.h"
#include "dbgen/views/DriverPage.h"

#include <vector>

class CDriverSGBD;
class CListDriverSGBD;

// One control of a settings page and the driver field it edits.
struct DriverField {
    enum Kind {
        kFlag,       // check box, a DWORD flag written directly
        kCapability, // check box, through the driver's setter that switches sections
        kText,       // edit, a text (`limit` characters at most)
        kCharacter,  // edit of one character, 0 when empty
        kNumber,     // edit, an unsigned number into a 16-bit field
        kPosition,   // radio pair `id`, `secondId`: 0 for the first button
    };
    UINT id = 0;
    Kind kind = kFlag;
    int limit = 0;
    UINT secondId = 0;
    DriverCapability capability{};
    DWORD CDriverSGBD::*flag = nullptr;
    CString CDriverSGBD::*text = nullptr;
    BYTE CDriverSGBD::*character = nullptr;
    SHORT CDriverSGBD::*number = nullptr;
    // The section list follows after the write.
    BOOL resync = FALSE;
};

// A page whose controls are described by a table of fields over one section list.
class COngletDriverFields : public COngletDriverSGBD {
public:
    COngletDriverFields(UINT templateId, int sectionList, std::vector<DriverField> fields);

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
    void LoadFromDriver() override;
    void EnableControls() override;

    // The page's value of a control (a check box's 0 or 1, a radio pair's
    // index, a number), or its text.
    UINT GetValue(UINT id) const;
    CString GetText(UINT id) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The value of a position without a current driver.
    virtual UINT PositionWithoutDriver(const DriverField& field) const;

    const DriverField* FindField(UINT id) const;
    void WriteField(const DriverField& field);

    int m_nSectionList;
    std::vector<DriverField> m_fields;
    std::vector<CString> m_texts;
    std::vector<UINT> m_numbers;
    std::vector<int> m_choices;
};

class COngletDriverGeneral : public COngletDriverFields {
public:
    enum { IDD = 20342 };
    enum : UINT {
        IDC_COMMENTS = 18208, IDC_SCRIPT_EXTENSION = 8391, IDC_STRING_DELIMITER = 8396, IDC_FORBIDDEN = 8393,
        IDC_REPLACEMENT = 8395, IDC_CONTINUATION = 8850, IDC_ESCAPE = 26012,
    };
    COngletDriverGeneral();
    void EnableControls() override;
    // Forbidden characters without a replacement: the user confirms leaving.
    BOOL CanCloseSheet() override;
};

class COngletDriverBase : public COngletDriverFields {
public:
    enum { IDD = 20344 };
    enum : UINT {
        IDC_CREATION = 18204, IDC_DROP = 8401, IDC_OPENING = 8402, IDC_CLOSING = 8403, IDC_MAX_NAME = 8464,
    };
    COngletDriverBase();
};

class COngletDriverTable : public COngletDriverFields {
public:
    enum { IDD = 20345 };
    enum : UINT { IDC_DROP = 8404, IDC_MODIFICATION = 8469, IDC_MAX_NAME = 8406 };
    COngletDriverTable();
};

class COngletDriverAttribut : public COngletDriverFields {
public:
    enum { IDD = 20346 };
    enum : UINT {
        IDC_DEFAULT_INSIDE = 8415, IDC_DEFAULT_OUTSIDE = 8416, IDC_CHECK_INSIDE = 8420, IDC_CHECK_OUTSIDE = 8421,
        IDC_SEPARATOR = 8412, IDC_VALUES_SEPARATOR = 8437, IDC_NAME_LENGTH = 8414, IDC_LINE_END = 8522,
        IDC_FORCE_DEFAULT = 8961, IDC_NO_QUOTES = 8962,
    };
    COngletDriverAttribut();
};

class COngletDriverContraintes : public COngletDriverFields {
public:
    enum { IDD = 20348 };
    enum : UINT {
        IDC_PRIMARY_KEYS = 8422, IDC_ALTERNATE_KEYS = 26044, IDC_FOREIGN_KEYS = 8423, IDC_DECLARATIVE = 20199,
        IDC_KEYS_INSIDE = 8426, IDC_KEYS_OUTSIDE = 8427, IDC_UNIQUE_PRIMARY_NAME = 8513,
        IDC_UNIQUE_FOREIGN_NAME = 8514, IDC_MAX_KEY_NAME = 8468, IDC_SEPARATOR = 8520,
    };
    COngletDriverContraintes();
};

class COngletDriverIndex : public COngletDriverFields {
public:
    enum { IDD = 20349 };
    enum : UINT {
        IDC_PRIMARY_KEY = 8490, IDC_ALTERNATE_KEYS = 8492, IDC_FOREIGN_KEYS = 8491, IDC_OTHERS = 8429,
        IDC_UNIQUE_NAME = 8515, IDC_SORT_ORDER = 8516, IDC_DROP = 8578, IDC_MAX_NAME = 8431, IDC_SEPARATOR = 8519,
        IDC_INSIDE = 20209, IDC_OUTSIDE = 20210, IDC_BEFORE_CONSTRAINTS = 8950,
    };
    COngletDriverIndex();
    void EnableControls() override;

protected:
    UINT PositionWithoutDriver(const DriverField& field) const override;
};

// "Renommer un driver": the current name and a new one that no driver of
// the list has (the driver itself included).
class CDialogRenommerDriver : public CDialog {
public:
    enum { IDD = 13052 };
    enum : UINT { IDC_CURRENT_NAME = 8089, IDC_NEW_NAME = 8409 };
    static constexpr int kMaxName = 32;

    // The list is not owned.
    CDialogRenommerDriver(CListDriverSGBD* drivers, const CString& currentName, CWnd* parent = nullptr);

    CString m_strCurrentName;
    // After IDOK: the new name, trimmed.
    CString m_strNewName;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameChanged();
    DECLARE_MESSAGE_MAP()

private:
    CListDriverSGBD* m_pDrivers;
};

// "Driver": the current driver and the drivers themselves.
class COngletDriver : public COngletDriverSGBD {
public:
    enum { IDD = 20341 };
    enum : UINT {
        IDC_DRIVERS = 8377, IDC_KIND = 8700, IDC_NOT_FOR_GENERATION = 8960, IDC_ACCEPTS_DAO = 25285,
        IDC_LABEL = 223, IDC_PATH = 8146, IDC_CREATED = 8135, IDC_MODIFIED = 8136, IDC_ANNOTATION = 454,
        IDC_NOTES = 455, IDC_ASSOCIATED_FILE = 456, IDC_NEW = 8379, IDC_RENAME = 8380, IDC_DELETE = 8381,
        IDC_EXPORT = 8523,
    };
    static constexpr int kMaxLabel = 100;

    // Throws a resource exception when a picture of the A, B, W buttons is missing.
    COngletDriver();

    void ReadControls() override;
    void LoadFromDriver() override;
    void EnableControls() override;

    CString m_strLabel;
    CString m_strPath;
    CString m_strCreated;
    CString m_strModified;
    int m_nKind = 0;
    int m_bNotForGeneration = 0;
    int m_bAcceptsDao = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDriverChanged();
    void OnKindChanged();
    void OnLabelChanged();
    void OnNotForGeneration();
    void OnAcceptsDao();
    void OnAnnotation();
    void OnNotes();
    void OnAssociatedFile();
    void OnNew();
    void OnRename();
    void OnDelete();
    void OnExport();
    DECLARE_MESSAGE_MAP()

private:
    void EditText(BOOL annotation);
    void SelectKind();

    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_notesButton;
    CVRBitmapButton m_fileButton;
    CEllipsisStatic m_path;
};
