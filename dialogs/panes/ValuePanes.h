#pragma once
// The "Valeurs" tabs: the range, format, "Stable" and "Calculée" flags and
// coded values of a data item, edited in place. The coded values are edited
// in a working list (line i of the list is entry i) that reaches the item at
// commit. A range value that does not fit the item's type captures the mouse
// while it is typed, so that a click elsewhere asks whether to keep it.

#include "dialogs/panes/PropertyPane.h"
#include "platform/core/Collections.h"

class CDataItem;

// Values of a property or a table attribute.
class CPaneValeurs : public PropertyPane {
    DECLARE_DYNAMIC(CPaneValeurs)
public:
    enum : UINT { IDD = 144 };
    enum : UINT {
        IDC_TYPE = 391,
        IDC_LENGTH = 392,
        IDC_MINIMUM = 393,
        IDC_MAXIMUM = 394,
        IDC_DEFAULT = 395,
        IDC_CODED_LIST = 211,
        IDC_VALUE = 397,
        IDC_MEANING = 398,
        IDC_CREATE = 399,
        IDC_MODIFY = 400,
        IDC_DELETE = 401,
        IDC_STABLE = 402,
        IDC_FORMAT = 403,
        IDC_COMPUTED = 406,
        IDC_UPDATE_STATES = 8800,
        IDC_RULES = 313,
    };

    CPaneValeurs();
    ~CPaneValeurs() override;

    void Refresh() override;
    void SetLimits() override;
    int Commit(int interactive) override;
    // The range check: interactive, a failing value asks whether to keep it.
    int ValidateName(int interactive) override;
    // The range check, silently.
    int IsNameValid() override;

protected:
    explicit CPaneValeurs(UINT templateId);
    BOOL OnInitDialog() override;
    // Whether the model options ask range values to fit the type.
    virtual BOOL ChecksValues() const;
    // After loading: limits that follow the item's length; none here.
    virtual void LimitToLength() {}

    CDataItem* GetItem() const;
    void LimitEdit(UINT id, int chars);

    void OnCreateValue();
    void OnModifyValue();
    void OnDeleteValue();
    void OnSelectValue();
    void OnRules();
    void OnUpdateStates();
    void OnRangeUpdate();
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The three range edits hold the stored texts or texts that fit the type.
    BOOL RangeIsValid() const;
    // A coded value that does not fit the type is kept only when the user says so.
    BOOL KeepsValue(const CString& value);
    // The working list and its lines, from the item.
    void LoadCodedValues();
    void RepaintFigures();

    CObArray m_codedValues; // CValeurCodee, owned
    CString m_strComputedText; // the template's label of "Calculée"
    BOOL m_bLoading = FALSE;
};

// Values of an information: its range and value edits hold no more than its length.
class CPaneValeursInformation : public CPaneValeurs {
    DECLARE_DYNAMIC(CPaneValeursInformation)
public:
    enum : UINT { IDD = 25732 };
    CPaneValeursInformation();
    void SetLimits() override;

protected:
    BOOL OnInitDialog() override;
    BOOL ChecksValues() const override;
    void LimitToLength() override;
};
