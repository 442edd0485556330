#pragma once
// The "Définition" panes of the named objects of conceptual models (entity,
// relationship, inheritance, constraints, management rule) and of logical
// models (table, SQL view, primary key, index, referential link). Each shows
// and commits the name, alias and description through NamedObjectPane and
// adds a few controls of its own, written inside the commit's undo block,
// which the pane closes.

#include "dialogs/panes/NamedObjectPane.h"
#include "platform/vrdll/TextIds.h"

class CComboBox;
class CMessageObject;

// What the entity, relationship and table panes share: the attribute prefix
// (8850), "Etats..." (8800) and "Traitement..." (8801).
class DataObjectPane : public NamedObjectPane {
public:
    enum : UINT { kPrefixEdit = 8850, kStatesButton = 8800, kProcessingButton = 8801 };
    enum : WORD { kStatesUndoLabel = kUndoStates };

    explicit DataObjectPane(UINT templateId) : NamedObjectPane(templateId) {}

    void SetLimits() override;

protected:
    BOOL OnInitDialog() override;
    // "Traitement..." is offered only for a saved model of a project holding a processing model.
    void ShowProcessingButton();
    void OnStates();
    void OnProcessing();
    DECLARE_MESSAGE_MAP()
};

class CPaneEntite : public DataObjectPane {
public:
    enum : UINT { IDD = 113, kSuperTypeList = 8650 };
    explicit CPaneEntite(UINT templateId = IDD) : DataObjectPane(templateId) {}

    void Refresh() override;
    int Commit(int interactive) override;
    // The properties' qualified names follow the new name.
    void RenameObject(const CString& newName) override;
};

class CPaneRelation : public CPaneEntite {
public:
    enum : UINT { IDD = 141, kLegList = 288 };
    CPaneRelation() : CPaneEntite(IDD) {}

    void Refresh() override;
};

class CPaneTable : public DataObjectPane {
public:
    enum : UINT { IDD = 169, kL4GButton = 8802, kStorageButton = 8803 };
    CPaneTable() : DataObjectPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
    // Tables and SQL views share one name space.
    CMessageObject* FindNamesake(const CString& name) override;
    void RenameObject(const CString& newName) override;

protected:
    void OnL4G();
    void OnStorage();
    DECLARE_MESSAGE_MAP()
};

class CPaneVueSQL : public NamedObjectPane {
public:
    enum : UINT {
        IDD = 25721, kConsultation = 8900, kUpdate = 8901, kCheckOption = 8950, kUserSql = 8951, kQuery = 8952
    };
    CPaneVueSQL() : NamedObjectPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
    CMessageObject* FindNamesake(const CString& name) override;
    void RenameObject(const CString& newName) override;

protected:
    void OnConsultation();
    void OnUpdate();
    DECLARE_MESSAGE_MAP()
};

class CPaneHeritage : public NamedObjectPane {
public:
    // The radio of constraint k is kNoConstraint + k.
    enum : UINT { IDD = 147, kNoConstraint = 8039, kPartition = 8042 };
    CPaneHeritage() : NamedObjectPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
};

class CPaneContrainte : public NamedObjectPane {
public:
    // The radio of type k is kExclusivity + k.
    enum : UINT { IDD = 13010, kExclusivity = 8040, kPartition = 8042, kInclusion = 8044, kTypeGroup = 8351 };
    CPaneContrainte() : NamedObjectPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
};

class CPaneRegle : public NamedObjectPane {
public:
    enum : UINT {
        IDD = 13021, kTypeCombo = 8031, kFamilyCombo = 211, kShownBox = 214, kProcessingButton = 8801,
        kAliasLabel = 8516
    };
    CPaneRegle() : NamedObjectPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    BOOL OnInitDialog() override;
    void OnProcessing();
    CComboBox* Combo(UINT id) const;
    DECLARE_MESSAGE_MAP()
};

class CPaneClePrimaire : public NamedObjectPane {
public:
    enum : UINT { IDD = 14032 };
    CPaneClePrimaire() : NamedObjectPane(IDD) {}

    int Commit(int interactive) override { return CommitNamedOnly(interactive); }
    void GetObjectName(CString& name) override { GetShortName(name); }
    CMessageObject* FindNamesake(const CString& name) override { return FindQualifiedNamesake(name); }
    void RenameObject(const CString& newName) override { RenameDataItem(newName); }
};

class CPaneIndex : public NamedObjectPane {
public:
    enum : UINT { IDD = 14039, kIndexTypeButton = 8800, kKindLabel = 8750, kOptionEdit = 18188, kUniqueBox = 18185 };
    CPaneIndex() : NamedObjectPane(IDD) {}

    void SetLimits() override;
    void Refresh() override;
    int Commit(int interactive) override;
    void GetObjectName(CString& name) override { GetShortName(name); }
    CMessageObject* FindNamesake(const CString& name) override { return FindQualifiedNamesake(name); }
    void RenameObject(const CString& newName) override { RenameDataItem(newName); }

    // The key the commit attaches the index to (null for none).
    CMessageObject* GetWorkingKey() const { return m_pWorkingKey; }

protected:
    void OnIndexType();
    // The index-type choice: the chosen key becomes the working key; the
    // alternate-key kind (4) makes the index unique and alternate at once,
    // any other kind clears the alternate flag.
    void ApplyIndexType(CMessageObject* key, WORD kind);
    // The kind label and "&Unique" for the working key.
    void ShowKind();
    DECLARE_MESSAGE_MAP()

    CMessageObject* m_pWorkingKey = nullptr; // not owned
};

class CPanePatteCle : public NamedObjectPane {
public:
    enum : UINT { IDD = 14037, kMandatoryBox = 300 };
    CPanePatteCle() : NamedObjectPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
    void GetTitlePrefix(CString& prefix) override;
};
