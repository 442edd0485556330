#pragma once
// The driver settings pages that edit one section list each with a few
// driver fields beside it (Règles, Vues SQL, Procédures, Storage, Langage,
// Triggers, Typ. Utilisat.), the Types page (both directions of the data
// type associations) and the Trig. items page (the trigger code items,
// edited through a buffer written only by "&Créer" and "&Modifier").

#include "dbgen/views/DriverPage.h"

#include <memory>
#include <set>
#include <string>

class CCodeItem;
class CListBoxAssociationTypes;
class CListBoxCodeItems;
class CVRBitmapButton;

class COngletDriverRegles : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20350,
        IDC_GROUP = 8504,
        IDC_ACCEPTS = 8505,
        IDC_COMMENT_WRAP = 8507,
        IDC_MAX_NAME = 8511,
    };
    COngletDriverRegles();

    void LoadFromDriver() override;
    void EnableControls() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    BOOL m_bAccepts = FALSE;
    UINT m_nCommentWrap = 80;
    UINT m_nMaxName = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnAccepts();
    void OnChangeCommentWrap();
    void OnChangeMaxName();
    DECLARE_MESSAGE_MAP()
};

class COngletDriverVuesSQL : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20351,
        IDC_GROUP = 8757,
        IDC_CREATION = 8950,
        IDC_DROP = 8951,
        IDC_MAX_NAME = 8851,
    };
    COngletDriverVuesSQL();

    void LoadFromDriver() override;
    void EnableControls() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    BOOL m_bCreation = FALSE;
    BOOL m_bDrop = FALSE;
    UINT m_nMaxName = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCreation();
    void OnDrop();
    void OnChangeMaxName();
    DECLARE_MESSAGE_MAP()
};

class COngletDriverProcedures : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20352,
        IDC_GROUP = 8758,
        IDC_CREATION = 8952,
        IDC_DROP = 8953,
        IDC_MAX_NAME = 8852,
        IDC_PARAMETER_SEPARATOR = 8853,
    };
    COngletDriverProcedures();

    void LoadFromDriver() override;
    void EnableControls() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    BOOL m_bCreation = FALSE;
    BOOL m_bDrop = FALSE;
    UINT m_nMaxName = 0;
    CString m_strParameterSeparator;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCreation();
    void OnDrop();
    void OnChangeMaxName();
    void OnChangeParameterSeparator();
    DECLARE_MESSAGE_MAP()
};

class COngletDriverStorage : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20353,
        IDC_GROUP = 8761,
        IDC_TABLESPACE_CREATION = 8954,
        IDC_STORAGE_CREATION = 8955,
        IDC_TABLESPACE_DROP = 8956,
        IDC_STORAGE_DROP = 8957,
        IDC_OPTION_SEPARATOR = 8854,
        IDC_STORAGE_OPTIONS = 20227,
        IDC_TABLESPACE_OPTIONS = 20228,
    };
    COngletDriverStorage();

    void LoadFromDriver() override;
    void EnableControls() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    BOOL m_bTablespaceCreation = FALSE;
    BOOL m_bTablespaceDrop = FALSE;
    BOOL m_bStorageCreation = FALSE;
    BOOL m_bStorageDrop = FALSE;
    CString m_strOptionSeparator;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnTablespaceCreation();
    void OnTablespaceDrop();
    void OnStorageCreation();
    void OnStorageDrop();
    void OnChangeOptionSeparator();
    void OnStorageOptions();
    void OnTablespaceOptions();
    // Opens the option definitions of `kind` (1 storage, 2 tablespace) of the current driver.
    void EditOptions(int kind);
    DECLARE_MESSAGE_MAP()
};

// Only the section controls: one operator or function per line of a section.
class COngletDriverLangage : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20354 };
    COngletDriverLangage();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverTriggers : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20355,
        IDC_GROUP = 8585,
        IDC_DROP = 8579,
        IDC_INSERT = 8580,
        IDC_UPDATE = 8581,
        IDC_DELETE = 8582,
        IDC_EXTENSION = 8583,
    };
    COngletDriverTriggers();

    void LoadFromDriver() override;
    void EnableControls() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    BOOL m_bDrop = FALSE;
    BOOL m_bInsert = FALSE;
    BOOL m_bUpdate = FALSE;
    BOOL m_bDelete = FALSE;
    CString m_strExtension;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDrop();
    void OnInsert();
    void OnUpdate();
    void OnDelete();
    void OnChangeExtension();
    DECLARE_MESSAGE_MAP()
};

class COngletDriverTypesUtilisateur : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20343,
        IDC_GROUP = 8765,
        IDC_CREATION = 8958,
        IDC_DROP = 8959,
        IDC_SEQUENCES = 8950,
        IDC_MAX_NAME = 8855,
        IDC_VALUE_SEPARATOR = 8856,
    };
    COngletDriverTypesUtilisateur();

    void LoadFromDriver() override;
    void EnableControls() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    BOOL m_bCreation = FALSE;
    BOOL m_bDrop = FALSE;
    BOOL m_bSequences = FALSE;
    UINT m_nMaxName = 0;
    CString m_strValueSeparator;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCreation();
    void OnDrop();
    void OnSequences();
    void OnChangeMaxName();
    void OnChangeValueSeparator();
    DECLARE_MESSAGE_MAP()
};

// Types: "Vandrel vers Base" edits the type sections (list 4) with the
// section controls; "Base vers Vandrel" the associations of list 14, each a
// DBMS type name carrying the section and label ids of its logical type.
class COngletDriverTypes : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20347,
        IDC_GROUP = 8432,
        IDC_EXPLANATION = 8433,
        IDC_EXAMPLES = 8434,
        IDC_HINT = 8435,
        IDC_TO_BASE = 20219,
        IDC_FROM_BASE = 20218,
        IDC_BASE_HEADING = 20222,
        IDC_VANDREL_HEADING = 8498,
        IDC_ASSOCIATIONS = 20217,
        IDC_LOGICAL_TYPE = 20220,
        IDC_NEW = 20221,
        IDC_MODIFY = 20223,
        IDC_DELETE = 20224,
    };
    COngletDriverTypes();
    ~COngletDriverTypes() override;

    // The association controls follow the read-only mode and the current driver too.
    void EnableControls() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    // TRUE while "Base vers Vandrel" is shown.
    BOOL IsAssociationView() const { return m_bAssociationView; }
    CListBoxAssociationTypes* GetAssociationList() const { return m_pAssociations.get(); }
    // The associations' names in lower case, which refuse a name differing only by case.
    const std::set<std::string>& GetAssociationNames() const { return m_names; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnToBase();
    void OnFromBase();
    void OnSelchangeAssociations();
    void OnSelchangeLogicalType();
    void OnNew();
    void OnModify();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

    void ShowView(BOOL associations);
    void FillAssociationView();
    CBlocDriverSGBD* SelectedAssociation() const;

    std::unique_ptr<CListBoxAssociationTypes> m_pAssociations;
    std::set<std::string> m_names; // the associations' names in lower case
    BOOL m_bAssociationView = FALSE;
};

class COngletDriverTrigItems : public COngletDriverSGBD {
public:
    enum : UINT {
        IDD = 20356,
        IDC_INSERTION = 8597,
        IDC_MODIFICATION = 8598,
        IDC_DELETION = 8599,
        IDC_KIND_GROUP = 8600,
        IDC_ITEMS = 8557,
        IDC_NAME = 8558,
        IDC_LABEL = 8559,
        IDC_SCOPE = 8560,
        IDC_CONDITION = 8561,
        IDC_DESCRIPTION = 8562,
        IDC_UP = 343,
        IDC_DOWN = 344,
        IDC_CREATE = 8565,
        IDC_MODIFY = 8566,
        IDC_DELETE = 8567,
        IDC_ZOOM_CODE = 8563,
        IDC_VARIABLES = 8564,
    };
    COngletDriverTrigItems();
    ~COngletDriverTrigItems() override;

    void EnableControls() override;
    // Unsaved buffer edits: asks, and on No stays on this page with the edited item.
    BOOL CanCloseSheet() override;
    const CObList* SectionListOf(CDriverSGBD* driver) const override;

    int GetKind() const { return m_nKind; }
    BOOL IsPending() const { return m_bPending; }
    CCodeItem* GetEditedItem() const { return m_pEditedItem; }
    CListBoxCodeItems* GetItemList() const { return m_pItems.get(); }

    // The edit buffer.
    CString m_strName;
    CString m_strLabel;
    CString m_strDescription;
    WORD m_wScope = 1;
    WORD m_wCondition = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnKind(int kind);
    void OnInsertion();
    void OnModification();
    void OnDeletion();
    void OnSelchangeItems();
    void OnChangeName();
    void OnChangeLabel();
    void OnChangeDescription();
    void OnSelchangeScope();
    void OnSelchangeCondition();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnZoomCode();
    void OnVariables();
    DECLARE_MESSAGE_MAP()

    void FillItems();
    void FillConditions();
    void ShowBuffer();
    void ClearBuffer();
    void UpdateButtons();
    // Asks whether unsaved buffer edits may be dropped; TRUE without any.
    BOOL ConfirmDropPending();
    void ReselectEditedItem();
    // The name is not empty and no other item of the driver has it; else warns.
    BOOL CheckName(const CCodeItem* self);
    void CheckKindButton();

    std::unique_ptr<CListBoxCodeItems> m_pItems;
    std::unique_ptr<CVRBitmapButton> m_pUp;
    std::unique_ptr<CVRBitmapButton> m_pDown;
    int m_nKind = 0; // 0 insertion, 1 modification, 2 deletion
    CCodeItem* m_pEditedItem = nullptr;
    BOOL m_bPending = FALSE;
    CDriverSGBD* m_pLastDriver = nullptr;
};
