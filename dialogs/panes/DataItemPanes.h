#pragma once
// The definition panes of the data items that carry a data type: the table or
// SQL view attribute (CPaneAttribut), the conceptual property
// (CPanePropriete) and the information (CPaneInformation). Each keeps a
// working copy of the item's type, edited by the data type menu of the type
// button and by the "Type de donnée" dialog, and writes it back only at
// commit. A new type or length that the stored values (minimum, maximum,
// default, coded values) no longer fit is confirmed before those values go.

#include "controls/general/ButtonMenu.h"
#include "dialogs/panes/NamedObjectPane.h"
#include "platform/core/CommandIds.h"
#include "platform/core/MenuIds.h"
#include "platform/vrdll/TextIds.h"

class CAttribut;
class CDataItem;
class CPropriete;

class CDataItemPane : public NamedObjectPane {
    DECLARE_DYNAMIC(CDataItemPane)
public:
    enum : UINT {
        kLengthEdit = 215, kDecimalsEdit = 216, kOwnerGroup = 356, kTypeMenu = kMenuDataTypes,
        kFirstTypeCommand = kCmdFirstDataType, kLastTypeCommand = kCmdLastDataType, kMoreTypesCommand = kCmdMoreDataTypes,
    };
    enum : UINT { kValuesQuestion = kDllIncompatibleValues, kValuesQuestionTitle = 10147, kCounterFormat = 19 };

    // Name, short name shown, renamed keeping the owner part.
    void GetObjectName(CString& name) override;
    void RenameObject(const CString& newName) override;
    void SetLimits() override;
    // The named check; then, when the type or length differ from the item's,
    // whether the item's stored values still fit them.
    int IsNameValid() override;
    // The named validation; then values that no longer fit are confirmed
    // (message 10137) and the pane commits itself.
    int ValidateName(int interactive) override;

    // The working copy, for the type label and the commit.
    DWORD GetWorkingType() const { return m_dwType; }
    CString GetTypeLabelText() const;

protected:
    CDataItemPane(UINT templateId, UINT typeButtonId, UINT typeLabelId, BOOL withCounter);

    BOOL OnInitDialog() override;
    CDataItem* GetItem() const;

    // Loading: the working copy, the type label, the length edits and their enabled state.
    void LoadTypeFields(const CDataItem& item);
    void UpdateTypeLabel();
    // The apply-type steps after a menu choice or the data type dialog.
    void ApplyType();
    // A counter is an integer: numeric types keep theirs with no decimals,
    // others but "Autre" become "Entier" of length 2 (the type only when `changeType`).
    void ApplyCounterRule(BOOL changeType);
    // 0 for an empty or unreadable edit; above 65535 stays 65535.
    WORD ReadNumber(UINT id) const;

    // Whether the model checks values against their type (the logical-model
    // option for attributes, the conceptual-model one otherwise).
    virtual BOOL ChecksValues() const;
    // Whether the values are checked at all (not for an SQL view column).
    virtual BOOL HasValueCheck() const { return TRUE; }
    BOOL TypeMatchesItem() const;
    BOOL StoredValuesFit() const;
    // Empties the bounds and the default, and removes the coded values, that
    // no longer fit the working type and length.
    void DropUnfitValues();

    // The type fields written when they differ; which did.
    struct TypeChanges {
        BOOL length = FALSE, decimals = FALSE, type = FALSE, repeated = FALSE, count = FALSE, counter = FALSE;
        BOOL Any() const { return length || decimals || type || repeated || count || counter; }
    };
    void WriteLengths(CDataItem& item, WORD length, WORD decimals, TypeChanges& changes);
    void WriteCounter(CDataItem& item, TypeChanges& changes);
    void WriteType(CDataItem& item, TypeChanges& changes);
    // Closes the undo block the named commit opened.
    void EndCommit();

    void OnTypeCommand(UINT id);
    void OnMoreTypes();
    void OnLengthUpdate();
    DECLARE_MESSAGE_MAP()

    UINT m_nTypeButton;
    UINT m_nTypeLabel;
    BOOL m_bWithCounter;
    CButtonMenu m_typeButton;

    DWORD m_dwType = 365;
    DWORD m_dwPreviousType = 365;
    CString m_strOtherTypeName;
    CString m_strPreviousOtherTypeName;
    BOOL m_bMultiValued = FALSE;
    DWORD m_dwValueCount = 0;
    BOOL m_bCounter = FALSE;
    LONG m_lCounterStart = 1;
    LONG m_lCounterStep = 1;
};

// The attribute of a table or an SQL view ("Définition" of CAttribut).
class CPaneAttribut : public CDataItemPane {
    DECLARE_DYNAMIC(CPaneAttribut)
public:
    enum : UINT { IDD = 5066 };
    enum : UINT {
        kTypeButton = 390, kTypeLabel = 391, kMandatory = 300, kNameLabel = 8753, kAliasLabel = 8752,
        kDescriptionLabel = 8757, kLengthLabel = 8758, kCommaLabel = 8759, kViewLabel = 8754,
        kSourceLabel = 8750, kSourceColumn = 8851, kExpressionLabel = 8755, kExpression = 8850,
    };
    CPaneAttribut();

    void Refresh() override;
    CMessageObject* FindNamesake(const CString& name) override;
    void GetObjectName(CString& name) override;
    int IsNameValid() override;
    int ValidateName(int interactive) override;
    int Commit(int interactive) override;

protected:
    BOOL ChecksValues() const override;
    BOOL HasValueCheck() const override { return !IsViewColumn(); }

private:
    CAttribut* GetAttribute() const;
    BOOL IsViewColumn() const;
    // A view column that stands for all the columns of a table.
    BOOL IsAllColumns() const;
    void ShowControls(std::initializer_list<UINT> ids, BOOL show);
};

// The conceptual property of an entity or relationship.
class CPanePropriete : public CDataItemPane {
    DECLARE_DYNAMIC(CPanePropriete)
public:
    enum : UINT { IDD = 111 };
    enum : UINT { kTypeButton = 390, kTypeLabel = 391, kIdentifier = 210, kMandatory = 300, kRelativeMark = 306 };
    CPanePropriete();

    void Refresh() override;
    CMessageObject* FindNamesake(const CString& name) override;
    int Commit(int interactive) override;

protected:
    void OnIdentifierClicked();
    DECLARE_MESSAGE_MAP()

private:
    CPropriete* GetProperty() const;
    // An entity's top-level property may be an identifier; an identifier is mandatory.
    void ApplyIdentifierRule();
};

// The information of a conceptual or processing model.
class CPaneInformation : public CDataItemPane {
    DECLARE_DYNAMIC(CPaneInformation)
public:
    enum : UINT { IDD = 25731 };
    enum : UINT { kTypeButton = 20214, kTypeLabel = 20216 };
    CPaneInformation();

    void Refresh() override;
    int Commit(int interactive) override;
};
